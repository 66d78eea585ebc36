#include "Support/VireoSettingReader.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/Platform.h"
#include "Support/StartupInitException.h"
#include "Support/vireo_string.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const APP_ENCODING_VARIABLE = "VIREO_APP_ANSI_ENCODING";
        const char* const DEFAULT_LOG_PATH = ".";
        const char* const DEFAULT_DRIVER_LOCALE = "en-US";

        // The values set through the reader and the listeners, under one
        // lock.
        struct SettingState
        {
            CriticalSection m_lock;
            std::map<std::string, std::string> m_values;
            std::multimap<std::string, VireoSettingReader::Listener*> m_listeners;
        };

        SettingState& GetState()
        {
            static SettingState s_state;
            return s_state;
        }
    }

    VireoSettingReader::Listener::~Listener()
    {
    }

    std::string VireoSettingReader::ReadSetting(const std::string& in_valueName)
    {
        VIREO_ASSERT(!in_valueName.empty());
        SettingState& state = GetState();
        CriticalSectionLock lock(state.m_lock);
        const auto found = state.m_values.find(in_valueName);
        if (state.m_values.end() != found)
        {
            return found->second;
        }
        const char* value = getenv(in_valueName.c_str());
        return (nullptr == value) ? std::string() : std::string(value);
    }

    void VireoSettingReader::SetSetting(const std::string& in_valueName,
                                        const std::string& in_value)
    {
        VIREO_ASSERT(!in_valueName.empty());
        SettingState& state = GetState();
        CriticalSectionLock lock(state.m_lock);
        const std::string oldValue = ReadSetting(in_valueName);
        state.m_values[in_valueName] = in_value;
        if (oldValue == in_value)
        {
            return;
        }
        // A listener may register or unregister others while it is told.
        std::vector<Listener*> listeners;
        const auto range = state.m_listeners.equal_range(in_valueName);
        for (auto it = range.first; it != range.second; ++it)
        {
            listeners.push_back(it->second);
        }
        for (Listener* listener : listeners)
        {
            listener->OnSettingChanged(in_valueName, oldValue, in_value);
        }
    }

    void VireoSettingReader::RegisterListener(Listener* in_listener,
                                              const std::string& in_valueName)
    {
        VIREO_ASSERT(in_listener);
        SettingState& state = GetState();
        CriticalSectionLock lock(state.m_lock);
        state.m_listeners.emplace(in_valueName, in_listener);
    }

    void VireoSettingReader::UnregisterListener(Listener* in_listener,
                                                const std::string& in_valueName)
    {
        SettingState& state = GetState();
        CriticalSectionLock lock(state.m_lock);
        const auto range = state.m_listeners.equal_range(in_valueName);
        for (auto it = range.first; it != range.second; ++it)
        {
            if (in_listener == it->second)
            {
                state.m_listeners.erase(it);
                return;
            }
        }
    }

    std::string VireoSettingReader::GetLogLevel()
    {
        return ReadSetting("LogLevel");
    }

    std::string VireoSettingReader::GetLogNamespace()
    {
        return ReadSetting("LogNamespace");
    }

    std::string VireoSettingReader::GetLogFileSize()
    {
        return ReadSetting("LogFileSize");
    }

    std::string VireoSettingReader::GetLogFileCount()
    {
        return ReadSetting("LogFileCount");
    }

    std::string VireoSettingReader::GetLogPath()
    {
        std::string path = ReadSetting("LogPath");
        if (path.empty())
        {
            path = DEFAULT_LOG_PATH;
        }
        return path + "/";
    }

    std::string VireoSettingReader::GetDriverLocale()
    {
        try
        {
            const std::string locale = ReadSetting("DriverLocale");
            if (!locale.empty())
            {
                return locale;
            }
        }
        catch (...)
        {
            if (::Vireo::vireo_trace_mode)
            {
                ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__,
                                     "Failed to read DriverLocale: %s",
                                     ErrorException::GetCurrentExceptionMessage().GetAsUTF8().c_str());
            }
        }
        return DEFAULT_DRIVER_LOCALE;
    }

    EncodingType VireoSettingReader::GetAppCharEncoding()
    {
        const char* rawValue = getenv(APP_ENCODING_VARIABLE);
        if (nullptr == rawValue)
        {
            return ENC_INVALID;
        }
        const std::string value(rawValue);
        if (::Vireo::vireo_trace_mode)
        {
            ::Vireo::vireo_trace(2, __func__, __FILE__, __LINE__, "ENV{'%s'} => '%s'",
                                 APP_ENCODING_VARIABLE, value.c_str());
        }
        if (value.empty())
        {
            Platform::LogToStdErr(FormatString(
                "VireoSettingReader::GetAppCharEncoding(): Value of '%s' environment variable is "
                "empty! Use default",
                APP_ENCODING_VARIABLE));
            return ENC_INVALID;
        }

        EncodingType encoding;
        if (IsEqualCI(value, "UTF-8"))
        {
            encoding = ENC_UTF8;
        }
        else if (IsEqualCI(value, "UTF-16"))
        {
            encoding = ENC_UTF16_LE;
        }
        else if (IsEqualCI(value, "UTF-32"))
        {
            encoding = ENC_UTF32_LE;
        }
        else
        {
            try
            {
                encoding = EncodingInfo::GetEncodingEnum(value);
            }
            catch (const ErrorException&)
            {
                const std::string message = FormatString(
                    "VireoSettingReader::GetAppCharEncoding(): \"%s\" is not a legal encoding.",
                    value.c_str());
                fprintf(stderr, "%s\n", message.c_str());
                fflush(stderr);
                // The application encoding is not known yet: the text is
                // taken as UTF-8, whatever bytes the variable holds.
                VIREO_THROW(StartupInitException(vireo_wstring(
                    message.data(), static_cast<vireo_int32>(message.size()), ENC_UTF8)));
            }
        }
        Platform::LogToStdErr(FormatString("VireoSettingReader::GetAppCharEncoding(): %s",
                                           EncodingInfo::GetEncodingName(encoding)));
        return encoding;
    }
}
}
