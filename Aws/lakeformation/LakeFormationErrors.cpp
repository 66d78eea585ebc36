#include <aws/lakeformation/LakeFormationErrors.h>

#include <aws/core/client/AWSErrorMarshaller.h>

namespace Aws
{
namespace LakeFormation
{
    namespace LakeFormationErrorMapper
    {
        namespace
        {
            constexpr Client::ServiceErrorName NAMES[] = {
                {"EntityNotFoundException", static_cast<int>(LakeFormationErrors::ENTITY_NOT_FOUND), false},
                {"InternalServiceException", static_cast<int>(LakeFormationErrors::INTERNAL_SERVICE), true},
                {"InvalidInputException", static_cast<int>(LakeFormationErrors::INVALID_INPUT), false},
                {"OperationTimeoutException", static_cast<int>(LakeFormationErrors::OPERATION_TIMEOUT), true},
            };
        }

        Client::AWSError<Client::CoreErrors> GetErrorForName(const char* in_name)
        {
            return Client::FindServiceErrorByName(in_name, NAMES);
        }
    }
}
}
