// Scalar subqueries from SQL text to rows: prepared through the harness
// engine, executed by the executor with the engine's own factories, the
// tree built by the test materializer, the result set read. Over the
// harness's t(a, b) = (1,'x'), (2,'y'), (3,NULL) and
// u(a, c) = (1,1), (1,2), (4,1).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SQLState.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace TestExecutionDoubles;
using Vireo::TestSqlEngine::TestRowTable;

namespace
{
    class ETValueSubQuerySqlTest : public ::testing::Test
    {
    protected:
        ETValueSubQuerySqlTest()
        {
            m_engine.m_scripted = false;
        }

        // The rows of the one result of one execution.
        std::vector<std::string> Run(const std::string& in_sql)
        {
            AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(in_sql);
            ExecutionRun run(1);
            run.Execute(*executor);
            for (const PostedRecord& record : run.m_listener.m_posted)
            {
                ADD_FAILURE() << "posted " << record.m_key;
            }
            Vireo::RUR::IResults* results = executor->GetResults();
            if ((nullptr == results) || (nullptr == results->GetCurrentResult()))
            {
                ADD_FAILURE() << "no result";
                return std::vector<std::string>();
            }
            Vireo::RUR::IResult* result = results->GetCurrentResult();
            result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            std::vector<std::string> rows = Vireo::TestSqlEngine::RowsOf(m_engine, *result);
            result->CloseCursor();
            return rows;
        }

        // The rows the scans of u reached so far.
        int ScannedRowsOfU()
        {
            SharedPtr<RURExtResultSet> u = m_engine.OpenTable(vireo_wstring(L""), vireo_wstring(L""),
                                                              vireo_wstring(L"u"), RURExtTableOpenType());
            return *dynamic_cast<TestRowTable&>(*u.Get()).m_scannedRows;
        }

        ExecutionEngine m_engine;
        // What the driver's start-up installs: requests make holders with it.
        EngineTestHelpers::LentDataFactory m_dataFactory;
    };
}

TEST_F(ETValueSubQuerySqlTest, AnUncorrelatedSubqueryRunsOnceForAllRows)
{
    EXPECT_EQ((std::vector<std::string>{ "1|2", "2|2", "3|2" }),
              Run("SELECT a, (SELECT c FROM u WHERE u.c = 2) FROM t"));
    // One pass over u: the row that matched and the rest, to prove there is
    // no second.
    EXPECT_EQ(3, ScannedRowsOfU());
}

TEST_F(ETValueSubQuerySqlTest, ACorrelatedSubqueryMeetingTwoRowsFailsAtTheFirstRow)
{
    std::vector<std::string> rows;
    try
    {
        rows = Run("SELECT a, (SELECT c FROM u WHERE u.a = t.a) FROM t");
        ADD_FAILURE() << "no cardinality error";
    }
    catch (const SESqlErrorException& e)
    {
        EXPECT_EQ("InvalidValueSubQuery", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
        EXPECT_STREQ("21000", Vireo::Support::SQLState(e.GetStateKey()).c_str());
    }
    EXPECT_TRUE(rows.empty());
    // t.a = 1 meets (1,1) and (1,2): the first and second rows of u.
    EXPECT_EQ(2, ScannedRowsOfU());
}
