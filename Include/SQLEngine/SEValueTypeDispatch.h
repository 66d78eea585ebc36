#ifndef VIREO_SQLENGINE_SEVALUETYPEDISPATCH_H
#define VIREO_SQLENGINE_SEVALUETYPEDISPATCH_H

#include <type_traits>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "Support/SqlTypeMetadata.h"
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

// The engine's one reading of a SQL type: the value type its holders keep
// and the kind of value it is. The comparators, key buffers, comparisons and
// aggregates each take the kinds they serve from it and refuse the rest at a
// site of their own.
namespace Vireo
{
namespace SQLEngine
{
    namespace SEValueKind
    {
        // The integers, BIT and the floating types.
        struct Number
        {
        };

        // NUMERIC and DECIMAL.
        struct Exact
        {
        };

        // DATE, TIME and TIMESTAMP (the ODBC 2 codes read as the ODBC 3 ones).
        struct DateTime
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

        struct Guid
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

        // LONGVARBINARY.
        struct LongBinary
        {
        };

        // Any other code.
        struct Unknown
        {
        };

        // A value of kind K held as T (void for the kinds of variable length
        // and Unknown).
        template <typename K, typename T = void>
        struct Of
        {
            typedef K Kind;
            typedef T Type;
        };

        // Whether the value Arg (an Of) is of kind K.
        template <typename Arg, typename K>
        constexpr bool Is()
        {
            return std::is_same<typename Arg::Kind, K>::value;
        }
    }

    // in_visit(SEValueKind::Of<Kind, Type>()) for in_metadata's SQL type: BIT
    // always unsigned 8-bit, the integers signed or not by IsUnsigned.
    template <typename Visit>
    auto DispatchBySqlType(const Support::SqlTypeMetadata& in_metadata, Visit&& in_visit)
        -> decltype(in_visit(SEValueKind::Of<SEValueKind::Unknown>()))
    {
        using namespace SEValueKind;
        using namespace Support;
        const bool isUnsigned = in_metadata.IsUnsigned();
        switch (in_metadata.GetSqlType())
        {
            case SQL_BIT:
                return in_visit(Of<Number, unsigned char>());
            case SQL_TINYINT:
                return isUnsigned ? in_visit(Of<Number, unsigned char>()) : in_visit(Of<Number, signed char>());
            case SQL_SMALLINT:
                return isUnsigned ? in_visit(Of<Number, unsigned short>()) : in_visit(Of<Number, short>());
            case SQL_INTEGER:
                return isUnsigned ? in_visit(Of<Number, unsigned int>()) : in_visit(Of<Number, int>());
            case SQL_BIGINT:
                return isUnsigned ? in_visit(Of<Number, unsigned long long>()) : in_visit(Of<Number, long long>());
            case SQL_REAL:
                return in_visit(Of<Number, float>());
            case SQL_FLOAT:
            case SQL_DOUBLE:
                return in_visit(Of<Number, double>());
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                return in_visit(Of<Exact, ZUZExactNumericType>());
            case SQL_DATE:
            case SQL_TYPE_DATE:
                return in_visit(Of<DateTime, ZUZDate>());
            case SQL_TIME:
            case SQL_TYPE_TIME:
                return in_visit(Of<DateTime, ZUZTime>());
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
                return in_visit(Of<DateTime, ZUZTimestamp>());
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE:
                return in_visit(Of<Interval, ZUZSingleFieldInterval>());
            case SQL_INTERVAL_YEAR_TO_MONTH:
                return in_visit(Of<Interval, ZUZYearMonthInterval>());
            case SQL_INTERVAL_DAY_TO_HOUR:
                return in_visit(Of<Interval, ZUZDayHourInterval>());
            case SQL_INTERVAL_DAY_TO_MINUTE:
                return in_visit(Of<Interval, ZUZDayMinuteInterval>());
            case SQL_INTERVAL_HOUR_TO_MINUTE:
                return in_visit(Of<Interval, ZUZHourMinuteInterval>());
            case SQL_INTERVAL_SECOND:
                return in_visit(Of<SecondInterval, ZUZSecondInterval>());
            case SQL_INTERVAL_DAY_TO_SECOND:
                return in_visit(Of<SecondInterval, ZUZDaySecondInterval>());
            case SQL_INTERVAL_HOUR_TO_SECOND:
                return in_visit(Of<SecondInterval, ZUZHourSecondInterval>());
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                return in_visit(Of<SecondInterval, ZUZMinuteSecondInterval>());
            case SQL_GUID:
                return in_visit(Of<Guid, ZUZGuid>());
            case SQL_CHAR:
            case SQL_VARCHAR:
            case SQL_LONGVARCHAR:
            case SQL_WCHAR:
            case SQL_WVARCHAR:
            case SQL_WLONGVARCHAR:
                return in_visit(Of<Character>());
            case SQL_BINARY:
            case SQL_VARBINARY:
                return in_visit(Of<Binary>());
            case SQL_LONGVARBINARY:
                return in_visit(Of<LongBinary>());
            default:
                return in_visit(Of<Unknown>());
        }
    }
}
}

#endif
