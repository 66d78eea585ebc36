/*
 * Exercises the storage and the value nodes behind hash aggregation: the handle map allocator with
 * its limit listener, a wrapper that runs one aggregate over a single state, and the count of
 * rows. The allocator tests work on sizes and handles alone. The aggregate tests go through Reset,
 * Update and RetrieveData, and read the result from the buffer of a DataRequest.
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
#include "SQLEngine/Executor/TemporaryTable/ETHandleMapAllocator.h"
#include "SQLEngine/Executor/TemporaryTable/IAllocationListener.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using namespace EngineTestHelpers;

namespace
{
    // Raises the limit to what it is asked for, up to a ceiling.
    class CeilingListener : public IAllocationListener
    {
    public:
        CeilingListener(ETAllocator& in_allocator, vireo_uint64 in_ceiling) :
            m_allocator(in_allocator), m_ceiling(in_ceiling)
        {
        }

        // Receives the total the allocator would need, not the shortfall. Registering again with
        // that total raises the limit; a request above the ceiling is only recorded, so the limit
        // stays and the allocator throws.
        void IncreaseAllocationLimit(vireo_uint64 in_requested) override
        {
            m_requests.push_back(in_requested);
            if (in_requested <= m_ceiling)
            {
                m_allocator.SetAllocationListener(*this, in_requested);
            }
        }

        ETAllocator& m_allocator;
        vireo_uint64 m_ceiling;
        std::vector<vireo_uint64> m_requests;
    };
}

TEST(ETHandleMapAllocatorTest, HandlesAreNeverZeroAndFreeNeverThrows)
{
    ETHandleMapAllocator allocator;
    std::set<vireo_uint64> handles;
    // Size 0 is included because an empty allocation still needs a handle of its own.
    for (vireo_uint64 size : { 0u, 1u, 16u, 3u })
    {
        const vireo_uint64 handle = allocator.Create(size);
        EXPECT_NE(0u, handle);
        EXPECT_TRUE(handles.insert(handle).second) << "handed out twice";
        EXPECT_EQ(size, allocator.GetAllocationSize(handle));
    }
    // 0 + 1 + 16 + 3 = 20.
    EXPECT_EQ(20u, allocator.GetAllocatedSize());

    const vireo_uint64 handle = *handles.begin();
    allocator.Resize(handle, 40);
    EXPECT_EQ(40u, allocator.GetAllocationSize(handle));
    // The total grows by the full 40, so the lowest handle must be the zero-size allocation made
    // first. The test relies on handles that ascend.
    EXPECT_EQ(60u, allocator.GetAllocatedSize());

    EXPECT_NO_THROW(allocator.Free(0));
    // Far above the highest handle given out, so it names no allocation.
    EXPECT_NO_THROW(allocator.Free(*handles.rbegin() + 1000));
    allocator.Free(handle);
    EXPECT_NO_THROW(allocator.Free(handle));
    EXPECT_EQ(20u, allocator.GetAllocatedSize());
    // Freeing an unknown handle is ignored, but reading through one asserts.
    ExpectAssertion([&] { allocator.GetAllocation(handle); }, "m_allocations.end() != found");

    // A 64-bit size no process can hold is refused, not truncated.
    EXPECT_THROW(allocator.Create(std::numeric_limits<vireo_uint64>::max()), std::bad_alloc);
    EXPECT_EQ(20u, allocator.GetAllocatedSize());
}

// Past its limit the allocator asks its owner for more, and fails when the
// owner gives too little.
TEST(ETHandleMapAllocatorTest, ThePastLimitGoesToTheListener)
{
    ETHandleMapAllocator allocator;
    CeilingListener listener(allocator, 24);
    allocator.SetAllocationListener(listener, 10);
    const vireo_uint64 first = allocator.Create(8);
    EXPECT_TRUE(listener.m_requests.empty());
    // 8 + 8 = 16 passes the limit of 10 but not the ceiling of 24, so the listener raises the
    // limit and the call succeeds.
    allocator.Create(8);
    EXPECT_EQ((std::vector<vireo_uint64>{ 16 }), listener.m_requests);
    // Growing 8 to 20 adds 12 to the 16 in use. The 28 needed is above the ceiling, so the resize
    // is refused.
    EXPECT_THROW(allocator.Resize(first, 20), std::bad_alloc);
    EXPECT_EQ((std::vector<vireo_uint64>{ 16, 28 }), listener.m_requests);
    EXPECT_EQ(8u, allocator.GetAllocationSize(first)) << "a refused resize changes nothing";
    allocator.Clear();
    EXPECT_EQ(0u, allocator.GetAllocationCount());
}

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
    // From here held owns the wrapper. The raw pointer stays for the methods that belong to the
    // wrapper alone.
    SharedPtr<ETValueExpr> held(wrapper);
    EXPECT_EQ(wrapper, held->GetAsHashAggrFnWrapper());
    EXPECT_EQ(1u, wrapper->GetChildCount());
    EXPECT_EQ(operand.Get(), wrapper->GetChild(0));
    ExpectInvalidArgument([&] { wrapper->GetChild(1); });
    // The operand hangs on the wrapper, not on the function, so the function refuses the call
    // itself rather than the index.
    ExpectInvalidOperation([&] { wrapper->GetAggrFn().GetChild(0); }, "GetChild");
    EXPECT_EQ(0u, wrapper->GetAggrFn().GetChildCount());

    DataRequest result(*rows.GetColumn(0)->GetMetadata(), true);
    rows.Open(ETRelationalExpr::Context());
    wrapper->Open();
    wrapper->Reset();
    while (rows.Move(NEXT_ROW))
    {
        // The operand reads the row the relation stands on, so each Update must follow a
        // successful Move. The NULL row is skipped and the minimum of 5 and 3 is 3.
        wrapper->Update();
    }
    EXPECT_FALSE(wrapper->RetrieveData(result));
    ASSERT_FALSE(result.GetSqlData()->IsNull());
    EXPECT_EQ(3, *static_cast<const vireo_int32*>(result.GetSqlData()->GetBuffer()));

    // Close empties the state: the result over no rows.
    wrapper->Close();
    // The request is reused, so the null flag must be written anew over the 3 read before.
    wrapper->RetrieveData(result);
    EXPECT_TRUE(result.GetSqlData()->IsNull());
}

TEST(ETCountStarAggrFnTest, CountsUpdatesSinceReset)
{
    TestSqlDataEngine engine;
    LentDataFactory dataFactory;
    ETCountStarAggrFn count;
    DataRequest result(SQL_BIGINT, false);
    // This update comes before Reset and must not count: four updates, result 3.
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
