#ifndef VIREO_ODBC_PROFILELOGGER_H
#define VIREO_ODBC_PROFILELOGGER_H

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace ODBC
{
    // The entrance and exit records of one export, written when the driver's
    // log is at TRACE level or the process trace is at level 4. Never throws.
    class ProfileLogger
    {
    public:
        explicit ProfileLogger(const char* in_functionName);

        ~ProfileLogger();

        // The function-entrance record every export writes, at the given line.
        static void LogEntrance(Support::ILogger* in_log, const char* in_functionName,
                                int in_line) noexcept;

    private:
        ProfileLogger(const ProfileLogger&) = delete;
        ProfileLogger& operator=(const ProfileLogger&) = delete;

        const char* const m_functionName;

        // The driver's RUR log at construction; may be null.
        Support::ILogger* const m_log;
    };
}
}

#endif
