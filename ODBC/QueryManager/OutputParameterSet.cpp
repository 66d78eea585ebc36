#include "ODBC/OutputParameterSet.h"

#include <sqlext.h>

#include "ODBC/ExecuteParamSource.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "ODBC/ODBCInternalException.h"

namespace Vireo
{
namespace ODBC
{
    OutputParameterSet::OutputParameterSet(ImplParamDescriptor& in_ipd, vireo_uint16 in_numParams) :
        ParameterSet(in_ipd, in_numParams)
    {
        for (vireo_uint16 param = 1; param <= in_numParams; ++param)
        {
            ImplParamDescriptorRecord* const record = in_ipd.FindRecord(param);
            if (nullptr == record)
            {
                VIREO_THROW(ODBCInternalException(Support::vireo_wstring(L"DescRecNotFound")));
            }
            const vireo_int16 type = record->GetParameterType();
            if ((SQL_PARAM_INPUT_OUTPUT == type) || (SQL_PARAM_OUTPUT == type))
            {
                // Its own copy of the record: the data store may describe the
                // output value while the input side still reads the record.
                AddSource(new ExecuteParamSource(*record, false, true));
            }
        }
    }
}
}
