/*
 * Declares the shared text constants that stand for the engine's words: scalar and aggregate
 * functions, operations, statement keywords, interval and EXTRACT fields, and type names. The
 * groups largely mirror the enumerations of SEDefs.h, but several stand in another order than the
 * enumerators, so an id and its text must be paired by name, not by position. A const object at
 * namespace scope is local to its unit by default; extern gives these one shared definition, and
 * the defining unit must see these declarations too. One word can have several constants, one per
 * role, so choose by role.
 */
#ifndef VIREO_SQLENGINE_SESTRINGS_H
#define VIREO_SQLENGINE_SESTRINGS_H

#include <string>

#include "Support/vireo_wstring.h"

// The engine's name constants: the one source of the texts by which it
// recognises and prints functions, operators, type names and keywords. They
// are built while the library loads, in one unit; a static object of another
// unit must not read them during load (it may hold their address).
namespace Vireo
{
namespace SQLEngine
{
    // Space, carriage return, form feed, line feed and horizontal tab.
    extern const std::wstring SE_WHITESPACE;

    // Qualified names.
    extern const Support::vireo_wstring Q_NAME_SEPARATOR;

    // Scalar-function names.
    extern const Support::vireo_wstring SE_ASCII_STR;
    // The scalar function CHAR, id SE_FN_CHAR (1). The type name CHAR has constants of its own,
    // SE_CHAR_STR and SE_SQL92_CHAR_STR, so that function and type lookups do not depend on each
    // other's text.
    extern const Support::vireo_wstring SE_CHARFN_STR;
    extern const Support::vireo_wstring SE_CONCAT_STR;
    // The string function INSERT, id SE_FN_INSERT (3); the statement keyword is SE_INSERT_STR.
    // Swapping the two would still compile, as both have the same type.
    extern const Support::vireo_wstring SE_INSERT_SCALAR_STR;
    extern const Support::vireo_wstring SE_LCASE_STR;
    extern const Support::vireo_wstring SE_LEFT_STR;
    extern const Support::vireo_wstring SE_LENGTH_STR;
    // One name for two ids, so the name alone does not settle the function: the argument count
    // does. LOCATE with two arguments is SE_FN_LOCATE2 (7), with three SE_FN_LOCATE3 (8).
    extern const Support::vireo_wstring SE_LOCATE_STR;
    extern const Support::vireo_wstring SE_LTRIM_STR;
    extern const Support::vireo_wstring SE_REPEAT_STR;
    extern const Support::vireo_wstring SE_REPLACE_STR;
    extern const Support::vireo_wstring SE_RIGHT_STR;
    extern const Support::vireo_wstring SE_RTRIM_STR;
    extern const Support::vireo_wstring SE_SOUNDEX_STR;
    extern const Support::vireo_wstring SE_SPACE_STR;
    // Also shared by two forms, but here the longer one has the lower id: three arguments give
    // SE_FN_SUBSTRING3 (16), two give SE_FN_SUBSTRING2 (17). Computing the id from the argument
    // count as for LOCATE would pick the wrong form.
    extern const Support::vireo_wstring SE_SUBSTRING_STR;
    extern const Support::vireo_wstring SE_UCASE_STR;
    // LOWER and UPPER have ids of their own, 74 and 75 at the end of SEScalarFnID, apart from
    // LCASE (4) and UCASE (18). Code that switches on the id must therefore handle both spellings.
    extern const Support::vireo_wstring SE_LOWER_STR;
    extern const Support::vireo_wstring SE_UPPER_STR;
    extern const Support::vireo_wstring SE_CURDATE_STR;
    extern const Support::vireo_wstring SE_CURTIME_STR;
    extern const Support::vireo_wstring SE_CURRENT_DATE_STR;
    // CURRENT_TIME and CURRENT_TIMESTAMP each cover a form without and a form with one argument:
    // ids 22 and 23 for the first, 24 and 25 for the second.
    extern const Support::vireo_wstring SE_CURRENT_TIME_STR;
    extern const Support::vireo_wstring SE_CURRENT_TIMESTAMP_STR;
    extern const Support::vireo_wstring SE_DAYNAME_STR;
    extern const Support::vireo_wstring SE_DAYOFMONTH_STR;
    extern const Support::vireo_wstring SE_DAYOFWEEK_STR;
    extern const Support::vireo_wstring SE_DAYOFYEAR_STR;
    extern const Support::vireo_wstring SE_EXTRACT_STR;
    // HOUR, like several other date words, has three roles here: this function name, an interval
    // keyword (SE_SCALAR_INTERVAL_HOUR) and an EXTRACT field (SE_SCALAR_EXTRACT_HOUR_STRING).
    extern const Support::vireo_wstring SE_HOUR_STR;
    extern const Support::vireo_wstring SE_MINUTE_STR;
    extern const Support::vireo_wstring SE_MONTH_STR;
    extern const Support::vireo_wstring SE_MONTHNAME_STR;
    extern const Support::vireo_wstring SE_NOW_STR;
    extern const Support::vireo_wstring SE_QUARTER_STR;
    extern const Support::vireo_wstring SE_SECOND_STR;
    extern const Support::vireo_wstring SE_TIMESTAMPADD_STR;
    extern const Support::vireo_wstring SE_TIMESTAMPDIFF_STR;
    extern const Support::vireo_wstring SE_WEEK_STR;
    extern const Support::vireo_wstring SE_WEEK_ISO_STR;
    extern const Support::vireo_wstring SE_YEAR_STR;
    extern const Support::vireo_wstring SE_ABS_STR;
    extern const Support::vireo_wstring SE_ACOS_STR;
    extern const Support::vireo_wstring SE_ASIN_STR;
    extern const Support::vireo_wstring SE_ATAN_STR;
    // The 2 belongs to the function's own name and is no argument-count suffix: ATAN and ATAN2 are
    // two functions with a constant each, unlike LOCATE2 and LOCATE3, which share one. The same
    // holds for LOG and LOG10.
    extern const Support::vireo_wstring SE_ATAN2_STR;
    extern const Support::vireo_wstring SE_CEILING_STR;
    extern const Support::vireo_wstring SE_COS_STR;
    extern const Support::vireo_wstring SE_COT_STR;
    extern const Support::vireo_wstring SE_DEGREES_STR;
    extern const Support::vireo_wstring SE_EXP_STR;
    extern const Support::vireo_wstring SE_FLOOR_STR;
    extern const Support::vireo_wstring SE_LOG_STR;
    extern const Support::vireo_wstring SE_LOG10_STR;
    extern const Support::vireo_wstring SE_MOD_STR;
    extern const Support::vireo_wstring SE_PI_STR;
    extern const Support::vireo_wstring SE_POWER_STR;
    extern const Support::vireo_wstring SE_RADIANS_STR;
    // Shared by RAND without an argument (SE_FN_RAND0, 60) and with one (SE_FN_RAND1, 61).
    extern const Support::vireo_wstring SE_RAND_STR;
    extern const Support::vireo_wstring SE_ROUND_STR;
    extern const Support::vireo_wstring SE_SIGN_STR;
    extern const Support::vireo_wstring SE_SIN_STR;
    extern const Support::vireo_wstring SE_SQRT_STR;
    extern const Support::vireo_wstring SE_TAN_STR;
    extern const Support::vireo_wstring SE_TRUNCATE_STR;
    extern const Support::vireo_wstring SE_DATABASE_STR;
    // NULL stands before IFNULL here, while SE_FN_IFNULL is 69 and SE_FN_NULL is 70: one of the
    // places where declaration order and id order part.
    extern const Support::vireo_wstring SE_NULL_STR;
    extern const Support::vireo_wstring SE_IFNULL_STR;
    extern const Support::vireo_wstring SE_USER_STR;
    extern const Support::vireo_wstring SE_CONVERT_STR;
    // The last of 71 scalar names. They cover the 76 ids 0 to 75, because LOCATE, SUBSTRING,
    // CURRENT_TIME, CURRENT_TIMESTAMP and RAND each serve two; SE_FN_UNKNOWN (76) has no name.
    extern const Support::vireo_wstring SE_CAST_STR;

