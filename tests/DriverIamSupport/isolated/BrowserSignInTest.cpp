// Browser sign-in end to end: the plug-ins start "xdg-open" and its kin from
// PATH, which the tests point at a folder of fake launchers that act as the
// browser and the user would. PATH is process-wide: a program of its own.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <aws/core/utils/StringUtils.h>

#include <rapidjson/document.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../PluginTestHelpers.h"
#include "../LoopbackPort.h"
#include "../RecordingLogger.h"
#include "DriverIamSupport/IAMAzureCredentialsProvider.h"
#include "DriverIamSupport/IAMBrowserAzureCredentialsProvider.h"
#include "DriverIamSupport/IAMBrowserSamlCredentialsProvider.h"
#include "Support/Files/FileTestHelpers.h"
#include "support/BoundTimer.h"
#include "support/Watchdog.h"

using namespace Vireo::DriverIamSupport;
using namespace PluginTestHelpers;

namespace
{
    using Arguments = std::map<std::string, std::string>;
    using Clock = std::chrono::steady_clock;

    // Looked for in the decoded assertion that STS received, which proves that the browser's
    // sign-in result got that far.
    constexpr const char* SAML_ROLE_TEXT = "arn:aws:iam::123456789012:role/reader";
    // The plug-in appends the endpoint's status to this text, as in " Response code: 400".
    constexpr const char* TOKEN_REFUSED_TEXT =
        "Authentication failed on the Browser server. Please check the IdP Tenant and Client ID.";
    // The failure when no post at all arrives in time; a post that arrives but is refused leads to
    // NO_CODE_TEXT instead.
    constexpr const char* TIMEOUT_TEXT = "Connection timeout. Please verify the connection settings.";
    constexpr const char* NO_CODE_TEXT =
        "Failed to retrieve authorization code token. Please verify the connection settings.";

    // The interpreter itself, asked before the tests replace PATH: a version
    // manager's shim would need the old PATH.
    std::string Python()
    {
        std::string path;
        FILE* const answer = popen("python3 -c 'import sys; print(sys.executable)'", "r");
        if (nullptr != answer)
        {
            char line[4096];
            // fgets gives null when the command printed nothing, for example because there is no
            // python3 on PATH; the path then stays empty and the fixed path at the end is used.
            path = (nullptr != fgets(line, sizeof(line), answer)) ? line : "";
            pclose(answer);
        }
        // fgets keeps the line end, which would otherwise split the command line that AddLauncher
        // writes into its script.
        while (!path.empty() && ('\n' == path.back()))
        {
            path.pop_back();
        }
        return path.empty() ? std::string("/usr/bin/python3") : path;
    }

    // The fake launcher, found from the test program's folder.
    std::string FakeBrowser()
    {
        char self[4096];
        // readlink writes no terminating zero, so the string is built from the returned length. A
        // result of 0 or less falls back to the current folder.
        const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
        const std::string path = (length > 0) ? std::string(self, static_cast<size_t>(length)) : std::string("./");
        // Keeps everything up to and including the last slash: "/b/tests/prog" gives "/b/tests/",
        // to which the build's relative path is added.
        return path.substr(0, path.rfind('/') + 1) + VIREO_FAKE_BROWSER_FROM_TESTS;
    }

    // One run of a fake launcher.
    struct LaunchRecord
    {
        std::string m_name;
        std::vector<std::string> m_arguments;
        // The HTTP statuses that the fake browser's posts got back, in order: { 400, 200 } is a
        // refused post followed by an accepted one.
        std::vector<int> m_replies;
        // Empty when the record names no error; the tests print it beside a failed check of the
        // replies.
        std::string m_error;
    };

