#pragma once

#include <aws/core/client/AWSError.h>

namespace Aws
{
namespace LakeFormation
{
    // The core values, then the service's own names in alphabetical order.
    enum class LakeFormationErrors
    {
        AWS_CORE_ERROR_VALUES
        ENTITY_NOT_FOUND = 129,
        INTERNAL_SERVICE = 130,
        INVALID_INPUT = 131,
        OPERATION_TIMEOUT = 132
    };

    // The error side of every outcome; a core error converts keeping all of it.
    class LakeFormationError : public Client::AWSError<LakeFormationErrors>
    {
    public:
        LakeFormationError() = default;
        LakeFormationError(const Client::AWSError<Client::CoreErrors>& in_error) : AWSError<LakeFormationErrors>(in_error) {}
        LakeFormationError(const Client::AWSError<LakeFormationErrors>& in_error) : AWSError<LakeFormationErrors>(in_error) {}
    };

    namespace LakeFormationErrorMapper
    {
        // The service's own name, else the core table's.
        Client::AWSError<Client::CoreErrors> GetErrorForName(const char* in_name);
    }
}
}
