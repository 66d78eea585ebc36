#ifndef VIREO_RUR_TEMPORARYTABLE_SWAPMANAGER_H
#define VIREO_RUR_TEMPORARYTABLE_SWAPMANAGER_H

#include "RUR/TemporaryTable/RowBlock.h"
#include "RUR/TemporaryTable/RowBlockProperties.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}
namespace RUR
{
    class IMemoryContext;
    class ISwapAssistant;
    class SwapDevice;

    // Owns the row blocks of one temporary result: appends rows, positions
    // readers on a row number, and keeps its resident blocks within the
    // process-wide memory budget, swapping blocks out to its swap device
    // when no memory can be had. Its assistant decides which block leaves.
    // Every byte charged to its memory token goes back at destruction.
    class SwapManager
    {
    public:
        // Reserves the minimum block count (and the cache block of
        // compressed rows) under the context; takes in_swapAssistant.
        // in_longDataFlags: as RowProperties takes them.
        SwapManager(const IMemoryContext& in_context, vireo_uint32 in_hintBlockSize, const IColumns* in_columns,
                    const IColumn* in_appendedColumn, vireo_uint32 in_longDataWidth,
                    vireo_uint32 in_minimumBlockCount, ISwapAssistant* in_swapAssistant, bool in_useCompression,
                    const std::vector<vireo_uint8>* in_longDataFlags = nullptr);

        // A new manager of the same layout, with the source's cache block
        // when the source has finished writing, and blocks of its own or
        // moved from the source up to in_minimumBlockCount.
        SwapManager(SwapManager& io_source, vireo_uint32 in_minimumBlockCount);

        ~SwapManager();

        // Appends an empty row and returns the block that holds it.
        RowBlock* AppendRow();

        // Makes the block holding the row readable and stores it in
        // io_block; true when that is another block than the one given.
        bool MoveToRow(RowBlock*& io_block, vireo_uint64 in_rowNumber, bool in_release);

        void MarkFinishAppending();

        void MarkFinishRetrieving(RowBlock* in_block);

        void CloseBlockForWrite(RowBlock* in_block);

        void MarkFinishedWriting(bool in_releaseCache);

        // Empties the manager for appending again: its blocks go to the pool
        // and the minimum is the one it was built with or last set to.
        void Reset();

        vireo_uint64 GetRowCount() const { return m_rowCount; }

        vireo_uint64 GetBlockCount() const { return m_blockCount; }

        vireo_uint64 GetOwnedBlockCount() const { return m_blocksInService.size() + m_pool.size(); }

        vireo_uint64 GetResidentBlockCount() const;

        const RowBlockProperties& GetBlockProperties() const { return m_blockProperties; }

        // The swap device's access to block images.
        void SerializeRowBlock(RowBlock& in_block, unsigned char*& out_bytes, vireo_int64& out_length);

        unsigned char* GetRowBlockBuffer(RowBlock& in_block, vireo_int64 in_length);

        Support::AutoPtr<RowBlock> RemoveBlockFromService(RowBlock& in_toRemove);

        Support::AutoPtr<RowBlock> RemoveBlockFromService(Support::AutoPtr<RowBlock>& in_toRemove);

        // The statistics line, at trace level of the driver log or level 4
        // of the process trace; never throws.
        void LogBlockStatistics(const char* in_function, const char* in_result);

        static Support::ILogger* GetDriverLog();

        // Creates blocks for memory already granted; true when a cache block
        // was asked for and none exists afterwards.
        bool AllocateBlocks(vireo_uint32 in_count, bool in_createCache);

        // True when the manager owns its minimum (and its cache block).
        bool AllocateToMinimumNumberOfOwnedBlocks();

        // Gives pool blocks above the minimum back.
        void FreePool();

        // Ends writing (appending is refused until Reset, which takes a
        // cache block again) and keeps only the blocks reading needs: the
        // cache block of compressed rows goes, and pool blocks go back to
        // the memory manager while more than in_count are owned, which
        // becomes the minimum until Reset.
        void KeepBlocksForReading(vireo_uint32 in_count);

        bool TransferBlock(SwapManager& io_dest);

        bool TransferBlocksUntilDestinationReachesNumber(SwapManager& io_dest, vireo_uint64 in_number);

        void InitializeSwapDevice();

        const void* GetMemoryToken() const { return m_memoryToken; }

        bool HasCacheBlock() const { return !m_cacheDS.IsNull(); }

        // The owned blocks the manager keeps (and allocates up to); a merge
        // sort lowers it during its passes and restores it afterwards.
        size_t GetMinimumBlockCount() const { return m_minimumBlockCount; }

        // Also the minimum that Reset returns to.
        void SetMinimumBlockCount(vireo_uint32 in_count)
        {
            m_minimumBlockCount = in_count;
            m_writingMinimumBlockCount = in_count;
        }

    private:
        SwapManager(const SwapManager&) = delete;
        SwapManager& operator=(const SwapManager&) = delete;

        RowBlock* GetFreeBlock();
        RowBlock* GetBlockBySwapping();
        RowBlock* GetBlockForRead(vireo_uint64 in_row);
        void MakeBlockReadable(RowBlock* io_block);
        void CacheWriteDS(RowBlock* io_block);
        RowBlock* AppendRowInNewBlock();
        bool NeedsCacheBlock() const;
        RowBlock* NewBlock();
        // Frees pool blocks, with their memory, while in_count less those
        // freed is above in_kept.
        void ReleasePoolBlocksAbove(vireo_uint64 in_count, vireo_uint64 in_kept);

        Support::AutoPtr<SwapDevice> m_swapDevice;
        vireo_uint64 m_rowCount;
        vireo_uint64 m_blockCount;
        Support::AutoPtr<ISwapAssistant> m_swapAssistant;
        RowBlock* m_mraBlock;
        RowBlock* m_readBlock;
        RowBlockProperties m_blockProperties;
        Support::AutoVector<RowBlock> m_blocksInService;
        Support::AutoVector<RowBlock> m_pool;
        vireo_uint32 m_minimumBlockCount;
        // The minimum built with or last set: KeepBlocksForReading lowers
        // m_minimumBlockCount for reading alone, and a manager appended to
        // again after Reset (then merge-sorted) needs this one back.
        vireo_uint32 m_writingMinimumBlockCount;
        Support::AutoPtr<RowBlock> m_cacheDS;
        const IMemoryContext& m_memoryContext;
        const void* m_memoryToken;
        bool m_finishedWriting;
    };
}
}

#endif
