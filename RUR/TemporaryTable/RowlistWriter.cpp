#include "RUR/TemporaryTable/RowlistWriter.h"

#include <cstring>
#include <stdexcept>

#include "RUR/TemporaryTable/RowList.h"
#include "SQLEngine/Executor/TemporaryTable/RowForm.h"
#include "Support/SqlData.h"
#include "rowlist.h"
#include "vireotrace.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const size_t WRITER_BUFFER_START = 128;
    }

    RowlistWriter::RowlistWriter(RowList& in_list, RowForm& in_form, vireo_uint32 in_viewSize, bool in_direct) :
        m_form(in_form),
        m_list(in_list),
        m_cells(rowform_cols(in_form.Get()), val_s{ nullptr, -1 }),
        m_viewSize(in_viewSize),
        m_direct(in_direct),
        m_rowsAdded(0)
    {
        if (!m_direct)
        {
            m_buffer.reserve(WRITER_BUFFER_START);
            m_positions.assign(m_cells.size(), std::make_pair(0u, -1));
        }
    }

    void RowlistWriter::WriteDataToBuffer(vireo_uint16 in_column, Support::SqlData& in_data, vireo_uint32 in_length)
    {
        if (in_data.IsNull())
        {
            (m_direct ? m_cells[in_column].leng : m_positions[in_column].second) = -1;
            return;
        }
        const unsigned char* bytes = static_cast<const unsigned char*>(in_data.GetBuffer());
        if (m_direct)
        {
            m_cells[in_column].data = const_cast<unsigned char*>(bytes);
            m_cells[in_column].leng = static_cast<vireo_int32>(in_length);
            return;
        }
        m_positions[in_column] = std::make_pair(static_cast<vireo_uint32>(m_buffer.size()),
                                                static_cast<vireo_int32>(in_length));
        m_buffer.insert(m_buffer.end(), bytes, bytes + in_length);
    }

    bool RowlistWriter::AddRow()
    {
        if (!m_direct)
        {
            for (size_t c = 0; c < m_cells.size(); ++c)
            {
                const bool isNull = m_positions[c].second < 0;
                m_cells[c].data = isNull ? nullptr : m_buffer.data() + m_positions[c].first;
                m_cells[c].leng = m_positions[c].second;
            }
        }
        const size_t size = rowform_size(m_form.Get(), m_cells.data());
        void* row = rowlist_alloc(m_list.Get(), size);
        if (!row)
        {
            VIREO_THROW(std::runtime_error("rowlist_alloc() failed"));
        }
        val_s packed = { row, static_cast<vireo_int32>(size) };
        rowform_put(m_form.Get(), m_cells.data(), &packed);
        ClearWriteBuffer();
        ++m_rowsAdded;
        if (rowlist_last_view_size(m_list.Get()) < m_viewSize)
        {
            return false;
        }
        FlushDataBlock();
        return true;
    }

    void RowlistWriter::FlushDataBlock()
    {
        rowlist_set_view_size(m_list.Get(), m_viewSize);
        if (rowlist_flush(m_list.Get()))
        {
            VIREO_THROW(std::runtime_error("rowlist_flush() failed"));
        }
    }

    void RowlistWriter::Clear()
    {
        if (rowlist_clear(m_list.Get()))
        {
            VIREO_THROW(std::runtime_error("rowlist_clear() failed"));
        }
        ClearWriteBuffer();
    }

    void RowlistWriter::ClearWriteBuffer()
    {
        for (val_s& cell : m_cells)
        {
            cell.data = nullptr;
            cell.leng = -1;
        }
        // Positions go too: the bytes they pointed at are gone.
        for (auto& position : m_positions)
        {
            position.second = -1;
        }
        m_buffer.clear();
    }
}
}
