// Prefetched pages and streamed rows through the query executor, in process,
// against the emulator: what the application reads, what went over the wire,
// attempts and fallback, and close and cancel while a thread is busy.

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "DriverSupport/DSProductHelper.h"
#include "RUR/ErrorExpectations.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IDataEngine.h"
#include "RUR/IParameterSetStatusSet.h"
#include "RUR/IResults.h"
#include "RUR/IStatement.h"
#include "RUR/RUREnvPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConnection.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/TQQueryExecutor.h"
#include "Vozoro/VozoroTestHelpers.h"

using namespace Vireo::Support;
using namespace Vireo::RUR;
using namespace Vireo::Vozoro;
using RURTestHelpers::ExpectError;
using VireoTest::JsonString;
using VireoTest::PostControl;
using VozoroTestHelpers::Pairs;

namespace
{
    void SkipStreamPollWait(vireo_uint64) {}

    class NoStatuses : public IParameterSetStatusSet
    {
    public:
        RURParamSetStatus GetStatus(vireo_uint32) override { return RUR_PARAMSET_UNUSED; }
        void SetStatus(vireo_uint32, RURParamSetStatus) override {}
        vireo_uint32 GetStatusSetCount() override { return 0; }
        bool IsEmpty() override { return true; }
    };

    // "1","2",... as script rows of one column.
    std::string StreamNumberRows(int in_count)
    {
        std::string rows = "[";
        for (int i = 1; i <= in_count; ++i)
        {
            rows += (1 == i ? "[\"" : ",[\"") + std::to_string(i) + "\"]";
        }
        return rows + "]";
    }

    std::vector<std::string> StreamNumbers(int in_first, int in_last)
    {
        std::vector<std::string> rows;
        for (int i = in_first; i <= in_last; ++i)
        {
            rows.push_back(std::to_string(i));
        }
        return rows;
    }

    // One request of an operation as the emulator journaled it.
    struct Request
    {
        std::string m_query;
        std::string m_contentType;
        std::string m_apiVersion;
        std::string m_authorization;
        bool m_hasBody;
    };

    class TQPrefetchAndStreamTest : public VireoTest::EmulatorTest
    {
    protected:
        TQPrefetchAndStreamTest() : m_metadataFactory(&m_utilities, ENC_UTF8, ENC_UTF16_LE) {}

        void SetUp() override
        {
            EmulatorTest::SetUp();
            Vireo::DriverSupport::DSProductHelper::SetProductInfo(
                vireo_wstring(L"Vireo Tessera Driver"), vireo_wstring(L"1.3.7.1000"), "Vireo Tessera Driver",
                nullptr, nullptr, vireo_wstring(L"Vireo"));
            TQClient::SetPollWait(&SkipStreamPollWait);
            m_savedMetadataFactory = SingletonWrapperT<SqlTypeMetadataFactory>::s_instance;
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance = &m_metadataFactory;
        }

        void TearDown() override
        {
            m_executor.reset();
            m_engine.reset();
            m_statement.reset();
            m_harness.reset();
            TQClient::SetPollWait(nullptr);
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance = m_savedMetadataFactory;
            EmulatorTest::TearDown();
        }

        // Streaming unless in_extra says otherwise.
        void Connect(const Pairs& in_extra = {})
        {
            m_harness.reset(new VozoroTestHelpers::ConnectionHarness());
            m_harness->m_environment->SetProperty(RUR_ENV_ODBC_VERSION, AttributeData::MakeNewInt32AttributeData(3));
            m_harness->m_environment->SetProperty(RUR_ENV_DATA_ACCESS_API, AttributeData::MakeNewInt32AttributeData(0));
            const VireoTest::VozoroEmulator& emulator = VireoTest::VozoroEmulator::Get();
            Pairs settings = { { "AwsRegion", VireoTest::EmulatorRegion },
                               { "UID", VireoTest::EmulatorKeyId },
                               { "PWD", VireoTest::EmulatorSecret },
                               { "EndpointOverride", "127.0.0.1:" + std::to_string(emulator.Port("api")) },
                               { "StreamingEndpointOverride",
                                 "127.0.0.1:" + std::to_string(emulator.Port("streaming")) },
                               { "TrustedCerts", emulator.CaFile() },
                               { "MetadataRetrievalMethod", "Glue" },
                               { "ConnectionTest", "0" } };
            settings.insert(settings.end(), in_extra.begin(), in_extra.end());
            m_harness->Connect(settings);
            m_statement.reset(m_harness->m_connection->CreateStatement());
        }

