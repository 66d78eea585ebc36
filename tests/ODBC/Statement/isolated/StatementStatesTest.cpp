// The states S1 to S4 through the statement's functions, with query
// execution scripted behind the states' query seam: the transition table,
// the errors that each state throws or posts, and what a state leaves of the
// query. Its own process: the driver's handle maps are process-wide.

#include <functional>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include <gmock/gmock.h>

#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "ODBC/Statement/isolated/StatementStateDoubles.h"
#include "ODBC/Statement/isolated/StatementStatesFixture.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementState2.h"
#include "ODBC/StatementState3.h"
#include "ODBC/StatementState4.h"
#include "ODBC/StatementState5.h"
#include "ODBC/StatementState8.h"
#include "RUR/RURConnPropertyKey.h"
#include "Support/AttributeData.h"

using namespace StatementTestFixture;
using namespace StatementStateDoubles;

namespace
{
    class StatementStatesTest : public StatementStatesFixture
    {
    };

    enum class Start
    {
        S1,
        S2,
        S3,
        S4_DIRECT,   // after SQLExecDirect of a row count
        S4_PREPARED  // after SQLPrepare and SQLExecute of a row count
    };

    enum class Operation
    {
        PREPARE,
        NULL_PREPARE,
        EXECUTE,
        EXEC_DIRECT,
        CATALOG,
        BAD_CATALOG
    };

    struct Row
    {
        const char* m_name;
        Start m_start;
        Operation m_operation;
        // The plan of the operation's own preparation and execution.
        bool m_metadata;
        Failure m_prepareFailure;
        Failure m_executeFailure;
        SQLRETURN m_code;
        int m_resultType;
        // Expected.
        int m_next;
        SQLRETURN m_answer;
        bool m_hasQueryManager;
        bool m_prepared;
        const char* m_sqlState3; // "" for no record
        const char* m_sqlState2;
    };

    const Failure NO = Failure::NONE;
    const Failure ERR = Failure::ERROR_EXCEPTION;
    const Failure RT = Failure::RUNTIME_ERROR;
    const Failure MEM = Failure::BAD_ALLOC;

