#ifndef VIREO_VOZORO_TQSTREAMROWBLOCK_H
#define VIREO_VOZORO_TQSTREAMROWBLOCK_H

#include <algorithm>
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

        // The longest line whose row can be written in place without the
        // block growing: its text fits, and so do its cells, each of which
        // takes three bytes of the line at least. MakeRowRoom grows the block
        // to that for a line of in_bytes, or is false, the block unchanged,
        // where the offsets could not count that far.
        std::size_t GetRowRoom() const
        {
            return (m_rowCount == m_rowRoom) ? 0 : std::min(m_textRoom - m_textSize, 3 * (m_cellRoom - m_cellCount));
        }

        bool MakeRowRoom(std::size_t in_bytes)
        {
            if (in_bytes > MAX_TEXT - m_textSize)
            {
                return false;
            }
            MakeRoom(in_bytes, in_bytes / 3 + 1);
            return true;
        }

        // Writes a row into the block in place, for a reader that copies
        // each cell's text as it finds it, with no list of cells between:
        // Text is where the next text goes (the reader moves it past what it
        // copies), EndCell ends a cell there, NullCell adds a NULL, and End
        // keeps the row. A row not ended leaves the block as it was. Nothing
        // is checked: the row must come from a line within GetRowRoom.
        class RowWriter
        {
        public:
            explicit RowWriter(TQStreamRowBlock& io_block) :
                m_block(io_block),
                m_base(io_block.m_text.get()),
                m_to(m_base + io_block.m_textSize),
                m_ends(io_block.m_cellEnds.get() + io_block.m_cellCount)
            {
            }

            char*& Text() { return m_to; }

            void EndCell() { *m_ends++ = static_cast<vireo_uint32>(m_to - m_base); }

            void NullCell() { *m_ends++ = static_cast<vireo_uint32>(m_to - m_base) | NULL_CELL; }

            void End()
            {
                m_block.m_textSize = static_cast<std::size_t>(m_to - m_base);
                m_block.m_cellCount = static_cast<std::size_t>(m_ends - m_block.m_cellEnds.get());
                m_block.m_rowEnds[m_block.m_rowCount++] = static_cast<vireo_uint32>(m_block.m_cellCount);
            }

        private:
            TQStreamRowBlock& m_block;
            char* const m_base;
            char* m_to;
            vireo_uint32* m_ends;
        };

        // Rows and lines without a row, in the order appended.
        vireo_uint32 GetRowCount() const { return static_cast<vireo_uint32>(m_rowCount); }

        // Bytes of cell text held, what the producer sizes blocks by.
        std::size_t GetTextSize() const { return m_textSize; }

        // Row in_index (below GetRowCount()) into out_cells (replaced), which
        // point into the block: true. For a line without a row: false, and
        // out_cells holds the line as its one cell.
        bool GetRow(vireo_uint32 in_index, std::vector<Cell>& out_cells) const;

        bool IsMetadata() const { return m_isMetadata; }

        bool IsEndMarker() const { return !m_isMetadata && (0 == m_rowCount); }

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

        // Grows m_text to hold in_bytes more, m_cellEnds in_cells more and
        // m_rowEnds one more.
        void MakeRoom(std::size_t in_bytes, std::size_t in_cells);

        // in_ends to hold in_count at least, its first in_used kept.
        static void Grow(std::unique_ptr<vireo_uint32[]>& io_ends, std::size_t& io_room, std::size_t in_used,
                         std::size_t in_count);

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
        std::unique_ptr<vireo_uint32[]> m_rowEnds;
        std::size_t m_rowCount;
        std::size_t m_rowRoom;
        Aws::Vozoro::Model::ResultSetMetadata m_metadata;
        bool m_isMetadata;
    };
}
}

#endif
