#ifndef VIREO_SQLENGINE_ETAGGRARGUMENTTYPE_H
#define VIREO_SQLENGINE_ETAGGRARGUMENTTYPE_H

#include <type_traits>

#include <sql.h>
#include <sqlext.h>

#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"

// The one reading of an aggregate argument's SQL type and signedness that
// both aggregate factories share: which value type holds the argument and
// of what kind it is. Each factory's kinds then take the members they have
// and refuse the rest at their own site.
namespace Vireo
{
namespace SQLEngine
{
    namespace ETAggrArgument
    {
        // Integers, BIT and the floating types, summed in double.
        struct Number
        {
        };

        // NUMERIC and DECIMAL.
        struct Exact
        {
        };

        // The interval kinds without seconds.
        struct Interval
        {
        };

        // The interval kinds with seconds.
        struct SecondInterval
        {
        };

        // DATE, TIME and TIMESTAMP (the ODBC 2 codes read as the ODBC 3 ones).
        struct DateTime
        {
        };

        // The narrow and wide character types.
        struct Character
        {
        };

        // BINARY and VARBINARY.
        struct Binary
        {
        };

        // Everything else (LONGVARBINARY, GUID ...).
        struct Unsupported
        {
        };

        template <typename Category, typename T = void>
        struct Of
        {
            typedef Category Kind;
            typedef T Type;
        };

        // Whether the argument Arg (an Of) is of kind Kind.
        template <typename Arg, typename Kind>
        constexpr bool Is()
        {
            return std::is_same<typename Arg::Kind, Kind>::value;
        }
    }

    // in_make(ETAggrArgument::Of<Kind, Type>()) for in_metadata's type; BIT
    // always unsigned 8-bit, the integers signed or not by IsUnsigned.
    template <typename Make>
    auto DispatchAggrArgument(const Support::SqlTypeMetadata& in_metadata, Make&& in_make)
        -> decltype(in_make(ETAggrArgument::Of<ETAggrArgument::Unsupported>()))
    {
        using namespace ETAggrArgument;
        using namespace Support;
        const bool isUnsigned = in_metadata.IsUnsigned();
        switch (in_metadata.GetSqlType())
        {
            case SQL_BIT:
                return in_make(Of<Number, unsigned char>());
            case SQL_TINYINT:
                return isUnsigned ? in_make(Of<Number, unsigned char>()) : in_make(Of<Number, signed char>());
            case SQL_SMALLINT:
                return isUnsigned ? in_make(Of<Number, unsigned short>()) : in_make(Of<Number, short>());
            case SQL_INTEGER:
                return isUnsigned ? in_make(Of<Number, unsigned int>()) : in_make(Of<Number, int>());
            case SQL_BIGINT:
                return isUnsigned ? in_make(Of<Number, unsigned long long>()) : in_make(Of<Number, long long>());
            case SQL_REAL:
                return in_make(Of<Number, float>());
            case SQL_FLOAT:
            case SQL_DOUBLE:
                return in_make(Of<Number, double>());
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                return in_make(Of<Exact, ZUZExactNumericType>());
            case SQL_CHAR:
            case SQL_VARCHAR:
            case SQL_LONGVARCHAR:
            case SQL_WCHAR:
            case SQL_WVARCHAR:
            case SQL_WLONGVARCHAR:
                return in_make(Of<Character>());
            case SQL_BINARY:
            case SQL_VARBINARY:
                return in_make(Of<Binary>());
            case SQL_DATE:
            case SQL_TYPE_DATE:
                return in_make(Of<DateTime, ZUZDate>());
            case SQL_TIME:
            case SQL_TYPE_TIME:
                return in_make(Of<DateTime, ZUZTime>());
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
                return in_make(Of<DateTime, ZUZTimestamp>());
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE:
                return in_make(Of<Interval, ZUZSingleFieldInterval>());
            case SQL_INTERVAL_YEAR_TO_MONTH:
                return in_make(Of<Interval, ZUZYearMonthInterval>());
            case SQL_INTERVAL_DAY_TO_HOUR:
                return in_make(Of<Interval, ZUZDayHourInterval>());
            case SQL_INTERVAL_DAY_TO_MINUTE:
                return in_make(Of<Interval, ZUZDayMinuteInterval>());
            case SQL_INTERVAL_HOUR_TO_MINUTE:
                return in_make(Of<Interval, ZUZHourMinuteInterval>());
            case SQL_INTERVAL_SECOND:
                return in_make(Of<SecondInterval, ZUZSecondInterval>());
            case SQL_INTERVAL_DAY_TO_SECOND:
                return in_make(Of<SecondInterval, ZUZDaySecondInterval>());
            case SQL_INTERVAL_HOUR_TO_SECOND:
                return in_make(Of<SecondInterval, ZUZHourSecondInterval>());
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                return in_make(Of<SecondInterval, ZUZMinuteSecondInterval>());
            default:
                return in_make(Of<Unsupported>());
        }
    }
}
}

#endif
