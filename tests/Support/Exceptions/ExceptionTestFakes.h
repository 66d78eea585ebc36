/*
 * Test doubles for the logging and error message code: a message source that answers with
 * predictable text, a logger that records what it is told, and a guard that swaps a global for one
 * scope. The message source puts its inputs into its output, so a test can see from the text which
 * locale, key and parameters arrived. The logger turns each call into one string in a shared list,
 * with a mutex around the recording. The guard saves the old value on construction and puts it
 * back on destruction, so its lifetime must enclose the code under test.
 */
#ifndef VIREO_TESTS_EXCEPTIONTESTFAKES_H
#define VIREO_TESTS_EXCEPTIONTESTFAKES_H

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/IMessageSource.h"
#include "Support/vireo_string.h"

namespace ExceptionTestFakes
{
    using Vireo::Support::vireo_wstring;

    // Renders "<locale>:<key>" (with "(<p1>|<p2>...)" when there are
    // parameters) and counts the lookups it answers.
    class FakeMessageSource : public Vireo::Support::IMessageSource
    {
    public:
        using Vireo::Support::IMessageSource::LoadMessage;

        // The code is computed from both arguments, so a test can tell which component and key
        // were asked for: component 2 with a key of length 3 gives 1000 * 2 + 3 = 2003. These
        // calls are counted apart from the message loads.
        vireo_int32 GetNativeErrorCode(const vireo_wstring& in_msgKey,
                                       vireo_int32 in_componentId) override
        {
            ++m_codeLookups;
            return 1000 * in_componentId + static_cast<vireo_int32>(in_msgKey.GetLength());
        }

        // The form without parameters: locale "en-US" and key "K" give "en-US:K". The component
        // does not influence the text or the code.
        void LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                         vireo_int32 /* in_componentId */, vireo_wstring& out_message,
                         vireo_int32& out_nativeErrorCode) override
        {
            ++m_loads;
            out_message = vireo_wstring(in_locale + ":" + in_msgKey.GetAsUTF8());
            out_nativeErrorCode = NATIVE_CODE;
        }

        void LoadMessage(const std::string& in_locale, const vireo_wstring& in_msgKey,
                         vireo_int32 /* in_componentId */,
                         const std::vector<vireo_wstring>& in_msgParams,
                         vireo_wstring& out_message, vireo_int32& out_nativeErrorCode) override
        {
            ++m_loads;
            // The parentheses are written even for an empty list, which gives "en-US:K()". Two
            // parameters "a" and "b" give "en-US:K(a|b)".
            std::string text = in_locale + ":" + in_msgKey.GetAsUTF8() + "(";
            for (std::size_t i = 0; i < in_msgParams.size(); ++i)
            {
                // The separator goes before each parameter but the first. A null parameter is
                // spelled out as "<null>", so it stays distinct from an empty one. The second
                // operand is a std::string, which makes the + a concatenation and not pointer
                // arithmetic.
                text += (0 == i ? "" : "|") +
                        (in_msgParams[i].IsNull() ? "<null>" : in_msgParams[i].GetAsUTF8());
            }
            out_message = vireo_wstring(text + ")");
            out_nativeErrorCode = NATIVE_CODE_WITH_PARAMS;
        }

        // The two codes differ so that a test can tell from the number which LoadMessage overload
        // answered.
        static constexpr vireo_int32 NATIVE_CODE = 42;
        static constexpr vireo_int32 NATIVE_CODE_WITH_PARAMS = 43;

        // Threads may render at once (a handle's diagnostics beside its release).
        std::atomic<int> m_loads{ 0 };
        std::atomic<int> m_codeLookups{ 0 };
    };

    // Records every call as "<Method>:<text>" (or "LogError:exception" with
    // the exception kept); threads may log at once, and the records are read
    // once they are done.
    class FakeLogger : public Vireo::Support::ILogger
    {
    public:
        explicit FakeLogger(Vireo::Support::LogLevel in_level) : m_level(in_level)
        {
        }

        // Hands out a reference to the member, so a caller that keeps it sees the effect of a
        // later SetLocale.
        const std::string& GetLocale() const override
        {
            return m_locale;
        }

        Vireo::Support::LogLevel GetLogLevel() const override
        {
            return m_level;
        }

// Generates one printf-style override per level. A variadic call cannot pass its arguments on to
// another variadic function, so each body opens its own va_list and formats at once. The first
// three arguments are dropped: LogInfo with "%d%%" and 5 records "LogInfo:5%". The level is not
// checked here, so a direct call is recorded whatever m_level says.
#define FAKE_LOGGER_METHOD(Name)                                                                 \
    void Name(const char*, const char*, const char*, const char* in_format, ...) override       \
    {                                                                                            \
        va_list args;                                                                            \
        va_start(args, in_format);                                                               \
        Record(std::string(#Name ":") + Vireo::Support::FormatStringV(in_format, args));        \
        va_end(args);                                                                            \
    }

        FAKE_LOGGER_METHOD(LogDebug)
        FAKE_LOGGER_METHOD(LogError)
        FAKE_LOGGER_METHOD(LogFatal)
        FAKE_LOGGER_METHOD(LogInfo)
        FAKE_LOGGER_METHOD(LogTrace)
        FAKE_LOGGER_METHOD(LogWarning)
#undef FAKE_LOGGER_METHOD

        void LogError(const char*, const char*, const char* in_functionName,
                      const Vireo::Support::ErrorException& in_exception) override
        {
            // Locks here instead of going through Record, because both lists must grow in one
            // critical section to stay in step. Calling Record with the lock held would lock the
            // non-recursive mutex twice.
            const std::lock_guard<std::mutex> guard(m_lock);
            m_calls.push_back(std::string("LogError:exception from ") + in_functionName);
            m_exceptions.push_back(in_exception);
        }

        void LogFunctionEntrance(const char*, const char*, const char* in_functionName) override
        {
            Record(std::string("LogFunctionEntrance:") + in_functionName);
        }

        void SetLocale(const std::string& in_locale) override
        {
            m_locale = in_locale;
        }

        void SetLogLevel(Vireo::Support::LogLevel in_level) override
        {
            m_level = in_level;
        }

        Vireo::Support::LogLevel m_level;
        std::string m_locale = "en-US";
        std::vector<std::string> m_calls;
        std::vector<Vireo::Support::ErrorException> m_exceptions;

    private:
        void Record(std::string&& in_call)
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_calls.push_back(std::move(in_call));
        }

        // Guards m_calls and m_exceptions while they are written. The level and the locale are
        // read and set without it.
        std::mutex m_lock;
    };

    // Sets the process trace's mode word for one scope.
    class TraceMode
    {
    public:
        // The member initializer reads the old mode before the body overwrites it. Nested guards
        // therefore unwind correctly, each restoring the value it found.
        explicit TraceMode(int in_mode) : m_saved(Vireo::vireo_trace_mode)
        {
            Vireo::vireo_trace_mode = in_mode;
        }

        ~TraceMode()
        {
            Vireo::vireo_trace_mode = m_saved;
        }

    private:
        const int m_saved;
    };
}

#endif
