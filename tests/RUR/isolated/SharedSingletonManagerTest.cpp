#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "RUR/IDriver.h"
#include "RUR/RURDriverFactory.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/SharedSingletonManager.h"
#include "Support/AttributeData.h"
#include "Support/DMCharacteristicsSingleton.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/ITask.h"
#include "Support/Platform.h"
#include "Support/Semaphore.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlCDataPool.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/ThreadPool.h"
#include "Support/UtilityFactory.h"
#include "Support/VireoSecurity.h"
#include "Support/VireoSettingReader.h"
#include "support/TestDriver/InstallableDriverFacts.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace
{
    std::atomic<int> g_stepKeyLookups(0);
    pthread_key_t g_stepKey;
}

// The step hook's host function: counts how often start-up looks it up.
extern "C" __attribute__((visibility("default"))) pthread_key_t* Vireo_GetStepKey()
{
    ++g_stepKeyLookups;
    return &g_stepKey;
}

namespace
{
    std::atomic<int> g_threadsStarted(0);
    std::atomic<int> g_threadsFinished(0);

    void CountThreadEvents(ThreadEventID in_event, void*)
    {
        ++((THREAD_EVENT_STARTED == in_event) ? g_threadsStarted : g_threadsFinished);
    }

    // What the fake driver saw; reset by each test.
    struct DriverRecord
    {
        int m_created = 0;
        int m_deleted = 0;
        int m_flagCalls = 0;
        int m_factoryCalls = 0;
        bool m_poolGoneAtDelete = false;
        int m_threadsRunningAtDelete = -1;
        std::string m_settingAtDelete;
    };

    // How the next driver behaves.
    struct DriverPlan
    {
        bool m_startUnloading = false;
        bool m_throwFromFlag = false;
        bool m_factoryGivesNull = false;
        bool m_throwFromUtilityFactory = false;
        bool m_throwFromWideEncoding = false;
        bool m_throwFromVersion = false;
        bool m_overrideTwoEncodingForm = false;
        LogLevel m_logLevel = LOG_OFF;
    };

    DriverRecord g_record;
    DriverPlan g_plan;

    // Overrides only the two-encoding form.
    class FixedEncodingUtilityFactory : public UtilityFactory
    {
    public:
        using UtilityFactory::CreateSqlTypeMetadataFactory;

        AutoPtr<SqlTypeMetadataFactory> CreateSqlTypeMetadataFactory(EncodingType,
                                                                     EncodingType) override
        {
            return AutoPtr<SqlTypeMetadataFactory>(
                new SqlTypeMetadataFactory(ENC_UTF32_BE, ENC_UTF32_LE));
        }
    };

