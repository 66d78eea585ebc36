/*
 * Formats log statements and delivers the finished text to loggers, to the trace output or to
 * both. Sinks sit in one shared list behind a reader-writer lock, and the global logger keeps no
 * messages or settings of its own but forwards calls to that list. A statement entering through
 * LogAndOrTr4ce is first compared with the logger's level and the trace level, and is formatted
 * only if one of them wants it. Finished text travels on as the argument of a "%s" format, so
 * percent signs in it aren't interpreted again. A sink has to be registered to get messages and
 * unregistered before it is destroyed, because the list holds plain pointers.
 */
#include "Support/ILogger.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/ReadSectionLock.h"
#include "Support/WriteSectionLock.h"
#include "Support/Vireo.h"
#include "Support/vireo_string.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const DEFAULT_LOCALE = "en-US";

        // Texts of one statement up to this size are formatted on the stack.
        const vireo_uint32 STATEMENT_STACK_SIZE = 504;

        // The registered sinks in registration order; not owned.
        struct RegisteredLoggerState
        {
            // Taken for reading by calls that walk the list, and for writing by registration and
            // unregistration.
            RWLock m_lock;
            std::vector<ILogger*> m_sinks;
        };

        RegisteredLoggerState& GetRegisteredLoggerState()
        {
            // Built on first use, so a sink registered during static initialization in another
            // source file still finds a constructed list.
            static RegisteredLoggerState s_state;
            return s_state;
        }

        // Forwards every call to the registered sinks; each sink filters by
        // its own level and namespace.
        class GlobalLogger : public ILogger
        {
        public:
            // The first registered sink decides the locale; with no sinks the answer is "en-US".
            const std::string& GetLocale() const override
            {
                // Static because a reference is returned, and a local string would be gone by the
                // time the caller reads it.
                static const std::string s_defaultLocale(DEFAULT_LOCALE);
                RegisteredLoggerState& state = GetRegisteredLoggerState();
                ReadSectionLock lock(state.m_lock);
                return state.m_sinks.empty() ? s_defaultLocale : state.m_sinks.front()->GetLocale();
            }

            // Returns the highest level among the sinks, so a caller that filters on it drops
            // nothing that one of them would accept. With no sinks the result stays LOG_OFF.
            LogLevel GetLogLevel() const override
            {
                RegisteredLoggerState& state = GetRegisteredLoggerState();
                ReadSectionLock lock(state.m_lock);
                LogLevel highest = LOG_OFF;
                for (const ILogger* sink : state.m_sinks)
                {
                    highest = std::max(highest, sink->GetLogLevel());
                }
                return highest;
            }

            // Formats once for all sinks; a formatting failure is traced and
            // rethrown.
            static std::string FormatOnce(const char* in_format, va_list in_args)
            {
                // in_args still belongs to the caller, which must run va_end on it even when this
                // throws.
                try
                {
                    return FormatStringV(in_format, in_args);
                }
                catch (...)
                {
                    if (::Vireo::vireo_trace_mode.load(std::memory_order_relaxed))
                    {
                        ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__,
                                             "Rethrowing current exception");
                    }
                    throw;
                }
            }

            // The parameter list in this type also picks the variadic LogError when
            // &ILogger::LogError is passed, since that name has an exception overload too. Calls
            // through the pointer stay virtual, so the sink's own override runs.
            typedef void (ILogger::*FormatMethod)(const char*, const char*, const char*,
                                                  const char*, ...);

            static void FanOut(FormatMethod in_method, const char* in_namespace,
                               const char* in_className, const char* in_functionName,
                               const std::string& in_text)
            {
                RegisteredLoggerState& state = GetRegisteredLoggerState();
                // Held while the sinks run, so a sink must not register or unregister from inside
                // its log method: that needs the write lock while this thread still holds the read
                // lock.
                ReadSectionLock lock(state.m_lock);
                for (ILogger* sink : state.m_sinks)
                {
                    (sink->*in_method)(in_namespace, in_className, in_functionName, "%s",
                                       in_text.c_str());
                }
            }

