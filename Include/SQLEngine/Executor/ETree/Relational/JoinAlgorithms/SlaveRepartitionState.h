#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_SLAVEREPARTITIONSTATE_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_SLAVEREPARTITIONSTATE_H

#include <atomic>
#include <map>
#include <vector>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/SlavePartitionState.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // The build side of a pair that does not fit: split once into
    // sub-partitions by further hash bits, the ones that fit kept and indexed
    // in memory, the largest spilled to the partition file when blocks run out.
    class SlaveRepartitionState : public SlavePartitionState
    {
    public:
        SlaveRepartitionState(const Partition& in_partition, Partition& in_paired, ETRowComparator& in_comparator,
                              vireo_uint64 in_numOfMemBlocks, bool in_keepProcessed, vireo_uint32 in_numPartitions,
                              const std::atomic<bool>& in_isCanceled);

        ~SlaveRepartitionState() override;

        vireo_uint64 RecycleMemoryBlocks() override;

        bool IsPartitionInMem(vireo_uint32 in_index) const
        {
            return !m_memPartitionBlocks[in_index].empty();
        }

        bool IsPartitionInFile(vireo_uint32 in_index) const
        {
            return nullptr != m_subPartitions[in_index];
        }

        bool IsProcessed(vireo_uint32 in_index) const
        {
            return nullptr != m_processedPartitions[in_index];
        }

        RowHasher* GetRepartitionHasher() const
        {
            return m_repartitionHasher.Get();
        }

        vireo_uint64 GetMemoryUsageInBlock() const
        {
            return m_memBlocks.size();
        }

        std::map<vireo_uint32, Partition*> TakeSubPartitions();

        std::map<vireo_uint32, Partition*> TakeProcessedPartitions();

        // Blocks allocated from the budget; none is ever freed before the end.
        size_t GetAllocatedBlockCount() const
        {
            return m_allocatedBlocks;
        }

    private:
        typedef std::vector<std::vector<MemBlock*>> BlockLists;

        void Repartition();

        void RepartitionRow(HashRowView& io_view);

        void WriteRowToBlock(IRowView* in_row, MemBlock& io_block);

        void FlushMaxSizePartition();

        static vireo_uint32 GetMaxSizePartition(const BlockLists& in_partitions);

        void FlushBlocks(vireo_uint64 in_serial, vireo_uint32 in_index, std::vector<MemBlock*>& in_allBlocks,
                         bool in_recycle, bool in_flushAll);

        void FlushPartitions(BlockLists& io_lists, bool in_recycle);

        Partition* GetSubPartition(vireo_uint32 in_index);

        void ClosePartitions();

        void CollectMemBlocks();

        // The bytes the block row under m_blockRowView takes in a block image.
        vireo_uint64 RowImageShare();

        vireo_uint64 m_blockBudget;
        std::vector<MemBlock*> m_blockPool;
        Support::AutoVector<MemBlock> m_allBlocks;
        Support::AutoPtr<RowHasher> m_repartitionHasher;
        bool m_keepProcessed;
        const std::atomic<bool>& m_isCanceled;
        bool m_isFirstFlush;
        Support::AutoVector<Partition> m_subPartitions;
        Support::AutoVector<Partition> m_processedPartitions;
        BlockLists m_memPartitionBlocks;
        BlockLists m_filePartitionBlocks;
        Support::AutoPtr<IndexRowView> m_blockRowView;
        size_t m_allocatedBlocks;
    };
}
}

#endif
