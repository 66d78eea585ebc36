/*
 * The tests drive a HashJoinBlockBudget directly, mostly with 100-byte blocks so that each
 * expected count can be worked out by hand. Memory goes in through Assign, becomes blocks in
 * MakeBlocks, is lent to a master and a slave state by AssignBlocks, and leaves through
 * RecycleBlocks, DestroyBlocks or RecycleMemory. Bytes short of a whole block stay visible as
 * unassigned memory throughout. The last suite needs real partitions, so it borrows the partition
 * fixture to check how many blocks a partition or a set of pairs would need.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "RUR/RURException.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/MemManager/IMemManagerAgent.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashJoinBlockBudget.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashPartitionTestSupport.h"

using namespace Vireo::SQLEngine;
using namespace EngineTestHelpers;
using namespace HashPartitionTests;

namespace
{
    // Stands for a partition that can never fit: it is the result expected for a partition set to
    // maximal size, and the value at which the block sum saturates.
    const vireo_uint64 HJB_MAX = std::numeric_limits<vireo_uint64>::max();

    // Records what the budget gives back and refuses all requests for more, so the budget has to
    // live on what Assign gave it.
    class HjbAgent : public IMemManagerAgent
    {
    public:
        void RecycleMemory(vireo_uint64 in_bytes) override
        {
            // Calls with zero bytes are recorded too, which lets a test tell "gave back nothing"
            // from "did not report".
            m_recycled.push_back(in_bytes);
        }

        vireo_uint64 Require(vireo_uint64) override
        {
            return 0;
        }

        std::vector<vireo_uint64> m_recycled;
    };

    // A budget holding in_blocks blocks of 100 bytes and 30 bytes more.
    HashJoinBlockBudget HjbWithBlocks(vireo_uint64 in_blocks)
    {
        HashJoinBlockBudget budget(100, 0);
        // The 30 bytes are less than one block, so they survive MakeBlocks as unassigned memory:
        // 12 blocks means 1230 bytes, 12 blocks and 30 left over.
        budget.Assign(in_blocks * 100 + 30);
        // Throws when there are fewer than twelve blocks, so in_blocks must be at least 12.
        budget.MakeBlocks(false);
        return budget;
    }
}

// The result is strictly larger than the input, so 1024 gives 2048 and not 1024, and the smallest
// result is 2. From 1u << 31 on, the next power no longer fits in 32 bits and the result is 0.
TEST(HashJoinBlockBudgetTest, SmallestLargerPowerOfTwoStaysInThirtyTwoBits)
{
    const struct
    {
        vireo_uint32 m_in;
        vireo_uint32 m_out;
    } cases[] = { { 0, 2 },           { 1, 2 },           { 2, 4 },         { 3, 4 },         { 4, 8 },
                  { 32, 64 },         { 1000, 1024 },     { 1024, 2048 },   { 1u << 30, 1u << 31 },
                  { (1u << 31) - 1, 1u << 31 },           { 1u << 31, 0 },  { 0xFFFFFFFFu, 0 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_out, SmallestLargerPowerOfTwo(c.m_in)) << c.m_in;
    }
}

// The count follows the single-precision square root of blocks - 2, so it
// drops back just after each square; 38, 258 and 1026 are exact squares.
TEST(HashJoinBlockBudgetTest, SubPartitionCountsAtEveryBoundary)
{
    // The count is not monotonic, so single values have their own ranges: 50 blocks give 16 (root
    // of 48, just under 7), 51 give 8 (root of 49, exactly 7), and 58 give 16 again.
    const struct
    {
        vireo_uint64 m_first;
        vireo_uint64 m_last;
        vireo_uint32 m_buckets;
    } ranges[] = { { 12, 21, 4 },   { 22, 49, 8 },    { 50, 50, 16 },    { 51, 57, 8 },       { 58, 225, 16 },
                   { 226, 226, 32 }, { 227, 241, 16 }, { 242, 961, 32 }, { 1000, 1000, 64 }, { 1026, 1026, 64 },
                   { 10000, 10000, 128 } };
    for (const auto& r : ranges)
    {
        for (vireo_uint64 n = r.m_first; n <= r.m_last; ++n)
        {
            EXPECT_EQ(r.m_buckets, HashJoinBlockBudget::CalculateNumHashBuckets(n)) << n;
        }
    }
    // 38 - 2 = 36 and 258 - 2 = 256 have whole roots, 6 and 16. Both values also lie in ranges
    // above; they are named here to pin the exact squares.
    EXPECT_EQ(8u, HashJoinBlockBudget::CalculateNumHashBuckets(38));
    EXPECT_EQ(32u, HashJoinBlockBudget::CalculateNumHashBuckets(258));
    for (const vireo_uint64 n : { 0ull, 11ull })
    {
        ExpectAssertion([&] { HashJoinBlockBudget::CalculateNumHashBuckets(n); },
                        "in_numAvailableBlocks >= MIN_TOTAL_BLOCKS");
    }
}

TEST(HashJoinBlockBudgetTest, RequiredMemoryIsTheReservePlusTwelveBlocksInSixtyFourBits)
{
    // 12 * 400000000 is 4800000000, above the 32-bit limit of 4294967295, so a product formed in
    // 32 bits would fail here.
    EXPECT_EQ(4800000000ull, HashJoinBlockBudget(400000000u, 0).GetRequiredMemory());
    // A negative second argument is a reserve still owed; its size is added to the twelve blocks.
    EXPECT_EQ(1200u + 70u, HashJoinBlockBudget(100, -70).GetRequiredMemory());
    HashJoinBlockBudget granted(100, -70);
    granted.Assign(500);
    // Paying the reserve flips its sign from -70 to 70, and the required memory must come out the
    // same for either sign.
    EXPECT_EQ(70, granted.GetLongDataReserve());
    EXPECT_EQ(1270u, granted.GetRequiredMemory());
}

TEST(HashJoinBlockBudgetTest, AssignTakesEveryOfferUntilMemoryIsGivenBack)
{
    HjbAgent agent;
    HashJoinBlockBudget budget(100, 0);
    budget.RegisterManagerAgent(&agent);
    EXPECT_EQ(1500u, budget.Assign(1500));
    EXPECT_EQ(0u, budget.Assign(0));
    EXPECT_EQ(250u, budget.Assign(250));
    EXPECT_EQ(1750u, budget.GetUnassignedMemory());
    budget.MakeBlocks(false);
    // 1750 bytes make 17 blocks of 100 and leave 50.
    EXPECT_EQ(17u, budget.GetAvailableBlocks());
    EXPECT_EQ(50u, budget.GetUnassignedMemory());
    budget.RecycleMemory(12);
    // Keeping 12 of 17 blocks frees 5 * 100 bytes, and the 50 unassigned bytes go with them: 550.
    EXPECT_EQ((std::vector<vireo_uint64>{ 550 }), agent.m_recycled);
    EXPECT_FALSE(budget.AcceptsMemory());
    EXPECT_EQ(0u, budget.Assign(1000));
    EXPECT_EQ(0u, budget.GetUnassignedMemory());
    // Keeping every block gives back nothing, and says so.
    budget.RecycleMemory(12);
    EXPECT_EQ((std::vector<vireo_uint64>{ 550, 0 }), agent.m_recycled);
    ExpectAssertion([&] { budget.RecycleMemory(13); }, "in_newRequired <= m_availableBlocks");
}

// The caches' reserve is owed once: the first offer pays it first.
TEST(HashJoinBlockBudgetTest, TheLongDataReserveIsChargedOnce)
{
    // An offer smaller than the reserve still settles it: after 200 of 300 bytes the reserve reads
    // 300, and the next 500 bytes all become unassigned memory.
    HashJoinBlockBudget small(100, -300);
    EXPECT_EQ(200u, small.Assign(200));
    EXPECT_EQ(300, small.GetLongDataReserve());
    EXPECT_EQ(0u, small.GetUnassignedMemory());
    EXPECT_EQ(500u, small.Assign(500));
    EXPECT_EQ(500u, small.GetUnassignedMemory()) << "not charged again";

    HashJoinBlockBudget exact(100, -300);
    EXPECT_EQ(300u, exact.Assign(300));
    EXPECT_EQ(0u, exact.GetUnassignedMemory());

    HashJoinBlockBudget large(100, -300);
    EXPECT_EQ(1000u, large.Assign(1000));
    EXPECT_EQ(700u, large.GetUnassignedMemory());

    // Once memory is given back, only the reserve is still taken.
    HashJoinBlockBudget closed(100, -300);
    // Giving memory back closes the budget even when it holds nothing. The reserve is still owed,
    // so 300 of the 1000 bytes are taken and the rest is declined.
    closed.RecycleMemory(0);
    EXPECT_EQ(300u, closed.Assign(1000));
    EXPECT_EQ(0u, closed.GetUnassignedMemory());
}

TEST(HashJoinBlockBudgetTest, FewerThanTwelveBlocksAreOutOfMemoryWithNothingChanged)
{
    HashJoinBlockBudget budget(100, 0);
    // One byte short of twelve blocks: 1199 / 100 is 11.
    budget.Assign(1199);
    try
    {
        budget.MakeBlocks(false);
        ADD_FAILURE() << "11 blocks accepted";
    }
    catch (const Vireo::RUR::RURException& e)
    {
        EXPECT_EQ(Vireo::Support::DIAG_MEM_ALLOC_ERR, e.GetStateKey());
        EXPECT_EQ("RURMemAllocErr", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
    }
    // The failed call must leave the 1199 bytes unassigned, because the single byte added next has
    // to complete the twelfth block.
    EXPECT_EQ(0u, budget.GetAvailableBlocks());
    EXPECT_EQ(1199u, budget.GetUnassignedMemory());
    budget.Assign(1);
    budget.MakeBlocks(false);
    EXPECT_EQ(12u, budget.GetAvailableBlocks());
    EXPECT_EQ(0u, budget.GetUnassignedMemory());
    // After the first pair only a whole block's worth is turned into blocks.
    budget.Assign(99);
    // With true, having less than a whole block to convert is no error: the 99 bytes wait until
    // one more byte makes the thirteenth block.
    budget.MakeBlocks(true);
    EXPECT_EQ(99u, budget.GetUnassignedMemory());
    budget.Assign(1);
    budget.MakeBlocks(true);
    EXPECT_EQ(13u, budget.GetAvailableBlocks());
}

TEST(HashJoinBlockBudgetTest, BlocksGoToTheStatesAndComeBack)
{
    HashJoinBlockBudget budget = HjbWithBlocks(12);
    // With false the master gets its blocks and the rest stay available; with true, as below, the
    // slave takes the whole remainder, 12 - 1 = 11.
    budget.AssignBlocks(1, false);
    EXPECT_EQ(11u, budget.GetAvailableBlocks());
    EXPECT_EQ(1u, budget.GetBlocksForMaster());
    EXPECT_EQ(0u, budget.GetBlocksForSlave());
    budget.RecycleBlocks(1, false);
    EXPECT_EQ(12u, budget.GetAvailableBlocks());

    budget.AssignBlocks(1, true);
    EXPECT_EQ(0u, budget.GetAvailableBlocks());
    EXPECT_EQ(1u, budget.GetBlocksForMaster());
    EXPECT_EQ(11u, budget.GetBlocksForSlave());
    // The flag picks the slave (true) or the master (false), and a state must return exactly the
    // number it was given, not a part of it.
    ExpectAssertion([&] { budget.RecycleBlocks(3, true); }, "in_blocksToRecycle(3) != m_blocksForSlave(11)");
    ExpectAssertion([&] { budget.RecycleBlocks(2, false); }, "in_blocksToRecycle(2) != m_blocksForMaster(1)");
    ExpectAssertion([&] { budget.DestroyBlocks(); }, "0 == m_blocksForSlave && 0 == m_blocksForMaster");
    budget.RecycleBlocks(11, true);
    // One state returning its blocks is not enough; the master still holds 1 here.
    ExpectAssertion([&] { budget.DestroyBlocks(); }, "0 == m_blocksForSlave && 0 == m_blocksForMaster");
    budget.RecycleBlocks(1, false);
    EXPECT_EQ(12u, budget.GetAvailableBlocks());

    // The comparison is strict, so the master can't take all twelve blocks even when the slave is
    // to get none.
    ExpectAssertion([&] { budget.AssignBlocks(12, false); }, "in_blockForMaster < m_availableBlocks");
    ExpectAssertion([&] { budget.AssignBlocks(13, true); }, "in_blockForMaster < m_availableBlocks");
    EXPECT_EQ(12u, budget.GetAvailableBlocks());

    budget.DestroyBlocks();
    EXPECT_EQ(0u, budget.GetAvailableBlocks());
    // The blocks turn back into bytes and join the remainder: 12 * 100 + 30.
    EXPECT_EQ(1230u, budget.GetUnassignedMemory());
}

namespace
{
    // A partition of any size in blocks.
    class HjbSizedPartition : public Partition
    {
    public:
        HjbSizedPartition(const Partition& in_partition, vireo_uint64 in_blocks) : Partition(in_partition)
        {
            // Overwrites the copied block count, since sizes near the 64-bit limit can't be
            // reached by incrementing.
            m_sizeInBlocks = in_blocks;
        }
    };
}

class HashJoinBlockBudgetFitTest : public HashPartitionFixture
{
};

TEST_F(HashJoinBlockBudgetFitTest, APartitionFitsWithTwoBlocksMoreAndAMaximalOneNever)
{
    const HashJoinBlockBudget budget(100, 0);
    // A missing partition still needs one block.
    EXPECT_EQ(1u, budget.RequiredFitInMemory(nullptr));
    std::unique_ptr<Partition> small = WritePartition({}, 1, 64);
    small->IncrementMemBlockCount();
    small->IncrementMemBlockCount();
    EXPECT_EQ(4u, budget.RequiredFitInMemory(small.get()));
    std::unique_ptr<Partition> huge = WritePartition({}, 1, 64);
    huge->SetSizeToMax();
    EXPECT_EQ(HJB_MAX, budget.RequiredFitInMemory(huge.get()));
    // Adding two saturates instead of wrapping: HJB_MAX - 2 reaches the limit exactly, while
    // HJB_MAX - 1 would wrap to 0 and make a huge partition look as if it fits.
    for (const auto& c : { std::make_pair(HJB_MAX - 3, HJB_MAX - 1), std::make_pair(HJB_MAX - 2, HJB_MAX),
                           std::make_pair(HJB_MAX - 1, HJB_MAX) })
    {
        HjbSizedPartition sized(*small, c.first);
        EXPECT_EQ(c.second, budget.RequiredFitInMemory(&sized)) << c.first;
    }

    // The fewest blocks with which every pair has a side that fits.
    std::unique_ptr<Partition> tiny = WritePartition({}, 1, 64);
    EXPECT_EQ(0u, budget.CalculateRequiredMem({}, {}));
    EXPECT_EQ(4u, budget.CalculateRequiredMem({ { small.get(), huge.get() } }, {}));
    // Each pair needs its smaller side, and the total is the largest such need, as pairs are
    // handled one at a time: small's 4 outweighs the need of tiny, which has no blocks counted.
    EXPECT_EQ(4u, budget.CalculateRequiredMem({ { tiny.get(), huge.get() } }, { { huge.get(), small.get() } }));
    EXPECT_EQ(HJB_MAX, budget.CalculateRequiredMem({}, { { huge.get(), huge.get() } }));
    EXPECT_EQ(1u, budget.CalculateRequiredMem({ { nullptr, huge.get() } }, {}));
}
