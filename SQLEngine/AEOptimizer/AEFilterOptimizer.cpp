/*
 * Moves the filters of a statement down towards the relations they refer to, then tidies the joins
 * and selects. DoOptimize takes one condition at a time, sends it through the PushDown methods by
 * its node type and walks again from the start, since a move may rebuild the tree.
 * DoPushDownFilter chooses the target by asking at the joins it meets which operand holds the
 * filter's relations. The optimized flag on a condition records that it is settled, while m_root
 * and m_processedSubQueries keep a sub-query's filters inside it. PostProcessAET runs once the
 * filters have come to rest.
 */
#include "SQLEngine/AEOptimizer/AEFilterOptimizer.h"

#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "SQLEngine/AEManipulator/AETreeSearcher.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AutoPtr.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const FILTER_OPTIMIZER_SOURCE = "AEOptimizer/AEFilterOptimizer";

    // Marks a condition and, through AND, OR and NOT, all its parts.
    void SetFilterOptimized(AEBooleanExpr* in_node)
    {
        VIREO_ASSERT(in_node);
        in_node->SetHasBeenOptimized(true);
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            AENode* child = in_node->GetChild(i);
            const AENodeType type = in_node->GetNodeType();
            // Operands of other predicates are not followed, so conditions in a sub-query below a
            // comparison keep their own flags and still get their turn in DoOptimize.
            if ((nullptr != child) && ((AE_NT_BX_AND == type) || (AE_NT_BX_OR == type) || (AE_NT_BX_NOT == type)))
            {
                SetFilterOptimized(child->GetAsBooleanExpr());
            }
        }
    }

    // Both searches stop at these nodes: the one for a target and the one for the relations a
    // filter uses. The relations behind them belong to another query block.
    bool IsSubQueryBoundary(AENodeType in_type)
    {
        return (AE_NT_RX_SUBQUERY == in_type) || (AE_NT_VX_SUBQUERY == in_type) || (AE_NT_WITHCLAUSE == in_type);
    }

    bool IsJoinKind(AENodeType in_type)
    {
        return (AE_NT_RX_JOIN == in_type) || (AE_NT_RX_CROSSJOIN == in_type);
    }

    // Whether the target search may enter the node: a filter never leaves
    // its query block, so it neither crosses a sub-query nor an
    // aggregation, projection, DISTINCT, TOP, sort, set operation, PIVOT or
    // UNPIVOT (a HAVING condition without columns would otherwise land
    // below the aggregation and change the number of groups).
    bool TargetSearchEnters(const AENode* in_node)
    {
        const AENodeType type = in_node->GetNodeType();
        if (IsSubQueryBoundary(type))
        {
            return false;
        }
        // Joins are not listed because DoPushDownFilter tests for them before it asks here. Nodes
        // that are not relational, such as a statement, are entered.
        return !in_node->IsRelationalExpr() || (AE_NT_RX_SELECT == type) || (AE_NT_RX_TABLE == type);
    }

    // The kinds of position the tree manipulator places a filter at.
    bool IsPlaceablePosition(AENodeType in_type)
    {
        // A sub-query is a valid position although the search does not enter it: the filter is
        // placed at the sub-query as a whole. For a kind not listed, such as an aggregation, the
        // filter stays where it is.
        switch (in_type)
        {
            case AE_NT_RX_SELECT:
            case AE_NT_RX_TABLE:
            case AE_NT_RX_JOIN:
            case AE_NT_RX_CROSSJOIN:
            case AE_NT_RX_SUBQUERY:
                return true;
            default:
                return false;
        }
    }

    // Whether the clean-up may replace a node under in_parent: the parents
    // the relational rewrites accept, so that the clean-up never fails a
    // valid statement.
    bool IsReplaceableUnder(const AENode* in_parent, bool in_removingSelect)
    {
        if (nullptr == in_parent)
        {
            return false;
        }
        const AENodeType type = in_parent->GetNodeType();
        if (!in_parent->IsRelationalExpr())
        {
            // Directly under a query statement a node may be converted but a SELECT may not be
            // removed, so a SELECT on TRUE stays there.
            return !in_removingSelect && (AE_NT_STMT_QUERY == type);
        }
        const AERelationalExpr* parent = in_parent->GetAsRelationalExpr();
        if (parent->IsBinaryRelationalExpr())
        {
            return true;
        }
        // Removing a SELECT is accepted under fewer unary parents than converting a node, hence
        // the separate list.
        if (in_removingSelect)
        {
            return (AE_NT_RX_AGGREGATE == type) || (AE_NT_RX_DISTINCT == type) || (AE_NT_RX_PROJECT == type) ||
                   (AE_NT_RX_SELECT == type);
        }
        return parent->IsUnaryRelationalExpr() || (AE_NT_RX_COMMON_TABLE_EXPR_SCOPE == type);
    }

    bool HasTrueCondition(const AEBooleanExpr* in_condition)
    {
        return (nullptr != in_condition) && (AE_NT_BX_BOOLEANTRUE == in_condition->GetNodeType());
    }

    // One clean-up step at in_node; whether the tree changed.
    bool PostProcessNode(AENode* in_node)
    {
        const AENodeType type = in_node->GetNodeType();
        if (AE_NT_RX_JOIN == type)
        {
            AEJoin* join = in_node->GetAsRelationalExpr()->GetAsJoin();
            if ((AE_INNER_JOIN == join->GetJoinType()) && HasTrueCondition(join->GetJoinCond()) &&
                IsReplaceableUnder(join->GetParent(), false))
            {
                AETreeManipulator::ConvertJoinToCrossJoin(Support::AutoPtr<AERelationalExpr>(join));
                return true;
            }
            return false;
        }
        if (AE_NT_RX_SELECT != type)
        {
            return false;
        }
        AESelect* select = in_node->GetAsRelationalExpr()->GetAsSelect();
        // TRUE is tested before the cross join below. A SELECT on TRUE over a cross join is thus
        // removed in one step, instead of first becoming an inner join on TRUE that the branch
        // above would turn back.
        if (HasTrueCondition(select->GetSelectCond()))
        {
            if (!IsReplaceableUnder(select->GetParent(), true))
            {
                return false;
            }
            AETreeManipulator::RemoveSelectNode(select);
            return true;
        }
        // A filter resting on a cross join becomes the join's condition: SELECT T1.a = T2.b over
        // T1 CROSS JOIN T2 turns into T1 JOIN T2 ON T1.a = T2.b.
        if ((nullptr != select->GetOperand()) && (AE_NT_RX_CROSSJOIN == select->GetOperand()->GetNodeType()) &&
            IsReplaceableUnder(select->GetParent(), false))
        {
            AETreeManipulator::ConvertCrossJoinToJoin(*select);
            return true;
        }
        return false;
    }
}

    // Both arguments are kept by address, so they must outlive the optimizer.
    AEFilterOptimizer::AEFilterOptimizer(RURExtDataEngineContext& in_context,
                                         RURExtPassdownInformation& in_passdownInfo) :
        m_root(nullptr), m_context(&in_context), m_passdownInfo(&in_passdownInfo)
    {
    }

    AEFilterOptimizer::~AEFilterOptimizer()
    {
    }

    void AEFilterOptimizer::Optimize(AEStatement* io_node)
    {
        VIREO_ASSERT(io_node);
        m_root = io_node;
        // The set holds bare node addresses, which mean something only during one run over one
        // tree. It is emptied before the run and again before the clean-up starts to replace
        // nodes.
        m_processedSubQueries.clear();
        DoOptimize(*io_node);
        m_processedSubQueries.clear();
        PostProcessAET(*io_node);
        m_root = nullptr;
    }

    // Handles one sub-query or one condition per walk and then starts a new walk, because the
    // walker may stand on a node that has just moved. The work ends with a walk that finds neither
    // a new sub-query nor an unmarked condition.
    void AEFilterOptimizer::DoOptimize(AENode& in_node)
    {
        bool restart = true;
        while (restart)
        {
            restart = false;
            AETreeWalker walker(&in_node);
            while (walker.HasMore())
            {
                AENode* nextNode = walker.GetNext();
                VIREO_ASSERT(nextNode);
                const AENodeType type = nextNode->GetNodeType();
                // The node the walk starts from is left out, or a sub-query would meet itself as a
                // nested one at the start of its own recursion.
                if ((nextNode != &in_node) && ((AE_NT_RX_SUBQUERY == type) || (AE_NT_VX_SUBQUERY == type)))
                {
                    // The insert succeeds only at the first meeting. Later walks still pass
                    // through the sub-query, but its settled conditions are skipped by their
                    // flags.
                    if (m_processedSubQueries.insert(nextNode).second)
                    {
                        AENode* savedRoot = m_root;
                        // With the sub-query as m_root, the climb in DoPushDownFilter ends there
                        // at the latest and its filters are not placed in the outer query.
                        m_root = nextNode;
                        DoOptimize(*nextNode);
                        m_root = savedRoot;
                        // The walk may stand on a node the recursion
                        // replaced: start again; the sub-query is done.
                        restart = true;
                        break;
                    }
                    continue;
                }
                if (!nextNode->IsBooleanExpr() || (AE_NT_BX_BOOLEANTRUE == type))
                {
                    continue;
                }
                AEBooleanExpr* condition = nextNode->GetAsBooleanExpr();
                if (condition->HasBeenOptimized())
                {
                    continue;
                }
                // ExtractRelExprsFromExpr gathers plain columns only and would miss the relation
                // behind a proxy column, so such a condition stays in place. This holds for the
                // whole condition: one proxy column in an AND also keeps the other conjuncts where
                // they are.
                if (AETreeSearcher::FindNodeTypeInTree(AE_NT_VX_PROXYCOLUMN, condition))
                {
                    SetFilterOptimized(condition);
                    continue;
                }
                PushDownFilter(*condition, false);
                restart = true;
                break;
            }
        }
    }

    // Settles whether the filter belongs to an outer join's ON condition, then acts by node type.
    // A conjunct has the AND as its parent, not the join, so it learns this from
    // in_isOuterJoinCondition, which PushDownAnd hands on.
    void AEFilterOptimizer::PushDownFilter(AEBooleanExpr& in_filter, bool in_isOuterJoinCondition)
    {
        bool isOuterJoinCondition = in_isOuterJoinCondition;
        AENode* parent = in_filter.GetParent();
        if ((nullptr != parent) && (AE_NT_RX_JOIN == parent->GetNodeType()) &&
            (AE_INNER_JOIN != parent->GetAsRelationalExpr()->GetAsJoin()->GetJoinType()))
        {
            isOuterJoinCondition = true;
        }
        else
        {
            // Climbs out of the enclosing AND, OR and NOT nodes to see what the condition as a
            // whole serves.
            AENode* ancestor = parent;
            while ((nullptr != ancestor) && ancestor->IsBooleanExpr())
            {
                ancestor = ancestor->GetParent();
            }
            if ((nullptr != ancestor) && ancestor->IsValueExpr())
            {
                // Part of a CASE or a boolean value: it decides a value, not rows.
                SetFilterOptimized(&in_filter);
            }
        }
        // Also catches a filter marked just above as part of a value.
        if (in_filter.HasBeenOptimized())
        {
            return;
        }
        switch (in_filter.GetNodeType())
        {
            case AE_NT_BX_AND:
                PushDownAnd(*in_filter.GetAsAnd(), isOuterJoinCondition);
                return;
            case AE_NT_BX_COMPARISON:
            case AE_NT_BX_LIKE:
            case AE_NT_BX_NULL:
                PushDownSimpleFilter(in_filter, isOuterJoinCondition);
                return;
            // These stay in place. The sub-query they hold is still optimized, since DoOptimize
            // reaches it on its own.
            case AE_NT_BX_EXISTS:
            case AE_NT_BX_QUANTIFIEDCOMPARISON:
                in_filter.SetHasBeenOptimized(true);
                return;
            case AE_NT_BX_IN:
                PushDownInPredicate(*in_filter.GetAsInPredicate(), isOuterJoinCondition);
                return;
            case AE_NT_BX_NOT:
                PushDownNot(*in_filter.GetAsNot(), isOuterJoinCondition);
                return;
            case AE_NT_BX_OR:
                PushDownOr(*in_filter.GetAsOr(), isOuterJoinCondition);
                return;
            default:
                return;
        }
    }

    void AEFilterOptimizer::PushDownAnd(AEAnd& in_and, bool in_isOuterJoinCondition)
    {
        AEBooleanExpr* lOperand = in_and.GetLeftOperand();
        AEBooleanExpr* rOperand = in_and.GetRightOperand();
        VIREO_ASSERT(lOperand);
        VIREO_ASSERT(rOperand);
        // An AND is never moved as a whole; its conjuncts are pushed one by one. If both stay,
        // they are marked, and the next walk comes back here to mark the AND too, which keeps it
        // from being taken up again.
        if (lOperand->HasBeenOptimized() && rOperand->HasBeenOptimized())
        {
            in_and.SetHasBeenOptimized(true);
            return;
        }
        // Moving the left conjunct may collapse the AND onto the right one,
        // which stays alive: read before, used after.
        PushDownFilter(*lOperand, in_isOuterJoinCondition);
        PushDownFilter(*rOperand, in_isOuterJoinCondition);
    }

    void AEFilterOptimizer::PushDownOr(AEOr& in_or, bool in_isOuterJoinCondition)
    {
        // Marked before it moves: a filter equal to an inner join's whole
        // condition is destroyed by the move.
        SetFilterOptimized(&in_or);
        PushDownSimpleFilter(in_or, in_isOuterJoinCondition);
    }

    void AEFilterOptimizer::PushDownNot(AENot& in_not, bool in_isOuterJoinCondition)
    {
        SetFilterOptimized(&in_not);
        PushDownSimpleFilter(in_not, in_isOuterJoinCondition);
    }

    // With a list of values the predicate moves like a comparison. With a sub-query on the right
    // it stays where it is.
    void AEFilterOptimizer::PushDownInPredicate(AEInPredicate& in_in, bool in_isOuterJoinCondition)
    {
        if (AE_NT_RX_SUBQUERY == in_in.GetRightOperand()->GetNodeType())
        {
            in_in.SetHasBeenOptimized(true);
            return;
        }
        PushDownSimpleFilter(in_in, in_isOuterJoinCondition);
    }

    void AEFilterOptimizer::PushDownSimpleFilter(AEBooleanExpr& in_filter, bool in_isOuterJoinCondition)
    {
        DoPushDownFilter(in_filter, in_isOuterJoinCondition);
    }

    // Starts at the nearest relational ancestor and narrows the target join by join. For T1.a =
    // T2.b above (T1 CROSS JOIN T2) CROSS JOIN T3, the outer join finds both relations on its
    // left, so its left operand becomes the target. There T1 is on the left and T2 on the right,
    // so that inner join stays the target. If no join yields a target, the filter is marked and
    // stays.
    void AEFilterOptimizer::DoPushDownFilter(AEBooleanExpr& in_filter, bool in_isOuterJoinCondition)
    {
        VIREO_ASSERT(m_root);
        bool isOuterJoinCondition = in_isOuterJoinCondition;
        AENode* relationalParent = in_filter.GetParent();
        while ((nullptr != relationalParent) && (relationalParent != m_root) && !relationalParent->IsRelationalExpr() &&
               (AE_NT_VX_SUBQUERY != relationalParent->GetNodeType()))
        {
            relationalParent = relationalParent->GetParent();
        }
        VIREO_ASSERT(relationalParent);
        const std::set<AENamedRelationalExpr*> relations = ExtractRelExprsFromExpr(in_filter);
        AERelationalExpr* target = nullptr;
        AETreeWalker walker(relationalParent);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (!IsJoinKind(node->GetNodeType()))
            {
                if (!TargetSearchEnters(node))
                {
                    walker.SkipCurSubTree();
                }
                continue;
            }
            // Each join gets a fresh copy of the full relation set, since ProcessJoinNode erases
            // from it what it finds.
            PushdownInfo info = { node->GetAsRelationalExpr(), false, false, false, isOuterJoinCondition, relations };
            if (!ProcessJoinNode(info))
            {
                // A join that lacks one of the relations, or whose type forbids the move, ends the
                // search below it. A target found higher up is kept.
                walker.SkipCurSubTree();
                continue;
            }
            AEBinaryRelationalExpr* join = info.m_joinNode->GetAsBinaryRelationalExpr();
            // After a success this flag is still set only if the left operand alone held
            // everything.
            if (info.m_searchingLeft)
            {
                target = join->GetLeftOperand();
            }
            else if (info.m_foundInLeft)
            {
                // The relations are spread over both operands, so the filter can sink no further
                // than the join itself.
                if ((AE_NT_RX_CROSSJOIN == node->GetNodeType()) ||
                    (AE_INNER_JOIN == node->GetAsRelationalExpr()->GetAsJoin()->GetJoinType()))
                {
                    target = join;
                }
                continue;
            }
            else
            {
                target = join->GetRightOperand();
            }
            // Everything lies in one operand: the filter counts there as a
            // plain filter, and the search goes on below it.
            isOuterJoinCondition = false;
            walker = AETreeWalker(target);
        }
        // A target of another kind leaves the filter in place. It is then marked, or DoOptimize
        // would pick it up again on every walk.
        if ((nullptr != target) && IsPlaceablePosition(target->GetNodeType()))
        {
            AETreeManipulator::PushDownFilter(m_passdownInfo, &in_filter, target);
            return;
        }
        in_filter.SetHasBeenOptimized(true);
    }

    // Columns inside a scalar sub-query are gathered too. The relations of that sub-query lie
    // behind a boundary the join search does not pass, so the set never empties and such a filter
    // stays put.
    std::set<AENamedRelationalExpr*> AEFilterOptimizer::ExtractRelExprsFromExpr(AENode& in_node)
    {
        std::set<AENamedRelationalExpr*> relations;
        AETreeWalker walker(&in_node);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (AE_NT_VX_COLUMN == node->GetNodeType())
            {
                relations.insert(node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr());
            }
        }
        return relations;
    }

    // Tells whether the operands that may be searched hold all the filter's relations, and leaves
    // in io_info where they were found. True with m_searchingLeft set means left alone; with it
    // cleared, m_foundInLeft tells both sides from right alone.
    bool AEFilterOptimizer::ProcessJoinNode(PushdownInfo& io_info)
    {
        AERelationalExpr* joinNode = io_info.m_joinNode;
        VIREO_ASSERT(joinNode);
        bool searchLeft = true;
        bool searchRight = true;
        switch (joinNode->GetNodeType())
        {
            case AE_NT_RX_CROSSJOIN:
                break;
            case AE_NT_RX_JOIN:
                switch (joinNode->GetAsJoin()->GetJoinType())
                {
                    case AE_INNER_JOIN:
                        break;
                    // For A LEFT JOIN B, B.x = 1 in the ON condition searches the right side and
                    // may sink to B. The same filter in a WHERE searches the left side only, does
                    // not find B and stays above the join, where it also rejects the rows filled
                    // up with nulls.
                    case AE_LEFT_OUTER_JOIN:
                        // The ON condition may only restrict the
                        // null-supplying side; a later filter only the
                        // preserved one.
                        searchLeft = !io_info.m_isOuterJoinCondition;
                        searchRight = io_info.m_isOuterJoinCondition;
                        break;
                    case AE_RIGHT_OUTER_JOIN:
                        searchLeft = io_info.m_isOuterJoinCondition;
                        searchRight = !io_info.m_isOuterJoinCondition;
                        break;
                    default:
                        // For the other join types neither side is searched, so a filter does not
                        // pass them.
                        return false;
                }
                break;
            default:
                SE_THROW_INVALID_ARG(FILTER_OPTIMIZER_SOURCE);
        }
        AEBinaryRelationalExpr* join = joinNode->GetAsBinaryRelationalExpr();
        if (searchLeft)
        {
            io_info.m_searchingLeft = true;
            io_info.m_foundInLeft = FindRelationalExprsOfInterestInTree(io_info, *join->GetLeftOperand());
            if (io_info.m_foundInLeft && FoundAllRelationalExprsOfInterest(io_info))
            {
                return true;
            }
        }
        io_info.m_searchingLeft = false;
        if (!searchRight)
        {
            return false;
        }
        // The set has already lost what the left side held, so the right side has to supply only
        // the rest.
        io_info.m_foundInRight = FindRelationalExprsOfInterestInTree(io_info, *join->GetRightOperand());
        return io_info.m_foundInRight && FoundAllRelationalExprsOfInterest(io_info);
    }

    // Returns true if at least one wanted relation was found, which need not be all of them. For a
    // filter without columns, such as 1 = 0, the set is empty from the start and the first named
    // relation gives true, so it sinks to the left operand wherever the left may be searched.
    bool AEFilterOptimizer::FindRelationalExprsOfInterestInTree(PushdownInfo& io_info, AENode& in_node)
    {
        bool removed = false;
        AETreeWalker walker(&in_node);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (node->IsRelationalExpr() && node->GetAsRelationalExpr()->IsNamed())
            {
                // The call stands before the || so that it runs even when removed is already true.
                // The other way round it would be skipped, and later relations would stay in the
                // set.
                removed = RemoveRelationalExprOfInterest(io_info, *node->GetAsRelationalExpr()->GetAsNamedRelationalExpr()) ||
                          removed;
                if (FoundAllRelationalExprsOfInterest(io_info))
                {
                    return true;
                }
            }
            // Tested after the name, so a named sub-query counts as a relation itself while the
            // relations inside it do not.
            if (IsSubQueryBoundary(node->GetNodeType()))
            {
                walker.SkipCurSubTree();
            }
        }
        return removed;
    }

    bool AEFilterOptimizer::RemoveRelationalExprOfInterest(PushdownInfo& io_info, AENamedRelationalExpr& in_relation)
    {
        // Relations are matched by node address, not by name.
        return 0 != io_info.m_relExprsOfInterest.erase(&in_relation);
    }

    bool AEFilterOptimizer::FoundAllRelationalExprsOfInterest(const PushdownInfo& in_info)
    {
        return in_info.m_relExprsOfInterest.empty();
    }

    void AEFilterOptimizer::PostProcessAET(AEStatement& io_statement)
    {
        bool changed = true;
        while (changed)
        {
            changed = false;
            AETreeWalker walker(&io_statement);
            // A change ends the walk at once, as the walker may stand on a node that was replaced.
            // One step can make another possible, so walks repeat until one changes nothing.
            while (walker.HasMore() && !changed)
            {
                changed = PostProcessNode(walker.GetNext());
            }
        }
    }
}
}
