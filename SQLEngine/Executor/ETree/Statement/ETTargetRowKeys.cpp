/*
 * Remembers rows of a target relation so that the target can be placed on them again. The keys lie
 * end to end in one byte buffer: bookmarks if the target has them, otherwise 64-bit row positions.
 * Start must precede Keep, and CollectAll does both for a whole scan. StandOn then takes a key by
 * index; without bookmarks it only steps forward, so keys must be asked for in rising order.
 */
#include "SQLEngine/Executor/ETree/Statement/ETTargetRowKeys.h"

#include <cstring>

#include "RUR/RURDirection.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const ETMoveRequest TARGET_NEXT_ROW(RUR::RUR_DIR_NEXT, 1);
    }

    ETTargetRowKeys::ETTargetRowKeys() : m_bookmarkSize(0), m_count(0), m_scanPosition(0), m_scanStarted(false)
    {
    }

    void ETTargetRowKeys::Start(ETRelationalExpr& io_target)
    {
        m_bookmarkSize = io_target.GetBookmarkSize();
        // The buffer keeps its room from set to set.
        m_keys.clear();
        m_count = 0;
    }

    void ETTargetRowKeys::Keep(ETRelationalExpr& io_target, vireo_uint64 in_position)
    {
        const size_t size = (0 != m_bookmarkSize) ? m_bookmarkSize : sizeof(in_position);
        m_keys.resize(m_keys.size() + size);
        // Taken after the resize, which may move the buffer.
        unsigned char* key = m_keys.data() + m_keys.size() - size;
        if (0 != m_bookmarkSize)
        {
            io_target.GetBookmark(key);
        }
        else
        {
            std::memcpy(key, &in_position, sizeof(in_position));
        }
        ++m_count;
    }

    // Keeps the rows for which the condition is true, or all rows if it is null. in_collect runs
    // while the target still stands on the row, so what it gathers follows the order of the keys.
    void ETTargetRowKeys::CollectAll(ETRelationalExpr& io_target, ETBooleanExpr* in_condition,
                                     void (*in_collect)(void*), void* in_state)
    {
        Start(io_target);
        if (nullptr != in_condition)
        {
            in_condition->Open();
        }
        try
        {
            // Counts rows passed over, not just those kept, because StandOn steps through the
            // unfiltered scan.
            for (vireo_uint64 position = 0; io_target.Move(TARGET_NEXT_ROW); ++position)
            {
                if ((nullptr == in_condition) || (ET_TRUE == in_condition->Evaluate()))
                {
                    Keep(io_target, position);
                    in_collect(in_state);
                }
            }
        }
        catch (...)
        {
            // The condition was opened above, so it is closed on failure too before the exception
            // goes on.
            if (nullptr != in_condition)
            {
                in_condition->Close();
            }
            throw;
        }
        if (nullptr != in_condition)
        {
            in_condition->Close();
        }
    }

    bool ETTargetRowKeys::StandOn(ETRelationalExpr& io_target, size_t in_index)
    {
        if (0 != m_bookmarkSize)
        {
            return io_target.MoveToBookmark(m_keys.data() + in_index * m_bookmarkSize);
        }
        vireo_uint64 wanted = 0;
        // Copied out because the byte buffer promises no alignment for a 64-bit read.
        std::memcpy(&wanted, m_keys.data() + in_index * sizeof(wanted), sizeof(wanted));
        if (!m_scanStarted)
        {
            io_target.Reset();
            m_scanStarted = true;
            if (!io_target.Move(TARGET_NEXT_ROW))
            {
                return false;
            }
            m_scanPosition = 0;
        }
        // For kept positions 2 and 5, the first call moves to 0 and steps twice, the second steps
        // three times.
        while (m_scanPosition < wanted)
        {
            if (!io_target.Move(TARGET_NEXT_ROW))
            {
                // The scan ended: no later key is reached either.
                m_scanPosition = ~static_cast<vireo_uint64>(0);
                return false;
            }
            ++m_scanPosition;
        }
        // Asking again for the current row succeeds without a move; a row already passed gives
        // false.
        return m_scanPosition == wanted;
    }
}
}