    const Row ROWS[] = {
        // S1.
        { "S1 prepare without columns", Start::S1, Operation::PREPARE, false, NO, NO, 0, -1, 2, SQL_SUCCESS, true, true, "", "" },
        { "S1 prepare with columns", Start::S1, Operation::PREPARE, true, NO, NO, 0, -1, 3, SQL_SUCCESS, true, true, "", "" },
        { "S1 prepare rejected", Start::S1, Operation::PREPARE, false, ERR, NO, 0, -1, 1, SQL_ERROR, false, false, "42000", "37000" },
        { "S1 prepare null text", Start::S1, Operation::NULL_PREPARE, false, NO, NO, 0, -1, 1, SQL_ERROR, false, false, "HY009", "S1009" },
        { "S1 execute", Start::S1, Operation::EXECUTE, false, NO, NO, 0, -1, 1, SQL_ERROR, false, false, "HY010", "S1010" },
        { "S1 direct row count", Start::S1, Operation::EXEC_DIRECT, false, NO, NO, 0, 0, 4, SQL_SUCCESS, true, false, "", "" },
        { "S1 direct result set", Start::S1, Operation::EXEC_DIRECT, false, NO, NO, 1, 1, 5, SQL_SUCCESS_WITH_INFO, true, false, "", "" },
        { "S1 direct no data", Start::S1, Operation::EXEC_DIRECT, false, NO, NO, 100, -1, 4, SQL_NO_DATA, true, false, "", "" },
        { "S1 direct need data", Start::S1, Operation::EXEC_DIRECT, false, NO, NO, 99, -1, 8, SQL_NEED_DATA, true, false, "", "" },
        { "S1 direct error code", Start::S1, Operation::EXEC_DIRECT, false, NO, NO, -1, -1, 1, SQL_ERROR, false, false, "", "" },
        { "S1 direct throws", Start::S1, Operation::EXEC_DIRECT, false, NO, ERR, 0, -1, 1, SQL_ERROR, false, false, "42000", "37000" },
        { "S1 direct runtime error", Start::S1, Operation::EXEC_DIRECT, false, NO, RT, 0, -1, 1, SQL_ERROR, false, false, "HY000", "S1000" },
        { "S1 direct out of memory", Start::S1, Operation::EXEC_DIRECT, false, NO, MEM, 0, -1, 1, SQL_ERROR, false, false, "HY001", "S1001" },
        { "S1 catalog", Start::S1, Operation::CATALOG, false, NO, NO, 0, -1, 5, SQL_SUCCESS, true, false, "", "" },
        { "S1 catalog refused", Start::S1, Operation::BAD_CATALOG, false, NO, NO, 0, -1, 1, SQL_ERROR, false, false, "HY000", "S1000" },
        // S2.
        { "S2 execute row count", Start::S2, Operation::EXECUTE, false, NO, NO, 0, 0, 4, SQL_SUCCESS, true, true, "", "" },
        { "S2 execute result set stays S4", Start::S2, Operation::EXECUTE, false, NO, NO, 0, 1, 4, SQL_SUCCESS, true, true, "", "" },
        { "S2 execute no data", Start::S2, Operation::EXECUTE, false, NO, NO, 100, -1, 4, SQL_NO_DATA, true, true, "", "" },
        { "S2 execute need data", Start::S2, Operation::EXECUTE, false, NO, NO, 99, -1, 8, SQL_NEED_DATA, true, true, "", "" },
        { "S2 execute error code", Start::S2, Operation::EXECUTE, false, NO, NO, -1, -1, 2, SQL_ERROR, true, true, "", "" },
        { "S2 execute throws", Start::S2, Operation::EXECUTE, false, NO, ERR, 0, -1, 2, SQL_ERROR, true, true, "42000", "37000" },
        { "S2 execute runtime error", Start::S2, Operation::EXECUTE, false, NO, RT, 0, -1, 2, SQL_ERROR, true, true, "HY000", "S1000" },
        { "S2 reprepare with columns", Start::S2, Operation::PREPARE, true, NO, NO, 0, -1, 3, SQL_SUCCESS, true, true, "", "" },
        { "S2 reprepare null text keeps", Start::S2, Operation::NULL_PREPARE, false, NO, NO, 0, -1, 2, SQL_ERROR, true, true, "HY009", "S1009" },
        { "S2 reprepare rejected", Start::S2, Operation::PREPARE, false, ERR, NO, 0, -1, 1, SQL_ERROR, false, false, "42000", "37000" },
        { "S2 reprepare runtime error", Start::S2, Operation::PREPARE, false, RT, NO, 0, -1, 1, SQL_ERROR, false, false, "HY000", "S1000" },
        { "S2 reprepare out of memory", Start::S2, Operation::PREPARE, false, MEM, NO, 0, -1, 1, SQL_ERROR, false, false, "HY001", "S1001" },
        { "S2 direct row count", Start::S2, Operation::EXEC_DIRECT, false, NO, NO, 0, 0, 4, SQL_SUCCESS, true, false, "", "" },
        { "S2 direct error code", Start::S2, Operation::EXEC_DIRECT, false, NO, NO, -1, -1, 1, SQL_ERROR, false, false, "", "" },
        { "S2 direct throws", Start::S2, Operation::EXEC_DIRECT, false, NO, ERR, 0, -1, 1, SQL_ERROR, false, false, "42000", "37000" },
        { "S2 direct runtime error", Start::S2, Operation::EXEC_DIRECT, false, NO, RT, 0, -1, 1, SQL_ERROR, false, false, "HY000", "S1000" },
        { "S2 catalog", Start::S2, Operation::CATALOG, false, NO, NO, 0, -1, 5, SQL_SUCCESS, true, false, "", "" },
        { "S2 catalog refused", Start::S2, Operation::BAD_CATALOG, false, NO, NO, 0, -1, 1, SQL_ERROR, false, false, "HY000", "S1000" },
        // S3.
        { "S3 execute result set", Start::S3, Operation::EXECUTE, true, NO, NO, 0, 1, 5, SQL_SUCCESS, true, true, "", "" },
        { "S3 execute with info", Start::S3, Operation::EXECUTE, true, NO, NO, 1, 1, 5, SQL_SUCCESS_WITH_INFO, true, true, "", "" },
        { "S3 execute no data", Start::S3, Operation::EXECUTE, true, NO, NO, 100, -1, 4, SQL_NO_DATA, true, true, "", "" },
        { "S3 execute need data", Start::S3, Operation::EXECUTE, true, NO, NO, 99, -1, 8, SQL_NEED_DATA, true, true, "", "" },
        { "S3 execute error code", Start::S3, Operation::EXECUTE, true, NO, NO, -1, -1, 3, SQL_ERROR, true, true, "", "" },
        { "S3 execute out of memory", Start::S3, Operation::EXECUTE, true, NO, MEM, 0, -1, 3, SQL_ERROR, true, true, "HY001", "S1001" },
        { "S3 reprepare without columns", Start::S3, Operation::PREPARE, false, NO, NO, 0, -1, 2, SQL_SUCCESS, true, true, "", "" },
        { "S3 reprepare rejected", Start::S3, Operation::PREPARE, false, ERR, NO, 0, -1, 1, SQL_ERROR, false, false, "42000", "37000" },
        { "S3 direct result set", Start::S3, Operation::EXEC_DIRECT, false, NO, NO, 0, 1, 5, SQL_SUCCESS, true, false, "", "" },
        { "S3 direct out of memory", Start::S3, Operation::EXEC_DIRECT, false, NO, MEM, 0, -1, 1, SQL_ERROR, false, false, "HY001", "S1001" },
        // S4.
        { "S4 direct then execute", Start::S4_DIRECT, Operation::EXECUTE, false, NO, NO, 0, 0, 4, SQL_ERROR, true, false, "HY010", "S1010" },
        { "S4 re-execute row count stays", Start::S4_PREPARED, Operation::EXECUTE, false, NO, NO, 0, 0, 4, SQL_SUCCESS, true, true, "", "" },
        { "S4 re-execute result set", Start::S4_PREPARED, Operation::EXECUTE, false, NO, NO, 0, 1, 5, SQL_SUCCESS, true, true, "", "" },
        { "S4 re-execute need data", Start::S4_PREPARED, Operation::EXECUTE, false, NO, NO, 99, -1, 8, SQL_NEED_DATA, true, true, "", "" },
        { "S4 re-execute error code", Start::S4_PREPARED, Operation::EXECUTE, false, NO, NO, -1, -1, 2, SQL_ERROR, true, true, "", "" },
        { "S4 re-execute throws", Start::S4_PREPARED, Operation::EXECUTE, false, NO, ERR, 0, -1, 2, SQL_ERROR, true, true, "42000", "37000" },
        { "S4 re-execute runtime error", Start::S4_PREPARED, Operation::EXECUTE, false, NO, RT, 0, -1, 2, SQL_ERROR, true, true, "HY000", "S1000" },
        { "S4 re-execute out of memory", Start::S4_PREPARED, Operation::EXECUTE, false, NO, MEM, 0, -1, 2, SQL_ERROR, true, true, "HY001", "S1001" },
        { "S4 reprepare with columns", Start::S4_DIRECT, Operation::PREPARE, true, NO, NO, 0, -1, 3, SQL_SUCCESS, true, true, "", "" },
        { "S4 reprepare null text", Start::S4_PREPARED, Operation::NULL_PREPARE, false, NO, NO, 0, -1, 1, SQL_ERROR, false, false, "HY009", "S1009" },
        { "S4 reprepare runtime error", Start::S4_PREPARED, Operation::PREPARE, false, RT, NO, 0, -1, 1, SQL_ERROR, false, false, "HY000", "S1000" },
        { "S4 direct new S4", Start::S4_DIRECT, Operation::EXEC_DIRECT, false, NO, NO, 0, 0, 4, SQL_SUCCESS, true, false, "", "" },
        { "S4 direct need data", Start::S4_PREPARED, Operation::EXEC_DIRECT, false, NO, NO, 99, -1, 8, SQL_NEED_DATA, true, false, "", "" },
        { "S4 direct throws", Start::S4_PREPARED, Operation::EXEC_DIRECT, false, NO, ERR, 0, -1, 1, SQL_ERROR, false, false, "42000", "37000" },
        { "S4 catalog", Start::S4_PREPARED, Operation::CATALOG, false, NO, NO, 0, -1, 5, SQL_SUCCESS, true, false, "", "" },
        { "S4 catalog refused", Start::S4_PREPARED, Operation::BAD_CATALOG, false, NO, NO, 0, -1, 1, SQL_ERROR, false, false, "HY000", "S1000" },
    };
}

