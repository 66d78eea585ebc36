/*
 * Runs the AD FS, Okta, Ping and Azure AD sign-in plug-ins against an emulator on the loopback,
 * then checks the journalled requests, the assertion STS received, the database user, the failure
 * texts and the log. The fixture registers a user and builds a configuration per provider; a test
 * hands one to a plug-in and calls GetAWSCredentials through Failure, which gives "<no failure>"
 * or the error text. Loops that count requests per case call ResetEmulator first, since Single and
 * Calls would otherwise see earlier cases. The Azure authority is static state: AzureSignIn sets
 * it before the plug-in runs and TearDown resets it.
 */
#include <gtest/gtest.h>

#include <aws/core/utils/StringUtils.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DriverIamSupport/IAMAdfsCredentialsProvider.h"
#include "DriverIamSupport/IAMAzureCredentialsProvider.h"
#include "DriverIamSupport/IAMBrowserAzureCredentialsProvider.h"
#include "DriverIamSupport/IAMBrowserSamlCredentialsProvider.h"
#include "DriverIamSupport/IAMFactory.h"
#include "DriverIamSupport/IAMOktaCredentialsProvider.h"
#include "DriverIamSupport/IAMPingCredentialsProvider.h"
#include "DriverIamSupport/IAMPluginFactory.h"
#include "DriverIamSupport/IAMProfileCredentialsProvider.h"
#include "PluginTestHelpers.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/Files/FileTestHelpers.h"

using namespace Vireo::DriverIamSupport;
using namespace PluginTestHelpers;

namespace
{
    using PluginArguments = std::map<std::string, std::string>;

    constexpr const char* USER = "alice@corp.example";
    // The blank and the "&" are there to exercise encoding: in a form body this password has to
    // appear as "Pw-Secret+1234%26x". An unencoded "&" would end the field early and start a new
    // one.
    constexpr const char* PASSWORD = "Pw-Secret 1234&x";
    // Letters, digits and hyphens only, so it reads the same encoded or not and the Azure test can
    // compare it without Encoded.
    constexpr const char* CLIENT_SECRET = "Client-Secret-5678";
    constexpr const char* FORM_TYPE = "application/x-www-form-urlencoded; charset=utf-8";

    // Gives the form-body encoding of a text, in which a blank is "+" and not the "%20" that
    // URLEncode writes. A literal "+" is already "%2B" and a literal "%" is "%25" by then, so each
    // "%20" found here stands for a blank.
    std::string Encoded(const std::string& in_text)
    {
        std::string encoded = Aws::Utils::StringUtils::URLEncode(in_text);
        // The search resumes at the position just replaced; the "+" now there cannot match again,
        // so the loop ends once the last blank is done.
        for (size_t at = encoded.find("%20"); std::string::npos != at; at = encoded.find("%20", at))
        {
            encoded.replace(at, 3, "+");
        }
        return encoded;
    }

    std::string Decoded(const std::string& in_base64)
    {
        const Aws::Utils::ByteBuffer bytes = Aws::Utils::Base64::Base64().Decode(in_base64);
        // The length is passed explicitly, so a zero byte in the decoded data does not cut the
        // text short.
        return std::string(reinterpret_cast<const char*>(bytes.GetUnderlyingData()), bytes.GetLength());
    }

    // Answers every request with status 500 and keeps the URLs asked for.
    class RecordingClient : public IAMHttpClient
    {
    public:
        // Mutable because the request hook that fills it is const. The URLs stay in the order in
        // which they were requested.
        mutable std::vector<std::string> m_urls;

    protected:
        HttpResponse DoMakeHttpRequest(const std::string& in_url, Aws::Http::HttpMethod,
                                       const std::map<std::string, std::string>&, const std::string&) const override
        {
            m_urls.push_back(in_url);
            HttpResponse response;
            // An error status ends the sign-in at its first request, so the tests using this
            // client expect one URL, or none if the plug-in refuses beforehand.
            response.m_responseCode = 500;
            return response;
        }
    };

    // Puts a RecordingClient under any plug-in class by overriding GetHttpClient, so that hosts
    // which do not exist can be used and the URLs built for them inspected. The plug-in's own
    // constructors are inherited. During those constructors the override is not yet in force, so
    // it serves only calls made once the object is complete.
    template <typename PLUGIN>
    class WithRecordingClient : public PLUGIN
    {
    public:
        using PLUGIN::PLUGIN;

        std::shared_ptr<IAMHttpClient> GetHttpClient(const HttpClientConfig&) override
        {
            // The same client is returned each time, whatever configuration is asked for, so the
            // test finds all the URLs in one list.
            return m_client;
        }

        std::shared_ptr<RecordingClient> m_client = std::make_shared<RecordingClient>();
    };

    // Fixture of the tests that need the emulator. Its helpers return configurations by value, so
    // a test can change one setting and leave the others valid.
    class IAMIdpPluginsTest : public PluginEmulatorTest
    {
    protected:
        void SetUp() override
        {
            // The base class goes first, since registering a user needs the emulator it provides.
            PluginEmulatorTest::SetUp();
            RegisterUser(USER, PASSWORD);
        }

        void TearDown() override
        {
            // The authority is static and would outlive the fixture: without this reset a later
            // test could still be pointed at this test's emulator.
            IAMAzureCredentialsProvider::SetAuthorityForTesting("");
            PluginEmulatorTest::TearDown();
        }

        std::string Loopback(const char* in_listener)
        {
            return "127.0.0.1:" + std::to_string(Emulator().Port(in_listener));
        }

        // User, password and the host of the fake; the port apart, as the
        // SAML plug-ins with a port take it.
        IAMConfiguration SignIn(const char* in_listener)
        {
            IAMConfiguration configuration = Configuration();
            configuration.SetUser(USER);
            configuration.SetPassword(PASSWORD);
            configuration.SetIdpHost("127.0.0.1");
            configuration.SetIdpPort(Emulator().Port(in_listener));
            return configuration;
        }

        // Starts from the common sign-in, then moves the port into the host and sets idp_port to
        // 0, so a plug-in that used idp_port would miss the listener. The app id is set because
        // Okta refuses to start without that attribute.
        IAMConfiguration OktaSignIn()
        {
            IAMConfiguration configuration = SignIn("okta");
            configuration.SetIdpHost(Loopback("okta"));
            configuration.SetIdpPort(0);
            configuration.SetAppId("app1");
            return configuration;
        }

