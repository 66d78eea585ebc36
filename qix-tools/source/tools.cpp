// The process trace, the first-party fatal abort with its call-stack dump,
// and the error-number names they print.

#include "tools.h"

#include <execinfo.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
#include <string>
#include <thread>

namespace Vireo
{
    // Unset until the trace setting is read; the marker is not zero, so the
    // call sites' test lets the first call through to read it.
    int vireo_trace_mode = 0x7FFFFFFF;

    namespace
    {
        const int TRACE_MODE_UNSET = 0x7FFFFFFF;
        const int TRACE_LEVEL_MASK = 0xFF;
        const int STACK_MAX_FRAMES = 1024;
        const int ERRNAME_COUNT = 133;

        const char* const s_errnames[ERRNAME_COUNT] = {
        "", "EPERM", "ENOENT", "ESRCH", "EINTR", "EIO", "ENXIO", "E2BIG", "ENOEXEC", "EBADF",
        "ECHILD", "EAGAIN", "ENOMEM", "EACCES", "EFAULT", "ENOTBLK", "EBUSY", "EEXIST", "EXDEV",
        "ENODEV", "ENOTDIR", "EISDIR", "EINVAL", "ENFILE", "EMFILE", "ENOTTY", "ETXTBSY",
        "EFBIG", "ENOSPC", "ESPIPE", "EROFS", "EMLINK", "EPIPE", "EDOM", "ERANGE", "EDEADLK",
        "ENAMETOOLONG", "ENOLCK", "ENOSYS", "ENOTEMPTY", "ELOOP", "E041", "ENOMSG", "EIDRM",
        "ECHRNG", "EL2NSYNC", "EL3HLT", "EL3RST", "ELNRNG", "EUNATCH", "ENOCSI", "EL2HLT",
        "EBADE", "EBADR", "EXFULL", "ENOANO", "EBADRQC", "EBADSLT", "E058", "EBFONT", "ENOSTR",
        "ENODATA", "ETIME", "ENOSR", "ENONET", "ENOPKG", "EREMOTE", "ENOLINK", "EADV", "ESRMNT",
        "ECOMM", "EPROTO", "EMULTIHOP", "EDOTDOT", "EBADMSG", "EOVERFLOW", "ENOTUNIQ", "EBADFD",
        "EREMCHG", "ELIBACC", "ELIBBAD", "ELIBSCN", "ELIBMAX", "ELIBEXEC", "EILSEQ", "ERESTART",
        "ESTRPIPE", "EUSERS", "ENOTSOCK", "EDESTADDRREQ", "EMSGSIZE", "EPROTOTYPE",
        "ENOPROTOOPT", "EPROTONOSUPPORT", "ESOCKTNOSUPPORT", "EOPNOTSUPP", "EPFNOSUPPORT",
        "EAFNOSUPPORT", "EADDRINUSE", "EADDRNOTAVAIL", "ENETDOWN", "ENETUNREACH", "ENETRESET",
        "ECONNABORTED", "ECONNRESET", "ENOBUFS", "EISCONN", "ENOTCONN", "ESHUTDOWN",
        "ETOOMANYREFS", "ETIMEDOUT", "ECONNREFUSED", "EHOSTDOWN", "EHOSTUNREACH", "EALREADY",
        "EINPROGRESS", "ESTALE", "EUCLEAN", "ENOTNAM", "ENAVAIL", "EISNAM", "EREMOTEIO",
        "EDQUOT", "ENOMEDIUM", "EMEDIUMTYPE", "ECANCELED", "ENOKEY", "EKEYEXPIRED",
        "EKEYREVOKED", "EKEYREJECTED", "EOWNERDEAD", "ENOTRECOVERABLE", "ERFKILL"
        };

        // The trace output; standard error once the trace is switched on.
        FILE* vireo_trace_file = nullptr;

        // Applies the environment's "TR4CE": its leading decimal number is the
        // level, anything else (or no variable) leaves the trace off.
        void ReadTraceSetting()
        {
            const int savedErrno = errno;
            const char* setting = getenv("TR4CE");
            vireo_trace_mode = setting ? static_cast<int>(strtol(setting, nullptr, 10)) : 0;
            if (vireo_trace_mode && !vireo_trace_file)
            {
                vireo_trace_file = stderr;
            }
            errno = savedErrno;
        }

        bool TraceLevelPasses(int in_level)
        {
            if (TRACE_MODE_UNSET == vireo_trace_mode)
            {
                ReadTraceSetting();
            }
            // A call is at least level 1, so level 0 (off) never writes.
            const int level = (in_level < 1) ? 1 : in_level;
            return (vireo_trace_mode & TRACE_LEVEL_MASK) >= level;
        }

