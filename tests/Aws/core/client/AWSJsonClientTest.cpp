#include "VozoroEmulator.h"
#include "support/Watchdog.h"
#include "support/BoundTimer.h"

#include <aws/core/client/AWSClient.h>
#include <aws/core/client/CallDeadline.h>
#include <aws/core/client/DefaultRetryStrategy.h>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>

namespace
{
    using namespace Aws::Client;
    using Aws::Http::HttpMethod;
    using Aws::Http::HttpResponseCode;

    class ListDataCatalogsRequest : public Aws::VoririSerializableWebServiceRequest
    {
    public:
        const char* GetServiceRequestName() const override { return "ListDataCatalogs"; }
        Aws::String SerializePayload() const override { return "{\"NextToken\":null}"; }
        Aws::Http::HeaderValueCollection GetHeaders() const override
        {
            return {{"content-type", "application/x-amz-json-1.1"},
                    {"x-amz-target", "VoririVozoro.ListDataCatalogs"}};
        }
    };

    class TestJsonClient : public AWSJsonClient
    {
    public:
        TestJsonClient(const ClientConfiguration& in_configuration, const std::string& in_endpoint,
                       const std::string& in_sessionToken = std::string())
            : AWSJsonClient(in_configuration,
                            std::make_shared<AWSAuthV4Signer>(
                                std::make_shared<Aws::Auth::SimpleAWSCredentialsProvider>(
                                    VireoTest::EmulatorKeyId, VireoTest::EmulatorSecret, in_sessionToken),
                                "vozoro", "us-east-1"),
                            std::make_shared<JsonErrorMarshaller>()),
              m_endpoint(in_endpoint)
        {
        }

        JsonOutcome List() const
        {
            return MakeRequest(Aws::Http::URI(m_endpoint), ListDataCatalogsRequest(), HttpMethod::HTTP_POST,
                               Aws::Auth::SIGV4_SIGNER);
        }

        StreamOutcome ListUnparsed() const
        {
            return MakeRequestWithUnparsedResponse(Aws::Http::URI(m_endpoint), ListDataCatalogsRequest(),
                                                   HttpMethod::HTTP_POST, Aws::Auth::SIGV4_SIGNER);
        }

    private:
        std::string m_endpoint;
    };

    class AwsJsonClientAgainstEmulator : public VireoTest::EmulatorTest
    {
    protected:
        ClientConfiguration Configuration(long in_maxRetries, long in_scale)
        {
            ClientConfiguration configuration;
            configuration.caFile = Emulator().CaFile();
            // A connect that times out never reaches the emulator's journal,
            // and under qemu on a loaded machine the handshake can take 1 s.
            configuration.connectTimeoutMs = 20000;
            configuration.retryStrategy = std::make_shared<DefaultRetryStrategy>(in_maxRetries, in_scale);
            return configuration;
        }

        TestJsonClient Client(long in_maxRetries, long in_scale)
        {
            return TestJsonClient(Configuration(in_maxRetries, in_scale), Emulator().Url("api") + "/");
        }

        void Fault(const std::string& in_json)
        {
            const auto reply = Emulator().Control("POST", "/faults", in_json);
            ASSERT_EQ(200, reply.status) << reply.body << reply.error;
        }

        rapidjson::Document Calls()
        {
            rapidjson::Document journal;
            const auto reply = Emulator().Control("GET", "/journal?operation=Vozoro.ListDataCatalogs");
            journal.Parse(reply.body.data(), reply.body.size());
            return journal;
        }
    };

    TEST_F(AwsJsonClientAgainstEmulator, SuccessParsesTheBodyAndUnparsedHandsTheStreamOver)
    {
        const auto outcome = Client(0, 0).List();
        ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
        EXPECT_EQ(HttpResponseCode::OK, outcome.GetResult().GetResponseCode());
        EXPECT_TRUE(outcome.GetResult().GetPayload().View().GetArray("DataCatalogsSummary").GetLength() > 0);

        auto unparsed = Client(0, 0).ListUnparsed();
        ASSERT_TRUE(unparsed.IsSuccess());
        const Aws::Utils::Stream::ResponseStream stream = unparsed.GetResult().TakeOwnershipOfPayload();
        std::ostringstream text;
        text << stream.GetUnderlyingStream().rdbuf();
        EXPECT_EQ(0U, text.str().rfind("{\"DataCatalogsSummary\"", 0)) << text.str();
    }

