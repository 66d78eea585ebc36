/*
 * Sends SUM and AVG statements as SQL text through the engine and compares the rows, rendered as
 * text, with literal expectations. The fixture fills one small table in its constructor and hands
 * its engine and executor to a shared helper, which returns the rows and the text of the executed
 * tree. The test walks a list of cases and checks two things for each: the rows, and that the tree
 * names the expected aggregation operator.
 */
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
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSqlAggregateRows.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace
{
    // SUM and AVG from SQL text to rows: parsed, built and optimized by the
    // harness engine, materialized by the test materializer over the hash
    // aggregates, and read through the result set. T(G INTEGER, X INTEGER,
    // D DECIMAL(7,2), I INTERVAL DAY(4) TO HOUR).
    class ETSqlSumAvgTest : public ::testing::Test
    {
    protected:
        ETSqlSumAvgTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            const std::vector<TestColumnSpec> columns = {
                TypedColumn("G", SQL_INTEGER), TypedColumn("X", SQL_INTEGER),
                AggrColumn(SQL_DECIMAL, false, 2, 7, 2), AggrColumn(SQL_INTERVAL_DAY_TO_HOUR, false, 4) };
            // The specs made by AggrColumn get their names here, in a copy that can be changed,
            // because the statements refer to these columns as D and I.
            std::vector<TestColumnSpec> named = columns;
            named[2].m_name = "D";
            named[3].m_name = "I";
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "T", named,
                { { IntCell(1), IntCell(1), TextCell("1.50"), TextCell("1 20") },
                  { IntCell(2), IntCell(7), TextCell("-3.25"), TextCell("0 05") },
                  { IntCell(1), NullCell(), TextCell("2.25"), NullCell() },
                  { IntCell(3), NullCell(), NullCell(), NullCell() },
                  { IntCell(1), IntCell(2), TextCell("0.01"), TextCell("-2 00") },
                  { IntCell(2), IntCell(8), NullCell(), TextCell("3 01") } },
                false)));
        }

        std::vector<std::string> SortedRows(const std::string& in_sql, std::string& out_tree)
        {
            return SortedAggregateRows(m_engine, m_executor, in_sql, out_tree);
        }

        // Declared before m_executor because the executor is built from this engine's context and
        // members are initialized in the order of declaration.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
    };
}

TEST_F(ETSqlSumAvgTest, GroupedAndScalarSumsAndAverages)
{
    // NULLs are left out of sums and divisors. Group 1 has X 1 and 2, so 3 and 1.5; D 1.50 + 2.25
    // + 0.01 = 3.76, over 3 gives 1.2533333333333; I 44 h - 48 h = -4 h, over 2 gives -2 h, shown
    // as "-0 02". Group 3 holds only NULLs, and no row has G = 99, so both give "-".
    const struct
    {
        const char* m_sql;
        const char* m_operator;
        std::vector<std::string> m_rows;
    } queries[] = {
        { "SELECT G, SUM(X), AVG(X), SUM(D), AVG(D), AVG(I) FROM T GROUP BY G",
          "ETHashAggregation",
          { "1|" + AggrDoubleText(3.0) + "|" + AggrDoubleText(1.5) + "|3.76 s2|1.2533333333333 s13|-0 02",
            "2|" + AggrDoubleText(15.0) + "|" + AggrDoubleText(7.5) + "|-3.25 s2|-3.2500000000000 s13|1 15",
            "3|-|-|-|-|-" } },
        { "SELECT SUM(X), AVG(D) FROM T WHERE G = 99", "ETAggregation", { "-|-" } },
        { "SELECT SUM(X), AVG(D), SUM(I), COUNT(*) FROM T", "ETAggregation",
          { AggrDoubleText(18.0) + "|.1275000000000 s13|3 02|6" } },
    };
    for (const auto& query : queries)
    {
        SCOPED_TRACE(query.m_sql);
        std::string tree;
        EXPECT_EQ(query.m_rows, SortedRows(query.m_sql, tree));
        // Neither operator name contains the other, so this search tells them apart. It has to
        // follow the row check, which fills the tree.
        EXPECT_NE(std::string::npos, tree.find(query.m_operator)) << tree;
    }
}
