#ifndef VIREO_SUPPORT_VIREO_H
#define VIREO_SUPPORT_VIREO_H

#include <cstdarg>
#include <string>

#include "Support/VireoTypes.h"
#include "vireotrace.h"

namespace Vireo
{
    // Fatal aborts with a printf-style reason; none returns.
    [[noreturn]] void vireo_abort(const char* in_function, const char* in_file, int in_line,
                                  const char* in_format, ...) __attribute__((format(printf, 4, 5)));

    // Older forms without the function name; each writes a deprecation line
    // first.
    [[noreturn]] void vireo_abort(const char* in_file, int in_line, const char* in_format, ...)
        __attribute__((format(printf, 3, 4)));

    [[noreturn]] void vireo_abort(const char* in_file, int in_line, const std::string& in_message);

namespace Support
{
    class ErrorException;

namespace Impl
{
    // The throwing assertion: a std::runtime_error "Assertion Failed at
    // %s:%s:%d: " (function, file, line) followed by the formatted reason.
    [[noreturn]] void throw_assertion_exception(const char* in_function, const char* in_file,
                                                int in_line, const char* in_reason, ...)
        __attribute__((format(printf, 4, 5)));

    // The fatal abort scope object: its destructor dumps the stack and aborts.
    class abort_helper
    {
    public:
        abort_helper(const char* in_function, const char* in_file, int in_line,
                     const char* in_conditionText);
        void OutputAbortMessage(const char* in_format, ...) __attribute__((format(printf, 2, 3)));
        void OutputAbortMessageV(const char* in_format, va_list in_args);
        [[noreturn]] ~abort_helper();

    private:
        const char* m_function;
        const char* m_file;
        int m_line;
        const char* m_conditionText;
        bool m_reasonWritten;
    };

    // A process-trace line at the given level.
    void Trace(int in_level, const char* in_function, const char* in_file, int in_line,
               const char* in_format, ...) __attribute__((format(printf, 5, 6)));

    // An error line at trace level 1; a non-empty context and one space come
    // before the message.
    void TraceError(const std::string& in_context, const char* in_function, const char* in_file,
                    int in_line, const char* in_format, ...)
        __attribute__((format(printf, 5, 6)));

    // The exception's ToString form at trace level 1, after "Exception: "
    // (and the context and a space, when there is one).
    void TraceError(const std::string& in_context, const char* in_function, const char* in_file,
                    int in_line, const ErrorException& in_exception);

    // The exception in flight, converted to an ErrorException, as an error
    // line at trace level 1 when the trace is on; where an error is dropped.
    // Call only inside a catch handler. Never throws.
    void TraceCurrentException(const char* in_function, const char* in_file,
                               int in_line) noexcept;
}
}
}

// A precondition that a caller's bad argument can break: throws.
#define VIREO_ASSERT(cond)                                                                       \
    do                                                                                           \
    {                                                                                            \
        if (__builtin_expect(!(cond), 0))                                                        \
        {                                                                                        \
            ::Vireo::Support::Impl::throw_assertion_exception(__func__, __FILE__, __LINE__,      \
                                                              "%s", #cond);                      \
        }                                                                                        \
    } while (0)

// The same with a printf-style reason.
#define VIREO_ASSERT_MSG(cond, ...)                                                              \
    do                                                                                           \
    {                                                                                            \
        if (__builtin_expect(!(cond), 0))                                                        \
        {                                                                                        \
            ::Vireo::Support::Impl::throw_assertion_exception(__func__, __FILE__, __LINE__,      \
                                                              __VA_ARGS__);                      \
        }                                                                                        \
    } while (0)

// An invariant whose failure cannot be survived: prints and aborts.
#define VIREO_ABORT_ASSERT(cond)                                                                 \
    do                                                                                           \
    {                                                                                            \
        if (__builtin_expect(!(cond), 0))                                                        \
        {                                                                                        \
            ::Vireo::Support::Impl::abort_helper vireo_abort_scope(                              \
                __func__, __FILE__, __LINE__, "\"Assertion Failed: %s\", \"" #cond "\"");        \
            vireo_abort_scope.OutputAbortMessage("Assertion Failed: %s", #cond);                 \
        }                                                                                        \
    } while (0)

// Checks an allocation result: null traces and throws std::bad_alloc.
#define vireo_check_alloc(ptr)                                                                   \
    do                                                                                           \
    {                                                                                            \
        if (!(ptr))                                                                              \
        {                                                                                        \
            VIREO_THROW_BAD_ALLOC();                                                             \
        }                                                                                        \
    } while (0)

#endif