    class FakeDriver : public IDriver
    {
    public:
        FakeDriver() : m_log(g_plan.m_logLevel)
        {
            ++g_record.m_created;
            if (g_plan.m_startUnloading)
            {
                IDriver::SetDriverUnloadingFlag();
            }
            m_properties[RUR_DRIVER_DRIVER_VER].reset(
                AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"07.08.0009")));
            // Non-default encodings, so that a test sees they were applied.
            m_properties[RUR_DRIVER_STRING_DATA_ENCODING].reset(
                AttributeData::MakeNewInt16AttributeData(ENC_UTF16_BE));
            m_properties[RUR_DRIVER_WIDE_STRING_DATA_ENCODING].reset(
                AttributeData::MakeNewInt16AttributeData(ENC_UTF16_LE));
        }

        ~FakeDriver() override
        {
            ++g_record.m_deleted;
            g_record.m_poolGoneAtDelete = (nullptr == SingletonWrapperT<ThreadPool>::s_instance);
            g_record.m_threadsRunningAtDelete = g_threadsStarted - g_threadsFinished;
            // The settings are released after the driver.
            g_record.m_settingAtDelete = VireoSettingReader::ReadSetting("TeardownProbe");
        }

        const vireo_wstring& GetDriverLocation() override
        {
            return m_location;
        }

        SharedPtr<IMessageSource> GetMessageSource() override
        {
            return SharedPtr<IMessageSource>();
        }

        ILogger* GetDriverLog() override
        {
            return &m_log;
        }

        ThreadEventHandler GetEventHandler() override
        {
            return &CountThreadEvents;
        }

        AttributeData* GetProperty(RURDriverPropertyKey in_key) override
        {
            if ((g_plan.m_throwFromWideEncoding && (RUR_DRIVER_WIDE_STRING_DATA_ENCODING == in_key)) ||
                (g_plan.m_throwFromVersion && (RUR_DRIVER_DRIVER_VER == in_key)))
            {
                throw std::runtime_error("no such property");
            }
            auto found = m_properties.find(in_key);
            if (m_properties.end() != found)
            {
                return found->second.get();
            }
            AttributeData* fact = m_facts.Find(in_key);
            return (nullptr != fact) ? fact : IDriver::GetProperty(in_key);
        }

        AutoPtr<UtilityFactory> CreateUtilityFactory() override
        {
            if (g_plan.m_throwFromUtilityFactory)
            {
                throw std::runtime_error("no utility factory");
            }
            if (g_plan.m_overrideTwoEncodingForm)
            {
                return AutoPtr<UtilityFactory>(new FixedEncodingUtilityFactory());
            }
            return IDriver::CreateUtilityFactory();
        }

        void SetDriverUnloadingFlag() override
        {
            ++g_record.m_flagCalls;
            if (g_plan.m_throwFromFlag)
            {
                throw std::runtime_error("unloading refused");
            }
            IDriver::SetDriverUnloadingFlag();
        }

        ExceptionTestFakes::FakeLogger m_log;

    private:
        vireo_wstring m_location = vireo_wstring(L"/opt/drv/");
        std::map<RURDriverPropertyKey, std::unique_ptr<AttributeData>> m_properties;
        Vireo::TestDriver::InstallableDriverFacts m_facts;
    };

    // Waits until a pooled thread has taken it, so the pool has a thread.
    class SignalTask : public ITask
    {
    public:
        void Run() override
        {
            m_ran.Up();
        }

        Semaphore m_ran;
    };

    FakeDriver* InstalledDriver()
    {
        return static_cast<FakeDriver*>(RURDriverSingleton::GetRURDriver());
    }

    class SharedSingletonManagerTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            g_record = DriverRecord();
            g_plan = DriverPlan();
            ASSERT_EQ(0u, SharedSingletonManager::GetInitCount());
            ASSERT_EQ(nullptr, RURDriverSingleton::GetRURDriver());
            ASSERT_EQ(nullptr, Platform::s_platform);
        }

        // A setting read after the teardown (by a driver the test deletes
        // itself, or to show that the settings are gone) loads the reader
        // again, from no file, and a start-up does not load it anew: the next
        // test must find it empty, as the first start-up of a process does.
        void TearDown() override
        {
            VireoSettingReader::Finalize();
        }

        void Start()
        {
            SharedSingletonManager::Initialize(false);
        }

        // Runs one task, so that the pool holds a live thread at teardown.
        // The task outlives the pool's threads.
        void UseThePool()
        {
            SingletonWrapperT<ThreadPool>::GetInstance()->PostTask(m_task);
            ASSERT_TRUE(m_task.m_ran.Down());
        }

        // Every holder a start-up fills, full or empty together.
        void ExpectHolders(bool in_full)
        {
            EXPECT_EQ(in_full, nullptr != RURDriverSingleton::GetRURDriver());
            EXPECT_EQ(in_full, nullptr != Platform::s_platform);
            EXPECT_EQ(in_full, nullptr != SingletonWrapperT<ThreadPool>::s_instance);
            EXPECT_EQ(in_full, nullptr != SingletonWrapperT<VireoSecurity>::s_instance);
            EXPECT_EQ(in_full, nullptr != SingletonWrapperT<SqlConverterFactory>::s_instance);
            EXPECT_EQ(in_full, nullptr != SingletonWrapperT<SqlDataFactory>::s_instance);
            EXPECT_EQ(in_full, nullptr != SingletonWrapperT<SqlDataTypeUtilities>::s_instance);
            EXPECT_EQ(in_full, nullptr != SingletonWrapperT<SqlTypeMetadataFactory>::s_instance);
            EXPECT_EQ(in_full, nullptr != SingletonWrapperT<SqlCDataTypeUtilities>::s_instance);
            EXPECT_EQ(in_full, nullptr != SingletonWrapperT<SqlCTypeMetadataFactory>::s_instance);
            EXPECT_EQ(in_full, nullptr != SqlCDataPool::s_poolInstance);
        }

        void ExpectTornDown()
        {
            ExpectHolders(false);
            EXPECT_EQ(0u, SharedSingletonManager::GetInitCount());
            EXPECT_EQ(g_record.m_created, g_record.m_deleted);
        }

        SignalTask m_task;
    };

    using SharedSingletonManagerDeathTest = SharedSingletonManagerTest;
}

