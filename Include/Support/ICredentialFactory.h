#ifndef VIREO_SUPPORT_ICREDENTIALFACTORY_H
#define VIREO_SUPPORT_ICREDENTIALFACTORY_H

#include "Support/AutoArrayPtr.h"
#include "Support/AutoPtr.h"
#include "Support/ICredentials.h"

namespace Vireo
{
namespace Support
{
    // Hands out the current user's credentials and runs the accepting side
    // of an exchange with a client.
    class ICredentialFactory
    {
    public:
        virtual ~ICredentialFactory() = default;

        // New credentials of the current user, owned by the caller; nothing
        // is acquired before they are used.
        virtual AutoPtr<ICredentials> GetLocalCredentials() = 0;

        // One step of accepting a client: consumes the client's token and
        // puts the reply to send back in out_token (empty: nothing to send).
        // Null while the exchange goes on; the client's credentials, owned by
        // the caller, once it is complete.
        virtual AutoPtr<ICredentials> GetAuthenticatedCredentials(
            AutoArrayPtr<unsigned char> in_token, AutoArrayPtr<unsigned char>& out_token) = 0;
    };
}
}

#endif
