/*
 * Tests the part of the SAML plug-ins that follows sign-in: choosing a role from the assertion,
 * exchanging it at STS or Lake Formation, and reading database settings from it. A small plug-in
 * returns a prepared assertion, so no identity provider is involved, and the emulator's journal
 * shows what was sent. Tables of cases share one emulator, which is reset wherever a row counts
 * its own calls. The later tests cover finding the assertion in an HTML page, the external
 * plug-in, and the client settings for the role services.
 */
#include <gtest/gtest.h>

#include <aws/core/utils/StringUtils.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "DriverIamSupport/IAMExternalCredentialsProvider.h"
#include "DriverIamSupport/IAMPluginFactory.h"
#include "DriverIamSupport/IAMSamlPluginCredentialsProvider.h"
#include "DriverIamSupport/IAMUtils.h"
#include "PluginTestHelpers.h"

using namespace Vireo::DriverIamSupport;
using namespace PluginTestHelpers;

namespace
{
    using PluginArguments = std::map<std::string, std::string>;

    // A SAML plug-in whose identity provider hands out a fixed assertion.
    class FixedAssertionPlugin : public IAMSamlPluginCredentialsProvider
    {
    public:
        // InitArgumentsMap runs in the body, once the base has received the configuration and
        // arguments, so the map is filled before a test uses the plug-in.
        FixedAssertionPlugin(const IAMConfiguration& in_configuration, const PluginArguments& in_arguments,
                             const std::string& in_assertion) :
            IAMSamlPluginCredentialsProvider(nullptr, in_configuration, in_arguments),
            m_assertion(in_assertion)
        {
            InitArgumentsMap();
        }

        // Stands in for the sign-in: the base asks for the assertion here and carries on with the
        // exchange as for a real plug-in.
        std::string GetSamlAssertion() override
        {
            return m_assertion;
        }

        using IAMSamlPluginCredentialsProvider::m_argumentsMap;

    private:
        std::string m_assertion;
    };

    class IAMSamlPluginCredentialsProviderTest : public PluginEmulatorTest
    {
    protected:
        // "idp_host" given: the base's validation passes.
        PluginArguments Arguments(PluginArguments in_extra = {})
        {
            // emplace leaves an existing entry alone, so a host given by the case itself is kept.
            in_extra.emplace("idp_host", "idp.example");
            return in_extra;
        }
    };

    // What one exchange did: the role, principal and service of the call the
    // emulator recorded, or the failure text.
    struct Exchange
    {
        std::string m_role;
        std::string m_principal;
        std::string m_service;
    };

    // "role-a" sorts before "role-b". The case about the lowest role depends on this order.
    constexpr const char* ROLE_A = "arn:aws:iam::123456789012:role/role-a";
    constexpr const char* ROLE_B = "arn:aws:iam::123456789012:role/role-b";
    constexpr const char* PROVIDER_1 = "arn:aws:iam::123456789012:saml-provider/one";
    constexpr const char* PROVIDER_2 = "arn:aws:iam::123456789012:saml-provider/two";

    std::string Pair(const std::string& in_first, const std::string& in_second)
    {
        return in_first + "," + in_second;
    }
}

