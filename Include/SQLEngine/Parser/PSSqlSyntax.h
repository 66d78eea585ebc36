#ifndef VIREO_SQLENGINE_PSSQLSYNTAX_H
#define VIREO_SQLENGINE_PSSQLSYNTAX_H

#include "Support/vireo_wstring.h"

// The SQL vocabulary: the keywords, escape letters and punctuation the SQL
// generators print, and the texts the parse nodes report for their kinds and
// flags (one definition serves both). Built while the library loads, in one
// unit and in this order; a static object of another unit may hold their
// addresses during load but must not read them.
namespace Vireo
{
namespace SQLEngine
{
    // Query words.
    extern const Support::vireo_wstring PS_SELECT_STR;
    extern const Support::vireo_wstring PS_TOP_STR;
    extern const Support::vireo_wstring PS_LIMIT_STR;
    extern const Support::vireo_wstring PS_PERCENT_STR;
    extern const Support::vireo_wstring PS_FROM_STR;
    extern const Support::vireo_wstring PS_WHERE_STR;
    extern const Support::vireo_wstring PS_ORDERBY_STR;
    extern const Support::vireo_wstring PS_GROUPBY_STR;
    extern const Support::vireo_wstring PS_HAVING_STR;
    extern const Support::vireo_wstring PS_AS_STR;
    extern const Support::vireo_wstring PS_STAR_STR;
    extern const Support::vireo_wstring PS_RECURSIVE_STR;
    extern const Support::vireo_wstring PS_WITH_STR;
    extern const Support::vireo_wstring PS_SEARCH_STR;
    extern const Support::vireo_wstring PS_BY_STR;
    extern const Support::vireo_wstring PS_SET_STR;
    extern const Support::vireo_wstring PS_CYCLE_STR;
    extern const Support::vireo_wstring PS_USING_STR;

    // Set operations and joins.
    extern const Support::vireo_wstring PS_EXCEPT_STR;
    extern const Support::vireo_wstring PS_EXCEPTALL_STR;
    extern const Support::vireo_wstring PS_INTERSECT_STR;
    extern const Support::vireo_wstring PS_INTERSECTALL_STR;
    extern const Support::vireo_wstring PS_UNION_STR;
    extern const Support::vireo_wstring PS_UNIONALL_STR;
    extern const Support::vireo_wstring PS_CROSSJOIN_STR;
    extern const Support::vireo_wstring PS_FULLOUTERJOIN_STR;
    extern const Support::vireo_wstring PS_INNERJOIN_STR;
    extern const Support::vireo_wstring PS_LEFTOUTERJOIN_STR;
    extern const Support::vireo_wstring PS_ON_STR;
    extern const Support::vireo_wstring PS_OUTERJOINVT_STR;
    extern const Support::vireo_wstring PS_RIGHTOUTERJOIN_STR;

    // Escape letters and punctuation.
    extern const Support::vireo_wstring PS_DATELITERAL_STR;
    extern const Support::vireo_wstring PS_GUIDLITERAL_STR;
    extern const Support::vireo_wstring PS_TIMELITERAL_STR;
    extern const Support::vireo_wstring PS_TIMESTAMPLITERAL_STR;
    extern const Support::vireo_wstring PS_COMMA_STR;
    extern const Support::vireo_wstring PS_PARAMETER_STR;
    extern const Support::vireo_wstring PS_PERIOD_STR;
    extern const Support::vireo_wstring PS_LBRACE_STR;
    extern const Support::vireo_wstring PS_RBRACE_STR;
    extern const Support::vireo_wstring PS_LPAREN_STR;
    extern const Support::vireo_wstring PS_RPAREN_STR;
    extern const Support::vireo_wstring PS_SINGLEQUOTE_STR;
    extern const Support::vireo_wstring PS_TWO_SINGLEQUOTE_STR;
    extern const Support::vireo_wstring PS_DOUBLEQUOTE_STR;
    extern const Support::vireo_wstring PS_TWO_DOUBLEQUOTES_STR;
    extern const Support::vireo_wstring PS_SPACE_STR;

    // Conditional expressions.
    extern const Support::vireo_wstring PS_CASE_STR;
    extern const Support::vireo_wstring PS_END_STR;
    extern const Support::vireo_wstring PS_WHEN_STR;
    extern const Support::vireo_wstring PS_THEN_STR;
    extern const Support::vireo_wstring PS_NULLIF_STR;
    extern const Support::vireo_wstring PS_COALESCE_STR;

