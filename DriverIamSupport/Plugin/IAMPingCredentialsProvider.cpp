#include "DriverIamSupport/IAMPingCredentialsProvider.h"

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
        constexpr const char* PING_CLASS = "IAMPingCredentialsProvider";
        const std::string DEFAULT_PARTNER_SPID = "urn:voriri:webservices";
        constexpr const char* START_SSO_PATH = "/idp/startSSO.ping?PartnerSpId=";

        constexpr const char* PING_CONNECTION_FAILED_TEXT =
            "Connection to the Ping server failed. Please check the IdP Host, IdP Port and Partner SPID.";
        constexpr const char* PING_AUTHENTICATION_FAILED_TEXT =
            "Authentication failed on the Ping server. Please check the user and password.";
    }

    IAMPingCredentialsProvider::IAMPingCredentialsProvider(ILogger* in_logger,
                                                           const IAMConfiguration& in_configuration,
                                                           const std::map<std::string, std::string>& in_arguments) :
        IAMSamlPluginCredentialsProvider(in_logger, in_configuration, in_arguments)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PING_CLASS, "IAMPingCredentialsProvider");
        InitArgumentsMap();
    }

    IAMPingCredentialsProvider::~IAMPingCredentialsProvider()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PING_CLASS, "~IAMPingCredentialsProvider");
    }

    void IAMPingCredentialsProvider::InitArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PING_CLASS, "InitArgumentsMap");
        IAMPluginCredentialsProvider::InitArgumentsMap();
        SetArgumentKeyValuePair("partner_spid", m_configuration.GetPartnerSpId(), DEFAULT_PARTNER_SPID, true);
    }

    std::string IAMPingCredentialsProvider::GetSamlAssertion()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PING_CLASS, "GetSamlAssertion");
        const HttpClientConfig config = GetIdpHttpClientConfig();
        INFO_LOG(m_logger, IAM_LOG_COMPONENT, PING_CLASS, "GetSamlAssertion", "verifySSL: %s",
                 config.verifySSL ? "true" : "false");
        const std::shared_ptr<IAMHttpClient> client = GetHttpClient(config);

        const std::string& host = m_argumentsMap["idp_host"];
        const std::string& port = m_argumentsMap["idp_port"];
        const std::string& partner = m_argumentsMap["partner_spid"];
        const std::vector<UrlSetting> settings = { { "idp_host", host }, { "idp_port", port },
                                                   { "partner_spid", partner } };
        const std::string url = "https://" + host + ":" + port + START_SSO_PATH + partner;
        LogSignInUrl(PING_CLASS, "GetSamlAssertion", url);
        ValidateURL(url, settings);

        const HttpResponse page = client->MakeHttpRequest(url, Aws::Http::HttpMethod::HTTP_GET, {}, "");
        IAMHttpClient::CheckHttpResponseStatus(page, PING_CONNECTION_FAILED_TEXT);
        const std::map<std::string, std::string> fields =
            GetNameValuePairFromInputTag(GetInputTagsFromHtml(page.m_body));

        // The form goes back to the start address, checked above, whatever
        // its action says.
        const HttpResponse answer =
            client->MakeHttpRequest(url, Aws::Http::HttpMethod::HTTP_POST, { { "Content-Type", IAM_FORM_CONTENT_TYPE } },
                                    IAMHttpClient::CreateHttpFormRequestBody(fields));
        IAMHttpClient::CheckHttpResponseStatus(answer, PING_AUTHENTICATION_FAILED_TEXT);
        return ExtractSamlAssertion(answer.m_body);
    }

    std::map<std::string, std::string> IAMPingCredentialsProvider::GetNameValuePairFromInputTag(
        const std::vector<std::string>& in_tags)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PING_CLASS, "GetNameValuePairFromInputTag");
        std::map<std::string, std::string> fields;
        for (const std::string& tag : in_tags)
        {
            const std::string name = GetValueByKeyFromInput(tag, "name");
            const std::string value = GetValueByKeyFromInput(tag, "value");
            if ((std::string::npos != name.find("user")) || (std::string::npos != name.find("email")))
            {
                fields[name] = m_argumentsMap["user"];
            }
            else if (std::string::npos != name.find("pass"))
            {
                fields[name] = m_argumentsMap["password"];
            }
            else if (!name.empty() && !value.empty())
            {
                fields[name] = value;
            }
        }
        return fields;
    }
}
}
