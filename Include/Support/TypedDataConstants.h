#ifndef VIREO_SUPPORT_TYPEDDATACONSTANTS_H
#define VIREO_SUPPORT_TYPEDDATACONSTANTS_H

#include <string>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // Process-wide constant texts of the typed-data layer, built when the
    // library is loaded; every layer uses them instead of literals.

    // The special floating-point values as written and recognised.
    extern const std::string POS_INF_STR;
    extern const std::string NEG_INF_STR;
    extern const std::string NAN_STR;
    extern const vireo_wstring POS_INF_WSTR;
    extern const vireo_wstring NEG_INF_WSTR;
    extern const vireo_wstring NAN_WSTR;

    extern const vireo_wstring EMPTY_WSTR;
    extern const vireo_wstring SINGLE_QUOTE_WSTR;
    extern const vireo_wstring BINARY_LITERAL_PREFIX_WSTR;

    // SQL type names: "SQL_" and the ODBC name.
    extern const vireo_wstring TN_BIGINT;
    extern const vireo_wstring TN_BINARY;
    extern const vireo_wstring TN_BIT;
    extern const vireo_wstring TN_CHAR;
    extern const vireo_wstring TN_DATE;
    extern const vireo_wstring TN_DECIMAL;
    extern const vireo_wstring TN_DOUBLE;
    extern const vireo_wstring TN_FLOAT;
    extern const vireo_wstring TN_GUID;
    extern const vireo_wstring TN_INTEGER;
    extern const vireo_wstring TN_INTERVAL_DAY;
    extern const vireo_wstring TN_INTERVAL_DAY_TO_HOUR;
    extern const vireo_wstring TN_INTERVAL_DAY_TO_MINUTE;
    extern const vireo_wstring TN_INTERVAL_DAY_TO_SECOND;
    extern const vireo_wstring TN_INTERVAL_HOUR;
    extern const vireo_wstring TN_INTERVAL_HOUR_TO_MINUTE;
    extern const vireo_wstring TN_INTERVAL_HOUR_TO_SECOND;
    extern const vireo_wstring TN_INTERVAL_MINUTE;
    extern const vireo_wstring TN_INTERVAL_MINUTE_TO_SECOND;
    extern const vireo_wstring TN_INTERVAL_MONTH;
    extern const vireo_wstring TN_INTERVAL_SECOND;
    extern const vireo_wstring TN_INTERVAL_YEAR;
    extern const vireo_wstring TN_INTERVAL_YEAR_TO_MONTH;
    extern const vireo_wstring TN_LONGVARBINARY;
    extern const vireo_wstring TN_LONGVARCHAR;
    extern const vireo_wstring TN_NUMERIC;
    extern const vireo_wstring TN_REAL;
    extern const vireo_wstring TN_SMALLINT;
    extern const vireo_wstring TN_TIME;
    extern const vireo_wstring TN_TIMESTAMP;
    extern const vireo_wstring TN_TINYINT;
    extern const vireo_wstring TN_TYPE_DATE;
    extern const vireo_wstring TN_TYPE_TIME;
    extern const vireo_wstring TN_TYPE_TIMESTAMP;
    extern const vireo_wstring TN_VARBINARY;
    extern const vireo_wstring TN_VARCHAR;
    extern const vireo_wstring TN_WCHAR;
    extern const vireo_wstring TN_WLONGVARCHAR;
    extern const vireo_wstring TN_WVARCHAR;
    extern const vireo_wstring TN_UNKNOWN;

    // Local type names: the name without prefix.
    extern const vireo_wstring LTN_SBIGINT;
    extern const vireo_wstring LTN_UBIGINT;
    extern const vireo_wstring LTN_BINARY;
    extern const vireo_wstring LTN_BIT;
    extern const vireo_wstring LTN_CHAR;
    extern const vireo_wstring LTN_DECIMAL;
    extern const vireo_wstring LTN_DOUBLE;
    extern const vireo_wstring LTN_FLOAT;
    extern const vireo_wstring LTN_GUID;
    extern const vireo_wstring LTN_SINTEGER;
    extern const vireo_wstring LTN_UINTEGER;
    extern const vireo_wstring LTN_INTERVAL_DAY;
    extern const vireo_wstring LTN_INTERVAL_DAY_TO_HOUR;
    extern const vireo_wstring LTN_INTERVAL_DAY_TO_MINUTE;
    extern const vireo_wstring LTN_INTERVAL_DAY_TO_SECOND;
    extern const vireo_wstring LTN_INTERVAL_HOUR;
    extern const vireo_wstring LTN_INTERVAL_HOUR_TO_MINUTE;
    extern const vireo_wstring LTN_INTERVAL_HOUR_TO_SECOND;
    extern const vireo_wstring LTN_INTERVAL_MINUTE;
    extern const vireo_wstring LTN_INTERVAL_MINUTE_TO_SECOND;
    extern const vireo_wstring LTN_INTERVAL_MONTH;
    extern const vireo_wstring LTN_INTERVAL_SECOND;
    extern const vireo_wstring LTN_INTERVAL_YEAR;
    extern const vireo_wstring LTN_INTERVAL_YEAR_TO_MONTH;
    extern const vireo_wstring LTN_LONGVARBINARY;
    extern const vireo_wstring LTN_LONGVARCHAR;
    extern const vireo_wstring LTN_NUMERIC;
    extern const vireo_wstring LTN_REAL;
    extern const vireo_wstring LTN_SSMALLINT;
    extern const vireo_wstring LTN_USMALLINT;
    extern const vireo_wstring LTN_STINYINT;
    extern const vireo_wstring LTN_UTINYINT;
    extern const vireo_wstring LTN_DATE;
    extern const vireo_wstring LTN_TIME;
    extern const vireo_wstring LTN_TIMESTAMP;
    extern const vireo_wstring LTN_TYPE_DATE;
    extern const vireo_wstring LTN_TYPE_TIME;
    extern const vireo_wstring LTN_TYPE_TIMESTAMP;
    extern const vireo_wstring LTN_VARBINARY;
    extern const vireo_wstring LTN_VARCHAR;
    extern const vireo_wstring LTN_WCHAR;
    extern const vireo_wstring LTN_WLONGVARCHAR;
    extern const vireo_wstring LTN_WVARCHAR;

    // CREATE_PARAMS texts.
    extern const vireo_wstring CP_LENGTH;
    extern const vireo_wstring CP_MAX_LENGTH;
    extern const vireo_wstring CP_PREC_SCALE;
    extern const vireo_wstring CP_PRECISION;
}
}

#endif
