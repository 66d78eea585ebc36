/*
 * Fixes the numeric codes by which parse-tree nodes describe themselves. A node first answers a
 * PSDataType, and that answer tells which second code applies: a non-terminal type for inner
 * nodes, or a flag, literal or interval kind for certain leaves. Asking a node for a code its kind
 * lacks raises an error in PSParseNode, so the data type is tested first. The non-terminal types
 * take their values from their position in one macro list, while the other enumerations spell each
 * value out. Two of them are tied by arithmetic: an interval literal's kind is its interval data
 * type plus 11.
 */
#ifndef VIREO_SQLENGINE_PSPARSENODETYPES_H
#define VIREO_SQLENGINE_PSPARSENODETYPES_H

#include "Support/VireoTypes.h"

// The vocabulary of the parse tree. The enumerations have fixed 32-bit
// underlying types: the nodes store them in 32-bit fields, and a value outside
// a table's range reaches that table's check instead of being undefined.

// The non-terminal types in value order, without their PS_NT_ prefix: the one
// list from which the enumeration and its two name tables are made.
#define VIREO_PS_NONTERMINAL_TYPES(X) \
    X(ACTION_LIST) \
    X(ACTION_TYPE) \
    X(ADD_COLUMN_DEFINITION) \
    X(AGGR_EXPRESSION) \
    X(AGGR_EXPRESSION_LIST) \
    X(ALTER_TABLE_STATEMENT) \
    X(AND) \
    X(AVG) \
    X(BETWEEN) \
    X(BINARY_MINUS_SIGN) \
    X(BINARY_PLUS_SIGN) \
    X(CHECK_CONSTRAINT_DEFINITION) \
    X(COALESCE) \
    X(COALESCE_LIST) \
    X(COLUMN_ALIAS_LIST) \
    X(COLUMN_CONSTRAINT_DEFINITION) \
    X(COLUMN_DEFINITION) \
    X(COLUMN_DEFINITION_LIST) \
    X(COLUMN_NAME) \
    X(COLUMN_NAME_LIST) \
    X(COLUMN_REFERENCE) \
    X(COLUMN_REFERENCE_LIST) \
    X(CONCAT_SIGN) \
    X(CONSTRAINT_NAME) \
    X(COUNT) \
    X(CREATE_INDEX_STATEMENT) \
    X(CREATE_TABLE_STATEMENT) \
    X(CREATE_TABLE_AS_SELECT_STATEMENT) \
    X(CREATE_VIEW_STATEMENT) \
    X(CROSS_JOIN) \
    X(CUSTOM_AGGR) \
    X(DATA_TYPE) \
    X(DATA_TYPE_ATTRIBUTE_LIST) \
    X(DATE_LITERAL) \
    X(DEFAULT_OPTION_FLAG) \
    X(DELETE_STATEMENT_SEARCHED) \
    X(DERIVED_COLUMN) \
    X(DIVISION_SIGN) \
    X(DROP_BEHAVIOR) \
    X(DROP_INDEX_STATEMENT) \
    X(DROP_TABLE_STATEMENT) \
    X(DROP_VIEW_STATEMENT) \
    X(ELSE_CLAUSE) \
    X(EQUALS_OP) \
    X(EXCEPT) \
    X(EXCEPT_ALL) \
    X(EXISTS) \
    X(FULL_OUTER_JOIN) \
    X(FUNC) \
    X(GRANT_STATEMENT) \
    X(GRANTEE) \
    X(GRANTEE_LIST) \
    X(GREATER_THAN_OP) \
    X(GREATER_THAN_OR_EQUALS_OP) \
    X(GROUP_BY) \
    X(GROUPBY_EXPRESSION_LIST) \
    X(GROUP_DEF) \
    X(GROUP_DEF_LIST) \
    X(GUID_LITERAL) \
    X(HAVING) \
    X(IF) \
    X(IN) \
    X(INCLUDE_NULLS) \
    X(INNER_JOIN) \
    X(INSERT_ACTION) \
    X(INSERT_LIST) \
    X(INSERT_STATEMENT) \
    X(INTERSECT) \
    X(INTERSECT_ALL) \
    X(INTERVAL_SECONDS_PRECISION) \
    X(IS_OR_IS_NOT) \
    X(LEFT_OUTER_JOIN) \
    X(LESS_THAN_OP) \
    X(LESS_THAN_OR_EQUALS_OP) \
    X(LIKE) \
    X(LIMIT) \
    X(LIMIT_SKIP) \
    X(MAX) \
    X(MEASURE_COLUMN_LIST) \
    X(MERGE_OPERATION_SPECIFICATION) \
    X(MERGE_STATEMENT) \
    X(MERGE_WHEN_MATCHED_CLAUSE) \
    X(MERGE_WHEN_NOT_MATCHED_CLAUSE) \
    X(MIN) \
    X(MULTIPLICATION_SIGN) \
    X(NATIVE_QUERY) \
    X(NATIVE_VALUE) \
    X(NOT) \
    X(NOT_EQUALS_OP) \
    X(NOT_NULL) \
    X(NULL) \
    X(NULLIF) \
    X(OR) \
    X(ORDER_BY) \
    X(ORDER_COLUMN) \
    X(ORDER_COLUMN_LIST) \
    X(ORDERING_SPECIFICATION_OPT) \
    X(OUTER_JOIN_VT) \
    X(PARAMETER) \
    X(PARAMETER_LIST) \
    X(PASSING_CLAUSE_DEFINITION) \
    X(PASSING_CLAUSE_LIST) \
    X(PIVOT_COLUMN) \
    X(PIVOT_COLUMN_LIST) \
    X(PIVOT_CLAUSE) \
    X(PRIVILEGES) \
    X(PROCEDURE) \
    X(PROCEDURE_CALL) \
    X(PROCEDURE_NAME) \
    X(QUANTIFIED_COMPARISON_PREDICATE) \
    X(QUANTIFIER) \
    X(REFERENCES_ACTION) \
    X(REFERENCES_SPECIFICATION) \
    X(REFERENTIAL_CONSTRAINT_DEFINITION) \
    X(RETURN_ESCAPE) \
    X(RETURNING_CLAUSE) \
    X(REVOKE_STATEMENT) \
    X(RIGHT_OUTER_JOIN) \
    X(ROW_VALUE_LIST) \
    X(SCALAR_OR_AGGR_FN) \
    X(SCHEMA_NAME) \
    X(SEARCHED_CASE) \
    X(SEARCHED_WHEN_CLAUSE) \
    X(SEARCHED_WHEN_CLAUSE_LIST) \
    X(SELECT_LIMIT) \
    X(SELECT_LIMIT_SKIP) \
    X(SELECT_LIST) \
    X(SELECT_STATEMENT) \
    X(SET_CATALOG) \
    X(SET_CLAUSE_LIST) \
    X(SET_SCHEMA) \
    X(SET_QUANTIFIER) \
    X(SIMPLE_CASE) \
    X(SIMPLE_WHEN_CLAUSE) \
    X(SIMPLE_WHEN_CLAUSE_LIST) \
    X(SORT_SPECIFICATION) \
    X(SORT_SPECIFICATION_LIST) \
    X(SORTED_SELECT_STATEMENT) \
    X(STDDEV) \
    X(STDDEV_POP) \
    X(SUM) \
    X(TABLE_CONSTRAINT_DEFINITION) \
    X(TABLE_CONSTRAINT_DEFINITION_LIST) \
    X(TABLE_NAME) \
    X(TABLE_REFERENCE) \
    X(TABLE_REFERENCE_LIST) \
    X(TABLE_VALUE_LIST) \
    X(TIME_LITERAL) \
    X(TIMESTAMP_LITERAL) \
    X(TOP_LEVEL_SELECT_STATEMENT) \
    X(TOP_PERCENT_OPT) \
    X(UNARY_MINUS_SIGN) \
    X(UNARY_PLUS_SIGN) \
    X(UNION) \
    X(UNION_ALL) \
    X(UNIQUE) \
    X(UNIQUE_SPECIFICATION) \
    X(UPDATE_ACTION) \
    X(UPDATE_SOURCE) \
    X(UPDATE_STATEMENT_SEARCHED) \
    X(UPSERT_STATEMENT_SEARCHED) \
    X(UNPIVOT_COLUMN_LIST) \
    X(UNPIVOT_CLAUSE) \
    X(VALUE) \
    X(VALUE_LIST) \
    X(VAR) \
    X(VAR_POP) \
    X(VS_PRED_LIST) \
    X(WHERE_CLAUSE) \
    X(WITH_CLAUSE_TYPE) \
    X(QUERY_SPEC_WITH_WITH_CLAUSE) \
    X(WITH_CLAUSE_LIST) \
    X(COMMON_TABLE_EXPRESSION) \
    X(SEARCH_OR_CYCLE_CLAUSE) \
    X(SEARCH_CLAUSE_TYPE) \
    X(SEARCH_CLAUSE) \
    X(CYCLE_CLAUSE)

