/*
 * Checks variances, interval sums and DISTINCT aggregates from SQL text to rows, with the table's
 * rows in several orders. The parameterized test builds a new engine for each statement, runs it
 * and compares either the rows or the text of the raised error, then looks for the operator in the
 * tree. A separate test aggregates thousands of random groups and recomputes each variance from
 * integer sums gathered while the rows are generated.
 */
#include <algorithm>
#include <cstdlib>
#include <random>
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

namespace
{
    // An engine of its own over agg(g INTEGER, x INTEGER, n DECIMAL(5,2),
    // iv INTERVAL DAY(2) TO SECOND(2)), its rows in an order of the seed: a
    // statement that fails leaves its scan of the table behind.
    struct VarSumEngine
    {
        explicit VarSumEngine(unsigned int in_seed) :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            std::vector<TestColumnSpec> columns = { TypedColumn("g", SQL_INTEGER), TypedColumn("x", SQL_INTEGER),
                                                    AggrColumn(SQL_DECIMAL, false, 2, 5, 2),
                                                    AggrColumn(SQL_INTERVAL_DAY_TO_SECOND, false, 2, 2) };
            columns[2].m_name = "n";
            columns[3].m_name = "iv";
            // Group 1 has a repeated value in x and n, so plain and DISTINCT results differ. Group
            // 2 has a single non-NULL x, where VAR is NULL and VAR_POP is 0, and two intervals
            // whose sum of 110 days needs three leading digits while iv has two.
            std::vector<std::vector<TestCell>> rows = {
                { IntCell(1), IntCell(1), TextCell("1.00"), TextCell("0 00:00:01.50") },
                { IntCell(1), IntCell(2), TextCell("2.00"), TextCell("-0 00:00:02.25") },
                { IntCell(1), IntCell(2), TextCell("2.00"), NullCell() },
                { IntCell(1), IntCell(3), TextCell("4.00"), NullCell() },
                { IntCell(1), NullCell(), NullCell(), NullCell() },
                { IntCell(2), IntCell(5), TextCell("5.00"), TextCell("60 00:00:00.00") },
                { IntCell(2), NullCell(), NullCell(), TextCell("50 00:00:00.00") },
            };
            // Seed 0 keeps the rows as written; any other seed gives a repeatable shuffle.
            if (0 != in_seed)
            {
                std::mt19937 random(in_seed);
                std::shuffle(rows.begin(), rows.end(), random);
            }
            m_engine.AddTable(RowTablePtr(new TestRowTable("agg", columns, rows, false)));
        }

        // The rows, or the error the statement raised.
        std::vector<std::string> Rows(const std::string& in_sql, std::string& out_tree)
        {
            // An error becomes the single row of the result, so the cases can list expected errors
            // in the same way as expected rows.
            try
            {
                return SortedAggregateRows(m_engine, m_executor, in_sql, out_tree);
            }
            catch (const Vireo::Support::ErrorException& e)
            {
                return { AggrErrorText(e) };
            }
        }

        // The executor is constructed from this engine's context, so the engine has to stay
        // declared first.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
    };

    // The seed of the rows' order.
    class ETSqlVarSumTest : public ::testing::TestWithParam<unsigned int>
    {
    };
}

TEST_P(ETSqlVarSumTest, VarianceSumsAndDistinctAggregatesToRows)
{
    const std::string twoThirds = AggrDoubleText(0.6666666666666666);
    // In group 1, x is 1, 2, 2, 3 with squared deviations adding up to 2: VAR is 2/3 and VAR_POP
    // 2/4. Distinct 1, 2, 3 give 2/2 and 2/3. For n the values 1, 2, 2, 4 give 25 - 81/4 = 4.75,
    // so 4.75/3 = 1.58333 and 4.75/4 = 1.1875; distinct 1, 2, 4 give 4.66667/3 = 1.55556. The
    // intervals 1.50 s and -2.25 s add up to -0.75 s.
    const struct
    {
        const char* m_sql;
        const char* m_operator;
        std::vector<std::string> m_rows;
    } queries[] = {
        { "SELECT g, VAR(x), VAR_POP(x) FROM agg GROUP BY g", "ETHashAggregation",
          { "1|" + twoThirds + "|" + AggrDoubleText(0.5), "2|-|" + AggrDoubleText(0.0) } },
        { "SELECT g, SUM(DISTINCT x), VAR(DISTINCT x), VAR_POP(DISTINCT x) FROM agg GROUP BY g", "ETAggregation",
          { "1|" + AggrDoubleText(6.0) + "|" + AggrDoubleText(1.0) + "|" + twoThirds,
            "2|" + AggrDoubleText(5.0) + "|-|" + AggrDoubleText(0.0) } },
        // DECIMAL(38, 13): the scale of the division rule.
        { "SELECT g, VAR(n), VAR_POP(DISTINCT n) FROM agg GROUP BY g", "ETAggregation",
          { "1|1.5833333333333 s13|1.5555555555556 s13", "2|-|0.0000000000000 s13" } },
        { "SELECT g, VAR_POP(n) FROM agg GROUP BY g", "ETHashAggregation",
          { "1|1.1875000000000 s13", "2|0.0000000000000 s13" } },
        { "SELECT SUM(iv) FROM agg WHERE g = 1", "ETAggregation", { "-0 00:00:00.75" } },
        { "SELECT SUM(iv) FROM agg WHERE g = 2", "ETAggregation", { "error 22015 LeadingPrecisionExceeded(2)" } },
        { "SELECT g, SUM(iv) FROM agg GROUP BY g", "", { "error 22015 LeadingPrecisionExceeded(2)" } },
        { "SELECT g, SUM(iv) FROM agg WHERE g = 1 GROUP BY g", "ETHashAggregation", { "1|-0 00:00:00.75" } },
        { "SELECT SUM(DISTINCT iv) FROM agg WHERE g = 1", "ETAggregation", { "-0 00:00:00.75" } },
        { "SELECT SUM(DISTINCT iv) FROM agg WHERE g = 2", "ETAggregation",
          { "error 22015 LeadingPrecisionExceeded(2)" } },
        { "SELECT VAR(x), VAR_POP(DISTINCT x), COUNT(*) FROM agg WHERE g = 3", "ETAggregation", { "-|-|0" } },
    };
    for (const auto& query : queries)
    {
        SCOPED_TRACE(query.m_sql);
        // Built inside the loop so that a statement which fails cannot affect the next one.
        VarSumEngine engine(GetParam());
        std::string tree;
        EXPECT_EQ(query.m_rows, engine.Rows(query.m_sql, tree));
        // An empty operator name is found in any string, so the grouped interval sum that fails
        // makes no demand on the tree. The other failing statements do name an operator, so their
        // tree text must be stored before the error leaves the helper.
        EXPECT_NE(std::string::npos, tree.find(query.m_operator)) << tree;
    }
}

