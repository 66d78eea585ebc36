// Result pages through the service emulator: the paged result set over
// GetQueryResults, the page buffer's token scan and parse, and the
// affected-row count. Requests are checked on the emulator's journal.

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "DriverSupport/DSProductHelper.h"
#include "RUR/RURDirection.h"
#include "Support/ErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/TQResultSet.h"
#include "Vozoro/TQResultSetBuffer.h"
#include "Vozoro/TQStatement.h"
#include "Vozoro/VozoroTestHelpers.h"

using namespace Vireo::Support;
using namespace Vireo::Vozoro;
using VireoTest::PostControl;
using VozoroTestHelpers::Pairs;
using VozoroTestHelpers::With;

namespace
{
    // Handed to TQClient::SetPollWait in SetUp. It ignores the length it is given and returns at
    // once, so a poll wait costs a test no time.
    void NoWait(vireo_uint64) {}

    // What a call that should fail threw: "<SQLSTATE> <key> <parameters...>".
    template <typename ACTION>
    std::string Failure(ACTION in_action)
    {
        // Only ErrorException is turned into text. Another exception type leaves this function and
        // fails the test by itself, so a wrong type cannot pass for the expected error.
        try
        {
            in_action();
        }
        catch (const ErrorException& e)
        {
            std::string text = std::string(SQLState(e.GetStateKey()).c_str()) + " " + e.GetMessageKeyOrText().GetAsUTF8();
            // Each parameter gets its own brackets, in order: state HY000, key
            // TQUnexpectedNumResultColumns and the parameters 1 and 3 give "HY000
            // TQUnexpectedNumResultColumns [1] [3]". The tests compare this whole text or its
            // start, so a change of the format breaks them.
            for (const vireo_wstring& param : e.GetMessageParams())
            {
                text += " [" + param.GetAsUTF8() + "]";
            }
            return text;
        }
        // A text instead of a test failure: the caller's comparison then fails and prints it.
        // Where a caller looks for a prefix, find() gives npos, which is not the 0 it expects.
        return "nothing thrown";
    }

    // "1","2",... as script rows of one column.
    std::string NumberRows(int in_count)
    {
        // NumberRows(2) gives [["1"],["2"]] and NumberRows(0) gives [], so the result is a
        // complete JSON array to append after "rows":.
        std::string rows = "[";
        for (int i = 1; i <= in_count; ++i)
        {
            rows += (1 == i ? "[\"" : ",[\"") + std::to_string(i) + "\"]";
        }
        return rows + "]";
    }

    // Both ends are included: Numbers(5, 6) is {"5", "6"}. The texts equal what ReadAll returns
    // for rows scripted with NumberRows, so one serves as the script and the other as the
    // expectation.
    std::vector<std::string> Numbers(int in_first, int in_last)
    {
        std::vector<std::string> rows;
        for (int i = in_first; i <= in_last; ++i)
        {
            rows.push_back(std::to_string(i));
        }
        return rows;
    }

    // A test calls Connect, then Run, then Open: Open needs the statement made by Connect and the
    // context made by Run. The fixture owns both and passes the statement on as a raw pointer, so
    // a result set must not be used once another Connect has replaced the statement.
    class TQResultPagesTest : public VireoTest::EmulatorTest
    {
    protected:
        TQResultPagesTest() : m_metadataFactory(&m_utilities, ENC_UTF8, ENC_UTF16_LE) {}

        void SetUp() override
        {
            EmulatorTest::SetUp();
            Vireo::DriverSupport::DSProductHelper::SetProductInfo(
                vireo_wstring(L"Vireo Tessera Driver"), vireo_wstring(L"1.3.7.1000"), "Vireo Tessera Driver",
                nullptr, nullptr, vireo_wstring(L"Vireo"));
            // The hook is set through a static method and so outlasts this fixture; TearDown sets
            // it back to nullptr.
            TQClient::SetPollWait(&NoWait);
            m_harness.reset(new VozoroTestHelpers::ConnectionHarness());
            // The slot is shared by the whole process, while the factory put into it is a member
            // that dies with the fixture. The old pointer is kept for TearDown; without it the
            // slot would point at a destroyed object in the next test.
            m_savedMetadataFactory = SingletonWrapperT<SqlTypeMetadataFactory>::s_instance;
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance = &m_metadataFactory;
        }

