/*
 * Wraps a privileges result and turns its grantable column into a one-byte flag. The constructor
 * argument gives the position of that column; the other columns are forwarded. TakeResult sets up
 * the result, the column descriptions and the single cell, and has to run before data is requested
 * or read.
 */
#include "RUR/PrivilegesResultAdapter.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Vireo
{
namespace RUR
{
    PrivilegesResultAdapter::PrivilegesResultAdapter(vireo_uint16 in_grantableColumn) :
        m_grantableColumn(in_grantableColumn)
    {
    }

    PrivilegesResultAdapter::~PrivilegesResultAdapter()
    {
        // The replacement columns before the holder, the wrapped result last.
        m_selectColumns.Reset(nullptr);
        m_cell.Reset(nullptr);
    }

    void PrivilegesResultAdapter::SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded)
    {
        m_result->SetDataNeeded(in_column, in_dataNeeded);
    }

    bool PrivilegesResultAdapter::RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data,
                                               vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        if (m_grantableColumn != in_column)
        {
            return m_result->RetrieveData(in_column, io_data, in_offset, in_maxSize);
        }
        // A NULL stays NULL rather than becoming a false flag.
        if (!ReadCell(in_column, *m_cell))
        {
            return WriteNull(io_data);
        }
        const vireo_uint8 flag = YesNoFlag(*m_cell);
        return WriteValue(io_data, &flag, sizeof(flag));
    }

    IColumns* PrivilegesResultAdapter::GetSelectColumns()
    {
        return m_selectColumns.Get();
    }

    void PrivilegesResultAdapter::TakeResult(Support::AutoPtr<IResult> in_result)
    {
        m_result = in_result;
        // Built after m_result is set, since it wraps the column list of that very result.
        m_selectColumns.Reset(new ColumnsMetadataAdapter(m_result->GetSelectColumns()));
        m_selectColumns->AddMappedColumn(
            m_grantableColumn, MakeColumn(L"IS_GRANTABLE", SQL_BIT, false, RUR_NO_NULLS));
        m_cell = MakeCell(m_grantableColumn);
    }

}
}