TEST_F(StatementStatesTest, TransitionTable)
{
    for (const vireo_uint32 version : VERSIONS)
    for (const Row& row : ROWS)
    {
        SCOPED_TRACE(std::string(row.m_name) + ", ODBC " + std::to_string(version));
        // A statement of its own per row, in the row's start state.
        m_handle = AllocateStatement(*m_connection);
        m_statement = &StatementOf(m_handle);
        m_statement->GetDiagManager().SetODBCVersion(version);
        m_services.m_plan = Plan();
        switch (row.m_start)
        {
            case Start::S1:
                break;
            case Start::S2:
                ASSERT_EQ(SQL_SUCCESS, Prepare());
                break;
            case Start::S3:
                m_services.m_plan.m_metadata = true;
                ASSERT_EQ(SQL_SUCCESS, Prepare());
                break;
            case Start::S4_DIRECT:
                m_services.m_plan.m_resultType = 0;
                ASSERT_EQ(SQL_SUCCESS, ExecDirect());
                break;
            case Start::S4_PREPARED:
                m_services.m_plan.m_resultType = 0;
                ASSERT_EQ(SQL_SUCCESS, Prepare());
                ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
                break;
        }
        const int startState = StateNumber(*m_statement);

        Plan plan;
        plan.m_metadata = row.m_metadata;
        plan.m_prepareFailure = row.m_prepareFailure;
        plan.m_executeFailure = row.m_executeFailure;
        plan.m_code = row.m_code;
        plan.m_resultType = row.m_resultType;
        m_services.m_plan = plan;
        SQLRETURN answer = SQL_SUCCESS;
        switch (row.m_operation)
        {
            case Operation::PREPARE:
                answer = Prepare("SELECT 3");
                break;
            case Operation::NULL_PREPARE:
                answer = m_statement->SQLPrepareW(nullptr, SQL_NTS);
                break;
            case Operation::EXECUTE:
                answer = m_statement->SQLExecute();
                break;
            case Operation::EXEC_DIRECT:
                answer = ExecDirect("SELECT 4");
                break;
            case Operation::CATALOG:
                answer = Tables("c");
                break;
            case Operation::BAD_CATALOG:
                RURStatementOf(*m_statement).m_journal.m_refuseCatalogs = true;
                answer = Tables("c");
                break;
        }

        EXPECT_EQ(row.m_answer, answer);
        EXPECT_EQ(row.m_next, StateNumber(*m_statement)) << "from S" << startState;
        EXPECT_EQ(row.m_hasQueryManager, nullptr != m_statement->GetQueryManager());
        EXPECT_EQ(row.m_prepared, m_statement->GetPreparedBySQLPrepare());
        if ('\0' == row.m_sqlState3[0])
        {
            EXPECT_EQ(0, DiagTestDoubles::CountOf(m_statement->GetDiagManager()));
        }
        else
        {
            EXPECT_EQ(1, DiagTestDoubles::CountOf(m_statement->GetDiagManager()));
            EXPECT_EQ((SQL_OV_ODBC2 == version) ? row.m_sqlState2 : row.m_sqlState3,
                      SqlStateOf(*m_statement));
        }
    }
}