    // Operation names of messages.
    extern const Support::vireo_wstring SE_ARITH_ADDITION_STR;
    extern const Support::vireo_wstring SE_ARITH_SUBTRACTION_STR;
    extern const Support::vireo_wstring SE_ARITH_MULTIPLY_STR;
    extern const Support::vireo_wstring SE_ARITH_DIVIDE_STR;
    // Completes the five names that parallel SEArithmeticExprType. Negation has no counterpart in
    // the second set below, whose ADD to DIVIDE parallel the operator ids SE_OP_ADD (0) to
    // SE_OP_DIVIDE (3).
    extern const Support::vireo_wstring SE_ARITH_NEGATION_STR;
    extern const Support::vireo_wstring SE_ADD_STR;
    extern const Support::vireo_wstring SE_SUBTRACT_STR;
    extern const Support::vireo_wstring SE_MULTIPLY_STR;
    extern const Support::vireo_wstring SE_DIVIDE_STR;
    extern const Support::vireo_wstring SE_BOOLEAN_STR;
    // The three set operations, parallel to SE_OP_UNION (8), SE_OP_EXCEPT (9) and SE_OP_INTERSECT
    // (10).
    extern const Support::vireo_wstring SE_UNION_STR;
    extern const Support::vireo_wstring SE_EXCEPT_STR;
    extern const Support::vireo_wstring SE_INTERSECT_STR;