// Generates one variadic override per level. The text is formatted before FanOut takes the lock,
// and va_end runs on the normal and the throwing path because it must be called in the function
// that called va_start. For example, LogInfo with "%d rows" and 5 builds "5 rows" once, and each
// sink then receives "%s" with that text.
#define GLOBAL_LOGGER_METHOD(Name)                                                               \
    void Name(const char* in_namespace, const char* in_className, const char* in_functionName,  \
              const char* in_format, ...) override                                               \
    {                                                                                            \
        va_list args;                                                                            \
        va_start(args, in_format);                                                               \
        std::string text;                                                                        \
        try                                                                                      \
        {                                                                                        \
            text = FormatOnce(in_format, args);                                                  \
        }                                                                                        \
        catch (...)                                                                              \
        {                                                                                        \
            va_end(args);                                                                        \
            throw;                                                                               \
        }                                                                                        \
        va_end(args);                                                                            \
        FanOut(&ILogger::Name, in_namespace, in_className, in_functionName, text);               \
    }

            GLOBAL_LOGGER_METHOD(LogDebug)
            GLOBAL_LOGGER_METHOD(LogError)
            GLOBAL_LOGGER_METHOD(LogFatal)
            GLOBAL_LOGGER_METHOD(LogInfo)
            GLOBAL_LOGGER_METHOD(LogTrace)
            GLOBAL_LOGGER_METHOD(LogWarning)
#undef GLOBAL_LOGGER_METHOD

            void LogError(const char* in_namespace, const char* in_className,
                          const char* in_functionName,
                          const ErrorException& in_exception) override
            {
                // The exception object is passed on unformatted, which leaves its rendering to
                // each sink.
                RegisteredLoggerState& state = GetRegisteredLoggerState();
                ReadSectionLock lock(state.m_lock);
                for (ILogger* sink : state.m_sinks)
                {
                    sink->LogError(in_namespace, in_className, in_functionName, in_exception);
                }
            }

            void LogFunctionEntrance(const char* in_namespace, const char* in_className,
                                     const char* in_functionName) override
            {
                RegisteredLoggerState& state = GetRegisteredLoggerState();
                ReadSectionLock lock(state.m_lock);
                for (ILogger* sink : state.m_sinks)
                {
                    sink->LogFunctionEntrance(in_namespace, in_className, in_functionName);
                }
            }

            // The level and locale follow the sinks.
            void SetLocale(const std::string&) override {}

            void SetLogLevel(LogLevel) override {}
        };

        // One per-level method of a logger, called with a finished text.
        template <void (ILogger::*Method)(const char*, const char*, const char*, const char*, ...)>
        void LogGeneral(ILogger& in_logger, const char* in_namespace, const char* in_className,
                        const char* in_functionName, const char* in_text)
        {
            (in_logger.*Method)(in_namespace, in_className, in_functionName, "%s", in_text);
        }

        // Gives the entrance call the same signature as LogGeneral so that both fit the row table.
        // The text is dropped because ILogger::LogFunctionEntrance takes none.
        void LogFunctionEntrance(ILogger& in_logger, const char* in_namespace,
                                 const char* in_className, const char* in_functionName,
                                 const char* /* in_text */)
        {
            in_logger.LogFunctionEntrance(in_namespace, in_className, in_functionName);
        }

        typedef void (*LoggerMethod)(ILogger&, const char*, const char*, const char*,
                                     const char*);

        // One row per statement kind.
        struct LogAndTr4ceRow
        {
            LoggerMethod m_method;
            // A statement is logged when this value is at most the logger's level.
            LogLevel m_loggerLevel;
            // A statement is traced when this value is at most GetTr4ceLevel, so small numbers
            // pass even at low settings.
            int m_traceLevel;
        };

        // Indexed directly by LogAndTr4ceType, so the row order must follow the values of that
        // enum, and a new kind needs its row at the matching position. At trace level 2, for
        // example, the fatal, error and warning rows pass, while info and debug with 3 and trace
        // and entrance with 4 don't.
        const LogAndTr4ceRow LOG_AND_TR4CE_ROWS[] = {
            { &LogGeneral<&ILogger::LogFatal>, LOG_FATAL, 1 },
            { &LogGeneral<&ILogger::LogError>, LOG_ERROR, 1 },
            { &LogGeneral<&ILogger::LogWarning>, LOG_WARNING, 2 },
            { &LogGeneral<&ILogger::LogInfo>, LOG_INFO, 3 },
            { &LogGeneral<&ILogger::LogDebug>, LOG_DEBUG, 3 },
            { &LogGeneral<&ILogger::LogTrace>, LOG_TRACE, 4 },
            { &LogFunctionEntrance, LOG_TRACE, 4 },
        };
    } // namespace

    // The object is created on the first call and stays owned by this function, so callers must
    // not delete it. It looks up the sinks on each call, so the pointer may be fetched before any
    // sink is registered.
    ILogger* ILogger::GetGlobalLogger()
    {
        static GlobalLogger s_globalLogger;
        return &s_globalLogger;
    }

    // Stores only the address, so the logger must stay alive until it is unregistered. Passing the
    // global logger itself would make it forward to itself without end.
    void ILogger::RegisterGlobalLoggerSink(ILogger& in_logger)
    {
        RegisteredLoggerState& state = GetRegisteredLoggerState();
        WriteSectionLock lock(state.m_lock);
        // A duplicate would receive each message twice, and one unregister call would remove just
        // one of its entries. The search runs under the same write lock as the insertion, so two
        // threads can't both find the logger missing and then both add it.
        VIREO_ASSERT_MSG(state.m_sinks.end() ==
                             std::find(state.m_sinks.begin(), state.m_sinks.end(), &in_logger),
                         "Attempted to register the same logger twice!");
        state.m_sinks.push_back(&in_logger);
    }

    void ILogger::UnregisterGlobalLoggerSink(ILogger& in_logger)
    {
        RegisteredLoggerState& state = GetRegisteredLoggerState();
        // The write lock waits for calls that are still walking the list, so after this function
        // returns the global logger makes no further calls to the sink.
        WriteSectionLock lock(state.m_lock);
        const auto found = std::find(state.m_sinks.begin(), state.m_sinks.end(), &in_logger);
        // Erasing the end iterator is undefined behaviour, so the result of the search has to be
        // checked before it is used.
        if (state.m_sinks.end() == found)
        {
            vireo_abort(__func__, __FILE__, __LINE__,
                        "Attempted to unregister logger which wasn't registered!");
        }
        // The remaining sinks keep their order. If the first one is removed, the next one takes
        // over as the source of the global locale.
        state.m_sinks.erase(found);
    }