// Each row gives the values of the Role attribute and expects either one call to one service or a
// failure with no call at all.
TEST_F(IAMSamlPluginCredentialsProviderTest, ChoosesTheRoleAndTheService)
{
    const struct
    {
        const char* m_name;
        // A usable value has two pieces, a role and a provider in either order. "role-a,one,x" has
        // three and is skipped, which leaves role-b in that row. Among usable values the lowest
        // role wins, whatever its position, and a repeated role takes the provider named last.
        std::vector<std::string> m_roles;
        // With Lake Formation it is the values that are counted, not the different roles: the same
        // pair twice already counts as multiple. A preferred role must equal the one in the
        // assertion, including case.
        PluginArguments m_arguments;
        Exchange m_expected;
        // Null marks a row that succeeds; then m_expected applies. Otherwise this text does, and
        // m_expected is left blank.
        const char* m_failure;
    } cases[] = {
        { "role, principal", { Pair(ROLE_A, PROVIDER_1) }, {}, { ROLE_A, PROVIDER_1, "STS" }, nullptr },
        { "principal, role", { Pair(PROVIDER_1, ROLE_A) }, {}, { ROLE_A, PROVIDER_1, "STS" }, nullptr },
        { "blanks around the pieces", { " " + std::string(PROVIDER_1) + " , " + ROLE_A + " " }, {},
          { ROLE_A, PROVIDER_1, "STS" }, nullptr },
        { "lowest role wins, not the first", { Pair(ROLE_B, PROVIDER_1), Pair(ROLE_A, PROVIDER_2) }, {},
          { ROLE_A, PROVIDER_2, "STS" }, nullptr },
        { "one-piece and three-piece values skipped",
          { ROLE_A, Pair(ROLE_A, PROVIDER_1) + ",x", Pair(ROLE_B, PROVIDER_2) }, {}, { ROLE_B, PROVIDER_2, "STS" },
          nullptr },
        { "only malformed values", { ROLE_A, Pair(ROLE_A, PROVIDER_1) + ",x" }, {}, {},
          "No role found in the SAML assertion." },
        { "same role twice: later provider", { Pair(ROLE_A, PROVIDER_1), Pair(ROLE_A, PROVIDER_2) }, {},
          { ROLE_A, PROVIDER_2, "STS" }, nullptr },
        { "preferred role chosen", { Pair(ROLE_A, PROVIDER_1), Pair(ROLE_B, PROVIDER_2) },
          { { "preferred_role", ROLE_B } }, { ROLE_B, PROVIDER_2, "STS" }, nullptr },
        { "preferred role absent from the assertion", { Pair(ROLE_A, PROVIDER_1) },
          { { "preferred_role", ROLE_B } }, {}, "Preferred role not found in the SAML assertion." },
        { "preferred role present but empty", { Pair(ROLE_A, PROVIDER_1) }, { { "preferred_role", "" } }, {},
          "Preferred role not found in the SAML assertion." },
        { "preferred role compares case", { Pair(ROLE_A, PROVIDER_1) },
          { { "preferred_role", "arn:aws:iam::123456789012:role/ROLE-A" } }, {},
          "Preferred role not found in the SAML assertion." },
        { "Lake Formation with one role", { Pair(ROLE_A, PROVIDER_1) }, { { "LakeformationEnabled", "1" } },
          { ROLE_A, PROVIDER_1, "LakeFormation" }, nullptr },
        { "Lake Formation with the same value twice", { Pair(ROLE_A, PROVIDER_1), Pair(ROLE_A, PROVIDER_1) },
          { { "LakeformationEnabled", "true" } }, {},
          "Found multiple roles in SAML assertion while using LakeFormation" },
        { "Lake Formation with a preferred role", { Pair(ROLE_B, PROVIDER_2) },
          { { "LakeformationEnabled", "1" }, { "preferred_role", ROLE_B } }, { ROLE_B, PROVIDER_2, "LakeFormation" },
          nullptr },
        { "no role attribute", {}, {}, {}, "No role found in the SAML assertion." },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        // Clears the journal, so the counts below belong to this row alone.
        ResetEmulator();
        // A row without roles still needs a well-formed assertion, so it carries another attribute
        // instead. The failure is then about the missing role and not about the XML.
        const std::vector<SamlAttribute> attributes = row.m_roles.empty()
                                                          ? std::vector<SamlAttribute>{ { "DbUser", { "u" } } }
                                                          : std::vector<SamlAttribute>{ { "Role", row.m_roles } };
        FixedAssertionPlugin plugin(Configuration(), Arguments(row.m_arguments), SamlAssertion(attributes));
        const std::string failure = Failure([&] { plugin.GetAWSCredentials(); });
        const size_t stsCalls = Calls("STS.AssumeRoleWithSAML");
        const size_t lakeCalls = Calls("LakeFormation.AssumeDecoratedRoleWithSAML");
        if (nullptr != row.m_failure)
        {
            EXPECT_EQ(row.m_failure, failure);
            // The sum covers both services, so a refused choice cannot have gone to the other one
            // unnoticed.
            EXPECT_EQ(0u, stsCalls + lakeCalls);
            continue;
        }
        ASSERT_EQ("<no failure>", failure);
        // ASSERT leaves the test here if there is no call, because the code below reads the first
        // journal entry.
        ASSERT_EQ(1u, stsCalls + lakeCalls);
        if ("STS" == row.m_expected.m_service)
        {
            ASSERT_EQ(1u, stsCalls);
            const std::string body = Journal("STS.AssumeRoleWithSAML")["entries"][0]["body"].GetString();
            // STS receives a form body, in which the value is still encoded. The expected text is
            // encoded the same way rather than decoding what was sent.
            EXPECT_EQ(Aws::Utils::StringUtils::URLEncode(row.m_expected.m_role), FormValue(body, "RoleArn"));
            EXPECT_EQ(Aws::Utils::StringUtils::URLEncode(row.m_expected.m_principal), FormValue(body, "PrincipalArn"));
        }
        else
        {
            ASSERT_EQ(1u, lakeCalls);
            // Lake Formation receives JSON, so once parsed the names compare as plain text.
            rapidjson::Document sent;
            sent.Parse(Journal("LakeFormation.AssumeDecoratedRoleWithSAML")["entries"][0]["body"].GetString());
            EXPECT_EQ(row.m_expected.m_role, sent["RoleArn"].GetString());
            EXPECT_EQ(row.m_expected.m_principal, sent["PrincipalArn"].GetString());
        }
    }
}

