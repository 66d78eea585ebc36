// Preparation, execution, cancellation and fetch through the exports' tasks
// and bodies, over recording doubles of the statement and its connection,
// with the thread pool running the asynchronous calls; and the exports
// themselves over the driver's own objects. Its own process: the driver
// state and the pool are process-wide.

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ExportTestDoubles.h"
#include "ODBC/DoTask.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/Driver.h"
#include "ODBC/SQLExecDirectTask.h"
#include "ODBC/SQLExecuteTask.h"
#include "ODBC/SQLFetchScrollTask.h"
#include "ODBC/SQLFetchTask.h"
#include "ODBC/SQLGetDataTask.h"
#include "ODBC/SQLPrepareTask.h"
#include "ODBC/SQLSetPosTask.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementExports.h"
#include "Support/CriticalSectionLock.h"
#include "Support/SingletonWrapperT.h"
#include "Support/ThreadPool.h"
#include "TextTestSupport.h"
#include "support/TestDriver/TestDriverControl.h"

using namespace ExportTestDoubles;
using namespace TextTestSupport;
using namespace Vireo::ODBC;
using namespace Vireo::Support;

namespace
{
    SQLHANDLE s_environment = nullptr;

    // The driver started through the exports, with a UTF-16 driver manager
    // and a pool for the asynchronous calls.
    class PoolEnvironment : public testing::Environment
    {
    public:
        void SetUp() override
        {
            Vireo::TestDriver::ResetTestDriver();
            // Pool threads and the test's threads both run: nothing logs.
            Vireo::TestDriver::GetTestDriverPlan().m_logLevel = LOG_OFF;
            Vireo::TestDriver::GetTestDriverPlan().m_recordEvents = true;
            VireoSettingReader::SetSetting("DRIVERMANAGERENCODING", "UTF-16", true);
            VireoSettingReader::SetSetting("ANSIENCODING", "UTF-8", true);
            // No driver manager loaded the test: DSN entries are read through
            // the installer library named here.
            VireoSettingReader::SetSetting("ODBCInstLib", "libodbcinst.so.2", true);
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_environment));
            if (nullptr == SingletonWrapperT<ThreadPool>::s_instance)
            {
                SingletonWrapperT<ThreadPool>::SetInstance(new ThreadPool());
                SingletonWrapperT<ThreadPool>::GetInstance()->Start();
            }
        }

        void TearDown() override
        {
            SQLFreeHandle(SQL_HANDLE_ENV, s_environment);
        }
    };

    const testing::Environment* const s_poolEnvironment =
        testing::AddGlobalTestEnvironment(new PoolEnvironment());

    typedef StatementExports<FakeStatement, FakeConnection> Exports;

    class StatementExportsTest : public testing::Test
    {
    protected:
        StatementExportsTest() : m_statement(m_connection)
        {
        }

        void SetUp() override
        {
            Driver::s_allowSqlGetDataToBeCancelledOrRunAsynchronously = false;
        }

        void TearDown() override
        {
            Driver::s_allowSqlGetDataToBeCancelledOrRunAsynchronously = false;
        }

        template <class TaskT>
        SQLRETURN Call(const char* in_name, typename TaskT::TaskParameters in_parameters)
        {
            return DoTask<TaskT>(in_name, &m_statement, in_parameters);
        }

        // Repeats a call until it stops answering SQL_STILL_EXECUTING.
        template <class TaskT>
        SQLRETURN Collect(const char* in_name, typename TaskT::TaskParameters in_parameters)
        {
            for (int attempt = 0; attempt < 20000; ++attempt)
            {
                const SQLRETURN result = Call<TaskT>(in_name, in_parameters);
                if (SQL_STILL_EXECUTING != result)
                {
                    return result;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ADD_FAILURE() << "the task never finished";
            return SQL_STILL_EXECUTING;
        }

        SQLRETURN GetData()
        {
            char buffer[8];
            SQLLEN indicator = 0;
            return Exports::SQLGetData(&m_statement, 1, SQL_C_CHAR, buffer, sizeof(buffer),
                                       &indicator);
        }

        FakeConnection m_connection;
        FakeStatement m_statement;
    };

    typedef SQLPrepareTask<false, FakeStatement> AnsiPrepare;
    typedef SQLExecDirectTask<false, FakeStatement> AnsiExecDirect;
    typedef SQLExecDirectTask<true, FakeStatement> WideExecDirect;
    typedef SQLExecuteTask<FakeStatement> Execute;
    typedef SQLFetchTask<FakeStatement> Fetch;
    typedef SQLFetchScrollTask<FakeStatement> FetchScroll;
    typedef SQLSetPosTask<FakeStatement> SetPos;
}

TEST_F(StatementExportsTest, PrepareRunsAtOnce)
{
    // No text: nothing converted, the statement's own answer.
    m_statement.m_result = SQL_SUCCESS_WITH_INFO;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Call<AnsiPrepare>("SQLPrepare", { nullptr, 0 }));
    EXPECT_TRUE(m_statement.m_text.m_isNull);
    EXPECT_EQ(0, m_statement.m_text.m_length);

    // With asynchronous execution on, still at once on this thread.
    m_statement.SetExecutionModeAtomic(true);
    char text[] = "SELECT '\xc3\xa9'";
    m_statement.m_result = SQL_SUCCESS;
    const AnsiPrepare::TaskParameters prepared = { reinterpret_cast<SQLCHAR*>(text), SQL_NTS };
    EXPECT_EQ(SQL_SUCCESS, Call<AnsiPrepare>("SQLPrepare", prepared));
    EXPECT_TRUE(pthread_equal(pthread_self(), m_statement.m_thread));
    EXPECT_EQ(Wide(U"SELECT '\u00e9'"), m_statement.m_text.m_bytes);
    EXPECT_EQ(10, m_statement.m_text.m_length);

    // A negative length other than SQL_NTS.
    EXPECT_EQ(SQL_ERROR, Call<AnsiPrepare>("SQLPrepare", { reinterpret_cast<SQLCHAR*>(text), -5 }));
    EXPECT_EQ(std::vector<std::string>{ "HY090" }, StatesOf(m_statement.m_diagManager));
}

