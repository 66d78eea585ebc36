#ifndef VIREO_SQLENGINE_AETREEMANIPULATOR_H
#define VIREO_SQLENGINE_AETREEMANIPULATOR_H

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AECommonTableExpr;
    class AENamedRelationalExpr;
    class AENode;
    class AEPivot;
    class AEQueryScope;
    class AERelationalExpr;
    class AESelect;
    class AESubQuery;
    class AEValueExpr;
    class RURExtOperationHandlerFactory;
    class RURExtPassdownInformation;

    // Rewrites of an algebraic tree in place; no instances, no state. A node
    // is found in its parent by identity (the value-list slot of
    // ReplaceValueExpr excepted); a node replaced in its parent is destroyed.
    // The relational rewrites check the parent's kind before they take any
    // operand, so that a refusal leaves the tree as it was.
    class AETreeManipulator
    {
    public:
        // Binds every proxy column registered with in_queryScope to
        // in_relExpr; their column numbers stay. A proxy of another scope or
        // without a column number fails the assertion before any is bound.
        static void UpdateProxyColumns(AERelationalExpr& in_relExpr, AEQueryScope& in_queryScope);

        // Replaces a PIVOT that the store does not take by a sub-query of
        // its correlation name over an aggregation of its operand, grouped
        // by the PIVOT's grouping columns, with one aggregate per measure
        // column over CASE WHEN <FOR columns = the IN entry's values> THEN
        // <argument> END, in the PIVOT's column order. References to the
        // PIVOT's columns read the sub-query's afterwards, and the sub-query
        // is then offered through the pass-down walk over in_factory (null:
        // nothing is offered), whose replacement takes its place. in_pivot
        // is destroyed. The grouping and the aggregates go into a scope of
        // their own below the PIVOT's, which every copy of the PIVOT shares
        // and which is therefore only read. An aggregate without argument
        // (COUNT(*)) raises SEInvalidArgumentException before anything has
        // changed.
        static void ConvertPivotToAggregate(AEPivot& in_pivot, RURExtOperationHandlerFactory* in_factory);

        // Puts in_replacement in the slot of in_replace, which is destroyed.
        // A parent without a boolean slot of that kind raises
        // SEInvalidArgumentException.
        static void FindAndReplaceFilter(AEBooleanExpr* in_replace, Support::AutoPtr<AEBooleanExpr> in_replacement);

        // Puts a new NOT over in_toNegate in its slot; the parents are those
        // of FindAndReplaceFilter except a boolean used as a value.
        static void AddNotAbove(AEBooleanExpr* in_toNegate);

        // Puts in_toReplaceWith in the slot of in_toReplace and hands back
        // what was taken out, still alive. In a value list the first element
        // equivalent to in_toReplace is exchanged; elsewhere the slot is the
        // one holding in_toReplace. A parent without such a slot raises
        // SEInvalidOperationException naming "ReplaceValueExpr" before
        // anything changes.
        static Support::SharedPtr<AEValueExpr> ReplaceValueExpr(AEValueExpr* in_toReplace,
                                                                Support::AutoPtr<AEValueExpr> in_toReplaceWith);

        // Moves one filter (a conjunct, or a whole condition) to in_position
        // and marks it optimized: merged into a selection's or inner join's
        // condition, or in a new selection next to the position. A filter
        // under an OR or a NOT, or an insertion under a parent the rule does
        // not accept, raises SEInvalidArgumentException before the filter
        // is detached; a position of another kind leaves everything as it is.
        static void PushDownFilter(RURExtPassdownInformation* in_pdInfo, AEBooleanExpr* in_filter,
                                   AERelationalExpr* in_position);

        // The filter detached from its parent in_extractPos, which is left
        // valid: an AND collapses onto its other operand, a selection or
        // join keeps an optimized TRUE. Empty for an OR or NOT parent.
        static Support::AutoPtr<AEBooleanExpr> CleanUpAtFilterRemoval(AENode* in_extractPos, AEBooleanExpr* in_filter);

        // Destroys a selection, its operand taking its place under a unary
        // relational, join or set-operation parent; another parent raises
        // SEInvalidArgumentException.
        static void RemoveSelectNode(AESelect* in_selectRef);

        // Replaces a selection over a cross join by an inner join of the
        // cross join's operands on the selection's condition.
        static void ConvertCrossJoinToJoin(AESelect& in_select);

        // Replaces a join whose condition is TRUE by a cross join of its
        // operands; in_join names the join in the tree and is left empty
        // without deleting anything. Another condition raises
        // SEInvalidOperationException naming "ConvertJoinToCrossJoin".
        static void ConvertJoinToCrossJoin(Support::AutoPtr<AERelationalExpr> in_join);

        // Puts in_newExpr in the place of in_node under its relational
        // parent (a unary one, a WITH scope's query, or either operand of a
        // binary one) and destroys in_node. A parent that is no relational
        // expression raises SEInvalidOperationException, one of another
        // kind SEInvalidArgumentException, before anything changes.
        static void ReplaceNodeWithExpression(Support::AutoPtr<AERelationalExpr> in_newExpr, AERelationalExpr* in_node);

        // Puts in_replacement where the sub-query stands under its EXISTS,
        // IN or quantified comparison and hands the sub-query back.
        static Support::AutoPtr<AERelationalExpr> ReplaceSubQueryNode(AESubQuery* in_subQuery,
                                                                      Support::AutoPtr<AERelationalExpr> in_replacement);

        // A new, independent copy of the definition the reference names.
        static Support::AutoPtr<AENamedRelationalExpr> ExpandCommonTableExpressionReference(
            AECommonTableExpr& in_cteRef);

    private:
        AETreeManipulator() = delete;
    };
}
}

#endif
