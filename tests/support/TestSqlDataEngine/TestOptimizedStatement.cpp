/*
 * Takes SQL text through build and optimization and turns result rows into strings that a test can
 * compare. BuiltAndOptimized runs the build, lets the caller change the statement, then hands it
 * to OptimizeOnEngine, which works on it in place. The two RowsOf overloads share one reading
 * loop; the table overload rewinds first.
 */
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"

#include <sql.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURDirection.h"
#include "SQLEngine/AEOptimizer/AEVireoOptimizer.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    void OptimizeOnEngine(TestSqlDataEngine& io_engine, SQLEngine::AEStatement* io_statement)
    {
        // The executor gets an empty statement list because it only supplies the context; the
        // statement itself stays with the caller. It must live until Optimize returns.
        SQLEngine::RURExtQueryExecutor executor(AutoPtr<SQLEngine::AEStatements>(new SQLEngine::AEStatements()),
                                                SharedPtr<SQLEngine::RURExtDataEngineContext>(&io_engine.GetContext()),
                                                nullptr);
        SQLEngine::AEVireoOptimizer(*executor.GetContext(), 1).Optimize(io_statement);
    }

    TestStatementBuild BuiltAndOptimized(TestSqlDataEngine& io_engine, const std::string& in_sql,
                                         const std::function<void(SQLEngine::AEStatement&)>& in_beforeOptimizing)
    {
        TestStatementBuild build = TestStatementBuild::Run(io_engine, in_sql);
        // Must precede the first use of GetStatement, so that a failed build ends here and not at
        // the dereference below.
        build.Rethrow();
        if (in_beforeOptimizing)
        {
            in_beforeOptimizing(*build.GetStatement());
        }
        OptimizeOnEngine(io_engine, build.GetStatement());
        return build;
    }

    std::vector<std::string> RowsOf(TestSqlDataEngine& io_engine, RUR::IResult& io_result)
    {
        std::vector<std::string> rows;
        RUR::IColumns* columns = io_result.GetSelectColumns();
        while (io_result.Move(RUR::RUR_DIR_NEXT, 1))
        {
            std::string row;
            for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
            {
                const SqlTypeMetadata* type = columns->GetColumn(i)->GetMetadata();
                AutoPtr<SqlData> cell = io_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*type);
                io_result.RetrieveData(i, cell.Get(), 0, -1);
                std::string text = "-";
                if (!cell->IsNull())
                {
                    // The explicit length keeps zero bytes inside a value. Cells 7, NULL and ab
                    // give "7|-|ab"; a value that is itself "-" reads the same as NULL.
                    text = (SQL_INTEGER == type->GetSqlType())
                               ? std::to_string(*static_cast<const vireo_int32*>(cell->GetBuffer()))
                               : std::string(static_cast<const char*>(cell->GetBuffer()), cell->GetLength());
                }
                row += ((0 == i) ? "" : "|") + text;
            }
            rows.push_back(row);
        }
        return rows;
    }

    std::vector<std::string> RowsOf(TestSqlDataEngine& io_engine, SQLEngine::RURExtResultSet& io_table)
    {
        io_table.Reset();
        // The cast selects the IResult overload; without it this overload would call itself
        // without end.
        return RowsOf(io_engine, static_cast<RUR::IResult&>(io_table));
    }
}
}
