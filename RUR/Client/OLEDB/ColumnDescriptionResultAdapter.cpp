/*
 * Wraps a column description result and gives some of its columns OLE DB form. The layout passed
 * to the constructor says where those columns stand, so that one class serves several lists.
 * TakeResult must come first: it stores the wrapped result, builds the replaced column
 * descriptions and creates the cells used for conversion. RetrieveData then converts the data type
 * and nullability columns and forwards the others.
 */
#include "RUR/ColumnDescriptionResultAdapter.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Vireo
{
namespace RUR
{
    ColumnDescriptionResultAdapter::ColumnDescriptionResultAdapter(const Layout& in_layout) :
        m_layout(in_layout)
    {
    }

    ColumnDescriptionResultAdapter::~ColumnDescriptionResultAdapter()
    {
        // The replacement columns before the holders, the wrapped result last.
        m_selectColumns.Reset(nullptr);
        m_cells.DeleteClear();
    }

    void ColumnDescriptionResultAdapter::SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded)
    {
        // The type code depends on signedness, so asking for the type also asks for the indicator
        // column; otherwise RetrieveDataType could read a column that was never requested.
        if ((m_layout.m_dataType == in_column) && in_dataNeeded)
        {
            m_result->SetDataNeeded(m_layout.m_unsignedIndicator, true);
        }
        m_result->SetDataNeeded(in_column, in_dataNeeded);
    }

    bool ColumnDescriptionResultAdapter::RetrieveData(vireo_uint16 in_column,
                                                      Support::SqlData* io_data,
                                                      vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        if (m_layout.m_dataType == in_column)
        {
            return RetrieveDataType(io_data);
        }
        if (m_layout.m_isNullable != in_column)
        {
            return m_result->RetrieveData(in_column, io_data, in_offset, in_maxSize);
        }
        // This cell exists only after TakeResult. The value is read into it and then written in
        // another form of fixed size, which is why offset and maximum size play no part.
        Support::SqlData& cell = *m_cells[in_column];
        if (!ReadCell(in_column, cell))
        {
            return WriteNull(io_data);
        }
        // The flag is one byte in both cases; the layout tells whether the source holds text or a
        // number.
        const vireo_uint8 flag = m_layout.m_isNullableIsText
                                     ? YesNoFlag(cell)
                                     : static_cast<vireo_uint8>(IntegerValue(cell));
        return WriteValue(io_data, &flag, sizeof(flag));
    }

    bool ColumnDescriptionResultAdapter::RetrieveDataType(Support::SqlData* io_data)
    {
        Support::SqlData& type = *m_cells[m_layout.m_dataType];
        if (!ReadCell(m_layout.m_dataType, type))
        {
            // The indicator is not read for a NULL type.
            return WriteNull(io_data);
        }
        Support::SqlData& indicator = *m_cells[m_layout.m_unsignedIndicator];
        // A NULL indicator gives 0 and thereby a signed type.
        const vireo_uint16 isUnsigned =
            ReadCell(m_layout.m_unsignedIndicator, indicator)
                ? static_cast<vireo_uint16>(IntegerValue(indicator))
                : 0;
        const vireo_uint16 code =
            OleDbTypeCode(static_cast<vireo_int16>(IntegerValue(type)), 0 == isUnsigned);
        return WriteValue(io_data, &code, sizeof(code));
    }

    IColumns* ColumnDescriptionResultAdapter::GetSelectColumns()
    {
        return m_selectColumns.Get();
    }

    void ColumnDescriptionResultAdapter::TakeResult(Support::AutoPtr<IResult> in_result)
    {
        m_result = in_result;
        m_selectColumns.Reset(new ColumnsMetadataAdapter(m_result->GetSelectColumns()));
        // Ordinal position, octet length and numeric precision change just their description;
        // RetrieveData forwards their data as it is.
        m_selectColumns->AddMappedColumn(
            m_layout.m_ordinalPosition,
            MakeColumn(L"ORDINAL_POSITION", SQL_INTEGER, true, RUR_NULLABLE));
        m_selectColumns->AddMappedColumn(m_layout.m_isNullable,
                                         MakeColumn(L"IS_NULLABLE", SQL_BIT, false, RUR_NO_NULLS));
        m_selectColumns->AddMappedColumn(m_layout.m_dataType,
                                         MakeColumn(L"DATA_TYPE", SQL_SMALLINT, true, RUR_NO_NULLS));
        m_selectColumns->AddMappedColumn(
            m_layout.m_octetLength,
            MakeColumn(L"CHARACTER_OCTET_LENGTH", SQL_INTEGER, true, m_layout.m_octetLengthNullable));
        m_selectColumns->AddMappedColumn(
            m_layout.m_numericPrecision,
            MakeColumn(L"NUMERIC_PRECISION", m_layout.m_numericPrecisionType, true,
                       m_layout.m_numericPrecisionNullable));

        // These are the columns that ReadCell is used on here; a column added to the conversions
        // needs a cell too.
        for (vireo_uint16 column :
             { m_layout.m_dataType, m_layout.m_unsignedIndicator, m_layout.m_isNullable })
        {
            m_cells.TakeOwnership(column, MakeCell(column).Relinquish());
        }
    }
}
}