TEST_F(IAMSamlPluginCredentialsProviderTest, TakesTheDatabaseSettingsFromTheAssertion)
{
    const struct
    {
        const char* m_name;
        // DbUser goes before RoleSessionName, and a "dbuser" argument before both. Of several
        // DbUser or AutoCreate values the first counts: "db1", "db2" gives "db1", and "false",
        // "true" gives false. Groups are all used, joined with commas.
        std::vector<SamlAttribute> m_attributes;
        PluginArguments m_arguments;
        const char* m_dbUser;
        const char* m_dbGroups;
        bool m_autoCreate;
    } cases[] = {
        { "DbUser over RoleSessionName", { { "DbUser", { "db1", "db2" } }, { "RoleSessionName", { "session1" } } }, {},
          "db1", "", false },
        { "RoleSessionName without DbUser", { { "RoleSessionName", { "user1" } } }, {},
          "user1", "", false },
        { "a given dbuser wins", { { "DbUser", { "db1" } } }, { { "dbuser", "given" } },
          "given", "", false },
        { "groups joined", { { "DbGroups", { "a", "b" } } }, {}, "", "a,b", false },
        { "AutoCreate TRUE", { { "AutoCreate", { " TRUE " } } }, {}, "", "", true },
        { "AutoCreate false", { { "AutoCreate", { "false", "true" } } }, {}, "", "", false },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        std::vector<SamlAttribute> attributes = row.m_attributes;
        // Each assertion also names a role, so that the exchange can succeed and the rows differ
        // in their database attributes alone.
        attributes.push_back({ "Role", { ReaderRoleValue() } });
        FixedAssertionPlugin plugin(Configuration(), Arguments(row.m_arguments), SamlAssertion(attributes));
        // Starts without database fields, so what is found afterwards was put there by the
        // plug-in.
        IAMCredentials settings("", "", "");
        ASSERT_EQ("<no failure>", Failure([&] { plugin.GetConnectionSettings(settings); }));
        EXPECT_EQ(row.m_dbUser, settings.GetDbUser());
        EXPECT_EQ(row.m_dbGroups, settings.GetDbGroups());
        EXPECT_EQ(row.m_autoCreate, settings.GetAutoCreate());
    }
}

