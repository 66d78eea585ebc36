#ifndef VIREO_DRIVERIAMSUPPORT_IAMPLUGINCREDENTIALSPROVIDER_H
#define VIREO_DRIVERIAMSUPPORT_IAMPLUGINCREDENTIALSPROVIDER_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DriverIamSupport/HttpClientConfig.h"
#include "DriverIamSupport/IAMCredentialsProvider.h"
#include "DriverIamSupport/IAMHttpClient.h"

namespace Aws
{
namespace Utils
{
namespace Json
{
    class JsonValue;
}
namespace Xml
{
    class XmlNode;
}
}
}

namespace Vireo
{
namespace DriverIamSupport
{
    // The base of every identity-provider plug-in: the arguments map (the
    // plug-in's view of the settings under argument names), its fill from the
    // configuration, and the tools the plug-ins share (HTTP client, form
    // scraping, SAML attribute values, JSON members).
    //
    // Arguments are read with the map's subscript operator, which inserts an
    // absent key empty; validations test presence, not content. Each concrete
    // plug-in's constructor calls its own InitArgumentsMap as its last step;
    // this constructor does not.
    //
    // A sign-in holds m_cacheLock across the cache test, the sign-in (with every
    // change to m_argumentsMap) and SaveSettings.
    class IAMPluginCredentialsProvider : public IAMCredentialsProvider
    {
    public:
        // in_arguments becomes the initial map: a profile's key-value pairs, or
        // empty.
        IAMPluginCredentialsProvider(Support::ILogger* in_logger, const IAMConfiguration& in_configuration,
                                     const std::map<std::string, std::string>& in_arguments);

        ~IAMPluginCredentialsProvider() override;

        Aws::Auth::AWSCredentials GetAWSCredentials() override = 0;

        // Stores the credentials, then "dbuser" and "dbgroups" when present
        // (even empty) and auto-create when "autocreate" reads true.
        void SaveSettings(const Aws::Auth::AWSCredentials& in_credentials) override;

        // Raises the connection error naming the first required argument that
        // is missing.
        virtual void ValidateArgumentsMap() = 0;

        // A non-empty in_value replaces the entry; else an absent or empty
        // entry becomes in_default. With in_urlEncode the entry left is then
        // URL-encoded.
        virtual void SetArgumentKeyValuePair(const std::string& in_key, const std::string& in_value,
                                             const std::string& in_default, bool in_urlEncode);

        // Appends to io_values the child texts of the elements named
        // in_elementName whose in_attributeName equals in_attributeValue,
        // depth first. A matching element without children ends the walk of
        // its own siblings.
        virtual void GetXmlAttributeValues(const Aws::Utils::Xml::XmlNode& in_node, const std::string& in_elementName,
                                           const std::string& in_attributeName,
                                           const std::string& in_attributeValue, std::vector<std::string>& io_values,
                                           bool in_stripNamespace);

        // The text inside each "<input ...>" tag, in page order.
        virtual std::vector<std::string> GetInputTagsFromHtml(const std::string& in_page);

        // The form fields of the input tags: user and password fields get the
        // "user" and "password" arguments, others their value when it has one.
        virtual std::map<std::string, std::string> GetNameValuePairFromInputTag(
            const std::vector<std::string>& in_tags);

        // The first form's action on the line of its "<form", entities decoded;
        // "" when none.
        virtual std::string GetFormActionFromHtml(const std::string& in_page);

        // Decodes "&amp;", "&apos;", "&quot;", "&lt;" and "&gt;" only, in one pass.
        virtual std::string EscapeHtmlEntity(const std::string& in_text);

        // The first in_key="value" anywhere in the tag, entities decoded; "" when none.
        virtual std::string GetValueByKeyFromInput(const std::string& in_tag, const std::string& in_key);

        // The string member in_key; "" when absent or not a string.
        virtual std::string GetValueByKeyFromJson(const Aws::Utils::Json::JsonValue& in_json,
                                                  const std::string& in_key);

        // A new client of its own.
        virtual std::shared_ptr<IAMHttpClient> GetHttpClient(const HttpClientConfig& in_config);

        // Fills the map from the configuration: given settings replace initial
        // entries, settings not given leave them.
        virtual void InitArgumentsMap();

    protected:
        // The identity-provider client settings every HTTP plug-in uses: CA
        // file, proxy only when both the HTTPS proxy and "idp_use_https_proxy"
        // are on, verification unless "ssl_insecure", redirects followed,
        // 60000 ms. Warns each time verification is off.
        HttpClientConfig GetIdpHttpClientConfig();

        // The debug line "Using URI: " and the URL as every log shows one:
        // its control characters escaped and its user part (a user and
        // password written into the host) masked.
        void LogSignInUrl(const char* in_class, const char* in_function, const std::string& in_url) const;

        // "duration" when present and above 0 as a strict 32-bit number; 0
        // otherwise. A text that is no such number raises the number
        // conversion's own error.
        std::int32_t GetDurationSeconds() const;

        // Raises the connection error naming a failed role assumption: name,
        // ": ", message, " (HTTP response code: ", the status, ")".
        // Every in_from in io_text replaced by in_to, left to right; the
        // replacements are not searched again.
        static void ReplaceAll(std::string& io_text, const std::string& in_from, const std::string& in_to);

        [[noreturn]] static void ThrowServiceError(const std::string& in_name, const std::string& in_message,
                                                   int in_responseCode);

        std::map<std::string, std::string> m_argumentsMap;
    };
}
}

#endif
