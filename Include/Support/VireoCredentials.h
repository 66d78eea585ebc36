#ifndef VIREO_SUPPORT_VIREOCREDENTIALS_H
#define VIREO_SUPPORT_VIREOCREDENTIALS_H

#include "Support/GSSAPIWrapper.h"
#include "Support/ICredentials.h"

namespace Vireo
{
namespace Support
{
    class ILogger;

    // Credentials over GSS-API. Borrows the logger and the wrapper.
    class VireoCredentials : public ICredentials
    {
    public:
        VireoCredentials(ILogger* in_log, GSSAPIWrapper* in_wrapper) :
            m_log(in_log),
            m_wrapper(in_wrapper)
        {
        }

        ~VireoCredentials() override = default;

        // The handles stay owned by the credentials.
        virtual gss_cred_id_t GetCredentialHandle() = 0;

        virtual gss_cred_id_t GetCredentialHandle(const vireo_wstring& in_principal) = 0;

    protected:
        ILogger* m_log;
        GSSAPIWrapper* m_wrapper;

    private:
        VireoCredentials(const VireoCredentials&) = delete;
        VireoCredentials& operator=(const VireoCredentials&) = delete;
    };
}
}

#endif
