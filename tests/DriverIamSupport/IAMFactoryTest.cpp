/*
 * Checks how the factory turns driver settings into a credentials provider: which provider a type
 * code selects, which settings reach the profile provider's configuration, and that no secret is
 * written to the log. The tests start from one fully filled settings object and change the few
 * fields they are about. A setting passed on by mistake therefore has a value and becomes visible.
 * KeysHeld and Hosts reduce a configuration to plain containers, so one comparison finds both
 * missing and surplus entries.
 */
#include <gtest/gtest.h>

#include <aws/core/auth/AWSCredentialsProviderChain.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DriverIamSupport/IAMFactory.h"
#include "DriverIamSupport/IAMProfileCredentialsProvider.h"
#include "Support/Exceptions/ExceptionTestFakes.h"

using namespace Vireo::DriverIamSupport;
using Vireo::DriverSupport::Proxy;
using ExceptionTestFakes::FakeLogger;

namespace
{
    // Every key of the configuration's table.
    const char* const ALL_KEYS[] = {
        "user", "password", "aws_region", "CaFile", "LakeformationEnabled", "LakeformationEndpointOverride",
        "idp_use_https_proxy", "VerifySSL", "https_proxy_host", "https_proxy_port", "https_proxy_username",
        "https_proxy_password", "plugin_name", "idp_host", "idp_port", "app_id", "preferred_role", "idp_tenant",
        "client_secret", "client_id", "idp_response_timeout", "listen_port", "login_url", "ssl_insecure",
        "partner_spid", "app_name", "okta_mfa_type", "okta_mfa_phone_number", "okta_mfa_wait_time",
        "access_token", "web_identity_token", "duration", "role_session_name", "STSEndpointOverride",
        "LoginToRP", "profile_name",
    };

    // Expected in the profile provider's configuration in every row, with or without a proxy. The
    // switch idp_use_https_proxy belongs here and not to the proxy keys, because it is present
    // even when no proxy is used.
    const std::set<std::string> COMMON_KEYS = {
        "user", "password", "aws_region", "CaFile", "LakeformationEnabled", "LakeformationEndpointOverride",
        "idp_use_https_proxy", "VerifySSL",
    };

    // Expected together or not at all, depending on whether the proxy has a host.
    const std::set<std::string> PROXY_KEYS = {
        "https_proxy_host", "https_proxy_port", "https_proxy_username", "https_proxy_password",
    };

    // Every field set to a value of its own, so a key copied from the wrong
    // field or set for the wrong type shows.
    DriverIamSettings FullSettings(vireo_int32 in_authType)
    {
        // The secret values contain the word SECRET, which the log test searches for, so a new
        // secret field needs it too. The proxy is not filled in here; tests that need one assign
        // it.
        DriverIamSettings s;
        s.m_uidPwd.m_uid = "idp-user";
        s.m_uidPwd.m_pwd = "idp-password-SECRET";
        s.m_nonProxyHosts = Aws::Utils::Array<std::string>{ "direct.example" };
        s.m_dbUser = "dbu";
        s.m_awsRegion = "eu-west-1";
        s.m_dbGroups = "g1,g2";
        s.m_pluginName = "IAM";
        s.m_idpHost = "idp.example";
        s.m_idpPort = 443;
        s.m_idpTenant = "tenant";
        s.m_idpResponseTimeout = 120;
        s.m_listenPort = 7890;
        s.m_loginUrl = "https://login.example/";
        s.m_clientSecret = "client-SECRET";
        s.m_clientId = "client-id";
        s.m_appId = "app-id";
        s.m_preferredRole = "arn:aws:iam::123456789012:role/r";
        s.m_partnerSpId = "urn:sp";
        s.m_appName = "app-name";
        s.m_oktaMfaWaitTime = "30";
        s.m_oktaMfaType = "push";
        s.m_oktaMfaPhoneNumber = "555";
        s.m_profileName = "dev";
        s.m_accessId = "AKIDSTATIC";
        s.m_secretKey = "static-SECRET";
        s.m_sessionToken = "token-SECRET";
        s.m_caFile = "/etc/ca.pem";
        s.m_webIdentityToken = "jwt-SECRET";
        s.m_roleSessionName = "session";
        s.m_duration = 900;
        s.m_accessToken = "access-SECRET";
        s.m_authType = in_authType;
        s.m_sslInsecure = true;
        s.m_lakeFormationEnabled = true;
        s.m_hasDbSettings = true;
        s.m_autoCreate = true;
        s.m_useProxyForIdp = true;
        s.m_verifySsl = true;
        s.m_stsEndpointOverride = "https://sts.example";
        s.m_loginToRp = "urn:rp";
        s.m_lakeFormationEndpointOverride = "https://lf.example";
        return s;
    }

