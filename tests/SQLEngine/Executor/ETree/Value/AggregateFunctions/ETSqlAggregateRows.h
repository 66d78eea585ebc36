/*
 * Turns the result of one aggregating query into lines of text that a test can compare with
 * literals. The caller lends an engine that already has its tables and an executor whose context
 * the materializer uses. Besides the rows, the caller gets the execution tree as text, so a test
 * can check both the values and the operators that produced them.
 */
#ifndef VIREO_TESTS_ETSQLAGGREGATEROWS_H
#define VIREO_TESTS_ETSQLAGGREGATEROWS_H

#include <algorithm>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateTestSupport.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"

// An aggregating statement from SQL text to rows: parsed, built and
// optimized by the harness engine, materialized by the test materializer and
// read through the result set.
namespace EngineTestHelpers
{
    // The rows, sorted (a hash aggregation's order is its own), each cell
    // as AggrValueText gives it, INTEGER and BIGINT in decimal, VARCHAR
    // quoted; the execution tree's dump in out_tree.
    inline std::vector<std::string> SortedAggregateRows(Vireo::TestSqlEngine::TestSqlDataEngine& io_engine,
                                                        Vireo::SQLEngine::RURExtQueryExecutor& io_executor,
                                                        const std::string& in_sql, std::string& out_tree)
    {
        using namespace Vireo::SQLEngine;
        using Vireo::Support::SharedPtr;
        // Kept in a local because the materializer and the result set below both work on the
        // statement it holds.
        Vireo::TestSqlEngine::TestStatementBuild build = Vireo::TestSqlEngine::BuiltAndOptimized(io_engine, in_sql);
        Vireo::TestSqlEngine::TestETMaterializer materializer(io_executor.GetContext());
        SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
        // The dump is taken before any row is read, so out_tree is filled even when running the
        // query throws. A failure in the build or in the materializer leaves it as it was.
        out_tree = ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
        SharedPtr<ETQuery> query(statement->GetAsQuery());
        ETResultSet result(build.GetStatement()->GetAsQuery(), false, query);
        result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
        const Vireo::RUR::IColumns& columns = *result.GetSelectColumns();
        std::vector<std::string> rows;
        while (result.Move(Vireo::RUR::RUR_DIR_NEXT, 0))
        {
            std::string row;
            for (vireo_uint16 i = 0; i < columns.GetColumnCount(); ++i)
            {
                // Each cell gets a request of its own, typed by its column's metadata, so no null
                // flag or length carries over from the cell before.
                Vireo::Support::DataRequest request(*columns.GetColumn(i)->GetMetadata(), true);
                Vireo::Support::SqlData& data = *request.GetSqlData();
                data.SetNull(false);
                result.RetrieveData(i, &data, 0, -1);
                const vireo_int16 type = data.GetMetadata()->GetSqlType();
                const void* bytes = data.GetBuffer();
                // Null is tested first, so the typed reads below are not reached for a null cell.
                // A null gives a bare - while a VARCHAR holding that character gives it in quotes,
                // which keeps the two apart. The string is cut by its length, not by a terminator.
                std::string cell =
                    data.IsNull()           ? "-"
                    : (SQL_INTEGER == type) ? std::to_string(*static_cast<const vireo_int32*>(bytes))
                    : (SQL_BIGINT == type)  ? std::to_string(*static_cast<const vireo_int64*>(bytes))
                    : (SQL_VARCHAR == type) ? "'" + std::string(static_cast<const char*>(bytes), data.GetLength()) + "'"
                                            : AggrValueText(request);
                row += ((0 == i) ? "" : "|") + cell;
            }
            rows.push_back(row);
        }
        result.CloseCursor();
        // The order is that of the text, not of the numbers: 10|1 comes before 2|1, and expected
        // rows must be listed that way.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
}

#endif