    // Fixture that joins the emulator, a private PATH and the fake launchers. A test adds
    // launchers, steers them through environment variables, runs a plug-in, and then compares
    // three traces: what the launchers recorded, what the emulator's journal holds and what the
    // logger collected.
    class BrowserSignInTest : public PluginEmulatorTest
    {
    protected:
        void SetUp() override
        {
            PluginEmulatorTest::SetUp();
            ResetEmulator();
            // A failed assertion here skips the test body, but TearDown still runs, so it has to
            // cope with an environment that was never set.
            ASSERT_EQ(0, mkdir(m_folder.Path("bin").c_str(), 0755));
            // Has to come before the environment below, which replaces the PATH that the lookup of
            // python3 needs.
            m_python = Python();
            // PATH holds the test's own folder and nothing else, so a browser installed on the
            // machine can't be found. The launchers still run, because their scripts name /bin/sh
            // and the interpreter by full path.
            m_launchEnvironment.reset(new VireoTest::ScopedEnvironment({
                { "PATH", m_folder.Path("bin").c_str() },
                { "FAKE_BROWSER_RECORD", m_folder.Path("record").c_str() },
                { "FAKE_BROWSER_CA", Emulator().CaFile().c_str() },
                { "FAKE_BROWSER_MODE", nullptr },
                { "FAKE_BROWSER_TAMPER", nullptr },
                { "FAKE_BROWSER_ORIGIN", nullptr },
                { "FAKE_BROWSER_FIRST_ORIGIN", nullptr },
            }));
            // The plug-in puts the tenant straight after this text, hence the slash at the end:
            // the tests expect the emulator's URL followed by "/tenant1/oauth2/authorize".
            IAMAzureCredentialsProvider::SetAuthorityForTesting(Emulator().Url("azure") + "/");
        }

        void TearDown() override
        {
            // The authority is set for the whole process, not for one plug-in, so it must not
            // outlive the test.
            IAMAzureCredentialsProvider::SetAuthorityForTesting("");
            // Undone in the reverse order of setting: the steering saved its old values while the
            // launch environment was in force, so it has to put them back first.
            m_steering.reset();
            m_launchEnvironment.reset();
            PluginEmulatorTest::TearDown();
        }

        // A launcher named in_name on PATH: the fake browser, or one that
        // records its arguments and exits with 1.
        void AddLauncher(const std::string& in_name, bool in_works = true)
        {
            const std::string path = m_folder.Path("bin/" + in_name);
            // The working script replaces itself with the fake browser through exec, so the fake's
            // exit status is the launcher's. The failing one runs it without exec, to get a
            // record, and then reaches "exit 1"; its own FAKE_BROWSER_MODE=none overrides whatever
            // mode the test steers. "$@" in quotes keeps the URL one argument.
            FileTestHelpers::WriteFileText(
                path, "#!/bin/sh\nFAKE_BROWSER_NAME=" + in_name + (in_works ? " exec " : " FAKE_BROWSER_MODE=none ") +
                          m_python + " '" + FakeBrowser() + "' \"$@\"\n" + (in_works ? "" : "exit 1\n"));
            // The plug-in starts the launcher as a program, so the script needs its execute bits.
            ASSERT_EQ(0, chmod(path.c_str(), 0755));
        }

        // Sets variables on top of the launch environment. One steering is in force at a time: a
        // second call replaces the first and does not add to it.
        void Steer(std::initializer_list<std::pair<const char*, const char*>> in_values)
        {
            // The old values back first: a steering that outlived the new one
            // would undo it.
            m_steering.reset();
            m_steering.reset(new VireoTest::ScopedEnvironment(in_values));
        }

        // Reads the record file back, one JSON object a line, one line a run, in the order in
        // which the launchers ran. Tests that sign in more than once remove the file in between,
        // or they would count earlier runs too.
        std::vector<LaunchRecord> Launches()
        {
            std::vector<LaunchRecord> records;
            for (const std::string& line : FileTestHelpers::SplitLines(FileTestHelpers::ReadFileText(m_folder.Path("record"))))
            {
                rapidjson::Document json;
                json.Parse(line.c_str());
                if (json.HasParseError() || !json.IsObject())
                {
                    // An unreadable line fails the test but does not end the reading, so the runs
                    // after it still show up in later messages.
                    ADD_FAILURE() << line;
                    continue;
                }
                LaunchRecord record;
                // The name, arguments and replies have to be in every record, as RapidJSON asserts
                // on a missing member; only the error is optional.
                record.m_name = json["name"].GetString();
                for (const auto& argument : json["args"].GetArray())
                {
                    record.m_arguments.push_back(argument.GetString());
                }
                for (const auto& reply : json["replies"].GetArray())
                {
                    record.m_replies.push_back(reply.GetInt());
                }
                record.m_error = json.HasMember("error") ? json["error"].GetString() : "";
                records.push_back(record);
            }
            return records;
        }

        // The tenant becomes a path segment of the authorize and token URLs, the client ID their
        // client_id field.
        IAMConfiguration AzureConfiguration(const std::string& in_tenant = "tenant1")
        {
            IAMConfiguration configuration = Configuration();
            configuration.SetIdpTenant(in_tenant);
            configuration.SetClientId("client-1");
            return configuration;
        }

