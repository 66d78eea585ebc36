/*
 * Holds the build rows of one hash join partition in memory and answers probes from the master
 * side. Construction loads the rows into memory blocks, and BuildFineHashMap files each row's
 * position under a bucket; a derived class may skip the loading and supply its own blocks. For
 * each master row, Seek picks the bucket, MoveToNextRow steps through the rows with equal keys,
 * and Match flags the current one. SetOutputOuter and MoveOuter then walk the rows that were never
 * flagged, using the same current position as the probe. RecycleMemoryBlocks comes last, since it
 * deletes the rows.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/SlavePartitionState.h"

#include <cstring>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashJoinBlockBudget.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashRowView.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HHFileDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IHHDataSource.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IndexRowView.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/JoinLongDataCache.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/RowHasher.h"
#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const SLAVE_PARTITION_STATE_FILE = "Executor/ETree/Relational/JoinAlgorithms/SlavePartitionState";
        const vireo_uint8 SPS_HASH_BITS = 64;
        const vireo_uint8 SPS_HISTOGRAM_BITS = 4;
        const vireo_int32 SPS_RETRIEVE_ALL = -1;

        // True when some hash column is NULL in both rows: such rows never
        // join, although the comparator counts two NULLs as equal.
        bool ContainNull(const std::vector<SqlData*>& io_sqlDatas1, const std::vector<SqlData*>& io_sqlDatas2)
        {
            VIREO_ASSERT(io_sqlDatas1.size() == io_sqlDatas2.size());
            for (size_t i = 0; i < io_sqlDatas1.size(); ++i)
            {
                // A NULL on one side only is left to the comparator: (NULL, 5) against (NULL, 5)
                // gives true here, (NULL, 5) against (3, 5) gives false.
                if (io_sqlDatas1[i]->IsNull() && io_sqlDatas2[i]->IsNull())
                {
                    return true;
                }
            }
            return false;
        }

        // The hash-column values of a row, in the source's own request values.
        void GetRowData(HashRowView& io_view, IHHDataSource& io_source, const std::vector<vireo_uint16>& in_hashColumns,
                        std::vector<SqlData*>& out_values)
        {
            // A hash column is a table column number, which the needed-data map turns into a
            // request number: column 4 with a map entry of 2 uses request 2. The view, by
            // contrast, is asked by key ordinal. Values are appended, so the caller clears the
            // list first, and the pointers still belong to the source, whose next row overwrites
            // them.
            const std::vector<vireo_int16>& dataNeeded = io_source.GetNeededDataMap();
            std::vector<DataRequest>& requests = io_source.GetDataRequests();
            for (size_t i = 0; i < in_hashColumns.size(); ++i)
            {
                VIREO_ASSERT(dataNeeded[in_hashColumns[i]] >= 0);
                SqlData* value = requests[static_cast<size_t>(dataNeeded[in_hashColumns[i]])].GetSqlData();
                vireo_uint32 length = 0;
                const void* bytes = io_view.GetColumn(length, static_cast<vireo_uint16>(i));
                if (nullptr != bytes)
                {
                    value->SetNull(false);
                    // The master's source has read its bytes into this very
                    // value: then there is nothing to copy.
                    if (bytes != value->GetBuffer())
                    {
                        value->SetLength(length);
                        // The length is set before the buffer is asked for, so the bytes go to
                        // whatever buffer the value has afterwards. memmove allows the two ranges
                        // to overlap.
                        std::memmove(value->GetBuffer(), bytes, length);
                    }
                    else
                    {
                        value->SetLength(length);
                    }
                }
                else
                {
                    value->SetNull(true);
                }
                out_values.push_back(value);
            }
        }

        // Bits of the stored hash not yet used, less the histogram's; fewer
        // than the histogram needs count as none.
        vireo_uint8 FreeBitsAboveHistogram(vireo_uint8 in_bitsLeft)
        {
            // For example, 64 unused bits leave 60, 57 leave 53, and 4 or fewer leave 0.
            return (in_bitsLeft < SPS_HISTOGRAM_BITS) ? 0 : static_cast<vireo_uint8>(in_bitsLeft - SPS_HISTOGRAM_BITS);
        }
    }

    // Copies the partition's state, attaches a read cache and, unless in_repartitioning is set,
    // loads the rows at once. The paired partition is kept by address and read during probes, so
    // it must outlive this object. A grant of zero blocks is refused.
    SlavePartitionState::SlavePartitionState(const Partition& in_partition, Partition& in_paired,
                                             ETRowComparator& in_comparator, vireo_uint64 in_numOfMemBlocks,
                                             bool in_repartitioning) :
        Partition(in_partition),
        ISlaveJoinUnit(),
        m_cacheBlock(new MemBlock(m_dataSource->GetNumNeededCols(), m_maxRowSize)),
        m_candidates(nullptr),
        m_candidateIndex(-1),
        m_currentBlockNum(0),
        m_currentRowNum(0),
        m_masterRow(nullptr),
        m_comparator(in_comparator),
        m_isRehashed(false),
        m_masterValuesRead(false)
    {
        if (0 == in_numOfMemBlocks)
        {
            SE_THROW_INVALID_ARG(SLAVE_PARTITION_STATE_FILE);
        }
        m_numOfAssignedMemBlocks = in_numOfMemBlocks;
        m_pairedPartion = &in_paired;
        if (m_dataSource->IsFileDataSource())
        {
            static_cast<HHFileDataSource*>(m_dataSource.Get())->Reset();
        }
        m_cacheBlock->IncreaseMemLimit(m_memoryBlockSize);
        m_dataSource->SetCache(m_cacheBlock.Get());
        // A derived class that repartitions cannot have its work done here, because its own
        // members do not exist yet while this constructor runs. It fills m_memBlocks and builds
        // the map from its own constructor.
        if (!in_repartitioning)
        {
            m_state = SLAVE;
            LoadData();
        }
    }

    // After RecycleMemoryBlocks the cache is already released and the block gone, so the null test
    // avoids a second release.
    SlavePartitionState::~SlavePartitionState()
    {
        // The source must not keep a pointer to the block deleted with us.
        if (!m_cacheBlock.IsNull())
        {
            m_dataSource->ReleaseCache();
        }
    }

    void SlavePartitionState::LoadData()
    {
        VIREO_ASSERT(m_dataSource->IsFileDataSource());
        // One block would leave nothing for rows and no bound to the loop.
        VIREO_ASSERT(m_numOfAssignedMemBlocks >= 2);
        // The read cache made in the constructor counts as one block of the grant: 10 blocks
        // granted allow at most 9 for rows.
        vireo_uint64 blocksLeft = m_numOfAssignedMemBlocks - 1;
        bool more = true;
        while (more && (0 != blocksLeft))
        {
            AutoPtr<MemBlock> block(new MemBlock(m_dataSource->GetNumNeededCols(), m_maxRowSize));
            m_memBlocks.push_back(block.Get());
            // m_memBlocks has the pointer before the AutoPtr gives it up, so a failing push_back
            // leaks nothing, and the load below works on a block that already has its lasting
            // owner.
            MemBlock* loaded = block.Relinquish();
            loaded->IncreaseMemLimit(m_memoryBlockSize);
            --blocksLeft;
            more = m_dataSource->LoadBlock(*loaded);
        }
        BuildFineHashMap(nullptr);
    }

    // Makes the row views and one cleared match flag for each row, and returns the total row
    // count. It must run once m_memBlocks is complete, because the flags are sized from the
    // blocks' row counts and Match indexes them by block and row. The master view starts without a
    // row; Seek supplies it.
    vireo_uint32 SlavePartitionState::InitializeAfterLoad()
    {
        m_rowView.Reset(new IndexRowView(m_memBlocks, m_dataSource->GetColumns(), m_dataSource->GetNeededDataMap(),
                                         m_dataSource->GetNumNeededCols()));
        m_hashRowView.Reset(new HashRowView(m_rowView.Get(), m_hashColumns));
        m_masterHashRowView.Reset(new HashRowView(nullptr, m_pairedPartion->GetHashColumns()));
        vireo_uint32 rows = 0;
        m_matchedRows.clear();
        m_matchedRows.reserve(m_memBlocks.size());
        for (const MemBlock* block : m_memBlocks)
        {
            m_matchedRows.push_back(std::vector<bool>(block->GetNumRows(), false));
            rows += block->GetNumRows();
        }
        return rows;
    }

    // Files the rows of m_memBlocks under buckets. With a repartition hasher the window starts
    // right above its bits: offset 4 and 3 bits used put it at 7, with 57 bits available. Without
    // one it starts above the histogram's bits: m_bitsLeft of 57 puts it at 64 - 57 + 4 = 11, with
    // 53 available. If the bucket number needs more bits than that, the rows are rehashed.
    void SlavePartitionState::BuildFineHashMap(RowHasher* in_repartitionHasher)
    {
        const vireo_uint32 rows = InitializeAfterLoad();
        // An empty build side gets no hasher and no map; Seek sees the null hasher and reports no
        // candidates. m_bitsLeft is still updated for the window bits already spent.
        if (0 == rows)
        {
            m_bitsLeft = (nullptr != in_repartitionHasher)
                ? static_cast<vireo_uint8>(SPS_HASH_BITS - in_repartitionHasher->GetOffset() -
                                           in_repartitionHasher->GetBitsToUse())
                : FreeBitsAboveHistogram(m_bitsLeft);
            return;
        }
        // The count becomes the hasher's modulus, which has to be a power of two.
        const vireo_uint32 bucketCount = SmallestLargerPowerOfTwo(rows);
        vireo_uint8 offset = 0;
        vireo_uint8 available = 0;
        bool needsHash = false;
        if (nullptr != in_repartitionHasher)
        {
            offset = static_cast<vireo_uint8>(in_repartitionHasher->GetOffset() + in_repartitionHasher->GetBitsToUse());
            available = static_cast<vireo_uint8>(SPS_HASH_BITS - offset);
        }
        else
        {
            available = FreeBitsAboveHistogram(m_bitsLeft);
            // With no bits above the histogram the window starts where
            // rehashing puts it, so that no offset passes bit 63.
            offset = (0 == available) ? SPS_HISTOGRAM_BITS
                                      : static_cast<vireo_uint8>(SPS_HASH_BITS - m_bitsLeft + SPS_HISTOGRAM_BITS);
            needsHash = m_needsHash;
        }
        m_fineHasher.Reset(new RowHasher(m_hasherFactory, bucketCount, offset, m_randomEngine, needsHash));
        // A window is at least one bit wide, so zero available bits always lead here. With 8
        // buckets and 2 bits available, 3 exceeds 2 and the rows are rehashed. Until this point
        // the window may reach past bit 63; moving it to offset 4 before the first Hash satisfies
        // the check there.
        if (available < m_fineHasher->GetBitsToUse())
        {
            // The stored hash has run out of bits: draw fresh hash functions
            // and hash every row again.
            m_isRehashed = true;
            m_bitsLeft = SPS_HASH_BITS;
            ResetHistHasher();
            m_fineHasher->SetOffset(SPS_HISTOGRAM_BITS);
            m_fineHasher->SetNeedHash(true);
            m_fineHasher->ClearHashers();
        }
        // A bucket chosen before would not survive the new map.
        m_candidates = nullptr;
        m_fineHashMap.assign(bucketCount, std::vector<RowPosition>());
        for (vireo_uint32 b = 0; b < m_memBlocks.size(); ++b)
        {
            const vireo_uint32 blockRows = m_memBlocks[b]->GetNumRows();
            for (vireo_uint32 r = 0; r < blockRows; ++r)
            {
                m_rowView->SetRowNum(b, r);
                // The view keeps the last hash it read until told it is stale.
                m_hashRowView->SetIsInfoStale(true);
                vireo_uint64 hash = 0;
                const vireo_uint32 bucket = m_fineHasher->Hash(*m_hashRowView, &hash);
                m_fineHashMap[bucket].push_back(RowPosition(b, r));
                if (m_isRehashed)
                {
                    m_hashRowView->UpdateInfoColumn(&hash, static_cast<vireo_int32>(sizeof(hash)));
                }
            }
        }
        // Offset 4 and 8 buckets leave 64 - 4 - 3 = 57 bits for any later split.
        m_bitsLeft = static_cast<vireo_uint8>(SPS_HASH_BITS - m_fineHasher->GetOffset() - m_fineHasher->GetBitsToUse());
    }

    // Selects the bucket of a master row with the very hasher that placed the build rows, without
    // which equal keys could land in different buckets. True means that the bucket has rows, not
    // that one of them matches; MoveToNextRow finds that out. The row pointer is kept and read
    // again in CompareRow, so the row must stay valid while its bucket is walked.
    bool SlavePartitionState::Seek(IRowView* in_masterRow)
    {
        m_masterHashRowView->SetRowView(in_masterRow);
        if (!m_fineHasher.IsNull())
        {
            vireo_uint64 hash = 0;
            const vireo_uint32 bucket = m_fineHasher->Hash(*m_masterHashRowView, &hash);
            m_candidates = &m_fineHashMap[bucket];
            if (m_isRehashed)
            {
                // The hash stored with the master row belongs to the old functions. It is replaced
                // so that the row agrees with the build rows, which were given new hashes when the
                // map was built.
                m_masterHashRowView->UpdateInfoColumn(&hash, static_cast<vireo_int32>(sizeof(hash)));
            }
        }
        else
        {
            m_candidates = nullptr;
        }
        m_masterRow = in_masterRow;
        m_candidateIndex = -1;
        m_masterValuesRead = false;
        return (nullptr != m_candidates) && !m_candidates->empty();
    }

    // Steps to the next row of the bucket whose keys equal the master's and leaves the current
    // position on it for Match and RetrieveData. Rows with other keys can share the bucket and are
    // passed over. Seek sets the index to -1, so the first call looks at candidate 0.
    bool SlavePartitionState::MoveToNextRow()
    {
        if ((nullptr == m_candidates) || m_candidates->empty())
        {
            return false;
        }
        // Between calls the join evaluates its condition and reads both rows,
        // which may rewrite the master source's value buffers.
        m_masterValuesRead = false;
        for (;;)
        {
            ++m_candidateIndex;
            if (static_cast<size_t>(m_candidateIndex) >= m_candidates->size())
            {
                return false;
            }
            const RowPosition& candidate = (*m_candidates)[static_cast<size_t>(m_candidateIndex)];
            m_currentBlockNum = candidate.first;
            m_currentRowNum = candidate.second;
            m_rowView->SetRowNum(m_currentBlockNum, m_currentRowNum);
            if (CompareRow())
            {
                return true;
            }
        }
    }

    // Compares the key values themselves, since sharing a bucket proves only that some hash bits
    // agree. The build row goes to the comparator as row 0 and the master row as row 1. The master
    // values are read once for each MoveToNextRow call and reused for the candidates it tries.
    bool SlavePartitionState::CompareRow()
    {
        m_hashRowView->SetRowView(m_rowView.Get());
        m_buildValues.clear();
        GetRowData(*m_hashRowView, *m_dataSource, m_hashColumns, m_buildValues);
        // The build values live in this source's requests, the master values
        // in the paired source's, so reading the one leaves the other intact.
        if (!m_masterValuesRead)
        {
            m_masterHashRowView->SetRowView(m_masterRow);
            m_masterValues.clear();
            GetRowData(*m_masterHashRowView, *m_pairedPartion->GetDataSource(), m_pairedPartion->GetHashColumns(),
                       m_masterValues);
            m_masterValuesRead = true;
        }
        if (ContainNull(m_buildValues, m_masterValues))
        {
            return false;
        }
        m_comparator.SetData(&m_buildValues, &m_masterValues);
        return m_comparator.AreEqual(0, 1);
    }

    // Valid only after a MoveToNextRow that returned true, and before SetOutputOuter or MoveOuter,
    // which move the same current position.
    void SlavePartitionState::Match()
    {
        m_matchedRows[m_currentBlockNum][m_currentRowNum] = true;
    }

    bool SlavePartitionState::MarkCell(vireo_uint16 in_column)
    {
        return Partition::MarkCell(in_column);
    }

    // Reads one column of the current row, as set by MoveToNextRow or MoveOuter. For a long-data
    // column the block holds a binary marker instead of the value: the marker is read whole, and
    // the long-data cache then uses it to serve the request.
    bool SlavePartitionState::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        const std::vector<vireo_int16>& dataNeeded = m_dataSource->GetNeededDataMap();
        VIREO_ASSERT(dataNeeded[in_column] >= 0);
        const vireo_uint16 cell = static_cast<vireo_uint16>(dataNeeded[in_column]);
        const MemBlock* block = m_memBlocks[m_currentBlockNum];
        if (m_dataSource->GetLongDataFlags()[cell])
        {
            SqlData* fileMarker = m_dataSource->GetDataRequests()[cell].GetSqlData();
            VIREO_ASSERT(fileMarker->GetMetadata()->IsBinaryType());
            // Cleared first, so that nothing of an earlier row's marker remains when the block
            // fills it in.
            fileMarker->SetNull(true);
            fileMarker->SetLength(0);
            block->RetrieveData(cell, m_currentRowNum, fileMarker, 0, SPS_RETRIEVE_ALL);
            if (fileMarker->IsNull())
            {
                io_request.GetSqlData()->SetNull(true);
                return false;
            }
            return m_dataSource->GetLongDataCache()->RetrieveData(fileMarker, io_request);
        }
        // Other values come straight from the block, in the piece given by the request's offset
        // and maximum size.
        return block->RetrieveData(cell, m_currentRowNum, io_request.GetSqlData(), io_request.GetOffset(),
                                   io_request.GetMaxSize());
    }

    // Finds the first unflagged row at or after the given position. A block number equal to the
    // block count means "before the first row" on input and "none left" on output. With blocks of
    // 3 and 2 rows, a search from (0, 3) finds no row left in block 0 and goes on at (1, 0).
    SlavePartitionState::RowPosition SlavePartitionState::NextUnmatchedRow(RowPosition in_position) const
    {
        const vireo_uint32 blockCount = static_cast<vireo_uint32>(m_matchedRows.size());
        if (in_position.first >= blockCount)
        {
            in_position = RowPosition(0, 0);
        }
        for (vireo_uint32 b = in_position.first; b < blockCount; ++b)
        {
            const std::vector<bool>& flags = m_matchedRows[b];
            for (size_t r = (b == in_position.first) ? in_position.second : 0; r < flags.size(); ++r)
            {
                if (!flags[r])
                {
                    return RowPosition(b, static_cast<vireo_uint32>(r));
                }
            }
        }
        return RowPosition(blockCount, 0);
    }

    // Searches from the first row without moving the current position, so it can be asked at any
    // time after loading.
    bool SlavePartitionState::HasOuterRows() const
    {
        const vireo_uint32 blockCount = static_cast<vireo_uint32>(m_matchedRows.size());
        return NextUnmatchedRow(RowPosition(blockCount, 0)).first < blockCount;
    }

    // Parks the position before the first row. MoveOuter then asks for (blockCount, 1), which
    // NextUnmatchedRow turns into (0, 0), so row 0 is not skipped.
    void SlavePartitionState::SetOutputOuter()
    {
        m_currentBlockNum = static_cast<vireo_uint32>(m_matchedRows.size());
        m_currentRowNum = 0;
    }

    // Advances to the next unflagged row. When none is left, the position is the one
    // SetOutputOuter sets, and a further call would start the walk again, so the caller must stop
    // at the first false.
    bool SlavePartitionState::MoveOuter()
    {
        const RowPosition next = NextUnmatchedRow(RowPosition(m_currentBlockNum, m_currentRowNum + 1));
        m_currentBlockNum = next.first;
        m_currentRowNum = next.second;
        return next.first < static_cast<vireo_uint32>(m_matchedRows.size());
    }

    void SlavePartitionState::Close()
    {
        m_dataSource->ReleaseCache();
        Partition::Close();
    }

    // Frees the read cache and the row blocks and returns the size of the grant, so that the
    // caller can give it to another user; a second call returns 0. The bucket map still lists
    // positions in the deleted blocks, so no probe, outer walk or read may follow.
    vireo_uint64 SlavePartitionState::RecycleMemoryBlocks()
    {
        m_dataSource->ReleaseCache();
        m_cacheBlock.Reset(nullptr);
        for (MemBlock*& block : m_memBlocks)
        {
            delete block;
            // Nulled as it is deleted, so that the clear below meets no dangling pointer.
            block = nullptr;
        }
        m_memBlocks.clear();
        const vireo_uint64 blocks = m_numOfAssignedMemBlocks;
        m_numOfAssignedMemBlocks = 0;
        return blocks;
    }
}
}
