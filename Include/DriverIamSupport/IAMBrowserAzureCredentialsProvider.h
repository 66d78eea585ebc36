#ifndef VIREO_DRIVERIAMSUPPORT_IAMBROWSERAZURECREDENTIALSPROVIDER_H
#define VIREO_DRIVERIAMSUPPORT_IAMBROWSERAZURECREDENTIALSPROVIDER_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "DriverIamSupport/IAMSamlPluginCredentialsProvider.h"

class WEBServer;

namespace Vireo
{
namespace DriverIamSupport
{
    // Azure AD sign-in in the user's browser: the authorization-code flow
    // with PKCE, the code posted back to a loopback listener, redeemed at the
    // tenant's token endpoint for a SAML 2 token that is wrapped as the Azure
    // AD plug-in does. A configured "access_token" skips the browser.
    //
    // One sign-in makes its own state, verifier, listener and HTTP client;
    // the listener's thread is joined before the sign-in returns or raises.
    class IAMBrowserAzureCredentialsProvider : public IAMSamlPluginCredentialsProvider
    {
    public:
        IAMBrowserAzureCredentialsProvider(Support::ILogger* in_logger, const IAMConfiguration& in_configuration,
                                           const std::map<std::string, std::string>& in_arguments);

        ~IAMBrowserAzureCredentialsProvider() override;

        void InitArgumentsMap() override;

        // Nothing when "access_token" is present; otherwise "idp_tenant" and
        // "client_id" must be present, and "idp_response_timeout" defaults
        // to "120".
        void ValidateArgumentsMap() override;

        std::string GetSamlAssertion() override;

        std::string BrowserOauthBasedAuthentication();

        // Runs the browser sign-in; the code, or "" when the post that came
        // brought none with the expected state. Raises the time-out error
        // when no connection came at all. "idp_response_timeout" is converted
        // as std::stoi does and raises its standard errors.
        std::string RequestAuthorizationCode(const std::string& in_codeVerifier);

        // Redeems the code; the access token, or "" when the answer is not
        // JSON or carries none.
        std::string RequestAccessToken(const std::string& in_code, const std::string& in_codeVerifier);

        static std::string RetrieveSamlFromAccessToken(const std::string& in_accessToken);

        static std::string GenerateState();

        static std::int32_t GenerateRandomInteger(std::int32_t in_min, std::int32_t in_max);

        static void WaitForServer(const WEBServer& in_server);

        void LaunchBrowser(const std::string& in_url);

    private:
        std::vector<std::string> m_launchers;
    };
}
}

#endif
