// The cursor states S5 to S7 through the statement's functions, over
// results with rows behind the states' query seam: the fetch families and
// the row flag, closing, cancelling (also from a second thread), the end of
// a transaction, further results and work while a cursor is open. Its own
// process: the driver's handle maps and the driver-manager detection are
// process-wide.

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "ODBC/IODBCTask.h"
#include "ODBC/Statement/isolated/StatementStatesFixture.h"
#include "RUR/RURConnPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/DMCharacteristicsSingleton.h"
#include "Support/ErrorException.h"
#include "support/BoundTimer.h"

using namespace StatementTestFixture;
using namespace StatementStateDoubles;
using Vireo::TestDriver::TestRowsResult;

namespace
{
    const std::vector<std::vector<std::string>> TWO_ROWS = { { "abc", "xy" }, { "def", "zw" } };

    class CursorStatesTest : public StatementStatesFixture
    {
    protected:
        void TearDown() override
        {
            StatementStatesFixture::TearDown();
            Vireo::Support::DMCharacteristicsSingleton::DestroyInstance();
        }

        // A statement of its own, whose application speaks the version.
        void NewStatement(vireo_uint32 in_version = SQL_OV_ODBC3)
        {
            m_handle = AllocateStatement(*m_connection);
            m_statement = &StatementOf(m_handle);
            m_statement->GetDiagManager().SetODBCVersion(in_version);
            m_services.m_plan = Plan();
        }

        // The next executions leave a result with these rows; m_rows is the
        // latest one made.
        void PlanRows(const std::vector<std::vector<std::string>>& in_rows = TWO_ROWS)
        {
            m_services.m_plan.m_metadata = true;
            m_services.m_plan.m_resultType = -1;
            m_services.m_plan.m_addResults = [this, in_rows](TestQueryManager& io_manager) {
                m_rows = new TestRowsResult(*m_connection->GetRURConnection(), 2, in_rows);
                io_manager.AddResult(m_rows);
            };
        }

        // S5 over two rows, by SQLPrepare and SQLExecute or by SQLExecDirect.
        void OpenCursor(bool in_prepared)
        {
            PlanRows();
            if (in_prepared)
            {
                ASSERT_EQ(SQL_SUCCESS, Prepare());
                ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
            }
            else
            {
                ASSERT_EQ(SQL_SUCCESS, ExecDirect());
            }
            ASSERT_EQ(5, StateNumber(*m_statement));
        }

        // Column 2 as text; the code in out_code.
        std::string GetData(SQLRETURN& out_code, SQLUSMALLINT in_column = 2, SQLLEN in_size = 16)
        {
            char buffer[16] = { 0 };
            SQLLEN length = 0;
            out_code = m_statement->SQLGetData(in_column, SQL_C_CHAR, buffer, in_size, &length);
            return buffer;
        }

        void SetConnectionProperty(Vireo::RUR::RURConnPropertyKey in_key, vireo_uint32 in_value)
        {
            m_connection->GetRURConnection()->SetProperty(
                in_key, Vireo::Support::AttributeData::MakeNewUInt32AttributeData(in_value));
        }

        void SetCursorBehaviour(Vireo::RUR::RURConnPropertyKey in_key, SQLUSMALLINT in_behaviour)
        {
            m_connection->GetRURConnection()->SetProperty(
                in_key, Vireo::Support::AttributeData::MakeNewUInt16AttributeData(in_behaviour));
        }

        // The call's one record by its SQLSTATE; "" for none.
        void ExpectRecord(const std::string& in_state)
        {
            if (in_state.empty())
            {
                EXPECT_EQ(0, DiagTestDoubles::CountOf(m_statement->GetDiagManager()));
                return;
            }
            EXPECT_EQ(in_state, SqlStateOf(*m_statement));
        }

        // The open cursor fetches its next row, whose column 2 reads so.
        void ExpectNextRow(const char* in_value)
        {
            ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
            SQLRETURN got = SQL_ERROR;
            EXPECT_EQ(in_value, GetData(got));
            EXPECT_EQ(SQL_SUCCESS, got);
        }

        TestQueryManager& Manager()
        {
            return static_cast<TestQueryManager&>(*m_statement->GetQueryManager());
        }

        TestRowsResult* m_rows = nullptr;
    };

    // What the dispatcher installs for an asynchronous call, whose work the
    // test then runs itself, as the pool thread would.
    class PendingCall : public Vireo::ODBC::IODBCTask
    {
    public:
        void Run() override {}
        vireo_int16 GetODBCFunctionID() const override { return SQL_API_SQLFETCH; }
        bool IsFinished() const override { return true; }
    };

