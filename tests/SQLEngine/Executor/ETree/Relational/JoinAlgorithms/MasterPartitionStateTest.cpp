/*
 * Tests how the probe side of a partitioned hash join is streamed, or split against a build side
 * that was partitioned first. A test fills m_probeRows through AddProbe, BuildSlave writes both
 * inputs as partitions and returns the slave state, and a master state over m_probe and that slave
 * routes the probe rows while Keys pulls them. The sub-partitions a state wrote are then taken
 * from it and given to RowsOf, which counts their rows and frees them. Probe rows have to be added
 * before BuildSlave, because it writes m_probe from them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MasterPartitionState.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MasterRepartitionState.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/SlaveRepartitionState.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashPartitionTestSupport.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"

using namespace Vireo::SQLEngine;
using namespace EngineTestHelpers;
using namespace HashPartitionTests;

namespace
{
    // Partitions are written with this block size and RowsOf funds its read cache with the same
    // amount, so change the two together.
    const vireo_uint32 MPS_BLOCK = 200;
    const vireo_uint32 MPS_PARTS = 4;

    // The build side: sub-partitions 0 and 3 in memory, 1 spilled, 2 empty.
    class MasterPartitionStateTest : public HashPartitionFixture
    {
    protected:
        // Replaces m_build and m_probe, over which the returned state is built, so a state from an
        // earlier call must be gone before the next call. The looping tests ensure this by holding
        // the state in a variable of the loop body.
        std::unique_ptr<SlaveRepartitionState> BuildSlave(bool in_keepProcessed)
        {
            std::vector<HpRow> rows;
            rows.push_back(HpKey(0, 0u << 4));
            for (vireo_int32 i = 0; i < 40; ++i)
            {
                // Forty rows, against a single row each for 0 and 3, make sub-partition 1 the one
                // that goes to file.
                rows.push_back(HpKey(1000 + i, 1u << 4));
            }
            rows.push_back(HpKey(3, 3u << 4));
            m_build = WritePartition(rows, 3, 64, false, MPS_BLOCK);
            m_probe = WritePartition(m_probeRows, 3, 64, false, MPS_BLOCK);
            return std::unique_ptr<SlaveRepartitionState>(
                new SlaveRepartitionState(*m_build, *m_probe, *m_comparator, 6, in_keepProcessed, MPS_PARTS, m_cancel));
        }

        // Probe keys are 10 x the sub-partition plus a serial.
        void AddProbe(vireo_uint32 in_sub, size_t in_count)
        {
            for (size_t i = 0; i < in_count; ++i)
            {
                // Routing goes by the second argument and not by the key: 40 rows for
                // sub-partition 1 have keys 10 to 49, and all of them land in 1.
                m_probeRows.push_back(HpKey(static_cast<vireo_int32>(10 * in_sub + i), in_sub << 4));
            }
        }

        static std::vector<vireo_int32> Keys(MasterPartitionState& io_master)
        {
            std::vector<vireo_int32> keys;
            while (io_master.MoveToNextRow())
            {
                // A maximum size of -1 asks for the whole value in one read.
                Vireo::Support::DataRequest request(SQL_INTEGER, false);
                request.SetMaxSize(-1);
                io_master.RetrieveData(HP_KEY, request);
                keys.push_back(*static_cast<vireo_int32*>(request.GetSqlData()->GetBuffer()));
            }
            return keys;
        }

        // Sub-partition index -> rows it reads back; the partitions are freed.
        static std::map<vireo_uint32, size_t> RowsOf(std::map<vireo_uint32, Partition*> in_partitions)
        {
            std::map<vireo_uint32, size_t> rows;
            for (auto& entry : in_partitions)
            {
                IHHDataSource& source = *entry.second->GetDataSource();
                MemBlock cache(2, HP_MAX_ROW);
                cache.IncreaseMemLimit(MPS_BLOCK);
                // The source reads through this local cache, so ReleaseCache has to come before
                // the block goes out of scope.
                source.SetCache(&cache);
                source.Open(ETRelationalExpr::Context());
                size_t count = 0;
                while (source.Move(NEXT_ROW))
                {
                    ++count;
                }
                source.ReleaseCache();
                rows[entry.first] = count;
                // The map came in by value, so the caller's copy is left with dangling pointers.
                // Read anything else wanted from a partition before calling RowsOf.
                entry.second->Destroy();
                delete entry.second;
            }
            return rows;
        }

        std::vector<HpRow> m_probeRows;
        std::atomic<bool> m_cancel{ false };
        std::unique_ptr<Partition> m_build;
        std::unique_ptr<Partition> m_probe;
    };
}

TEST_F(MasterPartitionStateTest, APlainMasterStreamsThroughOneBlock)
{
    AddProbe(0, 3);
    m_probe = WritePartition(m_probeRows, 2, 64);
    // The block count is checked during construction: a plain master takes exactly one.
    ExpectAssertion([&] { MasterPartitionState(*m_probe, nullptr, 2, false); }, "1 == in_numOfMemBlocks");
    MasterPartitionState master(*m_probe, m_probe.get(), 1, false);
    EXPECT_EQ(Partition::MASTER, master.GetState());
    EXPECT_EQ(master.GetDataSource(), static_cast<IHHDataSource*>(master.GetRow()));
    EXPECT_EQ((std::vector<vireo_int32>{ 0, 1, 2 }), Keys(master));
    master.Match();
    // The block is handed back once; a second call has nothing left to give.
    EXPECT_EQ(1u, master.RecycleMemoryBlocks());
    EXPECT_EQ(0u, master.RecycleMemoryBlocks());
    IJoinUnit& asUnit = static_cast<IMasterJoinUnit&>(master);
    EXPECT_FALSE(asUnit.MarkCell(HP_KEY));
}

// (save outer, keep processed) -> the keys returned, and the rows written
// to each sub-partition.
TEST_F(MasterPartitionStateTest, ProbeRowsAreRoutedBySubPartition)
{
    for (vireo_uint32 p = 0; p < MPS_PARTS; ++p)
    {
        AddProbe(p, 2);
    }
    // Rows for the in-memory 0 and 3 are returned at once and, with m_keep, also written as
    // processed rows. Rows for the spilled 1 are only written. Rows for the empty 2 can have no
    // partner, so they are dropped unless outer rows are saved; with both flags set, keys 20 and
    // 21 are returned and also written to sub-partition 2.
    const struct
    {
        bool m_saveOuter;
        bool m_keep;
        std::vector<vireo_int32> m_returned;
        std::map<vireo_uint32, size_t> m_sub;
        std::map<vireo_uint32, size_t> m_processed;
    } cases[] = {
        { false, false, { 0, 1, 30, 31 }, { { 1, 2 } }, {} },
        { true, false, { 0, 1, 20, 21, 30, 31 }, { { 1, 2 } }, {} },
        { false, true, { 0, 1, 30, 31 }, { { 1, 2 } }, { { 0, 2 }, { 3, 2 } } },
        { true, true, { 0, 1, 20, 21, 30, 31 }, { { 1, 2 }, { 2, 2 } }, { { 0, 2 }, { 3, 2 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_saveOuter) + "/" + std::to_string(c.m_keep));
        std::unique_ptr<SlaveRepartitionState> slave = BuildSlave(c.m_keep);
        // The expected results hold only for this layout of the build side, so a different one
        // stops the test here.
        ASSERT_TRUE(slave->IsPartitionInMem(0) && slave->IsPartitionInMem(3));
        ASSERT_TRUE(slave->IsPartitionInFile(1) && !slave->IsPartitionInMem(1));
        ASSERT_TRUE(!slave->IsPartitionInFile(2) && !slave->IsPartitionInMem(2));
        MasterRepartitionState master(*m_probe, slave.get(), MPS_PARTS + 1, MPS_PARTS, m_cancel, c.m_keep,
                                      c.m_saveOuter);
        EXPECT_EQ(Partition::MASTER_REPARTITION, master.GetState());
        EXPECT_EQ(c.m_returned, Keys(master));
        EXPECT_LE(master.GetBlockCount(), MPS_PARTS + 1u);
        EXPECT_EQ(c.m_sub, RowsOf(master.TakeSubPartitions()));
        EXPECT_EQ(c.m_processed, RowsOf(master.TakeProcessedPartitions()));
        // All five assigned blocks come back, however many of them were in use, and only once.
        EXPECT_EQ(MPS_PARTS + 1u, master.RecycleMemoryBlocks());
        EXPECT_EQ(0u, master.RecycleMemoryBlocks());
        // Called just to free what the slave state wrote; the counts are ignored.
        RowsOf(slave->TakeSubPartitions());
        RowsOf(slave->TakeProcessedPartitions());
    }
}

// Many rows for the spilled sub-partition: its block is written and reused,
// so the state never holds more than n + 1 blocks.
TEST_F(MasterPartitionStateTest, AFullBlockIsWrittenAndReused)
{
    AddProbe(1, 40);
    std::unique_ptr<SlaveRepartitionState> slave = BuildSlave(false);
    MasterRepartitionState master(*m_probe, slave.get(), MPS_PARTS + 1, MPS_PARTS, m_cancel, false, false);
    // No row belongs to a sub-partition in memory, so a single move runs through the whole input
    // and returns false.
    EXPECT_TRUE(Keys(master).empty());
    EXPECT_EQ(2u, master.GetBlockCount()) << "the read cache and one block";
    std::map<vireo_uint32, Partition*> taken = master.TakeSubPartitions();
    ASSERT_EQ(1u, taken.count(1));
    // More than one block in the partition, with only two held in memory, shows that the block was
    // written out on the way. This has to be read before RowsOf deletes the partition.
    EXPECT_LT(1u, taken[1]->GetSizeInBlock());
    // The 64 given to WritePartition less the 6 given to the slave state.
    EXPECT_EQ(58u, taken[1]->GetBitsLeft());
    EXPECT_EQ((std::map<vireo_uint32, size_t>{ { 1, 40 } }), RowsOf(taken));
    RowsOf(slave->TakeSubPartitions());
}

// The end is remembered: later moves touch neither the source nor the
// file, which would refuse a second removal mark.
TEST_F(MasterPartitionStateTest, AnEndedMasterStaysEnded)
{
    for (const bool empty : { true, false })
    {
        SCOPED_TRACE(empty);
        m_probeRows.clear();
        if (!empty)
        {
            // The three rows for the spilled sub-partition come first, so the one move below must
            // route them before it can return key 0.
            AddProbe(1, 3);
            AddProbe(0, 1);
        }
        std::unique_ptr<SlaveRepartitionState> slave = BuildSlave(false);
        MasterRepartitionState master(*m_probe, slave.get(), MPS_PARTS + 1, MPS_PARTS, m_cancel, false, false);
        if (!empty)
        {
            ASSERT_TRUE(master.MoveToNextRow());
        }
        // The second call must change nothing: the partition taken below still has exactly its 3
        // rows.
        master.FinishExecution();
        master.FinishExecution();
        EXPECT_FALSE(master.MoveToNextRow());
        std::map<vireo_uint32, size_t> expected;
        if (!empty)
        {
            expected[1] = 3;
        }
        EXPECT_EQ(expected, RowsOf(master.TakeSubPartitions()));
        RowsOf(slave->TakeSubPartitions());
    }
}

TEST_F(MasterPartitionStateTest, MisuseAndCancelAreRefused)
{
    AddProbe(1, 40);
    std::unique_ptr<SlaveRepartitionState> slave = BuildSlave(false);
    // Four sub-partitions need five blocks, one each and one for the read cache, so four are
    // refused.
    ExpectAssertion([&] { MasterRepartitionState(*m_probe, slave.get(), MPS_PARTS, MPS_PARTS, m_cancel, false, false); },
                    "m_numOfAssignedMemBlocks == in_numPartitions + 1");
    {
        // The paired partition's state is not checked until the first move: building the master
        // over the plain m_build succeeds, and only MoveToNextRow asserts.
        MasterRepartitionState unpaired(*m_probe, m_build.get(), MPS_PARTS + 1, MPS_PARTS, m_cancel, false, false);
        ExpectAssertion([&] { unpaired.MoveToNextRow(); }, "SLAVE_REPARTITION == m_pairedPartion->GetState()");
    }
    // The flag is raised after the slave is built, and the master is constructed outside the try,
    // so the exception has to come from the move.
    m_cancel = true;
    MasterRepartitionState master(*m_probe, slave.get(), MPS_PARTS + 1, MPS_PARTS, m_cancel, false, false);
    try
    {
        master.MoveToNextRow();
        ADD_FAILURE() << "no cancel";
    }
    catch (const SESqlEngineException& e)
    {
        EXPECT_EQ("OperationCanceled", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
    }
    RowsOf(slave->TakeSubPartitions());
}
