/*
 * The fixture builds partitions with exactly chosen contents for tests of the hash join's parts.
 * WritePartition fills a memory block with key and hash pairs, writes it through a file data
 * source whenever it holds the requested number of rows, and hands back the partition that owns
 * that source. All partitions of one test share a single partition file and are told apart by
 * serial number. The constructor also prepares a key set and comparator over the stored key
 * column.
 */
#ifndef VIREO_TESTS_HASHPARTITIONTESTSUPPORT_H
#define VIREO_TESTS_HASHPARTITIONTESTSUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHFileDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHRelationalDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/Partition.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/PartitionFile.h"
#include "SQLEngine/Executor/TemporaryTable/ETColumnKeyInfo.h"
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "support/TestSqlDataEngine/TestHasherFactories.h"
#include "support/TestSqlDataEngine/TestJoinTables.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

// Partitions of table B (id, k, s) written row by row into a partition file:
// each stored row is the key k and the row's hash, so that tests choose the
// hashes, the bits left and the block boundaries.
namespace HashPartitionTests
{
    // Needed columns: k at block column 0, the info column at 1.
    const std::vector<vireo_int16> HP_MAP = { -1, 0, -1, 1 };
    // Block column 1 is where WritePartition stores the hash, so this must change together with
    // the order of its writes.
    const std::vector<vireo_uint16> HP_HASH_COLUMNS = { 1 };
    // Position of k in the relation, not in the block, where the same value sits at column 0.
    const vireo_uint16 HP_KEY = 1;
    const vireo_uint64 HP_MAX_ROW = 40;
    // Default block size given to the partition. The block that WritePartition fills has its own,
    // larger limit.
    const vireo_uint32 HP_BLOCK_SIZE = 8180;

    struct HpRow
    {
        bool m_isNull;
        vireo_int32 m_key;
        // Stored exactly as given and never checked against the key, so equal keys may carry
        // different hashes and different keys the same one.
        vireo_uint64 m_hash;
    };

    inline HpRow HpKey(vireo_int32 in_key, vireo_uint64 in_hash)
    {
        return HpRow{ false, in_key, in_hash };
    }

    inline HpRow HpNull(vireo_uint64 in_hash)
    {
        // The 0 is a filler: a NULL key is written with length -1.
        return HpRow{ true, 0, in_hash };
    }

    class HashPartitionFixture : public ::testing::Test
    {
    protected:
        HashPartitionFixture() :
            m_file(new Vireo::SQLEngine::PartitionFile()),
            m_relation(Vireo::TestSqlEngine::MakeJoinRelation(Vireo::TestSqlEngine::JoinTable::B, {}))
        {
            std::vector<Vireo::SQLEngine::ETColumnKeyInfo> keys;
            // The key is addressed by its block column, 0, while its metadata comes from relation
            // column HP_KEY.
            keys.emplace_back(0, *m_relation->GetColumns()->GetColumn(HP_KEY)->GetMetadata(),
                              Vireo::Support::SharedPtr<Vireo::RUR::ICollation>(), true);
            m_keySet.reset(new Vireo::SQLEngine::ETKeySet(keys, m_provider, 0));
            m_comparator.reset(new Vireo::SQLEngine::ETRowComparator(*m_keySet));
        }

        // A partition over a file source whose blocks hold in_rowsPerBlock
        // of the rows each; no rows give one empty block, so that the file
        // knows the partition.
        std::unique_ptr<Vireo::SQLEngine::Partition> WritePartition(const std::vector<HpRow>& in_rows,
                                                                   size_t in_rowsPerBlock, vireo_uint8 in_bitsLeft,
                                                                   bool in_needsHash = false,
                                                                   vireo_uint32 in_blockSize = HP_BLOCK_SIZE)
        {
            Vireo::SQLEngine::HHRelationalDataSource origin(*m_relation, nullptr, HP_MAP, 2, m_file);
            // The writer and the partition must carry the same serial number, since it links the
            // partition to its blocks in the shared file.
            const vireo_uint64 serial = m_file->GetNextPartitionSerialNum();
            // The partition takes ownership through the AutoPtr below; this pointer stays as an
            // alias for writing the blocks and must not be deleted.
            Vireo::SQLEngine::HHFileDataSource* writer = new Vireo::SQLEngine::HHFileDataSource(&origin, serial);
            std::unique_ptr<Vireo::SQLEngine::Partition> partition(new Vireo::SQLEngine::Partition(
                serial, Vireo::Support::AutoPtr<Vireo::SQLEngine::IHHDataSource>(writer), HP_HASH_COLUMNS,
                HP_MAX_ROW, in_blockSize, m_hashers, m_engine));
            Vireo::SQLEngine::MemBlock block(2, HP_MAX_ROW);
            // One MiB leaves ample room for small blocks of rows, so that in_rowsPerBlock decides
            // where a block ends.
            block.IncreaseMemLimit(1u << 20);
            for (size_t r = 0; r < in_rows.size(); ++r)
            {
                const HpRow& row = in_rows[r];
                // The key must be written before the hash, matching block columns 0 and 1. Length
                // -1 marks NULL, and a row with a NULL key still gets its hash.
                block.WriteData(&row.m_key, row.m_isNull ? -1 : 4);
                block.WriteData(&row.m_hash, 8);
                // The last row closes a partly filled block: five rows at two per block give
                // blocks of 2, 2 and 1.
                if ((block.GetNumRows() == in_rowsPerBlock) || (r + 1 == in_rows.size()))
                {
                    writer->WriteBlock(block);
                    block.Clear();
                }
            }
            if (in_rows.empty())
            {
                writer->WriteBlock(block);
            }
            // Both settings are taken from the caller as they are, so a test can start from a late
            // splitting state without splitting down to it.
            partition->SetBitsLeft(in_bitsLeft);
            partition->SetNeedsHash(in_needsHash);
            return partition;
        }

        // Members are built in this order and destroyed in reverse. The scratch files therefore
        // outlive the partition file, and the provider and key set outlive what is built from
        // them.
        Vireo::TestSqlEngine::TestSqlDataEngine m_sqlEngine;
        EngineTestHelpers::LentDataFactory m_factory;
        Vireo::TestSqlEngine::TestScratchFiles m_scratch{ 1 };
        Vireo::TestSqlEngine::TestIdentityHasherFactory m_hashers;
        // The fixed seed, renewed with the fixture for each test, keeps runs repeatable.
        std::mt19937 m_engine{ 11u };
        Vireo::Support::SharedPtr<Vireo::SQLEngine::PartitionFile> m_file;
        Vireo::Support::AutoPtr<Vireo::TestSqlEngine::TestJoinRelation> m_relation;
        Vireo::SQLEngine::RURExtCustomBehaviorProvider m_provider;
        std::unique_ptr<Vireo::SQLEngine::ETKeySet> m_keySet;
        std::unique_ptr<Vireo::SQLEngine::ETRowComparator> m_comparator;
    };
}

#endif
