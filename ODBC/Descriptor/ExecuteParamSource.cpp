/*
 * Serves one parameter value, either as input to read or as output to write, a choice fixed by the
 * constructor's in_isInput. The data accessors check the direction first and throw when they are
 * used the wrong way round.
 */
#include "ODBC/ExecuteParamSource.h"

#include <sqlext.h>

#include "ODBC/ImplParamDescriptorRecord.h"
#include "RUR/NoDataInputParamException.h"
#include "RUR/ReadFromOutputParamException.h"
#include "RUR/WriteToDefaultParamException.h"
#include "RUR/WriteToInputParamException.h"
#include "Support/SqlData.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    ExecuteParamSource::ExecuteParamSource(ImplParamDescriptorRecord& in_record, bool in_isInput,
                                           bool in_copy) :
        DataParamSource(in_record, in_copy),
        m_isInput(in_isInput),
        m_isPushedValue(false),
        m_isOutputRequested(false)
    {
        GetSqlData().SetNull(true);
        // The changed mark stays only for the input side of an SQL_PARAM_INPUT_OUTPUT parameter;
        // in every other case it is cleared here. ImplParamDescriptor::UpdateParameters looks for
        // changed bindings, so it has to run before the sources are made.
        if (!(in_isInput && (SQL_PARAM_INPUT_OUTPUT == in_record.GetParameterType())))
        {
            in_record.SetBindingChanged(false);
        }
    }

    ExecuteParamSource::~ExecuteParamSource()
    {
    }

    SqlData* ExecuteParamSource::GetSqlDataForOutput()
    {
        if (m_isInput)
        {
            if (IsInputDefaultValue())
            {
                throw RUR::WriteToDefaultParamException(ODBC_ERROR, vireo_wstring(L"WriteToDefaultParam"), -1,
                                                        -1);
            }
            throw RUR::WriteToInputParamException(ODBC_ERROR, vireo_wstring(L"WriteToInputParam"), -1, -1);
        }
        // Set only after the direction check, so a refused request leaves no trace.
        m_isOutputRequested = true;
        return &GetSqlData();
    }

    bool ExecuteParamSource::IsPushedValue()
    {
        return m_isPushedValue;
    }

    // The direction is tested first, so an output source reports that error whatever
    // m_isPushedValue says.
    void ExecuteParamSource::CheckReadable() const
    {
        if (!m_isInput)
        {
            throw RUR::ReadFromOutputParamException(ODBC_ERROR, vireo_wstring(L"CannotReadFromOutputParam"),
                                                    -1, -1);
        }
        if (m_isPushedValue)
        {
            throw RUR::NoDataInputParamException(ODBC_ERROR, vireo_wstring(L"CannotReadFromPushedParam"));
        }
    }

    const void* ExecuteParamSource::GetInputData(vireo_uint32& out_length)
    {
        CheckReadable();
        return ReadInputData(out_length);
    }

    SqlData* ExecuteParamSource::GetInputSqlData()
    {
        CheckReadable();
        return &GetValueInUse();
    }
}
}
