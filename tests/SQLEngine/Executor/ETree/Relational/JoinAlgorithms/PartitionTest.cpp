#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHFileDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHRelationalDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/Partition.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/PartitionFile.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/RowHasher.h"
#include "Support/DataRequest.h"
#include "support/TestSqlDataEngine/TestHasherFactories.h"
#include "support/TestSqlDataEngine/TestJoinTables.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;

namespace
{
    // Table B: id, k, s; the join needs k only.
    const std::vector<vireo_int16> PT_MAP = { -1, 0, -1, 1 };
    const std::vector<vireo_uint16> PT_HASH_COLUMNS = { 1 };
    const vireo_uint64 PT_MAX = std::numeric_limits<vireo_uint64>::max();

    class PartitionTest : public ::testing::Test
    {
    protected:
        PartitionTest() : m_file(new PartitionFile()), m_relation(MakeJoinRelation(JoinTable::B, {}))
        {
        }

        AutoPtr<IHHDataSource> RelationalSource()
        {
            return AutoPtr<IHHDataSource>(new HHRelationalDataSource(*m_relation, nullptr, PT_MAP, 2, m_file));
        }

        std::unique_ptr<Partition> Make(vireo_uint64 in_serial, AutoPtr<IHHDataSource> in_source)
        {
            return std::unique_ptr<Partition>(new Partition(in_serial, std::move(in_source), PT_HASH_COLUMNS, 40,
                                                            8180, m_hashers, m_engine));
        }

        // A sub-partition's partition over a file source of the input.
        std::unique_ptr<Partition> FilePartition()
        {
            HHRelationalDataSource origin(*m_relation, nullptr, PT_MAP, 2, m_file);
            const vireo_uint64 serial = m_file->GetNextPartitionSerialNum();
            return Make(serial, AutoPtr<IHHDataSource>(new HHFileDataSource(&origin, serial)));
        }

        TestSqlDataEngine m_sqlEngine;
        LentDataFactory m_factory;
        TestScratchFiles m_scratch{ 1 };
        TestSeedSpyHasherFactory m_hashers;
        std::mt19937 m_engine{ 7u };
        Vireo::Support::SharedPtr<PartitionFile> m_file;
        AutoPtr<TestJoinRelation> m_relation;
    };
}

TEST_F(PartitionTest, ANewPartitionIsUnassignedWithAllItsBitsLeft)
{
    std::unique_ptr<Partition> partition = Make(3, RelationalSource());
    EXPECT_EQ(64u, partition->GetBitsLeft());
    EXPECT_TRUE(partition->GetNeedsHash());
    EXPECT_EQ(Partition::UNASSIGNED, partition->GetState());
    EXPECT_EQ(0, static_cast<int>(partition->GetState()));
    EXPECT_EQ(0u, partition->GetSize());
    EXPECT_EQ(0u, partition->GetSizeInBlock());
    EXPECT_EQ(nullptr, partition->GetHistogramHasher());
    EXPECT_TRUE(partition->CanRepartition());
    EXPECT_EQ(3u, partition->GetSerialNum());
    EXPECT_EQ(4u, partition->GetHistModulus());
    EXPECT_EQ(&PT_HASH_COLUMNS, &partition->GetHashColumns());
    EXPECT_EQ(0u, partition->RecycleMemoryBlocks());
    EXPECT_FALSE(partition->MoveToNextRow());
    Vireo::Support::DataRequest request(SQL_INTEGER, false);
    EXPECT_FALSE(partition->RetrieveData(1, request));

    partition->SetSizeToMax();
    EXPECT_EQ(PT_MAX, partition->GetSize());
    EXPECT_EQ(PT_MAX, partition->GetSizeInBlock());

    IHHDataSource* source = partition->GetDataSource();
    source->Open(ETRelationalExpr::Context());
    partition->Close();
    EXPECT_FALSE(source->IsOpen());
    source->Open(ETRelationalExpr::Context());
    partition->Destroy();
    EXPECT_FALSE(source->IsOpen()) << "a relational source's Destroy is its Close";
}

// The threshold is 0.75 x size in single precision, truncated: at 2^24 + 3
// bytes float gives 12582915 where double would give 12582914.
TEST_F(PartitionTest, CanRepartitionUnlessThreeQuartersFallIntoOneBucket)
{
    const struct
    {
        vireo_uint64 m_size;
        vireo_uint64 m_largest;
        bool m_can;
    } cases[] = { { 1000, 750, false },           { 1000, 749, true },          { 16777219, 12582915, false },
                  { 16777219, 12582914, true },   { 0, 0, false },              { 4, 2, true },
                  { 4, 3, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_size) + "/" + std::to_string(c.m_largest));
        std::unique_ptr<Partition> partition = FilePartition();
        partition->InitForWriting();
        partition->IncreasePartitionSize(c.m_size);
        partition->UpdateRepartitionHistogram(9, c.m_largest);
        partition->UpdateRepartitionHistogram(2, c.m_largest / 2);
        EXPECT_EQ(c.m_can, partition->CanRepartition());
    }
    // An unknown size reads as -1: never repartitionable once it has counts.
    std::unique_ptr<Partition> whole = FilePartition();
    whole->InitForWriting();
    whole->SetSizeToMax();
    EXPECT_FALSE(whole->CanRepartition());
}