namespace Vireo
{
namespace SQLEngine
{
    // The kind of a node, the answer of PSParseNode::GetDataType.
    enum PSDataType : vireo_int32
    {
        // Shared by inner nodes whatever they represent, so telling a SELECT list from a WHERE
        // clause takes GetNonTerminalType as well.
        PS_DT_PARENT = 0,
        PS_DT_IDENTIFIER = 1,
        // A real node in the place of an omitted optional part, not a null pointer. AddChildren
        // skips such nodes when it copies children across. The SQL word NULL has separate codes:
        // PS_NT_NULL, PS_FLAG_NULL and PS_LITERAL_NULL.
        PS_DT_NULL = 2,
        PS_DT_FLAG = 3,
        PS_DT_SCALARORAGGRFN = 4,
        PS_DT_LITERAL = 5,
        PS_DT_PARAMETER = 6,
        // Differs from PS_DT_LITERAL although both kinds of node describe themselves with
        // PSLiteralType; code that handles literals of both sorts must test for both values.
        PS_DT_INTERVAL_LITERAL = 7,
        // An INTERVAL type rather than a value of that type, so its detail is a
        // PSIntervalDataType, numbered from 0, and not a PSLiteralType.
        PS_DT_INTERVAL_DATATYPE = 8
    };

    // The type of an inner node: 0 to 176. PS_NT_INVALID is no node's type.
    enum PSNonTerminalType : vireo_int32
    {
// Pasting with ## keeps the argument from being macro-expanded first, so the entry NULL gives
// PS_NT_NULL even though NULL is itself a standard macro. Passing the name through another macro
// before pasting would lose that.
#define VIREO_PS_NONTERMINAL_ENUMERATOR(name) PS_NT_##name,
        // Entries carry no explicit values, so they count up from 0: ACTION_LIST is 0 and AND, the
        // seventh, is 6. Inserting or moving an entry renumbers those after it.
        // PS_NT_COUNT_OF_TYPES is computed from CYCLE_CLAUSE by name, so an entry appended behind
        // that one is not counted until the constant names the new last entry.
        VIREO_PS_NONTERMINAL_TYPES(VIREO_PS_NONTERMINAL_ENUMERATOR)
#undef VIREO_PS_NONTERMINAL_ENUMERATOR
        PS_NT_INVALID = -1
    };