        void TearDown() override
        {
            // The statement goes first because it was built on the connection that the harness
            // holds. The metadata factory is put back only after both are gone, so whatever they
            // look up while being destroyed still finds the factory they worked with.
            m_statement.reset();
            m_harness.reset();
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance = m_savedMetadataFactory;
            TQClient::SetPollWait(nullptr);
            EmulatorTest::TearDown();
        }

        // in_extra carries the settings that a test varies, such as RowsToFetchPerBlock; the rest
        // is the same for each test. The client returned belongs to the harness's connection.
        TQClient& Connect(const Pairs& in_extra = {})
        {
            const Pairs settings = { { "AwsRegion", VireoTest::EmulatorRegion },
                                     { "UID", VireoTest::EmulatorKeyId },
                                     { "PWD", VireoTest::EmulatorSecret },
                                     { "EndpointOverride",
                                       "127.0.0.1:" + std::to_string(VireoTest::VozoroEmulator::Get().Port("api")) },
                                     { "TrustedCerts", VireoTest::VozoroEmulator::Get().CaFile() },
                                     { "UseResultsetStreaming", "0" },
                                     { "UseMultipleBuffering", "0" },
                                     { "MetadataRetrievalMethod", "Glue" },
                                     { "ConnectionTest", "0" },
                                     { "S3OutputLocation", "s3://bucket/out/" } };
            m_harness->Connect(With(settings, in_extra));
            m_statement.reset(new TQStatement(m_harness->m_connection.get(), m_harness->Settings(), "AwsDataCatalog"));
            // The listener is passed by address and is a fixture member. TearDown resets the
            // statement before the members are destroyed, so the statement never outlives its
            // listener.
            m_statement->RegisterWarningListener(&m_warnings);
            return *m_harness->m_connection->GetClient();
        }

        // Runs the query, scripted with in_script (a JSON object's members).
        TQExecutionContext& Run(TQClient& in_client, const std::string& in_query, const std::string& in_script)
        {
            // The script must be in place before ExecuteQuery runs the text. The JSON is joined
            // without escaping, so in_query may hold no quote or backslash, and in_script starts
            // without a comma: "SELECT one" with "columns":["n"] gives {"text":"SELECT
            // one","runningPolls":0,"columns":["n"]}.
            PostControl(Emulator(), "/script",
                        R"({"text":")" + in_query + R"(","runningPolls":0,)" + in_script + "}");
            // The context of the run before is destroyed here, so a reference returned by an
            // earlier Run is dead from this point on.
            m_context.reset(new TQExecutionContext());
            m_context->m_query = in_query;
            in_client.ExecuteQuery(*m_context, "AwsDataCatalog");
            return *m_context;
        }

        // With in_skipFirstRow the first row is taken for the column labels and never shows up as
        // data. Errors in the first data row are raised by this call already, before a Move, as
        // ShortFirstRows expects.
        std::unique_ptr<TQResultSet> Open(TQClient& in_client, bool in_skipFirstRow = true)
        {
            return std::unique_ptr<TQResultSet>(new TQResultSet(m_statement.get(), in_client, *m_context,
                                                                m_harness->Settings(),
                                                                m_harness->m_connection->GetLog(), false,
                                                                in_skipFirstRow));
        }

        // The current row's cells as "a|b|<NULL>".
        std::string RowText(TQResultSet& in_result)
        {
            std::string text;
            const vireo_uint16 count = in_result.GetSelectColumns()->GetColumnCount();
            for (vireo_uint16 i = 0; i < count; ++i)
            {
                // A new SqlData of the column's own type for each cell, so no value or NULL mark
                // is carried over from the cell before.
                AutoPtr<SqlData> data =
                    m_dataFactory.CreateNewSqlData(*in_result.GetSelectColumns()->GetColumn(i)->GetMetadata());
                in_result.RetrieveData(i, data.Get(), 0, -1);
                text += (0 == i ? "" : "|");
                // NULL is asked for first and the text is built with its length. An empty cell
                // thus gives nothing between the bars while a NULL gives <NULL>: "a||<NULL>" has
                // an empty second cell and a NULL third one.
                text += data->IsNull() ? "<NULL>"
                                       : std::string(static_cast<const char*>(data->GetBuffer()), data->GetLength());
            }
            return text;
        }

