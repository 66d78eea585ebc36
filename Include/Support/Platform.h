#ifndef VIREO_SUPPORT_PLATFORM_H
#define VIREO_SUPPORT_PLATFORM_H

#include <string>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // The process-wide platform object: created by the first of counted
    // InitializePlatform calls, destroyed by the balancing last
    // UninitializePlatform.
    class Platform
    {
    public:
        // A set of bits; SERVER is never combined with another bit.
        enum DriverType
        {
            SERVER = 1,
            DRIVER = 2
        };

        // The single instance; null before the first initialisation and
        // after the last shut-down.
        static Platform* s_platform;

        // With in_logToStdErr true, also switches start-up messages to
        // standard error. The driver type counts only on the first call.
        static Platform* InitializePlatform(bool in_logToStdErr = false,
                                            DriverType in_driverType = DRIVER);

        static void UninitializePlatform();

        static void SetLogToStdErr(bool in_logToStdErr);

        // Traces the line; when logging to standard error is on, also writes
        // it there with a line feed.
        static void LogToStdErr(const std::string& in_line);

        void AddDriverType(DriverType in_driverType);

        DriverType GetDriverType() const
        {
            return m_driverType;
        }

        // True when every bit of the argument is set.
        bool IsDriverType(DriverType in_driverType) const;

    private:
        Platform(bool in_logToStdErr, DriverType in_driverType);

        ~Platform();

        Platform(const Platform&) = delete;
        Platform& operator=(const Platform&) = delete;

        DriverType m_driverType;
    };
}
}

#endif
