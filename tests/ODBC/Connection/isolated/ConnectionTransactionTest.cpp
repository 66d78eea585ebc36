// Transactions of the connection handle over a transactional test double,
// at the connection and at the environment, ends of transactions beside the
// statements' calls on other threads, and cancellation from a second
// thread. Its own process: the driver installs process-wide singletons.

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ODBC/Connection/isolated/ConnectionTestFixture.h"
#include "support/Watchdog.h"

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

namespace
{
    // How long each call runs in a loop beside the ends: two calls that wait
    // for each other do so within milliseconds.
    constexpr std::chrono::milliseconds BESIDE_ENDS(500);

    // Ends keep every cursor: the calls in a loop answer alike whatever end
    // came between them.
    void EndsKeepCursors(TestRURConnection& io_connection)
    {
        Transactional(io_connection);
        for (RURConnPropertyKey key : { RUR_CONN_CURSOR_COMMIT_BEHAVIOR, RUR_CONN_CURSOR_ROLLBACK_BEHAVIOR })
        {
            io_connection.SetProperty(key, AttributeData::MakeNewUInt16AttributeData(SQL_CB_PRESERVE));
        }
    }

    // One call of a round: what it answered and what it should.
    struct Answer
    {
        const char* m_call;
        SQLRETURN m_answer;
        SQLRETURN m_expected;
    };

    // "" when every call answered what it should, else what each answered.
    std::string Answered(std::initializer_list<Answer> in_answers)
    {
        std::string answers;
        bool isExpected = true;
        for (const Answer& answer : in_answers)
        {
            answers += std::string(answers.empty() ? "" : ", ") + answer.m_call + " answered " +
                       std::to_string(answer.m_answer);
            isExpected = isExpected && (answer.m_expected == answer.m_answer);
        }
        return isExpected ? std::string() : answers;
    }

    // Deletes the prepared statements at a commit.
    void CommitDeletes(TestRURConnection& io_connection)
    {
        Transactional(io_connection);
        io_connection.SetProperty(RUR_CONN_CURSOR_COMMIT_BEHAVIOR,
                                  AttributeData::MakeNewUInt16AttributeData(SQL_CB_DELETE));
    }
}

// A statement's call that takes the statement's lock and then the
// transaction manager's runs in a loop on one thread, while another commits
// and rolls back the transaction each call begins, in a loop: neither waits
// for the other for ever. A preparation and SQLMoreResults take no
// connection lock; an execution and a catalog call take it first.
TEST_F(TransactionTest, AStatementsCallAndAnEndNeverWaitForEachOther)
{
    std::vector<SQLWCHAR> text = W("SELECT 1");
    const auto sql = [&text] { return text.data(); };
    const struct
    {
        const char* m_name;
        // "" when each call of one round answered as it should.
        std::function<std::string(Connection&, Statement&)> m_round;
    } roads[] = {
        { "SQLPrepareW",
          [&](Connection&, Statement& io_statement) {
              return Answered({ { "SQLPrepareW", io_statement.SQLPrepareW(sql(), SQL_NTS), SQL_SUCCESS } });
          } },
        { "SQLMoreResults",
          [&](Connection& io_connection, Statement& io_statement) {
              return Answered({ { "SQLExecDirectW", io_connection.SQLExecDirectW(&io_statement, sql(), SQL_NTS),
                                  SQL_SUCCESS },
                                { "SQLMoreResults", io_statement.SQLMoreResults(), SQL_NO_DATA } });
          } },
        { "SQLExecDirectW",
          [&](Connection& io_connection, Statement& io_statement) {
              return Answered({ { "SQLExecDirectW", io_connection.SQLExecDirectW(&io_statement, sql(), SQL_NTS),
                                  SQL_SUCCESS },
                                { "SQLCloseCursor", io_statement.SQLCloseCursor(), SQL_SUCCESS } });
          } },
        { "a catalog function",
          [&](Connection& io_connection, Statement& io_statement) {
              return Answered({ { "SQLTables",
                                  io_connection.ExecuteCatalogFunction(&io_statement, CATALOG_FUNCTION_TABLES,
                                                                       std::vector<Variant>(4)),
                                  SQL_SUCCESS },
                                { "SQLCloseCursor", io_statement.SQLCloseCursor(), SQL_SUCCESS } });
          } },
    };
    const VireoTest::Watchdog watchdog("the calls beside the ends",
                                       BESIDE_ENDS * std::size(roads) + VireoTest::BOUND_MARGIN);
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.m_name);
        Connection& connection = NewConnection(EndsKeepCursors);
        ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
        Statement& statement = StatementOf(AllocateStatement(connection));
        ASSERT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
        std::atomic<bool> stop{ false };
        std::atomic<int> ends{ 0 };
        std::string endFault;
        std::thread ender([&] {
            for (int end = 0; !stop.load() && endFault.empty(); ++end)
            {
                const SQLRETURN rc =
                    connection.SQLEndTran(SQL_HANDLE_DBC, (0 == end % 2) ? SQL_COMMIT : SQL_ROLLBACK, nullptr);
                if (SQL_SUCCESS != rc)
                {
                    endFault = "SQLEndTran answered " + std::to_string(rc);
                }
                ++ends;
            }
        });
        std::string callFault;
        int rounds = 0;
        for (const auto start = std::chrono::steady_clock::now();
             callFault.empty() && ((std::chrono::steady_clock::now() - start < BESIDE_ENDS) || (0 == ends.load()));
             ++rounds)
        {
            callFault = road.m_round(connection, statement);
        }
        stop.store(true);
        ender.join();
        EXPECT_EQ("", callFault) << "round " << rounds;
        EXPECT_EQ("", endFault);
        EXPECT_LT(0, m_rur->m_begins);
        RecordProperty(std::string(road.m_name) + " rounds", rounds);
        RecordProperty(std::string(road.m_name) + " ends", ends.load());
        ASSERT_EQ(SQL_SUCCESS, connection.SQLEndTran(SQL_HANDLE_DBC, SQL_ROLLBACK, nullptr));
        ASSERT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_ON));
        statement.SQLCloseCursor();
        EXPECT_EQ(SQL_SUCCESS, connection.SQLDisconnect());
        FreeConnection(connection);
    }
}

