/*
 * Runs the AWS profile credentials provider against an emulator that plays STS and the instance
 * metadata service. The fixture points the AWS variables at two files in a temporary folder. A
 * test writes profile text, asks a provider for credentials, and then reads the emulator's journal
 * to see which calls were made and how they were signed. The environment belongs to the whole
 * process, so it is set before each test body and released afterwards. Tests about reuse keep one
 * provider, because the cached credentials belong to the provider object.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "Aws/ScopedEnvironment.h"
#include "Aws/TestClock.h"
#include "DriverIamSupport/IAMProfileCredentialsProvider.h"
#include "Support/ErrorException.h"
#include "Support/Files/FileTestHelpers.h"
#include "VozoroEmulator.h"

using namespace Vireo::DriverIamSupport;
using Vireo::Support::ErrorException;

namespace
{
    constexpr const char* ASSUMED_ROLE = "arn:aws:iam::123456789012:role/reader";

    // These two lines carry no section header, so the text has to follow one, as in "[profile
    // B]\n" + EMULATOR_KEYS.
    const std::string EMULATOR_KEYS = std::string("aws_access_key_id = ") + VireoTest::EmulatorKeyId +
                                      "\naws_secret_access_key = " + VireoTest::EmulatorSecret + "\n";

    // The shell's printf repeats its format for each argument, so the file "args" beside the
    // script receives one argument per line. The JSON answer then goes to standard output, with
    // neither a session token nor an expiration.
    constexpr const char* PROCESS_SCRIPT = "#!/bin/sh\n"
                                           "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n"
                                           "printf '{\"Version\":1,\"AccessKeyId\":\"PROCKEY\","
                                           "\"SecretAccessKey\":\"procsecret\"}'\n";

    // A assumes a role with the static keys of B.
    std::string RoleFromStaticKeys()
    {
        return std::string("[profile A]\nrole_arn = ") + ASSUMED_ROLE + "\nsource_profile = B\n[profile B]\n" +
               EMULATOR_KEYS;
    }

    // Profile files in a folder of their own, named by the two variables; STS
    // and the instance metadata are the emulator's.
    class IAMProfileCredentialsProviderTest : public VireoTest::EmulatorTest
    {
    protected:
        void SetUp() override
        {
            // The base has to be set up first, because the addresses below are asked of
            // Emulator().
            EmulatorTest::SetUp();
            m_config = m_files.Path("config");
            m_credentials = m_files.Path("credentials");
            // The strings returned by Url live until the end of this statement, so their pointers
            // are valid while the constructor runs. The null entries keep a profile, region or
            // endpoint set in the developer's own shell from steering the tests.
            m_environment.reset(new VireoTest::ScopedEnvironment({
                { "AWS_CONFIG_FILE", m_config.c_str() },
                { "AWS_SHARED_CREDENTIALS_FILE", m_credentials.c_str() },
                { "AWS_ENDPOINT_URL_STS", Emulator().Url("sts").c_str() },
                { "AWS_ENDPOINT_URL", nullptr },
                { "AWS_EC2_METADATA_SERVICE_ENDPOINT", Emulator().Url("imds").c_str() },
                { "AWS_EC2_METADATA_DISABLED", nullptr },
                { "AWS_DEFAULT_PROFILE", nullptr },
                { "AWS_PROFILE", nullptr },
                { "AWS_DEFAULT_REGION", nullptr },
                { "AWS_REGION", nullptr },
            }));
        }

        void TearDown() override
        {
            // Undoes SetUp in reverse: the variables are released before the base takes down its
            // own part.
            m_environment.reset();
            EmulatorTest::TearDown();
        }

        // Builds a new provider with a cache of its own on each call, so a test about reuse must
        // hold on to the result. No STS endpoint is configured here, which leaves the choice to
        // AWS_ENDPOINT_URL_STS. Certificate checks stay on and rely on the emulator's CA file.
        std::shared_ptr<IAMProfileCredentialsProvider> Provider(const std::string& in_profile)
        {
            IAMConfiguration configuration(IAMCredentials("", "", ""));
            configuration.SetProfileName(in_profile);
            configuration.SetCaFile(Emulator().CaFile());
            configuration.SetVerifySsl(true);
            return std::make_shared<IAMProfileCredentialsProvider>(nullptr, configuration);
        }

        void WriteConfig(const std::string& in_text)
        {
            FileTestHelpers::WriteFileText(m_config, in_text);
        }

        void WriteCredentials(const std::string& in_text)
        {
            FileTestHelpers::WriteFileText(m_credentials, in_text);
        }

        rapidjson::Document AssumeRoles()
        {
            return VireoTest::Journal(Emulator(), "STS.AssumeRole");
        }

        size_t AssumeRoleCount()
        {
            return AssumeRoles()["entries"].Size();
        }

        // The failure text of the connection error the provider raises.
        std::string Failure(const std::string& in_profile)
        {
            try
            {
                // The provider is temporary and its credentials are dropped; what counts is the
                // exception. Another type than ErrorException is not caught here and fails the
                // test by itself.
                Provider(in_profile)->GetAWSCredentials();
            }
            catch (const ErrorException& e)
            {
                // State and message key are checked for each failure that passes through here, so
                // callers need to compare the text alone.
                EXPECT_STREQ("08S01", e.GetCustomState().c_str());
                EXPECT_EQ(Vireo::Support::vireo_wstring("IAMConnectionError"), e.GetMessageKeyOrText());
                // The message itself is a key; the readable text travels as its first parameter.
                return e.GetMessageParams().empty() ? std::string() : e.GetMessageParams()[0].GetAsUTF8();
            }
            return "<no failure>";
        }

        // Members are destroyed in reverse order, so the folder outlives the paths and the
        // environment that refer to it.
        FileTestHelpers::TempDir m_files;
        std::string m_config;
        std::string m_credentials;
        // Held by pointer because the values are not known before SetUp has asked the emulator for
        // its addresses.
        std::unique_ptr<VireoTest::ScopedEnvironment> m_environment;
    };

    // A field of a form body as sent, still encoded.
    std::string SentFormValue(const std::string& in_body, const std::string& in_name)
    {
        // The "=" belongs to the text searched for, so a name that is merely the beginning of a
        // longer one does not match.
        const std::string start = in_name + "=";
        size_t position = 0;
        // Walks field by field and compares at field starts, so "Arn" is not found inside
        // "RoleArn=x". For "a=1&bc=2" and "bc", the first field ends at 3, the next starts at 4
        // and ends at 8, and substr(7, 1) gives "2".
        while (position <= in_body.size())
        {
            // find answers npos for the last field; min turns that into the body's length. The
            // next position is then one past the length, which ends the loop.
            const size_t end = std::min(in_body.find('&', position), in_body.size());
            if (0 == in_body.compare(position, start.size(), start))
            {
                return in_body.substr(position + start.size(), end - position - start.size());
            }
            position = end + 1;
        }
        return "<absent>";
    }
}

TEST_F(IAMProfileCredentialsProviderTest, RoleFromAStaticSourceProfileIsAssumedOnceWhileValid)
{
    // With the time held still, the credentials cannot run out between the calls of this test.
    VireoTest::FixedClock clock(Aws::Utils::DateTime::CurrentTimeMillis());
    WriteConfig(RoleFromStaticKeys());
    const auto provider = Provider("A");

    const Aws::Auth::AWSCredentials first = provider->GetAWSCredentials();
    // Position 0 means the key starts with "ASIA", the prefix AWS gives to temporary access keys.
    // A static key passed through unchanged would not have it.
    EXPECT_EQ(0u, first.GetAWSAccessKeyId().find("ASIA")) << first.GetAWSAccessKeyId();
    EXPECT_FALSE(first.GetSessionToken().empty());
    EXPECT_LT(Aws::Utils::DateTime::Now(), first.GetExpiration());

    const rapidjson::Document journal = AssumeRoles();
    ASSERT_EQ(1u, journal["entries"].Size());
    const rapidjson::Value& call = journal["entries"][0];
    // The call is signed with the keys of B, while the role requested is the one named in A.
    EXPECT_STREQ(VireoTest::EmulatorKeyId, call["accessKey"].GetString());
    EXPECT_EQ(200, call["status"].GetInt());
    const std::string body = call["body"].GetString();
    EXPECT_EQ("arn%3Aaws%3Aiam%3A%3A123456789012%3Arole%2Freader", SentFormValue(body, "RoleArn"));
    // Thirteen digits is the width of a present-day time in milliseconds.
    EXPECT_TRUE(std::regex_match(SentFormValue(body, "RoleSessionName"), std::regex("^odbc-\\d{13}$"))) << body;
    EXPECT_EQ("<absent>", SentFormValue(body, "DurationSeconds"));

    // Both getters have to answer from the credentials already held, so the journal still shows a
    // single call afterwards.
    EXPECT_EQ(first, provider->GetAWSCredentials());
    EXPECT_EQ(first.GetAWSAccessKeyId(), provider->GetIAMCredentials().GetAccessId());
    EXPECT_EQ(1u, AssumeRoleCount());
}

TEST_F(IAMProfileCredentialsProviderTest, RoleIsAssumedAgainWhenUnder5000MsRemain)
{
    VireoTest::PostControl(Emulator(), "/faults", R"({"knobs":{"credentialLifetime":20}})");
    VireoTest::FixedClock clock(Aws::Utils::DateTime::CurrentTimeMillis());
    WriteConfig(RoleFromStaticKeys());
    const auto provider = Provider("A");
    const Aws::Auth::AWSCredentials first = provider->GetAWSCredentials();
    // Issued for 20 s, at whole seconds: more than 6 s are left after 13 s.
    clock.Advance(13000);
    EXPECT_EQ(first, provider->GetAWSCredentials());
    EXPECT_EQ(1u, AssumeRoleCount());
    // 16 s have now passed, so at most 4 s of the 20 remain. That is below the 5000 ms limit, and
    // the next request must assume the role again.
    clock.Advance(3000);
    const Aws::Auth::AWSCredentials second = provider->GetAWSCredentials();
    EXPECT_NE(first.GetAWSAccessKeyId(), second.GetAWSAccessKeyId());
    const rapidjson::Document journal = AssumeRoles();
    ASSERT_EQ(2u, journal["entries"].Size());
    EXPECT_NE(SentFormValue(journal["entries"][0]["body"].GetString(), "RoleSessionName"),
              SentFormValue(journal["entries"][1]["body"].GetString(), "RoleSessionName"));
}

TEST_F(IAMProfileCredentialsProviderTest, ThreadsAskingTogetherCauseOneAssumeRole)
{
    WriteConfig(RoleFromStaticKeys());
    const auto provider = Provider("A");
    // Sized before the threads start, so each thread writes its own element and the vector never
    // reallocates under them.
    std::vector<Aws::Auth::AWSCredentials> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
    {
        // The index is captured by value because the loop goes on changing it. The rest is
        // captured by reference, which holds since the threads are joined before the scope ends.
        threads.emplace_back([&, i]() { seen[i] = provider->GetAWSCredentials(); });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(1u, AssumeRoleCount());
    for (const Aws::Auth::AWSCredentials& credentials : seen)
    {
        EXPECT_EQ(seen[0], credentials);
    }
}

TEST_F(IAMProfileCredentialsProviderTest, ResolutionFailuresNameTheirCause)
{
    // The two loops differ in length: loopA comes back to itself through loopB, self at once.
    // "nosource" names no source profile, so its message has no name after the colon, and
    // "regiononly" exists but holds nothing to sign with.
    WriteConfig(std::string("[profile loopA]\nrole_arn = r\nsource_profile = loopB\n") +
                "[profile loopB]\nrole_arn = r\nsource_profile = loopA\n" +
                "[profile self]\nrole_arn = r\nsource_profile = self\n" +
                "[profile orphan]\nrole_arn = r\nsource_profile = nowhere\n" +
                "[profile nosource]\nrole_arn = r\n" +
                "[profile regiononly]\nregion = eu-west-1\n");
    const struct
    {
        const char* m_profile;
        const char* m_text;
    } rows[] = {
        { "loopA", "Chained profiles loop, please update profile settings." },
        { "self", "Chained profiles loop, please update profile settings." },
        { "orphan", "No AWS profile found: nowhere" },
        { "nosource", "No AWS profile found: " },
        { "absent", "No AWS profile found: absent" },
        { "regiononly", "No credentials found in AWS profile: regiononly" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_profile);
        EXPECT_EQ(row.m_text, Failure(row.m_profile));
    }
    // The failures come from reading the profiles, before any role is assumed. The chain is thus
    // resolved down to its keys first.
    EXPECT_EQ(0u, AssumeRoleCount());
}

TEST_F(IAMProfileCredentialsProviderTest, ChainsOf101ProfilesResolveAnd102Fail)
{
    // p0 assumes a role from p1, ... p99 from p100, which holds the keys; a
    // second chain needs one profile more.
    std::string text;
    // Writes p0 to p100, each pointing to the next; p101 below holds the keys. Starting at p0 the
    // chain has 102 profiles, starting at p1 it has 101.
    for (int i = 0; i < 101; ++i)
    {
        text += "[profile p" + std::to_string(i) + "]\nrole_arn = " + ASSUMED_ROLE + "\nsource_profile = p" +
                std::to_string(i + 1) + "\n";
    }
    text += "[profile p101]\n" + EMULATOR_KEYS;
    WriteConfig(text);
    EXPECT_EQ("Maximum chained profiles reached, please update profile settings.", Failure("p0"));
    // The limit is met while following the chain, so not even the innermost role has been assumed.
    EXPECT_EQ(0u, AssumeRoleCount());

    const Aws::Auth::AWSCredentials resolved = Provider("p1")->GetAWSCredentials();
    EXPECT_FALSE(resolved.GetAWSAccessKeyId().empty());
    // p1 to p100 each name a role, and each role costs one call: 100 calls for 101 profiles.
    EXPECT_EQ(100u, AssumeRoleCount());
}

TEST_F(IAMProfileCredentialsProviderTest, CredentialSourceAssumesTheRoleWithInstanceCredentials)
{
    // The source profile does not exist, so looking it up would fail with "No AWS profile found".
    // Success shows that credential_source takes precedence, and the journal shows that the
    // instance metadata is asked even though the value is "Environment".
    WriteConfig(std::string("[profile I]\nrole_arn = ") + ASSUMED_ROLE +
                "\ncredential_source = Environment\nsource_profile = not-looked-at\n");
    const Aws::Auth::AWSCredentials credentials = Provider("I")->GetAWSCredentials();
    EXPECT_FALSE(credentials.GetAWSAccessKeyId().empty());
    EXPECT_EQ(1u, VireoTest::Journal(Emulator(), "IMDS.credentials")["entries"].Size());
    const rapidjson::Document journal = AssumeRoles();
    ASSERT_EQ(1u, journal["entries"].Size());
    const std::string signer = journal["entries"][0]["accessKey"].GetString();
    EXPECT_EQ(0u, signer.find("ASIA")) << "signed with the instance's key, not " << signer;
}

// The connection's STS endpoint and region, not the process's: the variables
// point nowhere and name a region the service refuses.
TEST_F(IAMProfileCredentialsProviderTest, RoleIsAssumedAtTheConnectionsStsEndpointInItsRegion)
{
    // Lies on top of the fixture's environment and is destroyed at the end of the test body,
    // before TearDown releases the outer one.
    VireoTest::ScopedEnvironment elsewhere(
        { { "AWS_ENDPOINT_URL_STS", "https://127.0.0.1:1" }, { "AWS_DEFAULT_REGION", "ap-south-2" } });
    WriteConfig(RoleFromStaticKeys());
    IAMConfiguration configuration(IAMCredentials("", "", ""));
    configuration.SetProfileName("A");
    configuration.SetCaFile(Emulator().CaFile());
    configuration.SetVerifySsl(true);
    configuration.SetAwsRegion(VireoTest::EmulatorRegion);
    configuration.SetSTSEndpointOverride(Emulator().Url("sts"));
    const Aws::Auth::AWSCredentials credentials =
        std::make_shared<IAMProfileCredentialsProvider>(nullptr, configuration)->GetAWSCredentials();
    EXPECT_EQ(0u, credentials.GetAWSAccessKeyId().find("ASIA")) << credentials.GetAWSAccessKeyId();

    const rapidjson::Document journal = AssumeRoles();
    ASSERT_EQ(1u, journal["entries"].Size());
    // A Signature Version 4 header names its scope as date/region/service/aws4_request, so the
    // region used for signing can be read from it.
    const std::string scope = std::string("/") + VireoTest::EmulatorRegion + "/sts/aws4_request";
    const std::string authorization = VireoTest::Header(journal["entries"][0], "Authorization");
    EXPECT_NE(std::string::npos, authorization.find(scope)) << authorization;
}

TEST_F(IAMProfileCredentialsProviderTest, StsRefusalBecomesTheConnectionError)
{
    // The refusal is set for ten calls, so a client that repeats the request would meet it again.
    VireoTest::PostControl(Emulator(), "/faults",
                           R"({"operation":"STS.AssumeRole","kind":"error","error":"AccessDenied","status":403,)"
                           R"("message":"Not allowed to assume the role.","times":10})");
    WriteConfig(RoleFromStaticKeys());
    EXPECT_EQ("AccessDenied: Not allowed to assume the role.", Failure("A"));
}

TEST_F(IAMProfileCredentialsProviderTest, CredentialsFileComesFirstAndEmptyFilesAreReadAgain)
{
    // Neither file has been written yet, so the first request fails. The same provider must
    // succeed once they exist, which shows that the failed attempt is not remembered.
    const auto provider = Provider("dup");
    EXPECT_THROW(provider->GetAWSCredentials(), ErrorException);

    WriteCredentials("[dup]\naws_access_key_id = K1\naws_secret_access_key = S1\n");
    WriteConfig("[profile dup]\naws_access_key_id = K2\naws_secret_access_key = S2\naws_session_token = T2\n");
    const Aws::Auth::AWSCredentials credentials = provider->GetAWSCredentials();
    // The whole record comes from the credentials file: the token T2 of the config file must not
    // be mixed in with K1 and S1.
    EXPECT_EQ(Aws::Auth::AWSCredentials("K1", "S1", ""), credentials);
    EXPECT_EQ(Aws::Utils::DateTime::Max(), credentials.GetExpiration());
}

TEST_F(IAMProfileCredentialsProviderTest, ProfileNameFallsBackToTheEnvironmentThenDefault)
{
    WriteCredentials("[default]\naws_access_key_id = KD\naws_secret_access_key = SD\n"
                     "[fromenv]\naws_access_key_id = KE\naws_secret_access_key = SE\n");
    EXPECT_EQ("KD", Provider("")->GetAWSCredentials().GetAWSAccessKeyId());
    // The two variables name different profiles, so the key returned tells which one was followed:
    // KE means AWS_DEFAULT_PROFILE comes before AWS_PROFILE.
    VireoTest::ScopedEnvironment named({ { "AWS_DEFAULT_PROFILE", "fromenv" }, { "AWS_PROFILE", "default" } });
    EXPECT_EQ("KE", Provider("")->GetAWSCredentials().GetAWSAccessKeyId());
    // A configured name wins over both variables, which still point elsewhere or are ignored here.
    EXPECT_EQ("KD", Provider("default")->GetAWSCredentials().GetAWSAccessKeyId());
}

TEST_F(IAMProfileCredentialsProviderTest, CredentialProcessRunsWithoutAShell)
{
    // The blank in the folder name makes the quotes in credential_process necessary; without them
    // the path would split in two.
    const std::string folder = m_files.Path("my dir");
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    const std::string script = folder + "/creds.sh";
    FileTestHelpers::WriteFileText(script, PROCESS_SCRIPT);
    ASSERT_EQ(0, chmod(script.c_str(), 0700));
    const std::string marker = m_files.Path("pwned");
    WriteConfig("[profile P]\ncredential_process = \"" + script + "\" one;two $(touch " + marker + ")\n");

    const Aws::Auth::AWSCredentials credentials = Provider("P")->GetAWSCredentials();
    EXPECT_EQ("PROCKEY", credentials.GetAWSAccessKeyId());
    EXPECT_EQ("procsecret", credentials.GetAWSSecretKey());
    // Quotes group and blanks separate, but ";" and "$(" have no meaning: the arguments are
    // "one;two", "$(touch" and the marker path with its closing bracket. A shell would have split
    // the command and created the marker.
    EXPECT_EQ("one;two\n$(touch\n" + marker + ")\n", FileTestHelpers::ReadFileText(folder + "/args"));
    EXPECT_FALSE(FileTestHelpers::Exists(marker));
}

TEST_F(IAMProfileCredentialsProviderTest, PluginNameComesBeforeTheRoleAndIsTrimmed)
{
    // The trimmed name selects Okta (its own check fails: no app id), and
    // no role is assumed on the way.
    WriteConfig(std::string("[profile P]\nplugin_name = \tOkta \nidp_host = okta.example\nrole_arn = ") +
                ASSUMED_ROLE + "\nsource_profile = B\n[profile B]\n" + EMULATOR_KEYS);
    // The role and its source profile are complete and would resolve by themselves, so this
    // failure can only come from the plug-in being taken first.
    EXPECT_EQ("Missing required connection attribute: app_id", Failure("P"));
    EXPECT_EQ(0u, AssumeRoleCount());
}
