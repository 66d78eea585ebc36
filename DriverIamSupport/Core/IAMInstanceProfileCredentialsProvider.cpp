#include "DriverIamSupport/IAMInstanceProfileCredentialsProvider.h"

#include <utility>

#include "DriverIamSupport/IAMUtils.h"

namespace Vireo
{
namespace DriverIamSupport
{
    IAMInstanceProfileCredentialsProvider::IAMInstanceProfileCredentialsProvider(
        long in_refreshRateMs, std::shared_ptr<Aws::Client::CallDeadline> in_deadline) :
        Aws::Auth::InstanceProfileCredentialsProvider(in_refreshRateMs, std::move(in_deadline))
    {
    }

    Aws::Auth::AWSCredentials IAMInstanceProfileCredentialsProvider::GetAWSCredentials()
    {
        const Aws::Auth::AWSCredentials credentials = InstanceProfileCredentialsProvider::GetAWSCredentials();
        if (credentials.IsEmpty())
        {
            IAMUtils::ThrowConnectionError(GetLoadFailure());
        }
        return credentials;
    }
}
}
