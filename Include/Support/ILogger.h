#ifndef VIREO_SUPPORT_ILOGGER_H
#define VIREO_SUPPORT_ILOGGER_H

#include <cerrno>
#include <string>

#include "Support/LogLevel.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    class ErrorException;

    // The one logging interface. Every message names the namespace, class
    // and function it comes from; texts are narrow and formats printf-style.
    class ILogger
    {
    public:
        virtual ~ILogger();

        // The locale in which this logger renders exceptions.
        virtual const std::string& GetLocale() const = 0;

        // A text that the trace routing puts before traced lines; empty by
        // default.
        virtual const std::string& GetLoggerContext() const;

        virtual LogLevel GetLogLevel() const = 0;

        virtual void LogDebug(const char* in_namespace, const char* in_className,
                              const char* in_functionName, const char* in_format, ...)
            __attribute__((format(printf, 5, 6))) = 0;

        // Logs the exception at LOG_ERROR.
        virtual void LogError(const char* in_namespace, const char* in_className,
                              const char* in_functionName, const ErrorException& in_exception) = 0;

        virtual void LogError(const char* in_namespace, const char* in_className,
                              const char* in_functionName, const char* in_format, ...)
            __attribute__((format(printf, 5, 6))) = 0;

        virtual void LogFatal(const char* in_namespace, const char* in_className,
                              const char* in_functionName, const char* in_format, ...)
            __attribute__((format(printf, 5, 6))) = 0;

        virtual void LogFunctionEntrance(const char* in_namespace, const char* in_className,
                                         const char* in_functionName) = 0;

        virtual void LogInfo(const char* in_namespace, const char* in_className,
                             const char* in_functionName, const char* in_format, ...)
            __attribute__((format(printf, 5, 6))) = 0;

        virtual void LogTrace(const char* in_namespace, const char* in_className,
                              const char* in_functionName, const char* in_format, ...)
            __attribute__((format(printf, 5, 6))) = 0;

        virtual void LogWarning(const char* in_namespace, const char* in_className,
                                const char* in_functionName, const char* in_format, ...)
            __attribute__((format(printf, 5, 6))) = 0;

        // Formats once, only when the level passes, and hands the text to the
        // per-level operation under "%s".
        virtual void Log(LogLevel in_logLevel, const char* in_namespace, const char* in_className,
                         const char* in_functionName, const char* in_format, ...)
            __attribute__((format(printf, 6, 7)));

        virtual void SetLocale(const std::string& in_locale) = 0;

        virtual void SetLogLevel(LogLevel in_logLevel) = 0;

        // The process-wide logger that forwards every call to the registered
        // sinks; never null. Without sinks its level is LOG_OFF and its locale
        // "en-US".
        static ILogger* GetGlobalLogger();

        // Adds a sink; the caller keeps ownership and must unregister it before
        // destroying it. Registering one twice fails the throwing assertion.
        // A sink must not register or unregister sinks from inside a log call.
        static void RegisterGlobalLoggerSink(ILogger& in_logger);

        // Removes a sink; one that is not registered ends the process.
        static void UnregisterGlobalLoggerSink(ILogger& in_logger);
    };

namespace Impl
{
    // The kind of one log statement.
    enum LogAndTr4ceType : int
    {
        LT_FATAL = 0,
        LT_ERROR = 1,
        LT_WARNING = 2,
        LT_INFO = 3,
        LT_DEBUG = 4,
        LT_TRACE = 5,
        LT_ENTRANCE = 6 // the logger's LogFunctionEntrance; the text is dropped
    };

    [[noreturn]] void ThrowInvalidEnumValue(const char* in_function, const char* in_file,
                                            int in_line, long long in_value);

    inline LogAndTr4ceType ToLogAndTr4ceType(LogLevel in_level)
    {
        if ((in_level < LOG_FATAL) || (LOG_TRACE < in_level))
        {
            ThrowInvalidEnumValue(__func__, __FILE__, __LINE__, in_level);
        }
        return static_cast<LogAndTr4ceType>(in_level - 1);
    }

    inline LogLevel ToLogLevel(LogAndTr4ceType in_type)
    {
        if ((in_type < LT_FATAL) || (LT_ENTRANCE < in_type))
        {
            ThrowInvalidEnumValue(__func__, __FILE__, __LINE__, in_type);
        }
        return (LT_ENTRANCE == in_type) ? LOG_TRACE : static_cast<LogLevel>(in_type + 1);
    }

