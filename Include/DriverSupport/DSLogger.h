#ifndef VIREO_DRIVERSUPPORT_DSLOGGER_H
#define VIREO_DRIVERSUPPORT_DSLOGGER_H

#include <memory>

#include "DriverSupport/DSFileLogger.h"
#include "RUR/ConnectionSettingsRequest.h"
#include "RUR/RURLogger.h"
#include "Support/CriticalSection.h"

namespace Vireo
{
namespace DriverSupport
{
    // The logger of the driver log and of each connection log: a rotating
    // file configured by the driver-wide settings until a connection's own
    // logging keys replace it.
    //
    // Any thread may log through it. m_logLock is held while a record is
    // handed to the file logger and while the file logger (and the level) is
    // replaced, so no record reaches a deleted file. The lock is recursive:
    // UpdateLoggingConfigs logs the product information while holding it.
    class DSLogger : public RUR::RURLogger
    {
    public:
        // Level, namespace filter and locale from the driver-wide settings;
        // the file is the driver's log prefix followed by in_logName.
        explicit DSLogger(const Support::vireo_wstring& in_logName);

        ~DSLogger() override;

        // Applies "LogLevel", "UseLogPrefix", "LogPath", "LogFileCount" and
        // "LogFileSize", looked up exactly. Without "LogLevel" nothing changes
        // and only the last two are read. A count or size out of its range,
        // a level that is none (7, -1, "verbose") and a "UseLogPrefix" that is
        // no switch raise the 08001 refusals of DSNumericSetting and
        // DSChoiceSetting before anything changes.
        void UpdateLoggingConfigs(const RUR::RURConnSettingRequestMap& in_settings);

        // Accepted and ignored on this platform.
        void SetActivityId(const Support::vireo_wstring& in_activityId);

    protected:
        // Drops levels outside fatal to trace and namespaces outside the
        // filter; hands the rest to the file logger under the lock.
        void LogLine(Support::LogLevel in_logLevel, const char* in_namespace,
                     const char* in_className, const char* in_functionName, const char* in_format,
                     va_list& in_args) override;

    private:
        DSLogger(const DSLogger&) = delete;
        DSLogger& operator=(const DSLogger&) = delete;

        Support::vireo_wstring m_logName;

        // Empty, or the user name, "_", the process id and "_".
        Support::vireo_wstring m_logPrefix;

        std::unique_ptr<DSFileLogger> m_fileLogger;

        Support::CriticalSection m_logLock;
    };
}
}

#endif
