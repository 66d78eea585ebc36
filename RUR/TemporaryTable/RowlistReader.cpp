#include "RUR/TemporaryTable/RowlistReader.h"

#include <stdexcept>

#include "RUR/TemporaryTable/RowList.h"
#include "SQLEngine/Executor/TemporaryTable/RowForm.h"
#include "Support/Vireo.h"
#include "rowlist.h"
#include "vireotrace.h"

namespace Vireo
{
namespace RUR
{
    RowlistReader::RowlistReader(RowList& in_list, RowForm& in_form) :
        m_list(in_list),
        m_form(in_form),
        m_columnCount(rowform_cols(in_form.Get())),
        m_currentIndex(0),
        m_firstRow(-1),
        m_lastRow(-1)
    {
    }

    vireo_uint64 RowlistReader::GetRowCount() const
    {
        return rowlist_rowcount(m_list.Get());
    }

    vireo_uint64 RowlistReader::GetBlockCount() const
    {
        return rowlist_count(m_list.Get());
    }

    vireo_uint64 RowlistReader::GetNonEmptyBlockCount() const
    {
        return rowlist_nonempty_count(m_list.Get());
    }

    void RowlistReader::Clear()
    {
        if (rowlist_clear(m_list.Get()))
        {
            VIREO_THROW(std::runtime_error("rowlist_clear() failed"));
        }
        // The mapped view is gone with the rows.
        m_cells.clear();
        m_currentIndex = 0;
        m_firstRow = -1;
        m_lastRow = -1;
    }

    void RowlistReader::MapAllRows(vireo_uint64 in_rowCount)
    {
        m_cells.resize(static_cast<size_t>(in_rowCount * m_columnCount));
        for (vireo_uint64 i = 0; i < in_rowCount; ++i)
        {
            const val_s row = rowlist_val(m_list.Get(), static_cast<vireo_uint32>(i));
            rowform_map(m_form.Get(), &m_cells[static_cast<size_t>(i * m_columnCount)], row.data);
        }
    }

    vireo_int32 RowlistReader::MoveToBlock(vireo_uint64 in_view)
    {
        if (in_view >= rowlist_count(m_list.Get()))
        {
            return -1;
        }
        if (rowlist_view(m_list.Get(), in_view))
        {
            VIREO_THROW(std::runtime_error("rowlist_view() failed"));
        }
        const vireo_uint32 rows = rowlist_rows(m_list.Get());
        MapAllRows(rows);
        // The rows of this view are mapped now, not those of the remembered
        // range.
        m_firstRow = -1;
        m_lastRow = -1;
        return static_cast<vireo_int32>(rows);
    }

    void RowlistReader::SetCurrentIndex(vireo_uint64 in_index)
    {
        VIREO_ASSERT_MSG(in_index * m_columnCount < m_cells.size(), "%s", "in_index < rows of the view");
        m_currentIndex = in_index;
    }

    bool RowlistReader::MoveToRow(vireo_uint64 in_row)
    {
        if ((m_firstRow >= 0) && (in_row >= static_cast<vireo_uint64>(m_firstRow)) &&
            (in_row <= static_cast<vireo_uint64>(m_lastRow)))
        {
            m_currentIndex = in_row - static_cast<vireo_uint64>(m_firstRow);
            return true;
        }
        vireo_int64 last = m_lastRow;
        const vireo_int64 first = rowlist_move_to_row(m_list.Get(), in_row, &last);
        if (first < -1)
        {
            VIREO_THROW(std::runtime_error("rowlist_move_to_row() failed"));
        }
        m_firstRow = first;
        if (-1 == first)
        {
            return false;
        }
        m_lastRow = last;
        MapAllRows(static_cast<vireo_uint64>(last - first + 1));
        m_currentIndex = in_row - static_cast<vireo_uint64>(first);
        return true;
    }
}
}
