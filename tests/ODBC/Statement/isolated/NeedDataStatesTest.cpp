// The need-data states S8 to S10 through the statement's functions, with
// the executor's data-at-execution calls scripted behind the states' query
// seam: the sequence, failures inside it, refusals that keep it, cancels and
// the connection's count; and the outcome of the simple operations in every
// state S1 to S12 against one table. Its own process: the driver-manager
// detection is process-wide.

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "ODBC/Statement/isolated/StatementStatesFixture.h"
#include "Support/DMCharacteristicsSingleton.h"
#include "Support/ErrorException.h"

using namespace StatementTestFixture;
using namespace StatementStateDoubles;
using Vireo::TestDriver::TestRowsResult;

namespace
{
    const SQLPOINTER TOKEN_1 = reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(0x1234));
    const SQLPOINTER TOKEN_2 = reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(0x5678));

    // How an execution begins.
    enum class Origin
    {
        DIRECT,           // SQLExecDirect: leaves to S1
        PREPARED,         // SQLPrepare of a query without a result set: S2
        PREPARED_RESULTS  // one with a result set: S3
    };

    int LeaveStateOf(Origin in_start)
    {
        return (Origin::DIRECT == in_start) ? 1 : ((Origin::PREPARED == in_start) ? 2 : 3);
    }

    class NeedDataStatesTest : public StatementStatesFixture
    {
    protected:
        void TearDown() override
        {
            StatementStatesFixture::TearDown();
            Vireo::Support::DMCharacteristicsSingleton::DestroyInstance();
        }

        void NewStatement(vireo_uint32 in_version = SQL_OV_ODBC3)
        {
            m_handle = AllocateStatement(*m_connection);
            m_statement = &StatementOf(m_handle);
            m_statement->GetDiagManager().SetODBCVersion(in_version);
            m_services.m_plan = Plan();
            m_services.m_pieces.clear();
            m_services.m_cancelExecutes.clear();
        }

        // The execution needs data for the two parameters; completing it
        // leaves a result of the type (a row count of 3 for ROW_COUNT).
        void Begin(Origin in_start, int in_completeResultType = Vireo::RUR::ROW_COUNT)
        {
            m_services.m_plan.m_metadata = (Origin::PREPARED_RESULTS == in_start);
            m_services.m_plan.m_code = SQL_NEED_DATA;
            m_services.m_plan.m_pendingTokens = { TOKEN_1, TOKEN_2 };
            m_services.m_plan.m_completeResultType = in_completeResultType;
            if (Origin::DIRECT == in_start)
            {
                ASSERT_EQ(SQL_NEED_DATA, ExecDirect());
            }
            else
            {
                ASSERT_EQ(SQL_SUCCESS, Prepare());
                ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLExecute());
            }
            ASSERT_EQ(8, StateNumber(*m_statement));
        }

        // From S8 to S10: the first parameter named and one piece put.
        void ToS10()
        {
            SQLPOINTER token = nullptr;
            ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(&token));
            ASSERT_EQ(SQL_SUCCESS, PutData("ab", 2));
            ASSERT_EQ(10, StateNumber(*m_statement));
        }

        SQLRETURN PutData(const char* in_data, SQLLEN in_length)
        {
            return m_statement->SQLPutData(const_cast<char*>(in_data), in_length);
        }

        // The call's one record is of the state.
        void ExpectOneRecord(const std::string& in_state)
        {
            EXPECT_EQ(1, DiagTestDoubles::CountOf(m_statement->GetDiagManager()));
            EXPECT_EQ(in_state, SqlStateOf(*m_statement));
        }

        // The prepared query executes again as it is: S5 or S4.
        void ExpectRunsAgain()
        {
            const bool results = m_services.m_plan.m_metadata;
            m_services.m_plan.m_code = SQL_SUCCESS;
            m_services.m_plan.m_resultType = results ? Vireo::RUR::RESULT_SET : Vireo::RUR::ROW_COUNT;
            EXPECT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
            EXPECT_EQ(results ? 5 : 4, StateNumber(*m_statement));
        }

        SQLLEN HeaderRowCount()
        {
            SQLLEN count = -7;
            m_statement->GetDiagManager().SQLGetDiagFieldW(0, SQL_DIAG_ROW_COUNT, &count, 0, nullptr);
            return count;
        }
    };

    // PutData fails with the ODBC layer's error of the key.
    std::function<void()> Fails(Vireo::Support::DiagState in_state, const wchar_t* in_key)
    {
        return [in_state, in_key] {
            throw Vireo::Support::ErrorException(in_state, Vireo::Support::ODBC_ERROR,
                                                 Vireo::Support::vireo_wstring(in_key));
        };
    }
}

