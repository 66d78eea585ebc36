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

    void TQStreamRowBlock::AppendLine(const char* in_text, std::size_t in_length)
    {
        m_text.append(in_text, in_length);
        m_lineEnds.push_back(m_text.size());
    }

    const char* TQStreamRowBlock::GetLine(vireo_uint32 in_index, std::size_t& out_length) const
    {
        const std::size_t start = (0 == in_index) ? 0 : m_lineEnds[in_index - 1];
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
