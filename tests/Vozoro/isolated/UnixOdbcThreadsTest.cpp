// Calls of several application threads on one connection of the product
// driver library, loaded by unixODBC (iODBC in the program built with
// VIREO_TEST_IODBC), against the emulator: a statement, its connection or a
// descriptor it uses released, or the statement closed, while another
// thread's call runs on it or waits in it for the connection's execution
// lock, and SQLCancel reaching the execution that the last SQLParamData of
// data at execution runs. A program of its own: a release that ended the
// process would fail only it. The unixODBC program runs twice, the second
// time with the driver-wide setting "DisableOdbcAsyncExecution" on, where
// every call runs at once on its thread and there is no asynchronous road.
// Every call that could hang runs on a thread of its own under a bound.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/BackgroundCall.h"
#include "Vozoro/isolated/EmulatorExecutions.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"
#include "Vozoro/TQStatementJournal.h"

namespace
{
    using VireoTest::PostControl;
    using VozoroTestHelpers::BackgroundCall;
    using VozoroTestHelpers::ExecutionStates;

    // A call that waits is looked at, released under or cancelled after this.
    constexpr std::chrono::milliseconds WAIT_FIRST(500);
    // What answers at once answers within this; a cancel ends a call within
    // it. A second on an idle machine, twice that on a loaded one under the
    // sanitizers; a call that waits for what it should not waits STUCK.
    constexpr std::chrono::seconds AT_ONCE(2);
    // Beyond this a call is taken for stuck.
    constexpr std::chrono::seconds STUCK(10);

    // The SQLSTATE of a function sequence error that the driver manager
    // answers itself.
#ifdef VIREO_TEST_IODBC
    constexpr const char* DM_SEQUENCE_ERROR = "S1010";
#else
    constexpr const char* DM_SEQUENCE_ERROR = "HY010";
#endif

    SQLCHAR* Text(const char* in_text)
    {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text));
    }

    // Whether the process runs with "DisableOdbcAsyncExecution" on: ctest
    // names the ini that sets it.
    bool IsDirectRun()
    {
        return nullptr != std::getenv("VIREO_TESSERA_DRV_INI");
    }

#ifndef VIREO_TEST_IODBC
    // The roads of a call of the second statement: on a thread of its own,
    // and asynchronous where the driver offers it.
    std::vector<bool> AsyncRoads()
    {
        return IsDirectRun() ? std::vector<bool>{ false } : std::vector<bool>{ false, true };
    }