namespace Vireo
{
namespace RUR
{
    // The test's driver factory, linked in place of a real driver's.
    IDriver* RURDriverFactory(unsigned int& out_instanceID)
    {
        ++g_record.m_factoryCalls;
        out_instanceID = 7;
        return g_plan.m_factoryGivesNull ? nullptr : new FakeDriver();
    }
}
}

TEST_F(SharedSingletonManagerTest, OnlyTheLastUninitializeTearsDown)
{
    Start();
    Start();
    EXPECT_EQ(1, g_record.m_factoryCalls);
    EXPECT_EQ(2u, SharedSingletonManager::GetInitCount());
    ExpectHolders(true);
    IDriver* driver = RURDriverSingleton::GetRURDriver();
    ThreadPool* pool = SingletonWrapperT<ThreadPool>::s_instance;
    EXPECT_FALSE(pool->IsStopped());
    EXPECT_EQ(&CountThreadEvents, pool->GetThreadEventHandler());

    SharedSingletonManager::Uninitialize();
    ExpectHolders(true);
    EXPECT_EQ(driver, RURDriverSingleton::GetRURDriver());
    EXPECT_EQ(pool, SingletonWrapperT<ThreadPool>::s_instance);
    EXPECT_EQ(0, g_record.m_deleted);

    SharedSingletonManager::Uninitialize();
    ExpectTornDown();
    EXPECT_EQ(1, g_record.m_flagCalls);
}

// Pooled threads report their end to the driver's handler: the pool must be
// gone, its threads ended, before the driver is deleted; the settings the
// driver may read still stand.
TEST_F(SharedSingletonManagerTest, ThePoolStopsBeforeTheDriverIsDeleted)
{
    Start();
    VireoSettingReader::SetSetting("TeardownProbe", "still here");
    UseThePool();
    EXPECT_GT(g_threadsStarted.load(), 0);

    SharedSingletonManager::Uninitialize();
    ExpectTornDown();
    EXPECT_TRUE(g_record.m_poolGoneAtDelete);
    EXPECT_EQ(0, g_record.m_threadsRunningAtDelete);
    EXPECT_EQ("still here", g_record.m_settingAtDelete);
    EXPECT_EQ("", VireoSettingReader::ReadSetting("TeardownProbe"));
}

TEST_F(SharedSingletonManagerTest, UnloadingFlagStepVariations)
{
    const struct
    {
        const char* m_name;
        bool m_startUnloading;
        bool m_throwFromFlag;
        int m_flagCalls;
    } cases[] = {
        { "told once", false, false, 1 },
        { "already unloading: not told again", true, false, 0 },
        { "a throwing flag step still ends deleted", false, true, 1 },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.m_name);
        g_record = DriverRecord();
        g_plan.m_startUnloading = testCase.m_startUnloading;
        g_plan.m_throwFromFlag = testCase.m_throwFromFlag;
        ExceptionTestFakes::TraceMode trace(1);
        Start();
        SharedSingletonManager::Uninitialize();
        ExpectTornDown();
        EXPECT_EQ(testCase.m_flagCalls, g_record.m_flagCalls);
    }
}

TEST_F(SharedSingletonManagerTest, WithoutAnInstalledDriverTheRestStillGoes)
{
    Start();
    IDriver* driver = RURDriverSingleton::GetRURDriver();
    RURDriverSingleton::SetInstance(nullptr, 0);
    SharedSingletonManager::Uninitialize();
    EXPECT_EQ(nullptr, Platform::s_platform);
    EXPECT_EQ(nullptr, SingletonWrapperT<ThreadPool>::s_instance);
    EXPECT_EQ(nullptr, SingletonWrapperT<SqlConverterFactory>::s_instance);
    EXPECT_EQ(0, g_record.m_deleted);
    EXPECT_EQ(0, g_record.m_flagCalls);
    delete driver;
}

TEST_F(SharedSingletonManagerTest, AFreshStartAfterTheTeardownMakesNewObjects)
{
    Start();
    SharedSingletonManager::Uninitialize();
    Start();
    EXPECT_EQ(2, g_record.m_created);
    ExpectHolders(true);
    EXPECT_FALSE(SingletonWrapperT<ThreadPool>::s_instance->IsStopped());
    SharedSingletonManager::Uninitialize();
    EXPECT_EQ(2, g_record.m_deleted);
}