namespace
{
    // One call's outcome in a state: the return code, the SQLSTATE under
    // ODBC 3 and 2 ("" for no record), and the state after it.
    struct Outcome
    {
        SQLRETURN m_result;
        const char* m_state3;
        const char* m_state2;
        int m_next;
    };

    struct Call
    {
        const char* m_name;
        std::function<SQLRETURN(Statement&)> m_call;
        // In S1, S2, S3, and S4 after a direct execution.
        Outcome m_outcomes[4];
    };

    const Outcome SEQ1 = { SQL_ERROR, "HY010", "S1010", 1 };
    const Outcome SEQ2 = { SQL_ERROR, "HY010", "S1010", 2 };
    const Outcome SEQ3 = { SQL_ERROR, "HY010", "S1010", 3 };
    const Outcome SEQ4 = { SQL_ERROR, "HY010", "S1010", 4 };
    const Outcome CURSOR1 = { SQL_ERROR, "24000", "24000", 1 };
    const Outcome CURSOR2 = { SQL_ERROR, "24000", "24000", 2 };
    const Outcome CURSOR3 = { SQL_ERROR, "24000", "24000", 3 };
    const Outcome CURSOR4 = { SQL_ERROR, "24000", "24000", 4 };
    const Outcome NOT_SPEC2 = { SQL_ERROR, "07005", "24000", 2 };
    const Outcome NOT_SPEC4 = { SQL_ERROR, "07005", "24000", 4 };
    const Outcome OK1 = { SQL_SUCCESS, "", "", 1 };
    const Outcome OK2 = { SQL_SUCCESS, "", "", 2 };
    const Outcome OK3 = { SQL_SUCCESS, "", "", 3 };
    const Outcome OK4 = { SQL_SUCCESS, "", "", 4 };
    const Outcome NO_DATA1 = { SQL_NO_DATA, "", "", 1 };
    const Outcome NO_DATA2 = { SQL_NO_DATA, "", "", 2 };
    const Outcome NO_DATA3 = { SQL_NO_DATA, "", "", 3 };