TEST_F(PartitionTest, TheHistogramHasSixteenBucketsOnceWritingStarts)
{
    std::unique_ptr<Partition> partition = FilePartition();
    for (vireo_uint32 bucket : { 0u, 15u })
    {
        ExpectAssertion([&] { partition->UpdateRepartitionHistogram(bucket, 1); },
                        "in_hashCode < m_hashHistogram.size()");
    }
    partition->SetBitsLeft(40);
    partition->InitForWriting();
    ASSERT_NE(nullptr, partition->GetHistogramHasher());
    EXPECT_EQ(15u, partition->GetHistogramHasher()->GetModulus());
    EXPECT_EQ(24u, partition->GetHistogramHasher()->GetOffset());
    EXPECT_EQ(4u, partition->GetHistogramHasher()->GetBitsToUse());
    ExpectAssertion([&] { partition->UpdateRepartitionHistogram(16, 1); }, "in_hashCode < m_hashHistogram.size()");

    for (vireo_uint32 bucket = 0; bucket < 16; ++bucket)
    {
        partition->UpdateRepartitionHistogram(bucket, bucket + 1);
    }
    partition->IncreasePartitionSize(500);
    partition->IncrementMemBlockCount();
    const RowHasher* first = partition->GetHistogramHasher();
    // Rehashing with fresh functions: a new hasher, the counts and sizes stay.
    partition->SetBitsLeft(64);
    partition->ResetHistHasher();
    EXPECT_NE(first, partition->GetHistogramHasher());
    EXPECT_EQ(0u, partition->GetHistogramHasher()->GetOffset());
    EXPECT_EQ(500u, partition->GetSize());
    // Writing again keeps the 16 counts and zeroes the sizes.
    partition->InitForWriting();
    EXPECT_EQ(0u, partition->GetSize());
    EXPECT_EQ(0u, partition->GetSizeInBlock());
    ASSERT_EQ(16u, partition->GetHistogram().size());
    for (vireo_uint32 bucket = 0; bucket < 16; ++bucket)
    {
        EXPECT_EQ(bucket + 1, partition->GetHistogram()[bucket]);
    }

    std::unique_ptr<Partition> plain = Make(0, RelationalSource());
    plain->ResetHistHasher();
    EXPECT_EQ(nullptr, plain->GetHistogramHasher()) << "nothing to reset";
}

TEST_F(PartitionTest, PairingLinksBothWaysAndUnpairsOneSide)
{
    std::unique_ptr<Partition> master = Make(0, RelationalSource());
    std::unique_ptr<Partition> slave = Make(1, RelationalSource());
    master->SetPaired(slave.get());
    EXPECT_EQ(slave.get(), master->GetPaired());
    EXPECT_EQ(master.get(), slave->GetPaired());
    master->SetPaired(nullptr);
    EXPECT_EQ(nullptr, master->GetPaired());
    EXPECT_EQ(master.get(), slave->GetPaired());
}

// A copy has a source of its own of the same kind and, where the original
// has one, a histogram hasher of its own over the same window.
TEST_F(PartitionTest, CopiesOwnASourceOfTheSameKind)
{
    std::unique_ptr<Partition> spilled = FilePartition();
    spilled->SetBitsLeft(56);
    spilled->InitForWriting();
    spilled->SetNeedsHash(false);
    spilled->UpdateRepartitionHistogram(3, 33);
    spilled->IncreasePartitionSize(99);
    spilled->IncrementMemBlockCount();
    Partition copy(*spilled);
    ASSERT_NE(spilled->GetDataSource(), copy.GetDataSource());
    EXPECT_TRUE(copy.GetDataSource()->IsFileDataSource());
    EXPECT_EQ(spilled->GetSerialNum(), copy.GetSerialNum());
    EXPECT_EQ(spilled->GetHistogram(), copy.GetHistogram());
    EXPECT_EQ(99u, copy.GetSize());
    EXPECT_EQ(1u, copy.GetSizeInBlock());
    EXPECT_EQ(56u, copy.GetBitsLeft());
    EXPECT_FALSE(copy.GetNeedsHash());
    ASSERT_NE(nullptr, copy.GetHistogramHasher());
    EXPECT_NE(spilled->GetHistogramHasher(), copy.GetHistogramHasher());
    EXPECT_EQ(15u, copy.GetHistogramHasher()->GetModulus());
    EXPECT_EQ(8u, copy.GetHistogramHasher()->GetOffset());
    EXPECT_EQ(spilled->GetDataSource()->GetPartitionFile().Get(), copy.GetDataSource()->GetPartitionFile().Get());

    std::unique_ptr<Partition> first = Make(m_file->GetNextPartitionSerialNum(), RelationalSource());
    first->SetSizeToMax();
    Partition firstCopy(*first);
    EXPECT_FALSE(firstCopy.GetDataSource()->IsFileDataSource());
    EXPECT_NE(first->GetDataSource(), firstCopy.GetDataSource());
    EXPECT_EQ(nullptr, firstCopy.GetHistogramHasher());
    EXPECT_EQ(PT_MAX, firstCopy.GetSize());
    // The copy outlives its original.
    spilled.reset();
    first.reset();
    EXPECT_EQ(2u, copy.GetDataSource()->GetNumNeededCols());
    EXPECT_EQ(3u, firstCopy.GetDataSource()->GetColumnCount());
}
