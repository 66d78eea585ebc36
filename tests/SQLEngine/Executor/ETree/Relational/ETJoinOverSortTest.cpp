/*
 * Joins a two-row left table to a sort over a three-row table and checks that the sort's rows are
 * read from the first again for each left row. The table under the sort keeps a journal of its
 * calls, and the test empties it between Open and the row loop, so what stands there afterwards
 * was caused by fetching rows alone.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using namespace EngineTestHelpers;

namespace
{
    class ETJoinOverSortTest : public ETSortFixture
    {
    };

    RowTablePtr KeyTable(const std::string& in_name, const std::vector<vireo_int32>& in_keys)
    {
        std::vector<std::vector<TestCell>> rows;
        for (vireo_int32 key : in_keys)
        {
            rows.push_back({ IntCell(key) });
        }
        return RowTablePtr(new TestRowTable(in_name, { TypedColumn("k", SQL_INTEGER) }, rows, false));
    }
}

// The right input of a join is reset for every left row; a sort there that
// is not to sort again must deliver its rows from the first once more.
TEST_F(ETJoinOverSortTest, AnInnerJoinOverASortSeesEverySortedRowForEveryLeftRow)
{
    RowTablePtr left = KeyTable("l", { 10, 20 });
    RowTablePtr sorted = KeyTable("s", { 3, 1, 2 });
    AutoPtr<ETRelationalExpr> sort(Sort(AutoPtr<ETRelationalExpr>(new ETTable(SharedPtr<RURExtResultSet>(sorted.Get()), false)),
                                        { TypedColumn("k", SQL_INTEGER) }, { { 0, true } })
                                       .Relinquish());
    // The join takes over the sort below, so a plain pointer is kept for the row count; it is good
    // while the join lives.
    ETSort* sortNode = static_cast<ETSort*>(sort.Get());
    ETInnerJoin join(AutoPtr<ETRelationalExpr>(new ETTable(SharedPtr<RURExtResultSet>(left.Get()), false)),
                     std::move(sort), AutoPtr<ETBooleanExpr>(new TestETBoolean([] { return ET_TRUE; })));
    join.Open(ETRelationalExpr::Context());
    sorted->m_calls.clear();
    // The keys 3, 1, 2 come out as 1, 2, 3 under 10 and again under 20. A sort left at its end
    // after the first pass would give no rows for 20.
    EXPECT_EQ((std::vector<std::string>{ "10|1", "10|2", "10|3", "20|1", "20|2", "20|3" }), RemainingRows(join));
    EXPECT_TRUE(sorted->m_calls.empty()) << "the sorted input is not read again";
    vireo_uint64 count = 0;
    EXPECT_TRUE(sortNode->GetRowCount(count));
    EXPECT_EQ(3u, count);
    join.Close();
}
