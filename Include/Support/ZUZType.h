#ifndef VIREO_SUPPORT_ZUZTYPE_H
#define VIREO_SUPPORT_ZUZTYPE_H

namespace Vireo
{
namespace Support
{
    // The one number space of C-side (0 to 38) and SQL-side (39 to 80) type
    // codes; a (source, target) pair of codes below ZUZ_SQL_NOTYPE indexes the
    // converter tables. The interval codes keep the same order on both sides.
    enum ZUZType
    {
        ZUZ_C_CHAR = 0,
        ZUZ_C_BIT = 1,
        ZUZ_C_WCHAR = 2,
        ZUZ_C_BINARY = 3,
        ZUZ_C_NUMERIC = 4,
        ZUZ_C_STINYINT = 5,
        ZUZ_C_UTINYINT = 6,
        ZUZ_C_TINYINT = 7,
        ZUZ_C_SBIGINT = 8,
        ZUZ_C_UBIGINT = 9,
        ZUZ_C_SSHORT = 10,
        ZUZ_C_USHORT = 11,
        ZUZ_C_SHORT = 12,
        ZUZ_C_SLONG = 13,
        ZUZ_C_ULONG = 14,
        ZUZ_C_LONG = 15,
        ZUZ_C_FLOAT = 16,
        ZUZ_C_DOUBLE = 17,
        ZUZ_C_TYPE_DATE = 18,
        ZUZ_C_TYPE_TIME = 19,
        ZUZ_C_TYPE_TIMESTAMP = 20,
        ZUZ_C_INTERVAL_DAY = 21,
        ZUZ_C_INTERVAL_DAY_TO_HOUR = 22,
        ZUZ_C_INTERVAL_DAY_TO_MINUTE = 23,
        ZUZ_C_INTERVAL_DAY_TO_SECOND = 24,
        ZUZ_C_INTERVAL_HOUR = 25,
        ZUZ_C_INTERVAL_HOUR_TO_MINUTE = 26,
        ZUZ_C_INTERVAL_HOUR_TO_SECOND = 27,
        ZUZ_C_INTERVAL_MINUTE = 28,
        ZUZ_C_INTERVAL_MINUTE_TO_SECOND = 29,
        ZUZ_C_INTERVAL_MONTH = 30,
        ZUZ_C_INTERVAL_SECOND = 31,
        ZUZ_C_INTERVAL_YEAR = 32,
        ZUZ_C_INTERVAL_YEAR_TO_MONTH = 33,
        ZUZ_C_GUID = 34,
        ZUZ_C_DEFAULT = 35,
        ZUZ_C_XML = 36,
        ZUZ_C_CUSTOM = 37,
        ZUZ_C_NOTYPE = 38,
        ZUZ_SQL_CHAR = 39,
        ZUZ_SQL_VARCHAR = 40,
        ZUZ_SQL_LONGVARCHAR = 41,
        ZUZ_SQL_WCHAR = 42,
        ZUZ_SQL_WVARCHAR = 43,
        ZUZ_SQL_WLONGVARCHAR = 44,
        ZUZ_SQL_BIT = 45,
        ZUZ_SQL_BINARY = 46,
        ZUZ_SQL_VARBINARY = 47,
        ZUZ_SQL_LONGVARBINARY = 48,
        ZUZ_SQL_NUMERIC = 49,
        ZUZ_SQL_DECIMAL = 50,
        ZUZ_SQL_STINYINT = 51,
        ZUZ_SQL_UTINYINT = 52,
        ZUZ_SQL_SSMALLINT = 53,
        ZUZ_SQL_USMALLINT = 54,
        ZUZ_SQL_SINTEGER = 55,
        ZUZ_SQL_UINTEGER = 56,
        ZUZ_SQL_SBIGINT = 57,
        ZUZ_SQL_UBIGINT = 58,
        ZUZ_SQL_REAL = 59,
        ZUZ_SQL_FLOAT = 60,
        ZUZ_SQL_DOUBLE = 61,
        ZUZ_SQL_TYPE_DATE = 62,
        ZUZ_SQL_TYPE_TIME = 63,
        ZUZ_SQL_TYPE_TIMESTAMP = 64,
        ZUZ_SQL_INTERVAL_DAY = 65,
        ZUZ_SQL_INTERVAL_DAY_TO_HOUR = 66,
        ZUZ_SQL_INTERVAL_DAY_TO_MINUTE = 67,
        ZUZ_SQL_INTERVAL_DAY_TO_SECOND = 68,
        ZUZ_SQL_INTERVAL_HOUR = 69,
        ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE = 70,
        ZUZ_SQL_INTERVAL_HOUR_TO_SECOND = 71,
        ZUZ_SQL_INTERVAL_MINUTE = 72,
        ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND = 73,
        ZUZ_SQL_INTERVAL_MONTH = 74,
        ZUZ_SQL_INTERVAL_SECOND = 75,
        ZUZ_SQL_INTERVAL_YEAR = 76,
        ZUZ_SQL_INTERVAL_YEAR_TO_MONTH = 77,
        ZUZ_SQL_GUID = 78,
        ZUZ_SQL_NOTYPE = 79,
        ZUZ_SQL_CUSTOM = 80
    };

    // Whether a value holder owns its buffer or points into a caller's.
    enum ZUZBufferOwnership
    {
        ZUZ_BUFFER_OWNED = 0,
        ZUZ_BUFFER_ATTACHED = 1
    };
}
}

#endif
