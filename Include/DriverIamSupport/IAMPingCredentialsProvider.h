#ifndef VIREO_DRIVERIAMSUPPORT_IAMPINGCREDENTIALSPROVIDER_H
#define VIREO_DRIVERIAMSUPPORT_IAMPINGCREDENTIALSPROVIDER_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DriverIamSupport/IAMSamlPluginCredentialsProvider.h"

namespace Vireo
{
namespace DriverIamSupport
{
    // PingFederate sign-in (identity-provider initiated): the start-SSO page
    // for the partner "partner_spid" is fetched, its login form filled and
    // posted back to the same address, and the SAMLResponse value of the
    // answer is the assertion.
    class IAMPingCredentialsProvider : public IAMSamlPluginCredentialsProvider
    {
    public:
        IAMPingCredentialsProvider(Support::ILogger* in_logger, const IAMConfiguration& in_configuration,
                                   const std::map<std::string, std::string>& in_arguments);

        ~IAMPingCredentialsProvider() override;

        // The base fill, then "partner_spid" (default "urn:voriri:webservices"),
        // URL-encoded.
        void InitArgumentsMap() override;

        std::string GetSamlAssertion() override;

        // Names containing "user" or "email" get the user, names containing
        // "pass" the password (case-sensitive); other fields only with a name
        // and a value.
        std::map<std::string, std::string> GetNameValuePairFromInputTag(
            const std::vector<std::string>& in_tags) override;
    };
}
}

#endif
