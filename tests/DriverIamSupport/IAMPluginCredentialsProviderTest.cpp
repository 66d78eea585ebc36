#include <gtest/gtest.h>

#include <aws/core/utils/StringUtils.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/core/utils/xml/XmlSerializer.h>

#include <pthread.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "DriverIamSupport/IAMPluginCredentialsProvider.h"
#include "Support/Exceptions/ExceptionTestFakes.h"

using namespace Vireo::DriverIamSupport;
using ExceptionTestFakes::FakeLogger;

namespace
{
    using PluginArguments = std::map<std::string, std::string>;

    // The least plug-in: it fills its map as every plug-in does, last in its
    // constructor, and opens the base's protected parts to the tests.
    class TestPlugin : public IAMPluginCredentialsProvider
    {
    public:
        TestPlugin(const IAMConfiguration& in_configuration, const PluginArguments& in_arguments,
                   Vireo::Support::ILogger* in_logger = nullptr) :
            IAMPluginCredentialsProvider(in_logger, in_configuration, in_arguments)
        {
            InitArgumentsMap();
        }

        Aws::Auth::AWSCredentials GetAWSCredentials() override
        {
            return IAMCredentialsProvider::GetAWSCredentials();
        }

        void ValidateArgumentsMap() override {}

        using IAMPluginCredentialsProvider::GetIdpHttpClientConfig;
        using IAMPluginCredentialsProvider::m_argumentsMap;
        using IAMPluginCredentialsProvider::m_credentials;
    };

    IAMConfiguration PluginConfiguration()
    {
        return IAMConfiguration(IAMCredentials("", "", ""));
    }

    // The regular expressions the scanners stand in for: on small inputs the
    // library's engine is an independent oracle.
    std::vector<std::string> RegexInputTags(const std::string& in_page)
    {
        std::vector<std::string> tags;
        const std::regex pattern("<input([^>]*)\\/?>");
        for (std::sregex_iterator it(in_page.begin(), in_page.end(), pattern), end; it != end; ++it)
        {
            tags.push_back((*it)[1].str());
        }
        return tags;
    }

    std::string RegexValue(const std::string& in_tag, const std::string& in_key)
    {
        std::smatch match;
        const std::regex pattern("(" + in_key + ")\\s*=\\s*\"(.*?)\"");
        return std::regex_search(in_tag, match, pattern) ? match[2].str() : std::string();
    }

    std::string RegexAction(const std::string& in_page)
    {
        std::smatch match;
        const std::regex pattern("<form.*?action=\"([^\"]+)\"");
        return std::regex_search(in_page, match, pattern) ? match[1].str() : std::string();
    }
}