// Two parameters, the first in two pieces: tokens, pieces and the
// execution's outcome, and the connection counts the statement once.
TEST_F(NeedDataStatesTest, TheSequenceNamesEachParameterAndCompletesTheExecution)
{
    const struct
    {
        Origin m_start;
        int m_resultType;
        SQLRETURN m_code;
        int m_next;
    } rows[] = {
        { Origin::PREPARED_RESULTS, Vireo::RUR::RESULT_SET, SQL_SUCCESS, 5 },
        { Origin::DIRECT, Vireo::RUR::RESULT_SET, SQL_SUCCESS_WITH_INFO, 5 },
        { Origin::DIRECT, Vireo::RUR::ROW_COUNT, SQL_SUCCESS, 4 },
        { Origin::PREPARED, Vireo::RUR::ROW_COUNT, SQL_NO_DATA, 4 },
        { Origin::PREPARED, -1, SQL_SUCCESS, 4 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(LeaveStateOf(row.m_start) * 10 + row.m_next);
        NewStatement();
        // The header reports a previous execution's count (3) first.
        m_services.m_plan.m_resultType = Vireo::RUR::ROW_COUNT;
        ASSERT_EQ(SQL_SUCCESS, ExecDirect("UPDATE t"));
        m_services.m_plan.m_completeCode = row.m_code;
        Begin(row.m_start, row.m_resultType);
        EXPECT_EQ(1u, NeedDataCount());

        SQLPOINTER token = nullptr;
        EXPECT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(&token));
        EXPECT_EQ(TOKEN_1, token);
        EXPECT_EQ(9, StateNumber(*m_statement));
        EXPECT_EQ(SQL_SUCCESS, PutData("ab", 2));
        EXPECT_EQ(10, StateNumber(*m_statement));
        StatementState* const s10 = m_statement->GetCurrentState();
        EXPECT_EQ(SQL_SUCCESS, PutData("cd", SQL_NTS));
        EXPECT_EQ(s10, m_statement->GetCurrentState());
        EXPECT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(&token));
        EXPECT_EQ(TOKEN_2, token);
        EXPECT_EQ(9, StateNumber(*m_statement));
        EXPECT_EQ(SQL_SUCCESS, PutData("xyz", 3));
        EXPECT_EQ(1u, NeedDataCount());
        // Also without a place for the token.
        m_statement->GetDiagManager().PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR,
                                                  vireo_wstring(L"OptAttrValChangedWarn"), -1, -1);
        EXPECT_EQ(row.m_code, m_statement->SQLParamData(nullptr));
        EXPECT_EQ(row.m_next, StateNumber(*m_statement));
        EXPECT_EQ(0u, NeedDataCount());

        ASSERT_EQ(3u, m_services.m_pieces.size());
        EXPECT_EQ(SQL_NTS, m_services.m_pieces[1].second);
        EXPECT_EQ(3, m_services.m_pieces[2].second);
        EXPECT_TRUE(m_services.m_cancelExecutes.empty());
        // The records before the completion are gone; the header tells
        // this execution's count.
        EXPECT_EQ(0, DiagTestDoubles::CountOf(m_statement->GetDiagManager()));
        if (Vireo::RUR::ROW_COUNT == row.m_resultType)
        {
            SQLLEN count = 0;
            ASSERT_EQ(SQL_SUCCESS, m_statement->SQLRowCount(&count));
            EXPECT_EQ(5, count);
            EXPECT_EQ(5, HeaderRowCount());
        }
    }
}

