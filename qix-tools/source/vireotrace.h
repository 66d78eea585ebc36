#ifndef VIREO_QIX_VIREOTRACE_H
#define VIREO_QIX_VIREOTRACE_H

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <utility>

namespace Vireo
{
    // The trace mode word: 0x7FFFFFFF until the settings are read, then bits
    // 0-7 are the level (0 = off) and the higher bits option flags. Call
    // sites test it without a lock before every trace call; it is atomic so
    // that the first reading of the settings may race with such a test.
    extern std::atomic<int> vireo_trace_mode;

    // The mode word's value before the settings were read.
    constexpr int VIREO_TRACE_UNSET = 0x7FFFFFFF;
    constexpr int VIREO_TRACE_LEVEL_MASK = 0xFF;

    // Option flags of the mode word, with the setting letter that sets them.
    constexpr int VIREO_TRACE_FLUSH = 0x100;      // f: flush after each line
    constexpr int VIREO_TRACE_SECONDS = 0x200;    // s: seconds since the start
    constexpr int VIREO_TRACE_THREAD = 0x400;     // t: thread identifier
    constexpr int VIREO_TRACE_NO_FILE = 0x800;    // n: no source file name
    constexpr int VIREO_TRACE_PID = 0x1000;       // p: process identifier
    constexpr int VIREO_TRACE_LOCK = 0x2000;      // l: lock each write (named file only)
    constexpr int VIREO_TRACE_TIME = 0x8000;      // T: local wall-clock time
    constexpr int VIREO_TRACE_MODULE = 0x10000;   // m: module name

    // Writes one line when the trace level is at least in_level (a call is at
    // least level 1). Reads the settings first while the mode word is unset.
    // errno is kept.
    void vireo_trace(int in_level, const char* in_function, const char* in_file, int in_line,
                     const char* in_format, ...) __attribute__((format(printf, 5, 6)));
    void vireo_trace_va(int in_level, const char* in_function, const char* in_file, int in_line,
                        const char* in_format, va_list in_args)
        __attribute__((format(printf, 5, 0)));

    // "Current stack trace:" and one line per frame of the calling stack.
    void vireo_tstack(int in_level, const char* in_function, const char* in_file, int in_line);

    // A hex dump of in_size bytes: a header line "(title) [size]" and rows of
    // 32 bytes as characters and as hex.
    void vireo_tdump(int in_level, const char* in_function, const char* in_file, int in_line,
                     const void* in_data, unsigned in_size, const char* in_title);

    // The values in rows of 16, in a width that fits the largest of them.
    void vireo_prvec(int in_level, const char* in_function, const char* in_file, int in_line,
                     const int* in_values, int in_count);

    // The stream the trace writes to (standard error until a file is chosen),
    // for dumps written straight to it.
    FILE* vireo_trace_stream();

    // Applies the environment's "TR4CE" (off when it is not set). errno is
    // kept.
    void _vireo_trace_check();

    // Applies a setting text: the level digits, option letters, and after a
    // ':' a file name (".log" is added when missing). Null switches the trace
    // off. The output, once chosen, stays for the life of the process.
    void _vireo_trace_check(const char* in_setting);

    // The place and level of the trace lines that OutputToTR4CE writes.
    struct TR4CEContext
    {
        const char* m_function;
        const char* m_file;
        int m_line;
        int m_level;
    };

    // A text sink for printers that write through a callback: traces the
    // text under "%s" at the place and level of the TR4CEContext given as
    // in_context.
    void OutputToTR4CE(const char* in_text, void* in_context);

    // The scope object of a first-party fatal abort: the constructor names the
    // place on standard error, OutputAbortMessage prints and traces the reason,
    // and the destructor dumps the call stack and aborts the process.
    class tabort_helper
    {
    public:
        tabort_helper(const char* in_function, const char* in_file, int in_line,
                      const char* in_text);
        void OutputAbortMessage(const char* in_format, ...) __attribute__((format(printf, 2, 3)));
        void OutputAbortMessageV(const char* in_format, va_list in_args);
        [[noreturn]] ~tabort_helper();

    private:
        tabort_helper(const tabort_helper&) = delete;
        tabort_helper& operator=(const tabort_helper&) = delete;

