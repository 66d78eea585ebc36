// The swap manager's block supply against the memory budget, and blocks and
// their memory moving from one manager to another.

#include "RUR/TemporaryTable/SwapManager.h"

#include "RUR/MemoryManager.h"
#include "RUR/TemporaryTable/ISwapAssistant.h"
#include "RUR/TemporaryTable/SwapDevice.h"
#include "RUR/TemporaryTable/DiskSwapDevice.h"
#include "RUR/TemporaryTable/SwapDeviceFactory.h"
#include "RUR/RURExceptionUtilities.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const char* const FN_ALLOCATE_TO_MINIMUM = "AllocateToMinimumNumberOfOwnedBlocks";
    }

    bool SwapManager::AllocateBlocks(vireo_uint32 in_count, bool in_createCache)
    {
        bool cacheMade = false;
        size_t poolMade = 0;
        try
        {
            vireo_uint32 made = 0;
            if ((in_count > 0) && in_createCache)
            {
                m_cacheDS.Reset(new RowBlock(m_blockProperties));
                cacheMade = true;
                in_createCache = false;
                made = 1;
            }
            m_pool.reserve(m_pool.size() + in_count);
            for (; made < in_count; ++made)
            {
                m_pool.push_back(new RowBlock(m_blockProperties));
                ++poolMade;
            }
            LogBlockStatistics("AllocateBlocks", nullptr);
            return in_createCache && m_cacheDS.IsNull();
        }
        catch (...)
        {
            Support::ErrorException::LogCurrentException(GetDriverLog(), __FILE__, "Vireo::RUR", "SwapManager",
                                                          "AllocateBlocks", __LINE__);
            for (; poolMade > 0; --poolMade)
            {
                delete m_pool.back();
                m_pool.pop_back();
            }
            if (cacheMade)
            {
                m_cacheDS.Reset(nullptr);
            }
            throw;
        }
    }

    bool SwapManager::AllocateToMinimumNumberOfOwnedBlocks()
    {
        MemoryManager* memory = MemoryManager::GetInstance();
        const vireo_uint64 blockMemory = m_blockProperties.m_blockMemorySize;
        const vireo_int64 minimum = m_minimumBlockCount;
        const vireo_int64 owned = static_cast<vireo_int64>(GetOwnedBlockCount());
        if (!NeedsCacheBlock() && (owned >= minimum))
        {
            LogBlockStatistics(FN_ALLOCATE_TO_MINIMUM, "Already above minimum blocks");
            return true;
        }
        // Counted signed: a compressed manager without a cache block that
        // owns more than its minimum still needs that one block.
        vireo_int64 needed = minimum - owned + (NeedsCacheBlock() ? 1 : 0);
        if (0 == owned)
        {
            const vireo_uint32 granted = memory->AllocateBlocks(m_memoryContext, m_memoryToken,
                                                                static_cast<vireo_uint32>(needed), blockMemory, true);
            try
            {
                AllocateBlocks(granted, NeedsCacheBlock());
            }
            catch (...)
            {
                memory->ReleaseBlock(m_memoryToken, granted * blockMemory);
                throw;
            }
            needed = minimum - static_cast<vireo_int64>(GetOwnedBlockCount()) + (NeedsCacheBlock() ? 1 : 0);
        }
        if (needed < 0)
        {
            needed = NeedsCacheBlock() ? 1 : 0;
        }
        DEBUG_LOG(GetDriverLog(), "Vireo", "SwapManager", FN_ALLOCATE_TO_MINIMUM, "Blocks to allocate %zu",
                  static_cast<size_t>(needed));
        for (vireo_int64 k = 0; k < needed; ++k)
        {
            if (!m_swapAssistant->CanAllocNewBlock(m_blockProperties) ||
                !memory->AllocateUnreservedBlock(m_memoryContext, m_memoryToken, blockMemory))
            {
                LogBlockStatistics(FN_ALLOCATE_TO_MINIMUM, "Failed");
                return false;
            }
            try
            {
                Support::AutoPtr<RowBlock> block(new RowBlock(m_blockProperties));
                if (NeedsCacheBlock())
                {
                    m_cacheDS = block;
                }
                else
                {
                    m_pool.push_back(block.Get());
                    block.Relinquish();
                }
            }
            catch (...)
            {
                memory->ReleaseBlock(m_memoryToken, blockMemory);
                throw;
            }
        }
        LogBlockStatistics(FN_ALLOCATE_TO_MINIMUM, "Success");
        return true;
    }

    void SwapManager::FreePool()
    {
        vireo_uint64 count = GetOwnedBlockCount();
        if (NeedsCacheBlock() && (count > 0))
        {
            --count;
        }
        ReleasePoolBlocksAbove(count, m_minimumBlockCount);
        LogBlockStatistics("FreePool", nullptr);
    }

    void SwapManager::KeepBlocksForReading(vireo_uint32 in_count)
    {
        // A finished manager's encoder is parked and dropped with the cache
        // block, whose memory a pool block takes over.
        MarkFinishedWriting(true);
        m_minimumBlockCount = in_count;
        ReleasePoolBlocksAbove(GetOwnedBlockCount(), in_count);
        LogBlockStatistics("KeepBlocksForReading", nullptr);
    }

    void SwapManager::ReleasePoolBlocksAbove(vireo_uint64 in_count, vireo_uint64 in_kept)
    {
        vireo_uint64 freed = 0;
        while (!m_pool.empty() && (in_count - freed > in_kept))
        {
            delete m_pool.back();
            m_pool.pop_back();
            ++freed;
        }
        if (freed)
        {
            MemoryManager::GetInstance()->ReleaseBlock(m_memoryToken, freed * m_blockProperties.m_blockMemorySize);
        }
    }

    bool SwapManager::TransferBlock(SwapManager& io_dest)
    {
        VIREO_ASSERT(m_blockProperties.m_columnCount == io_dest.m_blockProperties.m_columnCount);
        VIREO_ASSERT(m_blockProperties.m_maxBlockSize == io_dest.m_blockProperties.m_maxBlockSize);
        if (GetOwnedBlockCount() <= m_minimumBlockCount)
        {
            LogBlockStatistics("TransferBlock", "At minimum block level");
            return false;
        }
        Support::AutoPtr<RowBlock> block;
        if (!m_pool.empty())
        {
            block.Reset(m_pool.back());
            m_pool.pop_back();
        }
        else if (m_blocksInService.empty() || !MemoryManager::GetInstance()->CanSwap())
        {
            LogBlockStatistics("TransferBlock", "Failed");
            return false;
        }
        else
        {
            block = RemoveBlockFromService(*GetBlockBySwapping());
        }
        block->m_properties = &io_dest.m_blockProperties;
        if (io_dest.NeedsCacheBlock())
        {
            io_dest.m_cacheDS = block;
        }
        else
        {
            io_dest.m_pool.push_back(block.Get());
            block.Relinquish();
        }
        LogBlockStatistics("TransferBlock", "Success");
        return true;
    }

    bool SwapManager::TransferBlocksUntilDestinationReachesNumber(SwapManager& io_dest, vireo_uint64 in_number)
    {
        vireo_uint64 moved = 0;
        bool reached = false;
        for (;;)
        {
            if (!io_dest.NeedsCacheBlock() && (io_dest.GetOwnedBlockCount() >= in_number))
            {
                reached = true;
                break;
            }
            if (!TransferBlock(io_dest))
            {
                break;
            }
            ++moved;
        }
        if (moved)
        {
            MemoryManager::GetInstance()->TransferAllocationBetweenRequesters(
                m_memoryToken, io_dest.m_memoryToken, io_dest.m_memoryContext,
                moved * m_blockProperties.m_blockMemorySize);
        }
        return reached;
    }

    SwapManager::SwapManager(SwapManager& io_source, vireo_uint32 in_minimumBlockCount) :
        m_rowCount(0),
        m_blockCount(0),
        m_mraBlock(nullptr),
        m_readBlock(nullptr),
        m_blockProperties(io_source.m_blockProperties),
        m_minimumBlockCount(in_minimumBlockCount),
        m_writingMinimumBlockCount(in_minimumBlockCount),
        m_memoryContext(io_source.m_memoryContext),
        m_memoryToken(MemoryManager::GetInstance()->GetUniqueMemoryToken()),
        m_finishedWriting(false)
    {
        MemoryManager* memory = MemoryManager::GetInstance();
        const vireo_uint64 blockMemory = m_blockProperties.m_blockMemorySize;
        try
        {
            m_swapAssistant.Reset(io_source.m_swapAssistant->Clone());
            DEBUG_LOG(GetDriverLog(), "Vireo", "SwapManager", "SwapManager", "From %p, To %p, Min Block count %zu.",
                      static_cast<void*>(&io_source), static_cast<void*>(this), static_cast<size_t>(in_minimumBlockCount));
            if (io_source.m_finishedWriting && !io_source.m_cacheDS.IsNull())
            {
                m_cacheDS = io_source.m_cacheDS;
                m_cacheDS->m_properties = &m_blockProperties;
                memory->TransferAllocationBetweenRequesters(io_source.m_memoryToken, m_memoryToken, m_memoryContext,
                                                            blockMemory);
            }
            const vireo_uint32 wanted = m_minimumBlockCount + (NeedsCacheBlock() ? 1 : 0);
            vireo_uint32 granted = 0;
            if (wanted)
            {
                granted = memory->AllocateBlocks(m_memoryContext, m_memoryToken, wanted, blockMemory, false);
                try
                {
                    AllocateBlocks(granted, NeedsCacheBlock());
                }
                catch (...)
                {
                    memory->ReleaseBlock(m_memoryToken, granted * blockMemory);
                    throw;
                }
            }
            if ((granted < wanted) && !io_source.TransferBlocksUntilDestinationReachesNumber(*this, m_minimumBlockCount))
            {
                RURExceptionUtilities::RURThrowMemAllocException();
            }
            LogBlockStatistics("SwapManager", nullptr);
        }
        catch (...)
        {
            memory->ReleaseMemoryToken(m_memoryToken);
            throw;
        }
    }

    Support::AutoPtr<SwapDevice> SwapDeviceFactory::CreateSwapDevice(SwapManager* in_manager)
    {
        if (!in_manager)
        {
            VIREO_THROW(Support::ErrorException(Support::DIAG_GENERAL_ERROR, Support::SUPPORT_ERROR,
                                                Support::vireo_wstring(L"InvalidNullParam")));
        }
        if (!MemoryManager::GetInstance()->CanSwap())
        {
            return Support::AutoPtr<SwapDevice>();
        }
        return Support::AutoPtr<SwapDevice>(new DiskSwapDevice(*in_manager));
    }
}
}