#endif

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
            // The driver runs the road the process is meant for: with the
            // setting on it refuses asynchronous execution.
            const SQLRETURN async = SetAsync(true);
            if (IsDirectRun())
            {
                ASSERT_EQ(SQL_ERROR, async);
                ASSERT_EQ(0U, Diagnostic(SQL_HANDLE_STMT, m_second).find("HYC00"))
                    << Diagnostic(SQL_HANDLE_STMT, m_second);
            }
            else
            {
                ASSERT_TRUE(SQL_SUCCEEDED(async)) << Diagnostic(SQL_HANDLE_STMT, m_second);
                ASSERT_TRUE(SQL_SUCCEEDED(SetAsync(false)));
            }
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
        // stopped at the service. A call that waited for the held one and
        // ran after it leaves its own records in place of the held call's.
        void CancelHeldQuery(BackgroundCall& io_held, bool in_isRecordKept = true)
        {
            ASSERT_EQ(SQL_SUCCESS, SQLCancel(m_stmt));
            EXPECT_EQ(SQL_ERROR, io_held.Answer(AT_ONCE));
            if (in_isRecordKept)
            {
                const std::vector<std::string> states = States(SQL_HANDLE_STMT, m_stmt);
                EXPECT_NE(states.end(), std::find(states.begin(), states.end(), "HY008")) << StatementDiagnostic();
            }
            EXPECT_EQ(std::vector<std::string>{ "CANCELLED" }, ExecutionStates(Emulator(), "select n from long"));
        }

        SQLRETURN SetAsync(bool in_isOn)
        {
            return SQLSetStmtAttr(m_second, SQL_ATTR_ASYNC_ENABLE,
                                  reinterpret_cast<SQLPOINTER>(in_isOn ? SQL_ASYNC_ENABLE_ON : SQL_ASYNC_ENABLE_OFF), 0);
        }

        // SELECT 7 on the second statement, on a thread of its own or
        // asynchronously, while the held query runs: it waits for the
        // connection's execution lock, and is found waiting WAIT_FIRST later.
        void StartSeven(bool in_isAsync)
        {
            PostControl(Emulator(), "/script",
                        R"({"text":"SELECT 7","runningPolls":0,"columns":[{"name":"n","type":"integer"}],"rows":[["7"]]})");
            ASSERT_TRUE(SQL_SUCCEEDED(SetAsync(in_isAsync)));
            m_isSevenAsync = in_isAsync;
            if (in_isAsync)
            {
                ASSERT_EQ(SQL_STILL_EXECUTING, Seven());
            }
            else
            {
                m_seven.emplace([this] { return Seven(); });
            }
            std::this_thread::sleep_for(WAIT_FIRST);
            ExpectSevenWaits();
        }

        void ExpectSevenWaits()
        {
            if (m_isSevenAsync)
            {
                EXPECT_EQ(SQL_STILL_EXECUTING, Seven()) << "the SELECT 7 does not wait";
            }
            else
            {
                EXPECT_TRUE(m_seven->IsRunning()) << "the SELECT 7 does not wait";
            }
            EXPECT_TRUE(ExecutionStates(Emulator(), "SELECT 7").empty());
        }

        // Once the held query has ended: the SELECT 7 runs and gives its row,
        // without a record of what happened while it waited, unless the
        // driver manager left one of its own answers.
        void ExpectSevenRow(bool in_isRecordless = true)
        {
            SQLRETURN rc = SQL_ERROR;
            if (m_isSevenAsync)
            {
                const auto end = std::chrono::steady_clock::now() + STUCK;
                while ((SQL_STILL_EXECUTING == (rc = Seven())) && (std::chrono::steady_clock::now() < end))
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
            else
            {
                rc = m_seven->Answer(STUCK);
                m_seven.reset();
            }
            ASSERT_EQ(SQL_SUCCESS, rc) << Diagnostic(SQL_HANDLE_STMT, m_second);
            if (in_isRecordless)
            {
                EXPECT_TRUE(States(SQL_HANDLE_STMT, m_second).empty()) << Diagnostic(SQL_HANDLE_STMT, m_second);
            }
            EXPECT_EQ(7, NextNumber(m_second));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_second, SQL_CLOSE)));
        }

        SQLRETURN Seven() { return SQLExecDirect(m_second, Text("SELECT 7"), SQL_NTS); }

        // The SQLSTATEs of every record of the handle.
        static std::vector<std::string> States(SQLSMALLINT in_type, SQLHANDLE in_handle)
        {
            std::vector<std::string> states;
            SQLCHAR state[6] = {};
            // iODBC writes the SQLSTATE only beside a message buffer.
            SQLCHAR message[512] = {};
            SQLSMALLINT length = 0;
            for (SQLSMALLINT record = 1;
                 SQL_SUCCEEDED(SQLGetDiagRec(in_type, in_handle, record, state, nullptr, message,
                                             sizeof(message), &length));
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
        bool m_isSevenAsync = false;
        std::optional<BackgroundCall> m_seven;
    };

#ifndef VIREO_TEST_IODBC
    // A statement released, or its connection disconnected or released,
    // while another thread's query runs on one statement and another
    // thread's SELECT 7 waits on the second for the connection's execution
    // lock (on the pool with asynchronous execution): each release fails at
    // once with HY010 and changes nothing. The query ends at its cancel and
    // the SELECT 7 then runs and gives its row; both statements are
    // released after that.
    TEST_F(UnixOdbcThreadsTest, AReleaseWhileAnotherThreadsCallRunsFailsWithHY010AndTheCallsGoOn)
    {
        for (const bool async : AsyncRoads())
        {
            SCOPED_TRACE(async ? "the SELECT 7 asynchronous" : "the SELECT 7 on a thread");
            BackgroundCall held = RunHeldQuery();
            StartSeven(async);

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
            EXPECT_EQ(std::vector<std::string>{ "RUNNING" }, ExecutionStates(Emulator(), "select n from long"));
            ExpectSevenWaits();

            CancelHeldQuery(held);
            ExpectSevenRow();
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
        }
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, m_second));
        m_second = SQL_NULL_HSTMT;
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, m_stmt));
        m_stmt = SQL_NULL_HSTMT;
    }

    // SQLFreeStmt with SQL_CLOSE, SQL_UNBIND or SQL_RESET_PARAMS, or
    // SQLCloseCursor, from a third thread on the statement whose query runs
    // and on the one whose SELECT 7 waits: neither call is harmed. The
    // statement's lock serialises them: on the running statement the call
    // waits until the query's call has returned, then runs; on the waiting
    // one it runs at once and the SELECT 7 runs after it. unixODBC answers
    // SQLCloseCursor on a statement without a cursor, and every one of them
    // on a statement with an asynchronous call, itself.
    TEST_F(UnixOdbcThreadsTest, AClosingCallOfAnotherThreadLeavesTheRunningAndTheWaitingCallWhole)
    {
        const struct
        {
            const char* m_name;
            SQLRETURN (*m_call)(SQLHSTMT);
            // Its answer on a statement without a cursor.
            const char* m_state;
        } calls[] = {
            { "SQL_CLOSE", [](SQLHSTMT in_stmt) { return SQLFreeStmt(in_stmt, SQL_CLOSE); }, "" },
            { "SQL_UNBIND", [](SQLHSTMT in_stmt) { return SQLFreeStmt(in_stmt, SQL_UNBIND); }, "" },
            { "SQL_RESET_PARAMS", [](SQLHSTMT in_stmt) { return SQLFreeStmt(in_stmt, SQL_RESET_PARAMS); }, "" },
            { "SQLCloseCursor", [](SQLHSTMT in_stmt) { return SQLCloseCursor(in_stmt); }, "24000" },
        };
        for (const bool async : AsyncRoads())
        {
            for (const auto& c : calls)
            {
                SCOPED_TRACE(std::string(c.m_name) + (async ? ", the SELECT 7 asynchronous" : ""));
                BackgroundCall held = RunHeldQuery();
                StartSeven(async);

                const std::string onWaiting = async ? "HY010" : c.m_state;
                EXPECT_EQ(onWaiting.empty() ? SQL_SUCCESS : SQL_ERROR,
                          BackgroundCall([&] { return c.m_call(m_second); }).Answer(AT_ONCE));
                EXPECT_EQ(onWaiting, Diagnostic(SQL_HANDLE_STMT, m_second).substr(0, 5));
                BackgroundCall onRunning([&] { return c.m_call(m_stmt); });
                std::this_thread::sleep_for(WAIT_FIRST);
                const bool isDmAnswer = ('\0' != c.m_state[0]);
                if (isDmAnswer)
                {
                    EXPECT_EQ(SQL_ERROR, onRunning.Answer(AT_ONCE));
                    EXPECT_EQ(0U, StatementDiagnostic().find(c.m_state)) << StatementDiagnostic();
                }
                else
                {
                    EXPECT_TRUE(onRunning.IsRunning()) << "it did not wait for the running call";
                }
                EXPECT_EQ(std::vector<std::string>{ "RUNNING" }, ExecutionStates(Emulator(), "select n from long"));
                ExpectSevenWaits();

                CancelHeldQuery(held, isDmAnswer);
                if (!isDmAnswer)
                {
                    EXPECT_EQ(SQL_SUCCESS, onRunning.Answer(AT_ONCE)) << StatementDiagnostic();
                }
                ExpectSevenRow(async || !isDmAnswer);
                std::string error;
                ASSERT_TRUE(Emulator().Reset(error)) << error;
            }
        }
    }
