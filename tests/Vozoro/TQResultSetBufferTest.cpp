// The page buffer alone: the next-page token cut from the raw body, the
// parse on first use, and the fetch-error slot.

#include <gtest/gtest.h>

#include <string>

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
        };
        TQResultSetBuffer buffer(nullptr);
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            buffer.GetRawResponseBody() = row.m_body;
            std::string token = "stale";
            buffer.GetTokenFromUnparsedResp(token);
            EXPECT_EQ(row.m_token, token);
        }
    }

    TEST(TQResultSetBufferTest, ParsedOnFirstUseOnly)
    {
        TQResultSetBuffer buffer(nullptr);
        buffer.GetRawResponseBody() = R"({"ResultSet":{"Rows":[{"Data":[]},{"Data":[]}]},"UpdateCount":5})";
        buffer.ResetHasParsedFlag();
        EXPECT_FALSE(buffer.GetOutcome(false).IsSuccess()) << "not parsed before it is asked for";
        EXPECT_EQ(2U, buffer.GetNumRows());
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
        } rows[] = { { "", "The result page has an empty body." },
                     { R"({"ResultSet":{"Rows":)", "The result page is not valid JSON" } };
        TQResultSetBuffer buffer(nullptr);
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_body);
            buffer.GetRawResponseBody() = row.m_body;
            buffer.ResetHasParsedFlag();
            for (int read = 0; read < 2; ++read)
            {
                try
                {
                    0 == read ? static_cast<void>(buffer.GetNumRows()) : static_cast<void>(buffer.GetOutcome(true));
                    ADD_FAILURE() << "no error";
                }
                catch (const ErrorException& e)
                {
                    EXPECT_STREQ("HY000", SQLState(e.GetStateKey()).c_str());
                    EXPECT_EQ("TQUnknownFetchError", e.GetMessageKeyOrText().GetAsUTF8());
                    ASSERT_EQ(1U, e.GetMessageParams().size());
                    EXPECT_EQ(0U, e.GetMessageParams()[0].GetAsUTF8().find(row.m_cause));
                }
            }
        }
        buffer.SetEmptyPage();
        EXPECT_EQ(0U, buffer.GetNumRows()) << "the page after the last needs no body";
    }

    TEST(TQResultSetBufferTest, PageSizeCap)
    {
        EXPECT_EQ(1, TQClient::NonStreamRowsToFetchCorrection(1));
        EXPECT_EQ(500, TQClient::NonStreamRowsToFetchCorrection(500));
        EXPECT_EQ(1000, TQClient::NonStreamRowsToFetchCorrection(1000));
        EXPECT_EQ(1000, TQClient::NonStreamRowsToFetchCorrection(1001));
        EXPECT_EQ(1000, TQClient::NonStreamRowsToFetchCorrection(10000000));
    }

    class TQFetchErrorSlotTest : public VozoroTestHelpers::VozoroConnectionTest
    {
    };

    TEST_F(TQFetchErrorSlotTest, RaisedOnceThenEmpty)
    {
        Connect(VozoroTestHelpers::BaseSettings());
        TQClient& client = *m_connection->GetClient();
        TQResultSetBuffer buffer(nullptr);
        client.CheckAndThrowFetchError(buffer);
        buffer.GetFetchError().reset(new ErrorException(TQResultSetBuffer::MakeUnknownFetchError("lost")));
        EXPECT_THROW(client.CheckAndThrowFetchError(buffer), ErrorException);
        EXPECT_EQ(nullptr, buffer.GetFetchError());
        client.CheckAndThrowFetchError(buffer);
    }
}