    // Set (aggregate) functions.
    extern const Support::vireo_wstring PS_COUNT_STR;
    extern const Support::vireo_wstring PS_AVG_STR;
    extern const Support::vireo_wstring PS_MIN_STR;
    extern const Support::vireo_wstring PS_MAX_STR;
    extern const Support::vireo_wstring PS_SUM_STR;
    extern const Support::vireo_wstring PS_STDDEV_STR;
    extern const Support::vireo_wstring PS_STDDEV_POP_STR;
    extern const Support::vireo_wstring PS_VARIANCE_STR;
    extern const Support::vireo_wstring PS_VARIANCE_POP_STR;
    extern const Support::vireo_wstring PS_CUSTOM_AGGR_STR;

    // Operators.
    extern const Support::vireo_wstring PS_AND_STR;
    extern const Support::vireo_wstring PS_OR_STR;
    extern const Support::vireo_wstring PS_CONCAT_STR;
    extern const Support::vireo_wstring PS_DIVIDE_STR;
    extern const Support::vireo_wstring PS_EQUALS_STR;
    extern const Support::vireo_wstring PS_GREATERTHAN_STR;
    extern const Support::vireo_wstring PS_GREATERTHANOREQUALS_STR;
    extern const Support::vireo_wstring PS_LESSTHAN_STR;
    extern const Support::vireo_wstring PS_LESSTHANOREQUALS_STR;
    extern const Support::vireo_wstring PS_MINUS_STR;
    extern const Support::vireo_wstring PS_MULTIPLY_STR;
    extern const Support::vireo_wstring PS_NOTEQUALS_STR;
    extern const Support::vireo_wstring PS_PLUS_STR;

    // Predicates, quantifiers, ordering and procedure calls.
    extern const Support::vireo_wstring PS_BETWEEN_STR;
    extern const Support::vireo_wstring PS_ESCAPE_STR;
    extern const Support::vireo_wstring PS_EXISTS_STR;
    extern const Support::vireo_wstring PS_IN_STR;
    extern const Support::vireo_wstring PS_IS_STR;
    extern const Support::vireo_wstring PS_LIKE_STR;
    extern const Support::vireo_wstring PS_NOT_STR;
    extern const Support::vireo_wstring PS_NOTNULL_STR;
    extern const Support::vireo_wstring PS_NULL_STR;
    extern const Support::vireo_wstring PS_ALL_STR;
    extern const Support::vireo_wstring PS_ANY_STR;
    extern const Support::vireo_wstring PS_ASC_STR;
    extern const Support::vireo_wstring PS_BREADTH_FIRST_STR;
    extern const Support::vireo_wstring PS_DEFAULT_STR;
    extern const Support::vireo_wstring PS_DEPTH_FIRST_STR;
    extern const Support::vireo_wstring PS_DESC_STR;
    extern const Support::vireo_wstring PS_DISTINCT_STR;
    extern const Support::vireo_wstring PS_EXCLUDE_STR;
    extern const Support::vireo_wstring PS_INCLUDE_STR;
    extern const Support::vireo_wstring PS_PRIMARY_KEY_STR;
    extern const Support::vireo_wstring PS_PROCEDURECALL_STR;
    extern const Support::vireo_wstring PS_RETURNVAL_STR;
    extern const Support::vireo_wstring PS_FN_STR;

    // Scalar-function names.
    extern const Support::vireo_wstring PS_SF_CAST_STR;
    extern const Support::vireo_wstring PS_SF_CAST_FORMAT_STR;
    extern const Support::vireo_wstring PS_SF_CONCAT_STR;
    extern const Support::vireo_wstring PS_SF_CONVERT_STR;
    extern const Support::vireo_wstring PS_SF_CURRENTDATE_STR;
    extern const Support::vireo_wstring PS_SF_CURRENTTIME_STR;
    extern const Support::vireo_wstring PS_SF_CURRENTTIMESTAMP_STR;
    extern const Support::vireo_wstring PS_SF_CURTIME_STR;
    extern const Support::vireo_wstring PS_SF_DAYNAME_STR;
    extern const Support::vireo_wstring PS_SF_DAYOFMONTH_STR;
    extern const Support::vireo_wstring PS_SF_DAYOFWEEK_STR;
    extern const Support::vireo_wstring PS_SF_DAYOFYEAR_STR;
    extern const Support::vireo_wstring PS_SF_EXTRACT_STR;
    extern const Support::vireo_wstring PS_SF_HOUR_STR;
    extern const Support::vireo_wstring PS_SF_LCASE_STR;
    extern const Support::vireo_wstring PS_SF_LENGTH_STR;
    extern const Support::vireo_wstring PS_SF_LOCATE_STR;
    extern const Support::vireo_wstring PS_SF_LOWER_STR;
    extern const Support::vireo_wstring PS_SF_MINUTE_STR;
    extern const Support::vireo_wstring PS_SF_MOD_STR;
    extern const Support::vireo_wstring PS_SF_MONTHNAME_STR;
    extern const Support::vireo_wstring PS_SF_NOW_STR;
    extern const Support::vireo_wstring PS_SF_QUARTER_STR;
    extern const Support::vireo_wstring PS_SF_SECOND_STR;
    extern const Support::vireo_wstring PS_SF_TRUNCATE_STR;
    extern const Support::vireo_wstring PS_SF_UCASE_STR;
    extern const Support::vireo_wstring PS_SF_UPPER_STR;
    extern const Support::vireo_wstring PS_SF_WEEK_STR;

