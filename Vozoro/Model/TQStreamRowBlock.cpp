#include "Vozoro/TQStreamRowBlock.h"

#include <cstring>
#include <stdexcept>

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr vireo_uint32 NULL_CELL = 0x80000000U;
        constexpr vireo_uint32 NON_ROW = 0x80000000U;
        // Offsets keep the top bit for the flags above.
        constexpr std::size_t MAX_TEXT = 0x7FFFFFFFU;
        constexpr std::size_t MIN_ROOM = 64;
    }

    TQStreamRowBlock::TQStreamRowBlock() : m_textSize(0), m_textRoom(0), m_isMetadata(false)
    {
    }

    void TQStreamRowBlock::Clear()
    {
        m_textSize = 0;
        m_cellEnds.clear();
        m_rowEnds.clear();
        if (m_isMetadata)
        {
            m_metadata = Aws::Vozoro::Model::ResultSetMetadata();
            m_isMetadata = false;
        }
    }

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
            // doubling would leave up to half of each unused.
            const std::size_t room = text + text / 8 + MIN_ROOM;
            std::unique_ptr<char[]> larger(new char[room]);
            if (0 != m_textSize)
            {
                std::memcpy(larger.get(), m_text.get(), m_textSize);
            }
            m_text.swap(larger);
            m_textRoom = room;
        }
        const std::size_t cells = m_cellEnds.size() + in_cells;
        if (cells > m_cellEnds.capacity())
        {
            m_cellEnds.reserve(cells + cells / 8);
        }
    }

    void TQStreamRowBlock::AppendRow(const Cell* in_cells, std::size_t in_count)
    {
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < in_count; ++i)
        {
            bytes += in_cells[i].second;
        }
        MakeRoom(bytes, in_count);
        char* const text = m_text.get();
        // MakeRoom reserved the cells: push_back never reallocates here, and
        // unlike resize it is inline.
        std::size_t at = m_textSize;
        for (std::size_t i = 0; i < in_count; ++i)
        {
            const Cell& cell = in_cells[i];
            if (nullptr == cell.first)
            {
                m_cellEnds.push_back(static_cast<vireo_uint32>(at) | NULL_CELL);
                continue;
            }
            std::memcpy(text + at, cell.first, cell.second);
            at += cell.second;
            m_cellEnds.push_back(static_cast<vireo_uint32>(at));
        }
        m_textSize = at;
        m_rowEnds.push_back(static_cast<vireo_uint32>(m_cellEnds.size()));
    }

    void TQStreamRowBlock::AppendNonRow(const char* in_text, std::size_t in_length)
    {
        MakeRoom(in_length, 1);
        if (0 != in_length)
        {
            std::memcpy(m_text.get() + m_textSize, in_text, in_length);
        }
        m_textSize += in_length;
        m_cellEnds.push_back(static_cast<vireo_uint32>(m_textSize));
        m_rowEnds.push_back(static_cast<vireo_uint32>(m_cellEnds.size()) | NON_ROW);
    }

    bool TQStreamRowBlock::GetRow(vireo_uint32 in_index, std::vector<Cell>& out_cells) const
    {
        const vireo_uint32 first = (0 == in_index) ? 0 : (m_rowEnds[in_index - 1] & ~NON_ROW);
        const vireo_uint32 end = m_rowEnds[in_index] & ~NON_ROW;
        vireo_uint32 at = (0 == first) ? 0 : (m_cellEnds[first - 1] & ~NULL_CELL);
        out_cells.resize(end - first);
        Cell* out = out_cells.data();
        for (vireo_uint32 i = first; i < end; ++i)
        {
            const vireo_uint32 cellEnd = m_cellEnds[i];
            if (0 != (cellEnd & NULL_CELL))
            {
                *out++ = Cell(nullptr, 0);
                continue;
            }
            *out++ = Cell(m_text.get() + at, cellEnd - at);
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
