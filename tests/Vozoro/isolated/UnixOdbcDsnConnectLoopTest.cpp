// Connections through a DSN of a throw-away odbc.ini, one after another, with
// the product driver library loaded by unixODBC. Each connection reads the
// DSN through the installer library, and each disconnect gives up the
// driver's last environment and so its hold on that library. Whatever the
// installer keeps for the answers it gave must stay reachable: the leak check
// of the sanitizer build (and of this program, where the compiler offers it)
// fails the run when a connect loses memory. No service is asked anything.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "DriverLibraryHelpers.h"

namespace
{
    constexpr int CONNECTIONS = 25;

    class UnixOdbcDsnConnectLoopTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            char pattern[] = "/tmp/vireo_tq_dsnXXXXXX";
            ASSERT_NE(nullptr, mkdtemp(pattern));
            m_folder = pattern;
            std::ofstream(m_folder + "/odbcinst.ini")
                << "[Tessera]\nDriver=" << DriverLibraryHelpers::DriverPath() << "\n";
            // Several keys, so that every connect reads a list and a value per key.
            std::ofstream(m_folder + "/odbc.ini")
                << "[LoopDsn]\nDriver=Tessera\nAwsRegion=us-east-1\nUID=AKIDLOOP\nPWD=loop/secret\n"
                   "EndpointOverride=127.0.0.1:9\nConnectionTest=0\nMetadataRetrievalMethod=Glue\n"
                   "S3OutputLocation=s3://loop/results/\nSchema=loop\nLogLevel=0\n";
            ASSERT_EQ(0, setenv("ODBCSYSINI", m_folder.c_str(), 1));
            ASSERT_EQ(0, setenv("ODBCINI", (m_folder + "/odbc.ini").c_str(), 1));
        }

        void TearDown() override
        {
            const std::string command = "rm -rf '" + m_folder + "'";
            EXPECT_EQ(0, system(command.c_str()));
        }

        std::string m_folder;
    };

    TEST_F(UnixOdbcDsnConnectLoopTest, EveryConnectReadsTheDsnAndLosesNothing)
    {
        for (int round = 0; round < CONNECTIONS; ++round)
        {
            SCOPED_TRACE(round);
            SQLHENV env = SQL_NULL_HENV;
            SQLHDBC dbc = SQL_NULL_HDBC;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)));
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)));
            SQLCHAR text[] = "DSN=LoopDsn;";
            const SQLRETURN rc =
                SQLDriverConnect(dbc, nullptr, text, SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
            SQLCHAR state[6] = {};
            SQLCHAR message[1024] = {};
            SQLINTEGER native = 0;
            SQLSMALLINT length = 0;
            SQLGetDiagRec(SQL_HANDLE_DBC, dbc, 1, state, &native, message, sizeof(message), &length);
            ASSERT_TRUE(SQL_SUCCEEDED(rc)) << state << ": " << message;
            SQLCHAR dsn[64] = {};
            SQLSMALLINT dsnLength = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_DATA_SOURCE_NAME, dsn, sizeof(dsn), &dsnLength)));
            EXPECT_STREQ("LoopDsn", reinterpret_cast<char*>(dsn));
            EXPECT_TRUE(SQL_SUCCEEDED(SQLDisconnect(dbc)));
            EXPECT_TRUE(SQL_SUCCEEDED(SQLFreeHandle(SQL_HANDLE_DBC, dbc)));
            EXPECT_TRUE(SQL_SUCCEEDED(SQLFreeHandle(SQL_HANDLE_ENV, env)));
        }
    }
}
