#ifndef VIREO_SUPPORT_VIREOSETTINGREADER_H
#define VIREO_SUPPORT_VIREOSETTINGREADER_H

#include <string>

#include "Support/EncodingInfo.h"

namespace Vireo
{
namespace Support
{
    // The driver-wide settings.
    class VireoSettingReader
    {
    public:
        // The encoding named for application narrow text by the environment
        // variable "VIREO_APP_ANSI_ENCODING"; ENC_INVALID when none is
        // configured. An unknown name throws StartupInitException.
        static EncodingType GetAppCharEncoding();

        // Told when a watched setting is changed through the reader.
        class Listener
        {
        public:
            virtual ~Listener();

            virtual void OnSettingChanged(const std::string& in_key,
                                          const std::string& in_oldValue,
                                          const std::string& in_newValue) = 0;
        };

        // The text of a driver-wide setting: a value set through the reader,
        // else the environment variable of that name; empty when neither is
        // set. An empty key fails the throwing assertion.
        static std::string ReadSetting(const std::string& in_valueName);

        // Replaces a setting for the rest of the process; the listeners of
        // the key hear of a changed value.
        static void SetSetting(const std::string& in_valueName, const std::string& in_value);

        static void RegisterListener(Listener* in_listener, const std::string& in_valueName);

        static void UnregisterListener(Listener* in_listener, const std::string& in_valueName);

        // The raw texts of "LogLevel", "LogNamespace", "LogFileSize" and
        // "LogFileCount"; empty when not set.
        static std::string GetLogLevel();
        static std::string GetLogNamespace();
        static std::string GetLogFileSize();
        static std::string GetLogFileCount();

        // "LogPath" ("." when empty), always followed by "/".
        static std::string GetLogPath();

        // "DriverLocale", "en-US" when empty or unreadable.
        static std::string GetDriverLocale();
    };
}
}

#endif