        void Script(const std::string& in_json) { PostControl(Emulator(), "/script", in_json); }

        void Faults(const std::string& in_json) { PostControl(Emulator(), "/faults", in_json); }

        // From a reset: "SELECT s" of two columns, answered by in_bodies, one a request.
        void ScriptStreamBodies(const std::vector<std::string>& in_bodies)
        {
            PostControl(Emulator(), "/reset", "{}");
            Script(R"({"text":"SELECT s","columns":["a","b"],"rows":[["0","0"]]})");
            std::string bodies;
            for (const std::string& body : in_bodies)
            {
                bodies += (bodies.empty() ? "" : ",") + JsonString(body);
            }
            Faults(R"({"knobs":{"streamBodies":[)" + bodies + "]}}");
        }

        // Runs the text directly; its result becomes Result().
        void Run(const std::string& in_sql)
        {
            m_executor.reset();
            m_engine.reset(m_statement->CreateDataEngine().Relinquish());
            m_engine->SetDirectExecute();
            m_executor.reset(m_engine->Prepare(vireo_wstring::CreateFromUTF8(in_sql), true).Relinquish());
            m_executor->Execute(nullptr, nullptr, nullptr, &m_statuses);
        }

        IResult* Result() { return m_executor->GetResults()->GetCurrentResult(); }

        // The current row as "a|b|<null>".
        std::string RowText()
        {
            IResult* result = Result();
            std::string text;
            const vireo_uint16 count = result->GetSelectColumns()->GetColumnCount();
            for (vireo_uint16 i = 0; i < count; ++i)
            {
                AutoPtr<SqlData> cell =
                    m_dataFactory.CreateNewSqlData(*result->GetSelectColumns()->GetColumn(i)->GetMetadata());
                result->RetrieveData(i, cell.Get(), 0, IResult::RETRIEVE_ALL_DATA);
                text += (0 == i ? "" : "|");
                text += cell->IsNull() ? "<null>" : vireo_wstring(*cell).GetAsUTF8();
            }
            return text;
        }

        // Every row left; what ended the reading goes to out_error ("" at the end of data).
        std::vector<std::string> ReadAll(std::string* out_error = nullptr)
        {
            std::vector<std::string> rows;
            try
            {
                while (Result()->Move(RUR_DIR_NEXT, 0))
                {
                    rows.push_back(RowText());
                }
            }
            catch (const ErrorException& e)
            {
                if (nullptr == out_error)
                {
                    throw;
                }
                *out_error = e.GetMessageKeyOrText().GetAsUTF8();
            }
            return rows;
        }

        std::vector<Request> Requests(const std::string& in_operation)
        {
            std::vector<Request> requests;
            rapidjson::Document journal;
            const std::string text = Emulator().Control("GET", "/journal").body;
            journal.Parse(text.data(), text.size());
            if (journal.HasParseError() || !journal.IsObject() || !journal.HasMember("entries"))
            {
                ADD_FAILURE() << "no journal: " << text;
                return requests;
            }
            for (const auto& entry : journal["entries"].GetArray())
            {
                if (in_operation != entry["operation"].GetString())
                {
                    continue;
                }
                Request request{ entry["query"].IsString() ? entry["query"].GetString() : "", "", "", "",
                                 entry["body"].IsString() && (0 != entry["body"].GetStringLength()) };
                for (const auto& header : entry["headers"].GetArray())
                {
                    const std::string name = header[0].GetString();
                    const std::string value = header[1].GetString();
                    if ("content-type" == name)
                    {
                        request.m_contentType = value;
                    }
                    else if ("x-amz-api-version" == name)
                    {
                        request.m_apiVersion = value;
                    }
                    else if (("authorization" == name) || ("Authorization" == name))
                    {
                        request.m_authorization = value;
                    }
                }
                requests.push_back(request);
            }
            return requests;
        }

        std::vector<Request> StreamRequests() { return Requests("Streaming.GetQueryResultsStream"); }

        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_metadataFactory;
        SqlTypeMetadataFactory* m_savedMetadataFactory = nullptr;
        SqlDataFactory m_dataFactory;
        std::unique_ptr<VozoroTestHelpers::ConnectionHarness> m_harness;
        std::unique_ptr<IStatement> m_statement;
        std::unique_ptr<IDataEngine> m_engine;
        std::unique_ptr<IQueryExecutor> m_executor;
        NoStatuses m_statuses;
    };

