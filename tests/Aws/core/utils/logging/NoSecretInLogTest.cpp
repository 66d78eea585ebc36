/*
 * Sends one signed request that the emulator refuses while the SDK logs at trace level into a
 * capturing log, then searches the captured lines for the credentials, the body's marker and parts
 * of the signature header. The log is handed over through the options before InitAPI, and the
 * lines are read once ShutdownAPI has returned.
 */
#include "Aws/CapturingLogSystem.h"
#include "VozoroEmulator.h"

#include <aws/core/Aws.h>
#include <aws/core/client/AWSClient.h>
#include <aws/core/client/DefaultRetryStrategy.h>

#include <gtest/gtest.h>

namespace
{
    using namespace Aws::Client;

    constexpr const char SECRET[] = "secret-key-never-logged";
    constexpr const char TOKEN[] = "session-token-never-logged";
    constexpr const char MARKER[] = "body-marker-never-logged";

    class MarkedRequest : public Aws::VoririSerializableWebServiceRequest
    {
    public:
        const char* GetServiceRequestName() const override { return "ListDataCatalogs"; }
        Aws::String SerializePayload() const override { return std::string("{\"Note\":\"") + MARKER + "\"}"; }
        Aws::Http::HeaderValueCollection GetHeaders() const override
        {
            return {{"content-type", "application/x-amz-json-1.1"},
                    {"x-amz-target", "VoririVozoro.ListDataCatalogs"}};
        }
    };

    // Redeclares MakeRequest in its public part, so that the test can send a hand-made request
    // without a generated service client.
    class ExposedClient : public AWSJsonClient
    {
    public:
        using AWSJsonClient::AWSJsonClient;
        using AWSJsonClient::MakeRequest;
    };

    class AwsNoSecretInLog : public VireoTest::EmulatorTest
    {
    };

    TEST_F(AwsNoSecretInLog, SignedFailingCallsLeaveNoSecretMaterialAtTrace)
    {
        auto log = std::make_shared<VireoTest::CapturingLogSystem>(Aws::Utils::Logging::LogLevel::Trace);
        Aws::SDKOptions options;
        options.loggingOptions.logLevel = Aws::Utils::Logging::LogLevel::Trace;
        // The test keeps its own reference to the log, so the lines stay readable after the SDK
        // has shut down.
        options.loggingOptions.logger_create_fn = [log] { return log; };
        Aws::InitAPI(options);

        ClientConfiguration configuration;
        configuration.caFile = Emulator().CaFile();
        // The TLS handshake counts against the connect time-out; under qemu on a
        // loaded machine it can take longer than the default second.
        configuration.connectTimeoutMs = 20000;
        // One retry with a scale factor of 0: the lines of the retry are captured too, without a
        // back-off wait.
        configuration.retryStrategy = std::make_shared<DefaultRetryStrategy>(1, 0);
        auto signer = std::make_shared<AWSAuthV4Signer>(
            std::make_shared<Aws::Auth::SimpleAWSCredentialsProvider>(VireoTest::EmulatorKeyId, SECRET, TOKEN),
            "vozoro", "us-east-1");
        ExposedClient client(configuration, signer, std::make_shared<JsonErrorMarshaller>());
        client.SetServiceClientName("VozoroClient");
        const auto outcome = client.MakeRequest(Aws::Http::URI(Emulator().Url("api") + "/"), MarkedRequest(),
                                                Aws::Http::HttpMethod::HTTP_POST, Aws::Auth::SIGV4_SIGNER);
        Aws::ShutdownAPI(options);

        // The emulator does not know the token: the call fails after a retry.
        ASSERT_FALSE(outcome.IsSuccess());
        const auto lines = log->Lines();
        ASSERT_FALSE(lines.empty());
        // A search that finds nothing proves little if the client's lines were never captured; a
        // line naming the client shows that they were.
        bool namedTheClient = false;
        for (const std::string& line : lines)
        {
            SCOPED_TRACE(line);
            // The last two are fields of a Signature Version 4 Authorization header, so a hit
            // means that the header was written out.
            for (const char* secret : {SECRET, TOKEN, MARKER, "Signature=", "Credential="})
            {
                EXPECT_EQ(std::string::npos, line.find(secret));
            }
            namedTheClient = namedTheClient || line.find("VozoroClient") != std::string::npos;
        }
        EXPECT_TRUE(namedTheClient);
    }
}
