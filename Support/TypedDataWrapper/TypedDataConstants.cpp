/*
 * Defines the shared text constants for typed data: spellings of special floating-point values,
 * pieces of literals, ODBC type names, a second set of names without the SQL_ prefix, and names of
 * type parameters. Nothing is computed; each constant is built once from its literal and never
 * changes. The objects are built during static initialisation, for which C++ sets no order between
 * translation units, so the initialiser of a global elsewhere must not read them.
 */
#include "Support/TypedDataConstants.h"

namespace Vireo
{
namespace Support
{
    // The same three texts follow in narrow and wide form; a new spelling has to go into both, or
    // narrow and wide text would disagree. The infinities are upper case and NaN is mixed, which
    // matters to a case-sensitive comparison.
    const std::string POS_INF_STR("INFINITY");
    const std::string NEG_INF_STR("-INFINITY");
    const std::string NAN_STR("NaN");
    const vireo_wstring POS_INF_WSTR(L"INFINITY");
    const vireo_wstring NEG_INF_WSTR(L"-INFINITY");
    const vireo_wstring NAN_WSTR(L"NaN");

    const vireo_wstring EMPTY_WSTR(L"");
    const vireo_wstring SINGLE_QUOTE_WSTR(L"'");
    const vireo_wstring BINARY_LITERAL_PREFIX_WSTR(L"0x");

    // Spelled like the ODBC type identifiers, prefix included. One name covers signed and unsigned
    // integers here, unlike in the LTN_ set.
    const vireo_wstring TN_BIGINT(L"SQL_BIGINT");
    const vireo_wstring TN_BINARY(L"SQL_BINARY");
    const vireo_wstring TN_BIT(L"SQL_BIT");
    const vireo_wstring TN_CHAR(L"SQL_CHAR");
    const vireo_wstring TN_DATE(L"SQL_DATE");
    const vireo_wstring TN_DECIMAL(L"SQL_DECIMAL");
    const vireo_wstring TN_DOUBLE(L"SQL_DOUBLE");
    const vireo_wstring TN_FLOAT(L"SQL_FLOAT");
    const vireo_wstring TN_GUID(L"SQL_GUID");
    const vireo_wstring TN_INTEGER(L"SQL_INTEGER");
    const vireo_wstring TN_INTERVAL_DAY(L"SQL_INTERVAL_DAY");
    const vireo_wstring TN_INTERVAL_DAY_TO_HOUR(L"SQL_INTERVAL_DAY_TO_HOUR");
    const vireo_wstring TN_INTERVAL_DAY_TO_MINUTE(L"SQL_INTERVAL_DAY_TO_MINUTE");
    const vireo_wstring TN_INTERVAL_DAY_TO_SECOND(L"SQL_INTERVAL_DAY_TO_SECOND");
    const vireo_wstring TN_INTERVAL_HOUR(L"SQL_INTERVAL_HOUR");
    const vireo_wstring TN_INTERVAL_HOUR_TO_MINUTE(L"SQL_INTERVAL_HOUR_TO_MINUTE");
    const vireo_wstring TN_INTERVAL_HOUR_TO_SECOND(L"SQL_INTERVAL_HOUR_TO_SECOND");
    const vireo_wstring TN_INTERVAL_MINUTE(L"SQL_INTERVAL_MINUTE");
    const vireo_wstring TN_INTERVAL_MINUTE_TO_SECOND(L"SQL_INTERVAL_MINUTE_TO_SECOND");
    const vireo_wstring TN_INTERVAL_MONTH(L"SQL_INTERVAL_MONTH");
    const vireo_wstring TN_INTERVAL_SECOND(L"SQL_INTERVAL_SECOND");
    const vireo_wstring TN_INTERVAL_YEAR(L"SQL_INTERVAL_YEAR");
    const vireo_wstring TN_INTERVAL_YEAR_TO_MONTH(L"SQL_INTERVAL_YEAR_TO_MONTH");
    const vireo_wstring TN_LONGVARBINARY(L"SQL_LONGVARBINARY");
    const vireo_wstring TN_LONGVARCHAR(L"SQL_LONGVARCHAR");
    const vireo_wstring TN_NUMERIC(L"SQL_NUMERIC");
    const vireo_wstring TN_REAL(L"SQL_REAL");
    const vireo_wstring TN_SMALLINT(L"SQL_SMALLINT");
    const vireo_wstring TN_TIME(L"SQL_TIME");
    const vireo_wstring TN_TIMESTAMP(L"SQL_TIMESTAMP");
    const vireo_wstring TN_TINYINT(L"SQL_TINYINT");
    // ODBC 3 names for date, time and timestamp. SQL_DATE, SQL_TIME and SQL_TIMESTAMP above are
    // the ODBC 2 spellings, so the two kinds are different strings and do not match in a
    // comparison.
    const vireo_wstring TN_TYPE_DATE(L"SQL_TYPE_DATE");
    const vireo_wstring TN_TYPE_TIME(L"SQL_TYPE_TIME");
    const vireo_wstring TN_TYPE_TIMESTAMP(L"SQL_TYPE_TIMESTAMP");
    const vireo_wstring TN_VARBINARY(L"SQL_VARBINARY");
    const vireo_wstring TN_VARCHAR(L"SQL_VARCHAR");
    const vireo_wstring TN_WCHAR(L"SQL_WCHAR");
    const vireo_wstring TN_WLONGVARCHAR(L"SQL_WLONGVARCHAR");
    const vireo_wstring TN_WVARCHAR(L"SQL_WVARCHAR");
    // The one name in this group without the SQL_ prefix, so it cannot equal an ODBC identifier.
    const vireo_wstring TN_UNKNOWN(L"UNKNOWN");

