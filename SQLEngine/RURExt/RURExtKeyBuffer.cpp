#include "SQLEngine/RURExt/RURExtKeyBuffer.h"

#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/RURExt/RURExtAttachedKeyBuffer.h"
#include "SQLEngine/RURExt/RURExtFixedLengthKeyBuffer.h"
#include "SQLEngine/RURExt/RURExtVarLengthKeyBuffer.h"
#include "Support/NumberConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::RURExtKeyBuffer;

    template <typename T>
    AutoPtr<RURExtKeyBuffer> MakeFixedLengthKeyBuffer()
    {
        return AutoPtr<RURExtKeyBuffer>(new Vireo::SQLEngine::RURExtFixedLengthKeyBuffer<T>());
    }

    AutoPtr<RURExtKeyBuffer> MakeVariableLengthKeyBuffer(bool in_copy)
    {
        if (in_copy)
        {
            return AutoPtr<RURExtKeyBuffer>(new Vireo::SQLEngine::RURExtVarLengthKeyBuffer());
        }
        return AutoPtr<RURExtKeyBuffer>(new Vireo::SQLEngine::RURExtAttachedKeyBuffer());
    }

    [[noreturn]] void ThrowKeyTypeNotSupported(vireo_int16 in_sqlType)
    {
        std::vector<vireo_wstring> params;
        params.push_back(SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_sqlType));
        params.push_back(NumberConverter::ConvertInt16ToWString(in_sqlType));
        VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_SQL_TYPE), params));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    RURExtKeyBuffer::RURExtKeyBuffer(bool in_isOwning) : m_data(nullptr), m_length(0), m_isOwning(in_isOwning)
    {
    }

    RURExtKeyBuffer::~RURExtKeyBuffer()
    {
    }

    AutoPtr<RURExtKeyBuffer> RURExtKeyBuffer::CreateBuffer(const SqlTypeMetadata& in_metadata, bool in_copy)
    {
        if (0 != in_metadata.GetUserDataType())
        {
            return MakeVariableLengthKeyBuffer(in_copy);
        }
        const bool isUnsigned = in_metadata.IsUnsigned();
        switch (in_metadata.GetSqlType())
        {
            case SQL_CHAR:
            case SQL_VARCHAR:
            case SQL_LONGVARCHAR:
            case SQL_WCHAR:
            case SQL_WVARCHAR:
            case SQL_WLONGVARCHAR:
            case SQL_BINARY:
            case SQL_VARBINARY:
            case SQL_LONGVARBINARY:
                return MakeVariableLengthKeyBuffer(in_copy);
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                return MakeFixedLengthKeyBuffer<ZUZExactNumericType>();
            case SQL_INTEGER:
                return isUnsigned ? MakeFixedLengthKeyBuffer<unsigned int>() : MakeFixedLengthKeyBuffer<int>();
            case SQL_SMALLINT:
                return isUnsigned ? MakeFixedLengthKeyBuffer<unsigned short>() : MakeFixedLengthKeyBuffer<short>();
            case SQL_TINYINT:
                return isUnsigned ? MakeFixedLengthKeyBuffer<unsigned char>() : MakeFixedLengthKeyBuffer<signed char>();
            case SQL_BIGINT:
                return isUnsigned ? MakeFixedLengthKeyBuffer<unsigned long long>()
                                  : MakeFixedLengthKeyBuffer<long long>();
            case SQL_BIT:
                return MakeFixedLengthKeyBuffer<unsigned char>();
            case SQL_REAL:
                return MakeFixedLengthKeyBuffer<float>();
            case SQL_FLOAT:
            case SQL_DOUBLE:
                return MakeFixedLengthKeyBuffer<double>();
            case SQL_DATE:
            case SQL_TYPE_DATE:
                return MakeFixedLengthKeyBuffer<ZUZDate>();
            case SQL_TIME:
            case SQL_TYPE_TIME:
                return MakeFixedLengthKeyBuffer<ZUZTime>();
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
                return MakeFixedLengthKeyBuffer<ZUZTimestamp>();
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE:
                return MakeFixedLengthKeyBuffer<ZUZSingleFieldInterval>();
            case SQL_INTERVAL_SECOND:
                return MakeFixedLengthKeyBuffer<ZUZSecondInterval>();
            case SQL_INTERVAL_YEAR_TO_MONTH:
                return MakeFixedLengthKeyBuffer<ZUZYearMonthInterval>();
            case SQL_INTERVAL_DAY_TO_HOUR:
                return MakeFixedLengthKeyBuffer<ZUZDayHourInterval>();
            case SQL_INTERVAL_DAY_TO_MINUTE:
                return MakeFixedLengthKeyBuffer<ZUZDayMinuteInterval>();
            case SQL_INTERVAL_DAY_TO_SECOND:
                return MakeFixedLengthKeyBuffer<ZUZDaySecondInterval>();
            case SQL_INTERVAL_HOUR_TO_MINUTE:
                return MakeFixedLengthKeyBuffer<ZUZHourMinuteInterval>();
            case SQL_INTERVAL_HOUR_TO_SECOND:
                return MakeFixedLengthKeyBuffer<ZUZHourSecondInterval>();
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                return MakeFixedLengthKeyBuffer<ZUZMinuteSecondInterval>();
            case SQL_GUID:
                return MakeFixedLengthKeyBuffer<ZUZGuid>();
            default:
                ThrowKeyTypeNotSupported(in_metadata.GetSqlType());
        }
    }
}
}
