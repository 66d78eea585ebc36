/*
 * Runs a table of queries over small data sets and compares the rows, and for some queries the
 * operator names in the execution tree, with worked results. StdDevTables describes the data, the
 * fixture's constructor loads all of it into the engine, and the single test walks the queries
 * through Rows. Most data sets exist for one edge: a single value, only nulls, infinities,
 * duplicates or totals too large for a narrow field. Results are compared as text, so expected
 * doubles go through AggrDoubleText while decimals and intervals are written out.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSqlAggregateRows.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

// STDDEV, STDDEV_POP, AVG DISTINCT and STDDEV DISTINCT from SQL text to
// rows: the test materializer builds every aggregate through the hash and
// the sort-based aggregate factories.
namespace
{
    // One table as plain data. The cells of a row stand in the order of m_columns, and a cell may
    // be null in any column type.
    struct StdDevTable
    {
        std::string m_name;
        std::vector<TestColumnSpec> m_columns;
        std::vector<std::vector<TestCell>> m_rows;
    };

    // Wraps AggrColumn and adds the name that the SQL text refers to. The callers use in_leading
    // for the VARCHAR columns' 10 and 5 as well as for the intervals' 2 and 9, and a DECIMAL
    // column has to pass it explicitly to reach precision and scale.
    TestColumnSpec StdDevColumn(const char* in_name, vireo_int16 in_type, vireo_uint64 in_leading = 2,
                                vireo_int16 in_precision = -1, vireo_int16 in_scale = -1)
    {
        TestColumnSpec column = AggrColumn(in_type, false, in_leading, in_precision, in_scale);
        column.m_name = in_name;
        return column;
    }

    // T, U and W of the grouped and distinct queries, and one table a
    // worked value.
    std::vector<StdDevTable> StdDevTables()
    {
        // One null cell serves all the tables, as the initializer lists copy it.
        const TestCell null = NullCell();
        return {
            { "T",
              { StdDevColumn("G", SQL_INTEGER), StdDevColumn("X", SQL_INTEGER),
                StdDevColumn("D", SQL_DECIMAL, 2, 10, 2), StdDevColumn("S", SQL_VARCHAR, 10) },
              { { IntCell(1), IntCell(1), TextCell("1.50"), TextCell("b") },
                { IntCell(1), null, TextCell("2.25"), TextCell("c") },
                { IntCell(1), IntCell(2), null, TextCell("a") },
                { IntCell(2), null, null, null } } },
            { "U",
              { StdDevColumn("X", SQL_INTEGER), StdDevColumn("F", SQL_DOUBLE), StdDevColumn("S", SQL_VARCHAR, 5) },
              { { IntCell(1), TextCell("0.0"), TextCell("ab") },
                { IntCell(1), TextCell("-0.0"), TextCell("ab ") },
                { IntCell(2), TextCell("3.0"), TextCell("AB") },
                { IntCell(3), null, null },
                { IntCell(3), null, null },
                { null, null, null } } },
            { "W",
              { StdDevColumn("X", SQL_INTEGER) },
              { { IntCell(2) }, { IntCell(4) }, { IntCell(4) }, { IntCell(4) }, { IntCell(5) }, { IntCell(5) },
                { IntCell(7) }, { IntCell(9) } } },
            { "R", { StdDevColumn("X", SQL_INTEGER) }, { { IntCell(3) }, { null }, { IntCell(5) } } },
            { "I112", { StdDevColumn("X", SQL_INTEGER) }, { { IntCell(1) }, { IntCell(1) }, { IntCell(2) } } },
            { "I1N1", { StdDevColumn("X", SQL_INTEGER) }, { { IntCell(1) }, { null }, { IntCell(1) } } },
            { "I11233",
              { StdDevColumn("X", SQL_INTEGER) },
              { { IntCell(1) }, { IntCell(1) }, { IntCell(2) }, { IntCell(3) }, { IntCell(3) } } },
            { "I555", { StdDevColumn("X", SQL_INTEGER) }, { { IntCell(5) }, { IntCell(5) }, { IntCell(5) } } },
            { "NULLS", { StdDevColumn("X", SQL_INTEGER) }, { { null }, { null } } },
            { "FINF", { StdDevColumn("F", SQL_DOUBLE) }, { { TextCell("1.0") }, { TextCell("inf") } } },
            { "FNAN", { StdDevColumn("F", SQL_DOUBLE) }, { { TextCell("nan") }, { TextCell("1.0") } } },
            { "N12", { StdDevColumn("N", SQL_DECIMAL, 2, 10, 0) }, { { TextCell("1") }, { TextCell("2") } } },
            { "N123",
              { StdDevColumn("N", SQL_DECIMAL, 2, 10, 0) },
              { { TextCell("1") }, { TextCell("2") }, { TextCell("3") } } },
            { "N1223",
              { StdDevColumn("N", SQL_DECIMAL, 2, 10, 0) },
              { { TextCell("1") }, { TextCell("2") }, { TextCell("2") }, { TextCell("3") } } },
            { "N777",
              { StdDevColumn("N", SQL_DECIMAL, 2, 10, 0) },
              { { TextCell("7") }, { TextCell("7") }, { TextCell("7") } } },
            { "DH",
              { StdDevColumn("I", SQL_INTERVAL_DAY_TO_HOUR, 2) },
              { { TextCell("1 00") }, { TextCell("1 00") }, { TextCell("2 00") } } },
            // Distinct totals beyond the interval's 32-bit leading field.
            { "DHWIDE",
              { StdDevColumn("I", SQL_INTERVAL_DAY_TO_HOUR, 9) },
              { { TextCell("600000000 00") }, { TextCell("600000001 00") }, { TextCell("600000002 00") },
                { TextCell("600000003 00") }, { TextCell("600000004 00") }, { TextCell("600000005 00") },
                { TextCell("600000006 00") }, { TextCell("600000007 00") }, { TextCell("600000007 00") } } },
            { "SEC",
              { StdDevColumn("I", SQL_INTERVAL_SECOND, 2, 6) },
              { { TextCell("1.500000") }, { TextCell("1.500000") }, { TextCell("2.000000") } } },
        };
    }

    class ETSqlStdDevAvgDistinctTest : public ::testing::Test
    {
    protected:
        ETSqlStdDevAvgDistinctTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            // All tables are loaded for each test, so a query can name any of them; a new data set
            // needs only an entry in StdDevTables.
            for (const StdDevTable& table : StdDevTables())
            {
                m_engine.AddTable(RowTablePtr(new TestRowTable(table.m_name, table.m_columns, table.m_rows, false)));
            }
        }

        // An ErrorException from any stage becomes a single row holding its text. A failing query
        // then shows up as a mismatch of rows and the loop goes on to the next one. The tree is
        // filled only if the error came after the dump was taken; other exception types pass
        // through.
        std::vector<std::string> Rows(const std::string& in_sql, std::string& out_tree)
        {
            try
            {
                return SortedAggregateRows(m_engine, m_executor, in_sql, out_tree);
            }
            catch (const Vireo::Support::ErrorException& e)
            {
                return { AggrErrorText(e) };
            }
        }

        // The executor is built from the context of m_engine, so the engine has to stay declared
        // above it and is destroyed after it.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
    };

    // One case: the statement and what it must give. An empty m_nodes means that only the rows are
    // checked.
    struct StdDevQuery
    {
        std::string m_sql;
        // Listed in the text order that SortedAggregateRows returns, with cells joined by a bar
        // and a null written as a bare -.
        std::vector<std::string> m_rows;
        // Log strings the execution tree's dump holds.
        std::vector<std::string> m_nodes;
    };
}

TEST_F(ETSqlStdDevAvgDistinctTest, EveryAggregateKindComesThroughTheFactoriesToRows)
{
    // The population deviation of 1, 2, 3: the mean is 2, the squared distances add up to 2, and 2
    // / 3 goes under the root. U and I11233 both reduce to these three values once duplicates and
    // nulls are dropped.
    const std::string rootTwoThirds = AggrDoubleText(std::sqrt(2.0 / 3.0));
    // The sample deviation of 1, 2, 3 divides the same 2 by 3 - 1, which gives 1. In R the null is
    // skipped, leaving 3 and 5 with squared distances of 2 in all: the population form is the root
    // of 2 / 2, the sample form the root of 2 / 1.
    const std::string one = AggrDoubleText(1.0);
    // W has 8 values with a sum of 40 and a mean of 5. Their squared distances are 9, 1, 1, 1, 0,
    // 0, 4 and 16, or 32 in all, so the population form is the root of 32 / 8 and the sample form
    // the root of 32 / 7. In U the plain average is 10 / 5 and the distinct one 6 / 3, both 2;
    // I112 is the set that separates them, with 3 / 2 against 4 / 3.
    const std::string two = AggrDoubleText(2.0);
    // Equal values have no spread, so 5, 5, 5 gives 0 in both plain forms. DISTINCT leaves a
    // single 5, for which the sample form would divide by 1 - 1 and is null instead, while the
    // population form stays 0. The rows of U with X = 1 behave alike, since 0.0 and -0.0 are one
    // distinct value.
    const std::string zero = AggrDoubleText(0.0);
    // Interval averages carry the remainder into the smaller field: DH has the distinct values 1
    // and 2 days, and 72 hours / 2 is 36 hours, or 1 12. DHWIDE has 8 distinct values adding up to
    // 4800000028 days, more than 32 bits hold, and their mean of 600000003.5 days is 600000003 12.
    // For decimals the number after s agrees with the digits after the point, so a zero deviation
    // comes out as 0 s0 and not with 11 digits.
    const std::vector<StdDevQuery> queries = {
        { "SELECT G, COUNT(*), COUNT(X), SUM(X), AVG(X), SUM(D), MIN(S), MAX(S) FROM T GROUP BY G",
          { "1|3|2|" + AggrDoubleText(3.0) + "|" + AggrDoubleText(1.5) + "|3.75 s2|'a'|'c'", "2|1|0|-|-|-|-|-" },
          { "ETHashAggregation" } },
        { "SELECT COUNT(*), COUNT(X), SUM(X), AVG(X), MIN(X), MAX(S), STDDEV(X), STDDEV_POP(X) FROM T WHERE G = 99",
          { "0|0|-|-|-|-|-|-" },
          { "ETStdDevtAggrFn - Sample", "ETStdDevAggrFn - Population" } },
        { "SELECT COUNT(DISTINCT X), AVG(DISTINCT X), SUM(DISTINCT X), STDDEV(DISTINCT X), STDDEV_POP(DISTINCT X), "
          "AVG(X), AVG(DISTINCT F), COUNT(DISTINCT S) FROM U",
          { "3|" + two + "|" + AggrDoubleText(6.0) + "|" + one + "|" + rootTwoThirds + "|" + two + "|" +
            AggrDoubleText(1.5) + "|2" },
          { "ETAvgDistinctAggrFn", "ETStdDevDistinctAggrFn - Sample", "ETStdDevDistinctAggrFn - Population" } },
        { "SELECT STDDEV_POP(X), STDDEV(X) FROM W", { two + "|" + AggrDoubleText(std::sqrt(32.0 / 7.0)) }, {} },
        // The same through the hash aggregation's store.
        { "SELECT X, STDDEV_POP(X), STDDEV(X) FROM W WHERE X = 4 GROUP BY X", { "4|" + zero + "|" + zero }, {} },
        { "SELECT STDDEV(X), STDDEV_POP(X) FROM W WHERE X = 9", { "-|" + zero }, {} },
        { "SELECT STDDEV(X), STDDEV_POP(X) FROM R", { AggrDoubleText(std::sqrt(2.0)) + "|" + one }, {} },
        { "SELECT STDDEV(X), STDDEV_POP(X) FROM NULLS", { "-|-" }, {} },
        { "SELECT STDDEV(F), STDDEV_POP(F) FROM FINF", { "nan|nan" }, {} },
        // DECIMAL(38, 11).
        { "SELECT STDDEV(N) FROM N12", { ".70710678119 s11" }, {} },
        { "SELECT STDDEV(N) FROM N123", { "1.00000000000 s11" }, {} },
        { "SELECT STDDEV(N), STDDEV_POP(N) FROM N777", { "0 s0|0 s0" }, {} },
        { "SELECT AVG(DISTINCT X), AVG(X) FROM I112", { AggrDoubleText(1.5) + "|" + AggrDoubleText(4.0 / 3.0) }, {} },
        { "SELECT AVG(DISTINCT X) FROM I1N1", { one }, {} },
        { "SELECT AVG(DISTINCT X), STDDEV(DISTINCT X), STDDEV_POP(DISTINCT X) FROM NULLS", { "-|-|-" }, {} },
        { "SELECT AVG(DISTINCT F) FROM FNAN", { "nan" }, {} },
        { "SELECT AVG(DISTINCT I) FROM DH", { "1 12" }, { "ETAvgDistinctAggrFn" } },
        { "SELECT AVG(DISTINCT I) FROM DHWIDE", { "600000003 12" }, {} },
        { "SELECT AVG(DISTINCT I) FROM SEC", { "1.750000" }, { "ETAvgDistinctIntervalSecondAggrFn" } },
        { "SELECT STDDEV(DISTINCT X), STDDEV_POP(DISTINCT X) FROM I11233", { one + "|" + rootTwoThirds }, {} },
        { "SELECT STDDEV(DISTINCT X), STDDEV_POP(DISTINCT X), STDDEV(X) FROM I555", { "-|" + zero + "|" + zero }, {} },
        { "SELECT STDDEV(DISTINCT F) FROM U WHERE X = 1", { "-" }, {} },
        { "SELECT STDDEV(DISTINCT N) FROM N1223", { "1.00000000000 s11" }, { "ETStdDevDistinctExactNumAggrFn - Sample" } },
        { "SELECT STDDEV_POP(DISTINCT N) FROM N777", { "0 s0" }, { "ETStdDevDistinctExactNumAggrFn - Population" } },
        // Grouped DISTINCT aggregates take the sort-based aggregation.
        { "SELECT G, AVG(DISTINCT X), STDDEV_POP(DISTINCT X) FROM T GROUP BY G",
          { "1|" + AggrDoubleText(1.5) + "|" + AggrDoubleText(0.5), "2|-|-" },
          { "ETAggregation" } },
    };
    // The checks are EXPECT forms, so one wrong query does not hide the results of those after it,
    // and the trace names the statement that failed.
    for (const StdDevQuery& query : queries)
    {
        SCOPED_TRACE(query.m_sql);
        std::string tree;
        EXPECT_EQ(query.m_rows, Rows(query.m_sql, tree));
        // Each name is searched for separately, so neither the order of the nodes nor their number
        // matters.
        for (const std::string& node : query.m_nodes)
        {
            EXPECT_NE(std::string::npos, tree.find(node)) << node << " in " << tree;
        }
    }
}
