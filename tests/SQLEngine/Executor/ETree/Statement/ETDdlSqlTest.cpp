#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "Support/SQLState.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"

using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    // DDL and DML text prepared and executed through the harness engine with
    // the engine's own factories, on a catalog that accepts DDL.
    class ETDdlSqlTest : public ::testing::Test
    {
    protected:
        ETDdlSqlTest()
        {
            m_engine.m_scripted = false;
            m_engine.m_acceptsDdl = true;
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_CREATE_TABLE, 0x1);
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_DROP_TABLE, 0x1);
            m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_DATA_SOURCE_READ_ONLY, "N");
            m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_ACCESS_MODE, 0);
        }

        // One execution of the text: "rows ..." for each result set, then
        // every posted record as "<state> <key>".
        std::vector<std::string> Run(const std::string& in_sql)
        {
            AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(in_sql);
            ExecutionRun run(1);
            run.Execute(*executor);
            std::vector<std::string> outcome;
            Vireo::RUR::IResults* results = executor->GetResults();
            for (Vireo::RUR::IResult* result = (nullptr == results) ? nullptr : results->GetCurrentResult();
                 nullptr != result; result = results->Next() ? results->GetCurrentResult() : nullptr)
            {
                if (Vireo::RUR::RESULT_SET != result->GetResultType())
                {
                    continue;
                }
                std::string rows = "rows";
                result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
                for (const std::string& row : RowsOf(m_engine, *result))
                {
                    rows += " " + row;
                }
                result->CloseCursor();
                outcome.push_back(rows);
            }
            for (const PostedRecord& record : run.m_listener.m_posted)
            {
                outcome.push_back(std::string(SQLState(record.m_state).c_str()) + " " + record.m_key);
            }
            return outcome;
        }

        ExecutionEngine m_engine;
        EngineTestHelpers::LentDataFactory m_dataFactory;
    };
}

TEST_F(ETDdlSqlTest, ATableIsCreatedFilledReadAndDropped)
{
    EXPECT_EQ(std::vector<std::string>{}, Run("CREATE TABLE n (k INTEGER, v VARCHAR(10))"));
    EXPECT_EQ(std::vector<std::string>{}, Run("INSERT INTO n VALUES (1, 'a')"));
    EXPECT_EQ((std::vector<std::string>{ "rows 1|a" }), Run("SELECT k, v FROM n"));
    EXPECT_EQ(std::vector<std::string>{}, Run("DROP TABLE n"));
    // The second is refused with the table's name before it runs.
    EngineTestHelpers::ExpectSqlError([&] { Run("DROP TABLE n"); }, "42S02", "TableOrViewNotFound", { "n" });
    EXPECT_EQ((std::vector<std::string>{ "CreateTable(n)", "DropTable(n, 2)" }), m_engine.m_ddlJournal);
}