    enum class Family
    {
        FETCH,
        SCROLL,
        EXTENDED
    };

    enum class Outcome
    {
        OK,
        INFO,    // a bound column is cut
        NO_DATA, // no rows
        ERROR,   // the bound column of the only row fails
        THROW    // the data source fails the move
    };
}

// The first fetch decides the family and the state whatever it answers;
// SQLGetData reads only after a fetch of 0 or 1, and the other family is
// out of sequence until the cursor closes.
TEST_F(CursorStatesTest, TheFirstFetchDecidesTheFamilyAndTheRowFlag)
{
    const struct
    {
        Family m_family;
        Outcome m_outcome;
        SQLRETURN m_code;
        int m_next;
        bool m_reads;
    } rows[] = {
        { Family::FETCH, Outcome::OK, SQL_SUCCESS, 6, true },
        { Family::FETCH, Outcome::INFO, SQL_SUCCESS_WITH_INFO, 6, true },
        { Family::FETCH, Outcome::NO_DATA, SQL_NO_DATA, 6, false },
        { Family::FETCH, Outcome::ERROR, SQL_ERROR, 6, false },
        { Family::FETCH, Outcome::THROW, SQL_ERROR, 5, false },
        { Family::SCROLL, Outcome::OK, SQL_SUCCESS, 6, true },
        { Family::SCROLL, Outcome::NO_DATA, SQL_NO_DATA, 6, false },
        { Family::SCROLL, Outcome::ERROR, SQL_ERROR, 6, false },
        { Family::EXTENDED, Outcome::OK, SQL_SUCCESS, 7, true },
        { Family::EXTENDED, Outcome::INFO, SQL_SUCCESS_WITH_INFO, 7, true },
        { Family::EXTENDED, Outcome::NO_DATA, SQL_NO_DATA, 7, false },
        { Family::EXTENDED, Outcome::ERROR, SQL_ERROR, 7, false },
        { Family::EXTENDED, Outcome::THROW, SQL_ERROR, 5, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE("family " + std::to_string(static_cast<int>(row.m_family)) + ", outcome " +
                     std::to_string(static_cast<int>(row.m_outcome)));
        NewStatement();
        PlanRows((Outcome::NO_DATA == row.m_outcome) ? std::vector<std::vector<std::string>>()
                                                     : std::vector<std::vector<std::string>>{ { "abc", "xy" } });
        ASSERT_EQ(SQL_SUCCESS, ExecDirect());
        char bound[2];
        SQLLEN boundLength = 0;
        if ((Outcome::INFO == row.m_outcome) || (Outcome::ERROR == row.m_outcome))
        {
            ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindCol(1, SQL_C_CHAR, bound, sizeof(bound), &boundLength));
        }
        if (Outcome::ERROR == row.m_outcome)
        {
            m_rows->m_onRetrieve = [](vireo_uint16 in_column) {
                if (0 == in_column)
                {
                    throw std::runtime_error("cell lost");
                }
            };
        }
        bool throwOnce = (Outcome::THROW == row.m_outcome);
        m_rows->m_onMove = [&throwOnce] {
            if (throwOnce)
            {
                throwOnce = false;
                throw std::runtime_error("store gone");
            }
        };

        SQLULEN rowCount = 9;
        SQLRETURN code = SQL_ERROR;
        switch (row.m_family)
        {
            case Family::FETCH:
                code = m_statement->SQLFetch();
                break;
            case Family::SCROLL:
                code = m_statement->SQLFetchScroll(SQL_FETCH_NEXT, 0);
                break;
            case Family::EXTENDED:
                code = m_statement->SQLExtendedFetch(SQL_FETCH_NEXT, 0, &rowCount, nullptr);
                break;
        }
        EXPECT_EQ(row.m_code, code);
        EXPECT_EQ(row.m_next, StateNumber(*m_statement));
        if ((Family::EXTENDED == row.m_family) && (Outcome::THROW != row.m_outcome))
        {
            // A row that failed was fetched all the same.
            EXPECT_EQ((Outcome::NO_DATA == row.m_outcome) ? 0u : 1u, rowCount);
        }

        SQLRETURN got = SQL_ERROR;
        const std::string value = GetData(got);
        if (row.m_reads)
        {
            EXPECT_EQ(SQL_SUCCESS, got);
            EXPECT_EQ("xy", value);
        }
        else
        {
            EXPECT_EQ(SQL_ERROR, got);
            EXPECT_EQ("24000", SqlStateOf(*m_statement));
        }

        // The other family.
        const int state = StateNumber(*m_statement);
        if (5 == state)
        {
            // A failed first fetch decided nothing: either family goes on.
            EXPECT_NE(SQL_ERROR, (Family::EXTENDED == row.m_family)
                                     ? m_statement->SQLFetch()
                                     : m_statement->SQLExtendedFetch(SQL_FETCH_NEXT, 0, &rowCount, nullptr));
            EXPECT_EQ((Family::EXTENDED == row.m_family) ? 6 : 7, StateNumber(*m_statement));
            continue;
        }
        const std::vector<std::function<SQLRETURN()>> others =
            (7 == state) ? std::vector<std::function<SQLRETURN()>>{ [&] { return m_statement->SQLFetch(); },
                                                                    [&] { return m_statement->SQLFetchScroll(SQL_FETCH_NEXT, 0); } }
                         : std::vector<std::function<SQLRETURN()>>{ [&] {
                               return m_statement->SQLExtendedFetch(SQL_FETCH_NEXT, 0, &rowCount, nullptr);
                           } };
        for (const auto& other : others)
        {
            EXPECT_EQ(SQL_ERROR, other());
            EXPECT_EQ("HY010", SqlStateOf(*m_statement));
            EXPECT_EQ(state, StateNumber(*m_statement));
        }
        // After the cursor closes and the query runs again, either family.
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
        ASSERT_EQ(SQL_SUCCESS, ExecDirect());
        EXPECT_NE(SQL_ERROR, (7 == state) ? m_statement->SQLFetch()
                                          : m_statement->SQLExtendedFetch(SQL_FETCH_NEXT, 0, &rowCount, nullptr));
        EXPECT_EQ((7 == state) ? 6 : 7, StateNumber(*m_statement));
    }
}

