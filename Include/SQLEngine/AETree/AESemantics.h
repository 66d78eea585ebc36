#ifndef VIREO_SQLENGINE_AESEMANTICS_H
#define VIREO_SQLENGINE_AESEMANTICS_H

#include "SQLEngine/Parser/PSParseNodeTypes.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEAggregate;
    class AEColumn;
    class AENode;
    class AEQueryScope;
    class AERelationalExpr;
    class AESort;
    class AEValueExpr;
    class AEValueList;
    class ISupportedConversions;
    class PSParseNode;

    // The predicate argument of ValidatePredicateOperands for the predicates
    // without rules of their own: one beyond the last parse-tree kind.
    const PSNonTerminalType AE_ANY_PREDICATE = static_cast<PSNonTerminalType>(177);

    // The rules of SQL that the tree builders and some nodes enforce while a
    // statement becomes an algebraic tree. A broken rule raises its SQL
    // error; a check changes nothing.
    class AESemantics
    {
    public:
        // Whether the expression holds an aggregate function or a sub-query.
        static bool FindSetFnsAndSubQueries(AEValueExpr* in_expr);

        // The one scope whose columns the expression references outside
        // sub-queries; null for none. Columns of two scopes give null, or
        // SQL error 68 with in_raiseOnMany.
        static Support::SharedPtr<AEQueryScope> FindUniqueQueryScope(AEValueExpr& in_expr, bool in_raiseOnMany);

        // The scope an aggregate of in_argument belongs to (null for none),
        // or the SQL error of the clause it may not stand in.
        static Support::SharedPtr<AEQueryScope> CheckAggrFnColRefs(AEValueExpr& in_argument,
                                                                    AEQueryScope& in_current);

        // 1 for an aggregate, -1 for a column of in_scope, 0 for neither; an
        // expression that mixes the two raises SQL error 74 naming the column.
        static vireo_int32 DetermineExprType(AENode& in_expr, AEQueryScope& in_scope, AEColumn*& out_column);

        // What an ORDER BY key may be; a select-list position is checked
        // against the list. The key is the caller's copy to substitute.
        static void CheckSortKey(AEValueList* in_selectList, Support::SharedPtr<AEValueExpr> in_key);

        // SQL error 25 for a long binary value.
        static void RejectLongVarBinInValExpr(AEValueExpr* in_expr);

        // SQL error 37 naming the clause for an identifier "?" in the list.
        static void RejectDynParamsInList(PSParseNode* in_list, const Support::vireo_wstring& in_clauseType);

        // SQL error 37 for a dynamic parameter as an aggregation-list item.
        static void CanDynParamInferType(const AEAggregate* in_node);

        // SQL error 78 for a sort key beyond the sorted operand's columns.
        static void ValidateSortNode(AESort* in_sort);

        // LIKE takes character operands (SQL error 23); no predicate takes
        // binary ones (SQL error 19).
        static void ValidatePredicateOperands(vireo_int16 in_leftType, vireo_int16 in_rightType,
                                              PSNonTerminalType in_predicate);

        // A sub-query used as a value yields one column (SQL error 69).
        static void RejectSQWithMultiExprs(AENode* in_sqNode);

        // The two sides of a set operation have as many columns (SQL error
        // 112) and each left type converts to the right one (SQL error 44).
        static void ValidateSetOpSelLists(ISupportedConversions& in_conversions, AERelationalExpr& in_left,
                                          AERelationalExpr& in_right, const Support::vireo_wstring& in_nonJoinType);
    };
}
}

#endif
