#ifndef VIREO_QIX_VIREOTRACE_H
#define VIREO_QIX_VIREOTRACE_H

#include <cstdarg>
#include <new>
#include <utility>

namespace Vireo
{
    // The trace mode word: 0x7FFFFFFF until the settings are read, then bits
    // 0-7 are the level (0 = off) and the higher bits option flags.
    extern int vireo_trace_mode;

    void vireo_trace(int in_level, const char* in_function, const char* in_file, int in_line,
                     const char* in_format, ...) __attribute__((format(printf, 5, 6)));
    void vireo_trace_va(int in_level, const char* in_function, const char* in_file, int in_line,
                        const char* in_format, va_list in_args);
    void vireo_tstack(int in_level, const char* in_function, const char* in_file, int in_line);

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

    [[noreturn]] inline void _vireo_dothrow_bad_alloc()
    {
        throw std::bad_alloc();
    }
}

// The throw convention: trace the thrown expression and the call stack when
// the trace is on, then throw.
#define VIREO_TRACE_THROW(text)                                                                  \
    do                                                                                           \
    {                                                                                            \
        if (::Vireo::vireo_trace_mode)                                                           \
        {                                                                                        \
            ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__, "Throwing: %s", text);         \
            if (::Vireo::vireo_trace_mode)                                                       \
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

#endif