    // The process-trace level at which a statement of a log level is traced
    // (0: never).
    inline int ToTR4CELevel(LogLevel in_level)
    {
        static const int TRACE_LEVELS[] = { 0, 1, 1, 2, 3, 3, 4 };
        if ((in_level < LOG_OFF) || (LOG_TRACE < in_level))
        {
            ThrowInvalidEnumValue(__func__, __FILE__, __LINE__, in_level);
        }
        return TRACE_LEVELS[in_level];
    }

    // The level of the process trace, read from "TR4CE" on first use.
    inline int GetTr4ceLevel()
    {
        int mode = ::Vireo::vireo_trace_mode.load(std::memory_order_relaxed);
        if (::Vireo::VIREO_TRACE_UNSET == mode)
        {
            ::Vireo::_vireo_trace_check();
            mode = ::Vireo::vireo_trace_mode.load(std::memory_order_relaxed);
        }
        return mode & ::Vireo::VIREO_TRACE_LEVEL_MASK;
    }

    // Whether a statement of in_level reaches the logger (may be null) or the
    // process trace; asked before the statement's arguments are evaluated.
    inline bool WillLogOrTr4ce(const ILogger* in_logger, LogLevel in_level)
    {
        if ((nullptr != in_logger) && (in_level <= in_logger->GetLogLevel()))
        {
            return true;
        }
        const int traceLevel = ToTR4CELevel(in_level);
        return (0 != traceLevel) && (traceLevel <= GetTr4ceLevel());
    }

    // Formats the statement once and writes it to the process trace (when
    // in_alsoTrace or when the logger does not take it) and then to the
    // logger, each as its own level allows.
    void LogAndOrTr4ce(ILogger* in_logger, LogAndTr4ceType in_type, bool in_alsoTrace,
                       const char* in_file, const char* in_namespace, const char* in_className,
                       const char* in_functionName, int in_line, const char* in_messageFormat,
                       ...) __attribute__((format(printf, 9, 10)));

    // Hands the exception to the logger's LogError, which renders and filters
    // it; nothing without a logger.
    void LogAndOrTr4ce(ILogger* in_logger, LogAndTr4ceType in_type, bool in_alsoTrace,
                       const char* in_file, const char* in_namespace, const char* in_className,
                       const char* in_functionName, int in_line, ErrorException in_exception);

    // The logger's context, empty without a logger.
    const std::string& GetLoggerContext(const ILogger* in_logger);

    // Called from the catch handler of a log statement: logs the exception in
    // flight, or, should that fail too, traces in_text. Never throws.
    void SwallowLogFailure(ILogger* in_logger, const char* in_file, const char* in_namespace,
                           const char* in_className, const char* in_functionName, int in_line,
                           const char* in_text) noexcept;
}
}
}

// One log statement: tested inline before its arguments are evaluated,
// formatted once for the logger and the trace; nothing escapes it and errno
// is kept.
#define VIREO_LOG_STATEMENT_(name, type, level, alsoTrace, logger, ns, cls, fn, ...)             \
    do                                                                                           \
    {                                                                                            \
        const int vireoSavedErrno_ = errno;                                                      \
        ::Vireo::Support::ILogger* const vireoLogger_ = (logger);                                \
        try                                                                                      \
        {                                                                                        \
            if (::Vireo::Support::Impl::WillLogOrTr4ce(vireoLogger_, level))                     \
            {                                                                                    \
                ::Vireo::Support::Impl::LogAndOrTr4ce(vireoLogger_, type, alsoTrace, __FILE__,    \
                                                      ns, cls, fn, __LINE__, __VA_ARGS__);       \
            }                                                                                    \
        }                                                                                        \
        catch (...)                                                                              \
        {                                                                                        \
            ::Vireo::Support::Impl::SwallowLogFailure(vireoLogger_, __FILE__, ns, cls, fn,       \
                                                      __LINE__, "Exception thrown during " name); \
        }                                                                                        \
        errno = vireoSavedErrno_;                                                                \
    } while (0)

#define FATAL_LOG(logger, ns, cls, fn, ...)                                                      \
    VIREO_LOG_STATEMENT_("FATAL_LOG", ::Vireo::Support::Impl::LT_FATAL,                          \
                         ::Vireo::Support::LOG_FATAL, true, logger, ns, cls, fn, __VA_ARGS__)

#define WARNING_LOG(logger, ns, cls, fn, ...)                                                    \
    VIREO_LOG_STATEMENT_("WARNING_LOG", ::Vireo::Support::Impl::LT_WARNING,                      \
                         ::Vireo::Support::LOG_WARNING, true, logger, ns, cls, fn, __VA_ARGS__)

#define INFO_LOG(logger, ns, cls, fn, ...)                                                       \
    VIREO_LOG_STATEMENT_("INFO_LOG", ::Vireo::Support::Impl::LT_INFO,                            \
                         ::Vireo::Support::LOG_INFO, true, logger, ns, cls, fn, __VA_ARGS__)

