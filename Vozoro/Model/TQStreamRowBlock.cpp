/*
 * Packs rows of cells into one growing text array plus two arrays of end offsets: cell ends count
 * bytes of text, row ends count cells. A start is not stored, since it is the end of the entry
 * before. Flag bits in those ends mark a NULL cell and an entry that is not a row. The append
 * methods first call MakeRoom and then write without further checks, while GetRow turns the
 * offsets back into pointers into the shared text.
 */
#include "Vozoro/TQStreamRowBlock.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr std::size_t MIN_ROOM = 64;
    }

    TQStreamRowBlock::TQStreamRowBlock() :
        m_textSize(0), m_textRoom(0), m_cellCount(0), m_cellRoom(0), m_rowCount(0), m_rowRoom(0), m_isMetadata(false)
    {
    }

    void TQStreamRowBlock::Clear()
    {
        // Only the counts go back to zero. The arrays stay allocated, so a refilled block
        // allocates again only once it outgrows them.
        m_textSize = 0;
        m_cellCount = 0;
        m_rowCount = 0;
        if (m_isMetadata)
        {
            m_metadata = Aws::Vozoro::Model::ResultSetMetadata();
            m_isMetadata = false;
        }
    }

    // Ensures room for the given bytes and cells and for one more row. Growing the text moves it,
    // so pointers taken earlier, including cells handed out by GetRow, then dangle.
    void TQStreamRowBlock::MakeRoom(std::size_t in_bytes, std::size_t in_cells)
    {
        const std::size_t text = m_textSize + in_bytes;
        if (text > MAX_TEXT)
        {
            throw std::length_error("a block of the result stream cannot hold this row");
        }
        // Never without room once written to, so that an empty text is not
        // taken for NULL.
        if ((text > m_textRoom) || (nullptr == m_text))
        {
            // An eighth more, not double: a full queue holds many blocks, and
            // doubling would leave up to half of each unused. Never past what
            // the offsets can count, so that a row written in place within
            // the room needs no check.
            const std::size_t room = std::min(text + text / 8 + MIN_ROOM, MAX_TEXT);
            // Allocated before any member changes, so a failed allocation leaves the old text in
            // place. For 800 bytes needed, the room is 800 + 100 + 64 = 964, unless MAX_TEXT is
            // lower.
            std::unique_ptr<char[]> larger(new char[room]);
            if (0 != m_textSize)
            {
                std::memcpy(larger.get(), m_text.get(), m_textSize);
            }
            m_text.swap(larger);
            m_textRoom = room;
        }
        if (m_cellCount + in_cells > m_cellRoom)
        {
            Grow(m_cellEnds, m_cellRoom, m_cellCount, m_cellCount + in_cells);
        }
        if (m_rowCount == m_rowRoom)
        {
            Grow(m_rowEnds, m_rowRoom, m_rowCount, m_rowCount + 1);
        }
    }

    void TQStreamRowBlock::Grow(std::unique_ptr<vireo_uint32[]>& io_ends, std::size_t& io_room, std::size_t in_used,
                                std::size_t in_count)
    {
        const std::size_t room = in_count + in_count / 8 + MIN_ROOM;
        std::unique_ptr<vireo_uint32[]> larger(new vireo_uint32[room]);
        if (0 != in_used)
        {
            std::memcpy(larger.get(), io_ends.get(), in_used * sizeof(vireo_uint32));
        }
        io_ends.swap(larger);
        io_room = room;
    }

    // Appending "ab", NULL and "c" to an empty block stores the text "abc", the cell ends 2, 2
    // with NULL_CELL, and 3, and the row end 3.
    void TQStreamRowBlock::AppendRow(const Cell* in_cells, std::size_t in_count)
    {
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < in_count; ++i)
        {
            bytes += in_cells[i].second;
        }
        MakeRoom(bytes, in_count);
        // Fetched only after MakeRoom, which may have replaced the arrays.
        char* const text = m_text.get();
        vireo_uint32* const ends = m_cellEnds.get() + m_cellCount;
        std::size_t at = m_textSize;
        for (std::size_t i = 0; i < in_count; ++i)
        {
            const Cell& cell = in_cells[i];
            if (nullptr == cell.first)
            {
                ends[i] = static_cast<vireo_uint32>(at) | NULL_CELL;
                continue;
            }
            std::memcpy(text + at, cell.first, cell.second);
            at += cell.second;
            ends[i] = static_cast<vireo_uint32>(at);
        }
        m_textSize = at;
        m_cellCount += in_count;
        m_rowEnds[m_rowCount++] = static_cast<vireo_uint32>(m_cellCount);
    }

    // Keeps the whole text as a single cell, even when empty, and flags the row end so that GetRow
    // returns false for it.
    void TQStreamRowBlock::AppendNonRow(const char* in_text, std::size_t in_length)
    {
        MakeRoom(in_length, 1);
        if (0 != in_length)
        {
            std::memcpy(m_text.get() + m_textSize, in_text, in_length);
        }
        m_textSize += in_length;
        m_cellEnds[m_cellCount++] = static_cast<vireo_uint32>(m_textSize);
        m_rowEnds[m_rowCount++] = static_cast<vireo_uint32>(m_cellCount) | NON_ROW;
    }

    // The index must be below the row count, as nothing checks it here. The cells point into this
    // block and are not terminated, so their length must be used.
    bool TQStreamRowBlock::GetRow(vireo_uint32 in_index, std::vector<Cell>& out_cells) const
    {
        const vireo_uint32 first = (0 == in_index) ? 0 : (m_rowEnds[in_index - 1] & ~NON_ROW);
        const vireo_uint32 end = m_rowEnds[in_index] & ~NON_ROW;
        // The text of a row begins where the last cell of the row before ended, with that cell's
        // NULL flag masked off.
        vireo_uint32 at = (0 == first) ? 0 : (m_cellEnds[first - 1] & ~NULL_CELL);
        out_cells.resize(end - first);
        Cell* out = out_cells.data();
        // Locals, which the stores into out_cells cannot change; no branch
        // per cell: a NULL's end is where it stands.
        const char* const text = m_text.get();
        const vireo_uint32* const ends = m_cellEnds.get();
        for (vireo_uint32 i = first; i < end; ++i)
        {
            const vireo_uint32 cellEnd = ends[i] & ~NULL_CELL;
            const bool isNull = (0 != (ends[i] & NULL_CELL));
            *out++ = Cell(isNull ? nullptr : text + at, cellEnd - at);
            at = cellEnd;
        }
        return 0 == (m_rowEnds[in_index] & NON_ROW);
    }

    void TQStreamRowBlock::SetMetadata(const Aws::Vector<Aws::Vozoro::Model::ColumnInfo>& in_columns)
    {
        // Set even when empty: this block is the metadata, not the end marker.
        m_metadata.SetColumnInfo(in_columns);
        m_isMetadata = true;
    }
}
}