// Any failure inside SQLParamData or SQLPutData ends the sequence: one
// record, one abandonment of the execution, back where the execution began,
// and a prepared query runs again at once.
TEST_F(NeedDataStatesTest, AFailureInsideTheSequenceEndsIt)
{
    enum class Where
    {
        FIRST_PIECE,   // SQLPutData in S9
        SECOND_PIECE,  // SQLPutData in S10
        COMPLETION,    // CompleteExecution answers -1 after posting 42000
        NO_PARAMETER   // SQLParamData in S8 finds none pending
    };
    const struct
    {
        Where m_where;
        std::function<void()> m_failure;
        const char* m_state;
    } rows[] = {
        { Where::FIRST_PIECE, Fails(DIAG_INVALID_STR_OR_BUFFER_LENGTH, L"InvalidStrOrBuffLen"), "HY090" },
        { Where::SECOND_PIECE, Fails(DIAG_STR_RIGHT_TRUNC_ERR, L"StrRightTruncErr"), "22001" },
        { Where::FIRST_PIECE, Fails(DIAG_NULL_CONCAT, L"SendConcatDataForDefaultOrNullParam"), "HY020" },
        { Where::SECOND_PIECE, [] { throw std::bad_alloc(); }, "HY001" },
        { Where::FIRST_PIECE, [] { throw std::runtime_error("converter broke"); }, "HY000" },
        { Where::COMPLETION, nullptr, "42000" },
        { Where::NO_PARAMETER, nullptr, "HY000" },
    };
    for (const auto& row : rows)
    {
        for (const Origin start : { Origin::DIRECT, Origin::PREPARED, Origin::PREPARED_RESULTS })
        {
            SCOPED_TRACE(std::string(row.m_state) + " from " + std::to_string(LeaveStateOf(start)));
            NewStatement();
            Begin(start);
            SQLRETURN code = SQL_SUCCESS;
            switch (row.m_where)
            {
                case Where::FIRST_PIECE:
                    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(nullptr));
                    m_services.m_plan.m_putFailure = row.m_failure;
                    code = PutData("ab", 2);
                    break;
                case Where::SECOND_PIECE:
                    ToS10();
                    m_services.m_plan.m_putFailure = row.m_failure;
                    code = PutData("cd", 2);
                    break;
                case Where::COMPLETION:
                    m_services.m_plan.m_pendingTokens = { TOKEN_1 };
                    m_services.m_plan.m_completeCode = SQL_ERROR;
                    EXPECT_CALL(m_services, CompleteExecution(testing::_))
                        .WillOnce([this](QueryManager&) {
                            m_statement->GetDiagManager().PostError(Vireo::Support::ErrorException(
                                DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, ODBC_ERROR,
                                vireo_wstring(L"GenErr")));
                            return SQL_ERROR;
                        });
                    ToS10();
                    code = m_statement->SQLParamData(nullptr);
                    break;
                case Where::NO_PARAMETER:
                    m_services.m_plan.m_pendingTokens.clear();
                    code = m_statement->SQLParamData(nullptr);
                    break;
            }
            testing::Mock::VerifyAndClearExpectations(&m_services);
            m_services.FollowPlan();
            EXPECT_EQ(SQL_ERROR, code);
            ExpectOneRecord(row.m_state);
            EXPECT_EQ(std::vector<bool>{ false }, m_services.m_cancelExecutes);
            EXPECT_EQ(LeaveStateOf(start), StateNumber(*m_statement));
            EXPECT_EQ(0u, NeedDataCount());

            EXPECT_EQ(SQL_ERROR, PutData("z", 1));
            EXPECT_EQ("HY010", SqlStateOf(*m_statement));
            if (Origin::DIRECT == start)
            {
                EXPECT_EQ(nullptr, m_statement->GetQueryManager());
                continue;
            }
            ExpectRunsAgain();
        }
    }
}

// A refusal leaves the sequence as it was: the same state object and
// query, and the application goes on with the right call.
TEST_F(NeedDataStatesTest, ARefusalKeepsTheSequence)
{
    for (const vireo_uint32 version : VERSIONS)
    {
        for (const Origin start : { Origin::DIRECT, Origin::PREPARED_RESULTS })
        {
            SCOPED_TRACE(std::to_string(version) + " from " + std::to_string(LeaveStateOf(start)));
            const std::string hy010 = (SQL_OV_ODBC2 == version) ? "S1010" : "HY010";
            const std::string hy011 = (SQL_OV_ODBC2 == version) ? "S1011" : "HY011";
            NewStatement(version);
            Begin(start);
            QueryManager* const query = m_statement->GetQueryManager();
            const auto expectRefused = [&](SQLRETURN in_code, const std::string& in_state,
                                           StatementState* in_state_object) {
                EXPECT_EQ(SQL_ERROR, in_code);
                EXPECT_EQ(in_state, SqlStateOf(*m_statement));
                EXPECT_EQ(in_state_object, m_statement->GetCurrentState());
                EXPECT_EQ(query, m_statement->GetQueryManager());
            };
            for (int state = 8; state <= 10; ++state)
            {
                SCOPED_TRACE(state);
                if (9 == state)
                {
                    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(nullptr));
                }
                else if (10 == state)
                {
                    ASSERT_EQ(SQL_SUCCESS, PutData("ab", 2));
                }
                ASSERT_EQ(state, StateNumber(*m_statement));
                StatementState* const current = m_statement->GetCurrentState();
                SQLSMALLINT count = 0;
                SQLLEN length = 0;
                SQLULEN size = 0;
                char buffer[8] = { 0 };
                SQLUINTEGER value = 0;
                expectRefused(m_statement->SQLFreeStmt(SQL_CLOSE), hy010, current);
                expectRefused(m_statement->SQLCloseCursor(), hy010, current);
                expectRefused(m_statement->SQLExecute(), hy010, current);
                expectRefused(ExecDirect(), hy010, current);
                expectRefused(Prepare(), hy010, current);
                expectRefused(Tables(""), hy010, current);
                expectRefused(m_statement->SQLNumResultCols(&count), hy010, current);
                expectRefused(m_statement->SQLNumParams(&count), hy010, current);
                expectRefused(m_statement->SQLRowCount(&length), hy010, current);
                expectRefused(m_statement->SQLFetch(), hy010, current);
                expectRefused(m_statement->SQLDescribeParam(1, &count, &size, &count, &count), hy010,
                              current);
                expectRefused(m_statement->SQLBindCol(1, SQL_C_CHAR, buffer, sizeof(buffer), &length),
                              hy010, current);
                expectRefused(m_statement->SQLGetStmtAttrW(SQL_ATTR_QUERY_TIMEOUT, &value, 0, nullptr),
                              hy010, current);
                expectRefused(m_statement->SQLSetStmtAttrW(SQL_ATTR_QUERY_TIMEOUT, nullptr, 0), hy010,
                              current);
                expectRefused(m_statement->SQLSetStmtAttrW(
                                  SQL_ATTR_CURSOR_TYPE,
                                  reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(SQL_CURSOR_STATIC)), 0),
                              (Origin::DIRECT == start) ? hy010 : hy011, current);
                if (8 == state)
                {
                    expectRefused(PutData("ab", 2), hy010, current);
                }
                if (9 == state)
                {
                    expectRefused(m_statement->SQLParamData(nullptr), hy010, current);
                }
                SQLWCHAR name[32] = { 0 };
                SQLSMALLINT nameLength = 0;
                EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetCursorNameW(name, 32, &nameLength));
                EXPECT_LT(0, nameLength);
                EXPECT_EQ(1u, NeedDataCount());
            }
            // The sequence goes on to its end.
            EXPECT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(nullptr));
            EXPECT_EQ(SQL_SUCCESS, PutData("xyz", 3));
            EXPECT_EQ(SQL_SUCCESS, m_statement->SQLParamData(nullptr));
            EXPECT_EQ(4, StateNumber(*m_statement));
            EXPECT_EQ(2u, m_services.m_pieces.size());
        }
    }
}

