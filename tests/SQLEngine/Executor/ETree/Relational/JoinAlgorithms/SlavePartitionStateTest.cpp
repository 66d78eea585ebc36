#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IndexRowView.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/JoinLongDataCache.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/SlavePartitionState.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashPartitionTestSupport.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using namespace HashPartitionTests;

namespace
{
    const std::string SPS_FILE = "Executor/ETree/Relational/JoinAlgorithms/SlavePartitionState";
    typedef SlavePartitionState::RowPosition SpsPos;

    class SlavePartitionStateTest : public HashPartitionFixture
    {
    protected:
        std::unique_ptr<SlavePartitionState> Build(const std::vector<HpRow>& in_rows, size_t in_rowsPerBlock,
                                                   vireo_uint8 in_bitsLeft, vireo_uint64 in_blocks = 100)
        {
            m_build = WritePartition(in_rows, in_rowsPerBlock, in_bitsLeft);
            if (nullptr == m_probe)
            {
                m_probe = WritePartition({}, 1, 64);
            }
            return std::unique_ptr<SlavePartitionState>(
                new SlavePartitionState(*m_build, *m_probe, *m_comparator, in_blocks, false));
        }

        // Reads the probe rows back one by one through an open file source.
        void OpenProbe(const std::vector<HpRow>& in_rows)
        {
            m_probe = WritePartition(in_rows, 4, 64);
            m_probeSource = static_cast<HHFileDataSource*>(m_probe->GetDataSource());
            m_probeSource->Reset();
            m_probeBlock.reset(new MemBlock(2, HP_MAX_ROW));
            m_probeBlock->IncreaseMemLimit(HP_BLOCK_SIZE);
            m_probeSource->SetCache(m_probeBlock.get());
            m_probeSource->Open(ETRelationalExpr::Context());
        }

        // The build rows a probe row finds, as (block, row) in order.
        std::vector<SpsPos> Found(SlavePartitionState& io_state)
        {
            EXPECT_TRUE(m_probeSource->Move(NEXT_ROW));
            io_state.Seek(m_probeSource);
            std::vector<SpsPos> found;
            while (io_state.MoveToNextRow())
            {
                found.push_back(io_state.GetCurrentRow());
            }
            return found;
        }

        std::vector<SpsPos> Outer(SlavePartitionState& io_state)
        {
            std::vector<SpsPos> rows;
            io_state.SetOutputOuter();
            while (io_state.MoveOuter())
            {
                rows.push_back(io_state.GetCurrentRow());
            }
            return rows;
        }

        ~SlavePartitionStateTest() override
        {
            if (nullptr != m_probeSource)
            {
                m_probeSource->ReleaseCache();
            }
        }

        std::unique_ptr<Partition> m_build;
        std::unique_ptr<Partition> m_probe;
        HHFileDataSource* m_probeSource = nullptr;
        std::unique_ptr<MemBlock> m_probeBlock;
    };
}

TEST_F(SlavePartitionStateTest, RefusesNoBlocksAndSourcesThatAreNotFiles)
{
    m_build = WritePartition({ HpKey(1, 1) }, 1, 64);
    m_probe = WritePartition({}, 1, 64);
    ExpectInvalidArgumentAt([&] { SlavePartitionState(*m_build, *m_probe, *m_comparator, 0, false); }, SPS_FILE);
    ExpectAssertion([&] { SlavePartitionState(*m_build, *m_probe, *m_comparator, 1, false); },
                    "m_numOfAssignedMemBlocks >= 2");
    HHRelationalDataSource relational(*m_relation, nullptr, HP_MAP, 2, m_file);
    Partition inMemory(0, Vireo::Support::AutoPtr<IHHDataSource>(
                              new HHRelationalDataSource(*m_relation, nullptr, HP_MAP, 2, m_file)),
                       HP_HASH_COLUMNS, HP_MAX_ROW, HP_BLOCK_SIZE, m_hashers, m_engine);
    ExpectAssertion([&] { SlavePartitionState(inMemory, *m_probe, *m_comparator, 5, false); },
                    "m_dataSource->IsFileDataSource()");
}