    // Statement words.
    extern const Support::vireo_wstring PS_CREATEINDEX_STR;
    extern const Support::vireo_wstring PS_CREATETABLE_STR;
    extern const Support::vireo_wstring PS_CREATETABLEASSELECT_STR;
    extern const Support::vireo_wstring PS_CREATEVIEW_STR;
    extern const Support::vireo_wstring PS_DELETE_STR;
    extern const Support::vireo_wstring PS_DROPINDEX_STR;
    extern const Support::vireo_wstring PS_DROPTABLE_STR;
    extern const Support::vireo_wstring PS_DROPVIEW_STR;
    extern const Support::vireo_wstring PS_UNIQUE_STR;
    extern const Support::vireo_wstring PS_RETURN_STR;
    extern const Support::vireo_wstring PS_GRANT_STR;
    extern const Support::vireo_wstring PS_INSERT_STR;
    extern const Support::vireo_wstring PS_MERGE_STR;
    extern const Support::vireo_wstring PS_REVOKE_STR;
    extern const Support::vireo_wstring PS_SETCATALOG_STR;
    extern const Support::vireo_wstring PS_SETSCHEMA_STR;
    extern const Support::vireo_wstring PS_TABLEVALUELIST_STR;
    extern const Support::vireo_wstring PS_UPDATE_STR;
    extern const Support::vireo_wstring PS_ELSE_STR;
    extern const Support::vireo_wstring PS_IF_STR;
    extern const Support::vireo_wstring PS_PRIVILEGES_STR;
    extern const Support::vireo_wstring PS_EMPTY_STR;

    // Interval fields.
    extern const Support::vireo_wstring PS_YEAR_STR;
    extern const Support::vireo_wstring PS_MONTH_STR;
    extern const Support::vireo_wstring PS_DAY_STR;
    extern const Support::vireo_wstring PS_HOUR_STR;
    extern const Support::vireo_wstring PS_MINUTE_STR;
    extern const Support::vireo_wstring PS_SECOND_STR;
    extern const Support::vireo_wstring PS_TO_STR;

    // Data-type names.
    extern const Support::vireo_wstring PS_CHAR_STR;
    extern const Support::vireo_wstring PS_VARCHAR_STR;
    extern const Support::vireo_wstring PS_LONGVARCHAR_STR;
    extern const Support::vireo_wstring PS_WCHAR_STR;
    extern const Support::vireo_wstring PS_WVARCHAR_STR;
    extern const Support::vireo_wstring PS_WLONGVARCHAR_STR;
    extern const Support::vireo_wstring PS_BINARY_STR;
    extern const Support::vireo_wstring PS_VARBINARY_STR;
    extern const Support::vireo_wstring PS_LONGVARBINARY_STR;
    extern const Support::vireo_wstring PS_BIT_STR;
    extern const Support::vireo_wstring PS_DECIMAL_STR;
    extern const Support::vireo_wstring PS_FLOAT_STR;
    extern const Support::vireo_wstring PS_GUID_STR;
    extern const Support::vireo_wstring PS_BIGINT_STR;
    extern const Support::vireo_wstring PS_INTEGER_STR;
    extern const Support::vireo_wstring PS_REAL_STR;
    extern const Support::vireo_wstring PS_SMALLINT_STR;
    extern const Support::vireo_wstring PS_TINYINT_STR;
    extern const Support::vireo_wstring PS_DATE_STR;
    extern const Support::vireo_wstring PS_TIME_STR;
    extern const Support::vireo_wstring PS_TIMESTAMP_STR;
}
}

#endif