        const char* m_function;
        const char* m_file;
        int m_line;
        const char* m_text;
        bool m_messageWritten;
    };

    // The failing path of VIREO_TABORT/VIREO_TASSERT, kept out of line so that
    // an inline check costs one comparison and a call that is never taken.
    [[noreturn]] void _vireo_tabort(const char* in_function, const char* in_file, int in_line,
                                    const char* in_text, const char* in_format, ...)
        __attribute__((format(printf, 5, 6), cold, noinline));

    // Throws a copy of the given object as its own type; every throw goes
    // through here (after VIREO_THROW has traced it).
    template <typename T>
    [[noreturn]] void _vireo_dothrow(T&& in_exception)
    {
        typedef typename std::decay<T>::type Thrown;
        throw Thrown(std::forward<T>(in_exception));
    }

    // The form without an object, for std::bad_alloc.
    template <typename T>
    [[noreturn]] void _vireo_dothrow()
    {
        throw T();
    }

    [[noreturn]] inline void _vireo_dothrow_bad_alloc()
    {
        _vireo_dothrow<std::bad_alloc>();
    }
}

// The throw convention: trace the thrown expression and the call stack when
// the trace is on, then throw.
#define VIREO_TRACE_THROW(text)                                                                  \
    do                                                                                           \
    {                                                                                            \
        if (::Vireo::vireo_trace_mode.load(std::memory_order_relaxed))                           \
        {                                                                                        \
            ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__, "Throwing: %s", text);         \
            if (::Vireo::vireo_trace_mode.load(std::memory_order_relaxed))                       \
            {                                                                                    \
                ::Vireo::vireo_tstack(1, __func__, __FILE__, __LINE__);                          \
            }                                                                                    \
        }                                                                                        \
    } while (0)

#define VIREO_THROW(expr)                                                                        \
    do                                                                                           \
    {                                                                                            \
        VIREO_TRACE_THROW(#expr);                                                                \
        ::Vireo::_vireo_dothrow(expr);                                                           \
    } while (0)

#define VIREO_THROW_BAD_ALLOC()                                                                  \
    do                                                                                           \
    {                                                                                            \
        VIREO_TRACE_THROW("std::bad_alloc()");                                                   \
        ::Vireo::_vireo_dothrow_bad_alloc();                                                     \
    } while (0)

// A first-party fatal abort with a printf-style reason.
#define VIREO_TABORT(...)                                                                        \
    ::Vireo::_vireo_tabort(__FUNCTION__, __FILE__, __LINE__, #__VA_ARGS__, __VA_ARGS__)

// A first-party invariant: aborts with "Assertion failed: %s" and in_text.
#define VIREO_TASSERT_AS(cond, in_text)                                                          \
    do                                                                                           \
    {                                                                                            \
        if (__builtin_expect(!(cond), 0))                                                        \
        {                                                                                        \
            ::Vireo::_vireo_tabort(__FUNCTION__, __FILE__, __LINE__,                             \
                                   "\"Assertion failed: %s\", \"" in_text "\"",                  \
                                   "Assertion failed: %s", in_text);                             \
        }                                                                                        \
    } while (0)

// A first-party invariant whose reason is the text of the condition.
#define VIREO_TASSERT(cond) VIREO_TASSERT_AS(cond, #cond)

// A trace line of the calling function; the arguments are not evaluated while
// the trace is off.
#define VIREO_TRACE(level, ...)                                                                  \
    do                                                                                           \
    {                                                                                            \
        if (::Vireo::vireo_trace_mode.load(std::memory_order_relaxed))                           \
        {                                                                                        \
            ::Vireo::vireo_trace(level, __FUNCTION__, __FILE__, __LINE__, __VA_ARGS__);          \
        }                                                                                        \
    } while (0)

// A hex dump of the calling function, made only while the trace is on.
#define VIREO_TDUMP(level, data, size, title)                                                    \
    do                                                                                           \
    {                                                                                            \
        if (::Vireo::vireo_trace_mode.load(std::memory_order_relaxed))                           \
        {                                                                                        \
            ::Vireo::vireo_tdump(level, __FUNCTION__, __FILE__, __LINE__, data, size, title);    \
        }                                                                                        \
    } while (0)

#endif
