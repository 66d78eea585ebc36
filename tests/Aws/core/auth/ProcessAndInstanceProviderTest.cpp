/*
 * Tests the credential providers that run a command or ask the instance metadata service, and the
 * order of the default chain. ProfileDirectory supplies profile files and a small script, and
 * ScopedEnvironment points the SDK at them. The metadata tests use the emulator instead: they
 * steer it with faults and knobs, then count its journal entries to tell a cached answer from a
 * reload. ScopedLogCapture shows which lines were logged and that no secret is among them.
 */
#include "Aws/CapturingLogSystem.h"
#include "Aws/EmulatorJournal.h"
#include "Aws/ScopedEnvironment.h"
#include "Aws/TestClock.h"
#include "VozoroEmulator.h"
#include "support/BoundTimer.h"

#include <aws/core/auth/AWSCredentialsProviderChain.h>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{
    using namespace Aws::Auth;
    using VireoTest::ScopedEnvironment;

    // Answers for credential_process, chosen by the first argument. The script also writes its
    // arguments one per line to "args" next to itself, so a test can see how the command line was
    // split. The badjson answer lacks its closing brace, and exit3 prints a complete answer before
    // it fails, so good output alone must not be enough.
    constexpr char SCRIPT[] = R"(#!/bin/sh
printf '%s\n' "$@" > "$(dirname "$0")/args"
case "$1" in
  valid) printf '{"Version":1,"AccessKeyId":"PROCKEY","SecretAccessKey":"procsecret","SessionToken":"proctoken","Expiration":"2099-01-01T00:00:00Z"}' ;;
  forever) printf '{"Version":1,"AccessKeyId":"PROCKEY","SecretAccessKey":"procsecret"}' ;;
  badjson) printf '{"Version":1,"AccessKeyId":"PROCKEY","SecretAccessKey":"procsecret"' ;;
  version2) printf '{"Version":2,"AccessKeyId":"PROCKEY","SecretAccessKey":"procsecret"}' ;;
  exit3) printf '{"Version":1,"AccessKeyId":"PROCKEY","SecretAccessKey":"procsecret"}'; exit 3 ;;
