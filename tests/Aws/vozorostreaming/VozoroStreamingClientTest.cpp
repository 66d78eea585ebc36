#include "Aws/CapturingLogSystem.h"
#include "Aws/EmulatorJournal.h"

#include <aws/core/client/DefaultRetryStrategy.h>
#include <aws/vozoro/VozoroClient.h>
#include <aws/core/utils/StringUtils.h>
#include <aws/vozorostreaming/VozoroStreamingClient.h>
#include <aws/vozorostreaming/VozoroStreamingErrorMarshaller.h>
#include <aws/vozorostreaming/model/InvalidRequestException.h>

#include <gtest/gtest.h>

#include <future>
#include <sstream>

namespace
{
    using namespace Aws::VozoroStreaming;
    using namespace Aws::VozoroStreaming::Model;
    using VireoTest::Header;
    using VireoTest::PostControl;

    class AwsVozoroStreamingClient : public VireoTest::EmulatorTest
    {
    protected:
        Aws::Client::ClientConfiguration Configuration(const std::string& in_listener)
        {
            Aws::Client::ClientConfiguration configuration;
            configuration.region = "us-east-1";
            configuration.caFile = Emulator().CaFile();
            // The TLS handshake counts against the connect time-out; under qemu on a
            // loaded machine it can take longer than the default second.
            configuration.connectTimeoutMs = 20000;
            configuration.endpointOverride = Emulator().Url(in_listener);
            configuration.retryStrategy = std::make_shared<Aws::Client::DefaultRetryStrategy>(3, 0);
            return configuration;
        }

        std::shared_ptr<Aws::Auth::AWSCredentialsProvider> Credentials()
        {
            return std::make_shared<Aws::Auth::SimpleAWSCredentialsProvider>(VireoTest::EmulatorKeyId,
                                                                              VireoTest::EmulatorSecret);
        }

        VozoroStreamingClient Client() { return VozoroStreamingClient(Credentials(), Configuration("streaming")); }

        // A finished query of the script, through the query API.
        std::string Finished(const std::string& in_script, const std::string& in_text)
        {
            PostControl(Emulator(), "/script", in_script);
            const Aws::Vozoro::VozoroClient api(Credentials(), Configuration("api"));
            Aws::Vozoro::Model::StartQueryExecutionRequest start;
            start.SetQueryString(in_text);
            const auto started = api.StartQueryExecution(start);
            EXPECT_TRUE(started.IsSuccess()) << started.GetError().GetMessage();
            const std::string id = started.GetResult().GetQueryExecutionId();
            for (int poll = 0; poll < 5; ++poll)
            {
                const auto state = api.GetQueryExecution(
                    Aws::Vozoro::Model::GetQueryExecutionRequest().WithQueryExecutionId(id));
                if (state.IsSuccess() && state.GetResult().GetQueryExecution().GetStatus().GetState() ==
                                             Aws::Vozoro::Model::QueryExecutionState::SUCCEEDED)
                {
                    break;
                }
            }
            return id;
        }

        rapidjson::Document Calls() { return VireoTest::Journal(Emulator(), "Streaming.GetQueryResultsStream"); }

        static std::string Body(const GetQueryResultsStreamResult& in_result)
        {
            std::ostringstream text;
            text << in_result.GetPayload().rdbuf();
            return text.str();
        }
    };

