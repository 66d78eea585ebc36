// Streamed results of the product driver library, loaded by unixODBC,
// against the emulator: streaming is the default road, an INSERT's row count
// comes from the stream header, and freeing a statement whose producer waits
// for room returns. Reading rows through SQLFetch is covered in process
// (TQPrefetchAndStreamTest) until the statement layer fetches.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <string>

#include "Aws/EmulatorJournal.h"
#include "DriverLibraryHelpers.h"
#include "VozoroEmulator.h"

namespace
{
    using VireoTest::PostControl;

    class UnixOdbcStreamingTest : public VireoTest::EmulatorTest
    {
    protected:
        void SetUp() override
        {
            EmulatorTest::SetUp();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)));
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc)));
            const VireoTest::VozoroEmulator& emulator = VireoTest::VozoroEmulator::Get();
            const std::string api = "127.0.0.1:" + std::to_string(emulator.Port("api"));
            // No streaming key: streaming is the default.
            const std::string text = "DRIVER={" + DriverLibraryHelpers::DriverPath() +
                                     "};AwsRegion=" + VireoTest::EmulatorRegion + ";UID=" + VireoTest::EmulatorKeyId +
                                     ";PWD=" + VireoTest::EmulatorSecret + ";EndpointOverride=" + api +
                                     ";StreamingEndpointOverride=127.0.0.1:" +
                                     std::to_string(emulator.Port("streaming")) + ";TrustedCerts=" +
                                     emulator.CaFile() +
                                     ";StreamingResultQueueSize=2;RowsToFetchPerBlock=5;MetadataRetrievalMethod=Glue;"
                                     "ConnectionTest=0;LogLevel=0;";
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(m_dbc, nullptr,
                                                       reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                                       SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)))
                << Diagnostic(SQL_HANDLE_DBC, m_dbc);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt)));
        }

        void TearDown() override
        {
            if (SQL_NULL_HSTMT != m_stmt)
            {
                SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
            }
            SQLDisconnect(m_dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
            EmulatorTest::TearDown();
        }

        static std::string Diagnostic(SQLSMALLINT in_type, SQLHANDLE in_handle)
        {
            SQLCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLCHAR message[2048] = {};
            SQLSMALLINT length = 0;
            if (!SQL_SUCCEEDED(SQLGetDiagRec(in_type, in_handle, 1, state, &native, message, sizeof(message), &length)))
            {
                return "";
            }
            return std::string(reinterpret_cast<char*>(state)) + ": " + reinterpret_cast<char*>(message);
        }

        SQLRETURN ExecDirect(const std::string& in_sql)
        {
            return SQLExecDirect(m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_sql.c_str())), SQL_NTS);
        }

        rapidjson::Document Streams() { return VireoTest::Journal(Emulator(), "Streaming.GetQueryResultsStream"); }

        SQLHENV m_env = SQL_NULL_HENV;
        SQLHDBC m_dbc = SQL_NULL_HDBC;
        SQLHSTMT m_stmt = SQL_NULL_HSTMT;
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
        // (SQLFreeStmt with SQL_CLOSE comes with the statement layer's cursor
        // states; the in-process tests close the result directly.)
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