        // Every row left, moving until the end.
        std::vector<std::string> ReadAll(TQResultSet& in_result)
        {
            std::vector<std::string> rows;
            // Move comes before the read, so the row the result set stands on is not returned.
            // After four moves over six rows ReadAll gives rows 5 and 6.
            while (in_result.Move(Vireo::RUR::RUR_DIR_NEXT, 0))
            {
                rows.push_back(RowText(in_result));
            }
            return rows;
        }

        // The members of the GetQueryResults requests, in order.
        std::vector<rapidjson::Document> ResultRequests()
        {
            // Runs add up as long as a test posts no /reset between them: UpdateCount finds three
            // requests after its three rows. Tests that loop over cases and count requests for
            // each one reset the emulator first.
            const rapidjson::Document journal = VireoTest::Journal(Emulator(), "Vozoro.GetQueryResults");
            std::vector<rapidjson::Document> requests;
            for (const auto& entry : journal["entries"].GetArray())
            {
                requests.emplace_back();
                // The journal keeps each request body as a text, so it is parsed a second time
                // into a document of its own, which stays valid after the journal is gone.
                requests.back().Parse(entry["body"].GetString());
            }
            return requests;
        }

        // Must stay above m_metadataFactory, which is constructed with its address: members are
        // built in the order of declaration and destroyed in reverse.
        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_metadataFactory;
        SqlDataFactory m_dataFactory;
        SqlTypeMetadataFactory* m_savedMetadataFactory = nullptr;
        TypedDataTestFakes::RecordingWarningListener m_warnings;
        std::unique_ptr<VozoroTestHelpers::ConnectionHarness> m_harness;
        std::unique_ptr<TQStatement> m_statement;
        std::unique_ptr<TQExecutionContext> m_context;
    };

    TEST_F(TQResultPagesTest, EveryPageArrivesAndEmptyPagesAreSkipped)
    {
        const struct
        {
            const char* m_rowsPerBlock;
            int m_maxResults;
            // The label row comes on top of a page's rows: 2500 rows at 500 make five pages, not
            // six, and at 1000 they make three. The block size of 10000 is sent as 1000, the cap
            // that PageSizeCap checks.
            size_t m_dataPages;
        } rows[] = { { "10000", 1000, 3 }, { "500", 500, 5 } };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_rowsPerBlock);
            PostControl(Emulator(), "/reset", "{}");
            PostControl(Emulator(), "/faults", R"({"knobs":{"emptyPages":true}})");
            TQClient& client = Connect({ { "RowsToFetchPerBlock", row.m_rowsPerBlock } });
            Run(client, "SELECT n FROM t", R"("columns":["n"],"rows":)" + NumberRows(2500));
            std::unique_ptr<TQResultSet> result = Open(client);
            EXPECT_EQ(Numbers(1, 2500), ReadAll(*result)) << "the label row is no data, empty pages are skipped";
            // A move past the end stays false. The requests are counted after it, so this also
            // shows that it sends nothing.
            EXPECT_FALSE(result->Move(Vireo::RUR::RUR_DIR_NEXT, 0));