    std::vector<Call> Calls()
    {
        return {
            { "SQLFetch", [](Statement& s) { return s.SQLFetch(); }, { SEQ1, SEQ2, SEQ3, CURSOR4 } },
            { "SQLGetData",
              [](Statement& s) {
                  SQLINTEGER value = 0;
                  return s.SQLGetData(1, SQL_C_SLONG, &value, 0, nullptr);
              },
              { SEQ1, SEQ2, SEQ3, CURSOR4 } },
            { "SQLExtendedFetch",
              [](Statement& s) {
                  SQLULEN rows = 0;
                  return s.SQLExtendedFetch(SQL_FETCH_NEXT, 0, &rows, nullptr);
              },
              { SEQ1, SEQ2, SEQ3, CURSOR4 } },
            { "SQLRowCount",
              [](Statement& s) {
                  SQLLEN count = 0;
                  return s.SQLRowCount(&count);
              },
              { SEQ1, SEQ2, SEQ3, OK4 } },
            { "SQLNumResultCols",
              [](Statement& s) {
                  SQLSMALLINT count = -1;
                  return s.SQLNumResultCols(&count);
              },
              { SEQ1, OK2, OK3, OK4 } },
            { "SQLDescribeColW",
              [](Statement& s) {
                  SQLSMALLINT type = 0;
                  return s.SQLDescribeColW(1, nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr);
              },
              { SEQ1, NOT_SPEC2, { SQL_ERROR, "07009", "S1002", 3 }, CURSOR4 } },
            { "SQLColAttributeW count",
              [](Statement& s) {
                  SQLLEN count = -1;
                  return s.SQLColAttributeW(7, SQL_DESC_COUNT, nullptr, 0, nullptr, &count);
              },
              // S3 answers every field from the column's record.
              { SEQ1, OK2, { SQL_ERROR, "07009", "S1002", 3 }, OK4 } },
            { "SQLColAttributeW name",
              [](Statement& s) {
                  SQLWCHAR name[8];
                  return s.SQLColAttributeW(1, SQL_DESC_NAME, name, sizeof(name), nullptr, nullptr);
              },
              { SEQ1, NOT_SPEC2, { SQL_ERROR, "07009", "S1002", 3 }, NOT_SPEC4 } },
            { "SQLColAttributeW array status",
              [](Statement& s) {
                  SQLLEN value = 0;
                  return s.SQLColAttributeW(1, SQL_DESC_ARRAY_STATUS_PTR, nullptr, 0, nullptr, &value);
              },
              { SEQ1, NOT_SPEC2, { SQL_ERROR, "HY091", "S1091", 3 }, NOT_SPEC4 } },
            { "SQLSetStmtAttrW cursor type",
              [](Statement& s) {
                  return s.SQLSetStmtAttrW(SQL_ATTR_CURSOR_TYPE,
                                           reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), 0);
              },
              { OK1, { SQL_ERROR, "HY011", "S1011", 2 }, { SQL_ERROR, "HY011", "S1011", 3 }, CURSOR4 } },
            { "SQLGetStmtAttrW row number",
              [](Statement& s) {
                  SQLULEN row = 0;
                  return s.SQLGetStmtAttrW(SQL_ATTR_ROW_NUMBER, &row, 0, nullptr);
              },
              { CURSOR1, CURSOR2, CURSOR3, CURSOR4 } },
            { "SQLCloseCursor", [](Statement& s) { return s.SQLCloseCursor(); },
              { CURSOR1, CURSOR2, CURSOR3, CURSOR4 } },
            { "SQLDescribeParam",
              [](Statement& s) {
                  SQLINTEGER value = 0;
                  EXPECT_EQ(SQL_SUCCESS, s.SQLBindParameter(1, SQL_PARAM_INPUT, SQL_C_DEFAULT,
                                                            SQL_INTEGER, 0, 0, &value, 0, nullptr));
                  SQLSMALLINT type = 0;
                  return s.SQLDescribeParam(1, &type, nullptr, nullptr, nullptr);
              },
              // After SQLExecDirect too: ODBC refuses it only before.
              { SEQ1, OK2, OK3, OK4 } },
            { "SQLSetCursorNameW",
              [](Statement& s) {
                  // Names are unique on a connection.
                  static int names = 0;
                  const std::string name = "cu" + std::to_string(++names);
                  std::vector<SQLWCHAR> text(name.begin(), name.end());
                  return s.SQLSetCursorNameW(text.data(), static_cast<SQLSMALLINT>(text.size()));
              },
              { OK1, OK2, OK3, CURSOR4 } },
            { "SQLMoreResults", [](Statement& s) { return s.SQLMoreResults(); },
              { NO_DATA1, NO_DATA2, NO_DATA3, NO_DATA1 } },
            { "SQLFreeStmt close", [](Statement& s) { return s.SQLFreeStmt(SQL_CLOSE); },
              { OK1, OK2, OK3, OK1 } },
            { "SQLParamData",
              [](Statement& s) {
                  SQLPOINTER value = nullptr;
                  return s.SQLParamData(&value);
              },
              { SEQ1, SEQ2, SEQ3, SEQ4 } },
        };
    }
}

