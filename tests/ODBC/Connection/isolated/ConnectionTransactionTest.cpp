// Transactions of the connection handle over a transactional test double,
// at the connection and at the environment, and cancellation from a second
// thread. Its own process: the driver installs process-wide singletons.

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ODBC/Connection/isolated/ConnectionTestFixture.h"

using namespace ConnectionTestFixture;

namespace
{
    // Commit closes cursors, rollback keeps them: the statements show which
    // end they were told.
    void CommitClosesRollbackKeeps(TestRURConnection& io_connection)
    {
        Transactional(io_connection);
        io_connection.SetProperty(RUR_CONN_CURSOR_COMMIT_BEHAVIOR,
                                  AttributeData::MakeNewUInt16AttributeData(SQL_CB_CLOSE));
        io_connection.SetProperty(RUR_CONN_CURSOR_ROLLBACK_BEHAVIOR,
                                  AttributeData::MakeNewUInt16AttributeData(SQL_CB_PRESERVE));
    }

    class TransactionTest : public ConnectionFixture
    {
    protected:
        // Connected in manual-commit mode, with one statement whose execution
        // began a transaction (C6).
        Connection& InTransaction(SQLHANDLE& out_statement,
                                  std::function<void(TestRURConnection&)> in_configure =
                                      CommitClosesRollbackKeeps)
        {
            Connection& connection = NewConnection(in_configure);
            EXPECT_EQ(SQL_SUCCESS, DriverConnect(connection));
            out_statement = AllocateStatement(connection);
            EXPECT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
            EXPECT_EQ(SQL_SUCCESS, connection.SQLExecDirectW(&StatementOf(out_statement),
                                                             W("SELECT 1").data(), SQL_NTS));
            EXPECT_EQ(6, StateOf(connection));
            return connection;
        }
    };
}

TEST_F(TransactionTest, TheFirstManualExecutionBeginsOnce)
{
    SQLHANDLE statement = nullptr;
    Connection& connection = InTransaction(statement);
    std::vector<SQLWCHAR> text = W("SELECT 1");
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_EQ(SQL_SUCCESS, StatementOf(statement).SQLCloseCursor());
        EXPECT_EQ(SQL_SUCCESS, connection.SQLExecDirectW(&StatementOf(statement), text.data(), SQL_NTS));
    }
    EXPECT_EQ(1, m_rur->m_begins);
    EXPECT_EQ(1, Env().GetNumActiveTransactions());

    EXPECT_EQ(SQL_SUCCESS, connection.SQLEndTran(SQL_HANDLE_DBC, SQL_COMMIT, nullptr));
    EXPECT_EQ(1, m_rur->m_commits);
    EXPECT_EQ(0, Env().GetNumActiveTransactions());
    EXPECT_FALSE(StatementOf(statement).HasCursor());
    EXPECT_EQ(5, StateOf(connection));

    // A catalog call begins the next one.
    EXPECT_EQ(SQL_SUCCESS, connection.ExecuteCatalogFunction(&StatementOf(statement),
                                                             CATALOG_FUNCTION_TABLES,
                                                             std::vector<Variant>(4)));
    EXPECT_EQ(2, m_rur->m_begins);
    EXPECT_EQ(6, StateOf(connection));
    EXPECT_EQ(SQL_SUCCESS, connection.SQLEndTran(SQL_HANDLE_DBC, SQL_ROLLBACK, nullptr));
    EXPECT_EQ(1, m_rur->m_rollbacks);
}

