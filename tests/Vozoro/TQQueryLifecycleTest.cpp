// Queries through the service emulator: the requests the client sends (the
// emulator's journal), the waits between polls (recorded, not timed), failed,
// cancelled and erroneous executions.

#include <gtest/gtest.h>

#include <aws/vozoro/VozoroErrors.h>
#include <rapidjson/document.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "BoundTimer.h"
#include "DriverSupport/DSProductHelper.h"
#include "RUR/ErrorExpectations.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/VozoroTestHelpers.h"
#include "support/Watchdog.h"

using namespace Vireo::Support;
using namespace Vireo::Vozoro;
using RURTestHelpers::ExpectedError;
using RURTestHelpers::ExpectError;
using VireoTest::PostControl;
using VozoroTestHelpers::Pairs;
using VozoroTestHelpers::With;

namespace
{
    // Waits in milliseconds, in the order the client asked for them. The hook is passed as a plain
    // function pointer with no object behind it, so the list has to be static. It has no lock:
    // while the hook is set, only one query at a time may poll.
    std::vector<vireo_uint64> s_waits;

    // Stands in for the real wait and returns at once, so a test with intervals of seconds or
    // weeks takes no such time. The price is that a query held running is polled again with no
    // pause between checks.
    void RecordWait(vireo_uint64 in_milliseconds)
    {
        s_waits.push_back(in_milliseconds);
    }

    // Each test scripts how the emulator answers a query text, connects through a harness of its
    // own, runs the query on the client and then reads the emulator's journal to see what was
    // sent. The journal grows over the whole test, so counts and indexes include the calls of
    // earlier queries unless the test posts /reset. Script and Faults must come before the call
    // that they are meant to shape.
    class TQQueryLifecycleTest : public VireoTest::EmulatorTest
    {
    protected:
        void SetUp() override
        {
            // The base class is set up first and torn down last, so that what it provides is there
            // for the connection's whole life.
            EmulatorTest::SetUp();
            // The first name and the version come back in the User-Agent header that
            // StartRequestBodies compares, there with the blanks of the name removed.
            Vireo::DriverSupport::DSProductHelper::SetProductInfo(
                vireo_wstring(L"Vireo Tessera Driver"), vireo_wstring(L"1.3.7.1000"), "Vireo Tessera Driver",
                nullptr, nullptr, vireo_wstring(L"Vireo"));
            // The list is static and outlives the fixture, so waits of an earlier test would
            // otherwise be counted in this one.
            s_waits.clear();
            // The hook belongs to the class and not to one client. It therefore reaches clients
            // that are made later by Connect, and has to be taken back in TearDown.
            TQClient::SetPollWait(&RecordWait);
            m_harness.reset(new VozoroTestHelpers::ConnectionHarness());
        }

        void TearDown() override
        {
            // The connection goes before the hook and the base class, so nothing that it does
            // while closing runs without them.
            m_harness.reset();
            // Null brings back the client's real wait; ACancelEndsOnlyItsOwnQuerysWait depends on
            // this too.
            TQClient::SetPollWait(nullptr);
            EmulatorTest::TearDown();
        }

        // The settings that every connection here starts from. Schema, workgroup, encryption,
        // result reuse and polling intervals are left out, so the "default" database and the
        // "primary" workgroup that tests find in request bodies are the driver's own defaults. The
        // port is asked of the running emulator, not fixed.
        Pairs EmulatorSettings() const
        {
            return { { "AwsRegion", VireoTest::EmulatorRegion },
                     { "UID", VireoTest::EmulatorKeyId },
                     { "PWD", VireoTest::EmulatorSecret },
                     { "EndpointOverride", "127.0.0.1:" + std::to_string(VireoTest::VozoroEmulator::Get().Port("api")) },
                     { "TrustedCerts", VireoTest::VozoroEmulator::Get().CaFile() },
                     { "UseResultsetStreaming", "0" },
                     { "MetadataRetrievalMethod", "Glue" },
                     { "ConnectionTest", "0" },
                     { "S3OutputLocation", "s3://bucket/out/" } };
        }

        // The client belongs to the connection in m_harness. Take the reference anew after each
        // Connect, as StartRequestBodies does for its rows. Tests that look for a message in the
        // log raise the level to 5.
        TQClient& Connect(const Pairs& in_extra = {}, const std::string& in_logLevel = "4")
        {
            m_harness->Connect(With(EmulatorSettings(), in_extra), in_logLevel);
            return *m_harness->m_connection->GetClient();
        }

