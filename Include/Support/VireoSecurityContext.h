#ifndef VIREO_SUPPORT_VIREOSECURITYCONTEXT_H
#define VIREO_SUPPORT_VIREOSECURITYCONTEXT_H

#include "Support/GSSAPIWrapper.h"
#include "Support/ISecurityContext.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ILogger;

    // The client side of one Kerberos authentication over GSS-API. Mutual
    // authentication is requested unless switched off before the first
    // token, and a context that asked for it is refused when the service
    // did not prove itself. The exchange is complete only when GSS-API says
    // so; a step that needs a reply but has nothing to send is refused.
    // Failures throw "IntegratedSecurityAuthFailed" after an error log line.
    //
    // Borrows the logger, the wrapper and the credential handle (whose
    // credentials must outlive it); owns the target name and the context.
    // Used by one thread at a time.
    class VireoSecurityContext : public ISecurityContext
    {
    public:
        // Imports in_targetPrincipal, the service principal.
        VireoSecurityContext(ILogger* in_log, GSSAPIWrapper* in_wrapper,
                             gss_cred_id_t in_credentials, const vireo_wstring& in_targetPrincipal);

        ~VireoSecurityContext() override;

        AutoArrayPtr<unsigned char> GetToken() override;

        AutoArrayPtr<unsigned char> UpdateToken(AutoArrayPtr<unsigned char> in_token) override;

        // Both setters throw "SecurityContextInProgress" once the exchange
        // has begun, the flag unchanged.
        void SetRequestMutualAuthentication(bool in_request) override;

        bool GetRequestMutualAuthentication() const override;

        void SetRequestDelegation(bool in_request) override;

        bool GetRequestDelegation() const override;

        bool IsEstablished() const override;

    private:
        VireoSecurityContext(const VireoSecurityContext&) = delete;
        VireoSecurityContext& operator=(const VireoSecurityContext&) = delete;

        void CheckNotStarted() const;

        // Logs and throws "IntegratedSecurityAuthFailed" with in_reason.
        [[noreturn]] void Refuse(const char* in_reason) const;

        ILogger* m_log;
        GSSAPIWrapper* m_wrapper;
        gss_cred_id_t m_credentials;
        gss_name_t m_targetName;
        gss_ctx_id_t m_context;
        bool m_requestMutualAuthentication;
        bool m_requestDelegation;
        bool m_isEstablished;
    };
}
}

#endif
