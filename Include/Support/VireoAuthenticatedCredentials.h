#ifndef VIREO_SUPPORT_VIREOAUTHENTICATEDCREDENTIALS_H
#define VIREO_SUPPORT_VIREOAUTHENTICATEDCREDENTIALS_H

#include "Support/VireoCredentials.h"

namespace Vireo
{
namespace Support
{
    // The credentials of a client whose context has just been accepted: they
    // only tell the client's name. Everything else throws
    // InvalidOperationException ("InvalidOperation"). Owns the context.
    class VireoAuthenticatedCredentials : public VireoCredentials
    {
    public:
        VireoAuthenticatedCredentials(ILogger* in_log, GSSAPIWrapper* in_wrapper,
                                      gss_ctx_id_t in_context);

        ~VireoAuthenticatedCredentials() override;

        gss_cred_id_t GetCredentialHandle() override;

        gss_cred_id_t GetCredentialHandle(const vireo_wstring& in_principal) override;

        AutoPtr<ISecurityContext> GetSecurityContext(
            const vireo_wstring& in_targetPrincipal) override;

        AutoPtr<ISecurityContext> GetSecurityContext(
            const vireo_wstring& in_userPrincipal, const vireo_wstring& in_targetPrincipal) override;

        // The display name of the context's initiator.
        vireo_wstring GetName() override;

        void ExecuteAs(PrivilegedAction& in_action) override;

    private:
        gss_ctx_id_t m_context;
    };
}
}

#endif
