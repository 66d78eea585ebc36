#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/RowHasher.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/SlaveRepartitionState.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashPartitionTestSupport.h"
#include "SQLEngine/SESqlEngineException.h"

using namespace Vireo::SQLEngine;
using namespace EngineTestHelpers;
using namespace HashPartitionTests;

namespace
{
    const vireo_uint32 SRS_BLOCK = 200;
    const vireo_uint32 SRS_PARTS = 4;
    // The read cache and five blocks for sub-partition rows.
    const vireo_uint64 SRS_BLOCKS = 6;

    class SlaveRepartitionStateTest : public HashPartitionFixture
    {
    protected:
        SlaveRepartitionStateTest()
        {
            // Rows per full block of SRS_BLOCK bytes.
            MemBlock probe(2, HP_MAX_ROW);
            probe.IncreaseMemLimit(SRS_BLOCK);
            const vireo_int32 key = 0;
            const vireo_uint64 hash = 0;
            while (probe.CanAppendRow(true))
            {
                probe.WriteData(&key, 4);
                probe.WriteData(&hash, 8);
            }
            m_perBlock = probe.GetNumRows();
        }

        // n rows of sub-partition s (the hash bits 4 and 5); rows of
        // sub-partition 1 all share one key and one hash.
        void Add(vireo_uint32 in_sub, size_t in_count)
        {
            for (size_t i = 0; i < in_count; ++i)
            {
                const vireo_uint64 serial = m_script.size();
                if (1 == in_sub)
                {
                    m_script.push_back(HpKey(100, 1u << 4));
                }
                else
                {
                    m_script.push_back(HpKey(static_cast<vireo_int32>(serial),
                                             (serial << 6) | (in_sub << 4) | (serial % 16)));
                }
            }
        }

        // The spill choreography: sub-partition 1 spills first with a partly
        // filled block, then its own full spilled list, then the larger
        // in-memory list of sub-partition 2.
        void Script()
        {
            const size_t c = m_perBlock;
            Add(1, c + 1);
            Add(2, c);
            Add(0, 1);
            Add(3, 1);
            Add(2, 1);      // first spill: sub-partition 1, the most blocks
            Add(1, c - 1);  // fills the moved block
            Add(1, 1);      // second spill: its full spilled list
            Add(2, c - 1);
            Add(2, 1);      // third spill: two in-memory blocks beat one
        }

        std::unique_ptr<SlaveRepartitionState> Build(bool in_keepProcessed, vireo_uint8 in_bitsLeft = 64)
        {
            m_build = WritePartition(m_script, 3, in_bitsLeft, false, SRS_BLOCK);
            m_probe = WritePartition({}, 1, 64);
            return std::unique_ptr<SlaveRepartitionState>(new SlaveRepartitionState(
                *m_build, *m_probe, *m_comparator, SRS_BLOCKS, in_keepProcessed, SRS_PARTS, m_cancel));
        }

        static void ExpectHistogramCoversRows(const Partition& in_partition)
        {
            const std::vector<vireo_uint64>& histogram = in_partition.GetHistogram();
            const vireo_uint64 total = std::accumulate(histogram.begin(), histogram.end(), vireo_uint64(0));
            EXPECT_EQ(in_partition.GetSize() - 8 * in_partition.GetSizeInBlock(), total);
        }

        size_t m_perBlock = 0;
        std::vector<HpRow> m_script;
        std::atomic<bool> m_cancel{ false };
        std::unique_ptr<Partition> m_build;
        std::unique_ptr<Partition> m_probe;
    };

    // The rows a taken partition reads back from the file.
    size_t SrsRowsOf(Partition& io_partition)
    {
        IHHDataSource& source = *io_partition.GetDataSource();
        MemBlock cache(2, HP_MAX_ROW);
        cache.IncreaseMemLimit(SRS_BLOCK);
        source.SetCache(&cache);
        source.Open(ETRelationalExpr::Context());
        size_t rows = 0;
        while (source.Move(NEXT_ROW))
        {
            ++rows;
        }
        source.ReleaseCache();
        return rows;
    }

