#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_MASTERREPARTITIONSTATE_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_MASTERREPARTITIONSTATE_H

#include <atomic>
#include <map>
#include <vector>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MasterPartitionState.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class HashRowView;
    class IndexRowView;
    class IRowView;

    // The probe side of a pair whose build side is being split: each row is
    // routed by the build side's own repartition hash, joined now when its
    // build rows are in memory, written to the matching sub-partition when
    // they were spilled.
    class MasterRepartitionState : public MasterPartitionState
    {
    public:
        MasterRepartitionState(const Partition& in_partition, Partition* in_paired, vireo_uint64 in_numOfMemBlocks,
                               vireo_uint32 in_numPartitions, const std::atomic<bool>& in_isCanceled,
                               bool in_keepProcessed, bool in_saveOuter);

        ~MasterRepartitionState() override;

        bool MoveToNextRow() override;

        vireo_uint64 RecycleMemoryBlocks() override;

        // Routes every remaining probe row to its sub-partition.
        void FinishExecution();

        std::map<vireo_uint32, Partition*> TakeSubPartitions();

        std::map<vireo_uint32, Partition*> TakeProcessedPartitions();

        size_t GetBlockCount() const
        {
            return m_memBlocks.size();
        }

    private:
        void RepartitionRow(vireo_uint32 in_index, HashRowView& io_view);

        void WriteRowToBlock(IRowView& in_row, MemBlock& io_block);

        void FlushBlock(vireo_uint32 in_index, MemBlock& io_block);

        void FlushPartitions(std::vector<MemBlock*>& io_blocks);

        Partition* GetSubPartition(vireo_uint32 in_index);

        void ClosePartitions();

        Support::AutoVector<MemBlock> m_memBlocks;
        const std::atomic<bool>& m_isCanceled;
        bool m_keepProcessed;
        bool m_saveOuter;
        Support::AutoVector<Partition> m_subPartitions;
        Support::AutoVector<Partition> m_processedPartitions;
        std::vector<MemBlock*> m_currentBlocks;
        bool m_hasStarted;
        // The probe stream has ended: later moves touch neither the source
        // nor the partition file.
        bool m_hasEnded;
        Support::AutoPtr<IndexRowView> m_blockRowView;
    };
}
}

#endif
