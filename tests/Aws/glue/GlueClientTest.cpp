/*
 * Runs the Glue client against the emulator and checks the parsed outcomes and, for several calls,
 * the request as the emulator journalled it. The fixture posts one catalog before each test, and
 * the expected names, counts and pages all follow from it. Client() builds a new client for each
 * call, so what must last between calls, such as a page token, is carried in the request object.
 * Journal() is read after the calls it is to show.
 */
#include "Aws/EmulatorJournal.h"

#include <aws/core/client/DefaultRetryStrategy.h>
#include <aws/glue/GlueClient.h>

#include <gtest/gtest.h>

namespace
{
    using namespace Aws::Glue;
    using namespace Aws::Glue::Model;
    using VireoTest::Header;
    using VireoTest::PostControl;

    class AwsGlueClient : public VireoTest::EmulatorTest
    {
    protected:
        void SetUp() override
        {
            EmulatorTest::SetUp();
            // Databases d1 to d3 are empty; d4 holds t1 with two columns and two partition keys,
            // and t2 and t3 with one column each. A column is given as name, type and comment. The
            // database "default" is not posted, yet the paging test expects it in front of these
            // four.
            PostControl(Emulator(), "/catalog",
                        R"({"catalogs":{"AwsDataCatalog":{"databases":{"d1":{},"d2":{},"d3":{},"d4":{"tables":{)"
                        R"("t1":{"columns":[["a","int","first"],["b","string",""]],)"
                        R"("partitionKeys":[["p","string","part"],["q","int",""]]},)"
                        R"("t2":{"columns":[["c","int",""]]},"t3":{"columns":[["c","int",""]]}}}}}}})");
        }

        GlueClient Client()
        {
            Aws::Client::ClientConfiguration configuration;
            configuration.region = "us-east-1";
            configuration.caFile = Emulator().CaFile();
            // The TLS handshake counts against the connect time-out; under qemu on a
            // loaded machine it can take longer than the default second.
            configuration.connectTimeoutMs = 20000;
            configuration.endpointOverride = Emulator().Url("api");
            // No retries: a failure is reported as it first came, and the number of journal
            // entries equals the number of calls made.
            configuration.retryStrategy = std::make_shared<Aws::Client::DefaultRetryStrategy>(0, 0);
            return GlueClient(std::make_shared<Aws::Auth::SimpleAWSCredentialsProvider>(VireoTest::EmulatorKeyId,
                                                                                       VireoTest::EmulatorSecret),
                              configuration);
        }

        rapidjson::Document Journal(const std::string& in_operation)
        {
            // The journal knows an operation by its service too: GetTable is looked up as
            // "Glue.GetTable".
            return VireoTest::Journal(Emulator(), "Glue." + in_operation);
        }
    };