// SQLFetch and SQLFetchScroll fetch the ARD's array size into the IRD's
// rows-processed pointer; SQLExtendedFetch fetches SQL_ROWSET_SIZE rows and
// reports them itself.
TEST_F(CursorStatesTest, EachFamilyTakesItsOwnRowsetSize)
{
    const std::vector<std::vector<std::string>> threeRows = { { "a", "1" }, { "b", "2" }, { "c", "3" } };
    for (const Family family : { Family::FETCH, Family::EXTENDED })
    {
        SCOPED_TRACE(static_cast<int>(family));
        NewStatement();
        SQLULEN processed = 9;
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_ROW_ARRAY_SIZE,
                                                            reinterpret_cast<SQLPOINTER>(2), 0));
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ROWSET_SIZE, reinterpret_cast<SQLPOINTER>(3), 0));
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_ROWS_FETCHED_PTR, &processed, 0));
        PlanRows(threeRows);
        ASSERT_EQ(SQL_SUCCESS, ExecDirect());
        if (Family::FETCH == family)
        {
            EXPECT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
            EXPECT_EQ(2u, processed);
        }
        else
        {
            SQLULEN rowCount = 9;
            SQLUSMALLINT statuses[3] = { 7, 7, 7 };
            EXPECT_EQ(SQL_SUCCESS, m_statement->SQLExtendedFetch(SQL_FETCH_NEXT, 0, &rowCount, statuses));
            EXPECT_EQ(3u, rowCount);
            EXPECT_EQ(SQL_ROW_SUCCESS, statuses[2]);
            EXPECT_EQ(9u, processed);
        }
    }
}

// Closing returns a prepared query to S3, ready to run again, and drops a
// directly executed one; both are done with their results.
TEST_F(CursorStatesTest, ClosingKeepsOnlyAPreparedQuery)
{
    const std::vector<std::function<SQLRETURN(Statement&)>> closes = {
        [](Statement& s) { return s.SQLCloseCursor(); },
        [](Statement& s) { return s.SQLFreeStmt(SQL_CLOSE); },
    };
    for (const auto& close : closes)
    {
        for (const bool prepared : { true, false })
        {
            SCOPED_TRACE(prepared ? "prepared" : "direct");
            NewStatement();
            OpenCursor(prepared);
            ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
            QueryManager* const query = m_statement->GetQueryManager();
            EXPECT_EQ(0, Manager().m_doneWithResults);
            EXPECT_EQ(SQL_SUCCESS, close(*m_statement));
            if (prepared)
            {
                EXPECT_EQ(3, StateNumber(*m_statement));
                ASSERT_EQ(query, m_statement->GetQueryManager());
                EXPECT_EQ(1, Manager().m_doneWithResults);
                EXPECT_FALSE(Manager().HasCursor());
                // The prepared query runs again and fetches its first row again.
                ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
                ExpectNextRow("xy");
            }
            else
            {
                EXPECT_EQ(1, StateNumber(*m_statement));
                EXPECT_EQ(nullptr, m_statement->GetQueryManager());
                EXPECT_EQ(SQL_ERROR, m_statement->SQLExecute());
                EXPECT_EQ("HY010", SqlStateOf(*m_statement));
            }
        }
    }
}