// The same values whatever the order of the rows.
INSTANTIATE_TEST_SUITE_P(RowOrders, ETSqlVarSumTest, ::testing::Values(0u, 1u, 2u, 3u));

// Many groups through the real hash-aggregation store, each group's state
// started as a byte copy and kept inline: every group's variance as its
// exact sums give it.
TEST(ETSqlVarSumManyGroupsTest, EveryGroupOfTheStoreHasItsOwnVariance)
{
    TestSqlDataEngine engine;
    LentDataFactory dataFactory;
    RURExtQueryExecutor executor(AutoPtr<AEStatements>(new AEStatements()),
                                 SharedPtr<RURExtDataEngineContext>(&engine.GetContext()), nullptr);
    const int groups = 5000;
    // The seed is fixed, but the distribution's results may differ between standard libraries.
    // That does no harm, as the expectations are computed from the same generated rows.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(-1000, 1000);
    std::vector<long long> counts(groups), sums(groups), squares(groups);
    std::vector<std::vector<TestCell>> rows;
    for (int i = 0; i < 4 * groups; ++i)
    {
        const int g = static_cast<int>(random() % groups);
        const int x = value(random);
        rows.push_back({ IntCell(g), IntCell(x) });
        ++counts[g];
        sums[g] += x;
        squares[g] += static_cast<long long>(x) * x;
    }
    engine.AddTable(RowTablePtr(
        new TestRowTable("many", { TypedColumn("g", SQL_INTEGER), TypedColumn("x", SQL_INTEGER) }, rows, false)));
    std::string tree;
    const std::vector<std::string> delivered =
        SortedAggregateRows(engine, executor, "SELECT g, VAR_POP(x), COUNT(*) FROM many GROUP BY g", tree);
    EXPECT_NE(std::string::npos, tree.find("ETHashAggregation")) << tree;
    int seen = 0;
    for (const std::string& row : delivered)
    {
        // A row reads "g|variance|count"; the two separators cut it into its three parts.
        const size_t first = row.find('|');
        const size_t second = row.find('|', first + 1);
        const int g = std::stoi(row.substr(0, first));
        const double variance = std::strtod(row.substr(first + 1, second - first - 1).c_str(), nullptr);
        ASSERT_EQ(std::to_string(counts[g]), row.substr(second + 1)) << row;
        const double n = static_cast<double>(counts[g]);
        // Population variance as (n * sum of squares - square of the sum) / n^2. The subtraction
        // is done in integers, so nothing is lost to rounding before the division. For the values
        // 1 and 3: (2 * 10 - 16) / 4 = 1.
        const double expected = static_cast<double>(counts[g] * squares[g] - sums[g] * sums[g]) / (n * n);
        // The tolerance grows with the expected value and stays at 1e-9 or more, so a variance of
        // zero can still be compared.
        EXPECT_NEAR(expected, variance, 1e-9 * (1.0 + expected)) << row;
        ++seen;
    }
    // The random draw may miss some group numbers, and those give no row. The delivered rows are
    // therefore counted against the groups that received at least one.
    int nonEmpty = 0;
    for (long long count : counts)
    {
        nonEmpty += (0 != count) ? 1 : 0;
    }
    EXPECT_EQ(nonEmpty, seen);
}
