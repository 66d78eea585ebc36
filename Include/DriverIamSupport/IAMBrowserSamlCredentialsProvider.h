#ifndef VIREO_DRIVERIAMSUPPORT_IAMBROWSERSAMLCREDENTIALSPROVIDER_H
#define VIREO_DRIVERIAMSUPPORT_IAMBROWSERSAMLCREDENTIALSPROVIDER_H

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
    // SAML sign-in in the user's browser at any identity provider that posts
    // its response to "http://localhost:<listen_port>/vozoro": the browser
    // opens "login_url" as configured, and the loopback listener takes the
    // "SAMLResponse" only from the login host's pages (or from a page without
    // an origin).
    class IAMBrowserSamlCredentialsProvider : public IAMSamlPluginCredentialsProvider
    {
    public:
        IAMBrowserSamlCredentialsProvider(Support::ILogger* in_logger, const IAMConfiguration& in_configuration,
                                          const std::map<std::string, std::string>& in_arguments);

        ~IAMBrowserSamlCredentialsProvider() override;

        void InitArgumentsMap() override;

        // "login_url" must be present; "idp_response_timeout" defaults to
        // "120" and "listen_port" to "7890". Present entries keep their
        // values, even empty ones.
        void ValidateArgumentsMap() override;

        std::string GetSamlAssertion() override;

        // Runs the browser sign-in; the URL-decoded SAML response without
        // its CR LF pairs, "" when the post that came carried none. The
        // login URL is checked before the listener thread starts.
        std::string RequestSamlAssertion();

        // Removes every CR LF pair, searching again from the start after each
        // removal, so pairs that an erasure joins go too.
        static void EraseLineFeeds(std::string& io_text);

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
