// The page buffer alone: the next-page token cut from the raw body, the
// parse on first use, and the fetch-error slot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <aws/core/utils/json/JsonSerializer.h>

#include "Support/ErrorException.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQResultSetBuffer.h"
#include "Vozoro/VozoroTestHelpers.h"

using namespace Vireo::Support;
using namespace Vireo::Vozoro;

namespace
{
    TEST(TQResultSetBufferTest, TokenFromTheRawBody)
    {
        const struct
        {
            const char* m_name;
            const char* m_body;
            // Finding the name is not enough. In "after a cell holding the name" the quoted name
            // is followed by a brace instead of a colon, so the search must go on to the real
            // member. In the quoted-member case the inner quotes carry backslashes, so the closing
            // quote does not follow the name directly. A token cut off before its closing quote
            // counts as none.
            const char* m_token;
        } rows[] = {
            { "plain", R"({"NextToken":"VZ1+ab/c=","ResultSet":{}})", "VZ1+ab/c=" },
            { "blanks around the colon", "{\"NextToken\" \t:\n \"VZ2/x\"}", "VZ2/x" },
            { "escapes", R"({"NextToken":"a\/b\"c\\d\u002Be\u00e9\ud83d\ude00"})",
              "a/b\"c\\d+e\xC3\xA9\xF0\x9F\x98\x80" },
            { "after a cell holding the name", R"({"ResultSet":{"Rows":[{"Data":[{"VarCharValue":"NextToken"}]}]},"NextToken":"t9"})",
              "t9" },
            { "a cell holding a quoted member", R"({"ResultSet":{"Rows":[{"Data":[{"VarCharValue":"\"NextToken\":\"no\""}]}]}})",
              "" },
            { "null token", R"({"NextToken":null})", "" },
            { "no token", R"({"UpdateCount":0,"ResultSet":{}})", "" },
            { "empty body", "", "" },
            { "cut off", R"({"NextToken":"abc)", "" },
            { "ending the page, blanks after it", "{\"ResultSet\":{},\"NextToken\":\"t1\"} \r\n", "t1" },
            { "ending the page, escaped", R"({"ResultSet":{},"NextToken":"a\/b"})", "a/b" },
            { "ending the page under another name", R"({"ResultSet":{},"xNextToken":"no"})", "" },
            { "ending an inner object", R"({"ResultSet":{"NextToken":"in"}})", "in" },
        };
        // One buffer serves all the rows and is never parsed here, so the token must come from the
        // body's bytes alone.
        TQResultSetBuffer buffer(nullptr);
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            buffer.GetRawResponseBody() = row.m_body;
            // A page without a token must overwrite this with an empty text. If it were left
            // alone, the token of an earlier page would be sent again.
            std::string token = "stale";
            buffer.GetTokenFromUnparsedResp(token);
            EXPECT_EQ(row.m_token, token);
        }
    }

    // Each row as "[a|<null>|...]", then the count, the token and the column names.
    std::vector<std::string> Describe(const Aws::Vozoro::Model::GetQueryResultsResult& in_result)
    {
        // One line for each row, then exactly three more: count, token and columns. The layout
        // test relies on this when it subtracts 3 to get the number of rows and takes back() for
        // the columns.
        std::vector<std::string> lines;
        for (const Aws::Vozoro::Model::Row& row : in_result.GetResultSet().GetRows())
        {
            // A row without Data and a row with an empty list would both print as "[]", so the
            // first gets a mark of its own.
            std::string line = row.DataHasBeenSet() ? "[" : "(no Data)[";
            for (const Aws::Vozoro::Model::Datum& datum : row.GetData())
            {
                // An unset value prints as <null> and an empty one as nothing, so the row
                // [{},{"VarCharValue":""}] becomes "[<null>||]".
                line += (datum.VarCharValueHasBeenSet() ? datum.GetVarCharValue() : "<null>") + "|";
            }
            lines.push_back(line + "]");
        }
        lines.push_back("count " + (in_result.UpdateCountHasBeenSet() ? std::to_string(in_result.GetUpdateCount())
                                                                         : std::string("-")));
        lines.push_back("token " + (in_result.NextTokenHasBeenSet() ? in_result.GetNextToken() : std::string("-")));
        std::string columns = "columns";
        for (const auto& column : in_result.GetResultSet().GetResultSetMetadata().GetColumnInfo())
        {
            columns += " " + column.GetName();
        }
        lines.push_back(columns);
        return lines;
    }

    // The SDK's model read from the same text: what the page buffer must agree with.
    std::vector<std::string> ModelOf(const std::string& in_body)
    {
        Aws::Utils::Json::JsonValue json(in_body);
        // The model's constructor takes a whole service reply, so the JSON is wrapped in one with
        // no headers and status OK.
        const Aws::VoririWebServiceResult<Aws::Utils::Json::JsonValue> result(
            std::move(json), Aws::Http::HeaderValueCollection(), Aws::Http::HttpResponseCode::OK);
        return Describe(Aws::Vozoro::Model::GetQueryResultsResult(result));
    }

    // Pages in the service's own layout are read in place, others by the JSON
    // reader; both read every page as the SDK's model does, and the row
    // cells agree with the model's datums.
    TEST(TQResultSetBufferTest, RowsOfEveryLayoutReadAsTheModelReadsThem)
    {
        const char* const META = R"("ResultSetMetadata":{"ColumnInfo":[{"Name":"a"},{"Name":"b"}]})";
        // The expectations come from ModelOf and are not written out, so a new body needs no more
        // than its text. Besides plain pages the list has members given twice, a Data that is no
        // list, a token that is a number, counts of 1.5 and 2^64 - 1, and the metadata both before
        // and after the rows.
        const std::string bodies[] = {
            std::string(R"({"UpdateCount":0,"ResultSet":{"Rows":[{"Data":[{"VarCharValue":"a"},{"VarCharValue":"b"}]},)"
                        R"({"Data":[{},{"VarCharValue":""}]}],)") + META + R"(},"NextToken":"T1"})",
            R"({"ResultSet":{"Rows":[]}})",
            R"({"ResultSet":{"Rows":[{},{"Data":[]},{"Data":"x"},{"Other":1,"Data":[{"VarCharValue":"o"}]}]}})",
            R"({"ResultSet":{"Rows":[{"Data":[{"VarCharValue":null},{"VarCharValue":"v","VarCharValue":"w"}]}]}})",
            R"({"ResultSet":{"Rows":[{"Data":[{"VarCharValue":"q\"\\\u00e9\u0000z"}]}]},"UpdateCount":12})",
            std::string(R"({"ResultSet":{)") + META + R"(,"Rows":[{"Data":[{"VarCharValue":"1"}]}]},"UpdateCount":-3})",
            R"({"ResultSet":{"Rows":[{"Data":[{"VarCharValue":"1"}]}],"Rows":[{"Data":[]}]},"ResultSet":{}})",
            R"({"NextToken":7,"UpdateCount":1.5,"ResultSet":{"Rows":[]}})",
            R"({"NextToken":"N","UpdateCount":18446744073709551615,"ResultSet":{"Rows":[]}})",
            // Runs of text cells, broken by NULLs, and one left half-way.
            R"({"ResultSet":{"Rows":[{"Data":[{"VarCharValue":"a"},{"VarCharValue":"b"},{},{"VarCharValue":"c"}]},)"
            R"({"Data":[{},{},{"VarCharValue":"d"},{"VarCharValue":"e"},{"VarCharValue":"f"}]}]}})",
            R"({"ResultSet":{"Rows":[{"Data":[{"VarCharValue":"a"},{"VarCharValue":"b"}]},)"
            R"({"Data":[{"VarCharValue":"a"},{"VarCharValue":"b"},{"VarCharValue":"c\u0041"}]}]}})",
        };
        for (const std::string& body : bodies)
        {
            // A blank after the page leaves the layout the scanner knows.
            for (const std::string& text : { body, body + " " })
            {
                SCOPED_TRACE(text);
                TQResultSetBuffer buffer(nullptr);
                buffer.GetRawResponseBody() = text;
                // A new body alone is not looked at if the buffer has parsed before; the reset
                // makes the next read parse it. GetNumRows below is that read.
                buffer.ResetHasParsedFlag();
                const vireo_uint32 rows = buffer.GetNumRows();
                std::vector<std::string> cells;
                for (vireo_uint32 r = 0; r < rows; ++r)
                {
                    vireo_uint32 count = 0;
                    const TQResultSetBuffer::Cell* datums = buffer.GetRowCells(r, count);
                    std::string line;
                    for (vireo_uint32 d = 0; d < count; ++d)
                    {
                        line += (datums[d].first ? std::string(datums[d].first, datums[d].second) : "<null>") + "|";
                    }
                    cells.push_back(line);
                }
                const std::vector<std::string> expected = ModelOf(body);
                EXPECT_EQ(expected, Describe(buffer.GetOutcome(true).GetResult()));
                // Must be an ASSERT, as the loop below indexes expected with the row numbers of
                // cells.
                ASSERT_EQ(expected.size() - 3, cells.size());
                for (std::size_t r = 0; r < cells.size(); ++r)
                {
                    // A search and not a comparison, because Describe may put "(no Data)" before
                    // the bracket. A row without datums gives an empty line and is looked up as
                    // "[]".
                    EXPECT_NE(std::string::npos, expected[r].find("[" + cells[r] + "]")) << r;
                }
                // The metadata is also offered apart from the outcome. It is put into an otherwise
                // empty result, so that Describe's last line, the column names, can be compared
                // with the model's.
                EXPECT_EQ(expected.back(), Describe(Aws::Vozoro::Model::GetQueryResultsResult().WithResultSet(
                                                        Aws::Vozoro::Model::ResultSet().WithResultSetMetadata(
                                                            buffer.GetResultSetMetadata())))
                                               .back());
            }
        }
    }

    TEST(TQResultSetBufferTest, ParsedOnFirstUseOnly)
    {
        TQResultSetBuffer buffer(nullptr);
        buffer.GetRawResponseBody() = R"({"ResultSet":{"Rows":[{"Data":[]},{"Data":[]}]},"UpdateCount":5})";
        buffer.ResetHasParsedFlag();
        // GetOutcome(false) only reports what is there. Before the first parse that is no success,
        // even though the body is good.
        EXPECT_FALSE(buffer.GetOutcome(false).IsSuccess()) << "not parsed before it is asked for";
        EXPECT_EQ(2U, buffer.GetNumRows());
        // Replaced without a reset, so the buffer must keep answering from the first body: two
        // rows and a count of 5. Only ResetHasParsedFlag below makes it read the new one, which
        // has no rows.
        buffer.GetRawResponseBody() = R"({"ResultSet":{"Rows":[]}})";
        EXPECT_EQ(2U, buffer.GetNumRows()) << "parsed once";
        EXPECT_EQ(5, buffer.GetOutcome(true).GetResult().GetUpdateCount());

        buffer.ResetHasParsedFlag();
        EXPECT_EQ(0U, buffer.GetNumRows());
    }

    TEST(TQResultSetBufferTest, BadBodiesRaiseWhenParsed)
    {
        const struct
        {
            const char* m_body;
            const char* m_cause;
        } rows[] = {
            { "", "The result page has an empty body." },
            { R"({"ResultSet":{"Rows":)", "The result page is not valid JSON" },
            // Read on, these would end the result, or lose a value.
            { R"({})", "the result page holds no ResultSet with a Rows list: {} [Execution ID: q-1]" },
            { R"({"ResultSet":[],"UpdateCount":1})", "the result page holds no ResultSet with a Rows list" },
            { R"({"ResultSet":{"Rows":{}}})", "the result page holds no ResultSet with a Rows list" },
            { R"([{"ResultSet":{"Rows":[]}}])", "the result page holds no ResultSet with a Rows list" },
            { "null", "the result page holds no ResultSet with a Rows list: null [Execution ID: q-1]" },
            { R"({"ResultSet":{"Rows":[1]}})", "the result page holds a row that is not an object near byte 23" },
            { R"({"ResultSet":{"Rows":[{"Data":["x"]}]}})", "the result page holds a datum that is not an object" },
            { R"({"ResultSet":{"Rows":[{"Data":[null]}]}})", "the result page holds a datum that is not an object" },
            { R"({"ResultSet":{"Rows":[{"Data":[{"VarCharValue":3}]}]}})",
              "the result page holds a cell that is not a text near byte" },
            { R"({"ResultSet":{"Rows":[{"Data":[{"VarCharValue":true}]}]}})", "the result page holds a cell that is not" },
            { R"({"ResultSet":{"Rows":[{"Data":[{"VarCharValue":{"a":"b"}}]}]}})",
              "the result page holds a cell that is not" },
            { R"({"ResultSet":{"Rows":[{"Data":[{"VarCharValue":["c"]}]}]}})", "the result page holds a cell that is not" },
        };
        TQResultSetBuffer buffer(nullptr);
        buffer.SetQueryExecutionId("q-1");
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_body);
            buffer.GetRawResponseBody() = row.m_body;
            buffer.ResetHasParsedFlag();
            // The bad page is read twice, first for its rows and then for its outcome. The second
            // read must raise again; if the first had marked the page as parsed, it would pass for
            // a page without rows.
            for (int read = 0; read < 2; ++read)
            {
                try
                {
                    // Both branches are cast to void because the conditional operator needs one
                    // common type, and only the throw matters here.
                    0 == read ? static_cast<void>(buffer.GetNumRows()) : static_cast<void>(buffer.GetOutcome(true));
                    ADD_FAILURE() << "no error";
                }
                catch (const ErrorException& e)
                {
                    EXPECT_STREQ("HY000", SQLState(e.GetStateKey()).c_str());
                    EXPECT_EQ("TQUnknownFetchError", e.GetMessageKeyOrText().GetAsUTF8());
                    ASSERT_EQ(1U, e.GetMessageParams().size());
                    EXPECT_EQ(0U, e.GetMessageParams()[0].GetAsUTF8().find(row.m_cause))
                        << e.GetMessageParams()[0].GetAsUTF8();
                }
            }
        }
        // The last bad body is still in the buffer, so 0 rows shows that the body is not read at
        // all. An empty body without this call is an error, as the first case shows.
        buffer.SetEmptyPage();
        EXPECT_EQ(0U, buffer.GetNumRows()) << "the page after the last needs no body";
    }

    // The token read from the page's end has asked for the next page before
    // the page is parsed: the parse must find the same one first.
    TEST(TQResultSetBufferTest, TokenFromTheEndIsTheOneThePageNames)
    {
        const struct
        {
            const char* m_name;
            const char* m_body;
            const char* m_token;
            const char* m_cause; // nullptr: the page reads
        } rows[] = {
            { "one token", R"({"ResultSet":{"Rows":[{"Data":[{"VarCharValue":"\"NextToken\":\"no\""}]}]},"NextToken":"t"})",
              "t", nullptr },
            { "two tokens", R"({"NextToken":"a","ResultSet":{"Rows":[]},"NextToken":"b"})", "b",
              "the result page names two next pages, \"a\" and \"b\" [Execution ID: q-2]" },
            { "the same token twice", R"({"NextToken":"a","ResultSet":{"Rows":[{"Data":[]}]},"NextToken":"a"})", "a", nullptr },
        };
        TQResultSetBuffer buffer(nullptr);
        buffer.SetQueryExecutionId("q-2");
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // The reset may come before the new body here, since nothing parses until GetNumRows.
            buffer.ResetHasParsedFlag();
            buffer.GetRawResponseBody() = row.m_body;
            std::string token;
            // Has to run before the parse: the token found here is the one that the parse compares
            // with the page's own.
            buffer.GetTokenFromUnparsedResp(token);
            EXPECT_EQ(row.m_token, token);
            try
            {
                // The pages that can be read hold one row each. The page with two tokens should
                // throw here; if it does not, its 0 rows match and the next line reports the
                // missing error.
                EXPECT_EQ(nullptr == row.m_cause ? 1U : 0U, buffer.GetNumRows());
                EXPECT_EQ(nullptr, row.m_cause) << "no error";
                EXPECT_EQ(row.m_token, buffer.GetOutcome(true).GetResult().GetNextToken());
            }
            catch (const ErrorException& e)
            {
                // Checked first because a null m_cause must not reach the comparison with a string
                // below.
                ASSERT_NE(nullptr, row.m_cause) << e.GetMessageParams()[0].GetAsUTF8();
                ASSERT_EQ(1U, e.GetMessageParams().size());
                EXPECT_EQ(row.m_cause, e.GetMessageParams()[0].GetAsUTF8());
            }
        }
    }

    // Sizes up to 1000 pass unchanged and larger ones become 1000; 1000 and 1001 test the two
    // sides of the limit.
    TEST(TQResultSetBufferTest, PageSizeCap)
    {
        EXPECT_EQ(1, TQClient::NonStreamRowsToFetchCorrection(1));
        EXPECT_EQ(500, TQClient::NonStreamRowsToFetchCorrection(500));
        EXPECT_EQ(1000, TQClient::NonStreamRowsToFetchCorrection(1000));
        EXPECT_EQ(1000, TQClient::NonStreamRowsToFetchCorrection(1001));
        EXPECT_EQ(1000, TQClient::NonStreamRowsToFetchCorrection(10000000));
    }

    // Adds nothing to its base, which brings Connect and m_connection; it only gives the test
    // below a suite name of its own.
    class TQFetchErrorSlotTest : public VozoroTestHelpers::VozoroConnectionTest
    {
    };

    TEST_F(TQFetchErrorSlotTest, RaisedOnceThenEmpty)
    {
        Connect(VozoroTestHelpers::BaseSettings());
        TQClient& client = *m_connection->GetClient();
        TQResultSetBuffer buffer(nullptr);
        // An empty slot raises nothing, so the check can follow each fetch without asking first
        // whether it failed.
        client.CheckAndThrowFetchError(buffer);
        // The slot owns its error, so it gets a heap copy of the one that MakeUnknownFetchError
        // returns.
        buffer.GetFetchError().reset(new ErrorException(TQResultSetBuffer::MakeUnknownFetchError("lost")));
        EXPECT_THROW(client.CheckAndThrowFetchError(buffer), ErrorException);
        // Raising empties the slot, so the same buffer can be used for another fetch. If the error
        // stayed, the last check would throw it again and fail the test.
        EXPECT_EQ(nullptr, buffer.GetFetchError());
        client.CheckAndThrowFetchError(buffer);
    }
}
