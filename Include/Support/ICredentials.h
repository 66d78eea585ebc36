#ifndef VIREO_SUPPORT_ICREDENTIALS_H
#define VIREO_SUPPORT_ICREDENTIALS_H

#include "Support/AutoPtr.h"
#include "Support/ISecurityContext.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // The credentials of one principal: the current user's own, or those of
    // a client that has just been authenticated.
    class ICredentials
    {
    public:
        // Work to be done under the credentials' identity.
        class PrivilegedAction
        {
        public:
            virtual ~PrivilegedAction() = default;

            virtual void Run() = 0;
        };

        virtual ~ICredentials() = default;

        // A new context for the target service principal, owned by the
        // caller; these credentials must outlive it.
        virtual AutoPtr<ISecurityContext> GetSecurityContext(
            const vireo_wstring& in_targetPrincipal) = 0;

        // The same, authenticating as in_userPrincipal.
        virtual AutoPtr<ISecurityContext> GetSecurityContext(
            const vireo_wstring& in_userPrincipal, const vireo_wstring& in_targetPrincipal) = 0;

        // The principal's display name.
        virtual vireo_wstring GetName() = 0;

        virtual void ExecuteAs(PrivilegedAction& in_action) = 0;
    };
}
}

#endif
