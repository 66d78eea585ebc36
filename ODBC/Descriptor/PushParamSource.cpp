/*
 * Gives read access to a parameter's input value during a data push. Both input methods refuse a
 * parameter marked as default before they touch the base class's value; asking for output data or
 * the pushed status throws instead.
 */
#include "ODBC/PushParamSource.h"

#include "ODBC/ImplParamDescriptorRecord.h"
#include "RUR/BadStateException.h"
#include "RUR/NoDataInputParamException.h"
#include "Support/SqlData.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        void CheckNotDefault(bool in_isDefault)
        {
            if (in_isDefault)
            {
                throw RUR::NoDataInputParamException(ODBC_ERROR, vireo_wstring(L"CannotReadFromDefaultParam"));
            }
        }
    }

    PushParamSource::PushParamSource(ImplParamDescriptorRecord& in_record) :
        DataParamSource(in_record, false)
    {
        // Making the source takes up the record's current binding, so the changed flag starts
        // cleared.
        in_record.SetBindingChanged(false);
    }

    PushParamSource::~PushParamSource()
    {
    }

    SqlData* PushParamSource::GetSqlDataForOutput()
    {
        throw RUR::BadStateException(ODBC_ERROR, vireo_wstring(L"CannotSetParmSrcAttrDuringPushData"), -1, -1);
    }

    bool PushParamSource::IsPushedValue()
    {
        throw RUR::BadStateException(ODBC_ERROR, vireo_wstring(L"PushValueStatusUnknown"), -1, -1);
    }

    const void* PushParamSource::GetInputData(vireo_uint32& out_length)
    {
        CheckNotDefault(IsInputDefaultValue());
        return ReadInputData(out_length);
    }

    SqlData* PushParamSource::GetInputSqlData()
    {
        CheckNotDefault(IsInputDefaultValue());
        // The address of the value itself: the caller gets no ownership.
        return &GetValueInUse();
    }
}
}
