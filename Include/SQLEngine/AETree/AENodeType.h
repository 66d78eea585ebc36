#ifndef VIREO_SQLENGINE_AENODETYPE_H
#define VIREO_SQLENGINE_AENODETYPE_H

namespace Vireo
{
namespace SQLEngine
{
    // The kind of an AE node, one fixed value per concrete class. The ranges
    // are read as ranges: 0 to 10 boolean, 11 to 31 relational, 32 to 58
    // value, 59 to 67 auxiliary, 68 to 88 statements; 89 is a value of the
    // CASE abbreviations, which no range test takes for an operation.
    enum AENodeType
    {
        // Boolean nodes.
        AE_NT_BX_AND = 0, // AEAnd
        // 1 is no node's.
        AE_NT_BX_BOOLEANTRUE = 2, // AEBooleanTrue
        AE_NT_BX_COMPARISON = 3, // AEComparison
        AE_NT_BX_EXISTS = 4, // AEExistsPredicate
        AE_NT_BX_IN = 5, // AEInPredicate
        AE_NT_BX_LIKE = 6, // AELikePredicate
        AE_NT_BX_NOT = 7, // AENot
        AE_NT_BX_NULL = 8, // AENullPredicate
        AE_NT_BX_OR = 9, // AEOr
        AE_NT_BX_QUANTIFIEDCOMPARISON = 10, // AEQuantifiedComparison

        // Relational nodes.
        AE_NT_RX_AGGREGATE = 11, // AEAggregate
        AE_NT_RX_COMMON_TABLE_EXPR = 12, // AECommonTableExpr
        AE_NT_RX_COMMON_TABLE_EXPR_SCOPE = 13, // AECommonTableExprScope
        AE_NT_RX_CROSSJOIN = 14, // AECrossJoin
        AE_NT_RX_DISTINCT = 15, // AEDistinct
        AE_NT_RX_DUMMYTABLE = 16, // AEDummyTable
        AE_NT_RX_EXCEPT = 17, // AEExcept
        AE_NT_RX_INTERSECT = 18, // AEIntersect
        AE_NT_RX_JOIN = 19, // AEJoin
        AE_NT_RX_NATIVE = 20, // AENativeRelationalExpr
        AE_NT_RX_PIVOT = 21, // AEPivot
        AE_NT_RX_PROCEDURE = 22, // AEProcedure
        AE_NT_RX_PROJECT = 23, // AEProject
        AE_NT_RX_SELECT = 24, // AESelect
        AE_NT_RX_SUBQUERY = 25, // AESubQuery
        AE_NT_RX_TABLE = 26, // AETable
        AE_NT_RX_TABLECONSTRUCTOR = 27, // AETableConstructor
        AE_NT_RX_TOP = 28, // AETop
        AE_NT_RX_UNION = 29, // AEUnion
        AE_NT_RX_INSERTIONTABLE = 30, // AEInsertionTable
        AE_NT_RX_UNPIVOT = 31, // AEUnpivot

