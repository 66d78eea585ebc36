#include "SQLEngine/Executor/TemporaryTable/ETSortedTemporaryTable.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/MemoryManager.h"
#include "RUR/RURDirection.h"
#include "RUR/TemporaryTable/CursorRule.h"
#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "SQLEngine/Executor/TemporaryTable/ETMergeSort.h"
#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "SQLEngine/SERaiseSite.h"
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
        const char* const SORTED_TABLE_FILE = "Executor/TemporaryTable/ETSortedTemporaryTable";

        // The cursor's first-row move.
        const RUR::RURDirection SORTED_MOVE_FIRST = static_cast<RUR::RURDirection>(0);

        // The swap manager's least number of owned blocks: the merge sort
        // requires 3.
        const vireo_uint32 SORTED_MIN_BLOCKS = 3;

        // What reading the sorted rows of several blocks holds at most: the
        // current row's block and, in a distinct walk, the previous row's.
        const vireo_uint32 READING_BLOCKS = 2;
    }

    ETSortedTemporaryTable::ETSortedTemporaryTable(const RUR::IMemoryContext& in_context,
                                                   const std::vector<SESortSpec>& in_sortSpecs,
                                                   AutoPtr<RUR::TemporaryTableInfo> in_info,
                                                   ETRelationalExpr* in_source,
                                                   vireo_uint32 in_blockSizeHint, vireo_uint32 in_sortBlockCount,
                                                   const std::atomic<bool>& in_cancel,
                                                   RURExtCustomBehaviorProvider& in_provider,
                                                   vireo_uint32 in_nullCollation, bool in_compress) :
        ETTemporaryTable(in_context, std::move(in_info), in_source, in_blockSizeHint, SORTED_MIN_BLOCKS,
                         new ETMSSwapAssistant(RUR::MemoryManager::GetInstance()->ChooseBlockCount(in_sortBlockCount)),
                         in_compress),
        m_prevBlock(nullptr),
        m_moveMode(ET_MOVE_NORMAL),
        m_blockCount(in_sortBlockCount),
        m_keySet(new ETKeySet(ETKeySet::KeysOf(in_sortSpecs, *m_info), in_provider, in_nullCollation)),
        m_rowComparator(new ETRowComparator(*m_keySet)),
        m_cancel(in_cancel),
        m_isMoved(false),
        m_isSorted(false)
    {
        // Rows keep the first bytes of long values: a key over one reads the
        // rest through the row's bookmark when those bytes cannot decide.
        if (!m_info->m_bookmarkCache.IsNull())
        {
            for (const SESortSpec& spec : in_sortSpecs)
            {
                if (m_info->IsLongData(spec.m_colNumber))
                {
                    m_rowComparator->SetLongValueSource(this);
                    break;
                }
            }
        }
    }

    ETSortedTemporaryTable::~ETSortedTemporaryTable()
    {
    }

    void ETSortedTemporaryTable::Sort()
    {
        // The blocks of the old swap manager go with it.
        m_currentBlock = nullptr;
        m_prevBlock = nullptr;
        ETMergeSort mergeSort(m_blockCount, *m_rowComparator);
        mergeSort.Sort(m_swapManager, m_cancel);
        m_isSorted = true;
        Rewind();
    }

    void ETSortedTemporaryTable::KeepOnlyReadingBlocks()
    {
        if (!m_isSorted)
        {
            SE_THROW_INVALID_OPR("KeepOnlyReadingBlocks", SORTED_TABLE_FILE);
        }
        m_swapManager->KeepBlocksForReading((m_swapManager->GetBlockCount() > 1) ? READING_BLOCKS : 1);
    }

    void ETSortedTemporaryTable::ForgetPreviousBlock()
    {
        if (m_prevBlock && (m_prevBlock != m_currentBlock))
        {
            m_swapManager->MarkFinishRetrieving(m_prevBlock);
        }
        m_prevBlock = nullptr;
    }

    void ETSortedTemporaryTable::SetMoveMode(ETMoveMode in_mode)
    {
        VIREO_ASSERT_MSG(ET_MOVE_MIN <= in_mode, "%s", "ET_MOVE_MIN <= in_mode");
        VIREO_ASSERT_MSG(ET_MOVE_MAX >= in_mode, "%s", "ET_MOVE_MAX >= in_mode");
        m_moveMode = in_mode;
        if (ET_MOVE_NORMAL != in_mode)
        {
            m_isMoved = false;
        }
    }

    bool ETSortedTemporaryTable::Move(RUR::RURDirection in_direction, vireo_int32 in_offset)
    {
        switch (m_moveMode)
        {
            case ET_MOVE_DISTINCT:
            case ET_MOVE_DISTINCT_SEQ:
                if (RUR::RUR_DIR_NEXT != in_direction)
                {
                    SE_THROW_INVALID_ARG(SORTED_TABLE_FILE);
                }
                if (!m_isSorted)
                {
                    SE_THROW_INVALID_OPR("Move", SORTED_TABLE_FILE);
                }
                return (ET_MOVE_DISTINCT == m_moveMode) ? DistinctMove() : DistinctSeqMove();
            case ET_MOVE_NORMAL:
                break;
            default:
                SE_THROW_LOGIC_ERROR(SORTED_TABLE_FILE);
        }
        return ETTemporaryTable::Move(in_direction, in_offset);
    }

    bool ETSortedTemporaryTable::DistinctRelatedMove()
    {
        if (m_currentRow + 1 >= m_swapManager->GetRowCount())
        {
            return false;
        }
        if (m_prevBlock != m_currentBlock)
        {
            if (m_prevBlock)
            {
                m_swapManager->MarkFinishRetrieving(m_prevBlock);
            }
            m_prevBlock = m_currentBlock;
        }
        ++m_currentRow;
        // Not released: the block left behind holds the previous row.
        m_swapManager->MoveToRow(m_currentBlock, m_currentRow, false);
        return true;
    }

    bool ETSortedTemporaryTable::DistinctSeqMove()
    {
        if (!m_isMoved)
        {
            // A walk started again must not compare its first row with a
            // row of the walk before.
            ForgetPreviousBlock();
            m_isMoved = ETTemporaryTable::Move(SORTED_MOVE_FIRST, 0);
            return m_isMoved;
        }
        return DistinctRelatedMove();
    }

    bool ETSortedTemporaryTable::DistinctMove()
    {
        if (!m_isMoved)
        {
            return DistinctSeqMove();
        }
        bool moved = DistinctRelatedMove();
        while (moved && IsDuplicateRowHelper())
        {
            moved = DistinctRelatedMove();
        }
        return moved;
    }

    bool ETSortedTemporaryTable::IsDuplicateRowHelper() const
    {
        VIREO_ASSERT_MSG(m_isMoved, "%s", "m_isMoved");
        if (!m_prevBlock)
        {
            return false;
        }
        VIREO_ASSERT_MSG(m_currentBlock, "%s", "m_curBlock");
        m_rowComparator->SetData(m_prevBlock, m_currentBlock);
        return m_rowComparator->AreEqual(m_currentRow - 1, m_currentRow);
    }

    bool ETSortedTemporaryTable::IsDuplicateRow() const
    {
        if ((ET_MOVE_DISTINCT_SEQ != m_moveMode) || !m_isMoved)
        {
            SE_THROW_INVALID_OPR("IsDuplicateRow", SORTED_TABLE_FILE);
        }
        return IsDuplicateRowHelper();
    }

    void ETSortedTemporaryTable::Rewind()
    {
        ForgetPreviousBlock();
        m_swapManager->MarkFinishRetrieving(nullptr);
        MoveToBeforeFirstRow();
        m_currentRow = 0;
    }

    void ETSortedTemporaryTable::CloseCursor()
    {
        m_prevBlock = nullptr;
        m_isMoved = false;
        m_isSorted = false;
        ETTemporaryTable::CloseCursor();
    }
}
}
