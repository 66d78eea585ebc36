/*
 * Wraps a foreign keys result and turns its numeric update and delete rules into OLE DB texts.
 * TakeResult has to run first, as the other calls rely on the wrapped result, the replaced
 * descriptions or the cells it sets up. RetrieveData then converts columns 13 and 14 and forwards
 * the others, while the ordinal in column 12 only gets a new description.
 */
#include "RUR/ForeignKeysResultAdapter.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "RUR/RURTypeUtilities.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const vireo_uint16 ORDINAL_COLUMN = 12;
        const vireo_uint16 UPDATE_RULE_COLUMN = 13;
        const vireo_uint16 DELETE_RULE_COLUMN = 14;

        // The OLE DB rule of an ODBC rule code; null for the codes OLE DB has
        // no text for (restrict among them).
        const Support::vireo_wstring* RuleText(vireo_int64 in_code)
        {
            // Static, because the function returns pointers to these texts and they must remain
            // valid after it ends.
            static const Support::vireo_wstring CASCADE(L"CASCADE");
            static const Support::vireo_wstring SET_NULL(L"SET NULL");
            static const Support::vireo_wstring NO_ACTION(L"NO ACTION");
            static const Support::vireo_wstring SET_DEFAULT(L"SET DEFAULT");
            // For example, code 3 (SQL_NO_ACTION) gives NO ACTION, while 1 (SQL_RESTRICT) falls to
            // the default.
            switch (in_code)
            {
            case SQL_CASCADE: return &CASCADE;
            case SQL_SET_NULL: return &SET_NULL;
            case SQL_NO_ACTION: return &NO_ACTION;
            case SQL_SET_DEFAULT: return &SET_DEFAULT;
            default: return nullptr;
            }
        }
    }

    ForeignKeysResultAdapter::ForeignKeysResultAdapter()
    {
    }

    ForeignKeysResultAdapter::~ForeignKeysResultAdapter()
    {
        // The replacement columns before the holders, the wrapped result last.
        m_selectColumns.Reset(nullptr);
        m_cells.DeleteClear();
    }

    void ForeignKeysResultAdapter::SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded)
    {
        m_result->SetDataNeeded(in_column, in_dataNeeded);
    }

    bool ForeignKeysResultAdapter::RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data,
                                                vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        if ((UPDATE_RULE_COLUMN != in_column) && (DELETE_RULE_COLUMN != in_column))
        {
            return m_result->RetrieveData(in_column, io_data, in_offset, in_maxSize);
        }
        Support::SqlData& cell = *m_cells[in_column];
        // RuleText is asked only when the cell has a value; a NULL rule and a code without text
        // both end as NULL.
        const Support::vireo_wstring* text =
            ReadCell(in_column, cell) ? RuleText(IntegerValue(cell)) : nullptr;
        if (nullptr == text)
        {
            return WriteNull(io_data);
        }
        // Offset and size matter here, unlike for a fixed-size value, since a text may be fetched
        // in pieces.
        return RURTypeUtilities::OutputWVarCharStringData(*text, io_data, in_offset, in_maxSize);
    }

    IColumns* ForeignKeysResultAdapter::GetSelectColumns()
    {
        return m_selectColumns.Get();
    }

    void ForeignKeysResultAdapter::TakeResult(Support::AutoPtr<IResult> in_result)
    {
        m_result = in_result;
        m_selectColumns.Reset(new ColumnsMetadataAdapter(m_result->GetSelectColumns()));
        m_selectColumns->AddMappedColumn(ORDINAL_COLUMN,
                                         MakeColumn(L"ORDINAL", SQL_INTEGER, true, RUR_NO_NULLS));
        m_selectColumns->AddMappedColumn(
            UPDATE_RULE_COLUMN, MakeColumn(L"UPDATE_RULE", SQL_WVARCHAR, false, RUR_NULLABLE));
        m_selectColumns->AddMappedColumn(
            DELETE_RULE_COLUMN, MakeColumn(L"DELETE_RULE", SQL_WVARCHAR, false, RUR_NULLABLE));
        // Only the rule columns are converted, so only they need a cell.
        for (vireo_uint16 column : { UPDATE_RULE_COLUMN, DELETE_RULE_COLUMN })
        {
            m_cells.TakeOwnership(column, MakeCell(column).Relinquish());
        }
    }
}
}
