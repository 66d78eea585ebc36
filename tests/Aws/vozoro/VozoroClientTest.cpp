/*
 * Runs the Vozoro client against an emulator and checks both sides of the exchange: the requests
 * as the emulator journals them, and the results or errors the client makes from the replies. The
 * fixture supplies the configuration, signed clients and helpers that script a query, start it,
 * poll it and read the journal. A script has to be posted before the query with the same text is
 * started. The journal counts are absolute, so they rely on a test beginning with an empty journal
 * and on the client not retrying. For the same reason a body is checked through OnlyBody before
 * the same operation is called again.
 */
#include "Aws/EmulatorJournal.h"
#include "Aws/ScopedEnvironment.h"

#include <aws/core/client/DefaultRetryStrategy.h>
#include <aws/vozoro/VozoroClient.h>

#include <gtest/gtest.h>

#include <set>

namespace
{
    using namespace Aws::Vozoro;
    using namespace Aws::Vozoro::Model;
    using VireoTest::Header;
    using VireoTest::PostControl;

    // Exposes the raw path the driver's own client takes for result pages.
    class RawVozoroClient : public VozoroClient
    {
    public:
        using VozoroClient::VozoroClient;

        // Hands back the HTTP response itself instead of a parsed GetQueryResultsResult, so a test
        // can look at status, headers and body. AttemptExhaustively is not public in the client,
        // which is why this goes through a derived class.
        Aws::Client::HttpResponseOutcome RawGetQueryResults(const std::string& in_uri,
                                                            const GetQueryResultsRequest& in_request) const
        {
            // The caller gives the full URI here, so the endpoint rules tested at the end of the
            // file play no part. The request object still supplies body and headers, and the SigV4
            // signer adds the Authorization header.
            return AttemptExhaustively(Aws::Http::URI(in_uri), in_request, Aws::Http::HttpMethod::HTTP_POST,
                                       Aws::Auth::SIGV4_SIGNER);
        }
    };

    // Shared ground for the tests below. It keeps no state of its own: configuration and client
    // are built anew at each call, and what persists between calls within a test lives in the
    // emulator.
    class AwsVozoroClient : public VireoTest::EmulatorTest
    {
    protected:
        // Baseline that reaches the emulator. It is returned by value, so a test can change
        // region, FIPS or endpoint on its copy without affecting later clients.
        Aws::Client::ClientConfiguration Configuration()
        {
            Aws::Client::ClientConfiguration configuration;
            configuration.region = "us-east-1";
            // The emulator is reached over TLS, so the client has to be given the CA file that
            // vouches for its certificate.
            configuration.caFile = Emulator().CaFile();
            // The TLS handshake counts against the connect time-out; under qemu on a
            // loaded machine it can take longer than the default second.
            configuration.connectTimeoutMs = 20000;
            configuration.endpointOverride = Emulator().Url("api");
            // Zero retries: a failing call reaches the emulator once and its error comes back at
            // once. With retries, one call could leave several journal entries and break the exact
            // counts.
            configuration.retryStrategy = std::make_shared<Aws::Client::DefaultRetryStrategy>(0, 0);
            return configuration;
        }

        // Builds a new client for each call, signed with the key the emulator knows. Callers use
        // it as a temporary within one statement, which works because the outcome owns its data
        // and does not point back into the client.
        RawVozoroClient Client()
        {
            return RawVozoroClient(std::make_shared<Aws::Auth::SimpleAWSCredentialsProvider>(
                                       VireoTest::EmulatorKeyId, VireoTest::EmulatorSecret),
                                   Configuration());
        }

        // Takes the bare operation name and adds the service prefix, so "GetQueryResults" reads
        // the entries of "Vozoro.GetQueryResults". The returned document is a snapshot; calls made
        // later need another read.
        rapidjson::Document Journal(const std::string& in_operation)
        {
            return VireoTest::Journal(Emulator(), "Vozoro." + in_operation);
        }