        // Besides building a configuration this changes the static authority, so it must be called
        // before the plug-in signs in and again after anything that resets the authority. No IdP
        // host is set: the address comes from the authority and the tenant, giving the path
        // "/tenant1/oauth2/token".
        IAMConfiguration AzureSignIn()
        {
            IAMAzureCredentialsProvider::SetAuthorityForTesting(Emulator().Url("azure") + "/");
            IAMConfiguration configuration = Configuration();
            configuration.SetUser(USER);
            configuration.SetPassword(PASSWORD);
            configuration.SetIdpTenant("tenant1");
            configuration.SetClientId("client-1");
            configuration.SetClientSecret(CLIENT_SECRET);
            return configuration;
        }

        // The sign-in of a plug-in by its name ("ADFS", "Okta", "Ping", "AzureAD").
        IAMConfiguration SignInOf(const std::string& in_plugin)
        {
            // The comparison is case-sensitive and any other name falls through to AD FS, so a
            // misspelt name in a table would silently test AD FS.
            return ("Okta" == in_plugin)      ? OktaSignIn()
                   : ("AzureAD" == in_plugin) ? AzureSignIn()
                   : ("Ping" == in_plugin)    ? SignIn("ping")
                                              : SignIn("adfs");
        }

        // The one journal entry of an operation.
        rapidjson::Document Single(const std::string& in_operation)
        {
            rapidjson::Document journal = Journal(in_operation);
            // A non-fatal check, as the fatal ASSERT macros cannot be used in a function that
            // returns a value. The code therefore has to go on even when the count is wrong.
            EXPECT_EQ(1u, journal["entries"].Size()) << in_operation;
            if (journal["entries"].Empty())
            {
                // With no entry, a blank one takes its place, so callers may index entries[0] and
                // read its strings: the test then fails on its comparisons instead of stopping
                // inside rapidjson.
                journal.Parse(R"({"entries":[{"method":"","path":"","query":"","body":"","headers":[]}]})");
            }
            return journal;
        }

        // The assertion STS received, decoded.
        std::string ExchangedAssertion()
        {
            // The form value is undone in the reverse order of its making: first the URL encoding,
            // which turns "%2B" back into "+", then the Base64. Going through Single also checks
            // that STS was asked exactly once.
            const rapidjson::Document sts = Single("STS.AssumeRoleWithSAML");
            return Decoded(Aws::Utils::StringUtils::URLDecode(
                FormValue(sts["entries"][0]["body"].GetString(), "SAMLAssertion").c_str()));
        }
    };
}

TEST_F(IAMIdpPluginsTest, AdfsSignsInWithTheFormAndItsCookie)
{
    IAMAdfsCredentialsProvider plugin(nullptr, SignIn("adfs"), {});
    // Fatal, because the journal checks that follow mean nothing unless the sign-in went through.
    ASSERT_EQ("<no failure>", Failure([&] { plugin.GetAWSCredentials(); }));

    // The document is kept in a variable because the reference taken from it points into its
    // memory; a reference into a temporary returned by Single would dangle after the statement.
    const rapidjson::Document signOn = Single("Adfs.SignOn");
    const rapidjson::Value& get = signOn["entries"][0];
    EXPECT_STREQ("GET", get["method"].GetString());
    EXPECT_STREQ("/adfs/ls/IdpInitiatedSignOn.aspx", get["path"].GetString());
    EXPECT_STREQ("loginToRp=urn:voriri:webservices", get["query"].GetString());

    const rapidjson::Document login = Single("Adfs.Login");
    const rapidjson::Value& post = login["entries"][0];
    EXPECT_STREQ("POST", post["method"].GetString());
    // The relative action, its "&amp;" decoded.
    EXPECT_STREQ("/adfs/ls/login", post["path"].GetString());
    EXPECT_STREQ("a=1&b=2", post["query"].GetString());
    EXPECT_EQ(FORM_TYPE, VireoTest::Header(post, "Content-Type"));
    // A result of 0 means that the header begins with the cookie, which is stricter than merely
    // containing it. The cookie shows that the session from the sign-on page is carried into the
    // POST.
    EXPECT_EQ(0u, VireoTest::Header(post, "Cookie").find("IdpSession="));
    // The whole body is compared, so the order of the fields counts too: AuthMethod, Password,
    // UserName, the byte order of their names.
    EXPECT_EQ("AuthMethod=FormsAuthentication&Password=" + Encoded(PASSWORD) + "&UserName=" + Encoded(USER),
              std::string(post["body"].GetString()));

    // The fake's SAML response reached STS unchanged, its role chosen and
    // its session name as the database user.
    EXPECT_EQ(0u, ExchangedAssertion().find("<samlp:Response"));
    // Starts empty, so the database user read below can only have come from the plug-in's sign-in.
    IAMCredentials settings("", "", "");
    plugin.GetConnectionSettings(settings);
    EXPECT_EQ(USER, settings.GetDbUser());
}

TEST_F(IAMIdpPluginsTest, AdfsAddressesAndRelyingParty)
{
    // No port given: 443 from the validation, the relying party unencoded.
    IAMConfiguration configuration = Configuration();
    configuration.SetUser(USER);
    configuration.SetPassword(PASSWORD);
    configuration.SetIdpHost("adfs.corp.example");
    configuration.SetLoginToRP("urn:custom:rp");
    // The host is an invented one, so the recording client answers in its place and the test needs
    // no network.
    WithRecordingClient<IAMAdfsCredentialsProvider> plugin(nullptr, configuration, PluginArguments());
    EXPECT_EQ("Connection to the AD FS server failed. Please check the IdP Host and IdP Port. Response code: 500",
              Failure([&] { plugin.GetAWSCredentials(); }));
    // Fatal, since the next check reads element 0. One URL also shows that the 500 was neither
    // retried nor followed by a POST.
    ASSERT_EQ(1u, plugin.m_client->m_urls.size());
    EXPECT_EQ("https://adfs.corp.example:443/adfs/ls/IdpInitiatedSignOn.aspx?loginToRp=urn:custom:rp",
              plugin.m_client->m_urls[0]);

    // A relying party that no URL holds is refused by its name, before any request.
    configuration.SetLoginToRP("urn:custom rp");
    // A new plug-in, with its own empty recording, takes the changed relying party; its URL list
    // then proves that the refusal came before any request.
    WithRecordingClient<IAMAdfsCredentialsProvider> refused(nullptr, configuration, PluginArguments());
    EXPECT_EQ("LoginToRP (urn:custom rp) holds a character that a sign-in URL cannot hold: only letters, digits and "
              "- + & @ # / % ? = ~ _ ! : , . ' may stand in one.",
              Failure([&] { refused.GetAWSCredentials(); }));
    EXPECT_TRUE(refused.m_client->m_urls.empty());

    // An absolute action, or none, sends the form back to the sign-on address.
    for (const char* action : { "https://elsewhere.example/login", "login.aspx", "" })
    {
        SCOPED_TRACE(action);
        ResetEmulator();
        // The page travels inside a JSON string, so its quotes must stay escaped: in a raw string
        // literal the backslash is kept, and the emulator's JSON parser turns each \" back into a
        // plain quote. The action is spliced in between two such pieces.
        Steer(std::string(R"({"knobs":{"idpPages":{"Adfs.SignOn":"<form method=\"post\" action=\")") + action +
              R"(\"><input name=\"UserName\"/><input name=\"Password\"/></form>"}}})");
        IAMAdfsCredentialsProvider adfs(nullptr, SignIn("adfs"), {});
        EXPECT_EQ("<no failure>", Failure([&] { adfs.GetAWSCredentials(); }));
        const rapidjson::Document login = Single("Adfs.Login");
        // The three actions, "login.aspx" among them, have to end at the same address and query as
        // the GET that fetched the form.
        EXPECT_STREQ("/adfs/ls/IdpInitiatedSignOn.aspx", login["entries"][0]["path"].GetString());
        EXPECT_STREQ("loginToRp=urn:voriri:webservices", login["entries"][0]["query"].GetString());
    }
}

