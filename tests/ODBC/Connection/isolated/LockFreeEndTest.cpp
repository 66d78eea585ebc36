// SQLEndTran with nothing to end, through the exports over the test double,
// beside another thread's call that holds the connection's lock: it answers
// without that lock or any other of the connection's, reading whether the
// connection is connected and has anything to end while connects and
// disconnects on another thread change both; and it clears the records of
// an earlier call, but not those of a call of the connection's own that runs
// meanwhile. Asynchronous execution is off driver-wide, so that the calls on
// the connection are not serialised before they reach it. The program is
// also meant for the thread sanitizer, which reports the reads beside the
// connect thread's writes as data races unless they are atomic
// (docs/building-and-testing.md, ThreadSanitizer). Its own process: the exports keep the
// driver state of the process.

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/CInterface/isolated/DoubleThroughExports.h"
#include "ODBC/Connection.h"
#include "ODBC/DiagManager.h"
#include "ODBC/Driver.h"
#include "ODBC/Statement.h"
#include "Support/ErrorException.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURConnection.h"
#include "support/WaitableCount.h"
#include "support/Watchdog.h"

using namespace Vireo::Support;
using Vireo::TestDriver::Latch;
using Vireo::TestDriver::TestRURConnection;

namespace
{
    // Connects and disconnects of the first test: enough for the ends to
    // meet each write of the flags many times.
    constexpr int CONNECT_ROUNDS = 300;
    constexpr int ENDING_THREADS = 3;
    // How many ends a connect waits for to begin beside it: the first has
    // read its flags once the second begins, on one core too, where the
    // connect thread that the first wakes could run before that read. It
    // waits no more once every ending thread is inside its call, where none
    // can begin, and at most CONNECT_WAIT: ends that run begin within
    // microseconds.
    constexpr int ENDS_BEGUN = 2;
    constexpr std::chrono::milliseconds CONNECT_WAIT{ 1 };
    // How often the connect thread looks whether an end failed, while it
    // waits for one to succeed: only a failure waits this long.
    constexpr std::chrono::milliseconds FAILURE_LOOK{ 100 };
    // A few seconds under the sanitizers; a call that waits for ever ends
    // the program past this.
    constexpr std::chrono::seconds TEST_LIMIT{ 60 };
    // An end that waits for the call beside it waits as long as that call:
    // far longer than this.
    constexpr std::chrono::seconds AT_ONCE{ 10 };

    using DoubleThroughExports::W;

    // The SQLSTATEs of the connection's records, as the calling thread reads
    // them.
    std::vector<std::string> States(SQLHANDLE in_connection)
    {
        return DoubleThroughExports::States(SQL_HANDLE_DBC, in_connection);
    }