// One block reads, the others hold rows: at most blocks - 1 are loaded.
TEST_F(SlavePartitionStateTest, LoadsAtMostAllButOneBlock)
{
    std::vector<HpRow> rows;
    for (vireo_int32 k = 0; k < 8; ++k)
    {
        rows.push_back(HpKey(k, static_cast<vireo_uint64>(k) << 4));
    }
    std::unique_ptr<SlavePartitionState> state = Build(rows, 2, 64, 3);
    EXPECT_EQ(Partition::SLAVE, state->GetState());
    ASSERT_EQ(2u, state->GetMemBlocks().size());
    EXPECT_EQ(4u, state->GetMemBlocks()[0]->GetNumRows() + state->GetMemBlocks()[1]->GetNumRows());
    EXPECT_EQ(3u, state->RecycleMemoryBlocks());
    EXPECT_EQ(0u, state->RecycleMemoryBlocks());
    EXPECT_TRUE(state->GetMemBlocks().empty());
}

// Buckets outnumber rows and are a power of two; every row sits in exactly
// one bucket, the one its stored hash picks above the histogram's bits.
TEST_F(SlavePartitionStateTest, TheFineMapHasMoreBucketsThanRows)
{
    for (const vireo_uint32 count : { 1000u, 1024u })
    {
        SCOPED_TRACE(count);
        std::vector<HpRow> rows;
        for (vireo_uint32 r = 0; r < count; ++r)
        {
            rows.push_back(HpKey(static_cast<vireo_int32>(r), (static_cast<vireo_uint64>(r * 7u) << 12) | 0xABCu));
        }
        std::unique_ptr<SlavePartitionState> state = Build(rows, 100, 56);
        const size_t buckets = (1000u == count) ? 1024u : 2048u;
        ASSERT_EQ(buckets, state->GetNumBuckets());
        EXPECT_FALSE(state->IsRehashed());
        const vireo_uint32 log2 = (1000u == count) ? 10u : 11u;
        EXPECT_EQ(64u - 8u - 4u - log2, state->GetBitsLeft());
        std::vector<int> seen(count, 0);
        for (size_t b = 0; b < buckets; ++b)
        {
            for (const SpsPos& p : state->GetBucket(b))
            {
                const vireo_uint32 r = p.first * 100u + p.second;
                ASSERT_LT(r, count);
                ++seen[r];
                // Offset 8 + 4: the bits of r * 7 above the fixed low bits.
                EXPECT_EQ(((static_cast<vireo_uint64>(r * 7u) << 12) >> 12) & (buckets - 1), b);
            }
        }
        EXPECT_EQ(std::vector<int>(count, 1), seen);
    }
}

// Rows of a bucket come in load order when their keys equal the probe's;
// a colliding other key is passed over, and a NULL key matches nothing.
TEST_F(SlavePartitionStateTest, SeekFindsEqualKeysInLoadOrderAndNullMatchesNothing)
{
    const vireo_uint64 h = 3u << 4;
    OpenProbe({ HpKey(5, h), HpNull(h), HpKey(7, h), HpKey(9, 9u << 4) });
    std::unique_ptr<SlavePartitionState> state =
        Build({ HpKey(5, h), HpKey(6, h), HpNull(h), HpKey(5, h), HpKey(8, 1u << 4), HpKey(5, h) }, 4, 64);
    EXPECT_EQ((std::vector<SpsPos>{ SpsPos(0, 0), SpsPos(0, 3), SpsPos(1, 1) }), Found(*state));
    Vireo::Support::DataRequest request(SQL_INTEGER, false);
    request.SetMaxSize(-1);
    EXPECT_FALSE(state->RetrieveData(HP_KEY, request));
    EXPECT_EQ(5, *static_cast<vireo_int32*>(request.GetSqlData()->GetBuffer()));
    EXPECT_TRUE(Found(*state).empty()) << "NULL against NULL and against values";
    EXPECT_TRUE(Found(*state).empty()) << "7 shares the bucket only";
    EXPECT_TRUE(Found(*state).empty()) << "an empty bucket";
    EXPECT_FALSE(state->MoveToNextRow());
    ExpectAssertion([&] { state->RetrieveData(0, request); }, "dataNeeded[in_column] >= 0");
}

