/*
 * Wraps a primary keys result and changes nothing but the description of column 6, which is
 * presented as an unsigned, non-null ORDINAL. Data and data requests go straight to the wrapped
 * result. TakeResult must be called before the other methods.
 */
#include "RUR/PrimaryKeysResultAdapter.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const vireo_uint16 PRIMARY_KEYS_ORDINAL = 6;
    }

    PrimaryKeysResultAdapter::PrimaryKeysResultAdapter()
    {
    }

    PrimaryKeysResultAdapter::~PrimaryKeysResultAdapter()
    {
        // The column adapter refers to the wrapped result's own list, so it goes before that
        // result does.
        m_selectColumns.Reset(nullptr);
    }

    void PrimaryKeysResultAdapter::SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded)
    {
        m_result->SetDataNeeded(in_column, in_dataNeeded);
    }

    bool PrimaryKeysResultAdapter::RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data,
                                                vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        return m_result->RetrieveData(in_column, io_data, in_offset, in_maxSize);
    }

    IColumns* PrimaryKeysResultAdapter::GetSelectColumns()
    {
        return m_selectColumns.Get();
    }

    void PrimaryKeysResultAdapter::TakeResult(Support::AutoPtr<IResult> in_result)
    {
        m_result = in_result;
        m_selectColumns.Reset(new ColumnsMetadataAdapter(m_result->GetSelectColumns()));
        m_selectColumns->AddMappedColumn(PRIMARY_KEYS_ORDINAL,
                                         MakeColumn(L"ORDINAL", SQL_INTEGER, true, RUR_NO_NULLS));
    }
}
}