    TEST_F(AwsGlueClient, DatabasesAndTablesPageByTokens)
    {
        std::vector<std::string> names;
        GetDatabasesRequest request;
        request.SetMaxResults(2);
        // Five databases at two a page take three rounds (2, 2, 1). The limit of ten ends the loop
        // even if tokens kept coming; the comparison of the names then fails instead of the test
        // hanging.
        for (int page = 0; page < 10; ++page)
        {
            const auto outcome = Client().GetDatabases(request);
            ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
            EXPECT_LE(outcome.GetResult().GetDatabaseList().size(), 2U);
            for (const auto& database : outcome.GetResult().GetDatabaseList())
                names.push_back(database.GetName());
            // The missing token marks the last page, not a short or empty list.
            if (!outcome.GetResult().NextTokenHasBeenSet())
                break;
            request.SetNextToken(outcome.GetResult().GetNextToken());
        }
        EXPECT_EQ((std::vector<std::string>{"default", "d1", "d2", "d3", "d4"}), names);
        const auto calls = Journal("GetDatabases");
        ASSERT_EQ(3U, calls["entries"].Size());
        const auto& first = calls["entries"][0];
        EXPECT_STREQ(R"({"MaxResults":2})", first["body"].GetString());
        EXPECT_EQ("AWSGlue.GetDatabases", Header(first, "X-Amz-Target"));
        EXPECT_EQ("application/x-amz-json-1.1", Header(first, "Content-Type"));
        // The credential scope of the signature names the region and the service the request was
        // signed for.
        EXPECT_NE(std::string::npos, Header(first, "Authorization").find("/us-east-1/glue/aws4_request"));
        EXPECT_TRUE(first["refusal"].IsNull());
        // rfind from position 0 is a test for a prefix. The token is the emulator's own text, so
        // the body is compared only up to where its value begins.
        EXPECT_EQ(0U, std::string(calls["entries"][1]["body"].GetString()).rfind(R"({"MaxResults":2,"NextToken":")", 0));

        GetTablesRequest tables;
        tables.SetDatabaseName("d4");
        tables.SetMaxResults(2);
        auto outcome = Client().GetTables(tables);
        ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
        ASSERT_EQ(2U, outcome.GetResult().GetTableList().size());
        EXPECT_EQ("t1", outcome.GetResult().GetTableList()[0].GetName());
        // The same request goes out again with the token added, so database and page size stay as
        // they were: t1 and t2 come first, then t3 alone.
        tables.SetNextToken(outcome.GetResult().GetNextToken());
        outcome = Client().GetTables(tables);
        ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
        ASSERT_EQ(1U, outcome.GetResult().GetTableList().size());
        EXPECT_EQ("t3", outcome.GetResult().GetTableList()[0].GetName());
        EXPECT_FALSE(outcome.GetResult().NextTokenHasBeenSet());
    }

    TEST_F(AwsGlueClient, TableColumnsThenPartitionKeysAndImportStatus)
    {
        const auto outcome = Client().GetTable(GetTableRequest().WithDatabaseName("d4").WithName("t1"));
        ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
        EXPECT_STREQ(R"({"DatabaseName":"d4","Name":"t1"})", Journal("GetTable")["entries"][0]["body"].GetString());
        // A reference into outcome, as is columns below; outcome must outlive both.
        const Table& table = outcome.GetResult().GetTable();
        const auto& columns = table.GetStorageDescriptor().GetColumns();
        ASSERT_EQ(2U, columns.size());
        EXPECT_EQ("a", columns[0].GetName());
        EXPECT_EQ("int", columns[0].GetType());
        EXPECT_EQ("first", columns[0].GetComment());
        EXPECT_EQ("b", columns[1].GetName());
        // Partition keys come in a list of their own and are not appended to the columns, hence
        // two and two rather than four.
        ASSERT_EQ(2U, table.GetPartitionKeys().size());
        EXPECT_EQ("p", table.GetPartitionKeys()[0].GetName());
        EXPECT_EQ("part", table.GetPartitionKeys()[0].GetComment());
        EXPECT_EQ("q", table.GetPartitionKeys()[1].GetName());

        // Both values are tried, since a client that ignored the answer and returned a fixed value
        // would pass one of the rounds.
        for (const bool completed : {true, false})
        {
            SCOPED_TRACE(completed);
            PostControl(Emulator(), "/faults",
                        std::string(R"({"knobs":{"importCompleted":)") + (completed ? "true" : "false") + "}}");
            const auto status = Client().GetCatalogImportStatus(GetCatalogImportStatusRequest());
            ASSERT_TRUE(status.IsSuccess()) << status.GetError().GetMessage();
            EXPECT_TRUE(status.GetResult().ImportStatusHasBeenSet());
            EXPECT_EQ(completed, status.GetResult().GetImportStatus().GetImportCompleted());
        }
        // A request with no member set still has a body, the empty JSON object.
        EXPECT_STREQ("{}", Journal("GetCatalogImportStatus")["entries"][0]["body"].GetString());
    }

    TEST_F(AwsGlueClient, NotFoundIsTheServiceError)
    {
        const auto outcome = Client().GetTable(GetTableRequest().WithDatabaseName("d4").WithName("none"));
        ASSERT_FALSE(outcome.IsSuccess());
        EXPECT_EQ(GlueErrors::ENTITY_NOT_FOUND, outcome.GetError().GetErrorType());
        // Pins the number as well as the name, so that inserting or reordering enumerators shows
        // up here.
        EXPECT_EQ(129, static_cast<int>(outcome.GetError().GetErrorType()));
        EXPECT_EQ("EntityNotFoundException", outcome.GetError().GetExceptionName());
        EXPECT_EQ("Table none not found.", outcome.GetError().GetMessage());
        EXPECT_EQ(400, static_cast<int>(outcome.GetError().GetResponseCode()));
        EXPECT_FALSE(outcome.GetError().ShouldRetry());

        // A missing database gives the same error type as a missing table.
        const auto database = Client().GetTables(GetTablesRequest().WithDatabaseName("absent"));
        ASSERT_FALSE(database.IsSuccess());
        EXPECT_EQ(GlueErrors::ENTITY_NOT_FOUND, database.GetError().GetErrorType());

        // These names are put to the mapper directly, without a call, to check which errors count
        // as retryable and which number a name maps to.
        EXPECT_TRUE(GlueErrorMapper::GetErrorForName("InternalServiceException").ShouldRetry());
        EXPECT_TRUE(GlueErrorMapper::GetErrorForName("OperationTimeoutException").ShouldRetry());
        EXPECT_EQ(131, static_cast<int>(GlueErrorMapper::GetErrorForName("InvalidInputException").GetErrorType()));
    }
}
