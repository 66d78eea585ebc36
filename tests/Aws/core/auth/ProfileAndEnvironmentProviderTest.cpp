#include "Aws/CapturingLogSystem.h"
#include "Aws/ScopedEnvironment.h"

#include <aws/core/Aws.h>
#include <aws/core/auth/AWSCredentialsProvider.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>

namespace
{
    using namespace Aws::Auth;

    using VireoTest::ScopedEnvironment;

    class AwsProfileProvider : public testing::Test
    {
    protected:
        void SetUp() override
        {
            char pattern[] = "/tmp/vireo-profile-XXXXXX";
            ASSERT_NE(nullptr, mkdtemp(pattern));
            m_directory = pattern;
        }
        void TearDown() override
        {
            unlink((m_directory + "/credentials").c_str());
            unlink((m_directory + "/config").c_str());
            rmdir(m_directory.c_str());
        }
        std::string Write(const char* in_name, const std::string& in_text)
        {
            const std::string path = m_directory + "/" + in_name;
            std::ofstream(path) << in_text;
            return path;
        }

        std::string m_directory;
    };

    TEST_F(AwsProfileProvider, CredentialsFileBeforeConfigFileAndSectionNames)
    {
        const std::string credentials = Write("credentials", "[default]\naws_access_key_id = CRED_DEFAULT\n"
                                                             "aws_secret_access_key = s1\n# comment\n"
                                                             "[x]\nregion = none\n");
        const std::string config = Write("config", "[default]\naws_access_key_id=CONF_DEFAULT\naws_secret_access_key=s2\n"
                                                   "[profile x]\naws_access_key_id = CONF_X\naws_secret_access_key = s3\n"
                                                   "aws_session_token = t3\n[y]\naws_access_key_id=WRONG\n"
                                                   "aws_secret_access_key=s4\n");
        ScopedEnvironment environment({{"AWS_SHARED_CREDENTIALS_FILE", credentials.c_str()},
                                       {"AWS_CONFIG_FILE", config.c_str()},
                                       {"AWS_DEFAULT_PROFILE", nullptr},
                                       {"AWS_PROFILE", "x"}});
        EXPECT_EQ(credentials, ProfileConfigFileAWSCredentialsProvider::GetCredentialsProfileFilename());
        EXPECT_EQ(config, GetConfigProfileFilename());
        struct Case
        {
            const char* profile;
            const char* keyId;
            const char* token;
        } cases[] = {{"default", "CRED_DEFAULT", ""}, {"", "CONF_X", "t3"}, {"x", "CONF_X", "t3"}, {"y", "", ""}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.profile);
            ProfileConfigFileAWSCredentialsProvider provider(c.profile);
            const AWSCredentials got = provider.GetAWSCredentials();
            EXPECT_EQ(c.keyId, got.GetAWSAccessKeyId());
            EXPECT_EQ(c.token, got.GetSessionToken());
        }
    }

    TEST_F(AwsProfileProvider, MissingFilesGiveEmptyCredentialsAndALogLineWithoutSecrets)
    {
        const std::string missing = m_directory + "/absent";
        ScopedEnvironment environment({{"AWS_SHARED_CREDENTIALS_FILE", missing.c_str()},
                                       {"AWS_CONFIG_FILE", missing.c_str()}});
        auto log = std::make_shared<VireoTest::CapturingLogSystem>(Aws::Utils::Logging::LogLevel::Trace);
        Aws::SDKOptions options;
        options.loggingOptions.logLevel = Aws::Utils::Logging::LogLevel::Trace;
        options.loggingOptions.logger_create_fn = [log] { return log; };
        Aws::InitAPI(options);
        ProfileConfigFileAWSCredentialsProvider provider("work");
        EXPECT_TRUE(provider.GetAWSCredentials().IsEmpty());
        Aws::ShutdownAPI(options);
        const auto lines = log->Lines();
        ASSERT_EQ(1U, lines.size());
        EXPECT_NE(std::string::npos, lines[0].find("\"work\""));
        EXPECT_NE(std::string::npos, lines[0].find(missing));
    }

    TEST(AwsEnvironmentProvider, ReadsThreeVariablesAndNeedsBothKeys)
    {
        {
            ScopedEnvironment environment({{"AWS_ACCESS_KEY_ID", "ENVKEY"}, {"AWS_SECRET_ACCESS_KEY", "envsecret"},
                                           {"AWS_SESSION_TOKEN", "envtoken"}});
            const AWSCredentials got = EnvironmentAWSCredentialsProvider().GetAWSCredentials();
            EXPECT_EQ(AWSCredentials("ENVKEY", "envsecret", "envtoken"), got);
        }
        ScopedEnvironment environment({{"AWS_ACCESS_KEY_ID", "ENVKEY"}, {"AWS_SECRET_ACCESS_KEY", nullptr},
                                       {"AWS_SESSION_TOKEN", "envtoken"}});
        EXPECT_TRUE(EnvironmentAWSCredentialsProvider().GetAWSCredentials().IsEmpty());
        EXPECT_TRUE(EnvironmentAWSCredentialsProvider().GetAWSCredentials().GetSessionToken().empty());
    }
}
