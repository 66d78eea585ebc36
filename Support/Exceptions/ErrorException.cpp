/*
 * Carries a diagnostic, an SQL state and a row and column to the code that reports a failure, and
 * turns whatever exception is being handled into such an object, a message or a log entry. A
 * message given by key is rendered late, on the first request for its text or native code, and
 * kept in a state object that is replaced rather than changed; preformatted text bypasses the
 * rendering. The static functions that examine the current exception do so by rethrowing it, so
 * they need an active catch handler.
 */
#include "Support/ErrorException.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "LoggingText.h"
#include "Support/ILogger.h"
#include "Support/IMessageSource.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const WHAT_FAILED_TEXT =
            "Failed to generate message for std::exception::what().";
        const wchar_t* const UNKNOWN_EXCEPTION_TEXT = L"Unknown exception type.";
        const wchar_t* const NULL_SOURCE_TEXT =
            L"Cannot create a message with a NULL message source.";

        // The trace level, once the trace settings have been read.
        int TraceLevel()
        {
            // The settings are read at the first use, while the mode still has its unset value.
            // The mask leaves just the level bits, so other mode bits do not make the result
            // nonzero.
            if (::Vireo::VIREO_TRACE_UNSET == ::Vireo::vireo_trace_mode)
            {
                ::Vireo::_vireo_trace_check();
            }
            return ::Vireo::vireo_trace_mode & ::Vireo::VIREO_TRACE_LEVEL_MASK;
        }

        // -1 stands for a position that was not set, the same mark that SetRowNumber and
        // SetColumnNumber test for.
        void AppendPosition(std::u16string& io_text, vireo_int32 in_position)
        {
            if (-1 == in_position)
            {
                LoggingText::AppendAscii(io_text, "UNKNOWN");
            }
            else
            {
                LoggingText::AppendNumber(io_text, in_position);
            }
        }
    } // namespace

    // The unnamed bool carries no information; it only selects this overload, whose text is final
    // and not looked up by key. m_state starts as the shared empty state, so an exception
    // allocates no state of its own until a text or parameters are cached.
    ErrorException::ErrorException(bool /* in_isPreformatted */, DiagState in_stateKey,
                                   int in_nativeErrorCode, const vireo_wstring& in_messageText,
                                   vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        m_stateKey(in_stateKey),
        m_diagnostic(in_messageText, in_nativeErrorCode),
        m_rowNum(in_rowNum),
        m_colNum(in_colNum),
        m_state(GetInitialState())
    {
    }

    ErrorException::ErrorException(DiagState in_stateKey, vireo_int32 in_componentId,
                                   const vireo_wstring& in_msgKey,
                                   const std::vector<vireo_wstring>& in_msgParams,
                                   vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        m_stateKey(in_stateKey),
        m_diagnostic(in_componentId, in_msgKey, in_msgParams),
        m_rowNum(in_rowNum),
        m_colNum(in_colNum),
        m_state(GetInitialState())
    {
    }

    ErrorException::ErrorException(DiagState in_stateKey, vireo_int32 in_componentId,
                                   const vireo_wstring& in_msgKey, vireo_int32 in_rowNum,
                                   vireo_int32 in_colNum) :
        m_stateKey(in_stateKey),
        m_diagnostic(in_componentId, in_msgKey, std::vector<LocalizableString>()),
        m_rowNum(in_rowNum),
        m_colNum(in_colNum),
        m_state(GetInitialState())
    {
    }

    ErrorException::ErrorException(DiagState in_stateKey,
                                   const LocalizableDiagnostic& in_diagnostic,
                                   vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        m_stateKey(in_stateKey),
        m_diagnostic(in_diagnostic),
        m_rowNum(in_rowNum),
        m_colNum(in_colNum),
        m_state(GetInitialState())
    {
    }

    // With only a custom SQL state given, DIAG_GENERAL_ERROR fills the state key; the overloads
    // that take both keep the caller's key.
    ErrorException::ErrorException(bool /* in_isPreformatted */, const SQLState& in_customState,
                                   int in_nativeErrorCode, const vireo_wstring& in_messageText,
                                   vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        m_stateKey(DIAG_GENERAL_ERROR),
        m_customState(in_customState),
        m_diagnostic(in_messageText, in_nativeErrorCode),
        m_rowNum(in_rowNum),
        m_colNum(in_colNum),
        m_state(GetInitialState())
    {
    }

    ErrorException::ErrorException(const SQLState& in_customState, vireo_int32 in_componentId,
                                   const vireo_wstring& in_msgKey,
                                   const std::vector<vireo_wstring>& in_msgParams,
                                   vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        m_stateKey(DIAG_GENERAL_ERROR),
        m_customState(in_customState),
        m_diagnostic(in_componentId, in_msgKey, in_msgParams),
        m_rowNum(in_rowNum),
        m_colNum(in_colNum),
        m_state(GetInitialState())
    {
    }

    ErrorException::ErrorException(const SQLState& in_customState, vireo_int32 in_componentId,
                                   const vireo_wstring& in_msgKey, vireo_int32 in_rowNum,
                                   vireo_int32 in_colNum) :
        m_stateKey(DIAG_GENERAL_ERROR),
        m_customState(in_customState),
        m_diagnostic(in_componentId, in_msgKey, std::vector<LocalizableString>()),
        m_rowNum(in_rowNum),
        m_colNum(in_colNum),
        m_state(GetInitialState())
    {
    }

    ErrorException::ErrorException(const SQLState& in_customState,
                                   const LocalizableDiagnostic& in_diagnostic,
                                   vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        m_stateKey(DIAG_GENERAL_ERROR),
        m_customState(in_customState),
        m_diagnostic(in_diagnostic),
        m_rowNum(in_rowNum),
        m_colNum(in_colNum),
        m_state(GetInitialState())
    {
    }

    ErrorException::ErrorException(DiagState in_stateKey, const SQLState& in_customState,
                                   int in_nativeErrorCode, const vireo_wstring& in_messageText,
                                   vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        m_stateKey(in_stateKey),
        m_customState(in_customState),
        m_diagnostic(in_messageText, in_nativeErrorCode),
        m_rowNum(in_rowNum),
        m_colNum(in_colNum),
        m_state(GetInitialState())
    {
    }

    ErrorException::ErrorException(DiagState in_stateKey, const SQLState& in_customState,
                                   const LocalizableDiagnostic& in_diagnostic,
                                   vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        m_stateKey(in_stateKey),
        m_customState(in_customState),
        m_diagnostic(in_diagnostic),
        m_rowNum(in_rowNum),
        m_colNum(in_colNum),
        m_state(GetInitialState())
    {
    }

    // Keeps the state keys and position of in_other but starts again from the initial state,
    // because any text rendered there belongs to the old diagnostic.
    ErrorException::ErrorException(const ErrorException& in_other,
                                   const LocalizableDiagnostic& in_diagnostic) :
        std::exception(in_other),
        m_stateKey(in_other.m_stateKey),
        m_customState(in_other.m_customState),
        m_diagnostic(in_diagnostic),
        m_rowNum(in_other.m_rowNum),
        m_colNum(in_other.m_colNum),
        m_state(GetInitialState())
    {
    }

    ErrorException::~ErrorException() {}

    ErrorException
    ErrorException::CreateGeneralException(const LocalizableDiagnostic& in_diagnostic)
    {
        return ErrorException(DIAG_GENERAL_ERROR, in_diagnostic, -1, -1);
    }

    // The text is preformatted, so it is returned as it is for any locale. Row and column -1 mark
    // the position as unknown.
    ErrorException ErrorException::CreateGeneralException(const vireo_wstring& in_text,
                                                          int in_nativeErrorCode)
    {
        return ErrorException(true, DIAG_GENERAL_ERROR, in_nativeErrorCode, in_text, -1, -1);
    }

    vireo_int32 ErrorException::GetComponentId() const
    {
        return m_diagnostic.GetComponentID();
    }

    // Without in_override the first number set stays, so an outer handler cannot displace a more
    // exact one by accident: from -1, a call with 7 sets 7 and a later one with 9 changes nothing.
    // Returning the object lets calls be chained.
    ErrorException& ErrorException::SetRowNumber(vireo_int32 in_rowNum, bool in_override)
    {
        if ((-1 == m_rowNum) || in_override)
        {
            m_rowNum = in_rowNum;
        }
        return *this;
    }

    ErrorException& ErrorException::SetColumnNumber(vireo_int32 in_colNum, bool in_override)
    {
        if ((-1 == m_colNum) || in_override)
        {
            m_colNum = in_colNum;
        }
        return *this;
    }

    // Gives the rendered text once there is one, else the diagnostic's key, which for a
    // preformatted diagnostic is the text itself. The reference may point into m_state, so use it
    // before any call that replaces the state.
    const vireo_wstring& ErrorException::GetMessageKeyOrText() const
    {
        return m_state->m_messageText.IsNull() ? m_diagnostic.GetMessageKey()
                                               : m_state->m_messageText;
    }

    void ErrorException::GetMessageKeyOrText(vireo_wstring& out_keyOrText) const
    {
        out_keyOrText = GetMessageKeyOrText();
    }

    // Also true for a diagnostic with a key once Render has stored its text, so the answer can
    // change during the object's life.
    bool ErrorException::HasPreformattedMessage() const
    {
        return !m_state->m_messageText.IsNull() || m_diagnostic.IsPreFormatted();
    }

    bool ErrorException::HasMessageParams() const
    {
        return !m_diagnostic.GetMessageParameters().empty();
    }

    // Converts the parameters to strings at the first call and caches them. The reference points
    // into the current state; a later Render or what() may install another one, so copy whatever
    // is needed beyond that.
    const std::vector<vireo_wstring>& ErrorException::GetMessageParams() const
    {
        const std::vector<LocalizableString>& params = m_diagnostic.GetMessageParameters();
        if (m_state->m_messageParams.empty() && !params.empty())
        {
            // The present state is const and may be shared with other exceptions, so the change is
            // made on a copy. m_state is assigned last: if a conversion throws, the old state is
            // still in place.
            std::shared_ptr<CopyOnWriteState> state = std::make_shared<CopyOnWriteState>(*m_state);
            state->m_messageParams.reserve(params.size());
            for (const LocalizableString& param : params)
            {
                state->m_messageParams.push_back(param.GetStringForLogging());
            }
            m_state = state;
        }
        return m_state->m_messageParams;
    }

    // For a diagnostic with a key, source and locale matter only at the first rendering; later
    // calls return the stored text whatever they pass.
    vireo_wstring ErrorException::GetMessageText(IMessageSource* in_messageSource,
                                                 const std::string& in_locale) const
    {
        if (m_diagnostic.IsPreFormatted())
        {
            return m_diagnostic.GetMessageKey();
        }
        Render(in_messageSource, in_locale);
        return m_state->m_messageText;
    }

    vireo_wstring ErrorException::GetMessageText(const SharedPtr<IMessageSource>& in_messageSource,
                                                 const std::string& in_locale) const
    {
        return GetMessageText(in_messageSource.Get(), in_locale);
    }

    // The code comes from the same rendering as the text, so asking for it alone also settles the
    // text and its locale.
    int ErrorException::GetNativeErrorCode(IMessageSource* in_messageSource,
                                           const std::string& in_locale) const
    {
        if (m_diagnostic.IsPreFormatted())
        {
            return m_diagnostic.GetNativeErrorCode();
        }
        Render(in_messageSource, in_locale);
        return m_state->m_nativeErrorCode;
    }

    int ErrorException::GetNativeErrorCode(const SharedPtr<IMessageSource>& in_messageSource,
                                           const std::string& in_locale) const
    {
        return GetNativeErrorCode(in_messageSource.Get(), in_locale);
    }

    void ErrorException::Render(IMessageSource* in_messageSource,
                                const std::string& in_locale) const
    {
        // The first rendering wins.
        if (!m_state->m_messageText.IsNull())
        {
            return;
        }

        int nativeErrorCode = -1;
        vireo_wstring message;
        if (nullptr != in_messageSource)
        {
            message = m_diagnostic.GetLocalizedString(*in_messageSource, in_locale,
                                                      nativeErrorCode);
        }
        else
        {
            // This text is stored like any other, so it counts as the first rendering, and a later
            // call with a real source still gets it.
            message = NULL_SOURCE_TEXT;
        }

        // Filled completely before m_state is replaced, so a failed allocation leaves the old
        // state in use. Converted parameters are carried over, while an earlier text for what()
        // gives way to the message. message is moved last because its UTF-8 form is taken from it
        // first.
        std::shared_ptr<CopyOnWriteState> state = std::make_shared<CopyOnWriteState>();
        state->m_nativeErrorCode = nativeErrorCode;
        state->m_whatText = message.GetAsUTF8();
        state->m_messageParams = m_state->m_messageParams;
        state->m_messageText = std::move(message);
        m_state = std::move(state);
    }

    // Needs no message source, which is why what() and the trace can use it. A rendered or
    // preformatted message is returned alone; otherwise the parts are listed, with
    // "RowNumber=UNKNOWN ColumnNumber=3" for row -1 and column 3.
    vireo_wstring ErrorException::ToString() const
    {
        if (HasPreformattedMessage())
        {
            return GetMessageKeyOrText();
        }

        std::u16string text;
        LoggingText::AppendAscii(text, "Unformatted ErrorException: {Message=");
        LoggingText::AppendQuoted(text, m_diagnostic.GetStringForLogging());
        LoggingText::AppendAscii(text, " ComponentID=");
        LoggingText::AppendNumber(text, GetComponentId());
        LoggingText::AppendAscii(text, " RowNumber=");
        AppendPosition(text, m_rowNum);
        LoggingText::AppendAscii(text, " ColumnNumber=");
        AppendPosition(text, m_colNum);
        if (HasCustomState())
        {
            LoggingText::AppendAscii(text, " CustomState=");
            LoggingText::AppendQuoted(text, vireo_wstring(m_customState.c_str(), VIREO_NTS,
                                                          ENC_UTF8));
        }
        LoggingText::AppendAscii(text, " DiagState=");
        LoggingText::AppendNumber(text, m_stateKey);
        LoggingText::AppendAscii(text, "}");
        return LoggingText::ToWString(text);
    }

    // Gives the ToString text before a rendering and the rendered message after it. The caller
    // gets a bare pointer, so the text is kept in the state, and the pointer lasts only until that
    // state is replaced.
    const char* ErrorException::what() const noexcept
    {
        if (!m_state->m_whatText.empty())
        {
            return m_state->m_whatText.c_str();
        }
        try
        {
            std::shared_ptr<CopyOnWriteState> state = std::make_shared<CopyOnWriteState>(*m_state);
            state->m_whatText = ToString().GetAsUTF8();
            state->m_messageText.Clear();
            m_state = state;
            return m_state->m_whatText.c_str();
        }
        catch (...)
        {
            // An exception leaving a noexcept function would end the process, so a literal that
            // needs no allocation is returned instead.
            return WHAT_FAILED_TEXT;
        }
    }

    // Must run inside a catch handler, as "throw;" without a current exception calls
    // std::terminate. The rethrow lets the handlers below find the type. in_nativeErrorCode goes
    // only into results built from bare text, not into those for an ErrorException, a
    // LocalizableDiagnostic or a LocalizableString.
    LocalizableDiagnostic
    ErrorException::GetCurrentExceptionLocalizableDiagnostic(int in_nativeErrorCode)
    {
        try
        {
            throw;
        }
        catch (const ErrorException& e)
        {
            // ErrorException derives from std::exception, so this handler has to stay ahead of
            // that one, or the diagnostic would shrink to the what() text.
            return e.GetLocalizableDiagnostic();
        }
        catch (const LocalizableDiagnostic& e)
        {
            return e;
        }
        catch (const LocalizableString& e)
        {
            std::vector<LocalizableString> params(1, e);
            // The string becomes the parameter of a wrapper message, so it stays localizable
            // instead of being flattened to text here.
            return LocalizableDiagnostic(SUPPORT_ERROR, L"WrapperMessage", std::move(params));
        }
        catch (const std::exception& e)
        {
            return LocalizableDiagnostic(vireo_wstring(std::string(e.what())), in_nativeErrorCode);
        }
        catch (const std::wstring& e)
        {
            return LocalizableDiagnostic(vireo_wstring(e), in_nativeErrorCode);
        }
        catch (const std::string& e)
        {
            return LocalizableDiagnostic(vireo_wstring(e), in_nativeErrorCode);
        }
        catch (const vireo_wstring& e)
        {
            return LocalizableDiagnostic(e, in_nativeErrorCode);
        }
        catch (const char* e)
        {
            return LocalizableDiagnostic(vireo_wstring(e), in_nativeErrorCode);
        }
        catch (const wchar_t* e)
        {
            return LocalizableDiagnostic(vireo_wstring(e), in_nativeErrorCode);
        }
        catch (...)
        {
            return LocalizableDiagnostic(vireo_wstring(UNKNOWN_EXCEPTION_TEXT), in_nativeErrorCode);
        }
    }

    // Returns by value, so an exception of a class derived from ErrorException comes back as a
    // plain ErrorException.
    ErrorException ErrorException::GetCurrentExceptionAsErrorException(int in_nativeErrorCode)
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
            // The call rethrows the same exception once more, which works because it is still
            // current inside this handler.
            return ErrorException(DIAG_GENERAL_ERROR,
                                  GetCurrentExceptionLocalizableDiagnostic(in_nativeErrorCode), -1,
                                  -1);
        }
    }

    vireo_wstring ErrorException::GetCurrentExceptionMessage()
    {
        return GetCurrentExceptionMessage(nullptr, std::string());
    }

    // With a source, an ErrorException or LocalizableString is localized; without one, its logging
    // form is returned. The other types give their own text either way. Like the functions above,
    // it needs an active handler.
    vireo_wstring ErrorException::GetCurrentExceptionMessage(IMessageSource* in_messageSource,
                                                             const std::string& in_locale)
    {
        try
        {
            throw;
        }
        catch (const ErrorException& e)
        {
            return (nullptr != in_messageSource) ? e.GetMessageText(in_messageSource, in_locale)
                                                 : e.ToString();
        }
        catch (const std::exception& e)
        {
            return vireo_wstring(std::string(e.what()));
        }
        catch (const std::string& e)
        {
            return vireo_wstring(e);
        }
        catch (const std::wstring& e)
        {
            return vireo_wstring(e);
        }
        catch (const vireo_wstring& e)
        {
            return e;
        }
        catch (const LocalizableString& e)
        {
            return (nullptr != in_messageSource) ? e.GetLocalizedString(*in_messageSource, in_locale)
                                                 : e.GetStringForLogging();
        }
        catch (const char* e)
        {
            return vireo_wstring(e);
        }
        catch (const wchar_t* e)
        {
            return vireo_wstring(e);
        }
        catch (...)
        {
            return vireo_wstring(UNKNOWN_EXCEPTION_TEXT);
        }
    }

    vireo_wstring
    ErrorException::GetCurrentExceptionMessage(const SharedPtr<IMessageSource>& in_messageSource,
                                               const std::string& in_locale)
    {
        return GetCurrentExceptionMessage(in_messageSource.Get(), in_locale);
    }

    void ErrorException::LogCurrentException(ILogger* in_logger, const char* in_file,
                                             const char* in_namespace, const char* in_className,
                                             const char* in_functionName, int in_line)
    {
        // Returns before the exception is copied and formatted when tracing is off and there is no
        // logger with a level above LOG_FATAL.
        if (((nullptr == in_logger) || (in_logger->GetLogLevel() <= LOG_FATAL)) &&
            (0 == TraceLevel()))
        {
            return;
        }

        const ErrorException exception = GetCurrentExceptionAsErrorException(0);
        if (0 != TraceLevel())
        {
            ::Vireo::vireo_trace(1, in_functionName, in_file, in_line, "Exception: %s",
                                 exception.ToString().GetAsUTF8().c_str());
        }
        if (nullptr != in_logger)
        {
            in_logger->LogError(in_namespace, in_className, in_functionName, exception);
        }
    }

    // Exceptions start with this one const state and replace their pointer instead of writing to
    // it, so it can be shared. The local static is initialised once, even if several threads
    // arrive together.
    std::shared_ptr<const ErrorException::CopyOnWriteState> ErrorException::GetInitialState()
    {
        // The braces fill the fields by position: native code, what() text, message text,
        // parameters. The null message text is what tells Render that nothing has been rendered
        // yet.
        static const std::shared_ptr<const CopyOnWriteState> s_initialState =
            std::make_shared<const CopyOnWriteState>(
                CopyOnWriteState{0, std::string(), vireo_wstring(), std::vector<vireo_wstring>()});
        return s_initialState;
    }
} // namespace Support
} // namespace Vireo

using Vireo::Support::ErrorException;

// When *out_failed is false, the result is a strdup copy that the caller has to release with free;
// when it is true, the result is a static text that must not be freed. A caller that passes null
// for out_failed cannot tell the two apart.
const char* vireo_getCurrentExceptionMessageNoFail(bool* out_failed)
{
    static const char* const OUT_OF_MEMORY_TEXT =
        "Out-of-memory occurred in vireo_getCurrentExceptionMessageNoFail() while attempting to "
        "get exception message.";
    static const char* const NO_EXCEPTION_TEXT = "Unknown exception type.";
    static const char* const FAILED_TEXT =
        "Exception occurred in vireo_getCurrentExceptionMessageNoFail() while attempting to get "
        "exception message.";

    if (nullptr != out_failed)
    {
        *out_failed = false;
    }
    if (!std::current_exception())
    {
        // No handler is active (for example while the stack unwinds): there
        // is nothing to rethrow, and rethrowing would end the process.
        if (nullptr != out_failed)
        {
            *out_failed = true;
        }
        return NO_EXCEPTION_TEXT;
    }
    try
    {
        const std::string message = ErrorException::GetCurrentExceptionMessage().GetAsUTF8();
        // message ends with this block, so its text has to be copied to outlive the function.
        // strdup reports failure by null and not by an exception, and control then falls through
        // to the end.
        char* copy = strdup(message.c_str());
        if (nullptr != copy)
        {
            return copy;
        }
    }
    catch (const std::bad_alloc&)
    {
    }
    catch (...)
    {
        ::Vireo::Support::Impl::TraceCurrentException("vireo_getCurrentExceptionMessageNoFail",
                                                      __FILE__, __LINE__);
        if (nullptr != out_failed)
        {
            *out_failed = true;
        }
        return FAILED_TEXT;
    }
    if (nullptr != out_failed)
    {
        *out_failed = true;
    }
    // Reached when strdup returned null and when the empty handler caught std::bad_alloc.
    return OUT_OF_MEMORY_TEXT;
}