TEST_F(TransactionTest, AFailedCommitIsClassified)
{
    struct Case
    {
        const char* m_name;
        DiagState m_failure;
        bool m_inProgress;
        bool m_suspended;
        bool m_cursorOpen;
        SQLRETURN m_disconnect;
    };
    const Case cases[] = {
        { "rolled back by serialisation", DIAG_TRANSACTION_SERIALIZATION_FAILURE, false, false, true,
          SQL_SUCCESS },
        { "rolled back", DIAG_TRANSACTION_ROLLED_BACK, false, false, true, SQL_SUCCESS },
        { "still active", DIAG_TRANSACTION_STILL_ACTIVE, true, false, true, SQL_ERROR },
        { "unknown outcome", DIAG_GENERAL_ERROR, true, true, true, SQL_SUCCESS },
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.m_name);
        SQLHANDLE statement = nullptr;
        Connection& connection = InTransaction(statement);
        m_rur->m_commitError.reset(new ErrorException(test.m_failure, ODBC_ERROR,
                                                      vireo_wstring(L"CommitFailed")));

        EXPECT_EQ(SQL_ERROR, connection.SQLEndTran(SQL_HANDLE_DBC, SQL_COMMIT, nullptr));
        EXPECT_EQ(std::string(SQLState(test.m_failure).c_str()),
                  OnlyRecord(connection.GetDiagManager()).first);
        EXPECT_EQ(test.m_inProgress, connection.IsTransactionInProgress());
        EXPECT_EQ(test.m_suspended, connection.IsInSuspendedState());
        EXPECT_EQ(test.m_cursorOpen, StatementOf(statement).HasCursor());
        EXPECT_EQ(test.m_inProgress ? 1 : 0, Env().GetNumActiveTransactions());

        EXPECT_EQ(test.m_disconnect, connection.SQLDisconnect());
        if (SQL_ERROR == test.m_disconnect)
        {
            const auto record = OnlyRecord(connection.GetDiagManager());
            EXPECT_EQ("25000", record.first);
            EXPECT_NE(std::string::npos, record.second.find(":OutstandingTransDuringDisconn"));
            EXPECT_EQ(6, StateOf(connection));
            m_rur->m_commitError.reset();
            EXPECT_EQ(SQL_SUCCESS, connection.SQLEndTran(SQL_HANDLE_DBC, SQL_ROLLBACK, nullptr));
        }
        else
        {
            EXPECT_EQ(2, StateOf(connection));
        }
        if (test.m_suspended)
        {
            EXPECT_TRUE(Logged("putting the connection into a suspended state"));
            EXPECT_TRUE(Logged("Allowing disconnect because connection is in suspended state"));
            EXPECT_TRUE(connection.IsAutocommitEnabled());
        }
        // The abandoned transaction is no longer counted.
        EXPECT_EQ(0, Env().GetNumActiveTransactions());
        FreeConnection(connection);
    }
    EXPECT_TRUE(Logged("the DiagState(=DIAG_TRANSACTION_SERIALIZATION_FAILURE) indicated the "
                       "transaction state"));
    EXPECT_EQ(0, Env().GetNumActiveTransactions());
}

TEST_F(TransactionTest, ExecutionWithoutTransactionSupportIsRefusedOnTheStatement)
{
    Connection& connection = NewConnection(Transactional);
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    Statement& statement = StatementOf(AllocateStatement(connection));
    ASSERT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
    m_rur->SetProperty(RUR_CONN_TXN_CAPABLE, AttributeData::MakeNewUInt16AttributeData(SQL_TC_NONE));

    EXPECT_EQ(SQL_ERROR, connection.SQLExecDirectW(&statement, W("SELECT 1").data(), SQL_NTS));
    EXPECT_EQ(0, DiagTestDoubles::CountOf(connection.GetDiagManager()));
    const auto record = OnlyRecord(statement.GetDiagManager());
    EXPECT_EQ("HYC00", record.first);
    EXPECT_NE(std::string::npos, record.second.find(":TransNotSupported"));
    EXPECT_FALSE(statement.HasCursor());
    EXPECT_EQ(0, m_rur->m_begins);
}