TEST_F(IAMIdpPluginsTest, AdfsWithoutUserOrPasswordMakesNoRequest)
{
    // Either value missing is enough to be taken as integrated authentication, so each is left out
    // alone and then both together.
    const struct
    {
        const char* m_user;
        const char* m_password;
    } cases[] = { { "", PASSWORD }, { USER, "" }, { "", "" } };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(std::string(row.m_user) + "/" + row.m_password);
        IAMConfiguration configuration = SignIn("adfs");
        configuration.SetUser(row.m_user);
        configuration.SetPassword(row.m_password);
        IAMAdfsCredentialsProvider plugin(nullptr, configuration, {});
        EXPECT_EQ("ADFS Integrated Authentication is only supported on Windows. Please use Form Based ADFS "
                  "Authentication.",
                  Failure([&] { plugin.GetAWSCredentials(); }));
    }
    // Stands after the loop, and nothing is reset in between, so the zero covers all three rows at
    // once.
    EXPECT_EQ(0u, AllCalls());
}

TEST_F(IAMIdpPluginsTest, OktaSignsInThroughTheApiAndTheApplication)
{
    IAMOktaCredentialsProvider plugin(nullptr, OktaSignIn(), {});
    ASSERT_EQ("<no failure>", Failure([&] { plugin.GetAWSCredentials(); }));

    const rapidjson::Document authn = Single("Okta.Authn");
    const rapidjson::Value& post = authn["entries"][0];
    EXPECT_STREQ("/api/v1/authn", post["path"].GetString());
    EXPECT_EQ("application/json", VireoTest::Header(post, "Accept"));
    EXPECT_EQ("no-cache", VireoTest::Header(post, "Cache-Control"));
    EXPECT_EQ("application/json; charset=utf-8", VireoTest::Header(post, "Content-Type"));
    rapidjson::Document body;
    // Parsed and not compared as text, so the order of the members does not matter; the count of
    // two still rules out any extra one. The password is in clear JSON form here, without the form
    // encoding.
    body.Parse(post["body"].GetString());
    ASSERT_TRUE(body.IsObject());
    EXPECT_EQ(2u, body.MemberCount());
    EXPECT_STREQ(USER, body["username"].GetString());
    EXPECT_STREQ(PASSWORD, body["password"].GetString());

    const rapidjson::Document home = Single("Okta.Home");
    EXPECT_STREQ("/home/voriri_aws/app1", home["entries"][0]["path"].GetString());
    EXPECT_EQ(0u, std::string(home["entries"][0]["query"].GetString()).find("onetimetoken=20111"));
    // "&#x2b;" and "&#x3d;" on the page are "+" and "=" again.
    EXPECT_EQ(0u, ExchangedAssertion().find("<samlp:Response"));
}

TEST_F(IAMIdpPluginsTest, OktaAuthenticationAnswers)
{
    // A page whose SAMLResponse carries the entity forms of "+" and "=".
    std::string value = SamlAssertion({ { "Role", { ReaderRoleValue() } }, { "DbUser", { "okta>>>?" } } });
    // Guards the case itself: if the Base64 held no "+", the replacement below would change
    // nothing and the decoding of "&#x2b;" would go untested.
    ASSERT_NE(std::string::npos, value.find('+'));
    // Neither entity contains a "+" or a "=", so the second pass leaves the first one's output
    // alone and each search runs out.
    for (const auto& entity : { std::make_pair('+', "&#x2b;"), std::make_pair('=', "&#x3d;") })
    {
        for (size_t at = value.find(entity.first); std::string::npos != at; at = value.find(entity.first, at))
        {
            value.replace(at, 1, entity.second);
        }
    }
    // The triple backslashes leave \" in the string, because this page is pasted into a JSON
    // string further down and must still be valid there.
    const std::string homePage = "<input name=\\\"SAMLResponse\\\" type=\\\"hidden\\\" value=\\\"" + value + "\\\"/>";
    const struct
    {
        const char* m_name;
        const char* m_authn;
        // The query expected at the application page; null marks the rows in which the sign-in
        // must stop at the first answer. A success status without a token is no such row: it goes
        // on with an empty "onetimetoken=".
        const char* m_query;
        const char* m_failure;
    } cases[] = {
        { "success in lower case", R"({\"status\":\"success\",\"sessionToken\":\"tok-1\"})", "onetimetoken=tok-1",
          "<no failure>" },
        { "no session token", R"({\"status\":\"SUCCESS\"})", "onetimetoken=", "<no failure>" },
        { "multi-factor asked", R"({\"status\":\"MFA_REQUIRED\",\"sessionToken\":\"t\"})", nullptr,
          "The following MFA Authentication is not supported" },
        { "no status", R"({\"sessionToken\":\"t\"})", nullptr, "The following MFA Authentication is not supported" },
        { "not JSON", "<html>maintenance</html>", nullptr,
          "Failed to retrieve Okta session token. Please verify the connection settings." },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        ResetEmulator();
        // The answer and the page are both inserted as they stand, which is why the rows of the
        // table already carry escaped quotes.
        Steer(std::string(R"({"knobs":{"idpPages":{"Okta.Authn":")") + row.m_authn + R"(","Okta.Home":")" +
              homePage + "\"}}}");
        IAMOktaCredentialsProvider plugin(nullptr, OktaSignIn(), {});
        EXPECT_EQ(row.m_failure, Failure([&] { plugin.GetAWSCredentials(); }));
        if (nullptr == row.m_query)
        {
            // Checks that a refused or unreadable first answer really ends the sign-in, so no
            // application page is requested with a token that was never granted.
            EXPECT_EQ(0u, Calls("Okta.Home"));
            continue;
        }
        EXPECT_STREQ(row.m_query, Single("Okta.Home")["entries"][0]["query"].GetString());
        IAMCredentials settings("", "", "");
        plugin.GetConnectionSettings(settings);
        // The value comes from the DbUser attribute of the page's assertion, so it arrives intact
        // only if both kinds of entity were decoded before the Base64.
        EXPECT_EQ("okta>>>?", settings.GetDbUser());
    }
}

