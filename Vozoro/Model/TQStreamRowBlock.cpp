#include "Vozoro/TQStreamRowBlock.h"

namespace Vireo
{
namespace Vozoro
{
    TQStreamRowBlock::TQStreamRowBlock() : m_isMetadata(false)
    {
    }

    void TQStreamRowBlock::Clear()
    {
        m_text.clear();
        m_lineEnds.clear();
        if (m_isMetadata)
        {
            m_metadata = Aws::Vozoro::Model::ResultSetMetadata();
            m_isMetadata = false;
        }
    }

    void TQStreamRowBlock::MakeRoom(std::size_t in_bytes, std::size_t in_lines)
    {
        const std::size_t text = m_text.size() + in_bytes;
        if (text > m_text.capacity())
        {
            // A string's reserve may double the room it has; a new string
            // takes what it is asked for.
            std::string larger;
            larger.reserve(text + text / 8);
            larger.append(m_text);
            m_text.swap(larger);
        }
        const std::size_t lines = m_lineEnds.size() + in_lines;
        if (lines > m_lineEnds.capacity())
        {
            m_lineEnds.reserve(lines + lines / 8);
        }
    }

    void TQStreamRowBlock::AppendLine(const char* in_text, std::size_t in_length)
    {
        AppendLines(in_text, &in_length, 1);
    }

    void TQStreamRowBlock::AppendLines(const char* in_text, const std::size_t* in_ends, std::size_t in_count)
    {
        if (0 == in_count)
        {
            return;
        }
        const bool isFirst = m_lineEnds.empty();
        const std::size_t length = in_ends[in_count - 1];
        MakeRoom(length + (isFirst ? 0 : 1), in_count);
        if (!isFirst)
        {
            m_text += '\n';
        }
        const std::size_t base = m_text.size();
        m_text.append(in_text, length);
        for (std::size_t i = 0; i < in_count; ++i)
        {
            m_lineEnds.push_back(base + in_ends[i]);
        }
    }

    const char* TQStreamRowBlock::GetLine(vireo_uint32 in_index, std::size_t& out_length) const
    {
        const std::size_t start = (0 == in_index) ? 0 : m_lineEnds[in_index - 1] + 1;
        out_length = m_lineEnds[in_index] - start;
        return m_text.data() + start;
    }

    void TQStreamRowBlock::SetMetadata(const Aws::Vector<Aws::Vozoro::Model::ColumnInfo>& in_columns)
    {
        // Set even when empty: this block is the metadata, not the end marker.
        m_metadata.SetColumnInfo(in_columns);
        m_isMetadata = true;
    }
}
}
