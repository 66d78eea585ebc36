#include <gtest/gtest.h>

#include <aws/core/utils/StringUtils.h>

#include <map>
#include <string>

#include "DriverIamSupport/IAMJwtBasicCredentialsProvider.h"
#include "DriverIamSupport/IAMPluginFactory.h"
#include "PluginTestHelpers.h"
#include "Support/Exceptions/ExceptionTestFakes.h"

using namespace Vireo::DriverIamSupport;
using namespace PluginTestHelpers;

namespace
{
    using PluginArguments = std::map<std::string, std::string>;

    constexpr const char* JWT_ROLE = "arn:aws:iam::123456789012:role/web";
    constexpr const char* HEADER = R"({"alg":"RS256","typ":"JWT"})";
    constexpr const char* SIGNATURE = "c2lnbmF0dXJlLW5vdC1jaGVja2Vk";

    // base64url without padding, as token issuers write segments.
    std::string Segment(const std::string& in_json)
    {
        std::string text = Base64Of(in_json);
        for (char& c : text)
        {
            c = ('+' == c) ? '-' : ('/' == c) ? '_' : c;
        }
        return text.substr(0, text.find('='));
    }

    std::string Token(const std::string& in_claims)
    {
        return Segment(HEADER) + "." + Segment(in_claims) + "." + SIGNATURE;
    }

    // Claims whose encoded segment leaves in_remainder after division by 4.
    std::string ClaimsWithRemainder(size_t in_remainder)
    {
        for (std::string filler;; filler += 'x')
        {
            const std::string claims = R"({"DbUser":"padded","f":")" + filler + "\"}";
            if (in_remainder == Segment(claims).size() % 4)
            {
                return claims;
            }
        }
    }

    class IAMJwtCredentialsProviderTest : public PluginEmulatorTest
    {
    protected:
        PluginArguments Arguments(const std::string& in_token, PluginArguments in_extra = {})
        {
            in_extra.emplace("web_identity_token", in_token);
            in_extra.emplace("preferred_role", JWT_ROLE);
            return in_extra;
        }

        // The form value STS received, decoded.
        std::string Sent(const char* in_name)
        {
            const rapidjson::Document calls = Journal("STS.AssumeRoleWithWebIdentity");
            if (1u != calls["entries"].Size())
            {
                return "<" + std::to_string(calls["entries"].Size()) + " calls>";
            }
            const std::string value = FormValue(calls["entries"][0]["body"].GetString(), in_name);
            return ("<absent>" == value) ? value : Aws::Utils::StringUtils::URLDecode(value.c_str());
        }
    };
}

