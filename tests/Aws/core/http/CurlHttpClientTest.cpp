#include "BoundTimer.h"
#include "DriverIamSupport/LoopbackPort.h"
#include "VozoroEmulator.h"
#include "support/Watchdog.h"

#include <aws/core/client/CallDeadline.h>
#include <aws/core/client/ClientConfiguration.h>
#include <aws/core/http/HttpClient.h>
#include <aws/core/http/RequestCancellation.h>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <stdlib.h>

#include <chrono>
#include <future>
#include <sstream>
#include <string>
#include <thread>

namespace
{
    using namespace Aws::Http;
    using Aws::Client::ClientConfiguration;
    using Aws::Client::CoreErrors;

    class AwsCurlHttpClient : public VireoTest::EmulatorTest
    {
    protected:
        ClientConfiguration TrustingConfiguration()
        {
            ClientConfiguration configuration;
            configuration.caFile = Emulator().CaFile();
            // The TLS handshake counts against the connect time-out, and
            // under qemu on a loaded machine it can take longer than 1 s.
            configuration.connectTimeoutMs = 20000;
            return configuration;
        }

        std::shared_ptr<HttpResponse> Post(const ClientConfiguration& in_configuration, const std::string& in_url)
        {
            auto request = CreateHttpRequest(URI(in_url), HttpMethod::HTTP_POST);
            request->SetHeaderValue("Content-Type", "application/x-amz-json-1.1");
            request->AddContentBody(std::make_shared<std::stringstream>("{}"));
            return CreateHttpClient(in_configuration)->MakeRequest(request);
        }

        // A token request of the metadata listener that in_cancellation (null
        // for none) may end.
        std::shared_ptr<HttpRequest> TokenRequest(RequestCancellation* in_cancellation)
        {
            auto request = CreateHttpRequest(URI(Emulator().Url("imds") + "/latest/api/token"), HttpMethod::HTTP_PUT);
            request->SetHeaderValue("X-aws-ec2-metadata-token-ttl-seconds", "60");
            request->SetCancellation(in_cancellation);
            return request;
        }

        std::shared_ptr<HttpResponse> PutToken(HttpClient& io_client)
        {
            return io_client.MakeRequest(TokenRequest(nullptr));
        }

        void Knobs(const std::string& in_json)
        {
            const auto reply = Emulator().Control("POST", "/faults", in_json);
            ASSERT_EQ(200, reply.status) << reply.body << reply.error;
        }

        // Requests the metadata listener took, answered or not. The
        // statistics name a listener only once it has taken a request in the
        // emulator's life, which an earlier test may or may not have sent.
        int ImdsRequests()
        {
            const auto reply = Emulator().Control("GET", "/stats");
            rapidjson::Document stats;
            stats.Parse(reply.body.data(), reply.body.size());
            if (stats.HasParseError() || !stats.IsObject() || !stats.HasMember("listeners") ||
                !stats["listeners"].IsObject())
            {
                ADD_FAILURE() << reply.body;
                return -1;
            }
            return stats["listeners"].HasMember("imds") ? stats["listeners"]["imds"]["requests"].GetInt() : 0;
        }

        rapidjson::Document Journal(const std::string& in_operation)
        {
            rapidjson::Document journal;
            const auto reply = Emulator().Control("GET", "/journal?operation=" + in_operation);
            journal.Parse(reply.body.data(), reply.body.size());
            return journal;
        }
    };

