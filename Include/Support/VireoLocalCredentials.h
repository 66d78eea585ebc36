#ifndef VIREO_SUPPORT_VIREOLOCALCREDENTIALS_H
#define VIREO_SUPPORT_VIREOLOCALCREDENTIALS_H

#include <map>

#include "Support/VireoCredentials.h"

namespace Vireo
{
namespace Support
{
    // The current user's own Kerberos credentials, for initiating contexts
    // or, with in_isAcceptor, for accepting them. Acquired on first use: the
    // default principal once, and each named principal once per name
    // compared without regard to case; a default whose display name is
    // already cached reuses that handle. Failures throw
    // "FailedToAcquireCredentials" or "FailedToGetUsername" after an error
    // log line, with nothing cached, so they can be asked again.
    //
    // Owns every handle it acquired; contexts made from it borrow them and
    // must not outlive it. Used by one thread at a time.
    class VireoLocalCredentials : public VireoCredentials
    {
    public:
        VireoLocalCredentials(ILogger* in_log, GSSAPIWrapper* in_wrapper, bool in_isAcceptor);

        ~VireoLocalCredentials() override;

        gss_cred_id_t GetCredentialHandle() override;

        gss_cred_id_t GetCredentialHandle(const vireo_wstring& in_principal) override;

        AutoPtr<ISecurityContext> GetSecurityContext(
            const vireo_wstring& in_targetPrincipal) override;

        AutoPtr<ISecurityContext> GetSecurityContext(
            const vireo_wstring& in_userPrincipal, const vireo_wstring& in_targetPrincipal) override;

        vireo_wstring GetName() override;

        // The process already runs as this user: the action runs directly.
        void ExecuteAs(PrivilegedAction& in_action) override;

        // The display name of the principal of in_handle.
        virtual vireo_wstring GetName(gss_cred_id_t in_handle);

    private:
        typedef std::map<vireo_wstring, gss_cred_id_t, vireo_wstring::CaseInsensitiveComparator>
            HandleMap;

        // A null in_principal means the default principal.
        gss_cred_id_t DelayAcquireCredentials(const vireo_wstring& in_principal);

        // Adds a handle just acquired; the handle is released should that
        // fail.
        void Cache(const vireo_wstring& in_name, gss_cred_id_t in_handle);

        void Release(gss_cred_id_t in_handle);

        const bool m_isAcceptor;
        gss_cred_id_t m_defaultCredentialHandle;
        HandleMap m_handles;
    };
}
}

#endif
