#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sql.h>

#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETSqlRunTestSupport.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    // The harness engine with t (its own), te = t and (4,''), and s(c) =
    // 'a_1', 'ab', 'b', '', NULL.
    class PredicateSqlEngine : public ExecutionEngine
    {
    public:
        PredicateSqlEngine()
        {
            AddTable(RowTablePtr(new TestRowTable(
                "te", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) },
                { { IntCell(1), TextCell("x") }, { IntCell(2), TextCell("y") }, { IntCell(3), NullCell() },
                  { IntCell(4), TextCell("") } },
                false)));
            TestColumnSpec c = TypedColumn("c", SQL_VARCHAR);
            c.m_length = 20;
            AddTable(RowTablePtr(new TestRowTable(
                "s", { c },
                { { TextCell("a_1") }, { TextCell("ab") }, { TextCell("b") }, { TextCell("") }, { NullCell() } },
                false)));
            m_scripted = false;
        }
    };

    // The tree the test materializer makes of the statement, as the log
    // dumps it; conversions want a warning listener.
    std::string PredicateSqlTree(PredicateSqlEngine& io_engine, const std::string& in_sql)
    {
        TestStatementBuild build = BuiltAndOptimized(io_engine, in_sql);
        Vireo::SQLEngine::RURExtQueryExecutor executor(
            Vireo::Support::AutoPtr<Vireo::SQLEngine::AEStatements>(new Vireo::SQLEngine::AEStatements()),
            Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtDataEngineContext>(&io_engine.GetContext()), nullptr);
        ExecutionWarningListener warnings;
        executor.GetContext()->SetWarningListener(&warnings);
        TestETMaterializer materializer(executor.GetContext());
        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETStatement> statement =
            materializer.Materialize(build.GetStatement());
        return Vireo::SQLEngine::ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
    }

    // The rows, or the error that ended them.
    std::string PredicateSqlOutcome(PredicateSqlEngine& io_engine, Vireo::RUR::IQueryExecutor& io_executor)
    {
        try
        {
            return EngineTestHelpers::SqlRunRowsOf(io_engine, io_executor);
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            std::string outcome = "error " + std::string(Vireo::Support::SQLState(e.GetStateKey()).c_str()) + " " +
                                  e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8();
            for (const std::string& param : EngineTestHelpers::ParamsOf(e))
            {
                outcome += " " + param;
            }
            EXPECT_EQ(Vireo::Support::SQL_ENGINE_ERROR, e.GetComponentId());
            return outcome;
        }
    }
}

// Each statement prepared once through the harness engine (parse, build,
// optimize, materialize) and executed twice: the same outcome both times,
// from this engine's NOT, OR, IS NULL and LIKE nodes in the filter.
TEST(ETLikeNotOrSqlTest, NotOrIsNullAndLikeGiveTheirRowsOnEveryExecution)
{
    for (const TestStatementCorpus::PredicateEntry& entry : TestStatementCorpus::NotOrNullLike())
    {
        SCOPED_TRACE(std::string(entry.m_sql) + (entry.m_emptyStringIsNull ? " (empty strings NULL)" : ""));
        EngineTestHelpers::LentDataFactory lent;
        PredicateSqlEngine engine;
        if (entry.m_emptyStringIsNull)
        {
            engine.SetDataEngineProperty(RUREXT_DATAENGINE_EMPTY_STRING_IS_NULL, "y");
        }
        Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor = engine.PrepareSql(entry.m_sql);
        ASSERT_NE(nullptr, engine.m_executor);
        EXPECT_EQ(entry.m_outcome, PredicateSqlOutcome(engine, *executor));
        EXPECT_EQ(entry.m_outcome, PredicateSqlOutcome(engine, *executor));

        // The optimizer may push a NOT into its operand; LIKE and IS NULL
        // stay as they are.
        const std::string sql(entry.m_sql);
        const std::string tree = PredicateSqlTree(engine, entry.m_sql);
        if (std::string::npos != sql.find(" LIKE "))
        {
            EXPECT_NE(std::string::npos, tree.find("ETLikePredicate")) << tree;
        }
        if (std::string::npos != sql.find(" IS NULL"))
        {
            EXPECT_NE(std::string::npos, tree.find("ETNullPredicate")) << tree;
        }
        if (&entry == &TestStatementCorpus::NotOrNullLike()[0])
        {
            EXPECT_NE(std::string::npos, tree.find("ETOr")) << tree;
            EXPECT_NE(std::string::npos, tree.find("ETNot")) << tree;
        }
    }
}

// A filter over s whose LIKE registers on s's table (the match value) and on
// the marker's data (the pattern). The tree goes as a whole, listeners and
// all; the data outlives it inside the statement, unwritten, until the
// statement's Reset drops it. Run under the sanitizers: a listener reached
// after the tree is gone fails there.
TEST(ETLikeNotOrSqlTest, ALikeTreeGoesAsAWholeWhileItsMarkerDataWaitsForTheStatementsReset)
{
    EngineTestHelpers::LentDataFactory lent;
    PredicateSqlEngine engine;
    TestStatementBuild build = BuiltAndOptimized(engine, "SELECT c FROM s WHERE c LIKE ?");
    ASSERT_NE(nullptr, build.GetStatement());
    Vireo::SQLEngine::RURExtQueryExecutor executor(
        Vireo::Support::AutoPtr<Vireo::SQLEngine::AEStatements>(new Vireo::SQLEngine::AEStatements()),
        Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtDataEngineContext>(&engine.GetContext()), nullptr);
    ExecutionWarningListener warnings;
    executor.GetContext()->SetWarningListener(&warnings);
    Vireo::Support::SharedPtr<Vireo::SQLEngine::ETParameterData> data;
    {
        TestETMaterializer materializer(executor.GetContext());
        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETStatement> statement =
            materializer.Materialize(build.GetStatement());
        ASSERT_EQ(1u, build.GetStatement()->GetParameterDatas().size());
        data = build.GetStatement()->GetParameterDatas().begin()->second;
        Vireo::SQLEngine::ETRelationalExpr& root = *statement->GetAsQuery()->GetRelationalExpr();
        data->SetInputData("a%", 2);
        root.Open(Vireo::SQLEngine::ETRelationalExpr::Context(Vireo::RUR::RUR_FORWARD_ONLY, 0));
        EXPECT_EQ((std::vector<std::string>{ "a_1", "ab" }), EngineTestHelpers::RemainingRows(root));
        // A new value for the same tree, as the next parameter set brings it.
        data->SetInputData("b%", 2);
        root.Reset();
        EXPECT_EQ((std::vector<std::string>{ "b" }), EngineTestHelpers::RemainingRows(root));
        root.Close();
    }
    EXPECT_EQ(1u, build.GetStatement()->GetParameterDatas().size());
    build.GetStatement()->Reset();
    EXPECT_TRUE(build.GetStatement()->GetParameterDatas().empty());
    data = Vireo::Support::SharedPtr<Vireo::SQLEngine::ETParameterData>();
}