// A preparation holds its statement's lock and waits for the transaction
// manager's while a commit runs; the commit then tells the statements while
// the preparation, which came after it, begins the next transaction and
// prepares. The commit's end, which deletes the prepared statements it
// reaches, leaves that one alone: what it prepared is of the next
// transaction. The statement that ran in the committed one hears of it.
TEST_F(TransactionTest, APreparationThatWaitedForACommitKeepsWhatItPrepared)
{
    SQLHANDLE executed = nullptr;
    Connection& connection = InTransaction(executed, CommitDeletes);
    Statement& statement = StatementOf(AllocateStatement(connection));
    TestRURStatement& rurStatement = *static_cast<TestRURStatement*>(statement.GetRURStatement());
    // After a cancel the next call's section, which the statement's lock
    // guards, tells the data store: the preparation waits there.
    ASSERT_EQ(SQL_SUCCESS, statement.SQLCancel());
    Latch inPreparation;
    rurStatement.m_onClearCancel = [&inPreparation] { inPreparation.Arrive(); };
    Latch inCommit;
    m_rur->m_commitLatch = &inCommit;
    const VireoTest::Watchdog watchdog("the preparation beside the commit",
                                       2 * LATCH_TIMEOUT + VireoTest::BOUND_MARGIN);
    std::vector<SQLWCHAR> text = W("SELECT 1");
    std::future<SQLRETURN> prepared =
        std::async(std::launch::async, [&] { return statement.SQLPrepareW(text.data(), SQL_NTS); });
    ASSERT_TRUE(inPreparation.WaitForArrival());
    std::future<SQLRETURN> committed = std::async(std::launch::async, [&connection] {
        return connection.SQLEndTran(SQL_HANDLE_DBC, SQL_COMMIT, nullptr);
    });
    ASSERT_TRUE(inCommit.WaitForArrival());
    // The preparation asks for the manager's lock while the commit holds it.
    inPreparation.Release();
    inCommit.Release();

    EXPECT_EQ(SQL_SUCCESS, prepared.get());
    EXPECT_EQ(SQL_SUCCESS, committed.get());
    rurStatement.m_onClearCancel = nullptr;
    m_rur->m_commitLatch = nullptr;
    EXPECT_EQ(1, m_rur->m_commits);
    EXPECT_EQ(2, m_rur->m_begins);
    EXPECT_TRUE(connection.IsTransactionInProgress());
    EXPECT_FALSE(StatementOf(executed).HasCursor());
    EXPECT_EQ(SQL_SUCCESS, connection.SQLExecute(&statement));
    EXPECT_EQ(SQL_SUCCESS, connection.SQLEndTran(SQL_HANDLE_DBC, SQL_ROLLBACK, nullptr));
}

