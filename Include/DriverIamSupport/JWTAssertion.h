#ifndef VIREO_DRIVERIAMSUPPORT_JWTASSERTION_H
#define VIREO_DRIVERIAMSUPPORT_JWTASSERTION_H

#include <string>

namespace Vireo
{
namespace DriverIamSupport
{
    // One decoded web token, for the duration of one exchange. Every field is
    // a secret.
    struct JWTAssertion
    {
        // The first segment decoded: JSON text.
        std::string m_header;
        // The second segment decoded: the claims' JSON text.
        std::string m_payload;
        // The third segment as received, never decoded or verified.
        std::string m_signature;
    };
}
}

#endif
