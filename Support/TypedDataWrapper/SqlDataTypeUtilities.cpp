#include "Support/SqlDataTypeUtilities.h"

#include <sql.h>
#include <sqlext.h>

#include "Support/TypedDataConstants.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The ODBC interval codes, whatever a derived class calls an interval.
        bool IsIntervalCode(vireo_int16 in_sqlType)
        {
            return (SQL_INTERVAL_YEAR <= in_sqlType) &&
                   (in_sqlType <= SQL_INTERVAL_MINUTE_TO_SECOND);
        }
    } // namespace

    SqlDataTypeUtilities::SqlDataTypeUtilities() {}

    SqlDataTypeUtilities::~SqlDataTypeUtilities() {}

    bool SqlDataTypeUtilities::IsAnyCharacterType(vireo_int16 in_sqlType) const
    {
        return IsCharacterType(in_sqlType) || IsWideCharacterType(in_sqlType);
    }

    bool SqlDataTypeUtilities::IsApproximateNumericType(vireo_int16 in_sqlType) const
    {
        return (SQL_FLOAT == in_sqlType) || (SQL_REAL == in_sqlType) || (SQL_DOUBLE == in_sqlType);
    }

    bool SqlDataTypeUtilities::IsBinaryType(vireo_int16 in_sqlType) const
    {
        return (SQL_BINARY == in_sqlType) || (SQL_VARBINARY == in_sqlType) ||
               (SQL_LONGVARBINARY == in_sqlType);
    }

    bool SqlDataTypeUtilities::IsCharacterType(vireo_int16 in_sqlType) const
    {
        return (SQL_CHAR == in_sqlType) || (SQL_VARCHAR == in_sqlType) ||
               (SQL_LONGVARCHAR == in_sqlType);
    }

    bool SqlDataTypeUtilities::IsCharacterOrBinaryType(vireo_int16 in_sqlType) const
    {
        return IsBinaryType(in_sqlType) || IsCharacterType(in_sqlType) ||
               IsWideCharacterType(in_sqlType);
    }

    bool SqlDataTypeUtilities::IsDatetimeType(vireo_int16 in_sqlType) const
    {
        return (SQL_DATE == in_sqlType) || (SQL_TYPE_DATE == in_sqlType) || IsTimeType(in_sqlType);
    }

    bool SqlDataTypeUtilities::IsExactNumericType(vireo_int16 in_sqlType) const
    {
        return (SQL_NUMERIC == in_sqlType) || (SQL_DECIMAL == in_sqlType);
    }

    bool SqlDataTypeUtilities::IsIntegerType(vireo_int16 in_sqlType) const
    {
        return (SQL_TINYINT == in_sqlType) || (SQL_SMALLINT == in_sqlType) ||
               (SQL_INTEGER == in_sqlType) || (SQL_BIGINT == in_sqlType);
    }

    bool SqlDataTypeUtilities::IsIntervalType(vireo_int16 in_sqlType) const
    {
        return IsIntervalCode(in_sqlType);
    }

    bool SqlDataTypeUtilities::IsLOBType(vireo_int16 in_sqlType) const
    {
        return (SQL_LONGVARCHAR == in_sqlType) || (SQL_WLONGVARCHAR == in_sqlType) ||
               (SQL_LONGVARBINARY == in_sqlType);
    }

    bool SqlDataTypeUtilities::IsNumericType(vireo_int16 in_sqlType) const
    {
        return IsApproximateNumericType(in_sqlType) || IsExactNumericType(in_sqlType) ||
               IsIntegerType(in_sqlType);
    }

    bool SqlDataTypeUtilities::IsSupportedCustomType(vireo_int16 /* in_sqlType */) const
    {
        return false;
    }

    bool SqlDataTypeUtilities::IsSupportedType(vireo_int16 in_sqlType) const
    {
        return IsCharacterOrBinaryType(in_sqlType) || IsNumericType(in_sqlType) ||
               IsDatetimeType(in_sqlType) || IsIntervalType(in_sqlType) || IsGUIDType(in_sqlType) ||
               IsSupportedCustomType(in_sqlType);
    }

    bool SqlDataTypeUtilities::IsTimeType(vireo_int16 in_sqlType) const
    {
        return (SQL_TIME == in_sqlType) || (SQL_TIMESTAMP == in_sqlType) ||
               (SQL_TYPE_TIME == in_sqlType) || (SQL_TYPE_TIMESTAMP == in_sqlType);
    }

    bool SqlDataTypeUtilities::IsGUIDType(vireo_int16 in_sqlType) const
    {
        return SQL_GUID == in_sqlType;
    }

    bool SqlDataTypeUtilities::IsWideCharacterType(vireo_int16 in_sqlType) const
    {
        return (SQL_WCHAR == in_sqlType) || (SQL_WVARCHAR == in_sqlType) ||
               (SQL_WLONGVARCHAR == in_sqlType);
    }

    vireo_wstring SqlDataTypeUtilities::GetStringForSqlType(vireo_int16 in_sqlType) const
    {
        switch (in_sqlType)
        {
            case SQL_BIGINT:
                return TN_BIGINT;
            case SQL_BINARY:
                return TN_BINARY;
            case SQL_BIT:
                return TN_BIT;
            case SQL_CHAR:
                return TN_CHAR;
            case SQL_DATE:
                return TN_DATE;
            case SQL_DECIMAL:
                return TN_DECIMAL;
            case SQL_DOUBLE:
                return TN_DOUBLE;
            case SQL_FLOAT:
                return TN_FLOAT;
            case SQL_GUID:
                return TN_GUID;
            case SQL_INTEGER:
                return TN_INTEGER;
            case SQL_INTERVAL_DAY:
                return TN_INTERVAL_DAY;
            case SQL_INTERVAL_DAY_TO_HOUR:
                return TN_INTERVAL_DAY_TO_HOUR;
            case SQL_INTERVAL_DAY_TO_MINUTE:
                return TN_INTERVAL_DAY_TO_MINUTE;
            case SQL_INTERVAL_DAY_TO_SECOND:
                return TN_INTERVAL_DAY_TO_SECOND;
            case SQL_INTERVAL_HOUR:
                return TN_INTERVAL_HOUR;
            case SQL_INTERVAL_HOUR_TO_MINUTE:
                return TN_INTERVAL_HOUR_TO_MINUTE;
            case SQL_INTERVAL_HOUR_TO_SECOND:
                return TN_INTERVAL_HOUR_TO_SECOND;
            case SQL_INTERVAL_MINUTE:
                return TN_INTERVAL_MINUTE;
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                return TN_INTERVAL_MINUTE_TO_SECOND;
            case SQL_INTERVAL_MONTH:
                return TN_INTERVAL_MONTH;
            case SQL_INTERVAL_SECOND:
                return TN_INTERVAL_SECOND;
            case SQL_INTERVAL_YEAR:
                return TN_INTERVAL_YEAR;
            case SQL_INTERVAL_YEAR_TO_MONTH:
                return TN_INTERVAL_YEAR_TO_MONTH;
            case SQL_LONGVARBINARY:
                return TN_LONGVARBINARY;
            case SQL_LONGVARCHAR:
                return TN_LONGVARCHAR;
            case SQL_NUMERIC:
                return TN_NUMERIC;
            case SQL_REAL:
                return TN_REAL;
            case SQL_SMALLINT:
                return TN_SMALLINT;
            case SQL_TIME:
                return TN_TIME;
            case SQL_TIMESTAMP:
                return TN_TIMESTAMP;
            case SQL_TINYINT:
                return TN_TINYINT;
            case SQL_TYPE_DATE:
                return TN_TYPE_DATE;
            case SQL_TYPE_TIME:
                return TN_TYPE_TIME;
            case SQL_TYPE_TIMESTAMP:
                return TN_TYPE_TIMESTAMP;
            case SQL_VARBINARY:
                return TN_VARBINARY;
            case SQL_VARCHAR:
                return TN_VARCHAR;
            case SQL_WCHAR:
                return TN_WCHAR;
            case SQL_WLONGVARCHAR:
                return TN_WLONGVARCHAR;
            case SQL_WVARCHAR:
                return TN_WVARCHAR;
            default:
                return TN_UNKNOWN;
        }
    }

    ZUZType SqlDataTypeUtilities::GetZUZTypeForSQLType(vireo_int16 in_sqlType,
                                                       bool in_isSigned) const
    {
        switch (in_sqlType)
        {
            case SQL_CHAR:
                return ZUZ_SQL_CHAR;
            case SQL_VARCHAR:
                return ZUZ_SQL_VARCHAR;
            case SQL_LONGVARCHAR:
                return ZUZ_SQL_LONGVARCHAR;
            case SQL_WCHAR:
                return ZUZ_SQL_WCHAR;
            case SQL_WVARCHAR:
                return ZUZ_SQL_WVARCHAR;
            case SQL_WLONGVARCHAR:
                return ZUZ_SQL_WLONGVARCHAR;
            case SQL_BIT:
                return ZUZ_SQL_BIT;
            case SQL_BINARY:
                return ZUZ_SQL_BINARY;
            case SQL_VARBINARY:
                return ZUZ_SQL_VARBINARY;
            case SQL_LONGVARBINARY:
                return ZUZ_SQL_LONGVARBINARY;
            case SQL_NUMERIC:
                return ZUZ_SQL_NUMERIC;
            case SQL_DECIMAL:
                return ZUZ_SQL_DECIMAL;
            case SQL_TINYINT:
                return in_isSigned ? ZUZ_SQL_STINYINT : ZUZ_SQL_UTINYINT;
            case SQL_SMALLINT:
                return in_isSigned ? ZUZ_SQL_SSMALLINT : ZUZ_SQL_USMALLINT;
            case SQL_INTEGER:
                return in_isSigned ? ZUZ_SQL_SINTEGER : ZUZ_SQL_UINTEGER;
            case SQL_BIGINT:
                return in_isSigned ? ZUZ_SQL_SBIGINT : ZUZ_SQL_UBIGINT;
            case SQL_REAL:
                return ZUZ_SQL_REAL;
            case SQL_FLOAT:
                return ZUZ_SQL_FLOAT;
            case SQL_DOUBLE:
                return ZUZ_SQL_DOUBLE;
            case SQL_DATE:
            case SQL_TYPE_DATE:
                return ZUZ_SQL_TYPE_DATE;
            case SQL_TIME:
            case SQL_TYPE_TIME:
                return ZUZ_SQL_TYPE_TIME;
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
                return ZUZ_SQL_TYPE_TIMESTAMP;
            case SQL_INTERVAL_DAY:
                return ZUZ_SQL_INTERVAL_DAY;
            case SQL_INTERVAL_DAY_TO_HOUR:
                return ZUZ_SQL_INTERVAL_DAY_TO_HOUR;
            case SQL_INTERVAL_DAY_TO_MINUTE:
                return ZUZ_SQL_INTERVAL_DAY_TO_MINUTE;
            case SQL_INTERVAL_DAY_TO_SECOND:
                return ZUZ_SQL_INTERVAL_DAY_TO_SECOND;
            case SQL_INTERVAL_HOUR:
                return ZUZ_SQL_INTERVAL_HOUR;
            case SQL_INTERVAL_HOUR_TO_MINUTE:
                return ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE;
            case SQL_INTERVAL_HOUR_TO_SECOND:
                return ZUZ_SQL_INTERVAL_HOUR_TO_SECOND;
            case SQL_INTERVAL_MINUTE:
                return ZUZ_SQL_INTERVAL_MINUTE;
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                return ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND;
            case SQL_INTERVAL_MONTH:
                return ZUZ_SQL_INTERVAL_MONTH;
            case SQL_INTERVAL_SECOND:
                return ZUZ_SQL_INTERVAL_SECOND;
            case SQL_INTERVAL_YEAR:
                return ZUZ_SQL_INTERVAL_YEAR;
            case SQL_INTERVAL_YEAR_TO_MONTH:
                return ZUZ_SQL_INTERVAL_YEAR_TO_MONTH;
            case SQL_GUID:
                return ZUZ_SQL_GUID;
            default:
                return ZUZ_SQL_NOTYPE;
        }
    }

    vireo_int16 SqlDataTypeUtilities::GetVerboseTypeFromConciseType(vireo_int16 in_sqlType) const
    {
        switch (in_sqlType)
        {
            case SQL_DATE:
            case SQL_TIME:
            case SQL_TIMESTAMP:
            case SQL_TYPE_DATE:
            case SQL_TYPE_TIME:
            case SQL_TYPE_TIMESTAMP:
                return SQL_DATETIME;
            default:
                return IsIntervalCode(in_sqlType) ? static_cast<vireo_int16>(SQL_INTERVAL)
                                                  : in_sqlType;
        }
    }

    vireo_int16 SqlDataTypeUtilities::GetIntervalCodeFromConciseType(vireo_int16 in_sqlType) const
    {
        switch (in_sqlType)
        {
            case SQL_DATE:
            case SQL_TYPE_DATE:
                return SQL_CODE_DATE;
            case SQL_TIME:
            case SQL_TYPE_TIME:
                return SQL_CODE_TIME;
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
                return SQL_CODE_TIMESTAMP;
            default:
                return IsIntervalCode(in_sqlType) ? static_cast<vireo_int16>(in_sqlType - 100) : 0;
        }
    }
} // namespace Support
} // namespace Vireo
