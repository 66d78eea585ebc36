// The process trace, the first-party fatal abort with its call-stack dump,
// the error-number names they print, and who is running: program, module and
// thread.

#include "tools.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <strings.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Vireo
{
    // Unset until the trace setting is read; the marker is not zero, so the
    // call sites' test lets the first call through to read it.
    std::atomic<int> vireo_trace_mode(VIREO_TRACE_UNSET);

    // The toggle signal swaps the word from its handler.
    static_assert(std::atomic<int>::is_always_lock_free, "the trace mode word must be lock-free");

    namespace
    {
        const int STACK_MAX_FRAMES = 1024;
        const char* const TRACE_SETTING_NAME = "TR4CE";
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

        // The trace output: null until the trace is first switched on, then
        // kept (never closed) for the life of the process.
        std::atomic<FILE*> vireo_trace_file(nullptr);

        // When the trace was first switched on, in seconds; written once,
        // before the mode word that asks for it is published.
        double trace_start = 0;

        // The mode word parked by the toggle signal.
        std::atomic<int> save_mode(0);

        // Serialises the writes of the lock option.
        std::mutex& GetVireoTraceMutex()
        {
            static std::mutex traceMutex;
            return traceMutex;
        }

        // Serialises choosing the output, so that it is opened once.
        std::mutex& GetTraceSetupMutex()
        {
            static std::mutex setupMutex;
            return setupMutex;
        }

        // The mode word for building and writing a line; acquire pairs with
        // the release that published the output and trace_start.
        int TraceMode()
        {
            return vireo_trace_mode.load(std::memory_order_acquire);
        }

        // The mode word, read from the settings first while it is unset.
        int CurrentTraceMode()
        {
            if (VIREO_TRACE_UNSET == vireo_trace_mode.load(std::memory_order_relaxed))
            {
                _vireo_trace_check();
            }
            return TraceMode();
        }

        bool LevelPasses(int in_mode, int in_level)
        {
            // A call is at least level 1, so level 0 (off) never writes.
            const int level = (in_level < 1) ? 1 : in_level;
            return (in_mode & VIREO_TRACE_LEVEL_MASK) >= level;
        }

        bool TraceLevelPasses(int in_level)
        {
            return LevelPasses(CurrentTraceMode(), in_level);
        }

        FILE* TraceOutput()
        {
            // Code that switches the trace on by setting the mode word alone
            // gets standard error.
            FILE* file = vireo_trace_file.load(std::memory_order_acquire);
            return file ? file : stderr;
        }

        const char* OrQuestionMark(const char* in_text)
        {
            return in_text ? in_text : "?";
        }

        const char* OrUnknown(const char* in_text)
        {
            return in_text ? in_text : "<UNKNOWN>";
        }

        // A trace output that fails (a full disk, a lost lock) must not take
        // the application with it: say so once and switch the trace off.
        void vireo_trace_abort(const char* in_who, const char* in_what)
        {
            const int error = errno;
            save_mode.store(0, std::memory_order_relaxed);
            if (0 != vireo_trace_mode.exchange(0, std::memory_order_relaxed))
            {
                const char* setting = getenv(TRACE_SETTING_NAME);
                fprintf(stderr,
                        "%s: Failed to %s with error %s to tracefile %s, tracing switched off\n",
                        in_who, in_what, errname(error), setting ? setting : "");
                fflush(stderr);
            }
            errno = error;
        }

        // Writes the bytes with one call, under the locks of the lock option,
        // and flushes when asked and the flush option is on.
        void vireo_trace_write(int in_mode, const char* in_bytes, size_t in_length, bool in_flush)
        {
            FILE* file = TraceOutput();
            const bool lock = 0 != (in_mode & VIREO_TRACE_LOCK);
            std::unique_lock<std::mutex> guard(GetVireoTraceMutex(), std::defer_lock);
            if (lock)
            {
                guard.lock();
                if (0 != flock(fileno(file), LOCK_EX))
                {
                    vireo_trace_abort("vireo_trace_lock_file", "lock");
                    return;
                }
            }
            if (in_length && (fwrite(in_bytes, 1, in_length, file) != in_length))
            {
                vireo_trace_abort("vireo_trace_write", "write to");
            }
            else if (in_flush && (in_mode & VIREO_TRACE_FLUSH) && (0 != fflush(file)))
            {
                vireo_trace_abort("vireo_trace_flush", "flush");
            }
            if (lock && (0 != flock(fileno(file), LOCK_UN)))
            {
                vireo_trace_abort("vireo_trace_lock_file", "unlock");
            }
        }

        // The flush that ends a dump, for the flush option.
        void FlushAfterDump(int in_mode)
        {
            if ((in_mode & VIREO_TRACE_FLUSH) && (0 != fflush(TraceOutput())))
            {
                vireo_trace_abort("vireo_trace_flush", "flush");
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

        const char* BaseName(const char* in_path)
        {
            const char* slash = strrchr(in_path, '/');
            return slash ? slash + 1 : in_path;
        }

        // Builds one line, "function:line<TAB>message", the errno name when the
        // format ends in a space or colon, the option fields and the file
        // name, and writes it with one call so that lines of different
        // threads do not interleave.
        void do_vireo_trace_va(int in_mode, const char* in_function, const char* in_file,
                               int in_line, int in_errno, bool in_flush, const char* in_format,
                               va_list in_args) __attribute__((format(printf, 7, 0)));

        void do_vireo_trace_va(int in_mode, const char* in_function, const char* in_file,
                               int in_line, int in_errno, bool in_flush, const char* in_format,
                               va_list in_args)
        {
            const char* format = in_format ? in_format : "";
            const size_t formatLength = strlen(format);
            VIREO_STACK_BUF(line);
            try
            {
                buf_printf(&line, "%s:%d\t", TraceFunctionName(in_function), in_line);
                buf_vprintf(&line, format, in_args);
                if (formatLength &&
                    ((' ' == format[formatLength - 1]) || (':' == format[formatLength - 1])))
                {
                    buf_printf(&line, "%s", errname(in_errno));
                }
                if (in_mode &
                    (VIREO_TRACE_SECONDS | VIREO_TRACE_THREAD | VIREO_TRACE_TIME | VIREO_TRACE_LOCK))
                {
                    buf_printf(&line, "\t");
                }
                if (in_mode & VIREO_TRACE_TIME)
                {
                    struct timeval now;
                    struct tm local;
                    gettimeofday(&now, nullptr);
                    const time_t seconds = now.tv_sec;
                    localtime_r(&seconds, &local);
                    buf_printf(&line, " %02d:%02d:%02d", local.tm_hour, local.tm_min,
                               local.tm_sec);
                }
                if (in_mode & VIREO_TRACE_SECONDS)
                {
                    buf_printf(&line, " @%.5f", tick() - trace_start);
                }
                if (in_mode & VIREO_TRACE_THREAD)
                {
                    buf_printf(&line, " tid:%s", OrUnknown(GetThreadID()));
                }
                if (in_mode & VIREO_TRACE_PID)
                {
                    buf_printf(&line, " pid:%u", static_cast<unsigned>(getpid()));
                }
                if (in_mode & VIREO_TRACE_MODULE)
                {
                    buf_printf(&line, " module:%s", OrUnknown(GetModuleName()));
                }
                if (!(in_mode & VIREO_TRACE_NO_FILE))
                {
                    buf_printf(&line, " %s", BaseName(OrQuestionMark(in_file)));
                }
                if (formatLength)
                {
                    buf_printf(&line, "\n");
                }
            }
            catch (...)
            {
                // Tracing never fails its caller; a line that cannot be built
                // is lost.
                return;
            }
            vireo_trace_write(in_mode, line.data + line.get, buf_leng(&line), in_flush);
        }

        // The same without an errno name and without a flush.
        void do_vireo_trace(int in_mode, const char* in_function, const char* in_file, int in_line,
                            const char* in_format, ...) __attribute__((format(printf, 5, 6)));

        void do_vireo_trace(int in_mode, const char* in_function, const char* in_file, int in_line,
                            const char* in_format, ...)
        {
            va_list args;
            va_start(args, in_format);
            do_vireo_trace_va(in_mode, in_function, in_file, in_line, 0, false, in_format, args);
            va_end(args);
        }

        // A whole line as vireo_trace writes it, at a mode of the caller's.
        void TraceAndFlush(int in_mode, const char* in_function, const char* in_file, int in_line,
                           const char* in_format, ...) __attribute__((format(printf, 5, 6)));

        void TraceAndFlush(int in_mode, const char* in_function, const char* in_file, int in_line,
                           const char* in_format, ...)
        {
            va_list args;
            va_start(args, in_format);
            do_vireo_trace_va(in_mode, in_function, in_file, in_line, errno, true, in_format,
                              args);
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

        void WriteStackLineToTrace(void*, bool in_isLast, const char* in_format, ...)
            __attribute__((format(printf, 3, 4)));

        void WriteStackLineToTrace(void*, bool in_isLast, const char* in_format, ...)
        {
            const int savedErrno = errno;
            VIREO_STACK_BUF(line);
            try
            {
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
                buf_printf(&line, " tid:%s\n", OrUnknown(GetThreadID()));
            }
            catch (...)
            {
                // As above: tracing never fails its caller.
                errno = savedErrno;
                return;
            }
            vireo_trace_write(TraceMode(), line.data + line.get, buf_leng(&line), in_isLast);
            errno = savedErrno;
        }

        // The row end of the dumps: the thread when asked for, and a newline.
        void AppendRowSuffix(BUF* io_row, int in_mode)
        {
            if (in_mode & VIREO_TRACE_THREAD)
            {
                buf_printf(io_row, " tid:%s", OrUnknown(GetThreadID()));
            }
            buf_printf(io_row, "\n");
        }

        // The toggle signal: parks the mode word or brings it back. Only
        // lock-free atomics here, as a signal handler requires.
        void ToggleTrace(int)
        {
            const int mode = vireo_trace_mode.load(std::memory_order_relaxed);
            if (VIREO_TRACE_UNSET != mode)
            {
                vireo_trace_mode.store(save_mode.exchange(mode, std::memory_order_relaxed),
                                       std::memory_order_relaxed);
            }
        }

        // Installs the toggle only where nobody else handles the signal.
        void InstallToggleHandler()
        {
            struct sigaction action;
            struct sigaction previous;
            memset(&action, 0, sizeof(action));
            action.sa_handler = &ToggleTrace;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            if (0 == sigaction(SIGPROF, &action, &previous))
            {
                if ((previous.sa_flags & SA_SIGINFO) || (SIG_DFL != previous.sa_handler))
                {
                    sigaction(SIGPROF, &previous, nullptr);
                }
            }
        }

        // The named trace file, with ".log" added unless the name ends so.
        FILE* OpenTraceFile(const char* in_name)
        {
            std::string name;
            try
            {
                name = in_name;
                if ((name.size() < 4) || (0 != strcasecmp(name.c_str() + name.size() - 4, ".log")))
                {
                    name += ".log";
                }
            }
            catch (...)
            {
                fprintf(stderr, "Failed to compute filename for %s, reverting to stderr: %s\n",
                        TRACE_SETTING_NAME, errname(errno));
                return stderr;
            }
            FILE* file = nullptr;
            if (!vireo_fopen(&file, name.c_str(), "ae"))
            {
                fprintf(stderr, "Failed to open \"%s\" for %s, reverting to stderr: %s\n",
                        name.c_str(), TRACE_SETTING_NAME, errname(errno));
                return stderr;
            }
            return file;
        }

        // Reads the environment's setting when the library is loaded.
        struct TraceSettingAtLoad
        {
            TraceSettingAtLoad()
            {
                if (VIREO_TRACE_UNSET == vireo_trace_mode.load(std::memory_order_relaxed))
                {
                    _vireo_trace_check();
                }
            }
        };

        const TraceSettingAtLoad s_traceSettingAtLoad;

        // The executable's file name from its /proc link, read into a buffer
        // that doubles until the whole target fits.
        std::string ReadProgramName()
        {
            char link[64];
            snprintf(link, sizeof(link), "/proc/%d/exe", static_cast<int>(getpid()));
            std::vector<char> target(4096);
            for (;;)
            {
                const ssize_t length = readlink(link, target.data(), target.size());
                if (length < 0)
                {
                    const int error = errno;
                    if (vireo_trace_mode.load(std::memory_order_relaxed))
                    {
                        vireo_trace(1, __FUNCTION__, __FILE__, __LINE__,
                                    "readlink failed for '%s' with error: %s", link,
                                    strerror(error));
                    }
                    VIREO_THROW(std::runtime_error(
                        std::string("Failed to retrieve the program name using readlink. Path: ") +
                        link + ". Error: " + strerror(error)));
                }
                if (static_cast<size_t>(length) < target.size())
                {
                    const std::string path(target.data(), static_cast<size_t>(length));
                    const size_t slash = path.rfind('/');
                    return (std::string::npos == slash) ? path : path.substr(slash + 1);
                }
                target.resize(target.size() * 2);
            }
        }

        std::string ReadModuleName()
        {
            try
            {
                Dl_info info;
                if (!dladdr(reinterpret_cast<void*>(&GetModuleName), &info))
                {
                    fprintf(stderr, "dladdr failed with error %d\n", errno);
                    return std::string();
                }
                const std::string path(info.dli_fname ? info.dli_fname : "");
                const size_t slash = path.rfind('/');
                return (std::string::npos == slash) ? path : path.substr(slash + 1);
            }
            catch (const std::bad_alloc&)
            {
                fputs("GetModuleName: Ran out of memory\n", stderr);
            }
            catch (const std::exception& e)
            {
                fprintf(stderr, "GetModuleName: Unrecoverable exception, %s\n", e.what());
            }
            catch (...)
            {
                fputs("GetModuleName: Unknown exception occured\n", stderr);
            }
            return std::string();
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

    void vireo_trace_va(int in_level, const char* in_function, const char* in_file, int in_line,
                        const char* in_format, va_list in_args)
    {
        const int savedErrno = errno;
        const int mode = CurrentTraceMode();
        if (LevelPasses(mode, in_level))
        {
            do_vireo_trace_va(mode, in_function, in_file, in_line, savedErrno, true, in_format,
                              in_args);
        }
        errno = savedErrno;
    }

    void vireo_tstack(int in_level, const char* in_function, const char* in_file, int in_line)
    {
        const int savedErrno = errno;
        const int mode = CurrentTraceMode();
        if (LevelPasses(mode, in_level))
        {
            do_vireo_trace(mode, in_function, in_file, in_line, "Current stack trace:");
            do_vireo_stack(nullptr, WriteStackLineToTrace);
        }
        errno = savedErrno;
    }

    void vireo_tdump(int in_level, const char* in_function, const char* in_file, int in_line,
                     const void* in_data, unsigned in_size, const char* in_title)
    {
        const int savedErrno = errno;
        const int mode = CurrentTraceMode();
        if (!LevelPasses(mode, in_level))
        {
            return;
        }
        const char* prefix = "";
        if (in_title && *in_title)
        {
            const size_t prefixSize = strlen(in_title) + 20;
            char* block = nullptr;
            try
            {
                block = static_cast<char*>(_malloca(prefixSize));
            }
            catch (...)
            {
                vireo_trace_abort("vireo_tdump", "_malloca");
                errno = savedErrno;
                return;
            }
            vireo_sprintf(block, prefixSize, "(%s) ", in_title);
            prefix = block;
        }
        do_vireo_trace(mode, in_function, in_file, in_line, "%s[%zu]", prefix,
                       static_cast<size_t>(in_size));
        if (*prefix)
        {
            _freea(const_cast<char*>(prefix));
        }
        const unsigned char* bytes = static_cast<const unsigned char*>(in_data);
        VIREO_STACK_BUF(row);
        try
        {
            for (unsigned offset = 0; offset < in_size; offset += 32)
            {
                const unsigned count = (in_size - offset < 32) ? (in_size - offset) : 32;
                row.get = row.put = 0;
                buf_printf(&row, "  ");
                for (unsigned i = 0; i < 32; ++i)
                {
                    char shown = ' ';
                    if (i < count)
                    {
                        const unsigned char byte = bytes[offset + i];
                        // Printable in the C locale, whatever the process's.
                        shown = ((byte >= 0x20) && (byte < 0x7F)) ? static_cast<char>(byte) : '.';
                    }
                    buf_printf(&row, (15 == i) ? "%c " : "%c", shown);
                }
                buf_printf(&row, "|");
                for (unsigned i = 0; i < count; ++i)
                {
                    buf_printf(&row, (16 == i) ? "  %02X" : " %02X", bytes[offset + i]);
                }
                AppendRowSuffix(&row, mode);
                vireo_trace_write(mode, row.data + row.get, buf_leng(&row), false);
            }
        }
        catch (...)
        {
            // A row that cannot be built is lost, as a line is.
        }
        FlushAfterDump(mode);
        errno = savedErrno;
    }

    void vireo_prvec(int in_level, const char* in_function, const char* in_file, int in_line,
                     const int* in_values, int in_count)
    {
        (void)in_function;
        (void)in_file;
        (void)in_line;
        const int savedErrno = errno;
        const int mode = CurrentTraceMode();
        if (!LevelPasses(mode, in_level))
        {
            return;
        }
        unsigned bits = 0;
        for (int i = 0; i < in_count; ++i)
        {
            bits |= static_cast<unsigned>(in_values[i]);
        }
        int width = 1;
        if (bits)
        {
            const int significant = 32 - __builtin_clz(bits);
            width = significant * 3 / 10 + 1;
        }
        VIREO_STACK_BUF(row);
        try
        {
            for (int first = 0; first < in_count; first += 16)
            {
                const int end = (in_count - first < 16) ? in_count : first + 16;
                row.get = row.put = 0;
                buf_printf(&row, "\t");
                for (int i = first; i < end; ++i)
                {
                    buf_printf(&row, " %*d", width, in_values[i]);
                }
                AppendRowSuffix(&row, mode);
                vireo_trace_write(mode, row.data + row.get, buf_leng(&row), false);
            }
        }
        catch (...)
        {
            // As for the hex dump.
        }
        FlushAfterDump(mode);
        errno = savedErrno;
    }

    void OutputToTR4CE(const char* in_text, void* in_context)
    {
        const TR4CEContext* context = static_cast<const TR4CEContext*>(in_context);
        vireo_trace(context->m_level, context->m_function, context->m_file, context->m_line, "%s",
                    in_text);
    }

    void _vireo_trace_check()
    {
        const int savedErrno = errno;
        char* setting = vireo_getenv(TRACE_SETTING_NAME);
        _vireo_trace_check(setting);
        free(setting);
        errno = savedErrno;
    }

    void _vireo_trace_check(const char* in_setting)
    {
        const int savedErrno = errno;
        int mode = in_setting ? static_cast<int>(strtol(in_setting, nullptr, 10)) : 0;
        if (0 == mode)
        {
            vireo_trace_mode.store(0, std::memory_order_release);
            errno = savedErrno;
            return;
        }
        std::lock_guard<std::mutex> setupLock(GetTraceSetupMutex());
        if (0 == trace_start)
        {
            trace_start = tick();
        }
        // The options are the letters before the first ':' (the level's
        // digits included); what follows it is the file name.
        const char* colon = strchr(in_setting, ':');
        const size_t optionsLength = colon ? static_cast<size_t>(colon - in_setting)
                                           : strlen(in_setting);
        const struct
        {
            char letter;
            int flag;
        } options[] = { { 'f', VIREO_TRACE_FLUSH },  { 's', VIREO_TRACE_SECONDS },
                        { 't', VIREO_TRACE_THREAD }, { 'n', VIREO_TRACE_NO_FILE },
                        { 'p', VIREO_TRACE_PID },    { 'l', VIREO_TRACE_LOCK },
                        { 'T', VIREO_TRACE_TIME },   { 'm', VIREO_TRACE_MODULE } };
        for (const auto& option : options)
        {
            if (memchr(in_setting, option.letter, optionsLength))
            {
                mode |= option.flag;
            }
        }
        InstallToggleHandler();

        FILE* file = vireo_trace_file.load(std::memory_order_acquire);
        const bool firstOutput = !file;
        if (firstOutput)
        {
            file = colon ? OpenTraceFile(colon + 1) : stderr;
        }
        if (stderr == file)
        {
            // Locking is for a file that several processes share.
            mode &= ~VIREO_TRACE_LOCK;
        }
        if (firstOutput)
        {
            if (mode & VIREO_TRACE_LOCK)
            {
                setvbuf(file, nullptr, _IONBF, 0);
            }
            else if (mode & VIREO_TRACE_FLUSH)
            {
                setvbuf(file, nullptr, _IOLBF, 4096);
            }
            vireo_trace_file.store(file, std::memory_order_release);
        }
        vireo_trace_mode.store(mode, std::memory_order_release);
        if (firstOutput)
        {
            // The start line always carries the time and the thread, never the
            // file name or the other fields.
            const int startMode = (mode | VIREO_TRACE_TIME | VIREO_TRACE_THREAD |
                                   VIREO_TRACE_NO_FILE) &
                                  ~(VIREO_TRACE_SECONDS | VIREO_TRACE_PID | VIREO_TRACE_MODULE);
            TraceAndFlush(startMode, __FUNCTION__, __FILE__, __LINE__,
                          "Starting to trace with %s=\"%s\" from PID=%d and Module=%s",
                          TRACE_SETTING_NAME, in_setting, static_cast<int>(getpid()),
                          OrUnknown(GetModuleName()));
        }
        errno = savedErrno;
    }

    FILE* vireo_trace_stream()
    {
        return TraceOutput();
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

    // ---- Who is running ----------------------------------------------------------

    const char* getprogname()
    {
        // A throw leaves the static uninitialised, so a later call tries again.
        static const std::string progname = ReadProgramName();
        return progname.c_str();
    }

    const char* GetModuleName()
    {
        static const std::string moduleName = ReadModuleName();
        return moduleName.empty() ? nullptr : moduleName.c_str();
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

    void die(const char* in_format, ...)
    {
        const int savedErrno = errno;
        const char* format = in_format ? in_format : "";
        if (':' == format[0])
        {
            try
            {
                fputs(getprogname(), stderr);
            }
            catch (...)
            {
                // The message matters more than the program's name.
            }
        }
        va_list args;
        va_start(args, in_format);
        vfprintf(stderr, format, args);
        va_end(args);
        const size_t length = strlen(format);
        if (length && (':' == format[length - 1]))
        {
            fprintf(stderr, " %s", errname(savedErrno));
        }
        fputc('\n', stderr);
        exit(1);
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
