#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_SLAVEPARTITIONSTATE_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_SLAVEPARTITIONSTATE_H

#include <utility>
#include <vector>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ISlaveJoinUnit.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/Partition.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}
namespace SQLEngine
{
    class ETRowComparator;
    class HashRowView;
    class IndexRowView;
    class IRowView;
    class MemBlock;

    // The build side of a partition pair: its rows loaded into memory blocks,
    // indexed by a hash map on their stored hashes, searched for each probe
    // row, with the never-matched rows available for outer joins.
    class SlavePartitionState : public Partition, public ISlaveJoinUnit
    {
    public:
        // (block number, row number) of a loaded row.
        typedef std::pair<vireo_uint32, vireo_uint32> RowPosition;

        SlavePartitionState(const Partition& in_partition, Partition& in_paired, ETRowComparator& in_comparator,
                            vireo_uint64 in_numOfMemBlocks, bool in_repartitioning);

        ~SlavePartitionState() override;

        // Both bases are join units: every operation has one body here.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        bool MarkCell(vireo_uint16 in_column) override;

        void Close() override;

        bool MoveToNextRow() override;

        void Match() override;

        vireo_uint64 RecycleMemoryBlocks() override;

        bool Seek(IRowView* in_masterRow) override;

        bool MoveOuter() override;

        void SetOutputOuter() override;

        bool HasOuterRows() const override;

        bool IsRehashed() const
        {
            return m_isRehashed;
        }

        size_t GetNumBuckets() const
        {
            return m_fineHashMap.size();
        }

        const std::vector<RowPosition>& GetBucket(size_t in_bucket) const
        {
            return m_fineHashMap[in_bucket];
        }

        const std::vector<MemBlock*>& GetMemBlocks() const
        {
            return m_memBlocks;
        }

        RowPosition GetCurrentRow() const
        {
            return RowPosition(m_currentBlockNum, m_currentRowNum);
        }

    protected:
        void LoadData();

        vireo_uint32 InitializeAfterLoad();

        void BuildFineHashMap(RowHasher* in_repartitionHasher);

        bool CompareRow();

        RowPosition NextUnmatchedRow(RowPosition in_position) const;

        Support::AutoPtr<MemBlock> m_cacheBlock;
        Support::AutoVector<MemBlock> m_memBlocks;
        Support::AutoPtr<IndexRowView> m_rowView;
        Support::AutoPtr<HashRowView> m_hashRowView;
        Support::AutoPtr<HashRowView> m_masterHashRowView;
        std::vector<std::vector<RowPosition>> m_fineHashMap;
        // The bucket chosen by the last Seek, null when there is none. The map
        // is not rebuilt while probing, so the bucket itself is walked rather
        // than a copy of it for every probe row.
        const std::vector<RowPosition>* m_candidates;
        vireo_int32 m_candidateIndex;
        vireo_uint32 m_currentBlockNum;
        vireo_uint32 m_currentRowNum;
        Support::AutoPtr<RowHasher> m_fineHasher;
        IRowView* m_masterRow;
        std::vector<std::vector<bool>> m_matchedRows;
        ETRowComparator& m_comparator;
        bool m_isRehashed;
        // Scratch value lists of CompareRow, kept to spare a heap allocation
        // per compared row.
        std::vector<Support::SqlData*> m_buildValues;
        std::vector<Support::SqlData*> m_masterValues;
        // m_masterValues hold the master row's values: within one
        // MoveToNextRow nothing but the build side's own values and the
        // read-only comparator runs, so they are read once per call there.
        bool m_masterValuesRead;
    };
}
}

#endif
