#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "Support/IMessageSource.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/SESqlEngineException.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestETMaterializerConditionedJoins.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestJoinReference.h"
#include "support/TestSqlDataEngine/TestJoinTables.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

// The corpus's outer joins of A and B, 40 rows each, prepared and executed
// through the harness engine, whose test materializer makes them nested
// block joins of blocks of about three rows.
namespace NBJoinSqlTests
{
    // Beyond the join's requirement: blocks of three rows of A.
    const vireo_uint64 SQL_BLOCK_BYTES = 160;

    AEJoinType SqlJoinType(const std::string& in_outcome)
    {
        return ("LEFT OUTER" == in_outcome) ? AE_LEFT_OUTER_JOIN : AE_FULL_OUTER_JOIN;
    }

    class ETNBJoinSqlTest : public ::testing::Test
    {
    protected:
        ETNBJoinSqlTest() :
            m_a(GenerateJoinRows(JoinTable::A, 17, 40)),
            m_b(GenerateJoinRows(JoinTable::B, 18, 40)),
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            m_engine.m_scripted = false;
            m_engine.AddTable(MakeJoinTable(JoinTable::A, m_a));
            m_engine.AddTable(MakeJoinTable(JoinTable::B, m_b));
        }

        std::vector<std::string> Expected(const std::string& in_outcome) const
        {
            return ReferenceJoin({ JoinTableColumns(JoinTable::A), m_a }, { JoinTableColumns(JoinTable::B), m_b },
                                 SqlJoinType(in_outcome), EqualIntegerKeys(1, 1), { 0, 4 });
        }

        // The tree the test materializer makes for the statement.
        std::string Tree(const std::string& in_sql)
        {
            TestStatementBuild build = BuiltAndOptimized(m_engine, in_sql);
            TestETMaterializer materializer(m_executor.GetContext());
            SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
            return ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
        }

        // One execution of the prepared statement, as the statement layer
        // runs it; its result, forward-only, or null.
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
        TestETMaterializerConditionedJoins::Scope m_nbJoins{ SQL_BLOCK_BYTES };
        std::unique_ptr<TestExecutionDoubles::ExecutionRun> m_run;
    };

TEST_F(ETNBJoinSqlTest, OuterJoinsGiveTheReferenceRows)
{
    const std::vector<TestStatementCorpus::Entry>& entries = TestStatementCorpus::ProjectedOuterJoins();
    ASSERT_EQ(2u, entries.size());
    for (const TestStatementCorpus::Entry& entry : entries)
    {
        SCOPED_TRACE(entry.m_sql);
        const std::string tree = Tree(entry.m_sql);
        const size_t project = tree.find("ETProject");
        const size_t join = tree.find("ETConditionedJoin");
        EXPECT_NE(std::string::npos, project) << tree;
        EXPECT_LT(project, join) << tree;
        EXPECT_NE(std::string::npos, tree.find("ETTable", join)) << tree;

        AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(entry.m_sql);
        Vireo::RUR::IResult* result = Executed(*executor);
        ASSERT_NE(nullptr, result);
        EXPECT_EQ(Expected(entry.m_outcome), SortedJoinRows(RowsOf(m_engine, *result)));
        result->CloseCursor();
    }
}

// Cancelled once executed, the statement's rows fail with HY008 and the
// engine's own text: the join reads the flag before its first block.
TEST_F(ETNBJoinSqlTest, CancelFailsTheExecutionWithTheEnginesText)
{
    const ExpectedError canceled = { "HY008", Vireo::Support::SQL_ENGINE_ERROR, "OperationCanceled", {} };
    for (const TestStatementCorpus::Entry& entry : TestStatementCorpus::ProjectedOuterJoins())
    {
        SCOPED_TRACE(entry.m_sql);
        AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(entry.m_sql);
        Vireo::RUR::IResult* result = Executed(*executor);
        ASSERT_NE(nullptr, result);
        m_engine.GetContext().SetIsCanceled(true);
        ExpectError<SESqlEngineException>([&] { RowsOf(m_engine, *result); }, canceled);
        try
        {
            RowsOf(m_engine, *result);
            ADD_FAILURE() << "not cancelled";
        }
        catch (const SESqlEngineException& e)
        {
            Vireo::Support::vireo_wstring text;
            vireo_int32 code = -1;
            m_engine.GetMessageSource()->LoadMessage("en-US", e.GetLocalizableDiagnostic().GetMessageKey(),
                                                     Vireo::Support::SQL_ENGINE_ERROR, text, code);
            EXPECT_NE(std::string::npos, text.GetAsUTF8().find("The operation was canceled.")) << text.GetAsUTF8();
        }
        result->CloseCursor();
        executor->ClearCancel();
    }
}
}
