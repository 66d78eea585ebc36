/*
 * Checks counts and extremes by running SQL over two small tables and comparing both the rows and
 * the operator names in the execution tree. The fixture's constructor fills the engine with T and
 * U, so each test starts from the same data. A test hands its query, one name to look for and the
 * sorted rows to ExpectRows, which runs the query once and checks both outputs. Nulls, empty input
 * and equal values written differently are the cases the data is laid out for.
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
    // MIN, MAX and the COUNT forms from SQL text to rows: parsed, built and
    // optimized by the harness engine, materialized by the test materializer
    // over the hash aggregates (COUNT(DISTINCT x) over the DISTINCT base in
    // the aggregation without groups), and read through the result set.
    // T(G INTEGER, X INTEGER, S VARCHAR(10)); U(X INTEGER, F DOUBLE,
    // S VARCHAR(5)).
    class ETSqlMinMaxCountTest : public ::testing::Test
    {
    protected:
        ETSqlMinMaxCountTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            TestColumnSpec text = TypedColumn("S", SQL_VARCHAR);
            text.m_length = 10;
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "T", { TypedColumn("G", SQL_INTEGER), TypedColumn("X", SQL_INTEGER), text },
                { { IntCell(1), IntCell(1), TextCell("b") },
                  { IntCell(1), NullCell(), TextCell("c") },
                  { IntCell(1), IntCell(2), TextCell("a") },
                  { IntCell(2), NullCell(), NullCell() } },
                false)));
            // The brace list above copied the column into T, so the same local can be given U's
            // length without changing T.
            text.m_length = 5;
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "U", { TypedColumn("X", SQL_INTEGER), TypedColumn("F", SQL_DOUBLE), text },
                { { IntCell(1), TextCell("0.0"), TextCell("ab") },
                  { IntCell(1), TextCell("-0.0"), TextCell("ab ") },
                  { IntCell(2), TextCell("3.0"), TextCell("AB") },
                  { IntCell(3), NullCell(), NullCell() },
                  { IntCell(3), NullCell(), NullCell() },
                  { NullCell(), NullCell(), NullCell() } },
                false)));
        }

        std::vector<std::string> SortedRows(const std::string& in_sql, std::string& out_tree)
        {
            return SortedAggregateRows(m_engine, m_executor, in_sql, out_tree);
        }

        void ExpectRows(const char* in_sql, const char* in_operator, const std::vector<std::string>& in_rows)
        {
            SCOPED_TRACE(in_sql);
            std::string tree;
            EXPECT_EQ(in_rows, SortedRows(in_sql, tree));
            // This is a plain substring search. ETAggregation does not occur inside
            // ETHashAggregation, so the two names tell the operators apart.
            EXPECT_NE(std::string::npos, tree.find(in_operator)) << tree;
        }

        // m_engine has to be declared before m_executor, since the constructor takes the engine's
        // context while initializing the executor. Destruction runs in reverse, so the executor
        // goes before the engine.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
    };
}

TEST_F(ETSqlMinMaxCountTest, GroupedCountsAndExtremes)
{
    // Group 1 has three rows with X of 1, null and 2, so COUNT(*) is 3 and COUNT(X) is 2. Group 2
    // has one row of nulls: it still counts as a row, but its extremes are null.
    ExpectRows("SELECT G, COUNT(*), COUNT(X), MIN(S), MAX(S) FROM T GROUP BY G", "ETHashAggregation",
               { "1|3|2|'a'|'c'", "2|1|0|-|-" });
    ExpectRows("SELECT G, MIN(X), MAX(X) FROM T GROUP BY G", "ETHashAggregation", { "1|1|2", "2|-|-" });
    // No row has G = 99, yet without GROUP BY an aggregation gives one row: counts of 0 and a null
    // maximum.
    ExpectRows("SELECT COUNT(*), COUNT(X), MAX(S) FROM T WHERE G = 99", "ETAggregation", { "0|0|-" });
}

TEST_F(ETSqlMinMaxCountTest, DistinctCountsThroughTheSortBasedAggregation)
{
    // X holds 1, 1, 2, 3, 3 and null, which makes 3 distinct values as null is not counted. F
    // holds 0.0, -0.0 and 3.0 besides nulls; the two zeros are one value, which makes 2.
    ExpectRows("SELECT COUNT(DISTINCT X), COUNT(DISTINCT F), COUNT(*) FROM U", "ETCountDistinctAggrFn",
               { "3|2|6" });
    // Over no rows a distinct count is 0, not null.
    ExpectRows("SELECT COUNT(DISTINCT X) FROM U WHERE X = 99", "ETCountDistinctAggrFn", { "0" });
}

// The sorted table's key comparator compares character keys by the column's
// collation: 'ab' and 'ab ' are one value.
TEST_F(ETSqlMinMaxCountTest, DistinctCharacterCountsUnderTheDefaultCollation)
{
    // 'AB' stays apart from 'ab', so S has 2 distinct values; a bytewise comparison would give 3.
    ExpectRows("SELECT COUNT(DISTINCT X), COUNT(DISTINCT F), COUNT(DISTINCT S), COUNT(*) FROM U",
               "ETCountDistinctAggrFn", { "3|2|2|6" });
}