// An idle cancel discards the execution and leaves the sequence, with no
// 01S05 whatever the version and driver manager; the count falls.
TEST_F(NeedDataStatesTest, AnIdleCancelLeavesTheSequence)
{
    const struct
    {
        vireo_uint32 m_version;
        const char* m_driverManager;
        Origin m_start;
        int m_steps; // 0: S8, 1: S9, 2: S10
    } rows[] = {
        { SQL_OV_ODBC2, "Vireo", Origin::PREPARED_RESULTS, 1 },
        { SQL_OV_ODBC2, "DDDM", Origin::DIRECT, 1 },
        { SQL_OV_ODBC3, "UnixODBC", Origin::PREPARED, 0 },
        { SQL_OV_ODBC2, "Vireo", Origin::DIRECT, 2 },
        { SQL_OV_ODBC3, "UnixODBC", Origin::PREPARED_RESULTS, 2 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_driverManager) + " " + std::to_string(row.m_steps));
        Set("OverrideDM", row.m_driverManager);
        Vireo::Support::DMCharacteristicsSingleton::DestroyInstance();
        NewStatement(row.m_version);
        Begin(row.m_start);
        if (0 < row.m_steps)
        {
            ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(nullptr));
        }
        if (1 < row.m_steps)
        {
            ASSERT_EQ(SQL_SUCCESS, PutData("ab", 2));
        }
        auto& query = static_cast<Vireo::TestDriver::TestQueryManager&>(*m_statement->GetQueryManager());
        if (Origin::DIRECT != row.m_start)
        {
            EXPECT_TRUE(query.m_cancels.empty());
        }
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
        EXPECT_EQ(0, DiagTestDoubles::CountOf(m_statement->GetDiagManager()));
        EXPECT_EQ(LeaveStateOf(row.m_start), StateNumber(*m_statement));
        EXPECT_EQ(0u, NeedDataCount());
        if (Origin::DIRECT == row.m_start)
        {
            EXPECT_EQ(nullptr, m_statement->GetQueryManager());
            continue;
        }
        EXPECT_EQ(std::vector<bool>{ false }, query.m_cancels);
        // The prepared query runs again without preparing it.
        ExpectRunsAgain();
    }
}