    TEST_F(AwsJsonClientAgainstEmulator, ErrorFormsTable)
    {
        struct Case
        {
            const char* fault;
            CoreErrors type;
            const char* name;
            int status;
            bool retryable;
        } cases[] = {
            {R"("kind":"error","error":"ThrottlingException","form":"detail","status":400)", CoreErrors::THROTTLING,
             "ThrottlingException", 400, true},
            {R"("kind":"error","error":"InvalidRequestException","form":"ns","status":400)", CoreErrors::UNKNOWN,
             "InvalidRequestException", 400, false},
            {R"("kind":"error","error":"AccessDeniedException","form":"type","status":400)",
             CoreErrors::ACCESS_DENIED, "AccessDeniedException", 400, false},
            {R"("kind":"garbage","status":502)", CoreErrors::UNKNOWN, "", 502, true},
            {R"("kind":"error","error":"InternalServerException","status":500)", CoreErrors::UNKNOWN,
             "InternalServerException", 500, true},
            {R"("kind":"reset")", CoreErrors::NETWORK_CONNECTION, "", -1, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.fault);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            Fault(std::string(R"({"operation":"Vozoro.ListDataCatalogs","from":1,"times":1,)") + c.fault + "}");
            const auto outcome = Client(0, 0).List();
            ASSERT_FALSE(outcome.IsSuccess());
            EXPECT_EQ(c.type, outcome.GetError().GetErrorType());
            EXPECT_EQ(c.name, outcome.GetError().GetExceptionName());
            EXPECT_EQ(c.status, static_cast<int>(outcome.GetError().GetResponseCode()));
            EXPECT_EQ(c.retryable, outcome.GetError().ShouldRetry());
            EXPECT_FALSE(outcome.GetError().GetMessage().empty());
        }
    }

    TEST_F(AwsJsonClientAgainstEmulator, RetriesResendTheSameBodyFreshlySigned)
    {
        Fault(R"({"operation":"Vozoro.ListDataCatalogs","kind":"error","error":"ThrottlingException","from":1,"times":2})");
        const auto outcome = Client(3, 0).List();
        ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
        const rapidjson::Document calls = Calls();
        ASSERT_EQ(3U, calls["entries"].Size());
        for (const auto& call : calls["entries"].GetArray())
        {
            EXPECT_STREQ("{\"NextToken\":null}", call["body"].GetString());
            EXPECT_STREQ(VireoTest::EmulatorKeyId, call["accessKey"].GetString());
        }
    }

    // Credentials from wherever they came (a profile file, a process, the
    // instance metadata) whose session token holds a line break: the writer
    // refuses the signed request, and the refusal is final, since every
    // retry would be refused alike. Nothing reaches the service.
    TEST_F(AwsJsonClientAgainstEmulator, ARequestTheWriterRefusesIsNotRetried)
    {
        const auto outcome =
            TestJsonClient(Configuration(3, 0), Emulator().Url("api") + "/", "token\r\nX-Injected-Token: 1").List();
        ASSERT_FALSE(outcome.IsSuccess());
        EXPECT_EQ(CoreErrors::INVALID_PARAMETER_VALUE, outcome.GetError().GetErrorType());
        EXPECT_FALSE(outcome.GetError().ShouldRetry());
        EXPECT_EQ(0U, outcome.GetError().GetMessage().find("The request was not sent: the value of its header "
                                                            "x-amz-security-token holds a line break"))
            << outcome.GetError().GetMessage();
        EXPECT_EQ(0U, Calls()["entries"].Size());
    }

    TEST_F(AwsJsonClientAgainstEmulator, RetryLimitAndBackOff)
    {
        Fault(R"({"operation":"Vozoro.ListDataCatalogs","kind":"error","error":"ServiceUnavailable","status":503,"from":1,"times":10})");
        const auto once = Client(1, 0).List();
        ASSERT_FALSE(once.IsSuccess());
        EXPECT_EQ(CoreErrors::SERVICE_UNAVAILABLE, once.GetError().GetErrorType());
        EXPECT_EQ(2U, Calls()["entries"].Size());

        std::string error;
        ASSERT_TRUE(Emulator().Reset(error)) << error;
        Fault(R"({"operation":"Vozoro.ListDataCatalogs","kind":"error","error":"ServiceUnavailable","status":503,"from":1,"times":3})");
        ASSERT_TRUE(Client(3, 50).List().IsSuccess());
        const rapidjson::Document calls = Calls();
        ASSERT_EQ(4U, calls["entries"].Size());
        const double expected[] = {0.0, 0.1, 0.2};
        for (rapidjson::SizeType i = 1; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            const double gap = calls["entries"][i]["monotonic"].GetDouble() - calls["entries"][i - 1]["monotonic"].GetDouble();
            EXPECT_GE(gap, expected[i - 1]);
            EXPECT_LT(gap, expected[i - 1] + 2.0);
        }
    }

