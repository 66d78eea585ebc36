#ifndef VIREO_SUPPORT_VIREOSECURITY_H
#define VIREO_SUPPORT_VIREOSECURITY_H

#include "Support/AutoPtr.h"
#include "Support/ICredentialFactory.h"

namespace Vireo
{
namespace Support
{
    class GSSAPIWrapper;
    class ILogger;

    // The process-wide security service, installed by the shared start-up
    // after the thread pool and removed by its teardown. Owns the one
    // GSS-API wrapper; nothing is loaded before the first Kerberos call.
    // Factories made from it must not outlive it.
    class VireoSecurity
    {
    public:
        VireoSecurity();

        ~VireoSecurity();

        // A new factory over in_log (borrowed), owned by the caller.
        AutoPtr<ICredentialFactory> CreateCredentialFactory(ILogger* in_log);

    private:
        VireoSecurity(const VireoSecurity&) = delete;
        VireoSecurity& operator=(const VireoSecurity&) = delete;

        GSSAPIWrapper* m_wrapper;
    };
}
}

#endif