        // Value nodes.
        AE_NT_VX_ADD = 32, // AEAdd
        AE_NT_VX_AGGR_FN = 33, // AEAggrFunction
        AE_NT_VX_BOOLEANVALUE = 34, // AEBooleanValueExpr
        AE_NT_VX_CAST_FN = 35, // AECastFn
        AE_NT_VX_COLUMN = 36, // AEColumn
        AE_NT_VX_COUNTSTAR = 37, // AECountStarAggrFunction
        AE_NT_VX_CUSTOM_AGGR_FN = 38, // AECustomAggregateFn
        AE_NT_VX_CUSTOM_SCALAR_FN = 39, // AECustomScalarFn
        AE_NT_VX_DEFAULT = 40, // AEDefault
        AE_NT_VX_DIVIDE = 41, // AEDivide
        AE_NT_VX_INTERVALLITERAL = 42, // AEIntervalLiteral
        AE_NT_VX_LITERAL = 43, // AELiteral
        AE_NT_VX_MULTIPLY = 44, // AEMultiply
        AE_NT_VX_NATIVE = 45, // AENativeValueExpr
        AE_NT_VX_NEGATE = 46, // AENegate
        AE_NT_VX_NULL = 47, // AENull
        AE_NT_VX_PARAMETER = 48, // AEParameter
        AE_NT_VX_PROXYCOLUMN = 49, // AEProxyColumn
        AE_NT_VX_RENAME = 50, // AERename
        AE_NT_VX_SCALAR_FN = 51, // AEScalarFn
        AE_NT_VX_SEARCHEDCASE = 52, // AESearchedCase
        AE_NT_VX_SEARCHEDWHENCLAUSE = 53, // AESearchedWhenClause
        AE_NT_VX_SIMPLECASE = 54, // AESimpleCase
        AE_NT_VX_SIMPLEWHENCLAUSE = 55, // AESimpleWhenClause
        AE_NT_VX_SUBQUERY = 56, // AEValueSubQuery
        AE_NT_VX_SUBTRACT = 57, // AESubtract
        AE_NT_VALUELIST = 58, // AEValueList

        // Auxiliary nodes; 61 and 64 are the sorts, relational although their codes lie here.
        AE_NT_PIVOTCOLUMN = 59, // AEPivotColumn
        AE_NT_PIVOTCOLUMNLIST = 60, // AEPivotColumnList
        AE_NT_RX_SORT = 61, // AESort
        AE_NT_SETCLAUSE = 62, // AESetClause
        AE_NT_SETCLAUSELIST = 63, // AESetClauseList
        AE_NT_RX_TOPNSORT = 64, // AETopNSort
        AE_NT_UNPIVOTGROUPDEFINITION = 65, // AEUnpivotGroupDefinition
        AE_NT_UNPIVOTGROUPDEFINITIONLIST = 66, // AEUnpivotGroupDefinitionList
        AE_NT_WITHCLAUSE = 67, // AEWithClause

        // Statements.
        AE_NT_STMT_ALTERTABLE = 68, // AEAlterTable
        AE_NT_STMT_CREATEINDEX = 69, // AECreateIndex
        AE_NT_STMT_CREATETABLE = 70, // AECreateTable
        AE_NT_STMT_CREATETABLEASSELECT = 71, // AECreateTableAsSelect
        AE_NT_STMT_CREATEVIEW = 72, // AECreateView
        AE_NT_STMT_DROPINDEX = 73, // AEDropIndex
        AE_NT_STMT_DROPTABLE = 74, // AEDropTable
        AE_NT_STMT_DROPVIEW = 75, // AEDropView
        AE_NT_STMT_GRANT = 76, // AEGrant
        AE_NT_STMT_INSERT = 77, // AEInsert
        AE_NT_STMT_INSERTDEFAULTS = 78, // AEInsertDefaults
        AE_NT_STMT_MERGE = 79, // AEMerge
        AE_NT_STMT_MODIFIEDROWS = 80, // AEModifiedRows
        AE_NT_STMT_PROCEDURECALL = 81, // AEProcedureCall
        AE_NT_STMT_QUERY = 82, // AEQuery
        AE_NT_STMT_REVOKE = 83, // AERevoke
        AE_NT_STMT_SEARCHEDDELETE = 84, // AESearchedDelete
        AE_NT_STMT_SEARCHEDUPDATE = 85, // AESearchedUpdate
        AE_NT_STMT_SEARCHEDUPSERT = 86, // AESearchedUpsert
        AE_NT_STMT_SETCATALOG = 87, // AESetCatalog
        AE_NT_STMT_SETSCHEMA = 88, // AESetSchema

        // A value again.
        AE_NT_VX_CASESHAREDVALUE = 89, // AECaseSharedValue
    };
}
}

#endif