    const char META_LOWER[] =
        R"({"columnInfo":[{"name":"a","label":"a","type":"varchar"},{"name":"b","label":"b","type":"varchar"}]})";
    const char META_UPPER[] =
        R"({"ColumnInfo":[{"Name":"a","Label":"a","Type":"varchar"},{"Name":"b","Label":"b","Type":"varchar"}]})";

    std::string Row(const std::string& in_a, const std::string& in_b)
    {
        return R"({"data":[{"varCharValue":)" + JsonString(in_a) + R"(},{"varCharValue":)" + JsonString(in_b) + "}]}";
    }

    const std::string LABELS = Row("a", "b");

    std::string Body(const std::vector<std::string>& in_lines)
    {
        std::string body;
        for (const std::string& line : in_lines)
        {
            body += (body.empty() ? "" : "\n") + line;
        }
        return body;
    }

    TEST_F(TQPrefetchAndStreamTest, ScriptedStreamBodies)
    {
        struct Case
        {
            const char* m_name;
            std::vector<std::string> m_bodies;
            std::vector<std::string> m_rows;
            // The NextToken of each request, "-" for none.
            std::vector<std::string> m_tokens;
            std::string m_error;
        };
        const std::vector<Case> cases = {
            { "meta, labels, rows", { Body({ META_LOWER, LABELS, Row("1", "x"), Row("2", "y") }) },
              { "1|x", "2|y" }, { "-" }, "" },
            { "token then second body",
              { Body({ META_LOWER, LABELS, Row("1", "x"), "TOKEN-1" }), Body({ META_UPPER, Row("2", "y") }) },
              { "1|x", "2|y" }, { "-", "TOKEN-1" }, "" },
            { "metadata only", { Body({ META_LOWER }) }, {}, { "-" }, "" },
            { "last line with Data is a row",
              { Body({ META_LOWER, LABELS, R"({"Data":[{"VarCharValue":"3"},{"VarCharValue":"z"}]})" }) },
              { "3|z" }, { "-" }, "" },
            { "last line of plain text is a token",
              { Body({ META_LOWER, LABELS, Row("1", "x"), "plain text" }), Body({ META_LOWER }) },
              { "1|x" }, { "-", "plain text" }, "" },
            { "Pascal metadata and rows",
              { Body({ META_UPPER, R"({"Data":[{"VarCharValue":"a"},{"VarCharValue":"b"}]})",
                      R"({"Data":[{"VarCharValue":"4"},{"VarCharValue":"w"}]})" }) },
              { "4|w" }, { "-" }, "" },
            { "cell without the member is NULL",
              { Body({ META_LOWER, LABELS, R"({"data":[{},{"varCharValue":"v"}]})", Row("5", "u") }) },
              { "<null>|v", "5|u" }, { "-" }, "" },
            { "bad line in mid-body",
              { Body({ META_LOWER, LABELS, Row("1", "x"), "not json", Row("2", "y") }) },
              { "1|x" }, { "-" }, "TQUnknownFetchError" },
            { "labels row as the last line", { Body({ META_LOWER, LABELS }) }, {}, { "-" }, "" },
            { "one row", { Body({ META_LOWER, LABELS, Row("1", "a") }) }, { "1|a" }, { "-" }, "" },
            { "blocks end inside a body and at its end",
              { Body({ META_LOWER, LABELS, Row("1", "a"), Row("2", "b"), Row("3", "c"), "TOKEN-1" }),
                Body({ META_LOWER, Row("4", "d"), Row("5", "e"), Row("6", "f"), Row("7", "g") }) },
              { "1|a", "2|b", "3|c", "4|d", "5|e", "6|f", "7|g" }, { "-", "TOKEN-1" }, "" },
        };
        // Rows travel from the producer in blocks of a quarter of the queue's
        // size: of 1024 rows (the default queue) and of two.
        for (const char* queueSize : { "", "8" })
        {
            SCOPED_TRACE(queueSize);
            m_executor.reset();
            m_engine.reset();
            m_statement.reset();
            Connect(('\0' == *queueSize) ? Pairs() : Pairs{ { "StreamingResultQueueSize", queueSize } });
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.m_name);
                ScriptStreamBodies(c.m_bodies);
                Run("SELECT s");
                std::string error;
                EXPECT_EQ(c.m_rows, ReadAll(&error));
                EXPECT_EQ(c.m_error, error);
                EXPECT_FALSE(Result()->Move(RUR_DIR_NEXT, 0)) << "a move after the end";
                std::vector<std::string> tokens;
                for (const Request& request : StreamRequests())
                {
                    const std::string::size_type at = request.m_query.find("NextToken=");
                    tokens.push_back(std::string::npos == at
                                         ? "-"
                                         : request.m_query.substr(at + 10, request.m_query.find('&', at) - at - 10));
                }
                std::vector<std::string> expected;
                for (const std::string& token : c.m_tokens)
                {
                    std::string encoded;
                    for (char ch : token)
                    {
                        encoded += (' ' == ch) ? std::string("%20") : std::string(1, ch);
                    }
                    expected.push_back(encoded);
                }
                EXPECT_EQ(expected, tokens);
            }
        }
    }

    // An answer that is not a well-formed sequence of lines is an error at the
    // call that meets it, after the rows before it; nothing waits afterwards.
    TEST_F(TQPrefetchAndStreamTest, MalformedStreamAnswersRaiseAfterTheRowsBeforeThem)
    {
        const std::string cut = R"({"data":[{"varCharValue":"2"},{"varCharValue":"y"})";
        struct Case
        {
            const char* m_name;
            std::vector<std::string> m_bodies;
            bool m_failsAtExecute;
            std::vector<std::string> m_rows;
            std::string m_error;
        };
        const std::vector<Case> cases = {
            { "empty answer", { "" }, true, {}, "TQUnknownFetchError" },
            { "a lone newline", { "\n" }, true, {}, "TQUnknownFetchError" },
            { "cut metadata", { R"({"columnInfo":[{"name":"a")" }, true, {}, "TQUnknownFetchError" },
            { "metadata that is not JSON", { "<html>busy</html>" }, true, {}, "TQUnknownFetchError" },
            { "blank line before the labels", { Body({ META_LOWER, "", LABELS, Row("1", "x") }) }, true, {},
              "TQUnknownFetchError" },
            { "blank line between rows", { Body({ META_LOWER, LABELS, Row("1", "x"), "", Row("2", "y") }) }, false,
              { "1|x" }, "TQUnknownFetchError" },
            { "cut last line", { Body({ META_LOWER, LABELS, Row("1", "x"), cut }) }, false, { "1|x" },
              "TQUnknownFetchError" },
            { "empty second answer", { Body({ META_LOWER, LABELS, Row("1", "x"), "TOKEN-1" }), "" }, false,
              { "1|x" }, "TQUnknownFetchError" },
            { "newlines after the last row end the answer", { Body({ META_LOWER, LABELS, Row("1", "x") }) + "\n\n" },
              false, { "1|x" }, "" },
            // The producer hands rows over in blocks: the rows of the block
            // it was filling still come first.
            { "an error in the middle of a block comes after its rows",
              { Body({ META_LOWER, LABELS, Row("1", "a"), Row("2", "b"), Row("3", "c"), cut }) }, false,
              { "1|a", "2|b", "3|c" }, "TQUnknownFetchError" },
        };
        Connect();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            ScriptStreamBodies(c.m_bodies);
            if (c.m_failsAtExecute)
            {
                ExpectError([&] { Run("SELECT s"); }, { "HY000", 101, "TQUnknownFetchError", { "*" } });
                continue;
            }
            Run("SELECT s");
            std::string error;
            EXPECT_EQ(c.m_rows, ReadAll(&error));
            EXPECT_EQ(c.m_error, error);
            if (!c.m_error.empty())
            {
                // Raised again, at once: the producer has ended.
                EXPECT_THROW(Result()->Move(RUR_DIR_NEXT, 0), ErrorException);
            }
            EXPECT_EQ(c.m_bodies.size(), StreamRequests().size());
        }
    }

    TEST_F(TQPrefetchAndStreamTest, TheFetchErrorQuotesAtMostTheStartOfALongLine)
    {
        Connect();
        // A cut line of 5000 bytes whose 200th byte is inside a two-byte character.
        const std::string line = R"({"data":[{"varCharValue":")" + std::string(173, 'v') + "\xc3\xa9" +
                                 std::string(4800, 'w');
        ScriptStreamBodies({ Body({ META_LOWER, LABELS, line, Row("1", "x") }) });
        Run("SELECT s");
        try
        {
            Result()->Move(RUR_DIR_NEXT, 0);
            ADD_FAILURE() << "no error for the cut line";
        }
        catch (const ErrorException& e)
        {
            ASSERT_EQ(1U, e.GetMessageParams().size());
            const std::string text = e.GetMessageParams()[0].GetAsUTF8();
            EXPECT_EQ("a result line is not a row: " + line.substr(0, 199) + "... (" +
                          std::to_string(line.size()) + " bytes)",
                      text);
        }
    }

    TEST_F(TQPrefetchAndStreamTest, StreamRequestsCarryTheBlockSizeTokenAndHeaders)
    {
        Connect();
        Script(R"({"text":"SELECT n","columns":["n"],"pageSize":3,"rows":)" + StreamNumberRows(5) + "}");
        Run("SELECT n");
        // The emulator's labels row comes first and is dropped.
        EXPECT_EQ(StreamNumbers(1, 5), ReadAll());
        const std::vector<Request> requests = StreamRequests();
        ASSERT_EQ(2U, requests.size());
        const std::string prefix = "QueryExecutionId=";
        const std::string id = requests[0].m_query.substr(prefix.size(), requests[0].m_query.find('&') - prefix.size());
        EXPECT_FALSE(id.empty());
        EXPECT_EQ(prefix + id + "&MaxResults=10000", requests[0].m_query);
        EXPECT_EQ(0U, requests[1].m_query.find("QueryExecutionId=" + id + "&NextToken=")) << requests[1].m_query;
        EXPECT_NE(std::string::npos, requests[1].m_query.find("&MaxResults=10000")) << requests[1].m_query;
        for (const Request& request : requests)
        {
            EXPECT_EQ("application/json", request.m_contentType);
            EXPECT_EQ("2018-03-20", request.m_apiVersion);
            EXPECT_FALSE(request.m_hasBody);
            EXPECT_NE(std::string::npos,
                      request.m_authorization.find(std::string("/") + VireoTest::EmulatorRegion + "/vozoro/aws4_request"))
                << request.m_authorization;
        }
        EXPECT_TRUE(Requests("Vozoro.GetQueryResults").empty());
    }

    TEST_F(TQPrefetchAndStreamTest, InsertCountComesFromTheStreamHeader)
    {
        Connect();
        Script(R"js({"text":"INSERT INTO t VALUES (1)","updateCount":7})js");
        Run("INSERT INTO t VALUES (1)");
        vireo_uint64 count = 0;
        ASSERT_TRUE(Result()->GetRowCount(count));
        EXPECT_EQ(7U, count);
        EXPECT_EQ(1U, StreamRequests().size());
    }

    TEST_F(TQPrefetchAndStreamTest, AttemptsAndFallback)
    {
        const std::string script = R"({"text":"SELECT n","columns":["n"],"rows":)" + StreamNumberRows(3) + "}";
        {
            SCOPED_TRACE("one failure, then the rows");
            Connect();
            Script(script);
            Faults(R"({"operation":"Streaming.GetQueryResultsStream","kind":"error","status":500,)"
                   R"("error":"InternalServerException","times":1})");
            Run("SELECT n");
            EXPECT_EQ(StreamNumbers(1, 3), ReadAll());
            EXPECT_EQ(2U, StreamRequests().size());
        }
        {
            SCOPED_TRACE("a refusal is asked once");
            PostControl(Emulator(), "/reset", "{}");
            Script(script);
            Faults(R"({"operation":"Streaming.GetQueryResultsStream","kind":"error","status":400,)"
                   R"("error":"InvalidRequestException","times":3})");
            ExpectError([&] { Run("SELECT n"); }, { "HY000", 101, "TQVozoroClientError", { "*" } });
            EXPECT_EQ(1U, StreamRequests().size());
            EXPECT_TRUE(Requests("Vozoro.GetQueryResults").empty());
        }
        {
            SCOPED_TRACE("a passing failure the client gave up on is asked again");
            PostControl(Emulator(), "/reset", "{}");
            Script(script);
            // The client's own three retries, then the second attempt.
            Faults(R"({"operation":"Streaming.GetQueryResultsStream","kind":"error","status":503,)"
                   R"("error":"ServiceUnavailableException","times":4})");
            Run("SELECT n");
            EXPECT_EQ(StreamNumbers(1, 3), ReadAll());
            EXPECT_EQ(5U, StreamRequests().size());
        }
        {
            SCOPED_TRACE("throttling is retried inside one call");
            PostControl(Emulator(), "/reset", "{}");
            Script(script);
            Faults(R"({"operation":"Streaming.GetQueryResultsStream","kind":"error","status":429,)"
                   R"("error":"TooManyRequestsException","times":3})");
            Run("SELECT n");
            EXPECT_EQ(StreamNumbers(1, 3), ReadAll());
            EXPECT_EQ(4U, StreamRequests().size());
        }
        {
            SCOPED_TRACE("fallback to paging");
            PostControl(Emulator(), "/reset", "{}");
            m_harness->Settings().m_useStreamingApiFallback = true;
            Script(script);
            Faults(R"({"operation":"Streaming.GetQueryResultsStream","kind":"error","status":400,)"
                   R"("error":"InvalidRequestException","times":1})");
            Run("SELECT n");
            EXPECT_EQ(StreamNumbers(1, 3), ReadAll());
            EXPECT_EQ(1U, StreamRequests().size());
            EXPECT_EQ(1U, Requests("Vozoro.GetQueryResults").size());
        }
    }

    TEST_F(TQPrefetchAndStreamTest, CloseWithAFullQueueJoinsTheProducer)
    {
        Connect({ { "StreamingResultQueueSize", "2" }, { "RowsToFetchPerBlock", "5" } });
        Script(R"({"text":"SELECT n","columns":["n"],"pageSize":5,"rows":)" + StreamNumberRows(40) + "}");
        Run("SELECT n");
        ASSERT_TRUE(Result()->Move(RUR_DIR_NEXT, 0));
        EXPECT_EQ("1", RowText());
        Result()->CloseCursor();
        // The producer was stopped in its first body.
        EXPECT_EQ(1U, StreamRequests().size());
    }

    // A cancel ends the fetch at the next move, also while the producer waits
    // for room in a full queue (blocks of one row, then of two), and the
    // close that follows joins the producer.
    TEST_F(TQPrefetchAndStreamTest, CancelStopsTheProducer)
    {
        const struct
        {
            const char* m_queueSize;
            const char* m_rowsPerBlock;
            int m_rows;
            bool m_waitsForRoom;
        } cases[] = { { "2", "5", 40, false }, { "8", "50", 200, true } };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_queueSize);
            PostControl(Emulator(), "/reset", "{}");
            // A new connection outlives nothing of the old one's.
            m_executor.reset();
            m_engine.reset();
            m_statement.reset();
            Connect({ { "StreamingResultQueueSize", c.m_queueSize }, { "RowsToFetchPerBlock", c.m_rowsPerBlock } });
            Script(R"({"text":"SELECT n","columns":["n"],"pageSize":)" + std::string(c.m_rowsPerBlock) + R"(,"rows":)" +
                   StreamNumberRows(c.m_rows) + "}");
            Run("SELECT n");
            ASSERT_TRUE(Result()->Move(RUR_DIR_NEXT, 0));
            EXPECT_EQ("1", RowText());
            if (c.m_waitsForRoom)
            {
                // The first body holds far more rows than the queue: the
                // producer fills it and waits.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
            m_executor->CancelExecute();
            ExpectError([&] { Result()->Move(RUR_DIR_NEXT, 0); }, { "HY008", 101, "TQQueryCancel", { "*" } });
            Result()->CloseCursor();
            EXPECT_EQ(1U, StreamRequests().size());
        }
    }

    TEST_F(TQPrefetchAndStreamTest, PrefetchedPagesArriveInOrder)
    {
        Connect({ { "UseResultsetStreaming", "0" }, { "NumResultSetBuffers", "2" } });
        Script(R"({"text":"SELECT n","columns":["n"],"pageSize":2,"rows":)" + StreamNumberRows(19) + "}");
        Run("SELECT n");
        EXPECT_EQ(StreamNumbers(1, 19), ReadAll());
        EXPECT_EQ(10U, Requests("Vozoro.GetQueryResults").size());
        EXPECT_TRUE(StreamRequests().empty());
    }

    TEST_F(TQPrefetchAndStreamTest, PrefetchedErrorIsRaisedAtItsPage)
    {
        Connect({ { "UseResultsetStreaming", "0" }, { "NumResultSetBuffers", "2" } });
        Script(R"({"text":"SELECT n","columns":["n"],"pageSize":2,"rows":)" + StreamNumberRows(19) + "}");
        Faults(R"({"operation":"Vozoro.GetQueryResults","kind":"error","status":400,)"
               R"("error":"InvalidRequestException","from":4,"times":1})");
        Run("SELECT n");
        std::string error;
        // Two rows a page (the labels row comes on top of page 1): pages 2 and
        // 3 arrive before the error of page 4.
        EXPECT_EQ(StreamNumbers(1, 6), ReadAll(&error));
        EXPECT_EQ("TQVozoroClientError", error);
    }

    TEST_F(TQPrefetchAndStreamTest, OnePageResultAndCloseWhileAPageIsHeld)
    {
        Connect({ { "UseResultsetStreaming", "0" }, { "NumResultSetBuffers", "2" } });
        Script(R"({"text":"SELECT one","columns":["n"],"rows":)" + StreamNumberRows(3) + "}");
        Run("SELECT one");
        EXPECT_EQ(StreamNumbers(1, 3), ReadAll());
        EXPECT_EQ(1U, Requests("Vozoro.GetQueryResults").size());

        PostControl(Emulator(), "/reset", "{}");
        Script(R"({"text":"SELECT n","columns":["n"],"pageSize":2,"rows":)" + StreamNumberRows(19) + "}");
        Faults(R"({"operation":"Vozoro.GetQueryResults","kind":"delay","seconds":2.0,"from":3,"times":1})");
        Run("SELECT n");
        // Into page 2: the thread is now held in its request for page 3.
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_TRUE(Result()->Move(RUR_DIR_NEXT, 0));
        }
        EXPECT_EQ("3", RowText());
        // Time for the thread to send it; the emulator then holds it 2 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto start = std::chrono::steady_clock::now();
        Result()->CloseCursor();
        const auto waited = std::chrono::steady_clock::now() - start;
        // The held request finished (and was journaled) before the close returned.
        EXPECT_EQ(3U, Requests("Vozoro.GetQueryResults").size());
        EXPECT_LT(std::chrono::milliseconds(500), waited);
    }
    TEST_F(TQPrefetchAndStreamTest, FipsRegionWithTheOverrideFailsLocallyAndEmptiesTheToken)
    {
        Connect({ { "AwsRegion", "fips-us-east-1" } });
        TQExecutionContext context;
        context.m_queryExecutionId = "some-id";
        context.SetNextToken("T-1");
        Aws::VozoroStreaming::Model::GetQueryResultsStreamOutcome outcome;
        ExpectError([&] { m_harness->m_connection->GetClient()->FetchStreamResults(context, outcome); },
                    { "HY000", 101, "TQVozoroClientError", { "*" } });
        try
        {
            m_harness->m_connection->GetClient()->FetchStreamResults(context, outcome);
        }
        catch (const ErrorException& e)
        {
            ASSERT_EQ(1U, e.GetMessageParams().size());
            EXPECT_NE(std::string::npos, e.GetMessageParams()[0].GetAsUTF8().find("[Execution ID: some-id]"))
                << e.GetMessageParams()[0].GetAsUTF8();
        }
        ASSERT_FALSE(outcome.IsSuccess());
        EXPECT_EQ(103, static_cast<int>(outcome.GetError().GetErrorType()));
        EXPECT_EQ("Invalid Configuration: FIPS and custom endpoint are not supported", outcome.GetError().GetMessage());
        EXPECT_EQ(-1, static_cast<int>(outcome.GetError().GetResponseCode()));
        EXPECT_TRUE(context.GetNextToken().empty());
        EXPECT_TRUE(StreamRequests().empty());
    }
    TEST_F(TQPrefetchAndStreamTest, FailureOnALaterBlockComesAfterTheEarlierRows)
    {
        Connect({ { "RowsToFetchPerBlock", "3" } });
        Script(R"({"text":"SELECT n","columns":["n"],"pageSize":3,"rows":)" + StreamNumberRows(7) + "}");
        Faults(R"({"operation":"Streaming.GetQueryResultsStream","kind":"error","status":400,)"
               R"("error":"InvalidRequestException","from":2,"times":1})");
        Run("SELECT n");
        std::string error;
        // Block 1 holds three numbers under the labels row.
        EXPECT_EQ(StreamNumbers(1, 3), ReadAll(&error));
        EXPECT_EQ("TQVozoroClientError", error);
        EXPECT_EQ(2U, StreamRequests().size());
    }
}
