#ifndef VIREO_RUR_INTERCEPTINGWARNINGLISTENER_H
#define VIREO_RUR_INTERCEPTINGWARNINGLISTENER_H

#include <string>
#include <vector>

#include "Support/CriticalSection.h"
#include "Support/ErrorException.h"
#include "Support/IWarningListener.h"

namespace Vireo
{
namespace RUR
{
    class IStatement;

    // The locale answered while no batch runs; built when the library loads.
    extern const std::string g_defaultLocale;

    // Stands between a statement and its diagnostics while a batch runs:
    // warnings pass straight through, errors are kept back so that they can
    // be given to the text that raised them. Detached it forwards
    // everything to the statement's current listener.
    //
    // Every operation runs under the listener's lock, including the call it
    // forwards: the wrapped listener must not call back into this one.
    class InterceptingWarningListener : public Support::IWarningListener
    {
    public:
        // in_statement owns the listener.
        explicit InterceptingWarningListener(IStatement& in_statement);

        ~InterceptingWarningListener() override;

        // Becomes the statement's listener and wraps the one it had, which
        // must exist.
        void Attach();

        // Hands the errors still kept back to the wrapped listener, last
        // first, and registers it with the statement again.
        void Detach();

        // The lock of the outcome decisions of the batch.
        const Support::CriticalSection& GetCriticalSection() const { return m_criticalSection; }

        // Under GetCriticalSection(): the errors kept back for the current
        // text.
        std::vector<Support::ErrorException>& GetErrors() { return m_errors; }

        // Under GetCriticalSection(): posts the errors kept back to the
        // wrapped listener, the last one first.
        void RepostErrors();

        const std::string& GetLocale() const override;

        void PostError(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                       const Support::vireo_wstring& in_msgKey,
                       const std::vector<Support::vireo_wstring>& in_msgParams,
                       vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;

        void PostError(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                       const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                       vireo_int32 in_colNum) override;

        void PostError(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                       const Support::vireo_wstring& in_msgKey,
                       const std::vector<Support::vireo_wstring>& in_msgParams,
                       vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;

        void PostError(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                       const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                       vireo_int32 in_colNum) override;

        void PostError(const Support::ErrorException& in_exception) override;

        void PostPreformattedError(Support::DiagState in_stateKey, vireo_int32 in_nativeErrorCode,
                                   const Support::vireo_wstring& in_msgText,
                                   vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;

        void PostPreformattedError(const Support::SQLState& in_sqlState,
                                   vireo_int32 in_nativeErrorCode,
                                   const Support::vireo_wstring& in_msgText,
                                   vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;

        void PostPreformattedWarning(Support::DiagState in_stateKey, vireo_int32 in_nativeErrorCode,
                                     const Support::vireo_wstring& in_msgText,
                                     vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;

        void PostPreformattedWarning(const Support::SQLState& in_sqlState,
                                     vireo_int32 in_nativeErrorCode,
                                     const Support::vireo_wstring& in_msgText,
                                     vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;

        void PostWarning(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                         const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                         vireo_int32 in_colNum) override;

        void PostWarning(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                         const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                         vireo_int32 in_colNum) override;

        void PostWarning(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                         const Support::vireo_wstring& in_msgKey,
                         const std::vector<Support::vireo_wstring>& in_msgParams,
                         vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;

        void PostWarning(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                         const Support::vireo_wstring& in_msgKey,
                         const std::vector<Support::vireo_wstring>& in_msgParams,
                         vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;

        void PostWarning(const Support::ErrorException& in_exception,
                         Support::DiagState in_stateKey) override;

        void PostWarning(const Support::ErrorException& in_exception,
                         const Support::SQLState& in_sqlState) override;

        // Changing the locale during a batch is an assertion failure; the
        // locale itself is never changed through this listener.
        void SetLocale(const std::string& in_locale) override;

    private:
        InterceptingWarningListener(const InterceptingWarningListener&) = delete;
        InterceptingWarningListener& operator=(const InterceptingWarningListener&) = delete;

        // Under the lock: where warnings and, detached, errors go.
        Support::IWarningListener* GetTarget() const;

        // Under the lock: keeps the error back when attached, else forwards
        // it.
        void InterceptError(const Support::ErrorException& in_error);

        IStatement& m_statement;
        Support::IWarningListener* m_wrapped;
        std::vector<Support::ErrorException> m_errors;
        Support::CriticalSection m_criticalSection;
    };
}
}

#endif