    // The number of valid non-terminal types, the length of their name tables.
    const vireo_int32 PS_NT_COUNT_OF_TYPES = PS_NT_CYCLE_CLAUSE + 1;

    // The keyword a flag node stands for; 20 and 27 are unassigned.
    enum PSFlagValue : vireo_int32
    {
        // Zero is a real flag here, so a zeroed field reads as ALL and not as "no flag".
        PS_FLAG_ALL = 0,
        PS_FLAG_ALL_PRIVILEGES = 1,
        PS_FLAG_AND = 2,
        PS_FLAG_ANY = 3,
        PS_FLAG_AS = 4,
        PS_FLAG_ASC = 5,
        PS_FLAG_BREADTH_FIRST = 6,
        PS_FLAG_CASCADE = 7,
        PS_FLAG_DEFAULT = 8,
        PS_FLAG_DELETE = 9,
        PS_FLAG_DEPTH_FIRST = 10,
        PS_FLAG_DESC = 11,
        PS_FLAG_DISTINCT = 12,
        PS_FLAG_EXCLUDE = 13,
        PS_FLAG_IS = 14,
        PS_FLAG_INCLUDE = 15,
        PS_FLAG_NOT = 16,
        // One flag for the two words together, not a combination of PS_FLAG_NOT (16) and
        // PS_FLAG_NULL (18); the values are not bit masks.
        PS_FLAG_NOT_NULL = 17,
        PS_FLAG_NULL = 18,
        PS_FLAG_OR = 19,
        // The explicit value steps over 20. A table indexed by flag needs 32 slots, 0 to 31, with
        // the unassigned ones accounted for.
        PS_FLAG_PRIMARY_KEY = 21,
        PS_FLAG_RETURN_VALUE = 22,
        PS_FLAG_PUBLIC = 23,
        PS_FLAG_RECURSIVE = 24,
        PS_FLAG_RESTRICT = 25,
        PS_FLAG_SELECT = 26,
        PS_FLAG_STAR = 28,
        PS_FLAG_UNIQUE = 29,
        PS_FLAG_USAGE = 30,
        PS_FLAG_USER = 31,
    };