// The state refuses what an open cursor freezes and answers the row number
// once a row is fetched; SQLSetPos is never carried out.
TEST_F(CursorStatesTest, AnOpenCursorFreezesItsAttributesAndName)
{
    NewStatement();
    OpenCursor(false);
    SQLWCHAR name[] = { 'c', 'u', 0 };
    for (int step = 0; step < 2; ++step)
    {
        SCOPED_TRACE(step);
        EXPECT_EQ(SQL_ERROR, m_statement->SQLSetStmtAttrW(SQL_ATTR_CURSOR_TYPE,
                                                          reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), 0));
        EXPECT_EQ("24000", SqlStateOf(*m_statement));
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(5), 0));
        EXPECT_EQ(SQL_ERROR, m_statement->SQLSetCursorNameW(name, SQL_NTS));
        EXPECT_EQ("24000", SqlStateOf(*m_statement));
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    }
    // S6 on the second row.
    SQLULEN row = 0;
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetStmtAttrW(SQL_ATTR_ROW_NUMBER, &row, 0, nullptr));
    EXPECT_EQ(2u, row);
    // Every field of the open result is described.
    SQLWCHAR columnName[8];
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLColAttributeW(1, SQL_DESC_NAME, columnName, sizeof(columnName),
                                                         nullptr, nullptr));
    // SQLSetPos, on a row and off the rows. (The statement's store keeps
    // only forward-only cursors, so the cursor-type refusal is not reached.)
    const auto setPosMessage = [this] {
        EXPECT_EQ(SQL_ERROR, m_statement->SQLSetPos(1, SQL_POSITION, SQL_LOCK_NO_CHANGE));
        const DiagTestDoubles::ReadRecord record = DiagTestDoubles::ReadRec(m_statement->GetDiagManager(), 1);
        return record.m_sqlState + " " + record.m_message;
    };
    EXPECT_THAT(setPosMessage(), testing::MatchesRegex("HY109 .*InvalidForwardSetPosOper.*"));
    EXPECT_EQ(6, StateNumber(*m_statement));
    ASSERT_EQ(SQL_NO_DATA, m_statement->SQLFetch());
    EXPECT_THAT(setPosMessage(), testing::MatchesRegex("HY109 .*InvalidCursorPos.*"));

    // In S5: no row yet.
    NewStatement();
    OpenCursor(true);
    EXPECT_EQ(SQL_ERROR, m_statement->SQLGetStmtAttrW(SQL_ATTR_ROW_NUMBER, &row, 0, nullptr));
    EXPECT_EQ("24000", SqlStateOf(*m_statement));
    EXPECT_EQ(SQL_ERROR, m_statement->SQLSetPos(1, SQL_POSITION, SQL_LOCK_NO_CHANGE));
    EXPECT_EQ("24000", SqlStateOf(*m_statement));
    EXPECT_EQ(5, StateNumber(*m_statement));
}

// A statement that cannot open its cursor stays where it was.
TEST_F(CursorStatesTest, AnExecutionWithoutAResultSetDoesNotReachS5)
{
    NewStatement();
    m_services.m_plan.m_metadata = true;
    ASSERT_EQ(SQL_SUCCESS, Prepare());
    // The prepared statement promised a result set; the execution left none.
    m_services.m_plan.m_resultType = -1;
    EXPECT_EQ(SQL_ERROR, m_statement->SQLExecute());
    EXPECT_EQ("HY000", SqlStateOf(*m_statement));
    EXPECT_EQ(3, StateNumber(*m_statement));
}

