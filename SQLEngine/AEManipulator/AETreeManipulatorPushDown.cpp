/*
 * Moves a filter from where it stands to a given relational node, so that rows are dropped
 * earlier. The kind of that node decides: a selection or an inner join takes the filter into its
 * own condition, while for tables, cross joins, outer joins and sub-queries the filter goes
 * between the node and its parent, or into a parent selection. The placement is worked out before
 * the filter is detached, so an unsuitable parent is refused with the tree intact. Detaching goes
 * through AENodeExtractor, which leaves TRUE or the remaining conjunct behind. Handled filters
 * carry the optimized mark, even when they stay where they are.
 */
#include "SQLEngine/AEManipulator/AETreeManipulator.h"

#include <utility>

#include "SQLEngine/AEManipulator/AENodeExtractor.h"
#include "SQLEngine/AEManipulator/AETreeSearcher.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/RURExt/RURExtPassdownInformation.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using Vireo::Support::AutoPtr;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const PUSHDOWN_SOURCE = "AEManipulator/AETreeManipulator";

    // Where a detached filter goes, relative to the position's parent.
    enum FilterPlacement
    {
        // A new selection between the parent (unary) and its operand.
        PLACE_BELOW_UNARY,
        // A new selection between the parent (binary) and the position.
        PLACE_BELOW_BINARY,
        // A new selection over the query of a WITH scope.
        PLACE_BELOW_SCOPE,
        // A new selection under the query statement.
        PLACE_BELOW_QUERY,
        // Merged into the parent selection's condition.
        PLACE_MERGE_SELECT
    };

    // What a position accepts as its parent, by the rule of its kind.
    enum PositionKind
    {
        POSITION_TABLE,
        // Inner joins have no kind in this list, because they take the filter into their own
        // condition and need no placement.
        POSITION_OUTER_JOIN,
        POSITION_CROSS_JOIN,
        POSITION_SUB_QUERY
    };

    // The placement for a parent of the position, or
    // SEInvalidArgumentException before anything is detached.
    FilterPlacement PlacementUnder(PositionKind in_position, AENode* in_parent)
    {
        const AENodeType type = in_parent->GetNodeType();
        switch (type)
        {
            case AE_NT_RX_AGGREGATE:
            case AE_NT_RX_DISTINCT:
            case AE_NT_RX_PROJECT:
                return PLACE_BELOW_UNARY;
            case AE_NT_RX_COMMON_TABLE_EXPR_SCOPE:
                return PLACE_BELOW_SCOPE;
            case AE_NT_RX_CROSSJOIN:
            case AE_NT_RX_JOIN:
                return PLACE_BELOW_BINARY;
            case AE_NT_RX_SELECT:
                // A filter above an outer join or a sub-query gets a
                // selection of its own rather than the parent's condition.
                return ((POSITION_OUTER_JOIN == in_position) || (POSITION_SUB_QUERY == in_position))
                           ? PLACE_BELOW_UNARY
                           : PLACE_MERGE_SELECT;
            // Only a cross join may be the direct operand of the statement here. The other kinds
            // leave the switch and, as a statement is no relational node, end in the exception.
            case AE_NT_STMT_QUERY:
                if (POSITION_CROSS_JOIN == in_position)
                {
                    return PLACE_BELOW_QUERY;
                }
                break;
            default:
                break;
        }
        if ((POSITION_OUTER_JOIN == in_position) && in_parent->IsRelationalExpr())
        {
            AERelationalExpr* parent = in_parent->GetAsRelationalExpr();
            if (parent->IsUnaryRelationalExpr())
            {
                return PLACE_BELOW_UNARY;
            }
            if (parent->IsBinaryRelationalExpr())
            {
                return PLACE_BELOW_BINARY;
            }
        }
        SE_THROW_INVALID_ARG(PUSHDOWN_SOURCE);
    }

    // The filter out of its place, owned and marked optimized.
    AutoPtr<AEBooleanExpr> ProcessFilter(AEBooleanExpr* in_filter)
    {
        VIREO_ASSERT(in_filter);
        AutoPtr<AEBooleanExpr> filter;
        if (nullptr == in_filter->GetParent())
        {
            // A filter without a parent is not part of a tree, so ownership is taken over
            // directly. No other handle may own it at that moment.
            filter.Reset(in_filter);
        }
        else
        {
            filter = AETreeManipulator::CleanUpAtFilterRemoval(in_filter->GetParent(), in_filter);
        }
        // Extraction yields null under an OR or a NOT. PushDownFilter refuses those parents
        // beforehand, so null here means that the rule was bypassed.
        VIREO_ASSERT(!filter.IsNull());
        filter->SetHasBeenOptimized(true);
        return filter;
    }

    // Puts the new filter in front of the existing condition: b pushed to a selection on a gives b
    // AND a. A TRUE condition is replaced instead, so no AND with a constant builds up.
    void PushToSelect(AutoPtr<AEBooleanExpr> in_filter, AERelationalExpr* in_select)
    {
        VIREO_ASSERT(!in_filter.IsNull());
        VIREO_ASSERT(in_select);
        if (AE_NT_RX_SELECT != in_select->GetNodeType())
        {
            SE_THROW_INVALID_OPR("PushToSelect", PUSHDOWN_SOURCE);
        }
        AESelect* select = in_select->GetAsSelect();
        // The condition is taken after the filter was detached. If the filter was this selection's
        // whole condition, TRUE stands here by now and the filter simply returns to its place;
        // from a AND b, pushing b leaves a and gives b AND a.
        AutoPtr<AEBooleanExpr> old = select->TakeSelectCond();
        if (AE_NT_BX_BOOLEANTRUE == old->GetNodeType())
        {
            select->SetSelectCond(std::move(in_filter));
            return;
        }
        select->SetSelectCond(AutoPtr<AEBooleanExpr>(new AEAnd(std::move(in_filter), std::move(old))));
    }

    // Takes ownership of both parts and returns the selection without a parent; the caller has to
    // put it into the slot it emptied.
    AutoPtr<AERelationalExpr> NewSelect(AutoPtr<AERelationalExpr> in_operand, AutoPtr<AEBooleanExpr> in_filter)
    {
        if (in_filter.IsNull())
        {
            SE_THROW_INVALID_ARG(PUSHDOWN_SOURCE);
        }
        return AutoPtr<AERelationalExpr>(new AESelect(std::move(in_operand), std::move(in_filter)));
    }

    // PROJECT over T with filter p becomes PROJECT over a selection on p over T. The parent may
    // itself be a selection, which then keeps its own condition above the new one.
    void InsertSelectInUnaryRelExpr(AENode* in_node, AutoPtr<AEBooleanExpr> in_filter)
    {
        VIREO_ASSERT(in_node);
        AEUnaryRelationalExpr* node = in_node->GetAsRelationalExpr()->GetAsUnaryRelationalExpr();
        AutoPtr<AERelationalExpr> operand = node->TakeOperand();
        node->SetOperand(NewSelect(std::move(operand), std::move(in_filter)));
    }

    // in_compareNode tells which side gets the selection: for a join of T and S and a filter for
    // T, only T is wrapped. Any node that is not the left operand is treated as the right one.
    void InsertSelectInBinaryRelExpr(AENode* in_node, AERelationalExpr* in_compareNode, AutoPtr<AEBooleanExpr> in_filter)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(in_compareNode);
        // Checked before the filter is marked, and before the parent loses an operand.
        if (in_filter.IsNull())
        {
            SE_THROW_INVALID_ARG(PUSHDOWN_SOURCE);
        }
        in_filter->SetHasBeenOptimized(true);
        AEBinaryRelationalExpr* node = in_node->GetAsRelationalExpr()->GetAsBinaryRelationalExpr();
        if (node->GetLeftOperand() == in_compareNode)
        {
            AutoPtr<AERelationalExpr> left = node->TakeLeftOperand();
            node->SetLeftOperand(NewSelect(std::move(left), std::move(in_filter)));
            return;
        }
        AutoPtr<AERelationalExpr> right = node->TakeRightOperand();
        node->SetRightOperand(NewSelect(std::move(right), std::move(in_filter)));
    }

    void InsertSelectInCommonTableExprScope(AENode* in_scope, AutoPtr<AEBooleanExpr> in_filter)
    {
        // A plain cast suffices because PlacementUnder chooses this placement for that node type
        // alone. The query of the scope is its right operand.
        AECommonTableExprScope* scope = static_cast<AECommonTableExprScope*>(in_scope);
        AutoPtr<AERelationalExpr> query = scope->TakeRightOperand();
        scope->SetRightOperand(NewSelect(std::move(query), std::move(in_filter)));
    }

    void InsertSelectInQueryStatement(AENode* in_node, AutoPtr<AEBooleanExpr> in_filter)
    {
        VIREO_ASSERT(in_node && (AE_NT_STMT_QUERY == in_node->GetNodeType()));
        AEQuery* query = in_node->GetAsStatement()->GetAsQuery();
        AutoPtr<AEQueryOperation> operand = query->TakeOperand();
        // Must hold before the handle is emptied in the next statement: from there until the new
        // handle is built, nothing owns the operation.
        VIREO_ASSERT(operand->IsRelationalExpr());
        AutoPtr<AERelationalExpr> relation(operand.Relinquish()->GetAsRelationalExpr());
        query->SetOperand(AutoPtr<AEQueryOperation>(NewSelect(std::move(relation), std::move(in_filter)).Relinquish()));
    }

    // Detaches the filter and puts it where in_placement says, next to
    // in_position under in_parent.
    void PlaceFilter(FilterPlacement in_placement, AENode* in_parent, AERelationalExpr* in_position,
                     AEBooleanExpr* in_filter)
    {
        // Detaching changes conditions only, so in_parent and in_position stay valid. When
        // in_parent is the selection that held the filter, it now has TRUE or the remaining
        // conjunct as its condition.
        AutoPtr<AEBooleanExpr> filter = ProcessFilter(in_filter);
        // There is no default branch, so a new placement needs a case here; otherwise the detached
        // filter would be destroyed at the end of the function.
        switch (in_placement)
        {
            case PLACE_BELOW_UNARY:
                InsertSelectInUnaryRelExpr(in_parent, std::move(filter));
                return;
            case PLACE_BELOW_BINARY:
                InsertSelectInBinaryRelExpr(in_parent, in_position, std::move(filter));
                return;
            case PLACE_BELOW_SCOPE:
                InsertSelectInCommonTableExprScope(in_parent, std::move(filter));
                return;
            case PLACE_BELOW_QUERY:
                InsertSelectInQueryStatement(in_parent, std::move(filter));
                return;
            case PLACE_MERGE_SELECT:
                PushToSelect(std::move(filter), in_parent->GetAsRelationalExpr());
                return;
        }
    }

    // A node at the root has no slot above it that could take a selection, so it is refused.
    AENode* RequireParent(AERelationalExpr* in_position)
    {
        AENode* parent = in_position->GetParent();
        if (nullptr == parent)
        {
            SE_THROW_INVALID_ARG(PUSHDOWN_SOURCE);
        }
        return parent;
    }

    // The only target that consults the data source. Under a join or cross join, a filter the
    // source cannot take stays above if the source can take the join itself; in the other cases
    // the filter moves.
    void PushToTable(RURExtPassdownInformation* in_pdInfo, AEBooleanExpr* in_filter, AERelationalExpr* in_table)
    {
        VIREO_ASSERT(in_table);
        if (AE_NT_RX_TABLE != in_table->GetNodeType())
        {
            SE_THROW_INVALID_OPR("PushToTable", PUSHDOWN_SOURCE);
        }
        AENode* parent = RequireParent(in_table);
        // Comes before the mark is set, so a refused parent leaves the filter both in place and
        // unmarked.
        const FilterPlacement placement = PlacementUnder(POSITION_TABLE, parent);
        in_filter->SetHasBeenOptimized(true);
        // The join is asked about only after the filter has been refused. Under unary parents,
        // selections and scopes neither question is asked.
        if ((PLACE_BELOW_BINARY == placement) && !in_pdInfo->CanHandlePassdown(in_filter) &&
            in_pdInfo->CanHandlePassdown(parent->GetAsRelationalExpr()))
        {
            // The data source takes the join but not the filter: moving the
            // filter below the join would keep the join from it.
            return;
        }
        PlaceFilter(placement, parent, in_table, in_filter);
    }

    // Tries the cases in a fixed order: the filter is already part of the condition, the join is
    // not an inner one, the filter repeats the condition, and finally the merge. The first test
    // has to come before the outer join branch, or a filter from an outer join's own condition
    // would be moved above the join and change which rows are null-extended.
    void PushToJoin(AEBooleanExpr* in_filter, AERelationalExpr* in_join)
    {
        VIREO_ASSERT(in_join);
        if (AE_NT_RX_JOIN != in_join->GetNodeType())
        {
            SE_THROW_INVALID_OPR("PushToJoin", PUSHDOWN_SOURCE);
        }
        AEJoin* join = in_join->GetAsJoin();
        AEBooleanExpr* condition = join->GetJoinCond();
        if ((condition == in_filter) || ((nullptr != condition) && AETreeSearcher::FindSubtree(condition, in_filter)))
        {
            in_filter->SetHasBeenOptimized(true);
            return;
        }
        if (AE_INNER_JOIN != join->GetJoinType())
        {
            // A filter from elsewhere never enters an outer join's condition.
            AENode* parent = RequireParent(join);
            const FilterPlacement placement = PlacementUnder(POSITION_OUTER_JOIN, parent);
            in_filter->SetHasBeenOptimized(true);
            PlaceFilter(placement, parent, join, in_filter);
            return;
        }
        in_filter->SetHasBeenOptimized(true);
        // An inner join must have a condition at this point; one without restriction carries TRUE
        // rather than null.
        VIREO_ASSERT(condition);
        if (in_filter->IsEquivalent(condition))
        {
            // The join already demands the same, so the filter is detached only to be destroyed on
            // return. in_filter is a dead pointer afterwards, and callers must not touch it.
            AutoPtr<AEBooleanExpr> redundant = ProcessFilter(in_filter);
            return;
        }
        AutoPtr<AEBooleanExpr> filter = ProcessFilter(in_filter);
        // Taken after the filter has left its old place. With T.a = S.a as the condition and T.b =
        // 1 as the filter, the join ends up with T.b = 1 AND T.a = S.a.
        AutoPtr<AEBooleanExpr> old = join->TakeJoinCond();
        if (AE_NT_BX_BOOLEANTRUE == old->GetNodeType())
        {
            join->SetJoinCond(std::move(filter));
            return;
        }
        join->SetJoinCond(AutoPtr<AEBooleanExpr>(new AEAnd(std::move(filter), std::move(old))));
    }

    void PushToCrossJoin(AEBooleanExpr* in_filter, AERelationalExpr* in_crossJoin)
    {
        VIREO_ASSERT(in_crossJoin);
        AENode* crossJoinParent = in_crossJoin->GetParent();
        VIREO_ASSERT(crossJoinParent);
        // Covers the filter that already is the condition directly above the cross join, as well
        // as an equivalent one from elsewhere. Neither is moved; only the mark is set.
        if ((AE_NT_RX_SELECT == crossJoinParent->GetNodeType()) &&
            in_filter->IsEquivalent(crossJoinParent->GetAsRelationalExpr()->GetAsSelect()->GetSelectCond()))
        {
            in_filter->SetHasBeenOptimized(true);
            return;
        }
        const FilterPlacement placement = PlacementUnder(POSITION_CROSS_JOIN, crossJoinParent);
        PlaceFilter(placement, crossJoinParent, in_crossJoin, in_filter);
    }

    void PushToSubQuery(AEBooleanExpr* in_filter, AERelationalExpr* in_sub)
    {
        VIREO_ASSERT(in_sub);
        if (AE_NT_RX_SUBQUERY != in_sub->GetNodeType())
        {
            SE_THROW_INVALID_OPR("PushToSubQuery", PUSHDOWN_SOURCE);
        }
        AENode* parent = RequireParent(in_sub);
        // The placement is computed as an argument, hence before PlaceFilter detaches anything,
        // and an unsuitable parent leaves the filter where it was.
        PlaceFilter(PlacementUnder(POSITION_SUB_QUERY, parent), parent, in_sub, in_filter);
    }
}

    // Chooses the extraction by the kind of node the filter hangs under, and returns the filter as
    // an owned pointer.
    AutoPtr<AEBooleanExpr> AETreeManipulator::CleanUpAtFilterRemoval(AENode* in_extractPos, AEBooleanExpr* in_filter)
    {
        VIREO_ASSERT(in_extractPos);
        VIREO_ASSERT(in_filter);
        if (in_extractPos->IsBooleanExpr())
        {
            return AENodeExtractor::ExtractFilterFromBooleanExpr(in_extractPos, in_filter);
        }
        if (in_extractPos->IsRelationalExpr())
        {
            // in_filter is not passed on, since a relational node gives up its whole condition. It
            // must therefore be that condition itself, not a conjunct inside it.
            return AENodeExtractor::ExtractFilterFromRelationalExpr(in_extractPos->GetAsRelationalExpr());
        }
        SE_THROW_LOGIC_ERROR(PUSHDOWN_SOURCE);
    }

    void AETreeManipulator::PushDownFilter(RURExtPassdownInformation* in_pdInfo, AEBooleanExpr* in_filter,
                                           AERelationalExpr* in_position)
    {
        VIREO_ASSERT(in_pdInfo);
        VIREO_ASSERT(in_filter);
        VIREO_ASSERT(in_position);
        // From a OR b, moving a alone would drop rows that satisfy only b. Just the direct parent
        // is examined here; an AND below an OR is refused later by the extractor, before it takes
        // the conjunct.
        const AENode* filterParent = in_filter->GetParent();
        if ((nullptr != filterParent) &&
            ((AE_NT_BX_OR == filterParent->GetNodeType()) || (AE_NT_BX_NOT == filterParent->GetNodeType())))
        {
            // A disjunct or a negated condition is no filter of its own.
            SE_THROW_INVALID_ARG(PUSHDOWN_SOURCE);
        }
        switch (in_position->GetNodeType())
        {
            case AE_NT_RX_SELECT:
                // The filter is detached first and then merged, so it never stands in two places
                // at once.
                PushToSelect(ProcessFilter(in_filter), in_position);
                return;
            case AE_NT_RX_TABLE:
                PushToTable(in_pdInfo, in_filter, in_position);
                return;
            case AE_NT_RX_JOIN:
                PushToJoin(in_filter, in_position);
                return;
            case AE_NT_RX_CROSSJOIN:
                PushToCrossJoin(in_filter, in_position);
                return;
            case AE_NT_RX_SUBQUERY:
                PushToSubQuery(in_filter, in_position);
                return;
            // Other kinds of position leave the filter in place and unmarked, without an error.
            default:
                return;
        }
    }
}
}
