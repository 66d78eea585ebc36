#include "support/TestSqlDataEngine/TestETMaterializer.h"

#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include <sql.h>

#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/SESortSpec.h"
#include "SQLEngine/Executor/ETree/Relational/ETAggregation.h"
#include "SQLEngine/Executor/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/Executor/ETree/Relational/ETHashAggregation.h"
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"
#include "SQLEngine/Executor/ETree/Relational/ETSort.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/ETAggrFnFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETAggregateFn.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnFactory.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

// DISTINCT goes to the duplicate elimination over a sort on every column;
// GROUP BY with aggregates over all values (and MIN and MAX over distinct
// ones) goes to the hash aggregation, grouped by the leading columns of the
// aggregation list, and aggregates without GROUP BY to the scalar
// aggregation. The other DISTINCT aggregates take a GROUP BY to the
// sort-based aggregation over the input sorted on the grouping columns.
// Every aggregate but COUNT(*) is built by the two aggregate factories.
namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        [[noreturn]] void NoAggregationShape(const AENode& in_node)
        {
            throw std::logic_error("the test materializer has no shape for " + in_node.GetLogString().GetAsUTF8());
        }

        // Copies of the relation's columns.
        AutoPtr<RUR::IColumns> ColumnCopies(ETRelationalExpr& in_relation)
        {
            AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
            for (vireo_uint16 c = 0; c < in_relation.GetColumnCount(); ++c)
            {
                columns->AddColumn(AutoPtr<RUR::IColumn>(RUR::RowProperties::CopyIColumn(*in_relation.GetColumn(c))));
            }
            return AutoPtr<RUR::IColumns>(columns.Relinquish());
        }
    }

    namespace
    {
        // A DISTINCT aggregate other than MIN and MAX: sort-based, a value
        // node the aggregation operator drives itself.
        bool IsCountDistinctShape(AEValueExpr& in_item)
        {
            if (AE_NT_VX_COUNTSTAR == in_item.GetNodeType())
            {
                return false;
            }
            const AEAggrFunction* function = in_item.GetAsAggrFunction();
            return (nullptr != function) && (SE_SET_QUANTIFIER_DISTINCT == function->GetSetQuantifier()) &&
                   (SE_FUNCT_MAX != function->GetFunctionID()) && (SE_FUNCT_MIN != function->GetFunctionID());
        }

        // The node of a DISTINCT aggregate over its materialized operand, as
        // the materializer builds it.
        SharedPtr<ETValueExpr> DistinctAggregateNode(AEAggrFunction& in_function, SharedPtr<ETValueExpr> in_operand,
                                                     RURExtExecutorContext& io_context)
        {
            return SharedPtr<ETValueExpr>(
                ETAggrFnFactory::MakeNewAggrFn(in_function, in_operand, io_context.IsCanceled(), io_context));
        }

        // COUNT(*), or any other aggregate that is not sort-based.
        bool IsHashAggregateShape(AEValueExpr& in_item)
        {
            return (AE_NT_VX_COUNTSTAR == in_item.GetNodeType()) ||
                   ((nullptr != in_item.GetAsAggrFunction()) && !IsCountDistinctShape(in_item));
        }

        // The hash aggregate of the item in its wrapper: COUNT(*) built
        // directly without an operand, every other aggregate by the hash
        // factory over the materialized operand, typed by the algebraic
        // operand, which outlives the execution tree.
        SharedPtr<ETValueExpr> HashAggregateWrapper(AEValueExpr& in_item, SharedPtr<ETValueExpr> in_operand,
                                                    RURExtExecutorContext& io_context)
        {
            if (AE_NT_VX_COUNTSTAR == in_item.GetNodeType())
            {
                return SharedPtr<ETValueExpr>(new ETHashAggrFnWrapper(
                    AutoPtr<ETHashAggregateFn>(new ETCountHashAggrFn<SE_FUNCT_COUNT_STAR>(
                        nullptr, SE_FUNCT_COUNT_STAR, SE_SET_QUANTIFIER_ALL)),
                    SharedPtr<ETValueExpr>()));
            }
            return SharedPtr<ETValueExpr>(ETHashAggrFnFactory::MakeNewHashAggrFnWrapper(
                *in_item.GetAsAggrFunction(), in_operand, io_context.IsCanceled(), io_context));
        }
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeAggregationShape(AERelationalExpr& in_relation)
    {
        if (AE_NT_RX_DISTINCT == in_relation.GetNodeType())
        {
            return MaterializeDistinct(*in_relation.GetAsDistinct());
        }
        AEAggregate* aggregate = in_relation.GetAsAggregate();
        AEValueList* aggregationList = aggregate->GetAggregationList();
        AEValueList* groupingColumns = aggregate->HasGroupingList() ? aggregate->GetGroupingList() : nullptr;
        const vireo_uint32 groupingCount = (nullptr == groupingColumns) ? 0 : groupingColumns->GetChildCount();
        bool hasDistinct = false;
        for (vireo_uint32 i = 0; i < aggregationList->GetChildCount(); ++i)
        {
            AEValueExpr* item = aggregationList->GetValueExpr(i);
            hasDistinct = hasDistinct || ((i >= groupingCount) && IsCountDistinctShape(*item));
            if (((i < groupingCount) && (AE_NT_VX_COLUMN != item->GetNodeType())) ||
                ((i >= groupingCount) && !IsHashAggregateShape(*item) && !IsCountDistinctShape(*item)))
            {
                NoAggregationShape(in_relation);
            }
        }
        if ((nullptr != groupingColumns) && hasDistinct)
        {
            return MaterializeSortGrouping(*aggregate);
        }
        if (nullptr == groupingColumns)
        {
            // Without groups: the aggregation operator drives the wrappers
            // as value nodes over the input's rows.
            AutoPtr<ETRelationalExpr> input = MaterializeRelation(*aggregate->GetOperand());
            AutoPtr<ETValueList> wrappers(new ETValueList());
            for (vireo_uint32 i = 0; i < aggregationList->GetChildCount(); ++i)
            {
                AEValueExpr& item = *aggregationList->GetValueExpr(i);
                if (IsCountDistinctShape(item))
                {
                    AEAggrFunction& function = *item.GetAsAggrFunction();
                    wrappers->AddNode(DistinctAggregateNode(function, MaterializeValueExpr(function.GetOperand()),
                                                            *GetExecutorContext()));
                    continue;
                }
                wrappers->AddNode(HashAggregateWrapper(
                    item, (AE_NT_VX_COUNTSTAR == item.GetNodeType())
                              ? SharedPtr<ETValueExpr>()
                              : MaterializeValueExpr(static_cast<AEAggrFunction&>(item).GetOperand()),
                *GetExecutorContext()));
            }
            AutoPtr<ETRelationalExpr> node(new ETAggregation(std::move(input), std::move(wrappers), *aggregationList,
                                                             GetExecutorContext()->IsCanceled(), false));
            m_aggregations[&in_relation] = node.Get();
            return node;
        }

        // The hash aggregation's input: the grouping columns first.
        AutoPtr<ETRelationalExpr> input = MaterializeRelation(*aggregate->GetOperand());
        AutoPtr<ETValueList> inputItems(new ETValueList());
        for (vireo_uint32 i = 0; i < groupingCount; ++i)
        {
            inputItems->AddNode(MaterializeValueExpr(aggregationList->GetValueExpr(i)));
        }
        ETProject* grouped = new ETProject(std::move(input), std::move(inputItems), *groupingColumns);
        AutoPtr<ETRelationalExpr> groupedInput(grouped);

        AutoPtr<ETValueList> items(new ETValueList());
        for (vireo_uint32 i = 0; i < aggregationList->GetChildCount(); ++i)
        {
            AEValueExpr& item = *aggregationList->GetValueExpr(i);
            if (i < groupingCount)
            {
                items->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(*grouped, static_cast<vireo_uint16>(i), false)));
                continue;
            }
            // An argument reads the input table's current row, which the
            // store moves through the projection.
            items->AddNode(HashAggregateWrapper(
                item, (AE_NT_VX_COUNTSTAR == item.GetNodeType())
                          ? SharedPtr<ETValueExpr>()
                          : MaterializeValueExpr(static_cast<AEAggrFunction&>(item).GetOperand()),
                *GetExecutorContext()));
        }
        AutoPtr<ETRelationalExpr> node(new ETHashAggregation(
            std::move(groupedInput), std::move(items), *aggregationList,
            ColumnCopies(*grouped), GetExecutorContext()->IsCanceled(),
            *GetExecutorContext()->GetDataEngineContext(), groupingCount));
        m_aggregations[&in_relation] = node.Get();
        return node;
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeSortGrouping(AEAggregate& in_aggregate)
    {
        // The input's rows sorted on the grouping columns, one run of equal
        // keys a group, which the distinct move feeds to the aggregation's
        // row listener. The input must be one table (filtered or not), so
        // that its columns read the sort's current row by their numbers.
        AEValueList& aggregationList = *in_aggregate.GetAggregationList();
        // The grouping columns lead the aggregation list.
        const vireo_uint32 groupingCount = in_aggregate.GetGroupingList()->GetChildCount();
        const AENamedRelationalExpr* table = aggregationList.GetValueExpr(0)->GetAsColumn()->GetNamedRelationalExpr();
        AutoPtr<ETRelationalExpr> input = MaterializeRelation(*in_aggregate.GetOperand());
        const auto relation = m_relations.find(table);
        if ((m_relations.end() == relation) ||
            (relation->second->GetColumnCount() != input->GetColumnCount()))
        {
            NoAggregationShape(in_aggregate);
        }
        std::vector<SESortSpec> specs;
        std::vector<unsigned short> keys;
        for (vireo_uint32 i = 0; i < groupingCount; ++i)
        {
            AEColumn* column = aggregationList.GetValueExpr(i)->GetAsColumn();
            if ((nullptr == column) || (table != column->GetNamedRelationalExpr()))
            {
                NoAggregationShape(in_aggregate);
            }
            specs.push_back({ column->GetColumnNum(), true });
            keys.push_back(column->GetColumnNum());
        }
        RURExtExecutorContext& context = *GetExecutorContext();
        AutoPtr<RUR::IColumns> sortColumns = ColumnCopies(*input);
        AutoPtr<RUR::RURResultSetColumns> keyColumns(new RUR::RURResultSetColumns(true));
        for (unsigned short key : keys)
        {
            keyColumns->AddColumn(AutoPtr<RUR::IColumn>(RUR::RowProperties::CopyIColumn(*input->GetColumn(key))));
        }
        const vireo_uint16 columns = input->GetColumnCount();
        ETSort* sort = new ETSort(*context.GetMemoryContext(), std::move(input), std::move(sortColumns), specs, columns,
                                  context.IsCanceled(), context.GetDataEngineContext());
        ETDistinctMove* groups = new ETDistinctMove(AutoPtr<ETRelationalExpr>(sort),
                                                    AutoPtr<RUR::IColumns>(keyColumns.Relinquish()), keys,
                                                    *context.GetDataEngineContext(), false);
        AutoPtr<ETRelationalExpr> groupedInput(groups);

        // The table's columns now read the sort: the arguments the row the
        // listener is told of, the grouping columns the delivered group.
        ETRelationalExpr* const scanned = relation->second;
        m_relations[table] = sort;
        AutoPtr<ETValueList> items(new ETValueList());
        for (vireo_uint32 i = 0; i < aggregationList.GetChildCount(); ++i)
        {
            AEValueExpr& item = *aggregationList.GetValueExpr(i);
            if (i < groupingCount)
            {
                items->AddNode(SharedPtr<ETValueExpr>(
                    new ETColumnRef(*groups, item.GetAsColumn()->GetColumnNum(), false)));
                continue;
            }
            if (IsCountDistinctShape(item))
            {
                AEAggrFunction& function = *item.GetAsAggrFunction();
                items->AddNode(DistinctAggregateNode(function, MaterializeValueExpr(function.GetOperand()), context));
                continue;
            }
            items->AddNode(HashAggregateWrapper(
                item, (AE_NT_VX_COUNTSTAR == item.GetNodeType())
                          ? SharedPtr<ETValueExpr>()
                          : MaterializeValueExpr(static_cast<AEAggrFunction&>(item).GetOperand()),
                *GetExecutorContext()));
        }
        m_relations[table] = scanned;
        ETAggregation* aggregation =
            new ETAggregation(std::move(groupedInput), std::move(items), aggregationList, context.IsCanceled(), true);
        groups->SetRowListener(aggregation->GetRowListener());
        AutoPtr<ETRelationalExpr> node(aggregation);
        m_aggregations[&in_aggregate] = node.Get();
        return node;
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeDistinct(AEDistinct& in_distinct)
    {
        AutoPtr<ETRelationalExpr> input = MaterializeRelation(*in_distinct.GetOperand());
        std::vector<SESortSpec> specs;
        std::vector<unsigned short> keys;
        for (vireo_uint16 c = 0; c < input->GetColumnCount(); ++c)
        {
            specs.push_back({ c, true });
            keys.push_back(c);
        }
        RURExtExecutorContext& context = *GetExecutorContext();
        AutoPtr<RUR::IColumns> sortColumns = ColumnCopies(*input);
        AutoPtr<RUR::IColumns> keyColumns = ColumnCopies(*input);
        const vireo_uint16 columns = input->GetColumnCount();
        AutoPtr<ETRelationalExpr> sorted(new ETSort(*context.GetMemoryContext(), std::move(input), std::move(sortColumns),
                                                    specs, columns, context.IsCanceled(),
                                                    context.GetDataEngineContext()));
        // Without the no-long-data promise, so that the input is moved back.
        return AutoPtr<ETRelationalExpr>(new ETDistinctMove(std::move(sorted), std::move(keyColumns), keys,
                                                            *context.GetDataEngineContext(), false));
    }

    SharedPtr<ETValueExpr> TestETMaterializer::MaterializeAggregationValue(AEValueExpr& in_node)
    {
        if (AE_NT_VX_RENAME == in_node.GetNodeType())
        {
            // Only the name of an aggregation's column.
            AEValueExpr* renamed = static_cast<AERename&>(in_node).GetOperand();
            if (AE_NT_VX_PROXYCOLUMN != renamed->GetNodeType())
            {
                NoAggregationShape(in_node);
            }
            return MaterializeValueExpr(renamed);
        }
        AEProxyColumn* proxy = in_node.GetAsProxyColumn();
        const auto aggregation = m_aggregations.find(proxy->GetRelationalExpr());
        if (m_aggregations.end() == aggregation)
        {
            NoAggregationShape(in_node);
        }
        return SharedPtr<ETValueExpr>(new ETColumnRef(*aggregation->second, proxy->GetColumnNum(), false));
    }
}
}
