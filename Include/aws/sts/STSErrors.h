#pragma once

#include <aws/core/client/AWSError.h>

namespace Aws
{
namespace STS
{
    // The core values, then the service's own names in alphabetical order.
    enum class STSErrors
    {
        AWS_CORE_ERROR_VALUES
        EXPIRED_TOKEN = 129,
        IDP_COMMUNICATION_ERROR = 130,
        IDP_REJECTED_CLAIM = 131,
        INVALID_IDENTITY_TOKEN = 132,
        MALFORMED_POLICY_DOCUMENT = 133,
        PACKED_POLICY_TOO_LARGE = 134,
        REGION_DISABLED = 135
    };

    // The error side of every outcome; a core error converts keeping all of it.
    class STSError : public Client::AWSError<STSErrors>
    {
    public:
        STSError() = default;
        STSError(const Client::AWSError<Client::CoreErrors>& in_error) : AWSError<STSErrors>(in_error) {}
        STSError(const Client::AWSError<STSErrors>& in_error) : AWSError<STSErrors>(in_error) {}
    };

    namespace STSErrorMapper
    {
        // The service's own name, else the core table's.
        Client::AWSError<Client::CoreErrors> GetErrorForName(const char* in_name);
    }
}
}
