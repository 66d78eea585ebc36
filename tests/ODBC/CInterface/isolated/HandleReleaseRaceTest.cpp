// The release of a handle on one thread while another starts calls on the
// same handle in a loop, thousands of times, through the exports over the
// driver's own objects with validated handles. Every call either begins
// before the release decides, which then refuses with HY010 and is tried
// again, or finds the handle gone (SQL_INVALID_HANDLE); none runs on a freed
// object, which the sanitizers report. The calls of every frame: the task
// dispatcher, the direct exports, the diagnostic and descriptor functions,
// the allocation and release of a child, on statements, connections,
// environments and descriptors. Calls that work (a connect, a catalog call
// and its fetch) keep their own answer and records whatever the refusals
// beside them, and a refusal beside a connect reaches its caller only. Its
// own process: the exports keep the driver state of the process.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/CInterface/isolated/DoubleThroughExports.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURConnection.h"
#include "support/WaitableCount.h"
#include "support/Watchdog.h"

using namespace Vireo::Support;

namespace
{
    // Enough rounds for the release to meet a call at every point of its
    // start, in seconds under the sanitizers.
    constexpr int STATEMENT_ROUNDS = 2000;
    constexpr int CONNECTION_ROUNDS = 1000;
    constexpr int DISCONNECT_ROUNDS = 300;
    constexpr int DIAGNOSTIC_ROUNDS = 1000;
    constexpr int ENVIRONMENT_ROUNDS = 500;
    constexpr int DESCRIPTOR_ROUNDS = 1000;
    constexpr int CHILD_ROUNDS = 300;
    constexpr int KEPT_ROUNDS = 300;
    // A diagnostic call that waits behind another thread's call would wait
    // as long as that call: far longer than this.
    constexpr std::chrono::seconds DIAGNOSTIC_LIMIT{ 10 };
    // The calls of one round, started while the release is tried: a burst,
    // so that the release gets its turn without the threads handing over to
    // each other at each call. Where the two threads share a core, the
    // release runs only once the burst is over and meets no call: should no
    // round have met one, more rounds follow whose burst goes on until the
    // release has been tried once, so that it runs where the calls' thread
    // is preempted, most likely inside a call.
    constexpr int CALLS_PER_ROUND = 32;
    // A release that never gives way fails its round, not the run.
    constexpr int ATTEMPTS = 1000000;
    // How long the release's thread looks, awake, for a call of the burst
    // to return before it sleeps: where the calls' thread runs, a call
    // returns within this, and the release that follows at once meets the
    // next call; a sleeper would go on later, most often after the burst.
    // Halved after each look that ends asleep, down to the least, and
    // doubled after each that sees the return: where the calls' thread
    // waits for a core, the looks waste little of the CPU the test is given.
    constexpr std::chrono::microseconds MEETING_SPIN{ 1000 };
    constexpr std::chrono::microseconds LEAST_SPIN{ 100 };
    // A test takes about a second, many more under the sanitizers: a call
    // or a release that waits for ever ends the program past this.
    constexpr std::chrono::seconds TEST_LIMIT{ 90 };

    using DoubleThroughExports::States;
    using DoubleThroughExports::W;

