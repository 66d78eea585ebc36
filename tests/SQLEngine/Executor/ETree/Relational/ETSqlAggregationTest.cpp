#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"

#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace
{
    // The rows of a result, cells joined by "|": INTEGER and BIGINT in
    // decimal, characters as their bytes, NULL as "-".
    std::vector<std::string> ResultRows(Vireo::RUR::IResult& io_result)
    {
        const Vireo::RUR::IColumns& columns = *io_result.GetSelectColumns();
        std::vector<std::string> rows;
        while (io_result.Move(Vireo::RUR::RUR_DIR_NEXT, 0))
        {
            std::string row;
            for (vireo_uint16 i = 0; i < columns.GetColumnCount(); ++i)
            {
                AutoPtr<Vireo::Support::SqlData> data(
                    Vireo::Support::SqlDataFactory().CreateNewSqlData(*columns.GetColumn(i)->GetMetadata()));
                io_result.RetrieveData(i, data.Get(), 0, -1);
                std::string cell(static_cast<const char*>(data->GetBuffer()), data->GetLength());
                if (data->IsNull())
                {
                    cell = "-";
                }
                else if (SQL_INTEGER == data->GetMetadata()->GetSqlType())
                {
                    cell = std::to_string(*static_cast<const vireo_int32*>(data->GetBuffer()));
                }
                else if (SQL_BIGINT == data->GetMetadata()->GetSqlType())
                {
                    cell = std::to_string(*static_cast<const vireo_int64*>(data->GetBuffer()));
                }
                row += ((0 == i) ? "" : "|") + cell;
            }
            rows.push_back(row);
        }
        return rows;
    }

    // DISTINCT and GROUP BY with COUNT(*) from SQL text to rows through the
    // execution tree, over the harness's t(a, b) = (1,'x'), (2,'y'), (3,NULL)
    // and u(a, c) = (1,1), (1,2), (4,1).
    class ETSqlAggregationTest : public ::testing::Test
    {
    protected:
        ETSqlAggregationTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            m_engine.AddTable(MakeRowTableT());
            m_engine.AddTable(MakeRowTableU());
        }

        // The rows, sorted: the hash aggregation's order is its own.
        std::vector<std::string> SortedRows(const std::string& in_sql, std::string& out_tree)
        {
            TestStatementBuild build = BuiltAndOptimized(m_engine, in_sql);
            TestETMaterializer materializer(m_executor.GetContext());
            SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
            out_tree = ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
            SharedPtr<ETQuery> query(statement->GetAsQuery());
            ETResultSet result(build.GetStatement()->GetAsQuery(), false, query);
            result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            std::vector<std::string> rows = ResultRows(result);
            result.CloseCursor();
            std::sort(rows.begin(), rows.end());
            return rows;
        }

        TestSqlDataEngine m_engine;
        EngineTestHelpers::LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
    };
}

TEST_F(ETSqlAggregationTest, DistinctAndGroupingComputedByTheEngine)
{
    const struct
    {
        const char* m_sql;
        std::vector<std::string> m_rows;
    } queries[] = {
        { "SELECT a, COUNT(*) FROM u GROUP BY a", { "1|2", "4|1" } },
        { "SELECT c, COUNT(*) FROM u GROUP BY c", { "1|2", "2|1" } },
        { "SELECT DISTINCT a FROM u", { "1", "4" } },
        { "SELECT DISTINCT b FROM t", { "-", "x", "y" } },
        { "SELECT DISTINCT a, c FROM u", { "1|1", "1|2", "4|1" } },
    };
    for (const auto& query : queries)
    {
        SCOPED_TRACE(query.m_sql);
        std::string tree;
        EXPECT_EQ(query.m_rows, SortedRows(query.m_sql, tree));
        const bool isDistinct = std::string::npos != std::string(query.m_sql).find("DISTINCT");
        EXPECT_NE(std::string::npos, tree.find(isDistinct ? "ETDistinctMove\n        ETSort" : "ETHashAggregation"))
            << tree;
    }
}
