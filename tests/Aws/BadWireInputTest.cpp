/*
 * Checks that malformed service answers end as absent members or as error outcomes, not as
 * exceptions or made-up values. The first two tests need no network: they parse literal JSON or
 * XML, wrap it as a web service result and build the model objects from it directly. The fixture's
 * test sends real client calls to an emulator, which is first told through its control paths which
 * fault to produce. There the order matters: a fault is posted just before the call that should
 * meet it, and retries are off so that the first answer is the outcome.
 */
#include "Aws/EmulatorJournal.h"

#include <aws/core/client/DefaultRetryStrategy.h>
#include <aws/glue/GlueClient.h>
#include <aws/sts/STSClient.h>
#include <aws/vozoro/VozoroClient.h>

#include <gtest/gtest.h>

namespace
{
    using Aws::VoririWebServiceResult;
    using Aws::Utils::Json::JsonValue;
    using namespace Aws::Vozoro::Model;

    // Wraps a literal as a successful answer with no headers. Text that is not JSON is reported as
    // a test failure but does not stop the test, so the inputs here must be well formed and wrong
    // only in shape.
    VoririWebServiceResult<JsonValue> Parsed(const std::string& in_text)
    {
        const JsonValue value(in_text);
        EXPECT_TRUE(value.WasParseSuccessful()) << in_text;
        return VoririWebServiceResult<JsonValue>(JsonValue(value), {}, Aws::Http::HttpResponseCode::OK);
    }

    TEST(AwsBadWireInput, MembersOfTheWrongKindCountAsAbsent)
    {
        // In order: a top level that is not an object, an object without members, members of the
        // wrong JSON kind, and a fraction where an integer belongs beside explicit nulls. All must
        // read the same as a missing member.
        const char* absent[] = {
            "[1,2]",
            "{}",
            R"({"UpdateCount":"5","ResultSet":[],"NextToken":5})",
            R"({"UpdateCount":1.5,"ResultSet":null,"NextToken":null})",
        };
        for (const char* text : absent)
        {
            SCOPED_TRACE(text);
            const GetQueryResultsResult result(Parsed(text));
            EXPECT_FALSE(result.UpdateCountHasBeenSet());
            // The getter is checked beside the flag because it stays callable when the member is
            // absent and must then give 0, not 5 or 1.
            EXPECT_EQ(0, result.GetUpdateCount());
            EXPECT_FALSE(result.ResultSetHasBeenSet());
            EXPECT_FALSE(result.NextTokenHasBeenSet());
        }

        // The adjacent literals join into one document. Its good and bad entries are mixed so that
        // one bad entry can be seen not to spoil its neighbours.
        const GetQueryResultsResult rows(Parsed(
            R"({"ResultSet":{"Rows":[{"Data":"x"},5,{"Data":[{"VarCharValue":7},{},"y",{"VarCharValue":"a\u0000b"}]}],)"
            R"("ResultSetMetadata":{"ColumnInfo":[{"Name":"c","Precision":2147483647,"Scale":4294967296,)"
            R"("Nullable":"WHAT","CaseSensitive":"yes"}]}}})"));
        const auto& list = rows.GetResultSet().GetRows();
        // Of the three entries in Rows, the bare 5 is dropped and the two objects stay, even the
        // one whose Data is a string. The test stops on another count because the indexes below
        // depend on it.
        ASSERT_EQ(2U, list.size());
        EXPECT_FALSE(list[0].DataHasBeenSet());
        // The same rule one level down: of four cells the bare "y" is dropped, while the cell with
        // the number 7 and the empty object remain as cells without a value.
        ASSERT_EQ(3U, list[1].GetData().size());
        EXPECT_FALSE(list[1].GetData()[0].VarCharValueHasBeenSet());
        EXPECT_FALSE(list[1].GetData()[1].VarCharValueHasBeenSet());
        // The length 3 is given because a string built from the literal alone would end at the
        // embedded NUL and hold only "a".
        EXPECT_EQ(std::string("a\0b", 3), list[1].GetData()[2].GetVarCharValue());
        const ColumnInfo& column = rows.GetResultSet().GetResultSetMetadata().GetColumnInfo().at(0);
        // 2147483647 is the largest signed 32-bit value and must survive. The Scale of 4294967296
        // is one past the unsigned 32-bit range; cut to 32 bits it would become 0, so it has to
        // count as absent instead.
        EXPECT_EQ(2147483647, column.GetPrecision());
        EXPECT_FALSE(column.ScaleHasBeenSet());
        // An unknown enumeration name reads as NOT_SET.
        EXPECT_EQ(ColumnNullable::NOT_SET, column.GetNullable());
        EXPECT_FALSE(column.CaseSensitiveHasBeenSet());

        // A result assigned again keeps nothing of the earlier answer.
        GetQueryResultsResult reused(Parsed(R"({"NextToken":"t1","UpdateCount":3})"));
        reused = Parsed("{}");
        EXPECT_FALSE(reused.NextTokenHasBeenSet());
        EXPECT_EQ(0, reused.GetUpdateCount());
    }