        // The journal entry of the one call of in_operation.
        std::string Entry(const char* in_operation, const char* in_member)
        {
            const rapidjson::Document journal = Journal(in_operation);
            // This expectation does not stop the test, so the next line has to guard against an
            // empty journal itself. With several entries the first one is returned and the test
            // has already failed.
            EXPECT_EQ(1u, journal["entries"].Size()) << in_operation;
            // Copied into a std::string because the JSON text belongs to the local document, which
            // ends with this function.
            return journal["entries"].Empty() ? std::string() : journal["entries"][0][in_member].GetString();
        }

        // The assertion STS received, decoded.
        std::string ExchangedAssertion()
        {
            // Two layers come off in turn: first the percent-encoding of the form field, which
            // hides characters such as '+' and '=', then the Base64 below it.
            const Aws::Utils::ByteBuffer bytes = Aws::Utils::Base64::Base64().Decode(
                Aws::Utils::StringUtils::URLDecode(FormValue(Entry("STS.AssumeRoleWithSAML", "body"), "SAMLAssertion").c_str()));
            // Built with its length, since the decoded bytes are not a zero-terminated text.
            return std::string(reinterpret_cast<const char*>(bytes.GetUnderlyingData()), bytes.GetLength());
        }

        FileTestHelpers::TempDir m_folder;
        IamTestSupport::RecordingLogger m_logger;
        std::string m_python;
        std::unique_ptr<VireoTest::ScopedEnvironment> m_launchEnvironment;
        std::unique_ptr<VireoTest::ScopedEnvironment> m_steering;
    };

    // The names of a form body's fields, in order.
    std::vector<std::string> FieldNames(const std::string& in_body)
    {
        std::vector<std::string> names;
        std::istringstream pairs(in_body);
        std::string pair;
        while (std::getline(pairs, pair, '&'))
        {
            // "a=1&b=" gives "a" and "b": a field with an empty value still counts, which is how
            // an empty client secret differs from an absent one. A pair without '=' is taken
            // whole.
            names.push_back(pair.substr(0, pair.find('=')));
        }
        return names;
    }