    void SrsDelete(std::map<vireo_uint32, Partition*>& io_partitions)
    {
        for (auto& entry : io_partitions)
        {
            entry.second->Destroy();
            delete entry.second;
        }
    }
}

TEST_F(SlaveRepartitionStateTest, ABuildSideThatFitsStaysInMemory)
{
    ASSERT_GE(m_perBlock, 3u);
    Add(0, 2);
    Add(1, 1);
    Add(3, 2);
    std::unique_ptr<SlaveRepartitionState> state = Build(false);
    EXPECT_EQ(Partition::SLAVE_REPARTITION, state->GetState());
    for (vireo_uint32 i = 0; i < SRS_PARTS; ++i)
    {
        EXPECT_FALSE(state->IsPartitionInFile(i)) << i;
        EXPECT_EQ(2 != i, state->IsPartitionInMem(i)) << i;
    }
    EXPECT_TRUE(state->TakeSubPartitions().empty());
    EXPECT_EQ(3u, state->GetMemoryUsageInBlock());
    EXPECT_EQ(8u, state->GetNumBuckets()) << "5 rows";
    EXPECT_EQ(SRS_BLOCKS, state->RecycleMemoryBlocks());
    EXPECT_EQ(0u, state->RecycleMemoryBlocks());
}

TEST_F(SlaveRepartitionStateTest, SpillsTheLargestSubPartitionsWithinTheBudget)
{
    ASSERT_GE(m_perBlock, 3u);
    Script();
    std::unique_ptr<SlaveRepartitionState> state = Build(false);
    EXPECT_EQ(SRS_BLOCKS - 1, state->GetAllocatedBlockCount()) << "never more than the budget";
    EXPECT_TRUE(state->IsPartitionInMem(0));
    EXPECT_TRUE(state->IsPartitionInMem(3));
    EXPECT_FALSE(state->IsPartitionInFile(0));
    EXPECT_TRUE(state->IsPartitionInFile(1));
    EXPECT_TRUE(state->IsPartitionInFile(2));
    EXPECT_EQ(2u, state->GetMemoryUsageInBlock());
    std::map<vireo_uint32, Partition*> spilled = state->TakeSubPartitions();
    ASSERT_EQ(2u, spilled.size());
    ASSERT_EQ(1u, spilled.count(1));
    ASSERT_EQ(1u, spilled.count(2));
    // Sub-partition 1: the full block, the moved block once filled, and the
    // last row's block.
    EXPECT_EQ(3u, spilled[1]->GetSizeInBlock());
    EXPECT_EQ(3u, spilled[2]->GetSizeInBlock());
    for (auto& entry : spilled)
    {
        SCOPED_TRACE(entry.first);
        ExpectHistogramCoversRows(*entry.second);
        EXPECT_EQ(58u, entry.second->GetBitsLeft());
        EXPECT_FALSE(entry.second->GetNeedsHash());
    }
    EXPECT_FALSE(spilled[1]->CanRepartition()) << "one key";
    EXPECT_TRUE(spilled[2]->CanRepartition());
    // The spilled rows read back whole from the file.
    EXPECT_EQ(2 * m_perBlock + 1, SrsRowsOf(*spilled[1]));
    EXPECT_EQ(2 * m_perBlock + 1, SrsRowsOf(*spilled[2]));
    SrsDelete(spilled);
    EXPECT_TRUE(state->TakeSubPartitions().empty());
}