// A pool started more often than stopped survives the teardown, running; the
// next start-up stops it before replacing it, so its threads are joined and
// not deleted under them.
TEST_F(SharedSingletonManagerTest, APoolStillRunningIsStoppedByTheNextStart)
{
    Start();
    ThreadPool* pool = SingletonWrapperT<ThreadPool>::GetInstance();
    pool->Start();
    UseThePool();
    SharedSingletonManager::Uninitialize();
    EXPECT_EQ(nullptr, RURDriverSingleton::GetRURDriver());
    EXPECT_EQ(pool, SingletonWrapperT<ThreadPool>::s_instance);
    EXPECT_FALSE(pool->IsStopped());

    Start();
    EXPECT_EQ(g_threadsStarted.load(), g_threadsFinished.load());
    ThreadPool* fresh = SingletonWrapperT<ThreadPool>::s_instance;
    ASSERT_NE(nullptr, fresh);
    EXPECT_FALSE(fresh->IsStopped());
    SharedSingletonManager::Uninitialize();
    ExpectTornDown();
}

TEST_F(SharedSingletonManagerTest, AFailedFirstStartLeavesNothing)
{
    const struct
    {
        const char* m_name;
        void (*m_plan)(DriverPlan&);
        const char* m_what;
    } cases[] = {
        { "null driver", [](DriverPlan& p) { p.m_factoryGivesNull = true; }, "rurDriver" },
        { "utility factory throws", [](DriverPlan& p) { p.m_throwFromUtilityFactory = true; },
          "no utility factory" },
        { "property 15 throws", [](DriverPlan& p) { p.m_throwFromWideEncoding = true; },
          "no such property" },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.m_name);
        g_record = DriverRecord();
        g_plan = DriverPlan();
        testCase.m_plan(g_plan);
        try
        {
            Start();
            ADD_FAILURE() << "started";
        }
        catch (const std::exception& e)
        {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(testCase.m_what)) << e.what();
        }
        ExpectTornDown();

        // The count went back to 0: a start now is a first start.
        g_plan = DriverPlan();
        Start();
        ExpectHolders(true);
        SharedSingletonManager::Uninitialize();
        ExpectTornDown();
    }
}

TEST_F(SharedSingletonManagerTest, TheCounterAtItsLimitRefusesAStart)
{
    SharedSingletonManager::SetInitCountForTesting(VIREO_UINT32_MAX);
    try
    {
        Start();
        ADD_FAILURE() << "started";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string::npos,
                  std::string(e.what()).find("g_initCount != VIREO_UINT32_MAX"));
    }
    EXPECT_EQ(VIREO_UINT32_MAX, SharedSingletonManager::GetInitCount());
    EXPECT_EQ(0, g_record.m_factoryCalls);
    SharedSingletonManager::SetInitCountForTesting(0);
}

// A refused start-up is not counted: its caller does not shut it down.
TEST_F(SharedSingletonManagerTest, ARefusedDriverTypeLeavesTheCount)
{
    Start();
    EXPECT_THROW(SharedSingletonManager::Initialize(Platform::SERVER), std::exception);
    EXPECT_EQ(1u, SharedSingletonManager::GetInitCount());
    ExpectHolders(true);
    SharedSingletonManager::Uninitialize();
    ExpectTornDown();
}

TEST_F(SharedSingletonManagerTest, StartUpSetsEncodingsAndTypeObjects)
{
    SqlCTypeMetadataFactory ownFactory;
    SqlCDataPool* existing = new SqlCDataPool(ownFactory);
    SqlCDataPool::s_poolInstance = existing;
    Start();
    EXPECT_EQ(existing, SqlCDataPool::s_poolInstance);
    EXPECT_EQ(ENC_UTF16_BE, vireo_wstring::GetDatabaseCharEncoding());
    EXPECT_EQ(ENC_UTF16_LE, vireo_wstring::GetDatabaseWCharEncoding());
    SqlTypeMetadataFactory* metadata = SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance();
    EXPECT_EQ(ENC_UTF16_BE, metadata->GetSqlCharEncoding());
    EXPECT_EQ(ENC_UTF16_LE, metadata->GetSqlWCharEncoding());
    IDriver* driver = RURDriverSingleton::GetRURDriver();
    EXPECT_EQ(driver, metadata->GetConversionFlagsSource());
    EXPECT_EQ(driver,
              SingletonWrapperT<SqlConverterFactory>::GetInstance()->GetConversionFlagsSource());
    SharedSingletonManager::Uninitialize();
    ExpectTornDown();
}