TEST_F(IAMSamlPluginCredentialsProviderTest, RefusesBadAssertionsBeforeAnyCall)
{
    const struct
    {
        const char* m_name;
        std::string m_assertion;
        std::string m_failureStart;
    } cases[] = {
        { "empty", "", "Failed to retrieve SAML assertion. Please verify the connection settings." },
        { "not XML", Base64Of("this is not <xml"), "" },
        { "not Base64", "@@@@", "" },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        FixedAssertionPlugin plugin(Configuration(), Arguments(), row.m_assertion);
        const std::string failure = Failure([&] { plugin.GetAWSCredentials(); });
        EXPECT_EQ(0u, failure.find(row.m_failureStart)) << failure;
        // The XML parser's own message, not one of the role texts.
        EXPECT_EQ(std::string::npos, failure.find("role")) << failure;
        // Makes sure the row failed at all; the check above would also accept a text that merely
        // lacks the word "role".
        EXPECT_NE("<no failure>", failure);
    }
    // The journal is not reset between the rows, so this one count covers all of them.
    EXPECT_EQ(0u, Calls("STS.AssumeRoleWithSAML"));
}

TEST_F(IAMSamlPluginCredentialsProviderTest, ValidationDefaultsThePortAndNeedsTheHost)
{
    FixedAssertionPlugin noHost(Configuration(), {}, SamlAssertion({ { "Role", { ReaderRoleValue() } } }));
    EXPECT_EQ("Authentication failed, please verify that IDP_HOST is provided.",
              Failure([&] { noHost.GetAWSCredentials(); }));
    // The port default is in place although validation failed over the host, so it does not depend
    // on the host being given.
    EXPECT_EQ("443", noHost.m_argumentsMap["idp_port"]);

    // Presence counts, not content.
    FixedAssertionPlugin emptyHost(Configuration(), { { "idp_host", "" }, { "idp_port", "" } },
                                   SamlAssertion({ { "Role", { ReaderRoleValue() } } }));
    EXPECT_EQ("<no failure>", Failure([&] { emptyHost.GetAWSCredentials(); }));
    EXPECT_EQ("", emptyHost.m_argumentsMap["idp_port"]);
}

// The exchange as the emulator saw it.
TEST_F(IAMSamlPluginCredentialsProviderTest, SendsTheAssertionUnsignedAsReceived)
{
    // Kept in a variable because the same text has to be compared with what each service received.
    const std::string assertion = SamlAssertion({ { "Role", { ReaderRoleValue() } } });
    FixedAssertionPlugin sts(Configuration(), Arguments(), assertion);
    const Aws::Auth::AWSCredentials credentials = sts.GetAWSCredentials();
    EXPECT_EQ(0u, credentials.GetAWSAccessKeyId().find("ASIA"));
    EXPECT_FALSE(credentials.GetSessionToken().empty());

    PluginArguments lake = Arguments({ { "LakeformationEnabled", "1" } });
    FixedAssertionPlugin lakeFormation(Configuration(), lake, assertion);
    // The returned credentials are not needed; the recorded call is.
    lakeFormation.GetAWSCredentials();

    const rapidjson::Document stsCalls = Journal("STS.AssumeRoleWithSAML");
    ASSERT_EQ(1u, stsCalls["entries"].Size());
    // Refers into stsCalls, so that document has to stay alive while the entry is read.
    const rapidjson::Value& stsCall = stsCalls["entries"][0];
    // The assertion itself is the proof of identity in this exchange, so the request goes out
    // without a signature.
    EXPECT_EQ("<absent>", VireoTest::Header(stsCall, "Authorization"));
    EXPECT_EQ(Aws::Utils::StringUtils::URLEncode(assertion), FormValue(stsCall["body"].GetString(), "SAMLAssertion"));
    EXPECT_EQ("<absent>", FormValue(stsCall["body"].GetString(), "DurationSeconds"));

    const rapidjson::Document lakeCalls = Journal("LakeFormation.AssumeDecoratedRoleWithSAML");
    ASSERT_EQ(1u, lakeCalls["entries"].Size());
    EXPECT_EQ("<absent>", VireoTest::Header(lakeCalls["entries"][0], "Authorization"));
    rapidjson::Document sent;
    sent.Parse(lakeCalls["entries"][0]["body"].GetString());
    // Same assertion as above, but unencoded, since here it travels as a JSON string.
    EXPECT_EQ(assertion, sent["SAMLAssertion"].GetString());
    EXPECT_FALSE(sent.HasMember("DurationSeconds"));
}