// A cancel from another thread while SQLParamData waits in the completion
// tells the data store's statement and reaches the running execution, as a
// cancel of SQLExecute does; the waiting call decides the state.
TEST_F(NeedDataStatesTest, ACancelDuringTheCompletionReachesTheExecution)
{
    NewStatement(SQL_OV_ODBC2);
    m_services.m_plan.m_pendingTokens = { TOKEN_1 };
    Begin(Origin::PREPARED_RESULTS, Vireo::RUR::RESULT_SET);
    m_services.m_plan.m_pendingTokens = { TOKEN_1 };
    ToS10();
    Gate gate;
    EXPECT_CALL(m_services, CompleteExecution(testing::_)).WillOnce([&](QueryManager& io_manager) {
        gate.Arrive();
        static_cast<Vireo::TestDriver::TestQueryManager&>(io_manager).SetResult(Vireo::RUR::RESULT_SET);
        return static_cast<SQLRETURN>(SQL_SUCCESS);
    });
    Statement& statement = *m_statement;
    SQLRETURN completed = SQL_STILL_EXECUTING;
    std::thread caller([&] { completed = statement.SQLParamData(nullptr); });
    ASSERT_TRUE(gate.WaitForArrival());
    EXPECT_EQ(SQL_SUCCESS, statement.SQLCancel());
    EXPECT_EQ(10, StateNumber(statement));
    gate.Open();
    caller.join();

    EXPECT_EQ(1, RURStatementOf(statement).m_onCancels.load());
    EXPECT_EQ(std::vector<bool>{ true },
              static_cast<Vireo::TestDriver::TestQueryManager&>(*statement.GetQueryManager()).m_cancels);
    EXPECT_TRUE(m_services.m_cancelExecutes.empty());
    // The completion decided: the cursor opened.
    EXPECT_EQ(SQL_SUCCESS, completed);
    EXPECT_EQ(5, StateNumber(statement));
    EXPECT_EQ(0u, NeedDataCount());
}

// The count rises once on entering and falls once on leaving, however the
// statement leaves: completed, cancelled or freed.
TEST_F(NeedDataStatesTest, TheConnectionCountsEachSequenceOnce)
{
    NewStatement();
    Begin(Origin::DIRECT);
    m_services.m_plan.m_pendingTokens = { TOKEN_1, TOKEN_2 };
    SQLHANDLE first = m_handle;
    Statement& firstStatement = *m_statement;
    ASSERT_EQ(SQL_NEED_DATA, firstStatement.SQLParamData(nullptr));
    EXPECT_EQ(1u, NeedDataCount());

    NewStatement();
    Begin(Origin::PREPARED);
    EXPECT_EQ(2u, NeedDataCount());
    ToS10();
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(nullptr));
    ASSERT_EQ(SQL_SUCCESS, PutData("c", 1));
    EXPECT_EQ(2u, NeedDataCount());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLParamData(nullptr));
    EXPECT_EQ(4, StateNumber(*m_statement));
    EXPECT_EQ(1u, NeedDataCount());

    // Freed in S9.
    EXPECT_EQ(9, StateNumber(firstStatement));
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLFreeHandle(SQL_HANDLE_STMT, first));
    EXPECT_EQ(0u, NeedDataCount());

    // Cancelled in S10.
    m_services.m_plan.m_code = SQL_NEED_DATA;
    m_services.m_plan.m_pendingTokens = { TOKEN_1 };
    ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLExecute());
    ToS10();
    EXPECT_EQ(1u, NeedDataCount());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
    EXPECT_EQ(2, StateNumber(*m_statement));
    EXPECT_EQ(0u, NeedDataCount());
}

namespace
{
    // The operations of the outcome table, each with fixed arguments.
    enum class Op
    {
        BIND_COL,
        CANCEL,
        CLOSE_CURSOR,
        COL_ATTRIBUTE_COUNT,
        DESCRIBE_PARAM,
        EXTENDED_FETCH,
        FETCH,
        FETCH_SCROLL,
        FREE_STMT_UNBIND,
        GET_CURSOR_NAME,
        GET_DATA,
        GET_ROW_NUMBER,
        NUM_PARAMS,
        NUM_RESULT_COLS,
        PARAM_DATA,
        PUT_DATA,
        ROW_COUNT,
        SET_CURSOR_NAME,
        SET_POS,
        SET_CURSOR_TYPE,
        SET_QUERY_TIMEOUT
    };

    // One row of the table: the outcome in S1 to S12. "ok": the work is
    // done (or refuses an argument with 07009, as the described statements
    // have no column or parameter) and the state object stays; "->n": the statement moves to Sn; a
    // SQLSTATE: the refusal under ODBC 3, which changes nothing. S8 to S10
    // began with SQLExecute of a prepared cursor specification.
    struct TableRow
    {
        Op m_op;
        const char* m_name;
        const char* m_cells[12];
    };