TEST_F(SharedSingletonManagerTest, ADriverFactoryOverrideMakesTheSharedMetadataFactory)
{
    g_plan.m_overrideTwoEncodingForm = true;
    Start();
    SqlTypeMetadataFactory* metadata = SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance();
    EXPECT_EQ(ENC_UTF32_BE, metadata->GetSqlCharEncoding());
    EXPECT_EQ(ENC_UTF32_LE, metadata->GetSqlWCharEncoding());
    SharedSingletonManager::Uninitialize();
}

TEST_F(SharedSingletonManagerTest, SettingsFileSectionAndStepHookByDriverType)
{
    char directory[] = "/tmp/vireo-ssm-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(directory));
    const std::string path = std::string(directory) + "/settings.ini";
    {
        std::ofstream file(path);
        file << "[Driver]\nProbe=driver\n[Server]\nProbe=server\n";
    }
    setenv("VIREOINI", path.c_str(), 1);

    const int lookups = g_stepKeyLookups;
    SharedSingletonManager::Initialize(true);
    EXPECT_EQ("vireoserver.ini", VireoSettingReader::GetConfigurationIniFile().GetAsUTF8());
    EXPECT_EQ("VIREOINI", VireoSettingReader::GetUnixConfigEnvVariable().GetAsUTF8());
    EXPECT_EQ("server", VireoSettingReader::ReadSetting("Probe"));
    EXPECT_TRUE(Platform::GetPlatform()->IsDriverType(Platform::SERVER));
    EXPECT_EQ(lookups, g_stepKeyLookups.load());
    SharedSingletonManager::Uninitialize();

    Start();
    EXPECT_EQ("vireo.ini", VireoSettingReader::GetConfigurationIniFile().GetAsUTF8());
    EXPECT_EQ("driver", VireoSettingReader::ReadSetting("Probe"));
    EXPECT_EQ(lookups + 1, g_stepKeyLookups.load());
    SharedSingletonManager::Uninitialize();

    unsetenv("VIREOINI");
    unlink(path.c_str());
    rmdir(directory);
}

TEST_F(SharedSingletonManagerTest, VersionLinesWhateverTheLogLevel)
{
    const struct
    {
        LogLevel m_level;
        bool m_written;
    } cases[] = {
        { LOG_OFF, false }, { LOG_FATAL, true }, { LOG_INFO, true }, { LOG_TRACE, true }
    };
    ExceptionTestFakes::TraceMode trace(0);
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.m_level);
        g_plan.m_logLevel = testCase.m_level;
        Start();
        FakeDriver* driver = InstalledDriver();
        ASSERT_NE(nullptr, driver);
        const auto& calls = driver->m_log.m_calls;
        auto has = [&](const std::string& in_prefix) {
            return calls.end() != std::find_if(calls.begin(), calls.end(), [&](const std::string& c) {
                       return 0 == c.compare(0, in_prefix.size(), in_prefix);
                   });
        };
        EXPECT_EQ(testCase.m_written, has("LogInfo:SDK Version: 10.03.06.1000"));
        EXPECT_EQ(testCase.m_written, has("LogInfo:RUR Version: 07.08.0009"));
        EXPECT_EQ(testCase.m_written, has("LogInfo:Executing binary located at "));
        EXPECT_EQ(testCase.m_level, driver->m_log.GetLogLevel());
        SharedSingletonManager::Uninitialize();
    }
}

TEST_F(SharedSingletonManagerTest, AVersionThatFailsStillStarts)
{
    g_plan.m_logLevel = LOG_INFO;
    g_plan.m_throwFromVersion = true;
    ExceptionTestFakes::TraceMode trace(0);
    Start();
    ExpectHolders(true);
    const auto& calls = InstalledDriver()->m_log.m_calls;
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(),
                                     "LogInfo:SDK Version: 10.03.06.1000"));
    EXPECT_NE(calls.end(), std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
                  return 0 == c.find("LogInfo:Executing binary located at ");
              }));
    EXPECT_EQ(LOG_INFO, InstalledDriver()->m_log.GetLogLevel());
    SharedSingletonManager::Uninitialize();
    ExpectTornDown();
}

TEST_F(SharedSingletonManagerDeathTest, UninitializeWithoutAStartAborts)
{
    EXPECT_DEATH(SharedSingletonManager::Uninitialize(),
                 "vireo_abort\\(\\) called from Uninitialize\\(\\) at .*for reason: \n\n"
                 "Assertion Failed: g_initCount\n");
}
