#pragma once

#include <aws/core/client/AWSError.h>

namespace Aws
{
namespace Vozoro
{
    // The core values, then the service's own names in alphabetical order.
    enum class VozoroErrors
    {
        AWS_CORE_ERROR_VALUES
        INTERNAL_SERVER = 129,
        INVALID_REQUEST = 130,
        METADATA = 131,
        TOO_MANY_REQUESTS = 133
    };

    // The error side of every outcome; a core error converts keeping all of it.
    class VozoroError : public Client::AWSError<VozoroErrors>
    {
    public:
        VozoroError() = default;
        VozoroError(const Client::AWSError<Client::CoreErrors>& in_error) : AWSError<VozoroErrors>(in_error) {}
        VozoroError(const Client::AWSError<VozoroErrors>& in_error) : AWSError<VozoroErrors>(in_error) {}
    };

    namespace VozoroErrorMapper
    {
        // The service's own name, else the core table's.
        Client::AWSError<Client::CoreErrors> GetErrorForName(const char* in_name);
    }
}
}