    // Statement keywords; the operation names of the read-only check.
    extern const Support::vireo_wstring SE_CREATE_STR;
    extern const Support::vireo_wstring SE_DROP_STR;
    // TABLE, INDEX and VIEW name the object of a CREATE or DROP and start no statement themselves.
    extern const Support::vireo_wstring SE_TABLE_STR;
    extern const Support::vireo_wstring SE_INDEX_STR;
    extern const Support::vireo_wstring SE_VIEW_STR;
    extern const Support::vireo_wstring SE_DELETE_STR;
    extern const Support::vireo_wstring SE_INSERT_STR;
    extern const Support::vireo_wstring SE_MERGE_STR;
    extern const Support::vireo_wstring SE_UPDATE_STR;
    extern const Support::vireo_wstring SE_UPSERT_STR;

    // Aggregate functions and quantifiers.
    extern const Support::vireo_wstring SE_AVG_STR;
    extern const Support::vireo_wstring SE_COUNT_STR;
    // MIN comes before MAX here, but SE_FUNCT_MAX is 3 and SE_FUNCT_MIN is 4; a table indexed by
    // SEAggrFunctionID must follow the enumeration, or the two functions change places.
    extern const Support::vireo_wstring SE_MIN_STR;
    extern const Support::vireo_wstring SE_MAX_STR;
    extern const Support::vireo_wstring SE_STDDEV_STR;
    extern const Support::vireo_wstring SE_STDDEV_POP_STR;
    extern const Support::vireo_wstring SE_SUM_STR;
    extern const Support::vireo_wstring SE_VARIANCE_STR;
    extern const Support::vireo_wstring SE_VARIANCE_POP_STR;
    // ALL is a word of two enumerations, SEQuantifierType and SESetQuantifier, and is 0 in both.
    // The value 1 differs: ANY in the first, DISTINCT in the second, so a value must not be
    // carried from one to the other.
    extern const Support::vireo_wstring SE_ALL_STR;
    extern const Support::vireo_wstring SE_ANY_STR;
    extern const Support::vireo_wstring SE_DISTINCT_STR;

    // Interval keywords of TIMESTAMPADD and TIMESTAMPDIFF.
    extern const Support::vireo_wstring SE_SCALAR_INTERVAL_FRACTION;
    extern const Support::vireo_wstring SE_SCALAR_INTERVAL_SECOND;
    extern const Support::vireo_wstring SE_SCALAR_INTERVAL_MINUTE;
    extern const Support::vireo_wstring SE_SCALAR_INTERVAL_HOUR;
    extern const Support::vireo_wstring SE_SCALAR_INTERVAL_DAY;
    extern const Support::vireo_wstring SE_SCALAR_INTERVAL_WEEK;
    extern const Support::vireo_wstring SE_SCALAR_INTERVAL_MONTH;
    extern const Support::vireo_wstring SE_SCALAR_INTERVAL_QUARTER;
    extern const Support::vireo_wstring SE_SCALAR_INTERVAL_YEAR;

