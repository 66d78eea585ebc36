#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_HASHJOINBLOCKBUDGET_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_HASHJOINBLOCKBUDGET_H

#include <utility>
#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class IMemManagerAgent;
    class Partition;

    // The smallest power of two strictly above in_value, in 32 bits: 0 for
    // 2^31 and above.
    vireo_uint32 SmallestLargerPowerOfTwo(vireo_uint32 in_value);

    // The hash join's memory counted in blocks of one size: taken from the
    // memory scope, dealt to the states of a pair, taken back and returned.
    class HashJoinBlockBudget
    {
    public:
        typedef std::pair<Partition*, Partition*> PartitionPair;

        static const vireo_uint64 MIN_TOTAL_BLOCKS = 12;

        // in_longDataReserve: 0 without long-data caches, else minus the bytes
        // the caches still need.
        HashJoinBlockBudget(vireo_uint32 in_memoryBlockSize, vireo_int64 in_longDataReserve);

        void RegisterManagerAgent(IMemManagerAgent* in_agent)
        {
            m_managerAgent = in_agent;
        }

        vireo_uint64 Assign(vireo_uint64 in_bytes);

        vireo_uint64 GetRequiredMemory() const;

        // Turns the unassigned memory into blocks: always before the first
        // pair, later only when a whole block's worth is unassigned.
        void MakeBlocks(bool in_firstPairDisposed);

        void AssignBlocks(vireo_uint64 in_blockForMaster, bool in_restToSlave);

        void RecycleBlocks(vireo_uint64 in_blocksToRecycle, bool in_forSlave);

        void RecycleMemory(vireo_uint64 in_newRequired);

        void DestroyBlocks();

        vireo_uint64 RequiredFitInMemory(const Partition* in_partition) const;

        vireo_uint64 CalculateRequiredMem(const std::vector<PartitionPair>& in_pendingPairs,
                                          const std::vector<PartitionPair>& in_processedPairs) const;

        static vireo_uint32 CalculateNumHashBuckets(vireo_uint64 in_numAvailableBlocks);

        // Memory the fall-back obtained from the scope joins the unassigned
        // memory.
        void AddUnassignedMemory(vireo_uint64 in_bytes)
        {
            m_unassignedMemory += in_bytes;
        }

        vireo_uint32 GetMemoryBlockSize() const
        {
            return m_memoryBlockSize;
        }

        vireo_uint64 GetAvailableBlocks() const
        {
            return m_availableBlocks;
        }

        vireo_uint64 GetBlocksForSlave() const
        {
            return m_blocksForSlave;
        }

        vireo_uint64 GetBlocksForMaster() const
        {
            return m_blocksForMaster;
        }

        vireo_uint64 GetUnassignedMemory() const
        {
            return m_unassignedMemory;
        }

        vireo_int64 GetLongDataReserve() const
        {
            return m_longDataReserve;
        }

        bool AcceptsMemory() const
        {
            return m_acceptsMemory;
        }

    private:
        vireo_uint32 m_memoryBlockSize;
        vireo_uint64 m_availableBlocks;
        vireo_uint64 m_blocksForSlave;
        vireo_uint64 m_blocksForMaster;
        bool m_acceptsMemory;
        IMemManagerAgent* m_managerAgent;
        vireo_uint64 m_unassignedMemory;
        vireo_int64 m_longDataReserve;
    };
}
}

#endif
