#ifndef VIREO_RUR_TEMPORARYTABLE_ROWLISTREADER_H
#define VIREO_RUR_TEMPORARYTABLE_ROWLISTREADER_H

#include <vector>

#include "rowform.h"

namespace Vireo
{
class RowForm;
class RowList;

namespace RUR
{
    // Maps one view of a row list at a time and exposes its rows cell by
    // cell.
    class RowlistReader
    {
    public:
        RowlistReader(RowList& in_list, RowForm& in_form);

        vireo_uint64 GetRowCount() const;

        vireo_uint64 GetBlockCount() const;

        vireo_uint64 GetNonEmptyBlockCount() const;

        void Clear();

        void MapAllRows(vireo_uint64 in_rowCount);

        // Maps the view and returns its row count; -1 beyond the last view.
        vireo_int32 MoveToBlock(vireo_uint64 in_view);

        // Makes the row current, mapping its view when needed; false when the
        // row is in no closed view.
        bool MoveToRow(vireo_uint64 in_row);

        // Makes row in_index of the mapped view current, without remapping;
        // an index past the view's rows fails the assertion.
        void SetCurrentIndex(vireo_uint64 in_index);

        const val_s& GetCell(vireo_uint32 in_column) const
        {
            return m_cells[m_currentIndex * m_columnCount + in_column];
        }

    private:
        RowList& m_list;
        RowForm& m_form;
        vireo_uint32 m_columnCount;
        std::vector<val_s> m_cells;
        vireo_uint64 m_currentIndex;
        vireo_int64 m_firstRow;
        vireo_int64 m_lastRow;
    };
}
}

#endif
