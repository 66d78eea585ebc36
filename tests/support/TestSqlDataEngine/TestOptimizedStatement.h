#ifndef VIREO_TESTS_TESTOPTIMIZEDSTATEMENT_H
#define VIREO_TESTS_TESTOPTIMIZEDSTATEMENT_H

#include <functional>
#include <string>
#include <vector>

#include "RUR/IResult.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"

// SQL text taken to an optimized algebraic statement as a result factory
// takes it, and rows read back as text, for the tests of the optimizer and
// of the execution tree.
namespace Vireo
{
namespace TestSqlEngine
{
    // Optimizes the statement as a result factory does, on an executor of
    // the engine and with the handler factory the engine gives it; the
    // statement keeps what the passes did before an exception.
    void OptimizeOnEngine(TestSqlDataEngine& io_engine, SQLEngine::AEStatement* io_statement);

    // The statement built from SQL text as Prepare builds it, handed to
    // in_beforeOptimizing when given, then optimized. A failed build raises
    // its exception.
    TestStatementBuild BuiltAndOptimized(
        TestSqlDataEngine& io_engine, const std::string& in_sql,
        const std::function<void(SQLEngine::AEStatement&)>& in_beforeOptimizing = nullptr);

    // Every remaining row of the result read through Move (next) and
    // RetrieveData, its cells joined by "|": an INTEGER in decimal, any
    // other value as its bytes, NULL as "-".
    std::vector<std::string> RowsOf(TestSqlDataEngine& io_engine, RUR::IResult& io_result);

    // Every row of the table, from a Reset on.
    std::vector<std::string> RowsOf(TestSqlDataEngine& io_engine, SQLEngine::RURExtResultSet& io_table);
}
}

#endif