TEST_F(IAMSamlPluginCredentialsProviderTest, DurationRule)
{
    // Zero and negative durations leave the field out, so the service applies its own default; a
    // positive one is sent as given.
    const struct
    {
        const char* m_duration;
        const char* m_sent;
    } cases[] = {
        { "0", "<absent>" },
        { "-5", "<absent>" },
        { "3600", "3600" },
    };
    const std::string assertion = SamlAssertion({ { "Role", { ReaderRoleValue() } } });
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_duration);
        ResetEmulator();
        FixedAssertionPlugin plugin(Configuration(), Arguments({ { "duration", row.m_duration } }), assertion);
        ASSERT_EQ("<no failure>", Failure([&] { plugin.GetAWSCredentials(); }));
        EXPECT_EQ(row.m_sent, FormValue(Journal("STS.AssumeRoleWithSAML")["entries"][0]["body"].GetString(),
                                        "DurationSeconds"));
    }

    // Not a connection error: the number conversion's own.
    FixedAssertionPlugin badDuration(Configuration(), Arguments({ { "duration", "1h" } }), assertion);
    const std::string failure = Failure([&] { badDuration.GetAWSCredentials(); });
    // The prefix marks an exception that is not the connection error the other cases expect.
    EXPECT_EQ(0u, failure.find("<other: ")) << failure;
    // This is the call of the last row, "3600", made after the last reset. The plug-in with "1h"
    // has added none, so the number is converted before the request goes out.
    EXPECT_EQ(1u, Calls("STS.AssumeRoleWithSAML"));
}

TEST_F(IAMSamlPluginCredentialsProviderTest, EndpointOverrides)
{
    const std::string assertion = SamlAssertion({ { "Role", { ReaderRoleValue() } } });
    // The variables point nowhere: only the configured override reaches the
    // emulator, and an empty Lake Formation override leaves the variable.
    m_environment.reset();
    // reset with an argument builds the new object before it destroys the old one, which would
    // then put the old variables back over the new ones. Emptying the pointer first avoids that.
    m_environment.reset(new VireoTest::ScopedEnvironment({
        { "AWS_ENDPOINT_URL_STS", "https://127.0.0.1:1" },
        { "AWS_ENDPOINT_URL_LAKEFORMATION", Emulator().Url("sts").c_str() },
    }));
    IAMConfiguration configuration = Configuration();
    // STS has to follow this setting, as its variable leads to a port where the emulator does not
    // answer.
    configuration.SetSTSEndpointOverride(Emulator().Url("sts"));
    configuration.SetLakeformationEndpointOverride("");
    FixedAssertionPlugin sts(configuration, Arguments(), assertion);
    EXPECT_EQ("<no failure>", Failure([&] { sts.GetAWSCredentials(); }));
    FixedAssertionPlugin lake(configuration, Arguments({ { "LakeformationEnabled", "1" } }), assertion);
    EXPECT_EQ("<no failure>", Failure([&] { lake.GetAWSCredentials(); }));
    // One call each shows that both routes ended at the emulator, the first through the override
    // and the second through the variable.
    EXPECT_EQ(1u, Calls("STS.AssumeRoleWithSAML"));
    EXPECT_EQ(1u, Calls("LakeFormation.AssumeDecoratedRoleWithSAML"));
}

