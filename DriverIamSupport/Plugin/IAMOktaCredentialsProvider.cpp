#include "DriverIamSupport/IAMOktaCredentialsProvider.h"

#include <aws/core/utils/json/JsonSerializer.h>

#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMUtils.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        constexpr const char* OKTA_CLASS = "IAMOktaCredentialsProvider";
        constexpr const char* OKTA_AUTHENTICATION_URL = "/api/v1/authn";
        const std::string OKTA_DEFAULT_APP_NAME = "voriri_aws";
        constexpr const char* OKTA_SESSION_TOKEN_STATUS = "status";
        constexpr const char* OKTA_SESSION_TOKEN_STATUS_SUCCESS = "SUCCESS";
        constexpr const char* OKTA_SESSION_TOKEN = "sessionToken";
        constexpr const char* TOKEN_QUERY = "?onetimetoken=";

        constexpr const char* OKTA_MISSING_APP_ID_TEXT = "Missing required connection attribute: app_id";
        constexpr const char* OKTA_NO_CLIENT_TEXT = "Invalid HttpClient Exception.";
        constexpr const char* OKTA_AUTHENTICATION_FAILED_TEXT =
            "Connection or authentication failed to the Okta server. Please check the IdP Host, user and password.";
        constexpr const char* OKTA_NO_SESSION_TOKEN_TEXT =
            "Failed to retrieve Okta session token. Please verify the connection settings.";
        constexpr const char* OKTA_MFA_TEXT = "The following MFA Authentication is not supported";
        constexpr const char* OKTA_NO_ASSERTION_TEXT =
            "Failed to retrieve SAML assertion from the Okta server. Please check App ID and App Name.";
    }

    IAMOktaCredentialsProvider::IAMOktaCredentialsProvider(ILogger* in_logger,
                                                           const IAMConfiguration& in_configuration,
                                                           const std::map<std::string, std::string>& in_arguments) :
        IAMSamlPluginCredentialsProvider(in_logger, in_configuration, in_arguments)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, OKTA_CLASS, "IAMOktaCredentialsProvider");
        InitArgumentsMap();
    }

    IAMOktaCredentialsProvider::~IAMOktaCredentialsProvider()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, OKTA_CLASS, "~IAMOktaCredentialsProvider");
    }

    void IAMOktaCredentialsProvider::InitArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, OKTA_CLASS, "InitArgumentsMap");
        IAMPluginCredentialsProvider::InitArgumentsMap();
        if (!m_configuration.GetAppId().empty())
        {
            m_argumentsMap["app_id"] = m_configuration.GetAppId();
        }
        // Encoded here once; the URL takes it as it stands.
        SetArgumentKeyValuePair("app_name", m_configuration.GetAppName(), OKTA_DEFAULT_APP_NAME, true);
    }

    void IAMOktaCredentialsProvider::ValidateArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, OKTA_CLASS, "ValidateArgumentsMap");
        IAMSamlPluginCredentialsProvider::ValidateArgumentsMap();
        if (0 == m_argumentsMap.count("app_id"))
        {
            IAMUtils::ThrowConnectionError(OKTA_MISSING_APP_ID_TEXT);
        }
    }

    std::string IAMOktaCredentialsProvider::GetAuthSessionToken(const std::shared_ptr<IAMHttpClient>& in_client)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, OKTA_CLASS, "GetAuthSessionToken");
        if (!in_client)
        {
            IAMUtils::ThrowConnectionError(OKTA_NO_CLIENT_TEXT);
        }
        const std::string& host = m_argumentsMap["idp_host"];
        const std::string url = "https://" + host + OKTA_AUTHENTICATION_URL;
        LogSignInUrl(OKTA_CLASS, "GetAuthSessionToken", url);
        ValidateURL(url, { { "idp_host", host } });

        const std::map<std::string, std::string> headers = {
            { "Accept", "application/json" },
            { "Cache-Control", "no-cache" },
            { "Content-Type", "application/json; charset=utf-8" },
        };
        // Both members always as JSON strings: a password such as "123456"
        // or "null" must not turn into a number or a null.
        Aws::Utils::Json::JsonValue body;
        body.WithString("password", m_argumentsMap["password"]).WithString("username", m_argumentsMap["user"]);
        const HttpResponse response =
            in_client->MakeHttpRequest(url, Aws::Http::HttpMethod::HTTP_POST, headers, body.View().WriteReadable());
        DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, OKTA_CLASS, "GetAuthSessionToken", "Response code: %d",
                  static_cast<int>(response.m_responseCode));
        IAMHttpClient::CheckHttpResponseStatus(response, OKTA_AUTHENTICATION_FAILED_TEXT);

        const Aws::Utils::Json::JsonValue answer(response.m_body);
        if (!answer.WasParseSuccessful())
        {
            IAMUtils::ThrowConnectionError(OKTA_NO_SESSION_TOKEN_TEXT);
        }
        const vireo_wstring status = vireo_wstring::CreateFromUTF8(GetValueByKeyFromJson(answer, OKTA_SESSION_TOKEN_STATUS));
        if (!status.IsEqual(vireo_wstring(OKTA_SESSION_TOKEN_STATUS_SUCCESS), false))
        {
            IAMUtils::ThrowConnectionError(OKTA_MFA_TEXT);
        }
        return GetValueByKeyFromJson(answer, OKTA_SESSION_TOKEN);
    }

    std::string IAMOktaCredentialsProvider::GetSamlAssertion()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, OKTA_CLASS, "GetSamlAssertion");
        const HttpClientConfig config = GetIdpHttpClientConfig();
        DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, OKTA_CLASS, "GetSamlAssertion", "verifySSL: %s",
                  config.verifySSL ? "true" : "false");
        const std::shared_ptr<IAMHttpClient> client = GetHttpClient(config);
        const std::string sessionToken = GetAuthSessionToken(client);

        const std::string& host = m_argumentsMap["idp_host"];
        const std::string& appName = m_argumentsMap["app_name"];
        const std::string& appId = m_argumentsMap["app_id"];
        const std::string urlBeforeToken = "https://" + host + "/home/" + appName + "/" + appId + TOKEN_QUERY;
        // The one-time token is a secret: the log stops before it.
        LogSignInUrl(OKTA_CLASS, "GetSamlAssertion", urlBeforeToken);
        const std::string url = urlBeforeToken + sessionToken;
        ValidateURL(url, { { "idp_host", host }, { "app_name", appName }, { "app_id", appId } });

        const HttpResponse page = client->MakeHttpRequest(url, Aws::Http::HttpMethod::HTTP_GET, {}, "");
        IAMHttpClient::CheckHttpResponseStatus(page, OKTA_NO_ASSERTION_TEXT);
        std::string assertion = ExtractSamlAssertion(page.m_body);
        ReplaceAll(assertion, "&#x2b;", "+");
        ReplaceAll(assertion, "&#x3d;", "=");
        return assertion;
    }
}
}