TEST_F(IAMIdpPluginsTest, OktaSendsEveryPasswordAsAString)
{
    // Each of these is valid JSON by itself: a number, a boolean, null and an object. Written into
    // the body without quotes, or typed by its content, it would no longer be the password string.
    for (const char* password : { "123456", "true", "null", R"({"a":1})" })
    {
        SCOPED_TRACE(password);
        ResetEmulator();
        // The emulator checks the password, so the user is registered with the one of this round
        // before the sign-in.
        RegisterUser(USER, password);
        IAMConfiguration configuration = OktaSignIn();
        configuration.SetPassword(password);
        IAMOktaCredentialsProvider plugin(nullptr, configuration, {});
        EXPECT_EQ("<no failure>", Failure([&] { plugin.GetAWSCredentials(); }));
        rapidjson::Document body;
        body.Parse(Single("Okta.Authn")["entries"][0]["body"].GetString());
        // Fatal checks guard the lookup below, as rapidjson treats indexing a missing member as a
        // programming error.
        ASSERT_TRUE(body.IsObject() && body.HasMember("password"));
        ASSERT_TRUE(body["password"].IsString());
        EXPECT_STREQ(password, body["password"].GetString());
    }
}

TEST_F(IAMIdpPluginsTest, OktaValidationAndApplicationName)
{
    IAMConfiguration noApp = OktaSignIn();
    noApp.SetAppId("");
    IAMOktaCredentialsProvider missing(nullptr, noApp, {});
    // The setting is empty and no argument names it, which counts as missing. The check comes
    // before the network, as the zero calls confirm.
    EXPECT_EQ("Missing required connection attribute: app_id", Failure([&] { missing.GetAWSCredentials(); }));
    EXPECT_EQ(0u, AllCalls());

    // An empty app id passes; a name with a blank is encoded once.
    IAMConfiguration named = OktaSignIn();
    named.SetAppName("my app");
    named.SetAppId("");
    // Here the key is present among the arguments, and its presence satisfies the check even with
    // an empty value. The path then ends in "/", with "my app" as "my%20app"; encoding it twice
    // would give "my%2520app".
    IAMOktaCredentialsProvider plugin(nullptr, named, { { "app_id", "" } });
    plugin.GetAWSCredentials();
    EXPECT_STREQ("/home/my%20app/", Single("Okta.Home")["entries"][0]["path"].GetString());
}

TEST_F(IAMIdpPluginsTest, OktaConcurrentCallersShareOneSignIn)
{
    // One plug-in is shared by all the threads, so this tests the locking and the reuse inside a
    // single object, not between objects.
    IAMOktaCredentialsProvider plugin(nullptr, OktaSignIn(), {});
    // Counted atomically because several threads may add to it; the comparison with zero waits
    // until they are done.
    std::atomic<int> failures(0);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
    {
        threads.emplace_back([&] {
            if ("<no failure>" != Failure([&] { plugin.GetAWSCredentials(); }))
            {
                ++failures;
            }
        });
    }
    for (std::thread& thread : threads)
    {
        // The lambdas hold references to the plug-in and the counter, so every thread must end
        // before the counts are read and those locals go out of scope.
        thread.join();
    }
    EXPECT_EQ(0, failures.load());
    // Eight successful callers and a single authentication: the other seven were served by the
    // result of the one that signed in.
    EXPECT_EQ(1u, Calls("Okta.Authn"));
    EXPECT_EQ(1u, Calls("STS.AssumeRoleWithSAML"));
}

TEST_F(IAMIdpPluginsTest, OktaFromAProfile)
{
    FileTestHelpers::TempDir files;
    const std::string config = files.Path("config");
    FileTestHelpers::WriteFileText(config, "[profile federated]\nplugin_name = Okta\nidp_host = " + Loopback("okta") +
                                               "\napp_id = app9\nuser = bob\npassword = profile-pw\n");
    // Both paths point into the temporary directory, so the AWS files of the machine running the
    // test play no part. The credentials file is not written; the profile comes from the config
    // file alone.
    VireoTest::ScopedEnvironment environment({
        { "AWS_CONFIG_FILE", config.c_str() },
        { "AWS_SHARED_CREDENTIALS_FILE", files.Path("credentials").c_str() },
    });
    RegisterUser("bob", "profile-pw");
    IAMConfiguration configuration = Configuration();
    // Only the profile's name is set here. Host, app id, user and password have to come from the
    // file, which the values "bob", "profile-pw" and "app9" in the requests confirm.
    configuration.SetProfileName("federated");
    IAMProfileCredentialsProvider profile(nullptr, configuration);
    ASSERT_EQ("<no failure>", Failure([&] { profile.GetAWSCredentials(); }));
    rapidjson::Document body;
    body.Parse(Single("Okta.Authn")["entries"][0]["body"].GetString());
    EXPECT_STREQ("bob", body["username"].GetString());
    EXPECT_STREQ("profile-pw", body["password"].GetString());
    EXPECT_STREQ("/home/voriri_aws/app9", Single("Okta.Home")["entries"][0]["path"].GetString());
}

TEST_F(IAMIdpPluginsTest, PingFillsItsOwnFieldsAndPostsToTheStartAddress)
{
    IAMPingCredentialsProvider plugin(nullptr, SignIn("ping"), {});
    ASSERT_EQ("<no failure>", Failure([&] { plugin.GetAWSCredentials(); }));

    const rapidjson::Document start = Single("Ping.StartSSO");
    EXPECT_STREQ("GET", start["entries"][0]["method"].GetString());
    // The default partner is percent-encoded, ":" becoming "%3A", whereas AD FS sends the same
    // kind of value unencoded in loginToRp.
    EXPECT_STREQ("PartnerSpId=urn%3Avoriri%3Awebservices", start["entries"][0]["query"].GetString());

    const rapidjson::Document login = Single("Ping.Login");
    // The POST repeats the path and query of the GET. Its fields are expected in byte order of
    // their names, which puts "Username", with its capital, before the "pf." fields.
    const rapidjson::Value& post = login["entries"][0];
    // The form's own action is not followed.
    EXPECT_STREQ("/idp/startSSO.ping", post["path"].GetString());
    EXPECT_STREQ("PartnerSpId=urn%3Avoriri%3Awebservices", post["query"].GetString());
    EXPECT_EQ(FORM_TYPE, VireoTest::Header(post, "Content-Type"));
    EXPECT_EQ(0u, VireoTest::Header(post, "Cookie").find("IdpSession="));
    // "Username" keeps its value (the test is case-sensitive); the submit
    // input without a value is not posted.
    EXPECT_EQ("Username=unchanged&pf.adapterId=FormAdapter&pf.pass=" + Encoded(PASSWORD) +
                  "&pf.username=" + Encoded(USER),
              std::string(post["body"].GetString()));
}

