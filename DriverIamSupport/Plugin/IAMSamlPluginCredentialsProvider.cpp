#include "DriverIamSupport/IAMSamlPluginCredentialsProvider.h"

#include <aws/core/client/ClientConfiguration.h>
#include <aws/core/utils/base64/Base64.h>
#include <aws/core/utils/xml/XmlSerializer.h>
#include <aws/lakeformation/LakeFormationClient.h>
#include <aws/sts/STSClient.h>

#include <cstring>

#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMUtils.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        constexpr const char* SAML_CLASS = "IAMSamlPluginCredentialsProvider";
        constexpr const char* DEFAULT_IDP_PORT = "443";

        const std::string ROLE_ATTRIBUTE = "https://aws.voriri.com/SAML/Attributes/Role";
        const std::string ROLE_SESSION_NAME_ATTRIBUTE = "https://aws.voriri.com/SAML/Attributes/RoleSessionName";
        const std::string DB_USER_ATTRIBUTE = "https://warehouse.voriri.com/SAML/Attributes/DbUser";
        const std::string DB_GROUPS_ATTRIBUTE = "https://warehouse.voriri.com/SAML/Attributes/DbGroups";
        const std::string AUTO_CREATE_ATTRIBUTE = "https://warehouse.voriri.com/SAML/Attributes/AutoCreate";
        constexpr const char* SAML_PROVIDER_MARK = ":saml-provider/";

        constexpr const char* SAML_MISSING_HOST_TEXT = "Authentication failed, please verify that IDP_HOST is provided.";
        constexpr const char* SAML_NO_ASSERTION_TEXT =
            "Failed to retrieve SAML assertion. Please verify the connection settings.";
        constexpr const char* SAML_MULTIPLE_ROLES_TEXT = "Found multiple roles in SAML assertion while using LakeFormation";
        constexpr const char* SAML_NO_ROLE_TEXT = "No role found in the SAML assertion.";
        constexpr const char* SAML_NO_PREFERRED_ROLE_TEXT = "Preferred role not found in the SAML assertion.";
        constexpr const char* SAML_ASSERTION_NOT_FOUND_TEXT = "SAML assertion not found.";

        constexpr const char* RESPONSE_MARK = "SAMLResponse";
        constexpr const char* VALUE_MARK = "value=\"";

        bool IsSamlLineBreak(char in_char)
        {
            return ('\n' == in_char) || ('\r' == in_char);
        }

        // The match of "SAMLResponse.+?value=\"([^\"]+)\"" starting at
        // in_start, group 1 in out_value: the earliest value attribute at
        // least one character after the mark, with no line break in between,
        // whose value is non-empty and closed.
        bool MatchResponseValueAt(const std::string& in_page, size_t in_start, std::string& out_value)
        {
            const size_t valueMarkLength = std::strlen(VALUE_MARK);
            for (size_t position = in_start + std::strlen(RESPONSE_MARK) + 1; position < in_page.size(); ++position)
            {
                if (IsSamlLineBreak(in_page[position - 1]))
                {
                    return false;
                }
                if (0 != in_page.compare(position, valueMarkLength, VALUE_MARK))
                {
                    continue;
                }
                const size_t valueStart = position + valueMarkLength;
                const size_t quote = in_page.find('"', valueStart);
                if (std::string::npos == quote)
                {
                    // No later value attribute can be closed either.
                    return false;
                }
                if (quote > valueStart)
                {
                    out_value = in_page.substr(valueStart, quote - valueStart);
                    return true;
                }
            }
            return false;
        }
    }

    IAMSamlPluginCredentialsProvider::IAMSamlPluginCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration,
        const std::map<std::string, std::string>& in_arguments) :
        IAMPluginCredentialsProvider(in_logger, in_configuration, in_arguments)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SAML_CLASS, "IAMSamlPluginCredentialsProvider");
    }

    IAMSamlPluginCredentialsProvider::~IAMSamlPluginCredentialsProvider()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SAML_CLASS, "~IAMSamlPluginCredentialsProvider");
    }

    Aws::Auth::AWSCredentials IAMSamlPluginCredentialsProvider::GetAWSCredentials()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SAML_CLASS, "GetAWSCredentials");
        CriticalSectionLock lock(m_cacheLock);
        if (CanUseCachedAwsCredentials())
        {
            return m_credentials.GetAWSCredentials();
        }
        ValidateArgumentsMap();
        const Aws::Auth::AWSCredentials credentials = GetAWSCredentialsWithSaml(GetSamlAssertion());
        SaveSettings(credentials);
        return credentials;
    }

    void IAMSamlPluginCredentialsProvider::ValidateArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SAML_CLASS, "ValidateArgumentsMap");
        if (0 == m_argumentsMap.count("idp_port"))
        {
            m_argumentsMap["idp_port"] = DEFAULT_IDP_PORT;
        }
        if (0 == m_argumentsMap.count("idp_host"))
        {
            IAMUtils::ThrowConnectionError(SAML_MISSING_HOST_TEXT);
        }
    }

    std::string IAMSamlPluginCredentialsProvider::GetSamlAssertion()
    {
        return std::string();
    }

    std::map<std::string, std::string> IAMSamlPluginCredentialsProvider::BuildRoleMap(
        const std::vector<std::string>& in_roleValues)
    {
        std::map<std::string, std::string> roles;
        const vireo_wstring separator(",");
        for (const std::string& value : in_roleValues)
        {
            const std::vector<std::string> pieces =
                IAMUtils::TokenizeSetting(vireo_wstring::CreateFromUTF8(value), separator);
            if (2 != pieces.size())
            {
                continue;
            }
            if (std::string::npos == pieces[0].find(SAML_PROVIDER_MARK))
            {
                roles[pieces[0]] = pieces[1];
            }
            else
            {
                roles[pieces[1]] = pieces[0];
            }
        }
        return roles;
    }

    Aws::Auth::AWSCredentials IAMSamlPluginCredentialsProvider::GetAWSCredentialsWithSaml(
        const std::string& in_assertion)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SAML_CLASS, "GetAWSCredentialsWithSaml");
        if (in_assertion.empty())
        {
            IAMUtils::ThrowConnectionError(SAML_NO_ASSERTION_TEXT);
        }
        const Aws::Utils::ByteBuffer decoded = Aws::Utils::Base64::Base64().Decode(in_assertion);
        const Aws::Utils::Xml::XmlDocument document = Aws::Utils::Xml::XmlDocument::CreateFromXmlString(
            std::string(reinterpret_cast<const char*>(decoded.GetUnderlyingData()), decoded.GetLength()));
        if (!document.WasParseSuccessful())
        {
            IAMUtils::ThrowConnectionError(document.GetErrorMessage());
        }
        const Aws::Utils::Xml::XmlNode root = document.GetRootElement();

        std::vector<std::string> roleValues;
        GetSamlXmlAttributeValues(root, "Name", ROLE_ATTRIBUTE, roleValues);
        const bool lakeFormation = IAMUtils::ConvertStringToBool(m_argumentsMap["LakeformationEnabled"]);
        // Counted before parsing: two identical values are two roles.
        if (lakeFormation && (roleValues.size() >= 2))
        {
            IAMUtils::ThrowConnectionError(SAML_MULTIPLE_ROLES_TEXT);
        }
        const std::map<std::string, std::string> roles = BuildRoleMap(roleValues);
        if (roles.empty())
        {
            IAMUtils::ThrowConnectionError(SAML_NO_ROLE_TEXT);
        }

        std::string roleArn;
        std::string principalArn;
        const auto preferred = m_argumentsMap.find("preferred_role");
        if (m_argumentsMap.end() == preferred)
        {
            roleArn = roles.begin()->first;
            principalArn = roles.begin()->second;
        }
        else
        {
            const auto chosen = roles.find(preferred->second);
            if ((roles.end() == chosen) || chosen->second.empty())
            {
                IAMUtils::ThrowConnectionError(SAML_NO_PREFERRED_ROLE_TEXT);
            }
            roleArn = chosen->first;
            principalArn = chosen->second;
        }
        DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, SAML_CLASS, "GetAWSCredentialsWithSaml",
                  "Using RoleArn: %s, PrincipalArn: %s", roleArn.c_str(), principalArn.c_str());

        ExtractArgsFromSamlAssertion(root);
        if (lakeFormation)
        {
            return AssumeDecoratedRoleWithSAMLRequest(in_assertion, roleArn, principalArn);
        }
        return AssumeRoleWithSamlRequest(in_assertion, roleArn, principalArn);
    }

    void IAMSamlPluginCredentialsProvider::ExtractArgsFromSamlAssertion(const Aws::Utils::Xml::XmlNode& in_root)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SAML_CLASS, "ExtractArgsFromSamlAssertion");
        std::vector<std::string> values;
        if (0 == m_argumentsMap.count("dbuser"))
        {
            GetSamlXmlAttributeValues(in_root, "Name", DB_USER_ATTRIBUTE, values);
            if (values.empty())
            {
                GetSamlXmlAttributeValues(in_root, "Name", ROLE_SESSION_NAME_ATTRIBUTE, values);
            }
            if (!values.empty())
            {
                m_argumentsMap["dbuser"] = values.front();
            }
            values.clear();
        }
        if (0 == m_argumentsMap.count("dbgroups"))
        {
            GetSamlXmlAttributeValues(in_root, "Name", DB_GROUPS_ATTRIBUTE, values);
            if (!values.empty())
            {
                std::string groups = values.front();
                for (size_t i = 1; i < values.size(); ++i)
                {
                    groups += "," + values[i];
                }
                m_argumentsMap["dbgroups"] = groups;
            }
            values.clear();
        }
        GetSamlXmlAttributeValues(in_root, "Name", AUTO_CREATE_ATTRIBUTE, values);
        if (!values.empty() && IAMUtils::ConvertStringToBool(values.front()))
        {
            m_argumentsMap["autocreate"] = "1";
        }
    }

    Aws::Auth::AWSCredentials IAMSamlPluginCredentialsProvider::AssumeRoleWithSamlRequest(
        const std::string& in_assertion, const std::string& in_roleArn, const std::string& in_principalArn)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SAML_CLASS, "AssumeRoleWithSamlRequest");
        Aws::Client::ClientConfiguration client = IAMUtils::GetStsClientConfiguration(m_configuration);
        client.region = m_argumentsMap["aws_region"];

        Aws::STS::Model::AssumeRoleWithSAMLRequest request;
        request.SetRoleArn(in_roleArn);
        request.SetPrincipalArn(in_principalArn);
        request.SetSAMLAssertion(in_assertion);
        const std::int32_t duration = GetDurationSeconds();
        if (duration > 0)
        {
            request.SetDurationSeconds(duration);
        }

        const Aws::STS::STSClient sts(std::make_shared<Aws::Auth::AnonymousAWSCredentialsProvider>(), client);
        const Aws::STS::Model::AssumeRoleWithSAMLOutcome outcome = sts.AssumeRoleWithSAML(request);
        if (!outcome.IsSuccess())
        {
            ThrowServiceError(outcome.GetError().GetExceptionName(), outcome.GetError().GetMessage(),
                              static_cast<int>(outcome.GetError().GetResponseCode()));
        }
        const Aws::STS::Model::Credentials& issued = outcome.GetResult().GetCredentials();
        return Aws::Auth::AWSCredentials(issued.GetAccessKeyId(), issued.GetSecretAccessKey(),
                                         issued.GetSessionToken(), issued.GetExpiration());
    }

    Aws::Auth::AWSCredentials IAMSamlPluginCredentialsProvider::AssumeDecoratedRoleWithSAMLRequest(
        const std::string& in_assertion, const std::string& in_roleArn, const std::string& in_principalArn)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SAML_CLASS,
                                        "AssumeDecoratedRoleWithSAMLRequest");
        Aws::Client::ClientConfiguration client = IAMUtils::GetRoleClientConfiguration(m_configuration);
        client.region = m_argumentsMap["aws_region"];
        const std::string endpoint = m_configuration.GetLakeformationEndpointOverride();
        if (!endpoint.empty())
        {
            client.endpointOverride = endpoint;
        }

        Aws::LakeFormation::Model::AssumeDecoratedRoleWithSAMLRequest request;
        request.SetSAMLAssertion(in_assertion);
        request.SetRoleArn(in_roleArn);
        request.SetPrincipalArn(in_principalArn);
        const std::int32_t duration = GetDurationSeconds();
        if (duration > 0)
        {
            request.SetDurationSeconds(duration);
        }

        const Aws::LakeFormation::LakeFormationClient lakeFormation(
            std::make_shared<Aws::Auth::AnonymousAWSCredentialsProvider>(), client);
        const Aws::LakeFormation::Model::AssumeDecoratedRoleWithSAMLOutcome outcome =
            lakeFormation.AssumeDecoratedRoleWithSAML(request);
        if (!outcome.IsSuccess())
        {
            ThrowServiceError(outcome.GetError().GetExceptionName(), outcome.GetError().GetMessage(),
                              static_cast<int>(outcome.GetError().GetResponseCode()));
        }
        const Aws::LakeFormation::Model::AssumeDecoratedRoleWithSAMLResult& issued = outcome.GetResult();
        return Aws::Auth::AWSCredentials(issued.GetAccessKeyId(), issued.GetSecretAccessKey(),
                                         issued.GetSessionToken(), issued.GetExpiration());
    }

    void IAMSamlPluginCredentialsProvider::GetSamlXmlAttributeValues(const Aws::Utils::Xml::XmlNode& in_node,
                                                                     const std::string& in_attributeName,
                                                                     const std::string& in_attributeValue,
                                                                     std::vector<std::string>& io_values)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SAML_CLASS, "GetSamlXmlAttributeValues");
        GetXmlAttributeValues(in_node, "Attribute", in_attributeName, in_attributeValue, io_values, true);
    }

    std::string IAMSamlPluginCredentialsProvider::ExtractSamlAssertion(const std::string& in_page)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SAML_CLASS, "ExtractSamlAssertion");
        // Scanned by hand rather than with std::regex: the value is tens of
        // kilobytes of Base64 and that engine recurses per character.
        std::string value;
        for (size_t start = in_page.find(RESPONSE_MARK); std::string::npos != start;
             start = in_page.find(RESPONSE_MARK, start + 1))
        {
            if (MatchResponseValueAt(in_page, start, value))
            {
                return value;
            }
        }
        IAMUtils::ThrowConnectionError(SAML_ASSERTION_NOT_FOUND_TEXT);
    }
}
}
