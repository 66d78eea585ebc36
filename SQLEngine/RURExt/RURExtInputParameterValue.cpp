#include "SQLEngine/RURExt/RURExtInputParameterValue.h"

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Span.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // The family a parameter's type is read and written as.
    ZUZType FoldParameterValueType(ZUZType in_type)
    {
        switch (in_type)
        {
            case ZUZ_SQL_VARCHAR:
            case ZUZ_SQL_LONGVARCHAR:
                return ZUZ_SQL_CHAR;
            case ZUZ_SQL_WVARCHAR:
            case ZUZ_SQL_WLONGVARCHAR:
                return ZUZ_SQL_WCHAR;
            case ZUZ_SQL_VARBINARY:
            case ZUZ_SQL_LONGVARBINARY:
                return ZUZ_SQL_BINARY;
            case ZUZ_SQL_DECIMAL:
                return ZUZ_SQL_NUMERIC;
            case ZUZ_SQL_FLOAT:
                return ZUZ_SQL_DOUBLE;
            default:
                return in_type;
        }
    }
}

    RURExtInputParameterValue::RURExtInputParameterValue(const SqlTypeMetadata& in_metadata, ETValueExpr* in_source,
                                                         bool in_isDefault) :
        m_dataRequest(in_metadata, true),
        m_valueSource(in_source),
        m_valueType(FoldParameterValueType(in_metadata.GetZUZType())),
        m_lastValueWasNull(false),
        m_isDefault(in_isDefault)
    {
        m_dataRequest.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
    }

    RURExtInputParameterValue::~RURExtInputParameterValue()
    {
    }

    bool RURExtInputParameterValue::RetrieveData(SqlData* io_data, vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        VIREO_ASSERT(io_data);
        if (nullptr == m_valueSource)
        {
            io_data->SetNull(true);
            m_lastValueWasNull = true;
            return false;
        }
        DataRequest request(*io_data);
        request.SetOffset(in_offset);
        request.SetMaxSize(in_maxSize);
        io_data->SetNull(false);
        const bool moreData = m_valueSource->RetrieveData(request);
        m_lastValueWasNull = io_data->IsNull();
        return moreData;
    }

    SqlData* RURExtInputParameterValue::RetrieveData()
    {
        SqlData* data = m_dataRequest.GetSqlData();
        const bool moreData = RetrieveData(data, 0, RUR::IResult::RETRIEVE_ALL_DATA);
        VIREO_ASSERT_MSG(!moreData, "%s", "!RetrieveData(m_dataRequest.GetSqlData(), 0, Vireo::RUR::RETRIEVE_ALL_DATA)");
        return data;
    }

    SqlData* RURExtInputParameterValue::RetrieveForGetter(ZUZType in_getterType)
    {
        if (in_getterType != m_valueType)
        {
            SE_THROW_INVALID_ARG("RURExtInputParameterValue");
        }
        if (m_isDefault)
        {
            SETHROW(SESqlErrorException(SE_ERR_CANT_RETRIEVE_DEFAULT_PARAM));
        }
        SqlData* data = RetrieveData();
        return m_lastValueWasNull ? nullptr : data;
    }

    template <typename T>
    T RURExtInputParameterValue::GetFixedValue(ZUZType in_getterType)
    {
        SqlData* data = RetrieveForGetter(in_getterType);
        if (nullptr == data)
        {
            return T();
        }
        return *static_cast<const T*>(data->GetBuffer());
    }

    vireo_uint8 RURExtInputParameterValue::GetBitValue()
    {
        return GetFixedValue<vireo_uint8>(ZUZ_SQL_BIT);
    }

    vireo_int8 RURExtInputParameterValue::GetInt8Value()
    {
        return GetFixedValue<vireo_int8>(ZUZ_SQL_STINYINT);
    }

    vireo_uint8 RURExtInputParameterValue::GetUInt8Value()
    {
        return GetFixedValue<vireo_uint8>(ZUZ_SQL_UTINYINT);
    }

    vireo_int16 RURExtInputParameterValue::GetInt16Value()
    {
        return GetFixedValue<vireo_int16>(ZUZ_SQL_SSMALLINT);
    }

    vireo_uint16 RURExtInputParameterValue::GetUInt16Value()
    {
        return GetFixedValue<vireo_uint16>(ZUZ_SQL_USMALLINT);
    }

    vireo_int32 RURExtInputParameterValue::GetInt32Value()
    {
        return GetFixedValue<vireo_int32>(ZUZ_SQL_SINTEGER);
    }

    vireo_uint32 RURExtInputParameterValue::GetUInt32Value()
    {
        return GetFixedValue<vireo_uint32>(ZUZ_SQL_UINTEGER);
    }

    vireo_int64 RURExtInputParameterValue::GetInt64Value()
    {
        return GetFixedValue<vireo_int64>(ZUZ_SQL_SBIGINT);
    }

    vireo_uint64 RURExtInputParameterValue::GetUInt64Value()
    {
        return GetFixedValue<vireo_uint64>(ZUZ_SQL_UBIGINT);
    }

    float RURExtInputParameterValue::GetSingleValue()
    {
        return GetFixedValue<float>(ZUZ_SQL_REAL);
    }

    double RURExtInputParameterValue::GetDoubleValue()
    {
        return GetFixedValue<double>(ZUZ_SQL_DOUBLE);
    }

    ZUZExactNumericType RURExtInputParameterValue::GetNumericValue()
    {
        return GetFixedValue<ZUZExactNumericType>(ZUZ_SQL_NUMERIC);
    }

    ZUZGuid RURExtInputParameterValue::GetGuidValue()
    {
        return GetFixedValue<ZUZGuid>(ZUZ_SQL_GUID);
    }

    ZUZDate RURExtInputParameterValue::GetDateValue()
    {
        return GetFixedValue<ZUZDate>(ZUZ_SQL_TYPE_DATE);
    }

    ZUZTime RURExtInputParameterValue::GetTimeValue()
    {
        return GetFixedValue<ZUZTime>(ZUZ_SQL_TYPE_TIME);
    }

    ZUZTimestamp RURExtInputParameterValue::GetTimestampValue()
    {
        return GetFixedValue<ZUZTimestamp>(ZUZ_SQL_TYPE_TIMESTAMP);
    }

    void RURExtInputParameterValue::GetStringValue(std::string& out_value)
    {
        SqlData* data = RetrieveForGetter(ZUZ_SQL_CHAR);
        if (nullptr == data)
        {
            out_value.clear();
            return;
        }
        out_value.assign(static_cast<const char*>(data->GetBuffer()), data->GetLength());
    }

    void RURExtInputParameterValue::GetWideStringValue(vireo_wstring& out_value)
    {
        SqlData* data = RetrieveForGetter(ZUZ_SQL_WCHAR);
        if (nullptr == data)
        {
            out_value.Clear();
            return;
        }
        out_value = vireo_wstring(Span<const unsigned char>(static_cast<const unsigned char*>(data->GetBuffer()),
                                                           data->GetLength()),
                                  data->GetMetadata()->GetEncoding());
    }

    const unsigned char* RURExtInputParameterValue::GetBinaryValue(vireo_uint32& out_length)
    {
        SqlData* data = RetrieveForGetter(ZUZ_SQL_BINARY);
        if (nullptr == data)
        {
            out_length = 0;
            return nullptr;
        }
        out_length = data->GetLength();
        return static_cast<const unsigned char*>(data->GetBuffer());
    }

    ZUZSingleFieldInterval RURExtInputParameterValue::GetDayValue()
    {
        return GetFixedValue<ZUZSingleFieldInterval>(ZUZ_SQL_INTERVAL_DAY);
    }

    ZUZDayHourInterval RURExtInputParameterValue::GetDayHourValue()
    {
        return GetFixedValue<ZUZDayHourInterval>(ZUZ_SQL_INTERVAL_DAY_TO_HOUR);
    }

    ZUZDayMinuteInterval RURExtInputParameterValue::GetDayMinuteValue()
    {
        return GetFixedValue<ZUZDayMinuteInterval>(ZUZ_SQL_INTERVAL_DAY_TO_MINUTE);
    }

    ZUZDaySecondInterval RURExtInputParameterValue::GetDaySecondValue()
    {
        return GetFixedValue<ZUZDaySecondInterval>(ZUZ_SQL_INTERVAL_DAY_TO_SECOND);
    }

    ZUZSingleFieldInterval RURExtInputParameterValue::GetHourValue()
    {
        return GetFixedValue<ZUZSingleFieldInterval>(ZUZ_SQL_INTERVAL_HOUR);
    }

    ZUZHourMinuteInterval RURExtInputParameterValue::GetHourMinuteValue()
    {
        return GetFixedValue<ZUZHourMinuteInterval>(ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE);
    }

    ZUZHourSecondInterval RURExtInputParameterValue::GetHourSecondValue()
    {
        return GetFixedValue<ZUZHourSecondInterval>(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND);
    }

    ZUZSingleFieldInterval RURExtInputParameterValue::GetMinuteValue()
    {
        return GetFixedValue<ZUZSingleFieldInterval>(ZUZ_SQL_INTERVAL_MINUTE);
    }

    ZUZMinuteSecondInterval RURExtInputParameterValue::GetMinuteSecondValue()
    {
        return GetFixedValue<ZUZMinuteSecondInterval>(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND);
    }

    ZUZSingleFieldInterval RURExtInputParameterValue::GetMonthValue()
    {
        return GetFixedValue<ZUZSingleFieldInterval>(ZUZ_SQL_INTERVAL_MONTH);
    }

    ZUZSecondInterval RURExtInputParameterValue::GetSecondValue()
    {
        return GetFixedValue<ZUZSecondInterval>(ZUZ_SQL_INTERVAL_SECOND);
    }

    ZUZSingleFieldInterval RURExtInputParameterValue::GetYearValue()
    {
        return GetFixedValue<ZUZSingleFieldInterval>(ZUZ_SQL_INTERVAL_YEAR);
    }

    ZUZYearMonthInterval RURExtInputParameterValue::GetYearMonthValue()
    {
        return GetFixedValue<ZUZYearMonthInterval>(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH);
    }
}
}