TEST_F(IAMIdpPluginsTest, PingPartnerFromTheProfileIsEncoded)
{
    // The argument replaces the default partner. In a query its blank must become "%20", not the
    // "+" used in the form bodies.
    IAMPingCredentialsProvider plugin(nullptr, SignIn("ping"), { { "partner_spid", "urn:partner:x y" } });
    plugin.GetAWSCredentials();
    EXPECT_STREQ("PartnerSpId=urn%3Apartner%3Ax%20y", Single("Ping.StartSSO")["entries"][0]["query"].GetString());
}

TEST_F(IAMIdpPluginsTest, AzureAsksForASamlTokenAndWrapsIt)
{
    IAMAzureCredentialsProvider plugin(nullptr, AzureSignIn(), {});
    ASSERT_EQ("<no failure>", Failure([&] { plugin.GetAWSCredentials(); }));

    const rapidjson::Document token = Single("Azure.Token");
    const rapidjson::Value& post = token["entries"][0];
    EXPECT_STREQ("/tenant1/oauth2/token", post["path"].GetString());
    EXPECT_EQ(FORM_TYPE, VireoTest::Header(post, "Content-Type"));
    EXPECT_EQ("application/json", VireoTest::Header(post, "Accept"));
    // The client id appears twice, as client_id and as resource. The fields stand in alphabetical
    // order, and the comparison is exact, so an added or reordered field fails here.
    EXPECT_EQ("client_id=client-1&client_secret=" + std::string(CLIENT_SECRET) +
                  "&grant_type=password&password=" + Encoded(PASSWORD) +
                  "&requested_token_type=urn%3Aietf%3Aparams%3Aoauth%3Atoken-type%3Asaml2&resource=client-1"
                  "&username=" + Encoded(USER),
              std::string(post["body"].GetString()));

    // The token holds a bare assertion, but STS takes a SAML response; these checks show that a
    // success response was wrapped around the assertion, with nothing before or after it.
    const std::string wrapped = ExchangedAssertion();
    const std::string start = "<samlp:Response xmlns:samlp=\"urn:oasis:names:tc:SAML:2.0:protocol\"><samlp:Status>"
                              "<samlp:StatusCode Value=\"urn:oasis:names:tc:SAML:2.0:status:Success\"/>"
                              "</samlp:Status><saml:Assertion ";
    EXPECT_EQ(0u, wrapped.find(start)) << wrapped;
    const std::string end = "</saml:Assertion></samlp:Response>";
    // Must be fatal: for a shorter text the subtraction below would wrap around, as sizes are
    // unsigned, and substr would throw.
    ASSERT_GT(wrapped.size(), end.size());
    EXPECT_EQ(end, wrapped.substr(wrapped.size() - end.size()));
}

TEST_F(IAMIdpPluginsTest, AzureValidationOrderAndAnswers)
{
    // The order of this array is the order in which the plug-in checks its settings, and names
    // runs parallel to it; a change to the one needs the same change to the other.
    const char* keys[] = { "idp_tenant", "user", "password", "client_secret", "client_id" };
    const char* names[] = { "IDP_TENANT", "USER", "PASSWORD", "CLIENT_SECRET", "CLIENT_ID" };
    for (size_t missing = 0; missing < 5; ++missing)
    {
        SCOPED_TRACE(keys[missing]);
        // Every key from the arguments except this one and those after it.
        PluginArguments arguments;
        // Gives every key before the missing one, with an empty value that still counts as
        // provided. For missing = 2 the arguments hold idp_tenant and user, so the complaint must
        // be about PASSWORD; for missing = 0 they are empty and it names IDP_TENANT.
        for (size_t i = 0; i < missing; ++i)
        {
            arguments[keys[i]] = "";
        }
        IAMAzureCredentialsProvider plugin(nullptr, Configuration(), arguments);
        EXPECT_EQ(std::string("Authentication failed, please verify that ") + names[missing] + " is provided.",
                  Failure([&] { plugin.GetAWSCredentials(); }));
    }
    EXPECT_EQ(0u, AllCalls());

    // Only an answer that is not JSON is reported as such. An access token that is absent or not a
    // string does not stop the conversion, and the failure comes later, when the assertion turns
    // out to hold no role.
    const struct
    {
        const char* m_page;
        const char* m_failure;
    } answers[] = {
        { R"({\"token_type\":\"Bearer\"})", "No role found in the SAML assertion." },
        { R"({\"access_token\":5})", "No role found in the SAML assertion." },
        { "not json", "Failed to retrieve Azure json response. Please verify the connection settings." },
    };
    for (const auto& row : answers)
    {
        SCOPED_TRACE(row.m_page);
        ResetEmulator();
        Steer(std::string(R"({"knobs":{"idpPages":{"Azure.Token":")") + row.m_page + "\"}}}");
        IAMAzureCredentialsProvider plugin(nullptr, AzureSignIn(), {});
        EXPECT_EQ(row.m_failure, Failure([&] { plugin.GetAWSCredentials(); }));
    }
}

// Standard Base64 of the text is the oracle; the token is its URL-safe
// form with the padding stripped or written as an entity.
TEST(IAMAzureTokenTest, ConvertsTheTokenToAWrappedResponse)
{
    const std::string wrapperStart =
        "<samlp:Response xmlns:samlp=\"urn:oasis:names:tc:SAML:2.0:protocol\"><samlp:Status><samlp:StatusCode "
        "Value=\"urn:oasis:names:tc:SAML:2.0:status:Success\"/></samlp:Status>";
    const std::string wrapperEnd = "</samlp:Response>";
    const struct
    {
        const char* m_name;
        std::string m_assertion;
        bool m_entityPadding;
    } cases[] = {
        { "remainder 0", "<a>?>>?</a>", false },
        { "remainder 2 (two = dropped)", "<a>?>>?</a>1", false },
        { "remainder 3 (one = dropped)", "<a>?>>?</a>12", false },
        { "padding as entities", "<a>?>>?</a>1", true },
        { "empty token", "", false },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_name);
        std::string token = Base64Of(row.m_assertion);
        for (char& c : token)
        {
            // Swaps the two characters in which the URL-safe alphabet differs. The text is chosen
            // to need it: its bytes "?>>" start at offset 3, on a group boundary, and encode to
            // "Pz4+", so the token holds a "-" in their place.
            c = ('+' == c) ? '-' : ('/' == c) ? '_' : c;
        }
        const size_t padding = token.find('=');
        if (std::string::npos != padding)
        {
            token = row.m_entityPadding ? token.substr(0, padding) + "&#x3d;&#x3d;" : token.substr(0, padding);
        }
        // A static function of text alone, so this test needs neither the emulator nor the
        // fixture.
        const std::string response = IAMAzureCredentialsProvider::RetrieveSamlFromAccessToken(token);
        // The expected value is encoded from the joined text. Base64 works on groups of three
        // bytes that can straddle a join, so encoding the pieces separately and appending them
        // would not do.
        EXPECT_EQ(Base64Of(wrapperStart + row.m_assertion + wrapperEnd), response);
    }
}