TEST_F(IAMSamlPluginCredentialsProviderTest, ServiceErrorsNameTheStatusAndCacheStays)
{
    Steer(R"({"faults":[{"operation":"STS.AssumeRoleWithSAML","kind":"error","status":403,"error":"AccessDenied",
              "message":"Not authorized to perform sts:AssumeRoleWithSAML"}]})");
    FixedAssertionPlugin plugin(Configuration(), Arguments(), SamlAssertion({ { "Role", { ReaderRoleValue() } } }));
    // Unlike the profile provider's message for the same kind of refusal, this one ends with the
    // HTTP status.
    EXPECT_EQ("AccessDenied: Not authorized to perform sts:AssumeRoleWithSAML (HTTP response code: 403)",
              Failure([&] { plugin.GetAWSCredentials(); }));
    // A refused exchange must leave nothing behind that a later request could take for valid
    // credentials.
    EXPECT_FALSE(plugin.CanUseCachedAwsCredentials());

    // The fault was for one call: the next request signs in, a later one
    // within the lifetime answers from the cache.
    const Aws::Auth::AWSCredentials first = plugin.GetAWSCredentials();
    const Aws::Auth::AWSCredentials second = plugin.GetAWSCredentials();
    EXPECT_EQ(first.GetAWSAccessKeyId(), second.GetAWSAccessKeyId());
    // One refused call and one successful call; the third request was answered without any. The
    // refusal was therefore not repeated by the client either.
    EXPECT_EQ(2u, Calls("STS.AssumeRoleWithSAML"));
}

// The pattern "SAMLResponse.+?value=\"([^\"]+)\"" as the library's engine
// reads it is the oracle on small pages.
TEST(IAMSamlExtractTest, FindsTheValueAsThePatternWould)
{
    // In the pattern "." stops at line ends, so a break between the name and the value prevents a
    // match, while the value itself may contain one. ".+?" needs at least one character, so
    // "SAMLResponsevalue" does not match. An empty value is passed over in favour of "second".
    // Entities such as "&#x2b;" stay as they are.
    const std::string pages[] = {
        R"(<input type="hidden" name="SAMLResponse" value="QUJD" />)",
        "<input name=\"SAMLResponse\"\ntype=\"hidden\" value=\"QUJD\" />",
        R"(<input name="SAMLResponse" value="" /> <input value="second" />)",
        R"(SAMLResponsevalue="x")",
        R"(SAMLResponse value="unclosed)",
        "SAMLResponse value=\"a&#x2b;b\nc\" x",
        R"(<p>SAMLResponse</p><input value="first"/><input value="later"/>)",
        "no response here",
        "SAMLResponse\rvalue=\"x\"\nSAMLResponse  value=\"y\"",
    };
    FixedAssertionPlugin plugin(IAMConfiguration(IAMCredentials("", "", "")), {}, "");
    const std::regex pattern("SAMLResponse.+?value=\"([^\"]+)\"");
    for (const std::string& page : pages)
    {
        SCOPED_TRACE(page);
        std::smatch match;
        // The page's expected result is worked out by the pattern at run time, so a new page can
        // be added without stating its answer.
        const std::string expected =
            std::regex_search(page, match, pattern) ? match[1].str() : std::string("SAML assertion not found.");
        std::string found;
        const std::string failure = Failure([&] { found = plugin.ExtractSamlAssertion(page); });
        // A page without a match makes the method throw, so the error text takes the place of the
        // value in the comparison.
        EXPECT_EQ(expected, ("<no failure>" == failure) ? found : failure);
    }
}

TEST(IAMSamlExtractTest, LargeAssertionNeedsNoDeepRecursion)
{
    // 61440 characters. A matcher that recurses for each character could exhaust the stack on a
    // value of this size, which real assertions can reach.
    const std::string value(60 * 1024, 'Q');
    const std::string page = "<form>\n<input type=\"hidden\" name=\"SAMLResponse\" value=\"" + value + "\" />\n</form>";
    FixedAssertionPlugin plugin(IAMConfiguration(IAMCredentials("", "", "")), {}, "");
    EXPECT_EQ(value, plugin.ExtractSamlAssertion(page));
}

