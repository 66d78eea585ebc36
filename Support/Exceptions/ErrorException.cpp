#include "Support/ErrorException.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "LoggingText.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const char* const WHAT_FAILED_TEXT =
            "Failed to generate message for std::exception::what().";
        const wchar_t* const UNKNOWN_EXCEPTION_TEXT = L"Unknown exception type.";
    } // namespace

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

    ErrorException::ErrorException(const ErrorException& in_other,
                                   const LocalizableDiagnostic& in_diagnostic) :
        std::exception(in_other),
        m_stateKey(in_other.m_stateKey),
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

    ErrorException ErrorException::CreateGeneralException(const vireo_wstring& in_text,
                                                          int in_nativeErrorCode)
    {
        return ErrorException(true, DIAG_GENERAL_ERROR, in_nativeErrorCode, in_text, -1, -1);
    }

    vireo_int32 ErrorException::GetComponentId() const
    {
        return m_diagnostic.GetComponentID();
    }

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

    const vireo_wstring& ErrorException::GetMessageKeyOrText() const
    {
        return m_state->m_messageText.IsNull() ? m_diagnostic.GetMessageKey()
                                               : m_state->m_messageText;
    }

    void ErrorException::GetMessageKeyOrText(vireo_wstring& out_keyOrText) const
    {
        out_keyOrText = GetMessageKeyOrText();
    }

    bool ErrorException::HasPreformattedMessage() const
    {
        return !m_state->m_messageText.IsNull() || m_diagnostic.IsPreFormatted();
    }

    bool ErrorException::HasMessageParams() const
    {
        return !m_diagnostic.GetMessageParameters().empty();
    }

    const std::vector<vireo_wstring>& ErrorException::GetMessageParams() const
    {
        const std::vector<LocalizableString>& params = m_diagnostic.GetMessageParameters();
        if (m_state->m_messageParams.empty() && !params.empty())
        {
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
        if (-1 == m_rowNum)
        {
            LoggingText::AppendAscii(text, "UNKNOWN");
        }
        else
        {
            LoggingText::AppendNumber(text, m_rowNum);
        }
        LoggingText::AppendAscii(text, " ColumnNumber=");
        if (-1 == m_colNum)
        {
            LoggingText::AppendAscii(text, "UNKNOWN");
        }
        else
        {
            LoggingText::AppendNumber(text, m_colNum);
        }
        LoggingText::AppendAscii(text, " DiagState=");
        LoggingText::AppendNumber(text, m_stateKey);
        LoggingText::AppendAscii(text, "}");
        return LoggingText::ToWString(text);
    }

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
            return WHAT_FAILED_TEXT;
        }
    }

    LocalizableDiagnostic
    ErrorException::GetCurrentExceptionLocalizableDiagnostic(int in_nativeErrorCode)
    {
        try
        {
            throw;
        }
        catch (const ErrorException& e)
        {
            return e.GetLocalizableDiagnostic();
        }
        catch (const LocalizableDiagnostic& e)
        {
            return e;
        }
        catch (const LocalizableString& e)
        {
            std::vector<LocalizableString> params(1, e);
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
            return ErrorException(DIAG_GENERAL_ERROR,
                                  GetCurrentExceptionLocalizableDiagnostic(in_nativeErrorCode), -1,
                                  -1);
        }
    }

    vireo_wstring ErrorException::GetCurrentExceptionMessage()
    {
        try
        {
            throw;
        }
        catch (const ErrorException& e)
        {
            return e.ToString();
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
            return e.GetStringForLogging();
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

    std::shared_ptr<const ErrorException::CopyOnWriteState> ErrorException::GetInitialState()
    {
        static const std::shared_ptr<const CopyOnWriteState> s_initialState =
            std::make_shared<const CopyOnWriteState>(
                CopyOnWriteState{0, std::string(), vireo_wstring(), std::vector<vireo_wstring>()});
        return s_initialState;
    }
} // namespace Support
} // namespace Vireo

using Vireo::Support::ErrorException;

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
        if (::Vireo::vireo_trace_mode)
        {
            try
            {
                const std::string text =
                    ErrorException::GetCurrentExceptionAsErrorException(0).ToString().GetAsUTF8();
                ::Vireo::vireo_trace(1, "vireo_getCurrentExceptionMessageNoFail", __FILE__,
                                     __LINE__, "Exception: %s", text.c_str());
            }
            catch (...)
            {
                ::Vireo::vireo_trace(1, "vireo_getCurrentExceptionMessageNoFail", __FILE__,
                                     __LINE__, "%s",
                                     "VIREO_ERROR_TRACE(ErrorException::"
                                     "GetCurrentExceptionAsErrorException()) threw!");
            }
        }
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
    return OUT_OF_MEMORY_TEXT;
}
