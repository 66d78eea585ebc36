/*
 * Reports failures of the ODBC entry points without letting the reporting itself disturb the
 * application. The noexcept functions write to the driver log or trace and fall back to a plainer
 * record when that throws. PostFrameError also hands the error to the handle's diagnostics.
 * GetCurrentExceptionAsFrameError turns whatever is in flight into an ErrorException, the form
 * PostFrameError takes.
 */
#include "ODBC/CInterfaceFrame.h"

#include <errno.h>

#include <vector>

#include "Support/LocalizableDiagnostic.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
namespace Impl
{
    namespace
    {
        const int API_EXCEPTION_LINE = 531;
    }

    void LogFrameError(const char* in_functionName, const char* in_message) noexcept
    {
        // Logging may change errno, so the value found on entry is put back on both the normal and
        // the exception path.
        const int savedErrno = errno;
        // Declared outside the try so the handler can pass it on; it is still null if GetLog
        // threw.
        ILogger* log = nullptr;
        try
        {
            log = FrameDriver::GetLog();
            if (Support::Impl::WillLogOrTr4ce(log, LOG_ERROR))
            {
                Support::Impl::LogAndOrTr4ce(log, Support::Impl::LT_ERROR, true, FRAME_FILE_NAME,
                                             "", FRAME_CLASS_NAME, in_functionName, 0, "%s",
                                             in_message);
            }
        }
        catch (...)
        {
            Support::Impl::SwallowLogFailure(log, FRAME_FILE_NAME, "", FRAME_CLASS_NAME,
                                             in_functionName, 0,
                                             "Exception thrown during ERROR_LOG");
        }
        errno = savedErrno;
    }

    void PostFrameError(DiagManager* io_diagManager, const ErrorException& in_error,
                        const char* in_functionName) noexcept
    {
        try
        {
            ILogger* const log = FrameDriver::GetLog();
            if (nullptr != log)
            {
                log->LogError("", FRAME_CLASS_NAME, in_functionName, in_error);
            }
            if (nullptr != io_diagManager)
            {
                // Clearing first leaves this error as the sole diagnostic, with nothing kept from
                // earlier in the call.
                io_diagManager->Clear();
                io_diagManager->PostError(in_error);
            }
        }
        catch (...)
        {
            TraceFrameFailure(LOG_ERROR_MESSAGE_LINE);
        }
    }

    // Must run inside a catch handler, as PostFrameError does, because it reads the current
    // exception.
    void TraceFrameFailure(int in_line) noexcept
    {
        if (0 == vireo_trace_mode.load(std::memory_order_relaxed))
        {
            return;
        }
        try
        {
            Support::Impl::TraceError("", "LogErrorMessage", FRAME_FILE_NAME, in_line,
                                      ErrorException::GetCurrentExceptionAsErrorException(-1));
        }
        catch (...)
        {
            // The fallback prints a fixed literal, so it needs nothing from the exception that
            // could not be converted.
            vireo_trace(1, "LogErrorMessage", FRAME_FILE_NAME, in_line, "%s",
                        "VIREO_ERROR_TRACE(ErrorException::GetCurrentExceptionAsErrorException()) "
                        "threw!");
        }
    }

    // Call it from a catch handler: the bare throw ends the process when no exception is active.
    // An ErrorException is returned as it is; anything else becomes a general error with its
    // message as the one parameter.
    ErrorException GetCurrentExceptionAsFrameError()
    {
        try
        {
            throw;
        }
        catch (const ErrorException& e)
        {
            return e;
        }
        catch (...)
        {
            return ErrorException(
                DIAG_GENERAL_ERROR,
                LocalizableDiagnostic(ODBC_ERROR, vireo_wstring(L"GenErr1"),
                                      std::vector<LocalizableString>(
                                          1, ErrorException::GetCurrentExceptionMessage())),
                -1, -1);
        }
    }

    void LogApiExceptionFailure(const char* in_functionName) noexcept
    {
        Support::Impl::SwallowLogFailure(
            FrameDriver::GetLog(), FRAME_FILE_NAME, "", FRAME_CLASS_NAME, in_functionName,
            API_EXCEPTION_LINE, "Exception thrown during EXCEPTION_LOG_SWALLOW_EXCEPTIONS.");
    }
}
}
}