// Every state's answer to the calls that do not prepare or execute, from
// the state tables; the statement stays unless the table moves it.
TEST_F(StatementStatesTest, AnswersByState)
{
    for (const vireo_uint32 version : VERSIONS)
    for (const Call& call : Calls())
    {
        for (int start = 0; start < 4; ++start)
        {
            SCOPED_TRACE(std::string(call.m_name) + " in S" + std::to_string(start + 1) + ", ODBC " +
                         std::to_string(version));
            m_handle = AllocateStatement(*m_connection);
            m_statement = &StatementOf(m_handle);
            m_statement->GetDiagManager().SetODBCVersion(version);
            m_services.m_plan = Plan();
            m_services.m_plan.m_metadata = (2 == start);
            m_services.m_plan.m_resultType = Vireo::RUR::ROW_COUNT;
            if ((1 == start) || (2 == start))
            {
                ASSERT_EQ(SQL_SUCCESS, Prepare());
            }
            else if (3 == start)
            {
                ASSERT_EQ(SQL_SUCCESS, ExecDirect());
            }
            const Outcome& expected = call.m_outcomes[start];

            EXPECT_EQ(expected.m_result, call.m_call(*m_statement));
            EXPECT_EQ(expected.m_next, StateNumber(*m_statement));
            if ('\0' == expected.m_state3[0])
            {
                EXPECT_EQ(0, DiagTestDoubles::CountOf(m_statement->GetDiagManager()));
            }
            else
            {
                EXPECT_EQ((SQL_OV_ODBC2 == version) ? expected.m_state2 : expected.m_state3,
                          SqlStateOf(*m_statement));
            }
        }
    }
}