TEST_F(StatementExportsTest, PrepareIsRefusedWhileAnExecutionIsPending)
{
    m_statement.SetExecutionModeAtomic(true);
    ThreadTestUtils::Latch latch;
    m_connection.m_latch = &latch;
    char text[] = "SELECT 1";
    EXPECT_EQ(SQL_STILL_EXECUTING,
              Call<AnsiExecDirect>("SQLExecDirect", { reinterpret_cast<SQLCHAR*>(text), SQL_NTS }));
    m_statement.PostEarlierRecord();

    const AnsiPrepare::TaskParameters prepared = { reinterpret_cast<SQLCHAR*>(text), SQL_NTS };
    EXPECT_EQ(SQL_ERROR, Call<AnsiPrepare>("SQLPrepare", prepared));
    EXPECT_EQ(0, m_statement.m_calls);
    EXPECT_EQ(std::vector<std::string>{ "HY000" }, StatesOf(m_statement.m_diagManager));

    latch.Open();
    EXPECT_EQ(SQL_SUCCESS, Collect<AnsiExecDirect>("SQLExecDirect", { nullptr, 0 }));
    EXPECT_EQ(Wide(U"SELECT 1"), m_connection.m_texts[0].m_bytes);
    EXPECT_EQ(&m_statement, m_connection.m_executed);
}

