// The SDK is started by the first service client of the process and shut down
// with the last; its log bridge is chosen when it starts.

#include <gtest/gtest.h>

#include <aws/core/AwsApiCounters.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "Support/SQLState.h"
#include "Support/VireoSettingReader.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConnection.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/VozoroTestHelpers.h"
#include "Vozoro/isolated/GuardedCall.h"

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

        // Settings that reach the emulator, signed with its key.
        VozoroTestHelpers::Pairs EmulatorPairs()
        {
            return { { "AwsRegion", VireoTest::EmulatorRegion },
                     { "UID", VireoTest::EmulatorKeyId },
                     { "PWD", VireoTest::EmulatorSecret },
                     { "EndpointOverride", "127.0.0.1:" + std::to_string(Emulator().Port("api")) },
                     { "TrustedCerts", Emulator().CaFile() } };
        }

        // The stand-in's lines in the harness's environment log, which is its
        // driver's: "[LEVEL] <time> <tag> [<thread>] <message>".
        static std::string BridgedLines(const ConnectionHarness& in_harness)
        {
            std::string bridged;
            for (const std::string& call : in_harness.m_driver->m_log.m_calls)
            {
                const size_t kind = call.find(':');
                if ((std::string::npos != kind) && (0 == call.compare(kind + 1, 1, "[")))
                {
                    bridged += call + "\n";
                }
            }
            return bridged;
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
        const struct
        {
            const char* m_name;
            VozoroTestHelpers::Pairs m_settings;
            const char* m_state;
        } cases[] = {
            // The client is built, then its catalog check at connect (a
            // listing, or the catalog missing from it) refuses the connect.
            { "the catalog check", With(BaseSettings(), { { "MetadataRetrievalMethod", "ProxyAPI" },
                                                          { "Catalog", "NoSuchCatalog" } }),
              nullptr },
            // The connection test's refused signature resets the client
            // while the construction still runs.
            { "an authentication failure", With(EmulatorPairs(), { { "PWD", "not-the-secret" },
                                                                   { "MetadataRetrievalMethod", "Query" },
                                                                   { "UseResultsetStreaming", "0" } }),
              "28000" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            std::unique_ptr<ConnectionHarness> open = Connected();
            ConnectionHarness refused;
            try
            {
                refused.Connect(c.m_settings);
                ADD_FAILURE() << "the refused setting connected";
            }
            catch (const ErrorException& e)
            {
                const std::string state = SQLState(e.GetStateKey()).c_str();
                EXPECT_NE("00000", state) << e.GetMessageKeyOrText().GetAsUTF8();
                if (nullptr != c.m_state)
                {
                    EXPECT_EQ(c.m_state, state) << e.GetMessageKeyOrText().GetAsUTF8();
                }
            }
            EXPECT_EQ(1, TQClient::GetSdkUserCount());
            EXPECT_EQ(nullptr, refused.m_connection->GetClient());
            open.reset();
            EXPECT_EQ(0, TQClient::GetSdkUserCount());
            EXPECT_EQ(Inits(), Shutdowns());
        }
    }

    TEST_F(SdkLifecycleTest, LogBridgeOnlyForTheExactOneAndFreeOfSecrets)
    {
        const VozoroTestHelpers::Pairs emulator = With(EmulatorPairs(), { { "SessionToken", "session-token-value" } });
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
            const std::string bridged = BridgedLines(harness);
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

    // The bridge writes to the log of the first client's environment; once
    // that environment is gone, while a client of another keeps the SDK
    // running, the SDK's lines go to the other's log and never to the freed
    // one (the sanitizers report the write to freed memory).
    TEST_F(SdkLifecycleTest, LogBridgeOutlivesTheFirstEnvironment)
    {
        PostControl(Emulator(), "/script", R"({"text":"SELECT 1","runningPolls":0})");
        VireoSettingReader::SetSetting("UseAWSLogger", "1");
        std::unique_ptr<ConnectionHarness> first(new ConnectionHarness());
        first->Connect(With(BaseSettings(), EmulatorPairs()), "6");
        std::unique_ptr<ConnectionHarness> second(new ConnectionHarness());
        second->Connect(With(BaseSettings(), EmulatorPairs()), "6");
        ASSERT_EQ(1U, Inits());
        first.reset();
        ASSERT_EQ(1, TQClient::GetSdkUserCount());

        TQExecutionContext context;
        context.m_query = "SELECT 1";
        second->m_connection->GetClient()->ExecuteQuery(context, "AwsDataCatalog");
        EXPECT_FALSE(context.m_queryExecutionId.empty());
        EXPECT_NE(std::string::npos, BridgedLines(*second).find("StartQueryExecution")) << BridgedLines(*second);
    }

    // Connects and closes of several threads over one environment, as an
    // application makes them, with static keys and through an identity
    // provider: each thread's connection works whatever the others do
    // meanwhile, the SDK starts whenever a connect finds no client holding it
    // (also while the last one is going) and shuts down with the last, and
    // every start has its shut-down.
    TEST_F(SdkLifecycleTest, ConnectsAndClosesOfManyThreads)
    {
        constexpr int THREADS = 4;
        constexpr int ROUNDS = 30;
        PostControl(Emulator(), "/script", R"({"text":"SELECT 1","runningPolls":0})");
        ConnectionHarness harness;
        const VozoroTestHelpers::Pairs keys = With(BaseSettings(), EmulatorPairs());
        // On every other thread a sign-in at the identity provider and STS,
        // then the connection test at Glue, while the client is built.
        const std::string api = "127.0.0.1:" + std::to_string(Emulator().Port("api"));
        const VozoroTestHelpers::Pairs adfs =
            With(keys, { { "AuthenticationType", "ADFS" },
                         { "idp_host", "127.0.0.1" },
                         { "idp_port", std::to_string(Emulator().Port("adfs")) },
                         { "STSEndpointOverride", "127.0.0.1:" + std::to_string(Emulator().Port("sts")) },
                         { "GlueEndpointOverride", api },
                         { "ConnectionTest", "1" } });
        std::vector<std::future<std::string>> threads;
        for (int thread = 0; thread < THREADS; ++thread)
        {
            threads.push_back(std::async(std::launch::async, [&, thread] {
                std::string failures;
                for (int round = 0; round < ROUNDS; ++round)
                {
                    try
                    {
                        TQConnection connection(harness.m_environment.get());
                        VozoroTestHelpers::Request request((0 == thread % 2) ? keys : adfs);
                        connection.Connect(request);
                        // Every other round uses the service before it closes.
                        if (0 == (thread + round) % 2)
                        {
                            TQExecutionContext context;
                            context.m_query = "SELECT 1";
                            connection.GetClient()->ExecuteQuery(context, "AwsDataCatalog");
                            if (context.m_queryExecutionId.empty())
                            {
                                failures += "round " + std::to_string(round) + ": no execution\n";
                            }
                        }
                    }
                    catch (const ErrorException& e)
                    {
                        failures += "round " + std::to_string(round) + ": " + e.GetMessageKeyOrText().GetAsUTF8() + "\n";
                    }
                    // Pauses of several lengths leave the process without a
                    // client now and then: the SDK stops and starts again
                    // between the other threads' connects and closes.
                    std::this_thread::sleep_for(std::chrono::milliseconds(3 * ((thread + round) % 4)));
                }
                return failures;
            }));
        }
        for (std::future<std::string>& thread : threads)
        {
            if (std::future_status::ready != thread.wait_for(VozoroTestHelpers::WATCHDOG))
            {
                VozoroTestHelpers::EndHungProgram("a thread of connects");
            }
            EXPECT_EQ("", thread.get());
        }
        EXPECT_EQ(0, TQClient::GetSdkUserCount());
        EXPECT_LE(1U, Inits());
        EXPECT_EQ(Inits(), Shutdowns());
        for (const char* operation :
             { "Vozoro.StartQueryExecution", "Adfs.SignOn", "STS.AssumeRoleWithSAML", "Glue.GetDatabases" })
        {
            SCOPED_TRACE(operation);
            EXPECT_EQ(static_cast<size_t>(THREADS * ROUNDS / 2),
                      VireoTest::Journal(Emulator(), operation)["entries"].Size());
        }
    }
}