#else
    // SQLDisconnect while a query runs on one statement and the SELECT 7
    // waits on the other fails with the driver's HY010, and both calls go on.
    // iODBC answers a closing call itself while another thread's call runs.
    // It forgets a statement or connection handle whatever its release is
    // answered, and its own call that runs on the handle then touches what it
    // has freed: releases under a running call are not tried here.
    TEST_F(UnixOdbcThreadsTest, ADisconnectWhileAnotherThreadsCallRunsFailsWithHY010AndTheCallsGoOn)
    {
        BackgroundCall held = RunHeldQuery();
        StartSeven(false);
        EXPECT_EQ(SQL_ERROR, BackgroundCall([this] { return SQLDisconnect(m_dbc); }).Answer(AT_ONCE));
        EXPECT_EQ(std::vector<std::string>{ "HY010" }, States(SQL_HANDLE_DBC, m_dbc));
        EXPECT_EQ(std::vector<std::string>{ "RUNNING" }, ExecutionStates(Emulator(), "select n from long"));
        ExpectSevenWaits();
        CancelHeldQuery(held);
        ExpectSevenRow();
    }
#endif

    // While the service holds the query of another thread's SQLExecDirect,
    // releases of its statement and of its connection fail on threads of
    // their own, each with HY010 that its own thread reads. Let go, the
    // query's call succeeds with no record (a refusal beside it is not its
    // own) and gives its row.
    TEST_F(UnixOdbcThreadsTest, ARunningCallEndsWithItsOwnRecordsBesideRefusedReleases)
    {
        BackgroundCall held = RunHeldQuery();
        // iODBC forgets a statement or connection whatever its release is
        // answered, and unixODBC reads no record after a failed
        // SQLFreeHandle of a statement.
        const struct
        {
            const char* m_name;
            SQLSMALLINT m_type;
            SQLHANDLE m_handle;
            std::function<SQLRETURN()> m_release;
        } releases[] = {
#ifndef VIREO_TEST_IODBC
            { "the statement by SQL_DROP", SQL_HANDLE_STMT, m_stmt, [this] { return SQLFreeStmt(m_stmt, SQL_DROP); } },
            { "the connection", SQL_HANDLE_DBC, m_dbc, [this] { return SQLFreeHandle(SQL_HANDLE_DBC, m_dbc); } },
#endif
            { "the connection by SQLDisconnect", SQL_HANDLE_DBC, m_dbc, [this] { return SQLDisconnect(m_dbc); } },
        };
        for (const auto& release : releases)
        {
            SCOPED_TRACE(release.m_name);
            std::vector<std::string> states;
            BackgroundCall call([&] {
                const SQLRETURN rc = release.m_release();
                states = States(release.m_type, release.m_handle);
                return rc;
            });
            EXPECT_EQ(SQL_ERROR, call.Answer(AT_ONCE));
            EXPECT_EQ(std::vector<std::string>{ "HY010" }, states);
        }
        EXPECT_EQ(std::vector<std::string>{ "RUNNING" }, ExecutionStates(Emulator(), "select n from long"));

        PostControl(Emulator(), "/finish", R"({"query":"select n from long"})");
        ASSERT_EQ(SQL_SUCCESS, held.Answer(STUCK)) << StatementDiagnostic();
        EXPECT_TRUE(States(SQL_HANDLE_STMT, m_stmt).empty()) << StatementDiagnostic();
        EXPECT_EQ(1, NextNumber(m_stmt));
        EXPECT_EQ(std::vector<std::string>{ "SUCCEEDED" }, ExecutionStates(Emulator(), "select n from long"));
    }

    // A commit or rollback with nothing to do answers at once while the
    // service holds another thread's query of the connection, which holds
    // the connection's execution lock: in autocommit mode, and with
    // autocommit off where the only statement since is that query. The
    // query goes on, and ends with its row.
    TEST_F(UnixOdbcThreadsTest, AnEndWithNothingToDoAnswersBesideAnotherThreadsQuery)
    {
        for (const SQLULEN autocommit : { SQL_AUTOCOMMIT_ON, SQL_AUTOCOMMIT_OFF })
        {
            SCOPED_TRACE((SQL_AUTOCOMMIT_ON == autocommit) ? "autocommit on" : "autocommit off");
            ASSERT_EQ(SQL_SUCCESS, SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT,
                                                     reinterpret_cast<SQLPOINTER>(autocommit), 0));
            BackgroundCall held = RunHeldQuery();
            for (const SQLSMALLINT type : { SQL_ROLLBACK, SQL_COMMIT })
            {
                SCOPED_TRACE((SQL_ROLLBACK == type) ? "rollback" : "commit");
                BackgroundCall end([&] { return SQLEndTran(SQL_HANDLE_DBC, m_dbc, type); });
                EXPECT_EQ(SQL_SUCCESS, end.Answer(AT_ONCE)) << Diagnostic(SQL_HANDLE_DBC, m_dbc);
            }
            EXPECT_EQ(std::vector<std::string>{ "RUNNING" }, ExecutionStates(Emulator(), "select n from long"));
            PostControl(Emulator(), "/finish", R"({"query":"select n from long"})");
            ASSERT_EQ(SQL_SUCCESS, held.Answer(STUCK)) << StatementDiagnostic();
            EXPECT_EQ(1, NextNumber(m_stmt));
            ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(m_stmt, SQL_CLOSE));
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
        }
    }

    // An explicit descriptor that a statement uses as its ARD, freed while
    // the statement's query runs or while its SELECT 7 waits: the release
    // waits for the running call (which the descriptor would be pulled from
    // under), and passes the waiting one at once; the statement then uses
    // its own ARD again. A refusal would not do: the driver managers forget
    // the descriptor whatever the driver answers.
    TEST_F(UnixOdbcThreadsTest, FreeingADescriptorWaitsForTheCallOfTheStatementThatUsesIt)
    {
        for (const bool isRunning : { true, false })
        {
            SCOPED_TRACE(isRunning ? "the query runs" : "the SELECT 7 waits");
            const SQLHSTMT user = isRunning ? m_stmt : m_second;
            SQLHDESC implicit = SQL_NULL_HDESC;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetStmtAttr(user, SQL_ATTR_APP_ROW_DESC, &implicit, 0, nullptr)));
            SQLHDESC descriptor = SQL_NULL_HDESC;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DESC, m_dbc, &descriptor)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(user, SQL_ATTR_APP_ROW_DESC, descriptor, 0)))
                << Diagnostic(SQL_HANDLE_STMT, user);
            SQLINTEGER value = 0;
            SQLLEN indicator = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(user, 1, SQL_C_SLONG, &value, 0, &indicator)));
            BackgroundCall held = RunHeldQuery();
            StartSeven(false);

            BackgroundCall release([&] { return SQLFreeHandle(SQL_HANDLE_DESC, descriptor); });
            if (isRunning)
            {
                std::this_thread::sleep_for(WAIT_FIRST);
                EXPECT_TRUE(release.IsRunning()) << "the release did not wait for the running call";
                EXPECT_EQ(std::vector<std::string>{ "RUNNING" }, ExecutionStates(Emulator(), "select n from long"));
                CancelHeldQuery(held);
            }
            EXPECT_EQ(SQL_SUCCESS, release.Answer(AT_ONCE));
            if (!isRunning)
            {
                ExpectSevenWaits();
                CancelHeldQuery(held);
            }
            ExpectSevenRow();
            SQLHDESC current = SQL_NULL_HDESC;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetStmtAttr(user, SQL_ATTR_APP_ROW_DESC, &current, 0, nullptr)));
            EXPECT_EQ(implicit, current);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
        }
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
            EXPECT_EQ(0U, Diagnostic(SQL_HANDLE_STMT, m_second).find(DM_SEQUENCE_ERROR))
                << "the sequence is over: " << Diagnostic(SQL_HANDLE_STMT, m_second);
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

    // Only the SQLParamData that runs the execution waits for another
    // statement's: while the connection's other statement runs its query,
    // the calls that name a parameter, and SQLPutData, answer at once.
    TEST_F(UnixOdbcThreadsDataAtExecutionTest, OnlyTheLastParamDataWaitsForTheConnection)
    {
        char tokens[2] = {};
        SQLLEN indicators[2] = { SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC };
        ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(m_second, Text("SELECT ? AS p, ? AS q"), SQL_NTS)))
            << Diagnostic(SQL_HANDLE_STMT, m_second);
        for (SQLUSMALLINT param = 1; param <= 2; ++param)
        {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_second, param, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10,
                                                       0, &tokens[param - 1], 0, &indicators[param - 1])));
        }
        ASSERT_EQ(SQL_NEED_DATA, SQLExecute(m_second)) << Diagnostic(SQL_HANDLE_STMT, m_second);
        BackgroundCall held = RunHeldQuery();
        for (size_t param = 0; param < 2; ++param)
        {
            SCOPED_TRACE(param + 1);
            SQLPOINTER token = nullptr;
            EXPECT_EQ(SQL_NEED_DATA, BackgroundCall([&] { return SQLParamData(m_second, &token); }).Answer(AT_ONCE))
                << Diagnostic(SQL_HANDLE_STMT, m_second);
            EXPECT_EQ(static_cast<SQLPOINTER>(&tokens[param]), token);
            EXPECT_EQ(SQL_SUCCESS,
                      BackgroundCall([&] { return SQLPutData(m_second, const_cast<char*>("v"), 1); }).Answer(AT_ONCE));
        }
        BackgroundCall last = LastParamData();
        CancelLastParamData(last);
        CancelHeldQuery(held);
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
