#ifndef VIREO_DRIVERIAMSUPPORT_IAMOKTACREDENTIALSPROVIDER_H
#define VIREO_DRIVERIAMSUPPORT_IAMOKTACREDENTIALSPROVIDER_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DriverIamSupport/IAMSamlPluginCredentialsProvider.h"

namespace Vireo
{
namespace DriverIamSupport
{
    // Okta sign-in without a browser: the primary-authentication API gives a
    // one-time session token, which opens the application configured for AWS;
    // its page carries the SAML response. Multi-factor answers are refused.
    class IAMOktaCredentialsProvider : public IAMSamlPluginCredentialsProvider
    {
    public:
        IAMOktaCredentialsProvider(Support::ILogger* in_logger, const IAMConfiguration& in_configuration,
                                   const std::map<std::string, std::string>& in_arguments);

        ~IAMOktaCredentialsProvider() override;

        // The base fill, "app_id" when configured, and "app_name" (default
        // "voriri_aws"), URL-encoded once here.
        void InitArgumentsMap() override;

        // The SAML base's checks, then "app_id" must be present.
        void ValidateArgumentsMap() override;

        std::string GetSamlAssertion() override;

        // The session token of a successful sign-in; "" when the answer holds
        // none.
        std::string GetAuthSessionToken(const std::shared_ptr<IAMHttpClient>& in_client);
    };
}
}

#endif