    // A key counts as held when its value, read as a wide string, is not null; switches and
    // numbers are read the same way. Only names in ALL_KEYS are looked up, so a new configuration
    // key has to be added there or a surplus one goes unnoticed.
    std::set<std::string> KeysHeld(const IAMConfiguration& in_configuration)
    {
        std::set<std::string> held;
        for (const char* key : ALL_KEYS)
        {
            if (!in_configuration.GetSetting(key).GetWStringValue().IsNull())
            {
                held.insert(key);
            }
        }
        return held;
    }

    // Copies the SDK array into a vector, which GoogleTest can compare and print. An array of
    // length 0 gives an empty vector.
    std::vector<std::string> Hosts(const Aws::Utils::Array<std::string>& in_hosts)
    {
        return std::vector<std::string>(in_hosts.GetUnderlyingData(),
                                        in_hosts.GetUnderlyingData() + in_hosts.GetLength());
    }

    // The input is untidy on purpose: the host has a scheme in front, and the ignore list has
    // stray blanks and a trailing comma. The profile test expects "gate.example" and exactly two
    // hosts from it.
    std::shared_ptr<Proxy> ProxyWithHost()
    {
        auto proxy = std::make_shared<Proxy>("http://gate.example", 3128, "proxy-user", "proxy-SECRET");
        proxy->SetIgnoreList(" a.example ,b.example,");
        return proxy;
    }
}

TEST(IAMFactoryTest, TypeCodesSelectTheirProviders)
{
    enum Kind
    {
        STATIC,
        PROFILE,
        INSTANCE,
        CHAIN
    };
    // Codes without a provider of their own, such as 7 and -1, must fall back to the default chain
    // just as 0 does, instead of failing or returning null.
    const struct
    {
        const char* m_name;
        vireo_int32 m_code;
        Kind m_kind;
    } rows[] = {
        { "0 default", 0, CHAIN },   { "1 static keys", 1, STATIC },   { "2 profile", 2, PROFILE },
        { "4 instance", 4, INSTANCE }, { "7 unknown", 7, CHAIN },    { "-1 unknown", -1, CHAIN },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        FakeLogger logger(Vireo::Support::LOG_OFF);
        const auto provider = IAMFactory::CreateCredentialsProvider(FullSettings(row.m_code), logger);
        ASSERT_NE(nullptr, provider);
        // All four casts are checked for every row, so a provider has to match its own kind and
        // none of the others.
        EXPECT_EQ(row.m_kind == STATIC,
                  nullptr != std::dynamic_pointer_cast<Aws::Auth::SimpleAWSCredentialsProvider>(provider));
        EXPECT_EQ(row.m_kind == PROFILE,
                  nullptr != std::dynamic_pointer_cast<IAMProfileCredentialsProvider>(provider));
        EXPECT_EQ(row.m_kind == INSTANCE,
                  nullptr != std::dynamic_pointer_cast<Aws::Auth::InstanceProfileCredentialsProvider>(provider));
        EXPECT_EQ(row.m_kind == CHAIN,
                  nullptr != std::dynamic_pointer_cast<Aws::Auth::DefaultAWSCredentialsProviderChain>(provider));
    }
}

TEST(IAMFactoryTest, StaticKeysAreHandedOutWholeAndNeverExpire)
{
    const struct
    {
        const char* m_name;
        const char* m_token;
    } rows[] = { { "with session token", "token-SECRET" }, { "without session token", "" } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        DriverIamSettings settings = FullSettings(IAM_AUTH_STATIC_KEYS);
        // An empty token is a valid setting for long-term keys and has to be handed out as empty,
        // without hindering the other two values.
        settings.m_sessionToken = row.m_token;
        FakeLogger logger(Vireo::Support::LOG_OFF);
        const auto provider = IAMFactory::CreateCredentialsProvider(settings, logger);
        // The second call must return the same credentials, so handing them out does not use them
        // up.
        for (int call = 0; call < 2; ++call)
        {
            const Aws::Auth::AWSCredentials credentials = provider->GetAWSCredentials();
            EXPECT_EQ("AKIDSTATIC", credentials.GetAWSAccessKeyId());
            EXPECT_EQ("static-SECRET", credentials.GetAWSSecretKey());
            EXPECT_EQ(row.m_token, credentials.GetSessionToken());
            // The latest possible time stands for keys that do not expire, so a caller comparing
            // it with the clock never sees a need to renew them.
            EXPECT_EQ(Aws::Utils::DateTime::Max(), credentials.GetExpiration());
        }
    }
}