TEST_F(IAMIdpPluginsTest, ErrorStatusesNameTheProviderAndTheCode)
{
    const struct
    {
        const char* m_plugin;
        const char* m_operation;
        const char* m_text;
    } cases[] = {
        { "ADFS", "Adfs.SignOn", "Connection to the AD FS server failed. Please check the IdP Host and IdP Port." },
        { "ADFS", "Adfs.Login", "Authentication failed on the AD FS server. Please check the user and password." },
        { "Okta", "Okta.Authn",
          "Connection or authentication failed to the Okta server. Please check the IdP Host, user and password." },
        { "Okta", "Okta.Home",
          "Failed to retrieve SAML assertion from the Okta server. Please check App ID and App Name." },
        { "Ping", "Ping.StartSSO",
          "Connection to the Ping server failed. Please check the IdP Host, IdP Port and Partner SPID." },
        { "Ping", "Ping.Login", "Authentication failed on the Ping server. Please check the user and password." },
        { "AzureAD", "Azure.Token", "Authentication failed on the Azure server. Please check the IdP Tenant, User, "
                                    "Password, Client Secret and Client ID." },
    };
    for (const auto& row : cases)
    {
        // Two codes per operation show that the text depends on the step that failed while the
        // number is taken from the answer.
        for (int status : { 401, 500 })
        {
            SCOPED_TRACE(std::string(row.m_operation) + " " + std::to_string(status));
            ResetEmulator();
            // The fault hits only the named operation, so for "Adfs.Login", "Okta.Home" and
            // "Ping.Login" the step before it still succeeds and the failure comes from the second
            // request.
            Steer(std::string(R"({"faults":[{"operation":")") + row.m_operation +
                  R"(","kind":"error","error":"Refused","status":)" + std::to_string(status) + "}]}");
            // The factory's result goes straight into a unique_ptr, which deletes the plug-in at
            // the end of each round.
            std::unique_ptr<IAMPluginCredentialsProvider> plugin(IAMPluginFactory::CreatePlugin(
                Vireo::Support::vireo_wstring(row.m_plugin), nullptr, SignInOf(row.m_plugin), {}));
            EXPECT_EQ(std::string(row.m_text) + " Response code: " + std::to_string(status),
                      Failure([&] { plugin->GetAWSCredentials(); }));
            EXPECT_EQ(0u, Calls("STS.AssumeRoleWithSAML"));
        }
    }
}

// The emulator's providers refuse a wrong password and a user they do not
// know as the real ones do, and each plug-in fails as it meets that answer:
// AD FS and PingFederate show their form again (no assertion on the page),
// Okta answers 401, Azure AD 400; no role is asked of STS.
TEST_F(IAMIdpPluginsTest, AWrongUserOrPasswordFailsAtTheProvider)
{
    const std::string azure = "Authentication failed on the Azure server. Please check the IdP Tenant, User, Password, "
                              "Client Secret and Client ID. Response code: 400";
    const struct
    {
        const char* m_plugin;
        const char* m_operation;
        std::string m_failure;
    } plugins[] = {
        { "ADFS", "Adfs.Login", "SAML assertion not found." },
        { "Okta", "Okta.Authn",
          "Connection or authentication failed to the Okta server. Please check the IdP Host, user and password. "
          "Response code: 401" },
        { "Ping", "Ping.Login", "SAML assertion not found." },
        { "AzureAD", "Azure.Token", azure },
    };
    // A password wrong in its last character, a user who is not registered, and the registered
    // user in another letter case, which must count as a different user.
    const struct
    {
        const char* m_user;
        const char* m_password;
    } users[] = { { USER, "Pw-Secret 1234&y" }, { "bob@corp.example", PASSWORD }, { "ALICE@corp.example", PASSWORD } };
    for (const auto& p : plugins)
    {
        for (const auto& user : users)
        {
            SCOPED_TRACE(std::string(p.m_plugin) + ", " + user.m_user + "/" + user.m_password);
            ResetEmulator();
            // Starts from a sign-in that works and replaces only the user and the password, so
            // nothing else can explain the failure.
            IAMConfiguration configuration = SignInOf(p.m_plugin);
            configuration.SetUser(user.m_user);
            configuration.SetPassword(user.m_password);
            std::unique_ptr<IAMPluginCredentialsProvider> plugin(
                IAMPluginFactory::CreatePlugin(Vireo::Support::vireo_wstring(p.m_plugin), nullptr, configuration, {}));
            EXPECT_EQ(p.m_failure, Failure([&] { plugin->GetAWSCredentials(); }));
            // Exactly one attempt: a refused sign-in must not be repeated with the same password.
            EXPECT_EQ(1u, Calls(p.m_operation));
            EXPECT_EQ(0u, Calls("STS.AssumeRoleWithSAML"));
        }
    }
}

TEST_F(IAMIdpPluginsTest, FactoryMakesEachPluginByName)
{
    IAMConfiguration configuration = Configuration();
    // The object returned lives until the end of the full expression, long enough for the cast and
    // the comparison in the checks below. The spellings "adfs", "PING" and "BrowserAzureAD" show
    // that letter case does not matter to the lookup.
    const auto made = [&](const char* in_name) {
        return std::unique_ptr<IAMPluginCredentialsProvider>(IAMPluginFactory::CreatePlugin(
            Vireo::Support::vireo_wstring(in_name), nullptr, configuration, {}));
    };
    EXPECT_NE(nullptr, dynamic_cast<IAMAdfsCredentialsProvider*>(made("adfs").get()));
    EXPECT_NE(nullptr, dynamic_cast<IAMPingCredentialsProvider*>(made("PING").get()));
    EXPECT_NE(nullptr, dynamic_cast<IAMOktaCredentialsProvider*>(made("okta").get()));
    EXPECT_NE(nullptr, dynamic_cast<IAMAzureCredentialsProvider*>(made("azuread").get()));
    EXPECT_NE(nullptr, dynamic_cast<IAMBrowserAzureCredentialsProvider*>(made("BrowserAzureAD").get()));
    EXPECT_NE(nullptr, dynamic_cast<IAMBrowserSamlCredentialsProvider*>(made("browsersaml").get()));
    EXPECT_NE(nullptr, dynamic_cast<IAMBrowserAzureCredentialsProvider*>(
                           IAMFactory::CreateBrowserAzureCredentialsProvider(nullptr, configuration).get()));
    EXPECT_NE(nullptr, dynamic_cast<IAMBrowserSamlCredentialsProvider*>(
                           IAMFactory::CreateBrowserSamlCredentialsProvider(nullptr, configuration).get()));
    // No name at all signs in through AD FS.
    EXPECT_NE(nullptr, dynamic_cast<IAMAdfsCredentialsProvider*>(
                           IAMFactory::CreatePluginCredentialsProvider(nullptr, configuration).get()));
    EXPECT_NE(nullptr, dynamic_cast<IAMOktaCredentialsProvider*>(
                           IAMFactory::CreateOktaCredentialsProvider(nullptr, configuration).get()));
}