    const TableRow TABLE[] = {
        { Op::BIND_COL, "SQLBindCol",
          { "ok", "ok", "ok", "ok", "ok", "ok", "ok", "HY010", "HY010", "HY010", "HY010", "HY010" } },
        { Op::CANCEL, "SQLCancel",
          { "ok", "ok", "ok", "ok", "ok", "ok", "ok", "->3", "->3", "->3", "ok", "ok" } },
        { Op::CLOSE_CURSOR, "SQLCloseCursor",
          { "24000", "24000", "24000", "24000", "->1", "->1", "->1", "HY010", "HY010", "HY010", "HY010",
            "HY010" } },
        { Op::COL_ATTRIBUTE_COUNT, "SQLColAttribute(SQL_DESC_COUNT)",
          { "HY010", "ok", "ok", "ok", "ok", "ok", "ok", "HY010", "HY010", "HY010", "HY010", "HY010" } },
        // ODBC refuses SQLDescribeParam only before SQLPrepare or
        // SQLExecDirect; PDO asks after an execution, its cursor open.
        { Op::DESCRIBE_PARAM, "SQLDescribeParam",
          { "HY010", "ok", "ok", "ok", "ok", "ok", "ok", "HY010", "HY010", "HY010", "HY010", "HY010" } },
        { Op::EXTENDED_FETCH, "SQLExtendedFetch",
          { "HY010", "HY010", "HY010", "24000", "->7", "HY010", "ok", "HY010", "HY010", "HY010", "HY010",
            "HY010" } },
        { Op::FETCH, "SQLFetch",
          { "HY010", "HY010", "HY010", "24000", "->6", "ok", "HY010", "HY010", "HY010", "HY010", "HY010",
            "HY010" } },
        { Op::FETCH_SCROLL, "SQLFetchScroll",
          { "HY010", "HY010", "HY010", "24000", "->6", "ok", "HY010", "HY010", "HY010", "HY010", "HY010",
            "HY010" } },
        { Op::FREE_STMT_UNBIND, "SQLFreeStmt(SQL_UNBIND)",
          { "ok", "ok", "ok", "ok", "ok", "ok", "ok", "HY010", "HY010", "HY010", "HY010", "HY010" } },
        { Op::GET_CURSOR_NAME, "SQLGetCursorName",
          { "ok", "ok", "ok", "ok", "ok", "ok", "ok", "ok", "ok", "ok", "ok", "ok" } },
        { Op::GET_DATA, "SQLGetData",
          { "HY010", "HY010", "HY010", "24000", "24000", "ok", "ok", "HY010", "HY010", "HY010", "HY010",
            "HY010" } },
        { Op::GET_ROW_NUMBER, "SQLGetStmtAttr(SQL_ATTR_ROW_NUMBER)",
          { "24000", "24000", "24000", "24000", "24000", "ok", "ok", "HY010", "HY010", "HY010", "HY010",
            "HY010" } },
        { Op::NUM_PARAMS, "SQLNumParams",
          { "HY010", "ok", "ok", "ok", "ok", "ok", "ok", "HY010", "HY010", "HY010", "HY010", "HY010" } },
        { Op::NUM_RESULT_COLS, "SQLNumResultCols",
          { "HY010", "ok", "ok", "ok", "ok", "ok", "ok", "HY010", "HY010", "HY010", "HY010", "HY010" } },
        { Op::PARAM_DATA, "SQLParamData",
          { "HY010", "HY010", "HY010", "HY010", "HY010", "HY010", "HY010", "->9", "HY010", "->9", "HY010",
            "HY010" } },
        { Op::PUT_DATA, "SQLPutData",
          { "HY010", "HY010", "HY010", "HY010", "HY010", "HY010", "HY010", "HY010", "->10", "ok", "HY010",
            "HY010" } },
        { Op::ROW_COUNT, "SQLRowCount",
          { "HY010", "HY010", "HY010", "ok", "ok", "ok", "ok", "HY010", "HY010", "HY010", "HY010", "HY010" } },
        { Op::SET_CURSOR_NAME, "SQLSetCursorName",
          { "ok", "ok", "ok", "24000", "24000", "24000", "24000", "HY010", "HY010", "HY010", "HY010",
            "HY010" } },
        { Op::SET_POS, "SQLSetPos",
          { "HY010", "HY010", "HY010", "24000", "24000", "HY109", "HY109", "HY010", "HY010", "HY010", "HY010",
            "HY010" } },
        { Op::SET_CURSOR_TYPE, "SQLSetStmtAttr(SQL_ATTR_CURSOR_TYPE)",
          { "ok", "HY011", "HY011", "24000", "24000", "24000", "24000", "HY011", "HY011", "HY011", "HY011",
            "HY011" } },
        { Op::SET_QUERY_TIMEOUT, "SQLSetStmtAttr(SQL_ATTR_QUERY_TIMEOUT)",
          { "ok", "ok", "ok", "ok", "ok", "ok", "ok", "HY010", "HY010", "HY010", "HY010", "HY010" } },
    };

    // The SQLSTATE an ODBC 2 application gets for a refusal.
    std::string Odbc2StateOf(const std::string& in_state)
    {
        if ("HY010" == in_state) return "S1010";
        if ("HY011" == in_state) return "S1011";
        if ("HY109" == in_state) return "S1109";
        return in_state;
    }

