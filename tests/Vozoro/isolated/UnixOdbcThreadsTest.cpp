// Calls of several application threads on one connection of the product
// driver library, loaded by unixODBC, against the emulator: a statement or
// its connection released while another thread's call runs on it or waits
// in it for the connection's execution lock, and SQLCancel reaching the
// execution that the last SQLParamData of data at execution runs. A program
// of its own: a release that ended the process would fail only it. Every call
// that could hang runs on a thread of its own under a bound.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/EmulatorExecutions.h"
#include "Vozoro/isolated/GuardedCall.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"
#include "Vozoro/TQStatementJournal.h"

namespace
{
    using VireoTest::PostControl;
    using VozoroTestHelpers::ExecutionStates;

    // A call that waits is looked at, released under or cancelled after this.
    constexpr std::chrono::milliseconds WAIT_FIRST(500);
    // What answers at once answers within this; a cancel ends a call within
    // it.
    constexpr std::chrono::seconds AT_ONCE(1);
    // Beyond this a call is taken for stuck.
    constexpr std::chrono::seconds STUCK(10);

    SQLCHAR* Text(const char* in_text)
    {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text));
    }

    // An ODBC call on a thread of its own. One still running when its answer
    // is asked for after the bound, or when the object goes, fails the test;
    // the emulator's reset then ends the queries it may wait for, and one
    // that does not return even then ends the program.
    class BackgroundCall
    {
    public:
        explicit BackgroundCall(std::function<SQLRETURN()> in_call) :
            m_answer(std::async(std::launch::async, std::move(in_call)))
        {
        }

        BackgroundCall(BackgroundCall&&) = default;

        ~BackgroundCall()
        {
            if (m_answer.valid())
            {
                Answer(std::chrono::seconds(0));
            }
        }

        bool IsRunning() const
        {
            return std::future_status::timeout == m_answer.wait_for(std::chrono::seconds(0));
        }

        SQLRETURN Answer(std::chrono::steady_clock::duration in_bound)
        {
            if (std::future_status::ready != m_answer.wait_for(in_bound))
            {
                ADD_FAILURE() << "the call is still running";
                std::string error;
                EXPECT_TRUE(VireoTest::VozoroEmulator::Get().Reset(error)) << error;
                if (std::future_status::ready != m_answer.wait_for(VozoroTestHelpers::WATCHDOG))
                {
                    VozoroTestHelpers::EndHungProgram("a background call");
                }
            }
            return m_answer.get();
        }

    private:
        std::future<SQLRETURN> m_answer;
    };

    class UnixOdbcThreadsTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        std::string ConnectionKeys() const override
        {
            return "GlueEndpointOverride=127.0.0.1:" + std::to_string(VireoTest::VozoroEmulator::Get().Port("api")) +
                   ";UseResultsetStreaming=0;UseMultipleBuffering=0;ConnectionTest=0;LogLevel=0;"
                   "MetadataRetrievalMethod=Glue;";
        }

        void SetUp() override
        {
            UnixOdbcStatementFixture::SetUp();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_second)));
        }

        void TearDown() override
        {
            // The statements go with the connection, whatever a failed test
            // left running.
            std::string error;
            EXPECT_TRUE(Emulator().Reset(error)) << error;
            UnixOdbcStatementFixture::TearDown();
        }

        // A query the service holds until it is stopped, run on m_stmt by
        // another thread; it returns once the service runs it.
        BackgroundCall RunHeldQuery()
        {
            PostControl(Emulator(), "/script",
                        R"({"text":"select n from long","runningPolls":"hold","columns":["n"],"rows":[["1"]]})");
            BackgroundCall held([this] { return SQLExecDirect(m_stmt, Text("select n from long"), SQL_NTS); });
            EXPECT_TRUE(VozoroTestHelpers::WaitUntilRunning(Emulator(), "select n from long"));
            return held;
        }

        // The held query's call ends at SQLCancel with HY008, its query
        // stopped at the service. A release refused meanwhile adds its HY010.
        void CancelHeldQuery(BackgroundCall& io_held)
        {
            ASSERT_EQ(SQL_SUCCESS, SQLCancel(m_stmt));
            EXPECT_EQ(SQL_ERROR, io_held.Answer(AT_ONCE));
            const std::vector<std::string> states = States(SQL_HANDLE_STMT, m_stmt);
            EXPECT_NE(states.end(), std::find(states.begin(), states.end(), "HY008")) << StatementDiagnostic();
            EXPECT_EQ(std::vector<std::string>{ "CANCELLED" }, ExecutionStates(Emulator(), "select n from long"));
        }

        // The SQLSTATEs of every record of the handle.
        static std::vector<std::string> States(SQLSMALLINT in_type, SQLHANDLE in_handle)
        {
            std::vector<std::string> states;
            SQLCHAR state[6] = {};
            for (SQLSMALLINT record = 1; SQL_SUCCEEDED(SQLGetDiagRec(in_type, in_handle, record, state, nullptr,
                                                                     nullptr, 0, nullptr));
                 ++record)
            {
                states.push_back(reinterpret_cast<char*>(state));
            }
            return states;
        }

        // The integer of column 1 of the next row of in_stmt; -1 without one.
        static int NextNumber(SQLHSTMT in_stmt)
        {
            if (SQL_SUCCESS != SQLFetch(in_stmt))
            {
                ADD_FAILURE() << "no row: " << Diagnostic(SQL_HANDLE_STMT, in_stmt);
                return -1;
            }
            SQLINTEGER value = 0;
            SQLLEN indicator = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(in_stmt, 1, SQL_C_SLONG, &value, 0, &indicator)));
            return value;
        }

        SQLHSTMT m_second = SQL_NULL_HSTMT;
    };

    // A statement released, or its connection disconnected or released,
    // while another thread's query runs on one statement and another
    // thread's SELECT 7 waits on the second for the connection's execution
    // lock (on the pool with asynchronous execution): each release fails at
    // once with HY010 and changes nothing. The query ends at its cancel and
    // the SELECT 7 then runs and gives its row; both statements are
    // released after that.
    TEST_F(UnixOdbcThreadsTest, AReleaseWhileAnotherThreadsCallRunsFailsWithHY010AndTheCallsGoOn)
    {
        for (const bool async : { false, true })
        {
            SCOPED_TRACE(async ? "the SELECT 7 asynchronous" : "the SELECT 7 on a thread");
            PostControl(Emulator(), "/script",
                        R"({"text":"SELECT 7","runningPolls":0,"columns":[{"name":"n","type":"integer"}],"rows":[["7"]]})");
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(
                m_second, SQL_ATTR_ASYNC_ENABLE,
                reinterpret_cast<SQLPOINTER>(async ? SQL_ASYNC_ENABLE_ON : SQL_ASYNC_ENABLE_OFF), 0)));
            BackgroundCall held = RunHeldQuery();
            const auto seven = [this] { return SQLExecDirect(m_second, Text("SELECT 7"), SQL_NTS); };
            std::optional<BackgroundCall> waiting;
            if (async)
            {
                ASSERT_EQ(SQL_STILL_EXECUTING, seven());
            }
            else
            {
                waiting.emplace(seven);
            }
            std::this_thread::sleep_for(WAIT_FIRST);
            if (async)
            {
                ASSERT_EQ(SQL_STILL_EXECUTING, seven()) << "the SELECT 7 did not wait";
            }
            else
            {
                ASSERT_TRUE(waiting->IsRunning()) << "the SELECT 7 did not wait";
            }

            // unixODBC reads no record of the driver's after a failed
            // SQLFreeHandle of a statement; it answers a release under an
            // asynchronous call itself, with its own record.
            const struct
            {
                const char* m_name;
                SQLSMALLINT m_type;
                SQLHANDLE m_handle;
                std::function<SQLRETURN()> m_release;
                bool m_isRecordRead;
            } releases[] = {
                { "the waiting statement", SQL_HANDLE_STMT, m_second,
                  [this] { return SQLFreeHandle(SQL_HANDLE_STMT, m_second); }, false },
                { "the waiting statement by SQL_DROP", SQL_HANDLE_STMT, m_second,
                  [this] { return SQLFreeStmt(m_second, SQL_DROP); }, true },
                { "the running statement", SQL_HANDLE_STMT, m_stmt,
                  [this] { return SQLFreeHandle(SQL_HANDLE_STMT, m_stmt); }, false },
                { "the running statement by SQL_DROP", SQL_HANDLE_STMT, m_stmt,
                  [this] { return SQLFreeStmt(m_stmt, SQL_DROP); }, true },
                { "the connection by SQLDisconnect", SQL_HANDLE_DBC, m_dbc, [this] { return SQLDisconnect(m_dbc); },
                  true },
                { "the connection", SQL_HANDLE_DBC, m_dbc, [this] { return SQLFreeHandle(SQL_HANDLE_DBC, m_dbc); },
                  true },
            };
            for (const auto& release : releases)
            {
                SCOPED_TRACE(release.m_name);
                BackgroundCall call(release.m_release);
                EXPECT_EQ(SQL_ERROR, call.Answer(AT_ONCE));
                const std::vector<std::string> states = States(release.m_type, release.m_handle);
                if (release.m_isRecordRead || (async && (m_second == release.m_handle)))
                {
                    EXPECT_EQ(std::vector<std::string>{ "HY010" }, states);
                }
                else
                {
                    EXPECT_TRUE(states.empty()) << states[0];
                }
            }
            EXPECT_TRUE(ExecutionStates(Emulator(), "SELECT 7").empty());
            EXPECT_EQ(std::vector<std::string>{ "RUNNING" }, ExecutionStates(Emulator(), "select n from long"));
            if (async)
            {
                EXPECT_EQ(SQL_STILL_EXECUTING, seven());
            }
            else
            {
                EXPECT_TRUE(waiting->IsRunning());
            }

            CancelHeldQuery(held);
            SQLRETURN rc = SQL_ERROR;
            if (async)
            {
                const auto end = std::chrono::steady_clock::now() + STUCK;
                while ((SQL_STILL_EXECUTING == (rc = seven())) && (std::chrono::steady_clock::now() < end))
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
            else
            {
                rc = waiting->Answer(STUCK);
            }
            ASSERT_EQ(SQL_SUCCESS, rc) << Diagnostic(SQL_HANDLE_STMT, m_second);
            EXPECT_TRUE(States(SQL_HANDLE_STMT, m_second).empty()) << "the refusals are not the SELECT 7's";
            EXPECT_EQ(7, NextNumber(m_second));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_second, SQL_CLOSE)));
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
        }
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, m_second));
        m_second = SQL_NULL_HSTMT;
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, m_stmt));
        m_stmt = SQL_NULL_HSTMT;
    }

    // Data at execution: a prepared SELECT ? AS p whose value is sent with
    // SQLPutData, on the second statement.
    class UnixOdbcThreadsDataAtExecutionTest : public UnixOdbcThreadsTest
    {
    protected:
        void SetUp() override
        {
            UnixOdbcThreadsTest::SetUp();
            PostControl(Emulator(), "/script", R"({"regex":"LIMIT 0$","runningPolls":0,"columns":["p"],"rows":[]})");
            ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(m_second, Text("SELECT ? AS p"), SQL_NTS)))
                << Diagnostic(SQL_HANDLE_STMT, m_second);
            m_indicator = SQL_DATA_AT_EXEC;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_second, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, 0,
                                                       &m_token, 0, &m_indicator)));
        }

        // Executes the second statement and sends in_value, up to the last
        // SQLParamData.
        void SendValue(const char* in_value)
        {
            ASSERT_EQ(SQL_NEED_DATA, SQLExecute(m_second)) << Diagnostic(SQL_HANDLE_STMT, m_second);
            SQLPOINTER token = nullptr;
            ASSERT_EQ(SQL_NEED_DATA, SQLParamData(m_second, &token)) << Diagnostic(SQL_HANDLE_STMT, m_second);
            ASSERT_EQ(static_cast<SQLPOINTER>(&m_token), token);
            ASSERT_EQ(SQL_SUCCESS,
                      SQLPutData(m_second, const_cast<char*>(in_value), static_cast<SQLLEN>(std::strlen(in_value))));
        }

        // The last SQLParamData, on a thread of its own.
        BackgroundCall LastParamData()
        {
            return BackgroundCall([this] { return SQLParamData(m_second, nullptr); });
        }

        // SQLCancel from this thread on the last SQLParamData, which runs or
        // waits: it ends within AT_ONCE with HY008, and the sequence is over.
        void CancelLastParamData(BackgroundCall& io_call)
        {
            std::this_thread::sleep_for(WAIT_FIRST);
            ASSERT_TRUE(io_call.IsRunning()) << "the last SQLParamData did not wait";
            ASSERT_EQ(SQL_SUCCESS, SQLCancel(m_second));
            EXPECT_EQ(SQL_ERROR, io_call.Answer(AT_ONCE)) << "the cancel was lost";
            const std::string diagnostic = Diagnostic(SQL_HANDLE_STMT, m_second);
            EXPECT_EQ(0U, diagnostic.find("HY008")) << diagnostic;
            EXPECT_EQ(SQL_ERROR, SQLPutData(m_second, const_cast<char*>("x"), 1));
            EXPECT_EQ(0U, Diagnostic(SQL_HANDLE_STMT, m_second).find("HY010")) << "the sequence is over";
        }

        // The prepared statement runs again, to its row.
        void RunAgain()
        {
            SendValue("again");
            ASSERT_EQ(SQL_SUCCESS, SQLParamData(m_second, nullptr)) << Diagnostic(SQL_HANDLE_STMT, m_second);
            ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_second)) << Diagnostic(SQL_HANDLE_STMT, m_second);
            SQLCHAR value[16] = {};
            SQLLEN length = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_second, 1, SQL_C_CHAR, value, sizeof(value), &length)));
            EXPECT_STREQ("again", reinterpret_cast<char*>(value));
        }

        char m_token = 0;
        SQLLEN m_indicator = 0;
    };

    // The last SQLParamData waits for the execution of another statement of
    // the connection, as SQLExecute does; SQLCancel ends the wait with HY008
    // within a second, nothing was sent for it, and the other query runs on.
    // Once it ends, the prepared statement runs again.
    TEST_F(UnixOdbcThreadsDataAtExecutionTest, ACancelEndsTheLastParamDatasWaitForTheConnection)
    {
        SendValue("waits");
        BackgroundCall held = RunHeldQuery();
        BackgroundCall last = LastParamData();
        CancelLastParamData(last);
        for (const std::string& call : VozoroTestHelpers::StatementCalls(Emulator()))
        {
            EXPECT_EQ(std::string::npos, call.find("'waits'")) << call;
        }
        EXPECT_EQ(std::vector<std::string>{ "RUNNING" }, ExecutionStates(Emulator(), "select n from long"));

        CancelHeldQuery(held);
        RunAgain();
    }

    // SQLCancel while the query that the last SQLParamData runs is held by
    // the service: the call ends with HY008 within a second, the service
    // stops the query, and the prepared statement runs again.
    TEST_F(UnixOdbcThreadsDataAtExecutionTest, ACancelStopsTheQueryTheLastParamDataRuns)
    {
        PostControl(Emulator(), "/script",
                    R"({"regex":"CAST\\('held'","runningPolls":"hold","columns":["p"],"rows":[["held"]]})");
        SendValue("held");
        BackgroundCall last = LastParamData();
        ASSERT_TRUE(VozoroTestHelpers::WaitUntilRunning(Emulator()));
        CancelLastParamData(last);
        // The preparation's probe, then the query.
        EXPECT_EQ((std::vector<std::string>{ "SUCCEEDED", "CANCELLED" }), ExecutionStates(Emulator()));
        EXPECT_EQ(1U, VireoTest::Journal(Emulator(), "Vozoro.StopQueryExecution")["entries"].Size());

        RunAgain();
    }
}
