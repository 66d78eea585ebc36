#include "SQLEngine/Executor/TemporaryTable/ETSortedTemporaryTable.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <queue>
#include <utility>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/MemoryManager.h"
#include "RUR/RURDirection.h"
#include "RUR/TemporaryTable/CursorRule.h"
#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/SEInvalidArgumentException.h"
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
        // How often the merge looks at the cancel flag.
        const vireo_uint64 MERGE_CANCEL_INTERVAL = 4096;

        // The swap store's least number of blocks: a merge reads two and
        // writes one.
        const vireo_uint32 SORTED_MIN_BLOCKS = 3;

        // One key of a row in the arena.
        struct StoredSortKey
        {
            bool m_isNull;
            vireo_uint32 m_length;
            const unsigned char* m_bytes;
        };

        StoredSortKey ReadStoredSortKey(const unsigned char*& io_cursor)
        {
            StoredSortKey key;
            key.m_isNull = (0 != io_cursor[0]);
            std::memcpy(&key.m_length, io_cursor + 1, sizeof(key.m_length));
            key.m_bytes = io_cursor + 1 + sizeof(key.m_length);
            io_cursor = key.m_bytes + key.m_length;
            return key;
        }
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
        m_keySet(new ETKeySet(ETKeySet::KeysOf(in_sortSpecs, *m_info->m_columns), in_provider, in_nullCollation)),
        m_sortBlockCount(std::max<vireo_uint32>(in_sortBlockCount, 1)),
        m_cancel(in_cancel),
        m_hasPendingRow(false),
        m_isSorted(false),
        m_position(0),
        m_moveMode(ET_MOVE_NORMAL)
    {
        m_pendingKeys.resize(m_keySet->GetKeyCount());
        m_pendingNulls.resize(m_keySet->GetKeyCount(), 1);
    }

    ETSortedTemporaryTable::~ETSortedTemporaryTable()
    {
    }

    void ETSortedTemporaryTable::AppendRow()
    {
        VIREO_ASSERT_MSG(!m_isSorted, "%s", "!m_isSorted");
        StorePendingKeys();
        ETTemporaryTable::AppendRow();
        m_hasPendingRow = true;
    }

    bool ETSortedTemporaryTable::WriteData(vireo_uint16 in_column, SqlData* in_sqlData, vireo_uint32 in_offset)
    {
        // The keys first: a long value's holder is reused by its cache.
        for (size_t i = 0; i < m_keySet->GetKeyCount(); ++i)
        {
            if (m_keySet->GetColumn(i) != in_column)
            {
                continue;
            }
            const bool isNull = (nullptr == in_sqlData) || in_sqlData->IsNull();
            const char* bytes = isNull ? "" : static_cast<const char*>(in_sqlData->GetBuffer());
            const size_t length = isNull ? 0 : in_sqlData->GetLength();
            if (0 == in_offset)
            {
                m_pendingKeys[i].assign(bytes, length);
            }
            else
            {
                m_pendingKeys[i].append(bytes, length);
            }
            m_pendingNulls[i] = isNull ? 1 : 0;
        }
        return ETTemporaryTable::WriteData(in_column, in_sqlData, in_offset);
    }

    void ETSortedTemporaryTable::StorePendingKeys()
    {
        if (!m_hasPendingRow)
        {
            return;
        }
        m_keyOffsets.push_back(m_keyArena.size());
        for (size_t i = 0; i < m_keySet->GetKeyCount(); ++i)
        {
            const vireo_uint32 length = static_cast<vireo_uint32>(m_pendingKeys[i].size());
            m_keyArena.push_back(m_pendingNulls[i]);
            const unsigned char* lengthBytes = reinterpret_cast<const unsigned char*>(&length);
            m_keyArena.insert(m_keyArena.end(), lengthBytes, lengthBytes + sizeof(length));
            m_keyArena.insert(m_keyArena.end(), m_pendingKeys[i].begin(), m_pendingKeys[i].end());
            m_pendingKeys[i].clear();
            m_pendingNulls[i] = 1;
        }
        m_hasPendingRow = false;
    }

    bool ETSortedTemporaryTable::RowLess(vireo_uint64 in_left, vireo_uint64 in_right) const
    {
        const unsigned char* left = m_keyArena.data() + m_keyOffsets[in_left];
        const unsigned char* right = m_keyArena.data() + m_keyOffsets[in_right];
        for (size_t k = 0; k < m_keySet->GetKeyCount(); ++k)
        {
            const StoredSortKey leftKey = ReadStoredSortKey(left);
            const StoredSortKey rightKey = ReadStoredSortKey(right);
            const vireo_int32 order = m_keySet->Compare(k, leftKey.m_isNull, leftKey.m_bytes, leftKey.m_length,
                                                        rightKey.m_isNull, rightKey.m_bytes, rightKey.m_length);
            if (0 != order)
            {
                return order < 0;
            }
        }
        return false;
    }

    void ETSortedTemporaryTable::CheckCancel() const
    {
        CheckAndThrowIfCanceled(m_cancel);
    }

    void ETSortedTemporaryTable::Sort()
    {
        VIREO_ASSERT_MSG(!m_isSorted, "%s", "!m_isSorted");
        StorePendingKeys();
        const vireo_uint64 rowCount = m_keyOffsets.size();
        auto less = [this](vireo_uint64 in_left, vireo_uint64 in_right) { return RowLess(in_left, in_right); };

        // Runs sorted in memory, then merged.
        std::vector<vireo_uint64> rows(rowCount);
        for (vireo_uint64 i = 0; i < rowCount; ++i)
        {
            rows[i] = i;
        }
        const vireo_uint64 runLength =
            std::max<vireo_uint64>(1, (rowCount + m_sortBlockCount - 1) / m_sortBlockCount);
        std::vector<std::pair<vireo_uint64, vireo_uint64>> runs;
        for (vireo_uint64 start = 0; start < rowCount; start += runLength)
        {
            CheckCancel();
            const vireo_uint64 end = std::min(rowCount, start + runLength);
            std::sort(rows.begin() + start, rows.begin() + end, less);
            runs.emplace_back(start, end);
        }

        // The heap's top is the run whose next row comes first.
        auto later = [&](const std::pair<vireo_uint64, vireo_uint64>& in_left,
                         const std::pair<vireo_uint64, vireo_uint64>& in_right) {
            return RowLess(rows[in_right.first], rows[in_left.first]);
        };
        std::priority_queue<std::pair<vireo_uint64, vireo_uint64>, std::vector<std::pair<vireo_uint64, vireo_uint64>>,
                            decltype(later)>
            heads(later, runs);
        std::vector<vireo_uint64> order;
        order.reserve(rowCount);
        while (!heads.empty())
        {
            if (0 == (order.size() % MERGE_CANCEL_INTERVAL))
            {
                CheckCancel();
            }
            std::pair<vireo_uint64, vireo_uint64> run = heads.top();
            heads.pop();
            order.push_back(rows[run.first]);
            if (++run.first < run.second)
            {
                heads.push(run);
            }
        }
        m_order.swap(order);
        m_isSorted = true;
        Rewind();
    }

    bool ETSortedTemporaryTable::PositionAt(vireo_uint64 in_sortedIndex)
    {
        m_position = in_sortedIndex;
        m_moved = true;
        m_currentRow = m_order[in_sortedIndex];
        m_swapManager->MoveToRow(m_currentBlock, m_currentRow, true);
        return true;
    }

    bool ETSortedTemporaryTable::StandNowhere()
    {
        m_moved = true;
        m_swapManager->MarkFinishRetrieving(nullptr);
        m_currentBlock = nullptr;
        return false;
    }

    void ETSortedTemporaryTable::SetMoveMode(ETMoveMode in_mode)
    {
        VIREO_ASSERT(ET_MOVE_MIN <= in_mode);
        VIREO_ASSERT(ET_MOVE_MAX >= in_mode);
        m_moveMode = in_mode;
        if (ET_MOVE_NORMAL != in_mode)
        {
            m_moved = false;
        }
    }

    bool ETSortedTemporaryTable::MoveToNextDistinct()
    {
        const vireo_uint64 rowCount = m_order.size();
        if (!m_moved)
        {
            return (0 == rowCount) ? StandNowhere() : PositionAt(0);
        }
        if (m_position >= rowCount)
        {
            return StandNowhere();
        }
        // Sorted: a row equals the one before it when it is not above it.
        vireo_uint64 next = m_position + 1;
        while ((next < rowCount) && !RowLess(m_order[next - 1], m_order[next]))
        {
            ++next;
        }
        if (next >= rowCount)
        {
            m_position = rowCount;
            return StandNowhere();
        }
        return PositionAt(next);
    }

    bool ETSortedTemporaryTable::Move(RUR::RURDirection in_direction, vireo_int32 in_offset)
    {
        VIREO_ASSERT_MSG(m_isSorted, "%s", "m_isSorted");
        if (ET_MOVE_DISTINCT == m_moveMode)
        {
            if (RUR::RUR_DIR_NEXT != in_direction)
            {
                SE_THROW_INVALID_ARG("Executor/TemporaryTable/ETSortedTemporaryTable");
            }
            return MoveToNextDistinct();
        }
        const RUR::CursorOutcome outcome = RUR::DecideMove(m_moved, static_cast<vireo_int32>(in_direction), in_offset,
                                                           m_position, m_order.size());
        if (RUR::CursorOutcome::SUCCESS != outcome.m_kind)
        {
            m_position = outcome.m_row;
            return StandNowhere();
        }
        return PositionAt(outcome.m_row);
    }

    void ETSortedTemporaryTable::Rewind()
    {
        MoveToBeforeFirstRow();
        m_position = 0;
    }

    void ETSortedTemporaryTable::CloseCursor()
    {
        ETTemporaryTable::CloseCursor();
        m_keyArena.clear();
        m_keyOffsets.clear();
        m_order.clear();
        for (size_t i = 0; i < m_keySet->GetKeyCount(); ++i)
        {
            m_pendingKeys[i].clear();
            m_pendingNulls[i] = 1;
        }
        m_hasPendingRow = false;
        m_isSorted = false;
        m_position = 0;
    }
}
}