TEST(IAMFactoryTest, ProfileProviderGetsTheCommonKeysAndOnlyItsOwn)
{
    // Proxy and database settings vary independently. A proxy object without a host has to behave
    // like no proxy at all, which is why a default-constructed one has a row of its own.
    const struct
    {
        const char* m_name;
        std::shared_ptr<Proxy> m_proxy;
        bool m_hasDbSettings;
        bool m_expectProxy;
    } rows[] = {
        { "no proxy, database settings", nullptr, true, false },
        { "no proxy, no database settings", nullptr, false, false },
        { "proxy without host", std::make_shared<Proxy>(), true, false },
        { "proxy with host and ignore list", ProxyWithHost(), false, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        DriverIamSettings settings = FullSettings(IAM_AUTH_PROFILE);
        settings.m_proxy = row.m_proxy;
        settings.m_hasDbSettings = row.m_hasDbSettings;
        FakeLogger logger(Vireo::Support::LOG_OFF);
        const auto provider = std::dynamic_pointer_cast<IAMProfileCredentialsProvider>(
            IAMFactory::CreateCredentialsProvider(settings, logger));
        ASSERT_NE(nullptr, provider);
        // Refers into the provider, which stays alive to the end of the loop body.
        const IAMConfiguration& configuration = provider->GetConfiguration();

        // The sets must be equal, which gives 11 keys without a proxy and 15 with one. Settings
        // such as the client secret or the login URL are filled in too, so if the factory passed
        // on more than this provider needs, the comparison would fail.
        std::set<std::string> expected = COMMON_KEYS;
        expected.insert("profile_name");
        expected.insert("preferred_role");
        expected.insert("STSEndpointOverride");
        if (row.m_expectProxy)
        {
            expected.insert(PROXY_KEYS.begin(), PROXY_KEYS.end());
        }
        EXPECT_EQ(expected, KeysHeld(configuration));
        EXPECT_EQ("dev", configuration.GetProfileName());
        EXPECT_EQ("https://sts.example", configuration.GetSTSEndpointOverride());
        EXPECT_EQ("idp-user", configuration.GetUser());
        EXPECT_EQ("/etc/ca.pem", configuration.GetCaFile());
        EXPECT_TRUE(configuration.GetVerifySsl());
        EXPECT_TRUE(configuration.GetLakeFormationEnabled());

        // The settings hold a database user, groups and the auto-create switch in every row.
        // Without m_hasDbSettings they must be held back, leaving empty texts and false.
        EXPECT_EQ(row.m_hasDbSettings ? "dbu" : "", configuration.GetDbUser());
        EXPECT_EQ(row.m_hasDbSettings ? "g1,g2" : "", configuration.GetDbGroups());
        EXPECT_EQ(row.m_hasDbSettings, configuration.GetAutoCreate());

        // m_useProxyForIdp is true in every row, so the switch alone is not enough: without a host
        // the configuration must report that no proxy is used.
        EXPECT_EQ(row.m_expectProxy, configuration.GetUsingHTTPSProxy());
        if (row.m_expectProxy)
        {
            EXPECT_EQ("gate.example", configuration.GetHTTPSProxyHost());
            EXPECT_EQ(3128, configuration.GetHTTPSProxyPort());
            EXPECT_EQ("proxy-user", configuration.GetHTTPSProxyUser());
            EXPECT_EQ("proxy-SECRET", configuration.GetHTTPSProxyPassword());
            // The settings' own host comes first, followed by the entries of the proxy's ignore
            // list, trimmed and without the empty one after the last comma.
            EXPECT_EQ((std::vector<std::string>{ "direct.example", "a.example", "b.example" }),
                      Hosts(configuration.GetNonProxyHost()));
        }
        else
        {
            // The settings still name direct.example here, but exemptions are passed on only along
            // with a proxy.
            EXPECT_TRUE(Hosts(configuration.GetNonProxyHost()).empty());
        }
    }
}

TEST(IAMFactoryTest, NoSecretReachesTheLogAtTraceLevel)
{
    for (vireo_int32 code : { 0, 1, 2, 4 })
    {
        SCOPED_TRACE(code);
        DriverIamSettings settings = FullSettings(code);
        settings.m_proxy = ProxyWithHost();
        // Trace is used so that the most detailed messages are captured as well; at a quieter
        // level a leak in one of them could stay hidden.
        FakeLogger logger(Vireo::Support::LOG_TRACE);
        IAMFactory::CreateCredentialsProvider(settings, logger);
        // Without this check an empty log would pass the search below without proving anything.
        EXPECT_FALSE(logger.m_calls.empty()) << "the entry is recorded";
        for (const std::string& call : logger.m_calls)
        {
            EXPECT_EQ(std::string::npos, call.find("SECRET")) << call;
        }
    }
}