// A cancel with no call running: an ODBC 2 application's closes the cursor,
// with 01S05 unless the driver manager reports the close itself; ODBC 3
// (also 3.80) changes nothing.
TEST_F(CursorStatesTest, AnIdleCancelClosesTheCursorOnlyForODBC2)
{
    const struct
    {
        vireo_uint32 m_version;
        const char* m_driverManager;
        bool m_prepared;
        SQLRETURN m_code;
        const char* m_state; // "" for no record
        int m_next;
    } rows[] = {
        { SQL_OV_ODBC2, "UnixODBC", false, SQL_SUCCESS, "", 1 },
        { SQL_OV_ODBC2, "iODBC", true, SQL_SUCCESS, "", 3 },
        { SQL_OV_ODBC2, "DDDM", false, SQL_SUCCESS_WITH_INFO, "01S05", 1 },
        { SQL_OV_ODBC2, "Vireo", true, SQL_SUCCESS_WITH_INFO, "01S05", 3 },
        { SQL_OV_ODBC3, "DDDM", false, SQL_SUCCESS, "", 6 },
        { SQL_OV_ODBC3_80, "UnixODBC", true, SQL_SUCCESS, "", 6 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.m_version) + " " + row.m_driverManager);
        Set("OverrideDM", row.m_driverManager);
        Vireo::Support::DMCharacteristicsSingleton::DestroyInstance();
        NewStatement(row.m_version);
        OpenCursor(row.m_prepared);
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());

        EXPECT_EQ(row.m_code, m_statement->SQLCancel());
        EXPECT_EQ(row.m_next, StateNumber(*m_statement));
        ExpectRecord(row.m_state);
        if (6 == row.m_next)
        {
            // The cursor reads on.
            ExpectNextRow("zw");
        }
        else
        {
            EXPECT_EQ(SQL_ERROR, m_statement->SQLFetch());
            EXPECT_EQ((SQL_OV_ODBC2 == row.m_version) ? "S1010" : "HY010", SqlStateOf(*m_statement));
        }
    }
}

// A cancel after an asynchronous SQLFetch was dispatched, before its work
// begins on the pool, is the fetch's: the cursor is not closed (not even for
// ODBC 2), the fetch answers HY008 and moves nothing.
TEST_F(CursorStatesTest, ACancelBeforeAnAsynchronousFetchBeginsIsTheFetchs)
{
    for (const vireo_uint32 version : VERSIONS)
    {
        SCOPED_TRACE(version);
        // A driver manager for which an idle ODBC 2 cancel closes the cursor.
        Set("OverrideDM", "DDDM");
        Vireo::Support::DMCharacteristicsSingleton::DestroyInstance();
        NewStatement(version);
        OpenCursor(false);
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
        {
            Vireo::Support::CriticalSectionLock lock(m_statement->GetCondition());
            m_statement->SetTask(new PendingCall());
        }
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
        ExpectRecord("");
        EXPECT_EQ(SQL_ERROR, m_statement->SQLFetch());
        EXPECT_EQ((SQL_OV_ODBC2 == version) ? "S1008" : "HY008", SqlStateOf(*m_statement));
        {
            Vireo::Support::CriticalSectionLock lock(m_statement->GetCondition());
            m_statement->SetTask(nullptr);
        }
        EXPECT_EQ(6, StateNumber(*m_statement));
        ExpectNextRow("zw");
    }
}

// A cancel while SQLGetData reads a cell (the setting off: no section) is
// only recorded: the reading call keeps its cursor and its records. Once no
// call holds the statement, the next cancel acts.
TEST_F(CursorStatesTest, ACancelDuringSQLGetDataLeavesTheCallAlone)
{
    for (const vireo_uint32 version : VERSIONS)
    {
        SCOPED_TRACE(version);
        NewStatement(version);
        PlanRows({ { "abcdef", "x" }, { "ghi", "y" } });
        ASSERT_EQ(SQL_SUCCESS, ExecDirect());
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
        Gate gate;
        std::atomic<bool> armed(true);
        Statement& statement = *m_statement;
        m_rows->m_onRetrieve = [&](vireo_uint16) {
            if (armed.exchange(false))
            {
                // The data source warns, then stalls.
                statement.GetDiagManager().PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR,
                                                       vireo_wstring(L"OptAttrValChangedWarn"), -1, -1);
                gate.Arrive();
            }
        };
        char piece[3] = { 0 };
        SQLLEN length = 0;
        SQLRETURN read = SQL_STILL_EXECUTING;
        std::thread reader([&] { read = statement.SQLGetData(1, SQL_C_CHAR, piece, sizeof(piece), &length); });
        ASSERT_TRUE(gate.WaitForArrival());

        const VireoTest::BoundTimer sinceCancel;
        EXPECT_EQ(SQL_SUCCESS, statement.SQLCancel());
        EXPECT_TRUE(sinceCancel.Within(std::chrono::seconds(5)));
        gate.Open();
        reader.join();

        EXPECT_EQ(SQL_SUCCESS_WITH_INFO, read);
        EXPECT_STREQ("ab", piece);
        ASSERT_EQ(2, DiagTestDoubles::CountOf(statement.GetDiagManager()));
        EXPECT_EQ("01000", DiagTestDoubles::ReadRec(statement.GetDiagManager(), 1).m_sqlState);
        EXPECT_EQ("01004", DiagTestDoubles::ReadRec(statement.GetDiagManager(), 2).m_sqlState);
        EXPECT_EQ(6, StateNumber(statement));
        // The cursor was not closed: the cell reads on.
        EXPECT_EQ(SQL_SUCCESS_WITH_INFO, statement.SQLGetData(1, SQL_C_CHAR, piece, sizeof(piece), &length));
        EXPECT_STREQ("cd", piece);

        // With no call running, the cancel acts.
        statement.SQLCancel();
        if (SQL_OV_ODBC2 == version)
        {
            EXPECT_EQ(1, StateNumber(statement));
            EXPECT_EQ(SQL_ERROR, statement.SQLFetch());
            EXPECT_EQ("S1010", SqlStateOf(statement));
        }
        else
        {
            EXPECT_EQ(6, StateNumber(statement));
            EXPECT_EQ(SQL_SUCCESS, statement.SQLFetch());
        }
    }
}

