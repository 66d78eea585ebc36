#include "RUR/RURDriver.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RUR/MemoryManager.h"
#include "RUR/RURException.h"
#include "RUR/RURFileLogger.h"
#include "RUR/RURLogger.h"
#include "RUR/RURMessageSource.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/DMCharacteristics.h"
#include "Support/DMCharacteristicsSingleton.h"
#include "Support/DirectoryUtil.h"
#include "Support/FileHandler.h"
#include "Support/ErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/Platform.h"
#include "Support/StartupInitException.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"
#include "Support/WholeNumberSetting.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // The version of this framework, the default of key 5.
        const int DEFAULT_VERSION_MAJOR = 10;
        const int DEFAULT_VERSION_MINOR = 3;
        const int DEFAULT_VERSION_REVISION = 6;
        const int DEFAULT_VERSION_BUILD = 1000;
        const size_t VERSION_TEXT_LENGTH = 10;

        const vireo_int32 DEFAULT_MAXIMUM_CHUNK_SIZE = 65532;
        const vireo_int32 DEFAULT_LOG_QUERY_AT_PREPARE = 4;
        const vireo_int32 MAXIMUM_LOG_LEVEL = 6;
        const vireo_int16 DEFAULT_WIDE_STRING_ENCODING = ENC_UTF32_LE;

        const vireo_int64 DEFAULT_MEMORY_STRATEGY = 2;
        const vireo_int64 DEFAULT_MEMORY_LIMIT = 1024;
        const vireo_int64 DEFAULT_THRESHOLD_PERCENT = 80;
        const vireo_int64 DEFAULT_SWAP_DISK_LIMIT = 0;

        // A driver-wide number and the values the memory budget honours: the
        // budget's bytes are counted in 32 bits on every width.
        struct DriverWideNumber
        {
            const char* m_key;
            vireo_int64 m_minimum;
            vireo_int64 m_maximum;
        };

        const DriverWideNumber MEMORY_STRATEGY{ "MemoryManagerStrategy", MemoryManager::STRATEGY_MEMORY_ONLY,
                                                MemoryManager::STRATEGY_SWAP_NO_BLOCK_COUNT };
        const DriverWideNumber MEMORY_LIMIT{ "MemoryManagerMemoryLimit", 1,
                                             static_cast<vireo_int64>(MemoryManager::LARGEST_MEMORY_LIMIT_MB) };
        const DriverWideNumber THRESHOLD_PERCENT{ "MemoryManagerThresholdPercent", 0, 100 };
        // Megabytes; 0 is no limit.
        const DriverWideNumber SWAP_DISK_LIMIT{ "MemoryManagerSwapDiskLimit", 0, 4294967295LL };
        const DriverWideNumber ENCRYPT_SWAP_FILE{ "EncryptSwapFile", 0, 1 };

        // The setting's number; in_default when it is not given, and when it
        // is refused, which io_refusal then holds unless it held one before.
        vireo_int64 ReadDriverWideNumber(const DriverWideNumber& in_setting, const std::string& in_text,
                                         vireo_int64 in_default, std::unique_ptr<ErrorException>& io_refusal)
        {
            vireo_int64 value = in_default;
            if (!in_text.empty() &&
                !WholeNumberSetting::Read(in_text, in_setting.m_minimum, in_setting.m_maximum, value) &&
                !io_refusal)
            {
                io_refusal.reset(new ErrorException(WholeNumberSetting::MakeNotInRange(
                    in_setting.m_key, in_text, in_setting.m_minimum, in_setting.m_maximum)));
            }
            return value;
        }

        // The settings' application encoding, else the process's own.
        vireo_int16 ReadStringDataEncoding()
        {
            EncodingType encoding = ENC_INVALID;
            try
            {
                encoding = VireoSettingReader::GetAppCharEncoding();
            }
            catch (const StartupInitException&)
            {
                encoding = ENC_INVALID;
            }
            if (ENC_INVALID == encoding)
            {
                vireo_wstring::InitializeAppCharEncoding();
                encoding = vireo_wstring::GetAppCharEncoding();
            }
            return static_cast<vireo_int16>(encoding);
        }

        vireo_wstring DefaultODBCVersion()
        {
            const bool isDirigo = (DMCharacteristicsSingleton::GetInstance()->GetName() == DDDM_NAME);
            return vireo_wstring(isDirigo ? L"03.52" : L"03.80");
        }

        vireo_wstring s_driverLogPrefix;
        CriticalSection s_logCriticalSection;
    }

    RURDriver::RURDriver() :
        m_driverLog(nullptr),
        m_messageSource(new RURMessageSource(true)),
        m_instanceID(0)
    {
        try
        {
            SetDefaultPropertyValues();
        }
        catch (...)
        {
            ClearPropertyValues();
            throw;
        }
    }

    RURDriver::~RURDriver()
    {
        ClearPropertyValues();
        delete m_driverLog;
    }

    ILogger* RURDriver::GetDriverLog()
    {
        CriticalSectionLock lock(m_lock);
        if (nullptr == m_driverLog)
        {
            m_driverLog = new RURFileLogger(GetDriverLogPrefix() + vireo_wstring(L"driver.log"));
        }
        return m_driverLog;
    }

    unsigned int RURDriver::GetInstanceID()
    {
        return m_instanceID;
    }

    void RURDriver::SetInstanceID(unsigned int in_instanceID)
    {
        m_instanceID = in_instanceID;
        SetDriverLocation();
    }

    SharedPtr<IMessageSource> RURDriver::GetMessageSource()
    {
        return m_messageSource;
    }

    AttributeData* RURDriver::GetProperty(RURDriverPropertyKey in_key)
    {
        auto found = m_properties.find(in_key);
        if (m_properties.end() == found)
        {
            std::vector<vireo_wstring> params;
            params.push_back(NumberConverter::ConvertInt32ToWString(in_key));
            VIREO_THROW(RURException(DIAG_GENERAL_ERROR, vireo_wstring(L"RURDriverPropNotFound"),
                                     params, -1, -1));
        }
        return found->second;
    }

    const vireo_wstring& RURDriver::GetDriverLocation()
    {
        return m_driverLocation;
    }

    void RURDriver::SetProperty(RURDriverPropertyKey in_key, AttributeData* in_value)
    {
        AutoPtr<AttributeData> value(in_value);
        if (RUR_DRIVER_LOG_QUERY_AT_PREPARE == in_key)
        {
            const vireo_int32 level = value->GetInt32Value();
            VIREO_ASSERT_MSG(level <= MAXIMUM_LOG_LEVEL,
                             "Invalid value for RUR_DRIVER_LOG_QUERY_AT_PREPARE: %d", level);
        }
        AttributeData*& slot = m_properties[in_key];
        delete slot;
        slot = value.Relinquish();
    }

    void RURDriver::ClearPropertyValues()
    {
        for (auto& entry : m_properties)
        {
            delete entry.second;
        }
        m_properties.clear();
    }

    void RURDriver::SetDefaultDriverVersion(int in_major, int in_minor, int /* in_revision */,
                                            int in_build)
    {
        char text[16];
        const int length =
            std::snprintf(text, sizeof(text), "%02d.%02d.%04d", in_major, in_minor, in_build);
        VIREO_ASSERT(VERSION_TEXT_LENGTH == static_cast<size_t>(length));
        SetProperty(RUR_DRIVER_DRIVER_VER, AttributeData::MakeNewWStringAttributeData(vireo_wstring(text)));
    }

    vireo_wstring RURDriver::GetDriverLogPrefix()
    {
        CriticalSectionLock lock(s_logCriticalSection);
        if (s_driverLogPrefix.IsEmpty() && VireoSettingReader::GetUseLogPrefix())
        {
            Platform* platform = Platform::GetPlatform();
            VIREO_ASSERT(platform);
            s_driverLogPrefix = platform->GetCurrentUserName() + vireo_wstring(L"_") +
                                platform->GetDriverProcessId() + vireo_wstring(L"_");
        }
        return s_driverLogPrefix;
    }

    void RURDriver::SetDriverLogPrefix(const vireo_wstring& in_prefix)
    {
        CriticalSectionLock lock(s_logCriticalSection);
        s_driverLogPrefix = in_prefix;
    }

    void RURDriver::SetDriverLocation()
    {
        m_driverLocation = DirectoryUtil::GetDirectoryPath();
    }

    void RURDriver::SetDefaultPropertyValues()
    {
        SetProperty(RUR_DRIVER_ACTIVE_ENVIRONMENTS, AttributeData::MakeNewUInt16AttributeData(0));
        SetProperty(RUR_DRIVER_ALLOW_INCREASED_STMT_CONCURRENCY,
                    AttributeData::MakeNewUInt32AttributeData(1));
        SetDefaultDriverVersion(DEFAULT_VERSION_MAJOR, DEFAULT_VERSION_MINOR,
                                DEFAULT_VERSION_REVISION, DEFAULT_VERSION_BUILD);
        SetProperty(RUR_DRIVER_DRIVER_NAME, AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"")));
        SetProperty(RUR_DRIVER_DRIVER_ODBC_VER,
                    AttributeData::MakeNewWStringAttributeData(DefaultODBCVersion()));
        SetProperty(RUR_DRIVER_XOPEN_CLI_YEAR,
                    AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"1995")));
        SetProperty(RUR_DRIVER_FILE_USAGE, AttributeData::MakeNewUInt16AttributeData(0));
        SetProperty(RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_FOR_LENGTH,
                    AttributeData::MakeNewInt32AttributeData(DEFAULT_MAXIMUM_CHUNK_SIZE));
        SetProperty(RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE,
                    AttributeData::MakeNewInt32AttributeData(DEFAULT_MAXIMUM_CHUNK_SIZE));
        SetProperty(RUR_DRIVER_MAXIMUM_PUSH_PARAM_DATA_CHUNK_SIZE,
                    AttributeData::MakeNewInt32AttributeData(DEFAULT_MAXIMUM_CHUNK_SIZE));
        SetProperty(RUR_DRIVER_NATIVE_SQL_AT_PREPARE, AttributeData::MakeNewInt32AttributeData(0));
        SetProperty(RUR_DRIVER_ODBC_INTERFACE_CONFORMANCE,
                    AttributeData::MakeNewUInt32AttributeData(1));
        SetProperty(RUR_DRIVER_RETRIEVE_DATA_ORDER, AttributeData::MakeNewInt16AttributeData(1));
        SetProperty(RUR_DRIVER_STANDARD_CLI_CONFORMANCE,
                    AttributeData::MakeNewUInt32AttributeData(2));
        // The five conversion flags.
        SetProperty(RUR_DRIVER_KEEP_NUMSTRING_LEADING_ZERO,
                    AttributeData::MakeNewUInt32AttributeData(0));
        SetProperty(RUR_DRIVER_TRUNCATE_NUMSTRING_ZERO, AttributeData::MakeNewUInt32AttributeData(1));
        SetProperty(RUR_DRIVER_PAD_LEADING_INTERVAL_FIELD,
                    AttributeData::MakeNewUInt32AttributeData(0));
        SetProperty(RUR_DRIVER_KEEP_TIMESTAMPSTRING_FRACTION_ZERO,
                    AttributeData::MakeNewUInt32AttributeData(0));
        SetProperty(RUR_DRIVER_KEEP_TIMESTRING_FRACTION_ZERO,
                    AttributeData::MakeNewUInt32AttributeData(0));
        SetProperty(RUR_DRIVER_PERFORM_METADATA_FILTERING,
                    AttributeData::MakeNewUInt32AttributeData(1));
        SetProperty(RUR_DRIVER_DESCRIBE_APPROXIMATE_BY_PRECISION,
                    AttributeData::MakeNewUInt32AttributeData(1));
        SetProperty(RUR_DRIVER_ENABLE_DEFAULT_ENCODING_FOR_BINARY_CONVERSION,
                    AttributeData::MakeNewUInt32AttributeData(0));
        SetProperty(RUR_DRIVER_ENCRYPT_SWAP_FILE, AttributeData::MakeNewUInt32AttributeData(0));
        SetProperty(RUR_DRIVER_CALL_UPDATE_CONNECTION_SETTINGS,
                    AttributeData::MakeNewUInt32AttributeData(1));
        SetProperty(RUR_DRIVER_NO_DELAYED_AUTOCOMMIT_OFF,
                    AttributeData::MakeNewUInt32AttributeData(0));
        SetProperty(RUR_DRIVER_STATE_FROM_EXECUTED_RESULT,
                    AttributeData::MakeNewUInt32AttributeData(0));
        SetProperty(RUR_DRIVER_SUPPORT_TRANSLATION_ATTRIBUTES,
                    AttributeData::MakeNewUInt32AttributeData(0));
        SetProperty(RUR_DRIVER_RESERVED_38, AttributeData::MakeNewUInt32AttributeData(1));
        SetProperty(RUR_DRIVER_RESERVED_39, AttributeData::MakeNewUInt32AttributeData(1));
        SetProperty(RUR_DRIVER_STRING_DATA_ENCODING,
                    AttributeData::MakeNewInt16AttributeData(ReadStringDataEncoding()));
        SetProperty(RUR_DRIVER_WIDE_STRING_DATA_ENCODING,
                    AttributeData::MakeNewInt16AttributeData(DEFAULT_WIDE_STRING_ENCODING));
        SetProperty(RUR_DRIVER_CREDENTIALS_AT_ALLOCATION,
                    AttributeData::MakeNewUInt32AttributeData(0));
        SetProperty(RUR_DRIVER_RESERVED_24, AttributeData::MakeNewWStringAttributeData(vireo_wstring()));
        SetProperty(RUR_DRIVER_ASYNC_DBC_FUNCTIONS, AttributeData::MakeNewUInt32AttributeData(1));
        SetProperty(RUR_DRIVER_ASYNC_MODE, AttributeData::MakeNewUInt32AttributeData(2));
        // "true" or "yes" would leave the swap files plain without a word.
        if (1 == ReadDriverWideNumber(ENCRYPT_SWAP_FILE, VireoSettingReader::GetEncryptSwapFile(), 0,
                                      m_settingsRefusal))
        {
            SetProperty(RUR_DRIVER_ENCRYPT_SWAP_FILE, AttributeData::MakeNewUInt32AttributeData(1));
        }
        SetProperty(RUR_DRIVER_LOG_QUERY_AT_PREPARE,
                    AttributeData::MakeNewInt32AttributeData(DEFAULT_LOG_QUERY_AT_PREPARE));
        SetMemoryManagerPropertyValues();
        CheckLogFileSettings();
    }

    void RURDriver::SetMemoryManagerPropertyValues()
    {
        SetProperty(RUR_DRIVER_MEMORY_MANAGER_STRATEGY,
                    AttributeData::MakeNewUInt16AttributeData(static_cast<vireo_uint16>(
                        ReadDriverWideNumber(MEMORY_STRATEGY, VireoSettingReader::GetMemoryStrategy(),
                                             DEFAULT_MEMORY_STRATEGY, m_settingsRefusal))));
        SetProperty(RUR_DRIVER_MEMORY_MANAGER_MEMORY_LIMIT,
                    AttributeData::MakeNewUIntNativeAttributeData(static_cast<vireo_unsigned_native>(
                        ReadDriverWideNumber(MEMORY_LIMIT, VireoSettingReader::GetMemoryLimit(),
                                             DEFAULT_MEMORY_LIMIT, m_settingsRefusal))));
        SetProperty(RUR_DRIVER_MEMORY_MANAGER_THRESHOLD_PERCENT,
                    AttributeData::MakeNewUInt16AttributeData(static_cast<vireo_uint16>(
                        ReadDriverWideNumber(THRESHOLD_PERCENT, VireoSettingReader::GetMemoryThresholdPercent(),
                                             DEFAULT_THRESHOLD_PERCENT, m_settingsRefusal))));
        SetProperty(RUR_DRIVER_MEMORY_MANAGER_SWAP_DISK_LIMIT,
                    AttributeData::MakeNewUIntNativeAttributeData(static_cast<vireo_unsigned_native>(
                        ReadDriverWideNumber(SWAP_DISK_LIMIT, VireoSettingReader::GetSwapDiskLimit(),
                                             DEFAULT_SWAP_DISK_LIMIT, m_settingsRefusal))));
    }

    void RURDriver::CheckLogFileSettings()
    {
        // The loggers read the three themselves, and take their defaults for
        // a refused text: the refusal is reported here, once.
        const std::string levelText = VireoSettingReader::GetLogLevel();
        LogLevel level = LOG_OFF;
        if (!levelText.empty() && !RURLogger::ReadLogLevel(levelText, level) && !m_settingsRefusal)
        {
            m_settingsRefusal.reset(new ErrorException(WholeNumberSetting::MakeNotALogLevel("LogLevel", levelText)));
        }
        const std::string size = VireoSettingReader::GetLogFileSize();
        unsigned int bytes = 0;
        if (!size.empty() && !FileHandler::ReadMaxFileSize(size, bytes) && !m_settingsRefusal)
        {
            m_settingsRefusal.reset(
                new ErrorException(WholeNumberSetting::MakeSizeNotInRange("LogFileSize", size, UINT32_MAX)));
        }
        const std::string count = VireoSettingReader::GetLogFileCount();
        unsigned int files = 0;
        if (!count.empty() && !FileHandler::ReadMaxFileCount(count, files) && !m_settingsRefusal)
        {
            m_settingsRefusal.reset(
                new ErrorException(WholeNumberSetting::MakeNotInRange("LogFileCount", count, 1, UINT32_MAX)));
        }
    }

    void RURDriver::CheckDriverWideSettings()
    {
        if (m_settingsRefusal)
        {
            VIREO_THROW(ErrorException(*m_settingsRefusal));
        }
    }
}
}