TEST(IAMPluginCredentialsProviderTest, InitArgumentsMapWritesGivenSettingsOverTheInitialMap)
{
    const struct
    {
        const char* m_name;
        PluginArguments m_initial;
        void (*m_configure)(IAMConfiguration&);
        PluginArguments m_expected;
    } rows[] = {
        { "configured host over the initial one", { { "idp_host", "a" } },
          [](IAMConfiguration& c) { c.SetIdpHost("b"); }, { { "idp_host", "b" } } },
        { "initial host kept", { { "idp_host", "a" } }, [](IAMConfiguration&) {}, { { "idp_host", "a" } } },
        { "neither: absent", {}, [](IAMConfiguration&) {}, {} },
        { "port 0 absent, flags false absent",
          { { "x", "y" } },
          [](IAMConfiguration& c) {
              c.SetIdpPort(0);
              c.SetAutoCreate(false);
              c.SetSslInsecure(false);
          },
          { { "x", "y" } } },
        { "numbers decimal, flags '1'",
          { { "idp_port", "8443" } },
          [](IAMConfiguration& c) {
              c.SetIdpPort(443);
              c.SetDuration(900);
              c.SetAutoCreate(true);
              c.SetLakeFormationEnabled(true);
          },
          { { "idp_port", "443" }, { "duration", "900" }, { "autocreate", "1" }, { "LakeformationEnabled", "1" } } },
        { "texts of the table",
          {},
          [](IAMConfiguration& c) {
              c.SetAwsRegion("eu-west-1");
              c.SetDbUser("dbu");
              c.SetDbGroups("g");
              c.SetUser("u");
              c.SetPassword("p");
              c.SetLoginUrl("https://l");
              c.SetPreferredRole("arn:r");
              c.SetRoleSessionName("s");
              c.SetAppId("not an argument");
          },
          { { "aws_region", "eu-west-1" },
            { "dbuser", "dbu" },
            { "dbgroups", "g" },
            { "user", "u" },
            { "password", "p" },
            { "login_url", "https://l" },
            { "preferred_role", "arn:r" },
            { "role_session_name", "s" } } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        IAMConfiguration configuration = PluginConfiguration();
        row.m_configure(configuration);
        const TestPlugin plugin(configuration, row.m_initial);
        EXPECT_EQ(row.m_expected, plugin.m_argumentsMap);
    }
}

TEST(IAMPluginCredentialsProviderTest, SetArgumentKeyValuePairFallsBackAndEncodesWhatRemains)
{
    const struct
    {
        const char* m_name;
        PluginArguments m_initial;
        const char* m_value;
        bool m_encode;
        const char* m_expected;
    } rows[] = {
        { "default on an empty map", {}, "", true, "urn%3Avoriri%3Awebservices" },
        { "initial value kept and encoded", { { "partner_spid", "urn:x y" } }, "", true, "urn%3Ax%20y" },
        { "empty initial value replaced", { { "partner_spid", "" } }, "", false, "urn:voriri:webservices" },
        { "given value wins", { { "partner_spid", "urn:x" } }, "urn:given", false, "urn:given" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        TestPlugin plugin(PluginConfiguration(), row.m_initial);
        plugin.SetArgumentKeyValuePair("partner_spid", row.m_value, "urn:voriri:webservices", row.m_encode);
        EXPECT_EQ(row.m_expected, plugin.m_argumentsMap["partner_spid"]);
    }
}

TEST(IAMPluginCredentialsProviderTest, SaveSettingsCopiesDatabaseArgumentsByPresence)
{
    const Aws::Auth::AWSCredentials signedIn("AKID", "S", "T");
    {
        TestPlugin plugin(PluginConfiguration(), { { "dbuser", "" }, { "autocreate", "0" } });
        plugin.m_credentials.SetDbUser("earlier");
        plugin.m_credentials.SetDbGroups("kept");
        plugin.m_credentials.SetAutoCreate(true);
        plugin.SaveSettings(signedIn);
        EXPECT_EQ(signedIn, plugin.m_credentials.GetAWSCredentials());
        EXPECT_EQ("", plugin.m_credentials.GetDbUser());
        EXPECT_EQ("kept", plugin.m_credentials.GetDbGroups());
        EXPECT_TRUE(plugin.m_credentials.GetAutoCreate());
    }
    {
        TestPlugin plugin(PluginConfiguration(), { { "dbgroups", "g" }, { "autocreate", " TRUE " } });
        plugin.SaveSettings(signedIn);
        EXPECT_EQ("g", plugin.m_credentials.GetDbGroups());
        EXPECT_TRUE(plugin.m_credentials.GetAutoCreate());
        EXPECT_EQ(0u, plugin.m_argumentsMap.count("dbuser")) << "presence is tested, nothing inserted";
    }
}

TEST(IAMPluginCredentialsProviderTest, EscapeHtmlEntityDecodesFiveEntitiesInOnePass)
{
    const struct
    {
        const char* m_text;
        const char* m_expected;
    } rows[] = {
        { "a&amp;b&lt;c", "a&b<c" },
        { "&quot;x&quot; &apos;y&apos; &gt;", "\"x\" 'y' >" },
        { "&#39; &nbsp; &AMP;", "&#39; &nbsp; &AMP;" },
        { "&amp;lt;", "&lt;" },
        { "trailing &", "trailing &" },
        { "&&amp;", "&&" },
        { "", "" },
    };
    TestPlugin plugin(PluginConfiguration(), {});
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        EXPECT_EQ(row.m_expected, plugin.EscapeHtmlEntity(row.m_text));
    }
}

TEST(IAMPluginCredentialsProviderTest, ScannersYieldTheMatchesOfTheirPatterns)
{
    const char* const pages[] = {
        ("<form method=\"post\" action=\"/adfs/ls/?a=1&amp;b=2\"><input name=\"UserName\" value=\"\" />"
         "<input type=\"hidden\" name=\"mode\" value=\"1\"></form>"),
        "<INPUT name=\"x\" value=\"1\">",
        "<input name=\"a\"\nvalue=\"b\n c\" value = \"d\">",
        "<input/><input><input a>",
        "<input name=\"no end\" ",
        "<form\naction=\"/next-line\">",
        "<form class=\"x\">\n<form action=\"\" data-action=\"/second\">",
        "<forms action=\"/s\"> <form action=\"/x",
        "<input username=\"u\" name=\"n\"><input name =\"m\"  value=  \"v\">",
        "<input name=\"a\"value=\"\"><input name=\"b\" value=\"x\"value=\"y\">",
        "",
    };
    TestPlugin plugin(PluginConfiguration(), {});
    for (const char* page : pages)
    {
        SCOPED_TRACE(page);
        const std::vector<std::string> tags = plugin.GetInputTagsFromHtml(page);
        EXPECT_EQ(RegexInputTags(page), tags);
        EXPECT_EQ(plugin.EscapeHtmlEntity(RegexAction(page)), plugin.GetFormActionFromHtml(page));
        for (const std::string& tag : tags)
        {
            for (const char* key : { "name", "value", "username" })
            {
                SCOPED_TRACE(tag + " / " + key);
                EXPECT_EQ(plugin.EscapeHtmlEntity(RegexValue(tag, key)), plugin.GetValueByKeyFromInput(tag, key));
            }
        }
    }
    // Spot rows: the self-closing slash stays, the first key wins even inside
    // a longer attribute name, the action's entities are decoded.
    EXPECT_EQ((std::vector<std::string>{ "/", "", " a" }), plugin.GetInputTagsFromHtml(pages[3]));
    EXPECT_EQ("u", plugin.GetValueByKeyFromInput(" username=\"u\" name=\"n\"", "name"));
    EXPECT_EQ("/adfs/ls/?a=1&b=2", plugin.GetFormActionFromHtml(pages[0]));
    EXPECT_EQ("", plugin.GetFormActionFromHtml(pages[5]));
}

TEST(IAMPluginCredentialsProviderTest, InputTagsBecomeFormFields)
{
    TestPlugin plugin(PluginConfiguration(), { { "user", "alice" }, { "password", "pw" } });
    const std::vector<std::string> tags = plugin.GetInputTagsFromHtml(
        "<input name=\"LoginUserName\" value=\"ignored\"><input name=\"PassWord\">"
        "<input type=\"hidden\" name=\"mode\" value=\"1\"><input type=\"hidden\" name=\"empty\">"
        "<input value=\"no name\"><input name=\"mode\" value=\"2\"><input name=\"x\" value=\"a&amp;b\">");
    EXPECT_EQ((PluginArguments{ { "LoginUserName", "alice" }, { "PassWord", "pw" }, { "mode", "2" }, { "x", "a&b" } }),
              plugin.GetNameValuePairFromInputTag(tags));

    TestPlugin empty(PluginConfiguration(), {});
    empty.GetNameValuePairFromInputTag({ " name=\"username\"", " name=\"password\"" });
    EXPECT_EQ((PluginArguments{ { "password", "" }, { "user", "" } }), empty.m_argumentsMap)
        << "read with the subscript, so inserted";
}

TEST(IAMPluginCredentialsProviderTest, XmlAttributeValuesStopAtAChildlessMatch)
{
    const char* const assertion =
        "<saml2:Assertion xmlns:saml2=\"urn:x\"><saml2:AttributeStatement>"
        "<saml2:Attribute Name=\"Role\"><saml2:AttributeValue>r1</saml2:AttributeValue>"
        "<saml2:AttributeValue>r2</saml2:AttributeValue></saml2:Attribute>"
        "<saml2:Attribute Name=\"Other\"><saml2:AttributeValue>o</saml2:AttributeValue></saml2:Attribute>"
        "<saml2:Attribute Name=\"Role\"/>"
        "<saml2:Attribute Name=\"Role\"><saml2:AttributeValue>skipped</saml2:AttributeValue></saml2:Attribute>"
        "</saml2:AttributeStatement>"
        "<Attribute Name=\"Role\"><v>after</v></Attribute></saml2:Assertion>";
    const Aws::Utils::Xml::XmlDocument document = Aws::Utils::Xml::XmlDocument::CreateFromXmlString(assertion);
    ASSERT_TRUE(document.WasParseSuccessful());
    TestPlugin plugin(PluginConfiguration(), {});

    std::vector<std::string> values{ "earlier" };
    plugin.GetXmlAttributeValues(document.GetRootElement(), "Attribute", "Name", "Role", values, true);
    EXPECT_EQ((std::vector<std::string>{ "earlier", "r1", "r2", "after" }), values);

    std::vector<std::string> prefixed;
    plugin.GetXmlAttributeValues(document.GetRootElement(), "Attribute", "Name", "Role", prefixed, false);
    EXPECT_EQ((std::vector<std::string>{ "after" }), prefixed);

    std::vector<std::string> none;
    plugin.GetXmlAttributeValues(Aws::Utils::Xml::XmlNode(), "Attribute", "Name", "Role", none, true);
    EXPECT_TRUE(none.empty());
}

// An identity provider chooses the depth of its answer: a deeply nested one
// is walked in the same order, without exhausting the stack.
TEST(IAMPluginCredentialsProviderTest, XmlAttributeValuesOfADeepDocument)
{
    const std::size_t depth = 200000;
    std::string assertion;
    for (std::size_t i = 0; i < depth; ++i)
    {
        assertion += "<a>";
    }
    assertion += "<Attribute Name=\"Role\"><v>deep</v></Attribute><Attribute Name=\"Role\"/><Attribute Name=\"Role\"><v>skipped</v></Attribute>";
    for (std::size_t i = 0; i < depth; ++i)
    {
        assertion += (1 == i) ? "</a><Attribute Name=\"Role\"><v>outer</v></Attribute>" : "</a>";
    }
    const Aws::Utils::Xml::XmlDocument document = Aws::Utils::Xml::XmlDocument::CreateFromXmlString(assertion);
    ASSERT_TRUE(document.WasParseSuccessful());
    TestPlugin plugin(PluginConfiguration(), {});
    std::vector<std::string> values;
    plugin.GetXmlAttributeValues(document.GetRootElement(), "Attribute", "Name", "Role", values, true);
    EXPECT_EQ((std::vector<std::string>{ "deep", "outer" }), values);
}

TEST(IAMPluginCredentialsProviderTest, JsonValueOnlyForStringMembers)
{
    const Aws::Utils::Json::JsonValue json(R"({"token":"abc","number":1,"object":{"a":"b"},"null":null})");
    ASSERT_TRUE(json.WasParseSuccessful());
    TestPlugin plugin(PluginConfiguration(), {});
    EXPECT_EQ("abc", plugin.GetValueByKeyFromJson(json, "token"));
    for (const char* key : { "number", "object", "null", "missing" })
    {
        SCOPED_TRACE(key);
        EXPECT_EQ("", plugin.GetValueByKeyFromJson(json, key));
    }
}

namespace
{
    struct LargePage
    {
        std::string m_page;
        std::vector<std::string> m_tags;
        std::string m_value;
        std::string m_action;
        TestPlugin* m_plugin;
    };

    void* ScanLargePage(void* io_argument)
    {
        LargePage& large = *static_cast<LargePage*>(io_argument);
        large.m_tags = large.m_plugin->GetInputTagsFromHtml(large.m_page);
        if (2u == large.m_tags.size())
        {
            large.m_value = large.m_plugin->GetValueByKeyFromInput(large.m_tags[1], "value");
        }
        large.m_action = large.m_plugin->GetFormActionFromHtml(large.m_page);
        return nullptr;
    }
}

TEST(IAMPluginCredentialsProviderTest, LargeSamlResponseIsScannedOnASmallStack)
{
    std::string saml(64 * 1024, 'A');
    for (size_t i = 0; i < saml.size(); i += 7)
    {
        saml[i] = "+/=9z"[i % 5];
    }
    TestPlugin plugin(PluginConfiguration(), {});
    LargePage large;
    large.m_plugin = &plugin;
    large.m_page = "<html><body><form method=\"post\" action=\"https://sp.example/acs\">"
                   "<input type=\"hidden\" name=\"RelayState\" value=\"\"/>"
                   "<input type=\"hidden\" name=\"SAMLResponse\" value=\"" +
                   saml + "\"/></form></body></html>";

    pthread_attr_t attributes;
    ASSERT_EQ(0, pthread_attr_init(&attributes));
    ASSERT_EQ(0, pthread_attr_setstacksize(&attributes, 256 * 1024));
    pthread_t thread;
    ASSERT_EQ(0, pthread_create(&thread, &attributes, &ScanLargePage, &large));
    ASSERT_EQ(0, pthread_join(thread, nullptr));
    pthread_attr_destroy(&attributes);

    ASSERT_EQ(2u, large.m_tags.size());
    EXPECT_EQ(saml, large.m_value);
    EXPECT_EQ("https://sp.example/acs", large.m_action);
}

TEST(IAMPluginCredentialsProviderTest, IdentityProviderClientSettings)
{
    const struct
    {
        const char* m_name;
        bool m_httpsProxy;
        bool m_proxyForIdp;
        const char* m_sslInsecure;
        bool m_expectProxy;
        bool m_expectVerify;
    } rows[] = {
        { "proxy for both", true, true, nullptr, true, true },
        { "proxy for AWS only", true, false, nullptr, false, true },
        { "no proxy configured", false, true, nullptr, false, true },
        { "ssl_insecure", false, false, "1", false, false },
        { "ssl_insecure reads only true or 1", false, false, "yes", false, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        IAMConfiguration configuration = PluginConfiguration();
        configuration.SetCaFile("/ca.pem");
        configuration.SetConnectTimeoutMs(2500);
        configuration.SetRequestTimeoutMs(7000);
        configuration.SetUsingHTTPSProxy(row.m_httpsProxy);
        configuration.SetUseProxyIdpAuth(row.m_proxyForIdp);
        configuration.SetHTTPSProxyHost("gate");
        configuration.SetHTTPSProxyPort(3128);
        configuration.SetHTTPSProxyUser("pu");
        configuration.SetHTTPSProxyPassword("proxy-SECRET");
        configuration.SetNonProxyHost(Aws::Utils::Array<std::string>{ "direct" });
        PluginArguments initial;
        if (nullptr != row.m_sslInsecure)
        {
            initial["ssl_insecure"] = row.m_sslInsecure;
        }
        FakeLogger logger(Vireo::Support::LOG_TRACE);
        TestPlugin plugin(configuration, initial, &logger);
        const HttpClientConfig config = plugin.GetIdpHttpClientConfig();
        EXPECT_EQ("/ca.pem", config.caFile);
        EXPECT_EQ("", config.userAgent);
        EXPECT_EQ("", config.caPath);
        EXPECT_EQ(row.m_expectProxy ? "gate" : "", config.proxyHost);
        EXPECT_EQ(row.m_expectProxy ? 3128 : 0, config.proxyPort);
        EXPECT_EQ(row.m_expectProxy ? "pu" : "", config.proxyUserName);
        EXPECT_EQ(row.m_expectProxy ? "proxy-SECRET" : "", config.proxyPassword);
        EXPECT_EQ(row.m_expectProxy ? 1u : 0u, config.nonProxyHosts.GetLength());
        EXPECT_EQ(row.m_expectVerify, config.verifySSL);
        EXPECT_EQ(1, config.followRedirects);
        EXPECT_EQ(2500, config.connectTimeoutMs);
        EXPECT_EQ(7000, config.requestTimeoutMs);
        EXPECT_EQ(1u, plugin.m_argumentsMap.count("ssl_insecure")) << "read with the subscript";

        size_t warnings = 0;
        for (const std::string& call : logger.m_calls)
        {
            EXPECT_EQ(std::string::npos, call.find("SECRET")) << call;
            warnings += (0 == call.find("LogWarning:")) ? 1 : 0;
        }
        EXPECT_EQ(row.m_expectVerify ? 0u : 1u, warnings);
    }
}
