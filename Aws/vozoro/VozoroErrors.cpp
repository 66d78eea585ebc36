#include <aws/vozoro/VozoroErrors.h>

#include <aws/core/client/AWSErrorMarshaller.h>

namespace Aws
{
namespace Vozoro
{
    namespace VozoroErrorMapper
    {
        namespace
        {
            constexpr Client::ServiceErrorName NAMES[] = {
                // A passing fault, as a 502 or 503 is: retried on every road.
                {"InternalServerException", static_cast<int>(VozoroErrors::INTERNAL_SERVER), true},
                {"InvalidRequestException", static_cast<int>(VozoroErrors::INVALID_REQUEST), false},
                {"MetadataException", static_cast<int>(VozoroErrors::METADATA), false},
                {"ResourceNotFoundException", static_cast<int>(VozoroErrors::RESOURCE_NOT_FOUND), false},
                {"TooManyRequestsException", static_cast<int>(VozoroErrors::TOO_MANY_REQUESTS), true},
            };
        }

        Client::AWSError<Client::CoreErrors> GetErrorForName(const char* in_name)
        {
            return Client::FindServiceErrorByName(in_name, NAMES);
        }
    }
}
}
