/*
 * Rewrites relational nodes in place: drops selections, turns cross joins into inner joins and
 * back, exchanges sub-queries under predicates, copies common table expressions, and expands PIVOT
 * into an aggregation. Most rewrites follow one pattern: check the parent, take the operands out
 * of the old node, build the new node from them, and let ReplaceRelExprOperand swap the two, which
 * destroys the old one. The checks come first because a node that has lost its operands cannot be
 * restored after an exception. The PIVOT conversion prepares all expressions in a scope of its own
 * before it touches the tree, and finally offers the result to the data source.
 */
#include "SQLEngine/AEManipulator/AETreeManipulator.h"

#include <utility>

#include "RUR/IColumn.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEOptimizer/AEOptimizerUtils.h"
#include "SQLEngine/AEOptimizer/AERelationalExprHandler.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AECommonTableExpr.h"
#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AEPivot.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECustomAggregateFn.h"
#include "SQLEngine/AETree/Value/AEPivotColumn.h"
#include "SQLEngine/AETree/Value/AEPivotColumnList.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtAggregateFunction.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const RELATIONAL_SOURCE = "AEManipulator/AETreeManipulator";

    // Raises what ReplaceRelExprOperand would raise for in_parent, before
    // the caller takes anything out of the tree.
    void RequireRelExprOperandParent(AENode* in_parent)
    {
        VIREO_ASSERT(in_parent);
        if (in_parent->IsRelationalExpr())
        {
            AERelationalExpr* parent = in_parent->GetAsRelationalExpr();
            // These are the three shapes the replacement can handle: one operand, two operands, or
            // a WITH scope whose query is its right operand.
            if (parent->IsUnaryRelationalExpr() || parent->IsBinaryRelationalExpr() ||
                (AE_NT_RX_COMMON_TABLE_EXPR_SCOPE == parent->GetNodeType()))
            {
                return;
            }
            SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
        }
        if (in_parent->IsStatement())
        {
            // Of the statements only a query is accepted, as its operand is the relation being
            // replaced.
            if (AE_NT_STMT_QUERY != in_parent->GetNodeType())
            {
                SE_THROW_INVALID_OPR("ReplaceRelExprOperand", RELATIONAL_SOURCE);
            }
            return;
        }
        SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
    }

    // The operand in_old of in_node exchanged for in_newOperand; in_old is
    // destroyed. In a binary parent in_old is told by identity.
    void ReplaceRelExprOperand(AENode* in_node, AutoPtr<AERelationalExpr> in_newOperand, AERelationalExpr* in_old)
    {
        VIREO_ASSERT(in_node);
        if (in_newOperand.IsNull())
        {
            SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
        }
        // Repeats the check for callers that did not make it. The branches below rely on it: a
        // statement must be a query, and a relational parent that is neither unary nor binary must
        // be a WITH scope.
        RequireRelExprOperandParent(in_node);
        if (in_node->IsStatement())
        {
            AEQuery* query = in_node->GetAsStatement()->GetAsQuery();
            AutoPtr<AEQueryOperation> old = query->TakeOperand();
            // The query's slot has a more general pointer type, so ownership passes through a
            // plain pointer. The former operand is destroyed on return.
            query->SetOperand(AutoPtr<AEQueryOperation>(in_newOperand.Relinquish()));
            return;
        }
        AERelationalExpr* parent = in_node->GetAsRelationalExpr();
        if (parent->IsUnaryRelationalExpr())
        {
            // A parent with one operand needs no search, so in_old is not compared here. The
            // returned former operand is destroyed at the end of the block, and in_old must not be
            // used after that.
            AutoPtr<AERelationalExpr> old = parent->GetAsUnaryRelationalExpr()->ReplaceOperand(std::move(in_newOperand));
        }
        else if (parent->IsBinaryRelationalExpr())
        {
            AEBinaryRelationalExpr* binary = parent->GetAsBinaryRelationalExpr();
            if (binary->GetLeftOperand() == in_old)
            {
                AutoPtr<AERelationalExpr> old = binary->ReplaceLeftOperand(std::move(in_newOperand));
            }
            else
            {
                // If in_old is on neither side, the caller has mixed up parent and child; going on
                // would destroy an unrelated operand.
                VIREO_ASSERT(binary->GetRightOperand() == in_old);
                AutoPtr<AERelationalExpr> old = binary->ReplaceRightOperand(std::move(in_newOperand));
            }
        }
        else
        {
            // Only a WITH scope can reach this branch after the check at the top, which is what
            // justifies the unchecked cast.
            AECommonTableExprScope* scope = static_cast<AECommonTableExprScope*>(parent);
            AutoPtr<AERelationalExpr> old = scope->ReplaceRightOperand(std::move(in_newOperand));
        }
    }

    // The parent under which in_node can be replaced; raises what
    // ReplaceNodeWithExpression would raise, before anything changes.
    AERelationalExpr* ReplaceableParentOf(AERelationalExpr* in_node)
    {
        VIREO_ASSERT(in_node);
        // The parent has to be a relational node. Unlike RequireRelExprOperandParent, this check
        // has no branch that accepts a query statement.
        AENode* node = in_node->GetParent();
        VIREO_ASSERT(node);
        AERelationalExpr* parent = node->GetAsRelationalExpr();
        if (parent->IsUnaryRelationalExpr() || (AE_NT_RX_COMMON_TABLE_EXPR_SCOPE == parent->GetNodeType()))
        {
            return parent;
        }
        if (parent->IsBinaryRelationalExpr())
        {
            const AEBinaryRelationalExpr* binary = parent->GetAsBinaryRelationalExpr();
            // Being linked to the parent is not enough: the parent must also list the node as one
            // of its operands, otherwise there would be no slot to exchange.
            VIREO_ASSERT_MSG((binary->GetLeftOperand() == in_node) || (binary->GetRightOperand() == in_node), "%s",
                             "Failed to replace node: the old node is not found within its parent's children.");
            return parent;
        }
        SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
    }

    // A closed list, narrower than what the replacement itself could handle: a selection directly
    // under a query statement, a sub-query or a WITH scope is not removable.
    bool IsSelectRemovableUnder(AENodeType in_parentType)
    {
        switch (in_parentType)
        {
            case AE_NT_RX_AGGREGATE:
            case AE_NT_RX_DISTINCT:
            case AE_NT_RX_PROJECT:
            case AE_NT_RX_SELECT:
            case AE_NT_RX_CROSSJOIN:
            case AE_NT_RX_JOIN:
            case AE_NT_RX_UNION:
            case AE_NT_RX_EXCEPT:
            case AE_NT_RX_INTERSECT:
                return true;
            default:
                return false;
        }
    }
}

    // The selection's condition is destroyed together with it, so the caller must already have
    // moved the condition elsewhere or know that it filters nothing. PROJECT over a selection on
    // TRUE over T becomes PROJECT over T.
    void AETreeManipulator::RemoveSelectNode(AESelect* in_selectRef)
    {
        VIREO_ASSERT(in_selectRef);
        AENode* parent = in_selectRef->GetParent();
        VIREO_ASSERT(parent);
        if (!IsSelectRemovableUnder(parent->GetNodeType()))
        {
            SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
        }
        // The operand must leave before the replacement, which destroys the selection and
        // everything it still owns. in_selectRef is invalid on return.
        AutoPtr<AERelationalExpr> child = in_selectRef->TakeOperand();
        ReplaceRelExprOperand(parent, std::move(child), in_selectRef);
    }

    // A selection on p over the cross join of A and B becomes one inner join of A and B on p,
    // standing where the selection stood. The operand of the selection must be a cross join.
    void AETreeManipulator::ConvertCrossJoinToJoin(AESelect& in_select)
    {
        if ((nullptr == in_select.GetSelectCond()) || (nullptr == in_select.GetOperand()) ||
            (nullptr == in_select.GetParent()))
        {
            SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
        }
        AECrossJoin* crossJoin = in_select.GetOperand()->GetAsCrossJoin();
        // The last check before operands are taken; from the next line on, an exception would
        // leave the cross join without its inputs.
        RequireRelExprOperandParent(in_select.GetParent());
        AutoPtr<AERelationalExpr> left = crossJoin->TakeLeftOperand();
        AutoPtr<AERelationalExpr> right = crossJoin->TakeRightOperand();
        AutoPtr<AEBooleanExpr> condition = in_select.TakeSelectCond();
        AutoPtr<AERelationalExpr> join(
            new AEJoin(AE_INNER_JOIN, std::move(left), std::move(right), std::move(condition)));
        // Destroys the selection and, with it, the emptied cross join. The reference in_select is
        // dead afterwards.
        ReplaceRelExprOperand(in_select.GetParent(), std::move(join), &in_select);
    }

    void AETreeManipulator::ConvertJoinToCrossJoin(AutoPtr<AERelationalExpr> in_join)
    {
        if (in_join.IsNull())
        {
            SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
        }
        // The tree owns the join: the handle only names it, and must not
        // delete it when a check below refuses.
        AERelationalExpr* node = in_join.Relinquish();
        // A cross join has no place for a condition, so only a literal TRUE may be dropped. A
        // missing condition is refused as well.
        AEJoin* join = node->GetAsJoin();
        if ((nullptr == join->GetJoinCond()) || (AE_NT_BX_BOOLEANTRUE != join->GetJoinCond()->GetNodeType()))
        {
            SE_THROW_INVALID_OPR("ConvertJoinToCrossJoin", RELATIONAL_SOURCE);
        }
        AENode* parent = join->GetParent();
        VIREO_ASSERT(parent);
        RequireRelExprOperandParent(parent);
        AutoPtr<AERelationalExpr> left = join->TakeLeftOperand();
        AutoPtr<AERelationalExpr> right = join->TakeRightOperand();
        // The tree's own handle destroys the old join during the exchange, which is why in_join
        // had to give up its claim earlier.
        ReplaceRelExprOperand(parent, AutoPtr<AERelationalExpr>(new AECrossJoin(std::move(left), std::move(right))),
                              join);
    }

    // Consumes in_newExpr in every case: on success it becomes part of the tree, on refusal it is
    // destroyed while the tree stays as it was. in_node is destroyed on success.
    void AETreeManipulator::ReplaceNodeWithExpression(AutoPtr<AERelationalExpr> in_newExpr, AERelationalExpr* in_node)
    {
        if (in_newExpr.IsNull())
        {
            SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
        }
        ReplaceRelExprOperand(ReplaceableParentOf(in_node), std::move(in_newExpr), in_node);
    }

    // Unlike the replacements above, this one works under EXISTS, IN and quantified comparisons,
    // and hands the old sub-query back to the caller instead of destroying it.
    AutoPtr<AERelationalExpr> AETreeManipulator::ReplaceSubQueryNode(AESubQuery* in_subQuery,
                                                                     AutoPtr<AERelationalExpr> in_replacement)
    {
        VIREO_ASSERT(in_subQuery);
        AENode* parent = in_subQuery->GetParent();
        VIREO_ASSERT(parent && parent->IsBooleanExpr());
        // Tested before the sub-query is taken, so that the predicate cannot end up with an empty
        // operand.
        if (in_replacement.IsNull())
        {
            SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
        }
        AutoPtr<AERelationalExpr> subquery;
        switch (parent->GetNodeType())
        {
            case AE_NT_BX_EXISTS:
            {
                AEExistsPredicate* exists = parent->GetAsBooleanExpr()->GetAsExistsPredicate();
                // The slot must hold a sub-query, as the assertions in the other two branches also
                // demand. They test the kind of node, not whether it is in_subQuery itself.
                VIREO_ASSERT(AE_NT_RX_SUBQUERY == exists->GetOperand()->GetNodeType());
                subquery = exists->TakeOperand();
                exists->SetOperand(std::move(in_replacement));
                break;
            }
            case AE_NT_BX_IN:
            {
                AEInPredicate* in = parent->GetAsBooleanExpr()->GetAsInPredicate();
                VIREO_ASSERT(AE_NT_RX_SUBQUERY == in->GetRightOperand()->GetNodeType());
                // The right side of IN is held as a general node, so the handle has to be
                // converted. The assertion before it ensures that the conversion fits once
                // ownership has been given up.
                subquery.Reset(in->TakeRightOperand().Relinquish()->GetAsRelationalExpr());
                in->SetRightOperand(AutoPtr<AENode>(in_replacement.Relinquish()));
                break;
            }
            case AE_NT_BX_QUANTIFIEDCOMPARISON:
            {
                AEQuantifiedComparison* quantified = parent->GetAsBooleanExpr()->GetAsQuantifiedComparison();
                VIREO_ASSERT(AE_NT_RX_SUBQUERY == quantified->GetRightOperand()->GetNodeType());
                subquery = quantified->TakeRightOperand();
                quantified->SetRightOperand(std::move(in_replacement));
                break;
            }
            default:
                SE_THROW_INVALID_OPR("ReplaceSubQueryNode", RELATIONAL_SOURCE);
        }
        return subquery;
    }

    // Returns an independent copy of the definition and leaves the reference in place; putting the
    // copy into the tree is up to the caller. Since each call clones, two references to one
    // expression can later be rewritten separately.
    AutoPtr<AENamedRelationalExpr> AETreeManipulator::ExpandCommonTableExpressionReference(AECommonTableExpr& in_cteRef)
    {
        AENamedRelationalExpr* definition = in_cteRef.GetCTERef().GetDefinition();
        AutoPtr<AENamedRelationalExpr> copy(static_cast<AENamedRelationalExpr*>(definition->Clone()));
        AECloneValidator validator(false);
        // The copy is validated before anyone can use it; if validation throws, the handle
        // destroys it.
        validator.Validate(copy.Get());
        return copy;
    }

