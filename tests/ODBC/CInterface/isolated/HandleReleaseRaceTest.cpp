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
    // start, in seconds under the sanitizers.
    constexpr int STATEMENT_ROUNDS = 2000;
    constexpr int CONNECTION_ROUNDS = 1000;
    constexpr int DISCONNECT_ROUNDS = 300;
    // The calls of one round, started while the release is tried: a burst,
    // so that the release gets its turn without the threads yielding to
    // each other (which a loaded machine makes slow).
    constexpr int CALLS_PER_ROUND = 32;
    // A release that never gives way fails its round, not the run.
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

        // Per round: in_prepare makes the handle, a thread starts a burst of
        // in_call on it and this thread runs in_release until it succeeds (a
        // refusal, HY010, which the next call may already have cleared, is
        // SQL_ERROR); once released, the handle is gone for every call.
        void Race(int in_rounds, const std::function<SQLHANDLE()>& in_prepare,
                  const std::function<SQLRETURN(SQLHANDLE, int)>& in_call,
                  const std::function<SQLRETURN(SQLHANDLE)>& in_release)
        {
            int refusals = 0;
            for (int round = 0; (round < in_rounds) && !HasFailure(); ++round)
            {
                const SQLHANDLE handle = in_prepare();
                ASSERT_NE(nullptr, handle);
                std::atomic<bool> started{ false };
                std::atomic<bool> released{ false };
                SQLRETURN afterRelease = SQL_SUCCESS;
                std::thread caller([&] {
                    for (int call = 0; call < CALLS_PER_ROUND; ++call)
                    {
                        const SQLRETURN rc = in_call(handle, call);
                        // The release starts once the calls have.
                        started.store(true);
                        if (SQL_INVALID_HANDLE == rc)
                        {
                            break;
                        }
                    }
                    while (!released.load())
                    {
                        std::this_thread::yield();
                    }
                    afterRelease = in_call(handle, 0);
                });
                while (!started.load())
                {
                    std::this_thread::yield();
                }
                SQLRETURN result = SQL_ERROR;
                for (int attempt = 0; (attempt < ATTEMPTS) && (SQL_SUCCESS != result); ++attempt)
                {
                    result = in_release(handle);
                    if (SQL_SUCCESS != result)
                    {
                        ++refusals;
                        if (SQL_ERROR != result)
                        {
                            ADD_FAILURE() << "round " << round << ": the release answered " << result;
                            break;
                        }
                    }
                }
                released.store(true);
                caller.join();
                EXPECT_EQ(SQL_SUCCESS, result) << "round " << round;
                EXPECT_EQ(SQL_INVALID_HANDLE, afterRelease) << "round " << round << ": a call after the release";
            }
            // The two threads met: the release found calls running.
            EXPECT_LT(0, refusals);
            RecordProperty("refusals", refusals);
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
