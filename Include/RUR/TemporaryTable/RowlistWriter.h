#ifndef VIREO_RUR_TEMPORARYTABLE_ROWLISTWRITER_H
#define VIREO_RUR_TEMPORARYTABLE_ROWLISTWRITER_H

#include <utility>
#include <vector>

#include "rowform.h"

namespace Vireo
{
class RowForm;
class RowList;

namespace Support
{
    class SqlData;
}
namespace RUR
{
    // Packs one row at a time into a row list. Direct mode points the cells
    // at the caller's buffers, which must stay unchanged until AddRow; copy
    // mode copies the bytes. A cell not written for a row is NULL.
    class RowlistWriter
    {
    public:
        RowlistWriter(RowList& in_list, RowForm& in_form, vireo_uint32 in_viewSize, bool in_direct);

        void WriteDataToBuffer(vireo_uint16 in_column, Support::SqlData& in_data, vireo_uint32 in_length);

        // Adds the row built so far; true when it completed a view, which is
        // then flushed.
        bool AddRow();

        void FlushDataBlock();

        void Clear();

        void ClearWriteBuffer();

        // Rows added since construction; Clear keeps the count.
        vireo_uint64 GetRowsAdded() const { return m_rowsAdded; }

    private:
        RowForm& m_form;
        RowList& m_list;
        std::vector<val_s> m_cells;
        vireo_uint32 m_viewSize;
        bool m_direct;
        std::vector<unsigned char> m_buffer;
        std::vector<std::pair<vireo_uint32, vireo_int32> > m_positions;
        vireo_uint64 m_rowsAdded;
    };
}
}

#endif