namespace
{
    // The grouping list of the aggregation that replaces in_pivot: one
    // proxy per grouping column of the operand, each registered in
    // io_scope.
    AutoPtr<AEValueList> BuildPivotGroupingList(AEPivot& in_pivot, AEQueryScope& io_scope)
    {
        AENamedRelationalExpr* operand = in_pivot.GetOperand();
        AutoPtr<AEValueList> grouping(new AEValueList());
        for (const vireo_uint16 column : in_pivot.GetGroupbyColumnNumbers())
        {
            // Refers to the operand by pointer. The conversion later moves that same node under
            // the new aggregation without copying it, so the reference stays valid.
            const SharedPtr<AEValueExpr> expression(new AEColumn(operand, column, in_pivot.GetQueryScope()));
            // The list gets the expression returned by the scope rather than the column just
            // built, so both name the same proxy. A PIVOT without grouping columns gives an empty
            // list, not null.
            grouping->AddNode(SharedPtr<AEValueExpr>(io_scope.AddGroupingExpr(expression).Get()));
        }
        return grouping;
    }

    // FOR column k = value k at every position of one IN entry, the chain
    // leaning left: ((x = a AND y = b) AND z = c).
    AutoPtr<AEBooleanExpr> BuildPivotEntryCondition(RURExtDataEngineContext& in_context, AEValueList& in_forColumns,
                                                    AEValueList& in_values)
    {
        AutoPtr<AEBooleanExpr> condition;
        for (vireo_uint32 k = 0; k < in_values.GetChildCount(); ++k)
        {
            // Each comparison takes ownership of two lists of one element. The elements are cloned
            // because the PIVOT keeps its lists and the FOR columns are needed again for every
            // entry.
            AutoPtr<AEValueList> left(new AEValueList());
            left->AddNode(SharedPtr<AEValueExpr>(in_forColumns.GetValueExpr(k)->Clone()));
            AutoPtr<AEValueList> right(new AEValueList());
            right->AddNode(SharedPtr<AEValueExpr>(in_values.GetValueExpr(k)->Clone()));
            AutoPtr<AEBooleanExpr> comparison(
                new AEComparison(&in_context, SE_COMP_EQ, std::move(left), std::move(right)));
            if (condition.IsNull())
            {
                condition = std::move(comparison);
            }
            else
            {
                condition = AutoPtr<AEBooleanExpr>(new AEAnd(std::move(condition), std::move(comparison)));
            }
        }
        return condition;
    }