    // Field names of EXTRACT.
    extern const Support::vireo_wstring SE_SCALAR_EXTRACT_YEAR_STRING;
    // These nine names stand in the order of SEExtractType, from YEAR (0) to DAYOFWEEK (8);
    // SE_EXTRACT_INVALID (9) has no text.
    extern const Support::vireo_wstring SE_SCALAR_EXTRACT_MONTH_STRING;
    extern const Support::vireo_wstring SE_SCALAR_EXTRACT_DAY_STRING;
    extern const Support::vireo_wstring SE_SCALAR_EXTRACT_HOUR_STRING;
    extern const Support::vireo_wstring SE_SCALAR_EXTRACT_MINUTE_STRING;
    extern const Support::vireo_wstring SE_SCALAR_EXTRACT_SECOND_STRING;
    extern const Support::vireo_wstring SE_SCALAR_EXTRACT_WEEK_STRING;
    extern const Support::vireo_wstring SE_SCALAR_EXTRACT_QUARTER_STRING;
    extern const Support::vireo_wstring SE_SCALAR_EXTRACT_DAYOFWEEK_STRING;

    // ODBC type names, the keys of SETypeNameMaps' first map.
    extern const Support::vireo_wstring SE_BIGINT_STR;
    extern const Support::vireo_wstring SE_BINARY_STR;
    // ODBC's BIT is a single-bit value, whereas SQL-92's BIT is a bit string with a length;
    // SE_SQL92_BIT_STR is therefore not interchangeable with this constant.
    extern const Support::vireo_wstring SE_BIT_STR;
    extern const Support::vireo_wstring SE_CHAR_STR;
    extern const Support::vireo_wstring SE_DATE_STR;
    extern const Support::vireo_wstring SE_DECIMAL_STR;
    extern const Support::vireo_wstring SE_DOUBLE_STR;
    extern const Support::vireo_wstring SE_FLOAT_STR;
    extern const Support::vireo_wstring SE_GUID_STR;
    extern const Support::vireo_wstring SE_INTEGER_STR;
    extern const Support::vireo_wstring SE_INTERVAL_DAY_STR;
    extern const Support::vireo_wstring SE_INTERVAL_DAY_TO_HOUR_STR;
    extern const Support::vireo_wstring SE_INTERVAL_DAY_TO_MINUTE_STR;
    extern const Support::vireo_wstring SE_INTERVAL_DAY_TO_SECOND_STR;
    extern const Support::vireo_wstring SE_INTERVAL_HOUR_STR;
    extern const Support::vireo_wstring SE_INTERVAL_HOUR_TO_MINUTE_STR;
    extern const Support::vireo_wstring SE_VARBINARY_STR;
    extern const Support::vireo_wstring SE_VARCHAR_STR;
    extern const Support::vireo_wstring SE_WCHAR_STR;
    extern const Support::vireo_wstring SE_WLONGVARCHAR_STR;
    // Continues the interval names begun above the binary and character types: six there and seven
    // here make ODBC's thirteen interval types. A change to the interval types has to visit both
    // runs.
    extern const Support::vireo_wstring SE_INTERVAL_HOUR_TO_SECOND_STR;
    extern const Support::vireo_wstring SE_INTERVAL_MINUTE_STR;
    extern const Support::vireo_wstring SE_INTERVAL_MINUTE_TO_SECOND_STR;
    extern const Support::vireo_wstring SE_INTERVAL_MONTH_STR;
    extern const Support::vireo_wstring SE_INTERVAL_SECOND_STR;
    extern const Support::vireo_wstring SE_INTERVAL_YEAR_STR;
    extern const Support::vireo_wstring SE_INTERVAL_YEAR_TO_MONTH_STR;
    extern const Support::vireo_wstring SE_LONGVARBINARY_STR;
    extern const Support::vireo_wstring SE_LONGVARCHAR_STR;
    extern const Support::vireo_wstring SE_NUMERIC_STR;
    extern const Support::vireo_wstring SE_REAL_STR;
    extern const Support::vireo_wstring SE_SMALLINT_STR;
    extern const Support::vireo_wstring SE_TIME_STR;
    extern const Support::vireo_wstring SE_TIMESTAMP_STR;
    extern const Support::vireo_wstring SE_TINYINT_STR;
    // ODBC has both SQL_DATE and SQL_TYPE_DATE, and likewise for time and timestamp, so each of
    // the three has a second constant beside SE_DATE_STR, SE_TIME_STR and SE_TIMESTAMP_STR.
    extern const Support::vireo_wstring SE_TYPEDATE_STR;
    extern const Support::vireo_wstring SE_TYPETIME_STR;
    extern const Support::vireo_wstring SE_TYPETIMESTAMP_STR;
    extern const Support::vireo_wstring SE_WVARCHAR_STR;