        FILE* TraceOutput()
        {
            // Tests and start-up code may switch the trace on by setting the
            // mode word; the output is then standard error.
            return vireo_trace_file ? vireo_trace_file : stderr;
        }

        [[noreturn]] void vireo_trace_abort(const char* in_who, const char* in_what)
        {
            const char* setting = getenv("TR4CE");
            fprintf(stderr, "%s: Failed to %s with error %s to tracefile %s, aborting...\n", in_who,
                    in_what, errname(errno), setting ? setting : "");
            fflush(nullptr);
            abort();
        }

        void vireo_trace_write(const char* in_bytes, size_t in_length)
        {
            if (in_length && (fwrite(in_bytes, 1, in_length, TraceOutput()) != in_length))
            {
                vireo_trace_abort("vireo_trace_write", "write to");
            }
        }

        // Drops the compiler's decoration of names such as "`anonymous
        // namespace'::Fn", keeping the text from the colon on.
        const char* TraceFunctionName(const char* in_function)
        {
            if (!in_function)
            {
                return "?";
            }
            if ('`' == in_function[0])
            {
                const char* end = strstr(in_function, "':");
                if (end)
                {
                    return end + 1;
                }
            }
            return in_function;
        }

        // Builds one line, "function:line<TAB>message", and writes it at once
        // so that lines of different threads do not interleave.
        void do_vireo_trace_va(const char* in_function, int in_line, const char* in_format,
                               va_list in_args)
        {
            try
            {
                VIREO_STACK_BUF(line);
                buf_printf(&line, "%s:%d\t", TraceFunctionName(in_function), in_line);
                if (in_format)
                {
                    buf_vprintf(&line, in_format, in_args);
                    if (*in_format)
                    {
                        buf_printf(&line, "\n");
                    }
                }
                vireo_trace_write(line.data + line.get, buf_leng(&line));
            }
            catch (...)
            {
                // Tracing never fails its caller; a line that cannot be built
                // is lost.
            }
        }

        void do_vireo_trace(const char* in_function, int in_line, const char* in_format, ...)
            __attribute__((format(printf, 3, 4)));

        void do_vireo_trace(const char* in_function, int in_line, const char* in_format, ...)
        {
            va_list args;
            va_start(args, in_format);
            do_vireo_trace_va(in_function, in_line, in_format, args);
            va_end(args);
        }

        typedef void (*StackLineWriter)(void* in_context, bool in_isLast, const char* in_format,
                                        ...);

        // Calls the writer once per frame of the current call stack, innermost
        // first.
        void do_vireo_stack(void* in_context, StackLineWriter in_writer)
        {
            void* frames[STACK_MAX_FRAMES];
            const int count = backtrace(frames, STACK_MAX_FRAMES);
            char** symbols = backtrace_symbols(frames, count);
            if (!symbols)
            {
                in_writer(in_context, 0 == count, "do_vireo_stack: backtrace_symbols() failed.");
                for (int i = 0; i < count; ++i)
                {
                    in_writer(in_context, (count - 1) == i, "\tat %p", frames[i]);
                }
                return;
            }
            for (int i = 0; i < count; ++i)
            {
                in_writer(in_context, (count - 1) == i, "\tat %s", symbols[i]);
            }
            free(symbols);
        }

        void WriteStackLineToStream(void* in_context, bool, const char* in_format, ...)
            __attribute__((format(printf, 3, 4)));

        void WriteStackLineToStream(void* in_context, bool, const char* in_format, ...)
        {
            const int savedErrno = errno;
            try
            {
                VIREO_STACK_BUF(line);
                va_list args;
                va_start(args, in_format);
                try
                {
                    buf_vprintf(&line, in_format, args);
                }
                catch (...)
                {
                    va_end(args);
                    throw;
                }
                va_end(args);
                buf_printf(&line, "\n");
                fwrite(line.data + line.get, 1, buf_leng(&line), static_cast<FILE*>(in_context));
            }
            catch (...)
            {
                // The stack dump runs on failing paths; a lost line is all
                // that can go wrong here.
            }
            errno = savedErrno;
        }

        void WriteStackLineToTrace(void*, bool, const char* in_format, ...)
            __attribute__((format(printf, 3, 4)));

        void WriteStackLineToTrace(void*, bool, const char* in_format, ...)
        {
            const int savedErrno = errno;
            try
            {
                VIREO_STACK_BUF(line);
                va_list args;
                va_start(args, in_format);
                try
                {
                    buf_vprintf(&line, in_format, args);
                }
                catch (...)
                {
                    va_end(args);
                    throw;
                }
                va_end(args);
                const char* threadId = GetThreadID();
                buf_printf(&line, " tid:%s\n", threadId ? threadId : "<UNKNOWN>");
                vireo_trace_write(line.data + line.get, buf_leng(&line));
            }
            catch (...)
            {
                // As above: tracing never fails its caller.
            }
            errno = savedErrno;
        }