    // The PIVOT's aggregate in_item over in_case in place of its argument.
    SharedPtr<AEValueExpr> BuildPivotMeasureAggregate(const AEValueExpr& in_item, const SharedPtr<AEValueExpr>& in_case)
    {
        const AENodeType kind = in_item.GetNodeType();
        if (AE_NT_VX_AGGR_FN == kind)
        {
            const AEAggrFunction* function = in_item.GetAsAggrFunction();
            return SharedPtr<AEValueExpr>(
                new AEAggrFunction(function->GetFunctionID(), function->GetSetQuantifier(), in_case, nullptr));
        }
        // Aliases were peeled off by the caller, so nothing but a custom aggregate may remain
        // here.
        VIREO_ASSERT_MSG(AE_NT_VX_CUSTOM_AGGR_FN == kind, "Invalid enum value %lld", static_cast<long long>(kind));
        return SharedPtr<AEValueExpr>(
            new AECustomAggregateFn(in_item.GetAsCustomAggregateFn()->GetRURCustomAggrFunction(), in_case));
    }

    // One aggregate per aggregation item and IN entry, in the PIVOT's
    // column order, each named after the measure column it computes and
    // registered in io_scope.
    void RegisterPivotMeasures(AEPivot& in_pivot, RURExtDataEngineContext& in_context, AEQueryScope& io_scope)
    {
        ICoercionHandler* coercion = in_context.GetCustomBehaviorProvider()->GetCoercionHandler();
        AEValueList& items = *in_pivot.GetAggregationList();
        AEValueList& forColumns = *in_pivot.GetColumnReferenceList();
        AEPivotColumnList& entries = *in_pivot.GetPivotColumnList();
        const vireo_uint32 groupingCount = static_cast<vireo_uint32>(in_pivot.GetGroupbyColumnNumbers().size());
        const vireo_uint32 entryCount = entries.GetChildCount();
        for (vireo_uint32 i = 0; i < items.GetChildCount(); ++i)
        {
            const AEValueExpr* item = items.GetValueExpr(i);
            // An alias on the item is skipped, since the result takes its name from the PIVOT's
            // measure column instead.
            if (AE_NT_VX_RENAME == item->GetNodeType())
            {
                item = item->GetAsUnaryValueExpr()->GetOperand();
            }
            for (vireo_uint32 j = 0; j < entryCount; ++j)
            {
                // Built anew for each item and entry, as the WHEN clause takes ownership of it.
                AutoPtr<AEBooleanExpr> condition =
                    BuildPivotEntryCondition(in_context, forColumns, *entries.GetEntry(j)->GetChild(0)->GetAsValueList());
                // COUNT(*) has no argument to let through: GetChild refuses.
                const SharedPtr<AEValueExpr> thenValue(item->GetChild(0)->GetAsValueExpr()->Clone());
                AutoPtr<AEValueList> whenClauses(new AEValueList());
                whenClauses->AddNode(SharedPtr<AEValueExpr>(new AESearchedWhenClause(std::move(condition), thenValue)));
                // The empty pointer stands for a missing ELSE. Rows of other entries therefore
                // give NULL, which SQL aggregates such as SUM ignore, so one pass over the operand
                // serves all entries.
                const SharedPtr<AEValueExpr> searchedCase(
                    new AESearchedCase(std::move(whenClauses), SharedPtr<AEValueExpr>(), coercion));

                // The PIVOT checked when it was built that its columns fit
                // in 16 bits.
                const vireo_uint16 column = static_cast<vireo_uint16>(groupingCount + i * entryCount + j);
                // The measure columns follow the grouping columns. With 2 grouping columns and 3
                // entries, the second item (i = 1) and third entry (j = 2) give column 2 + 1 * 3 +
                // 2 = 7.
                vireo_wstring name;
                in_pivot.GetBaseColumn(column)->GetName(name);
                const SharedPtr<AEValueExpr> aggregate =
                    BuildPivotMeasureAggregate(*item, SharedPtr<AEValueExpr>(new AERename(searchedCase, name)));
                aggregate->SetName(name);

                // Two items alike under different aliases would share one
                // entry, and every later column would shift by one: each
                // measure column keeps an entry of its own.
                AEValueList& registered = *io_scope.GetAggrList();
                // An unchanged count after the call means that the scope found an equal aggregate
                // and added nothing; the new one is then appended directly to the list.
                const vireo_uint32 before = registered.GetChildCount();
                io_scope.AddAggrFunction(aggregate);
                if (registered.GetChildCount() == before)
                {
                    registered.AddNode(aggregate);
                }
            }
        }
    }
}

    // Replaces a PIVOT over T by a sub-query over an aggregation over T, with the grouping columns
    // first and the measures after them, as in the PIVOT. in_pivot is destroyed, so the caller's
    // reference is dead on return. If the data source takes the result over, the sub-query is
    // replaced in turn.
    void AETreeManipulator::ConvertPivotToAggregate(AEPivot& in_pivot, RURExtOperationHandlerFactory* in_factory)
    {
        // The operand is required for the grouping columns as well as for the aggregation, so its
        // absence is refused before any expression is built.
        if (nullptr == in_pivot.GetOperand())
        {
            SE_THROW_INVALID_OPR("TakeOperand", RELATIONAL_SOURCE);
        }
        // Copies of a PIVOT share its scope, whose aggregation list can be
        // taken only once: registering there would make the conversion of
        // the next copy fail (a prepared statement optimizes a fresh copy
        // at every execution), and a refusal below would leave entries
        // behind.
        const SharedPtr<AEQueryScope> pivotScope = in_pivot.GetQueryScope();
        const SharedPtr<AEQueryScope> scope = AEQueryScope::CreateQueryScope(pivotScope);
        scope->SetCurrentClause(AE_QS_PIVOT);
        // The grouping expressions and the measures go into the same scope, from which the
        // aggregation is later supplied. Up to the parent check below, an exception costs only
        // these temporary objects.
        AutoPtr<AEValueList> grouping = BuildPivotGroupingList(in_pivot, *scope);
        RURExtSqlDataEngine* dataEngine = pivotScope->GetDataEngine();
        VIREO_ASSERT(dataEngine);
        RURExtDataEngineContext* context = dataEngine->GetContext();
        VIREO_ASSERT(context);
        RegisterPivotMeasures(in_pivot, *context, *scope);
        // Called for its checks alone; the result is not needed. The same refusal during the later
        // replacement would come too late, with the operand already gone from the PIVOT.
        ReplaceableParentOf(&in_pivot);

        // From here on the tree changes.
        AutoPtr<AERelationalExpr> operand(in_pivot.TakeOperand().Relinquish());
        // Takes over the operand, the grouping list and the aggregates collected in the scope. The
        // list can be taken from the scope only once, so all measures must have been registered by
        // now.
        AutoPtr<AERelationalExpr> aggregate(new AEAggregate(std::move(operand), std::move(grouping),
                                                            AEAggregate::OrdinalReferenceMap(), scope->TakeAggrList(),
                                                            scope));
        // The proxies could not point to the aggregation before it existed. They are bound here,
        // before the surrounding sub-query is built.
        UpdateProxyColumns(*aggregate, *scope);
        // The PIVOT's correlation name goes to the sub-query, so the result is known by the same
        // name as before.
        AutoPtr<AERelationalExpr> subQuery(new AESubQuery(std::move(aggregate), in_pivot.GetCorName(), false, AE_QS_PIVOT));
        // Kept as a plain pointer because the handle is moved into the tree below, while the node
        // is still needed for the columns and the pass-down.
        AESubQuery* converted = subQuery->GetAsSubQuery();
        // The names of a correlation column list stay the result's.
        converted->OverrideCorrelationSpec(&in_pivot);
        // While the PIVOT still stands: its replacement destroys it.
        AEUpdateColumns(&in_pivot, converted);
        // Everything that reads in_pivot has to come before this line, which destroys it and puts
        // the sub-query into its slot.
        ReplaceNodeWithExpression(std::move(subQuery), &in_pivot);

        // The sub-query must already hang in the tree, as a replacement is put under its parent.
        // Null means there is nothing to exchange, and the sub-query stays.
        AutoPtr<AENode> replacement = AERelationalExprHandler(in_factory).Passdown(converted);
        if (!replacement.IsNull())
        {
            // Converted before the handle gives up ownership, so that a failing conversion still
            // leaves an owner to destroy the node.
            AERelationalExpr* relational = replacement->GetAsRelationalExpr();
            replacement.Relinquish();
            // Destroys the sub-query, so converted must not be used after this.
            ReplaceNodeWithExpression(AutoPtr<AERelationalExpr>(relational), converted);
        }
    }
}
}