// The end of a transaction by the data source's cursor behaviour: S2 and
// S3 drop their query only when cursors are deleted; a prepared S4 goes
// back to S2 when they are closed.
TEST_F(StatementStatesTest, EndingATransactionFollowsTheCursorBehaviour)
{
    const struct
    {
        const char* m_name;
        bool m_prepareOnly;
        bool m_prepared;
        SQLUSMALLINT m_behaviour;
        bool m_keepExecuted;
        int m_next;
    } rows[] = {
        { "S2, delete", true, true, SQL_CB_DELETE, false, 1 },
        { "S2, close", true, true, SQL_CB_CLOSE, false, 2 },
        { "S4 prepared, close", false, true, SQL_CB_CLOSE, false, 2 },
        { "S4 prepared, close kept", false, true, SQL_CB_CLOSE, true, 4 },
        { "S4 direct, close", false, false, SQL_CB_CLOSE, false, 1 },
        { "S4 prepared, preserve", false, true, SQL_CB_PRESERVE, false, 4 },
        { "S4 prepared, delete", false, true, SQL_CB_DELETE, false, 1 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        m_handle = AllocateStatement(*m_connection);
        m_statement = &StatementOf(m_handle);
        m_services.m_plan = Plan();
        m_services.m_plan.m_resultType = Vireo::RUR::ROW_COUNT;
        if (row.m_prepared)
        {
            ASSERT_EQ(SQL_SUCCESS, Prepare());
            if (!row.m_prepareOnly)
            {
                ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
            }
        }
        else
        {
            ASSERT_EQ(SQL_SUCCESS, ExecDirect());
        }
        m_connection->GetRURConnection()->SetProperty(
            Vireo::RUR::RUR_CONN_CURSOR_COMMIT_BEHAVIOR,
            Vireo::Support::AttributeData::MakeNewUInt16AttributeData(row.m_behaviour));
        EXPECT_EQ(SQL_SUCCESS, m_statement->EndTransaction(SQL_COMMIT, row.m_keepExecuted));
        EXPECT_EQ(row.m_next, StateNumber(*m_statement));
    }
    // Neither commit nor rollback: refused.
    ASSERT_EQ(SQL_SUCCESS, Prepare());
    EXPECT_EQ(SQL_ERROR, m_statement->EndTransaction(7, false));
    EXPECT_EQ("HY000", SqlStateOf(*m_statement));
}

// The three enumerations of SQLTables reach the data engine as their own
// tables while SQL_ATTR_METADATA_ID is off, and as ordinary arguments while
// it is on; every catalog function works on a new data engine.
TEST_F(StatementStatesTest, TablesEnumerationsBecomeTheirOwnCatalogTables)
{
    const struct
    {
        const char* m_name;
        std::vector<const char*> m_arguments;
        int m_tableOff;
        int m_tableOn;
    } rows[] = {
        { "catalogs", { "%", "", "", "" }, 1, 0 },
        { "schemas", { "", "%", "", "" }, 2, 0 },
        { "table types", { "", "", "", "%" }, 3, 0 },
        { "a table", { "c", "", "t", "" }, 0, 0 },
        { "catalogs with a type", { "%", "", "", "TABLE" }, 1, 0 },
    };
    m_connection->GetRURConnection()->SetProperty(
        Vireo::RUR::RUR_CONN_CURRENT_CATALOG,
        Vireo::Support::AttributeData::MakeNewWStringAttributeData(vireo_wstring("home")));
    for (const bool metadataId : { false, true })
    {
        for (const auto& row : rows)
        {
            SCOPED_TRACE(std::string(row.m_name) + (metadataId ? ", metadata id" : ""));
            m_handle = AllocateStatement(*m_connection);
            m_statement = &StatementOf(m_handle);
            ASSERT_EQ(SQL_SUCCESS,
                      m_statement->SQLSetStmtAttrW(SQL_ATTR_METADATA_ID,
                                                   reinterpret_cast<SQLPOINTER>(metadataId ? 1 : 0), 0));
            std::vector<Variant> arguments;
            for (const char* argument : row.m_arguments)
            {
                arguments.push_back(Variant(vireo_wstring(argument)));
            }
            ASSERT_EQ(SQL_SUCCESS, m_statement->ExecuteCatalogFunction(
                                       Vireo::ODBC::CATALOG_FUNCTION_TABLES, arguments))
                << DiagTestDoubles::ReadRec(m_statement->GetDiagManager(), 1).m_message;
            ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
            ASSERT_EQ(SQL_SUCCESS, m_statement->ExecuteCatalogFunction(
                                       Vireo::ODBC::CATALOG_FUNCTION_TABLES, arguments));
            const Vireo::TestDriver::DataEngineJournal& journal = RURStatementOf(*m_statement).m_journal;
            ASSERT_EQ(2u, journal.m_tableIds.size());
            EXPECT_EQ(2, journal.m_engines);
            EXPECT_EQ(metadataId ? row.m_tableOn : row.m_tableOff, journal.m_tableIds[0]);
            EXPECT_EQ(metadataId, journal.m_metadataIds[0]);
            EXPECT_EQ(5, StateNumber(*m_statement));
            EXPECT_FALSE(m_statement->GetPreparedBySQLPrepare());
            if (2 == journal.m_tableIds[0])
            {
                // The catalog argument is the null-catalog filter: by default
                // the connection's current catalog.
                EXPECT_EQ("home", journal.m_arguments[0][0]);
            }
            else
            {
                EXPECT_EQ(row.m_arguments[0], journal.m_arguments[0][0]);
            }
            ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
        }
    }
}

// The executor's mode: direct execution, preparation, and preparation that
// fills the IPD.
TEST_F(StatementStatesTest, ThePreparationModeFollowsTheCallAndTheAutoIPDAttribute)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect());
    ASSERT_EQ(SQL_SUCCESS,
              m_statement->SQLSetStmtAttrW(SQL_ATTR_ENABLE_AUTO_IPD, reinterpret_cast<SQLPOINTER>(0), 0));
    ASSERT_EQ(SQL_SUCCESS, Prepare());
    ASSERT_EQ(SQL_SUCCESS,
              m_statement->SQLSetStmtAttrW(SQL_ATTR_ENABLE_AUTO_IPD, reinterpret_cast<SQLPOINTER>(1), 0));
    ASSERT_EQ(SQL_SUCCESS, Prepare());
    const std::vector<QueryExecutor::Mode> expected = { QueryExecutor::MODE_DIRECT_EXECUTE,
                                                        QueryExecutor::MODE_PREPARE,
                                                        QueryExecutor::MODE_PREPARE_POPULATE_IPD };
    EXPECT_EQ(expected, m_services.m_modes);
    // A new data engine for each.
    EXPECT_EQ(3, RURStatementOf(*m_statement).m_journal.m_engines);
}

