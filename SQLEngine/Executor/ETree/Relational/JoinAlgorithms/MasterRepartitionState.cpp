/*
 * Splits a master partition that is too large to join in one go into sub-partitions, while still
 * returning the rows that can be joined at once. Each row is hashed with the paired slave's
 * hasher, and the slave's state for that index decides whether the row is returned, written out,
 * both or dropped. Written rows gather in one block per index, and a full block goes to the
 * partition file. When the source runs out, the remaining blocks are flushed and the
 * sub-partitions closed; only then are they ready to be taken. The slave must already be in its
 * repartition state.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MasterRepartitionState.h"

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashRowView.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHFileDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IHHDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IndexRowView.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/PartitionFile.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/RowHasher.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/SlaveRepartitionState.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const vireo_uint8 MRS_HASH_BITS = 64;

        // Hands the partitions over to the caller, keyed by their index: filled slots 0 and 5 give
        // a map with keys 0 and 5. Each slot is nulled, so a second call returns an empty map. The
        // cast holds because GetSubPartition gives every partition it makes an HHFileDataSource.
        std::map<vireo_uint32, Partition*> TakeRoutedPartitions(AutoVector<Partition>& io_partitions)
        {
            std::map<vireo_uint32, Partition*> taken;
            for (size_t i = 0; i < io_partitions.size(); ++i)
            {
                Partition* partition = io_partitions[i];
                if (nullptr != partition)
                {
                    io_partitions[i] = nullptr;
                    taken[static_cast<vireo_uint32>(i)] = partition;
                    static_cast<HHFileDataSource*>(partition->GetDataSource())->Reset();
                }
            }
            return taken;
        }
    }

    MasterRepartitionState::MasterRepartitionState(const Partition& in_partition, Partition* in_paired,
                                                   vireo_uint64 in_numOfMemBlocks, vireo_uint32 in_numPartitions,
                                                   const std::atomic<bool>& in_isCanceled, bool in_keepProcessed,
                                                   bool in_saveOuter) :
        MasterPartitionState(in_partition, in_paired, 0, true),
        m_isCanceled(in_isCanceled),
        m_keepProcessed(in_keepProcessed),
        m_saveOuter(in_saveOuter),
        m_hasStarted(false),
        m_hasEnded(false)
    {
        m_state = MASTER_REPARTITION;
        m_numOfAssignedMemBlocks = in_numOfMemBlocks;
        m_subPartitions.resize(in_numPartitions, nullptr);
        m_processedPartitions.resize(in_numPartitions, nullptr);
        m_currentBlocks.resize(in_numPartitions, nullptr);
        // One block per sub-partition for output, plus one as the read cache: 8 sub-partitions
        // need 9 blocks.
        VIREO_ASSERT(m_numOfAssignedMemBlocks == in_numPartitions + 1);
        AutoPtr<MemBlock> cache(new MemBlock(m_dataSource->GetNumNeededCols(), m_maxRowSize));
        // The smart pointer lets go only after the push, so the block is freed if the push throws.
        // From then on m_memBlocks is the list through which the block is deleted.
        m_memBlocks.push_back(cache.Get());
        MemBlock* block = cache.Relinquish();
        block->IncreaseMemLimit(m_memoryBlockSize);
        m_dataSource->SetCache(block);
    }

    MasterRepartitionState::~MasterRepartitionState()
    {
        // Members of this class are destroyed before the base destructor runs, so the source must
        // drop the read cache here already.
        m_dataSource->ReleaseCache();
    }

    // Returns the next row to be joined now. A row whose slave partition is only in the file is
    // written out and not returned; one that is both in memory and in the file is written and
    // returned. One only in memory is returned, and written as well if m_keepProcessed is set. A
    // row with no slave partition is dropped unless m_saveOuter is set.
    bool MasterRepartitionState::MoveToNextRow()
    {
        // The end is remembered, so that a later call neither moves the source again nor repeats
        // the flush and close below.
        if (m_hasEnded)
        {
            return false;
        }
        HashRowView view(m_dataSource.Get(), m_hashColumns);
        VIREO_ASSERT(SLAVE_REPARTITION == m_pairedPartion->GetState());
        SlaveRepartitionState& slave = *static_cast<SlaveRepartitionState*>(m_pairedPartion);
        RowHasher& hasher = *slave.GetRepartitionHasher();
        if (!m_hasStarted && m_dataSource->IsFileDataSource())
        {
            m_dataSource->GetPartitionFile()->SetPartitionToRemove(m_serialNum);
        }
        for (;;)
        {
            if (!MoveSource())
            {
                m_hasEnded = true;
                // This must come before the slots are emptied below: FlushBlock would find a null
                // slot and create a second sub-partition for the same index.
                FlushPartitions(m_currentBlocks);
                if (m_keepProcessed)
                {
                    for (size_t i = 0; i < m_subPartitions.size(); ++i)
                    {
                        if ((nullptr != m_subPartitions[i]) && slave.IsProcessed(static_cast<vireo_uint32>(i)))
                        {
                            m_processedPartitions[i] = m_subPartitions[i];
                            m_subPartitions[i] = nullptr;
                        }
                    }
                }
                // Closes both lists, so the partitions just moved to m_processedPartitions are
                // closed too.
                ClosePartitions();
                return false;
            }
            m_hasStarted = true;
            const vireo_uint32 index = hasher.Hash(view, nullptr);
            const bool inMem = slave.IsPartitionInMem(index);
            const bool inFile = slave.IsPartitionInFile(index);
            if (!inMem && !inFile && !m_saveOuter)
            {
                continue;
            }
            if (m_keepProcessed || inFile)
            {
                RepartitionRow(index, view);
                if (inFile && !inMem)
                {
                    continue;
                }
            }
            return true;
        }
    }

    void MasterRepartitionState::FinishExecution()
    {
        // Drains the rows for their side effects: those still unread are routed to their
        // sub-partitions, and the last call flushes and closes them.
        while (MoveToNextRow())
        {
        }
    }

    void MasterRepartitionState::RepartitionRow(vireo_uint32 in_index, HashRowView& io_view)
    {
        MemBlock* block = m_currentBlocks[in_index];
        if (nullptr == block)
        {
            AutoPtr<MemBlock> fresh(new MemBlock(m_dataSource->GetNumNeededCols(), m_maxRowSize));
            m_memBlocks.push_back(fresh.Get());
            block = fresh.Relinquish();
            block->IncreaseMemLimit(m_memoryBlockSize);
            block->Reserve(m_reserveRows);
            m_currentBlocks[in_index] = block;
        }
        // Measured by image size, not by memory held: Reserve has already grown the data buffer to
        // the limit, so the other measure would leave no room for a row.
        if (!block->CanAppendRow(true))
        {
            // Cancellation is polled once per full block instead of once per row.
            CheckAndThrowIfCanceled(m_isCanceled);
            FlushBlock(in_index, *block);
        }
        WriteRowToBlock(*io_view.GetWrapped(), *block);
    }

    void MasterRepartitionState::WriteRowToBlock(IRowView& in_row, MemBlock& io_block)
    {
        const vireo_uint16 columns = m_dataSource->GetColumnCount();
        for (vireo_uint16 c = 0; c < columns; ++c)
        {
            if (m_dataSource->GetDataNeeded(c))
            {
                vireo_uint32 length = 0;
                const void* bytes = in_row.GetColumn(length, c);
                // A null pointer marks SQL NULL and is stored with length -1. An empty value needs
                // a non-null pointer to keep its length of 0.
                io_block.WriteData(bytes, (nullptr == bytes) ? -1 : static_cast<vireo_int32>(length));
            }
        }
        // The hash goes in as the last cell of the row. A block works out its row from the number
        // of cells, so each row must write exactly as many cells as the block has columns.
        const vireo_uint64 hash = in_row.ReadInfoColumn();
        io_block.WriteData(&hash, static_cast<vireo_int32>(sizeof(hash)));
        // Remembers the highest row count seen in a block, so that later blocks reserve enough
        // cells at the start.
        if (io_block.GetNumRows() > m_reserveRows)
        {
            m_reserveRows = io_block.GetNumRows();
        }
    }

    void MasterRepartitionState::FlushBlock(vireo_uint32 in_index, MemBlock& io_block)
    {
        if (m_blockRowView.IsNull())
        {
            m_blockRowView.Reset(new IndexRowView(&io_block, m_dataSource->GetColumns(),
                                                  m_dataSource->GetNeededDataMap(), m_dataSource->GetNumNeededCols()));
        }
        else
        {
            m_blockRowView->Reset(&io_block);
        }
        HashRowView view(m_blockRowView.Get(), m_hashColumns);
        Partition* sub = GetSubPartition(in_index);
        sub->IncrementMemBlockCount();
        // The size has to be read before Clear empties the block.
        sub->IncreasePartitionSize(io_block.GetSize());
        const std::vector<vireo_int16>& dataNeeded = m_dataSource->GetNeededDataMap();
        const vireo_uint32 rows = io_block.GetNumRows();
        for (vireo_uint32 r = 0; r < rows; ++r)
        {
            m_blockRowView->SetIsInfoStale(true);
            m_blockRowView->SetRowNum(0, r);
            const vireo_uint32 code = sub->GetHistogramHasher()->Hash(view, nullptr);
            // The row's share of the block image, so that the histogram
            // measures what the partition's size measures.
            vireo_uint64 share = 0;
            // Each needed cell counts 8 bytes for its offset and length plus its data. Values of 4
            // bytes, 10 bytes and NULL give 12 + 18 + 8 = 38.
            for (size_t c = 0; c < dataNeeded.size(); ++c)
            {
                if (dataNeeded[c] >= 0)
                {
                    vireo_uint32 length = 0;
                    const void* bytes = m_blockRowView->GetColumn(length, static_cast<vireo_uint16>(c));
                    share += 8 + ((nullptr == bytes) ? 0 : length);
                }
            }
            sub->UpdateRepartitionHistogram(code, share);
        }
        // The block is cleared only after the histogram and the file have both read it; the same
        // memory then takes the next rows for this index.
        m_dataSource->GetPartitionFile()->WriteBlock(sub->GetSerialNum(), io_block);
        io_block.Clear();
        io_block.Reserve(m_reserveRows);
    }

    void MasterRepartitionState::FlushPartitions(std::vector<MemBlock*>& io_blocks)
    {
        for (size_t i = 0; i < io_blocks.size(); ++i)
        {
            // Flushing an empty block would create a sub-partition and count a block for no rows.
            if ((nullptr != io_blocks[i]) && (0 != io_blocks[i]->GetNumRows()))
            {
                FlushBlock(static_cast<vireo_uint32>(i), *io_blocks[i]);
            }
        }
    }

    // Creates the sub-partition on the first flush for its index, so an index that gets no rows
    // keeps a null slot.
    Partition* MasterRepartitionState::GetSubPartition(vireo_uint32 in_index)
    {
        if (nullptr != m_subPartitions[in_index])
        {
            return m_subPartitions[in_index];
        }
        const RowHasher& hasher = *static_cast<SlaveRepartitionState*>(m_pairedPartion)->GetRepartitionHasher();
        const vireo_uint64 serial = m_dataSource->GetPartitionFile()->GetNextPartitionSerialNum();
        AutoPtr<IHHDataSource> source(new HHFileDataSource(m_dataSource.Get(), serial));
        AutoPtr<Partition> partition(new Partition(serial, std::move(source), m_hashColumns, m_maxRowSize,
                                                   m_memoryBlockSize, m_hasherFactory, m_randomEngine));
        partition->InitForWriting();
        // WriteRowToBlock has already stored the hash with each row.
        partition->SetNeedsHash(false);
        // Bits consumed up to and including this split are no longer available to tell rows apart.
        // With an offset of 6 and 3 bits in use, 64 - 6 - 3 = 55 are left.
        partition->SetBitsLeft(
            static_cast<vireo_uint8>(MRS_HASH_BITS - hasher.GetOffset() - hasher.GetBitsToUse()));
        m_subPartitions[in_index] = partition.Relinquish();
        return m_subPartitions[in_index];
    }

    void MasterRepartitionState::ClosePartitions()
    {
        for (AutoVector<Partition>* partitions : { &m_subPartitions, &m_processedPartitions })
        {
            for (Partition* partition : *partitions)
            {
                if (nullptr != partition)
                {
                    partition->Close();
                }
            }
        }
    }

    std::map<vireo_uint32, Partition*> MasterRepartitionState::TakeSubPartitions()
    {
        return TakeRoutedPartitions(m_subPartitions);
    }

    std::map<vireo_uint32, Partition*> MasterRepartitionState::TakeProcessedPartitions()
    {
        return TakeRoutedPartitions(m_processedPartitions);
    }

    vireo_uint64 MasterRepartitionState::RecycleMemoryBlocks()
    {
        m_dataSource->ReleaseCache();
        for (MemBlock*& block : m_memBlocks)
        {
            delete block;
            block = nullptr;
        }
        m_memBlocks.clear();
        // These pointers alias blocks deleted just above. The list is left with no slots, so no
        // row may be repartitioned after this call.
        m_currentBlocks.clear();
        const vireo_uint64 blocks = m_numOfAssignedMemBlocks;
        m_numOfAssignedMemBlocks = 0;
        return blocks;
    }
}
}
