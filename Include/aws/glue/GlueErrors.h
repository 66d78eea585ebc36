#pragma once

#include <aws/core/client/AWSError.h>

namespace Aws
{
namespace Glue
{
    // The core values, then the service's own names in alphabetical order.
    enum class GlueErrors
    {
        AWS_CORE_ERROR_VALUES
        ENTITY_NOT_FOUND = 129,
        INTERNAL_SERVICE = 130,
        INVALID_INPUT = 131,
        OPERATION_TIMEOUT = 132
    };

    // The error side of every outcome; a core error converts keeping all of it.
    class GlueError : public Client::AWSError<GlueErrors>
    {
    public:
        GlueError() = default;
        GlueError(const Client::AWSError<Client::CoreErrors>& in_error) : AWSError<GlueErrors>(in_error) {}
        GlueError(const Client::AWSError<GlueErrors>& in_error) : AWSError<GlueErrors>(in_error) {}
    };

    namespace GlueErrorMapper
    {
        // The service's own name, else the core table's.
        Client::AWSError<Client::CoreErrors> GetErrorForName(const char* in_name);
    }
}
}
