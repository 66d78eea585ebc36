#ifndef VIREO_SUPPORT_ISECURITYCONTEXT_H
#define VIREO_SUPPORT_ISECURITYCONTEXT_H

#include "Support/AutoArrayPtr.h"

namespace Vireo
{
namespace Support
{
    // The initiating side of one authentication with a service. The caller
    // carries the tokens: it sends what GetToken and UpdateToken return (an
    // empty array means nothing to send) and hands each reply of the service
    // to UpdateToken until IsEstablished. The request flags may change only
    // before the first token.
    class ISecurityContext
    {
    public:
        virtual ~ISecurityContext() = default;

        // The first token for the service.
        virtual AutoArrayPtr<unsigned char> GetToken() = 0;

        // Consumes the service's reply and gives the next token.
        virtual AutoArrayPtr<unsigned char> UpdateToken(AutoArrayPtr<unsigned char> in_token) = 0;

        virtual void SetRequestMutualAuthentication(bool in_request) = 0;

        virtual bool GetRequestMutualAuthentication() const = 0;

        virtual void SetRequestDelegation(bool in_request) = 0;

        virtual bool GetRequestDelegation() const = 0;

        // Whether the exchange is complete: the service is authenticated (and
        // has authenticated the client, when asked) and nothing more will
        // come back from it.
        virtual bool IsEstablished() const = 0;
    };
}
}

#endif
