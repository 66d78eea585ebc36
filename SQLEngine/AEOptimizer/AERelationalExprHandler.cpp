#include "SQLEngine/AEOptimizer/AERelationalExprHandler.h"

#include <type_traits>
#include <vector>

#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "SQLEngine/AEOptimizer/AEPassdownExcept.h"
#include "SQLEngine/AEOptimizer/AEPassdownFilter.h"
#include "SQLEngine/AEOptimizer/AEPassdownIntersect.h"
#include "SQLEngine/AEOptimizer/AEPassdownJoin.h"
#include "SQLEngine/AEOptimizer/AEPassdownSubQuery.h"
#include "SQLEngine/AEOptimizer/AEPassdownUnion.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AECommonTableExpr.h"
#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "SQLEngine/AETree/Relational/AEIntersect.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEPivot.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "RUR/IColumn.h"
#include "SQLEngine/RURExt/IAggregationHandler.h"
#include "SQLEngine/RURExt/IBooleanExprHandler.h"
#include "SQLEngine/RURExt/IDistinctHandler.h"
#include "SQLEngine/RURExt/INativeQueryHandler.h"
#include "SQLEngine/RURExt/IPivotHandler.h"
#include "SQLEngine/RURExt/IProjectionHandler.h"
#include "SQLEngine/RURExt/ISortHandler.h"
#include "SQLEngine/RURExt/ITopHandler.h"
#include "SQLEngine/RURExt/IUnpivotHandler.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESortInfo.h"
#include "Support/vireo_number_cast.h"