TEST_F(StatementExportsTest, WideExecDirectCopiesItsText)
{
    m_statement.SetExecutionModeAtomic(true);
    ThreadTestUtils::Latch entered;
    ThreadTestUtils::Latch latch;
    m_connection.m_latch = &latch;
    m_connection.m_entered = &entered;
    m_connection.m_result = SQL_SUCCESS_WITH_INFO;
    {
        std::vector<wchar_t> text = WideBuffer(U"SELECT 'x\u00e9'");
        EXPECT_EQ(SQL_STILL_EXECUTING,
                  Call<WideExecDirect>("SQLExecDirectW", { AsSqlWChar(text), SQL_NTS }));
        // Overwritten, then freed, while the task waits.
        std::fill(text.begin(), text.end(), static_cast<wchar_t>(0x41414141));
    }
    EXPECT_EQ(SQL_STILL_EXECUTING, Call<WideExecDirect>("SQLExecDirectW", { nullptr, 0 }));
    latch.Open();
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Collect<WideExecDirect>("SQLExecDirectW", { nullptr, 0 }));
    EXPECT_FALSE(pthread_equal(pthread_self(), m_connection.m_thread));
    ASSERT_EQ(1u, m_connection.m_texts.size());
    EXPECT_EQ(Wide(U"SELECT 'x\u00e9'"), m_connection.m_texts[0].m_bytes);
    EXPECT_EQ(Units(U"SELECT 'x\u00e9'"), m_connection.m_texts[0].m_length);

    // A null text is passed on as it is.
    m_connection.m_latch = nullptr;
    EXPECT_EQ(SQL_STILL_EXECUTING, Call<WideExecDirect>("SQLExecDirectW", { nullptr, SQL_NTS }));
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Collect<WideExecDirect>("SQLExecDirectW", { nullptr, 0 }));
    EXPECT_TRUE(m_connection.m_texts[0].m_isNull);
    EXPECT_EQ(SQL_NTS, m_connection.m_texts[0].m_length);
}

TEST_F(StatementExportsTest, CancelReachesARunningExecution)
{
    m_statement.SetExecutionModeAtomic(true);
    ThreadTestUtils::Latch entered;
    ThreadTestUtils::Latch latch;
    m_connection.m_latch = &latch;
    m_connection.m_entered = &entered;
    EXPECT_EQ(SQL_STILL_EXECUTING, Call<Execute>("SQLExecute", {}));
    entered.Wait();
    EXPECT_EQ(SQL_STILL_EXECUTING, Call<Execute>("SQLExecute", {}));

    // Neither the container's lock nor the running task holds it up; the
    // cancelled execution's own outcome is what the collecting call gets.
    EXPECT_EQ(SQL_SUCCESS, Exports::SQLCancel(&m_statement));
    EXPECT_EQ(1, m_statement.m_cancels);
    EXPECT_EQ(SQL_SUCCESS, Exports::SQLCloseCursor(&m_statement));
    EXPECT_EQ(1, m_statement.m_closes);
    m_connection.m_result = SQL_ERROR;
    latch.Open();
    EXPECT_EQ(SQL_ERROR, Collect<Execute>("SQLExecute", {}));
    EXPECT_EQ(&m_statement, m_connection.m_executed);
}

TEST_F(StatementExportsTest, CancelHandleByKind)
{
    EXPECT_EQ(SQL_SUCCESS, Exports::SQLCancelHandle(SQL_HANDLE_STMT, &m_statement));
    EXPECT_EQ(1, m_statement.m_cancels);
    EXPECT_EQ(SQL_SUCCESS, Exports::SQLCancelHandle(SQL_HANDLE_DBC, &m_connection));
    EXPECT_EQ(1, m_connection.m_cancels);
    for (SQLSMALLINT type : { SQL_HANDLE_DESC, SQL_HANDLE_ENV })
    {
        m_statement.PostEarlierRecord();
        EXPECT_EQ(SQL_ERROR, Exports::SQLCancelHandle(type, &m_statement));
    }
    EXPECT_EQ(1, m_statement.m_cancels);
    EXPECT_EQ(2, m_statement.m_diagManager.GetNumberOfRecords());
    EXPECT_EQ(SQL_INVALID_HANDLE, Exports::SQLCancelHandle(SQL_HANDLE_STMT, nullptr));
}