// On a data source without transactions every statement takes effect as it
// runs. A rollback succeeds where nothing can have changed since the last
// end (in autocommit mode, and with autocommit off before a statement has
// run or while every statement was refused whole), and is refused with HYC00
// once a statement changed data with autocommit off, or may have, at the
// connection and at the environment. The refusal says that what changed
// stays, or what may have changed where no statement is known to have, and
// ends that transaction, as a commit, switching autocommit on or a
// disconnect do: the next rollback is judged by what ran since. A completion
// type that is none ends nothing. Nothing reaches the RUR connection.
TEST_F(TransactionTest, ARollbackWithoutTransactionsIsRefusedOnceAStatementRanInManualMode)
{
    Connection& connection = NewConnection();
    // Not connected: no transaction to end, 08003 before anything else.
    EXPECT_EQ(SQL_ERROR, connection.SQLEndTran(SQL_HANDLE_DBC, SQL_ROLLBACK, nullptr));
    EXPECT_EQ("08003", OnlyRecord(connection.GetDiagManager()).first);
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    Statement* statement = &StatementOf(AllocateStatement(connection));
    std::vector<SQLWCHAR> text = W("SELECT 1");
    const auto run = [&] {
        EXPECT_EQ(SQL_SUCCESS, connection.SQLExecDirectW(statement, text.data(), SQL_NTS));
        EXPECT_EQ(SQL_SUCCESS, statement->SQLCloseCursor());
    };
    // A statement that did this to data, as its data store tells.
    const auto runWith = [&](DataChange in_change) {
        GetTestDriverPlan().m_dataChange = in_change;
        run();
        GetTestDriverPlan().m_dataChange = DATA_CHANGED;
    };
    constexpr const char* KEPT = "RollbackKeepsChanges";
    constexpr const char* MAY_BE_KEPT = "RollbackMayKeepChanges";
    const auto autocommit = [&](SQLULEN in_value) {
        EXPECT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_AUTOCOMMIT, in_value));
    };
    const struct
    {
        const char* m_name;
        std::function<SQLRETURN(SQLSMALLINT)> m_end;
        DiagManager& m_diagnostics;
    } ends[] = {
        { "the connection", [&](SQLSMALLINT in_type) { return connection.SQLEndTran(SQL_HANDLE_DBC, in_type, nullptr); },
          connection.GetDiagManager() },
        { "the environment", [&](SQLSMALLINT in_type) { return Env().SQLEndTran(in_type); }, Env().GetDiagManager() },
    };
    for (const auto& end : ends)
    {
        SCOPED_TRACE(end.m_name);
        struct Case
        {
            const char* m_name;
            std::function<void()> m_before;
            // The refusal's key; none where the rollback succeeds.
            const char* m_refusal;
        };
        const Case cases[] = {
            { "autocommit on, nothing run", [&] { autocommit(SQL_AUTOCOMMIT_ON); }, nullptr },
            { "autocommit on, a statement ran", [&] { run(); }, nullptr },
            { "autocommit switched off after a statement ran", [&] { run(); autocommit(SQL_AUTOCOMMIT_OFF); },
              nullptr },
            { "autocommit off, a statement ran", [&] { run(); }, KEPT },
            { "the refusal ended it", [] {}, nullptr },
            { "a statement ran after the refusal", [&] { run(); }, KEPT },
            { "a statement the data source refused", [&] { runWith(DATA_UNCHANGED); }, nullptr },
            { "a statement whose outcome is unknown", [&] { runWith(DATA_CHANGE_UNKNOWN); }, MAY_BE_KEPT },
            { "one of unknown outcome, then a refused one",
              [&] {
                  runWith(DATA_CHANGE_UNKNOWN);
                  runWith(DATA_UNCHANGED);
              },
              MAY_BE_KEPT },
            { "a statement that ran, then one of unknown outcome",
              [&] {
                  run();
                  runWith(DATA_CHANGE_UNKNOWN);
              },
              KEPT },
            { "a completion type that is none ends nothing",
              [&] {
                  run();
                  EXPECT_EQ(SQL_ERROR, end.m_end(7));
                  EXPECT_EQ("HY012", OnlyRecord(end.m_diagnostics).first);
              },
              KEPT },
            { "a commit ended it",
              [&] {
                  run();
                  EXPECT_EQ(SQL_SUCCESS, end.m_end(SQL_COMMIT));
              },
              nullptr },
            { "autocommit switched off again ends nothing", [&] { run(); autocommit(SQL_AUTOCOMMIT_OFF); }, KEPT },
            { "autocommit switched on ended it", [&] { run(); autocommit(SQL_AUTOCOMMIT_ON); }, nullptr },
            { "the disconnect ended it",
              [&] {
                  autocommit(SQL_AUTOCOMMIT_OFF);
                  run();
                  EXPECT_EQ(SQL_SUCCESS, connection.SQLDisconnect());
                  EXPECT_EQ(SQL_SUCCESS, DriverConnect(connection));
                  // The disconnect freed the statement.
                  statement = &StatementOf(AllocateStatement(connection));
              },
              nullptr },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            c.m_before();
            EXPECT_EQ((nullptr != c.m_refusal) ? SQL_ERROR : SQL_SUCCESS, end.m_end(SQL_ROLLBACK));
            if (nullptr != c.m_refusal)
            {
                // Posted on the connection, and copied from there to the
                // environment.
                for (DiagManager* diagnostics : { &connection.GetDiagManager(), &end.m_diagnostics })
                {
                    const auto record = OnlyRecord(*diagnostics);
                    EXPECT_EQ("HYC00", record.first);
                    EXPECT_NE(std::string::npos, record.second.find(std::string(":") + c.m_refusal))
                        << record.second;
                }
            }
            else
            {
                EXPECT_EQ(0, DiagTestDoubles::CountOf(end.m_diagnostics));
            }
        }
    }
    EXPECT_EQ(0, m_rur->m_rollbacks);
    EXPECT_EQ(0, m_rur->m_commits);
    EXPECT_EQ(0, Env().GetNumActiveTransactions());
}