    TEST_F(AwsVozoroStreamingClient, BlocksGoOutAsQueryParametersAndTheBodyIsHandedOver)
    {
        const std::string id = Finished(
            R"({"text":"SELECT s","runningPolls":0,"columns":[{"name":"a","type":"varchar"}],)"
            R"("rows":[["1"],["2"],["3"]]})",
            "SELECT s");
        GetQueryResultsStreamRequest request;
        request.SetQueryExecutionId(id);
        request.SetMaxResults(2);
        auto outcome = Client().GetQueryResultsStream(request);
        ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
        EXPECT_EQ(0, outcome.GetResult().GetUpdateCount());
        const std::string body = Body(outcome.GetResult());
        std::vector<std::string> lines;
        std::istringstream split(body);
        for (std::string line; std::getline(split, line);)
            lines.push_back(line);
        ASSERT_EQ(5U, lines.size()) << body;
        EXPECT_EQ(0U, lines[0].rfind("{\"columnInfo\":[", 0)) << lines[0];
        EXPECT_EQ(R"({"data":[{"varCharValue":"a"}]})", lines[1]);
        EXPECT_EQ(R"({"data":[{"varCharValue":"1"}]})", lines[2]);
        EXPECT_EQ(R"({"data":[{"varCharValue":"2"}]})", lines[3]);
        // The emulator's tokens hold "+", "/" and "=": the continued block
        // only comes back when the token arrived intact.
        const std::string token = lines[4];

        request.SetNextToken(token);
        outcome = Client().GetQueryResultsStream(request);
        ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
        EXPECT_NE(std::string::npos, Body(outcome.GetResult()).find(R"({"data":[{"varCharValue":"3"}]})"));

        // A token the service does not know, with the characters that need encoding.
        request.SetNextToken("a+b/c=d e~");
        outcome = Client().GetQueryResultsStream(request);
        ASSERT_FALSE(outcome.IsSuccess());
        EXPECT_EQ(VozoroStreamingErrors::INVALID_REQUEST, outcome.GetError().GetErrorType());
        EXPECT_EQ("InvalidRequestException", outcome.GetError().GetExceptionName());
        EXPECT_EQ(400, static_cast<int>(outcome.GetError().GetResponseCode()));

        const auto calls = Calls();
        ASSERT_EQ(3U, calls["entries"].Size());
        const auto& first = calls["entries"][0];
        EXPECT_STREQ("GET", first["method"].GetString());
        EXPECT_STREQ("/", first["path"].GetString());
        EXPECT_EQ("QueryExecutionId=" + id + "&MaxResults=2", std::string(first["query"].GetString()));
        EXPECT_EQ("application/json", Header(first, "content-type"));
        EXPECT_EQ("2018-03-20", Header(first, "x-amz-api-version"));
        EXPECT_NE(std::string::npos, Header(first, "Authorization").find("/us-east-1/vozoro/aws4_request"));
        EXPECT_EQ("", std::string(first["body"].GetString()));
        EXPECT_TRUE(first["refusal"].IsNull());
        EXPECT_EQ("QueryExecutionId=" + id + "&NextToken=" + Aws::Utils::StringUtils::URLEncode(token) +
                      "&MaxResults=2",
                  std::string(calls["entries"][1]["query"].GetString()));
        EXPECT_EQ("QueryExecutionId=" + id + "&NextToken=a%2Bb%2Fc%3Dd%20e~&MaxResults=2",
                  std::string(calls["entries"][2]["query"].GetString()));
        EXPECT_TRUE(calls["entries"][2]["refusal"].IsNull());
    }

    TEST_F(AwsVozoroStreamingClient, UpdateCountFromTheHeader)
    {
        const std::string id = Finished(R"({"text":"INSERT s","runningPolls":0,"updateCount":5000000000})", "INSERT s");
        GetQueryResultsStreamRequest request;
        request.SetQueryExecutionId(id);
        const auto outcome = Client().GetQueryResultsStream(request);
        ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
        EXPECT_EQ(5000000000LL, outcome.GetResult().GetUpdateCount());

        GetQueryResultsStreamResult empty;
        EXPECT_EQ(0, empty.GetUpdateCount());
        EXPECT_EQ("", Body(empty));
    }

