#include "DriverIamSupport/IAMAdfsCredentialsProvider.h"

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
        constexpr const char* ADFS_CLASS = "IAMAdfsCredentialsProvider";
        constexpr const char* DEFAULT_RELYING_PARTY = "urn:voriri:webservices";
        constexpr const char* SIGN_ON_PATH = "/adfs/ls/IdpInitiatedSignOn.aspx?loginToRp=";

        constexpr const char* ADFS_WINDOWS_ONLY_TEXT =
            "ADFS Integrated Authentication is only supported on Windows. Please use Form Based ADFS Authentication.";
        constexpr const char* ADFS_CONNECTION_FAILED_TEXT =
            "Connection to the AD FS server failed. Please check the IdP Host and IdP Port.";
        constexpr const char* ADFS_AUTHENTICATION_FAILED_TEXT =
            "Authentication failed on the AD FS server. Please check the user and password.";
    }

    IAMAdfsCredentialsProvider::IAMAdfsCredentialsProvider(ILogger* in_logger,
                                                           const IAMConfiguration& in_configuration,
                                                           const std::map<std::string, std::string>& in_arguments) :
        IAMSamlPluginCredentialsProvider(in_logger, in_configuration, in_arguments)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, ADFS_CLASS, "IAMAdfsCredentialsProvider");
        InitArgumentsMap();
    }

    IAMAdfsCredentialsProvider::~IAMAdfsCredentialsProvider()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, ADFS_CLASS, "~IAMAdfsCredentialsProvider");
    }

    void IAMAdfsCredentialsProvider::InitArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, ADFS_CLASS, "InitArgumentsMap");
        IAMPluginCredentialsProvider::InitArgumentsMap();
    }

    std::string IAMAdfsCredentialsProvider::GetSamlAssertion()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, ADFS_CLASS, "GetSamlAssertion");
        if (m_argumentsMap["user"].empty() || m_argumentsMap["password"].empty())
        {
            WindowsIntegratedAuthentication();
        }
        return FormBasedAuthentication();
    }

    std::string IAMAdfsCredentialsProvider::FormBasedAuthentication()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, ADFS_CLASS, "FormBasedAuthentication");
        const HttpClientConfig config = GetIdpHttpClientConfig();
        DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, ADFS_CLASS, "FormBasedAuthentication", "verifySSL: %s",
                  config.verifySSL ? "true" : "false");
        // One client for both requests: the sign-on page's cookies must go
        // back with the form.
        const std::shared_ptr<IAMHttpClient> client = GetHttpClient(config);

        const std::string& host = m_argumentsMap["idp_host"];
        const std::string& port = m_argumentsMap["idp_port"];
        const std::vector<UrlSetting> originSettings = { { "idp_host", host }, { "idp_port", port } };
        std::vector<UrlSetting> signOnSettings = originSettings;
        std::string relyingParty = DEFAULT_RELYING_PARTY;
        if (!m_configuration.GetLoginToRP().empty())
        {
            relyingParty = m_configuration.GetLoginToRP();
            signOnSettings.push_back({ "LoginToRP", relyingParty });
        }
        const std::string origin = "https://" + host + ":" + port;
        const std::string signOnUrl = origin + SIGN_ON_PATH + relyingParty;
        LogSignInUrl(ADFS_CLASS, "FormBasedAuthentication", signOnUrl);
        ValidateURL(signOnUrl, signOnSettings);

        const HttpResponse page = client->MakeHttpRequest(signOnUrl, Aws::Http::HttpMethod::HTTP_GET, {}, "");
        IAMHttpClient::CheckHttpResponseStatus(page, ADFS_CONNECTION_FAILED_TEXT);

        const std::map<std::string, std::string> fields =
            GetNameValuePairFromInputTag(GetInputTagsFromHtml(page.m_body));
        const std::string action = GetFormActionFromHtml(page.m_body);
        // Only an action on the same server is followed; anything else goes
        // back to the sign-on address.
        std::string postUrl = signOnUrl;
        if (!action.empty() && ('/' == action[0]))
        {
            postUrl = origin + action;
            ValidateURL(postUrl, originSettings);
        }

        const HttpResponse answer =
            client->MakeHttpRequest(postUrl, Aws::Http::HttpMethod::HTTP_POST, { { "Content-Type", IAM_FORM_CONTENT_TYPE } },
                                    IAMHttpClient::CreateHttpFormRequestBody(fields));
        IAMHttpClient::CheckHttpResponseStatus(answer, ADFS_AUTHENTICATION_FAILED_TEXT);
        return ExtractSamlAssertion(answer.m_body);
    }

    std::string IAMAdfsCredentialsProvider::WindowsIntegratedAuthentication()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, ADFS_CLASS, "WindowsIntegratedAuthentication");
        IAMUtils::ThrowConnectionError(ADFS_WINDOWS_ONLY_TEXT);
    }
}
}
