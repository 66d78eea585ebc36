/*
 * Runs one SELECT holding a character literal and a parameter marker along two paths and compares
 * the rows, as text, with the same expected sets. The first path prepares the statement once and
 * executes it repeatedly through RunOneSet, which supplies the marker's value as an input source
 * for each execution. The second builds the execution tree itself, checks which nodes stand for
 * the literal and the marker, then changes the value in the parameter's data object between two
 * reads of that one tree. In both, a value set for one execution must not show in the next.
 */
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/ETTreeWalker.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Value/ETParameter.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    const char LIT_PARAM_SQL[] = "SELECT a, b, 'lit', ? FROM t";

    // Columns are joined by "|" and "-" stands for NULL, so "3|-|lit|5" is the row whose b is
    // NULL. Only the last column differs between the two sets.
    const std::vector<std::string> LIT_PARAM_FIVE = { "1|x|lit|5", "2|y|lit|5", "3|-|lit|5" };
    const std::vector<std::string> LIT_PARAM_NULL = { "1|x|lit|-", "2|y|lit|-", "3|-|lit|-" };

    // SELECT a, b, 'lit', ? FROM t over the harness's t(a, b) = (1,'x'),
    // (2,'y'), (3,NULL): the literal and the marker are the engine's own
    // literal and parameter nodes, built by the test materializer from the
    // optimized statement.
    class ETLiteralParameterSqlTest : public ::testing::Test
    {
    protected:
        ETLiteralParameterSqlTest()
        {
            m_engine.m_scripted = false;
        }

        // The rows of one execution of one set: the marker an INTEGER 5, or
        // NULL (an INTEGER source that hands over no bytes).
        std::vector<std::string> RunOneSet(Vireo::RUR::IQueryExecutor& io_executor, bool in_null)
        {
            // The executor is shared by the successive runs, so its cancel state is cleared before
            // each of them.
            io_executor.ClearCancel();
            ExecutionRun run(1);
            if (in_null)
            {
                FakeSource& source = run.AddIntegerInput(1, m_engine.GetProcessTypeFactory(), {});
                source.m_withoutBytes = true;
            }
            else
            {
                run.AddIntegerInput(1, m_engine.GetProcessTypeFactory(), { 5 });
            }
            run.Execute(io_executor);
            // A posted record fails the test but does not end the run, so the rows are still
            // compared and both failures show.
            for (const PostedRecord& record : run.m_listener.m_posted)
            {
                ADD_FAILURE() << "posted " << record.m_key;
            }
            // Without a result the function returns no rows, which also fails the caller's
            // comparison, instead of going through a null pointer.
            Vireo::RUR::IResult* result = io_executor.GetResults()->GetCurrentResult();
            if (nullptr == result)
            {
                ADD_FAILURE() << "no result";
                return {};
            }
            result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            // The rows are copied into strings while the cursor is open; the returned vector does
            // not depend on the result after CloseCursor.
            std::vector<std::string> rows = RowsOf(m_engine, *result);
            result->CloseCursor();
            return rows;
        }

        // Declared before the engine, so it is constructed first and destroyed last.
        EngineTestHelpers::LentDataFactory m_dataFactory;
        ExecutionEngine m_engine;
    };
}

// The order 5, NULL, 5 on one prepared executor shows both changes: a NULL must replace an earlier
// value, and the last run must not keep the NULL mark of the second.
TEST_F(ETLiteralParameterSqlTest, TheLiteralAndTheMarkerComeBackThroughPrepareAndExecute)
{
    Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(LIT_PARAM_SQL);
    EXPECT_EQ(LIT_PARAM_FIVE, RunOneSet(*executor, false));
    EXPECT_EQ(LIT_PARAM_NULL, RunOneSet(*executor, true));
    EXPECT_EQ(LIT_PARAM_FIVE, RunOneSet(*executor, false));
}

// One tree serves both sets: the second reaches the parameter node only
// through the data's SetInputData, as the parameter update before each set
// does it.
TEST_F(ETLiteralParameterSqlTest, ASecondSetReusesTheTreeThroughSetInputData)
{
    TestSqlDataEngine engine;
    engine.AddTable(MakeRowTableT());
    // This executor gets an empty statement list and never executes; it is here for the context
    // that the materializer needs.
    Vireo::SQLEngine::RURExtQueryExecutor executor(
        Vireo::Support::AutoPtr<Vireo::SQLEngine::AEStatements>(new Vireo::SQLEngine::AEStatements()),
        Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtDataEngineContext>(&engine.GetContext()), nullptr);
    TestStatementBuild build = BuiltAndOptimized(engine, LIT_PARAM_SQL);
    ASSERT_NE(nullptr, build.GetStatement());
    TestETMaterializer materializer(executor.GetContext());
    Vireo::Support::SharedPtr<Vireo::SQLEngine::ETStatement> statement =
        materializer.Materialize(build.GetStatement());
    const std::string tree = Vireo::SQLEngine::ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
    EXPECT_NE(std::string::npos, tree.find("ETVariableLiteral")) << tree;
    // The marker is the engine's parameter node itself, no harness stand-in.
    vireo_uint32 parameters = 0;
    for (Vireo::SQLEngine::ETTreeWalker walker(statement.Get()); walker.HasMore();)
    {
        Vireo::SQLEngine::ETNode* node = walker.GetNext();
        if (Vireo::SQLEngine::ET_NT_PARAMETER == node->GetNodeType())
        {
            ++parameters;
            // Comparing typeid demands the exact class. A dynamic_cast would also accept a class
            // derived from ETParameter.
            EXPECT_TRUE(typeid(Vireo::SQLEngine::ETParameter) == typeid(*node)) << typeid(*node).name();
        }
    }
    EXPECT_EQ(1u, parameters);

    // Parameters are keyed from 1, the same number RunOneSet gives its input, and the statement
    // has a single marker.
    const auto slot = build.GetStatement()->GetParameterDatas().find(1);
    ASSERT_NE(build.GetStatement()->GetParameterDatas().end(), slot);
    Vireo::SQLEngine::ETParameterData& data = *slot->second;
    Vireo::Support::SharedPtr<Vireo::SQLEngine::ETQuery> query(statement->GetAsQuery());
    // Each call makes a new result set over the same ETQuery, so the second read goes through the
    // tree that the first one opened and closed.
    const auto read = [&] {
        Vireo::SQLEngine::ETResultSet result(build.GetStatement()->GetAsQuery(), false, query);
        result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
        std::vector<std::string> rows = RowsOf(engine, result);
        result.CloseCursor();
        return rows;
    };
    const vireo_int32 five = 5;
    data.SetInputData(&five, sizeof(five));
    EXPECT_EQ(LIT_PARAM_FIVE, read());
    // A null pointer with length 0 makes the marker NULL, and the read after it must show "-"
    // where the first showed 5.
    data.SetInputData(nullptr, 0);
    EXPECT_EQ(LIT_PARAM_NULL, read());
}