// A statement prepared in a transaction, and run there or not, hears of the
// end as the data source's behaviour for that end says, the other end's set
// apart: deleted, it is prepared no more (SQLExecute is out of sequence, as
// SQLFetch is); closed, its cursor is gone (SQLFetch is out of sequence) and
// it runs again as prepared; preserved, its cursor reads on (to the end of
// its empty result) and SQLExecute meets it open.
TEST_F(TransactionTest, AnEndReachesAStatementPreparedInItsTransaction)
{
    const struct
    {
        const char* m_name;
        SQLSMALLINT m_end;
        SQLUSMALLINT m_behaviour;
        bool m_isExecuted;
        SQLRETURN m_fetch;
        const char* m_fetchState;
        SQLRETURN m_execute;
        const char* m_executeState;
    } rows[] = {
        { "deleted at a commit, prepared", SQL_COMMIT, SQL_CB_DELETE, false, SQL_ERROR, "HY010", SQL_ERROR, "HY010" },
        { "deleted at a rollback, its cursor open", SQL_ROLLBACK, SQL_CB_DELETE, true, SQL_ERROR, "HY010", SQL_ERROR,
          "HY010" },
        { "closed at a commit, its cursor open", SQL_COMMIT, SQL_CB_CLOSE, true, SQL_ERROR, "HY010", SQL_SUCCESS, "" },
        { "closed at a rollback, its cursor open", SQL_ROLLBACK, SQL_CB_CLOSE, true, SQL_ERROR, "HY010", SQL_SUCCESS,
          "" },
        { "preserved at a commit, its cursor open", SQL_COMMIT, SQL_CB_PRESERVE, true, SQL_NO_DATA, "", SQL_ERROR,
          "24000" },
    };
    // The SQLSTATEs of the statement's records, one after another.
    const auto statesOf = [](Statement& in_statement) {
        std::string states;
        for (SQLINTEGER i = 1; i <= DiagTestDoubles::CountOf(in_statement.GetDiagManager()); ++i)
        {
            states += DiagTestDoubles::ReadRec(in_statement.GetDiagManager(), i).m_sqlState;
        }
        return states;
    };
    std::vector<SQLWCHAR> text = W("SELECT 1");
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        Connection& connection = NewConnection([&row](TestRURConnection& io_connection) {
            Transactional(io_connection);
            const SQLUSMALLINT other = (SQL_CB_PRESERVE == row.m_behaviour) ? SQL_CB_DELETE : SQL_CB_PRESERVE;
            io_connection.SetProperty(
                RUR_CONN_CURSOR_COMMIT_BEHAVIOR,
                AttributeData::MakeNewUInt16AttributeData((SQL_COMMIT == row.m_end) ? row.m_behaviour : other));
            io_connection.SetProperty(
                RUR_CONN_CURSOR_ROLLBACK_BEHAVIOR,
                AttributeData::MakeNewUInt16AttributeData((SQL_ROLLBACK == row.m_end) ? row.m_behaviour : other));
        });
        ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
        Statement& statement = StatementOf(AllocateStatement(connection));
        ASSERT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
        ASSERT_EQ(SQL_SUCCESS, statement.SQLPrepareW(text.data(), SQL_NTS));
        ASSERT_TRUE(connection.IsTransactionInProgress());
        if (row.m_isExecuted)
        {
            ASSERT_EQ(SQL_SUCCESS, connection.SQLExecute(&statement));
        }

        ASSERT_EQ(SQL_SUCCESS, connection.SQLEndTran(SQL_HANDLE_DBC, row.m_end, nullptr));
        EXPECT_EQ(row.m_fetch, statement.SQLFetch());
        EXPECT_EQ(row.m_fetchState, statesOf(statement));
        EXPECT_EQ(row.m_execute, connection.SQLExecute(&statement));
        EXPECT_EQ(row.m_executeState, statesOf(statement));
        statement.SQLCloseCursor();
        connection.SQLEndTran(SQL_HANDLE_DBC, SQL_ROLLBACK, nullptr);
        EXPECT_EQ(SQL_SUCCESS, connection.SQLDisconnect());
        FreeConnection(connection);
    }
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
