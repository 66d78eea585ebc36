// The typed keys of the settings reader.
#include "Support/VireoSettingReader.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/DMCharacteristics.h"
#include "Support/DMCharacteristicsSingleton.h"
#include "Support/ErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/Platform.h"
#include "Support/StartupInitException.h"
#include "Support/Variant.h"
#include "Support/vireo_string.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const APP_ENCODING_VARIABLE = "VIREO_APP_ANSI_ENCODING";
        const char* const SETTING_ANSI_ENCODING = "ANSIENCODING";
        const char* const SETTING_DM_ENCODING = "DRIVERMANAGERENCODING";
        const char* const DEFAULT_DRIVER_LOCALE = "en-US";

        // The text is taken as UTF-8: the application encoding may be the
        // very thing that failed.
        [[noreturn]] void ThrowIllegalEncoding(const char* in_getter, const std::string& in_name)
        {
            const std::string message = FormatString(
                "VireoSettingReader::%s(): \"%s\" is not a legal encoding.", in_getter,
                in_name.c_str());
            // Always shown: start-up stops here, perhaps before standard-error
            // logging could be switched on.
            VIREO_TRACE(1, "%s", message.c_str());
            fprintf(stderr, "%s\n", message.c_str());
            fflush(stderr);
            VIREO_THROW(StartupInitException(vireo_wstring(
                message.data(), static_cast<vireo_int32>(message.size()), ENC_UTF8)));
        }

        // A directory setting followed by "/", or the default when empty.
        std::string WithSlash(const std::string& in_value, const char* in_default)
        {
            return in_value.empty() ? std::string(in_default) : in_value + "/";
        }
    }

    EncodingType VireoSettingReader::GetAppCharEncoding()
    {
        std::string choice;
        char* rawValue = vireo_getenv(APP_ENCODING_VARIABLE);
        if (nullptr != rawValue)
        {
            const std::string value(rawValue);
            free(rawValue);
            VIREO_TRACE(2, "ENV{'%s'} => '%s'", APP_ENCODING_VARIABLE, value.c_str());
            if (value.empty())
            {
                Platform::LogToStdErr(FormatString(
                    "VireoSettingReader::GetAppCharEncoding(): Value of '%s' environment variable "
                    "is empty! Use default",
                    APP_ENCODING_VARIABLE));
                return ENC_INVALID;
            }
            choice = value;
        }
        else
        {
            try
            {
                choice = ReadSetting(SETTING_ANSI_ENCODING);
            }
            catch (...)
            {
                Platform::LogToStdErr(
                    "VireoSettingReader::GetAppCharEncoding(): Failed to read setting: " +
                    ErrorException::GetCurrentExceptionMessage().GetAsUTF8());
                return ENC_INVALID;
            }
            if (choice.empty())
            {
                VIREO_TRACE(2,
                            "Neither environment variable '%s' nor setting '%s' was set, use "
                            "default",
                            APP_ENCODING_VARIABLE, SETTING_ANSI_ENCODING);
                return ENC_INVALID;
            }
            VIREO_TRACE(2, "'%s' => '%s'", SETTING_ANSI_ENCODING, choice.c_str());
        }

        EncodingType encoding;
        if (IsEqualCI(choice, "UTF-8"))
        {
            encoding = ENC_UTF8;
        }
        else if (IsEqualCI(choice, "UTF-16"))
        {
            encoding = ENC_UTF16_LE;
        }
        else if (IsEqualCI(choice, "UTF-32"))
        {
            encoding = ENC_UTF32_LE;
        }
        else
        {
            try
            {
                encoding = EncodingInfo::GetEncodingEnum(choice);
            }
            catch (const ErrorException&)
            {
                ThrowIllegalEncoding("GetAppCharEncoding", choice);
            }
        }
        Platform::LogToStdErr(FormatString("VireoSettingReader::GetAppCharEncoding(): %s",
                                           EncodingInfo::GetEncodingName(encoding)));
        return encoding;
    }

    EncodingType VireoSettingReader::GetDriverManagerEncoding()
    {
        std::string value;
        try
        {
            value = ReadSetting(SETTING_DM_ENCODING);
        }
        catch (...)
        {
            Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
        }
        if (!value.empty())
        {
            static const struct
            {
                const char* m_name;
                EncodingType m_encoding;
            } LEGAL[] = { { "UTF-8", ENC_UTF8 },
                          { "UTF-16", ENC_UTF16_LE },
                          { "UTF-32", ENC_UTF32_LE } };
            for (const auto& legal : LEGAL)
            {
                // Exact case, unlike the application encoding.
                if (value == legal.m_name)
                {
                    Platform::LogToStdErr(
                        FormatString("VireoSettingReader::GetDriverManagerEncoding(): %s",
                                     EncodingInfo::GetEncodingName(legal.m_encoding)));
                    return legal.m_encoding;
                }
            }
            ThrowIllegalEncoding("GetDriverManagerEncoding", value);
        }
        // The reader's lock is not held here: the characteristics' creation
        // takes its own lock and then reads "OverrideDM".
        const DMCharacteristics* characteristics = DMCharacteristicsSingleton::GetInstance();
        std::string message = "DriverManagerEncoding setting not loaded. ";
        if (DRIVERMANAGER_UNKNOWN == characteristics->GetName())
        {
            message += "Driver Manager not detected. Use default encoding for iODBC.";
        }
        else
        {
            message += "Driver Manager detected. Use default encoding for " +
                       characteristics->GetName() + ".";
        }
        message += FormatString(" (%s)", EncodingInfo::GetEncodingName(characteristics->GetEncoding()));
        Platform::LogToStdErr(message);
        return characteristics->GetEncoding();
    }

    std::string VireoSettingReader::GetDriverLocale()
    {
        std::string locale;
        try
        {
            locale = ReadSetting("DriverLocale");
        }
        catch (...)
        {
            Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
        }
        if (!locale.empty())
        {
            return locale;
        }
        CriticalSectionLock lock(s_criticalSection);
        return s_instance.m_driverDefaultLocale.empty() ? std::string(DEFAULT_DRIVER_LOCALE)
                                                         : s_instance.m_driverDefaultLocale;
    }

    std::string VireoSettingReader::GetErrorMessagesPath(const std::string& in_driverLocation)
    {
        const std::string value = ReadSetting("ERRORMESSAGESPATH");
        if (value.empty())
        {
            return in_driverLocation;
        }
        return (('/' == value[0]) ? value : in_driverLocation + value) + "/";
    }

    std::string VireoSettingReader::GetLogPath()
    {
        return WithSlash(ReadSetting("LogPath"), "./");
    }

    std::string VireoSettingReader::GetSwapFilePath()
    {
        return WithSlash(ReadSetting("SWAPFILEPATH"), "/tmp/");
    }

    std::string VireoSettingReader::GetConfigErrorMessagesPath()
    {
        return ReadSetting("CONFIGERRORMESSAGESPATH") + "/";
    }

    std::string VireoSettingReader::GetLogFileCount()
    {
        return ReadSetting("LogFileCount");
    }

    std::string VireoSettingReader::GetLogFileSize()
    {
        return ReadSetting("LogFileSize");
    }

    std::string VireoSettingReader::GetLogLevel()
    {
        return ReadSetting("LogLevel");
    }

    std::string VireoSettingReader::GetLogNamespace()
    {
        return ReadSetting("LogNamespace");
    }

    std::string VireoSettingReader::GetLogType()
    {
        CriticalSectionLock lock(s_criticalSection);
        return Internal_ReadSetting("LogType");
    }

    std::string VireoSettingReader::GetEncryptSwapFile()
    {
        return ReadSetting("EncryptSwapFile");
    }

    std::string VireoSettingReader::GetOverrideDM()
    {
        return ReadSetting("OverrideDM");
    }

    std::string VireoSettingReader::GetMemoryStrategy()
    {
        return ReadSetting("MemoryManagerStrategy");
    }

    std::string VireoSettingReader::GetMemoryLimit()
    {
        return ReadSetting("MemoryManagerMemoryLimit");
    }

    std::string VireoSettingReader::GetMemoryThresholdPercent()
    {
        return ReadSetting("MemoryManagerThresholdPercent");
    }

    std::string VireoSettingReader::GetSwapDiskLimit()
    {
        return ReadSetting("MemoryManagerSwapDiskLimit");
    }

    std::vector<std::string> VireoSettingReader::GetODBCInstLibs()
    {
        const std::string value = ReadSetting("ODBCInstLib");
        std::vector<std::string> libraries;
        if (value.empty())
        {
            // The reader's lock is released: see GetDriverManagerEncoding.
            const DMCharacteristics* characteristics = DMCharacteristicsSingleton::GetInstance();
            VIREO_TRACE(4, "Singleton is set and name not loaded.");
            // A manager that is not detected is taken for iODBC, whose
            // encoding the driver then speaks (a program that links iODBC in
            // shows no manager library): its installer library goes with it.
            if (DRIVERMANAGER_NONE != characteristics->GetName())
            {
                VIREO_TRACE(4, "dmInfo is valid and name is set.");
                libraries = characteristics->GetOdbcInstLibs();
            }
        }
        else
        {
            VIREO_TRACE(4, "Library name from connection string not empty: %s.", value.c_str());
            const vireo_wstring text = vireo_wstring::CreateFromUTF8(value);
            const vireo_wstring delimiter(L":");
            vireo_int32 position = 0;
            while (-1 != position)
            {
                const vireo_wstring token = text.Tokenize(position, delimiter);
                if (token.IsNull())
                {
                    break;
                }
                libraries.push_back(token.GetAsUTF8());
            }
        }
        for (std::size_t i = 0; i < libraries.size(); ++i)
        {
            VIREO_TRACE(4, "Library %d: %s", static_cast<int>(i), libraries[i].c_str());
        }
        return libraries;
    }

    std::string VireoSettingReader::GetODBCInstLib()
    {
        const std::vector<std::string> libraries = GetODBCInstLibs();
        return libraries.empty() ? std::string() : libraries.front();
    }

    bool VireoSettingReader::GetUseLogPrefix()
    {
        const std::string value = ReadSetting("UseLogPrefix");
        return IsEqualCI(value, "true") || ("1" == value);
    }

    bool VireoSettingReader::GetTraceToStdErr()
    {
        return "1" == ReadSetting("TRACETOSTDERR");
    }

    bool VireoSettingReader::GetUseVireoOptimizedConverter()
    {
        return !Variant::StringToBool(ReadSetting("DisableOptimizedEncodingConverter"));
    }

    bool VireoSettingReader::GetEnableFIPS()
    {
        return Variant::StringToBool(ReadSetting("EnableFIPS"));
    }

    bool VireoSettingReader::GetEnableODBCHandleValidation()
    {
        return Variant::StringToBool(ReadSetting("EnableODBCHandleValidation"));
    }

    vireo_uint32 VireoSettingReader::GetRegexStackLimit()
    {
        const std::string value = ReadSetting("ICURegexStackLimit");
        if (value.empty())
        {
            return 0;
        }
        return NumberConverter::ConvertStringToUInt32(value, true);
    }

    void VireoSettingReader::SetErrorMessagesPath(const std::string& in_value)
    {
        SetSetting("ERRORMESSAGESPATH", in_value, false);
    }

    void VireoSettingReader::SetDriverLocale(const std::string& in_value)
    {
        SetSetting("DriverLocale", in_value, false);
    }

    void VireoSettingReader::SetLogFileCount(const std::string& in_value)
    {
        SetSetting("LogFileCount", in_value, false);
    }

    void VireoSettingReader::SetLogFileSize(const std::string& in_value)
    {
        SetSetting("LogFileSize", in_value, false);
    }

    void VireoSettingReader::SetLogLevel(const std::string& in_value)
    {
        SetSetting("LogLevel", in_value, false);
    }

    void VireoSettingReader::SetLogNamespace(const std::string& in_value)
    {
        SetSetting("LogNamespace", in_value, false);
    }

    void VireoSettingReader::SetUseLogPrefix(bool in_value)
    {
        SetSetting("UseLogPrefix", in_value ? "True" : "False", false);
    }

    void VireoSettingReader::SetLogPath(const std::string& in_value)
    {
        SetSetting("LogPath", in_value, false);
    }

    void VireoSettingReader::SetODBCInstLib(const std::string& in_value)
    {
        SetSetting("ODBCInstLib", in_value, false);
    }

    void VireoSettingReader::SetSwapFilePath(const std::string& in_value)
    {
        SetSetting("SWAPFILEPATH", in_value, false);
    }

    void VireoSettingReader::SetUseVireoOptimizedConverter(bool in_value)
    {
        SetSetting("DisableOptimizedEncodingConverter", in_value ? "false" : "true", false);
    }

    void VireoSettingReader::SetLogType(const std::string& in_value)
    {
        CriticalSectionLock lock(s_criticalSection);
        Internal_SetSetting("LogType", in_value, false);
    }
}
}
