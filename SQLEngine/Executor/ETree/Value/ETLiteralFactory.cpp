/*
 * Chooses the literal node class that matches a SQL type and builds it from the literal's text.
 * Character and binary types are settled first by the metadata's predicates; the rest go through a
 * switch on the SQL type code, where integers also split by sign and intervals take their
 * precisions along. The node comes from new and is returned as a raw pointer, so the caller must
 * take ownership.
 */
#include "SQLEngine/Executor/ETree/Value/ETLiteralFactory.h"

#include <sqlext.h>

#include "SQLEngine/Executor/ETree/Value/ETBinaryLiteral.h"
#include "SQLEngine/Executor/ETree/Value/ETFixedLiteral.h"
#include "SQLEngine/Executor/ETree/Value/ETVariableLiteral.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // Interval literals need more than their text: the interval precision and then the precision
    // are passed on, in that order. T fixes which interval fields the node holds.
    template <typename T>
    ETLiteral* MakeInterval(const vireo_wstring& in_literal, const SqlTypeMetadata& in_metadata)
    {
        return new ETFixedLiteral<T>(in_literal, in_metadata.GetIntervalPrecision(), in_metadata.GetPrecision());
    }
}

    ETLiteral* ETLiteralFactory::MakeNewLiteral(const vireo_wstring& in_literal, const SqlTypeMetadata& in_metadata)
    {
        if (in_metadata.IsCharacterType() || in_metadata.IsWideCharacterType())
        {
            return new ETVariableLiteral(in_literal);
        }
        if (in_metadata.IsBinaryType())
        {
            return new ETBinaryLiteral(in_literal);
        }
        // Matters to the four integer types alone. SQL_SMALLINT, for example, becomes a
        // vireo_uint16 literal when this is true and a vireo_int16 literal otherwise.
        const bool isUnsigned = in_metadata.IsUnsigned();
        switch (in_metadata.GetSqlType())
        {
            case SQL_TINYINT:
                // The two branches create unrelated class types, so one is cast to the common
                // base; without it the conditional expression would not compile. The other integer
                // cases do the same.
                return isUnsigned ? static_cast<ETLiteral*>(new ETFixedLiteral<vireo_uint8>(in_literal))
                                  : new ETFixedLiteral<vireo_int8>(in_literal);
            case SQL_SMALLINT:
                return isUnsigned ? static_cast<ETLiteral*>(new ETFixedLiteral<vireo_uint16>(in_literal))
                                  : new ETFixedLiteral<vireo_int16>(in_literal);
            case SQL_INTEGER:
                return isUnsigned ? static_cast<ETLiteral*>(new ETFixedLiteral<vireo_uint32>(in_literal))
                                  : new ETFixedLiteral<vireo_int32>(in_literal);
            case SQL_BIGINT:
                return isUnsigned ? static_cast<ETLiteral*>(new ETFixedLiteral<vireo_uint64>(in_literal))
                                  : new ETFixedLiteral<vireo_int64>(in_literal);
            case SQL_REAL:
                return new ETFixedLiteral<float>(in_literal);
            // In ODBC, SQL_FLOAT is a double-precision type like SQL_DOUBLE; the single-precision
            // one is SQL_REAL.
            case SQL_FLOAT:
            case SQL_DOUBLE:
                return new ETFixedLiteral<double>(in_literal);
            // Dates, times and timestamps each have an ODBC 2 code and an ODBC 3 code, and both
            // must lead to the same class.
            case SQL_DATE:
            case SQL_TYPE_DATE:
                return new ETFixedLiteral<ZUZDate>(in_literal);
            case SQL_TIME:
            case SQL_TYPE_TIME:
                return new ETFixedLiteral<ZUZTime>(in_literal);
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
                return new ETFixedLiteral<ZUZTimestamp>(in_literal);
            case SQL_GUID:
                return new ETFixedLiteral<ZUZGuid>(in_literal);
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                return new ETFixedLiteral<ZUZExactNumericType>(in_literal);
            // These five intervals consist of one whole-number field and share a class.
            // SQL_INTERVAL_SECOND has its own because seconds can carry a fraction.
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE:
                return MakeInterval<ZUZSingleFieldInterval>(in_literal, in_metadata);
            case SQL_INTERVAL_SECOND:
                return MakeInterval<ZUZSecondInterval>(in_literal, in_metadata);
            case SQL_INTERVAL_YEAR_TO_MONTH:
                return MakeInterval<ZUZYearMonthInterval>(in_literal, in_metadata);
            case SQL_INTERVAL_DAY_TO_HOUR:
                return MakeInterval<ZUZDayHourInterval>(in_literal, in_metadata);
            case SQL_INTERVAL_DAY_TO_MINUTE:
                return MakeInterval<ZUZDayMinuteInterval>(in_literal, in_metadata);
            case SQL_INTERVAL_DAY_TO_SECOND:
                return MakeInterval<ZUZDaySecondInterval>(in_literal, in_metadata);
            case SQL_INTERVAL_HOUR_TO_MINUTE:
                return MakeInterval<ZUZHourMinuteInterval>(in_literal, in_metadata);
            case SQL_INTERVAL_HOUR_TO_SECOND:
                return MakeInterval<ZUZHourSecondInterval>(in_literal, in_metadata);
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                return MakeInterval<ZUZMinuteSecondInterval>(in_literal, in_metadata);
            default:
                // Through varargs only a long long prints right on every
                // platform.
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(in_metadata.GetSqlType()));
                // If control gets past the assertion for an unlisted type, the caller receives
                // null instead of a literal.
                return nullptr;
        }
    }
}
}