// A pending execution holds the fetches off; with asynchronous execution on,
// a fetch then runs at once on the calling thread.
TEST_F(StatementExportsTest, APendingExecutionHoldsOffTheFetchesWhichRunAtOnce)
{
    m_statement.SetExecutionModeAtomic(true);
    ThreadTestUtils::Latch latch;
    m_connection.m_latch = &latch;
    EXPECT_EQ(SQL_STILL_EXECUTING, Call<Execute>("SQLExecute", {}));
    m_statement.PostEarlierRecord();

    // Refused without a record, whichever road SQLGetData takes.
    EXPECT_EQ(SQL_ERROR, Call<Fetch>("SQLFetch", {}));
    EXPECT_EQ(SQL_ERROR, Call<FetchScroll>("SQLFetchScroll", { SQL_FETCH_NEXT, 0 }));
    EXPECT_EQ(SQL_ERROR, Call<SetPos>("SQLSetPos", { 1, SQL_POSITION, SQL_LOCK_NO_CHANGE }));
    EXPECT_EQ(SQL_ERROR, GetData());
    Driver::s_allowSqlGetDataToBeCancelledOrRunAsynchronously = true;
    EXPECT_EQ(SQL_ERROR, GetData());
    EXPECT_EQ(std::vector<std::string>{ "HY000" }, StatesOf(m_statement.m_diagManager));
    EXPECT_EQ(0, m_statement.m_calls);

    // Binding and the ODBC 2 fetch pass the pending task.
    EXPECT_EQ(SQL_SUCCESS, Exports::SQLBindCol(&m_statement, 1, SQL_C_CHAR, nullptr, 12, nullptr));
    EXPECT_EQ(12, m_statement.m_bufferLength);

    latch.Open();
    EXPECT_EQ(SQL_SUCCESS, Collect<Execute>("SQLExecute", {}));

    // Collected: the fetches answer at once, never SQL_STILL_EXECUTING, and
    // so do SQLSetPos and SQLGetData, whatever the attribute.
    m_statement.m_result = SQL_NO_DATA;
    EXPECT_EQ(SQL_NO_DATA, Call<Fetch>("SQLFetch", {}));
    EXPECT_TRUE(pthread_equal(pthread_self(), m_statement.m_thread));
    m_statement.m_result = SQL_SUCCESS;
    EXPECT_EQ(SQL_SUCCESS, Call<FetchScroll>("SQLFetchScroll", { SQL_FETCH_ABSOLUTE, -3 }));
    EXPECT_TRUE(pthread_equal(pthread_self(), m_statement.m_thread));
    EXPECT_EQ(SQL_FETCH_ABSOLUTE, m_statement.m_orientation);
    EXPECT_EQ(-3, m_statement.m_offset);
    EXPECT_EQ(2, m_statement.m_calls);
    EXPECT_EQ(SQL_SUCCESS, Call<SetPos>("SQLSetPos", { 2, SQL_POSITION, SQL_LOCK_NO_CHANGE }));
    EXPECT_EQ(2u, m_statement.m_row);
    EXPECT_EQ(SQL_SUCCESS, GetData());
    Driver::s_allowSqlGetDataToBeCancelledOrRunAsynchronously = false;
    EXPECT_EQ(SQL_SUCCESS, GetData());
    EXPECT_EQ(2, m_statement.m_getDataCalls);
}

TEST_F(StatementExportsTest, UnregisteredHandles)
{
    SQLULEN rowCount = 77;
    SQLUSMALLINT rowStatus[2] = { 5, 5 };
    EXPECT_EQ(SQL_INVALID_HANDLE,
              Exports::SQLExtendedFetch(nullptr, SQL_FETCH_NEXT, 0, &rowCount, rowStatus));
    EXPECT_EQ(0u, rowCount);
    EXPECT_EQ(0, rowStatus[0]);
    EXPECT_EQ(5, rowStatus[1]);
    EXPECT_EQ(SQL_INVALID_HANDLE, Exports::SQLExtendedFetch(nullptr, SQL_FETCH_NEXT, 0, nullptr,
                                                            nullptr));
    EXPECT_EQ(SQL_INVALID_HANDLE, Exports::SQLBindCol(nullptr, 1, SQL_C_CHAR, nullptr, 0, nullptr));
    EXPECT_EQ(SQL_INVALID_HANDLE, Exports::SQLGetData(nullptr, 1, SQL_C_CHAR, nullptr, 0, nullptr));
    EXPECT_EQ(SQL_INVALID_HANDLE, Exports::SQLCancel(nullptr));
    EXPECT_EQ(0, m_statement.m_calls);
}

