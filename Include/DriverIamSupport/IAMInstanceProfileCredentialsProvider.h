#ifndef VIREO_DRIVERIAMSUPPORT_IAMINSTANCEPROFILECREDENTIALSPROVIDER_H
#define VIREO_DRIVERIAMSUPPORT_IAMINSTANCEPROFILECREDENTIALSPROVIDER_H

#include <aws/core/auth/AWSCredentialsProvider.h>

#include <memory>

namespace Vireo
{
namespace DriverIamSupport
{
    // The instance profile's credentials as a connection uses them: where the
    // instance metadata gives none (silent, refusing, no role), asking for
    // credentials raises the connection error with the reason instead of
    // handing empty credentials on, which would send the service's requests
    // unsigned.
    class IAMInstanceProfileCredentialsProvider : public Aws::Auth::InstanceProfileCredentialsProvider
    {
    public:
        IAMInstanceProfileCredentialsProvider(long in_refreshRateMs,
                                              std::shared_ptr<Aws::Client::CallDeadline> in_deadline);

        Aws::Auth::AWSCredentials GetAWSCredentials() override;
    };
}
}

#endif
