/*
 * Takes a one-column relation over a row table through open, full read, reset, second read and
 * close, checking rows and counters at each stage. The counters are not cleared in between, so
 * each expected number includes the earlier stages.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestSubqueryRelation.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    class TestSubqueryRelationTest : public ::testing::Test
    {
    protected:
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
    };
}

// The relation shows the one column the table holds there, and counts what
// a predicate would do to it when it runs the subquery twice.
TEST_F(TestSubqueryRelationTest, ReadsTheTablesColumnAndCountsOpenResetAndMoves)
{
    RowTablePtr t = MakeRowTableT();
    // Column 1 of the table becomes column 0 of the relation, which is how the cells are read
    // below.
    TestSubqueryRelation subquery(t, 1);
    EXPECT_EQ(1, subquery.GetColumnCount());
    EXPECT_EQ(1, subquery.GetColumns()->GetColumnCount());
    EXPECT_FALSE(subquery.IsOpen());

    subquery.Open(ETRelationalExpr::Context());
    EXPECT_TRUE(subquery.IsOpen());
    EXPECT_EQ((std::vector<std::string>{ "x", "y", "-" }), RemainingRows(subquery));
    EXPECT_EQ(1u, subquery.m_opens);
    EXPECT_EQ(0u, subquery.m_resets);
    // Three rows and the move that finds the end make 4.
    EXPECT_EQ(4u, subquery.m_moves);

    subquery.Reset();
    ASSERT_TRUE(subquery.Move(NEXT_ROW));
    EXPECT_EQ("x", CellText(subquery, 0));
    EXPECT_EQ((std::vector<std::string>{ "y", "-" }), RemainingRows(subquery));
    EXPECT_EQ(1u, subquery.m_opens);
    EXPECT_EQ(1u, subquery.m_resets);
    // The second pass adds another 4: one direct move, two for the remaining rows and one for the
    // end. The reset did not count as an open.
    EXPECT_EQ(8u, subquery.m_moves);

    subquery.Close();
    EXPECT_FALSE(subquery.IsOpen());
    EXPECT_EQ(1u, subquery.m_closes);
}