esac
)";

    // A temporary directory with the profile files and the script.
    class ProfileDirectory
    {
    public:
        ProfileDirectory()
        {
            // mkdtemp replaces the X characters in place, so this has to be a writable array and
            // not a pointer to a literal.
            char pattern[] = "/tmp/vireo-process-XXXXXX";
            m_directory = mkdtemp(pattern);
            Write("creds.sh", SCRIPT);
            // The provider starts the file directly, so its owner needs the execute bit.
            chmod(Path("creds.sh").c_str(), 0700);
        }
        ~ProfileDirectory()
        {
            // rmdir removes only an empty directory, so a new file name used by a test belongs in
            // this list too. Names that were not created make unlink fail without harm.
            for (const char* name : {"creds.sh", "args", "config", "credentials"})
            {
                unlink(Path(name).c_str());
            }
            rmdir(m_directory.c_str());
        }
        std::string Path(const char* in_name) const { return m_directory + "/" + in_name; }
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before a provider opens it.
        void Write(const char* in_name, const std::string& in_text) const { std::ofstream(Path(in_name)) << in_text; }
        std::string Read(const char* in_name) const
        {
            std::ostringstream text;
            text << std::ifstream(Path(in_name)).rdbuf();
            return text.str();
        }

    private:
        std::string m_directory;
    };

    TEST(AwsProcessProvider, RunsTheCommandWithoutAShellAndReadsItsAnswer)
    {
        ProfileDirectory files;
        // The quotes must keep "two  words" together with both blanks, while ; and $( are ordinary
        // text. A shell would instead end the command after "a" and run touch, which creates the
        // file "pwned".
        files.Write("config", "[profile p]\ncredential_process = " + files.Path("creds.sh") +
                                  " valid \"two  words\" a;b $(touch " + files.Path("pwned") + ")\n" +
                                  "[profile forever]\ncredential_process = " + files.Path("creds.sh") + " forever\n");
        // The section is [c] here but [profile p] in the config file: the credentials file names
        // its profiles without the prefix.
        files.Write("credentials", "[c]\ncredential_process = " + files.Path("creds.sh") + " forever\n");
        ScopedEnvironment environment({{"AWS_CONFIG_FILE", files.Path("config").c_str()},
                                       {"AWS_SHARED_CREDENTIALS_FILE", files.Path("credentials").c_str()}});

        const AWSCredentials got = ProcessCredentialsProvider("p").GetAWSCredentials();
        EXPECT_EQ("PROCKEY", got.GetAWSAccessKeyId());
        EXPECT_EQ("procsecret", got.GetAWSSecretKey());
        EXPECT_EQ("proctoken", got.GetSessionToken());
        EXPECT_EQ("2099-01-01T00:00:00Z", got.GetExpiration().ToGmtString(Aws::Utils::DateFormat::ISO_8601));
        // The blank inside $(touch ...) splits it into two arguments, "$(touch" and the path with
        // its closing bracket, which makes five lines in all.
        EXPECT_EQ("valid\ntwo  words\na;b\n$(touch\n" + files.Path("pwned") + ")\n", files.Read("args"));
        EXPECT_NE(0, access(files.Path("pwned").c_str(), F_OK));

        for (const char* profile : {"forever", "c"})
        {
            SCOPED_TRACE(profile);
            // The "forever" answer has neither SessionToken nor Expiration. The token must then be
            // empty, and the missing expiry must become the latest possible time, so the
            // credentials don't run out.
            const AWSCredentials never = ProcessCredentialsProvider(profile).GetAWSCredentials();
            EXPECT_EQ("PROCKEY", never.GetAWSAccessKeyId());
            EXPECT_TRUE(never.GetSessionToken().empty());
            EXPECT_EQ(Aws::Utils::DateTime::Max(), never.GetExpiration());
        }
    }

    TEST(AwsProcessProvider, FailuresGiveEmptyCredentialsAndALineWithoutTheOutput)
    {
        ProfileDirectory files;
        files.Write("config", "[profile badjson]\ncredential_process = " + files.Path("creds.sh") + " badjson\n" +
                                  "[profile version2]\ncredential_process = " + files.Path("creds.sh") + " version2\n" +
                                  "[profile exit3]\ncredential_process = " + files.Path("creds.sh") + " exit3\n" +
                                  "[profile missing]\ncredential_process = /nonexistent/vireo-creds\n");
        // This test writes no credentials file. The variable still points into the directory, so
        // that the file in the user's home isn't read.
        ScopedEnvironment environment({{"AWS_CONFIG_FILE", files.Path("config").c_str()},
                                       {"AWS_SHARED_CREDENTIALS_FILE", files.Path("credentials").c_str()}});
        struct Case
        {
            const char* profile;
            const char* reason;
        } cases[] = {{"badjson", "not a JSON object"},
                     {"version2", "Version 1"},
                     {"exit3", "exited with status 3"},
                     {"missing", "cannot start"}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.profile);
            // A new capture for each case, so the count below belongs to this one call.
            VireoTest::ScopedLogCapture log;
            EXPECT_TRUE(ProcessCredentialsProvider(c.profile).GetAWSCredentials().IsEmpty());
            const auto lines = log.Lines();
            // At Trace level one line must be all there is, so the failure is reported once and
            // nothing else is logged. The checks below index that line, hence ASSERT.
            ASSERT_EQ(1U, lines.size());
            EXPECT_NE(std::string::npos, lines[0].find(std::string("\"") + c.profile + "\""));
            // Under user-mode emulation a failed exec shows as the shell's 127.
            const bool startFailure = std::string(c.profile) == "missing" &&
                                      lines[0].find("exited with status 127") != std::string::npos;
            EXPECT_TRUE(startFailure || lines[0].find(c.reason) != std::string::npos) << lines[0];
            // The badjson, version2 and exit3 answers contain both texts, so a message that quoted
            // the command's output would be caught here.
            EXPECT_EQ(std::string::npos, lines[0].find("procsecret"));
            EXPECT_EQ(std::string::npos, lines[0].find("PROCKEY"));
        }
    }

    class AwsInstanceProfileProvider : public VireoTest::EmulatorTest
    {
    protected:
        rapidjson::Document Journal(const char* in_operation) { return VireoTest::Journal(Emulator(), in_operation); }

        // Counts the requests for one operation that are in the emulator's journal, and so how
        // often a provider really asked.
        size_t Calls(const char* in_operation) { return Journal(in_operation)["entries"].Size(); }
    };

    using VireoTest::Header;

    TEST_F(AwsInstanceProfileProvider, TokenThenRoleThenCredentialsAndNothingSecretLogged)
    {
        // The null entry unsets the variable, because a value inherited from the machine could
        // turn the provider off.
        ScopedEnvironment environment({{"AWS_EC2_METADATA_SERVICE_ENDPOINT", Emulator().Url("imds").c_str()},
                                       {"AWS_EC2_METADATA_DISABLED", nullptr}});
        // Made before the provider, so lines from its constructor are captured too. Locals are
        // destroyed in reverse order, so the provider is gone before the SDK shuts down.
        VireoTest::ScopedLogCapture log;
        InstanceProfileCredentialsProvider provider;
        const AWSCredentials first = provider.GetAWSCredentials();
        ASSERT_FALSE(first.IsEmpty());
        EXPECT_FALSE(first.GetSessionToken().empty());
        EXPECT_GT(first.GetExpiration(), Aws::Utils::DateTime::Now());
        // The second call must be answered from memory; the counts of 1 below show that it caused
        // no further request.
        EXPECT_EQ(first, provider.GetAWSCredentials());

        const auto tokens = Journal("IMDS.token");
        ASSERT_EQ(1U, tokens["entries"].Size());
        EXPECT_STREQ("PUT", tokens["entries"][0]["method"].GetString());
        // 21600 seconds are 6 hours.
        EXPECT_EQ("21600", Header(tokens["entries"][0], "X-aws-ec2-metadata-token-ttl-seconds"));
        const auto credentials = Journal("IMDS.credentials");
        ASSERT_EQ(1U, credentials["entries"].Size());
        EXPECT_STREQ("/latest/meta-data/iam/security-credentials/vozoro-emulator-role",
                     credentials["entries"][0]["path"].GetString());
        // The session token is read from the request that the emulator recorded, so the loop below
        // can look for it in the log.
        const std::string token = Header(credentials["entries"][0], "X-aws-ec2-metadata-token");
        EXPECT_EQ(1U, Calls("IMDS.role"));

        for (const std::string& line : log.Lines())
        {
            EXPECT_EQ(std::string::npos, line.find(token)) << line;
            EXPECT_EQ(std::string::npos, line.find(first.GetAWSSecretKey())) << line;
            EXPECT_EQ(std::string::npos, line.find(first.GetSessionToken())) << line;
        }
    }

    TEST_F(AwsInstanceProfileProvider, ReloadsOnRefreshOrNearExpiry)
    {
        ScopedEnvironment environment({{"AWS_EC2_METADATA_SERVICE_ENDPOINT", Emulator().Url("imds").c_str()},
                                       {"AWS_EC2_METADATA_DISABLED", nullptr}});
        // Starts at the present time because the emulator is another process, which this clock
        // doesn't reach, and its expiry times have to make sense to the provider.
        VireoTest::FixedClock clock(Aws::Utils::DateTime::CurrentTimeMillis());
        InstanceProfileCredentialsProvider provider(60000);
        const AWSCredentials first = provider.GetAWSCredentials();
        // At 30 s the refresh time of 60 s isn't up, so the same credentials come back. Another 31
        // s makes 61 s and forces a reload.
        clock.Advance(30000);
        EXPECT_EQ(first, provider.GetAWSCredentials());
        clock.Advance(31000);
        const AWSCredentials second = provider.GetAWSCredentials();
        EXPECT_NE(first.GetAWSAccessKeyId(), second.GetAWSAccessKeyId());
        EXPECT_EQ(2U, Calls("IMDS.credentials"));

        // A 20-second lifetime is within the 5-minute margin: every call reloads.
        ASSERT_EQ(200, Emulator().Control("POST", "/faults", R"({"knobs":{"credentialLifetime":20}})").status);
        // With a refresh time of one hour only the near expiry can cause a reload. The two calls
        // add 2 to the 2 loads counted above, which gives 4.
        InstanceProfileCredentialsProvider shortLived(3600000);
        shortLived.GetAWSCredentials();
        shortLived.GetAWSCredentials();
        EXPECT_EQ(4U, Calls("IMDS.credentials"));
    }

    TEST_F(AwsInstanceProfileProvider, FailuresAreEmptyAndQuick)
    {
        struct Case
        {
            const char* name;
            std::string endpoint;
            const char* disabled;
            const char* fault;
            const char* reason;
        } cases[] = {
            {"dead endpoint", "http://127.0.0.1:1", nullptr, nullptr, "no session token"},
            {"role refused", Emulator().Url("imds"), nullptr,
             R"({"operation":"IMDS.credentials","kind":"error","error":"NotFound","status":404,"times":5})",
             "no credentials for role \"vozoro-emulator-role\": HTTP status 404"},
            {"credentials garbage", Emulator().Url("imds"), nullptr,
             R"({"operation":"IMDS.credentials","kind":"garbage","status":200})", "not a JSON object"},
            {"disabled", Emulator().Url("imds"), "TRUE", nullptr, "AWS_EC2_METADATA_DISABLED"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            std::string error;
            // Without this a fault from one case, such as the refusal set for 5 calls, could still
            // be waiting in the next.
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            if (c.fault != nullptr)
            {
                ASSERT_EQ(200, Emulator().Control("POST", "/faults", c.fault).status);
            }
            // A null disabled value unsets the variable, so only the last case runs with the
            // provider turned off.
            ScopedEnvironment environment({{"AWS_EC2_METADATA_SERVICE_ENDPOINT", c.endpoint.c_str()},
                                           {"AWS_EC2_METADATA_DISABLED", c.disabled}});
            VireoTest::ScopedLogCapture log;
            InstanceProfileCredentialsProvider provider;
            // Started after the log and the provider are set up, so their cost isn't counted
            // against the 2 seconds.
            const VireoTest::BoundTimer timer(Emulator().ProcessId());
            EXPECT_TRUE(provider.GetAWSCredentials().IsEmpty());
            EXPECT_TRUE(timer.Within(std::chrono::seconds(2)));
            ASSERT_EQ(1U, log.Count(c.reason));
            for (const std::string& line : log.Lines())
            {
                // Other lines may appear at Trace level. Only the one that gives the reason has to
                // be a warning and name the endpoint.
                if (line.find(c.reason) != std::string::npos)
                {
                    EXPECT_NE(std::string::npos, line.find("[WARN]")) << line;
                    EXPECT_NE(std::string::npos, line.find("Instance metadata at " + c.endpoint)) << line;
                }
            }
        }
    }

    TEST_F(AwsInstanceProfileProvider, ConcurrentCallersDuringReloadsGetWholePairs)
    {
        ScopedEnvironment environment({{"AWS_EC2_METADATA_SERVICE_ENDPOINT", Emulator().Url("imds").c_str()},
                                       {"AWS_EC2_METADATA_DISABLED", nullptr}});
        ASSERT_EQ(200, Emulator().Control("POST", "/faults", R"({"knobs":{"credentialLifetime":20}})").status);
        // Given the 20-second lifetime each call finds its credentials too close to expiry, so the
        // 8 threads with 5 calls each keep reading while others reload.
        InstanceProfileCredentialsProvider provider(0);
        std::vector<std::thread> threads;
        // Sized before the threads start, so the outer vector doesn't move. Each thread appends to
        // its own inner list, which needs no lock.
        std::vector<std::vector<AWSCredentials>> seen(8);
        for (size_t t = 0; t < seen.size(); ++t)
        {
            // t is captured by value, because the loop changes it while threads are already
            // running.
            threads.emplace_back([&, t] {
                for (int i = 0; i < 5; ++i)
                {
                    seen[t].push_back(provider.GetAWSCredentials());
                }
            });
        }
        for (auto& thread : threads)
        {
            thread.join();
        }
        // A key id always comes with the one secret and token issued with it.
        EXPECT_GE(Calls("IMDS.credentials"), 2U);
        // Maps a key id to the "secret|token" texts seen with it. If a caller got the id of one
        // load with the secret of another, that id's set would hold 2 texts instead of 1.
        std::map<std::string, std::set<std::string>> pairs;
        for (const auto& list : seen)
        {
            for (const AWSCredentials& credentials : list)
            {
                ASSERT_FALSE(credentials.IsEmpty());
                pairs[credentials.GetAWSAccessKeyId()].insert(credentials.GetAWSSecretKey() + "|" +
                                                              credentials.GetSessionToken());
            }
        }
        for (const auto& pair : pairs)
        {
            EXPECT_EQ(1U, pair.second.size()) << pair.first;
        }
    }

    TEST(AwsCredentialsChain, OrderTable)
    {
        ProfileDirectory files;
        files.Write("credentials", "[default]\naws_access_key_id = FILEKEY\naws_secret_access_key = filesecret\n");
        files.Write("config", "[profile proc]\ncredential_process = " + files.Path("creds.sh") + " forever\n");
        // The rows take away one source at a time. In the first, the default profile has a key
        // too, so the environment must win; "proc" has only a command, so the profile file gives
        // nothing; "none" is in neither file.
        struct Case
        {
            const char* name;
            const char* envKey;
            const char* profile;
            const char* expected;
        } cases[] = {
            {"environment first", "ENVKEY", "default", "ENVKEY"},
            {"then the profile file", nullptr, "default", "FILEKEY"},
            {"then the process", nullptr, "proc", "PROCKEY"},
            {"then nothing", nullptr, "none", ""},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            // Sets or unsets the variables that could otherwise bring in the machine's own
            // credentials. The dead metadata endpoint keeps the chain from getting an answer
            // there, so the last row ends with nothing.
            ScopedEnvironment environment({{"AWS_ACCESS_KEY_ID", c.envKey},
                                           {"AWS_SECRET_ACCESS_KEY", c.envKey != nullptr ? "envsecret" : nullptr},
                                           {"AWS_SESSION_TOKEN", nullptr},
                                           {"AWS_CONFIG_FILE", files.Path("config").c_str()},
                                           {"AWS_SHARED_CREDENTIALS_FILE", files.Path("credentials").c_str()},
                                           {"AWS_PROFILE", c.profile},
                                           {"AWS_DEFAULT_PROFILE", nullptr},
                                           {"AWS_EC2_METADATA_SERVICE_ENDPOINT", "http://127.0.0.1:1"},
                                           {"AWS_EC2_METADATA_DISABLED", nullptr}});
            VireoTest::ScopedLogCapture log;
            DefaultAWSCredentialsProviderChain chain;
            EXPECT_EQ(4U, chain.GetProviders().size());
            EXPECT_EQ(c.expected, chain.GetAWSCredentials().GetAWSAccessKeyId());
            // An empty expected key marks the row where all providers fail: the message must then
            // appear once, and not at all when a provider succeeds.
            EXPECT_EQ(*c.expected == '\0' ? 1U : 0U, log.Count("No provider in the chain gives credentials"));
        }
    }
}