    // A service answer (400 for the unsigned call) proves the TLS handshake passed.
    TEST_F(AwsCurlHttpClient, TlsSettingsTable)
    {
        const std::string unreadable = "/nonexistent/vireo-ca.pem";
        struct Case
        {
            const char* name;
            const char* listener;
            bool verify, mismatchAllowed;
            const std::string* caFile;
            int status;
            const char* errorPart;
        };
        const std::string ca = Emulator().CaFile();
        const std::string none;
        const Case cases[] = {
            {"test CA", "api", true, false, &ca, 400, ""},
            {"no CA", "api", true, false, &none, -1, "SSL certificate problem"},
            {"no verification", "api", false, false, &none, 400, ""},
            {"mismatched host", "mismatch", true, false, &ca, -1, "127.0.0.1"},
            {"mismatch allowed", "mismatch", true, true, &ca, 400, ""},
            {"unreadable CA file", "api", true, false, &unreadable, -1, "vireo-ca.pem"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            ClientConfiguration configuration;
            // Reading the system CA bundle counts against the connect time-out
            // and is slow under the sanitizers.
            configuration.connectTimeoutMs = 20000;
            configuration.verifySSL = c.verify;
            configuration.allowHostNameMismatch = c.mismatchAllowed;
            configuration.caFile = *c.caFile;
            const auto response = Post(configuration, Emulator().Url(c.listener) + "/");
            EXPECT_EQ(c.status, static_cast<int>(response->GetResponseCode()));
            EXPECT_EQ(c.status < 0, response->HasClientError());
            if (c.status < 0)
            {
                EXPECT_EQ(CoreErrors::NETWORK_CONNECTION, response->GetClientErrorType());
                EXPECT_NE(std::string::npos, response->GetClientErrorMessage().find(c.errorPart))
                    << response->GetClientErrorMessage();
            }
            else
            {
                EXPECT_EQ("application/x-amz-json-1.1", response->GetHeader("Content-Type"));
                EXPECT_TRUE(response->HasHeader("x-amzn-errortype") ||
                            response->GetHeaders().count("x-amzn-requestid") != 0);
            }
        }
    }

    TEST_F(AwsCurlHttpClient, ConfiguredProxyCarriesCredentialsAndIsBypassedForNonProxyHosts)
    {
        Knobs(R"({"knobs":{"proxyCredentials":"proxy user:pa:ss"}})");
        ClientConfiguration configuration = TrustingConfiguration();
        configuration.proxyHost = "127.0.0.1";
        configuration.proxyPort = Emulator().Port("proxy");
        configuration.proxyUserName = "proxy user";
        configuration.proxyPassword = "pa:ss";
        EXPECT_EQ(HttpResponseCode::BAD_REQUEST, Post(configuration, Emulator().Url("api") + "/")->GetResponseCode());
        rapidjson::Document tunnels = Journal("Proxy.CONNECT");
        ASSERT_EQ(1U, tunnels["entries"].Size());
        EXPECT_EQ(200, tunnels["entries"][0]["status"].GetInt());
        EXPECT_EQ("127.0.0.1:" + std::to_string(Emulator().Port("api")),
                  std::string(tunnels["entries"][0]["path"].GetString()));

        configuration.proxyPassword = "wrong";
        EXPECT_EQ(-1, static_cast<int>(Post(configuration, Emulator().Url("api") + "/")->GetResponseCode()));

        configuration.nonProxyHosts = Aws::Utils::Array<Aws::String>{"example.com", "127.0.0.1"};
        EXPECT_EQ(HttpResponseCode::BAD_REQUEST, Post(configuration, Emulator().Url("api") + "/")->GetResponseCode());
        EXPECT_EQ(2U, Journal("Proxy.CONNECT")["entries"].Size());
    }

    TEST_F(AwsCurlHttpClient, ProxyFromTheEnvironmentIsIgnored)
    {
        const std::string proxy = "http://127.0.0.1:" + std::to_string(Emulator().Port("proxy"));
        setenv("https_proxy", proxy.c_str(), 1);
        setenv("HTTPS_PROXY", proxy.c_str(), 1);
        const auto response = Post(TrustingConfiguration(), Emulator().Url("api") + "/");
        unsetenv("https_proxy");
        unsetenv("HTTPS_PROXY");
        EXPECT_EQ(HttpResponseCode::BAD_REQUEST, response->GetResponseCode());
        EXPECT_EQ(0U, Journal("Proxy.CONNECT")["entries"].Size());
    }

    TEST_F(AwsCurlHttpClient, NoMoreTransfersInFlightThanMaxConnections)
    {
        Knobs(R"({"faults":[{"operation":"IMDS.token","kind":"delay","seconds":0.3,"from":1,"times":6}]})");
        ClientConfiguration configuration;
        configuration.maxConnections = 2;
        const auto client = CreateHttpClient(configuration);
        std::vector<std::thread> callers;
        std::atomic<int> answered{0};
        for (int i = 0; i < 6; ++i)
        {
            callers.emplace_back([&] {
                if (PutToken(*client)->GetResponseCode() == HttpResponseCode::OK) ++answered;
            });
        }
        for (std::thread& caller : callers)
        {
            caller.join();
        }
        EXPECT_EQ(6, answered.load());
        const auto reply = Emulator().Control("GET", "/stats");
        rapidjson::Document stats;
        stats.Parse(reply.body.data(), reply.body.size());
        ASSERT_TRUE(stats.IsObject()) << reply.body;
        EXPECT_EQ(2, stats["listeners"]["imds"]["maxInFlight"].GetInt()) << reply.body;
    }

    TEST_F(AwsCurlHttpClient, SilenceBeyondTheRequestTimeoutAndResetsFailWithoutStatus)
    {
        Knobs(R"({"faults":[{"operation":"IMDS.token","kind":"delay","seconds":4,"from":1,"times":1},)"
              R"({"operation":"IMDS.token","kind":"reset","from":2,"times":1}]})");
        ClientConfiguration configuration;
        configuration.requestTimeoutMs = 1000;
        const auto client = CreateHttpClient(configuration);
        const VireoTest::BoundTimer timer(Emulator().ProcessId());
        const auto late = PutToken(*client);
        const auto waited = timer.Elapsed();
        EXPECT_TRUE(timer.Within(std::chrono::milliseconds(3500), waited));
        EXPECT_EQ(HttpResponseCode::REQUEST_NOT_MADE, late->GetResponseCode());
        EXPECT_EQ(CoreErrors::NETWORK_CONNECTION, late->GetClientErrorType());
        EXPECT_GE(waited, std::chrono::milliseconds(900));

        const auto reset = PutToken(*client);
        EXPECT_TRUE(reset->HasClientError());
        EXPECT_FALSE(reset->GetClientErrorMessage().empty());
        EXPECT_EQ(HttpResponseCode::OK, PutToken(*client)->GetResponseCode());
    }

    // The request time-out counts the time without a byte either way: a
    // request that sent a body and then hears nothing fails as soon as one
    // that sent none (libcurl's own low-speed check averages over five
    // seconds and noticed it that much later).
    TEST_F(AwsCurlHttpClient, SilenceAfterABodyFailsAfterTheRequestTimeout)
    {
        for (const std::size_t bodySize : {std::size_t(0), std::size_t(64 * 1024)})
        {
            SCOPED_TRACE(bodySize);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            Knobs(R"({"faults":[{"operation":"IMDS.token","kind":"silence","times":1}]})");
            ClientConfiguration configuration;
            configuration.connectTimeoutMs = 20000;
            configuration.requestTimeoutMs = 1000;
            auto request = CreateHttpRequest(URI(Emulator().Url("imds") + "/latest/api/token"), HttpMethod::HTTP_PUT);
            request->SetHeaderValue("X-aws-ec2-metadata-token-ttl-seconds", "60");
            request->AddContentBody(std::make_shared<std::stringstream>(std::string(bodySize, 'b')));
            const VireoTest::Watchdog watchdog("a request the service is silent to",
                                               std::chrono::seconds(1) + VireoTest::BOUND_MARGIN);
            const VireoTest::BoundTimer timer(Emulator().ProcessId());
            const auto response = CreateHttpClient(configuration)->MakeRequest(request);
            const auto waited = timer.Elapsed();
            EXPECT_TRUE(timer.Within(std::chrono::milliseconds(4000), waited));
            EXPECT_EQ(CoreErrors::NETWORK_CONNECTION, response->GetClientErrorType());
            EXPECT_NE(std::string::npos, response->GetClientErrorMessage().find("1000 ms"))
                << response->GetClientErrorMessage();
            EXPECT_GE(waited, std::chrono::milliseconds(900));
        }
    }

    // An answer that comes a byte at a time fails near the request time-out,
    // its slowness named; one that begins just before the time-out and then
    // comes at once is whole.
    TEST_F(AwsCurlHttpClient, ATrickledAnswerFailsNearTheRequestTimeout)
    {
        ClientConfiguration configuration;
        configuration.connectTimeoutMs = 20000;
        configuration.requestTimeoutMs = 1000;
        const auto client = CreateHttpClient(configuration);
        Knobs(R"({"faults":[{"operation":"IMDS.token","kind":"trickle","seconds":0.2,"times":1}]})");
        const VireoTest::Watchdog watchdog("a trickled answer", std::chrono::seconds(2) + VireoTest::BOUND_MARGIN);
        const VireoTest::BoundTimer timer(Emulator().ProcessId());
        const auto trickled = PutToken(*client);
        const auto waited = timer.Elapsed();
        EXPECT_TRUE(timer.Within(std::chrono::milliseconds(2500), waited));
        EXPECT_EQ(CoreErrors::NETWORK_CONNECTION, trickled->GetClientErrorType());
        EXPECT_NE(std::string::npos, trickled->GetClientErrorMessage().find("less than 1024 bytes a second"))
            << trickled->GetClientErrorMessage();
        EXPECT_GE(waited, std::chrono::milliseconds(900));

        Knobs(R"({"faults":[{"operation":"IMDS.token","kind":"delay","seconds":0.8,"from":2,"times":1}]})");
        const auto late = PutToken(*client);
        EXPECT_EQ(HttpResponseCode::OK, late->GetResponseCode()) << late->GetClientErrorMessage();
    }

    // A deadline cuts the attempt, however long the answer would take and
    // without a request time-out; once it has passed nothing is sent.
    TEST_F(AwsCurlHttpClient, DeadlineEndsTheTransferAndAPassedOneSendsNothing)
    {
        Knobs(R"({"faults":[{"operation":"IMDS.token","kind":"silence","times":1}]})");
        ClientConfiguration configuration;
        configuration.connectTimeoutMs = 20000;
        configuration.requestTimeoutMs = 0;
        const VireoTest::Watchdog watchdog("a request past its deadline",
                                           std::chrono::milliseconds(800) + VireoTest::BOUND_MARGIN);
        const VireoTest::BoundTimer timer(Emulator().ProcessId());
        configuration.deadline = std::make_shared<Aws::Client::CallDeadline>(std::chrono::steady_clock::now() +
                                                                             std::chrono::milliseconds(800));
        const auto client = CreateHttpClient(configuration);
        const auto silent = PutToken(*client);
        const auto waited = timer.Elapsed();
        EXPECT_TRUE(timer.Within(std::chrono::milliseconds(3000), waited));
        EXPECT_EQ(HttpResponseCode::REQUEST_NOT_MADE, silent->GetResponseCode());
        EXPECT_TRUE(silent->HasClientError());
        EXPECT_GE(waited, std::chrono::milliseconds(750));
        EXPECT_EQ(1, ImdsRequests());

        const auto late = PutToken(*client);
        EXPECT_EQ(CoreErrors::REQUEST_TIMEOUT, late->GetClientErrorType());
        EXPECT_EQ(1, ImdsRequests()) << "nothing sent after the deadline";

        configuration.deadline->Disarm();
        EXPECT_EQ(HttpResponseCode::OK, PutToken(*client)->GetResponseCode()) << "a disarmed deadline bounds nothing";
    }

    // A transfer that libcurl's time-out ends at a limit the deadline set
    // (the whole transfer's, or a connect time-out it shortened or stood in
    // for) counts the deadline as run out for every sharer, though the clock
    // may be a hair short of it, so that a connect reports its login
    // time-out; a connect time-out or a silence of its own, shorter, leaves
    // the deadline to the clock.
    TEST_F(AwsCurlHttpClient, ATransferEndedByTheDeadlinesLimitCountsItRunOut)
    {
        // Takes the connection and never shakes hands.
        const IamTestSupport::LoopbackPort silentHost;
        ASSERT_FALSE(silentHost.Port().empty());
        const std::string handshakeless = "https://127.0.0.1:" + silentHost.Port() + "/";
        const std::string imdsToken = Emulator().Url("imds") + "/latest/api/token";
        const struct
        {
            const char* m_name;
            std::string m_url;
            long m_connectTimeoutMs;
            long m_requestTimeoutMs;
            std::chrono::milliseconds m_deadline;
            std::chrono::milliseconds m_bound;
            bool m_isRunOut;
        } cases[] = {
            { "no handshake, no connect time-out", handshakeless, 0, 0, std::chrono::milliseconds(500),
              std::chrono::milliseconds(500), true },
            { "no handshake, a connect time-out beyond the deadline", handshakeless, 3000, 0,
              std::chrono::milliseconds(500), std::chrono::milliseconds(500), true },
            // Far short of the deadline, so that a loaded machine cannot
            // bring the two together.
            { "no handshake, a connect time-out short of the deadline", handshakeless, 300, 0, std::chrono::seconds(30),
              std::chrono::milliseconds(300), false },
            // Connected within a connect time-out shorter than the deadline
            // (loopback's handshake takes milliseconds): only the whole
            // transfer's limit is the deadline's.
            { "connected, then no answer until the deadline", imdsToken, 2000, 0, std::chrono::milliseconds(2500),
              std::chrono::milliseconds(2500), true },
            { "connected, then a silence of its own", imdsToken, 20000, 700, std::chrono::seconds(30),
              std::chrono::milliseconds(700), false },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            Knobs(R"({"faults":[{"operation":"IMDS.token","kind":"silence","times":1}]})");
            ClientConfiguration configuration;
            configuration.caFile = Emulator().CaFile();
            configuration.connectTimeoutMs = c.m_connectTimeoutMs;
            configuration.requestTimeoutMs = c.m_requestTimeoutMs;
            const VireoTest::Watchdog watchdog(c.m_name, c.m_bound + VireoTest::BOUND_MARGIN);
            const VireoTest::BoundTimer timer(Emulator().ProcessId());
            configuration.deadline =
                std::make_shared<Aws::Client::CallDeadline>(std::chrono::steady_clock::now() + c.m_deadline);
            auto request = CreateHttpRequest(URI(c.m_url), HttpMethod::HTTP_PUT);
            request->SetHeaderValue("X-aws-ec2-metadata-token-ttl-seconds", "60");
            const auto response = CreateHttpClient(configuration)->MakeRequest(request);
            const auto waited = timer.Elapsed();
            EXPECT_EQ(CoreErrors::NETWORK_CONNECTION, response->GetClientErrorType())
                << response->GetClientErrorMessage();
            EXPECT_EQ(c.m_isRunOut, configuration.deadline->HasRunOut()) << response->GetClientErrorMessage();
            EXPECT_GE(waited, c.m_bound - std::chrono::milliseconds(50));
            EXPECT_TRUE(timer.Within(c.m_bound + std::chrono::milliseconds(2000), waited));
        }
    }

    // A cancel from another thread ends a transfer that waits for its answer
    // at once, however long the answer would take, and leaves a transfer of
    // another cancellation alone; while it stands nothing is sent, and after
    // Reset the request goes again. Requests after a completed one reuse its
    // connection.
    TEST_F(AwsCurlHttpClient, CancellationEndsItsOwnTransfersAtOnce)
    {
        // The held answers come after 3 s, a lost cancel's transfer too.
        const VireoTest::Watchdog watchdog("the cancelled transfers", std::chrono::seconds(6) + VireoTest::BOUND_MARGIN);
        Knobs(R"({"faults":[{"operation":"IMDS.token","kind":"silence","seconds":3,"times":1},)"
              R"({"operation":"IMDS.token","kind":"stall","seconds":3,"from":2,"times":1}]})");
        ClientConfiguration configuration;
        configuration.maxConnections = 4;
        configuration.connectTimeoutMs = 20000;
        configuration.requestTimeoutMs = 20000;
        const auto client = CreateHttpClient(configuration);
        RequestCancellation cancellation;
        RequestCancellation other;
        // The first waits for a head that never comes, the second for the
        // rest of a body; the first is cancelled, the second is not.
        std::future<std::shared_ptr<HttpResponse>> silent =
            std::async(std::launch::async, [&] { return client->MakeRequest(TokenRequest(&cancellation)); });
        while (ImdsRequests() < 1)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const auto stalledStart = std::chrono::steady_clock::now();
        std::future<std::shared_ptr<HttpResponse>> stalled =
            std::async(std::launch::async, [&] { return client->MakeRequest(TokenRequest(&other)); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(std::future_status::timeout, silent.wait_for(std::chrono::seconds(0)));
        const VireoTest::BoundTimer cancelled(Emulator().ProcessId());
        cancellation.Cancel();
        // The bound below judges how soon, load counted; the watchdog a hang.
        silent.wait();
        EXPECT_TRUE(cancelled.Within(std::chrono::milliseconds(500)));
        const auto silentAnswer = silent.get();
        EXPECT_EQ(CoreErrors::USER_CANCELLED, silentAnswer->GetClientErrorType());
        EXPECT_EQ(HttpResponseCode::REQUEST_NOT_MADE, silentAnswer->GetResponseCode());

        ASSERT_EQ(std::future_status::ready, stalled.wait_for(std::chrono::seconds(10)));
        const auto stalledAnswer = stalled.get();
        EXPECT_EQ(HttpResponseCode::OK, stalledAnswer->GetResponseCode()) << stalledAnswer->GetClientErrorMessage();
        EXPECT_GE(std::chrono::steady_clock::now() - stalledStart, std::chrono::milliseconds(2900));

        EXPECT_EQ(CoreErrors::USER_CANCELLED, client->MakeRequest(TokenRequest(&cancellation))->GetClientErrorType());
        EXPECT_EQ(2, ImdsRequests()) << "nothing sent while the cancel stands";
        cancellation.Reset();
        EXPECT_EQ(HttpResponseCode::OK, client->MakeRequest(TokenRequest(&cancellation))->GetResponseCode());
        EXPECT_EQ(HttpResponseCode::OK, client->MakeRequest(TokenRequest(&cancellation))->GetResponseCode());
        rapidjson::Document tokens = Journal("IMDS.token");
        const rapidjson::SizeType count = tokens["entries"].Size();
        ASSERT_EQ(4U, count);
        EXPECT_EQ(tokens["entries"][count - 2]["connection"].GetInt(), tokens["entries"][count - 1]["connection"].GetInt())
            << "one connection for requests in turn";
    }

    // While the one connection a client may use waits for an answer, two
    // requests wait for it: a cancel ends the wait of its own at once,
    // nothing of it sent, and the other one gets the connection once the
    // first answer has come.
    TEST_F(AwsCurlHttpClient, CancellationEndsTheWaitForAFreeConnection)
    {
        const VireoTest::Watchdog watchdog("the cancelled wait", std::chrono::seconds(4) + VireoTest::BOUND_MARGIN);
        Knobs(R"({"faults":[{"operation":"IMDS.token","kind":"delay","seconds":2,"times":1}]})");
        ClientConfiguration configuration;
        configuration.maxConnections = 1;
        configuration.connectTimeoutMs = 20000;
        configuration.requestTimeoutMs = 20000;
        const auto client = CreateHttpClient(configuration);
        RequestCancellation cancellation;
        RequestCancellation other;
        std::future<std::shared_ptr<HttpResponse>> busy =
            std::async(std::launch::async, [&] { return client->MakeRequest(TokenRequest(nullptr)); });
        while (ImdsRequests() < 1)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::future<std::shared_ptr<HttpResponse>> waiting =
            std::async(std::launch::async, [&] { return client->MakeRequest(TokenRequest(&cancellation)); });
        std::future<std::shared_ptr<HttpResponse>> next =
            std::async(std::launch::async, [&] { return client->MakeRequest(TokenRequest(&other)); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(std::future_status::timeout, waiting.wait_for(std::chrono::seconds(0)));
        const VireoTest::BoundTimer cancelled(Emulator().ProcessId());
        cancellation.Cancel();
        // The bound below judges how soon, load counted; the watchdog a hang.
        waiting.wait();
        EXPECT_TRUE(cancelled.Within(std::chrono::milliseconds(500)));
        const auto waitingAnswer = waiting.get();
        EXPECT_EQ(CoreErrors::USER_CANCELLED, waitingAnswer->GetClientErrorType());
        EXPECT_EQ(HttpResponseCode::REQUEST_NOT_MADE, waitingAnswer->GetResponseCode());
        EXPECT_EQ(1, ImdsRequests()) << "nothing sent for the cancelled request";
        EXPECT_EQ(std::future_status::timeout, next.wait_for(std::chrono::seconds(0))) << "the pool had room";

        ASSERT_EQ(std::future_status::ready, busy.wait_for(std::chrono::seconds(10)));
        EXPECT_EQ(HttpResponseCode::OK, busy.get()->GetResponseCode());
        ASSERT_EQ(std::future_status::ready, next.wait_for(std::chrono::seconds(10)));
        EXPECT_EQ(HttpResponseCode::OK, next.get()->GetResponseCode());
        EXPECT_EQ(2, ImdsRequests());
    }

    // The writer's own line of defence, whatever reached the headers (a
    // session token from a credentials file, a user agent): a header whose
    // name or value holds a CR or an LF is never written, so no line of the
    // text's making (another header, a second request) goes out. The request
    // fails unsent, naming the header and not its value.
    TEST_F(AwsCurlHttpClient, AHeaderThatWouldBreakItsLineIsNeverWritten)
    {
        const struct
        {
            const char* m_name;
            std::string m_header;
            std::string m_value;
            std::string m_userAgent;
            const char* m_named;
        } cases[] = {
            {"CR LF in a value", "x-amz-security-token", "tok\r\nX-Injected-Token: 1", "", "header x-amz-security-token"},
            {"LF in a value", "x-amz-security-token", "tok\nHost: evil", "", "header x-amz-security-token"},
            {"CR in a value", "x-amz-security-token", "tok\rX: 1", "", "header x-amz-security-token"},
            {"an empty line", "x-amz-security-token",
             "tok\r\nContent-Length: 0\r\n\r\nGET /smuggled HTTP/1.1\r\nHost: 127.0.0.1", "",
             "header x-amz-security-token"},
            {"LF in a name", "x-injected\nhost", "1", "", "name of one of its headers"},
            {"the user agent", "x-amz-security-token", "tok", "agent\r\nX-Injected-Agent: 1", "header user-agent"},
        };
        const int before = ImdsRequests();
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            ClientConfiguration configuration;
            if (!c.m_userAgent.empty())
            {
                configuration.userAgent = c.m_userAgent;
            }
            auto request = TokenRequest(nullptr);
            request->SetHeaderValue(c.m_header, c.m_value);
            const auto response = CreateHttpClient(configuration)->MakeRequest(request);
            EXPECT_EQ(HttpResponseCode::REQUEST_NOT_MADE, response->GetResponseCode());
            ASSERT_TRUE(response->HasClientError());
            EXPECT_EQ(CoreErrors::INVALID_PARAMETER_VALUE, response->GetClientErrorType());
            const std::string message = response->GetClientErrorMessage();
            EXPECT_EQ(0U, message.find("The request was not sent: the ")) << message;
            EXPECT_NE(std::string::npos, message.find(c.m_named)) << message;
            EXPECT_NE(std::string::npos, message.find("holds a line break (CR or LF)")) << message;
            EXPECT_EQ(std::string::npos, message.find("Inject")) << message;
            EXPECT_EQ(before, ImdsRequests()) << "nothing reached the listener";
        }
        // The same request without the break goes.
        auto request = TokenRequest(nullptr);
        request->SetHeaderValue("x-amz-security-token", "tok\tken");
        EXPECT_EQ(HttpResponseCode::OK, CreateHttpClient(ClientConfiguration())->MakeRequest(request)->GetResponseCode());
        EXPECT_EQ(before + 1, ImdsRequests());
    }

    TEST_F(AwsCurlHttpClient, UnparsableUriFailsBeforeSending)
    {
        const auto response = Post(ClientConfiguration(), "not a url");
        EXPECT_TRUE(response->HasClientError());
        EXPECT_NE(std::string::npos, response->GetClientErrorMessage().find("no host"));
    }
}
