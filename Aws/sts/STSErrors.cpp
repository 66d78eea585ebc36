#include <aws/sts/STSErrors.h>

#include <aws/core/client/AWSErrorMarshaller.h>

namespace Aws
{
namespace STS
{
    namespace STSErrorMapper
    {
        namespace
        {
            constexpr Client::ServiceErrorName NAMES[] = {
                {"ExpiredTokenException", static_cast<int>(STSErrors::EXPIRED_TOKEN), false},
                {"IDPCommunicationError", static_cast<int>(STSErrors::IDP_COMMUNICATION_ERROR), true},
                {"IDPRejectedClaim", static_cast<int>(STSErrors::IDP_REJECTED_CLAIM), false},
                {"InvalidIdentityToken", static_cast<int>(STSErrors::INVALID_IDENTITY_TOKEN), false},
                {"MalformedPolicyDocument", static_cast<int>(STSErrors::MALFORMED_POLICY_DOCUMENT), false},
                {"PackedPolicyTooLarge", static_cast<int>(STSErrors::PACKED_POLICY_TOO_LARGE), false},
                {"RegionDisabledException", static_cast<int>(STSErrors::REGION_DISABLED), false},
            };
        }

        Client::AWSError<Client::CoreErrors> GetErrorForName(const char* in_name)
        {
            return Client::FindServiceErrorByName(in_name, NAMES);
        }
    }
}
}