    // The same types without the SQL_ prefix, except that BIGINT, INTEGER, SMALLINT and TINYINT
    // each split into a signed form with S and an unsigned form with U: SQL_BIGINT corresponds to
    // SBIGINT and UBIGINT. Cutting the prefix off a TN_ text therefore gives no LTN_ text for
    // those four, and UNKNOWN has no counterpart here.
    const vireo_wstring LTN_SBIGINT(L"SBIGINT");
    const vireo_wstring LTN_UBIGINT(L"UBIGINT");
    const vireo_wstring LTN_BINARY(L"BINARY");
    const vireo_wstring LTN_BIT(L"BIT");
    const vireo_wstring LTN_CHAR(L"CHAR");
    const vireo_wstring LTN_DECIMAL(L"DECIMAL");
    const vireo_wstring LTN_DOUBLE(L"DOUBLE");
    const vireo_wstring LTN_FLOAT(L"FLOAT");
    const vireo_wstring LTN_GUID(L"GUID");
    const vireo_wstring LTN_SINTEGER(L"SINTEGER");
    const vireo_wstring LTN_UINTEGER(L"UINTEGER");
    const vireo_wstring LTN_INTERVAL_DAY(L"INTERVAL_DAY");
    const vireo_wstring LTN_INTERVAL_DAY_TO_HOUR(L"INTERVAL_DAY_TO_HOUR");
    const vireo_wstring LTN_INTERVAL_DAY_TO_MINUTE(L"INTERVAL_DAY_TO_MINUTE");
    const vireo_wstring LTN_INTERVAL_DAY_TO_SECOND(L"INTERVAL_DAY_TO_SECOND");
    const vireo_wstring LTN_INTERVAL_HOUR(L"INTERVAL_HOUR");
    const vireo_wstring LTN_INTERVAL_HOUR_TO_MINUTE(L"INTERVAL_HOUR_TO_MINUTE");
    const vireo_wstring LTN_INTERVAL_HOUR_TO_SECOND(L"INTERVAL_HOUR_TO_SECOND");
    const vireo_wstring LTN_INTERVAL_MINUTE(L"INTERVAL_MINUTE");
    const vireo_wstring LTN_INTERVAL_MINUTE_TO_SECOND(L"INTERVAL_MINUTE_TO_SECOND");
    const vireo_wstring LTN_INTERVAL_MONTH(L"INTERVAL_MONTH");
    const vireo_wstring LTN_INTERVAL_SECOND(L"INTERVAL_SECOND");
    const vireo_wstring LTN_INTERVAL_YEAR(L"INTERVAL_YEAR");
    const vireo_wstring LTN_INTERVAL_YEAR_TO_MONTH(L"INTERVAL_YEAR_TO_MONTH");
    const vireo_wstring LTN_LONGVARBINARY(L"LONGVARBINARY");
    const vireo_wstring LTN_LONGVARCHAR(L"LONGVARCHAR");
    const vireo_wstring LTN_NUMERIC(L"NUMERIC");
    const vireo_wstring LTN_REAL(L"REAL");
    const vireo_wstring LTN_SSMALLINT(L"SSMALLINT");
    const vireo_wstring LTN_USMALLINT(L"USMALLINT");
    const vireo_wstring LTN_STINYINT(L"STINYINT");
    const vireo_wstring LTN_UTINYINT(L"UTINYINT");
    const vireo_wstring LTN_DATE(L"DATE");
    const vireo_wstring LTN_TIME(L"TIME");
    const vireo_wstring LTN_TIMESTAMP(L"TIMESTAMP");
    const vireo_wstring LTN_TYPE_DATE(L"TYPE_DATE");
    const vireo_wstring LTN_TYPE_TIME(L"TYPE_TIME");
    const vireo_wstring LTN_TYPE_TIMESTAMP(L"TYPE_TIMESTAMP");
    const vireo_wstring LTN_VARBINARY(L"VARBINARY");
    const vireo_wstring LTN_VARCHAR(L"VARCHAR");
    const vireo_wstring LTN_WCHAR(L"WCHAR");
    const vireo_wstring LTN_WLONGVARCHAR(L"WLONGVARCHAR");
    const vireo_wstring LTN_WVARCHAR(L"WVARCHAR");

    const vireo_wstring CP_LENGTH(L"length");
    const vireo_wstring CP_MAX_LENGTH(L"max length");
    // Two parameters in one text, parted by a comma without a space.
    const vireo_wstring CP_PREC_SCALE(L"precision,scale");
    const vireo_wstring CP_PRECISION(L"precision");
}
}