    // Cuts the port out of the still percent-encoded redirect address:
    // "http%3A%2F%2Flocalhost%3A7891%2Fvozoro" has 38 characters, less 25 in front and 9 behind,
    // which leaves "7891".
    std::string PortOfRedirect(const std::string& in_encodedRedirect)
    {
        const std::string start = "http%3A%2F%2Flocalhost%3A";
        const std::string end = "%2Fvozoro";
        // Checks the start and that at least one character is left for the port, not the ending
        // itself. A wrong ending shows up where the caller rebuilds the address from the port and
        // compares it.
        if ((0 != in_encodedRedirect.find(start)) || (in_encodedRedirect.size() <= start.size() + end.size()))
        {
            // Returned rather than thrown, so that the bad address appears in the caller's failed
            // comparison.
            return "<bad redirect " + in_encodedRedirect + ">";
        }
        return in_encodedRedirect.substr(start.size(), in_encodedRedirect.size() - start.size() - end.size());
    }

// Follows one sign-in through all its stations: the authorize query, the launcher's argument, the
// reply to the browser, the token request and the exchange at STS. It runs twice, as a client
// secret that is not given must be left out of the token request, while an empty one must be sent.
TEST_F(BrowserSignInTest, AzureSignInRedeemsTheCodeWithItsVerifier)
{
    AddLauncher("xdg-open");
    Steer({ { "FAKE_BROWSER_MODE", "azure" } });
    std::string firstState;
    const struct
    {
        const char* m_name;
        Arguments m_arguments;
        // The value expected from FormValue, which answers "<absent>" for a field that is not in
        // the body.
        std::string m_clientSecret;
    } rows[] = {
        { "no client secret", { { "listen_port", "7890" }, { "idp_response_timeout", "30" } }, "<absent>" },
        { "an empty client secret", { { "client_secret", "" }, { "idp_response_timeout", "30" } }, "" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // Each row starts with an empty journal and no record file, since Entry and the launch
        // count below expect exactly one call.
        ResetEmulator();
        std::remove(m_folder.Path("record").c_str());
        IAMBrowserAzureCredentialsProvider plugin(&m_logger, AzureConfiguration(), row.m_arguments);
        ASSERT_EQ("<no failure>", Failure([&] { plugin.GetAWSCredentials(); }));
        EXPECT_NE(std::string::npos, ExchangedAssertion().find(SAML_ROLE_TEXT));

        const std::string query = Entry("Azure.Authorize", "query");
        const std::string state = FormValue(query, "state");
        const std::string challenge = FormValue(query, "code_challenge");
        const std::string port = PortOfRedirect(FormValue(query, "redirect_uri"));
        EXPECT_EQ(32u, state.size());
        EXPECT_EQ(std::string::npos, state.find_first_not_of("0123456789abcdef")) << state;
        // In the first row firstState is still empty, so this has effect from the second row on:
        // two sign-ins must not share a state.
        EXPECT_NE(firstState, state);
        firstState = state;
        // A SHA-256 digest has 32 bytes, 256 bits; at 6 bits a character, base64url without
        // padding needs 43.
        EXPECT_EQ(43u, challenge.size());
        // The first row asks for listen_port 7890, which this plug-in must not follow: its
        // listener picks a port of its own.
        EXPECT_NE("7890", port);
        // Compares the whole query, so an added, missing or moved parameter fails as well.
        EXPECT_EQ("client_id=client-1&response_type=code&redirect_uri=http%3A%2F%2Flocalhost%3A" + port +
                      "%2Fvozoro&response_mode=form_post&scope=openid&state=" + state + "&code_challenge=" +
                      challenge + "&code_challenge_method=S256",
                  query);

        const std::vector<LaunchRecord> launches = Launches();
        ASSERT_EQ(1u, launches.size());
        EXPECT_EQ("xdg-open", launches[0].m_name);
        // The query here comes from the emulator's journal, so this shows that the launcher was
        // given the very URL that the browser then requested.
        EXPECT_EQ(std::vector<std::string>{ Emulator().Url("azure") + "/tenant1/oauth2/authorize?" + query },
                  launches[0].m_arguments);
        EXPECT_EQ(std::vector<int>{ 200 }, launches[0].m_replies) << launches[0].m_error;

        const std::string body = Entry("Azure.Token", "body");
        // The redirect address has to be the same in both requests, port included.
        EXPECT_EQ("http%3A%2F%2Flocalhost%3A" + port + "%2Fvozoro", FormValue(body, "redirect_uri"));
        EXPECT_EQ(row.m_clientSecret, FormValue(body, "client_secret"));
        std::vector<std::string> names = { "client_id", "client_secret", "code", "code_verifier", "grant_type",
                                           "redirect_uri", "requested_token_type", "resource", "scope" };
        if ("<absent>" == row.m_clientSecret)
        {
            // client_secret is the second name of the list, at index 1.
            names.erase(names.begin() + 1);
        }
        EXPECT_EQ(names, FieldNames(body));
        EXPECT_EQ("authorization_code", FormValue(body, "grant_type"));
    }
    // Neither the code, the verifier nor the state reaches the log.
    EXPECT_TRUE(m_logger.Lines(firstState).empty());
    EXPECT_TRUE(m_logger.Lines("azcode-").empty());
    // A parameter name of the sign-in URL, so any log line that held the URL's query would be
    // found by it.
    EXPECT_TRUE(m_logger.Lines("code_challenge").empty());
}

// The changed challenge passes the authorize step; only the token endpoint can see that the
// verifier does not match it. Its refusal must surface with the status and stop the sign-in before
// STS.
TEST_F(BrowserSignInTest, AzureTamperedChallengeIsRefusedAtTheTokenEndpoint)
{
    AddLauncher("xdg-open");
    Steer({ { "FAKE_BROWSER_MODE", "azure" }, { "FAKE_BROWSER_TAMPER", "challenge" } });
    IAMBrowserAzureCredentialsProvider plugin(nullptr, AzureConfiguration(), { { "idp_response_timeout", "30" } });
    EXPECT_EQ(std::string(TOKEN_REFUSED_TEXT) + " Response code: 400", Failure([&] { plugin.GetAWSCredentials(); }));
    EXPECT_EQ(1u, Calls("Azure.Token"));
    EXPECT_EQ(0u, Calls("STS.AssumeRoleWithSAML"));
}

// A failing first launcher hands over to the next; the URL reaches each as
// one argument, quotes and ampersands of the tenant unchanged.
TEST_F(BrowserSignInTest, AzureFailingLauncherHandsOverToTheNext)
{
    AddLauncher("xdg-open", false);
    AddLauncher("sensible-browser");
    // Takes effect in sensible-browser alone, because the failing script of xdg-open sets its own
    // mode.
    Steer({ { "FAKE_BROWSER_MODE", "azure" } });
    // A quote and an ampersand are characters that a shell would act on, so a URL passed through a
    // command line would arrive changed.
    const std::string tenant = "t'1&x";
    IAMBrowserAzureCredentialsProvider plugin(nullptr, AzureConfiguration(tenant), { { "idp_response_timeout", "30" } });
    ASSERT_EQ("<no failure>", Failure([&] { plugin.GetAWSCredentials(); }));

    const std::vector<LaunchRecord> launches = Launches();
    ASSERT_EQ(2u, launches.size());
    EXPECT_EQ("xdg-open", launches[0].m_name);
    EXPECT_EQ("sensible-browser", launches[1].m_name);
    const std::vector<std::string> expected = { Emulator().Url("azure") + "/" + tenant + "/oauth2/authorize?" +
                                                Entry("Azure.Authorize", "query") };
    EXPECT_EQ(expected, launches[0].m_arguments);
    EXPECT_EQ(expected, launches[1].m_arguments);
    EXPECT_EQ("/" + tenant + "/oauth2/token", Entry("Azure.Token", "path"));
}

TEST_F(BrowserSignInTest, AccessTokenSkipsListenerAndBrowser)
{
    // A working launcher is in place although none may run: a browser started by mistake would
    // leave a record, which the check below would find.
    AddLauncher("xdg-open");
    Steer({ { "FAKE_BROWSER_MODE", "azure" } });
    // The token as Azure AD issues it: the assertion in base64url.
    std::string token = Base64Of(SamlXml({ { "Role", { ReaderRoleValue() } } }));
    for (char& c : token)
    {
        // Turns the standard alphabet into the URL one: "ab+/" becomes "ab-_".
        c = ('+' == c) ? '-' : (('/' == c) ? '_' : c);
    }
    const struct
    {
        const char* m_token;
        std::string m_failure;
    } rows[] = {
        { token.c_str(), "<no failure>" },
        { "", "No role found in the SAML assertion." },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_failure);
        IAMBrowserAzureCredentialsProvider plugin(&m_logger, Configuration(), { { "access_token", row.m_token } });
        EXPECT_EQ(row.m_failure, Failure([&] { plugin.GetAWSCredentials(); }));
    }
    EXPECT_TRUE(Launches().empty());
    EXPECT_TRUE(m_logger.Lines("Listening on port").empty());
    EXPECT_EQ(0u, Calls("Azure.Authorize") + Calls("Azure.Token"));
    // One call for both rows: the empty token fails before STS is asked.
    EXPECT_EQ(1u, Calls("STS.AssumeRoleWithSAML"));
}

TEST_F(BrowserSignInTest, AzureTimeOuts)
{
    {
        SCOPED_TRACE("a browser that never posts: the time-out, after it has run");
        const VireoTest::Watchdog watchdog("a sign-in with a time-out of 1 s",
                                           std::chrono::seconds(1) + VireoTest::BOUND_MARGIN);
        AddLauncher("xdg-open");
        // No mode is steered here, so the launcher runs and records but posts nothing back.
        IAMBrowserAzureCredentialsProvider plugin(nullptr, AzureConfiguration(), { { "idp_response_timeout", "1" } });
        const VireoTest::BoundTimer timer;
        EXPECT_EQ(TIMEOUT_TEXT, Failure([&] { plugin.GetAWSCredentials(); }));
        // The lower bound shows that the plug-in really waited its second, with a little room for
        // the clock.
        EXPECT_GE(timer.Seconds(), 0.9);
        EXPECT_TRUE(timer.Within(8.0));
    }
    {
        SCOPED_TRACE("a wrong state keeps the listener waiting");
        const VireoTest::Watchdog watchdog("a sign-in with a time-out of 2 s",
                                           std::chrono::seconds(2) + VireoTest::BOUND_MARGIN);
        // The first block's browser left its record, and the launch count below expects one run.
        std::remove(m_folder.Path("record").c_str());
        Steer({ { "FAKE_BROWSER_MODE", "azure" }, { "FAKE_BROWSER_TAMPER", "state" } });
        IAMBrowserAzureCredentialsProvider plugin(nullptr, AzureConfiguration(), { { "idp_response_timeout", "2" } });
        const VireoTest::BoundTimer timer;
        // A post did arrive, though with a wrong state, so the failure is the missing code and not
        // the connection time-out of the first block.
        EXPECT_EQ(NO_CODE_TEXT, Failure([&] { plugin.GetAWSCredentials(); }));
        // The refused post must not end the wait: the sign-in still uses up its 2 s.
        EXPECT_GE(timer.Seconds(), 1.9);
        const std::vector<LaunchRecord> launches = Launches();
        ASSERT_EQ(1u, launches.size());
        EXPECT_EQ(std::vector<int>{ 400 }, launches[0].m_replies) << launches[0].m_error;
        EXPECT_EQ(0u, Calls("Azure.Token"));
    }
    {
        SCOPED_TRACE("a time-out that is no number");
        // Constructed outside EXPECT_THROW, so the constructor has to accept the text; the
        // exception must come from GetAWSCredentials.
        IAMBrowserAzureCredentialsProvider plugin(nullptr, AzureConfiguration(), { { "idp_response_timeout", "abc" } });
        EXPECT_THROW(plugin.GetAWSCredentials(), std::invalid_argument);
    }
}

// A sign-in that cannot start a browser fails at once, not at the end of the
// listener's wait that nothing could end, naming every launcher it tried and
// what became of it; nothing reaches the identity provider.
TEST_F(BrowserSignInTest, NoBrowserFailsAtOnceNamingTheLaunchers)
{
    const std::string port = IamTestSupport::LoopbackPort::Free();
    const Arguments saml = { { "login_url", "https://idp.example.test/" }, { "listen_port", port },
                             { "idp_response_timeout", "60" } };
    const std::string lead = "Couldn't open a URI or some error occurred. No browser could be started; tried ";
    const struct
    {
        const char* m_name;
        std::vector<std::string> m_failingLaunchers;
        std::string m_tried;
    } cases[] = {
        { "no launcher on PATH", {},
          "xdg-open (not found), sensible-browser (not found), x-www-browser (not found), gnome-open (not found)." },
        { "every launcher failing", { "xdg-open", "x-www-browser" },
          "xdg-open (exit status 1), sensible-browser (not found), x-www-browser (exit status 1), "
          "gnome-open (not found)." },
    };
    // The order of the cases matters: launchers added for the second one stay in the folder, so
    // the case without any has to run first.
    for (const auto& c : cases)
    {
        for (const bool isAzure : { true, false })
        {
            SCOPED_TRACE(std::string(c.m_name) + (isAzure ? ", Azure AD" : ", SAML"));
            std::remove(m_folder.Path("record").c_str());
            for (const std::string& launcher : c.m_failingLaunchers)
            {
                // Runs for both plug-ins of a case; the second time it just writes the same script
                // again.
                AddLauncher(launcher, false);
            }
            // At once, where the listener would wait its 60 s.
            const VireoTest::Watchdog watchdog("a sign-in without a browser", VireoTest::BOUND_MARGIN);
            const VireoTest::BoundTimer timer;
            const std::string failure =
                isAzure ? Failure([&] {
                    IAMBrowserAzureCredentialsProvider(nullptr, AzureConfiguration(), { { "idp_response_timeout", "60" } })
                        .GetAWSCredentials();
                })
                        : Failure([&] { IAMBrowserSamlCredentialsProvider(nullptr, Configuration(), saml).GetAWSCredentials(); });
            EXPECT_EQ(lead + c.m_tried, failure);
            EXPECT_TRUE(timer.Within(3.0));
            // A launcher that fails still records its run, one that is not found can't: 0 records
            // in the first case, 2 in the second.
            EXPECT_EQ(c.m_failingLaunchers.size(), Launches().size());
        }
    }
    EXPECT_EQ(0u, Calls("Azure.Token") + Calls("STS.AssumeRoleWithSAML"));
}

// The first post comes from a foreign origin and is refused; the listener has to stay open for the
// second one, which brings the response.
TEST_F(BrowserSignInTest, SamlSignInTakesTheResponseFromTheLoginHost)
{
    AddLauncher("xdg-open");
    const std::string port = IamTestSupport::LoopbackPort::Free();
    const std::string xml = SamlXml({ { "Role", { ReaderRoleValue() } } });
    // Base64 lines of 76 characters, each ended by CR LF, as identity
    // providers send them.
    const std::string base64 = Base64Of(xml);
    std::string lines;
    // 200 characters give lines of 76, 76 and 48; substr shortens the last one by itself.
    for (size_t at = 0; at < base64.size(); at += 76)
    {
        lines += base64.substr(at, 76) + "\r\n";
    }
    FileTestHelpers::WriteFileText(m_folder.Path("saml"), lines);
    Steer({ { "FAKE_BROWSER_MODE", "saml" },
            { "FAKE_BROWSER_PORT", port.c_str() },
            { "FAKE_BROWSER_SAML_FILE", m_folder.Path("saml").c_str() },
            { "FAKE_BROWSER_FIRST_ORIGIN", "https://evil.example.net" } });
    const std::string loginUrl = "https://Idp.Example.test/app/sso?x=1&y='2'";
    IAMBrowserSamlCredentialsProvider plugin(
        &m_logger, Configuration(),
        { { "login_url", loginUrl }, { "listen_port", port }, { "idp_response_timeout", "30" } });
    ASSERT_EQ("<no failure>", Failure([&] { plugin.GetAWSCredentials(); }));
    // Equal to the byte, so the line ends inside the Base64 text did no harm on the way.
    EXPECT_EQ(xml, ExchangedAssertion());

    const std::vector<LaunchRecord> launches = Launches();
    ASSERT_EQ(1u, launches.size());
    EXPECT_EQ(std::vector<std::string>{ loginUrl }, launches[0].m_arguments);
    EXPECT_EQ((std::vector<int>{ 400, 200 }), launches[0].m_replies) << launches[0].m_error;
    // 40 characters lie within the first line of 76, so the text would be found whether the
    // response was logged with its line breaks or without.
    EXPECT_TRUE(m_logger.Lines(base64.substr(0, 40)).empty());
}

TEST_F(BrowserSignInTest, SamlPostsWithoutAnAcceptableResponse)
{
    AddLauncher("xdg-open");
    const std::string port = IamTestSupport::LoopbackPort::Free();
    FileTestHelpers::WriteFileText(m_folder.Path("saml"), Base64Of("<samlp:Response/>"));
    // FAKE_BROWSER_ORIGIN without a separate first origin: unlike in the test before, no
    // acceptable post follows, so the wait runs to its end.
    Steer({ { "FAKE_BROWSER_MODE", "saml" },
            { "FAKE_BROWSER_PORT", port.c_str() },
            { "FAKE_BROWSER_SAML_FILE", m_folder.Path("saml").c_str() },
            { "FAKE_BROWSER_ORIGIN", "https://evil.example.net" } });
    IAMBrowserSamlCredentialsProvider plugin(
        nullptr, Configuration(),
        { { "login_url", "https://idp.example.test/" }, { "listen_port", port }, { "idp_response_timeout", "2" } });
    const VireoTest::Watchdog watchdog("a sign-in with a time-out of 2 s", std::chrono::seconds(2) + VireoTest::BOUND_MARGIN);
    EXPECT_EQ("Failed to retrieve SAML assertion. Please verify the connection settings.",
              Failure([&] { plugin.GetAWSCredentials(); }));
    EXPECT_EQ(0u, Calls("STS.AssumeRoleWithSAML"));
}

// The scheme is http instead of https. The check has to come first: neither a listener nor a
// browser may start for such a URL.
TEST_F(BrowserSignInTest, SamlBadLoginUrlFailsBeforeAnyListener)
{
    AddLauncher("xdg-open");
    IAMBrowserSamlCredentialsProvider plugin(
        &m_logger, Configuration(),
        { { "login_url", "http://idp.example.test/" }, { "listen_port", "0" }, { "idp_response_timeout", "30" } });
    const VireoTest::Watchdog watchdog("a sign-in refused before its listener", VireoTest::BOUND_MARGIN);
    const VireoTest::BoundTimer timer;
    EXPECT_EQ("LOGIN_URL is not a valid URL starting with https://.", Failure([&] { plugin.GetAWSCredentials(); }));
    EXPECT_TRUE(timer.Within(2.0));
    EXPECT_TRUE(Launches().empty());
    EXPECT_TRUE(m_logger.Lines("Listening on port").empty());
}

// A port in use fails the sign-in at once, naming the port, where the
// listener's 10-second start limit was waited out.
TEST_F(BrowserSignInTest, SamlPortHeldByAnotherSocket)
{
    AddLauncher("xdg-open");
    // Holds its socket until the end of the test, so the port is in use during the whole sign-in.
    IamTestSupport::LoopbackPort taken;
    const std::string port = taken.Port();
    ASSERT_NE("", port);

    IAMBrowserSamlCredentialsProvider plugin(
        &m_logger, Configuration(),
        { { "login_url", "https://idp.example.test/" }, { "listen_port", port }, { "idp_response_timeout", "30" } });
    const VireoTest::Watchdog watchdog("a sign-in on a taken port", VireoTest::BOUND_MARGIN);
    const VireoTest::BoundTimer timer;
    EXPECT_EQ("Server couldn't start listening. Can not start listening on port: " + port +
                  " (Address already in use).",
              Failure([&] { plugin.GetAWSCredentials(); }));
    // Well under the 10 s start limit, so waiting that limit out would fail here.
    EXPECT_TRUE(timer.Within(5.0));
    EXPECT_EQ(1u, m_logger.Lines("LogWarning:Listener port " + port + " could not be bound;").size());
    // The listener comes before the browser: without it, nothing could take the browser's post, so
    // none is started.
    EXPECT_TRUE(Launches().empty());
}

// A user and password in the login URL (BrowserSAML) or in the sign-in
// authority (BrowserAzureAD) reach no line of the log, also where a browser
// names them back in a header of its post (the first post here, from an
// origin of the login URL with its user part; the second from the bare one).
TEST_F(BrowserSignInTest, AUserAndPasswordInTheSignInUrlReachNoLog)
{
    AddLauncher("xdg-open");
    // Unusual texts, so that a hit in the log can only come from the user part of the URL.
    const std::vector<std::string> fragments = { "Qz7bruser", "Kq9brpass" };
    const std::string userPart = fragments[0] + ":" + fragments[1];
    {
        SCOPED_TRACE("BrowserSAML");
        const std::string port = IamTestSupport::LoopbackPort::Free();
        FileTestHelpers::WriteFileText(m_folder.Path("saml"), Base64Of(SamlXml({ { "Role", { ReaderRoleValue() } } })));
        const std::string userOrigin = "https://" + userPart + "@127.0.0.1";
        Steer({ { "FAKE_BROWSER_MODE", "saml" },
                { "FAKE_BROWSER_PORT", port.c_str() },
                { "FAKE_BROWSER_SAML_FILE", m_folder.Path("saml").c_str() },
                { "FAKE_BROWSER_FIRST_ORIGIN", userOrigin.c_str() },
                { "FAKE_BROWSER_ORIGIN", "https://127.0.0.1" } });
        const std::string loginUrl = userOrigin + "/sso";
        IAMBrowserSamlCredentialsProvider plugin(
            &m_logger, Configuration(),
            { { "login_url", loginUrl }, { "listen_port", port }, { "idp_response_timeout", "30" } });
        ASSERT_EQ("<no failure>", Failure([&] { plugin.GetAWSCredentials(); }));
        const std::vector<LaunchRecord> launches = Launches();
        ASSERT_EQ(1u, launches.size());
        // The masking is for the log alone: the browser gets the URL with its user and password
        // intact.
        EXPECT_EQ(std::vector<std::string>{ loginUrl }, launches[0].m_arguments);
        EXPECT_EQ((std::vector<int>{ 400, 200 }), launches[0].m_replies) << launches[0].m_error;
        // The refused origin is logged, with its user part masked, which shows that the search at
        // the end has a line to look at. The second origin has no user part and so does not match.
        EXPECT_EQ(1u, m_logger.Lines("Origin: https://****@127.0.0.1").size());
    }
    {
        SCOPED_TRACE("BrowserAzureAD");
        ResetEmulator();
        std::remove(m_folder.Path("record").c_str());
        const std::string authority = Emulator().Url("azure");
        IAMAzureCredentialsProvider::SetAuthorityForTesting("https://" + userPart + "@" +
                                                            authority.substr(authority.find("://") + 3) + "/");
        Steer({ { "FAKE_BROWSER_MODE", "azure" } });
        IAMBrowserAzureCredentialsProvider plugin(&m_logger, AzureConfiguration(), { { "idp_response_timeout", "30" } });
        EXPECT_EQ("<no failure>", Failure([&] { plugin.GetAWSCredentials(); }));
        const std::vector<LaunchRecord> launches = Launches();
        ASSERT_EQ(1u, launches.size());
        EXPECT_EQ(std::vector<int>{ 200 }, launches[0].m_replies) << launches[0].m_error;
        EXPECT_EQ(1u, Calls("Azure.Token"));
    }
    // Runs after both blocks, as the one logger has collected the lines of both plug-ins.
    for (const std::string& fragment : fragments)
    {
        EXPECT_TRUE(m_logger.Lines(fragment).empty()) << fragment;
    }
}
}
