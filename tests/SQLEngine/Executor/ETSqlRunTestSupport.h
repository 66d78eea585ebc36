/*
 * Offers two ways to look at a SQL statement in the harness engine: the rows one execution
 * returns, and the tree it is materialized into. SqlRunRowsOf works on an executor the caller has
 * prepared and can be called on it repeatedly. SqlRunTreeOf builds the statement anew from its
 * text, so it neither needs nor touches a prepared executor.
 */
#ifndef VIREO_TESTS_ETSQLRUNTESTSUPPORT_H
#define VIREO_TESTS_ETSQLRUNTESTSUPPORT_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IQueryExecutor.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"

// The road of the SQL tests that prepare a statement through the harness
// engine and execute it again and again.
namespace EngineTestHelpers
{
    // One execution's rows, "|" between rows; a posted record fails the
    // test.
    inline std::string SqlRunRowsOf(TestExecutionDoubles::ExecutionEngine& io_engine,
                                    Vireo::RUR::IQueryExecutor& io_executor)
    {
        io_executor.ClearCancel();
        TestExecutionDoubles::ExecutionRun run(1);
        run.Execute(io_executor);
        for (const TestExecutionDoubles::PostedRecord& record : run.m_listener.m_posted)
        {
            // This does not stop the function, so the rows are still read after a posted record.
            ADD_FAILURE() << "posted " << record.m_key;
        }
        Vireo::RUR::IResult* result = io_executor.GetResults()->GetCurrentResult();
        if (nullptr == result)
        {
            ADD_FAILURE() << "no result";
            // Differs from the empty string that a result without rows gives.
            return "?";
        }
        result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
        std::string joined;
        for (const std::string& row : Vireo::TestSqlEngine::RowsOf(io_engine, *result))
        {
            // One-column rows 1 and 2 become "1|2"; no separator is added while the text is still
            // empty.
            joined += (joined.empty() ? "" : "|") + row;
        }
        // Closed before returning, so that the caller can execute the same executor again.
        result->CloseCursor();
        return joined;
    }

    // The tree the test materializer makes of the statement, as the log
    // dumps it.
    inline std::string SqlRunTreeOf(TestExecutionDoubles::ExecutionEngine& io_engine, const std::string& in_sql)
    {
        Vireo::TestSqlEngine::TestStatementBuild build = Vireo::TestSqlEngine::BuiltAndOptimized(io_engine, in_sql);
        // Its statement list is empty: the executor is there only to supply the context the
        // materializer needs, and so it must outlive the materializer.
        Vireo::SQLEngine::RURExtQueryExecutor executor(
            Vireo::Support::AutoPtr<Vireo::SQLEngine::AEStatements>(new Vireo::SQLEngine::AEStatements()),
            Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtDataEngineContext>(&io_engine.GetContext()), nullptr);
        Vireo::TestSqlEngine::TestETMaterializer materializer(executor.GetContext());
        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETStatement> statement =
            materializer.Materialize(build.GetStatement());
        return Vireo::SQLEngine::ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
    }
}

#endif
