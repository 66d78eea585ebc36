#include "Support/Vireo.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "Support/ErrorException.h"
#include "Support/vireo_string.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
    void throw_assertion_exception(const char* in_function, const char* in_file, int in_line,
                                   const char* in_reason, ...)
    {
        if (::Vireo::vireo_trace_mode)
        {
            ::Vireo::vireo_trace(
                1, "throw_assertion_exception", "Vireo", __LINE__, "Throwing: %s",
                "std::runtime_error( Vireo::Support::FormatString(\"Assertion Failed at %s:%s:%d: "
                "\", in_function, in_file, in_line) + Vireo::Support::FormatStringV(in_reason, "
                "args))");
            if (::Vireo::vireo_trace_mode)
            {
                ::Vireo::vireo_tstack(1, "throw_assertion_exception", "Vireo", __LINE__);
            }
        }

        std::string message =
            FormatString("Assertion Failed at %s:%s:%d: ", in_function, in_file, in_line);
        va_list args;
        va_start(args, in_reason);
        try
        {
            message += FormatStringV(in_reason, args);
        }
        catch (...)
        {
            va_end(args);
            throw;
        }
        va_end(args);
        ::Vireo::_vireo_dothrow(std::runtime_error(message));
    }

    abort_helper::abort_helper(const char* in_function, const char* in_file, int in_line,
                               const char* in_conditionText) :
        m_function(in_function),
        m_file(in_file),
        m_line(in_line),
        m_conditionText(in_conditionText),
        m_reasonWritten(false)
    {
        fprintf(stderr, "vireo_abort() called from %s%s at %s:%d for reason: ",
                (nullptr != in_function) ? in_function : "<UNKNOWN>",
                (nullptr != in_function) ? "()" : "", in_file, in_line);
    }

    void abort_helper::OutputAbortMessage(const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        OutputAbortMessageV(in_format, args);
        va_end(args);
    }

    void abort_helper::OutputAbortMessageV(const char* in_format, va_list in_args)
    {
        fputs("\n\n", stderr);
        try
        {
            va_list traceArgs;
            va_copy(traceArgs, in_args);
            ::Vireo::vireo_trace_va(1, (nullptr != m_function) ? m_function : "<UNKNOWN>", m_file,
                                    m_line, in_format, traceArgs);
            va_end(traceArgs);
        }
        catch (...)
        {
            // The report on standard error below must still be written.
        }
        vfprintf(stderr, in_format, in_args);
        fputc('\n', stderr);
        m_reasonWritten = true;
    }

    abort_helper::~abort_helper()
    {
        if (!m_reasonWritten)
        {
            bool failed = false;
            const char* message = vireo_getCurrentExceptionMessageNoFail(&failed);
            OutputAbortMessage("Exception occurred while evaluating abort message [%s]: %s",
                               m_conditionText, message);
            if (!failed)
            {
                free(const_cast<char*>(message));
            }
        }
        try
        {
            ::Vireo::vireo_tstack(1, (nullptr != m_function) ? m_function : "<UNKNOWN>", m_file,
                                  m_line);
        }
        catch (...)
        {
        }
        ::Vireo::vireo_stack(stderr);
        fflush(nullptr);
        abort();
    }

    void Trace(int in_level, const char* in_function, const char* in_file, int in_line,
               const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        ::Vireo::vireo_trace_va(in_level, in_function, in_file, in_line, in_format, args);
        va_end(args);
    }

    void TraceError(const std::string& in_context, const char* in_function, const char* in_file,
                    int in_line, const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        if (in_context.empty())
        {
            ::Vireo::vireo_trace_va(1, in_function, in_file, in_line, in_format, args);
            va_end(args);
            return;
        }

        try
        {
            VIREO_STACK_BUF(text);
            buf_printf(&text, "%s ", in_context.c_str());
            buf_vprintf(&text, in_format, args);
            ::Vireo::vireo_trace(1, in_function, in_file, in_line, "%s", text.data + text.get);
        }
        catch (...)
        {
            va_end(args);
            throw;
        }
        va_end(args);
    }

    void TraceError(const std::string& in_context, const char* in_function, const char* in_file,
                    int in_line, const ErrorException& in_exception)
    {
        const std::string text = in_exception.ToString().GetAsUTF8();
        if (in_context.empty())
        {
            Trace(1, in_function, in_file, in_line, "Exception: %s", text.c_str());
        }
        else
        {
            Trace(1, in_function, in_file, in_line, "%s Exception: %s", in_context.c_str(),
                  text.c_str());
        }
    }

    void TraceCurrentException(const char* in_function, const char* in_file, int in_line) noexcept
    {
        if (!::Vireo::vireo_trace_mode)
        {
            return;
        }
        try
        {
            TraceError(std::string(), in_function, in_file, in_line,
                       ErrorException::GetCurrentExceptionAsErrorException(0));
        }
        catch (...)
        {
            ::Vireo::vireo_trace(1, in_function, in_file, in_line, "%s",
                                 "VIREO_ERROR_TRACE(ErrorException::"
                                 "GetCurrentExceptionAsErrorException()) threw!");
        }
    }
}
}

    void vireo_abort(const char* in_function, const char* in_file, int in_line,
                     const char* in_format, ...)
    {
        Support::Impl::abort_helper scope(in_function, in_file, in_line, in_format);
        va_list args;
        va_start(args, in_format);
        scope.OutputAbortMessageV(in_format, args);
        va_end(args);
    }

    void vireo_abort(const char* in_file, int in_line, const char* in_format, ...)
    {
        static const char* const DEPRECATED =
            "vireo_abort(const char*, int, const char*) deprecated in 10.1. Use "
            "vireo_abort(const char*, const char*, const char*, int, const char*, ...) instead.";
        vireo_trace(1, "vireo_abort", "Vireo", __LINE__, "%s", DEPRECATED);
        fprintf(stderr, "%s\n", DEPRECATED);

        Support::Impl::abort_helper scope(nullptr, in_file, in_line, in_format);
        va_list args;
        va_start(args, in_format);
        scope.OutputAbortMessageV(in_format, args);
        va_end(args);
    }

    void vireo_abort(const char* in_file, int in_line, const std::string& in_message)
    {
        static const char* const DEPRECATED =
            "vireo_abort(const char*, int, const vireo_string&) deprecated in 10.0. Use "
            "vireo_abort(const char*, const char*, const char*, int, const char*, ...) instead.";
        vireo_trace(1, "vireo_abort", "Vireo", __LINE__, "%s", DEPRECATED);
        fprintf(stderr, "%s\n", DEPRECATED);

        Support::Impl::abort_helper scope(nullptr, in_file, in_line, "%s");
        scope.OutputAbortMessage("%s", in_message.c_str());
    }
}