// Every plug-in at trace level, on success and on failure: no secret in any
// line the logger received.
TEST_F(IAMIdpPluginsTest, SecretsNeverReachTheLog)
{
    ExceptionTestFakes::FakeLogger log(Vireo::Support::LOG_TRACE);
    // Makes the plug-in with the shared logger, so that the lines of all the sign-ins of both
    // rounds gather in one list.
    const auto run = [&](const char* in_name, const IAMConfiguration& in_configuration) {
        std::unique_ptr<IAMPluginCredentialsProvider> plugin(IAMPluginFactory::CreatePlugin(
            Vireo::Support::vireo_wstring(in_name), &log, in_configuration, {}));
        return Failure([&] { plugin->GetAWSCredentials(); });
    };
    for (const char* status : { "200", "401" })
    {
        SCOPED_TRACE(status);
        ResetEmulator();
        if (std::string("401") == status)
        {
            // The refusal is placed at STS so that the providers still sign in and an assertion is
            // already in hand when the failure is handled. The emulator is reset once per round,
            // so the fault has to last for all four plug-ins.
            Steer(R"({"faults":[{"operation":"STS.AssumeRoleWithSAML","kind":"error","error":"AccessDenied",
                      "status":403,"times":10}]})");
        }
        // Both outcomes give a text, "<no failure>" included, so the sign-ins here only serve to
        // fill the log.
        EXPECT_NE("", run("ADFS", SignIn("adfs")));
        EXPECT_NE("", run("Okta", OktaSignIn()));
        EXPECT_NE("", run("Ping", SignIn("ping")));
        EXPECT_NE("", run("AzureAD", AzureSignIn()));
    }
    // Without any line the loop below would pass having checked nothing.
    ASSERT_FALSE(log.m_calls.empty());
    bool sawOktaUrl = false;
    for (const std::string& line : log.m_calls)
    {
        // Base64 of "<samlp" and "<saml:": any form of an assertion.
        for (const char* secret : { "Pw-Secret", "Pw%2DSecret", CLIENT_SECRET, "PHNhbWxw", "PHNhbWw6", "20111" })
        {
            // The password is looked for in clear and with its hyphen percent-encoded, and "20111"
            // is how the one-time token of the emulated Okta begins.
            EXPECT_EQ(std::string::npos, line.find(secret)) << line;
        }
        if (std::string::npos != line.find("/home/voriri_aws/app1?onetimetoken="))
        {
            sawOktaUrl = true;
            // The line has to end directly after "?onetimetoken=", so the parameter is named but
            // its value is left out altogether.
            EXPECT_EQ(line.size(), line.find("?onetimetoken=") + std::strlen("?onetimetoken=")) << line;
        }
    }
    // Makes sure that the check above ran at least once; a change to the wording of that log line
    // would otherwise switch it off unnoticed.
    EXPECT_TRUE(sawOktaUrl);
}

// A user and password written into the identity provider's host: each
// sign-in's "Using URI" lines showed them in clear (Okta's twice), and a
// password that no URL holds was refused naming LOGIN_URL. The lines mask
// them as the settings dump does, the sign-in goes on where the URL holds
// them, and the refusal names idp_host; no line the logger received, and no
// refusal, holds a fragment of them. Azure AD's host is its built-in
// authority, here given a user part.
TEST_F(IAMIdpPluginsTest, AUserAndPasswordInTheHostReachNoLog)
{
    // Distinctive words that occur nowhere else in the settings, so finding one in a line can only
    // mean that the host's user part leaked.
    const std::vector<std::string> fragments = { "Qz7idpuser", "Kq9idppass", "Vv3idppass" };
    const struct
    {
        const char* m_name;
        // The host's user part; the second password a URL cannot hold.
        std::string m_userPart;
        // The whole expected result for the first row, but only the tail for the refused one,
        // hence its leading blank: the name of the setting and the masked host are put before it.
        // The "$" between two fragments would reveal masking that stops at that character.
        const char* m_failure;
    } cases[] = {
        { "URL characters", fragments[0] + ":" + fragments[1], "<no failure>" },
        { "a password no URL holds", fragments[0] + ":" + fragments[1] + "$" + fragments[2],
          " holds a character that a sign-in URL cannot hold: only letters, digits and - + & @ # / % ? = ~ _ ! : , "
          ". ' may stand in one." },
    };
    const struct
    {
        const char* m_plugin;
        const char* m_listener;
    } plugins[] = { { "ADFS", "adfs" }, { "Okta", "okta" }, { "Ping", "ping" }, { "AzureAD", "azure" } };
    for (const auto& c : cases)
    {
        for (const auto& p : plugins)
        {
            const char* const name = p.m_plugin;
            const std::string plugin = name;
            SCOPED_TRACE(plugin + ", " + c.m_name);
            ResetEmulator();
            const std::string port = std::to_string(Emulator().Port(p.m_listener));
            IAMConfiguration configuration = ("AzureAD" == plugin) ? AzureSignIn() : SignIn(p.m_listener);
            // Okta takes its port in idp_host.
            const std::string host = "127.0.0.1" + (("Okta" == plugin) ? ":" + port : std::string());
            configuration.SetIdpHost(c.m_userPart + "@" + host);
            configuration.SetAppId("app1");
            // Comes after AzureSignIn, which sets an authority of its own without a user part. For
            // the other plug-ins the value is reset, so no round inherits the one from an Azure
            // round.
            IAMAzureCredentialsProvider::SetAuthorityForTesting(
                ("AzureAD" == plugin) ? "https://" + c.m_userPart + "@127.0.0.1:" + port + "/" : std::string());
            // A fresh logger for each round, so the count of "Using URI" lines belongs to this
            // plug-in alone.
            ExceptionTestFakes::FakeLogger log(Vireo::Support::LOG_TRACE);
            std::unique_ptr<IAMPluginCredentialsProvider> provider(
                IAMPluginFactory::CreatePlugin(Vireo::Support::vireo_wstring(name), &log, configuration, {}));
            const std::string failure = Failure([&] { provider->GetAWSCredentials(); });
            const bool isRefused = std::string("<no failure>") != c.m_failure;
            // Azure AD's authority is no setting a user writes.
            EXPECT_EQ(!isRefused              ? c.m_failure
                      : ("AzureAD" == plugin) ? "The sign-in URL is not a valid URL starting with https://."
                                              : "idp_host (****@" + host + ")" + c.m_failure,
                      failure);
            // A refused host must fail before the exchange; an accepted one has to reach STS once,
            // with the user part still in the URL that is requested.
            EXPECT_EQ(isRefused ? 0u : 1u, Calls("STS.AssumeRoleWithSAML"));
            size_t uris = 0;
            for (const std::string& line : log.m_calls)
            {
                for (const std::string& fragment : fragments)
                {
                    EXPECT_EQ(std::string::npos, line.find(fragment)) << line;
                }
                if (std::string::npos != line.find("Using URI: "))
                {
                    ++uris;
                    // The mask replaces user and password together, while the host and port stay
                    // readable. Checking the entire start of the URL also shows that the line was
                    // not dropped to hide them.
                    EXPECT_NE(std::string::npos, line.find("Using URI: https://****@127.0.0.1:" + port + "/")) << line;
                }
            }
            // Okta's second line comes once its first request has gone.
            EXPECT_EQ((("Okta" == plugin) && !isRefused) ? 2u : 1u, uris);
        }
    }
}

