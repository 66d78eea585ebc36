#ifndef VIREO_ODBC_PUSHPARAMSOURCE_H
#define VIREO_ODBC_PUSHPARAMSOURCE_H

#include "ODBC/DataParamSource.h"

namespace Vireo
{
namespace ODBC
{
    // A piece of a parameter value that the application supplies with
    // SQLPutData, handed to the data store as it arrives. Works on the
    // statement's record and clears its binding-changed flag.
    class PushParamSource : public DataParamSource
    {
    public:
        explicit PushParamSource(ImplParamDescriptorRecord& in_record);

        ~PushParamSource() override;

        // Refused: "CannotSetParmSrcAttrDuringPushData".
        Support::SqlData* GetSqlDataForOutput() override;
        // Refused: "PushValueStatusUnknown".
        bool IsPushedValue() override;
        // A default value: "CannotReadFromDefaultParam".
        const void* GetInputData(vireo_uint32& out_length) override;
        Support::SqlData* GetInputSqlData() override;
    };
}
}

#endif
