#include "RUR/RURDriverSingleton.h"

#include <atomic>

#include "RUR/IDriver.h"
#include "Support/AttributeData.h"
#include "Support/FileSystemUtils.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"
#include "plat.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        std::atomic<IDriver*> s_rurDriver(nullptr);

        const vireo_int32 DEFAULT_L2_CACHE_SIZE = 262144;

        vireo_int32 ReadChunkSize(IDriver& in_driver, RURDriverPropertyKey in_key,
                                  const char* in_suffix)
        {
            const vireo_int32 size = in_driver.GetProperty(in_key)->GetInt32Value();
            VIREO_ASSERT_MSG(0 <= size, "RUR_DRIVER_MAXIMUM_%s was %d, must be non-negative.",
                             in_suffix, size);
            return size;
        }
    }

    vireo_int32 RURDriverSingleton::m_maxRetrieveDataChunkSize = 0;
    vireo_int32 RURDriverSingleton::m_maxPushParamDataChunkSize = 0;
    vireo_int32 RURDriverSingleton::m_maxExtraRetrieveDataChunkSize = 0;
    vireo_wstring RURDriverSingleton::m_chilbertPath;
    bool RURDriverSingleton::m_encryptSwapFile = false;
    vireo_int32 RURDriverSingleton::m_l2CacheSize = -1;

    IDriver* RURDriverSingleton::GetRURDriver()
    {
        return s_rurDriver.load(std::memory_order_acquire);
    }

    void RURDriverSingleton::SetInstance(IDriver* in_driver, unsigned int in_instanceId)
    {
        IDriver* const installed = GetRURDriver();
        ILogger* toUnregister = nullptr;
        if (nullptr != installed)
        {
            toUnregister = installed->GetDriverLog();
            VIREO_ASSERT(!installed || toUnregister);
        }
        else if (nullptr == in_driver)
        {
            s_rurDriver.store(nullptr, std::memory_order_release);
            return;
        }
        if (nullptr != in_driver)
        {
            in_driver->SetInstanceID(in_instanceId);
            m_maxRetrieveDataChunkSize = ReadChunkSize(
                *in_driver, RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE, "RETRIEVE_DATA_CHUNK_SIZE");
            m_maxPushParamDataChunkSize = ReadChunkSize(*in_driver,
                                                        RUR_DRIVER_MAXIMUM_PUSH_PARAM_DATA_CHUNK_SIZE,
                                                        "PUSH_PARAM_DATA_CHUNK_SIZE");
            m_maxExtraRetrieveDataChunkSize = ReadChunkSize(
                *in_driver, RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_FOR_LENGTH, "RETRIEVE_DATA_FOR_LENGTH");
            m_chilbertPath = vireo_wstring(VireoSettingReader::GetSwapFilePath()) +
                             FileSystemUtils::GetFileSeparator();
            if (1 == in_driver->GetProperty(RUR_DRIVER_ENCRYPT_SWAP_FILE)->GetUInt32Value())
            {
                m_encryptSwapFile = true;
            }
            ILogger* driverLog = in_driver->GetDriverLog();
            VIREO_ASSERT(driverLog);
            if (driverLog != toUnregister)
            {
                ILogger::RegisterGlobalLoggerSink(*driverLog);
            }
        }
        if ((nullptr != toUnregister) &&
            ((nullptr == in_driver) || (toUnregister != in_driver->GetDriverLog())))
        {
            ILogger::UnregisterGlobalLoggerSink(*toUnregister);
        }
        s_rurDriver.store(in_driver, std::memory_order_release);
    }

    vireo_wstring RURDriverSingleton::GetChilbertFilePath()
    {
        IDriver* driver = GetRURDriver();
        VIREO_ASSERT_MSG(nullptr != driver, "%s", "s_rurDriver");
        const bool created = FileSystemUtils::CreateDirectory(m_chilbertPath);
        // An encrypted swap file is honoured whether or not the folder was
        // there already: its plain files must not be used.
        if (m_encryptSwapFile)
        {
            WARNING_LOG(driver->GetDriverLog(), "Vireo::RUR", "RURDriverSingleton",
                        "GetChilbertFilePath",
                        "Cannot create encrypted folder for Chilbert on Non-Windows platform "
                        "currently");
            return vireo_wstring();
        }
        if (created)
        {
            driver->SetChilbertFileFolder(m_chilbertPath);
        }
        return m_chilbertPath;
    }

    vireo_int32 RURDriverSingleton::GetL2CacheSize()
    {
        if (m_l2CacheSize < 0)
        {
            const vireo_int64 size = Vireo::GetL2CacheSize();
            m_l2CacheSize = ((size < 0) || (size > VIREO_INT32_MAX)) ? DEFAULT_L2_CACHE_SIZE
                                                                     : static_cast<vireo_int32>(size);
        }
        return m_l2CacheSize;
    }
}
}
