#ifndef VIREO_SUPPORT_ERROREXCEPTION_H
#define VIREO_SUPPORT_ERROREXCEPTION_H

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Support/DiagState.h"
#include "Support/LocalizableDiagnostic.h"

namespace Vireo
{
namespace Support
{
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

        // The language-neutral text for logs.
        vireo_wstring ToString() const;

        // Never throws.
        const char* what() const noexcept override;

        // Helpers for the exception in flight; call only inside a catch
        // handler.
        static LocalizableDiagnostic GetCurrentExceptionLocalizableDiagnostic(
            int in_nativeErrorCode);

        static ErrorException GetCurrentExceptionAsErrorException(int in_nativeErrorCode);

        static vireo_wstring GetCurrentExceptionMessage();

    private:
        struct CopyOnWriteState
        {
            int m_nativeErrorCode;
            std::string m_whatText; // UTF-8; empty until computed
            vireo_wstring m_messageText; // null until rendered
            std::vector<vireo_wstring> m_messageParams;
        };

        static std::shared_ptr<const CopyOnWriteState> GetInitialState();

        DiagState m_stateKey;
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