    TEST_F(AwsVozoroStreamingClient, MissingAndEmptyIds)
    {
        {
            VireoTest::ScopedLogCapture log;
            const auto outcome = Client().GetQueryResultsStream(GetQueryResultsStreamRequest());
            ASSERT_FALSE(outcome.IsSuccess());
            EXPECT_EQ(VozoroStreamingErrors::MISSING_PARAMETER, outcome.GetError().GetErrorType());
            EXPECT_EQ("MISSING_PARAMETER", outcome.GetError().GetExceptionName());
            EXPECT_EQ("Missing required field [QueryExecutionId]", outcome.GetError().GetMessage());
            EXPECT_EQ(-1, static_cast<int>(outcome.GetError().GetResponseCode()));
            EXPECT_FALSE(outcome.GetError().ShouldRetry());
            EXPECT_EQ(1U, log.Count("[ERROR]"));
            EXPECT_EQ(1U, log.Count(" GetQueryResultsStream "));
            EXPECT_EQ(1U, log.Count("Required field: QueryExecutionId, is not set"));
        }
        EXPECT_EQ(0U, Calls()["entries"].Size());

        GetQueryResultsStreamRequest empty;
        empty.SetQueryExecutionId("");
        const GetQueryResultsStreamRequest copy = empty;
        const auto outcome = Client().GetQueryResultsStream(copy);
        ASSERT_FALSE(outcome.IsSuccess());
        EXPECT_EQ(130, static_cast<int>(outcome.GetError().GetErrorType()));
        EXPECT_EQ("QueryExecutionId must not be empty.", outcome.GetError().GetMessage());
        ASSERT_EQ(1U, Calls()["entries"].Size());
        EXPECT_STREQ("QueryExecutionId=", Calls()["entries"][0]["query"].GetString());
    }