    class StateTableTest : public NeedDataStatesTest
    {
    protected:
        // A new statement in the state.
        void Reach(int in_state, vireo_uint32 in_version)
        {
            NewStatement(in_version);
            switch (in_state)
            {
                case 2:
                    ASSERT_EQ(SQL_SUCCESS, Prepare("INSERT INTO t VALUES (1)"));
                    break;
                case 3:
                    m_services.m_plan.m_metadata = true;
                    ASSERT_EQ(SQL_SUCCESS, Prepare());
                    break;
                case 4:
                    m_services.m_plan.m_resultType = Vireo::RUR::ROW_COUNT;
                    ASSERT_EQ(SQL_SUCCESS, ExecDirect("UPDATE t"));
                    break;
                case 5:
                case 6:
                case 7:
                {
                    m_services.m_plan.m_metadata = true;
                    m_services.m_plan.m_addResults = [this](TestQueryManager& io_manager) {
                        io_manager.AddResult(new TestRowsResult(*m_connection->GetRURConnection(), 2,
                                                                { { "a", "b" }, { "c", "d" } }));
                    };
                    ASSERT_EQ(SQL_SUCCESS, ExecDirect());
                    SQLULEN count = 0;
                    SQLUSMALLINT status[1] = { 0 };
                    if (6 == in_state)
                    {
                        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
                    }
                    else if (7 == in_state)
                    {
                        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExtendedFetch(SQL_FETCH_NEXT, 0, &count, status));
                    }
                    break;
                }
                case 8:
                case 9:
                case 10:
                    Begin(Origin::PREPARED_RESULTS);
                    if (8 < in_state)
                    {
                        ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(nullptr));
                    }
                    if (9 < in_state)
                    {
                        ASSERT_EQ(SQL_SUCCESS, PutData("ab", 2));
                    }
                    break;
                case 11:
                    m_statement->TransitionState(new Vireo::ODBC::StatementState11(*m_statement));
                    break;
                case 12:
                    m_statement->TransitionState(new Vireo::ODBC::StatementState12(*m_statement));
                    break;
                default:
                    break;
            }
            ASSERT_EQ(in_state, StateNumber(*m_statement));
            m_statement->GetDiagManager().Clear();
        }

        SQLRETURN Run(Op in_op)
        {
            Statement& s = *m_statement;
            SQLSMALLINT small = 0;
            SQLLEN length = 0;
            SQLULEN size = 0;
            SQLULEN rowNumber = 0;
            SQLUSMALLINT status[1] = { 0 };
            SQLWCHAR name[32] = { 0 };
            const SQLWCHAR newName[] = { 'c', 'u', 'r', 0 };
            switch (in_op)
            {
                case Op::BIND_COL:
                    return s.SQLBindCol(1, SQL_C_CHAR, m_buffer, sizeof(m_buffer), &m_length);
                case Op::CANCEL:
                    return s.SQLCancel();
                case Op::CLOSE_CURSOR:
                    return s.SQLCloseCursor();
                case Op::COL_ATTRIBUTE_COUNT:
                    return s.SQLColAttributeW(0, SQL_DESC_COUNT, nullptr, 0, &small, &length);
                case Op::DESCRIBE_PARAM:
                    return s.SQLDescribeParam(1, &small, &size, &small, &small);
                case Op::EXTENDED_FETCH:
                    return s.SQLExtendedFetch(SQL_FETCH_NEXT, 0, &size, status);
                case Op::FETCH:
                    return s.SQLFetch();
                case Op::FETCH_SCROLL:
                    return s.SQLFetchScroll(SQL_FETCH_NEXT, 0);
                case Op::FREE_STMT_UNBIND:
                    return s.SQLFreeStmt(SQL_UNBIND);
                case Op::GET_CURSOR_NAME:
                    return s.SQLGetCursorNameW(name, 32, &small);
                case Op::GET_DATA:
                    return s.SQLGetData(1, SQL_C_CHAR, m_buffer, sizeof(m_buffer), &length);
                case Op::GET_ROW_NUMBER:
                    return s.SQLGetStmtAttrW(SQL_ATTR_ROW_NUMBER, &rowNumber, 0, nullptr);
                case Op::NUM_PARAMS:
                    return s.SQLNumParams(&small);
                case Op::NUM_RESULT_COLS:
                    return s.SQLNumResultCols(&small);
                case Op::PARAM_DATA:
                    return s.SQLParamData(nullptr);
                case Op::PUT_DATA:
                    return PutData("cd", 2);
                case Op::ROW_COUNT:
                    return s.SQLRowCount(&length);
                case Op::SET_CURSOR_NAME:
                    return s.SQLSetCursorNameW(const_cast<SQLWCHAR*>(newName), SQL_NTS);
                case Op::SET_POS:
                    return s.SQLSetPos(1, SQL_POSITION, SQL_LOCK_NO_CHANGE);
                case Op::SET_CURSOR_TYPE:
                    return s.SQLSetStmtAttrW(SQL_ATTR_CURSOR_TYPE,
                                             reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(SQL_CURSOR_FORWARD_ONLY)),
                                             0);
                case Op::SET_QUERY_TIMEOUT:
                    return s.SQLSetStmtAttrW(SQL_ATTR_QUERY_TIMEOUT,
                                             reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(5)), 0);
            }
            return SQL_INVALID_HANDLE;
        }

        char m_buffer[8] = { 0 };
        SQLLEN m_length = 0;
    };
}