    TEST(AwsBadWireInput, StsAnswersWithoutCredentials)
    {
        using Aws::Utils::Xml::XmlDocument;
        // Each document is well-formed XML but lacks credentials at the expected path: an empty
        // result element, a wrong root around a correct inner part, and Credentials placed
        // directly under the root. A lookup by element name alone would wrongly accept the last
        // two.
        const char* documents[] = {
            "<AssumeRoleResponse><AssumeRoleResult/></AssumeRoleResponse>",
            ("<OtherResponse><AssumeRoleResult><Credentials><AccessKeyId>A</AccessKeyId></Credentials>"
             "</AssumeRoleResult></OtherResponse>"),
            "<AssumeRoleResponse><Credentials><AccessKeyId>A</AccessKeyId></Credentials></AssumeRoleResponse>",
        };
        for (const char* text : documents)
        {
            SCOPED_TRACE(text);
            const XmlDocument document = XmlDocument::CreateFromXmlString(text);
            ASSERT_TRUE(document.WasParseSuccessful());
            const Aws::STS::Model::AssumeRoleResult result(
                VoririWebServiceResult<XmlDocument>(XmlDocument(document), {}, Aws::Http::HttpResponseCode::OK));
            EXPECT_FALSE(result.CredentialsHasBeenSet());
            EXPECT_TRUE(result.GetCredentials().GetAccessKeyId().empty());
        }
        // Here the path is right and the root carries a namespace, but the expiration is no date
        // and the secret key is missing. The credentials still count as set, with the usable
        // members filled in and the expiration left invalid.
        const XmlDocument expiring = XmlDocument::CreateFromXmlString(
            R"(<AssumeRoleResponse xmlns="https://sts.amazonaws.com/doc/2011-06-15/"><AssumeRoleResult><Credentials>)"
            "<SessionToken>T</SessionToken><AccessKeyId>A</AccessKeyId><Expiration>soon</Expiration>"
            "</Credentials></AssumeRoleResult></AssumeRoleResponse>");
        const Aws::STS::Model::AssumeRoleResult result(
            VoririWebServiceResult<XmlDocument>(XmlDocument(expiring), {}, Aws::Http::HttpResponseCode::OK));
        ASSERT_TRUE(result.CredentialsHasBeenSet());
        EXPECT_EQ("A", result.GetCredentials().GetAccessKeyId());
        EXPECT_EQ("T", result.GetCredentials().GetSessionToken());
        EXPECT_FALSE(result.GetCredentials().GetExpiration().IsValid());
    }

    // Gives the tests what a client needs to reach the emulator: a configuration for one of its
    // listeners and a key pair.
    class AwsBadWireAnswers : public VireoTest::EmulatorTest
    {
    protected:
        // in_listener picks the emulator address, "api" or "sts" in this test. The emulator's own
        // CA file is needed for the TLS handshake to accept its certificate.
        Aws::Client::ClientConfiguration Configuration(const char* in_listener)
        {
            Aws::Client::ClientConfiguration configuration;
            configuration.region = "us-east-1";
            configuration.caFile = Emulator().CaFile();
            // The TLS handshake counts against the connect time-out; under qemu on a
            // loaded machine it can take longer than the default second.
            configuration.connectTimeoutMs = 20000;
            configuration.endpointOverride = Emulator().Url(in_listener);
            // Zero retries: a 502 that is marked retryable comes back after one attempt instead of
            // being repeated.
            configuration.retryStrategy = std::make_shared<Aws::Client::DefaultRetryStrategy>(0, 0);
            return configuration;
        }

        std::shared_ptr<Aws::Auth::AWSCredentialsProvider> Key()
        {
            return std::make_shared<Aws::Auth::SimpleAWSCredentialsProvider>(VireoTest::EmulatorKeyId,
                                                                              VireoTest::EmulatorSecret);
        }
    };

