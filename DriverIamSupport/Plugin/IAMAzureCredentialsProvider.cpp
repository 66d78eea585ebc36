#include "DriverIamSupport/IAMAzureCredentialsProvider.h"

#include <aws/core/utils/base64/Base64.h>
#include <aws/core/utils/json/JsonSerializer.h>

#include <mutex>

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
        constexpr const char* AZURE_CLASS = "IAMAzureCredentialsProvider";
        // The public sign-in authority; users cannot change it.
        constexpr const char* AZURE_AUTHORITY = "https://login.microsoftonline.com/";
        constexpr const char* TOKEN_PATH = "/oauth2/token";
        constexpr const char* ACCESS_TOKEN_MEMBER = "access_token";

        constexpr const char* SAML_RESPONSE_START =
            "<samlp:Response xmlns:samlp=\"urn:oasis:names:tc:SAML:2.0:protocol\"><samlp:Status>"
            "<samlp:StatusCode Value=\"urn:oasis:names:tc:SAML:2.0:status:Success\"/></samlp:Status>";
        constexpr const char* SAML_RESPONSE_END = "</samlp:Response>";

        constexpr const char* AZURE_AUTHENTICATION_FAILED_TEXT = "Authentication failed on the Azure server. Please check "
                                                           "the IdP Tenant, User, Password, Client Secret and Client ID.";
        constexpr const char* AZURE_BAD_JSON_TEXT =
            "Failed to retrieve Azure json response. Please verify the connection settings.";

        // The arguments the sign-in needs, in the order they are checked.
        const struct
        {
            const char* m_key;
            const char* m_text;
        } REQUIRED_ARGUMENTS[] = {
            { "idp_tenant", "Authentication failed, please verify that IDP_TENANT is provided." },
            { "user", "Authentication failed, please verify that USER is provided." },
            { "password", "Authentication failed, please verify that PASSWORD is provided." },
            { "client_secret", "Authentication failed, please verify that CLIENT_SECRET is provided." },
            { "client_id", "Authentication failed, please verify that CLIENT_ID is provided." },
        };

        std::mutex s_authorityLock;
        std::string s_testAuthority;
    }

    IAMAzureCredentialsProvider::IAMAzureCredentialsProvider(ILogger* in_logger,
                                                             const IAMConfiguration& in_configuration,
                                                             const std::map<std::string, std::string>& in_arguments) :
        IAMSamlPluginCredentialsProvider(in_logger, in_configuration, in_arguments)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, AZURE_CLASS, "IAMAzureCredentialsProvider");
        InitArgumentsMap();
    }

    IAMAzureCredentialsProvider::~IAMAzureCredentialsProvider()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, AZURE_CLASS, "~IAMAzureCredentialsProvider");
    }

    void IAMAzureCredentialsProvider::InitArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, AZURE_CLASS, "InitArgumentsMap");
        IAMPluginCredentialsProvider::InitArgumentsMap();
    }

    void IAMAzureCredentialsProvider::ValidateArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, AZURE_CLASS, "ValidateArgumentsMap");
        for (const auto& required : REQUIRED_ARGUMENTS)
        {
            if (0 == m_argumentsMap.count(required.m_key))
            {
                IAMUtils::ThrowConnectionError(required.m_text);
            }
        }
    }

    std::string IAMAzureCredentialsProvider::GetSamlAssertion()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, AZURE_CLASS, "GetSamlAssertion");
        return AzureOauthBasedAuthentication();
    }

    std::string IAMAzureCredentialsProvider::AzureOauthBasedAuthentication()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, AZURE_CLASS, "AzureOauthBasedAuthentication");
        const HttpClientConfig config = GetIdpHttpClientConfig();
        DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, AZURE_CLASS, "AzureOauthBasedAuthentication", "verifySSL: %s",
                  config.verifySSL ? "true" : "false");
        const std::shared_ptr<IAMHttpClient> client = GetHttpClient(config);

        const std::string& tenant = m_argumentsMap["idp_tenant"];
        const std::string url = GetAuthority() + tenant + TOKEN_PATH;
        LogSignInUrl(AZURE_CLASS, "AzureOauthBasedAuthentication", url);
        ValidateURL(url, { { "idp_tenant", tenant } });

        const std::map<std::string, std::string> headers = {
            { "Content-Type", IAM_FORM_CONTENT_TYPE },
            { "Accept", "application/json" },
        };
        const std::map<std::string, std::string> form = {
            { "grant_type", "password" },
            { "requested_token_type", "urn:ietf:params:oauth:token-type:saml2" },
            { "username", m_argumentsMap["user"] },
            { "password", m_argumentsMap["password"] },
            { "client_secret", m_argumentsMap["client_secret"] },
            { "client_id", m_argumentsMap["client_id"] },
            { "resource", m_argumentsMap["client_id"] },
        };
        const HttpResponse response = client->MakeHttpRequest(url, Aws::Http::HttpMethod::HTTP_POST, headers,
                                                              IAMHttpClient::CreateHttpFormRequestBody(form));
        IAMHttpClient::CheckHttpResponseStatus(response, AZURE_AUTHENTICATION_FAILED_TEXT);

        const Aws::Utils::Json::JsonValue answer(response.m_body);
        if (!answer.WasParseSuccessful())
        {
            IAMUtils::ThrowConnectionError(AZURE_BAD_JSON_TEXT);
        }
        // A missing token is no error here: the empty response that results
        // holds no role, which the SAML base reports.
        return RetrieveSamlFromAccessToken(GetValueByKeyFromJson(answer, ACCESS_TOKEN_MEMBER));
    }

    std::string IAMAzureCredentialsProvider::RetrieveSamlFromAccessToken(const std::string& in_accessToken)
    {
        std::string token = in_accessToken;
        ReplaceAll(token, "-", "+");
        ReplaceAll(token, "_", "/");
        ReplaceAll(token, "&#x3d;", "=");
        while (0 != (token.size() % 4))
        {
            token += '=';
        }
        const Aws::Utils::Base64::Base64 base64;
        const Aws::Utils::ByteBuffer assertion = base64.Decode(token);

        std::string response = SAML_RESPONSE_START;
        response.append(reinterpret_cast<const char*>(assertion.GetUnderlyingData()), assertion.GetLength());
        response += SAML_RESPONSE_END;
        return base64.Encode(
            Aws::Utils::ByteBuffer(reinterpret_cast<const unsigned char*>(response.data()), response.size()));
    }

    std::string IAMAzureCredentialsProvider::GetAuthority()
    {
        std::lock_guard<std::mutex> lock(s_authorityLock);
        return s_testAuthority.empty() ? std::string(AZURE_AUTHORITY) : s_testAuthority;
    }

    void IAMAzureCredentialsProvider::SetAuthorityForTesting(const std::string& in_authority)
    {
        std::lock_guard<std::mutex> lock(s_authorityLock);
        s_testAuthority = in_authority;
    }
}
}