    TEST_F(AwsJsonClientAgainstEmulator, HugeRetryLimitWithPersistentFailureEnds)
    {
        Fault(R"({"operation":"Vozoro.ListDataCatalogs","kind":"error","error":"ServiceUnavailable","status":503,"from":1,"times":1000000})");
        ClientConfiguration configuration;
        configuration.caFile = Emulator().CaFile();
        configuration.connectTimeoutMs = 20000;
        configuration.retryStrategy = std::make_shared<DefaultRetryStrategy>(1000, 0);
        // Only the strategy bounds the retries here, however slow the machine.
        configuration.requestTimeoutMs = 0;
        const auto outcome = TestJsonClient(configuration, Emulator().Url("api") + "/").List();
        EXPECT_FALSE(outcome.IsSuccess());
        EXPECT_EQ(1001U, Calls()["entries"].Size());
    }

    // The error a call ends with tells whether an attempt before its own got
    // no answer or a failure of the service's (which may have done what the
    // call asked), whatever later attempts were told; refusals tell nothing.
    TEST_F(AwsJsonClientAgainstEmulator, AnUnsettledAttemptIsKeptThroughLaterRefusals)
    {
        constexpr const char* REFUSED_LAST =
            R"({"operation":"Vozoro.ListDataCatalogs","kind":"error","error":"InvalidRequestException","status":400,)"
            R"("from":2})";
        struct Case
        {
            const char* name;
            const char* first;
            bool isUnsettled;
        } cases[] = {
            {"cut off, then refused", R"({"operation":"Vozoro.ListDataCatalogs","kind":"reset"})", true},
            {"failed at the service, then refused",
             R"({"operation":"Vozoro.ListDataCatalogs","kind":"error","error":"ServiceUnavailable","status":503})", true},
            {"throttled, then refused",
             R"({"operation":"Vozoro.ListDataCatalogs","kind":"error","error":"ThrottlingException","status":400})",
             false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            Fault(std::string(R"({"faults":[)") + c.first + "," + REFUSED_LAST + "]}");
            const auto outcome = Client(3, 0).List();
            ASSERT_FALSE(outcome.IsSuccess());
            EXPECT_EQ(400, static_cast<int>(outcome.GetError().GetResponseCode()));
            EXPECT_EQ(c.isUnsettled, outcome.GetError().IsEarlierAttemptUnsettled());
            EXPECT_EQ(2U, Calls()["entries"].Size());
        }
    }

    // A service that fails slowly is not asked again once the request
    // time-out has passed since the first attempt, whatever the strategy
    // still allows: a failing request costs about one time-out.
    TEST_F(AwsJsonClientAgainstEmulator, NoRetryStartsAfterTheRequestTimeout)
    {
        Fault(R"({"faults":[{"operation":"Vozoro.ListDataCatalogs","kind":"delay","seconds":0.4,"times":null},)"
              R"({"operation":"Vozoro.ListDataCatalogs","kind":"error","error":"ServiceUnavailable","status":503,)"
              R"("times":null}]})");
        ClientConfiguration configuration;
        configuration.caFile = Emulator().CaFile();
        configuration.connectTimeoutMs = 20000;
        configuration.requestTimeoutMs = 1000;
        configuration.retryStrategy = std::make_shared<DefaultRetryStrategy>(10, 0);
        const auto outcome = TestJsonClient(configuration, Emulator().Url("api") + "/").List();
        ASSERT_FALSE(outcome.IsSuccess());
        EXPECT_EQ(CoreErrors::SERVICE_UNAVAILABLE, outcome.GetError().GetErrorType());
        // 0.4 s an attempt: the third starts after 0.8 s, none after 1 s.
        const rapidjson::SizeType calls = Calls()["entries"].Size();
        EXPECT_LE(2U, calls);
        EXPECT_GE(3U, calls);
    }

    // While the deadline is armed, no attempt starts after it and no retry
    // waits past it, whatever the strategy allows; disarmed, it bounds nothing.
    // The deadline leaves room for a first attempt's handshake on a loaded
    // machine under the sanitizers, which can take a few hundred milliseconds.
    TEST_F(AwsJsonClientAgainstEmulator, DeadlineBoundsAttemptsAndRetriesUntilDisarmed)
    {
        Fault(R"({"faults":[{"operation":"Vozoro.ListDataCatalogs","kind":"delay","seconds":0.4,"times":null},)"
              R"({"operation":"Vozoro.ListDataCatalogs","kind":"error","error":"ServiceUnavailable","status":503,)"
              R"("times":null}]})");
        ClientConfiguration configuration = Configuration(10, 0);
        configuration.requestTimeoutMs = 0;
        const VireoTest::BoundTimer timer(Emulator().ProcessId());
        configuration.deadline =
            std::make_shared<CallDeadline>(std::chrono::steady_clock::now() + std::chrono::milliseconds(1400));
        const TestJsonClient client(configuration, Emulator().Url("api") + "/");
        const auto bounded = client.List();
        ASSERT_FALSE(bounded.IsSuccess());
        EXPECT_EQ(CoreErrors::REQUEST_TIMEOUT, bounded.GetError().GetErrorType());
        EXPECT_FALSE(bounded.GetError().ShouldRetry());
        EXPECT_NE(std::string::npos, bounded.GetError().GetMessage().find("time limit ran out"))
            << bounded.GetError().GetMessage();
        EXPECT_TRUE(timer.Within(std::chrono::milliseconds(4000)));
        // 0.4 s an attempt: none starts after 1.2 s.
        const rapidjson::SizeType calls = Calls()["entries"].Size();
        EXPECT_LE(1U, calls);
        EXPECT_GE(4U, calls);

        std::string error;
        ASSERT_TRUE(Emulator().Reset(error)) << error;
        const auto late = client.List();
        EXPECT_EQ(CoreErrors::REQUEST_TIMEOUT, late.GetError().GetErrorType());
        EXPECT_EQ(0U, Calls()["entries"].Size()) << "nothing sent after the deadline";

        ASSERT_NO_FATAL_FAILURE(Fault(R"({"operation":"Vozoro.ListDataCatalogs","kind":"error",)"
                                      R"("error":"ServiceUnavailable","status":503,"times":null})"));
        configuration.deadline->Disarm();
        EXPECT_EQ(CoreErrors::SERVICE_UNAVAILABLE, client.List().GetError().GetErrorType());
        EXPECT_EQ(11U, Calls()["entries"].Size()) << "the strategy alone bounds the retries";
    }

    // A call the client ends because a retry's pause would outlast the
    // deadline ran out of time, though the clock is far short of it: every
    // sharer reads the deadline as passed from then on, so a caller that
    // classifies by it calls this a time-out. A genuine service error leaves
    // the deadline as it is, and Disarm lifts it all.
    TEST_F(AwsJsonClientAgainstEmulator, ARetryThatWouldOutlastTheDeadlineSpendsIt)
    {
        struct Case
        {
            const char* fault;
            CoreErrors type;
            bool spent;
        } cases[] = {
            {R"({"operation":"Vozoro.ListDataCatalogs","kind":"error","error":"ServiceUnavailable","status":503,)"
             R"("times":null})", CoreErrors::REQUEST_TIMEOUT, true},
            {R"({"operation":"Vozoro.ListDataCatalogs","kind":"error","error":"InvalidRequestException",)"
             R"("status":400,"times":null})", CoreErrors::UNKNOWN, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.fault);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            ASSERT_NO_FATAL_FAILURE(Fault(c.fault));
            // The second retry would pause 200 s; a minute is left.
            ClientConfiguration configuration = Configuration(10, 100000);
            configuration.deadline =
                std::make_shared<CallDeadline>(std::chrono::steady_clock::now() + std::chrono::seconds(60));
            // It ends at once; a lost bound would pause 200 s.
            const VireoTest::Watchdog watchdog("a call whose retry would outlast its deadline", VireoTest::BOUND_MARGIN);
            const auto outcome = TestJsonClient(configuration, Emulator().Url("api") + "/").List();
            ASSERT_FALSE(outcome.IsSuccess());
            EXPECT_EQ(c.type, outcome.GetError().GetErrorType()) << outcome.GetError().GetMessage();
            EXPECT_EQ(c.spent, configuration.deadline->HasPassed());
            EXPECT_EQ(c.spent, 0 == configuration.deadline->RemainingMs());
            configuration.deadline->Disarm();
            EXPECT_FALSE(configuration.deadline->HasPassed());
            EXPECT_EQ(-1, configuration.deadline->RemainingMs());
        }
    }

    TEST(AwsErrorMarshaller, StatusOnlyAndCoreNames)
    {
        struct Case
        {
            int status;
            CoreErrors type;
            bool retryable;
        } cases[] = {{401, CoreErrors::ACCESS_DENIED, false}, {403, CoreErrors::ACCESS_DENIED, false},
                     {404, CoreErrors::RESOURCE_NOT_FOUND, false}, {429, CoreErrors::THROTTLING, true},
                     {509, CoreErrors::THROTTLING, true}, {500, CoreErrors::INTERNAL_FAILURE, true},
                     {503, CoreErrors::SERVICE_UNAVAILABLE, true}, {504, CoreErrors::REQUEST_TIMEOUT, true},
                     {502, CoreErrors::UNKNOWN, true}, {400, CoreErrors::UNKNOWN, false}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.status);
            Aws::Http::HttpResponse response;
            response.SetResponseCode(static_cast<HttpResponseCode>(c.status));
            const auto error = JsonErrorMarshaller().Marshall(response);
            EXPECT_EQ(c.type, error.GetErrorType());
            EXPECT_EQ(c.retryable, error.ShouldRetry());
        }
        Aws::Http::HttpResponse lowerMessage;
        lowerMessage.SetResponseCode(HttpResponseCode::BAD_REQUEST);
        lowerMessage.GetResponseBody() << R"({"__type":"com.x#RequestLimitExceeded","message":"m"})";
        const auto limited = JsonErrorMarshaller().Marshall(lowerMessage);
        EXPECT_EQ(CoreErrors::THROTTLING, limited.GetErrorType());
        EXPECT_TRUE(limited.ShouldRetry());
        EXPECT_EQ("m", limited.GetMessage());

        Aws::Http::HttpResponse sts;
        sts.SetResponseCode(HttpResponseCode::FORBIDDEN);
        sts.GetResponseBody() << "<ErrorResponse><Error><Type>Sender</Type><Code>SignatureDoesNotMatch</Code>"
                                 "<Message>bad</Message></Error><RequestId>r</RequestId></ErrorResponse>";
        const auto xmlError = XmlErrorMarshaller().Marshall(sts);
        EXPECT_EQ(CoreErrors::SIGNATURE_DOES_NOT_MATCH, xmlError.GetErrorType());
        EXPECT_EQ("bad", xmlError.GetMessage());
        EXPECT_EQ(CoreErrors::INCOMPLETE_SIGNATURE, CoreErrorForName("IncompleteSignatureException").GetErrorType());
        EXPECT_EQ(CoreErrors::UNKNOWN, CoreErrorForName("Exception").GetErrorType());
    }