// A synchronous fetch blocked in the statement, SQLGetData refused at once
// on its default road, and SQLCancel reaching the statement meanwhile.
TEST_F(StatementExportsTest, CancelAndGetDataBesideABlockedFetch)
{
    ThreadTestUtils::Latch entered;
    ThreadTestUtils::Latch latch;
    m_statement.m_entered = &entered;
    m_statement.m_latch = &latch;
    SQLRETURN fetched = SQL_STILL_EXECUTING;
    std::thread fetcher([&] { fetched = Call<Fetch>("SQLFetch", {}); });
    entered.Wait();

    EXPECT_EQ(SQL_ERROR, GetData());
    EXPECT_EQ(0, m_statement.m_diagManager.GetNumberOfRecords());

    ThreadTestUtils::Latch cancelled;
    m_statement.m_cancelled = &cancelled;
    SQLRETURN cancel = SQL_ERROR;
    std::thread canceller([&] { cancel = Exports::SQLCancel(&m_statement); });
    EXPECT_TRUE(cancelled.WaitFor(std::chrono::seconds(10)));
    canceller.join();
    EXPECT_EQ(SQL_SUCCESS, cancel);
    EXPECT_FALSE(latch.IsOpen());

    // With the setting on, SQLGetData waits for the fetch instead.
    Driver::s_allowSqlGetDataToBeCancelledOrRunAsynchronously = true;
    m_statement.m_entered = nullptr;
    std::atomic<SQLRETURN> got{ SQL_STILL_EXECUTING };
    std::thread reader([&] { got = GetData(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(SQL_STILL_EXECUTING, got.load());
    latch.Open();
    fetcher.join();
    reader.join();
    EXPECT_EQ(SQL_SUCCESS, fetched);
    EXPECT_EQ(SQL_SUCCESS, got.load());
    EXPECT_EQ(1, m_statement.m_getDataCalls);
}

// The exports themselves, over the driver's own statement.
TEST(StatementExportsRealObjects, ExportsReachTheStatement)
{
    SQLHANDLE connection = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, s_environment, &connection));
    std::vector<wchar_t> dsn = WideBuffer(U"DSN=test");
    ASSERT_EQ(SQL_SUCCESS, SQLDriverConnectW(connection, nullptr, AsSqlWChar(dsn), SQL_NTS,
                                             nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    SQLHANDLE statement = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement));
    // Queries prepare and run through scripted query execution.
    char text[] = "SELECT 1";
    EXPECT_EQ(SQL_SUCCESS, SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(text), SQL_NTS));
    // No cursor yet: the fetch functions are refused by the statement.
    EXPECT_EQ(SQL_ERROR, SQLFetch(statement));
    EXPECT_EQ(SQL_SUCCESS, SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(text), SQL_NTS));
    EXPECT_EQ(SQL_NO_DATA, SQLFetch(statement));
    EXPECT_EQ(SQL_NO_DATA, SQLFetchScroll(statement, SQL_FETCH_NEXT, 0));
    // The first fetch chose its family: SQLExtendedFetch is out of sequence.
    SQLULEN rows = 9;
    EXPECT_EQ(SQL_ERROR, SQLExtendedFetch(statement, SQL_FETCH_NEXT, 0, &rows, nullptr));
    EXPECT_EQ(9u, rows);
    EXPECT_EQ(SQL_SUCCESS, SQLBindCol(statement, 1, SQL_C_CHAR, nullptr, 0, nullptr));
    EXPECT_EQ(SQL_ERROR, SQLGetData(statement, 1, SQL_C_CHAR, nullptr, 0, nullptr));

    // SQLSetPos passes the statement's refusal through.
    EXPECT_EQ(SQL_ERROR, SQLSetPos(statement, 1, SQL_POSITION, SQL_LOCK_NO_CHANGE));
    Statement& object = *Driver::GetDriverUnchecked()->GetStatement(statement);
    EXPECT_EQ(std::vector<std::string>{ "HY109" }, StatesOf(object.GetDiagManager()));

    // An ODBC 3 application's cancel with nothing running changes nothing.
    EXPECT_EQ(SQL_SUCCESS, SQLCancel(statement));
    EXPECT_TRUE(object.HasCursor());
    EXPECT_EQ(SQL_SUCCESS, SQLCancelHandle(SQL_HANDLE_STMT, statement));
    EXPECT_EQ(SQL_ERROR, SQLCancelHandle(SQL_HANDLE_DESC, statement));
    EXPECT_EQ(SQL_SUCCESS, SQLCloseCursor(statement));
    EXPECT_FALSE(object.HasCursor());
    // The direct execution's query went with its cursor.
    EXPECT_EQ(SQL_ERROR, SQLExecute(statement));
    EXPECT_EQ(std::vector<std::string>{ "HY010" }, StatesOf(object.GetDiagManager()));
    EXPECT_EQ(SQL_SUCCESS, SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(text), SQL_NTS));
    EXPECT_EQ(SQL_SUCCESS, SQLExecute(statement));
    EXPECT_TRUE(object.HasCursor());

    EXPECT_EQ(SQL_INVALID_HANDLE, SQLExecute(nullptr));
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, statement));
    EXPECT_EQ(SQL_SUCCESS, SQLDisconnect(connection));
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, connection));
}

