// The memory strategy, the installed driver, the swap-disk budget and the
// token generator are process-wide: this program has them to itself.
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RUR/IDriver.h"
#include "RUR/MemoryManager.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/AttributeData.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/SwapFile.h"
#include "support/TestDriver/InstallableDriverFacts.h"

using namespace Vireo::RUR;
using Vireo::Support::AttributeData;

namespace
{
    const vireo_uint64 GIB = 1073741824;
    const int MISSING = -1;

    // A driver answering only the memory properties it is given.
    class MemoryPropertiesDriver : public IDriver
    {
    public:
        MemoryPropertiesDriver() : m_log(Vireo::Support::LOG_WARNING)
        {
        }

        const Vireo::Support::vireo_wstring& GetDriverLocation() override
        {
            return m_location;
        }

        Vireo::Support::SharedPtr<Vireo::Support::IMessageSource> GetMessageSource() override
        {
            return Vireo::Support::SharedPtr<Vireo::Support::IMessageSource>();
        }

        Vireo::Support::ILogger* GetDriverLog() override
        {
            return &m_log;
        }

        AttributeData* GetProperty(RURDriverPropertyKey in_key) override
        {
            const auto found = m_properties.find(in_key);
            if (m_properties.end() != found)
            {
                return found->second.get();
            }
            AttributeData* fact = m_facts.Find(in_key);
            return (nullptr != fact) ? fact : IDriver::GetProperty(in_key);
        }

        void Set(RURDriverPropertyKey in_key, AttributeData* in_value)
        {
            m_properties[in_key].reset(in_value);
        }

    private:
        Vireo::Support::vireo_wstring m_location;
        ExceptionTestFakes::FakeLogger m_log;
        std::map<RURDriverPropertyKey, std::unique_ptr<AttributeData>> m_properties;
        Vireo::TestDriver::InstallableDriverFacts m_facts;
    };
}

TEST(MemoryManagerConfig, FirstTokensCountFromOne)
{
    MemoryManager manager(1000, 100);
    const void* first = manager.GetUniqueMemoryToken();
    EXPECT_EQ(reinterpret_cast<const void*>(1), first);
    EXPECT_EQ(reinterpret_cast<const void*>(2), manager.GetUniqueMemoryToken());
    EXPECT_EQ(reinterpret_cast<const void*>(3), manager.GetUniqueMemoryToken());
    manager.ReleaseMemoryToken(first);
    EXPECT_EQ(first, manager.GetUniqueMemoryToken());
    EXPECT_EQ(reinterpret_cast<const void*>(4), manager.GetUniqueMemoryToken());
}

TEST(MemoryManagerConfig, DriverPropertiesDecideTheBudget)
{
    // Rows run in order: a strategy that is missing or invalid keeps the
    // one before (the defaults row runs first).
    const struct
    {
        const char* m_name;
        int m_strategy;
        long long m_limit;
        int m_percent;
        long long m_diskLimit;
        vireo_uint64 m_maximum;
        vireo_uint64 m_threshold;
        vireo_uint64 m_swapLimit;
        bool m_canSwap;
        vireo_uint64 m_blockCount;
    } cases[] = {
        { "defaults", MISSING, MISSING, MISSING, MISSING, GIB, 858993459, 0, true, 7 },
        { "memory only", 1, 4095, 50, 5, 4293918720ULL, 4293918720ULL, 0, false, 0 },
        { "4096 MB or more is the default", 3, 4096, 80, 5, GIB, 858993459, 5242880, true, 0 },
        { "no threshold", 2, 0, 0, 0, GIB, 0, 0, true, 7 },
        { "invalid strategy keeps the last", 9, 100, 100, MISSING, 104857600, 104857600, 0, true, 7 },
    };
    MemoryPropertiesDriver driver;
    RURDriverSingleton::SetInstance(&driver, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        MemoryPropertiesDriver rowDriver;
        if (MISSING != c.m_strategy)
        {
            rowDriver.Set(RUR_DRIVER_MEMORY_MANAGER_STRATEGY,
                          AttributeData::MakeNewUInt16AttributeData(static_cast<vireo_uint16>(c.m_strategy)));
        }
        if (MISSING != c.m_limit)
        {
            rowDriver.Set(RUR_DRIVER_MEMORY_MANAGER_MEMORY_LIMIT,
                          AttributeData::MakeNewUIntNativeAttributeData(
                              static_cast<vireo_unsigned_native>(c.m_limit)));
        }
        if (MISSING != c.m_percent)
        {
            rowDriver.Set(RUR_DRIVER_MEMORY_MANAGER_THRESHOLD_PERCENT,
                          AttributeData::MakeNewUInt16AttributeData(static_cast<vireo_uint16>(c.m_percent)));
        }
        if (MISSING != c.m_diskLimit)
        {
            rowDriver.Set(RUR_DRIVER_MEMORY_MANAGER_SWAP_DISK_LIMIT,
                          AttributeData::MakeNewUIntNativeAttributeData(
                              static_cast<vireo_unsigned_native>(c.m_diskLimit)));
        }
        RURDriverSingleton::SetInstance(&rowDriver, 0);
        Vireo::Support::SwapFile::SetSwapFileLimit(12345);
        MemoryManager::SetInstance(nullptr);
        MemoryManager* const manager = MemoryManager::GetInstance();
        EXPECT_EQ(manager, MemoryManager::GetInstance());
        EXPECT_EQ(c.m_maximum, manager->GetMaximumMemorySize());
        EXPECT_EQ(c.m_threshold, manager->GetLowMemoryThreshold());
        EXPECT_EQ(c.m_swapLimit, Vireo::Support::SwapFile::GetSwapFileLimit());
        EXPECT_EQ(c.m_canSwap, manager->CanSwap());
        EXPECT_EQ(c.m_blockCount, manager->ChooseBlockCount(7));
        RURDriverSingleton::SetInstance(&driver, 0);
    }
    MemoryManager::SetInstance(nullptr);
    RURDriverSingleton::SetInstance(nullptr, 0);
}