    class HandleReleaseRaceTest : public testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            // Validated handles: a released one maps to nothing, so that a
            // call after the release is answered rather than undefined.
            DoubleThroughExports::StartDriver(s_environment, { { "EnableODBCHandleValidation", "1" } });
        }

        static void TearDownTestSuite()
        {
            EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_ENV, s_environment));
        }

        static SQLHANDLE Allocate(SQLSMALLINT in_type, SQLHANDLE in_parent)
        {
            SQLHANDLE handle = SQL_NULL_HANDLE;
            EXPECT_EQ(SQL_SUCCESS, SQLAllocHandle(in_type, in_parent, &handle));
            return handle;
        }

        static SQLHANDLE NewConnection() { return Allocate(SQL_HANDLE_DBC, s_environment); }

        static void Connect(SQLHANDLE in_connection)
        {
            std::vector<SQLWCHAR> text = W("DSN=test");
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnectW(in_connection, nullptr, text.data(), SQL_NTS, nullptr, 0,
                                                        nullptr, SQL_DRIVER_NOPROMPT)));
        }

        // Per round: in_prepare makes the handle, a thread starts a burst of
        // in_call on it and this thread runs in_release until it succeeds (a
        // refusal, HY010, which the next call may already have cleared, is
        // SQL_ERROR); once released, the handle is gone for every call. With
        // in_keptType, every call of the burst that finds its handle, of
        // that type, succeeds (or finds no data), and no record of a refusal
        // is among those it reads of its own right after.
        void Race(int in_rounds, const std::function<SQLHANDLE()>& in_prepare,
                  const std::function<SQLRETURN(SQLHANDLE, int)>& in_call,
                  const std::function<SQLRETURN(SQLHANDLE)>& in_release, SQLSMALLINT in_keptType = 0)
        {
            int refusals = 0;
            for (int round = 0; ((round < in_rounds) || ((0 == refusals) && (round < 2 * in_rounds))) && !HasFailure();
                 ++round)
            {
                const bool isUntilTried = (in_rounds <= round);
                const SQLHANDLE handle = in_prepare();
                ASSERT_NE(nullptr, handle);
                // The calls' thread runs; the calls of the burst that have
                // returned, and once more as it ends: the release starts once
                // they have, and a refused one is tried again once the call
                // that held it back has returned.
                VireoTest::WaitableCount running;
                VireoTest::WaitableCount returned;
                std::atomic<bool> isCalling{ true };
                std::atomic<bool> releasing{ false };
                std::atomic<bool> tried{ false };
                VireoTest::WaitableCount released;
                std::atomic<int> goneEarly{ -1 };
                SQLRETURN afterRelease = SQL_SUCCESS;
                std::string harmed;
                std::thread caller([&] {
                    running.Add();
                    for (int call = 0; (call < CALLS_PER_ROUND) || (isUntilTried && !tried.load()); ++call)
                    {
                        const SQLRETURN rc = in_call(handle, call);
                        returned.Add();
                        if (SQL_INVALID_HANDLE == rc)
                        {
                            if (!releasing.load())
                            {
                                goneEarly.store(call);
                            }
                            break;
                        }
                        if ((0 != in_keptType) && harmed.empty())
                        {
                            const std::vector<std::string> states = States(in_keptType, handle);
                            if ((!SQL_SUCCEEDED(rc) && (SQL_NO_DATA != rc)) ||
                                (states.end() != std::find(states.begin(), states.end(), "HY010")))
                            {
                                harmed = "call " + std::to_string(call) + " answered " + std::to_string(rc) +
                                         (states.empty() ? std::string() : " with " + states[0]);
                            }
                        }
                    }
                    isCalling.store(false);
                    returned.Add();
                    released.WaitUntil([](int in_releases) { return 0 < in_releases; });
                    afterRelease = in_call(handle, 0);
                });
                running.WaitUntil([](int in_running) { return 0 < in_running; });
                AwaitReturn(returned, 0);
                releasing.store(true);
                SQLRETURN result = SQL_ERROR;
                for (int attempt = 0; (attempt < ATTEMPTS) && (SQL_SUCCESS != result); ++attempt)
                {
                    const int before = returned.Load();
                    result = in_release(handle);
                    tried.store(true);
                    if (SQL_SUCCESS != result)
                    {
                        ++refusals;
                        if (SQL_ERROR != result)
                        {
                            ADD_FAILURE() << "round " << round << ": the release answered " << result;
                            break;
                        }
                        // A call that refused it returns after the release
                        // began; once the burst is over, none runs, and a
                        // release that still never gives way fails the round.
                        if (isCalling.load())
                        {
                            AwaitReturn(returned, before);
                        }
                    }
                }
                released.Add();
                caller.join();
                EXPECT_EQ(SQL_SUCCESS, result) << "round " << round;
                EXPECT_EQ(SQL_INVALID_HANDLE, afterRelease) << "round " << round << ": a call after the release";
                EXPECT_EQ("", harmed) << "round " << round;
                // A call of a live handle finds it.
                EXPECT_EQ(-1, goneEarly.load()) << "round " << round << ": call " << goneEarly.load()
                                                << " before the release";
            }
            // The two threads met: the release found calls running.
            EXPECT_LT(0, refusals);
            RecordProperty("refusals", refusals);
        }

        // Until in_returned has moved past in_before: awake for a moment, as
        // the calls' thread likely runs, then asleep.
        void AwaitReturn(VireoTest::WaitableCount& in_returned, int in_before)
        {
            const auto isPast = [in_before](int in_count) { return in_before != in_count; };
            if (in_returned.SpinUntil(isPast, m_spin))
            {
                m_spin = std::min(MEETING_SPIN, 2 * m_spin);
            }
            else
            {
                m_spin = std::max(LEAST_SPIN, m_spin / 2);
                in_returned.WaitUntil(isPast);
            }
        }

        static SQLHANDLE s_environment;

        // How long AwaitReturn looks before it sleeps.
        std::chrono::microseconds m_spin = MEETING_SPIN;
        const VireoTest::Watchdog m_watchdog{ "the test", TEST_LIMIT };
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

    // A catalog call, its fetch and the close of its cursor: each succeeds
    // or finds no data on a connected connection.
    SQLRETURN KeptStatementCall(SQLHANDLE in_statement, int in_attempt)
    {
        switch (in_attempt % 3)
        {
            case 0:
                return SQLTables(in_statement, nullptr, 0, nullptr, 0,
                                 reinterpret_cast<SQLCHAR*>(const_cast<char*>("%")), SQL_NTS, nullptr, 0);
            case 1:
                return SQLFetch(in_statement);
            default:
                return SQLFreeStmt(in_statement, SQL_CLOSE);
        }
    }

    // The calls of a round on a statement; with m_keptType, they keep their
    // answers and records.
    struct StatementCalls
    {
        const char* m_name;
        int m_rounds;
        std::function<SQLRETURN(SQLHANDLE, int)> m_call;
        SQLSMALLINT m_keptType;
    };

    TEST_F(HandleReleaseRaceTest, AStatementIsReleasedOnlyBetweenCalls)
    {
        const SQLHANDLE connection = NewConnection();
        ASSERT_NO_FATAL_FAILURE(Connect(connection));
        const StatementCalls rows[] = {
            { "calls of each frame", STATEMENT_ROUNDS, StatementCall, 0 },
            { "calls that keep their answers", KEPT_ROUNDS, KeptStatementCall, SQL_HANDLE_STMT },
        };
        for (const StatementCalls& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            Race(
                row.m_rounds, [&] { return Allocate(SQL_HANDLE_STMT, connection); }, row.m_call,
                [](SQLHANDLE in_statement) { return SQLFreeHandle(SQL_HANDLE_STMT, in_statement); }, row.m_keptType);
        }
        EXPECT_EQ(SQL_SUCCESS, SQLDisconnect(connection));
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
    }

    // A disconnect releases every statement of the connection. It closes
    // the cursors before it frees the statements, and may be refused after
    // that, so a fetch could find its cursor closed: the calls that keep
    // their answers are the catalog call and the close.
    TEST_F(HandleReleaseRaceTest, ADisconnectReleasesStatementsOnlyBetweenCalls)
    {
        const SQLHANDLE connection = NewConnection();
        const StatementCalls rows[] = {
            { "calls of each frame", DISCONNECT_ROUNDS, StatementCall, 0 },
            { "calls that keep their answers", DISCONNECT_ROUNDS,
              [](SQLHANDLE in_statement, int in_attempt) {
                  return KeptStatementCall(in_statement, 2 * (in_attempt % 2));
              },
              SQL_HANDLE_STMT },
        };
        for (const StatementCalls& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            Race(
                row.m_rounds,
                [&] {
                    Connect(connection);
                    return Allocate(SQL_HANDLE_STMT, connection);
                },
                row.m_call, [&](SQLHANDLE) { return SQLDisconnect(connection); }, row.m_keptType);
        }
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
    }

    // Connects and disconnects in turn: each succeeds, whatever releases of
    // the connection were refused while it ran.
    TEST_F(HandleReleaseRaceTest, ConnectsAndDisconnectsKeepTheirAnswersBesideTheConnectionsRelease)
    {
        Race(
            KEPT_ROUNDS, [] { return NewConnection(); },
            [](SQLHANDLE in_connection, int in_attempt) {
                if (0 == (in_attempt % 2))
                {
                    std::vector<SQLWCHAR> text = W("DSN=test");
                    return SQLDriverConnectW(in_connection, nullptr, text.data(), SQL_NTS, nullptr, 0, nullptr,
                                             SQL_DRIVER_NOPROMPT);
                }
                return SQLDisconnect(in_connection);
            },
            [](SQLHANDLE in_connection) { return SQLFreeHandle(SQL_HANDLE_DBC, in_connection); }, SQL_HANDLE_DBC);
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

    // The diagnostic functions in both forms, on any kind of handle.
    SQLRETURN DiagnosticCall(SQLSMALLINT in_type, SQLHANDLE in_handle, int in_attempt)
    {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR text[64] = {};
        SQLSMALLINT length = 0;
        switch (in_attempt % 3)
        {
            case 0:
                return SQLGetDiagRec(in_type, in_handle, 1, state, &native, text, sizeof(text), &length);
            case 1:
            {
                SQLWCHAR wide[64] = {};
                return SQLGetDiagRecW(in_type, in_handle, 1, nullptr, &native, wide, 64, &length);
            }
            default:
            {
                SQLINTEGER count = 0;
                return SQLGetDiagField(in_type, in_handle, 0, SQL_DIAG_NUMBER, &count, 0, nullptr);
            }
        }
    }

    // A child allocated on in_parent, in_use(child), the child released; the
    // allocation's answer.
    SQLRETURN AllocateAndRelease(SQLSMALLINT in_type, SQLHANDLE in_parent,
                                 const std::function<void(SQLHANDLE)>& in_use)
    {
        SQLHANDLE child = SQL_NULL_HANDLE;
        const SQLRETURN rc = SQLAllocHandle(in_type, in_parent, &child);
        if (SQL_SUCCEEDED(rc))
        {
            in_use(child);
            SQLFreeHandle(in_type, child);
        }
        return rc;
    }

    // The descriptor functions, and the diagnostics of a descriptor.
    SQLRETURN DescriptorCall(SQLHANDLE in_descriptor, int in_attempt)
    {
        switch (in_attempt % 4)
        {
            case 0:
            {
                SQLSMALLINT count = 0;
                return SQLGetDescField(in_descriptor, 0, SQL_DESC_COUNT, &count, 0, nullptr);
            }
            case 1:
                return SQLSetDescField(in_descriptor, 0, SQL_DESC_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
            case 2:
            {
                SQLCHAR name[16] = {};
                SQLSMALLINT length = 0;
                SQLSMALLINT type = 0;
                return SQLGetDescRec(in_descriptor, 1, name, sizeof(name), &length, &type, nullptr, nullptr,
                                     nullptr, nullptr, nullptr);
            }
            default:
                return DiagnosticCall(SQL_HANDLE_DESC, in_descriptor, in_attempt / 4);
        }
    }

    // The statement's own descriptors go with it: a call on one of them
    // that starts as the statement is released either keeps the release
    // back or finds the descriptor gone. The descriptor's handle comes from
    // the statement, in a call of its own.
    TEST_F(HandleReleaseRaceTest, DiagnosticsAndTheStatementsDescriptorsAreReleasedOnlyBetweenCalls)
    {
        const SQLHANDLE connection = NewConnection();
        ASSERT_NO_FATAL_FAILURE(Connect(connection));
        Race(
            DIAGNOSTIC_ROUNDS,
            [&] { return Allocate(SQL_HANDLE_STMT, connection); },
            [](SQLHANDLE in_statement, int in_attempt) -> SQLRETURN {
                if (0 == (in_attempt % 2))
                {
                    return DiagnosticCall(SQL_HANDLE_STMT, in_statement, in_attempt / 2);
                }
                SQLHANDLE descriptor = SQL_NULL_HANDLE;
                const SQLINTEGER attribute = (1 == (in_attempt % 4)) ? SQL_ATTR_APP_ROW_DESC : SQL_ATTR_IMP_ROW_DESC;
                const SQLRETURN rc = SQLGetStmtAttr(in_statement, attribute, &descriptor, 0, nullptr);
                if (!SQL_SUCCEEDED(rc))
                {
                    return rc;
                }
                const SQLRETURN onDescriptor = DescriptorCall(descriptor, in_attempt / 2);
                // Gone since the statement answered: released with it.
                return (SQL_INVALID_HANDLE == onDescriptor) ? SQL_INVALID_HANDLE : rc;
            },
            [](SQLHANDLE in_statement) { return SQLFreeHandle(SQL_HANDLE_STMT, in_statement); });
        EXPECT_EQ(SQL_SUCCESS, SQLDisconnect(connection));
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
    }

    // An explicit descriptor, with what else takes its handle: a copy from
    // it and a statement that takes it as its row descriptor, which the
    // release sends back to its own.
    TEST_F(HandleReleaseRaceTest, AnExplicitDescriptorIsReleasedOnlyBetweenCalls)
    {
        const SQLHANDLE connection = NewConnection();
        ASSERT_NO_FATAL_FAILURE(Connect(connection));
        const SQLHANDLE statement = Allocate(SQL_HANDLE_STMT, connection);
        SQLHANDLE ownRowDescriptor = SQL_NULL_HANDLE;
        ASSERT_EQ(SQL_SUCCESS, SQLGetStmtAttr(statement, SQL_ATTR_APP_ROW_DESC, &ownRowDescriptor, 0, nullptr));
        Race(
            DESCRIPTOR_ROUNDS,
            [&] { return Allocate(SQL_HANDLE_DESC, connection); },
            [&](SQLHANDLE in_descriptor, int in_attempt) {
                switch (in_attempt % 6)
                {
                    case 4:
                        return SQLCopyDesc(in_descriptor, ownRowDescriptor);
                    case 5:
                    {
                        // Refused (HY024) once the descriptor is gone.
                        SQLSetStmtAttr(statement, SQL_ATTR_APP_ROW_DESC, in_descriptor, 0);
                        return DescriptorCall(in_descriptor, 0);
                    }
                    default:
                        return DescriptorCall(in_descriptor, in_attempt);
                }
            },
            [](SQLHANDLE in_descriptor) { return SQLFreeHandle(SQL_HANDLE_DESC, in_descriptor); });
        // Back on its own descriptor.
        SQLHANDLE rowDescriptor = SQL_NULL_HANDLE;
        EXPECT_EQ(SQL_SUCCESS, SQLGetStmtAttr(statement, SQL_ATTR_APP_ROW_DESC, &rowDescriptor, 0, nullptr));
        EXPECT_EQ(ownRowDescriptor, rowDescriptor);
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, statement));
        EXPECT_EQ(SQL_SUCCESS, SQLDisconnect(connection));
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
    }

    // A child's allocation and release race the parent's: the parent goes
    // between them, with any child still there.
    TEST_F(HandleReleaseRaceTest, AConnectionIsReleasedOnlyBetweenItsChildrensCalls)
    {
        Race(
            CHILD_ROUNDS,
            [] {
                const SQLHANDLE connection = NewConnection();
                Connect(connection);
                return connection;
            },
            [](SQLHANDLE in_connection, int in_attempt) {
                switch (in_attempt % 3)
                {
                    case 0:
                        return DiagnosticCall(SQL_HANDLE_DBC, in_connection, in_attempt / 3);
                    case 1:
                        return AllocateAndRelease(SQL_HANDLE_STMT, in_connection, [](SQLHANDLE) {});
                    default:
                        return AllocateAndRelease(SQL_HANDLE_DESC, in_connection, [in_attempt](SQLHANDLE in_descriptor) {
                            DescriptorCall(in_descriptor, in_attempt / 3);
                        });
                }
            },
            [](SQLHANDLE in_connection) { return SQLFreeHandle(SQL_HANDLE_DBC, in_connection); });
    }

    // An environment of its own each round, beside the suite's, whose
    // release would give the driver up.
    TEST_F(HandleReleaseRaceTest, AnEnvironmentIsReleasedOnlyBetweenCalls)
    {
        Race(
            ENVIRONMENT_ROUNDS,
            [] {
                const SQLHANDLE environment = Allocate(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
                EXPECT_EQ(SQL_SUCCESS, SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION,
                                                     reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
                return environment;
            },
            [](SQLHANDLE in_environment, int in_attempt) {
                switch (in_attempt % 6)
                {
                    case 0:
                    {
                        SQLINTEGER version = 0;
                        return SQLGetEnvAttr(in_environment, SQL_ATTR_ODBC_VERSION, &version, 0, nullptr);
                    }
                    case 1:
                        return SQLSetEnvAttr(in_environment, SQL_ATTR_OUTPUT_NTS, reinterpret_cast<SQLPOINTER>(SQL_TRUE),
                                             0);
                    case 2:
                        return SQLEndTran(SQL_HANDLE_ENV, in_environment, SQL_COMMIT);
                    case 3:
                        return AllocateAndRelease(SQL_HANDLE_DBC, in_environment, [](SQLHANDLE) {});
                    default:
                        return DiagnosticCall(SQL_HANDLE_ENV, in_environment, in_attempt);
                }
            },
            [](SQLHANDLE in_environment) { return SQLFreeHandle(SQL_HANDLE_ENV, in_environment); });
    }

    // While a connect waits on another thread, holding the connection and
    // its lock, a call that it refuses (a release of the connection or of
    // its environment, an allocation on it) fails at once. Its record is
    // its caller's: read on that thread, and on another while the connect
    // runs. The connect then succeeds with its own warning alone, read on
    // its own thread and on another, and the connection works and
    // disconnects.
    TEST_F(HandleReleaseRaceTest, ACallRefusedBesideAConnectLeavesTheConnectItsOwn)
    {
        const struct
        {
            const char* m_name;
            SQLSMALLINT m_type;
            bool m_isOnEnvironment;
            std::function<SQLRETURN(SQLHANDLE)> m_call;
            const char* m_state;
        } refused[] = {
            { "the connection's release", SQL_HANDLE_DBC, false,
              [](SQLHANDLE in_connection) { return SQLFreeHandle(SQL_HANDLE_DBC, in_connection); }, "HY010" },
            { "the environment's release", SQL_HANDLE_ENV, true,
              [](SQLHANDLE) { return SQLFreeHandle(SQL_HANDLE_ENV, s_environment); }, "HY010" },
            { "a statement's allocation", SQL_HANDLE_DBC, false,
              [](SQLHANDLE in_connection) {
                  SQLHANDLE statement = SQL_NULL_HANDLE;
                  return SQLAllocHandle(SQL_HANDLE_STMT, in_connection, &statement);
              },
              "08003" },
            { "a descriptor's allocation", SQL_HANDLE_DBC, false,
              [](SQLHANDLE in_connection) {
                  SQLHANDLE descriptor = SQL_NULL_HANDLE;
                  return SQLAllocHandle(SQL_HANDLE_DESC, in_connection, &descriptor);
              },
              "08003" },
        };
        for (const auto& c : refused)
        {
            SCOPED_TRACE(c.m_name);
            const SQLHANDLE connection = NewConnection();
            Vireo::TestDriver::TestRURConnection* const rurConnection =
                Vireo::TestDriver::GetTestDriverRecord().m_lastConnection;
            Vireo::TestDriver::Latch latch;
            rurConnection->m_connectLatch = &latch;
            rurConnection->m_onConnect = [rurConnection] {
                rurConnection->GetWarningListener()->PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR,
                                                                 vireo_wstring(L"StrRightTruncWarn"), -1, -1);
            };
            std::vector<std::string> connectStates;
            std::future<SQLRETURN> connect = std::async(std::launch::async, [&] {
                std::vector<SQLWCHAR> text = W("DSN=test");
                const SQLRETURN rc = SQLDriverConnectW(connection, nullptr, text.data(), SQL_NTS, nullptr, 0,
                                                       nullptr, SQL_DRIVER_NOPROMPT);
                connectStates = States(SQL_HANDLE_DBC, connection);
                return rc;
            });
            ASSERT_TRUE(latch.WaitForArrival());

            const SQLHANDLE handle = c.m_isOnEnvironment ? s_environment : connection;
            std::future<std::pair<SQLRETURN, std::vector<std::string>>> call = std::async(std::launch::async, [&] {
                const SQLRETURN rc = c.m_call(connection);
                return std::make_pair(rc, States(c.m_type, handle));
            });
            const bool isAnswered = (std::future_status::ready == call.wait_for(DIAGNOSTIC_LIMIT));
            const std::vector<std::string> besideConnect = States(c.m_type, handle);
            latch.Release();
            const SQLRETURN connected = connect.get();
            rurConnection->m_connectLatch = nullptr;
            rurConnection->m_onConnect = nullptr;
            ASSERT_TRUE(isAnswered) << "the call waited for the connect";
            const std::pair<SQLRETURN, std::vector<std::string>> answer = call.get();
            EXPECT_EQ(SQL_ERROR, answer.first);
            EXPECT_EQ(std::vector<std::string>{ c.m_state }, answer.second) << "read by its caller";
            EXPECT_EQ(std::vector<std::string>{ c.m_state }, besideConnect) << "read while the connect runs";

            EXPECT_EQ(SQL_SUCCESS_WITH_INFO, connected);
            EXPECT_EQ(std::vector<std::string>{ "01004" }, connectStates) << "read by the connect's caller";
            EXPECT_EQ(std::vector<std::string>{ "01004" }, States(SQL_HANDLE_DBC, connection));
            const SQLHANDLE statement = Allocate(SQL_HANDLE_STMT, connection);
            EXPECT_EQ(SQL_SUCCESS, KeptStatementCall(statement, 0));
            EXPECT_EQ(SQL_NO_DATA, KeptStatementCall(statement, 1));
            EXPECT_EQ(SQL_SUCCESS, SQLDisconnect(connection));
            EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
        }
    }

    // While a connect waits on another thread, holding the connection and
    // its lock: the diagnostic functions answer at once (the connect began
    // with no record), without waiting for it.
    TEST_F(HandleReleaseRaceTest, DiagnosticsAnswerWhileAnotherThreadsCallRuns)
    {
        const SQLHANDLE connection = NewConnection();
        Vireo::TestDriver::TestRURConnection* const rurConnection =
            Vireo::TestDriver::GetTestDriverRecord().m_lastConnection;
        Vireo::TestDriver::Latch latch;
        rurConnection->m_connectLatch = &latch;
        std::future<void> connect = std::async(std::launch::async, [connection] { Connect(connection); });
        ASSERT_TRUE(latch.WaitForArrival());

        SQLINTEGER records = -1;
        std::future<SQLRETURN> read = std::async(std::launch::async, [&] {
            SQLGetDiagField(SQL_HANDLE_DBC, connection, 0, SQL_DIAG_NUMBER, &records, 0, nullptr);
            SQLCHAR state[6] = {};
            return SQLGetDiagRec(SQL_HANDLE_DBC, connection, 1, state, nullptr, nullptr, 0, nullptr);
        });
        const bool isAnswered = (std::future_status::ready == read.wait_for(DIAGNOSTIC_LIMIT));
        latch.Release();
        connect.get();
        rurConnection->m_connectLatch = nullptr;
        ASSERT_TRUE(isAnswered) << "the diagnostics waited for the connect";
        EXPECT_EQ(SQL_NO_DATA, read.get());
        EXPECT_EQ(0, records);
        EXPECT_EQ(SQL_SUCCESS, SQLDisconnect(connection));
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
    }
}