namespace
{
    typedef std::vector<std::pair<int, const void*>> Events;

    // What the driver's event callback hears of one statement function:
    // its start for the RUR statement, then its end with the function id.
    Events OneStatementFunction(Statement& in_statement, int in_functionId)
    {
        return { { EventHandlerHelper::STATEMENT_FUNCTION_START, in_statement.GetRURStatement() },
                 { EventHandlerHelper::FUNCTION_END,
                   reinterpret_cast<const void*>(static_cast<intptr_t>(in_functionId)) } };
    }

    // The function events since the last take; the pool's threads report
    // their own start and end through the same callback.
    Events TakeFunctionEvents()
    {
        Events events;
        for (const auto& event : Vireo::TestDriver::TakeTestDriverEvents())
        {
            if ((THREAD_EVENT_STARTED != event.first) && (THREAD_EVENT_FINISHED != event.first))
            {
                events.push_back(event);
            }
        }
        return events;
    }

    // A connected connection of the driver's own objects with one statement
    // that has run a query, so that its cursor is open.
    class RealStatementTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DBC, s_environment, &m_connection));
            std::vector<wchar_t> dsn = WideBuffer(U"DSN=test");
            ASSERT_EQ(SQL_SUCCESS, SQLDriverConnectW(m_connection, nullptr, AsSqlWChar(dsn), SQL_NTS,
                                                     nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
            ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &m_statement));
            ASSERT_EQ(SQL_SUCCESS, SQLExecDirect(m_statement, Text(), SQL_NTS));
            m_object = Driver::GetDriverUnchecked()->GetStatement(m_statement);
            TakeFunctionEvents();
        }

        void TearDown() override
        {
            Driver::s_disableOdbcAsyncExecution = false;
            Driver::s_allowSqlGetDataToBeCancelledOrRunAsynchronously = false;
            if (nullptr != m_statement)
            {
                EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, m_statement));
            }
            EXPECT_EQ(SQL_SUCCESS, SQLDisconnect(m_connection));
            EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DBC, m_connection));
        }

        static SQLCHAR* Text()
        {
            static char text[] = "SELECT 1";
            return reinterpret_cast<SQLCHAR*>(text);
        }

        // Waits, within a bound, until the pending task has finished, and
        // leaves it uncollected.
        bool WaitForPendingTask()
        {
            for (int attempt = 0; attempt < 20000; ++attempt)
            {
                {
                    CriticalSectionLock lock(m_object->GetCondition());
                    if ((nullptr != m_object->GetTask()) && m_object->GetTask()->IsFinished())
                    {
                        return true;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return false;
        }

        SQLHANDLE m_connection = nullptr;
        SQLHANDLE m_statement = nullptr;
        Statement* m_object = nullptr;
    };
}

// Every road from a statement export to the statement sends one start event
// for its RUR statement before the work and one end event after it.
TEST_F(RealStatementTest, EachRoadSendsOneStartAndOneEnd)
{
    char buffer[8];
    SQLLEN length = 0;
    SQLSMALLINT count = 0;
    SQLULEN timeout = 0;
    const struct
    {
        const char* m_road;
        int m_functionId;
        std::function<SQLRETURN(SQLHSTMT)> m_call;
    } rows[] = {
        { "dispatcher", SQL_API_SQLNUMRESULTCOLS,
          [&](SQLHSTMT h) { return SQLNumResultCols(h, &count); } },
        { "catalog task", SQL_API_SQLTABLES,
          [](SQLHSTMT h) { return SQLTables(h, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0); } },
        { "direct body", SQL_API_SQLROWCOUNT, [&](SQLHSTMT h) { return SQLRowCount(h, &length); } },
        { "attribute", SQL_API_SQLGETSTMTATTR,
          [&](SQLHSTMT h) { return SQLGetStmtAttrW(h, SQL_ATTR_QUERY_TIMEOUT, &timeout, 0, nullptr); } },
        { "bind column", SQL_API_SQLBINDCOL,
          [&](SQLHSTMT h) { return SQLBindCol(h, 1, SQL_C_CHAR, buffer, sizeof(buffer), &length); } },
        { "bind parameter", SQL_API_SQLBINDPARAMETER,
          [&](SQLHSTMT h) {
              return SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 8, 0, buffer,
                                      sizeof(buffer), &length);
          } },
        { "get data, own road", SQL_API_SQLGETDATA,
          [&](SQLHSTMT h) { return SQLGetData(h, 1, SQL_C_CHAR, buffer, sizeof(buffer), &length); } },
        { "get data, dispatcher", SQL_API_SQLGETDATA,
          [&](SQLHSTMT h) {
              Driver::s_allowSqlGetDataToBeCancelledOrRunAsynchronously = true;
              return SQLGetData(h, 1, SQL_C_CHAR, buffer, sizeof(buffer), &length);
          } },
        { "direct run of the dispatcher", SQL_API_SQLPREPARE,
          [](SQLHSTMT h) {
              Driver::s_disableOdbcAsyncExecution = true;
              return SQLPrepare(h, Text(), SQL_NTS);
          } },
        { "free statement", SQL_API_SQLFREESTMT, [](SQLHSTMT h) { return SQLFreeStmt(h, SQL_CLOSE); } },
        { "cancel", SQL_API_SQLCANCEL, [](SQLHSTMT h) { return SQLCancel(h); } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_road);
        EXPECT_NE(SQL_INVALID_HANDLE, row.m_call(m_statement));
        EXPECT_EQ(OneStatementFunction(*m_object, row.m_functionId),
                  TakeFunctionEvents());
    }

    // Released as a statement function, the end reported after the release.
    const Events released = OneStatementFunction(*m_object, SQL_API_SQLFREEHANDLE);
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, m_statement));
    m_statement = nullptr;
    EXPECT_EQ(released, TakeFunctionEvents());
}