            const std::vector<rapidjson::Document> requests = ResultRequests();
            // Three pages with rows and the two empty ones between them make 5 requests; five
            // pages make 9. A reader that took an empty page for the end would stop after the
            // first page's rows.
            ASSERT_EQ(2 * row.m_dataPages - 1, requests.size()) << "one empty page between two with rows";
            for (size_t i = 0; i < requests.size(); ++i)
            {
                EXPECT_EQ(row.m_maxResults, requests[i]["MaxResults"].GetInt());
                EXPECT_EQ(m_context->m_queryExecutionId, requests[i]["QueryExecutionId"].GetString());
                // The first request must go without a token, and each later one must carry the
                // token of the page before it, also when that page was empty.
                EXPECT_EQ(0 != i, requests[i].HasMember("NextToken")) << i;
            }
            EXPECT_TRUE(m_context->m_isDone);
        }
    }

    TEST_F(TQResultPagesTest, FirstPageOnlyAndLabelOnly)
    {
        TQClient& client = Connect();
        Run(client, "SELECT few", R"("columns":["a","b"],"rows":[["1","x"],["2",null]])");
        std::unique_ptr<TQResultSet> result = Open(client);
        EXPECT_EQ((std::vector<std::string>{ "1|x", "2|<NULL>" }), ReadAll(*result));
        EXPECT_EQ(1U, ResultRequests().size()) << "no token, no second request";
        // The column metadata arrives with the result page and is kept in the context, so it can
        // be read there after the rows are used up.
        EXPECT_EQ(2U, m_context->m_resultSetMetadata.GetColumnInfo().size());

        Run(client, "SELECT none", R"("columns":["a"],"rows":[])");
        std::unique_ptr<TQResultSet> empty = Open(client);
        EXPECT_FALSE(empty->Move(Vireo::RUR::RUR_DIR_NEXT, 0)) << "only the labels";

        // Without the skip flag the first row is data.
        Run(client, "SHOW x", R"("columns":["a"],"rows":[["r1"]],"labelRow":false)");
        // The script sends no label row here, so skipping the first row would lose "r1", the only
        // row.
        std::unique_ptr<TQResultSet> show = Open(client, false);
        EXPECT_EQ((std::vector<std::string>{ "r1" }), ReadAll(*show));
    }

    TEST_F(TQResultPagesTest, AnErrorOnPageThreeRaisesOnceAtTheMoveThatNeedsIt)
    {
        TQClient& client = Connect();
        TQExecutionContext& context =
            Run(client, "SELECT paged", R"("columns":["n"],"pageSize":2,"rows":)" + NumberRows(6));
        // Six rows at page size 2 make the pages 1-2, 3-4 and 5-6. The fault hits the third
        // request only, so a fourth one for the same page succeeds.
        PostControl(Emulator(), "/faults",
                    R"({"operation":"Vozoro.GetQueryResults","kind":"error","error":"InvalidRequestException",
                        "status":400,"message":"page refused","from":3,"times":1})");
        std::unique_ptr<TQResultSet> result = Open(client);
        std::vector<std::string> rows;
        for (int i = 0; i < 4; ++i)
        {
            ASSERT_TRUE(result->Move(Vireo::RUR::RUR_DIR_NEXT, 0));
            rows.push_back(RowText(*result));
        }
        EXPECT_EQ(Numbers(1, 4), rows);
        // Row 4 is the last of page 2. Only the fifth move needs page 3, so the error surfaces
        // there and the four good rows are delivered first.
        EXPECT_EQ(2U, ResultRequests().size()) << "page 3 is not asked for before it is needed";
        const std::string failure = Failure([&] { result->Move(Vireo::RUR::RUR_DIR_NEXT, 0); });
        EXPECT_EQ(0U, failure.find("HY000 TQVozoroClientError [")) << failure;
        EXPECT_NE(std::string::npos, failure.find("page refused")) << failure;
        EXPECT_NE(std::string::npos, failure.find(context.m_queryExecutionId)) << failure;
        // A failed fetch must not mark the query as done: the retry below would then read as the
        // end of the result, and rows 5 and 6 would be lost without an error.
        EXPECT_FALSE(context.m_isDone);
        // The error was raised once; the next move asks for the page again.
        EXPECT_EQ(Numbers(5, 6), ReadAll(*result));
    }

    TEST_F(TQResultPagesTest, AnInvalidJsonPageRaisesUnknownFetchError)
    {
        const struct
        {
            int m_page;
            size_t m_rowsBefore;
        } rows[] = { { 1, 0 }, { 2, 2 } };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_page);
            PostControl(Emulator(), "/reset", "{}");
            TQClient& client = Connect();
            Run(client, "SELECT broken", R"("columns":["n"],"pageSize":2,"rows":)" + NumberRows(4));
            PostControl(Emulator(), "/faults", R"({"operation":"Vozoro.GetQueryResults","kind":"invalid-json",
                                                   "from":)" + std::to_string(row.m_page) + "}");
            std::unique_ptr<TQResultSet> result;
            std::vector<std::string> before;
            // Opening and moving are both inside the action, so it does not matter which of them
            // raises the error for page 1. The rows are collected outside it, as they are still
            // needed after the throw.
            const std::string failure = Failure([&] {
                result = Open(client);
                while (result->Move(Vireo::RUR::RUR_DIR_NEXT, 0))
                {
                    before.push_back(RowText(*result));
                }
            });
            EXPECT_EQ(0U, failure.find("HY000 TQUnknownFetchError [The result page is not valid JSON")) << failure;
            EXPECT_EQ(row.m_rowsBefore, before.size());
        }
    }

    TEST_F(TQResultPagesTest, SpacedAndEscapedTokensDeliverEveryPage)
    {
        for (const char* kind : { "spaced-token", "escaped-token" })
        {
            SCOPED_TRACE(kind);
            PostControl(Emulator(), "/reset", "{}");
            TQClient& client = Connect();
            Run(client, "SELECT tokens", R"("columns":["n"],"pageSize":2,"rows":)" + NumberRows(5));
            PostControl(Emulator(), "/faults", std::string(R"({"operation":"Vozoro.GetQueryResults","kind":")") +
                                                   kind + R"(","times":null})");
            std::unique_ptr<TQResultSet> result = Open(client);
            EXPECT_EQ(Numbers(1, 5), ReadAll(*result));
            const std::vector<rapidjson::Document> requests = ResultRequests();
            // Five rows at page size 2 make pages of 2, 2 and 1 rows. The loop below starts at 1
            // because the first request has no token.
            ASSERT_EQ(3U, requests.size());
            for (size_t i = 1; i < requests.size(); ++i)
            {
                const std::string token = requests[i]["NextToken"].GetString();
                // JSON may write a slash as \/. If the driver sent back the bytes as they stood in
                // the page, the token here would hold a backslash and name no page the service
                // gave out.
                EXPECT_NE(std::string::npos, token.find('/')) << "sent back unescaped: " << token;
                EXPECT_EQ(std::string::npos, token.find('\\')) << token;
            }
        }
    }

    TEST_F(TQResultPagesTest, AfterTheLastPageNothingIsSent)
    {
        TQClient& client = Connect();
        TQExecutionContext& context = Run(client, "SELECT one", R"("columns":["n"],"rows":[["1"]])");
        TQResultSetBuffer buffer(m_harness->m_connection->GetLog());
        // FetchRows leaves an error in the buffer's slot, and CheckAndThrowFetchError raises it.
        // The two are called as a pair, or a failed fetch would go unnoticed.
        client.FetchRows(context, buffer);
        client.CheckAndThrowFetchError(buffer);
        EXPECT_TRUE(context.m_isDone);
        // The buffer counts the label row too; leaving it out is the work of the result set, not
        // of the buffer.
        EXPECT_EQ(2U, buffer.GetNumRows()) << "the label row and one row";
        // The context is done, so this fetch must clear the old page without a request. Otherwise
        // the two rows would be read a second time.
        client.FetchRows(context, buffer);
        client.CheckAndThrowFetchError(buffer);
        EXPECT_EQ(0U, buffer.GetNumRows()) << "an empty page counts as parsed";
        EXPECT_TRUE(buffer.GetOutcome(true).IsSuccess());
        EXPECT_EQ(1U, ResultRequests().size());
    }

    TEST_F(TQResultPagesTest, UpdateCount)
    {
        TQClient& client = Connect({ { "RowsToFetchPerBlock", "20000" } });
        // A count that is no whole number from 0 to 2147483647 is unknown,
        // never its low 32 bits, and named in a warning.
        const struct
        {
            const char* m_count;
            // 4294967303 is 2^32 + 7, so cutting it to 32 bits would give a believable 7.
            // 4294967295 cut the same way gives -1, the value for unknown, so there only the
            // warning shows that the count was really refused.
            int m_expected;
        } rows[] = { { "7", 7 }, { "4294967303", -1 }, { "4294967295", -1 } };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_count);
            m_warnings.m_records.clear();
            TQExecutionContext& context =
                Run(client, std::string("INSERT ") + row.m_count, std::string(R"("updateCount":)") + row.m_count);
            // 0 is none of the expected values, so a count that is left unset fails the
            // comparison.
            int count = 0;
            client.GetUpdateCount(context, count, &m_warnings);
            EXPECT_EQ(row.m_expected, count);
            ASSERT_EQ((-1 == row.m_expected) ? 1U : 0U, m_warnings.m_records.size());
            if (-1 == row.m_expected)
            {
                EXPECT_EQ("TQUnreadableUpdateCount", m_warnings.m_records[0].m_keyOrText);
                EXPECT_EQ((std::vector<std::string>{ row.m_count, context.m_queryExecutionId }),
                          m_warnings.m_records[0].m_params);
            }
        }
        const std::vector<rapidjson::Document> requests = ResultRequests();
        ASSERT_EQ(3U, requests.size());
        // The block size of 20000 is cut to 1000 for an update count as well.
        EXPECT_EQ(1000, requests[0]["MaxResults"].GetInt());
        EXPECT_FALSE(requests[0].HasMember("NextToken"));

        TQExecutionContext& failing = Run(client, "INSERT fails", R"("updateCount":3)");
        // "from" counts the requests since the start of the test, not since this post: the three
        // rows above made three, so the fourth is the one that fails.
        PostControl(Emulator(), "/faults", R"({"operation":"Vozoro.GetQueryResults","kind":"error",
                                               "error":"InvalidRequestException","status":400,"message":"no count","from":4})");
        int count = 99;
        const std::string failure = Failure([&] { client.GetUpdateCount(failing, count); });
        EXPECT_EQ(0U, failure.find("HY000 TQVozoroClientError [")) << failure;
        EXPECT_NE(std::string::npos, failure.find(failing.m_queryExecutionId)) << failure;
    }

    TEST_F(TQResultPagesTest, CancelBetweenMovesStopsTheNextOne)
    {
        TQClient& client = Connect();
        TQExecutionContext& context = Run(client, "SELECT cancel", R"("columns":["n"],"rows":)" + NumberRows(3));
        std::unique_ptr<TQResultSet> result = Open(client);
        ASSERT_TRUE(result->Move(Vireo::RUR::RUR_DIR_NEXT, 0));
        client.CancelQuery(context);
        // All three rows came with the first page, so this move needs no request. It must look at
        // the cancelled state itself, or it would hand out row 2.
        const std::string failure = Failure([&] { result->Move(Vireo::RUR::RUR_DIR_NEXT, 0); });
        EXPECT_EQ(0U, failure.find("HY008 TQQueryCancel")) << failure;
        EXPECT_EQ(1U, ResultRequests().size()) << "the next row was already in the page";
    }

    TEST_F(TQResultPagesTest, ShortFirstRows)
    {
        const struct
        {
            const char* m_name;
            Pairs m_settings;
            const char* m_firstRow;
            bool m_warning;
            const char* m_failure;
        } rows[] = {
            { "warning", { { "SuppressWarningDuringFetch", "0" } }, R"(["x\ty"])", true, nullptr },
            { "log line only", { { "SuppressWarningDuringFetch", "1" } }, R"(["x\ty"])", false, nullptr },
            { "error", { { "ParseBadResultRowsAsTabDelimited", "0" } }, R"(["x\ty"])", false,
              "HY000 TQUnexpectedNumResultColumns [1] [3]" },
            // Split, the second datum would be lost; a line without a tab is
            // a row of one value where three were due.
            { "two datums", {}, R"(["x\ty","lost"])", false, "HY000 TQUnexpectedNumResultColumns [2] [3]" },
            { "no tab", {}, R"(["x"])", false, "HY000 TQUnexpectedNumResultColumns [1] [3]" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            PostControl(Emulator(), "/reset", "{}");
            m_warnings.m_records.clear();
            TQClient& client = Connect(row.m_settings);
            // Once the first row has switched to splitting, later rows are not refused: "p", "q",
            // "r", "s" gives p|q|r and drops the fourth piece, and "u" without a tab gives u and
            // two NULLs.
            Run(client, "SELECT short",
                std::string(R"("columns":["a","b","c"],"rows":[)") + row.m_firstRow + ",[\"p\\tq\\tr\\ts\"],[\"u\"]]");
            if (row.m_failure)
            {
                // Open alone raises the error, without a Move: the first data row is checked while
                // the result set is built.
                EXPECT_EQ(row.m_failure, Failure([&] { Open(client); }));
                continue;
            }
            std::unique_ptr<TQResultSet> result = Open(client);
            EXPECT_EQ((std::vector<std::string>{ "x|y|<NULL>", "p|q|r", "u|<NULL>|<NULL>" }), ReadAll(*result));
            // One warning for the whole result, although the two rows after the first do not fit
            // three columns either.
            ASSERT_EQ(row.m_warning ? 1U : 0U, m_warnings.m_records.size());
            if (row.m_warning)
            {
                const TypedDataTestFakes::Record& warning = m_warnings.m_records[0];
                EXPECT_EQ(TypedDataTestFakes::StateText(DIAG_GENERAL_WARNING), warning.m_state);
                EXPECT_EQ(101, warning.m_componentId);
                EXPECT_EQ("TQUnexpectedNumResultColumns", warning.m_keyOrText);
                EXPECT_EQ((std::vector<std::string>{ "1", "3" }), warning.m_params);
            }
            else
            {
                EXPECT_NE(std::string::npos,
                          m_harness->LogText().find(
                              "Server returned 1 columns for the current result set block but 3 columns are expected."));
            }
        }
    }

    TEST_F(TQResultPagesTest, OddRowsFailAndNeverLeaveStaleCells)
    {
        TQClient& client = Connect({ { "SuppressWarningDuringFetch", "0" } });
        // A later row of a page, short, long or without datums, fails the
        // move to it: its values would read as NULL or be lost. The cells
        // point into no page after it.
        const struct
        {
            const char* m_name;
            const char* m_row;
            const char* m_failure;
        } rows[] = { { "short", R"(["3"])", "HY000 TQUnexpectedNumResultColumns [1] [2]" },
                     { "long", R"(["3","4","5"])", "HY000 TQUnexpectedNumResultColumns [3] [2]" },
                     { "without datums", "[]", "HY000 TQUnexpectedNumResultColumns [0] [2]" } };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            const std::string query = std::string("SELECT odd ") + row.m_name;
            // The good row and the odd one share the first page, so the failure comes from the row
            // itself and not from a fetch.
            Run(client, query,
                std::string(R"("columns":["a","b"],"pageSize":2,"rows":[["1","2"],)") + row.m_row + R"(,["5","6"]])");
            std::unique_ptr<TQResultSet> result = Open(client);
            ASSERT_TRUE(result->Move(Vireo::RUR::RUR_DIR_NEXT, 0));
            EXPECT_EQ("1|2", RowText(*result));
            EXPECT_EQ(row.m_failure, Failure([&] { result->Move(Vireo::RUR::RUR_DIR_NEXT, 0); }));
            // The cells must not keep showing 1|2 after the failed move, as a caller that reads on
            // would take the old row for the new one.
            EXPECT_EQ("<NULL>|<NULL>", RowText(*result));
        }
        // Warnings are switched on for this connection, yet an odd later row gives an error alone
        // and no warning beside it.
        EXPECT_TRUE(m_warnings.m_records.empty());

        // A long first row of one column is joined, with a warning.
        Run(client, "SELECT long", R"("columns":["a"],"rows":[["1","2"]],"labelRow":false)");
        std::unique_ptr<TQResultSet> longRows = Open(client, false);
        EXPECT_EQ((std::vector<std::string>{ "1,2" }), ReadAll(*longRows)) << "one column: joined";
        ASSERT_EQ(1U, m_warnings.m_records.size());
        EXPECT_EQ((std::vector<std::string>{ "2", "1" }), m_warnings.m_records[0].m_params);
    }
}