        // Sets how a query is answered, chosen by its exact text or by a regex. The number in
        // runningPolls is how many status checks report the query as running before its end: 7
        // gives eight checks with seven waits between them. With "hold" it runs until something
        // stops it. Without a state the query succeeds.
        void Script(const std::string& in_json) { PostControl(Emulator(), "/script", in_json); }

        // Makes calls of an operation fail, break off or come late. An entry without "times" hits
        // one call, "times":null keeps hitting, and "from" gives the first call that is hit; with
        // "from":2 the first attempt can fail in one way and the later ones in another.
        void Faults(const std::string& in_json) { PostControl(Emulator(), "/faults", in_json); }

        // Takes the bare operation name; the service prefix is added here, while the JSON given to
        // Faults has to spell it out.
        rapidjson::Document Journal(const std::string& in_operation)
        {
            return VireoTest::Journal(Emulator(), "Vozoro." + in_operation);
        }

        // Counts requests that reached the emulator, not calls of the client's methods, so each
        // retry adds one. That is how a test can tell a retried request from one that was given
        // up.
        size_t Calls(const std::string& in_operation) { return Journal(in_operation)["entries"].Size(); }

        // The index starts at zero and runs over all calls of the operation still in the journal,
        // earlier queries included. A missing call is reported as a failure and gives an empty
        // text, so the caller goes on and must cope with it.
        std::string Body(const std::string& in_operation, size_t in_index = 0)
        {
            const rapidjson::Document journal = Journal(in_operation);
            if (journal["entries"].Size() <= in_index)
            {
                ADD_FAILURE() << "no call " << in_index << " of " << in_operation;
                return "";
            }
            // GetString points into the journal document, which ends with this method; the
            // std::string returned is built before that happens.
            return journal["entries"][static_cast<rapidjson::SizeType>(in_index)]["body"].GetString();
        }

        // Sets the text only. ExecuteQuery later writes the execution id and the reach into the
        // same object, also when it throws, and the tests read them from there.
        static TQExecutionContext Context(const std::string& in_query)
        {
            TQExecutionContext context;
            context.m_query = in_query;
            return context;
        }

        // Released in TearDown and not left to the fixture's destructor, which would run after the
        // hook and the base class are gone.
        std::unique_ptr<VozoroTestHelpers::ConnectionHarness> m_harness;
    };

