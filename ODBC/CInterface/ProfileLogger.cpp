#include "ODBC/ProfileLogger.h"

#include <errno.h>

#include "ODBC/FrameDriver.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const FILE_NAME = "CInterface/CInterface.cpp";
        const char* const CLASS_NAME = "CInterface";
        const int ENTRANCE_LINE = 163;
        const int EXIT_LINE = 169;
    }

    ProfileLogger::ProfileLogger(const char* in_functionName) :
        m_functionName(in_functionName),
        m_log(FrameDriver::GetLog())
    {
        LogEntrance(m_log, m_functionName, ENTRANCE_LINE);
    }

    ProfileLogger::~ProfileLogger()
    {
        const int savedErrno = errno;
        try
        {
            if (Impl::WillLogOrTr4ce(m_log, LOG_TRACE))
            {
                Impl::LogAndOrTr4ce(m_log, Impl::LT_TRACE, true, FILE_NAME, "", CLASS_NAME,
                                    m_functionName, EXIT_LINE, "----- exit -----");
            }
        }
        catch (...)
        {
            Impl::SwallowLogFailure(m_log, FILE_NAME, "", CLASS_NAME, "~ProfileLogger", EXIT_LINE,
                                    "Exception thrown during TRACE_LOG");
        }
        errno = savedErrno;
    }

    void ProfileLogger::LogEntrance(ILogger* in_log, const char* in_functionName,
                                    int in_line) noexcept
    {
        const int savedErrno = errno;
        try
        {
            if (Impl::WillLogOrTr4ce(in_log, LOG_TRACE))
            {
                Impl::LogAndOrTr4ce(in_log, Impl::LT_ENTRANCE, true, FILE_NAME, "", CLASS_NAME,
                                    in_functionName, in_line, "unused");
            }
        }
        catch (...)
        {
            Impl::SwallowLogFailure(in_log, FILE_NAME, "", CLASS_NAME, in_functionName, in_line,
                                    "Exception thrown during ENTRANCE_LOG_SWALLOW_EXCEPTIONS.");
        }
        errno = savedErrno;
    }
}
}
