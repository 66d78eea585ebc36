// Streamed results of the product driver library, loaded by unixODBC,
// against the emulator: streaming is the default road, an INSERT's row count
// comes from the stream header, and freeing a statement whose producer waits
// for room returns. Reading, cancelling and closing streamed rows are in
// UnixOdbcFetchTest.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <string>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"

namespace
{
    using VireoTest::PostControl;

    class UnixOdbcStreamingTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        std::string ConnectionKeys() const override
        {
            const VireoTest::VozoroEmulator& emulator = VireoTest::VozoroEmulator::Get();
            // No streaming key: streaming is the default.
            return "StreamingEndpointOverride=127.0.0.1:" + std::to_string(emulator.Port("streaming")) +
                   ";StreamingResultQueueSize=2;RowsToFetchPerBlock=5;MetadataRetrievalMethod=Glue;"
                   "ConnectionTest=0;LogLevel=0;";
        }

        rapidjson::Document Streams() { return VireoTest::Journal(Emulator(), "Streaming.GetQueryResultsStream"); }
    };

    TEST_F(UnixOdbcStreamingTest, QueryStreamsAndFreeingWithAFullQueueReturns)
    {
        std::string rows = "[";
        for (int i = 1; i <= 40; ++i)
        {
            rows += (1 == i ? "[\"" : ",[\"") + std::to_string(i) + "\"]";
        }
        PostControl(Emulator(), "/script",
                    R"({"text":"select n from t","columns":["n"],"pageSize":5,"rows":)" + rows + "]}");
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select n from t"))) << Diagnostic(SQL_HANDLE_STMT, m_stmt);
        SQLSMALLINT columns = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(m_stmt, &columns)));
        EXPECT_EQ(1, columns);
        // The producer holds a full queue of two: freeing stops and joins it.
        EXPECT_TRUE(SQL_SUCCEEDED(SQLFreeHandle(SQL_HANDLE_STMT, m_stmt)));
        m_stmt = SQL_NULL_HSTMT;
        const rapidjson::Document streams = Streams();
        ASSERT_EQ(1U, streams["entries"].Size());
        const std::string query = streams["entries"][0]["query"].GetString();
        EXPECT_EQ(0U, query.find("QueryExecutionId=")) << query;
        EXPECT_NE(std::string::npos, query.find("&MaxResults=5")) << query;
        EXPECT_EQ(0U, VireoTest::Journal(Emulator(), "Vozoro.GetQueryResults")["entries"].Size());
    }

    TEST_F(UnixOdbcStreamingTest, InsertRowCountComesFromTheStreamHeader)
    {
        PostControl(Emulator(), "/script", R"js({"text":"insert into t values (1)","updateCount":7})js");
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("insert into t values (1)"))) << Diagnostic(SQL_HANDLE_STMT, m_stmt);
        SQLLEN count = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLRowCount(m_stmt, &count)));
        EXPECT_EQ(7, count);
        EXPECT_EQ(1U, Streams()["entries"].Size());
    }
}
