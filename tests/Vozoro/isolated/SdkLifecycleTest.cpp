// The SDK is started by the first service client of the process and shut down
// with the last; its log bridge is chosen when it starts.

#include <gtest/gtest.h>

#include <aws/core/AwsApiCounters.h>

#include <memory>
#include <string>

#include "Aws/EmulatorJournal.h"
#include "Support/SQLState.h"
#include "Support/VireoSettingReader.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/VozoroTestHelpers.h"

using namespace Vireo::Support;
using namespace Vireo::Vozoro;
using VozoroTestHelpers::BaseSettings;
using VozoroTestHelpers::ConnectionHarness;
using VozoroTestHelpers::With;

namespace
{
    class SdkLifecycleTest : public VireoTest::EmulatorTest
    {
    protected:
        void SetUp() override
        {
            EmulatorTest::SetUp();
            m_inits = Aws::Testing::InitApiCalls();
            m_shutdowns = Aws::Testing::ShutdownApiCalls();
        }

        // The log bridge is chosen at each start of the SDK: a test after
        // the one that turns it on must start without it. The bridge writes
        // to the log of the first client's driver, and the harnesses of a
        // test delete their drivers in any order.
        void TearDown() override
        {
            VireoSettingReader::SetSetting("UseAWSLogger", "");
            EmulatorTest::TearDown();
        }

        std::unique_ptr<ConnectionHarness> Connected(const VozoroTestHelpers::Pairs& in_extra = {})
        {
            std::unique_ptr<ConnectionHarness> harness(new ConnectionHarness());
            harness->Connect(With(BaseSettings(), in_extra));
            return harness;
        }

        std::uint64_t Inits() const { return Aws::Testing::InitApiCalls() - m_inits; }
        std::uint64_t Shutdowns() const { return Aws::Testing::ShutdownApiCalls() - m_shutdowns; }

        std::uint64_t m_inits = 0;
        std::uint64_t m_shutdowns = 0;
    };

    TEST_F(SdkLifecycleTest, StartedOnceAndShutDownWithTheLastClient)
    {
        std::unique_ptr<ConnectionHarness> first = Connected();
        std::unique_ptr<ConnectionHarness> second = Connected();
        EXPECT_EQ(1U, Inits());
        EXPECT_EQ(2, TQClient::GetSdkUserCount());

        // A reconnect builds the new client before the old one goes.
        second->Connect(BaseSettings());
        EXPECT_EQ(1U, Inits());
        EXPECT_EQ(0U, Shutdowns());
        // A disconnect keeps the client.
        second->m_connection->Disconnect();
        EXPECT_EQ(2, TQClient::GetSdkUserCount());
        EXPECT_NE(nullptr, second->m_connection->GetClient());

        first.reset();
        EXPECT_EQ(1, TQClient::GetSdkUserCount());
        EXPECT_EQ(0U, Shutdowns());
        second.reset();
        EXPECT_EQ(0, TQClient::GetSdkUserCount());
        EXPECT_EQ(1U, Shutdowns());

        std::unique_ptr<ConnectionHarness> third = Connected();
        EXPECT_EQ(2U, Inits());
        EXPECT_EQ(1, TQClient::GetSdkUserCount());
    }

    TEST_F(SdkLifecycleTest, RefusedConstructionGivesItsReferenceBack)
    {
        std::unique_ptr<ConnectionHarness> open = Connected();
        ConnectionHarness refused;
        try
        {
            // The client is built, then its catalog check at connect (a
            // listing, or the catalog missing from it) refuses the connect.
            refused.Connect(With(BaseSettings(), { { "MetadataRetrievalMethod", "ProxyAPI" },
                                                   { "Catalog", "NoSuchCatalog" } }));
            ADD_FAILURE() << "the refused setting connected";
        }
        catch (const ErrorException& e)
        {
            EXPECT_STRNE("00000", SQLState(e.GetStateKey()).c_str()) << e.GetMessageKeyOrText().GetAsUTF8();
        }
        EXPECT_EQ(1, TQClient::GetSdkUserCount());
        EXPECT_EQ(nullptr, refused.m_connection->GetClient());
        open.reset();
        EXPECT_EQ(0, TQClient::GetSdkUserCount());
        EXPECT_EQ(Inits(), Shutdowns());
    }

    TEST_F(SdkLifecycleTest, LogBridgeOnlyForTheExactOneAndFreeOfSecrets)
    {
        const std::string port = std::to_string(Emulator().Port("api"));
        const VozoroTestHelpers::Pairs emulator = { { "AwsRegion", VireoTest::EmulatorRegion },
                                                    { "UID", VireoTest::EmulatorKeyId },
                                                    { "PWD", VireoTest::EmulatorSecret },
                                                    { "SessionToken", "session-token-value" },
                                                    { "EndpointOverride", "127.0.0.1:" + port },
                                                    { "TrustedCerts", Emulator().CaFile() } };
        PostControl(Emulator(), "/script", R"({"text":"SELECT 1","runningPolls":0})");
        for (const char* value : { "true", " 1", "1" })
        {
            SCOPED_TRACE(value);
            VireoSettingReader::SetSetting("UseAWSLogger", value);
            ConnectionHarness harness;
            harness.Connect(With(BaseSettings(), emulator), "6");
            TQExecutionContext context;
            context.m_query = "SELECT 1";
            try
            {
                harness.m_connection->GetClient()->ExecuteQuery(context, "AwsDataCatalog");
            }
            catch (const ErrorException&)
            {
                // The session token is not the emulator's: the call is refused,
                // which is logged all the same.
            }
            // The environment log of the connection is the driver's.
            std::string bridged;
            for (const std::string& call : harness.m_driver->m_log.m_calls)
            {
                // The stand-in's lines: "[LEVEL] <time> <tag> [<thread>] <message>".
                const size_t kind = call.find(':');
                if ((std::string::npos != kind) && (0 == call.compare(kind + 1, 1, "[")))
                {
                    bridged += call + "\n";
                }
            }
            if (std::string("1") == value)
            {
                EXPECT_FALSE(bridged.empty()) << "stand-in lines reach the driver log";
                for (const std::string& secret : { std::string(VireoTest::EmulatorSecret),
                                                   std::string("session-token-value"), std::string("Signature=") })
                {
                    EXPECT_EQ(std::string::npos, bridged.find(secret)) << secret;
                }
            }
            else
            {
                EXPECT_TRUE(bridged.empty()) << bridged;
            }
        }
    }
}