TEST_F(IAMJwtCredentialsProviderTest, DecodesTheTokenAndPicksTheUser)
{
    const std::string plusSlash = R"({"DbUser":"<<?>>>?"})";
    std::string standard = Base64Of(plusSlash);
    ASSERT_NE(std::string::npos, standard.find_first_of("+/"));
    standard = Segment(HEADER) + "." + standard.substr(0, standard.find('=')) + "." + SIGNATURE;
    const struct
    {
        const char* m_name;
        std::string m_token;
        PluginArguments m_extra;
        const char* m_failure;
        const char* m_dbUser;
    } cases[] = {
        { "two segments", Segment(HEADER) + "." + Segment(R"({"DbUser":"u"})"), {},
          "Invalid number of tokens inside JWT assertion.", nullptr },
        { "four segments", Token(R"({"DbUser":"u"})") + ".more", {}, "Invalid number of tokens inside JWT assertion.",
          nullptr },
        // Decoded as three segments; the token goes to STS as received,
        // which refuses it.
        { "final dot adds no segment", Token(R"({"DbUser":"u"})") + ".", {},
          "InvalidIdentityToken: The web identity token that was passed could not be validated. Please get a new "
          "token. (HTTP response code: 400)",
          "u" },
        { "empty middle segment", Segment(HEADER) + ".." + SIGNATURE, {}, "Failed to get JSON from JWT assertion.",
          nullptr },
        { "empty token", "", {}, "Failed to retrieve JWT assertion. Please verify the connection settings.", nullptr },
        { "remainder 0", Token(ClaimsWithRemainder(0)), {}, nullptr, "padded" },
        { "remainder 2", Token(ClaimsWithRemainder(2)), {}, nullptr, "padded" },
        { "remainder 3", Token(ClaimsWithRemainder(3)), {}, nullptr, "padded" },
        { "remainder 1 is no Base64", Token(ClaimsWithRemainder(0)).insert(Segment(HEADER).size() + 1, "A"), {},
          "Failed to get JSON from JWT assertion.", nullptr },
        { "URL-safe alphabet", Token(plusSlash), {}, nullptr, "<<?>>>?" },
        { "standard alphabet", standard, {}, nullptr, "<<?>>>?" },
        { "empty upn skipped", Token(R"({"upn":"","preferred_username":"","email":"e@x.example"})"), {}, nullptr,
          "e@x.example" },
        { "numeric DbUser skipped", Token(R"({"DbUser":5,"upn":"upn-user"})"), {}, nullptr, "upn-user" },
        { "claim replaces a given dbuser", Token(R"({"preferred_username":"pref"})"), { { "dbuser", "given" } },
          nullptr, "pref" },
        { "no user claim", Token(R"({"sub":"x"})"), {}, "DbUser is missing in the JWT assertion.", nullptr },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        ResetEmulator();
        IAMJwtBasicCredentialsProvider plugin(nullptr, Configuration(), Arguments(row.m_token, row.m_extra));
        const std::string failure = Failure([&] { plugin.GetAWSCredentials(); });
        if (nullptr != row.m_failure)
        {
            EXPECT_EQ(row.m_failure, failure);
        }
        else
        {
            ASSERT_EQ("<no failure>", failure);
            IAMCredentials settings("", "", "");
            plugin.GetConnectionSettings(settings);
            EXPECT_EQ(row.m_dbUser, settings.GetDbUser());
            EXPECT_TRUE(settings.GetAutoCreate());
        }
        if (nullptr == row.m_dbUser)
        {
            EXPECT_EQ(0u, Calls("STS.AssumeRoleWithWebIdentity"));
            continue;
        }
        // The token as received, not its decoded parts.
        EXPECT_EQ(row.m_token, Sent("WebIdentityToken"));
    }
}

TEST_F(IAMJwtCredentialsProviderTest, ValidatesPresenceOnly)
{
    const struct
    {
        const char* m_name;
        PluginArguments m_arguments;
        const char* m_failure;
    } cases[] = {
        { "no token", { { "preferred_role", JWT_ROLE } },
          "Authentication failed, please verify that WEB_IDENTITY_TOKEN is provided." },
        { "no role", { { "web_identity_token", "a.b.c" } },
          "Authentication failed, please verify that ROLE_ARN is provided." },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        IAMJwtBasicCredentialsProvider plugin(nullptr, Configuration(), row.m_arguments);
        EXPECT_EQ(row.m_failure, Failure([&] { plugin.GetAWSCredentials(); }));
    }
    EXPECT_EQ(0u, AllCalls());
}

TEST_F(IAMJwtCredentialsProviderTest, ExchangesTheTokenUnsigned)
{
    const std::string token = Token(R"({"DbUser":"u"})");
    IAMConfiguration configuration = Configuration();
    configuration.SetWebIdentityToken(token);
    configuration.SetPreferredRole(JWT_ROLE);
    configuration.SetDuration(3600);
    std::unique_ptr<IAMPluginCredentialsProvider> plugin(
        IAMPluginFactory::CreatePlugin(Vireo::Support::vireo_wstring("jwt"), nullptr, configuration, {}));
    const Aws::Auth::AWSCredentials first = plugin->GetAWSCredentials();
    EXPECT_EQ(0u, first.GetAWSAccessKeyId().find("ASIA"));

    const rapidjson::Document calls = Journal("STS.AssumeRoleWithWebIdentity");
    ASSERT_EQ(1u, calls["entries"].Size());
    EXPECT_EQ("<absent>", VireoTest::Header(calls["entries"][0], "Authorization"));
    EXPECT_EQ(token, Sent("WebIdentityToken"));
    EXPECT_EQ(JWT_ROLE, Sent("RoleArn"));
    EXPECT_EQ("jwt_vozoro_session", Sent("RoleSessionName"));
    EXPECT_EQ("3600", Sent("DurationSeconds"));

    // Within the lifetime: the cache, no second call.
    EXPECT_EQ(first.GetAWSAccessKeyId(), plugin->GetAWSCredentials().GetAWSAccessKeyId());
    EXPECT_EQ(1u, Calls("STS.AssumeRoleWithWebIdentity"));
}