// SQLPrepare refuses its arguments before a transaction begins, and a
// transaction that does not begin keeps the old query.
TEST_F(StatementStatesTest, PreparationChecksComeBeforeTheTransaction)
{
    ASSERT_EQ(SQL_SUCCESS, Prepare());
    QueryManager* const old = m_statement->GetQueryManager();
    SQLWCHAR text[] = { 'x', 0 };
    EXPECT_EQ(SQL_ERROR, m_statement->SQLPrepareW(text, 0));
    EXPECT_EQ("HY090", SqlStateOf(*m_statement));
    EXPECT_EQ(old, m_statement->GetQueryManager());
    EXPECT_EQ(2, StateNumber(*m_statement));

    // A data source without transactions in manual-commit mode.
    Connection& connection = NewConnection(Transactional);
    ASSERT_EQ(SQL_SUCCESS, DriverConnect(connection));
    m_statement = &StatementOf(AllocateStatement(connection));
    ASSERT_EQ(SQL_SUCCESS, Prepare());
    QueryManager* const prepared = m_statement->GetQueryManager();
    ASSERT_EQ(SQL_SUCCESS, SetAttribute(connection, SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
    connection.GetRURConnection()->SetProperty(
        Vireo::RUR::RUR_CONN_TXN_CAPABLE, Vireo::Support::AttributeData::MakeNewUInt16AttributeData(SQL_TC_NONE));
    EXPECT_EQ(SQL_ERROR, Prepare("SELECT 9"));
    EXPECT_EQ(prepared, m_statement->GetQueryManager());
    EXPECT_EQ(2, StateNumber(*m_statement));
    EXPECT_EQ("HYC00", SqlStateOf(*m_statement));
}

// The row count of the current result; above SQLLEN's range it is unknown,
// with a warning.
TEST_F(StatementStatesTest, RowCountAnswersTheResultsCount)
{
    ASSERT_EQ(SQL_SUCCESS, ExecDirect("UPDATE t"));
    TestQueryManager& manager = static_cast<TestQueryManager&>(*m_statement->GetQueryManager());
    const vireo_uint64 max = static_cast<vireo_uint64>(std::numeric_limits<SQLLEN>::max());
    const struct
    {
        vireo_uint64 m_count;
        SQLRETURN m_result;
        SQLLEN m_answer;
    } rows[] = {
        { 0, SQL_SUCCESS, 0 },
        { 5000000000ULL & max, SQL_SUCCESS, static_cast<SQLLEN>(5000000000ULL & max) },
        { max, SQL_SUCCESS, static_cast<SQLLEN>(max) },
        { max + 1, SQL_SUCCESS_WITH_INFO, -1 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_count);
        manager.SetResult(Vireo::RUR::ROW_COUNT, row.m_count);
        SQLLEN count = 7;
        EXPECT_EQ(row.m_result, m_statement->SQLRowCount(&count));
        EXPECT_EQ(row.m_answer, count);
        if (SQL_SUCCESS_WITH_INFO == row.m_result)
        {
            EXPECT_EQ("01000", SqlStateOf(*m_statement));
        }
    }
}