    enum class ServiceErrors
    {
        OWN = 129
    };

    TEST_F(AwsJsonClientAgainstEmulator, TheErrorKeepsItsBodyThroughConversion)
    {
        Fault(R"({"operation":"Vozoro.ListDataCatalogs","kind":"error","error":"InvalidRequestException","form":"ns"})");
        const auto outcome = Client(0, 0).List();
        ASSERT_FALSE(outcome.IsSuccess());
        const AWSError<ServiceErrors> converted = outcome.GetError();
        ASSERT_EQ(ErrorPayloadType::JSON, converted.GetErrorPayloadType());
        const Aws::Utils::Json::JsonView body = converted.GetJsonPayload();
        EXPECT_NE(std::string::npos, body.GetString("__type").find("InvalidRequestException"));
        EXPECT_EQ(converted.GetMessage(),
                  body.ValueExists("Message") ? body.GetString("Message") : body.GetString("message"));
        EXPECT_EQ(outcome.GetError().GetResponseHeaders(), converted.GetResponseHeaders());
        EXPECT_EQ(ErrorPayloadType::NOT_SET, AWSError<CoreErrors>().GetErrorPayloadType());

        // A body that is not JSON keeps no payload.
        std::string error;
        ASSERT_TRUE(Emulator().Reset(error)) << error;
        Fault(R"({"operation":"Vozoro.ListDataCatalogs","kind":"garbage","status":502})");
        EXPECT_EQ(ErrorPayloadType::NOT_SET, Client(0, 0).List().GetError().GetErrorPayloadType());
    }
}