// An asynchronous execution reports its start and end from the pool thread
// once; the polls, and the calls refused while its task is pending, report
// nothing, as does a handle that is not registered.
TEST_F(RealStatementTest, RefusalsBeforeTheStartSendNothing)
{
    const Events execution = OneStatementFunction(*m_object, SQL_API_SQLEXECDIRECT);
    ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(m_statement, SQL_CLOSE));
    ASSERT_EQ(SQL_SUCCESS, SQLSetStmtAttrW(m_statement, SQL_ATTR_ASYNC_ENABLE,
                                           reinterpret_cast<SQLPOINTER>(SQL_ASYNC_ENABLE_ON), 0));
    TakeFunctionEvents();
    ASSERT_EQ(SQL_STILL_EXECUTING, SQLExecDirect(m_statement, Text(), SQL_NTS));
    ASSERT_TRUE(WaitForPendingTask());
    EXPECT_EQ(execution, TakeFunctionEvents());

    char buffer[8];
    SQLLEN length = 0;
    EXPECT_EQ(SQL_ERROR, SQLFetch(m_statement));
    EXPECT_EQ(SQL_ERROR, SQLGetData(m_statement, 1, SQL_C_CHAR, buffer, sizeof(buffer), &length));
    EXPECT_EQ(SQL_ERROR, SQLSetStmtAttrW(m_statement, SQL_ATTR_QUERY_TIMEOUT,
                                         reinterpret_cast<SQLPOINTER>(5), 0));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLBindCol(nullptr, 1, SQL_C_CHAR, buffer, sizeof(buffer), &length));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLExecute(nullptr));
    EXPECT_EQ(SQL_SUCCESS, SQLExecDirect(m_statement, Text(), SQL_NTS));
    EXPECT_EQ(Events(), TakeFunctionEvents());
}