    // The kind of a literal or an interval literal. The thirteen interval
    // kinds run in the order of PSIntervalDataType, 11 higher.
    enum PSLiteralType : vireo_int32
    {
        PS_LITERAL_APPROXNUM = 0,
        PS_LITERAL_BINARY = 1,
        PS_LITERAL_CHARSTR = 2,
        PS_LITERAL_DATATYPE = 3,
        PS_LITERAL_DATE = 4,
        PS_LITERAL_DECIMAL = 5,
        PS_LITERAL_FORMAT = 6,
        PS_LITERAL_GUID = 7,
        PS_LITERAL_TIME = 8,
        PS_LITERAL_TIMESTAMP = 9,
        PS_LITERAL_USINT = 10,
        // Start of the interval block. Subtracting 11 gives the PSIntervalDataType: DAY_TO_SECOND
        // is 17 here and 17 - 11 = 6 there.
        PS_LITERAL_INTERVAL_YEAR = 11,
        PS_LITERAL_INTERVAL_YEAR_TO_MONTH = 12,
        PS_LITERAL_INTERVAL_MONTH = 13,
        PS_LITERAL_INTERVAL_DAY = 14,
        PS_LITERAL_INTERVAL_DAY_TO_HOUR = 15,
        PS_LITERAL_INTERVAL_DAY_TO_MINUTE = 16,
        PS_LITERAL_INTERVAL_DAY_TO_SECOND = 17,
        PS_LITERAL_INTERVAL_HOUR = 18,
        PS_LITERAL_INTERVAL_HOUR_TO_MINUTE = 19,
        PS_LITERAL_INTERVAL_HOUR_TO_SECOND = 20,
        PS_LITERAL_INTERVAL_MINUTE = 21,
        PS_LITERAL_INTERVAL_MINUTE_TO_SECOND = 22,
        PS_LITERAL_INTERVAL_SECOND = 23,
        // Lies just past the interval block, so a range test for interval kinds must end at 23; 24
        // - 11 = 13 is no PSIntervalDataType.
        PS_LITERAL_NULL = 24,
    };

    // The kind of an INTERVAL data type.
    enum PSIntervalDataType : vireo_int32
    {
        PS_INTERVAL_YEAR = 0,
        PS_INTERVAL_YEAR_TO_MONTH = 1,
        PS_INTERVAL_MONTH = 2,
        // The day-time intervals begin here; 0 to 2 are the year-month ones, a separate class in
        // SQL. In PSLiteralType the same boundary falls at 14.
        PS_INTERVAL_DAY = 3,
        PS_INTERVAL_DAY_TO_HOUR = 4,
        PS_INTERVAL_DAY_TO_MINUTE = 5,
        PS_INTERVAL_DAY_TO_SECOND = 6,
        PS_INTERVAL_HOUR = 7,
        PS_INTERVAL_HOUR_TO_MINUTE = 8,
        PS_INTERVAL_HOUR_TO_SECOND = 9,
        PS_INTERVAL_MINUTE = 10,
        PS_INTERVAL_MINUTE_TO_SECOND = 11,
        // The highest kind, matching literal kind 23. A further kind numbered 13 would map to 24,
        // which PS_LITERAL_NULL already holds, so extending this enumeration means renumbering
        // there too.
        PS_INTERVAL_SECOND = 12
    };
}
}

#endif
