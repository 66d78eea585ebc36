/*
 * Wraps a procedures result and shifts the procedure type in column 3 to the OLE DB numbering; the
 * other columns pass through. TakeResult must run first, as it stores the result and makes the
 * cell that RetrieveData reads the type into.
 */
#include "RUR/ProceduresResultAdapter.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const vireo_uint16 PROCEDURE_TYPE_COLUMN = 3;
    }

    ProceduresResultAdapter::ProceduresResultAdapter()
    {
    }

    ProceduresResultAdapter::~ProceduresResultAdapter()
    {
        m_cell.Reset(nullptr);
    }

    void ProceduresResultAdapter::SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded)
    {
        m_result->SetDataNeeded(in_column, in_dataNeeded);
    }

    bool ProceduresResultAdapter::RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data,
                                               vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        if (PROCEDURE_TYPE_COLUMN != in_column)
        {
            return m_result->RetrieveData(in_column, io_data, in_offset, in_maxSize);
        }
        // A NULL type remains NULL and is not shifted to 1.
        if (!ReadCell(in_column, *m_cell))
        {
            return WriteNull(io_data);
        }
        // ODBC undetermined, procedure and function become OLE DB 1 to 3.
        const vireo_uint16 type = static_cast<vireo_uint16>(IntegerValue(*m_cell) + 1);
        return WriteValue(io_data, &type, sizeof(type));
    }

    IColumns* ProceduresResultAdapter::GetSelectColumns()
    {
        // No description is replaced, so callers get the wrapped result's own list.
        return m_result->GetSelectColumns();
    }

    void ProceduresResultAdapter::TakeResult(Support::AutoPtr<IResult> in_result)
    {
        m_result = in_result;
        m_cell = MakeCell(PROCEDURE_TYPE_COLUMN);
    }
}
}