// A buffer length the conversions cannot take (beyond 32 bits, which only
// a 64-bit SQLLEN holds, or negative): a bound column or parameter of text
// is refused with HY090 and stays unbound, a type of fixed size ignores it.
TEST_F(RealStatementTest, BufferLengthsBeyond32BitsAreRefusedForText)
{
    const SQLLEN wide =
        static_cast<SQLLEN>((sizeof(SQLLEN) > 4) ? (static_cast<vireo_int64>(1) << 32) + 10 : -10);
    char buffer[16];
    SQLLEN length = 0;
    SQLINTEGER number = 0;
    SQLSMALLINT count = -1;
    SQLHDESC ard = nullptr;
    SQLHDESC apd = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLGetStmtAttrW(m_statement, SQL_ATTR_APP_ROW_DESC, &ard, 0, nullptr));
    ASSERT_EQ(SQL_SUCCESS, SQLGetStmtAttrW(m_statement, SQL_ATTR_APP_PARAM_DESC, &apd, 0, nullptr));

    EXPECT_EQ(SQL_ERROR, SQLBindCol(m_statement, 1, SQL_C_CHAR, buffer, wide, &length));
    EXPECT_EQ(std::vector<std::string>{ "HY090" }, StatesOf(m_object->GetDiagManager()));
    EXPECT_EQ(SQL_SUCCESS, SQLGetDescField(ard, 0, SQL_DESC_COUNT, &count, 0, nullptr));
    EXPECT_EQ(0, count);
    EXPECT_EQ(SQL_SUCCESS, SQLBindCol(m_statement, 1, SQL_C_SLONG, &number, wide, &length));

    // A negative length never reaches a parameter's record: the export
    // refuses it first.
    if (sizeof(SQLLEN) > 4)
    {
        EXPECT_EQ(SQL_ERROR, SQLBindParameter(m_statement, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 8, 0,
                                              buffer, wide, &length));
        EXPECT_EQ(std::vector<std::string>{ "HY090" }, StatesOf(m_object->GetDiagManager()));
        count = -1;
        EXPECT_EQ(SQL_SUCCESS, SQLGetDescField(apd, 0, SQL_DESC_COUNT, &count, 0, nullptr));
        EXPECT_EQ(0, count);
        EXPECT_EQ(SQL_SUCCESS, SQLBindParameter(m_statement, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0,
                                                0, &number, wide, &length));
    }
}
