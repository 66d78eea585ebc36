// The one place where the service client obtains its credentials.

#include "Vozoro/TQClient.h"

#include <aws/core/auth/AWSCredentialsProviderChain.h>

#include "RUR/RURExceptionUtilities.h"
#include "Vozoro/VozoroSettings.h"

namespace Vireo
{
namespace Vozoro
{
    std::shared_ptr<Aws::Auth::AWSCredentialsProvider> TQClient::CreateCredentialsProvider(
        const VozoroSettings& in_settings, Support::ILogger&)
    {
        // Static keys and the default chain; the other kinds arrive with the
        // credentials factory of the identity layer, and until then are refused
        // rather than answered with the wrong credentials.
        switch (in_settings.m_authType)
        {
            case 0:
                return std::make_shared<Aws::Auth::DefaultAWSCredentialsProviderChain>();
            case 1:
                return std::make_shared<Aws::Auth::SimpleAWSCredentialsProvider>(
                    in_settings.m_accessId, in_settings.m_secretKey, in_settings.m_sessionToken);
            default:
                RUR::RURExceptionUtilities::RURThrowFunctionNotSupportedException();
        }
    }
}
}