// Cancels from a second thread against a statement that executes, fetches
// and reads: every call answers a code of its own and nothing is read from
// a closed cursor (run it under AddressSanitizer).
TEST_F(CursorStatesTest, CancelsRaceReadsSafely)
{
    NewStatement(SQL_OV_ODBC2);
    PlanRows();
    Statement& statement = *m_statement;
    // The test driver's log records calls for tests of one thread only.
    const Vireo::Support::LogLevel level = statement.GetLog()->GetLogLevel();
    statement.GetLog()->SetLogLevel(Vireo::Support::LOG_OFF);
    std::atomic<bool> done(false);
    std::thread canceller([&] {
        while (!done)
        {
            const SQLRETURN code = statement.SQLCancel();
            EXPECT_TRUE((SQL_SUCCESS == code) || (SQL_SUCCESS_WITH_INFO == code)) << code;
        }
    });
    const auto allowed = [](SQLRETURN in_code) {
        return (SQL_SUCCESS == in_code) || (SQL_SUCCESS_WITH_INFO == in_code) || (SQL_NO_DATA == in_code) ||
               (SQL_ERROR == in_code);
    };
    for (int round = 0; round < 300; ++round)
    {
        char value[4] = { 0 };
        SQLLEN length = 0;
        EXPECT_TRUE(allowed(ExecDirect()));
        EXPECT_TRUE(allowed(statement.SQLFetch()));
        EXPECT_TRUE(allowed(statement.SQLGetData(1, SQL_C_CHAR, value, sizeof(value), &length)));
        EXPECT_TRUE(allowed(statement.SQLGetData(2, SQL_C_CHAR, value, sizeof(value), &length)));
        EXPECT_TRUE(allowed(statement.SQLCloseCursor()));
    }
    done = true;
    canceller.join();
    statement.GetLog()->SetLogLevel(level);
    // Still sound: a fresh query reads its first row.
    if (StateNumber(statement) >= 5)
    {
        ASSERT_EQ(SQL_SUCCESS, statement.SQLCloseCursor());
    }
    ASSERT_EQ(SQL_SUCCESS, ExecDirect());
    ASSERT_EQ(SQL_SUCCESS, statement.SQLFetch());
    SQLRETURN got = SQL_ERROR;
    EXPECT_EQ("xy", GetData(got));
}

