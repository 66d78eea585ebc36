/*
 * Defines the fixed words of the SQL engine: function names, statement keywords, operation names
 * for messages and the type names of ODBC and SQL-92. Several constants hold the same text for
 * different uses, so the constant is chosen by its role and not by its spelling. The constants are
 * built at run time in the order written, and the type-name maps at the end read them, which is
 * why that order matters.
 */
#include "SQLEngine/SEStrings.h"

#include "SQLEngine/SETypeNameMaps.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    // A set of single characters and not a word to match: blank, carriage return, form feed, line
    // feed and tab. It suits searches such as find_first_not_of. The vertical tab is not in the
    // set.
    const std::wstring SE_WHITESPACE(L" \r\f\n\t");

    // Qualified names.
    const vireo_wstring Q_NAME_SEPARATOR(L".");

    // Scalar-function names.
    const vireo_wstring SE_ASCII_STR(L"ASCII");
    // The function CHAR. The type names have constants of their own: SE_CHAR_STR is "SQL_CHAR",
    // and SE_SQL92_CHAR_STR is "CHAR" again.
    const vireo_wstring SE_CHARFN_STR(L"CHAR");
    const vireo_wstring SE_CONCAT_STR(L"CONCAT");
    // The string function INSERT, with the same text as the statement keyword SE_INSERT_STR.
    // Keeping two constants lets either use change without the other.
    const vireo_wstring SE_INSERT_SCALAR_STR(L"INSERT");
    const vireo_wstring SE_LCASE_STR(L"LCASE");
    const vireo_wstring SE_LEFT_STR(L"LEFT");
    const vireo_wstring SE_LENGTH_STR(L"LENGTH");
    const vireo_wstring SE_LOCATE_STR(L"LOCATE");
    const vireo_wstring SE_LTRIM_STR(L"LTRIM");
    const vireo_wstring SE_REPEAT_STR(L"REPEAT");
    const vireo_wstring SE_REPLACE_STR(L"REPLACE");
    const vireo_wstring SE_RIGHT_STR(L"RIGHT");
    const vireo_wstring SE_RTRIM_STR(L"RTRIM");
    const vireo_wstring SE_SOUNDEX_STR(L"SOUNDEX");
    const vireo_wstring SE_SPACE_STR(L"SPACE");
    const vireo_wstring SE_SUBSTRING_STR(L"SUBSTRING");
    const vireo_wstring SE_UCASE_STR(L"UCASE");
    // LOWER and UPPER are the SQL-92 spellings of ODBC's LCASE and UCASE. They are separate names,
    // so code that handles one spelling has to list the other too.
    const vireo_wstring SE_LOWER_STR(L"LOWER");
    const vireo_wstring SE_UPPER_STR(L"UPPER");
    const vireo_wstring SE_CURDATE_STR(L"CURDATE");
    const vireo_wstring SE_CURTIME_STR(L"CURTIME");
    // The SQL-92 forms with an underscore; CURDATE and CURTIME above are the ODBC names.
    const vireo_wstring SE_CURRENT_DATE_STR(L"CURRENT_DATE");
    const vireo_wstring SE_CURRENT_TIME_STR(L"CURRENT_TIME");
    const vireo_wstring SE_CURRENT_TIMESTAMP_STR(L"CURRENT_TIMESTAMP");
    const vireo_wstring SE_DAYNAME_STR(L"DAYNAME");
    // EXTRACT calls this field DAY, so the function name cannot serve as the field name.
    const vireo_wstring SE_DAYOFMONTH_STR(L"DAYOFMONTH");
    const vireo_wstring SE_DAYOFWEEK_STR(L"DAYOFWEEK");
    const vireo_wstring SE_DAYOFYEAR_STR(L"DAYOFYEAR");
    const vireo_wstring SE_EXTRACT_STR(L"EXTRACT");
    const vireo_wstring SE_HOUR_STR(L"HOUR");
    const vireo_wstring SE_MINUTE_STR(L"MINUTE");
    const vireo_wstring SE_MONTH_STR(L"MONTH");
    const vireo_wstring SE_MONTHNAME_STR(L"MONTHNAME");
    const vireo_wstring SE_NOW_STR(L"NOW");
    const vireo_wstring SE_QUARTER_STR(L"QUARTER");
    const vireo_wstring SE_SECOND_STR(L"SECOND");
    const vireo_wstring SE_TIMESTAMPADD_STR(L"TIMESTAMPADD");
    const vireo_wstring SE_TIMESTAMPDIFF_STR(L"TIMESTAMPDIFF");
    const vireo_wstring SE_WEEK_STR(L"WEEK");
    // Begins with the whole of "WEEK", as ATAN2 does with "ATAN" and LOG10 with "LOG". These names
    // have to be compared in full, since a prefix match would confuse them.
    const vireo_wstring SE_WEEK_ISO_STR(L"WEEK_ISO");
    const vireo_wstring SE_YEAR_STR(L"YEAR");
    const vireo_wstring SE_ABS_STR(L"ABS");
    const vireo_wstring SE_ACOS_STR(L"ACOS");
    const vireo_wstring SE_ASIN_STR(L"ASIN");
    const vireo_wstring SE_ATAN_STR(L"ATAN");
    const vireo_wstring SE_ATAN2_STR(L"ATAN2");
    const vireo_wstring SE_CEILING_STR(L"CEILING");
    const vireo_wstring SE_COS_STR(L"COS");
    const vireo_wstring SE_COT_STR(L"COT");
    const vireo_wstring SE_DEGREES_STR(L"DEGREES");
    const vireo_wstring SE_EXP_STR(L"EXP");
    const vireo_wstring SE_FLOOR_STR(L"FLOOR");
    // In ODBC, LOG is the natural logarithm and LOG10 the one to base 10.
    const vireo_wstring SE_LOG_STR(L"LOG");
    const vireo_wstring SE_LOG10_STR(L"LOG10");
    const vireo_wstring SE_MOD_STR(L"MOD");
    const vireo_wstring SE_PI_STR(L"PI");
    const vireo_wstring SE_POWER_STR(L"POWER");
    const vireo_wstring SE_RADIANS_STR(L"RADIANS");
    const vireo_wstring SE_RAND_STR(L"RAND");
    const vireo_wstring SE_ROUND_STR(L"ROUND");
    const vireo_wstring SE_SIGN_STR(L"SIGN");
    const vireo_wstring SE_SIN_STR(L"SIN");
    const vireo_wstring SE_SQRT_STR(L"SQRT");
    const vireo_wstring SE_TAN_STR(L"TAN");
    // The numeric function TRUNCATE, which cuts a number to a given count of places, and not the
    // statement that empties a table.
    const vireo_wstring SE_TRUNCATE_STR(L"TRUNCATE");
    const vireo_wstring SE_DATABASE_STR(L"DATABASE");
    // The word for the null value; it is not a function name like its neighbours.
    const vireo_wstring SE_NULL_STR(L"NULL");
    const vireo_wstring SE_IFNULL_STR(L"IFNULL");
    const vireo_wstring SE_USER_STR(L"USER");
    // ODBC's CONVERT names its target by an ODBC type name, such as SQL_INTEGER, whereas CAST uses
    // an SQL-92 name, such as INTEGER. This is why both groups of type names exist further down.
    const vireo_wstring SE_CONVERT_STR(L"CONVERT");
    const vireo_wstring SE_CAST_STR(L"CAST");

    // Operation names of messages.
    const vireo_wstring SE_ARITH_ADDITION_STR(L"addition");
    const vireo_wstring SE_ARITH_SUBTRACTION_STR(L"subtraction");
    const vireo_wstring SE_ARITH_MULTIPLY_STR(L"multiplication");
    const vireo_wstring SE_ARITH_DIVIDE_STR(L"division");
    // The one unary operation among these; the second set of names below has no counterpart for
    // it.
    const vireo_wstring SE_ARITH_NEGATION_STR(L"negation");
    // A second wording for the same four operations, so a message reads "binary plus" or
    // "addition" depending on the constant. The text is not the SQL operator and not the word ADD.
    const vireo_wstring SE_ADD_STR(L"binary plus");
    const vireo_wstring SE_SUBTRACT_STR(L"binary minus");
    const vireo_wstring SE_MULTIPLY_STR(L"multiply");
    const vireo_wstring SE_DIVIDE_STR(L"divide");
    const vireo_wstring SE_BOOLEAN_STR(L"boolean operation");
    // Lower case, as these are words for messages; they are not the keywords of the set operators.
    const vireo_wstring SE_UNION_STR(L"union");
    const vireo_wstring SE_EXCEPT_STR(L"except");
    const vireo_wstring SE_INTERSECT_STR(L"intersect");

    // Statement keywords; the operation names of the read-only check.
    const vireo_wstring SE_CREATE_STR(L"CREATE");
    const vireo_wstring SE_DROP_STR(L"DROP");
    // TABLE, INDEX and VIEW are kept apart from CREATE and DROP, so a name of two words, such as
    // "CREATE TABLE", has to be put together from two constants.
    const vireo_wstring SE_TABLE_STR(L"TABLE");
    const vireo_wstring SE_INDEX_STR(L"INDEX");
    const vireo_wstring SE_VIEW_STR(L"VIEW");
    const vireo_wstring SE_DELETE_STR(L"DELETE");
    // The statement keyword; the string function of the same text is SE_INSERT_SCALAR_STR.
    const vireo_wstring SE_INSERT_STR(L"INSERT");
    const vireo_wstring SE_MERGE_STR(L"MERGE");
    const vireo_wstring SE_UPDATE_STR(L"UPDATE");
    const vireo_wstring SE_UPSERT_STR(L"UPSERT");

    // Aggregate functions and quantifiers.
    const vireo_wstring SE_AVG_STR(L"AVG");
    const vireo_wstring SE_COUNT_STR(L"COUNT");
    const vireo_wstring SE_MIN_STR(L"MIN");
    const vireo_wstring SE_MAX_STR(L"MAX");
    const vireo_wstring SE_STDDEV_STR(L"STDDEV");
    const vireo_wstring SE_STDDEV_POP_STR(L"STDDEV_POP");
    const vireo_wstring SE_SUM_STR(L"SUM");
    // The text is the short "VAR", unlike the constant's name, and SE_VARIANCE_POP_STR is likewise
    // "VAR_POP". A query that says VARIANCE does not match either of them.
    const vireo_wstring SE_VARIANCE_STR(L"VAR");
    const vireo_wstring SE_VARIANCE_POP_STR(L"VAR_POP");
    // ALL and ANY quantify a comparison with a subquery, and ALL also occurs in UNION ALL. SOME,
    // the SQL-92 synonym of ANY, has no constant in this group.
    const vireo_wstring SE_ALL_STR(L"ALL");
    const vireo_wstring SE_ANY_STR(L"ANY");
    const vireo_wstring SE_DISTINCT_STR(L"DISTINCT");

    // Interval keywords of TIMESTAMPADD and TIMESTAMPDIFF.
    const vireo_wstring SE_SCALAR_INTERVAL_FRACTION(L"SQL_TSI_FRAC_SECOND");
    // These carry ODBC's SQL_TSI_ prefix, while the fields of EXTRACT are bare words:
    // SQL_TSI_SECOND here, SECOND there. The two groups cannot stand in for each other.
    const vireo_wstring SE_SCALAR_INTERVAL_SECOND(L"SQL_TSI_SECOND");
    const vireo_wstring SE_SCALAR_INTERVAL_MINUTE(L"SQL_TSI_MINUTE");
    const vireo_wstring SE_SCALAR_INTERVAL_HOUR(L"SQL_TSI_HOUR");
    const vireo_wstring SE_SCALAR_INTERVAL_DAY(L"SQL_TSI_DAY");
    // A week here is a span of time to add or count, unlike the WEEK of EXTRACT, which is a number
    // within the year.
    const vireo_wstring SE_SCALAR_INTERVAL_WEEK(L"SQL_TSI_WEEK");
    const vireo_wstring SE_SCALAR_INTERVAL_MONTH(L"SQL_TSI_MONTH");
    const vireo_wstring SE_SCALAR_INTERVAL_QUARTER(L"SQL_TSI_QUARTER");
    const vireo_wstring SE_SCALAR_INTERVAL_YEAR(L"SQL_TSI_YEAR");

    // Field names of EXTRACT.
    const vireo_wstring SE_SCALAR_EXTRACT_YEAR_STRING(L"YEAR");
    const vireo_wstring SE_SCALAR_EXTRACT_MONTH_STRING(L"MONTH");
    // The day of the month; the function for the same value is spelled DAYOFMONTH.
    const vireo_wstring SE_SCALAR_EXTRACT_DAY_STRING(L"DAY");
    const vireo_wstring SE_SCALAR_EXTRACT_HOUR_STRING(L"HOUR");
    const vireo_wstring SE_SCALAR_EXTRACT_MINUTE_STRING(L"MINUTE");
    const vireo_wstring SE_SCALAR_EXTRACT_SECOND_STRING(L"SECOND");
    // WEEK, QUARTER and DAYOFWEEK are not among the EXTRACT fields of SQL-92. Their texts equal
    // those of the scalar functions of the same names.
    const vireo_wstring SE_SCALAR_EXTRACT_WEEK_STRING(L"WEEK");
    const vireo_wstring SE_SCALAR_EXTRACT_QUARTER_STRING(L"QUARTER");
    const vireo_wstring SE_SCALAR_EXTRACT_DAYOFWEEK_STRING(L"DAYOFWEEK");

    // ODBC type names, the keys of SETypeNameMaps' first map.
    const vireo_wstring SE_BIGINT_STR(L"SQL_BIGINT");
    const vireo_wstring SE_BINARY_STR(L"SQL_BINARY");
    const vireo_wstring SE_BIT_STR(L"SQL_BIT");
    // The ODBC type name with its prefix, not the bare word CHAR. The same pattern holds for the
    // whole group, so SE_DATE_STR is "SQL_DATE" and SE_SQL92_DATE_STR is "DATE".
    const vireo_wstring SE_CHAR_STR(L"SQL_CHAR");
    // The older ODBC name; SE_TYPEDATE_STR holds the newer SQL_TYPE_DATE. Both need a constant
    // because a statement may use either, and the same is true of time and timestamp.
    const vireo_wstring SE_DATE_STR(L"SQL_DATE");
    const vireo_wstring SE_DECIMAL_STR(L"SQL_DECIMAL");
    const vireo_wstring SE_DOUBLE_STR(L"SQL_DOUBLE");
    const vireo_wstring SE_FLOAT_STR(L"SQL_FLOAT");
    const vireo_wstring SE_GUID_STR(L"SQL_GUID");
    const vireo_wstring SE_INTEGER_STR(L"SQL_INTEGER");
    // The thirteen interval names are split into two runs, here and from
    // SE_INTERVAL_HOUR_TO_SECOND_STR on, with character and binary types between them. A change to
    // all intervals has to cover both runs.
    const vireo_wstring SE_INTERVAL_DAY_STR(L"SQL_INTERVAL_DAY");
    const vireo_wstring SE_INTERVAL_DAY_TO_HOUR_STR(L"SQL_INTERVAL_DAY_TO_HOUR");
    const vireo_wstring SE_INTERVAL_DAY_TO_MINUTE_STR(L"SQL_INTERVAL_DAY_TO_MINUTE");
    const vireo_wstring SE_INTERVAL_DAY_TO_SECOND_STR(L"SQL_INTERVAL_DAY_TO_SECOND");
    const vireo_wstring SE_INTERVAL_HOUR_STR(L"SQL_INTERVAL_HOUR");
    const vireo_wstring SE_INTERVAL_HOUR_TO_MINUTE_STR(L"SQL_INTERVAL_HOUR_TO_MINUTE");
    const vireo_wstring SE_VARBINARY_STR(L"SQL_VARBINARY");
    const vireo_wstring SE_VARCHAR_STR(L"SQL_VARCHAR");
    const vireo_wstring SE_WCHAR_STR(L"SQL_WCHAR");
    const vireo_wstring SE_WLONGVARCHAR_STR(L"SQL_WLONGVARCHAR");
    const vireo_wstring SE_INTERVAL_HOUR_TO_SECOND_STR(L"SQL_INTERVAL_HOUR_TO_SECOND");
    const vireo_wstring SE_INTERVAL_MINUTE_STR(L"SQL_INTERVAL_MINUTE");
    const vireo_wstring SE_INTERVAL_MINUTE_TO_SECOND_STR(L"SQL_INTERVAL_MINUTE_TO_SECOND");
    const vireo_wstring SE_INTERVAL_MONTH_STR(L"SQL_INTERVAL_MONTH");
    const vireo_wstring SE_INTERVAL_SECOND_STR(L"SQL_INTERVAL_SECOND");
    const vireo_wstring SE_INTERVAL_YEAR_STR(L"SQL_INTERVAL_YEAR");
    const vireo_wstring SE_INTERVAL_YEAR_TO_MONTH_STR(L"SQL_INTERVAL_YEAR_TO_MONTH");
    const vireo_wstring SE_LONGVARBINARY_STR(L"SQL_LONGVARBINARY");
    const vireo_wstring SE_LONGVARCHAR_STR(L"SQL_LONGVARCHAR");
    const vireo_wstring SE_NUMERIC_STR(L"SQL_NUMERIC");
    const vireo_wstring SE_REAL_STR(L"SQL_REAL");
    const vireo_wstring SE_SMALLINT_STR(L"SQL_SMALLINT");
    const vireo_wstring SE_TIME_STR(L"SQL_TIME");
    const vireo_wstring SE_TIMESTAMP_STR(L"SQL_TIMESTAMP");
    const vireo_wstring SE_TINYINT_STR(L"SQL_TINYINT");
    // The names with TYPE_ belong to different codes from SQL_DATE, SQL_TIME and SQL_TIMESTAMP,
    // though RURExtSupportedConversions gives both codes of a pair the same conversion bit.
    const vireo_wstring SE_TYPEDATE_STR(L"SQL_TYPE_DATE");
    const vireo_wstring SE_TYPETIME_STR(L"SQL_TYPE_TIME");
    const vireo_wstring SE_TYPETIMESTAMP_STR(L"SQL_TYPE_TIMESTAMP");
    const vireo_wstring SE_WVARCHAR_STR(L"SQL_WVARCHAR");

    // SQL-92 type names, the keys of SETypeNameMaps' second map (BIT VARYING is none).
    const vireo_wstring SE_SQL92_CHARACTER_STR(L"CHARACTER");
    const vireo_wstring SE_SQL92_CHAR_STR(L"CHAR");
    // Names of several words are one string with exactly one blank between the words. A name
    // collected word by word has to be joined the same way to equal this text.
    const vireo_wstring SE_SQL92_CHARACTER_VARYING_STR(L"CHARACTER VARYING");
    const vireo_wstring SE_SQL92_CHAR_VARYING_STR(L"CHAR VARYING");
    const vireo_wstring SE_SQL92_VARCHAR_STR(L"VARCHAR");
    // Six spellings of the national types: NATIONAL CHARACTER, NATIONAL CHAR and NCHAR, each with
    // and without VARYING. NVARCHAR is not an SQL-92 name and has no constant here.
    const vireo_wstring SE_SQL92_NATIONAL_CHARACTER_STR(L"NATIONAL CHARACTER");
    const vireo_wstring SE_SQL92_NATIONAL_CHAR_STR(L"NATIONAL CHAR");
    const vireo_wstring SE_SQL92_NCHAR_STR(L"NCHAR");
    const vireo_wstring SE_SQL92_NATIONAL_CHARACTER_VARYING_STR(L"NATIONAL CHARACTER VARYING");
    const vireo_wstring SE_SQL92_NATIONAL_CHAR_VARYING_STR(L"NATIONAL CHAR VARYING");
    const vireo_wstring SE_SQL92_NCHAR_VARYING_STR(L"NCHAR VARYING");
    const vireo_wstring SE_SQL92_BIT_STR(L"BIT");
    const vireo_wstring SE_SQL92_BIT_VARYING_STR(L"BIT VARYING");
    const vireo_wstring SE_SQL92_NUMERIC_STR(L"NUMERIC");
    const vireo_wstring SE_SQL92_DECIMAL_STR(L"DECIMAL");
    // DEC is SQL-92's abbreviation of DECIMAL, as INT is of INTEGER. Each spelling is a key of its
    // own, because the texts differ.
    const vireo_wstring SE_SQL92_DEC_STR(L"DEC");
    const vireo_wstring SE_SQL92_INTEGER_STR(L"INTEGER");
    const vireo_wstring SE_SQL92_INT_STR(L"INT");
    const vireo_wstring SE_SQL92_SMALLINT_STR(L"SMALLINT");
    const vireo_wstring SE_SQL92_TIME_STR(L"TIME");
    const vireo_wstring SE_SQL92_TIMESTAMP_STR(L"TIMESTAMP");
    const vireo_wstring SE_SQL92_FLOAT_STR(L"FLOAT");
    const vireo_wstring SE_SQL92_REAL_STR(L"REAL");
    // The full SQL-92 name takes both words; the single word DOUBLE is not in this group, and the
    // ODBC counterpart is SQL_DOUBLE.
    const vireo_wstring SE_SQL92_DOUBLE_PRECISION_STR(L"DOUBLE PRECISION");
    // The same thirteen intervals as in the ODBC group, written with blanks in place of
    // underscores and without the SQL_ prefix: SQL_INTERVAL_DAY_TO_HOUR there is INTERVAL DAY TO
    // HOUR here.
    const vireo_wstring SE_SQL92_INTERVAL_DAY_STR(L"INTERVAL DAY");
    const vireo_wstring SE_SQL92_INTERVAL_DAY_TO_HOUR_STR(L"INTERVAL DAY TO HOUR");
    const vireo_wstring SE_SQL92_INTERVAL_DAY_TO_MINUTE_STR(L"INTERVAL DAY TO MINUTE");
    const vireo_wstring SE_SQL92_INTERVAL_DAY_TO_SECOND_STR(L"INTERVAL DAY TO SECOND");
    const vireo_wstring SE_SQL92_INTERVAL_HOUR_STR(L"INTERVAL HOUR");
    const vireo_wstring SE_SQL92_INTERVAL_HOUR_TO_MINUTE_STR(L"INTERVAL HOUR TO MINUTE");
    const vireo_wstring SE_SQL92_INTERVAL_HOUR_TO_SECOND_STR(L"INTERVAL HOUR TO SECOND");
    const vireo_wstring SE_SQL92_INTERVAL_MINUTE_STR(L"INTERVAL MINUTE");
    const vireo_wstring SE_SQL92_INTERVAL_MINUTE_TO_SECOND_STR(L"INTERVAL MINUTE TO SECOND");
    const vireo_wstring SE_SQL92_INTERVAL_MONTH_STR(L"INTERVAL MONTH");
    const vireo_wstring SE_SQL92_INTERVAL_SECOND_STR(L"INTERVAL SECOND");
    const vireo_wstring SE_SQL92_INTERVAL_YEAR_STR(L"INTERVAL YEAR");
    const vireo_wstring SE_SQL92_INTERVAL_YEAR_TO_MONTH_STR(L"INTERVAL YEAR TO MONTH");
    const vireo_wstring SE_SQL92_DATE_STR(L"DATE");

    // The maps read the constants above while they are built, so they are
    // defined here, after them: within one unit the order is the order of
    // definition, across units it is undefined.
    const SETypeNameMaps SETypeNameMaps::s_instance;
}
}
