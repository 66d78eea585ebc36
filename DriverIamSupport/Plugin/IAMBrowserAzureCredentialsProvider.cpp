/*
 * Obtains a SAML assertion through a browser sign-in at the identity provider, using the OAuth 2.0
 * authorization code flow with a PKCE verifier. GetSamlAssertion leads to
 * BrowserOauthBasedAuthentication, which first gets a code through a local WEBServer and the
 * browser, then trades it for an access token over HTTP and converts that token to SAML. A
 * ready-made access_token argument skips both requests. The steps share m_argumentsMap:
 * ValidateArgumentsMap must have filled it first, and the code request stores there the
 * listen_port that the token request reads back.
 */
#include "DriverIamSupport/IAMBrowserAzureCredentialsProvider.h"

#include <aws/core/utils/json/JsonSerializer.h>

#include <memory>

#include "DriverIamSupport/IAMAzureCredentialsProvider.h"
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
        constexpr const char* BROWSER_AZURE_CLASS = "IAMBrowserAzureCredentialsProvider";

        // Text rather than a number, because it becomes a value of the string-to-string arguments
        // map.
        constexpr const char* AZURE_DEFAULT_RESPONSE_TIMEOUT = "120";
        // The system chooses the port; the redirect URIs then carry it.
        constexpr const char* ANY_PORT = "0";

        constexpr const char* AUTHORIZE_PATH = "/oauth2/authorize?client_id=";
        // Percent-encoded, since the redirect URI is itself a query parameter, and cut off where
        // the port follows. With port 50123 the three pieces give
        // http%3A%2F%2Flocalhost%3A50123%2Fvozoro.
        constexpr const char* AUTHORIZE_REDIRECT = "&response_type=code&redirect_uri=http%3A%2F%2Flocalhost%3A";
        constexpr const char* AUTHORIZE_LISTENER_PATH = "%2Fvozoro";
        // With form_post the browser delivers the code to the listener in a POST body instead of
        // the redirect's query string.
        constexpr const char* AUTHORIZE_MODE = "&response_mode=form_post&scope=openid";
        constexpr const char* BROWSER_TOKEN_PATH = "/oauth2/token";
        // The same redirect URI in plain spelling, for the token request. OAuth requires both
        // requests to name an identical redirect_uri, so a change of host or path here must be
        // made in the encoded constants too.
        constexpr const char* REDIRECT_START = "http://localhost:";
        constexpr const char* REDIRECT_END = "/vozoro";

        // Serves twice: as the key of a caller-supplied token in the arguments map and as the
        // member name in the token endpoint's JSON answer.
        const std::string BROWSER_ACCESS_TOKEN_MEMBER = "access_token";

        constexpr const char* MISSING_TENANT_TEXT = "Authentication failed, please verify that IDP_TENANT is provided.";
        constexpr const char* MISSING_CLIENT_ID_TEXT =
            "Authentication failed, please verify that CLIENT_ID is provided.";
        constexpr const char* NO_CODE_TEXT =
            "Failed to retrieve authorization code token. Please verify the connection settings.";
        constexpr const char* NO_TOKEN_TEXT = "Failed to retrieve access token. Please verify the connection settings.";
        constexpr const char* TOKEN_REFUSED_TEXT =
            "Authentication failed on the Browser server. Please check the IdP Tenant and Client ID.";
    }

    IAMBrowserAzureCredentialsProvider::IAMBrowserAzureCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration,
        const std::map<std::string, std::string>& in_arguments) :
        IAMSamlPluginCredentialsProvider(in_logger, in_configuration, in_arguments),
        m_launchers(IAMBrowserSignIn::DefaultLaunchers())
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_AZURE_CLASS,
                                        "IAMBrowserAzureCredentialsProvider");
        // During construction this call resolves to this class's own version, even if a further
        // derived class overrides it.
        InitArgumentsMap();
    }

    IAMBrowserAzureCredentialsProvider::~IAMBrowserAzureCredentialsProvider()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_AZURE_CLASS,
                                        "~IAMBrowserAzureCredentialsProvider");
    }

    void IAMBrowserAzureCredentialsProvider::InitArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_AZURE_CLASS, "InitArgumentsMap");
        // The qualified name makes this a direct call to the ancestor's version; an unqualified
        // call would recurse into this method.
        IAMPluginCredentialsProvider::InitArgumentsMap();
    }

    // Checks presence only: an argument given with an empty value passes and is not replaced by
    // the default. The tenant is checked before the client ID, so when both are absent the error
    // names the tenant.
    void IAMBrowserAzureCredentialsProvider::ValidateArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_AZURE_CLASS, "ValidateArgumentsMap");
        // A supplied token makes the tenant, client ID and time-out unnecessary here, because
        // BrowserOauthBasedAuthentication then returns before it reads them. The two tests must
        // stay in step.
        if (0 != m_argumentsMap.count(BROWSER_ACCESS_TOKEN_MEMBER))
        {
            return;
        }
        if (0 == m_argumentsMap.count("idp_tenant"))
        {
            IAMUtils::ThrowConnectionError(MISSING_TENANT_TEXT);
        }
        if (0 == m_argumentsMap.count("client_id"))
        {
            IAMUtils::ThrowConnectionError(MISSING_CLIENT_ID_TEXT);
        }
        if (0 == m_argumentsMap.count("idp_response_timeout"))
        {
            m_argumentsMap["idp_response_timeout"] = AZURE_DEFAULT_RESPONSE_TIMEOUT;
        }
    }

    std::string IAMBrowserAzureCredentialsProvider::GetSamlAssertion()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_AZURE_CLASS, "GetSamlAssertion");
        return BrowserOauthBasedAuthentication();
    }

    // Runs the sign-in in its fixed order and turns an empty result of either request into a
    // connection error, so the SAML conversion never starts from an empty token that a request
    // returned.
    std::string IAMBrowserAzureCredentialsProvider::BrowserOauthBasedAuthentication()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_AZURE_CLASS,
                                        "BrowserOauthBasedAuthentication");
        const auto accessToken = m_argumentsMap.find(BROWSER_ACCESS_TOKEN_MEMBER);
        // Same presence test as in ValidateArgumentsMap, so the supplied token is used as it
        // stands and no browser opens.
        if (m_argumentsMap.end() != accessToken)
        {
            return RetrieveSamlFromAccessToken(accessToken->second);
        }
        // Binds the code to this sign-in: a code caught on its way back is
        // worthless without the verifier, which never leaves this process
        // before the token request.
        const std::string codeVerifier = IAMBrowserSignIn::GenerateCodeVerifier();
        // Must precede RequestAccessToken, not only for the code: it also records the listener's
        // port, which the token request needs to rebuild the redirect URI.
        const std::string code = RequestAuthorizationCode(codeVerifier);
        if (code.empty())
        {
            IAMUtils::ThrowConnectionError(NO_CODE_TEXT);
        }
        const std::string token = RequestAccessToken(code, codeVerifier);
        if (token.empty())
        {
            IAMUtils::ThrowConnectionError(NO_TOKEN_TEXT);
        }
        return RetrieveSamlFromAccessToken(token);
    }

    // Starts a listener on a system-chosen port, sends the browser to the authorize URL and
    // returns the code the listener received. The result may be empty; the caller treats that as
    // failure. Only the verifier's hash goes into the URL, not the verifier.
    std::string IAMBrowserAzureCredentialsProvider::RequestAuthorizationCode(const std::string& in_codeVerifier)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_AZURE_CLASS, "RequestAuthorizationCode");
        const std::string state = GenerateState();
        // The same state goes to the listener and into the URL, so the listener has the value that
        // the answer should bring back.
        WEBServer server(m_logger, state, ANY_PORT, m_argumentsMap["idp_response_timeout"]);
        server.SetDeadline(m_configuration.GetCallDeadline());
        // Capturing by reference is sound because RunSignIn calls the lambda before it returns and
        // joins the listener on both its normal and its exception path, so the locals outlive
        // their use.
        IAMBrowserSignIn::RunSignIn(server, [&]() {
            WaitForServer(server);
            // Read only after the wait, since with port 0 the real number exists once the socket
            // is bound. It replaces any listen_port the caller supplied.
            m_argumentsMap["listen_port"] = std::to_string(server.GetListenPort());
            // For tenant t1, client c1 and port 50123 the part after the authority starts
            // t1/oauth2/authorize?client_id=c1 and goes on with the encoded redirect URI, the
            // state and the challenge.
            const std::string url = IAMAzureCredentialsProvider::GetAuthority() + m_argumentsMap["idp_tenant"] +
                                    AUTHORIZE_PATH + m_argumentsMap["client_id"] + AUTHORIZE_REDIRECT +
                                    m_argumentsMap["listen_port"] + AUTHORIZE_LISTENER_PATH + AUTHORIZE_MODE +
                                    "&state=" + state +
                                    "&code_challenge=" + IAMBrowserSignIn::CodeChallenge(in_codeVerifier) +
                                    "&code_challenge_method=S256";
            // Comes before the launch, as the URL holds caller-supplied text and is handed to an
            // external program. An exception here makes RunSignIn stop and join the listener
            // before passing it on.
            ValidateURL(url, { { "idp_tenant", m_argumentsMap["idp_tenant"] },
                               { "client_id", m_argumentsMap["client_id"] } });
            LaunchBrowser(url);
        });
        // RunSignIn has joined the listener thread by now, so the code is no longer being written.
        return server.GetCode();
    }

    // Exchanges the code for an access token. Sending the verifier lets the provider hash it and
    // compare the result with the challenge from the authorize URL, so it must be the very string
    // passed to RequestAuthorizationCode.
    std::string IAMBrowserAzureCredentialsProvider::RequestAccessToken(const std::string& in_code,
                                                                       const std::string& in_codeVerifier)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_AZURE_CLASS, "RequestAccessToken");
        const HttpClientConfig config = GetIdpHttpClientConfig();
        const std::map<std::string, std::string> headers = {
            { "Content-Type", IAM_FORM_CONTENT_TYPE },
            { "Accept", "application/json" },
        };
        // The client ID is sent twice, as client_id and as resource, so the token is requested for
        // the application itself. The map is not const because the secret may still be added.
        std::map<std::string, std::string> form = {
            { "grant_type", "authorization_code" },
            { "requested_token_type", "urn:ietf:params:oauth:token-type:saml2" },
            { "scope", "openid" },
            { "client_id", m_argumentsMap["client_id"] },
            { "code", in_code },
            { "code_verifier", in_codeVerifier },
            { "redirect_uri", REDIRECT_START + m_argumentsMap["listen_port"] + REDIRECT_END },
            { "resource", m_argumentsMap["client_id"] },
        };
        const auto clientSecret = m_argumentsMap.find("client_secret");
        // Looked up with find, since operator[] would create an empty entry and the form would
        // then carry an empty secret for clients that have none.
        if (m_argumentsMap.end() != clientSecret)
        {
            form["client_secret"] = clientSecret->second;
        }
        const std::shared_ptr<IAMHttpClient> client = GetHttpClient(config);

        // A reference into a std::map stays valid when other keys are inserted, so later
        // operator[] calls cannot invalidate it.
        const std::string& tenant = m_argumentsMap["idp_tenant"];
        const std::string url = IAMAzureCredentialsProvider::GetAuthority() + tenant + BROWSER_TOKEN_PATH;
        ValidateURL(url, { { "idp_tenant", tenant } });
        const HttpResponse response = client->MakeHttpRequest(url, Aws::Http::HttpMethod::HTTP_POST, headers,
                                                              IAMHttpClient::CreateHttpFormRequestBody(form));
        // Comes before parsing, so that a refused request is reported with its own text rather
        // than as a missing token.
        IAMHttpClient::CheckHttpResponseStatus(response, TOKEN_REFUSED_TEXT);

        const Aws::Utils::Json::JsonValue answer(response.m_body);
        // A body that is not valid JSON yields an empty string, which
        // BrowserOauthBasedAuthentication reports with NO_TOKEN_TEXT.
        return answer.WasParseSuccessful() ? GetValueByKeyFromJson(answer, BROWSER_ACCESS_TOKEN_MEMBER) : std::string();
    }

    // Both a supplied and a freshly requested token end here, and the conversion is the one
    // IAMAzureCredentialsProvider uses.
    std::string IAMBrowserAzureCredentialsProvider::RetrieveSamlFromAccessToken(const std::string& in_accessToken)
    {
        return IAMAzureCredentialsProvider::RetrieveSamlFromAccessToken(in_accessToken);
    }

    std::string IAMBrowserAzureCredentialsProvider::GenerateState()
    {
        return IAMBrowserSignIn::GenerateState();
    }

    // Both bounds are inclusive, and in_min must not exceed in_max.
    std::int32_t IAMBrowserAzureCredentialsProvider::GenerateRandomInteger(std::int32_t in_min, std::int32_t in_max)
    {
        return IAMBrowserSignIn::GenerateRandomInteger(in_min, in_max);
    }

    void IAMBrowserAzureCredentialsProvider::WaitForServer(const WEBServer& in_server)
    {
        IAMBrowserSignIn::WaitForServer(in_server);
    }

    // Tries the programs in m_launchers in order and throws when none of them succeeds.
    void IAMBrowserAzureCredentialsProvider::LaunchBrowser(const std::string& in_url)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, BROWSER_AZURE_CLASS, "LaunchBrowser");
        IAMBrowserSignIn::LaunchBrowser(m_logger, m_launchers, in_url);
    }
}
}