// The end of a transaction by the data source's cursor behaviour for the
// completion type; the query stays (until S1 drops it) and the answer is
// SQL_SUCCESS.
TEST_F(CursorStatesTest, EndingATransactionFollowsTheCursorBehaviour)
{
    const struct
    {
        SQLUSMALLINT m_behaviour;
        bool m_keepExecuted;
        bool m_prepared;
        int m_next;
    } rows[] = {
        { SQL_CB_DELETE, false, true, 1 },   { SQL_CB_DELETE, true, false, 1 },
        { SQL_CB_CLOSE, true, false, 4 },    { SQL_CB_CLOSE, true, true, 4 },
        { SQL_CB_CLOSE, false, true, 3 },    { SQL_CB_CLOSE, false, false, 1 },
        { SQL_CB_PRESERVE, false, true, 6 }, { SQL_CB_PRESERVE, true, false, 6 },
    };
    for (const SQLSMALLINT completion : { SQL_COMMIT, SQL_ROLLBACK })
    {
        for (const auto& row : rows)
        {
            SCOPED_TRACE(std::to_string(completion) + ": behaviour " + std::to_string(row.m_behaviour) +
                         (row.m_keepExecuted ? ", kept" : "") + (row.m_prepared ? ", prepared" : ""));
            NewStatement();
            OpenCursor(row.m_prepared);
            ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
            QueryManager* const query = m_statement->GetQueryManager();
            // The other completion type's behaviour differs.
            const SQLUSMALLINT other = (SQL_CB_PRESERVE == row.m_behaviour) ? SQL_CB_DELETE : SQL_CB_PRESERVE;
            SetCursorBehaviour(Vireo::RUR::RUR_CONN_CURSOR_COMMIT_BEHAVIOR,
                               (SQL_COMMIT == completion) ? row.m_behaviour : other);
            SetCursorBehaviour(Vireo::RUR::RUR_CONN_CURSOR_ROLLBACK_BEHAVIOR,
                               (SQL_ROLLBACK == completion) ? row.m_behaviour : other);

            EXPECT_EQ(SQL_SUCCESS, m_statement->EndTransaction(completion, row.m_keepExecuted));
            EXPECT_EQ(row.m_next, StateNumber(*m_statement));
            if (1 != row.m_next)
            {
                EXPECT_EQ(query, m_statement->GetQueryManager());
                EXPECT_EQ(6 == row.m_next, Manager().HasCursor());
                EXPECT_EQ(0, Manager().m_doneWithResults);
            }
        }
    }
    // Neither commit nor rollback: refused, the cursor stays.
    NewStatement();
    OpenCursor(false);
    EXPECT_EQ(SQL_ERROR, m_statement->EndTransaction(7, false));
    EXPECT_EQ("HY000", SqlStateOf(*m_statement));
    EXPECT_EQ(5, StateNumber(*m_statement));
}

// SQLMoreResults: a row count leads to S4 with its count in the header, a
// result set to S5 with its columns in the IRD, none to 100 and S3 or S1.
TEST_F(CursorStatesTest, FurtherResultsDecideTheState)
{
    NewStatement();
    OpenCursor(false);
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    Manager().AddResult(new Vireo::TestDriver::TestRURResult(Vireo::RUR::ROW_COUNT, true, 7));
    Manager().AddResult(new TestRowsResult(*m_connection->GetRURConnection(), 3, { { "p", "q", "r" } }));

    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLMoreResults());
    EXPECT_EQ(4, StateNumber(*m_statement));
    EXPECT_EQ(7, DiagTestDoubles::GetValueOf<SQLLEN>(m_statement->GetDiagManager(), 0, SQL_DIAG_ROW_COUNT));

    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLMoreResults());
    EXPECT_EQ(5, StateNumber(*m_statement));
    SQLSMALLINT columns = 0;
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLNumResultCols(&columns));
    EXPECT_EQ(3, columns);
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    SQLRETURN got = SQL_ERROR;
    EXPECT_EQ("r", GetData(got, 3));

    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLMoreResults());
    EXPECT_EQ(1, StateNumber(*m_statement));

    NewStatement();
    OpenCursor(true);
    QueryManager* const query = m_statement->GetQueryManager();
    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLMoreResults());
    EXPECT_EQ(3, StateNumber(*m_statement));
    EXPECT_EQ(query, m_statement->GetQueryManager());

    // No transaction can begin (manual commit on a data source without
    // transactions): SQL_ERROR and the cursor stays.
    Connection& connection = NewConnection(Transactional);
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    m_statement = &StatementOf(AllocateStatement(connection));
    OpenCursor(false);
    ASSERT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
    connection.GetRURConnection()->SetProperty(
        Vireo::RUR::RUR_CONN_TXN_CAPABLE, Vireo::Support::AttributeData::MakeNewUInt16AttributeData(SQL_TC_NONE));
    EXPECT_EQ(SQL_ERROR, m_statement->SQLMoreResults());
    EXPECT_EQ(5, StateNumber(*m_statement));
}

namespace
{
    enum class Work
    {
        EXEC_DIRECT,
        EXECUTE,
        PREPARE,
        CATALOG
    };

    struct WorkRow
    {
        const char* m_name;
        bool m_prepared;
        vireo_uint32 m_abandon;
        Work m_work;
        // The plan of the new work.
        bool m_rows;
        SQLRETURN m_code;
        Failure m_failure;
        // Expected.
        SQLRETURN m_answer;
        int m_next;
        const char* m_state; // "" for no record
        bool m_hasQueryManager;
    };

