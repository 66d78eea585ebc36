#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashJoinBlockBudget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "RUR/RURExceptionUtilities.h"
#include "SQLEngine/Executor/ETree/MemManager/IMemManagerAgent.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/Partition.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const vireo_uint64 HJB_NO_FIT = std::numeric_limits<vireo_uint64>::max();
    }

    vireo_uint32 SmallestLargerPowerOfTwo(vireo_uint32 in_value)
    {
        static const struct
        {
            vireo_uint32 m_mask;
            vireo_uint32 m_shift;
        } ranges[] = { { 0xFFFF0000u, 16 }, { 0x0000FF00u, 8 }, { 0x000000F0u, 4 }, { 0x0000000Cu, 2 },
                       { 0x00000002u, 1 } };
        vireo_uint32 value = in_value;
        vireo_uint32 result = 2;
        for (const auto& range : ranges)
        {
            if (0 != (value & range.m_mask))
            {
                value >>= range.m_shift;
                // From 2^31 up the power leaves 32 bits and is 0.
                result = static_cast<vireo_uint32>(static_cast<vireo_uint64>(result) << range.m_shift);
            }
        }
        return result;
    }

    const vireo_uint64 HashJoinBlockBudget::MIN_TOTAL_BLOCKS;

    HashJoinBlockBudget::HashJoinBlockBudget(vireo_uint32 in_memoryBlockSize, vireo_int64 in_longDataReserve) :
        m_memoryBlockSize(in_memoryBlockSize),
        m_availableBlocks(0),
        m_blocksForSlave(0),
        m_blocksForMaster(0),
        m_acceptsMemory(true),
        m_managerAgent(nullptr),
        m_unassignedMemory(0),
        m_longDataReserve(in_longDataReserve)
    {
    }

    vireo_uint64 HashJoinBlockBudget::Assign(vireo_uint64 in_bytes)
    {
        vireo_uint64 offer = in_bytes;
        vireo_uint64 accepted = 0;
        if (m_longDataReserve < 0)
        {
            // The first offer pays the long-data caches; they are charged once.
            m_longDataReserve = -m_longDataReserve;
            const vireo_uint64 reserve = static_cast<vireo_uint64>(m_longDataReserve);
            if (offer <= reserve)
            {
                return offer;
            }
            offer -= reserve;
            accepted = reserve;
        }
        if (m_acceptsMemory && (0 != offer))
        {
            m_unassignedMemory += offer;
            accepted += offer;
        }
        return accepted;
    }

    vireo_uint64 HashJoinBlockBudget::GetRequiredMemory() const
    {
        // In 64 bits: a large block would wrap twelve of them in 32.
        const vireo_uint64 blocks = MIN_TOTAL_BLOCKS * static_cast<vireo_uint64>(m_memoryBlockSize);
        const vireo_uint64 reserve = (m_longDataReserve < 0) ? static_cast<vireo_uint64>(-m_longDataReserve)
                                                             : static_cast<vireo_uint64>(m_longDataReserve);
        return reserve + blocks;
    }

    void HashJoinBlockBudget::MakeBlocks(bool in_firstPairDisposed)
    {
        if (in_firstPairDisposed && (m_unassignedMemory < m_memoryBlockSize))
        {
            return;
        }
        const vireo_uint64 newBlocks = m_unassignedMemory / m_memoryBlockSize;
        VIREO_TRACE(2, "memAvail: %llu, memBlockSize: %u, availBlocks: %llu, newBlocks: %llu",
                    static_cast<unsigned long long>(m_unassignedMemory), static_cast<unsigned int>(m_memoryBlockSize),
                    static_cast<unsigned long long>(m_availableBlocks), static_cast<unsigned long long>(newBlocks));
        if (m_availableBlocks + newBlocks < MIN_TOTAL_BLOCKS)
        {
            RUR::RURExceptionUtilities::RURThrowMemAllocException();
        }
        m_availableBlocks += newBlocks;
        m_unassignedMemory -= newBlocks * m_memoryBlockSize;
    }

    void HashJoinBlockBudget::AssignBlocks(vireo_uint64 in_blockForMaster, bool in_restToSlave)
    {
        VIREO_ASSERT(in_blockForMaster < m_availableBlocks);
        m_blocksForMaster += in_blockForMaster;
        const vireo_uint64 rest = m_availableBlocks - in_blockForMaster;
        if (in_restToSlave)
        {
            m_blocksForSlave = rest;
            m_availableBlocks = 0;
        }
        else
        {
            m_availableBlocks = rest;
        }
    }

    void HashJoinBlockBudget::RecycleBlocks(vireo_uint64 in_blocksToRecycle, bool in_forSlave)
    {
        const unsigned long long given = in_blocksToRecycle;
        if (in_forSlave)
        {
            const unsigned long long held = m_blocksForSlave;
            VIREO_ASSERT_MSG(in_blocksToRecycle == m_blocksForSlave, "in_blocksToRecycle(%llu) != m_blocksForSlave(%llu)",
                             given, held);
            m_availableBlocks += m_blocksForSlave;
            m_blocksForSlave = 0;
        }
        else
        {
            const unsigned long long held = m_blocksForMaster;
            VIREO_ASSERT_MSG(in_blocksToRecycle == m_blocksForMaster,
                             "in_blocksToRecycle(%llu) != m_blocksForMaster(%llu)", given, held);
            m_availableBlocks += m_blocksForMaster;
            m_blocksForMaster = 0;
        }
    }

    void HashJoinBlockBudget::RecycleMemory(vireo_uint64 in_newRequired)
    {
        VIREO_ASSERT(in_newRequired <= m_availableBlocks);
        m_acceptsMemory = false;
        const vireo_uint64 give = (m_availableBlocks - in_newRequired) * m_memoryBlockSize + m_unassignedMemory;
        m_availableBlocks = in_newRequired;
        m_unassignedMemory = 0;
        if (nullptr != m_managerAgent)
        {
            m_managerAgent->RecycleMemory(give);
        }
    }

    void HashJoinBlockBudget::DestroyBlocks()
    {
        VIREO_ASSERT(0 == m_blocksForSlave && 0 == m_blocksForMaster);
        m_unassignedMemory += static_cast<vireo_uint64>(m_memoryBlockSize) * m_availableBlocks;
        m_availableBlocks = 0;
    }

    vireo_uint64 HashJoinBlockBudget::RequiredFitInMemory(const Partition* in_partition) const
    {
        if (nullptr == in_partition)
        {
            return 1;
        }
        const vireo_uint64 size = in_partition->GetSizeInBlock();
        if (size > HJB_NO_FIT - 3)
        {
            return HJB_NO_FIT;
        }
        return size + 2;
    }

    vireo_uint64 HashJoinBlockBudget::CalculateRequiredMem(const std::vector<PartitionPair>& in_pendingPairs,
                                                           const std::vector<PartitionPair>& in_processedPairs) const
    {
        vireo_uint64 required = 0;
        for (const std::vector<PartitionPair>* pairs : { &in_pendingPairs, &in_processedPairs })
        {
            for (const PartitionPair& pair : *pairs)
            {
                const vireo_uint64 fit = std::min(RequiredFitInMemory(pair.first), RequiredFitInMemory(pair.second));
                required = std::max(required, fit);
            }
        }
        return required;
    }

    vireo_uint32 HashJoinBlockBudget::CalculateNumHashBuckets(vireo_uint64 in_numAvailableBlocks)
    {
        VIREO_ASSERT(in_numAvailableBlocks >= MIN_TOTAL_BLOCKS);
        const vireo_uint64 m = in_numAvailableBlocks - 2;
        // Single precision on purpose: the divisor jumps at each square.
        const float root = std::sqrt(static_cast<float>(m));
        vireo_uint32 divisor = static_cast<vireo_uint32>(root);
        if (divisor <= 5)
        {
            divisor = 5;
        }
        const vireo_uint32 quotient = static_cast<vireo_uint32>(m / divisor);
        return SmallestLargerPowerOfTwo(quotient);
    }
}
}