        const char* OrQuestionMark(const char* in_text)
        {
            return in_text ? in_text : "?";
        }
    }

    // ---- Process trace ---------------------------------------------------------

    void vireo_trace(int in_level, const char* in_function, const char* in_file, int in_line,
                     const char* in_format, ...)
    {
        if (TraceLevelPasses(in_level))
        {
            va_list args;
            va_start(args, in_format);
            vireo_trace_va(in_level, in_function, in_file, in_line, in_format, args);
            va_end(args);
        }
    }

    void vireo_trace_va(int in_level, const char* in_function, const char*, int in_line,
                        const char* in_format, va_list in_args)
    {
        const int savedErrno = errno;
        if (TraceLevelPasses(in_level))
        {
            do_vireo_trace_va(in_function, in_line, in_format, in_args);
        }
        errno = savedErrno;
    }

    void vireo_tstack(int in_level, const char* in_function, const char*, int in_line)
    {
        const int savedErrno = errno;
        if (TraceLevelPasses(in_level))
        {
            do_vireo_trace(in_function, in_line, "Current stack trace:");
            do_vireo_stack(nullptr, WriteStackLineToTrace);
        }
        errno = savedErrno;
    }

    void vireo_stack(FILE* in_stream)
    {
        fputs("Current stack trace:\n", in_stream);
        do_vireo_stack(in_stream, WriteStackLineToStream);
    }

    const char* errname(int in_errno)
    {
        // Widened first: the magnitude of INT_MIN does not fit an int.
        long long number = in_errno;
        if (number < 0)
        {
            number = -number;
        }
        if (number >= 10000)
        {
            number -= 10000;
        }
        return (number < ERRNAME_COUNT) ? s_errnames[number] : "Eunknown";
    }

    const char* GetThreadID()
    {
        thread_local std::string threadId;
        if (threadId.empty())
        {
            try
            {
                std::ostringstream text;
                text << std::this_thread::get_id();
                threadId = text.str();
            }
            catch (const std::bad_alloc&)
            {
                fputs("GetThreadID: Ran out of memory\n", stderr);
            }
            catch (const std::exception& e)
            {
                fprintf(stderr, "GetThreadID: Unrecoverable exception, %s\n", e.what());
            }
            catch (...)
            {
                fputs("GetThreadID: Unknown exception occured\n", stderr);
            }
        }
        return threadId.empty() ? nullptr : threadId.c_str();
    }

    // ---- First-party fatal abort -------------------------------------------------

    tabort_helper::tabort_helper(const char* in_function, const char* in_file, int in_line,
                                 const char* in_text)
        : m_function(in_function),
          m_file(in_file),
          m_line(in_line),
          m_text(in_text),
          m_messageWritten(false)
    {
        fprintf(stderr, "TABORT called at %s:%d in %s: ", OrQuestionMark(m_function), m_line,
                OrQuestionMark(m_file));
    }

    void tabort_helper::OutputAbortMessage(const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        try
        {
            OutputAbortMessageV(in_format, args);
        }
        catch (...)
        {
            va_end(args);
            throw;
        }
        va_end(args);
    }

    void tabort_helper::OutputAbortMessageV(const char* in_format, va_list in_args)
    {
        fputs("\n\n", stderr);
        va_list traceArgs;
        va_copy(traceArgs, in_args);
        vireo_trace_va(1, m_function, m_file, m_line, in_format, traceArgs);
        va_end(traceArgs);
        va_list printArgs;
        va_copy(printArgs, in_args);
        vfprintf(stderr, in_format, printArgs);
        va_end(printArgs);
        fputc('\n', stderr);
        m_messageWritten = true;
    }

    tabort_helper::~tabort_helper()
    {
        if (!m_messageWritten)
        {
            try
            {
                OutputAbortMessage("Exception occurred while attempting to print/trace [%s]",
                                   OrQuestionMark(m_text));
            }
            catch (...)
            {
                // Nothing more can be said; the stack and the abort follow.
            }
        }
        vireo_tstack(1, m_function, m_file, m_line);
        vireo_stack(stderr);
        fflush(nullptr);
        abort();
    }

    void _vireo_tabort(const char* in_function, const char* in_file, int in_line,
                       const char* in_text, const char* in_format, ...)
    {
        tabort_helper helper(in_function, in_file, in_line, in_text);
        va_list args;
        va_start(args, in_format);
        try
        {
            helper.OutputAbortMessageV(in_format, args);
        }
        catch (...)
        {
            // The helper's destructor prints the fallback text.
        }
        va_end(args);
    }
}
