/*
 * Runs the two conjunctions of the statement corpus through the engine and checks their rows, the
 * nodes in the tree and how often each comparison was evaluated. The fixture turns on the functor
 * spy, Rows takes one SQL text from build to joined rows, and the test then reads the comparison
 * records in the engine's journal. The journal lasts as long as the fixture, so it has to be
 * emptied between statements.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestFunctorSpies.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace
{
    // The corpus's conjunctions over t(a, b) = (1,'x'), (2,'y'), (3,NULL),
    // prepared and executed as a result factory does (built, optimized,
    // materialized, read), their comparisons made by the spy functor
    // factory.
    class ETConjunctionSqlTest : public ::testing::Test
    {
    protected:
        ETConjunctionSqlTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            m_engine.AddTable(MakeRowTableT());
            m_engine.FunctorJournal().m_spy = true;
        }

        std::string Rows(const std::string& in_sql, std::string& out_tree)
        {
            // Kept in scope to the end of the method, since the result set below is handed the
            // query node reached through it.
            TestStatementBuild build = BuiltAndOptimized(m_engine, in_sql);
            TestETMaterializer materializer(m_executor.GetContext());
            SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
            out_tree = ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
            SharedPtr<ETQuery> query(statement->GetAsQuery());
            ETResultSet result(build.GetStatement()->GetAsQuery(), false, query);
            result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            const std::vector<std::string> rows = RowsOf(m_engine, result);
            result.CloseCursor();
            std::string joined;
            for (const std::string& row : rows)
            {
                // The bar goes between rows: "r1" and "r2" give "r1|r2", and no rows give an empty
                // string.
                joined += (joined.empty() ? "" : "|") + row;
            }
            return joined;
        }

        // Declared ahead of m_executor, whose initializer takes the address of this engine's
        // context; in the other order it would use an engine not yet constructed.
        TestSqlDataEngine m_engine;
        EngineTestHelpers::LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
    };
}

// Row 1 makes a > 1 FALSE, so only there the right conjunct is skipped; row
// 3 is dropped on UNKNOWN whichever side its NULL is on.
TEST_F(ETConjunctionSqlTest, AndOfEngineComparisonsKeepsOnlyTrueRowsAndSkipsTheRightSideAfterFalse)
{
    // Indexed in step with the corpus. The left side is evaluated for 3 rows; one is FALSE and
    // ends the AND there, so the right side gets 3 - 1 = 2. Both orders give these numbers because
    // an UNKNOWN left side still needs the right one.
    const struct
    {
        SEComparisonType m_leftOp;
        int m_leftEvaluations;
        SEComparisonType m_rightOp;
        int m_rightEvaluations;
    } expected[] = { { SE_COMP_GT, 3, SE_COMP_EQ, 2 }, { SE_COMP_EQ, 3, SE_COMP_GT, 2 } };
    const std::vector<TestStatementCorpus::Entry>& entries = TestStatementCorpus::Conjunctions();
    ASSERT_EQ(2u, entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(entries[i].m_sql);
        // Without this the second statement would find 2 + 2 = 4 records and fail the size check.
        m_engine.FunctorJournal().m_comparisons.clear();
        std::string tree;
        EXPECT_EQ(entries[i].m_outcome, Rows(entries[i].m_sql, tree));
        EXPECT_NE(std::string::npos, tree.find("ETProject")) << tree;
        EXPECT_NE(std::string::npos, tree.find("ETSelect")) << tree;
        EXPECT_NE(std::string::npos, tree.find("ETTable")) << tree;
        EXPECT_NE(std::string::npos, tree.find("ETAnd")) << tree;
        const std::vector<std::shared_ptr<TestComparisonRecord>>& made = m_engine.FunctorJournal().m_comparisons;
        ASSERT_EQ(2u, made.size());
        EXPECT_EQ(expected[i].m_leftOp, made[0]->m_op);
        EXPECT_EQ(expected[i].m_leftEvaluations, made[0]->m_evaluations);
        EXPECT_EQ(expected[i].m_rightOp, made[1]->m_op);
        EXPECT_EQ(expected[i].m_rightEvaluations, made[1]->m_evaluations);
    }
    // Rows has let go of its statement and result set by now, so a functor still counted here
    // would have outlived its tree.
    EXPECT_EQ(0, TestComparisonFunctor::Live());
}