        // The one journal entry of the operation, checked for the JSON 1.1 form.
        std::string OnlyBody(const std::string& in_operation)
        {
            const rapidjson::Document journal = Journal(in_operation);
            // Guards the index below, since element 0 of an empty array must not be touched.
            // ADD_FAILURE is used because the ASSERT macros return without a value and do not
            // compile in a function returning a string. The empty string then also fails the
            // caller's comparison with the expected body.
            if (journal["entries"].Size() != 1U)
            {
                ADD_FAILURE() << in_operation << ": " << journal["entries"].Size() << " calls";
                return "";
            }
            const rapidjson::Value& entry = journal["entries"][0];
            EXPECT_EQ("VoririVozoro." + in_operation, Header(entry, "X-Amz-Target"));
            EXPECT_EQ("application/x-amz-json-1.1", Header(entry, "Content-Type"));
            // The credential scope of a SigV4 signature names region and service, so this shows
            // the request was signed for us-east-1 and vozoro. The date before them changes and is
            // left out of the match.
            EXPECT_NE(std::string::npos, Header(entry, "Authorization").find("/us-east-1/vozoro/aws4_request"));
            EXPECT_STREQ(VireoTest::EmulatorKeyId, entry["accessKey"].GetString());
            // The streamed message is evaluated only when the check fails, so GetString is not
            // called on a null refusal.
            EXPECT_TRUE(entry["refusal"].IsNull()) << entry["refusal"].GetString();
            return entry["body"].GetString();
        }

        // Registers how the emulator is to treat a query text, then starts a query with exactly
        // that text and returns its id. A failed start is reported without ending the test, so the
        // caller goes on with whatever id the result holds.
        std::string StartScripted(const std::string& in_script)
        {
            PostControl(Emulator(), "/script", in_script);
            rapidjson::Document script;
            // The text is read back out of the script, so the two cannot drift apart. A script
            // must therefore be a JSON object with a string member "text".
            script.Parse(in_script.c_str());
            StartQueryExecutionRequest request;
            request.SetQueryString(script["text"].GetString());
            const auto outcome = Client().StartQueryExecution(request);
            EXPECT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
            return outcome.GetResult().GetQueryExecutionId();
        }

        // Started and polled until it succeeded.
        std::string Finished(const std::string& in_script)
        {
            const std::string id = StartScripted(in_script);
            // Five polls without a pause are enough because the callers script runningPolls as 0.
            // A script that stays queued or running for five polls or more ends in the failure
            // below, and so does one that ends as FAILED or CANCELLED.
            for (int poll = 0; poll < 5; ++poll)
            {
                // A failed poll is not reported by itself; it uses up one of the five tries.
                const auto outcome = Client().GetQueryExecution(GetQueryExecutionRequest().WithQueryExecutionId(id));
                if (outcome.IsSuccess() &&
                    outcome.GetResult().GetQueryExecution().GetStatus().GetState() == QueryExecutionState::SUCCEEDED)
                {
                    return id;
                }
            }
            // The failure is recorded but the id is still returned, so the test continues and its
            // later checks may fail as well.
            ADD_FAILURE() << "never finished: " << in_script;
            return id;
        }
    };