    // SQL-92 type names, the keys of SETypeNameMaps' second map (BIT VARYING is none).
    extern const Support::vireo_wstring SE_SQL92_CHARACTER_STR;
    // SQL-92 allows several spellings of one type, and each has its own constant: CHAR for
    // CHARACTER, DEC for DECIMAL, INT for INTEGER, and three forms each for the varying and
    // national character types. A change to such a type concerns all its spellings.
    extern const Support::vireo_wstring SE_SQL92_CHAR_STR;
    extern const Support::vireo_wstring SE_SQL92_CHARACTER_VARYING_STR;
    extern const Support::vireo_wstring SE_SQL92_CHAR_VARYING_STR;
    extern const Support::vireo_wstring SE_SQL92_VARCHAR_STR;
    extern const Support::vireo_wstring SE_SQL92_NATIONAL_CHARACTER_STR;
    extern const Support::vireo_wstring SE_SQL92_NATIONAL_CHAR_STR;
    extern const Support::vireo_wstring SE_SQL92_NCHAR_STR;
    extern const Support::vireo_wstring SE_SQL92_NATIONAL_CHARACTER_VARYING_STR;
    extern const Support::vireo_wstring SE_SQL92_NATIONAL_CHAR_VARYING_STR;
    extern const Support::vireo_wstring SE_SQL92_NCHAR_VARYING_STR;
    extern const Support::vireo_wstring SE_SQL92_BIT_STR;
    extern const Support::vireo_wstring SE_SQL92_BIT_VARYING_STR;
    extern const Support::vireo_wstring SE_SQL92_NUMERIC_STR;
    extern const Support::vireo_wstring SE_SQL92_DECIMAL_STR;
    extern const Support::vireo_wstring SE_SQL92_DEC_STR;
    extern const Support::vireo_wstring SE_SQL92_INTEGER_STR;
    extern const Support::vireo_wstring SE_SQL92_INT_STR;
    extern const Support::vireo_wstring SE_SQL92_SMALLINT_STR;
    extern const Support::vireo_wstring SE_SQL92_TIME_STR;
    extern const Support::vireo_wstring SE_SQL92_TIMESTAMP_STR;
    extern const Support::vireo_wstring SE_SQL92_FLOAT_STR;
    extern const Support::vireo_wstring SE_SQL92_REAL_STR;
    // A name of several words is one constant, not one per word; the same goes for the VARYING,
    // NATIONAL and interval names of this group.
    extern const Support::vireo_wstring SE_SQL92_DOUBLE_PRECISION_STR;
    extern const Support::vireo_wstring SE_SQL92_INTERVAL_DAY_STR;
    extern const Support::vireo_wstring SE_SQL92_INTERVAL_DAY_TO_HOUR_STR;
    extern const Support::vireo_wstring SE_SQL92_INTERVAL_DAY_TO_MINUTE_STR;
    extern const Support::vireo_wstring SE_SQL92_INTERVAL_DAY_TO_SECOND_STR;
    extern const Support::vireo_wstring SE_SQL92_INTERVAL_HOUR_STR;
    extern const Support::vireo_wstring SE_SQL92_INTERVAL_HOUR_TO_MINUTE_STR;
    extern const Support::vireo_wstring SE_SQL92_INTERVAL_HOUR_TO_SECOND_STR;
    extern const Support::vireo_wstring SE_SQL92_INTERVAL_MINUTE_STR;
    extern const Support::vireo_wstring SE_SQL92_INTERVAL_MINUTE_TO_SECOND_STR;
    extern const Support::vireo_wstring SE_SQL92_INTERVAL_MONTH_STR;
    extern const Support::vireo_wstring SE_SQL92_INTERVAL_SECOND_STR;
    extern const Support::vireo_wstring SE_SQL92_INTERVAL_YEAR_STR;
    extern const Support::vireo_wstring SE_SQL92_INTERVAL_YEAR_TO_MONTH_STR;
    // DATE stands at the end, apart from TIME and TIMESTAMP above.
    extern const Support::vireo_wstring SE_SQL92_DATE_STR;
}
}

#endif