using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    bool IsRelationalTable(const AERelationalExpr* in_node)
    {
        return AE_NT_RX_TABLE == in_node->GetNodeType();
    }

    // A replacement as the operand slot it goes into holds it: a PIVOT's
    // operand must stay a named relation, and a replacement that is none
    // raises SEInvalidOperationException.
    AERelationalExpr* AsOperandReplacement(AENode& in_replacement, const AERelationalExpr*)
    {
        return in_replacement.GetAsRelationalExpr();
    }

    AENamedRelationalExpr* AsOperandReplacement(AENode& in_replacement, const AENamedRelationalExpr*)
    {
        return in_replacement.GetAsRelationalExpr()->GetAsNamedRelationalExpr();
    }

    // Passes down the single relational operand of in_node unless it is
    // already a table or the dummy table; true when it is a table or the
    // dummy table afterwards.
    template <typename NodeT>
    bool AEPassdownOperand(NodeT* in_node, RURExtOperationHandlerFactory* in_factory)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(in_node->GetOperand());
        const AENodeType type = in_node->GetOperand()->GetNodeType();
        if ((AE_NT_RX_TABLE == type) || (AE_NT_RX_DUMMYTABLE == type))
        {
            return true;
        }
        AERelationalExprHandler handler(in_factory);
        AutoPtr<AENode> result = handler.Passdown(in_node->GetOperand());
        if (result.IsNull())
        {
            return false;
        }
        // Cast while result still owns the node, so that a refusal frees it.
        auto* replacement = AsOperandReplacement(*result, in_node->GetOperand());
        result.Relinquish();
        auto old = in_node->ReplaceOperand(AutoPtr<std::remove_pointer_t<decltype(replacement)>>(replacement));
        return IsRelationalTable(in_node->GetOperand());
    }

    // A new table over the store's in_table for io_node, which the
    // statement's references to io_node read from now on.
    AutoPtr<AENode> TableInPlaceOf(AENamedRelationalExpr* io_node, const SharedPtr<RURExtResultSet>& in_table)
    {
        AutoPtr<AETable> replacement(new AETable(in_table));
        if (io_node->HasRenamedColumns())
        {
            // The names of a correlation column list stay the result's.
            std::vector<vireo_wstring> names;
            io_node->GetColumnNames(names);
            replacement->OverrideColumnNames(names);
        }
        AEUpdateColumns(io_node, replacement.Get());
        return AutoPtr<AENode>(replacement.Relinquish());
    }

    // Both operands passed down, left first; the dummy table is not exempt.
    template <typename NodeT>
    bool PassdownOperands(NodeT* io_node, RURExtOperationHandlerFactory* in_factory)
    {
        VIREO_ASSERT(io_node);
        VIREO_ASSERT(io_node->GetLeftOperand());
        VIREO_ASSERT(io_node->GetRightOperand());
        if (!IsRelationalTable(io_node->GetLeftOperand()))
        {
            AERelationalExprHandler handler(in_factory);
            AutoPtr<AENode> result = handler.Passdown(io_node->GetLeftOperand());
            if (!result.IsNull())
            {
                AutoPtr<AERelationalExpr> old = io_node->TakeLeftOperand();
                io_node->SetLeftOperand(AutoPtr<AERelationalExpr>(result.Relinquish()->GetAsRelationalExpr()));
            }
        }
        if (!IsRelationalTable(io_node->GetRightOperand()))
        {
            AERelationalExprHandler handler(in_factory);
            AutoPtr<AENode> result = handler.Passdown(io_node->GetRightOperand());
            if (!result.IsNull())
            {
                AutoPtr<AERelationalExpr> old = io_node->TakeRightOperand();
                io_node->SetRightOperand(AutoPtr<AERelationalExpr>(result.Relinquish()->GetAsRelationalExpr()));
            }
        }
        return IsRelationalTable(io_node->GetLeftOperand()) && IsRelationalTable(io_node->GetRightOperand());
    }

    void PassdownSubQueriesBelow(AENode* in_root, RURExtOperationHandlerFactory* in_factory)
    {
        AETreeWalker walker(in_root);
        while (walker.HasMore())
        {
            AENode* nextNode = walker.GetNext();
            VIREO_ASSERT(nextNode);
            if (AE_NT_RX_SUBQUERY == nextNode->GetNodeType())
            {
                walker.SkipCurSubTree();
                AEPassdownSubQuery(in_factory).Passdown(*nextNode->GetAsRelationalExpr()->GetAsSubQuery());
            }
            else if (AE_NT_VX_SUBQUERY == nextNode->GetNodeType())
            {
                walker.SkipCurSubTree();
                AEPassdownSubQuery(in_factory).Passdown(*static_cast<AEValueSubQuery*>(nextNode->GetAsValueExpr()));
            }
        }
    }

    // The opening of the row-thinning and ordering offers: the operand
    // passed down and now a table, and a factory to offer to.
    template <typename NodeT>
    bool OpenRowOperatorOffer(NodeT* io_node, RURExtOperationHandlerFactory* in_factory)
    {
        if (!AEPassdownOperand(io_node, in_factory))
        {
            return false;
        }
        VIREO_ASSERT(AE_NT_RX_TABLE == io_node->GetOperand()->GetNodeType());
        return nullptr != in_factory;
    }

    // The set-operation offer after both operands became tables.
    template <typename PassdownT, typename NodeT>
    AutoPtr<AENode> PassdownSetOperationNode(NodeT* io_node, RURExtOperationHandlerFactory* in_factory)
    {
        if (!PassdownOperands(io_node, in_factory))
        {
            return AutoPtr<AENode>();
        }
        VIREO_ASSERT(AE_NT_RX_TABLE == io_node->GetLeftOperand()->GetNodeType() &&
                     AE_NT_RX_TABLE == io_node->GetRightOperand()->GetNodeType());
        if (nullptr == in_factory)
        {
            return AutoPtr<AENode>();
        }
        return AutoPtr<AENode>(PassdownT(*in_factory).Passdown(*io_node).Relinquish());
    }
}

    AERelationalExprHandler::AERelationalExprHandler(RURExtOperationHandlerFactory* in_factory) :
        m_factory(in_factory)
    {
    }

    AERelationalExprHandler::~AERelationalExprHandler()
    {
    }

    AutoPtr<AENode> AERelationalExprHandler::Passdown(AERelationalExpr* io_queryOp)
    {
        VIREO_ASSERT(io_queryOp);
        VIREO_ASSERT(m_result.IsNull());
        io_queryOp->AcceptVisitor(*this);
        return std::move(m_result);
    }

    void AERelationalExprHandler::PassdownSubQueries(AEBooleanExpr& in_expr, RURExtOperationHandlerFactory* in_factory)
    {
        PassdownSubQueriesBelow(&in_expr, in_factory);
    }

    void AERelationalExprHandler::PassdownSubQueries(AEValueList& in_expr, RURExtOperationHandlerFactory* in_factory)
    {
        PassdownSubQueriesBelow(&in_expr, in_factory);
    }

    void AERelationalExprHandler::PassdownSubQueries(AESetClauseList& in_expr,
                                                     RURExtOperationHandlerFactory* in_factory)
    {
        PassdownSubQueriesBelow(&in_expr, in_factory);
    }

    void AERelationalExprHandler::SetResult(AutoPtr<AENode> in_result)
    {
        m_result = std::move(in_result);
    }

    void AERelationalExprHandler::VisitCommonTableExpr(AECommonTableExpr* io_node)
    {
        VIREO_ASSERT(io_node);
        AutoPtr<AENamedRelationalExpr> expansion = AETreeManipulator::ExpandCommonTableExpressionReference(*io_node);
        expansion->OverrideCorrelationSpec(io_node);
        AEUpdateColumns(io_node, expansion.Get());
        SetResult(AutoPtr<AENode>(expansion.Relinquish()));
    }

    void AERelationalExprHandler::VisitCommonTableExprScope(AECommonTableExprScope* io_node)
    {
        VIREO_ASSERT(io_node);
        AEWithClause* definitions = io_node->GetLeftOperand();
        const vireo_uint32 count = definitions->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            AENamedRelationalExpr* definition = definitions->GetChild(i)->GetAsRelationalExpr()->GetAsNamedRelationalExpr();
            AERelationalExprHandler handler(m_factory);
            AutoPtr<AENode> result = handler.Passdown(definition);
            if (result.IsNull())
            {
                continue;
            }
            std::unique_ptr<AENamedRelationalExpr> replacement(
                result.Relinquish()->GetAsRelationalExpr()->GetAsNamedRelationalExpr());
            replacement->OverrideCorrelationSpec(definition);
            definitions->ReplaceNode(i, std::move(replacement));
        }

        AERelationalExpr* operand = io_node->GetRightOperand();
        VIREO_ASSERT(operand);
        if ((AE_NT_RX_TABLE != operand->GetNodeType()) && (AE_NT_RX_DUMMYTABLE != operand->GetNodeType()))
        {
            AERelationalExprHandler handler(m_factory);
            AutoPtr<AENode> result = handler.Passdown(operand);
            if (result.IsNull())
            {
                return;
            }
            AutoPtr<AERelationalExpr> old = io_node->TakeRightOperand();
            io_node->SetRightOperand(AutoPtr<AERelationalExpr>(result.Relinquish()->GetAsRelationalExpr()));
            if (!IsRelationalTable(io_node->GetRightOperand()))
            {
                return;
            }
        }
        SetResult(AutoPtr<AENode>(io_node->TakeRightOperand().Relinquish()));
    }

    void AERelationalExprHandler::VisitCrossJoin(AECrossJoin* io_node)
    {
        if (PassdownOperands(io_node, m_factory) && (nullptr != m_factory))
        {
            SetResult(AutoPtr<AENode>(AEPassdownJoin(*m_factory).Passdown(*io_node).Relinquish()));
        }
    }

    void AERelationalExprHandler::VisitExcept(AEExcept* io_node)
    {
        SetResult(PassdownSetOperationNode<AEPassdownExcept>(io_node, m_factory));
    }

    void AERelationalExprHandler::VisitIntersect(AEIntersect* io_node)
    {
        SetResult(PassdownSetOperationNode<AEPassdownIntersect>(io_node, m_factory));
    }

    void AERelationalExprHandler::VisitJoin(AEJoin* io_node)
    {
        if (nullptr != io_node->GetJoinCond())
        {
            PassdownSubQueries(*io_node->GetJoinCond(), m_factory);
        }
        if (PassdownOperands(io_node, m_factory) && (nullptr != m_factory))
        {
            SetResult(AutoPtr<AENode>(AEPassdownJoin(*m_factory).Passdown(*io_node).Relinquish()));
        }
    }

    void AERelationalExprHandler::VisitSubQuery(AESubQuery* io_node)
    {
        const bool offered = (io_node->IsInFromClause() || io_node->IsInPivotClause() || io_node->IsInUnpivotClause()) &&
                             !io_node->IsCorrelated();
        if (!AEPassdownOperand(io_node, offered ? m_factory : nullptr))
        {
            return;
        }
        VIREO_ASSERT(AE_NT_RX_TABLE == io_node->GetOperand()->GetNodeType());
        AETable* table = io_node->GetOperand()->GetAsTable();
        table->OverrideCorrelationSpec(io_node);
        AutoPtr<AERelationalExpr> taken = io_node->TakeOperand();
        AEUpdateColumns(io_node, table);
        SetResult(AutoPtr<AENode>(taken.Relinquish()));
    }

    void AERelationalExprHandler::VisitTable(AETable*)
    {
    }

    void AERelationalExprHandler::VisitTableConstructor(AETableConstructor* io_node)
    {
        for (vireo_uint32 i = 0; i < io_node->GetChildCount(); ++i)
        {
            PassdownSubQueries(*io_node->GetChild(i)->GetAsValueList(), m_factory);
        }
    }

    void AERelationalExprHandler::VisitUnion(AEUnion* io_node)
    {
        SetResult(PassdownSetOperationNode<AEPassdownUnion>(io_node, m_factory));
    }

    void AERelationalExprHandler::VisitNativeRelationalExpr(AENativeRelationalExpr* io_node)
    {
        // Dynamic parameters have no values while the statement is optimized.
        if (io_node->HasParamsList() && io_node->GetParamList()->HasDynamicParameterExpr())
        {
            return;
        }
        if (nullptr == m_factory)
        {
            return;
        }
        AutoPtr<INativeQueryHandler> handler = m_factory->CreateNativeQueryHandler();
        if (handler.IsNull())
        {
            return;
        }
        const SharedPtr<RURExtResultSet> table = handler->Passdown(io_node);
        if (!table.IsNull())
        {
            SetResult(AutoPtr<AENode>(new AETable(table)));
        }
    }

    void AERelationalExprHandler::VisitInsertionTable(AEInsertionTable* io_node)
    {
        for (vireo_uint32 i = 0; i < io_node->GetChildCount(); ++i)
        {
            if (AE_NT_VALUELIST == io_node->GetChild(i)->GetNodeType())
            {
                PassdownSubQueries(*io_node->GetChild(i)->GetAsValueList(), m_factory);
            }
        }
    }
    void AERelationalExprHandler::VisitSelect(AESelect* io_node)
    {
        PassdownSubQueries(*io_node->GetSelectCond(), m_factory);
        if (!AEPassdownOperand(io_node, m_factory))
        {
            return;
        }
        VIREO_ASSERT(AE_NT_RX_TABLE == io_node->GetOperand()->GetNodeType());
        if (nullptr == m_factory)
        {
            return;
        }
        AETable* table = AEGetOperandAsTable(io_node);
        AutoPtr<IBooleanExprHandler> handler = m_factory->CreateFilterHandler(table->GetTable());
        if (handler.IsNull())
        {
            return;
        }
        AutoPtr<AEBooleanExpr> condition = io_node->TakeSelectCond();
        SharedPtr<RURExtResultSet> filtered;
        try
        {
            filtered = AEPassdownFilter(handler.Get()).Passdown(condition);
        }
        catch (...)
        {
            // A failed offer leaves the select as it was.
            io_node->SetSelectCond(std::move(condition));
            throw;
        }
        if (!filtered.IsNull())
        {
            table->SetTable(filtered);
        }
        if (!condition.IsNull())
        {
            io_node->SetSelectCond(std::move(condition));
            return;
        }
        VIREO_ASSERT(m_result.IsNull());
        SetResult(AutoPtr<AENode>(io_node->TakeOperand().Relinquish()));
    }

    void AERelationalExprHandler::VisitProject(AEProject* io_node)
    {
        PassdownSubQueries(*io_node->GetProjectionList(), m_factory);
        if (!AEPassdownOperand(io_node, m_factory) || (nullptr == m_factory))
        {
            return;
        }
        const AENodeType operandType = io_node->GetOperand()->GetNodeType();
        AutoPtr<IProjectionHandler> handler;
        if (AE_NT_RX_TABLE == operandType)
        {
            handler = m_factory->CreateProjectionHandler(AEGetAsTable(io_node->GetOperand())->GetTable());
        }
        else
        {
            VIREO_ASSERT_MSG(AE_NT_RX_DUMMYTABLE == operandType, "Invalid enum value %lld",
                             static_cast<long long>(operandType));
            handler = m_factory->CreateProjectionHandler();
        }
        if (handler.IsNull())
        {
            return;
        }
        AutoPtr<AETable> replacement = handler->Passdown(io_node);
        if (!replacement.IsNull())
        {
            SetResult(AutoPtr<AENode>(replacement.Relinquish()));
        }
    }

    void AERelationalExprHandler::VisitAggregate(AEAggregate* io_node)
    {
        if (!AEPassdownOperand(io_node, m_factory))
        {
            return;
        }
        if (AE_NT_RX_DUMMYTABLE == io_node->GetOperand()->GetNodeType())
        {
            return;
        }
        VIREO_ASSERT(AE_NT_RX_TABLE == io_node->GetOperand()->GetNodeType());
        if (nullptr == m_factory)
        {
            return;
        }
        AutoPtr<IAggregationHandler> handler =
            m_factory->CreateAggregationHandler(AEGetAsTable(io_node->GetOperand())->GetTable());
        if (handler.IsNull())
        {
            return;
        }
        const SharedPtr<RURExtResultSet> table = handler->Passdown(io_node);
        if (table.IsNull())
        {
            return;
        }
        VIREO_ASSERT(m_result.IsNull());
        CreateAggregateTable(io_node, table);
        AEReplaceProxyColumns(io_node, m_result->GetAsRelationalExpr()->GetAsNamedRelationalExpr());
    }

    void AERelationalExprHandler::CreateAggregateTable(AEAggregate* io_node, const SharedPtr<RURExtResultSet>& in_table)
    {
        AutoPtr<AETable> newTable(new AETable(in_table));
        const bool hasGrouping = io_node->HasGroupingList();
        vireo_uint16 groupingCount = 0;
        if (hasGrouping)
        {
            groupingCount = VIREO_NUMBER_CAST(vireo_uint16, io_node->GetGroupingList()->GetChildCount());
            // One column per grouping expression first, then the aggregates.
            if (newTable->GetColumnCount() < groupingCount)
            {
                SE_THROW_LOGIC_ERROR("AEOptimizer/AERelationalExprHandler");
            }
        }
        AutoPtr<AERelationalExpr> oldTable = io_node->TakeOperand();
        VIREO_ASSERT(oldTable->IsNamed());
        if (hasGrouping && oldTable->GetAsNamedRelationalExpr()->HasRenamedColumns())
        {
            std::vector<vireo_wstring> names(newTable->GetColumnCount());
            AEValueList* grouping = io_node->GetGroupingList();
            for (vireo_uint16 j = 0; j < groupingCount; ++j)
            {
                grouping->GetChild(j)->GetAsValueExpr()->GetName(names[j]);
            }
            for (vireo_uint16 i = groupingCount; i < newTable->GetColumnCount(); ++i)
            {
                newTable->GetColumn(i)->GetName(names[i]);
            }
            newTable->OverrideColumnNames(names);
        }
        SetResult(AutoPtr<AENode>(newTable.Relinquish()));
    }
    void AERelationalExprHandler::VisitPivot(AEPivot* io_node)
    {
        // A refusing handler goes only after the conversion below.
        AutoPtr<IPivotHandler> handler;
        if (AEPassdownOperand(io_node, m_factory) && (nullptr != m_factory))
        {
            VIREO_ASSERT(AE_NT_RX_TABLE == io_node->GetOperand()->GetNodeType());
            handler = m_factory->CreatePivotHandler(AEGetAsTable(io_node->GetOperand())->GetTable());
            const SharedPtr<RURExtResultSet> table =
                handler.IsNull() ? SharedPtr<RURExtResultSet>() : handler->Passdown(*io_node);
            if (!table.IsNull())
            {
                VIREO_ASSERT(m_result.IsNull());
                SetResult(TableInPlaceOf(io_node, table));
                return;
            }
        }
        // The engine cannot run a PIVOT itself. io_node is destroyed here.
        AETreeManipulator::ConvertPivotToAggregate(*io_node, m_factory);
    }

    void AERelationalExprHandler::VisitUnpivot(AEUnpivot* io_node)
    {
        if (!AEPassdownOperand(io_node, m_factory))
        {
            return;
        }
        VIREO_ASSERT(AE_NT_RX_TABLE == io_node->GetOperand()->GetNodeType());
        if (nullptr == m_factory)
        {
            return;
        }
        AutoPtr<IUnpivotHandler> handler =
            m_factory->CreateUnpivotHandler(AEGetAsTable(io_node->GetOperand())->GetTable());
        if (handler.IsNull())
        {
            return;
        }
        const SharedPtr<RURExtResultSet> table = handler->Passdown(io_node);
        if (!table.IsNull())
        {
            SetResult(TableInPlaceOf(io_node, table));
        }
    }

    void AERelationalExprHandler::VisitDistinct(AEDistinct* io_node)
    {
        if (!OpenRowOperatorOffer(io_node, m_factory))
        {
            return;
        }
        AutoPtr<IDistinctHandler> handler = m_factory->CreateDistinctHandler();
        if (handler.IsNull())
        {
            return;
        }
        const SharedPtr<RURExtResultSet> table = handler->Passdown(io_node);
        if (!table.IsNull())
        {
            SetResult(AutoPtr<AENode>(new AETable(table, AEGetOperandAsTable(io_node), SESortInfo())));
        }
    }

    void AERelationalExprHandler::VisitSort(AESort* io_node)
    {
        if (!OpenRowOperatorOffer(io_node, m_factory))
        {
            return;
        }
        AETable* operand = AEGetOperandAsTable(io_node);
        AutoPtr<ISortHandler> handler = m_factory->CreateSortHandler(operand->GetTable());
        if (handler.IsNull())
        {
            return;
        }
        vireo_int32 reported = SESortInfo::NO_SORT;
        const vireo_uint16 applied = handler->Passdown(io_node, reported);
        // A sort applied only in part is still done by the engine.
        if ((applied != io_node->GetSortSpecs().size()) || (1 == reported))
        {
            return;
        }
        AutoPtr<AETable> sorted(
            new AETable(handler->TakeResult(), operand, SESortInfo(reported, io_node->GetSortSpecs())));
        VIREO_ASSERT(io_node->GetOperand()->IsNamed());
        std::vector<vireo_wstring> names;
        operand->GetColumnNames(names);
        if (!names.empty())
        {
            names.resize(sorted->GetColumnCount());
            sorted->OverrideColumnNames(names);
        }
        SetResult(AutoPtr<AENode>(sorted.Relinquish()));
    }

    void AERelationalExprHandler::VisitTop(AETop* io_node)
    {
        if (!OpenRowOperatorOffer(io_node, m_factory))
        {
            return;
        }
        AETable* operand = AEGetOperandAsTable(io_node);
        AutoPtr<ITopHandler> handler = m_factory->CreateTopHandler(operand->GetTable());
        if (handler.IsNull())
        {
            return;
        }
        const SharedPtr<RURExtResultSet> table = handler->Passdown(io_node);
        if (!table.IsNull())
        {
            // The TOP under visit may be m_result itself: the new node is
            // built before it goes.
            AutoPtr<AENode> replacement(new AETable(table, operand, SESortInfo()));
            SetResult(std::move(replacement));
        }
    }

    void AERelationalExprHandler::VisitTopNSort(AETopNSort* io_node)
    {
        if (!OpenRowOperatorOffer(io_node, m_factory))
        {
            return;
        }
        VisitSort(io_node);
        if (m_result.IsNull())
        {
            return;
        }
        AutoPtr<AERelationalExpr> sorted(m_result.Relinquish()->GetAsRelationalExpr());
        AutoPtr<AETop> top;
        if (nullptr != io_node->GetSkipValueExpr())
        {
            top = AutoPtr<AETop>(new AETop(std::move(sorted), io_node->GetSkipValueExprSharedPtr(),
                                           io_node->GetTopValueExprSharedPtr()));
        }
        else
        {
            top = AutoPtr<AETop>(
                new AETop(std::move(sorted), io_node->GetTopValueExprSharedPtr(), io_node->IsPercent()));
        }
        AETop* offered = top.Get();
        SetResult(AutoPtr<AENode>(top.Relinquish()));
        VisitTop(offered);
    }
}
}
