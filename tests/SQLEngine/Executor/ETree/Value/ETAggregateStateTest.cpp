/*
 * Drives two aggregates by hand and checks what they return. One test wraps a MIN over an integer
 * column in a value node and feeds it the rows of a scripted relation; the other counts bare
 * Update calls. In both, Reset comes before the updates that are meant to count, and RetrieveData
 * reads the state after them.
 */
#include <limits>
#include <new>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETAggregationTestSupport.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountStarAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using namespace EngineTestHelpers;

// Without groups a wrapper is a plain value node over a state of its own.
TEST(ETHashAggrFnWrapperTest, AValueNodeOverItsOwnState)
{
    TestSqlDataEngine engine;
    LentDataFactory dataFactory;
    ETRowsRelation rows({ TypedColumn("n", SQL_INTEGER) }, { { IntCell(5) }, { NullCell() }, { IntCell(3) } });
    SharedPtr<ETValueExpr> operand(new ETColumnRef(rows, 0, false));
    ETHashAggrFnWrapper* wrapper = new ETHashAggrFnWrapper(
        AutoPtr<ETHashAggregateFn>(new TestHashAggrFn(rows.GetColumn(0)->GetMetadata(), TestHashAggrFn::MIN_INTEGER)),
        operand);
    // held owns the node from here on; the raw pointer stays for calls that need the wrapper's own
    // type.
    SharedPtr<ETValueExpr> held(wrapper);
    EXPECT_EQ(wrapper, held->GetAsHashAggrFnWrapper());
    EXPECT_EQ(1u, wrapper->GetChildCount());
    EXPECT_EQ(operand.Get(), wrapper->GetChild(0));
    ExpectInvalidArgument([&] { wrapper->GetChild(1); });
    // The aggregate inside has no children, so index 0 is refused there, while the wrapper refuses
    // index 1, just past its single operand.
    ExpectInvalidOperation([&] { wrapper->GetAggrFn().GetChild(0); }, "GetChild");
    EXPECT_EQ(0u, wrapper->GetAggrFn().GetChildCount());

    DataRequest result(*rows.GetColumn(0)->GetMetadata(), true);
    rows.Open(ETRelationalExpr::Context());
    wrapper->Open();
    wrapper->Reset();
    // Update works on the row the relation stands on, so each call follows a Move. The rows 5,
    // NULL and 3 give 3: the NULL does not count as the least value.
    while (rows.Move(NEXT_ROW))
    {
        wrapper->Update();
    }
    EXPECT_FALSE(wrapper->RetrieveData(result));
    ASSERT_FALSE(result.GetSqlData()->IsNull());
    EXPECT_EQ(3, *static_cast<const vireo_int32*>(result.GetSqlData()->GetBuffer()));

    // Close empties the state: the result over no rows.
    wrapper->Close();
    wrapper->RetrieveData(result);
    EXPECT_TRUE(result.GetSqlData()->IsNull());
}

TEST(ETCountStarAggrFnTest, CountsUpdatesSinceReset)
{
    TestSqlDataEngine engine;
    LentDataFactory dataFactory;
    ETCountStarAggrFn count;
    DataRequest result(SQL_BIGINT, false);
    // An update ahead of the Reset: a count that survived it would end at 4, not 3.
    count.Update();
    count.Reset();
    for (int i = 0; i < 3; ++i)
    {
        count.Update();
    }
    EXPECT_FALSE(count.RetrieveData(result));
    EXPECT_FALSE(result.GetSqlData()->IsNull());
    EXPECT_EQ(3, *static_cast<const vireo_int64*>(result.GetSqlData()->GetBuffer()));
    EXPECT_EQ(ET_NT_COUNT_STAR_AGGR_FN, count.GetNodeType());
    ExpectInvalidOperation([&] { count.GetChild(0); }, "GetChild");
}
