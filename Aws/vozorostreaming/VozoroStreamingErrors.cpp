#include <aws/vozorostreaming/VozoroStreamingErrors.h>

namespace Aws
{
namespace VozoroStreaming
{
    namespace VozoroStreamingErrorMapper
    {
        namespace
        {
            Client::AWSError<Client::CoreErrors> Service(VozoroStreamingErrors in_type, bool in_retryable)
            {
                return Client::AWSError<Client::CoreErrors>(static_cast<Client::CoreErrors>(in_type), in_retryable);
            }
        }

        Client::AWSError<Client::CoreErrors> GetErrorForName(const char* in_name)
        {
            const int hash = Utils::HashingUtils::HashString(in_name);
            if (hash == INTERNAL_SERVER_HASH)
            {
                // Retried as the query API's own InternalServerException is.
                return Service(VozoroStreamingErrors::INTERNAL_SERVER, true);
            }
            if (hash == TOO_MANY_REQUESTS_HASH)
            {
                return Service(VozoroStreamingErrors::TOO_MANY_REQUESTS, true);
            }
            if (hash == INVALID_REQUEST_HASH)
            {
                return Service(VozoroStreamingErrors::INVALID_REQUEST, false);
            }
            return Client::AWSError<Client::CoreErrors>(Client::CoreErrors::UNKNOWN, false);
        }
    }
}
}