// A profile's values never pass the connect's check of control characters:
// one in the host (the tenant for Azure AD) reached the "Using URI" line raw
// and could start a forged line there. It shows escaped, in that line as in
// the refusal, and nothing is sent.
TEST_F(IAMIdpPluginsTest, AControlCharacterOfAProfileValueReachesNoLogRaw)
{
    // An escape sequence that clears a terminal, then a line break and text that could pass for a
    // line of its own. The break is written "\n" because in "\x0aFORGED" the F would be read as
    // another hex digit.
    const std::string forged = "\x1b[2J\nFORGED";
    for (const char* name : { "ADFS", "Okta", "Ping", "AzureAD" })
    {
        const std::string plugin = name;
        SCOPED_TRACE(plugin);
        ResetEmulator();
        IAMConfiguration configuration = SignInOf(plugin);
        const char* const key = ("AzureAD" == plugin) ? "idp_tenant" : "idp_host";
        if ("AzureAD" == plugin)
        {
            configuration.SetIdpTenant("tenant1" + forged);
        }
        else
        {
            // Appended to the existing host and not put in its place, so Okta keeps its port and
            // the control characters are the only thing wrong.
            configuration.SetIdpHost(configuration.GetIdpHost() + forged);
        }
        ExceptionTestFakes::FakeLogger log(Vireo::Support::LOG_TRACE);
        std::unique_ptr<IAMPluginCredentialsProvider> provider(
            IAMPluginFactory::CreatePlugin(Vireo::Support::vireo_wstring(name), &log, configuration, {}));
        const std::string failure = Failure([&] { provider->GetAWSCredentials(); });
        // The refusal must open with the name of the setting. The ")" expected right after FORGED
        // below shows that the escaped value is quoted to its end.
        EXPECT_EQ(0u, failure.find(std::string(key) + " (")) << failure;
        EXPECT_NE(std::string::npos, failure.find("\\x1b[2J\\x0aFORGED)")) << failure;
        EXPECT_EQ(0u, AllCalls());
        size_t uris = 0;
        for (const std::string& line : log.m_calls)
        {
            // Looks for either raw character in any line, not only in the one with the URL.
            EXPECT_EQ(std::string::npos, line.find_first_of("\x1b\n")) << line;
            if (std::string::npos != line.find("Using URI: "))
            {
                ++uris;
                EXPECT_NE(std::string::npos, line.find("\\x1b[2J\\x0aFORGED")) << line;
            }
        }
        // The one line is still written although nothing is sent, so the log tells which address
        // was refused.
        EXPECT_EQ(1u, uris);
    }
}

// Okta's URLs carry no port of idp_port: a port written in idp_host is the
// one both requests reach, whatever idp_port says (here another listener's),
// and without one they go to 443.
TEST_F(IAMIdpPluginsTest, OktaTakesItsPortInIdpHost)
{
    const std::string origin = "https://" + Loopback("okta");
    // No port, the default HTTPS port and the port of a different live listener: a plug-in that
    // used idp_port would go astray with at least the last of them.
    for (const std::uint16_t idpPort : { std::uint16_t(0), std::uint16_t(443), Emulator().Port("ping") })
    {
        SCOPED_TRACE(idpPort);
        ResetEmulator();
        IAMConfiguration configuration = OktaSignIn();
        configuration.SetIdpPort(idpPort);
        ExceptionTestFakes::FakeLogger log(Vireo::Support::LOG_TRACE);
        IAMOktaCredentialsProvider plugin(&log, configuration, {});
        EXPECT_EQ("<no failure>", Failure([&] { plugin.GetAWSCredentials(); }));
        EXPECT_EQ(1u, Calls("Okta.Authn"));
        EXPECT_EQ(1u, Calls("Okta.Home"));
        for (const std::string& url : { origin + "/api/v1/authn", origin + "/home/voriri_aws/app1?onetimetoken=" })
        {
            // The whole line is compared, including the logger's prefix, so the URL must carry the
            // port from idp_host and end at "onetimetoken=" without the token.
            const std::string line = "LogDebug:Using URI: " + url;
            EXPECT_NE(log.m_calls.end(), std::find(log.m_calls.begin(), log.m_calls.end(), line)) << line;
        }
    }
    // A host without a port: 443, idp_port or not (a client that answers 500
    // stands in).
    IAMConfiguration configuration = OktaSignIn();
    configuration.SetIdpHost("okta.corp.example");
    // A value that would be visible if it were used: the URL expected below has neither 8443 nor
    // any written port, which for https means 443.
    configuration.SetIdpPort(8443);
    WithRecordingClient<IAMOktaCredentialsProvider> plugin(nullptr, configuration, PluginArguments());
    EXPECT_NE("<no failure>", Failure([&] { plugin.GetAWSCredentials(); }));
    ASSERT_EQ(1u, plugin.m_client->m_urls.size());
    EXPECT_EQ("https://okta.corp.example/api/v1/authn", plugin.m_client->m_urls[0]);
}
