/*
 * Splits one build partition into sub-partitions, keeps in memory those that fit the block budget
 * and writes the others to the partition file. The constructor does all of it: RepartitionRow
 * routes each row by the repartition hasher's index, FlushMaxSizePartition spills when no block is
 * free, and the blocks still holding rows pass to the base class, which answers probes from them.
 * While rows are read, a partition has its blocks in one list only, the memory list before its
 * first spill and the file list after it. m_allBlocks owns the blocks during that time; the lists
 * and the pool merely point to them.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/SlaveRepartitionState.h"

#include <algorithm>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashRowView.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHFileDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IHHDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IndexRowView.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/PartitionFile.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/RowHasher.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const vireo_uint8 SRS_HASH_BITS = 64;
        const vireo_uint8 SRS_HISTOGRAM_BITS = 4;
        // Bytes a cell adds to a block image beside its value.
        const vireo_uint64 SRS_CELL_OVERHEAD = 8;
        const ETMoveRequest SRS_NEXT_ROW(RUR::RUR_DIR_NEXT, 1);

        // Moves the partitions out into a map keyed by partition index and nulls their slots, so
        // the destructor no longer destroys them and the caller must. The cast holds because
        // GetSubPartition gives each partition it makes an HHFileDataSource.
        std::map<vireo_uint32, Partition*> TakeRepartitionedPartitions(AutoVector<Partition>& io_partitions)
        {
            std::map<vireo_uint32, Partition*> taken;
            for (size_t i = 0; i < io_partitions.size(); ++i)
            {
                if (nullptr != io_partitions[i])
                {
                    // The map entry is made before the slot is nulled, so if the insertion throws,
                    // the vector still has the partition.
                    taken[static_cast<vireo_uint32>(i)] = io_partitions[i];
                    io_partitions[i] = nullptr;
                    static_cast<HHFileDataSource*>(taken[static_cast<vireo_uint32>(i)]->GetDataSource())->Reset();
                }
            }
            return taken;
        }
    }

    // Tells the base class to load nothing, chooses the hash bits for the split and runs it. The
    // window lies above the histogram's four bits: m_bitsLeft of 64 gives offset 4 with 60 free
    // bits, 57 gives offset 11 with 53. The cancel flag is held by reference and must outlive this
    // object.
    SlaveRepartitionState::SlaveRepartitionState(const Partition& in_partition, Partition& in_paired,
                                                 ETRowComparator& in_comparator, vireo_uint64 in_numOfMemBlocks,
                                                 bool in_keepProcessed, vireo_uint32 in_numPartitions,
                                                 const std::atomic<bool>& in_isCanceled) :
        SlavePartitionState(in_partition, in_paired, in_comparator, in_numOfMemBlocks, true),
        m_blockBudget(0),
        m_keepProcessed(in_keepProcessed),
        m_isCanceled(in_isCanceled),
        m_isFirstFlush(true),
        m_allocatedBlocks(0)
    {
        // A spill must free a block whenever one is needed.
        VIREO_ASSERT(in_numOfMemBlocks - 1 > in_numPartitions);
        // Fewer bits than the histogram's count as none: rehash at once
        // rather than let the window pass bit 63.
        const vireo_uint8 freeBits = (m_bitsLeft < SRS_HISTOGRAM_BITS) ? 0
                                                                     : static_cast<vireo_uint8>(m_bitsLeft - SRS_HISTOGRAM_BITS);
        const vireo_uint8 offset = (0 == freeBits) ? SRS_HISTOGRAM_BITS
                                               : static_cast<vireo_uint8>(SRS_HASH_BITS - m_bitsLeft + SRS_HISTOGRAM_BITS);
        m_repartitionHasher.Reset(new RowHasher(m_hasherFactory, in_numPartitions, offset, m_randomEngine, m_needsHash));
        // Too few bits remain for the partition number: 16 partitions need 4, but m_bitsLeft of 7
        // leaves only 3 free. The split then uses newly seeded hash functions from offset 4, with
        // the whole hash available again.
        if (freeBits < m_repartitionHasher->GetBitsToUse())
        {
            m_bitsLeft = SRS_HASH_BITS;
            ResetHistHasher();
            m_repartitionHasher->SetOffset(SRS_HISTOGRAM_BITS);
            m_repartitionHasher->SetNeedHash(true);
            m_repartitionHasher->ClearHashers();
        }
        m_state = SLAVE_REPARTITION;
        // One block of the grant is the read cache that the base constructor made.
        m_blockBudget = in_numOfMemBlocks - 1;
        m_subPartitions.resize(in_numPartitions, nullptr);
        m_processedPartitions.resize(in_numPartitions, nullptr);
        m_memPartitionBlocks.resize(in_numPartitions);
        m_filePartitionBlocks.resize(in_numPartitions);
        // Must come last, as it uses the hasher, the budget and the lists set up above.
        Repartition();
    }

    // Destroys only the partitions that were not taken; the two Take methods leave null slots
    // behind.
    SlaveRepartitionState::~SlaveRepartitionState()
    {
        for (Partition* partition : m_subPartitions)
        {
            if (nullptr != partition)
            {
                partition->Destroy();
            }
        }
        for (Partition* partition : m_processedPartitions)
        {
            if (nullptr != partition)
            {
                partition->Destroy();
            }
        }
    }

    // Reads the rows of the source, then settles which blocks stay. The file lists must be flushed
    // before CollectMemBlocks, which treats a block outside the pool as a memory block; a partly
    // filled file block left out of the pool would be probed here although the rest of its
    // partition is on disk. The fine map comes last because it is built from the collected blocks.
    void SlaveRepartitionState::Repartition()
    {
        HashRowView view(m_dataSource.Get(), m_hashColumns);
        if (m_dataSource->IsFileDataSource())
        {
            m_dataSource->GetPartitionFile()->SetPartitionToRemove(m_serialNum);
        }
        while (m_dataSource->Move(SRS_NEXT_ROW))
        {
            RepartitionRow(view);
        }
        FlushPartitions(m_filePartitionBlocks, true);
        if (m_keepProcessed)
        {
            // The partitions still in memory are written to the file as well, but not recycled, so
            // their blocks keep the rows for probing. The write gives each a sub-partition, which
            // the loop below moves to m_processedPartitions to keep it apart from the spilled
            // ones.
            FlushPartitions(m_memPartitionBlocks, false);
            for (size_t i = 0; i < m_memPartitionBlocks.size(); ++i)
            {
                if (!m_memPartitionBlocks[i].empty())
                {
                    Partition* partition = m_subPartitions[i];
                    VIREO_ASSERT(partition);
                    m_processedPartitions[i] = partition;
                    m_subPartitions[i] = nullptr;
                }
            }
        }
        ClosePartitions();
        CollectMemBlocks();
        BuildFineHashMap(m_repartitionHasher.Get());
    }

    // Finds room for one row: the last block of its partition, else a block from the pool, else a
    // new one within the budget. A spill happens only when pool and budget are both used up, and
    // that is also the one place where cancellation is checked during the split.
    void SlaveRepartitionState::RepartitionRow(HashRowView& io_view)
    {
        const vireo_uint32 index = m_repartitionHasher->Hash(io_view, nullptr);
        std::vector<MemBlock*>& memList = m_memPartitionBlocks[index];
        std::vector<MemBlock*>& fileList = m_filePartitionBlocks[index];
        MemBlock* block = !memList.empty() ? memList.back() : (!fileList.empty() ? fileList.back() : nullptr);
        if ((nullptr != block) && block->CanAppendRow(true))
        {
            WriteRowToBlock(io_view.GetWrapped(), *block);
            return;
        }
        if ((0 == m_blockBudget) && m_blockPool.empty())
        {
            CheckAndThrowIfCanceled(m_isCanceled);
            FlushMaxSizePartition();
            m_isFirstFlush = false;
        }
        if (!m_blockPool.empty())
        {
            block = m_blockPool.back();
            m_blockPool.pop_back();
        }
        else
        {
            // With no block freed by the spill the budget cannot be kept:
            // fail rather than grow past it.
            VIREO_ASSERT(0 != m_blockBudget);
            AutoPtr<MemBlock> fresh(new MemBlock(m_dataSource->GetNumNeededCols(), m_maxRowSize));
            // m_allBlocks becomes the owner here; the partition list below gets a plain pointer.
            m_allBlocks.push_back(fresh.Get());
            block = fresh.Relinquish();
            ++m_allocatedBlocks;
            --m_blockBudget;
            block->IncreaseMemLimit(m_memoryBlockSize);
            block->Reserve(m_reserveRows);
        }
        // Tested after the spill, which may have just turned this row's own partition into a file
        // partition.
        if (nullptr != m_subPartitions[index])
        {
            fileList.push_back(block);
        }
        else
        {
            memList.push_back(block);
        }
        WriteRowToBlock(io_view.GetWrapped(), *block);
    }

    // Appends the needed columns in column order and then the 8-byte hash as the last cell. A NULL
    // is written with length -1, which keeps it apart from an empty value of length 0.
    void SlaveRepartitionState::WriteRowToBlock(IRowView* in_row, MemBlock& io_block)
    {
        VIREO_ASSERT(in_row);
        const vireo_uint32 rowsBefore = io_block.GetNumRows();
        const vireo_uint16 columns = m_dataSource->GetColumnCount();
        for (vireo_uint16 c = 0; c < columns; ++c)
        {
            if (m_dataSource->GetDataNeeded(c))
            {
                vireo_uint32 length = 0;
                const void* bytes = in_row->GetColumn(length, c);
                io_block.WriteData(bytes, (nullptr == bytes) ? -1 : static_cast<vireo_int32>(length));
            }
        }
        const vireo_uint64 hash = in_row->ReadInfoColumn();
        io_block.WriteData(&hash, static_cast<vireo_int32>(sizeof(hash)));
        // Keeps a hint, raised as blocks fill further, of how many rows to reserve when a block is
        // created or reused.
        if (m_reserveRows < rowsBefore)
        {
            m_reserveRows = rowsBefore + 1;
        }
    }

    // Compares numbers of blocks, not bytes, and the lowest index wins a tie: lists of 2, 5 and 5
    // blocks give 1. If all lists are empty the result is 0, so the caller must allow for an empty
    // choice.
    vireo_uint32 SlaveRepartitionState::GetMaxSizePartition(const BlockLists& in_partitions)
    {
        VIREO_ASSERT(in_partitions.size());
        vireo_uint32 best = 0;
        for (size_t i = 1; i < in_partitions.size(); ++i)
        {
            if (in_partitions[i].size() > in_partitions[best].size())
            {
                best = static_cast<vireo_uint32>(i);
            }
        }
        return best;
    }

    // Picks a partition to spill. Before the first spill the file lists are empty, so the largest
    // memory list is taken. Afterwards the largest file list is preferred, as its partition is
    // already on disk; a memory list replaces it only if it is strictly longer and the file list
    // has no full front block. One file block with room against three memory blocks thus spills
    // the memory partition.
    void SlaveRepartitionState::FlushMaxSizePartition()
    {
        vireo_uint32 index = 0;
        std::vector<MemBlock*>* chosen = nullptr;
        if (m_isFirstFlush)
        {
            index = GetMaxSizePartition(m_memPartitionBlocks);
            chosen = &m_memPartitionBlocks[index];
        }
        else
        {
            const vireo_uint32 a = GetMaxSizePartition(m_filePartitionBlocks);
            index = a;
            chosen = &m_filePartitionBlocks[a];
            // A full front block is sure to be freed, since FlushBlocks holds back only a last
            // block that still has room. No further partition then has to leave memory.
            const bool firstFull = !chosen->empty() && !chosen->front()->CanAppendRow(true);
            const bool anyInMem = std::any_of(m_memPartitionBlocks.begin(), m_memPartitionBlocks.end(),
                                              [](const std::vector<MemBlock*>& in_list) { return !in_list.empty(); });
            if (!firstFull && anyInMem)
            {
                const vireo_uint32 b = GetMaxSizePartition(m_memPartitionBlocks);
                if (m_memPartitionBlocks[b].size() > chosen->size())
                {
                    index = b;
                    chosen = &m_memPartitionBlocks[b];
                }
            }
        }
        // On a partition's first spill this creates its sub-partition, after which RepartitionRow
        // sends its rows to the file list.
        const vireo_uint64 serial = GetSubPartition(index)->GetSerialNum();
        FlushBlocks(serial, index, *chosen, true, false);
    }

    // Estimates what the current row of m_blockRowView adds to a block image, counting the needed
    // columns only. A 4-byte value, a NULL and a 10-byte value come to 12 + 8 + 18 = 38.
    vireo_uint64 SlaveRepartitionState::RowImageShare()
    {
        // Each cell costs its overhead; a value its bytes, a NULL nothing.
        const std::vector<vireo_int16>& dataNeeded = m_dataSource->GetNeededDataMap();
        vireo_uint64 share = 0;
        for (size_t c = 0; c < dataNeeded.size(); ++c)
        {
            if (dataNeeded[c] >= 0)
            {
                vireo_uint32 length = 0;
                const void* bytes = m_blockRowView->GetColumn(length, static_cast<vireo_uint16>(c));
                share += SRS_CELL_OVERHEAD + ((nullptr == bytes) ? 0 : length);
            }
        }
        return share;
    }

    // Writes the blocks of one partition and adds them to its size, block count and histogram.
    // Unless in_flushAll is set, a last block with room is held back to go on filling: of three
    // blocks with the third half full, two are written. With in_recycle the written blocks return
    // empty to the pool and a held-back one moves to the file list; without it the list and its
    // rows stay as they were.
    void SlaveRepartitionState::FlushBlocks(vireo_uint64 in_serial, vireo_uint32 in_index,
                                            std::vector<MemBlock*>& in_allBlocks, bool in_recycle, bool in_flushAll)
    {
        VIREO_ASSERT(in_allBlocks.size());
        size_t count = in_allBlocks.size();
        if (!in_flushAll && in_allBlocks.back()->CanAppendRow(true))
        {
            --count;
        }
        // The view covers just the blocks to be written, in the same order, so b names the same
        // block in the view and in in_allBlocks.
        const std::vector<MemBlock*> toWrite(in_allBlocks.begin(), in_allBlocks.begin() + count);
        if (m_blockRowView.IsNull())
        {
            m_blockRowView.Reset(new IndexRowView(toWrite, m_dataSource->GetColumns(),
                                                  m_dataSource->GetNeededDataMap(), m_dataSource->GetNumNeededCols()));
        }
        else
        {
            m_blockRowView->Reset(toWrite);
        }
        HashRowView view(m_blockRowView.Get(), m_hashColumns);
        Partition* sub = GetSubPartition(in_index);
        const SharedPtr<PartitionFile>& file = m_dataSource->GetPartitionFile();
        for (size_t b = 0; b < count; ++b)
        {
            MemBlock* block = in_allBlocks[b];
            sub->IncrementMemBlockCount();
            sub->IncreasePartitionSize(block->GetSize());
            const vireo_uint32 rows = block->GetNumRows();
            for (vireo_uint32 r = 0; r < rows; ++r)
            {
                m_blockRowView->SetIsInfoStale(true);
                m_blockRowView->SetRowNum(static_cast<vireo_uint32>(b), r);
                const vireo_uint32 code = sub->GetHistogramHasher()->Hash(view, nullptr);
                sub->UpdateRepartitionHistogram(code, RowImageShare());
            }
            file->WriteBlock(in_serial, *block);
            if (in_recycle)
            {
                // Clearing has to wait until here, because both the histogram loop and the file
                // write read the block's rows.
                block->Clear();
                block->Reserve(m_reserveRows);
                m_blockPool.push_back(block);
                // Null marks a block as given back. If the whole list was written, its last entry
                // is null too and nothing is carried over below.
                in_allBlocks[b] = nullptr;
            }
        }
        if (in_recycle)
        {
            // Saved before the clear, because in_allBlocks may be the very list that the block is
            // pushed back to.
            MemBlock* last = in_allBlocks.back();
            in_allBlocks.clear();
            if (nullptr != last)
            {
                m_filePartitionBlocks[in_index].push_back(last);
            }
        }
    }

    // Writes partly filled last blocks too, since no more rows will come. A partition without
    // blocks is skipped, so this creates no empty sub-partition.
    void SlaveRepartitionState::FlushPartitions(BlockLists& io_lists, bool in_recycle)
    {
        for (size_t i = 0; i < io_lists.size(); ++i)
        {
            if (!io_lists[i].empty())
            {
                const vireo_uint32 index = static_cast<vireo_uint32>(i);
                const vireo_uint64 serial = GetSubPartition(index)->GetSerialNum();
                FlushBlocks(serial, index, io_lists[i], in_recycle, true);
            }
        }
    }

    // Returns the sub-partition for an index and creates it on first use, with its own serial
    // number in the shared partition file.
    Partition* SlaveRepartitionState::GetSubPartition(vireo_uint32 in_index)
    {
        if (nullptr != m_subPartitions[in_index])
        {
            return m_subPartitions[in_index];
        }
        const vireo_uint64 serial = m_dataSource->GetPartitionFile()->GetNextPartitionSerialNum();
        AutoPtr<IHHDataSource> source(new HHFileDataSource(m_dataSource.Get(), serial));
        AutoPtr<Partition> partition(new Partition(serial, std::move(source), m_hashColumns, m_maxRowSize,
                                                   m_memoryBlockSize, m_hasherFactory, m_randomEngine));
        partition->InitForWriting();
        // The rows are written with a hash cell, so the sub-partition is set to use stored hashes.
        // It is also told how many bits are left: offset 4 and 8 partitions leave 57, so a later
        // window starts past the bits that its rows have in common.
        partition->SetNeedsHash(false);
        partition->SetBitsLeft(static_cast<vireo_uint8>(SRS_HASH_BITS - m_repartitionHasher->GetOffset() -
                                                        m_repartitionHasher->GetBitsToUse()));
        m_subPartitions[in_index] = partition.Relinquish();
        return m_subPartitions[in_index];
    }

    void SlaveRepartitionState::ClosePartitions()
    {
        for (Partition* partition : m_subPartitions)
        {
            if (nullptr != partition)
            {
                partition->Close();
            }
        }
        for (Partition* partition : m_processedPartitions)
        {
            if (nullptr != partition)
            {
                partition->Close();
            }
        }
    }

    // Divides the blocks: those outside the pool hold rows and pass to m_memBlocks, and the pooled
    // ones are deleted. If the two sizes are equal, every block is in the pool and none is passed
    // on.
    void SlaveRepartitionState::CollectMemBlocks()
    {
        if (m_allBlocks.size() != m_blockPool.size())
        {
            // Sorting makes each lookup below a binary search. std::less gives a total order over
            // pointers to separate objects, which the plain < operator does not promise.
            std::sort(m_blockPool.begin(), m_blockPool.end(), std::less<MemBlock*>());
            for (MemBlock*& block : m_allBlocks)
            {
                if (!std::binary_search(m_blockPool.begin(), m_blockPool.end(), block, std::less<MemBlock*>()))
                {
                    m_memBlocks.push_back(block);
                    // Nulled at the hand-over, so the delete loop below does nothing for this
                    // block and m_memBlocks is its one owner.
                    block = nullptr;
                }
            }
        }
        m_blockPool.clear();
        for (MemBlock*& block : m_allBlocks)
        {
            delete block;
            block = nullptr;
        }
        m_allBlocks.clear();
    }

    // Hands over the spilled partitions. An index missing from the map was not spilled, and a
    // second call returns an empty map.
    std::map<vireo_uint32, Partition*> SlaveRepartitionState::TakeSubPartitions()
    {
        return TakeRepartitionedPartitions(m_subPartitions);
    }

    // Has entries only when m_keepProcessed was set: the file copies of partitions whose rows are
    // also in memory here.
    std::map<vireo_uint32, Partition*> SlaveRepartitionState::TakeProcessedPartitions()
    {
        return TakeRepartitionedPartitions(m_processedPartitions);
    }

    // The lists go first, because m_memPartitionBlocks still points to blocks that the base class
    // now owns and deletes in the call at the end. The return value is the base class's, the whole
    // grant including the read cache.
    vireo_uint64 SlaveRepartitionState::RecycleMemoryBlocks()
    {
        m_memPartitionBlocks.clear();
        m_filePartitionBlocks.clear();
        m_blockPool.clear();
        m_blockBudget = 0;
        for (MemBlock*& block : m_allBlocks)
        {
            delete block;
            block = nullptr;
        }
        m_allBlocks.clear();
        // The read cache and the loaded blocks go as a plain slave's do.
        return SlavePartitionState::RecycleMemoryBlocks();
    }
}
}