// Between two steps the join reads and evaluates, which may overwrite the
// probe source's value of the key: each step compares with the probe row as
// it stands, not with whatever that value holds by then.
TEST_F(SlavePartitionStateTest, EachStepComparesWithTheProbeRowNotItsOverwrittenValue)
{
    const vireo_uint64 h = 3u << 4;
    OpenProbe({ HpKey(5, h) });
    std::unique_ptr<SlavePartitionState> state =
        Build({ HpKey(5, h), HpKey(6, h), HpKey(5, h), HpKey(6, h), HpKey(5, h) }, 4, 64);
    ASSERT_TRUE(m_probeSource->Move(NEXT_ROW));
    state->Seek(m_probeSource);
    const vireo_int16 keyValue = m_probeSource->GetNeededDataMap()[HP_KEY];
    ASSERT_GE(keyValue, 0);
    Vireo::Support::SqlData* probeKey =
        m_probeSource->GetDataRequests()[static_cast<size_t>(keyValue)].GetSqlData();
    std::vector<SpsPos> found;
    while (state->MoveToNextRow())
    {
        found.push_back(state->GetCurrentRow());
        const vireo_int32 other = 6;
        ASSERT_GE(probeKey->GetLength(), sizeof(other));
        std::memcpy(probeKey->GetBuffer(), &other, sizeof(other));
    }
    EXPECT_EQ((std::vector<SpsPos>{ SpsPos(0, 0), SpsPos(0, 2), SpsPos(1, 0) }), found);
}

TEST_F(SlavePartitionStateTest, OuterRowsAreTheNeverMatchedOnesInOrder)
{
    const vireo_uint64 h = 2u << 4;
    OpenProbe({ HpKey(1, h), HpKey(3, h) });
    std::unique_ptr<SlavePartitionState> state =
        Build({ HpKey(1, h), HpKey(2, h), HpKey(3, h), HpKey(4, h), HpKey(1, h) }, 2, 64);
    EXPECT_TRUE(state->HasOuterRows());
    // The rows of key 1 are matched twice each; key 3 is found, not matched.
    for (int probe = 0; probe < 2; ++probe)
    {
        ASSERT_TRUE(m_probeSource->Move(NEXT_ROW));
        state->Seek(m_probeSource);
        while (state->MoveToNextRow())
        {
            if (0 == probe)
            {
                state->Match();
                state->Match();
            }
        }
    }
    EXPECT_EQ((std::vector<SpsPos>{ SpsPos(0, 1), SpsPos(1, 0), SpsPos(1, 1) }), Outer(*state));
    state->SetOutputOuter();
    ASSERT_TRUE(state->MoveOuter());
    EXPECT_EQ(SpsPos(0, 1), state->GetCurrentRow());
    EXPECT_TRUE(state->HasOuterRows());
    EXPECT_EQ(SpsPos(0, 1), state->GetCurrentRow()) << "HasOuterRows leaves the cursor";
    state->Match();
    ASSERT_TRUE(state->MoveOuter());
    EXPECT_EQ(SpsPos(1, 0), state->GetCurrentRow());
    Vireo::Support::DataRequest request(SQL_INTEGER, false);
    request.SetMaxSize(-1);
    state->RetrieveData(HP_KEY, request);
    EXPECT_EQ(3, *static_cast<vireo_int32*>(request.GetSqlData()->GetBuffer()));
    EXPECT_EQ((std::vector<SpsPos>{ SpsPos(1, 0), SpsPos(1, 1) }), Outer(*state));
}

TEST_F(SlavePartitionStateTest, AnEmptyPartitionFindsNothing)
{
    OpenProbe({ HpKey(1, 16) });
    std::unique_ptr<SlavePartitionState> state = Build({}, 1, 40);
    EXPECT_EQ(0u, state->GetNumBuckets());
    EXPECT_EQ(36u, state->GetBitsLeft());
    EXPECT_TRUE(Found(*state).empty());
    EXPECT_FALSE(state->HasOuterRows());
    state->SetOutputOuter();
    EXPECT_FALSE(state->MoveOuter());
    std::unique_ptr<SlavePartitionState> narrow = Build({}, 1, 3);
    EXPECT_EQ(0u, narrow->GetBitsLeft()) << "fewer than the histogram's bits count as none";
}

