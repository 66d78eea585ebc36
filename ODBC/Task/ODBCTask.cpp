#include "ODBC/ODBCTask.h"

#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
namespace Impl
{
    void LogTaskError(DiagManager* io_diagManager, const char* in_className,
                      const char* in_traceFunction, int in_line,
                      const ErrorException& in_error) noexcept
    {
        try
        {
            ILogger* const log = FrameDriver::GetLog();
            if (0 != vireo_trace_mode.load(std::memory_order_relaxed))
            {
                Support::Impl::TraceError(Support::Impl::GetLoggerContext(log), in_traceFunction,
                                          TASK_FILE_NAME, in_line, in_error);
            }
            try
            {
                if (Support::Impl::WillLogOrTr4ce(log, LOG_ERROR))
                {
                    // Traced just above, so not again.
                    Support::Impl::LogAndOrTr4ce(log, Support::Impl::LT_ERROR, false,
                                                 TASK_FILE_NAME, "Vireo::ODBC", in_className,
                                                 "Run", in_line, in_error);
                }
            }
            catch (...)
            {
                Support::Impl::SwallowLogFailure(log, TASK_FILE_NAME, "Vireo::ODBC", in_className,
                                                 "Run", in_line,
                                                 "Exception thrown during ERROR_LOG");
            }
            if (nullptr != io_diagManager)
            {
                io_diagManager->Clear();
                io_diagManager->PostError(in_error);
            }
        }
        catch (...)
        {
            Support::Impl::TraceCurrentException(in_traceFunction, TASK_FILE_NAME,
                                                 TASK_LOG_ERROR_FAILED_LINE);
        }
    }
}
}
}
