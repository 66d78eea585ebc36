/*
 * Obtains a SAML assertion by opening the configured login URL in a browser and waiting for the
 * response to arrive at a local WEBServer. GetSamlAssertion hands over to RequestSamlAssertion,
 * which starts the listener, launches the browser once the listener is ready, then decodes the
 * response and strips its line breaks. ValidateArgumentsMap has to run before that, because it
 * guarantees the login URL and supplies the default port and time-out.
 */
#include "DriverIamSupport/IAMBrowserSamlCredentialsProvider.h"

#include <aws/core/utils/StringUtils.h>

#include "DriverIamSupport/IAMBrowserSignIn.h"
#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMUtils.h"
#include "DriverIamSupport/WEBServer.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        constexpr const char* BROWSER_SAML_CLASS = "IAMBrowserSamlCredentialsProvider";

        constexpr const char* SAML_DEFAULT_RESPONSE_TIMEOUT = "120";
        // A fixed port, unlike a system-chosen one, can be known to the identity provider
        // beforehand. That matters because login_url is opened unchanged and so does not tell the
        // provider where the listener is.
        constexpr const char* SAML_DEFAULT_LISTEN_PORT = "7890";

        constexpr const char* MISSING_LOGIN_URL_TEXT =
            "Authentication failed, please verify that LOGIN_URL is provided.";

    }

    IAMBrowserSamlCredentialsProvider::IAMBrowserSamlCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration,
        const std::map<std::string, std::string>& in_arguments) :
        IAMSamlPluginCredentialsProvider(in_logger, in_configuration, in_arguments),
        m_launchers(IAMBrowserSignIn::DefaultLaunchers())
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_SAML_CLASS,
                                        "IAMBrowserSamlCredentialsProvider");
        // Resolves to this class's version during construction, whatever a derived class
        // overrides.
        InitArgumentsMap();
    }

    IAMBrowserSamlCredentialsProvider::~IAMBrowserSamlCredentialsProvider()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_SAML_CLASS,
                                        "~IAMBrowserSamlCredentialsProvider");
    }

    void IAMBrowserSamlCredentialsProvider::InitArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_SAML_CLASS, "InitArgumentsMap");
        // Qualified to reach the ancestor's version directly; without the qualifier the method
        // would call itself.
        IAMPluginCredentialsProvider::InitArgumentsMap();
    }

    // Only login_url is mandatory, and only its presence is checked here; its content is examined
    // by ValidateURL in RequestSamlAssertion.
    void IAMBrowserSamlCredentialsProvider::ValidateArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_SAML_CLASS, "ValidateArgumentsMap");
        if (0 == m_argumentsMap.count("login_url"))
        {
            IAMUtils::ThrowConnectionError(MISSING_LOGIN_URL_TEXT);
        }
        // emplace leaves a present entry, even an empty one, as it is.
        m_argumentsMap.emplace("idp_response_timeout", SAML_DEFAULT_RESPONSE_TIMEOUT);
        m_argumentsMap.emplace("listen_port", SAML_DEFAULT_LISTEN_PORT);
    }

    std::string IAMBrowserSamlCredentialsProvider::GetSamlAssertion()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_SAML_CLASS, "GetSamlAssertion");
        return RequestSamlAssertion();
    }

    // Returns the assertion text after the listener has finished. A time-out, a failed start or a
    // failed browser launch leaves as an exception from RunSignIn.
    std::string IAMBrowserSamlCredentialsProvider::RequestSamlAssertion()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_SAML_CLASS, "RequestSamlAssertion");
        // The listener needs a state; this flow never compares it.
        const std::string state = GenerateState();
        const std::string timeout = m_argumentsMap["idp_response_timeout"];
        const std::string port = m_argumentsMap["listen_port"];
        WEBServer server(m_logger, state, port, timeout);
        // Set before RunSignIn starts the listener, so the call's deadline applies from the start.
        server.SetDeadline(m_configuration.GetCallDeadline());
        const std::string loginUrl = m_argumentsMap["login_url"];
        // Before the thread starts: a rejected URL leaves no socket behind.
        ValidateURL(loginUrl);
        // Gives the listener the bare host, without user part or port; it too has to be set before
        // the listener starts.
        server.SetLoginHost(IAMBrowserSignIn::HostOfUrl(loginUrl));
        IAMBrowserSignIn::RunSignIn(server, [&]() {
            // The browser may answer quickly, so it is launched only once the port accepts
            // connections.
            WaitForServer(server);
            LaunchBrowser(loginUrl);
        });
        // Decoding comes first: line breaks that arrive as %0D%0A become CR LF only here, and
        // EraseLineFeeds would not see them in encoded form.
        std::string response = Aws::Utils::StringUtils::URLDecode(server.GetSamlResponse().c_str());
        EraseLineFeeds(response);
        return response;
    }

    // Removes CR LF pairs in place; a lone CR or a lone LF stays. For "a CR LF b" the count of
    // kept characters runs 1, 2, 1, 2 and the result is "ab".
    void IAMBrowserSamlCredentialsProvider::EraseLineFeeds(std::string& io_text)
    {
        // One pass with the kept text as a stack gives what erasing the first
        // pair again and again gives (CR CR LF LF vanishes), in linear time.
        std::string::size_type kept = 0;
        for (const char c : io_text)
        {
            if (('\n' == c) && (0 < kept) && ('\r' == io_text[kept - 1]))
            {
                // Drops the CR kept just before; the LF itself is simply not stored.
                --kept;
            }
            else
            {
                // The write position never passes the read position, so no unread character is
                // overwritten.
                io_text[kept++] = c;
            }
        }
        // Cuts off the leftover characters behind the kept text.
        io_text.resize(kept);
    }

    std::string IAMBrowserSamlCredentialsProvider::GenerateState()
    {
        return IAMBrowserSignIn::GenerateState();
    }

    std::int32_t IAMBrowserSamlCredentialsProvider::GenerateRandomInteger(std::int32_t in_min, std::int32_t in_max)
    {
        return IAMBrowserSignIn::GenerateRandomInteger(in_min, in_max);
    }

    // Throws if the listener reports a failure or is not listening within the start limit.
    void IAMBrowserSamlCredentialsProvider::WaitForServer(const WEBServer& in_server)
    {
        IAMBrowserSignIn::WaitForServer(in_server);
    }

    void IAMBrowserSamlCredentialsProvider::LaunchBrowser(const std::string& in_url)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_SAML_CLASS, "LaunchBrowser");
        IAMBrowserSignIn::LaunchBrowser(m_logger, m_launchers, in_url);
    }
}
}