// Beside another thread that holds the connection's lock (a statement's
// query, say), an end with nothing to do answers at once, and so does the
// refusal of a completion type that is none. The success clears the records
// of an earlier call, as every call does; the refusal is the one record read
// on the refusing thread.
TEST_F(TransactionTest, AnEndBesideTheLockHolderAnswersAtOnceAndClearsTheRecords)
{
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    const auto beside = [&](const std::function<void()>& in_calls) {
        std::promise<void> held;
        std::promise<void> release;
        std::thread holder([&] {
            connection.GetCriticalSection().Enter();
            held.set_value();
            release.get_future().wait();
            connection.GetCriticalSection().Leave();
        });
        held.get_future().wait();
        in_calls();
        release.set_value();
        holder.join();
    };
    for (const SQLULEN mode : { SQL_AUTOCOMMIT_ON, SQL_AUTOCOMMIT_OFF })
    {
        SCOPED_TRACE((SQL_AUTOCOMMIT_ON == mode) ? "autocommit on" : "autocommit off");
        ASSERT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_AUTOCOMMIT, mode));
        beside([&] {
            for (const SQLSMALLINT type : { SQL_COMMIT, SQL_ROLLBACK })
            {
                connection.GetDiagManager().PostError(
                    ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, vireo_wstring(L"Earlier")));
                EXPECT_EQ(SQL_SUCCESS, connection.SQLEndTran(SQL_HANDLE_DBC, type, nullptr));
                EXPECT_EQ(0, DiagTestDoubles::CountOf(connection.GetDiagManager()));
            }
        });
    }
    beside([&] {
        EXPECT_EQ(SQL_ERROR, connection.SQLEndTran(SQL_HANDLE_DBC, 7, nullptr));
        EXPECT_EQ("HY012", OnlyRecord(connection.GetDiagManager()).first);
    });
}

TEST_F(TransactionTest, AutocommitOnInATransactionCommitsFirst)
{
    SQLHANDLE statement = nullptr;
    Connection& connection = InTransaction(statement);
    EXPECT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_ON));
    EXPECT_EQ(1, m_rur->m_commits);
    EXPECT_TRUE(connection.IsAutocommitEnabled());
    EXPECT_EQ(5, StateOf(connection));
}

TEST_F(TransactionTest, TheEnvironmentTriesEveryConnection)
{
    SQLHANDLE statement = nullptr;
    Connection& failing = InTransaction(statement);
    TestRURConnection* failingRUR = m_rur;
    Connection& other = InTransaction(statement);
    TestRURConnection* otherRUR = m_rur;
    failingRUR->m_commitError.reset(
        new ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, vireo_wstring(L"CommitFailed")));

    EXPECT_EQ(SQL_ERROR, Env().SQLEndTran(SQL_COMMIT));
    EXPECT_EQ(1, otherRUR->m_commits);
    EXPECT_FALSE(other.IsTransactionInProgress());
    EXPECT_TRUE(failing.IsTransactionInProgress());
    const auto record = OnlyRecord(Env().GetDiagManager());
    EXPECT_EQ("HY000", record.first);
    EXPECT_NE(std::string::npos, record.second.find(":CommitFailed"));

    failingRUR->m_commitError.reset();
    EXPECT_EQ(SQL_SUCCESS, Env().SQLEndTran(SQL_COMMIT));
    EXPECT_EQ(0, Env().GetNumActiveTransactions());
}

