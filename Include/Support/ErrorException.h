#ifndef VIREO_SUPPORT_ERROREXCEPTION_H
#define VIREO_SUPPORT_ERROREXCEPTION_H

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Support/DiagState.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/SQLState.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
    class IMessageSource;

    // The row and column of a diagnostic that has none, or whose row is not
    // known.
    const vireo_int32 NO_ROW_NUMBER = -1;
    const vireo_int32 NO_COLUMN_NUMBER = -1;
    const vireo_int32 ROW_NUMBER_UNKNOWN = -2;

    // The one error type of the driver. It carries what is needed to render
    // a message (state, diagnostic, row, column), not the message itself;
    // texts computed from it are cached in an immutable state object that
    // copies share until one of them computes a new text.
    class ErrorException : public std::exception
    {
    public:
        // A preformatted message; the bool only selects this form.
        ErrorException(bool in_isPreformatted, DiagState in_stateKey, int in_nativeErrorCode,
                       const vireo_wstring& in_messageText, vireo_int32 in_rowNum = -1,
                       vireo_int32 in_colNum = -1);

        ErrorException(DiagState in_stateKey, vireo_int32 in_componentId,
                       const vireo_wstring& in_msgKey,
                       const std::vector<vireo_wstring>& in_msgParams, vireo_int32 in_rowNum = -1,
                       vireo_int32 in_colNum = -1);

        ErrorException(DiagState in_stateKey, vireo_int32 in_componentId,
                       const vireo_wstring& in_msgKey, vireo_int32 in_rowNum = -1,
                       vireo_int32 in_colNum = -1);

        ErrorException(DiagState in_stateKey, const LocalizableDiagnostic& in_diagnostic,
                       vireo_int32 in_rowNum, vireo_int32 in_colNum);

        // The forms with a custom SQLSTATE, which the application sees instead
        // of the state key's; the state key is DIAG_GENERAL_ERROR unless given.
        ErrorException(bool in_isPreformatted, const SQLState& in_customState,
                       int in_nativeErrorCode, const vireo_wstring& in_messageText,
                       vireo_int32 in_rowNum = -1, vireo_int32 in_colNum = -1);

        ErrorException(const SQLState& in_customState, vireo_int32 in_componentId,
                       const vireo_wstring& in_msgKey,
                       const std::vector<vireo_wstring>& in_msgParams, vireo_int32 in_rowNum = -1,
                       vireo_int32 in_colNum = -1);

        ErrorException(const SQLState& in_customState, vireo_int32 in_componentId,
                       const vireo_wstring& in_msgKey, vireo_int32 in_rowNum = -1,
                       vireo_int32 in_colNum = -1);

        ErrorException(const SQLState& in_customState, const LocalizableDiagnostic& in_diagnostic,
                       vireo_int32 in_rowNum, vireo_int32 in_colNum);

        // A preformatted message with both a state key and a custom SQLSTATE.
        ErrorException(DiagState in_stateKey, const SQLState& in_customState,
                       int in_nativeErrorCode, const vireo_wstring& in_messageText,
                       vireo_int32 in_rowNum, vireo_int32 in_colNum);

        ErrorException(DiagState in_stateKey, const SQLState& in_customState,
                       const LocalizableDiagnostic& in_diagnostic, vireo_int32 in_rowNum,
                       vireo_int32 in_colNum);

        // Re-raises another exception's state, row and column with a new
        // diagnostic; the text caches start empty.
        ErrorException(const ErrorException& in_other, const LocalizableDiagnostic& in_diagnostic);

        ErrorException(const ErrorException& in_other) = default;

        ErrorException& operator=(const ErrorException& in_other) = default;

        ~ErrorException() override;

        static ErrorException CreateGeneralException(const LocalizableDiagnostic& in_diagnostic);

        static ErrorException CreateGeneralException(const vireo_wstring& in_text,
                                                     int in_nativeErrorCode);

        DiagState GetStateKey() const
        {
            return m_stateKey;
        }

        void SetStateKey(DiagState in_stateKey)
        {
            m_stateKey = in_stateKey;
        }

        // Cleared when the exception has none.
        const SQLState& GetCustomState() const
        {
            return m_customState;
        }

        bool HasCustomState() const
        {
            return m_customState.IsSet();
        }

        const LocalizableDiagnostic& GetLocalizableDiagnostic() const
        {
            return m_diagnostic;
        }

        vireo_int32 GetComponentId() const;

        vireo_int32 GetRowNumber() const
        {
            return m_rowNum;
        }

        vireo_int32 GetColumnNumber() const
        {
            return m_colNum;
        }

        // Stored only when the current number is -1 or in_override is set.
        ErrorException& SetRowNumber(vireo_int32 in_rowNum, bool in_override);

        ErrorException& SetColumnNumber(vireo_int32 in_colNum, bool in_override);

        // The rendered message when one is cached, else the message key (the
        // text of a preformatted diagnostic).
        const vireo_wstring& GetMessageKeyOrText() const;

        void GetMessageKeyOrText(vireo_wstring& out_keyOrText) const;

        bool HasPreformattedMessage() const;

        bool HasMessageParams() const;

        // The logging forms of the diagnostic's parameters, computed once.
        const std::vector<vireo_wstring>& GetMessageParams() const;

        // The message in a locale, rendered once and cached: the first
        // rendering wins, whatever source or locale later calls pass. A null
        // source gives a fixed text with native error code -1.
        vireo_wstring GetMessageText(IMessageSource* in_messageSource,
                                     const std::string& in_locale) const;

        vireo_wstring GetMessageText(const SharedPtr<IMessageSource>& in_messageSource,
                                     const std::string& in_locale) const;

        // The native error code of the same rendering.
        int GetNativeErrorCode(IMessageSource* in_messageSource,
                               const std::string& in_locale) const;

        int GetNativeErrorCode(const SharedPtr<IMessageSource>& in_messageSource,
                               const std::string& in_locale) const;

        // The language-neutral text for logs.
        vireo_wstring ToString() const;

        // Never throws.
        const char* what() const noexcept override;

        // Helpers for the exception in flight; call only inside a catch
        // handler.
        static LocalizableDiagnostic GetCurrentExceptionLocalizableDiagnostic(
            int in_nativeErrorCode);

        static ErrorException GetCurrentExceptionAsErrorException(int in_nativeErrorCode);

        // Without a source an ErrorException gives its ToString form and a
        // localizable string its logging form.
        static vireo_wstring GetCurrentExceptionMessage();

        static vireo_wstring GetCurrentExceptionMessage(IMessageSource* in_messageSource,
                                                        const std::string& in_locale);

        static vireo_wstring GetCurrentExceptionMessage(
            const SharedPtr<IMessageSource>& in_messageSource, const std::string& in_locale);

        // Logs the exception in flight to the logger (may be null) and to the
        // process trace; nothing when neither would write it.
        static void LogCurrentException(ILogger* in_logger, const char* in_file,
                                        const char* in_namespace, const char* in_className,
                                        const char* in_functionName, int in_line);

    private:
        struct CopyOnWriteState
        {
            int m_nativeErrorCode;
            std::string m_whatText; // UTF-8; empty until computed
            vireo_wstring m_messageText; // null until rendered
            std::vector<vireo_wstring> m_messageParams;
        };

        static std::shared_ptr<const CopyOnWriteState> GetInitialState();

        // Renders the message unless one is cached, and repoints this
        // exception to a new state that holds it.
        void Render(IMessageSource* in_messageSource, const std::string& in_locale) const;

        DiagState m_stateKey;
        SQLState m_customState;
        LocalizableDiagnostic m_diagnostic;
        vireo_int32 m_rowNum;
        vireo_int32 m_colNum;
        mutable std::shared_ptr<const CopyOnWriteState> m_state;
    };
}
}

// The message of the exception in flight as a heap copy (release it with
// free()), or, when that cannot be made, a constant text and the failure
// flag set. Never throws.
const char* vireo_getCurrentExceptionMessageNoFail(bool* out_failed = nullptr);

#endif