// Too few free bits for the map: the rows are hashed again with fresh
// functions (here the key itself) and the stored hashes, the build rows'
// and each sought probe row's, become the new ones.
TEST_F(SlavePartitionStateTest, TooFewBitsRehashAndRewriteStoredHashes)
{
    m_hashers.m_isIdentity = true;
    for (const vireo_uint8 bitsLeft : { 9, 3, 0 })
    {
        SCOPED_TRACE(static_cast<int>(bitsLeft));
        std::vector<HpRow> rows;
        for (vireo_int32 k = 0; k < 40; ++k)
        {
            rows.push_back(HpKey(k * 16, 0xFFFFFFFF00000000ull));
        }
        OpenProbe({ HpKey(32, 0xEEEEEEEE00000000ull) });
        std::unique_ptr<SlavePartitionState> state = Build(rows, 16, bitsLeft);
        EXPECT_TRUE(state->IsRehashed());
        ASSERT_EQ(64u, state->GetNumBuckets());
        EXPECT_EQ(64u - 4u - 6u, state->GetBitsLeft());
        IndexRowView view(state->GetMemBlocks(), m_relation->GetColumns(), HP_MAP, 2);
        for (vireo_uint32 r = 0; r < 40; ++r)
        {
            view.SetRowNum(r / 16, r % 16);
            view.SetIsInfoStale(true);
            EXPECT_EQ(static_cast<vireo_uint64>(r * 16), view.ReadInfoColumn());
            EXPECT_EQ(1u, state->GetBucket(r % 64).size());
        }
        EXPECT_EQ((std::vector<SpsPos>{ SpsPos(0, 2) }), Found(*state));
        m_probeSource->SetIsInfoStale(true);
        EXPECT_EQ(32u, m_probeSource->ReadInfoColumn());
        m_probeSource->ReleaseCache();
        m_probeSource = nullptr;
    }
}

// A long value reads through the source's long-data cache from its marker;
// a NULL one reads as NULL, with no marker to give the cache.
TEST_F(SlavePartitionStateTest, LongValuesReadThroughTheCacheAndNullOnesAsNull)
{
    // Table A: id, k, s, t (long); the join needs k, s and t.
    const std::vector<vireo_int16> map = { -1, 0, 1, 2, 3 };
    const vireo_uint16 longColumn = 3;
    Vireo::Support::AutoPtr<TestJoinRelation> relation =
        MakeJoinRelation(JoinTable::A, { { IntCell(0), IntCell(5), TextCell("x"), TextCell("a long value") },
                                         { IntCell(1), IntCell(6), TextCell("y"), NullCell() } });
    relation->Open(ETRelationalExpr::Context());
    JoinLongDataCache cache(m_sqlEngine.GetConnection());
    HHRelationalDataSource source(*relation, &cache, map, 4, m_file);
    MemBlock cacheRow(4, 1u << 16);
    cacheRow.IncreaseMemLimit(1u << 20);
    source.SetCache(&cacheRow);
    const vireo_uint64 serial = m_file->GetNextPartitionSerialNum();
    HHFileDataSource* writer = new HHFileDataSource(&source, serial);
    Partition partition(serial, Vireo::Support::AutoPtr<IHHDataSource>(writer), HP_HASH_COLUMNS, 1u << 16,
                        HP_BLOCK_SIZE, m_hashers, m_engine);
    MemBlock out(4, 1u << 16);
    out.IncreaseMemLimit(1u << 20);
    while (source.Move(NEXT_ROW))
    {
        const vireo_uint64 hash = 0;
        source.UpdateInfoColumn(&hash, 8);
        for (vireo_uint16 c = 1; c <= 4; ++c)
        {
            vireo_uint32 length = 0;
            const void* bytes = source.GetColumn(length, c);
            out.WriteData(bytes, (nullptr == bytes) ? -1 : static_cast<vireo_int32>(length));
        }
    }
    writer->WriteBlock(out);
    source.ReleaseCache();
    partition.SetNeedsHash(false);

    SlavePartitionState state(partition, partition, *m_comparator, 3, false);
    state.SetOutputOuter();
    Vireo::Support::DataRequest request(*relation->GetColumn(longColumn)->GetMetadata(), false);
    request.SetMaxSize(-1);
    ASSERT_TRUE(state.MoveOuter());
    EXPECT_FALSE(state.RetrieveData(longColumn, request));
    Vireo::Support::SqlData& value = *request.GetSqlData();
    ASSERT_FALSE(value.IsNull());
    EXPECT_EQ("a long value", std::string(static_cast<const char*>(value.GetBuffer()), value.GetLength()));
    ASSERT_TRUE(state.MoveOuter());
    value.SetNull(false);
    EXPECT_FALSE(state.RetrieveData(longColumn, request));
    EXPECT_TRUE(value.IsNull());
    EXPECT_FALSE(state.MoveOuter());
}
