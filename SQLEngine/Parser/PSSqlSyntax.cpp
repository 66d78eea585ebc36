#include "SQLEngine/Parser/PSSqlSyntax.h"

using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
    // Query words.
    const vireo_wstring PS_SELECT_STR(L"SELECT");
    const vireo_wstring PS_TOP_STR(L"TOP");
    const vireo_wstring PS_LIMIT_STR(L"LIMIT");
    const vireo_wstring PS_PERCENT_STR(L"PERCENT");
    const vireo_wstring PS_FROM_STR(L"FROM");
    const vireo_wstring PS_WHERE_STR(L"WHERE");
    const vireo_wstring PS_ORDERBY_STR(L"ORDER BY");
    const vireo_wstring PS_GROUPBY_STR(L"GROUP BY");
    const vireo_wstring PS_HAVING_STR(L"HAVING");
    const vireo_wstring PS_AS_STR(L"AS");
    const vireo_wstring PS_STAR_STR(L"*");
    const vireo_wstring PS_RECURSIVE_STR(L"RECURSIVE");
    const vireo_wstring PS_WITH_STR(L"WITH");
    const vireo_wstring PS_SEARCH_STR(L"SEARCH");
    const vireo_wstring PS_BY_STR(L"BY");
    const vireo_wstring PS_SET_STR(L"SET");
    const vireo_wstring PS_CYCLE_STR(L"CYCLE");
    const vireo_wstring PS_USING_STR(L"USING");

    // Set operations and joins.
    const vireo_wstring PS_EXCEPT_STR(L"EXCEPT");
    const vireo_wstring PS_EXCEPTALL_STR(L"EXCEPT ALL");
    const vireo_wstring PS_INTERSECT_STR(L"INTERSECT");
    const vireo_wstring PS_INTERSECTALL_STR(L"INTERSECT ALL");
    const vireo_wstring PS_UNION_STR(L"UNION");
    const vireo_wstring PS_UNIONALL_STR(L"UNION ALL");
    const vireo_wstring PS_CROSSJOIN_STR(L"CROSS JOIN");
    const vireo_wstring PS_FULLOUTERJOIN_STR(L"FULL OUTER JOIN");
    const vireo_wstring PS_INNERJOIN_STR(L"INNER JOIN");
    const vireo_wstring PS_LEFTOUTERJOIN_STR(L"LEFT OUTER JOIN");
    const vireo_wstring PS_ON_STR(L"ON");
    const vireo_wstring PS_OUTERJOINVT_STR(L"OJ");
    const vireo_wstring PS_RIGHTOUTERJOIN_STR(L"RIGHT OUTER JOIN");

    // Escape letters and punctuation.
    const vireo_wstring PS_DATELITERAL_STR(L"d");
    const vireo_wstring PS_GUIDLITERAL_STR(L"guid");
    const vireo_wstring PS_TIMELITERAL_STR(L"t");
    const vireo_wstring PS_TIMESTAMPLITERAL_STR(L"ts");
    const vireo_wstring PS_COMMA_STR(L",");
    const vireo_wstring PS_PARAMETER_STR(L"?");
    const vireo_wstring PS_PERIOD_STR(L".");
    const vireo_wstring PS_LBRACE_STR(L"{");
    const vireo_wstring PS_RBRACE_STR(L"}");
    const vireo_wstring PS_LPAREN_STR(L"(");
    const vireo_wstring PS_RPAREN_STR(L")");
    const vireo_wstring PS_SINGLEQUOTE_STR(L"'");
    const vireo_wstring PS_TWO_SINGLEQUOTE_STR(L"''");
    const vireo_wstring PS_DOUBLEQUOTE_STR(L"\"");
    const vireo_wstring PS_TWO_DOUBLEQUOTES_STR(L"\"\"");
    const vireo_wstring PS_SPACE_STR(L" ");

    // Conditional expressions.
    const vireo_wstring PS_CASE_STR(L"CASE");
    const vireo_wstring PS_END_STR(L"END");
    const vireo_wstring PS_WHEN_STR(L"WHEN");
    const vireo_wstring PS_THEN_STR(L"THEN");
    const vireo_wstring PS_NULLIF_STR(L"NULLIF");
    const vireo_wstring PS_COALESCE_STR(L"COALESCE");

    // Set (aggregate) functions.
    const vireo_wstring PS_COUNT_STR(L"COUNT");
    const vireo_wstring PS_AVG_STR(L"AVG");
    const vireo_wstring PS_MIN_STR(L"MIN");
    const vireo_wstring PS_MAX_STR(L"MAX");
    const vireo_wstring PS_SUM_STR(L"SUM");
    const vireo_wstring PS_STDDEV_STR(L"STDDEV");
    const vireo_wstring PS_STDDEV_POP_STR(L"STDDEV_POP");
    const vireo_wstring PS_VARIANCE_STR(L"VAR");
    const vireo_wstring PS_VARIANCE_POP_STR(L"VAR_POP");
    const vireo_wstring PS_CUSTOM_AGGR_STR(L"CUSTOM_AGGR");

    // Operators.
    const vireo_wstring PS_AND_STR(L"AND");
    const vireo_wstring PS_OR_STR(L"OR");
    const vireo_wstring PS_CONCAT_STR(L"+");
    const vireo_wstring PS_DIVIDE_STR(L"/");
    const vireo_wstring PS_EQUALS_STR(L"=");
    const vireo_wstring PS_GREATERTHAN_STR(L">");
    const vireo_wstring PS_GREATERTHANOREQUALS_STR(L">=");
    const vireo_wstring PS_LESSTHAN_STR(L"<");
    const vireo_wstring PS_LESSTHANOREQUALS_STR(L"<=");
    const vireo_wstring PS_MINUS_STR(L"-");
    const vireo_wstring PS_MULTIPLY_STR(L"*");
    const vireo_wstring PS_NOTEQUALS_STR(L"!=");
    const vireo_wstring PS_PLUS_STR(L"+");

    // Predicates, quantifiers, ordering and procedure calls.
    const vireo_wstring PS_BETWEEN_STR(L"BETWEEN");
    const vireo_wstring PS_ESCAPE_STR(L"ESCAPE");
    const vireo_wstring PS_EXISTS_STR(L"EXISTS");
    const vireo_wstring PS_IN_STR(L"IN");
    const vireo_wstring PS_IS_STR(L"IS");
    const vireo_wstring PS_LIKE_STR(L"LIKE");
    const vireo_wstring PS_NOT_STR(L"NOT");
    const vireo_wstring PS_NOTNULL_STR(L"NOT NULL");
    const vireo_wstring PS_NULL_STR(L"NULL");
    const vireo_wstring PS_ALL_STR(L"ALL");
    const vireo_wstring PS_ANY_STR(L"ANY");
    const vireo_wstring PS_ASC_STR(L"ASC");
    const vireo_wstring PS_BREADTH_FIRST_STR(L"BREADTH FIRST");
    const vireo_wstring PS_DEFAULT_STR(L"DEFAULT");
    const vireo_wstring PS_DEPTH_FIRST_STR(L"DEPTH FIRST");
    const vireo_wstring PS_DESC_STR(L"DESC");
    const vireo_wstring PS_DISTINCT_STR(L"DISTINCT");
    const vireo_wstring PS_EXCLUDE_STR(L"EXCLUDE");
    const vireo_wstring PS_INCLUDE_STR(L"INCLUDE");
    const vireo_wstring PS_PRIMARY_KEY_STR(L"PRIMARY KEY");
    const vireo_wstring PS_PROCEDURECALL_STR(L"CALL");
    const vireo_wstring PS_RETURNVAL_STR(L"? = ");
    const vireo_wstring PS_FN_STR(L"FN");

    // Scalar-function names.
    const vireo_wstring PS_SF_CAST_STR(L"CAST");
    const vireo_wstring PS_SF_CAST_FORMAT_STR(L"FORMAT");
    const vireo_wstring PS_SF_CONCAT_STR(L"CONCAT");
    const vireo_wstring PS_SF_CONVERT_STR(L"CONVERT");
    const vireo_wstring PS_SF_CURRENTDATE_STR(L"CURRENT_DATE");
    const vireo_wstring PS_SF_CURRENTTIME_STR(L"CURRENT_TIME");
    const vireo_wstring PS_SF_CURRENTTIMESTAMP_STR(L"CURRENT_TIMESTAMP");
    const vireo_wstring PS_SF_CURTIME_STR(L"CURTIME");
    const vireo_wstring PS_SF_DAYNAME_STR(L"DAYNAME");
    const vireo_wstring PS_SF_DAYOFMONTH_STR(L"DAYOFMONTH");
    const vireo_wstring PS_SF_DAYOFWEEK_STR(L"DAYOFWEEK");
    const vireo_wstring PS_SF_DAYOFYEAR_STR(L"DAYOFYEAR");
    const vireo_wstring PS_SF_EXTRACT_STR(L"EXTRACT");
    const vireo_wstring PS_SF_HOUR_STR(L"HOUR");
    const vireo_wstring PS_SF_LCASE_STR(L"LCASE");
    const vireo_wstring PS_SF_LENGTH_STR(L"LENGTH");
    const vireo_wstring PS_SF_LOCATE_STR(L"LOCATE");
    const vireo_wstring PS_SF_LOWER_STR(L"LOWER");
    const vireo_wstring PS_SF_MINUTE_STR(L"MINUTE");
    const vireo_wstring PS_SF_MOD_STR(L"MOD");
    const vireo_wstring PS_SF_MONTHNAME_STR(L"MONTHNAME");
    const vireo_wstring PS_SF_NOW_STR(L"NOW");
    const vireo_wstring PS_SF_QUARTER_STR(L"QUARTER");
    const vireo_wstring PS_SF_SECOND_STR(L"SECOND");
    const vireo_wstring PS_SF_TRUNCATE_STR(L"TRUNCATE");
    const vireo_wstring PS_SF_UCASE_STR(L"UCASE");
    const vireo_wstring PS_SF_UPPER_STR(L"UPPER");
    const vireo_wstring PS_SF_WEEK_STR(L"WEEK");

    // Statement words.
    const vireo_wstring PS_CREATEINDEX_STR(L"CREATE INDEX");
    const vireo_wstring PS_CREATETABLE_STR(L"CREATE TABLE");
    const vireo_wstring PS_CREATETABLEASSELECT_STR(L"CREATE TABLE AS SELECT");
    const vireo_wstring PS_CREATEVIEW_STR(L"CREATE VIEW");
    const vireo_wstring PS_DELETE_STR(L"DELETE");
    const vireo_wstring PS_DROPINDEX_STR(L"DROP INDEX");
    const vireo_wstring PS_DROPTABLE_STR(L"DROP TABLE");
    const vireo_wstring PS_DROPVIEW_STR(L"DROP VIEW");
    const vireo_wstring PS_UNIQUE_STR(L"UNIQUE");
    const vireo_wstring PS_RETURN_STR(L"RETURN");
    const vireo_wstring PS_GRANT_STR(L"GRANT");
    const vireo_wstring PS_INSERT_STR(L"INSERT");
    const vireo_wstring PS_MERGE_STR(L"MERGE");
    const vireo_wstring PS_REVOKE_STR(L"REVOKE");
    const vireo_wstring PS_SETCATALOG_STR(L"SET CATALOG");
    const vireo_wstring PS_SETSCHEMA_STR(L"SET SCHEMA");
    const vireo_wstring PS_TABLEVALUELIST_STR(L"VALUES");
    const vireo_wstring PS_UPDATE_STR(L"UPDATE");
    const vireo_wstring PS_ELSE_STR(L"ELSE");
    const vireo_wstring PS_IF_STR(L"IF");
    const vireo_wstring PS_PRIVILEGES_STR(L"ALL PRIVILEGES");
    const vireo_wstring PS_EMPTY_STR(L"");

    // Interval fields.
    const vireo_wstring PS_YEAR_STR(L"YEAR");
    const vireo_wstring PS_MONTH_STR(L"MONTH");
    const vireo_wstring PS_DAY_STR(L"DAY");
    const vireo_wstring PS_HOUR_STR(L"HOUR");
    const vireo_wstring PS_MINUTE_STR(L"MINUTE");
    const vireo_wstring PS_SECOND_STR(L"SECOND");
    const vireo_wstring PS_TO_STR(L"TO");

    // Data-type names.
    const vireo_wstring PS_CHAR_STR(L"char");
    const vireo_wstring PS_VARCHAR_STR(L"varchar");
    const vireo_wstring PS_LONGVARCHAR_STR(L"text");
    const vireo_wstring PS_WCHAR_STR(L"nchar");
    const vireo_wstring PS_WVARCHAR_STR(L"nvarchar");
    const vireo_wstring PS_WLONGVARCHAR_STR(L"ntext");
    const vireo_wstring PS_BINARY_STR(L"binary");
    const vireo_wstring PS_VARBINARY_STR(L"varbinary");
    const vireo_wstring PS_LONGVARBINARY_STR(L"image");
    const vireo_wstring PS_BIT_STR(L"bit");
    const vireo_wstring PS_DECIMAL_STR(L"decimal");
    const vireo_wstring PS_FLOAT_STR(L"float");
    const vireo_wstring PS_GUID_STR(L"guid");
    const vireo_wstring PS_BIGINT_STR(L"bigint");
    const vireo_wstring PS_INTEGER_STR(L"int");
    const vireo_wstring PS_REAL_STR(L"real");
    const vireo_wstring PS_SMALLINT_STR(L"smallint");
    const vireo_wstring PS_TINYINT_STR(L"tinyint");
    const vireo_wstring PS_DATE_STR(L"date");
    const vireo_wstring PS_TIME_STR(L"time");
    const vireo_wstring PS_TIMESTAMP_STR(L"timestamp");
}
}