namespace Impl
{
    // The value is widened to long long to match %lld exactly, as a variadic call doesn't convert
    // an argument to fit its format.
    void ThrowInvalidEnumValue(const char* in_function, const char* in_file, int in_line,
                               long long in_value)
    {
        throw_assertion_exception(in_function, in_file, in_line, "Invalid enum value %lld",
                                  in_value);
    }

    // Accepts a null logger and answers with an empty string, which LogAndOrTr4ce treats as having
    // no context to print.
    const std::string& GetLoggerContext(const ILogger* in_logger)
    {
        static const std::string s_noContext;
        return (nullptr == in_logger) ? s_noContext : in_logger->GetLoggerContext();
    }

    // Handles one text statement for the logger, the trace or both. in_logger may be null, which
    // leaves tracing as the only possible target, and in_alsoTrace only permits tracing, since the
    // trace level still has to allow it.
    void LogAndOrTr4ce(ILogger* in_logger, LogAndTr4ceType in_type, bool in_alsoTrace,
                       const char* in_file, const char* in_namespace, const char* in_className,
                       const char* in_functionName, int in_line, const char* in_messageFormat,
                       ...)
    {
        VIREO_ASSERT(in_file && in_namespace && in_className && in_functionName &&
                     in_messageFormat);
        // Protects the table lookup below, because an enum variable can hold a value outside its
        // named range and would then index past the rows.
        if ((in_type < LT_FATAL) || (LT_ENTRANCE < in_type))
        {
            ThrowInvalidEnumValue(__func__, __FILE__, __LINE__, in_type);
        }
        const LogAndTr4ceRow& row = LOG_AND_TR4CE_ROWS[in_type];

        // The null test has to come first because the second condition dereferences the logger.
        const bool logged =
            (nullptr != in_logger) && (row.m_loggerLevel <= in_logger->GetLogLevel());
        bool traced = false;
        if (!logged && !in_alsoTrace)
        {
            return;
        }
        // A warning has trace level 2, so it is traced at a setting of 2 or 3 but not at 1.
        if (in_alsoTrace)
        {
            traced = row.m_traceLevel <= GetTr4ceLevel();
        }
        if (!logged && !traced)
        {
            return;
        }

        // Allocated here rather than in a helper, because stack memory from _malloca lasts only
        // until the function that called it returns. The flag tells Buf how the area was obtained,
        // as such memory pairs with _freea and not with free.
        void* area = _malloca(STATEMENT_STACK_SIZE);
        Buf text(area, STATEMENT_STACK_SIZE, Buf::WAS_MALLOCAD);
        va_list args;
        va_start(args, in_messageFormat);
        try
        {
            buf_vprintf(&text, in_messageFormat, args);
        }
        catch (...)
        {
            va_end(args);
            throw;
        }
        va_end(args);
        // Points into the buffer at its read offset, so text must not be changed until the last
        // use of message.
        const char* message = text.data + text.get;

        if (traced)
        {
            // A context is put in front of the traced text: "conn 7" and "opened" come out as
            // "conn 7 opened". The logger further down gets the message without it.
            const std::string& context = GetLoggerContext(in_logger);
            if (context.empty())
            {
                ::Vireo::vireo_trace(row.m_traceLevel, in_functionName, in_file, in_line, "%s",
                                     message);
            }
            else
            {
                ::Vireo::vireo_trace(row.m_traceLevel, in_functionName, in_file, in_line,
                                     "%s %s", context.c_str(), message);
            }
        }
        if (logged)
        {
            // The dereference relies on logged being true only for a non-null logger.
            row.m_method(*in_logger, in_namespace, in_className, in_functionName, message);
        }
    }

