#include <aws/glue/GlueErrors.h>

#include <aws/core/client/AWSErrorMarshaller.h>

namespace Aws
{
namespace Glue
{
    namespace GlueErrorMapper
    {
        namespace
        {
            constexpr Client::ServiceErrorName NAMES[] = {
                {"EntityNotFoundException", static_cast<int>(GlueErrors::ENTITY_NOT_FOUND), false},
                {"InternalServiceException", static_cast<int>(GlueErrors::INTERNAL_SERVICE), true},
                {"InvalidInputException", static_cast<int>(GlueErrors::INVALID_INPUT), false},
                {"OperationTimeoutException", static_cast<int>(GlueErrors::OPERATION_TIMEOUT), true},
            };
        }

        Client::AWSError<Client::CoreErrors> GetErrorForName(const char* in_name)
        {
            return Client::FindServiceErrorByName(in_name, NAMES);
        }
    }
}
}