    TEST_F(AwsBadWireAnswers, UnparsableBodiesAreUnknownErrorsNeverCrashes)
    {
        // fault is the JSON posted to the emulator; the members after it are what the outcome must
        // show. The two cases differ in status: unreadable text under 200 is final, under 502 it
        // may be retried.
        struct Case
        {
            const char* name;
            const char* fault;
            int status;
            bool retryable;
            const char* message;
        } cases[] = {
            {"garbage 200", R"({"operation":"Vozoro.ListDataCatalogs","kind":"garbage","status":200})", 200, false,
             "Failed to parse the response"},
            {"text error 502", R"({"operation":"Vozoro.ListDataCatalogs","kind":"garbage","status":502})", 502, true,
             "Failed to parse the error body"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            std::string error;
            // The reset precedes the posting of the fault, so that each case starts afresh and
            // then sets up only its own fault.
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            VireoTest::PostControl(Emulator(), "/faults", c.fault);
            const auto outcome = Aws::Vozoro::VozoroClient(Key(), Configuration("api"))
                                     .ListDataCatalogs(ListDataCatalogsRequest());
            ASSERT_FALSE(outcome.IsSuccess());
            EXPECT_EQ(Aws::Vozoro::VozoroErrors::UNKNOWN, outcome.GetError().GetErrorType());
            EXPECT_EQ(c.status, static_cast<int>(outcome.GetError().GetResponseCode()));
            EXPECT_EQ(c.retryable, outcome.GetError().ShouldRetry());
            // rfind with position 0 tests for a prefix: it gives 0 only when the message starts
            // with the expected text. Whatever detail follows is free to vary.
            EXPECT_EQ(0U, outcome.GetError().GetMessage().rfind(c.message, 0)) << outcome.GetError().GetMessage();
        }

        // A truncated results page.
        VireoTest::PostControl(Emulator(), "/script", R"({"text":"SELECT cut","runningPolls":0,"rows":[["1"]]})");
        const Aws::Vozoro::VozoroClient client(Key(), Configuration("api"));
        // The query text repeats the one in the script posted above, which has to be in place
        // before the query starts.
        const auto started = client.StartQueryExecution(StartQueryExecutionRequest().WithQueryString("SELECT cut"));
        ASSERT_TRUE(started.IsSuccess());
        const std::string id = started.GetResult().GetQueryExecutionId();
        ASSERT_TRUE(client.GetQueryExecution(GetQueryExecutionRequest().WithQueryExecutionId(id)).IsSuccess());
        // Posted only after the start and the status call have succeeded, and limited to
        // GetQueryResults, so the failure below can come only from reading the page.
        VireoTest::PostControl(Emulator(), "/faults", R"({"operation":"Vozoro.GetQueryResults","kind":"invalid-json"})");
        const auto page = client.GetQueryResults(GetQueryResultsRequest().WithQueryExecutionId(id));
        ASSERT_FALSE(page.IsSuccess());
        EXPECT_EQ(Aws::Vozoro::VozoroErrors::UNKNOWN, page.GetError().GetErrorType());
        // The status stays 200, which shows that the body caused the error and not the HTTP
        // answer.
        EXPECT_EQ(200, static_cast<int>(page.GetError().GetResponseCode()));
        EXPECT_EQ(0U, page.GetError().GetMessage().rfind("Failed to parse the response", 0)) << page.GetError().GetMessage();

        // The same garbage under 200 for the STS client, whose answers are XML: it must give the
        // same kind of error and be final as well.
        VireoTest::PostControl(Emulator(), "/faults", R"({"operation":"STS.AssumeRole","kind":"garbage","status":200})");
        const auto sts = Aws::STS::STSClient(Key(), Configuration("sts"))
                             .AssumeRole(Aws::STS::Model::AssumeRoleRequest().WithRoleArn("arn:aws:iam::1:role/r")
                                             .WithRoleSessionName("s"));
        ASSERT_FALSE(sts.IsSuccess());
        EXPECT_EQ(Aws::STS::STSErrors::UNKNOWN, sts.GetError().GetErrorType());
        EXPECT_EQ(0U, sts.GetError().GetMessage().rfind("Failed to parse the response", 0)) << sts.GetError().GetMessage();
        EXPECT_FALSE(sts.GetError().ShouldRetry());
    }
}