TEST_F(IAMSamlPluginCredentialsProviderTest, ExternalSlotFailsWithoutTraffic)
{
    for (const char* host : { "", "idp.example" })
    {
        SCOPED_TRACE(host);
        IAMConfiguration configuration = Configuration();
        // The outcome must be the same with and without a host: the missing assertion is reported,
        // not the host.
        configuration.SetIdpHost(host);
        configuration.SetDbUser("someone");
        std::unique_ptr<IAMPluginCredentialsProvider> plugin(IAMPluginFactory::CreatePlugin(
            Vireo::Support::vireo_wstring("my-program"), nullptr, configuration, {}));
        // A name that is no built-in plug-in has to lead to the external provider. The cast checks
        // the type, and unique_ptr keeps ownership.
        ASSERT_NE(nullptr, dynamic_cast<IAMExternalCredentialsProvider*>(plugin.get()));
        EXPECT_EQ("Failed to retrieve SAML assertion. Please verify the connection settings.",
                  Failure([&] { plugin->GetAWSCredentials(); }));
        // Asked a second time on the same object, to show that the first failure leaves no state
        // that changes the answer.
        EXPECT_EQ("Failed to retrieve SAML assertion. Please verify the connection settings.",
                  Failure([&] { plugin->GetAWSCredentials(); }));
    }
    EXPECT_EQ(0u, AllCalls());
}

// STS and Lake Formation follow the connection's proxy whether or not the
// identity provider uses it, and "VerifySSL" rather than "ssl_insecure".
TEST(IAMRoleClientSettingsTest, ProxyAndVerificationOfTheRoleClients)
{
    for (const bool proxy : { false, true })
    {
        SCOPED_TRACE(proxy);
        IAMConfiguration configuration(IAMCredentials("", "", ""));
        configuration.SetCaFile("/etc/ca.pem");
        // The two settings contradict each other: "VerifySSL" turns checks off, while
        // "ssl_insecure" being false would leave them on. The expected false shows which one is
        // followed.
        configuration.SetVerifySsl(false);
        configuration.SetSslInsecure(false);
        // Stays false in both rounds, so a proxy on the client can only come from the general
        // proxy setting.
        configuration.SetUseProxyIdpAuth(false);
        configuration.SetUsingHTTPSProxy(proxy);
        configuration.SetHTTPSProxyHost("proxy.example");
        configuration.SetHTTPSProxyPort(3128);
        configuration.SetHTTPSProxyUser("pu");
        configuration.SetHTTPSProxyPassword("pp");
        const Aws::Client::ClientConfiguration client = IAMUtils::GetRoleClientConfiguration(configuration);
        // A fresh configuration supplies the library's own timeout, so the test does not have to
        // state that number. The 10000 ms apply with a proxy alone.
        const Aws::Client::ClientConfiguration defaults;
        EXPECT_EQ("/etc/ca.pem", client.caFile);
        EXPECT_FALSE(client.verifySSL);
        EXPECT_EQ(proxy ? "proxy.example" : "", client.proxyHost);
        EXPECT_EQ(proxy ? 3128u : 0u, client.proxyPort);
        EXPECT_EQ(proxy ? "pp" : "", client.proxyPassword);
        EXPECT_EQ(proxy ? 10000 : defaults.connectTimeoutMs, client.connectTimeoutMs);
    }
    // Without a configured CA file the client falls back to the driver's default one.
    IAMConfiguration noCa(IAMCredentials("", "", ""));
    EXPECT_EQ(IAMUtils::GetDefaultCaFile().GetAsUTF8(), IAMUtils::GetRoleClientConfiguration(noCa).caFile);
}
