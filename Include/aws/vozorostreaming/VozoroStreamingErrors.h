#pragma once

#include <aws/core/client/AWSError.h>
#include <aws/core/utils/HashingUtils.h>

namespace Aws
{
namespace VozoroStreaming
{
    // The core values, then the service's own names.
    enum class VozoroStreamingErrors
    {
        AWS_CORE_ERROR_VALUES
        INTERNAL_SERVER = 129,
        INVALID_REQUEST = 130,
        TOO_MANY_REQUESTS = 131
    };

    // The error side of every outcome; a core error converts keeping all of it.
    class VozoroStreamingError : public Client::AWSError<VozoroStreamingErrors>
    {
    public:
        VozoroStreamingError() = default;
        VozoroStreamingError(const Client::AWSError<Client::CoreErrors>& in_error)
            : AWSError<VozoroStreamingErrors>(in_error)
        {
        }
        VozoroStreamingError(const Client::AWSError<VozoroStreamingErrors>& in_error)
            : AWSError<VozoroStreamingErrors>(in_error)
        {
        }

        // The modelled error built from the JSON payload.
        template <typename T>
        T GetModeledError() const
        {
            return T(GetJsonPayload());
        }
    };

    namespace VozoroStreamingErrorMapper
    {
        // Constant-initialised: ready before any client is built.
        constexpr int INTERNAL_SERVER_HASH = Utils::HashingUtils::HashString("InternalServerException");
        constexpr int TOO_MANY_REQUESTS_HASH = Utils::HashingUtils::HashString("TooManyRequestsException");
        constexpr int INVALID_REQUEST_HASH = Utils::HashingUtils::HashString("InvalidRequestException");

        // The service's three names by their hash, else UNKNOWN.
        Client::AWSError<Client::CoreErrors> GetErrorForName(const char* in_name);
    }
}
}