TEST_F(SlaveRepartitionStateTest, KeepProcessedWritesTheInMemorySubPartitionsToo)
{
    Script();
    std::unique_ptr<SlaveRepartitionState> state = Build(true);
    for (const vireo_uint32 i : { 0u, 3u })
    {
        EXPECT_TRUE(state->IsPartitionInMem(i));
        EXPECT_TRUE(state->IsProcessed(i));
        EXPECT_FALSE(state->IsPartitionInFile(i));
    }
    std::map<vireo_uint32, Partition*> spilled = state->TakeSubPartitions();
    std::map<vireo_uint32, Partition*> processed = state->TakeProcessedPartitions();
    EXPECT_EQ(2u, spilled.size());
    ASSERT_EQ(2u, processed.size());
    EXPECT_EQ(1u, processed.count(0));
    EXPECT_EQ(1u, processed[3]->GetSizeInBlock());
    EXPECT_EQ(1u, SrsRowsOf(*processed[0]));
    SrsDelete(spilled);
    SrsDelete(processed);
}

TEST_F(SlaveRepartitionStateTest, ACancelAtASpillIsOperationCanceled)
{
    Script();
    m_cancel = true;
    try
    {
        Build(false);
        ADD_FAILURE() << "no cancel";
    }
    catch (const SESqlEngineException& e)
    {
        EXPECT_EQ("OperationCanceled", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
    }
}

TEST_F(SlaveRepartitionStateTest, TooSmallABudgetIsRefused)
{
    Add(0, 1);
    m_build = WritePartition(m_script, 3, 64, false, SRS_BLOCK);
    m_probe = WritePartition({}, 1, 64);
    ExpectAssertion([&] { SlaveRepartitionState(*m_build, *m_probe, *m_comparator, 5, false, 4, m_cancel); },
                    "in_numOfMemBlocks - 1 > in_numPartitions");
}

// Fewer free bits than the split needs (3 count as none): the rows are
// hashed again, here to their keys, and split by the new hash.
TEST_F(SlaveRepartitionStateTest, TooFewBitsRehashBeforeSplitting)
{
    m_hashers.m_isIdentity = true;
    for (const vireo_uint8 bitsLeft : { 5, 3, 0 })
    {
        SCOPED_TRACE(static_cast<int>(bitsLeft));
        m_script = { HpKey(0 << 4, ~0ull), HpKey(3 << 4, ~0ull), HpKey((3 << 4) | (1 << 6), ~0ull) };
        std::unique_ptr<SlaveRepartitionState> state = Build(false, bitsLeft);
        EXPECT_TRUE(state->IsPartitionInMem(0));
        EXPECT_FALSE(state->IsPartitionInMem(1));
        EXPECT_FALSE(state->IsPartitionInMem(2));
        EXPECT_TRUE(state->IsPartitionInMem(3));
        EXPECT_EQ(4u, state->GetRepartitionHasher()->GetOffset());
        EXPECT_EQ(4u, state->GetNumBuckets());
        EXPECT_EQ(64u - 6u - 2u, state->GetBitsLeft());
    }
}

// Two in-memory sub-partitions of two blocks each: the first spill takes
// the lower index.
TEST_F(SlaveRepartitionStateTest, TheFirstSpillTakesTheLowestIndexOnATie)
{
    const size_t c = m_perBlock;
    Add(2, c + 1);
    Add(1, c + 1);
    Add(0, c);
    Add(0, 1);
    std::unique_ptr<SlaveRepartitionState> state = Build(false);
    EXPECT_TRUE(state->IsPartitionInFile(1));
    EXPECT_FALSE(state->IsPartitionInFile(2));
    EXPECT_TRUE(state->IsPartitionInMem(2));
    EXPECT_TRUE(state->IsPartitionInMem(0));
    EXPECT_EQ(4u, state->GetMemoryUsageInBlock());
    std::map<vireo_uint32, Partition*> spilled = state->TakeSubPartitions();
    ASSERT_EQ(1u, spilled.size());
    EXPECT_EQ(2u, spilled[1]->GetSizeInBlock()) << "the full block, then the moved one at the end";
    EXPECT_EQ(c + 1, SrsRowsOf(*spilled[1]));
    SrsDelete(spilled);
}