    TEST_F(AwsVozoroStreamingClient, PassingFailuresAreRetriedInsideOneCallRefusalsAreNot)
    {
        struct Case
        {
            const char* error;
            int status;
            bool succeeds;
            unsigned calls;
        } cases[] = {{"TooManyRequestsException", 429, true, 2},
                     {"InternalServerException", 500, true, 2},
                     {"AccessDeniedException", 403, false, 1},
                     {"InvalidRequestException", 400, false, 1}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.error);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            GetQueryResultsStreamRequest request;
            request.SetQueryExecutionId(Finished(R"({"text":"SELECT t","runningPolls":0,"rows":[["1"]]})", "SELECT t"));
            PostControl(Emulator(), "/faults",
                        std::string(R"({"operation":"Streaming.GetQueryResultsStream","kind":"error","error":")") +
                            c.error + R"(","status":)" + std::to_string(c.status) + R"(,"times":1})");
            const auto outcome = Client().GetQueryResultsStream(request);
            EXPECT_EQ(c.succeeds, outcome.IsSuccess());
            if (!c.succeeds)
            {
                EXPECT_EQ(c.error, outcome.GetError().GetExceptionName());
                EXPECT_EQ(c.status, static_cast<int>(outcome.GetError().GetResponseCode()));
                EXPECT_FALSE(outcome.GetError().ShouldRetry());
            }
            EXPECT_EQ(c.calls, Calls()["entries"].Size());
        }
    }

    TEST_F(AwsVozoroStreamingClient, EndpointRuleTable)
    {
        const std::string port = std::to_string(Emulator().Port("streaming"));
        struct Case
        {
            const char* name;
            const char* region;
            bool fips;
            bool dualStack;
            std::string endpoint;
            std::string url;   // empty: an error
            const char* error;
        } cases[] = {
            {"override as given", "us-east-1", false, false, "https://127.0.0.1:" + port, "https://127.0.0.1:" + port,
             nullptr},
            {"scheme added", "us-east-1", false, false, "127.0.0.1:" + port, "https://127.0.0.1:" + port, nullptr},
            {"FIPS region with override", "fips-us-east-1", false, false, "https://127.0.0.1:1", "",
             "Invalid Configuration: FIPS and custom endpoint are not supported"},
            {"dual stack with override", "us-east-1", false, true, "https://127.0.0.1:1", "",
             "Invalid Configuration: Dualstack and custom endpoint are not supported"},
            {"dual stack in aws-iso", "us-iso-east-1", false, true, "", "",
             "DualStack is enabled but this partition does not support DualStack"},
            {"FIPS in aws-iso", "us-iso-east-1", true, false, "", "https://vozoro-fips.us-iso-east-1.c2s.ic.gov:444",
             nullptr},
            {"regional", "eu-west-1", false, false, "", "https://vozoro.eu-west-1.amazonaws.com:444", nullptr},
            {"no region", "", false, false, "", "", "No endpoint rule applies to the given parameters"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            Aws::Client::ClientConfiguration configuration = Configuration("streaming");
            configuration.region = c.region;
            configuration.useFIPS = c.fips;
            configuration.useDualStack = c.dualStack;
            configuration.endpointOverride = c.endpoint;
            VozoroStreamingClient client(Credentials(), configuration);
            const auto resolved = client.accessEndpointProvider()->ResolveEndpoint({});
            if (!c.url.empty())
            {
                ASSERT_TRUE(resolved.IsSuccess()) << resolved.GetError().GetMessage();
                EXPECT_EQ(c.url, resolved.GetResult().GetURL());
                continue;
            }
            GetQueryResultsStreamRequest request;
            request.SetQueryExecutionId("q");
            const auto outcome = client.GetQueryResultsStream(request);
            ASSERT_FALSE(outcome.IsSuccess());
            EXPECT_EQ(VozoroStreamingErrors::ENDPOINT_RESOLUTION_FAILURE, outcome.GetError().GetErrorType());
            EXPECT_EQ("CoreErrors::ENDPOINT_RESOLUTION_FAILURE", outcome.GetError().GetExceptionName());
            EXPECT_EQ(c.error, outcome.GetError().GetMessage());
            EXPECT_EQ(-1, static_cast<int>(outcome.GetError().GetResponseCode()));
        }
        EXPECT_EQ(0U, Calls()["entries"].Size());

        // The scheme-less override reaches the emulator.
        Aws::Client::ClientConfiguration configuration = Configuration("streaming");
        configuration.endpointOverride = "127.0.0.1:" + port;
        GetQueryResultsStreamRequest request;
        request.SetQueryExecutionId("unknown");
        const auto outcome = VozoroStreamingClient(Credentials(), configuration).GetQueryResultsStream(request);
        EXPECT_EQ(400, static_cast<int>(outcome.GetError().GetResponseCode()));
    }

    TEST_F(AwsVozoroStreamingClient, ErrorNamesInEveryWireForm)
    {
        struct Case
        {
            const char* error;
            const char* form;
            int status;
            int type;
            bool retryable;
        } cases[] = {
            {"InternalServerException", "header", 500, 129, true},
            {"InternalServerException", "type", 500, 129, true},
            {"InvalidRequestException", "ns", 400, 130, false},
            {"InvalidRequestException", "detail", 400, 130, false},
            {"AccessDeniedException", "ns", 400, 15, false},
            {"NoSuchThingException", "type", 400, 100, false},
        };
        GetQueryResultsStreamRequest request;
        request.SetQueryExecutionId("q");
        // One call per case: what the error reads as, not how it is retried.
        Aws::Client::ClientConfiguration once = Configuration("streaming");
        once.retryStrategy = std::make_shared<Aws::Client::DefaultRetryStrategy>(0, 0);
        const VozoroStreamingClient client(Credentials(), once);
        int call = 0;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.error) + " " + c.form);
            ++call;
            PostControl(Emulator(), "/faults",
                        std::string(R"({"operation":"Streaming.GetQueryResultsStream","kind":"error","error":")") +
                            c.error + R"(","form":")" + c.form + R"(","status":)" + std::to_string(c.status) +
                            R"(,"times":1,"from":)" + std::to_string(call) + "}");
            const auto outcome = client.GetQueryResultsStream(request);
            ASSERT_FALSE(outcome.IsSuccess());
            EXPECT_EQ(c.type, static_cast<int>(outcome.GetError().GetErrorType()));
            EXPECT_EQ(c.retryable, outcome.GetError().ShouldRetry());
            EXPECT_EQ(c.status, static_cast<int>(outcome.GetError().GetResponseCode()));
        }
    }

    TEST_F(AwsVozoroStreamingClient, ConstructorsCallableAsyncAndTheModelledError)
    {
        const Aws::Client::GenericClientConfiguration configuration(Configuration("streaming"));
        GetQueryResultsStreamRequest request;
        request.SetQueryExecutionId("unknown");
        {
            // A null provider: every call fails locally, nothing is sent.
            VireoTest::ScopedLogCapture log;
            VozoroStreamingClient client(Credentials(), nullptr, configuration);
            client.OverrideEndpoint("https://127.0.0.1:1");
            const auto outcome = client.GetQueryResultsStream(request);
            ASSERT_FALSE(outcome.IsSuccess());
            EXPECT_EQ(VozoroStreamingErrors::ENDPOINT_RESOLUTION_FAILURE, outcome.GetError().GetErrorType());
            EXPECT_EQ("Unexpected nullptr: m_endpointProvider", outcome.GetError().GetMessage());
            EXPECT_EQ(-1, static_cast<int>(outcome.GetError().GetResponseCode()));
            EXPECT_LE(2U, log.Count("Unexpected nullptr: m_endpointProvider"));
        }
        EXPECT_EQ(0U, Calls()["entries"].Size());

        // A given provider, pointed at the emulator through OverrideEndpoint.
        Aws::Client::GenericClientConfiguration elsewhere = configuration;
        elsewhere.endpointOverride = "https://127.0.0.1:1";
        const Aws::Auth::AWSCredentials keys(VireoTest::EmulatorKeyId, VireoTest::EmulatorSecret);
        VozoroStreamingClient client(keys, std::make_shared<Endpoint::VozoroStreamingEndpointProvider>(), elsewhere);
        client.OverrideEndpoint(Emulator().Url("streaming"));
        auto future = client.GetQueryResultsStreamCallable(request);
        const GetQueryResultsStreamOutcome outcome = future.get();
        ASSERT_FALSE(outcome.IsSuccess());
        EXPECT_EQ(VozoroStreamingErrors::INVALID_REQUEST, outcome.GetError().GetErrorType());
        const auto modelled = outcome.GetError().GetModeledError<InvalidRequestException>();
        EXPECT_EQ("INVALID_INPUT", modelled.GetVozoroErrorCode());
        EXPECT_EQ("QueryExecution unknown was not found", modelled.GetMessage());
        InvalidRequestException partial;
        partial.SetMessage("only this");
        EXPECT_EQ(R"({"Message":"only this"})", partial.Jsonize().View().WriteCompact());
        EXPECT_EQ("only this", InvalidRequestException(partial.Jsonize().View()).GetMessage());
        EXPECT_FALSE(InvalidRequestException(partial.Jsonize().View()).VozoroErrorCodeHasBeenSet());

        std::promise<int> code;
        const auto context = std::make_shared<const Aws::Client::AsyncCallerContext>("ctx");
        client.GetQueryResultsStreamAsync(
            request,
            [&](const VozoroStreamingClient* in_client, const GetQueryResultsStreamRequest& in_request,
                GetQueryResultsStreamOutcome in_outcome,
                const std::shared_ptr<const Aws::Client::AsyncCallerContext>& in_context) {
                EXPECT_EQ(&client, in_client);
                EXPECT_EQ("unknown", in_request.GetQueryExecutionId());
                EXPECT_EQ(context, in_context);
                code.set_value(static_cast<int>(in_outcome.GetError().GetResponseCode()));
            },
            context);
        EXPECT_EQ(400, code.get_future().get());
        EXPECT_EQ(2U, Calls()["entries"].Size());
    }

    TEST(AwsVozoroStreamingTables, ErrorNamesByHashAndTheRuleDocument)
    {
        using namespace Aws::VozoroStreaming::VozoroStreamingErrorMapper;
        EXPECT_EQ(Aws::Utils::HashingUtils::HashString("InternalServerException"), INTERNAL_SERVER_HASH);
        struct Case
        {
            const char* name;
            int type;
            bool retryable;
        } cases[] = {{"InternalServerException", 129, true},
                     {"InvalidRequestException", 130, false},
                     {"TooManyRequestsException", 131, true},
                     {"ThrottlingException", 13, true},
                     {"AccessDeniedException", 15, false},
                     {"Whatever", 100, false}};
        const Aws::Client::VozoroStreamingErrorMarshaller marshaller;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            const auto error = marshaller.FindErrorByName(c.name);
            EXPECT_EQ(c.type, static_cast<int>(error.GetErrorType()));
            EXPECT_EQ(c.retryable, error.ShouldRetry());
        }
        const std::string rules = VozoroStreamingEndpointRules::GetRulesAsString();
        EXPECT_EQ(VozoroStreamingEndpointRules::GetRulesBlobSize(), rules.size());
        EXPECT_EQ('}', rules.back());
        EXPECT_EQ(std::string::npos, rules.find("Missing Region"));
    }
}
