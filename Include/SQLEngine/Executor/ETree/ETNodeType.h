#ifndef VIREO_SQLENGINE_ETNODETYPE_H
#define VIREO_SQLENGINE_ETNODETYPE_H

#include "SQLEngine/SEDefs.h"

namespace Vireo
{
namespace SQLEngine
{
    // The node-type codes that execution-tree nodes report from GetNodeType.
    // The executor compares them where it must recognise a kind (72 for a base
    // table, 66 for a procedure relation, 32 for a NULL literal). Several
    // classes share a code: the three case nodes report 36 (37 and 38 are
    // reported by none) and both create-table statements 88.
    enum ETNodeType
    {
        ET_NT_AND = 1,
        ET_NT_BOOLEAN_TRUE = 3,
        ET_NT_CHAR_QUANTIFIED_COMPARISON = 4,
        ET_NT_COMPARISON = 5,
        ET_NT_EXISTS_PREDICATE = 6,
        ET_NT_IN_SQ_PREDICATE = 7,
        ET_NT_IN_VL_PREDICATE = 8,
        ET_NT_LIKE_PREDICATE = 9,
        ET_NT_NOT = 10,
        ET_NT_NULL_PREDICATE = 11,
        ET_NT_OR = 12,
        ET_NT_QUANTIFIED_COMPARISON = 13,
        ET_NT_ADD = 15,
        ET_NT_AGGREGATE_FN = 16,
        ET_NT_BOOLEAN_VALUE = 17,
        ET_NT_CACHED_VALUE_EXPR = 18,
        ET_NT_COLUMN_REF = 19,
        ET_NT_CONVERT = 20,
        ET_NT_COUNT_STAR_AGGR_FN = 21,
        ET_NT_DEFAULT = 22,
        ET_NT_DISTINCT_AGGREGATE_FN = 23,
        ET_NT_DIVIDE = 24,
        ET_NT_HASH_AGGR_FN_WRAPPER = 27,
        ET_NT_LITERAL = 28,
        ET_NT_MULTIPLY = 29,
        ET_NT_NATIVE_VALUE_EXPR = 30,
        ET_NT_UNARY_ARITHMETIC_EXPR = 31,
        ET_NT_NULL = 32,
        ET_NT_PARAMETER = 33,
        ET_NT_SCALAR_FN = 35,
        // ETSearchedCase, ETSearchedWhenClause and ETSimpleCase.
        ET_NT_CASE = 36,
        ET_NT_SIMPLE_WHEN_CLAUSE = 39,
        ET_NT_VALUE_SUBQUERY = 40,
        ET_NT_SUBTRACT = 41,
        ET_NT_UNPIVOT_GROUP_DEFINITION = 42,
        ET_NT_UNPIVOT_GROUP_DEFINITION_LIST = 43,
        ET_NT_VALUE_LIST = 44,
        ET_NT_AGGREGATION = 45,
        // The hash aggregation has a code of its own, though it is visited as
        // an aggregation.
        ET_NT_HASH_AGGREGATION = 47,
        ET_NT_RELATIONAL_CACHE = 48,
        ET_NT_CACHED_TABLE = 49,
        ET_NT_CONDITIONED_JOIN = 50,
        ET_NT_RELATIONAL_CONVERT = 51,
        ET_NT_CROSS_JOIN = 52,
        ET_NT_DISTINCT_MOVE = 53,
        ET_NT_DUMMY_TABLE = 54,
        ET_NT_FULL_OUTER_JOIN = 55,
        ET_NT_INDEX = 56,
        ET_NT_INDEXED_TABLE = 60,
        ET_NT_INNER_JOIN = 62,
        ET_NT_LEFT_OUTER_JOIN = 64,
        ET_NT_NATIVE_RELATIONAL_EXPR = 65,
        ET_NT_PROCEDURE = 66,
        ET_NT_PROJECT = 67,
        ET_NT_RIGHT_OUTER_JOIN = 68,
        ET_NT_SELECT = 69,
        ET_NT_SORT = 70,
        ET_NT_SUBQUERY = 71,
        ET_NT_TABLE = 72,
        ET_NT_TABLE_CONSTRUCTOR = 73,
        ET_NT_TOP = 74,
        ET_NT_UNION_ALL = 75,
        ET_NT_UNPIVOT = 77,
        ET_NT_BOOKMARK_SOURCE_INTERSECTION = 78,
        ET_NT_BOOKMARK_SOURCE_UNION = 79,
        ET_NT_CACHED_BOOKMARK_SOURCE = 80,
        ET_NT_HASH_AGGREGATE_FN = 81,
        ET_NT_INDEX_BOOKMARK_SOURCE = 82,
        ET_NT_SEEK_CONDITION_GENERATOR = 83,
        ET_NT_SET_CLAUSE = 84,
        ET_NT_SET_CLAUSE_LIST = 85,
        ET_NT_SORTED_BOOKMARK_SOURCE = 86,
        ET_NT_CREATE_INDEX_STATEMENT = 87,
        // ETCreateTableStatement and ETCreateTableAsSelectStatement.
        ET_NT_CREATE_TABLE_STATEMENT = 88,
        ET_NT_DROP_INDEX_STATEMENT = 89,
        ET_NT_DROP_TABLE_STATEMENT = 90,
        ET_NT_INSERT = 91,
        ET_NT_INSERT_MODIFIED_ROWS = 92,
        ET_NT_INSERT_DEFAULTS = 93,
        ET_NT_INSERT_DEFAULTS_MODIFIED_ROWS = 94,
        ET_NT_PROCEDURE_CALL = 95,
        ET_NT_QUERY = 96,
        ET_NT_SEARCHED_DELETE = 97,
        ET_NT_SEARCHED_DELETE_MODIFIED_ROWS = 98,
        ET_NT_SEARCHED_UPDATE = 99,
        ET_NT_SEARCHED_UPDATE_MODIFIED_ROWS = 100
    };

    // The code a binary arithmetic node reports for its operator: add 15,
    // subtract 41, multiply 29, divide 24. Any other operator value raises
    // SEInvalidArgumentException.
    ETNodeType GetBinaryArithmeticNodeType(SEArithmeticExprType in_operator);
}
}

#endif