    // Searches the raw body for pieces of JSON instead of comparing parsed values, so the order of
    // members and the lack of blanks between them are part of what is expected.
    TEST_F(TQQueryLifecycleTest, StartRequestBodies)
    {
        // All rows run the same text, so one script serves them; with no running polls each query
        // ends at its first check.
        Script(R"({"regex":"^SELECT","runningPolls":0})");
        const struct
        {
            const char* m_name;
            Pairs m_extra;
            const char* m_catalog;
            std::vector<std::string> m_present;
            // The search minds case. In the first row "Catalog" would find the member name if a
            // catalog were sent, while the catalog name given, awsDATAcatalog, does not contain
            // it. The row shows that the default catalog is recognised in any case and then left
            // out of the request.
            std::vector<std::string> m_absent;
        } rows[] = {
            { "the default catalog in another case", {}, "awsDATAcatalog",
              { R"("QueryExecutionContext":{"Database":"default"})",
                R"("ResultConfiguration":{"OutputLocation":"s3://bucket/out/"})",
                R"("WorkGroup":"primary")",
                R"("ResultReuseConfiguration":{"ResultReuseByAgeConfiguration":{"Enabled":false,"MaxAgeInMinutes":60}})" },
              { "Catalog", "EncryptionConfiguration" } },
            { "another catalog and schema", { { "Schema", "sales" } }, "MyCatalog",
              { R"("QueryExecutionContext":{"Database":"sales","Catalog":"MyCatalog"})" }, {} },
            { "SSE_S3 sends no key", { { "S3OutputEncOption", "SSE_S3" }, { "S3OutputEncKMSKey", "k" } }, "AwsDataCatalog",
              { R"("EncryptionConfiguration":{"EncryptionOption":"SSE_S3"})" }, { "KmsKey" } },
            { "SSE_KMS sends the key", { { "S3OutputEncOption", "SSE_KMS" }, { "S3OutputEncKMSKey", "key-1" } },
              "AwsDataCatalog", { R"("EncryptionConfiguration":{"EncryptionOption":"SSE_KMS","KmsKey":"key-1"})" },
              {} },
            { "result reuse on", { { "EnableResultReuse", "1" }, { "ReusedResultMaxAgeInMinutes", "30" } },
              "AwsDataCatalog",
              { R"("ResultReuseByAgeConfiguration":{"Enabled":true,"MaxAgeInMinutes":30})" }, {} },
        };
        // Index of this row's start request. The journal is not reset between rows, so it must go
        // up by exactly one for each; a start sent twice would shift the rows after it.
        size_t call = 0;
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // The settings are read at connect time, so each row needs a connection of its own.
            TQClient& client = Connect(row.m_extra);
            TQExecutionContext context = Context("SELECT 1");
            client.ExecuteQuery(context, row.m_catalog);
            const std::string body = Body("StartQueryExecution", call++);
            EXPECT_NE(std::string::npos, body.find(R"("QueryString":"SELECT 1")")) << body;
            for (const std::string& text : row.m_present)
            {
                EXPECT_NE(std::string::npos, body.find(text)) << body;
            }
            for (const std::string& text : row.m_absent)
            {
                EXPECT_EQ(std::string::npos, body.find(text)) << body;
            }
            rapidjson::Document parsed;
            parsed.Parse(body.c_str());
            // Ends the test when the body is empty or no object, since looking up a member below
            // needs an object.
            ASSERT_TRUE(parsed.IsObject());
            const std::string token = parsed["ClientRequestToken"].GetString();
            EXPECT_EQ(36U, token.size()) << token;
            EXPECT_FALSE(context.m_queryExecutionId.empty());
        }
        const rapidjson::Document starts = Journal("StartQueryExecution");
        // The name has lost its blanks: "Vireo Tessera Driver" and 1.3.7.1000 become
        // VireoTesseraDriver-1.3.7.1000. The system part is fixed text, so the comparison holds
        // only where the driver reports that system.
        EXPECT_EQ("driver-name: VireoTesseraDriver-1.3.7.1000 os-version: Linux 32 plugin-name: IAM",
                  VireoTest::Header(starts["entries"][0], "User-Agent"));
    }

    // Checks the sequence of waits, not elapsed time: the recording hook lets a series that adds
    // up to 355 milliseconds pass at once.
    TEST_F(TQQueryLifecycleTest, PollingWaitsGrowToTheMaximum)
    {
        Script(R"({"text":"SELECT 7","runningPolls":7})");
        TQClient& client = Connect({ { "MinQueryExecutionPollingInterval", "5" },
                                     { "QueryExecutionPollingIntervalMultiplier", "2" },
                                     { "MaxQueryExecutionPollingInterval", "100" } });
        TQExecutionContext context = Context("SELECT 7");
        client.ExecuteQuery(context, "AwsDataCatalog");
        // Seven answers say running and the eighth says finished. A wait lies between two checks
        // and none follows the last, hence eight calls and seven waits.
        EXPECT_EQ(8U, Calls("GetQueryExecution"));
        // Each wait is twice the one before until the maximum takes over: 80 is followed by 100,
        // not 160, and the interval then stays there.
        EXPECT_EQ((std::vector<vireo_uint64>{ 5, 10, 20, 40, 80, 100, 100 }), s_waits);
        // Compared as a whole, so the status request carries the id and nothing else. The id is
        // the one that ExecuteQuery left in the context.
        EXPECT_EQ(R"({"QueryExecutionId":")" + context.m_queryExecutionId + R"("})", Body("GetQueryExecution"));

        // A query done before the first poll: one poll, no wait.
        s_waits.clear();
        Script(R"({"text":"SELECT 8","runningPolls":0})");
        TQExecutionContext quick = Context("SELECT 8");
        client.ExecuteQuery(quick, "AwsDataCatalog");
        // The journal still holds the eight checks of the first query, so one more makes nine.
        EXPECT_EQ(9U, Calls("GetQueryExecution"));
        EXPECT_TRUE(s_waits.empty());
    }

    TEST_F(TQQueryLifecycleTest, LargeIntervalsStayInSixtyFourBits)
    {
        Script(R"({"text":"SELECT big","runningPolls":4})");
        // 3000000000 is too large for a signed 32-bit number, and its double, 6000000000, for an
        // unsigned one, where it would wrap to 1705032704. A narrowing on the way from the setting
        // to the hook would show in the recorded values. Each wait is about 35 days, so this can
        // run only with the recording hook.
        TQClient& client = Connect({ { "MinQueryExecutionPollingInterval", "3000000000" },
                                     { "QueryExecutionPollingIntervalMultiplier", "2" },
                                     { "MaxQueryExecutionPollingInterval", "4294967295" } });
        TQExecutionContext context = Context("SELECT big");
        client.ExecuteQuery(context, "AwsDataCatalog");
        // 4294967295 / 3000000000 is 1, below the multiplier: the interval stays.
        EXPECT_EQ((std::vector<vireo_uint64>{ 3000000000u, 3000000000u, 3000000000u, 3000000000u }), s_waits);
    }

    TEST_F(TQQueryLifecycleTest, FailedQueriesAndNoDeletion)
    {
        // A reason that begins with SYNTAX_ERROR, in either case, gives the state 42000; another
        // reason gives HY000. The reason is pasted unescaped into the JSON of the script, so it
        // must hold no quotes or backslashes.
        const struct
        {
            const char* m_reason;
            const char* m_state;
        } rows[] = { { "SYNTAX_ERROR: line 1:8: mismatched input", "42000" },
                     { "syntax_error: lower case", "42000" },
                     { "INTERNAL_ERROR", "HY000" } };
        TQClient& client = Connect();
        // Puts a statement at the service before the failures, so that the count of zero deletions
        // at the end shows that a failed query leaves it there.
        client.PrepareStatement(vireo_wstring(L"stmtA"), "SELECT ?");
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_reason);
            Script(std::string(R"({"text":"SELECT )") + row.m_reason + R"(","state":"FAILED","reason":")" +
                   row.m_reason + R"(","runningPolls":1})");
            TQExecutionContext context = Context(std::string("SELECT ") + row.m_reason);
            try
            {
                client.ExecuteQuery(context, "AwsDataCatalog");
                // Reached only when ExecuteQuery returns normally. Without it a row in which
                // nothing is thrown would pass unnoticed.
                ADD_FAILURE() << "no error";
            }
            catch (const ErrorException& e)
            {
                EXPECT_STREQ(row.m_state, SQLState(e.GetStateKey()).c_str());
                EXPECT_EQ("TQVozoroClientError", e.GetMessageKeyOrText().GetAsUTF8());
                // Stops before the index below if the parameter list is empty.
                ASSERT_EQ(1U, e.GetMessageParams().size());
                // The id is read after the throw: the context keeps the id of a query that started
                // and then failed, and the message has to name the same one.
                EXPECT_EQ(std::string("Error Message: ") + row.m_reason + " [Execution ID: " +
                              context.m_queryExecutionId + "]",
                          e.GetMessageParams()[0].GetAsUTF8());
            }
        }
        EXPECT_EQ(0U, Calls("DeletePreparedStatement")) << "the executor owns its prepared statement";
        EXPECT_FALSE(client.IsReset()) << "a failed query is no authentication failure";
    }

    // What a failed query may have changed follows from how far it got: a
    // start the service refused at every attempt or a query it FAILED ran
    // nothing; a query whose start or poll got no answer, or a failure of the
    // service's own, at any attempt (a retry refused after it tells nothing
    // of it), or that was cancelled or stopped once it was sent, may have
    // run; one that SUCCEEDED ran.
    TEST_F(TQQueryLifecycleTest, HowFarTheQueryGotIsKept)
    {
        // One client serves all rows. Only the emulator is reset between them, so the client must
        // not carry anything over from a failed query to the next.
        TQClient& client = Connect();
        // A null script or fault means that none is posted. Rows without a script fail at the
        // start request, so there is no execution whose course would need one.
        const struct
        {
            const char* m_name;
            const char* m_script;
            const char* m_fault;
            bool m_isCancelled;
            // Also settles whether the call must throw: only REACH_SUCCEEDED goes with a normal
            // return.
            TQExecutionContext::Reach m_reach;
        } rows[] = {
            { "succeeded", R"({"text":"INSERT 1","runningPolls":1})", nullptr, false,
              TQExecutionContext::REACH_SUCCEEDED },
            { "failed at the service", R"({"text":"INSERT 2","state":"FAILED","reason":"TABLE_NOT_FOUND: no"})",
              nullptr, false, TQExecutionContext::REACH_NOTHING_RAN },
            { "its start refused", nullptr,
              R"({"operation":"Vozoro.StartQueryExecution","kind":"error","error":"InvalidRequestException",
                  "status":400,"message":"line 1:8: mismatched input"})",
              false, TQExecutionContext::REACH_NOTHING_RAN },
            { "its start failed at the service", nullptr,
              R"({"operation":"Vozoro.StartQueryExecution","kind":"error","error":"InternalServerException",
                  "status":500,"message":"broken","times":null})",
              false, TQExecutionContext::REACH_UNKNOWN },
            { "its start cut off", nullptr,
              R"({"operation":"Vozoro.StartQueryExecution","kind":"reset","times":null})", false,
              TQExecutionContext::REACH_UNKNOWN },
            { "a poll refused", R"({"text":"INSERT 6","runningPolls":2})",
              R"({"operation":"Vozoro.GetQueryExecution","kind":"error","error":"InvalidRequestException",
                  "status":400,"message":"no such execution"})",
              false, TQExecutionContext::REACH_UNKNOWN },
            { "stopped at the service", R"({"text":"INSERT 7","state":"CANCELLED"})", nullptr, false,
              TQExecutionContext::REACH_UNKNOWN },
            { "cancelled before its start", R"({"text":"INSERT 8","runningPolls":"hold"})", nullptr, true,
              TQExecutionContext::REACH_UNKNOWN },
            { "its start throttled at every attempt", nullptr,
              R"({"operation":"Vozoro.StartQueryExecution","kind":"error","error":"ThrottlingException",
                  "status":400,"times":null})",
              false, TQExecutionContext::REACH_NOTHING_RAN },
            { "its start cut off, then throttled", nullptr,
              R"({"faults":[{"operation":"Vozoro.StartQueryExecution","kind":"reset"},
                            {"operation":"Vozoro.StartQueryExecution","kind":"error","error":"ThrottlingException",
                             "status":400,"from":2,"times":null}]})",
              false, TQExecutionContext::REACH_UNKNOWN },
            { "its start failed at the service, then throttled", nullptr,
              R"({"faults":[{"operation":"Vozoro.StartQueryExecution","kind":"error","error":"InternalServerException",
                             "status":500},
                            {"operation":"Vozoro.StartQueryExecution","kind":"error","error":"ThrottlingException",
                             "status":400,"from":2,"times":null}]})",
              false, TQExecutionContext::REACH_UNKNOWN },
        };
        // The query text comes from the row's position, and the scripts name it: the sixth row
        // runs "INSERT 6" and its script waits for that text. A row that is added or moved before
        // a scripted one needs the texts adjusted, or its script matches nothing.
        int number = 0;
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // Faults with "times":null would otherwise go on hitting the rows that follow.
            PostControl(Emulator(), "/reset", "{}");
            if (nullptr != row.m_script)
            {
                Script(row.m_script);
            }
            if (nullptr != row.m_fault)
            {
                Faults(row.m_fault);
            }
            TQExecutionContext context = Context("INSERT " + std::to_string(++number));
            // A previous query's reach is not this one's.
            context.m_reach = TQExecutionContext::REACH_SUCCEEDED;
            if (row.m_isCancelled)
            {
                // Set before the start, so the query is still sent and then stopped. That it was
                // sent is why the expected reach is unknown and not that nothing ran.
                context.m_cancellation.Cancel();
            }
            // Lives for one pass of the loop, so each row has its own time limit. The held query
            // would not come back if the cancel were missed.
            const VireoTest::Watchdog watchdog("a query that ends", VireoTest::BOUND_MARGIN);
            bool hasFailed = false;
            try
            {
                client.ExecuteQuery(context, "AwsDataCatalog");
            }
            catch (const ErrorException&)
            {
                hasFailed = true;
            }
            EXPECT_EQ(TQExecutionContext::REACH_SUCCEEDED != row.m_reach, hasFailed);
            // The context began as succeeded, so in the failing rows a call that leaves the value
            // untouched is caught here.
            EXPECT_EQ(row.m_reach, context.m_reach);
        }
    }

    // Sets two kinds of failed status check against each other: a 400 answer ends the call at
    // once, a 503 answer is tried again at the following polls before the call gives up.
    TEST_F(TQQueryLifecycleTest, FailedPolls)
    {
        TQClient& client = Connect();
        Script(R"({"text":"SELECT poll","runningPolls":2})");
        Faults(R"({"operation":"Vozoro.GetQueryExecution","kind":"error","error":"InvalidRequestException",
                   "status":400,"message":"no such execution","times":null})");
        TQExecutionContext context = Context("SELECT poll");
        ExpectError([&] { client.ExecuteQuery(context, "AwsDataCatalog"); },
                    { "HY000", 101, "TQVozoroClientError", { "*" } });
        EXPECT_EQ(1U, Calls("GetQueryExecution")) << "a refused poll is not retried";

        // Removes the fault that never runs out, and empties the journal so that the count of
        // polls below starts at zero.
        PostControl(Emulator(), "/reset", "{}");
        Script(R"({"text":"SELECT busy","runningPolls":2})");
        Faults(R"({"operation":"Vozoro.GetQueryExecution","kind":"error","error":"ServiceUnavailableException",
                   "status":503,"message":"busy","times":null})");
        TQExecutionContext busy = Context("SELECT busy");
        try
        {
            client.ExecuteQuery(busy, "AwsDataCatalog");
            ADD_FAILURE() << "no error";
        }
        catch (const ErrorException& e)
        {
            EXPECT_STREQ("HY000", SQLState(e.GetStateKey()).c_str());
            const std::string text = e.GetMessageParams()[0].GetAsUTF8();
            EXPECT_NE(std::string::npos, text.find("HTTP Response Code: 503")) << text;
            EXPECT_NE(std::string::npos, text.find(" [Execution ID: " + busy.m_queryExecutionId + "]")) << text;
        }
        const size_t polls = Calls("GetQueryExecution");
        // The client checks once and then three times more, which makes at least four requests.
        // Each of these checks may be sent up to four times by the SDK, which gives the upper
        // limit of 4 * 4 = 16. The exact number is left open.
        EXPECT_LE(4U, polls) << "three retries at the next poll";
        EXPECT_GE(16U, polls) << "bounded, the SDK's own retries included";
        // Retries inside the SDK do not go through the hook, so the number here is the client's
        // own retries only.
        EXPECT_EQ(3U, s_waits.size()) << "each retry waits for the next poll";
    }

    // The id of the context's previous query is not this one's: a refused
    // start names none.
    TEST_F(TQQueryLifecycleTest, StartErrorNamesNoId)
    {
        TQClient& client = Connect();
        Faults(R"({"operation":"Vozoro.StartQueryExecution","kind":"error","error":"InvalidRequestException",
                   "status":400,"message":"refused"})");
        TQExecutionContext context = Context("SELECT 1");
        // Left as if by an earlier query that ran with the same context.
        context.m_queryExecutionId = "old-id";
        // The error number is taken from the SDK's enum and not written out. Unlike the message of
        // a query that failed after its start, this one ends without an execution id.
        ExpectError([&] { client.ExecuteQuery(context, "AwsDataCatalog"); },
                    { "HY000", 101, "TQVozoroClientError",
                      { "Vozoro Error No: " + std::to_string(static_cast<int>(Aws::Vozoro::VozoroErrors::INVALID_REQUEST)) +
                        ", HTTP Response Code: 400, Exception Name: InvalidRequestException, "
                        "Error Message: refused" } });
        EXPECT_EQ("", context.m_queryExecutionId);
    }

    // The start request is held up in the emulator while this thread cancels. The cancel has no id
    // to stop, so it can only leave its mark in the context; the running ExecuteQuery has to see
    // that once the start is answered, and send the stop itself.
    TEST_F(TQQueryLifecycleTest, CancelWhileTheStartIsInFlight)
    {
        TQClient& client = Connect();
        Script(R"({"text":"SELECT slow","runningPolls":"hold"})");
        // Half a second gives the loop below time to see the request and cancel before the answer
        // brings the id.
        Faults(R"({"operation":"Vozoro.StartQueryExecution","kind":"delay","seconds":0.5})");
        TQExecutionContext context = Context("SELECT slow");
        // Written by the runner and read only after the join, so it needs no lock. It stays empty
        // if no error is thrown.
        std::string executeState;
        // The service holds the query running: only the cancel ends it.
        const VireoTest::Watchdog watchdog("a query cancelled in its start", std::chrono::seconds(1) + VireoTest::BOUND_MARGIN);
        std::thread runner([&] {
            try
            {
                // An exception that left the thread's function would end the whole process, so the
                // expected error is caught here and kept as its state.
                client.ExecuteQuery(context, "AwsDataCatalog");
            }
            catch (const ErrorException& e)
            {
                executeState = SQLState(e.GetStateKey()).c_str();
            }
        });
        // Wait until the start request reached the emulator: the cancel below
        // finds no id, and the start stops its query once the id comes.
        for (int i = 0; i < 500; ++i)
        {
            rapidjson::Document stats;
            const std::string body = Emulator().Control("GET", "/stats").body;
            stats.Parse(body.c_str());
            // Each member is checked for before it is read, since the listener need not be listed
            // yet. A count of one or more means that the request has arrived and its answer is
            // still to come.
            if (stats.IsObject() && stats["listeners"].HasMember("api") &&
                (stats["listeners"]["api"]["maxInFlight"].GetInt() >= 1))
            {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        client.CancelQuery(context);
        // From here on only this thread uses the context. The join also comes before the ASSERT,
        // which leaves the test on failure; a std::thread destroyed while joinable ends the
        // process.
        runner.join();
        ASSERT_FALSE(context.m_queryExecutionId.empty());
        EXPECT_EQ(R"({"QueryExecutionId":")" + context.m_queryExecutionId + R"("})", Body("StopQueryExecution"));
        // HY008 is ODBC's state for a cancelled operation.
        EXPECT_EQ("HY008", executeState);
    }

    // Two queries of one client wait between their status checks: a cancel
    // of one ends its own wait at once and leaves the other's alone, which
    // checks again only when its interval has passed.
    TEST_F(TQQueryLifecycleTest, ACancelEndsOnlyItsOwnQuerysWait)
    {
        // The recording hook would return at once and there would be no wait to end. Its list is
        // not made for two threads either.
        TQClient::SetPollWait(nullptr);
        // Thirty seconds is far beyond the five allowed for the cancel and the 300 milliseconds of
        // watching afterwards, so a check within those times can only come from a wait that was
        // ended early.
        TQClient& client = Connect({ { "MinQueryExecutionPollingInterval", "30000" } });
        Script(R"({"regex":"^SELECT held","runningPolls":"hold"})");
        TQExecutionContext kept = Context("SELECT held kept");
        TQExecutionContext cancelled = Context("SELECT held cancelled");
        std::string keptState;
        std::string cancelledState;
        // Both threads share the client, but each has its own context and its own place for the
        // state. The cancel can therefore tell the two queries apart only by the context.
        const auto run = [&client](TQExecutionContext& io_context, std::string& out_state) {
            try
            {
                client.ExecuteQuery(io_context, "AwsDataCatalog");
            }
            catch (const ErrorException& e)
            {
                out_state = SQLState(e.GetStateKey()).c_str();
            }
        };
        // A std::thread copies its arguments. With std::ref the query works on the very context
        // that this thread cancels later.
        std::thread keptRunner(run, std::ref(kept), std::ref(keptState));
        std::thread cancelledRunner(run, std::ref(cancelled), std::ref(cancelledState));
        // Both have had their first status check and wait for the next.
        for (int i = 0; (i < 1000) && (Calls("GetQueryExecution") < 2); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(2U, Calls("GetQueryExecution"));
        // The service holds both running: only the cancels end them.
        const VireoTest::Watchdog watchdog("two cancelled queries", std::chrono::seconds(5) + VireoTest::BOUND_MARGIN);
        const VireoTest::BoundTimer sinceCancel(Emulator().ProcessId());
        client.CancelQuery(cancelled);
        cancelledRunner.join();
        EXPECT_TRUE(sinceCancel.Within(std::chrono::seconds(5)));
        EXPECT_EQ("HY008", cancelledState);
        // Gives the other query time to send a check, should the cancel have woken it as well.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The cancelled query's one check after its stop, whether it stopped.
        EXPECT_EQ(3U, Calls("GetQueryExecution")) << "the other query checked before its interval passed";
        // The service holds this query too, so without the cancel the join would wait for a thread
        // that does not end.
        client.CancelQuery(kept);
        keptRunner.join();
        EXPECT_EQ("HY008", keptState);
    }

    TEST_F(TQQueryLifecycleTest, CancelBeforeTheStartAndAServiceThatKeepsRunning)
    {
        TQClient& client = Connect({}, "5");
        TQExecutionContext early = Context("SELECT early");
        // A cancel without an id does not throw and sends nothing: it logs the fact and sets the
        // flag that the following checks find.
        client.CancelQuery(early);
        EXPECT_NE(std::string::npos,
                  m_harness->LogText().find(
                      "No query ID available for query: SELECT early.  Cancel request not sent to server."));
        EXPECT_EQ(0U, Calls("StopQueryExecution"));
        ExpectError([&] { client.CheckCancelFlag(early); }, { "HY008", 101, "TQQueryCancel", { "SELECT early" } });
        // The second call shows that a check leaves the flag set. Only ClearCancel removes it,
        // after which the same check returns normally.
        ExpectError([&] { client.CheckCancelFlag(early); }, { "HY008", 101, "TQQueryCancel", { "SELECT early" } });
        client.ClearCancel(early);
        client.CheckCancelFlag(early);

        // The stop is accepted but the query runs on: the loop ends by the
        // flag, and the one check after the stop finds it running, which the
        // call says.
        Faults(R"({"knobs":{"stopMode":"never"}})");
        Script(R"({"text":"SELECT forever","runningPolls":"hold"})");
        TQExecutionContext forever = Context("SELECT forever");
        const VireoTest::Watchdog watchdog("a cancelled query the service keeps running", VireoTest::BOUND_MARGIN);
        // Sets the flag directly, without the log entry of CancelQuery. ExecuteQuery must not
        // clear it on entry, or the held query would never end.
        forever.m_cancellation.Cancel();
        ExpectError([&] { client.ExecuteQuery(forever, "AwsDataCatalog"); },
                    { "HY008", 101, "TQQueryCancelUnconfirmed",
                      { "SELECT forever", "*", "the service accepted its stop, and then reported the query RUNNING" } });
        EXPECT_EQ(1U, Calls("StopQueryExecution"));
        EXPECT_EQ(1U, Calls("GetQueryExecution")) << "the status is asked for once, after the stop";
    }

    // A cancel before the start finds no id to stop: the query that the start
    // then begins is stopped at once, or it would run on at the service. A
    // refused stop there ends the call as cancelled too, saying that the
    // query may still run.
    TEST_F(TQQueryLifecycleTest, CancelBeforeTheStartStopsTheQueryItStarts)
    {
        TQClient& client = Connect();
        Script(R"({"regex":"^SELECT held","runningPolls":"hold"})");
        // The refused pass has to come second: its fault has no end and would spoil the accepted
        // stop if it came first.
        for (const bool refused : { false, true })
        {
            SCOPED_TRACE(refused ? "stop refused" : "stop accepted");
            const std::string query = refused ? "SELECT held refused" : "SELECT held";
            if (refused)
            {
                Faults(R"({"operation":"Vozoro.StopQueryExecution","kind":"error","error":"InvalidRequestException",
                           "status":400,"message":"no","times":null})");
            }
            // Number of stops so far, and so also the index of the one this pass adds: 0 in the
            // first pass, 1 in the second.
            const size_t stopsBefore = Calls("StopQueryExecution");
            TQExecutionContext context = Context(query);
            const VireoTest::Watchdog watchdog("a query cancelled before its start", VireoTest::BOUND_MARGIN);
            client.CancelQuery(context);
            EXPECT_EQ(stopsBefore, Calls("StopQueryExecution"));
            // Both outcomes carry the state HY008, so an application sees a cancel either way. The
            // message key differs, and with a refused stop the service's reason is added.
            ExpectError([&] { client.ExecuteQuery(context, "AwsDataCatalog"); },
                        refused ? ExpectedError{ "HY008", 101, "TQQueryCancelUnconfirmed",
                                                 { query, "*", "its stop failed: no" } }
                                : ExpectedError{ "HY008", 101, "TQQueryCancel", { query } });
            ASSERT_FALSE(context.m_queryExecutionId.empty());
            // Exactly one more, also when the stop is refused: a refusal is not answered with
            // another attempt.
            ASSERT_EQ(stopsBefore + 1, Calls("StopQueryExecution"));
            EXPECT_EQ(R"({"QueryExecutionId":")" + context.m_queryExecutionId + R"("})",
                      Body("StopQueryExecution", stopsBefore));
        }
    }

    TEST_F(TQQueryLifecycleTest, RefusedStopGivesTheMessageAndTheExecution)
    {
        TQClient& client = Connect({}, "5");
        // The query ends at its first check, so its id is known when the cancel comes and a stop
        // request really goes out.
        Script(R"({"text":"SELECT r","runningPolls":0})");
        TQExecutionContext context = Context("SELECT r");
        client.ExecuteQuery(context, "AwsDataCatalog");
        Faults(R"({"operation":"Vozoro.StopQueryExecution","kind":"error","error":"InvalidRequestException",
                   "status":400,"message":"already finished"})");
        // HY018 is ODBC's state for a server that declined the cancel. Here the service's message
        // stands without the error number and HTTP code that a refused start shows.
        ExpectError([&] { client.CancelQuery(context); },
                    { "HY018", 101, "TQVozoroClientError",
                      { "already finished [Execution ID: " + context.m_queryExecutionId + "]" } });
        EXPECT_NE(std::string::npos, m_harness->LogText().find("Error occurred while trying to cancel query SELECT r. "
                                                               "Error message: already finished"));
    }

    TEST_F(TQQueryLifecycleTest, PreparedStatementRequests)
    {
        TQClient& client = Connect();
        client.PrepareStatement(vireo_wstring(L"stmtX0"), "SELECT * FROM t WHERE a = ?");
        // Whole bodies are compared, so a member added to either request fails the test. Both name
        // the workgroup along with the statement.
        EXPECT_EQ(R"({"StatementName":"stmtX0","WorkGroup":"primary","QueryStatement":"SELECT * FROM t WHERE a = ?"})",
                  Body("CreatePreparedStatement"));
        client.DeallocatePrepareStatement(vireo_wstring(L"stmtX0"));
        EXPECT_EQ(R"({"StatementName":"stmtX0","WorkGroup":"primary"})", Body("DeletePreparedStatement"));
        // The statement was deleted just before, so the emulator refuses the second delete without
        // any fault being set, and the client passes that on instead of treating it as done.
        ExpectError([&] { client.DeallocatePrepareStatement(vireo_wstring(L"stmtX0")); },
                    { "HY000", 101, "TQVozoroClientError", { "*" } });
    }
}