    const WorkRow WORK_ROWS[] = {
        { "direct, abandonment off", false, 0, Work::EXEC_DIRECT, true, 0, Failure::NONE, SQL_ERROR, 6, "24000", true },
        { "prepare, abandonment off", false, 0, Work::PREPARE, true, 0, Failure::NONE, SQL_ERROR, 6, "24000", true },
        { "catalog, abandonment off", true, 0, Work::CATALOG, true, 0, Failure::NONE, SQL_ERROR, 6, "24000", true },
        { "execute, abandonment off", true, 0, Work::EXECUTE, true, 0, Failure::NONE, SQL_ERROR, 6, "24000", true },
        { "execute direct query, off", false, 0, Work::EXECUTE, true, 0, Failure::NONE, SQL_ERROR, 6, "HY010", true },
        { "execute direct query, on", false, 1, Work::EXECUTE, true, 0, Failure::NONE, SQL_ERROR, 6, "HY010", true },
        { "direct result set", false, 1, Work::EXEC_DIRECT, true, 0, Failure::NONE, SQL_SUCCESS, 5, "", true },
        { "direct row count", true, 1, Work::EXEC_DIRECT, false, 0, Failure::NONE, SQL_SUCCESS, 4, "", true },
        { "direct need data", false, 1, Work::EXEC_DIRECT, false, 99, Failure::NONE, SQL_NEED_DATA, 8, "", true },
        { "direct error code", false, 1, Work::EXEC_DIRECT, false, -1, Failure::NONE, SQL_ERROR, 1, "", false },
        { "direct throws", false, 1, Work::EXEC_DIRECT, false, 0, Failure::ERROR_EXCEPTION, SQL_ERROR, 1, "42000", false },
        { "execute result set", true, 1, Work::EXECUTE, true, 1, Failure::NONE, SQL_SUCCESS_WITH_INFO, 5, "", true },
        { "execute row count", true, 1, Work::EXECUTE, false, 0, Failure::NONE, SQL_SUCCESS, 4, "", true },
        { "execute no data", true, 1, Work::EXECUTE, false, 100, Failure::NONE, SQL_NO_DATA, 4, "", true },
        { "execute need data", true, 1, Work::EXECUTE, false, 99, Failure::NONE, SQL_NEED_DATA, 8, "", true },
        { "execute error code", true, 1, Work::EXECUTE, false, -1, Failure::NONE, SQL_ERROR, 1, "", false },
        { "execute throws", true, 1, Work::EXECUTE, false, 0, Failure::RUNTIME_ERROR, SQL_ERROR, 1, "HY000", false },
        { "prepare with columns", false, 1, Work::PREPARE, true, 0, Failure::NONE, SQL_SUCCESS, 3, "", true },
        { "prepare without columns", true, 1, Work::PREPARE, false, 0, Failure::NONE, SQL_SUCCESS, 2, "", true },
        { "catalog", false, 1, Work::CATALOG, false, 0, Failure::NONE, SQL_SUCCESS, 5, "", true },
    };
}

// Work that replaces the open cursor's query: refused with 24000 while the
// connection does not allow abandoning the cursor, and the cursor reads on;
// allowed, the new work decides the state.
TEST_F(CursorStatesTest, WorkWithAnOpenCursorNeedsAbandonment)
{
    for (const WorkRow& row : WORK_ROWS)
    {
        SCOPED_TRACE(row.m_name);
        NewStatement();
        SetConnectionProperty(Vireo::RUR::RUR_CONN_ALLOW_CURSOR_ABANDONMENT, row.m_abandon);
        OpenCursor(row.m_prepared);
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());

        Plan plan;
        plan.m_metadata = row.m_rows;
        plan.m_code = row.m_code;
        plan.m_executeFailure = row.m_failure;
        m_services.m_plan = plan;
        if (row.m_rows)
        {
            PlanRows({ { "new", "row" } });
        }
        m_services.m_plan.m_resultType = row.m_rows ? -1 : Vireo::RUR::ROW_COUNT;
        SQLRETURN answer = SQL_SUCCESS;
        switch (row.m_work)
        {
            case Work::EXEC_DIRECT:
                answer = ExecDirect("SELECT 5");
                break;
            case Work::EXECUTE:
                answer = m_statement->SQLExecute();
                break;
            case Work::PREPARE:
                answer = Prepare("SELECT 6");
                break;
            case Work::CATALOG:
                answer = Tables("c");
                break;
        }
        EXPECT_EQ(row.m_answer, answer);
        EXPECT_EQ(row.m_next, StateNumber(*m_statement));
        EXPECT_EQ(row.m_hasQueryManager, nullptr != m_statement->GetQueryManager());
        ExpectRecord(row.m_state);
        if (6 == row.m_next)
        {
            // Refused: the first query's cursor reads its next row.
            ExpectNextRow("zw");
        }
        if ((5 == row.m_next) && (Work::CATALOG != row.m_work))
        {
            ExpectNextRow("row");
        }
    }
}
