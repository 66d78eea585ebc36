#include <gtest/gtest.h>

#include "RUR/MemoryTestHelpers.h"
#include "SQLEngine/Executor/TemporaryTable/ETMemoryRoom.h"
#include "support/TestSqlDataEngine/TestMemoryManagerScope.h"

using Vireo::SQLEngine::ETMemoryRoom;
using MemoryTestHelpers::FakeMemoryContext;
using Vireo::TestSqlEngine::TestMemoryManagerScope;

namespace
{
    const vireo_uint64 KIB = 1024;

    vireo_uint64 QueryUsage(TestMemoryManagerScope& in_memory, const FakeMemoryContext& in_context)
    {
        return in_memory.Get().GetQueryMemoryUsage(in_context.GetQuerySpecificID());
    }
}

// A store whose values are replaced again and again (a correlated sub-query's
// kept rows for one key) gives back what the old ones took: its charge to the
// query stays that of the values it holds, never the sum of all it held.
TEST(ETMemoryRoomTest, WhatIsGivenBackIsTakenAgainWithoutMoreCharge)
{
    TestMemoryManagerScope memory;
    FakeMemoryContext context;
    ETMemoryRoom room(context, ETMemoryRoom::NO_MOST);
    ASSERT_TRUE(room.Take(40 * KIB));
    const vireo_uint64 charged = QueryUsage(memory, context);
    EXPECT_GE(charged, 40 * KIB);
    for (int replaced = 0; replaced < 100; ++replaced)
    {
        room.Give(40 * KIB);
        ASSERT_TRUE(room.Take(40 * KIB));
    }
    EXPECT_EQ(charged, QueryUsage(memory, context));
    // Giving back more than was taken leaves nothing taken, not a wrapped
    // count: the whole grant is there to take again.
    room.Give(100 * KIB);
    EXPECT_TRUE(room.Take(charged));
    EXPECT_EQ(charged, QueryUsage(memory, context));

    room.Clear();
    EXPECT_EQ(0u, QueryUsage(memory, context));
}

// A refusal sticks until Clear, whatever is given back meanwhile, so that a
// store does not ask the manager again for every value; a most bounds the
// room without asking the manager at all.
TEST(ETMemoryRoomTest, RefusalAndTheMostHoldUntilClear)
{
    TestMemoryManagerScope memory(256 * KIB);
    FakeMemoryContext context;
    ETMemoryRoom room(context, ETMemoryRoom::NO_MOST);
    EXPECT_FALSE(room.Take(512 * KIB));
    EXPECT_TRUE(room.IsRefused());
    room.Give(512 * KIB);
    EXPECT_FALSE(room.Take(1));
    EXPECT_EQ(0u, QueryUsage(memory, context));
    room.Clear();
    EXPECT_FALSE(room.IsRefused());
    EXPECT_TRUE(room.Take(1));

    ETMemoryRoom bounded(context, 100 * KIB);
    EXPECT_TRUE(bounded.Take(100 * KIB));
    EXPECT_FALSE(bounded.MayTake(1));
    EXPECT_FALSE(bounded.Take(1));
    EXPECT_FALSE(bounded.IsRefused()) << "the most is the store's own bound, no refusal";
    bounded.Give(1);
    EXPECT_TRUE(bounded.Take(1));
}

// A refusal holds on the slack road too: after a store's values were
// refused, a take the room granted before would hold, whatever its size, is
// refused as one that would grow, also once what the store took is given
// back. What the room holds beyond what is taken goes back to the manager,
// at the refusal and at every give after it; Clear opens both roads again.
TEST(ETMemoryRoomTest, AfterARefusalTheSlackGrantedBeforeServesNothing)
{
    TestMemoryManagerScope memory(256 * KIB);
    FakeMemoryContext context;
    ETMemoryRoom room(context, ETMemoryRoom::NO_MOST);
    ASSERT_TRUE(room.Take(40 * KIB));
    const vireo_uint64 charged = QueryUsage(memory, context);
    ASSERT_GT(charged, 40 * KIB) << "the grant leaves slack to take from";
    EXPECT_FALSE(room.Take(512 * KIB));
    ASSERT_TRUE(room.IsRefused());
    EXPECT_EQ(40 * KIB, QueryUsage(memory, context)) << "the slack went back at the refusal";
    for (const vireo_uint64 bytes : { vireo_uint64(1), charged - 40 * KIB, vireo_uint64(40 * KIB) })
    {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(room.MayTake(bytes));
        EXPECT_FALSE(room.Take(bytes));
    }
    room.Give(30 * KIB);
    EXPECT_EQ(10 * KIB, QueryUsage(memory, context)) << "what is given back after the refusal goes back";
    EXPECT_FALSE(room.Take(1));
    room.Give(100 * KIB);
    EXPECT_EQ(0u, QueryUsage(memory, context));
    EXPECT_FALSE(room.Take(1));
    room.Clear();
    EXPECT_TRUE(room.Take(40 * KIB));
    EXPECT_TRUE(room.Take(1)) << "the slack of the new grant";
}
