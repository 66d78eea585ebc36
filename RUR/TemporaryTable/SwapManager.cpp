// The swap manager: appending, reading, swapping and the image access of
// its swap device. Its block supply and hand-over are in
// SwapManagerBlockSupply.cpp.

#include "RUR/TemporaryTable/SwapManager.h"

#include <algorithm>

#include "RUR/IDriver.h"
#include "RUR/MemoryManager.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURExceptionUtilities.h"
#include "RUR/TemporaryTable/ISwapAssistant.h"
#include "RUR/TemporaryTable/SwapDevice.h"
#include "RUR/TemporaryTable/SwapDeviceFactory.h"
#include "RUR/TemporaryTable/TemporaryTableErrors.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    SwapManager::SwapManager(const IMemoryContext& in_context, vireo_uint32 in_hintBlockSize,
                             const IColumns* in_columns, const IColumn* in_appendedColumn,
                             vireo_uint32 in_longDataWidth, vireo_uint32 in_minimumBlockCount,
                             ISwapAssistant* in_swapAssistant, bool in_useCompression,
                             const std::vector<vireo_uint8>* in_longDataFlags) :
        m_rowCount(0),
        m_blockCount(0),
        m_swapAssistant(in_swapAssistant),
        m_mraBlock(nullptr),
        m_readBlock(nullptr),
        m_blockProperties(in_columns, in_appendedColumn, in_longDataWidth, in_hintBlockSize, in_useCompression,
                          in_longDataFlags),
        m_minimumBlockCount(in_minimumBlockCount),
        m_writingMinimumBlockCount(in_minimumBlockCount),
        m_memoryContext(in_context),
        m_memoryToken(MemoryManager::GetInstance()->GetUniqueMemoryToken()),
        m_finishedWriting(false)
    {
        try
        {
            VIREO_ASSERT(NULL != in_columns);
            VIREO_ASSERT(in_hintBlockSize > 0);
            VIREO_ASSERT(in_swapAssistant);
            MemoryManager::GetInstance()->ReserveBlocks(m_memoryContext, m_memoryToken,
                                                        m_minimumBlockCount + (in_useCompression ? 1 : 0),
                                                        m_blockProperties.m_blockMemorySize);
            LogBlockStatistics("SwapManager", nullptr);
        }
        catch (...)
        {
            MemoryManager::GetInstance()->ReleaseMemoryToken(m_memoryToken);
            throw;
        }
    }

    SwapManager::~SwapManager()
    {
        MemoryManager::GetInstance()->ReleaseMemoryToken(m_memoryToken);
    }

    vireo_uint64 SwapManager::GetResidentBlockCount() const
    {
        return m_swapAssistant->GetResidentBlockCount();
    }

    Support::ILogger* SwapManager::GetDriverLog()
    {
        IDriver* driver = RURDriverSingleton::GetRURDriver();
        return driver ? driver->GetDriverLog() : nullptr;
    }

    void SwapManager::LogBlockStatistics(const char* in_function, const char* in_result)
    {
        TRACE_LOG(GetDriverLog(), "Vireo", "SwapManager", in_function, "Owned blocks %llu, Minimum blocks %zu%s%s",
                  static_cast<unsigned long long>(GetOwnedBlockCount()), static_cast<size_t>(m_minimumBlockCount),
                  in_result ? ", Result " : "", in_result ? in_result : "");
    }

    bool SwapManager::NeedsCacheBlock() const
    {
        return m_blockProperties.m_useCompression && m_cacheDS.IsNull();
    }

    RowBlock* SwapManager::NewBlock()
    {
        Support::AutoPtr<RowBlock> block(new RowBlock(m_blockProperties));
        m_blocksInService.push_back(block.Get());
        return block.Relinquish();
    }

    RowBlock* SwapManager::AppendRow()
    {
        if (m_finishedWriting)
        {
            TT_THROW_INVALID_OPERATION("SwapManager::AppendRow");
        }
        if (m_readBlock)
        {
            m_swapAssistant->OnFinishRetrieving(m_readBlock);
            m_readBlock = nullptr;
        }
        if (m_mraBlock && m_mraBlock->AppendRow())
        {
            ++m_rowCount;
            return m_mraBlock;
        }
        // A manager emptied after it kept only its blocks for reading has
        // no cache block of compressed rows any more.
        if ((0 == GetOwnedBlockCount()) || NeedsCacheBlock())
        {
            AllocateToMinimumNumberOfOwnedBlocks();
        }
        if (m_mraBlock)
        {
            VIREO_ASSERT(m_mraBlock->IsWritable());
            if (m_blockProperties.m_useCompression)
            {
                CacheWriteDS(m_mraBlock);
            }
            m_swapAssistant->OnFinishAppending(m_mraBlock);
            m_mraBlock = nullptr;
        }
        return AppendRowInNewBlock();
    }

    RowBlock* SwapManager::AppendRowInNewBlock()
    {
        if (NeedsCacheBlock())
        {
            // None to be had within the memory limit.
            RURExceptionUtilities::RURThrowMemAllocException();
        }
        RowBlock* nextBlock = GetFreeBlock();
        if (m_blockProperties.m_useCompression)
        {
            nextBlock->TransferSlick(*m_cacheDS);
        }
        nextBlock->PrepareWrite();
        nextBlock->Update(m_rowCount, 0);
        const bool appended = nextBlock->AppendRow();
        VIREO_ASSERT_MSG(appended, "%s", "nextBlock->AppendRow()");
        ++m_rowCount;
        ++m_blockCount;
        m_mraBlock = nextBlock;
        m_swapAssistant->AddBlock(nextBlock);
        return nextBlock;
    }

    RowBlock* SwapManager::GetFreeBlock()
    {
        if (!m_pool.empty())
        {
            RowBlock* block = m_pool.back();
            m_blocksInService.reserve(m_blocksInService.size() + 1);
            m_pool.pop_back();
            m_blocksInService.push_back(block);
            return block;
        }
        MemoryManager* memory = MemoryManager::GetInstance();
        if (m_swapAssistant->CanAllocNewBlock(m_blockProperties) &&
            memory->AllocateUnreservedBlock(m_memoryContext, m_memoryToken, m_blockProperties.m_blockMemorySize))
        {
            try
            {
                return NewBlock();
            }
            catch (...)
            {
                memory->ReleaseBlock(m_memoryToken, m_blockProperties.m_blockMemorySize);
                throw;
            }
        }
        if (!m_blocksInService.empty() && memory->CanSwap())
        {
            return GetBlockBySwapping();
        }
        RURExceptionUtilities::RURThrowMemAllocException();
    }

    RowBlock* SwapManager::GetBlockBySwapping()
    {
        InitializeSwapDevice();
        RowBlock* block = m_swapAssistant->ReleaseBlock();
        if (!block)
        {
            ERROR_LOG(GetDriverLog(), "Vireo::Support", "SwapManager", "GetBlockBySwapping",
                      "m_swapAssistant->ReleaseBlock() returned NULL.");
            RURExceptionUtilities::RURThrowMemAllocException();
        }
        if (m_blockProperties.m_useCompression && block->HoldsEncoder())
        {
            CacheWriteDS(block);
        }
        if (!block->IsFlushed())
        {
            m_swapDevice->FlushBlock(*block);
            block->Flushed();
        }
        block->Reset();
        return block;
    }

    void SwapManager::CacheWriteDS(RowBlock* io_block)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetDriverLog(), "Vireo::RUR", "SwapManager", "CacheWriteDS");
        if (!m_blockProperties.m_useCompression)
        {
            TT_THROW_INVALID_OPERATION("SwapManager::CacheWriteDS");
        }
        if (m_cacheDS.IsNull())
        {
            RURExceptionUtilities::RURThrowMemAllocException();
        }
        if (!io_block->HoldsEncoder())
        {
            TT_THROW_INVALID_OPERATION("SwapManager::CacheWriteDS");
        }
        io_block->Serialize();
        if (m_cacheDS->HoldsEncoder())
        {
            // Reading and appending alternated: one encoder is parked already
            // and this one is surplus.
            io_block->DropEncoder();
            return;
        }
        m_cacheDS->TransferSlick(*io_block);
    }

    void SwapManager::SerializeRowBlock(RowBlock& in_block, unsigned char*& out_bytes, vireo_int64& out_length)
    {
        if (m_blockProperties.m_useCompression && in_block.HoldsEncoder())
        {
            CacheWriteDS(&in_block);
        }
        out_length = -1;
        out_bytes = in_block.GetBuffer(out_length);
    }

    unsigned char* SwapManager::GetRowBlockBuffer(RowBlock& in_block, vireo_int64 in_length)
    {
        if ((in_length <= 0) || (in_length > VIREO_INT32_MAX))
        {
            TT_THROW_INVALID_ARGUMENT();
        }
        vireo_int64 length = in_length;
        unsigned char* buffer = in_block.GetBuffer(length);
        VIREO_ASSERT(length == in_length);
        return buffer;
    }

    bool SwapManager::MoveToRow(RowBlock*& io_block, vireo_uint64 in_rowNumber, bool in_release)
    {
        if (in_rowNumber >= m_rowCount)
        {
            TemporaryTableErrors::ThrowRUR(L"SwapInvalidRowNum");
        }
        MarkFinishAppending();
        if (io_block && io_block->HasRow(in_rowNumber))
        {
            if (!io_block->IsReadable())
            {
                MakeBlockReadable(io_block);
            }
            m_readBlock = io_block;
            return false;
        }
        if (io_block && in_release)
        {
            m_swapAssistant->OnFinishRetrieving(io_block);
            if (m_readBlock == io_block)
            {
                m_readBlock = nullptr;
            }
        }
        io_block = GetBlockForRead(in_rowNumber);
        VIREO_ASSERT(io_block->HasRow(in_rowNumber));
        m_readBlock = io_block;
        return true;
    }

    RowBlock* SwapManager::GetBlockForRead(vireo_uint64 in_row)
    {
        RowBlock* block = m_swapAssistant->GetResidentBlock(in_row);
        if (block)
        {
            if (!block->IsReadable())
            {
                MakeBlockReadable(block);
            }
            return block;
        }
        VIREO_ASSERT(!m_swapDevice.IsNull());
        block = GetFreeBlock();
        try
        {
            vireo_uint64 startRow = 0;
            vireo_uint32 numRows = 0;
            m_swapDevice->ReadBlock(in_row, *block, startRow, numRows);
            block->Update(startRow, numRows);
            block->Validate();
            // Its image is on the device: it is not written again, and a
            // compressed block frees the image once it is decoded.
            block->Flushed();
            block->PrepareRead();
        }
        catch (...)
        {
            Support::AutoPtr<RowBlock> failed = RemoveBlockFromService(*block);
            failed->Reset();
            m_pool.push_back(failed.Get());
            failed.Relinquish();
            throw;
        }
        m_swapAssistant->AddBlock(block);
        return block;
    }

    void SwapManager::MakeBlockReadable(RowBlock* io_block)
    {
        if (m_blockProperties.m_useCompression && io_block->HoldsEncoder())
        {
            CacheWriteDS(io_block);
        }
        io_block->PrepareRead();
    }

    void SwapManager::MarkFinishAppending()
    {
        if (m_mraBlock)
        {
            // The encoder is parked first: the next block takes it over, and
            // no second encoder is ever left outside the cache block.
            if (m_blockProperties.m_useCompression && m_mraBlock->HoldsEncoder())
            {
                CacheWriteDS(m_mraBlock);
            }
            m_swapAssistant->OnFinishAppending(m_mraBlock);
            m_mraBlock = nullptr;
        }
    }

    void SwapManager::MarkFinishRetrieving(RowBlock* in_block)
    {
        RowBlock* block = in_block ? in_block : m_readBlock;
        if (block)
        {
            m_swapAssistant->OnFinishRetrieving(block);
            if (block == m_readBlock)
            {
                m_readBlock = nullptr;
            }
        }
    }

    void SwapManager::CloseBlockForWrite(RowBlock* in_block)
    {
        VIREO_ASSERT(in_block);
        in_block->CloseForAppend();
    }

    void SwapManager::MarkFinishedWriting(bool in_releaseCache)
    {
        m_finishedWriting = true;
        if (m_blockProperties.m_useCompression)
        {
            if (m_mraBlock && m_mraBlock->HoldsEncoder())
            {
                CacheWriteDS(m_mraBlock);
            }
            if (in_releaseCache && !m_cacheDS.IsNull())
            {
                m_cacheDS.Reset(nullptr);
                Support::AutoPtr<RowBlock> replacement(new RowBlock(m_blockProperties));
                m_pool.push_back(replacement.Get());
                replacement.Relinquish();
            }
        }
        if (m_mraBlock)
        {
            m_swapAssistant->OnFinishAppending(m_mraBlock);
            m_mraBlock = nullptr;
        }
    }

    void SwapManager::Reset()
    {
        if (!m_swapDevice.IsNull())
        {
            m_swapDevice->Reset();
        }
        m_rowCount = 0;
        m_blockCount = 0;
        m_finishedWriting = false;
        m_minimumBlockCount = m_writingMinimumBlockCount;
        if (m_mraBlock)
        {
            m_swapAssistant->OnFinishAppending(m_mraBlock);
            m_mraBlock = nullptr;
        }
        if (m_readBlock)
        {
            m_swapAssistant->OnFinishRetrieving(m_readBlock);
            m_readBlock = nullptr;
        }
        m_swapAssistant->Reset();
        m_pool.reserve(m_pool.size() + m_blocksInService.size());
        while (!m_blocksInService.empty())
        {
            RowBlock* block = m_blocksInService.back();
            if (m_blockProperties.m_useCompression && block->HoldsEncoder())
            {
                VIREO_ASSERT(!m_cacheDS.IsNull());
                block->ClearEncoder();
                if (m_cacheDS->HoldsEncoder())
                {
                    block->DropEncoder();
                }
                else
                {
                    m_cacheDS->TransferSlick(*block);
                }
            }
            block->Reset();
            m_blocksInService.pop_back();
            m_pool.push_back(block);
        }
        LogBlockStatistics("Reset", nullptr);
    }

    Support::AutoPtr<RowBlock> SwapManager::RemoveBlockFromService(RowBlock& in_toRemove)
    {
        if (1 == m_blocksInService.size())
        {
            VIREO_ASSERT(m_blocksInService.size() == 1);
            VIREO_ASSERT(m_blocksInService[0] == &in_toRemove);
        }
        auto blockItr = std::find(m_blocksInService.begin(), m_blocksInService.end(), &in_toRemove);
        VIREO_ASSERT(m_blocksInService.end() != blockItr);
        std::iter_swap(blockItr, m_blocksInService.end() - 1);
        m_blocksInService.pop_back();
        return Support::AutoPtr<RowBlock>(&in_toRemove);
    }

    Support::AutoPtr<RowBlock> SwapManager::RemoveBlockFromService(Support::AutoPtr<RowBlock>& in_toRemove)
    {
        VIREO_ASSERT(!in_toRemove.IsNull());
        RowBlock* block = in_toRemove.Relinquish();
        return RemoveBlockFromService(*block);
    }

    void SwapManager::InitializeSwapDevice()
    {
        if (m_swapDevice.IsNull())
        {
            m_swapDevice = SwapDeviceFactory::CreateSwapDevice(this);
        }
    }
}
}
