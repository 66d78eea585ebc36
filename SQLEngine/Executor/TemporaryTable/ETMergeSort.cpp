#include "SQLEngine/Executor/TemporaryTable/ETMergeSort.h"

#include <algorithm>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "RUR/IResult.h"
#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // Passes smaller than this many blocks gain nothing from fewer.
        const vireo_uint32 MERGE_STORE_MIN_BLOCKS = 3;

        // Rows between two looks at the cancel flag.
        const vireo_uint64 CANCEL_CHECK_INTERVAL = 1024;
    }

    ETMergeSort::ETMergeSort(vireo_uint32 in_blockLimit, ETRowComparator& in_comparator,
                             const RUR::IColumns& in_columns, RUR::IConnection& in_connection) :
        m_blockLimit(in_blockLimit),
        m_comparator(in_comparator),
        m_columns(in_columns)
    {
        for (vireo_uint64 side = 0; side < 2; ++side)
        {
            for (vireo_uint16 c = 0; c < in_columns.GetColumnCount(); ++c)
            {
                const Support::SqlTypeMetadata* type = in_columns.GetColumn(c)->GetMetadata();
                VIREO_ASSERT_MSG(!type->IsLOBType(), "%s", "!type->IsLOBType()");
                m_cells[side].push_back(in_connection.GetSqlDataFactory()->CreateNewSqlData(*type).Relinquish());
                m_rows[side].push_back(m_cells[side].back());
            }
        }
        m_comparator.SetData(&m_rows[0], &m_rows[1]);
    }

    ETMergeSort::~ETMergeSort()
    {
    }

    void ETMergeSort::ReadRow(RUR::SwapManager& in_store, RUR::RowBlock*& io_block, vireo_uint64 in_row,
                              vireo_uint64 in_side)
    {
        in_store.MoveToRow(io_block, in_row, true);
        for (vireo_uint16 c = 0; c < m_columns.GetColumnCount(); ++c)
        {
            io_block->RetrieveData(in_row, c, m_rows[in_side][c], 0, RUR::IResult::RETRIEVE_ALL_DATA);
        }
    }

    void ETMergeSort::WriteRow(RUR::SwapManager& io_store, vireo_uint64 in_side)
    {
        RUR::RowBlock* block = io_store.AppendRow();
        for (vireo_uint16 c = 0; c < m_columns.GetColumnCount(); ++c)
        {
            block->WriteData(c, m_rows[in_side][c]);
        }
    }

    std::vector<vireo_uint64> ETMergeSort::FindRuns(RUR::SwapManager& in_store, const std::atomic<bool>& in_cancel)
    {
        std::vector<vireo_uint64> starts(1, 0);
        const vireo_uint64 rowCount = in_store.GetRowCount();
        RUR::RowBlock* block = nullptr;
        vireo_uint64 previous = 0;
        ReadRow(in_store, block, 0, previous);
        for (vireo_uint64 row = 1; row < rowCount; ++row)
        {
            if (0 == row % CANCEL_CHECK_INTERVAL)
            {
                CheckAndThrowIfCanceled(in_cancel);
            }
            const vireo_uint64 current = 1 - previous;
            ReadRow(in_store, block, row, current);
            const bool descends = (0 == previous) ? (0 < m_comparator.Compare(0, 1)) : (0 > m_comparator.Compare(0, 1));
            if (descends)
            {
                starts.push_back(row);
            }
            previous = current;
        }
        if (block)
        {
            in_store.MarkFinishRetrieving(block);
        }
        starts.push_back(rowCount);
        return starts;
    }

    void ETMergeSort::Sort(Support::AutoPtr<RUR::SwapManager>& io_store, const std::atomic<bool>& in_cancel)
    {
        VIREO_ASSERT_MSG(!io_store.IsNull(), "%s", "!io_store.IsNull()");
        const vireo_uint32 storeBlocks = std::min(m_blockLimit, MERGE_STORE_MIN_BLOCKS);
        vireo_uint64 checked = 0;
        while (1 < io_store->GetRowCount())
        {
            const std::vector<vireo_uint64> starts = FindRuns(*io_store, in_cancel);
            if (2 == starts.size())
            {
                return;
            }
            RUR::SwapManager& source = *io_store;
            Support::AutoPtr<RUR::SwapManager> target(new RUR::SwapManager(source, storeBlocks));
            RUR::RowBlock* blocks[2] = { nullptr, nullptr };
            for (size_t run = 0; run + 1 < starts.size(); run += 2)
            {
                vireo_uint64 next[2] = { starts[run], starts[run + 1] };
                const vireo_uint64 ends[2] = { starts[run + 1], (run + 2 < starts.size()) ? starts[run + 2]
                                                                                          : starts[run + 1] };
                for (vireo_uint64 side = 0; side < 2; ++side)
                {
                    if (next[side] < ends[side])
                    {
                        ReadRow(source, blocks[side], next[side], side);
                    }
                }
                while ((next[0] < ends[0]) || (next[1] < ends[1]))
                {
                    if (0 == ++checked % CANCEL_CHECK_INTERVAL)
                    {
                        CheckAndThrowIfCanceled(in_cancel);
                    }
                    const vireo_uint64 side =
                        ((next[0] < ends[0]) && ((next[1] >= ends[1]) || (0 >= m_comparator.Compare(0, 1)))) ? 0 : 1;
                    WriteRow(*target, side);
                    if (++next[side] < ends[side])
                    {
                        ReadRow(source, blocks[side], next[side], side);
                    }
                }
            }
            if (blocks[0])
            {
                source.MarkFinishRetrieving(blocks[0]);
            }
            if (blocks[1] && (blocks[1] != blocks[0]))
            {
                source.MarkFinishRetrieving(blocks[1]);
            }
            target->MarkFinishAppending();
            io_store = target;
        }
    }
}
}
