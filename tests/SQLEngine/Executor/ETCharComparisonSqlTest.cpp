/*
 * Runs each statement of a shared corpus through the execution engine twice and compares its rows,
 * joined into one string, with the outcome the corpus records. It then builds the same statement a
 * second time to dump its execution tree and confirm which predicate node did the filtering. A
 * data factory is lent to the process for the length of each entry, because executing statements
 * takes value holders from it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestCharComparisonCorpus.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    // The value holders of the execution come from the process-wide data
    // factory, which the driver's start-up installs: the test lends one.
    struct CharSqlLentDataFactory
    {
        // Remembers the installed factory before replacing it, so the destructor can put it back
        // and lenders can nest. The process-wide pointer refers to a member of this object, so the
        // object must outlive whatever uses the factory.
        CharSqlLentDataFactory() :
            m_saved(Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance)
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance = &m_factory;
        }
        ~CharSqlLentDataFactory()
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance = m_saved;
        }
        Vireo::Support::SqlDataFactory m_factory;
        Vireo::Support::SqlDataFactory* m_saved;
    };

    // One execution's rows, "|" between rows.
    std::string CharSqlRowsOf(ExecutionEngine& io_engine, Vireo::RUR::IQueryExecutor& io_executor)
    {
        io_executor.ClearCancel();
        ExecutionRun run(1);
        run.Execute(io_executor);
        // A posted record fails the test without stopping it, so the rows are still read and
        // appear in the comparison.
        for (const PostedRecord& record : run.m_listener.m_posted)
        {
            ADD_FAILURE() << "posted " << record.m_key;
        }
        Vireo::RUR::IResult* result = io_executor.GetResults()->GetCurrentResult();
        if (nullptr == result)
        {
            ADD_FAILURE() << "no result";
            // Differs from the empty string, which is what a result without rows gives.
            return "?";
        }
        result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
        std::string joined;
        for (const std::string& row : RowsOf(io_engine, *result))
        {
            joined += (joined.empty() ? "" : "|") + row;
        }
        // Closes the cursor before returning, as the caller executes the same executor again.
        result->CloseCursor();
        return joined;
    }

    // The tree the test materializer makes of the statement, as the log
    // dumps it.
    std::string CharSqlTreeOf(ExecutionEngine& io_engine, const std::string& in_sql)
    {
        // Builds the statement anew, apart from the executor that produced the rows, so dumping
        // the tree cannot disturb those executions.
        TestStatementBuild build = BuiltAndOptimized(io_engine, in_sql);
        // This executor gets an empty statement list and is never run; it exists to provide the
        // context that the materializer needs.
        Vireo::SQLEngine::RURExtQueryExecutor executor(
            Vireo::Support::AutoPtr<Vireo::SQLEngine::AEStatements>(new Vireo::SQLEngine::AEStatements()),
            Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtDataEngineContext>(&io_engine.GetContext()), nullptr);
        TestETMaterializer materializer(executor.GetContext());
        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETStatement> statement =
            materializer.Materialize(build.GetStatement());
        return Vireo::SQLEngine::ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
    }
}

// Each statement of the corpus prepared once through the harness engine
// (parse, build, optimize, materialize) and executed twice: the same rows
// both times, from an ETCharComparisonT or an ETExistsPredicate in the
// filter.
TEST(ETCharComparisonSqlTest, CharacterComparisonsAndExistsGiveTheirRowsOnEveryExecution)
{
    for (const TestCharComparisonCorpus::Entry& entry : TestCharComparisonCorpus::CharComparisonsAndExists())
    {
        SCOPED_TRACE(std::string(entry.m_sql) + (entry.m_emptyStringIsNull ? " (empty strings NULL)" : ""));
        // Declared before the engine, so it is destroyed after the engine and the executor, and
        // the factory stays installed while they are torn down.
        CharSqlLentDataFactory lent;
        ExecutionEngine engine;
        engine.m_scripted = false;
        if (entry.m_emptyStringIsNull)
        {
            // Set before PrepareSql, so the whole preparation and both executions see the
            // property. The engine is new for each entry, so the setting does not leak into the
            // next one.
            engine.SetDataEngineProperty(0, "Y");
        }
        Vireo::Support::AutoPtr<Vireo::RUR::IQueryExecutor> executor = engine.PrepareSql(entry.m_sql);
        ASSERT_NE(nullptr, engine.m_executor);
        EXPECT_EQ(entry.m_outcome, CharSqlRowsOf(engine, *executor));
        // Runs the same prepared executor again, so any state left over from the first execution
        // would show up as different rows.
        EXPECT_EQ(entry.m_outcome, CharSqlRowsOf(engine, *executor));
        const std::string tree = CharSqlTreeOf(engine, entry.m_sql);
        // The statement's own text decides which node to expect. The search is case-sensitive, so
        // the corpus has to spell EXISTS in capitals.
        const bool exists = (std::string::npos != std::string(entry.m_sql).find("EXISTS"));
        EXPECT_NE(std::string::npos, tree.find(exists ? "ETExistsPredicate" : "ETComparison: ")) << tree;
        // Rules out a TestETBoolean node directly above the table's line in the dump, so the
        // filter cannot have come from that node. The pattern depends on the dump's line break and
        // four-space indent and must follow any change in its layout.
        EXPECT_EQ(std::string::npos, tree.find("TestETBoolean\n    ETTable: ..t")) << tree;
    }
}