    class LockFreeEndTest : public testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            // With it on, the calls of the connection would wait for each
            // other before they reach it, SQLEndTran for a connect too.
            DoubleThroughExports::StartDriver(s_environment, { { "DisableOdbcAsyncExecution", "1" } });
        }

        static void TearDownTestSuite()
        {
            EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_ENV, s_environment));
        }

        void SetUp() override
        {
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, s_environment, &m_connection));
            m_rurConnection = Vireo::TestDriver::GetTestDriverRecord().m_lastConnection;
        }

        void TearDown() override
        {
            SQLDisconnect(m_connection);
            EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, m_connection));
        }

        SQLRETURN Connect()
        {
            std::vector<SQLWCHAR> text = W("DSN=test");
            return SQLDriverConnectW(m_connection, nullptr, text.data(), SQL_NTS, nullptr, 0, nullptr,
                                     SQL_DRIVER_NOPROMPT);
        }

        static SQLHANDLE s_environment;

        SQLHANDLE m_connection = SQL_NULL_HANDLE;
        TestRURConnection* m_rurConnection = nullptr;
        const VireoTest::Watchdog m_watchdog{ "the test", TEST_LIMIT };
    };

    SQLHANDLE LockFreeEndTest::s_environment = SQL_NULL_HANDLE;

    // One thread connects and disconnects while others commit and roll back
    // with nothing to end. Each connect and disconnect succeeds; each end
    // succeeds, or finds the connection closed (08003) where it took the
    // lock between a disconnect and a connect; while the connection is open,
    // ends succeed. An end that meets the connect thread inside its call
    // reads its flags without the lock, and waits for the lock while they
    // say it is not connected: each connect waits in the data store, its
    // flags about to change, until ends have begun beside it, so that every
    // round has an end that reads them inside a connect, on one core too
    // (ENDS_BEGUN). The threads
    // hand over by waits that the other's step wakes, so that the rounds
    // beside busy programs take what their work takes, not those programs'
    // time slices.
    TEST_F(LockFreeEndTest, EndsBesideConnectsAndDisconnectsAnswerAsTheConnectionIs)
    {
        std::atomic<bool> connecting{ true };
        std::atomic<bool> endFailed{ false };
        std::vector<std::future<std::string>> enders;
        VireoTest::WaitableCount successes;
        // The ends begun, and those inside their call (which count as begun
        // first). Unordered: counted with ordering, the ends' reads before a
        // count that the connect read would come before its writes for the
        // thread sanitizer, which then reports no race of theirs however the
        // flags are made.
        VireoTest::WaitableCount begun(VireoTest::WaitableCount::Order::UNORDERED);
        std::atomic<int> inCall{ 0 };
        m_rurConnection->m_onConnect = [&begun, &inCall] {
            const int before = begun.Load();
            begun.WaitUntil(
                [before, &inCall](int in_begun) {
                    return (ENDS_BEGUN <= in_begun - before) ||
                           (ENDING_THREADS == inCall.load(std::memory_order_relaxed));
                },
                CONNECT_WAIT);
        };
        for (int thread = 0; thread < ENDING_THREADS; ++thread)
        {
            enders.push_back(std::async(std::launch::async, [&, thread] {
                for (int end = 0; connecting.load(); ++end)
                {
                    inCall.fetch_add(1, std::memory_order_relaxed);
                    begun.Add();
                    const SQLRETURN rc =
                        SQLEndTran(SQL_HANDLE_DBC, m_connection, (0 == (end + thread) % 2) ? SQL_COMMIT : SQL_ROLLBACK);
                    inCall.fetch_sub(1, std::memory_order_relaxed);
                    if (SQL_SUCCESS == rc)
                    {
                        successes.Add();
                    }
                    else if (SQL_ERROR != rc)
                    {
                        endFailed.store(true);
                        return "end " + std::to_string(end) + " answered " + std::to_string(rc);
                    }
                }
                return std::string();
            }));
        }
        std::string connectFault;
        for (int round = 0; (round < CONNECT_ROUNDS) && connectFault.empty(); ++round)
        {
            const SQLRETURN connected = Connect();
            for (const int before = successes.Load();
                 SQL_SUCCEEDED(connected) && !successes.WaitPast(before, FAILURE_LOOK) && !endFailed.load();)
            {
            }
            const SQLRETURN disconnected = SQLDisconnect(m_connection);
            if ((SQL_SUCCESS != connected) || (SQL_SUCCESS != disconnected))
            {
                connectFault = "round " + std::to_string(round) + ": the connect answered " +
                               std::to_string(connected) + ", the disconnect " + std::to_string(disconnected);
            }
        }
        connecting.store(false);
        m_rurConnection->m_onConnect = nullptr;
        for (std::future<std::string>& ender : enders)
        {
            EXPECT_EQ("", ender.get());
        }
        EXPECT_EQ("", connectFault);
        // Closed: an end now finds no connection.
        EXPECT_EQ(SQL_ERROR, SQLEndTran(SQL_HANDLE_DBC, m_connection, SQL_COMMIT));
        EXPECT_EQ(std::vector<std::string>{ "08003" }, States(m_connection));
    }

    // Beside a call that holds the connection's lock and has posted a
    // record, an end with nothing to end succeeds at once. Beside a call of
    // the connection's own (SQLGetInfo, whose data store warns while it
    // answers), the record is that call's: the end leaves it, and the call
    // answers with its warning. Beside a statement's execution, which holds
    // the connection's lock too, a record of the connection is no running
    // call's, and the end clears it, as every call of the connection does.
    TEST_F(LockFreeEndTest, AnEndBesideACallOfTheConnectionsOwnLeavesItsRecords)
    {
        ASSERT_EQ(SQL_SUCCESS, Connect());
        const struct
        {
            const char* m_name;
            bool m_isConnectionsOwn;
        } holders[] = {
            { "SQLGetInfo on the connection", true },
            { "SQLExecDirect on a statement", false },
        };
        for (const auto& holder : holders)
        {
            SCOPED_TRACE(holder.m_name);
            Latch latch;
            std::future<std::pair<SQLRETURN, std::vector<std::string>>> held;
            SQLHANDLE statement = SQL_NULL_HANDLE;
            if (holder.m_isConnectionsOwn)
            {
                m_rurConnection->m_latchedProperty = Vireo::RUR::RUR_CONN_TXN_CAPABLE;
                m_rurConnection->m_propertyLatch = &latch;
                held = std::async(std::launch::async, [this] {
                    SQLUSMALLINT capable = 0;
                    const SQLRETURN rc = SQLGetInfoW(m_connection, SQL_TXN_CAPABLE, &capable, sizeof(capable), nullptr);
                    return std::make_pair(rc, States(m_connection));
                });
            }
            else
            {
                ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &statement));
                // After a cancel, the execution's section tells the data
                // store, with the connection's lock held: it waits there.
                ASSERT_EQ(SQL_SUCCESS, SQLCancel(statement));
                static_cast<Vireo::TestDriver::TestRURStatement*>(
                    Vireo::ODBC::Driver::GetDriverUnchecked()->GetStatement(statement)->GetRURStatement())
                    ->m_onClearCancel = [&latch] { latch.Arrive(); };
                held = std::async(std::launch::async, [statement] {
                    std::vector<SQLWCHAR> text = W("SELECT 1");
                    return std::make_pair(SQLExecDirectW(statement, text.data(), SQL_NTS), std::vector<std::string>());
                });
            }
            ASSERT_TRUE(latch.WaitForArrival());
            if (holder.m_isConnectionsOwn)
            {
                // The data store warns during the call.
                m_rurConnection->GetWarningListener()->PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR,
                                                                   vireo_wstring(L"StrRightTruncWarn"), -1, -1);
            }
            else
            {
                // The execution cleared the records as it began: this one
                // stands for an earlier call's, which the end must clear.
                Vireo::ODBC::Driver::GetDriverUnchecked()->GetConnection(m_connection)->GetDiagManager().PostError(
                    ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, vireo_wstring(L"Earlier")));
                EXPECT_EQ(std::vector<std::string>{ "HY000" }, States(m_connection));
            }

            std::future<SQLRETURN> end = std::async(std::launch::async, [this] {
                return SQLEndTran(SQL_HANDLE_DBC, m_connection, SQL_COMMIT);
            });
            const bool isAnswered = (std::future_status::ready == end.wait_for(AT_ONCE));
            const std::vector<std::string> beside = States(m_connection);
            latch.Release();
            const std::pair<SQLRETURN, std::vector<std::string>> answer = held.get();
            m_rurConnection->m_propertyLatch = nullptr;
            EXPECT_TRUE(isAnswered) << "the end waited for the call";
            EXPECT_EQ(SQL_SUCCESS, end.get());
            if (holder.m_isConnectionsOwn)
            {
                EXPECT_EQ(std::vector<std::string>{ "01004" }, beside);
                EXPECT_EQ(SQL_SUCCESS_WITH_INFO, answer.first);
                EXPECT_EQ(std::vector<std::string>{ "01004" }, answer.second) << "read by the call's caller";
            }
            else
            {
                EXPECT_EQ(std::vector<std::string>(), beside);
                EXPECT_EQ(SQL_SUCCESS, answer.first);
                EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, statement));
            }
        }
    }
}