    // Goes to LogError whatever the statement kind. It compares no levels itself and writes no
    // trace, so with a null logger it does nothing.
    void LogAndOrTr4ce(ILogger* in_logger, LogAndTr4ceType /* in_type */,
                       bool /* in_alsoTrace */, const char* /* in_file */,
                       const char* in_namespace, const char* in_className,
                       const char* in_functionName, int /* in_line */,
                       ErrorException in_exception)
    {
        if (nullptr != in_logger)
        {
            in_logger->LogError(in_namespace, in_className, in_functionName, in_exception);
        }
    }

    // Since the function is noexcept, an exception leaving it would end in std::terminate; the
    // catch-all stops one thrown by LogCurrentException. in_text is written only in that case, and
    // only while trace mode is on.
    void SwallowLogFailure(ILogger* in_logger, const char* in_file, const char* in_namespace,
                           const char* in_className, const char* in_functionName, int in_line,
                           const char* in_text) noexcept
    {
        try
        {
            ErrorException::LogCurrentException(in_logger, in_file, in_namespace, in_className,
                                                in_functionName, in_line);
        }
        catch (...)
        {
            if (::Vireo::vireo_trace_mode.load(std::memory_order_relaxed))
            {
                ::Vireo::vireo_trace(1, in_functionName, in_file, in_line, "%s", in_text);
            }
        }
    }

} // namespace Impl

    ILogger::~ILogger()
    {
    }

    // An empty context makes LogAndOrTr4ce trace the message without a prefix.
    const std::string& ILogger::GetLoggerContext() const
    {
        static const std::string s_noContext;
        return s_noContext;
    }

    // Serves callers that hold the level in a variable. The text is formatted here because a
    // variadic argument list can't be passed straight on to another variadic method.
    void ILogger::Log(LogLevel in_logLevel, const char* in_namespace, const char* in_className,
                      const char* in_functionName, const char* in_format, ...)
    {
        // Filtered calls cost no formatting.
        if ((LOG_OFF == in_logLevel) || (GetLogLevel() < in_logLevel))
        {
            // LOG_OFF needs its own test: if the logger is at LOG_OFF too, the level comparison is
            // false and would let the call through.
            return;
        }

        VIREO_STACK_BUF(text);
        va_list args;
        va_start(args, in_format);
        try
        {
            buf_vprintf(&text, in_format, args);
        }
        catch (...)
        {
            va_end(args);
            throw;
        }
        va_end(args);
        const char* message = text.data + text.get;

        switch (in_logLevel)
        {
            case LOG_FATAL:
                LogFatal(in_namespace, in_className, in_functionName, "%s", message);
                break;
            case LOG_ERROR:
                LogError(in_namespace, in_className, in_functionName, "%s", message);
                break;
            case LOG_WARNING:
                LogWarning(in_namespace, in_className, in_functionName, "%s", message);
                break;
            case LOG_INFO:
                LogInfo(in_namespace, in_className, in_functionName, "%s", message);
                break;
            case LOG_DEBUG:
                LogDebug(in_namespace, in_className, in_functionName, "%s", message);
                break;
            case LOG_TRACE:
                LogTrace(in_namespace, in_className, in_functionName, "%s", message);
                break;
            default:
                // Reached by a value that passed the level filter but matches none of the levels
                // above.
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld",
                                 static_cast<long long>(in_logLevel));
        }
    }
}
}
