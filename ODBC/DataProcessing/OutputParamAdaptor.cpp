#include "ODBC/DataProcessing/OutputParamAdaptor.h"

#include "ODBC/ODBCInternalException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    OutputParamAdaptor::OutputParamAdaptor(Support::SqlData* in_value, vireo_uint16 in_parameter) :
        OutputDataSourceAdaptor(in_value, in_parameter)
    {
    }

    OutputParamAdaptor::~OutputParamAdaptor()
    {
    }

    Support::SqlData* OutputParamAdaptor::GetData(vireo_int64 /* in_offset */, vireo_int32 /* in_maxSize */)
    {
        if (IsRetrieved())
        {
            VIREO_THROW(ODBCInternalException(Support::vireo_wstring(L"NoMoreDataToGet")));
        }
        SetRetrieved();
        SetRemainingLength(0);
        return GetSqlData();
    }

    void OutputParamAdaptor::ResetSqlData(Support::SqlData* in_data)
    {
        SetData(in_data);
    }
}
}