TEST_F(TransactionTest, AnEnvironmentCommitUnderPreserveBeginsAgain)
{
    SQLHANDLE statement = nullptr;
    Connection& connection = InTransaction(statement, [](TestRURConnection& c) {
        Transactional(c);
        c.SetProperty(RUR_CONN_CURSOR_COMMIT_BEHAVIOR,
                      AttributeData::MakeNewUInt16AttributeData(SQL_CB_PRESERVE));
    });
    EXPECT_EQ(SQL_SUCCESS, Env().SQLEndTran(SQL_COMMIT));
    EXPECT_EQ(1, m_rur->m_commits);
    EXPECT_EQ(2, m_rur->m_begins);
    EXPECT_EQ(6, StateOf(connection));
    EXPECT_EQ(SQL_ERROR, connection.SQLDisconnect());
    EXPECT_EQ("25000", OnlyRecord(connection.GetDiagManager()).first);

    // The connection's own commit does not begin again.
    EXPECT_EQ(SQL_SUCCESS, connection.SQLEndTran(SQL_HANDLE_DBC, SQL_COMMIT, nullptr));
    EXPECT_EQ(2, m_rur->m_begins);
    StatementOf(statement).SQLCloseCursor();
    EXPECT_EQ(5, StateOf(connection));
    EXPECT_EQ(0, Env().GetNumActiveTransactions());
}

TEST_F(TransactionTest, TheDataSourceReportsTransactionsOnlyDuringAnExecution)
{
    Connection& connection = NewConnection(Transactional);
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    ConnectionTransactionManager& manager = connection.GetTransactionManager();
    try
    {
        manager.NotifyCommit(false);
        ADD_FAILURE() << "no refusal";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("InvalidTransState", e.GetMessageKeyOrText().GetAsUTF8());
    }
    EXPECT_THROW(manager.NotifyBegin(), std::runtime_error);
    {
        ConnectionTransactionManager::NotifyExecuting executing(manager);
        manager.NotifyBegin();
        EXPECT_TRUE(connection.IsTransactionInProgress());
        EXPECT_EQ(1, Env().GetNumActiveTransactions());
        manager.NotifyCommit(false);
    }
    EXPECT_FALSE(connection.IsTransactionInProgress());
    EXPECT_EQ(0, Env().GetNumActiveTransactions());
}

namespace
{
    using CancelTest = ConnectionFixture;
}

TEST_F(CancelTest, ACancelReachesARunningConnect)
{
    Connection& connection = NewConnection();
    Latch latch;
    m_rur->m_connectLatch = &latch;
    std::future<SQLRETURN> connect =
        std::async(std::launch::async, [&connection] { return DriverConnect(connection); });
    ASSERT_TRUE(latch.WaitForArrival());

    EXPECT_EQ(SQL_SUCCESS, connection.SQLCancelHandle());
    EXPECT_EQ(1, m_rur->m_cancels);
    latch.Release();
    EXPECT_EQ(SQL_SUCCESS, connect.get());
    m_rur->m_connectLatch = nullptr;
    EXPECT_EQ(0, DiagTestDoubles::CountOf(connection.GetDiagManager()));

    // The next call that clears pending cancels clears it in the RUR
    // connection first.
    EXPECT_EQ(0, m_rur->m_clearedCancels);
    SQLUSMALLINT capable = 0;
    EXPECT_EQ(SQL_SUCCESS, connection.SQLGetInfoW(SQL_TXN_CAPABLE, &capable, 2, nullptr));
    EXPECT_EQ(1, m_rur->m_clearedCancels);
}

TEST_F(CancelTest, ACancelWaitsForANonCancelableCall)
{
    Connection& connection = NewConnection();
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    Latch latch;
    m_rur->m_latchedProperty = RUR_CONN_TXN_CAPABLE;
    m_rur->m_propertyLatch = &latch;
    std::future<SQLRETURN> getInfo = std::async(std::launch::async, [&connection] {
        SQLUSMALLINT capable = 0;
        return connection.SQLGetInfoW(SQL_TXN_CAPABLE, &capable, 2, nullptr);
    });
    ASSERT_TRUE(latch.WaitForArrival());

    std::future<SQLRETURN> cancel =
        std::async(std::launch::async, [&connection] { return connection.SQLCancelHandle(); });
    EXPECT_EQ(std::future_status::timeout, cancel.wait_for(std::chrono::milliseconds(200)));
    latch.Release();
    EXPECT_EQ(SQL_SUCCESS, getInfo.get());
    EXPECT_EQ(SQL_SUCCESS, cancel.get());
    EXPECT_EQ(0, m_rur->m_cancels);
    m_rur->m_propertyLatch = nullptr;
}
