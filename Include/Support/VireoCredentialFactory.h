#ifndef VIREO_SUPPORT_VIREOCREDENTIALFACTORY_H
#define VIREO_SUPPORT_VIREOCREDENTIALFACTORY_H

#include "Support/AutoPtr.h"
#include "Support/GSSAPIWrapper.h"
#include "Support/ICredentialFactory.h"
#include "Support/VireoLocalCredentials.h"

namespace Vireo
{
namespace Support
{
    class ILogger;

    // Kerberos credentials over GSS-API. Runs at most one accepting exchange
    // at a time; its accepting credentials are acquired on the first accept
    // and kept. A failing step throws "IntegratedSecurityAuthFailed" (or
    // "FailedToAcquireCredentials") after an error log line. Borrows the
    // logger and the wrapper; used by one thread at a time.
    class VireoCredentialFactory : public ICredentialFactory
    {
    public:
        VireoCredentialFactory(ILogger* in_log, GSSAPIWrapper* in_wrapper);

        // Deletes an exchange under way.
        ~VireoCredentialFactory() override;

        AutoPtr<ICredentials> GetLocalCredentials() override;

        AutoPtr<ICredentials> GetAuthenticatedCredentials(
            AutoArrayPtr<unsigned char> in_token, AutoArrayPtr<unsigned char>& out_token) override;

    private:
        VireoCredentialFactory(const VireoCredentialFactory&) = delete;
        VireoCredentialFactory& operator=(const VireoCredentialFactory&) = delete;

        ILogger* m_log;
        GSSAPIWrapper* m_wrapper;
        AutoPtr<VireoLocalCredentials> m_acceptingCredentials;
        gss_ctx_id_t m_acceptContext;
    };
}
}

#endif
