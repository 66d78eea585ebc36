#include "ODBC/ProfileLogger.h"

#include <errno.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/FrameDriver.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const int ENTRANCE_LINE = 163;
        const int EXIT_LINE = 169;

        // One record of the frame at TRACE level, also traced; a failure is
        // logged or traced and goes no further.
        void WriteProfileRecord(ILogger* in_log, Support::Impl::LogAndTr4ceType in_type,
                                const char* in_functionName, int in_line, const char* in_message,
                                const char* in_failureText) noexcept
        {
            const int savedErrno = errno;
            try
            {
                if (Support::Impl::WillLogOrTr4ce(in_log, LOG_TRACE))
                {
                    Support::Impl::LogAndOrTr4ce(in_log, in_type, true, Impl::FRAME_FILE_NAME, "",
                                                 Impl::FRAME_CLASS_NAME, in_functionName, in_line,
                                                 "%s", in_message);
                }
            }
            catch (...)
            {
                Support::Impl::SwallowLogFailure(in_log, Impl::FRAME_FILE_NAME, "",
                                                 Impl::FRAME_CLASS_NAME, in_functionName, in_line,
                                                 in_failureText);
            }
            errno = savedErrno;
        }
    }

    ProfileLogger::ProfileLogger(const char* in_functionName) :
        m_functionName(in_functionName),
        m_log(FrameDriver::GetLog())
    {
        LogEntrance(m_log, m_functionName, ENTRANCE_LINE);
    }

    ProfileLogger::~ProfileLogger()
    {
        WriteProfileRecord(m_log, Support::Impl::LT_TRACE, m_functionName, EXIT_LINE,
                           "----- exit -----", "Exception thrown during TRACE_LOG");
    }

    void ProfileLogger::LogEntrance(ILogger* in_log, const char* in_functionName,
                                    int in_line) noexcept
    {
        WriteProfileRecord(in_log, Support::Impl::LT_ENTRANCE, in_functionName, in_line, "unused",
                           "Exception thrown during ENTRANCE_LOG_SWALLOW_EXCEPTIONS.");
    }
}
}
