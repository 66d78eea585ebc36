#ifndef VIREO_DRIVERIAMSUPPORT_IAMAZURECREDENTIALSPROVIDER_H
#define VIREO_DRIVERIAMSUPPORT_IAMAZURECREDENTIALSPROVIDER_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DriverIamSupport/IAMSamlPluginCredentialsProvider.h"

namespace Vireo
{
namespace DriverIamSupport
{
    // Azure AD sign-in without a browser: the resource-owner password grant at
    // the tenant's token endpoint, asking for a SAML 2 token, which is wrapped
    // in a minimal SAML protocol response for the SAML base.
    class IAMAzureCredentialsProvider : public IAMSamlPluginCredentialsProvider
    {
    public:
        IAMAzureCredentialsProvider(Support::ILogger* in_logger, const IAMConfiguration& in_configuration,
                                    const std::map<std::string, std::string>& in_arguments);

        ~IAMAzureCredentialsProvider() override;

        void InitArgumentsMap() override;

        // Replaces the SAML base's checks: "idp_tenant", "user", "password",
        // "client_secret" and "client_id" must be present, in that order.
        void ValidateArgumentsMap() override;

        std::string GetSamlAssertion() override;

        std::string AzureOauthBasedAuthentication();

        // The SAML 2 token (base64url, padding optional, "&#x3d;" for "=")
        // as the Base64 text of a successful SAML protocol response holding
        // the assertion.
        static std::string RetrieveSamlFromAccessToken(const std::string& in_accessToken);

        // The sign-in authority, "https://" + host + "/".
        static std::string GetAuthority();

        // For tests only: points the authority at a fake; "" restores the
        // built-in one. No setting reaches this.
        static void SetAuthorityForTesting(const std::string& in_authority);
    };
}
}

#endif
