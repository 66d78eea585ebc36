// The release of a handle on one thread while another starts calls on the
// same handle in a loop, thousands of times, through the exports over the
// driver's own objects with validated handles. Every call either begins
// before the release decides, which then refuses with HY010 and is tried
// again, or finds the handle gone (SQL_INVALID_HANDLE); none runs on a freed
// object, which the sanitizers report. Its own process: the exports keep the
// driver state of the process.

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "Support/VireoSettingReader.h"
#include "support/TestDriver/TestDriverControl.h"

using namespace Vireo::Support;

namespace
{
    // Enough rounds for the release to meet a call at every point of its
    // start, in well under a minute under the sanitizers.
    constexpr int STATEMENT_ROUNDS = 2000;
    constexpr int CONNECTION_ROUNDS = 1000;
    constexpr int DISCONNECT_ROUNDS = 300;
    // A call or release that never gives way fails its round, not the run.
    constexpr int ATTEMPTS = 1000000;

    std::vector<SQLWCHAR> W(const char* in_text)
    {
        std::vector<SQLWCHAR> text(in_text, in_text + std::strlen(in_text));
        text.push_back(0);
        return text;
    }

    class HandleReleaseRaceTest : public testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            Vireo::TestDriver::ResetTestDriver();
            // The calls run on two threads at once: nothing logs.
            Vireo::TestDriver::GetTestDriverPlan().m_logLevel = LOG_OFF;
            VireoSettingReader::SetSetting("DRIVERMANAGERENCODING", "UTF-16", true);
            // Validated handles: a released one maps to nothing, so that a
            // call after the release is answered rather than undefined.
            VireoSettingReader::SetSetting("EnableODBCHandleValidation", "1", true);
            // No driver manager loaded the test: the DSN entry is read
            // through the installer library named here.
            VireoSettingReader::SetSetting("ODBCInstLib", "libodbcinst.so.2", true);
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_environment));
            ASSERT_EQ(SQL_SUCCESS, SQLSetEnvAttr(s_environment, SQL_ATTR_ODBC_VERSION,
                                                 reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
        }

        static void TearDownTestSuite()
        {
            EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_ENV, s_environment));
        }

        static SQLHANDLE NewConnection()
        {
            SQLHANDLE connection = SQL_NULL_HANDLE;
            EXPECT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, s_environment, &connection));
            return connection;
        }

        static void Connect(SQLHANDLE in_connection)
        {
            std::vector<SQLWCHAR> text = W("DSN=test");
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnectW(in_connection, nullptr, text.data(), SQL_NTS, nullptr, 0,
                                                        nullptr, SQL_DRIVER_NOPROMPT)));
        }

        // Per round: in_prepare makes the handle, a thread starts in_call on
        // it until the handle is gone, and this thread runs in_release until
        // it succeeds; a refusal (HY010, which the next call may already
        // have cleared) is SQL_ERROR.
        void Race(int in_rounds, const std::function<SQLHANDLE()>& in_prepare,
                  const std::function<SQLRETURN(SQLHANDLE, int)>& in_call,
                  const std::function<SQLRETURN(SQLHANDLE)>& in_release)
        {
            int refusals = 0;
            int callsAfter = 0;
            for (int round = 0; (round < in_rounds) && !HasFailure(); ++round)
            {
                const SQLHANDLE handle = in_prepare();
                ASSERT_NE(nullptr, handle);
                std::atomic<bool> started{ false };
                std::atomic<int> calls{ 0 };
                bool gone = false;
                std::thread caller([&] {
                    for (int attempt = 0; attempt < ATTEMPTS; ++attempt)
                    {
                        const SQLRETURN rc = in_call(handle, attempt);
                        started.store(true);
                        if (SQL_INVALID_HANDLE == rc)
                        {
                            gone = true;
                            return;
                        }
                        calls.fetch_add(1);
                        // Leaves the release moments between calls, as an
                        // application's other work would.
                        std::this_thread::yield();
                    }
                });
                while (!started.load())
                {
                    std::this_thread::yield();
                }
                SQLRETURN released = SQL_ERROR;
                for (int attempt = 0; (attempt < ATTEMPTS) && (SQL_SUCCESS != released); ++attempt)
                {
                    released = in_release(handle);
                    if (SQL_SUCCESS != released)
                    {
                        ++refusals;
                        if (SQL_ERROR != released)
                        {
                            ADD_FAILURE() << "round " << round << ": the release answered " << released;
                            break;
                        }
                        std::this_thread::yield();
                    }
                }
                const int before = calls.load();
                caller.join();
                EXPECT_EQ(SQL_SUCCESS, released) << "round " << round;
                EXPECT_TRUE(gone) << "round " << round << ": the calls never found the handle gone";
                callsAfter += (calls.load() > before) ? 1 : 0;
            }
            // The two threads met: the release found calls running.
            EXPECT_LT(0, refusals);
            RecordProperty("refusals", refusals);
            RecordProperty("rounds with calls after the release began", callsAfter);
        }

        static SQLHANDLE s_environment;
    };

    SQLHANDLE HandleReleaseRaceTest::s_environment = SQL_NULL_HANDLE;

    // Calls of each frame: the task dispatcher (SQLNumResultCols), a direct
    // export (SQLFreeStmt with SQL_CLOSE, SQLCancel) and SQLGetData's own.
    SQLRETURN StatementCall(SQLHANDLE in_statement, int in_attempt)
    {
        switch (in_attempt % 4)
        {
            case 0:
            {
                SQLSMALLINT columns = 0;
                return SQLNumResultCols(in_statement, &columns);
            }
            case 1:
                return SQLFreeStmt(in_statement, SQL_CLOSE);
            case 2:
                return SQLCancel(in_statement);
            default:
            {
                char value[8];
                SQLLEN length = 0;
                return SQLGetData(in_statement, 1, SQL_C_CHAR, value, sizeof(value), &length);
            }
        }
    }

    TEST_F(HandleReleaseRaceTest, AStatementIsReleasedOnlyBetweenCalls)
    {
        const SQLHANDLE connection = NewConnection();
        ASSERT_NO_FATAL_FAILURE(Connect(connection));
        Race(
            STATEMENT_ROUNDS,
            [&] {
                SQLHANDLE statement = SQL_NULL_HANDLE;
                EXPECT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement));
                return statement;
            },
            StatementCall, [](SQLHANDLE in_statement) { return SQLFreeHandle(SQL_HANDLE_STMT, in_statement); });
        EXPECT_EQ(SQL_SUCCESS, SQLDisconnect(connection));
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
    }

    // A disconnect releases every statement of the connection.
    TEST_F(HandleReleaseRaceTest, ADisconnectReleasesStatementsOnlyBetweenCalls)
    {
        const SQLHANDLE connection = NewConnection();
        Race(
            DISCONNECT_ROUNDS,
            [&] {
                Connect(connection);
                SQLHANDLE statement = SQL_NULL_HANDLE;
                EXPECT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement));
                return statement;
            },
            StatementCall, [&](SQLHANDLE) { return SQLDisconnect(connection); });
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
    }

    TEST_F(HandleReleaseRaceTest, AConnectionIsReleasedOnlyBetweenCalls)
    {
        Race(
            CONNECTION_ROUNDS, [] { return NewConnection(); },
            [](SQLHANDLE in_connection, int in_attempt) {
                SQLUINTEGER timeout = 0;
                if (0 == (in_attempt % 2))
                {
                    return SQLGetConnectAttr(in_connection, SQL_ATTR_LOGIN_TIMEOUT, &timeout, 0, nullptr);
                }
                return SQLSetConnectAttr(in_connection, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(5), 0);
            },
            [](SQLHANDLE in_connection) { return SQLFreeHandle(SQL_HANDLE_DBC, in_connection); });
    }
}
