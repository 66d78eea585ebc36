// The one place where the service client obtains its credentials.

#include "Vozoro/TQClient.h"

#include "DriverIamSupport/IAMFactory.h"
#include "Vozoro/VozoroSettings.h"

namespace Vireo
{
namespace Vozoro
{
    std::shared_ptr<Aws::Auth::AWSCredentialsProvider> TQClient::CreateCredentialsProvider(
        const VozoroSettings& in_settings, Support::ILogger& in_log)
    {
        return DriverIamSupport::IAMFactory::CreateCredentialsProvider(in_settings, in_log);
    }
}
}