#define DEBUG_LOG(logger, ns, cls, fn, ...)                                                      \
    VIREO_LOG_STATEMENT_("DEBUG_LOG", ::Vireo::Support::Impl::LT_DEBUG,                          \
                         ::Vireo::Support::LOG_DEBUG, true, logger, ns, cls, fn, __VA_ARGS__)

#define TRACE_LOG(logger, ns, cls, fn, ...)                                                      \
    VIREO_LOG_STATEMENT_("TRACE_LOG", ::Vireo::Support::Impl::LT_TRACE,                          \
                         ::Vireo::Support::LOG_TRACE, true, logger, ns, cls, fn, __VA_ARGS__)

// Traces the error itself and so asks the routing not to trace it again. The
// message may also be an ErrorException.
#define ERROR_LOG(logger, ns, cls, fn, ...)                                                      \
    do                                                                                           \
    {                                                                                            \
        const int vireoSavedErrno_ = errno;                                                      \
        ::Vireo::Support::ILogger* const vireoLogger_ = (logger);                                \
        try                                                                                      \
        {                                                                                        \
            if (::Vireo::vireo_trace_mode.load(std::memory_order_relaxed))                       \
            {                                                                                    \
                ::Vireo::Support::Impl::TraceError(                                              \
                    ::Vireo::Support::Impl::GetLoggerContext(vireoLogger_), fn, __FILE__,        \
                    __LINE__, __VA_ARGS__);                                                      \
            }                                                                                    \
            if (::Vireo::Support::Impl::WillLogOrTr4ce(vireoLogger_,                             \
                                                       ::Vireo::Support::LOG_ERROR))             \
            {                                                                                    \
                ::Vireo::Support::Impl::LogAndOrTr4ce(vireoLogger_,                              \
                                                      ::Vireo::Support::Impl::LT_ERROR, false,   \
                                                      __FILE__, ns, cls, fn, __LINE__,           \
                                                      __VA_ARGS__);                              \
            }                                                                                    \
        }                                                                                        \
        catch (...)                                                                              \
        {                                                                                        \
            ::Vireo::Support::Impl::SwallowLogFailure(vireoLogger_, __FILE__, ns, cls, fn,       \
                                                      __LINE__,                                  \
                                                      "Exception thrown during ERROR_LOG");      \
        }                                                                                        \
        errno = vireoSavedErrno_;                                                                \
    } while (0)

#define ENTRANCE_LOG_SWALLOW_EXCEPTIONS(logger, ns, cls, fn)                                     \
    do                                                                                           \
    {                                                                                            \
        const int vireoSavedErrno_ = errno;                                                      \
        ::Vireo::Support::ILogger* const vireoLogger_ = (logger);                                \
        try                                                                                      \
        {                                                                                        \
            if (::Vireo::Support::Impl::WillLogOrTr4ce(vireoLogger_,                             \
                                                       ::Vireo::Support::LOG_TRACE))             \
            {                                                                                    \
                ::Vireo::Support::Impl::LogAndOrTr4ce(vireoLogger_,                              \
                                                      ::Vireo::Support::Impl::LT_ENTRANCE, true, \
                                                      __FILE__, ns, cls, fn, __LINE__,           \
                                                      "unused");                                 \
            }                                                                                    \
        }                                                                                        \
        catch (...)                                                                              \
        {                                                                                        \
            ::Vireo::Support::Impl::SwallowLogFailure(                                           \
                vireoLogger_, __FILE__, ns, cls, fn, __LINE__,                                   \
                "Exception thrown during ENTRANCE_LOG_SWALLOW_EXCEPTIONS.");                     \
        }                                                                                        \
        errno = vireoSavedErrno_;                                                                \
    } while (0)

// Runs a block that logs the exception being handled; a failure inside it is
// logged as the exception in flight, or traced when that fails as well.
#define EXCEPTION_LOG_SWALLOW_EXCEPTIONS(logger, ns, cls, fn, block)                             \
    do                                                                                           \
    {                                                                                            \
        const int vireoSavedErrno_ = errno;                                                      \
        try                                                                                      \
        {                                                                                        \
            block;                                                                               \
        }                                                                                        \
        catch (...)                                                                              \
        {                                                                                        \
            ::Vireo::Support::Impl::SwallowLogFailure(                                           \
                (logger), __FILE__, ns, cls, fn, __LINE__,                                       \
                "Exception thrown during EXCEPTION_LOG_SWALLOW_EXCEPTIONS.");                    \
        }                                                                                        \
        errno = vireoSavedErrno_;                                                                \
    } while (0)

#endif
