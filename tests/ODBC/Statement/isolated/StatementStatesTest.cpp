// The states S1 to S4 through the statement's functions, with query
// execution scripted behind the states' query seam: the transition table,
// the errors that each state throws or posts, and what a state leaves of the
// query. Its own process: the driver's handle maps are process-wide.

#include <string>
#include <typeinfo>
#include <vector>

#include <gmock/gmock.h>

#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "ODBC/Statement/isolated/StatementStateDoubles.h"
#include "ODBC/Statement/isolated/StatementTestFixture.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementState2.h"
#include "ODBC/StatementState3.h"
#include "ODBC/StatementState4.h"
#include "ODBC/StatementState5.h"
#include "ODBC/StatementState8.h"

using namespace StatementTestFixture;
using namespace StatementStateDoubles;

namespace
{
    // The state a statement is in, by its class; 0 for another class.
    int StateNumber(Statement& in_statement)
    {
        StatementState* const state = in_statement.GetCurrentState();
        const std::type_info& type = typeid(*state);
        if (typeid(Vireo::ODBC::StatementState1) == type) return 1;
        if (typeid(Vireo::ODBC::StatementState2) == type) return 2;
        if (typeid(Vireo::ODBC::StatementState3) == type) return 3;
        if (typeid(Vireo::ODBC::StatementState4) == type) return 4;
        if (typeid(Vireo::ODBC::StatementState5) == type) return 5;
        if (typeid(Vireo::ODBC::StatementState8) == type) return 8;
        return 0;
    }

    // The SQLSTATE of the first record as an application of the version
    // reads it.
    std::string SqlStateOf(Statement& in_statement, vireo_uint32 in_odbcVersion)
    {
        DiagManager& diagnostics = in_statement.GetDiagManager();
        diagnostics.SetODBCVersion(in_odbcVersion);
        const std::string state = DiagTestDoubles::ReadRec(diagnostics, 1).m_sqlState;
        diagnostics.SetODBCVersion(SQL_OV_ODBC3);
        return state;
    }

    class StatementStatesTest : public StatementFixture
    {
    protected:
        void SetUp() override
        {
            StatementFixture::SetUp();
            m_services.FollowPlan();
            m_driverServices = &Vireo::ODBC::StatementStateQueryServices::Get();
            Vireo::ODBC::StatementStateQueryServices::Set(&m_services);
        }

        void TearDown() override
        {
            Vireo::ODBC::StatementStateQueryServices::Set(m_driverServices);
            StatementFixture::TearDown();
        }

        SQLRETURN Prepare(const char* in_text = "SELECT 1")
        {
            std::vector<SQLWCHAR> text(in_text, in_text + std::char_traits<char>::length(in_text) + 1);
            return m_statement->SQLPrepareW(text.data(), SQL_NTS);
        }

        SQLRETURN ExecDirect(const char* in_text = "SELECT 2")
        {
            std::vector<SQLWCHAR> text(in_text, in_text + std::char_traits<char>::length(in_text) + 1);
            return m_statement->SQLExecDirectW(text.data(), SQL_NTS);
        }

        SQLRETURN Tables(const char* in_catalog)
        {
            return m_statement->ExecuteCatalogFunction(
                Vireo::ODBC::CATALOG_FUNCTION_TABLES,
                { Variant(in_catalog), Variant(""), Variant("t"), Variant("") });
        }

        testing::NiceMock<MockQueryServices> m_services;
        Vireo::ODBC::StatementStateQueryServices* m_driverServices = nullptr;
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
    for (const Row& row : ROWS)
    {
        SCOPED_TRACE(row.m_name);
        // A statement of its own per row, in the row's start state.
        m_handle = AllocateStatement(*m_connection);
        m_statement = &StatementOf(m_handle);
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
            EXPECT_EQ(row.m_sqlState3, SqlStateOf(*m_statement, SQL_OV_ODBC3));
            EXPECT_EQ(row.m_sqlState2, SqlStateOf(*m_statement, SQL_OV_ODBC2));
        }
    }
}