// The connection's STS endpoint, not the variable, which points nowhere.
TEST_F(IAMJwtCredentialsProviderTest, TokenIsExchangedAtTheConnectionsStsEndpoint)
{
    VireoTest::ScopedEnvironment elsewhere({ { "AWS_ENDPOINT_URL_STS", "https://127.0.0.1:1" } });
    IAMConfiguration configuration = Configuration();
    configuration.SetSTSEndpointOverride(Emulator().Url("sts"));
    IAMJwtBasicCredentialsProvider plugin(nullptr, configuration, Arguments(Token(R"({"DbUser":"u"})")));
    EXPECT_EQ("<no failure>", Failure([&] { plugin.GetAWSCredentials(); }));
    EXPECT_EQ(1u, Calls("STS.AssumeRoleWithWebIdentity"));
}

TEST_F(IAMJwtCredentialsProviderTest, SessionNameDurationAndServiceErrors)
{
    const std::string token = Token(R"({"DbUser":"u"})");
    {
        // Present but empty is sent as it is (and refused by STS).
        IAMJwtBasicCredentialsProvider plugin(nullptr, Configuration(),
                                              Arguments(token, { { "role_session_name", "" }, { "duration", "0" } }));
        const std::string failure = Failure([&] { plugin.GetAWSCredentials(); });
        EXPECT_EQ(0u, failure.find("ValidationError: ")) << failure;
        EXPECT_NE(std::string::npos, failure.find(" (HTTP response code: 400)")) << failure;
        EXPECT_EQ("", Sent("RoleSessionName"));
        EXPECT_EQ("<absent>", Sent("DurationSeconds"));
    }
    ResetEmulator();
    Steer(R"({"faults":[{"operation":"STS.AssumeRoleWithWebIdentity","kind":"error","status":403,
              "error":"AccessDenied","message":"Not authorized"}]})");
    IAMJwtBasicCredentialsProvider refused(nullptr, Configuration(), Arguments(token));
    EXPECT_EQ("AccessDenied: Not authorized (HTTP response code: 403)", Failure([&] { refused.GetAWSCredentials(); }));

    IAMJwtBasicCredentialsProvider badDuration(nullptr, Configuration(), Arguments(token, { { "duration", "1h" } }));
    EXPECT_EQ(0u, Failure([&] { badDuration.GetAWSCredentials(); }).find("<other: "));
}

TEST_F(IAMJwtCredentialsProviderTest, TokenNeverReachesTheLog)
{
    ExceptionTestFakes::FakeLogger log(Vireo::Support::LOG_TRACE);
    const std::string claims = Segment(R"({"email":"jwt-user@x.example"})");
    const std::string token = Segment(HEADER) + "." + claims + "." + SIGNATURE;
    IAMJwtBasicCredentialsProvider good(&log, Configuration(), Arguments(token));
    EXPECT_EQ("<no failure>", Failure([&] { good.GetAWSCredentials(); }));
    IAMJwtBasicCredentialsProvider bad(&log, Configuration(), Arguments(token + ".x"));
    EXPECT_NE("<no failure>", Failure([&] { bad.GetAWSCredentials(); }));
    ASSERT_FALSE(log.m_calls.empty());
    for (const std::string& line : log.m_calls)
    {
        for (const std::string& secret : { Segment(HEADER), claims, std::string(SIGNATURE), std::string("RS256") })
        {
            EXPECT_EQ(std::string::npos, line.find(secret)) << line;
        }
    }
}
