#include "ODBC/DataProcessing/ResultSetAdaptor.h"

#include "ODBC/ODBCInternalException.h"
#include "Support/Vireo.h"
#include "RUR/IResult.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"

namespace Vireo
{
namespace ODBC
{
    ResultSetAdaptor::ResultSetAdaptor(Support::SqlDataFactory& in_dataFactory,
                                       const Support::SqlTypeMetadata& in_metadata,
                                       RUR::IResult& in_result, vireo_uint16 in_column) :
        OutputDataSourceAdaptor(nullptr, static_cast<vireo_uint16>(in_column + 1)),
        m_ownedData(in_dataFactory.CreateNewSqlData(in_metadata)),
        m_result(in_result),
        m_column(in_column)
    {
        SetData(m_ownedData.Get());
        SetTextSource(&in_result, in_column);
    }

    ResultSetAdaptor::~ResultSetAdaptor()
    {
    }

    Support::SqlData* ResultSetAdaptor::GetData(vireo_int64 in_offset, vireo_int32 in_maxSize)
    {
        Support::SqlData& data = *m_ownedData;
        data.SetNull(false);
        const vireo_int64 total = m_result.RetrieveData(m_column, data, static_cast<vireo_uint64>(in_offset),
                                                        in_maxSize);
        vireo_int64 remaining = total;
        if ((0 < total) && !data.IsNull())
        {
            remaining -= data.GetLength();
            if (remaining < 0)
            {
                // A store that reports less than it delivered has told us the
                // value ends here.
                remaining = 0;
            }
        }
        SetRemainingLength(remaining);
        SetRetrieved();
        return &data;
    }

    void ResultSetAdaptor::ResetSqlData(Support::SqlData* /* in_data */)
    {
        VIREO_THROW(ODBCInternalException(Support::vireo_wstring(L"InvalidSrcData")));
    }
}
}
