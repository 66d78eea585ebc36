#include "ODBC/AutoPopulateParamSource.h"

#include <sqlext.h>

#include "ODBC/ImplParamDescriptorRecord.h"
#include "ODBC/ParamSourceErrors.h"
#include "RUR/BadStateException.h"
#include "Support/AttributeData.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        [[noreturn]] void ThrowNoValue(const wchar_t* in_key)
        {
            throw RUR::BadStateException(ODBC_ERROR, vireo_wstring(in_key), -1, -1);
        }

        [[noreturn]] void ThrowCannotQuery()
        {
            ThrowNoValue(L"CannotQueryParmSrcDuringPopulate");
        }
    }

    AutoPopulateParamSource::AutoPopulateParamSource(ImplParamDescriptorRecord& in_record) :
        ImplParamSource(in_record, false)
    {
        in_record.SetBindingChanged(false);
    }

    AutoPopulateParamSource::~AutoPopulateParamSource()
    {
    }

    AttributeData* AutoPopulateParamSource::GetCustomField(vireo_int16 /* in_field */)
    {
        ThrowCannotQuery();
    }

    void AutoPopulateParamSource::WriteField(vireo_int16 in_field, vireo_int32 in_value)
    {
        CallRecord([&]() {
            if (SQL_DESC_CASE_SENSITIVE == in_field)
            {
                SQLINTEGER value = in_value;
                GetIpdRecord().SetField(in_field, &value, SQL_IS_INTEGER);
                return;
            }
            SQLSMALLINT value = static_cast<SQLSMALLINT>(in_value);
            GetIpdRecord().SetField(in_field, &value, SQL_IS_SMALLINT);
        });
    }

    void AutoPopulateParamSource::SetCaseSensitive(bool in_isCaseSensitive)
    {
        WriteField(SQL_DESC_CASE_SENSITIVE, in_isCaseSensitive ? 1 : 0);
    }

    void AutoPopulateParamSource::SetIntervalPrecision(vireo_int32 in_precision)
    {
        GetIpdRecord().GetMetadata().SetIntervalPrecision(in_precision);
    }

    void AutoPopulateParamSource::SetLength(vireo_uint64 in_length)
    {
        GetIpdRecord().GetMetadata().SetLength(in_length);
    }

    void AutoPopulateParamSource::SetName(const vireo_wstring& in_name)
    {
        GetIpdRecord().SetName(in_name);
    }

    void AutoPopulateParamSource::SetParameterType(RUR::RURParameterType in_type)
    {
        vireo_int32 stored = 0;
        switch (in_type)
        {
            case RUR::RUR_PARAM_INPUT:
                stored = SQL_PARAM_INPUT;
                break;
            case RUR::RUR_PARAM_INPUT_OUTPUT:
                stored = SQL_PARAM_INPUT_OUTPUT;
                break;
            case RUR::RUR_PARAM_OUTPUT:
            case RUR::RUR_PARAM_RETURN_VALUE:
                stored = SQL_PARAM_OUTPUT;
                break;
            default:
                throw RUR::CallbackException(ODBC_ERROR, vireo_wstring(L"InvalidParameterType"), -1, -1);
        }
        WriteField(SQL_DESC_PARAMETER_TYPE, stored);
    }

    void AutoPopulateParamSource::SetPrecision(vireo_int16 in_precision)
    {
        CallRecord([&]() { GetIpdRecord().GetMetadata().SetPrecision(in_precision); });
    }

    void AutoPopulateParamSource::SetScale(vireo_int16 in_scale)
    {
        CallRecord([&]() { GetIpdRecord().GetMetadata().SetScale(in_scale); });
    }

    void AutoPopulateParamSource::SetEncoding(EncodingType in_encoding)
    {
        GetIpdRecord().GetMetadata().SetEncoding(in_encoding);
    }

    void AutoPopulateParamSource::SetNullable(RUR::RURNullable in_nullable)
    {
        const vireo_int32 stored = ((RUR::RUR_NO_NULLS == in_nullable) || (RUR::RUR_NULLABLE == in_nullable))
                                       ? static_cast<vireo_int32>(in_nullable)
                                       : static_cast<vireo_int32>(SQL_NULLABLE_UNKNOWN);
        WriteField(SQL_DESC_NULLABLE, stored);
    }

    void AutoPopulateParamSource::SetSQLType(vireo_int16 in_sqlType)
    {
        WriteField(SQL_DESC_CONCISE_TYPE, in_sqlType);
    }

    void AutoPopulateParamSource::SetUnnamed(bool in_isUnnamed)
    {
        WriteField(SQL_DESC_UNNAMED, in_isUnnamed ? 1 : 0);
    }

    void AutoPopulateParamSource::SetMetadata(AutoPtr<SqlTypeMetadata> in_metadata)
    {
        CallRecord([&]() { GetIpdRecord().SetMetadata(in_metadata); });
    }

    void AutoPopulateParamSource::SetUnsigned(bool in_isUnsigned)
    {
        WriteField(SQL_DESC_UNSIGNED, in_isUnsigned ? 1 : 0);
    }

    void AutoPopulateParamSource::SetCustomField(vireo_int16 in_field, AutoPtr<AttributeData> in_value)
    {
        CallRecord([&]() { GetIpdRecord().SetCustomField(in_field, in_value); });
    }

    SqlData* AutoPopulateParamSource::GetSqlDataForOutput()
    {
        ThrowCannotQuery();
    }

    bool AutoPopulateParamSource::IsPushedValue()
    {
        ThrowNoValue(L"PushValueStatusUnknown");
    }

    bool AutoPopulateParamSource::IsNull()
    {
        ThrowCannotQuery();
    }

    bool AutoPopulateParamSource::IsInputDefaultValue()
    {
        ThrowCannotQuery();
    }

    const void* AutoPopulateParamSource::GetInputData(vireo_uint32& /* out_length */)
    {
        ThrowCannotQuery();
    }

    SqlData* AutoPopulateParamSource::GetInputSqlData()
    {
        ThrowCannotQuery();
    }
}
}
