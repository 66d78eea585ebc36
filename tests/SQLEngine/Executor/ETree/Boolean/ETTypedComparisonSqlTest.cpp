/*
 * Runs SQL text over small tables and compares the rows, joined into one string, with the outcome
 * stored in each corpus entry. One path builds, optimizes and materializes the statement by hand
 * and reads an ETResultSet, which lets a test look at the executor tree too. The other prepares
 * the statement once and runs its executor several times. Both use the fixture's engine, with
 * scripting switched off in the constructor.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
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
#include "support/TestSqlDataEngine/TestETMaterializerTypedComparisons.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestTypedComparisonCorpus.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace
{
    // The separator goes in front of a row once there is text before it, so { "1", "2" } becomes
    // "1|2" with no bar at the end. No rows give an empty string.
    std::string JoinedTypedRows(const std::vector<std::string>& in_rows)
    {
        std::string joined;
        for (const std::string& row : in_rows)
        {
            joined += (joined.empty() ? "" : "|") + row;
        }
        return joined;
    }

    // The corpus's typed comparisons over t(a, b) = (1,'x'), (2,'y'),
    // (3,NULL) and u(a, c) = (1,1), (1,2), (4,1), with the test materializer
    // building the engine's typed comparison node for them.
    class ETTypedComparisonSqlTest : public ::testing::Test
    {
    protected:
        ETTypedComparisonSqlTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            // Set in the constructor, before a test can build or prepare a statement, so both
            // paths run under the same setting.
            m_engine.m_scripted = false;
        }

        // The tree the materializer makes for the statement, and its rows.
        std::string MaterializedRows(const std::string& in_sql, std::string& out_tree)
        {
            // Kept as a named local because its statement is used twice: by the materializer here
            // and by the result set below.
            TestStatementBuild build = BuiltAndOptimized(m_engine, in_sql);
            TestETMaterializer materializer(m_executor.GetContext());
            SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
            // The dump is taken before the result set exists, so out_tree is filled even if
            // reading the rows throws.
            out_tree = ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
            SharedPtr<ETQuery> query(statement->GetAsQuery());
            ETResultSet result(build.GetStatement()->GetAsQuery(), false, query);
            // The cursor type is chosen before the first row is read. The rows are then copied
            // into strings, so they remain usable after CloseCursor.
            result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            const std::vector<std::string> rows = RowsOf(m_engine, result);
            result.CloseCursor();
            return JoinedTypedRows(rows);
        }

        // The rows of each of in_times executions of one prepared statement.
        std::vector<std::string> ExecutedRows(const std::string& in_sql, int in_times)
        {
            // Preparing stays outside the loop; moving it inside would give each pass a new
            // executor and no longer test re-execution.
            AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(in_sql);
            std::vector<std::string> executions;
            for (int i = 0; i < in_times; ++i)
            {
                // What the statement does before each execution: the last
                // one's results go.
                executor->ClearCancel();
                TestExecutionDoubles::ExecutionRun run(1);
                run.Execute(*executor);
                // A plain pointer into the executor's results, used within this pass only, since
                // the next pass clears those results.
                Vireo::RUR::IResult* result = executor->GetResults()->GetCurrentResult();
                if (nullptr == result)
                {
                    // The failure is recorded without leaving the loop, and an empty string fills
                    // the slot. The vector thus keeps in_times entries, and a mismatch shows at
                    // the execution it belongs to.
                    ADD_FAILURE() << "no result";
                    executions.emplace_back();
                    continue;
                }
                result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
                executions.push_back(JoinedTypedRows(RowsOf(m_engine, *result)));
                result->CloseCursor();
            }
            return executions;
        }

        // The order of these members matters: the data factory is in place before the engine and
        // the executor are constructed and is destroyed after them, and m_executor is constructed
        // from m_engine's context.
        EngineTestHelpers::LentDataFactory m_dataFactory;
        TestExecutionDoubles::ExecutionEngine m_engine;
        RURExtQueryExecutor m_executor;
        // Held for the effect of its lifetime, not called by the tests. As the last member it is
        // destroyed first, while the executor and the engine still exist.
        TestETMaterializerTypedComparisons::Scope m_typedComparisons;
    };
}

TEST_F(ETTypedComparisonSqlTest, TypedComparisonsFilterTheTablesRows)
{
    const std::vector<TestStatementCorpus::Entry>& entries = TestTypedComparisonCorpus::TypedComparisons();
    // An empty corpus would let the loop pass without checking a row, so the number of entries is
    // pinned first.
    ASSERT_EQ(4u, entries.size());
    for (const TestStatementCorpus::Entry& entry : entries)
    {
        SCOPED_TRACE(entry.m_sql);
        std::string tree;
        EXPECT_EQ(entry.m_outcome, MaterializedRows(entry.m_sql, tree));
        // Correct rows alone do not tell which node did the comparing. The dump must therefore
        // name a select and the engine's comparison node, and must not contain a TestETBoolean
        // node.
        EXPECT_NE(std::string::npos, tree.find("ETSelect")) << tree;
        EXPECT_NE(std::string::npos, tree.find("ETComparison: ")) << tree;
        EXPECT_EQ(std::string::npos, tree.find("TestETBoolean")) << tree;
    }
}

// Prepared once and executed three times (parse, build, optimize,
// materialize, execute): the same rows each time.
TEST_F(ETTypedComparisonSqlTest, AReexecutedStatementGivesTheSameRows)
{
    for (const TestStatementCorpus::Entry& entry : TestTypedComparisonCorpus::TypedComparisons())
    {
        SCOPED_TRACE(entry.m_sql);
        // The expected vector is three copies of the one outcome, so a second or third run that
        // differs from the first fails even if the first was right.
        EXPECT_EQ(std::vector<std::string>(3, entry.m_outcome), ExecutedRows(entry.m_sql, 3));
    }
}
