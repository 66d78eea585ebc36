#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HybridHashJoinTestSupport.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestETMaterializerHashJoins.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestJoinReference.h"
#include "support/TestSqlDataEngine/TestJoinTables.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

// The four joins of A and B (3,000 rows each, duplicate and NULL keys) on
// A.k = B.k, prepared and executed through the harness engine, whose test
// materializer makes them hybrid hash joins under 12 blocks and under an
// ample budget.
namespace HashJoinSqlTests
{
    // A.id and B.id of a rendered row of all seven columns.
    std::vector<std::string> HsIds(const std::vector<std::string>& in_rows)
    {
        std::vector<std::string> ids;
        for (const std::string& row : in_rows)
        {
            std::vector<std::string> cells;
            std::stringstream stream(row);
            std::string cell;
            while (std::getline(stream, cell, '|'))
            {
                cells.push_back(cell);
            }
            ids.push_back(cells.at(0) + "|" + cells.at(4));
        }
        return SortedJoinRows(ids);
    }

    class ETHashJoinSqlTest : public ::testing::Test
    {
    protected:
        ETHashJoinSqlTest() :
            m_a(GenerateJoinRows(JoinTable::A, 27, 3000, 800, 40)),
            m_b(GenerateJoinRows(JoinTable::B, 28, 3000, 800)),
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            m_engine.m_scripted = false;
            m_engine.AddTable(MakeJoinTable(JoinTable::A, m_a));
            m_engine.AddTable(MakeJoinTable(JoinTable::B, m_b));
        }

        // The tree the test materializer makes for the statement.
        std::string Tree(const std::string& in_sql)
        {
            TestStatementBuild build = BuiltAndOptimized(m_engine, in_sql);
            TestETMaterializer materializer(m_executor.GetContext());
            SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
            return ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
        }

        Vireo::RUR::IResult* Executed(Vireo::RUR::IQueryExecutor& io_executor)
        {
            io_executor.ClearCancel();
            m_run.reset(new TestExecutionDoubles::ExecutionRun(1));
            m_run->Execute(io_executor);
            Vireo::RUR::IResult* result = io_executor.GetResults()->GetCurrentResult();
            if (nullptr != result)
            {
                result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            }
            return result;
        }

        std::vector<std::vector<TestCell>> m_a;
        std::vector<std::vector<TestCell>> m_b;
        LentDataFactory m_dataFactory;
        TestScratchFiles m_scratch{ 1 };
        TestExecutionDoubles::ExecutionEngine m_engine;
        RURExtQueryExecutor m_executor;
        std::unique_ptr<TestExecutionDoubles::ExecutionRun> m_run;
    };

TEST_F(ETHashJoinSqlTest, FourJoinTypesGiveTheReferenceRowsUnderBothLimits)
{
    const struct
    {
        const char* m_sql;
        AEJoinType m_type;
    } joins[] = {
        { "SELECT A.id, B.id FROM A INNER JOIN B ON A.k = B.k", AE_INNER_JOIN },
        { "SELECT A.id, B.id FROM A LEFT OUTER JOIN B ON A.k = B.k", AE_LEFT_OUTER_JOIN },
        { "SELECT A.id, B.id FROM A RIGHT OUTER JOIN B ON A.k = B.k", AE_RIGHT_OUTER_JOIN },
        { "SELECT A.id, B.id FROM A FULL OUTER JOIN B ON A.k = B.k", AE_FULL_OUTER_JOIN },
    };
    for (const vireo_uint64 blocks : { 12u, 4000u })
    {
        TestETMaterializerHashJoins::Scope hashJoins(blocks);
        for (const auto& join : joins)
        {
            SCOPED_TRACE(std::string(join.m_sql) + " at " + std::to_string(blocks) + " blocks");
            const std::vector<std::string> expected =
                HsIds(HybridHashJoinTests::HhjReference(m_a, m_b, join.m_type, { { 1, 1 } }, false));
            const std::string tree = Tree(join.m_sql);
            const size_t project = tree.find("ETProject");
            const size_t conditioned = tree.find("ETConditionedJoin");
            EXPECT_NE(std::string::npos, project) << tree;
            EXPECT_LT(project, conditioned) << tree;
            EXPECT_NE(std::string::npos, tree.find("ETTable", conditioned)) << tree;
            AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(join.m_sql);
            Vireo::RUR::IResult* result = Executed(*executor);
            ASSERT_NE(nullptr, result);
            EXPECT_EQ(expected, SortedJoinRows(RowsOf(m_engine, *result)));
            result->CloseCursor();
        }
    }
}
}
