#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DriverIamSupport/IAMBrowserAzureCredentialsProvider.h"
#include "DriverIamSupport/IAMBrowserSamlCredentialsProvider.h"
#include "DriverIamSupport/IAMBrowserSignIn.h"
#include "PluginTestHelpers.h"

using namespace Vireo::DriverIamSupport;

// Named, not anonymous: the unity build merges this file with its neighbours.
namespace IAMBrowserPluginsTestHelpers
{
    using Arguments = std::map<std::string, std::string>;

    template <typename PLUGIN>
    class Exposed : public PLUGIN
    {
    public:
        Exposed(const Arguments& in_arguments) :
            PLUGIN(nullptr, IAMConfiguration(IAMCredentials("", "", "")), in_arguments)
        {
        }

        // The value of in_key after validation; "<absent>" without it.
        std::string Argument(const std::string& in_key) const
        {
            const auto found = this->m_argumentsMap.find(in_key);
            return (this->m_argumentsMap.end() == found) ? "<absent>" : found->second;
        }
    };

    struct ValidationRow
    {
        const char* m_name;
        Arguments m_arguments;
        std::string m_failure;
        // What validation leaves for "idp_response_timeout" and "listen_port".
        std::string m_timeout;
        std::string m_port;
    };

    template <typename PLUGIN>
    void CheckValidation(const ValidationRow& in_row)
    {
        SCOPED_TRACE(in_row.m_name);
        Exposed<PLUGIN> plugin(in_row.m_arguments);
        EXPECT_EQ(in_row.m_failure, PluginTestHelpers::Failure([&] { plugin.ValidateArgumentsMap(); }));
        EXPECT_EQ(in_row.m_timeout, plugin.Argument("idp_response_timeout"));
        EXPECT_EQ(in_row.m_port, plugin.Argument("listen_port"));
    }

    constexpr const char* OK = "<no failure>";
    constexpr const char* ABSENT = "<absent>";

TEST(IAMBrowserPluginsTest, AzureValidation)
{
    const char* const tenantText = "Authentication failed, please verify that IDP_TENANT is provided.";
    const char* const clientText = "Authentication failed, please verify that CLIENT_ID is provided.";
    const ValidationRow rows[] = {
        { "nothing", {}, tenantText, ABSENT, ABSENT },
        { "client id only", { { "client_id", "c" } }, tenantText, ABSENT, ABSENT },
        { "tenant only", { { "idp_tenant", "t" } }, clientText, ABSENT, ABSENT },
        { "both: the time-out defaults", { { "idp_tenant", "t" }, { "client_id", "c" } }, OK, "120", ABSENT },
        { "present empty values count",
          { { "idp_tenant", "" }, { "client_id", "" }, { "idp_response_timeout", "" }, { "listen_port", "1" } },
          OK, "", "1" },
        { "an access token skips every check", { { "access_token", "" } }, OK, ABSENT, ABSENT },
    };
    for (const ValidationRow& row : rows)
    {
        CheckValidation<IAMBrowserAzureCredentialsProvider>(row);
    }
}

TEST(IAMBrowserPluginsTest, SamlValidation)
{
    const ValidationRow rows[] = {
        { "no login URL", { { "idp_response_timeout", "5" } },
          "Authentication failed, please verify that LOGIN_URL is provided.", "5", ABSENT },
        { "defaults", { { "login_url", "" } }, OK, "120", "7890" },
        { "present values stay, even empty ones",
          { { "login_url", "https://idp" }, { "idp_response_timeout", "" }, { "listen_port", "0" } }, OK, "", "0" },
    };
    for (const ValidationRow& row : rows)
    {
        CheckValidation<IAMBrowserSamlCredentialsProvider>(row);
    }
}

TEST(IAMBrowserPluginsTest, EraseLineFeedsRemovesCrLfPairsOnly)
{
    const struct
    {
        std::string m_text;
        std::string m_expected;
    } rows[] = {
        { "", "" },
        { "PHNh\r\nbWw+\r\n", "PHNhbWw+" },
        { "\r\r\n\n", "" },
        { "a\r\r\n\nb\r\n\r\nc", "abc" },
        { "lone\rcr and lone\nlf", "lone\rcr and lone\nlf" },
        { "\n\r", "\n\r" },
        { "\r\n\r", "\r" },
    };
    for (const auto& row : rows)
    {
        std::string text = row.m_text;
        IAMBrowserSamlCredentialsProvider::EraseLineFeeds(text);
        EXPECT_EQ(row.m_expected, text) << "from \"" << row.m_text << "\"";
    }
}

TEST(IAMBrowserPluginsTest, StateAndPkceValues)
{
    const std::string first = IAMBrowserAzureCredentialsProvider::GenerateState();
    const std::string second = IAMBrowserSamlCredentialsProvider::GenerateState();
    for (const std::string& state : { first, second })
    {
        EXPECT_EQ(32u, state.size());
        EXPECT_EQ(std::string::npos, state.find_first_not_of("0123456789abcdef")) << state;
    }
    EXPECT_NE(first, second);

    const std::string verifier = IAMBrowserSignIn::GenerateCodeVerifier();
    EXPECT_EQ(43u, verifier.size());
    EXPECT_EQ(std::string::npos,
              verifier.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"))
        << verifier;
    EXPECT_NE(verifier, IAMBrowserSignIn::GenerateCodeVerifier());
    // The example pair of the PKCE standard.
    EXPECT_EQ("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM",
              IAMBrowserSignIn::CodeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"));

    for (int i = 0; i < 200; ++i)
    {
        const std::int32_t drawn = IAMBrowserAzureCredentialsProvider::GenerateRandomInteger(9, 11);
        ASSERT_TRUE((9 <= drawn) && (drawn <= 11)) << drawn;
    }
    EXPECT_EQ(5, IAMBrowserSamlCredentialsProvider::GenerateRandomInteger(5, 5));
}

TEST(IAMBrowserPluginsTest, HostOfTheLoginUrl)
{
    const struct
    {
        const char* m_url;
        const char* m_host;
    } rows[] = {
        { "https://idp.example.com/app/sso?x=1", "idp.example.com" },
        { "https://IdP.Example.com:8443", "IdP.Example.com" },
        { "https://user:pw@idp.example.com:8443/a", "idp.example.com" },
        { "https://[::1]:8443/a", "::1" },
        { "https://idp.example.com?next=https://other/", "idp.example.com" },
        { "https://idp.example.com#frag@evil", "idp.example.com" },
        { "idp.example.com/a", "" },
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.m_host, IAMBrowserSignIn::HostOfUrl(row.m_url)) << row.m_url;
    }
}
}