    TEST_F(AwsVozoroClient, StartSendsOnlySetMembersAndAFreshTokenEachTime)
    {
        StartQueryExecutionRequest request;
        request.SetQueryString("SELECT 1");
        request.SetQueryExecutionContext(QueryExecutionContext().WithDatabase("default"));
        request.SetWorkGroup("primary");
        request.SetResultReuseConfiguration(ResultReuseConfiguration().WithResultReuseByAgeConfiguration(
            ResultReuseByAgeConfiguration().WithEnabled(true).WithMaxAgeInMinutes(60)));
        // The token exists as soon as the request is constructed, with no setter called. It is
        // read before sending so that the exact expected body can be put together around it.
        const std::string token = request.GetClientRequestToken();
        ASSERT_TRUE(request.ClientRequestTokenHasBeenSet());
        const auto outcome = Client().StartQueryExecution(request);
        ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
        EXPECT_FALSE(outcome.GetResult().GetQueryExecutionId().empty());
        // The whole body is compared as text, so the order of members counts, and a member sent
        // without having been set, such as ResultConfiguration, would fail the test. This must
        // stay ahead of the second start below, because OnlyBody accepts one entry.
        EXPECT_EQ(R"({"QueryString":"SELECT 1","ClientRequestToken":")" + token +
                      R"(","QueryExecutionContext":{"Database":"default"},"WorkGroup":"primary",)"
                      R"("ResultReuseConfiguration":{"ResultReuseByAgeConfiguration":{"Enabled":true,"MaxAgeInMinutes":60}}})",
                  OnlyBody("StartQueryExecution"));

        std::set<std::string> tokens;
        for (int i = 0; i < 2; ++i)
        {
            const std::string fresh = StartQueryExecutionRequest().GetClientRequestToken();
            // A UUID in text form has 36 characters grouped 8-4-4-4-12. Index 14 is the first
            // character of the third group, which holds the version: 4 stands for a random UUID.
            EXPECT_EQ(36U, fresh.size());
            EXPECT_EQ('4', fresh[14]);
            tokens.insert(fresh);
        }
        tokens.insert(token);
        // Two fresh tokens plus the one already sent make three distinct entries; a repeated token
        // would collapse in the set and leave fewer.
        EXPECT_EQ(3U, tokens.size());

        // A token and encryption block the emulator checks.
        StartQueryExecutionRequest encrypted;
        encrypted.SetQueryString("SELECT 2");
        encrypted.SetResultConfiguration(ResultConfiguration().WithOutputLocation("s3://bucket/out/").WithEncryptionConfiguration(
            EncryptionConfiguration().WithEncryptionOption(EncryptionOption::SSE_KMS).WithKmsKey("key-1")));
        const auto started = Client().StartQueryExecution(encrypted);
        ASSERT_TRUE(started.IsSuccess()) << started.GetError().GetMessage();
        const auto starts = Journal("StartQueryExecution");
        // The journal now holds both starts in call order, so index 1 is the encrypted request.
        ASSERT_EQ(2U, starts["entries"].Size());
        // A fragment is matched here rather than the full body, which also carries this request's
        // own generated token.
        EXPECT_NE(std::string::npos,
                  std::string(starts["entries"][1]["body"].GetString())
                      .find(R"("ResultConfiguration":{"OutputLocation":"s3://bucket/out/",)"
                            R"("EncryptionConfiguration":{"EncryptionOption":"SSE_KMS","KmsKey":"key-1"}})"));
    }

    TEST_F(AwsVozoroClient, ExecutionStatesReasonAndReuseFlag)
    {
        // One row gives the script to post and what a single GetQueryExecution must then report.
        // An empty reason expects the getter to return an empty string when the script names none.
        struct Case
        {
            const char* script;
            QueryExecutionState state;
            const char* reason;
            bool reused;
        } cases[] = {
            {R"({"text":"SELECT 'q'","queuedPolls":3})", QueryExecutionState::QUEUED, "", false},
            {R"({"text":"SELECT 'r'","runningPolls":3})", QueryExecutionState::RUNNING, "", false},
            {R"({"text":"SELECT 's'","runningPolls":0,"reused":true})", QueryExecutionState::SUCCEEDED, "", true},
            {R"({"text":"SELECT 'f'","runningPolls":0,"state":"FAILED","reason":"SYNTAX_ERROR: line 1"})",
             QueryExecutionState::FAILED, "SYNTAX_ERROR: line 1", false},
            {R"({"text":"SELECT 'c'","runningPolls":0,"state":"CANCELLED"})", QueryExecutionState::CANCELLED, "",
             false},
        };
        for (const Case& c : cases)
        {
            // Names the script in failure messages, since all rows share the same check lines.
            SCOPED_TRACE(c.script);
            const std::string id = StartScripted(c.script);
            const auto outcome = Client().GetQueryExecution(GetQueryExecutionRequest().WithQueryExecutionId(id));
            ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
            // A reference into the outcome, valid as long as outcome lives, here until the end of
            // the loop pass.
            const QueryExecution& execution = outcome.GetResult().GetQueryExecution();
            EXPECT_EQ(id, execution.GetQueryExecutionId());
            EXPECT_EQ(c.state, execution.GetStatus().GetState());
            EXPECT_EQ(c.reason, execution.GetStatus().GetStateChangeReason());
            EXPECT_EQ(c.reused, execution.GetStatistics().GetResultReuseInformation().GetReusedPreviousResult());
        }
        EXPECT_EQ(R"({"QueryExecutionId":"x"})",
                  GetQueryExecutionRequest().WithQueryExecutionId("x").SerializePayload());
        // A state name the client does not know, or an empty one, maps to NOT_SET rather than to a
        // real state, so a caller has to expect that value.
        EXPECT_EQ(QueryExecutionState::NOT_SET, QueryExecutionStateMapper::GetQueryExecutionStateForName("PAUSED"));
        EXPECT_EQ(QueryExecutionState::NOT_SET, QueryExecutionStateMapper::GetQueryExecutionStateForName(""));
        EXPECT_EQ(ColumnNullable::NULLABLE, ColumnNullableMapper::GetColumnNullableForName("NULLABLE"));
        EXPECT_EQ("CSE_KMS", EncryptionOptionMapper::GetNameForEncryptionOption(EncryptionOption::CSE_KMS));
    }

    TEST_F(AwsVozoroClient, ResultPagesNullsTokensAndLargeUpdateCount)
    {
        // Three data rows at a page size of two give two pages. The first column has a null, an
        // empty string and a plain value, and the second has a label that differs from its name,
        // so that neither pair can be mixed up unnoticed.
        const std::string id = Finished(
            R"({"text":"SELECT rows","runningPolls":0,"pageSize":2,)"
            R"("columns":[{"name":"a","type":"varchar"},{"name":"b","type":"integer","label":"B"}],)"
            R"("rows":[[null,"1"],["","2"],["x","3"]]})");
        GetQueryResultsRequest request;
        request.SetQueryExecutionId(id);
        request.SetMaxResults(2);
        auto outcome = Client().GetQueryResults(request);
        ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
        // Page, and first and columns taken from it, refer into outcome. They must not be used
        // once outcome is assigned the second page below.
        const ResultSet& page = outcome.GetResult().GetResultSet();
        ASSERT_EQ(3U, page.GetRows().size());
        // The label row first, then two data rows: {} is NULL, "" is set.
        EXPECT_EQ("a", page.GetRows()[0].GetData()[0].GetVarCharValue());
        const Row& first = page.GetRows()[1];
        ASSERT_EQ(2U, first.GetData().size());
        EXPECT_FALSE(first.GetData()[0].VarCharValueHasBeenSet());
        EXPECT_EQ("1", first.GetData()[1].GetVarCharValue());
        EXPECT_TRUE(page.GetRows()[2].GetData()[0].VarCharValueHasBeenSet());
        EXPECT_EQ("", page.GetRows()[2].GetData()[0].GetVarCharValue());
        const auto& columns = page.GetResultSetMetadata().GetColumnInfo();
        ASSERT_EQ(2U, columns.size());
        EXPECT_EQ("b", columns[1].GetName());
        EXPECT_EQ("B", columns[1].GetLabel());
        EXPECT_EQ("integer", columns[1].GetType());
        // The update count reads 0 for this SELECT.
        EXPECT_EQ(0, outcome.GetResult().GetUpdateCount());
        ASSERT_TRUE(outcome.GetResult().NextTokenHasBeenSet());

        // The same request is used again with just the token added, so id and page size stay as
        // they were. The token must be taken before outcome is overwritten.
        request.SetNextToken(outcome.GetResult().GetNextToken());
        outcome = Client().GetQueryResults(request);
        ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
        // The label row is not repeated: the second page holds just the third data row, "x" and
        // "3".
        ASSERT_EQ(1U, outcome.GetResult().GetResultSet().GetRows().size());
        EXPECT_EQ("x", outcome.GetResult().GetResultSet().GetRows()[0].GetData()[0].GetVarCharValue());
        // A token that was never set marks the last page, which is the condition a paging loop
        // stops on.
        EXPECT_FALSE(outcome.GetResult().NextTokenHasBeenSet());
        const auto bodies = Journal("GetQueryResults");
        ASSERT_EQ(2U, bodies["entries"].Size());
        // The first body has no NextToken member at all, since the token was set after that call.
        EXPECT_EQ(R"({"QueryExecutionId":")" + id + R"(","MaxResults":2})",
                  std::string(bodies["entries"][0]["body"].GetString()));

        // 5000000000 is above 4294967295, the largest unsigned 32-bit value. Passing through 32
        // bits anywhere would turn it into 705032704, so the count has to stay 64 bits wide from
        // the JSON to the getter.
        const std::string dml = Finished(R"({"text":"INSERT big","runningPolls":0,"updateCount":5000000000})");
        const auto counted = Client().GetQueryResults(GetQueryResultsRequest().WithQueryExecutionId(dml));
        ASSERT_TRUE(counted.IsSuccess()) << counted.GetError().GetMessage();
        EXPECT_EQ(5000000000LL, counted.GetResult().GetUpdateCount());

        // The driver's raw path: the same headers, body and signature; body,
        // lower-case headers and status untouched.
        auto raw = Client().RawGetQueryResults(Emulator().Url("api") + "/", GetQueryResultsRequest().WithQueryExecutionId(dml));
        ASSERT_TRUE(raw.IsSuccess()) << raw.GetError().GetMessage();
        EXPECT_EQ(200, static_cast<int>(raw.GetResult()->GetResponseCode()));
        EXPECT_EQ("application/x-amz-json-1.1", raw.GetResult()->GetHeaders().at("content-type"));
        std::ostringstream body;
        // Copies the response stream into a string first, because reading consumes the stream and
        // the text is needed both for the search and for parsing.
        body << raw.GetResult()->GetResponseBody().rdbuf();
        EXPECT_NE(std::string::npos, body.str().find("\"UpdateCount\":5000000000"));
        const Aws::Utils::Json::JsonValue parsed(body.str());
        // Builds the typed result by hand from the raw JSON, showing that a body fetched over the
        // raw path parses to the same count as the normal call.
        const GetQueryResultsResult fromRaw(
            Aws::VoririWebServiceResult<Aws::Utils::Json::JsonValue>(Aws::Utils::Json::JsonValue(parsed), {}, Aws::Http::HttpResponseCode::OK));
        EXPECT_EQ(5000000000LL, fromRaw.GetUpdateCount());
        const auto rawCalls = Journal("GetQueryResults");
        // Four calls so far: two pages of the SELECT, then the typed and the raw call for the
        // INSERT. Entries 2 and 3 therefore carry the same request over the two paths and must
        // match.
        ASSERT_EQ(4U, rawCalls["entries"].Size());
        EXPECT_EQ(Header(rawCalls["entries"][2], "X-Amz-Target"), Header(rawCalls["entries"][3], "X-Amz-Target"));
        EXPECT_STREQ(rawCalls["entries"][2]["body"].GetString(), rawCalls["entries"][3]["body"].GetString());
        EXPECT_TRUE(rawCalls["entries"][3]["refusal"].IsNull());

        // A result built from an empty reply still has to be usable: its getters return an empty
        // result set and a zero count, and the HasBeenSet flag tells that apart from a set that
        // was sent.
        const GetQueryResultsResult empty(Aws::VoririWebServiceResult<Aws::Utils::Json::JsonValue>{});
        EXPECT_FALSE(empty.ResultSetHasBeenSet());
        EXPECT_TRUE(empty.GetResultSet().GetRows().empty());
        EXPECT_EQ(0, empty.GetUpdateCount());
    }

    TEST_F(AwsVozoroClient, StopAndPreparedStatements)
    {
        // The query has to be still unfinished when the stop arrives, which rules out the Finished
        // helper here.
        const std::string id = StartScripted(R"({"text":"SELECT slow","runningPolls":"hold"})");
        ASSERT_TRUE(Client().StopQueryExecution(StopQueryExecutionRequest().WithQueryExecutionId(id)).IsSuccess());
        EXPECT_EQ(R"({"QueryExecutionId":")" + id + "\"}", OnlyBody("StopQueryExecution"));

        const auto created = Client().CreatePreparedStatement(
            CreatePreparedStatementRequest().WithStatementName("s1").WithWorkGroup("primary").WithQueryStatement(
                "SELECT ?"));
        ASSERT_TRUE(created.IsSuccess()) << created.GetError().GetMessage();
        EXPECT_EQ(R"({"StatementName":"s1","WorkGroup":"primary","QueryStatement":"SELECT ?"})",
                  OnlyBody("CreatePreparedStatement"));
        // The work group is set to an empty string on purpose. Being set is what counts, not being
        // non-empty, so the body checked below carries "WorkGroup":"" instead of leaving the
        // member out.
        const auto deleted =
            Client().DeletePreparedStatement(DeletePreparedStatementRequest().WithStatementName("s1").WithWorkGroup(""));
        ASSERT_TRUE(deleted.IsSuccess()) << deleted.GetError().GetMessage();
        // Checked before the second delete, which adds another journal entry and would make
        // OnlyBody fail.
        EXPECT_EQ(R"({"StatementName":"s1","WorkGroup":""})", OnlyBody("DeletePreparedStatement"));

        // Deleting it again: the service's not-found name, its message and 400.
        const auto again =
            Client().DeletePreparedStatement(DeletePreparedStatementRequest().WithStatementName("s1").WithWorkGroup(""));
        ASSERT_FALSE(again.IsSuccess());
        EXPECT_EQ(VozoroErrors::RESOURCE_NOT_FOUND, again.GetError().GetErrorType());
        EXPECT_EQ("ResourceNotFoundException", again.GetError().GetExceptionName());
        EXPECT_EQ("Prepared statement s1 was not found.", again.GetError().GetMessage());
        EXPECT_EQ(400, static_cast<int>(again.GetError().GetResponseCode()));
    }

    TEST_F(AwsVozoroClient, MetadataListingsFollowTokensAndErrorsMap)
    {
        // Replaces nothing in the client; it seeds the emulator with databases d1 to d4, of which
        // d4 has two tables. Table t1 has two columns and a partition key, each written as name,
        // type and comment.
        PostControl(Emulator(), "/catalog",
                    R"({"catalogs":{"AwsDataCatalog":{"databases":{"d1":{},"d2":{},"d3":{},"d4":{"tables":{)"
                    R"("t1":{"columns":[["a","int","first"],["b","string",""]],"partitionKeys":[["p","string","part"]]},)"
                    R"("t2":{"columns":[["c","int",""]]}}}}}}})");
        // Two entries per page, so that the database listing cannot fit in one reply and the
        // tokens have to be followed.
        PostControl(Emulator(), "/faults", R"({"knobs":{"metadataPageSize":2}})");

        std::vector<std::string> catalogs;
        ListDataCatalogsRequest catalogRequest;
        // The cap of ten ends the loop even if a token came back with every page; the normal way
        // out is a page without a token.
        for (int page = 0; page < 10; ++page)
        {
            const auto outcome = Client().ListDataCatalogs(catalogRequest);
            ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
            for (const auto& summary : outcome.GetResult().GetDataCatalogsSummary())
                catalogs.push_back(summary.GetCatalogName());
            if (!outcome.GetResult().NextTokenHasBeenSet())
                break;
            catalogRequest.SetNextToken(outcome.GetResult().GetNextToken());
        }
        // Looks for the one catalog the test relies on and leaves room for others in the list.
        EXPECT_NE(catalogs.end(), std::find(catalogs.begin(), catalogs.end(), "AwsDataCatalog"));
        // A request with no member set still sends an empty JSON object, not an empty body. The
        // temporary journal lives until the end of the statement, so the pointer from GetString is
        // valid for the comparison.
        EXPECT_STREQ("{}", Journal("ListDataCatalogs")["entries"][0]["body"].GetString());

        std::vector<std::string> databases;
        ListDatabasesRequest request;
        request.SetCatalogName("AwsDataCatalog");
        for (int page = 0; page < 10; ++page)
        {
            const auto outcome = Client().ListDatabases(request);
            ASSERT_TRUE(outcome.IsSuccess()) << outcome.GetError().GetMessage();
            EXPECT_LE(outcome.GetResult().GetDatabaseList().size(), 2U);
            for (const auto& database : outcome.GetResult().GetDatabaseList())
                databases.push_back(database.GetName());
            if (!outcome.GetResult().NextTokenHasBeenSet())
                break;
            request.SetNextToken(outcome.GetResult().GetNextToken());
        }
        // The seeded "default" and four more: five names in pages of two.
        EXPECT_EQ((std::vector<std::string>{"default", "d1", "d2", "d3", "d4"}), databases);
        // Pages of 2, 2 and 1 make three calls. A fourth would mean the client saw a token on the
        // last page.
        EXPECT_EQ(3U, Journal("ListDatabases")["entries"].Size());

        const auto tables = Client().ListTableMetadata(
            ListTableMetadataRequest().WithCatalogName("AwsDataCatalog").WithDatabaseName("d4"));
        ASSERT_TRUE(tables.IsSuccess()) << tables.GetError().GetMessage();
        ASSERT_EQ(2U, tables.GetResult().GetTableMetadataList().size());
        EXPECT_EQ("t1", tables.GetResult().GetTableMetadataList()[0].GetName());

        const auto table = Client().GetTableMetadata(
            GetTableMetadataRequest().WithCatalogName("AwsDataCatalog").WithDatabaseName("d4").WithTableName("t1"));
        ASSERT_TRUE(table.IsSuccess()) << table.GetError().GetMessage();
        const TableMetadata& metadata = table.GetResult().GetTableMetadata();
        ASSERT_EQ(2U, metadata.GetColumns().size());
        EXPECT_EQ("a", metadata.GetColumns()[0].GetName());
        EXPECT_EQ("int", metadata.GetColumns()[0].GetType());
        EXPECT_EQ("first", metadata.GetColumns()[0].GetComment());
        EXPECT_EQ("b", metadata.GetColumns()[1].GetName());
        // The partition key comes in its own list and is not counted among the two columns above.
        ASSERT_EQ(1U, metadata.GetPartitionKeys().size());
        EXPECT_EQ("p", metadata.GetPartitionKeys()[0].GetName());
        EXPECT_EQ("part", metadata.GetPartitionKeys()[0].GetComment());
        // Read before the lookup of the absent table, which journals a second GetTableMetadata
        // call.
        EXPECT_EQ(R"({"CatalogName":"AwsDataCatalog","DatabaseName":"d4","TableName":"t1"})",
                  OnlyBody("GetTableMetadata"));

        const auto missing = Client().GetTableMetadata(
            GetTableMetadataRequest().WithCatalogName("AwsDataCatalog").WithDatabaseName("d4").WithTableName("none"));
        ASSERT_FALSE(missing.IsSuccess());
        // An absent table comes back as a metadata error, unlike the absent prepared statement
        // above, which has a not-found type of its own. Code that handles missing objects has to
        // know both.
        EXPECT_EQ(VozoroErrors::METADATA, missing.GetError().GetErrorType());
        EXPECT_EQ("MetadataException", missing.GetError().GetExceptionName());
        EXPECT_EQ(400, static_cast<int>(missing.GetError().GetResponseCode()));

        const auto invalid = Client().GetQueryExecution(GetQueryExecutionRequest().WithQueryExecutionId("nope"));
        ASSERT_FALSE(invalid.IsSuccess());
        EXPECT_EQ(VozoroErrors::INVALID_REQUEST, invalid.GetError().GetErrorType());
        // Pins the numeric value as well as the name, so inserting or reordering enumerators is
        // noticed.
        EXPECT_EQ(130, static_cast<int>(invalid.GetError().GetErrorType()));
        EXPECT_EQ("QueryExecution nope was not found", invalid.GetError().GetMessage());
        // The same request would fail again, so the error must not be marked as worth retrying.
        EXPECT_FALSE(invalid.GetError().ShouldRetry());
    }

    TEST_F(AwsVozoroClient, ErrorTableAndEndpointRules)
    {
        // The mapper returns its error typed by the core enum, with service errors stored as
        // values of that type. The cast brings them back to the service's enum.
        EXPECT_EQ(VozoroErrors::TOO_MANY_REQUESTS,
                  static_cast<VozoroErrors>(VozoroErrorMapper::GetErrorForName("TooManyRequestsException").GetErrorType()));
        EXPECT_TRUE(VozoroErrorMapper::GetErrorForName("TooManyRequestsException").ShouldRetry());
        EXPECT_EQ(133, static_cast<int>(VozoroErrors::TOO_MANY_REQUESTS));
        // A name shared by AWS services resolves to the core error, and a name found in neither
        // table becomes UNKNOWN instead of being taken for some known error.
        EXPECT_EQ(Aws::Client::CoreErrors::THROTTLING,
                  VozoroErrorMapper::GetErrorForName("ThrottlingException").GetErrorType());
        EXPECT_EQ(Aws::Client::CoreErrors::UNKNOWN, VozoroErrorMapper::GetErrorForName("Nonsense").GetErrorType());

        // Each row is a configuration that must be rejected while the endpoint is being resolved,
        // with the exact message expected.
        struct Case
        {
            const char* name;
            const char* region;
            bool fips;
            const char* endpoint;
            const char* error;
        } cases[] = {
            {"no region, no endpoint", "", false, "", "Invalid Configuration: Missing Region"},
            {"FIPS with an endpoint", "us-east-1", true, "https://127.0.0.1:1",
             "Invalid Configuration: FIPS and custom endpoint are not supported"},
            // Never the region's own host instead.
            {"an endpoint that is no URL", "us-east-1", false, "https://127.0.0.1:1/?a",
             "Invalid Configuration: the custom endpoint is not a URL"},
            {"an endpoint of another scheme", "us-east-1", false, "ftp://127.0.0.1:1",
             "Invalid Configuration: the custom endpoint is not a URL"},
        };
        // The environment can name an endpoint too, as the end of this test shows. A value
        // inherited from the shell would give the first row an endpoint and spoil its expected
        // error.
        VireoTest::ScopedEnvironment environment({{"AWS_ENDPOINT_URL_VOZORO", nullptr}, {"AWS_ENDPOINT_URL", nullptr}});
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            // Starts from the baseline for each row and then overwrites region, FIPS and endpoint,
            // so nothing carries over from the row before.
            Aws::Client::ClientConfiguration configuration = Configuration();
            configuration.region = c.region;
            configuration.useFIPS = c.fips;
            configuration.endpointOverride = c.endpoint;
            // Anonymous credentials are enough because the call must end before anything is signed
            // or sent.
            const VozoroClient client(std::make_shared<Aws::Auth::AnonymousAWSCredentialsProvider>(), configuration);
            const auto outcome = client.ListDataCatalogs(ListDataCatalogsRequest());
            ASSERT_FALSE(outcome.IsSuccess());
            EXPECT_EQ(VozoroErrors::ENDPOINT_RESOLUTION_FAILURE, outcome.GetError().GetErrorType());
            EXPECT_EQ(c.error, outcome.GetError().GetMessage());
            // The SDK uses -1 for a request that was not made, so this separates a local refusal
            // from an error reply.
            EXPECT_EQ(-1, static_cast<int>(outcome.GetError().GetResponseCode()));
        }
        // Confirms from the emulator's side that none of the four calls reached it. It has to come
        // before the successful call below, which uses the same operation.
        EXPECT_EQ(0U, Journal("ListDataCatalogs")["entries"].Size());

        // Without an override in the configuration the environment names the endpoint.
        VireoTest::ScopedEnvironment named({{"AWS_ENDPOINT_URL_VOZORO", Emulator().Url("api").c_str()}});
        Aws::Client::ClientConfiguration configuration = Configuration();
        // Configuration fills in the emulator's URL, so it is cleared here; otherwise the call
        // would succeed without the environment variable having been consulted.
        configuration.endpointOverride.clear();
        const VozoroClient client(std::make_shared<Aws::Auth::SimpleAWSCredentialsProvider>(
                                      VireoTest::EmulatorKeyId, VireoTest::EmulatorSecret),
                                  configuration);
        // This call does go out, so it needs the signed credentials that the rejected rows could
        // do without.
        EXPECT_TRUE(client.ListDataCatalogs(ListDataCatalogsRequest()).IsSuccess());
    }
}
