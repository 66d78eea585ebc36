#ifndef VIREO_VOZORO_TQSTREAMROWBLOCK_H
#define VIREO_VOZORO_TQSTREAMROWBLOCK_H

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <aws/vozoro/model/ResultSetMetadata.h>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Vozoro
{
    // What the stream producer hands the result set in one piece: the rows
    // of a stretch of a body, or the result-set metadata, or nothing (the
    // end marker). A row is kept as its cells' texts back to back, without
    // the JSON around them, so that a full queue holds about half of what
    // its lines would; a line that holds no row is kept whole, so that the
    // reader raises on it where the row would have been. A block is reused
    // once read, so its storage keeps its room.
    //
    // Filled by the producer, then read by the result set alone: nothing
    // here is locked.
    class TQStreamRowBlock
    {
    public:
        // Text and length; a null text is NULL.
        typedef std::pair<const char*, vireo_uint32> Cell;

        TQStreamRowBlock();

        // Empty again: no rows, no metadata, not the end marker.
        void Clear();

        // Copies in a row of in_count cells. Raises std::length_error when
        // the block's text would pass what its offsets can count.
        void AppendRow(const Cell* in_cells, std::size_t in_count);

        // Copies in a line that holds no row.
        void AppendNonRow(const char* in_text, std::size_t in_length);

        // A row written in place by a reader that copies each cell's text as
        // it finds it, with no list of cells between: BeginRow gives where
        // the row's text starts, each cell is ended by EndCell (where its
        // text ends) or NullCell, and EndRow keeps the row; DropRow forgets
        // an unfinished one, the block then as before BeginRow.
        // GetRoomLeft is the room for text that the block has without
        // growing, and a row written in place stays within it; MakeRowRoom
        // grows it to in_bytes at least, or is false, the block unchanged,
        // where the offsets could not count that far.
        std::size_t GetRoomLeft() const { return m_textRoom - m_textSize; }

        bool MakeRowRoom(std::size_t in_bytes)
        {
            if (in_bytes > MAX_TEXT - m_textSize)
            {
                return false;
            }
            MakeRoom(in_bytes, 0);
            return true;
        }

        char* BeginRow() { return m_text.get() + m_textSize; }

        void EndCell(const char* in_end) { AddCellEnd(static_cast<vireo_uint32>(in_end - m_text.get())); }

        void NullCell(const char* in_at) { AddCellEnd(static_cast<vireo_uint32>(in_at - m_text.get()) | NULL_CELL); }

        void EndRow(const char* in_end)
        {
            m_textSize = static_cast<std::size_t>(in_end - m_text.get());
            m_rowEnds.push_back(static_cast<vireo_uint32>(m_cellCount));
        }

        void DropRow() { m_cellCount = m_rowEnds.empty() ? 0 : (m_rowEnds.back() & ~NON_ROW); }

        // Rows and lines without a row, in the order appended.
        vireo_uint32 GetRowCount() const { return static_cast<vireo_uint32>(m_rowEnds.size()); }

        // Bytes of cell text held, what the producer sizes blocks by.
        std::size_t GetTextSize() const { return m_textSize; }

        // Row in_index (below GetRowCount()) into out_cells (replaced), which
        // point into the block: true. For a line without a row: false, and
        // out_cells holds the line as its one cell.
        bool GetRow(vireo_uint32 in_index, std::vector<Cell>& out_cells) const;

        bool IsMetadata() const { return m_isMetadata; }

        bool IsEndMarker() const { return !m_isMetadata && m_rowEnds.empty(); }

        // Makes the block the carrier of the stream's column descriptions.
        void SetMetadata(const Aws::Vector<Aws::Vozoro::Model::ColumnInfo>& in_columns);

        const Aws::Vozoro::Model::ResultSetMetadata& GetMetadata() const { return m_metadata; }

    private:
        static constexpr vireo_uint32 NULL_CELL = 0x80000000U;
        static constexpr vireo_uint32 NON_ROW = 0x80000000U;
        // Offsets keep the top bit for the flags above.
        static constexpr std::size_t MAX_TEXT = 0x7FFFFFFFU;

        TQStreamRowBlock(const TQStreamRowBlock&) = delete;
        TQStreamRowBlock& operator=(const TQStreamRowBlock&) = delete;

        // Grows m_text to hold in_bytes more and m_cellEnds in_cells more.
        void MakeRoom(std::size_t in_bytes, std::size_t in_cells);

        // m_cellEnds to in_cells at least, kept.
        [[gnu::noinline]] void GrowCells(std::size_t in_cells);

        // The growth stays out of line, so that a cell costs a compare and
        // a store.
        void AddCellEnd(vireo_uint32 in_end)
        {
            if (m_cellCount == m_cellRoom)
            {
                GrowCells(m_cellCount + 1);
            }
            m_cellEnds[m_cellCount++] = in_end;
        }

        // Cell texts back to back: raw room, as a string would write a
        // terminator per append and zero what it grows by.
        std::unique_ptr<char[]> m_text;
        std::size_t m_textSize;
        std::size_t m_textRoom;
        // Per cell, where its text ends in m_text, NULL_CELL set for NULL.
        std::unique_ptr<vireo_uint32[]> m_cellEnds;
        std::size_t m_cellCount;
        std::size_t m_cellRoom;
        // Per row, where its cells end in m_cellEnds, NON_ROW set for a line
        // that holds no row (its one cell is the line).
        std::vector<vireo_uint32> m_rowEnds;
        Aws::Vozoro::Model::ResultSetMetadata m_metadata;
        bool m_isMetadata;
    };
}
}

#endif
