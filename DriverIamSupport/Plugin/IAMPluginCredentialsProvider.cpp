#include "DriverIamSupport/IAMPluginCredentialsProvider.h"

#include <aws/core/utils/StringUtils.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/core/utils/xml/XmlSerializer.h>

#include <cstdio>
#include <cstring>

#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMCurlHttpClient.h"
#include "DriverIamSupport/IAMUtils.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"
#include "Support/NumberConverter.h"
#include "Support/SettingValueMask.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        constexpr const char* PLUGIN_CLASS = "IAMPluginCredentialsProvider";
        constexpr std::int32_t IDP_FOLLOW_REDIRECTS = 1;
        constexpr const char* INPUT_TAG_START = "<input";
        constexpr const char* FORM_TAG_START = "<form";
        constexpr const char* FORM_ACTION_START = "action=\"";

        // The entities a sign-in page's values are decoded from, in the order
        // they are tried.
        const struct
        {
            const char* m_entity;
            char m_character;
        } HTML_ENTITIES[] = {
            { "&amp;", '&' }, { "&apos;", '\'' }, { "&quot;", '"' }, { "&lt;", '<' }, { "&gt;", '>' },
        };

        // The white space of the scraping patterns' "\s".
        bool IsPatternSpace(char in_char)
        {
            return (' ' == in_char) || ('\t' == in_char) || ('\n' == in_char) || ('\v' == in_char) ||
                   ('\f' == in_char) || ('\r' == in_char);
        }

        // What the patterns' "." does not match.
        bool IsLineBreak(char in_char)
        {
            return ('\n' == in_char) || ('\r' == in_char);
        }

        // The numbers the arguments carry: decimal, written only when set.
        void WriteNumberArgument(std::map<std::string, std::string>& io_map, const char* in_key, vireo_uint16 in_value)
        {
            if (0 != in_value)
            {
                char text[8];
                std::snprintf(text, sizeof(text), "%d", static_cast<int>(in_value));
                io_map[in_key] = text;
            }
        }

        void WriteTextArgument(std::map<std::string, std::string>& io_map, const char* in_key,
                               const std::string& in_value)
        {
            if (!in_value.empty())
            {
                io_map[in_key] = in_value;
            }
        }

        void WriteFlagArgument(std::map<std::string, std::string>& io_map, const char* in_key, bool in_value)
        {
            if (in_value)
            {
                io_map[in_key] = "1";
            }
        }

        // The match of in_key, "\s*=\s*", a quote, the shortest run without a
        // line break and a quote, starting exactly at in_start; the run in
        // out_value.
        bool MatchKeyValueAt(const std::string& in_tag, size_t in_start, const std::string& in_key,
                             std::string& out_value)
        {
            if (0 != in_tag.compare(in_start, in_key.size(), in_key))
            {
                return false;
            }
            size_t position = in_start + in_key.size();
            while ((position < in_tag.size()) && IsPatternSpace(in_tag[position]))
            {
                ++position;
            }
            if ((position >= in_tag.size()) || ('=' != in_tag[position]))
            {
                return false;
            }
            ++position;
            while ((position < in_tag.size()) && IsPatternSpace(in_tag[position]))
            {
                ++position;
            }
            if ((position >= in_tag.size()) || ('"' != in_tag[position]))
            {
                return false;
            }
            const size_t valueStart = position + 1;
            for (size_t end = valueStart; end < in_tag.size(); ++end)
            {
                if ('"' == in_tag[end])
                {
                    out_value = in_tag.substr(valueStart, end - valueStart);
                    return true;
                }
                if (IsLineBreak(in_tag[end]))
                {
                    return false;
                }
            }
            return false;
        }

        // The action of a form starting at in_formStart: the earliest
        // 'action="' on the rest of that line followed by a non-empty value
        // and a quote.
        bool MatchFormActionAt(const std::string& in_page, size_t in_formStart, std::string& out_action)
        {
            const size_t actionLength = std::strlen(FORM_ACTION_START);
            for (size_t position = in_formStart + std::strlen(FORM_TAG_START); position < in_page.size();
                 ++position)
            {
                if (0 == in_page.compare(position, actionLength, FORM_ACTION_START))
                {
                    const size_t valueStart = position + actionLength;
                    const size_t quote = in_page.find('"', valueStart);
                    if ((std::string::npos != quote) && (quote > valueStart))
                    {
                        out_action = in_page.substr(valueStart, quote - valueStart);
                        return true;
                    }
                }
                if (IsLineBreak(in_page[position]))
                {
                    return false;
                }
            }
            return false;
        }
    }

    // The scraping below yields exactly the matches of the ECMAScript patterns
    // "<input([^>]*)\/?>", "(key)\s*=\s*\"(.*?)\"" and
    // "<form.*?action=\"([^\"]+)\"", scanned by hand: the regular-expression
    // engine recurses per character and overflows the stack on the large
    // SAML values these pages carry.

    IAMPluginCredentialsProvider::IAMPluginCredentialsProvider(ILogger* in_logger,
                                                               const IAMConfiguration& in_configuration,
                                                               const std::map<std::string, std::string>& in_arguments) :
        IAMCredentialsProvider(in_logger, in_configuration),
        m_argumentsMap(in_arguments)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PLUGIN_CLASS, "IAMPluginCredentialsProvider");
    }

    IAMPluginCredentialsProvider::~IAMPluginCredentialsProvider() = default;

    void IAMPluginCredentialsProvider::InitArgumentsMap()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PLUGIN_CLASS, "InitArgumentsMap");
        const IAMConfiguration& config = m_configuration;
        std::map<std::string, std::string>& map = m_argumentsMap;
        WriteTextArgument(map, "aws_region", config.GetAwsRegion());
        WriteTextArgument(map, "dbuser", config.GetDbUser());
        WriteTextArgument(map, "dbgroups", config.GetDbGroups());
        WriteFlagArgument(map, "autocreate", config.GetAutoCreate());
        WriteTextArgument(map, "user", config.GetUser());
        WriteTextArgument(map, "password", config.GetPassword());
        WriteTextArgument(map, "idp_host", config.GetIdpHost());
        WriteTextArgument(map, "idp_tenant", config.GetIdpTenant());
        WriteTextArgument(map, "client_secret", config.GetClientSecret());
        WriteTextArgument(map, "client_id", config.GetClientId());
        WriteNumberArgument(map, "idp_response_timeout", config.GetIdpResponseTimeout());
        WriteNumberArgument(map, "listen_port", config.GetListenPort());
        WriteTextArgument(map, "login_url", config.GetLoginUrl());
        WriteNumberArgument(map, "idp_port", config.GetIdpPort());
        WriteTextArgument(map, "preferred_role", config.GetPreferredRole());
        WriteFlagArgument(map, "ssl_insecure", config.GetSslInsecure());
        WriteFlagArgument(map, "LakeformationEnabled", config.GetLakeFormationEnabled());
        WriteTextArgument(map, "access_token", config.GetAccessToken());
        WriteTextArgument(map, "web_identity_token", config.GetWebIdentityToken());
        WriteNumberArgument(map, "duration", config.GetDuration());
        WriteTextArgument(map, "role_session_name", config.GetRoleSessionName());
    }

    void IAMPluginCredentialsProvider::SetArgumentKeyValuePair(const std::string& in_key, const std::string& in_value,
                                                               const std::string& in_default, bool in_urlEncode)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PLUGIN_CLASS, "SetArgumentKeyValuePair");
        std::string& entry = m_argumentsMap[in_key];
        if (!in_value.empty())
        {
            entry = in_value;
        }
        else if (entry.empty())
        {
            entry = in_default;
        }
        if (in_urlEncode)
        {
            entry = Aws::Utils::StringUtils::URLEncode(entry.c_str());
        }
    }

    void IAMPluginCredentialsProvider::SaveSettings(const Aws::Auth::AWSCredentials& in_credentials)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PLUGIN_CLASS, "SaveSettings");
        CriticalSectionLock lock(m_cacheLock);
        IAMCredentialsProvider::SaveSettings(in_credentials);
        const auto dbUser = m_argumentsMap.find("dbuser");
        if (m_argumentsMap.end() != dbUser)
        {
            m_credentials.SetDbUser(dbUser->second);
        }
        const auto dbGroups = m_argumentsMap.find("dbgroups");
        if (m_argumentsMap.end() != dbGroups)
        {
            m_credentials.SetDbGroups(dbGroups->second);
        }
        const auto autoCreate = m_argumentsMap.find("autocreate");
        if ((m_argumentsMap.end() != autoCreate) && IAMUtils::ConvertStringToBool(autoCreate->second))
        {
            m_credentials.SetAutoCreate(true);
        }
    }

    std::shared_ptr<IAMHttpClient> IAMPluginCredentialsProvider::GetHttpClient(const HttpClientConfig& in_config)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PLUGIN_CLASS, "GetHttpClient");
        return std::make_shared<IAMCurlHttpClient>(in_config);
    }

    void IAMPluginCredentialsProvider::LogSignInUrl(const char* in_class,
                                                    const char* in_function,
                                                    const std::string& in_url) const
    {
        // A profile's values never pass the connect's check of control
        // characters: the one rule of every log escapes and masks them.
        DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, in_class, in_function, "Using URI: %s",
                  SettingValueMask::ForLog(vireo_wstring(L"URI"), in_url).c_str());
    }

    HttpClientConfig IAMPluginCredentialsProvider::GetIdpHttpClientConfig()
    {
        const bool sslInsecure = IAMUtils::ConvertStringToBool(m_argumentsMap["ssl_insecure"]);
        HttpClientConfig config;
        config.caFile = m_configuration.GetCaFile();
        if (m_configuration.GetUsingHTTPSProxy() && m_configuration.GetUseProxyIdpAuth())
        {
            config.proxyHost = m_configuration.GetHTTPSProxyHost();
            config.proxyPort = m_configuration.GetHTTPSProxyPort();
            config.proxyUserName = m_configuration.GetHTTPSProxyUser();
            config.proxyPassword = m_configuration.GetHTTPSProxyPassword();
            config.nonProxyHosts = m_configuration.GetNonProxyHost();
        }
        config.verifySSL = !sslInsecure;
        config.followRedirects = IDP_FOLLOW_REDIRECTS;
        config.connectTimeoutMs = m_configuration.GetConnectTimeoutMs();
        config.requestTimeoutMs = m_configuration.GetRequestTimeoutMs();
        config.deadline = m_configuration.GetCallDeadline();
        if (sslInsecure)
        {
            WARNING_LOG(m_logger, IAM_LOG_COMPONENT, PLUGIN_CLASS, "GetIdpHttpClientConfig",
                        "ssl_insecure is set: the identity provider's certificate and host name are not verified.");
        }
        return config;
    }

    std::int32_t IAMPluginCredentialsProvider::GetDurationSeconds() const
    {
        const auto duration = m_argumentsMap.find("duration");
        if (m_argumentsMap.end() == duration)
        {
            return 0;
        }
        const std::int32_t seconds = NumberConverter::ConvertStringToInt32(duration->second, true);
        return (seconds > 0) ? seconds : 0;
    }

    void IAMPluginCredentialsProvider::ThrowServiceError(const std::string& in_name, const std::string& in_message,
                                                         int in_responseCode)
    {
        IAMUtils::ThrowConnectionError(in_name + ": " + in_message +
                                       " (HTTP response code: " + std::to_string(in_responseCode) + ")");
    }

    void IAMPluginCredentialsProvider::ReplaceAll(std::string& io_text, const std::string& in_from,
                                                  const std::string& in_to)
    {
        for (size_t position = io_text.find(in_from); std::string::npos != position;
             position = io_text.find(in_from, position + in_to.size()))
        {
            io_text.replace(position, in_from.size(), in_to);
        }
    }

    std::vector<std::string> IAMPluginCredentialsProvider::GetInputTagsFromHtml(const std::string& in_page)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PLUGIN_CLASS, "GetInputTagsFromHtml");
        std::vector<std::string> tags;
        const size_t startLength = std::strlen(INPUT_TAG_START);
        size_t position = 0;
        for (;;)
        {
            const size_t start = in_page.find(INPUT_TAG_START, position);
            if (std::string::npos == start)
            {
                break;
            }
            // No ">" after this tag means none after any later one either.
            const size_t end = in_page.find('>', start + startLength);
            if (std::string::npos == end)
            {
                break;
            }
            tags.push_back(in_page.substr(start + startLength, end - start - startLength));
            position = end + 1;
        }
        return tags;
    }

    std::string IAMPluginCredentialsProvider::GetValueByKeyFromInput(const std::string& in_tag,
                                                                     const std::string& in_key)
    {
        std::string value;
        for (size_t start = in_tag.find(in_key); std::string::npos != start; start = in_tag.find(in_key, start + 1))
        {
            if (MatchKeyValueAt(in_tag, start, in_key, value))
            {
                return EscapeHtmlEntity(value);
            }
        }
        return std::string();
    }

    std::map<std::string, std::string> IAMPluginCredentialsProvider::GetNameValuePairFromInputTag(
        const std::vector<std::string>& in_tags)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PLUGIN_CLASS, "GetNameValuePairFromInputTag");
        std::map<std::string, std::string> fields;
        for (const std::string& tag : in_tags)
        {
            const std::string name = GetValueByKeyFromInput(tag, "name");
            const std::string value = GetValueByKeyFromInput(tag, "value");
            vireo_wstring lowerName = vireo_wstring::CreateFromUTF8(name);
            lowerName.ToLower();
            if (lowerName.IsEmpty())
            {
                continue;
            }
            if (-1 != lowerName.Find(vireo_wstring("username")))
            {
                fields[name] = m_argumentsMap["user"];
            }
            else if (-1 != lowerName.Find(vireo_wstring("password")))
            {
                fields[name] = m_argumentsMap["password"];
            }
            else if (!value.empty())
            {
                fields[name] = value;
            }
        }
        return fields;
    }

    std::string IAMPluginCredentialsProvider::GetFormActionFromHtml(const std::string& in_page)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PLUGIN_CLASS, "GetFormActionFromHtml");
        std::string action;
        for (size_t start = in_page.find(FORM_TAG_START); std::string::npos != start;
             start = in_page.find(FORM_TAG_START, start + 1))
        {
            if (MatchFormActionAt(in_page, start, action))
            {
                return EscapeHtmlEntity(action);
            }
        }
        return std::string();
    }

    std::string IAMPluginCredentialsProvider::EscapeHtmlEntity(const std::string& in_text)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PLUGIN_CLASS, "EscapeHtmlEntity");
        std::string decoded;
        decoded.reserve(in_text.size());
        size_t position = 0;
        while (position < in_text.size())
        {
            if ('&' != in_text[position])
            {
                decoded += in_text[position++];
                continue;
            }
            size_t consumed = 1;
            char character = '&';
            for (const auto& entity : HTML_ENTITIES)
            {
                const size_t length = std::strlen(entity.m_entity);
                if (0 == in_text.compare(position, length, entity.m_entity))
                {
                    consumed = length;
                    character = entity.m_character;
                    break;
                }
            }
            decoded += character;
            position += consumed;
        }
        return decoded;
    }

    void IAMPluginCredentialsProvider::GetXmlAttributeValues(const Aws::Utils::Xml::XmlNode& in_node,
                                                             const std::string& in_elementName,
                                                             const std::string& in_attributeName,
                                                             const std::string& in_attributeValue,
                                                             std::vector<std::string>& io_values,
                                                             bool in_stripNamespace)
    {
        // Depth first without recursion: the depth is the identity provider's
        // to choose, and a deeply nested answer must not exhaust the stack.
        // pending holds, per open level, the sibling its walk resumes with.
        std::vector<Aws::Utils::Xml::XmlNode> pending;
        Aws::Utils::Xml::XmlNode node = in_node;
        for (;;)
        {
            if (node.IsNull())
            {
                if (pending.empty())
                {
                    return;
                }
                node = pending.back();
                pending.pop_back();
                continue;
            }
            std::string name = node.GetName();
            if (in_stripNamespace)
            {
                const size_t colon = name.rfind(':');
                if (std::string::npos != colon)
                {
                    name.erase(0, colon + 1);
                }
            }
            const bool hasChildren = node.HasChildren();
            if ((name == in_elementName) && (node.GetAttributeValue(in_attributeName) == in_attributeValue))
            {
                if (!hasChildren)
                {
                    // The following siblings are not visited.
                    node = Aws::Utils::Xml::XmlNode();
                    continue;
                }
                for (Aws::Utils::Xml::XmlNode child = node.FirstChild(); !child.IsNull(); child = child.NextNode())
                {
                    io_values.push_back(child.GetText());
                }
            }
            if (hasChildren)
            {
                pending.push_back(node.NextNode());
                node = node.FirstChild();
            }
            else
            {
                node = node.NextNode();
            }
        }
    }

    std::string IAMPluginCredentialsProvider::GetValueByKeyFromJson(const Aws::Utils::Json::JsonValue& in_json,
                                                                    const std::string& in_key)
    {
        const Aws::Utils::Json::JsonView view = in_json.View();
        if (view.ValueExists(in_key) && view.GetObject(in_key).IsString())
        {
            return view.GetString(in_key);
        }
        return std::string();
    }
}
}
