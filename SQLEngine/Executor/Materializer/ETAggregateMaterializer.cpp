/*
 * Turns an aggregate node of the algebra tree into the executor node that computes it. Without a
 * grouping list the whole input feeds one ETAggregation. With one, the node is rewritten in place
 * so that a projection supplies the keys and the function arguments, and then either a hash
 * aggregation is built or a sort, a distinct move and an ETAggregation. Both grouped ways may
 * offer the rewritten input to the data engine first. Since that can replace the operand, column
 * references are updated only after the offer.
 */
#include "SQLEngine/Executor/Materializer/ETAggregateMaterializer.h"

#include <memory>
#include <utility>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEOptimizer/AERelationalExprHandler.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/SESortSpec.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Relational/ETAggregation.h"
#include "SQLEngine/Executor/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/Executor/ETree/Relational/ETHashAggregation.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Executor/Materializer/ETPushDownContainer.h"
#include "SQLEngine/RURExt/ISupportedSqlTypeForHashAggregation.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtSortKeyGetterFactory.h"
#include "SQLEngine/SEDefs.h"
#include "Support/ILogger.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        AEValueList& AggrListOf(AEAggregate& in_node)
        {
            AEValueList* list = in_node.GetAggregationList();
            VIREO_ASSERT_MSG(nullptr != list, "%s", "aeAggrList");
            return *list;
        }

        vireo_uint32 GroupingCountOf(AEAggregate& in_node)
        {
            AEValueList* groupingList = in_node.GetGroupingList();
            VIREO_ASSERT_MSG(nullptr != groupingList, "%s", "groupingList");
            return groupingList->GetChildCount();
        }

        // What the rewrite of a grouped aggregation's input leaves.
        struct AggrInputRewrite
        {
            // Points into the aggregate node, which keeps the list; the pointer is good only while
            // the node holds that list.
            AEValueList* m_aggrList;
            SharedPtr<AEQueryScope> m_queryScope;
            // The operand before the rewrite was a table.
            bool m_readsTable;
            // The later steps take projection columns 0 to m_keyCount - 1 as the grouping keys, so
            // the aggregation list has to start with the keys.
            vireo_uint32 m_keyCount;
        };

        // Puts the input projection over the aggregate's operand in its place.
        AggrInputRewrite PlaceInputProjection(AEAggregate& io_node)
        {
            AggrInputRewrite rewrite;
            rewrite.m_aggrList = &AggrListOf(io_node);
            rewrite.m_queryScope = io_node.GetQueryScope();
            VIREO_ASSERT_MSG(!rewrite.m_queryScope.IsNull(), "%s", "!queryScope.IsNull()");
            VIREO_ASSERT_MSG(nullptr != io_node.GetOperand(), "%s", "aeOperand");
            // Must be recorded before the projection goes on top, because the operand's node type
            // is a projection from then on.
            rewrite.m_readsTable = (AE_NT_RX_TABLE == io_node.GetOperand()->GetNodeType());
            // This call also changes the aggregation list: its keys and function arguments become
            // proxies for columns of the new projection.
            AutoPtr<AEValueList> projectionList = CreateProjListFromAggrList(*rewrite.m_aggrList, *rewrite.m_queryScope);
            // The old operand is detached from the node so that the projection can own it, and the
            // projection then takes the empty place.
            AutoPtr<AERelationalExpr> operand = io_node.TakeOperand();
            io_node.SetOperand(AutoPtr<AERelationalExpr>(new AEProject(std::move(operand), std::move(projectionList))));
            rewrite.m_keyCount = GroupingCountOf(io_node);
            return rewrite;
        }
    }

    ETAggregateMaterializer::ETAggregateMaterializer(ETMaterializer& in_materializer, IPushDownContainer* in_container) :
        m_materializer(in_materializer), m_container(in_container)
    {
    }

    AutoPtr<ETRelationalExpr> ETAggregateMaterializer::Materialize(AEAggregate* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        AutoPtr<ETRelationalExpr> etAggr;
        if (in_node->HasGroupingList())
        {
            // The choice is made on the untouched node, as both creating methods rewrite its
            // operand and its aggregation list.
            etAggr = AllowHashAggregation(*in_node) ? CreateETHashAggregation(*in_node) : CreateETAggregation(*in_node);
            VIREO_ASSERT_MSG(!etAggr.IsNull(), "%s", "!etAggr.IsNull()");
        }
        else
        {
            // The whole input is one group.
            AEValueList& aggrList = AggrListOf(*in_node);
            AutoPtr<ETRelationalExpr> operand = DoMaterialize(*in_node->GetOperand());
            AutoPtr<ETValueList> values = DoMaterialize(aggrList);
            // The last argument is false here and true in CreateETAggregation, where a distinct
            // move delivers the groups.
            etAggr = AutoPtr<ETRelationalExpr>(new ETAggregation(std::move(operand), std::move(values), aggrList,
                                                                 m_materializer.GetExecutorContext()->IsCanceled(),
                                                                 false));
        }
        // The node receives a bare pointer only; ownership of the executor node goes to the
        // caller.
        in_node->SetMaterializedExpr(etAggr.Get());
        return etAggr;
    }

    bool ETAggregateMaterializer::AllowHashAggregation(AEAggregate& in_node)
    {
        // A DISTINCT function rules hashing out by itself, and the keys are then not examined.
        return !HasDistinctAggregation(in_node) && GroupKeysAllowHashAggregation(in_node);
    }

    bool ETAggregateMaterializer::HasDistinctAggregation(AEAggregate& in_node)
    {
        AEValueList* aggrList = in_node.GetAggregationList();
        VIREO_ASSERT_MSG(nullptr != aggrList, "%s", "aggrList");
        for (vireo_uint32 i = 0; i < aggrList->GetChildCount(); ++i)
        {
            AEValueExpr* child = aggrList->GetValueExpr(i);
            VIREO_ASSERT_MSG(nullptr != child, "%s", "child");
            if (AE_NT_VX_AGGR_FN != child->GetNodeType())
            {
                // Keys and COUNT(*) have other node types and cannot carry a DISTINCT quantifier
                // that matters here.
                continue;
            }
            AEAggrFunction* function = child->GetAsAggrFunction();
            if ((nullptr != function) && (SE_SET_QUANTIFIER_DISTINCT == function->GetSetQuantifier()))
            {
                return true;
            }
        }
        return false;
    }

    bool ETAggregateMaterializer::GroupKeysAllowHashAggregation(AEAggregate& in_node)
    {
        const vireo_uint32 keyCount = GroupingCountOf(in_node);
        if (0 == keyCount)
        {
            // With no keys there is nothing to check, so the provider and the connection are not
            // needed.
            return true;
        }
        RURExtCustomBehaviorProvider* provider =
            m_materializer.GetExecutorContext()->GetDataEngineContext()->GetCustomBehaviorProvider();
        VIREO_ASSERT_MSG(nullptr != provider, "%s", "provider");
        RURExtSortKeyGetterFactory* sortKeys = provider->GetSortKeyGetterFactory();
        ISupportedSqlTypeForHashAggregation* types = provider->GetSupportedSqlTypeForHashAggregation();
        VIREO_ASSERT_MSG((nullptr != sortKeys) && (nullptr != types), "%s", "sortKeys && types");
        RUR::IConnection* connection = m_materializer.GetConnection();
        VIREO_ASSERT_MSG(nullptr != connection, "%s", "connection");

        AEValueList* groupingList = in_node.GetGroupingList();
        for (vireo_uint32 i = 0; i < keyCount; ++i)
        {
            AEValueExpr* key = groupingList->GetValueExpr(i);
            VIREO_ASSERT_MSG(nullptr != key, "%s", "child");
            // One unsuitable key is enough to send the whole aggregation the sorting way. The type
            // is tested first, so the sort key factory is asked only about supported types.
            if (!types->IsSupportedForHashAggregation(key->GetMetadata()->GetSqlType()))
            {
                return false;
            }
            if (!sortKeys->CanConstructOriginalKey(*connection, *key))
            {
                ILogger* log = m_materializer.GetRURLog();
                // The column's description is formatted only when the line is written.
                if (Impl::WillLogOrTr4ce(log, LOG_DEBUG))
                {
                    DEBUG_LOG(log, "Vireo::SQLEngine", "ETAggregateMaterializer", "GroupKeysAllowHashAggregation",
                              "%s", "Hash Aggregation disabled due to sort key not meeting requirements on the column");
                    // The level test above is also made with a null log, so the pointer needs its
                    // own check before LogColumn uses it.
                    if (nullptr != log)
                    {
                        key->LogColumn(log);
                    }
                }
                return false;
            }
        }
        return true;
    }

    AutoPtr<ETRelationalExpr> ETAggregateMaterializer::CreateETHashAggregation(AEAggregate& in_node)
    {
        // From here on the node's operand is the projection, and the LOB test below depends on
        // that because it looks at the leading columns.
        const AggrInputRewrite rewrite = PlaceInputProjection(in_node);
        if (rewrite.m_readsTable && NoLOBInGroupingList(in_node))
        {
            // Only the projection over the table is offered, whereas MaterializeAggrInput offers a
            // sort over it as well.
            OfferToDataEngine(in_node);
        }

        // Read after the offer, since the projection may have been replaced and destroyed by then.
        AERelationalExpr* aeRelExpr = in_node.GetOperand();
        VIREO_ASSERT_MSG(nullptr != aeRelExpr, "%s", "aeRelExpr");
        // The proxies must refer to the operand that is really used, so this comes after the offer
        // and before the list is materialized.
        ETMaterializerUtils::UpdateProxyColRefs(rewrite.m_aggrList, aeRelExpr, *rewrite.m_queryScope);

        AutoPtr<ETRelationalExpr> operand = DoMaterialize(*aeRelExpr);
        AutoPtr<ETValueList> values = DoMaterialize(*rewrite.m_aggrList);
        AutoPtr<RUR::RURResultSetColumns> columns = aeRelExpr->CreateResultSetColumns();
        RURExtExecutorContext& context = *m_materializer.GetExecutorContext();
        // Relinquish gives up the column set so that the AutoPtr of the interface type becomes its
        // single owner.
        return AutoPtr<ETRelationalExpr>(new ETHashAggregation(
            std::move(operand), std::move(values), *rewrite.m_aggrList, AutoPtr<RUR::IColumns>(columns.Relinquish()),
            context.IsCanceled(), *context.GetDataEngineContext(), rewrite.m_keyCount));
    }

    AutoPtr<ETRelationalExpr> ETAggregateMaterializer::CreateETAggregation(AEAggregate& in_node)
    {
        AutoPtr<ETRelationalExpr> dmNode = MaterializeAggrInput(in_node);
        VIREO_ASSERT_MSG(!dmNode.IsNull(), "%s", "!dmNode.IsNull()");
        AEValueList& aggrList = AggrListOf(in_node);
        // MaterializeAggrInput has pointed the proxies at the distinct move's input. The
        // aggregation reads from the distinct move itself, so they are updated again before the
        // values are built.
        ETMaterializerUtils::UpdateProxyColRefs(&aggrList, dmNode.Get(), *in_node.GetQueryScope());
        AutoPtr<ETValueList> values = DoMaterialize(aggrList);

        // Each row the distinct move delivers is one group; it tells the
        // aggregation of every input row of that group.
        ETDistinctMove* groups = static_cast<ETDistinctMove*>(dmNode.Get());
        // The groups pointer was taken before dmNode is moved from. Its static_cast relies on
        // MaterializeAggrInput returning an ETDistinctMove on every path, so a change there must
        // keep that type.
        ETAggregation* aggregation = new ETAggregation(std::move(dmNode), std::move(values), aggrList,
                                                       m_materializer.GetExecutorContext()->IsCanceled(), true);
        // Ownership is taken at once, so a throw while the listener is being set still frees the
        // aggregation.
        AutoPtr<ETRelationalExpr> result(aggregation);
        // The aggregation now owns the distinct move, which keeps the bare groups pointer valid.
        // Without this link the aggregation would not be told of the rows behind each group.
        groups->SetRowListener(aggregation->GetRowListener());
        return result;
    }

    AutoPtr<ETRelationalExpr> ETAggregateMaterializer::MaterializeAggrInput(AEAggregate& in_node)
    {
        const AggrInputRewrite rewrite = PlaceInputProjection(in_node);
        const vireo_uint32 keyCount = rewrite.m_keyCount;
        // Bounds the count before the loop narrows each index to 16 bits.
        VIREO_ASSERT_MSG(keyCount <= SE_MAX_COLUMN_NUMBER, "%s",
                         "in_node.GetGroupingList()->GetChildCount() <= SE_MAX_COLUMN_NUMBER");
        std::vector<vireo_uint16> keyColumns;
        AutoPtr<std::vector<SESortSpec>> specs(new std::vector<SESortSpec>());
        for (vireo_uint32 i = 0; i < keyCount; ++i)
        {
            // The keys lead the projection, so a key's index is also its column: two keys give key
            // columns 0 and 1, sorted in that order.
            const vireo_uint16 column = static_cast<vireo_uint16>(i);
            keyColumns.push_back(column);
            specs->push_back({ column, true });
        }
        AutoPtr<AERelationalExpr> projection = in_node.TakeOperand();
        // Sorting on all keys brings the rows of a group next to each other, ahead of the distinct
        // move that delivers one row per group.
        in_node.SetOperand(AutoPtr<AERelationalExpr>(new AESort(std::move(projection), std::move(specs), 0)));

        RURExtDataEngineContext* context = m_materializer.GetExecutorContext()->GetDataEngineContext();
        VIREO_ASSERT_MSG(nullptr != context, "%s", "context");
        VIREO_ASSERT_MSG(nullptr != in_node.GetOperand(), "%s", "aeOperand");
        // Determined before the offer and kept, because the distinct move needs the same answer
        // later.
        const bool noLob = NoLOBInGroupingList(in_node);
        if (noLob && rewrite.m_readsTable)
        {
            // The sort goes to the data engine together with the projection, so a replacement
            // stands for both of them.
            OfferToDataEngine(in_node);
            VIREO_ASSERT_MSG(nullptr != in_node.GetOperand(), "%s", "aeOperand");
        }

        // Fetched again because the offer may have put another node in place of the sort.
        AERelationalExpr* aeOperand = in_node.GetOperand();
        AutoPtr<ETRelationalExpr> operand = DoMaterialize(*aeOperand);
        ETMaterializerUtils::UpdateProxyColRefs(rewrite.m_aggrList, aeOperand, *rewrite.m_queryScope);
        // The distinct move is given a column set made for the key columns, along with the same
        // list of keys.
        AutoPtr<RUR::RURResultSetColumns> columns = aeOperand->CreateResultSetColumns(keyColumns);
        return AutoPtr<ETRelationalExpr>(new ETDistinctMove(
            std::move(operand), AutoPtr<RUR::IColumns>(columns.Relinquish()), keyColumns, *context, noLob));
    }

    AutoPtr<ETRelationalExpr> ETAggregateMaterializer::DoMaterialize(AERelationalExpr& in_node)
    {
        // A new container, built from m_container, serves this one operand and ceases to exist
        // when the call returns.
        ETPushDownContainer container(m_container);
        return m_materializer.MaterializeRelationalExpr(&in_node, &container);
    }

    AutoPtr<ETValueList> ETAggregateMaterializer::DoMaterialize(AEValueList& in_node)
    {
        return m_materializer.MaterializeValueList(&in_node);
    }

    void ETAggregateMaterializer::OfferToDataEngine(AEAggregate& io_node)
    {
        RURExtOperationHandlerFactory* factory = m_materializer.GetExecutorContext()->GetOperationHandlerFactory();
        if (nullptr == factory)
        {
            // Without a handler factory the operand stays as it is and is executed here.
            return;
        }
        // The operand remains in the node during the call, so a null answer needs nothing undone.
        AutoPtr<AENode> replacement = AERelationalExprHandler(factory).Passdown(io_node.GetOperand());
        if (replacement.IsNull())
        {
            return;
        }
        // The same object under its relational type. The assertion comes before Relinquish, so
        // replacement still owns the node if the check fails.
        AERelationalExpr* replacing = replacement->GetAsRelationalExpr();
        VIREO_ASSERT_MSG(nullptr != replacing, "%s", "aeOperand");
        replacement.Relinquish();
        // The offered node dies with the holder taken out.
        AutoPtr<AERelationalExpr> offered = io_node.TakeOperand();
        // From here the aggregate owns the replacement, and pointers to the former operand must
        // not be used after this method returns.
        io_node.SetOperand(AutoPtr<AERelationalExpr>(replacing));
    }

    AutoPtr<AEValueList> CreateProjListFromAggrList(AEValueList& io_aggregationList, AEQueryScope& in_groupScope)
    {
        // For the list a, SUM(b), COUNT(*) the projection becomes a, b and the list becomes proxy
        // 0, SUM(proxy 1), COUNT(*). Equal expressions are not merged: with SUM(b) and MAX(b), b
        // is projected twice.
        AutoPtr<AEValueList> projectionList(new AEValueList());
        for (vireo_uint32 i = 0; i < io_aggregationList.GetChildCount(); ++i)
        {
            AEValueExpr* expr = io_aggregationList.GetValueExpr(i);
            VIREO_ASSERT_MSG(nullptr != expr, "%s", "expr");
            const AENodeType type = expr->GetNodeType();
            if (AE_NT_VX_AGGR_FN == type)
            {
                AEAggrFunction* aggrFn = expr->GetAsAggrFunction();
                VIREO_ASSERT_MSG(nullptr != aggrFn, "%s", "aggrFn");
                // A constant argument stays with its function.
                if (!AESemantics::FindUniqueQueryScope(*aggrFn->GetOperand(), true).IsNull())
                {
                    // The argument moves from the function to the projection, and the function
                    // then reads it through a proxy for that column.
                    SharedPtr<AEValueExpr> argument = aggrFn->TakeOperand();
                    aggrFn->SetOperand(SharedPtr<AEValueExpr>(
                        CreateProxyExpr(*projectionList, argument, in_groupScope).Get()));
                }
                continue;
            }
            if (AE_NT_VX_COUNTSTAR == type)
            {
                // COUNT(*) has no argument to project, so it adds no column.
                continue;
            }
            // An entry that is neither a function nor COUNT(*) must belong to the group's own
            // scope; a constant, which has no scope, does not pass.
            VIREO_ASSERT_MSG(AESemantics::FindUniqueQueryScope(*expr, true).Get() == &in_groupScope, "%s",
                             "AESemantics::FindUniqueQueryScope(*expr, true).Get() == &in_groupQs");
            SharedPtr<AEValueExpr> keep(expr);
            SharedPtr<AEProxyColumn> proxy = CreateProxyExpr(*projectionList, keep, in_groupScope);
            // The proxy takes the same position, so the list keeps its length and order while the
            // loop runs over it.
            io_aggregationList.ReplaceNode(i, SharedPtr<AEValueExpr>(proxy.Get()));
        }
        return projectionList;
    }

    SharedPtr<AEProxyColumn> CreateProxyExpr(AEValueList& io_projectionList, SharedPtr<AEValueExpr> in_valueExpr,
                                             AEQueryScope& in_scope)
    {
        VIREO_ASSERT_MSG(!in_valueExpr.IsNull(), "%s", "!in_valueExpr.IsNull()");
        io_projectionList.AddNode(in_valueExpr);
        // The node has just been added, so the count is at least 1 and the subtraction cannot
        // wrap. The third expression gets index 2.
        const vireo_uint32 index = io_projectionList.GetChildCount() - 1;
        // Keeps the cast to 16 bits below from losing part of the index.
        VIREO_ASSERT_MSG(index <= SE_MAX_COLUMN_NUMBER, "%s", "index <= SE_MAX_COLUMN_NUMBER");
        return SharedPtr<AEProxyColumn>(new AEProxyColumn(in_valueExpr, SharedPtr<AEQueryScope>(&in_scope), nullptr,
                                                          static_cast<vireo_uint16>(index)));
    }

    bool NoLOBInGroupingList(AEAggregate& in_node)
    {
        // Tests the operand's first columns rather than the grouping list, so it gives the right
        // answer only once the input projection is in place. Without keys the result is true.
        const vireo_uint32 keyCount = GroupingCountOf(in_node);
        AERelationalExpr* operand = in_node.GetOperand();
        VIREO_ASSERT_MSG(nullptr != operand, "%s", "aeOperand");
        for (vireo_uint32 i = 0; i < keyCount; ++i)
        {
            if (operand->GetColumn(static_cast<vireo_uint16>(i))->GetMetadata()->IsLOBType())
            {
                return false;
            }
        }
        return true;
    }
}
}
