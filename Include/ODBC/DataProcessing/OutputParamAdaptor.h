#ifndef VIREO_ODBC_OUTPUTPARAMADAPTOR_H
#define VIREO_ODBC_OUTPUTPARAMADAPTOR_H

#include "ODBC/DataProcessing/OutputDataSourceAdaptor.h"

namespace Vireo
{
namespace ODBC
{
    // An output parameter's value, which the data store delivers whole: it
    // is read once.
    class OutputParamAdaptor : public OutputDataSourceAdaptor
    {
    public:
        // The value is not owned.
        OutputParamAdaptor(Support::SqlData* in_value, vireo_uint16 in_parameter);

        ~OutputParamAdaptor() override;

        // The whole value; a second read is "NoMoreDataToGet".
        Support::SqlData* GetData(vireo_int64 in_offset, vireo_int32 in_maxSize) override;

        void ResetSqlData(Support::SqlData* in_data) override;
    };
}
}

#endif