// Every cell of the table: a refusal under ODBC 3 and ODBC 2 changes
// nothing (the same state object and query); a work cell stays or moves as
// tabled.
TEST_F(StateTableTest, EachOperationInEachStateHasItsTabledOutcome)
{
    for (const TableRow& row : TABLE)
    {
        for (int state = 1; state <= 12; ++state)
        {
            const std::string cell = row.m_cells[state - 1];
            const bool isRefusal = ("ok" != cell) && (0 != cell.rfind("->", 0));
            for (const vireo_uint32 version : VERSIONS)
            {
                if (!isRefusal && (SQL_OV_ODBC3 != version))
                {
                    continue;
                }
                SCOPED_TRACE(std::string(row.m_name) + " in S" + std::to_string(state) + " under " +
                             std::to_string(version));
                Reach(state, version);
                StatementState* const before = m_statement->GetCurrentState();
                QueryManager* const query = m_statement->GetQueryManager();
                const SQLRETURN code = Run(row.m_op);
                if (isRefusal)
                {
                    EXPECT_EQ(SQL_ERROR, code);
                    EXPECT_EQ((SQL_OV_ODBC2 == version) ? Odbc2StateOf(cell) : cell, SqlStateOf(*m_statement));
                    EXPECT_EQ(before, m_statement->GetCurrentState());
                    EXPECT_EQ(query, m_statement->GetQueryManager());
                }
                else if ("ok" == cell)
                {
                    // The work itself may refuse its arguments (no column or
                    // parameter is described), never the state.
                    if (!SQL_SUCCEEDED(code))
                    {
                        EXPECT_EQ("07009", SqlStateOf(*m_statement));
                    }
                    EXPECT_EQ(before, m_statement->GetCurrentState());
                }
                else
                {
                    EXPECT_TRUE(SQL_SUCCEEDED(code) || (SQL_NEED_DATA == code)) << code;
                    EXPECT_EQ(std::stoi(cell.substr(2)), StateNumber(*m_statement));
                }
                EXPECT_EQ(SQL_SUCCESS, m_connection->SQLFreeHandle(SQL_HANDLE_STMT, m_handle));
                m_handle = AllocateStatement(*m_connection);
                m_statement = &StatementOf(m_handle);
            }
        }
    }
}

// The two paths through the table: a prepared cursor specification run,
// fetched, closed and run again; and a direct execution with data at
// execution from S1.
TEST_F(StateTableTest, TheTwoPathsVisitTheirStates)
{
    NewStatement();
    m_services.m_plan.m_metadata = true;
    m_services.m_plan.m_resultType = -1;
    m_services.m_plan.m_addResults = [this](TestQueryManager& io_manager) {
        io_manager.AddResult(new TestRowsResult(*m_connection->GetRURConnection(), 2, { { "a", "b" } }));
    };
    std::vector<int> visited = { StateNumber(*m_statement) };
    ASSERT_EQ(SQL_SUCCESS, Prepare());
    visited.push_back(StateNumber(*m_statement));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
    visited.push_back(StateNumber(*m_statement));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFetch());
    visited.push_back(StateNumber(*m_statement));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    visited.push_back(StateNumber(*m_statement));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
    visited.push_back(StateNumber(*m_statement));
    EXPECT_EQ((std::vector<int>{ 1, 3, 5, 6, 3, 5 }), visited);

    for (const int completion : { Vireo::RUR::ROW_COUNT, Vireo::RUR::RESULT_SET })
    {
        NewStatement();
        visited = { StateNumber(*m_statement) };
        m_services.m_plan.m_code = SQL_NEED_DATA;
        m_services.m_plan.m_pendingTokens = { TOKEN_1 };
        m_services.m_plan.m_completeResultType = completion;
        ASSERT_EQ(SQL_NEED_DATA, ExecDirect("SELECT ?"));
        visited.push_back(StateNumber(*m_statement));
        ASSERT_EQ(SQL_NEED_DATA, m_statement->SQLParamData(nullptr));
        visited.push_back(StateNumber(*m_statement));
        ASSERT_EQ(SQL_SUCCESS, PutData("ab", 2));
        visited.push_back(StateNumber(*m_statement));
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLParamData(nullptr));
        visited.push_back(StateNumber(*m_statement));
        EXPECT_EQ((std::vector<int>{ 1, 8, 9, 10, (Vireo::RUR::ROW_COUNT == completion) ? 4 : 5 }), visited);
    }
}
