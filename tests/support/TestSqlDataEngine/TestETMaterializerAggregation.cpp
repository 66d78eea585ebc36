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
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountDistinctAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeBinaryHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeCharHashAggrFn.h"
#include "support/TestSqlDataEngine/TestHashExtremeMembers.h"
#include "support/TestSqlDataEngine/TestHashSumAvgMembers.h"
#include "support/TestSqlDataEngine/TestVarSumMembers.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

// DISTINCT goes to the duplicate elimination over a sort on every column;
// GROUP BY with COUNT(*), COUNT, MIN, MAX, SUM and AVG goes to the hash
// aggregation, grouped by the leading columns of the aggregation list, and
// those aggregates without GROUP BY to the scalar aggregation, where
// COUNT(DISTINCT x) may join them. VAR and VAR_POP join the hash
// aggregates; SUM, VAR and VAR_POP over distinct values and COUNT(DISTINCT x)
// take a GROUP BY to the sort-based aggregation over the input sorted on the
// grouping columns.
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
        // COUNT, SUM, VAR or VAR_POP over distinct values, which the
        // aggregation operator drives as a value node of its own.
        bool IsCountDistinctShape(AEValueExpr& in_item)
        {
            if (AE_NT_VX_COUNTSTAR == in_item.GetNodeType())
            {
                return false;
            }
            const AEAggrFunction* function = in_item.GetAsAggrFunction();
            if ((nullptr == function) || (SE_SET_QUANTIFIER_DISTINCT != function->GetSetQuantifier()))
            {
                return false;
            }
            switch (function->GetFunctionID())
            {
                case SE_FUNCT_COUNT:
                case SE_FUNCT_SUM:
                case SE_FUNCT_VAR:
                case SE_FUNCT_VAR_POP:
                    return true;
                default:
                    return false;
            }
        }

        // The node of a DISTINCT aggregate over its materialized operand.
        SharedPtr<ETValueExpr> DistinctAggregateNode(AEAggrFunction& in_function, SharedPtr<ETValueExpr> in_operand,
                                                     RURExtExecutorContext& io_context)
        {
            const SqlTypeMetadata& type = *in_function.GetOperand()->GetMetadata();
            SharedPtr<ETValueExpr> node;
            switch (in_function.GetFunctionID())
            {
                case SE_FUNCT_COUNT:
                    node = SharedPtr<ETValueExpr>(
                        new ETCountDistinctAggrFn(in_operand, type, io_context.IsCanceled(), io_context));
                    break;
                case SE_FUNCT_SUM:
                    node = MakeTestSumDistinct(in_operand, type, io_context.IsCanceled(), io_context);
                    break;
                default:
                    node = MakeTestVarDistinct(in_function.GetFunctionID(), in_operand, type,
                                               in_function.GetMetadata()->GetScale(), io_context.IsCanceled(),
                                               io_context);
                    break;
            }
            if (node.IsNull())
            {
                NoAggregationShape(in_function);
            }
            return node;
        }

        // COUNT(*), or COUNT, MIN, MAX, SUM or AVG over all values.
        bool IsHashAggregateShape(AEValueExpr& in_item)
        {
            if (AE_NT_VX_COUNTSTAR == in_item.GetNodeType())
            {
                return true;
            }
            const AEAggrFunction* function = in_item.GetAsAggrFunction();
            if ((nullptr == function) || (SE_SET_QUANTIFIER_ALL != function->GetSetQuantifier()))
            {
                return false;
            }
            switch (function->GetFunctionID())
            {
                case SE_FUNCT_SUM:
                case SE_FUNCT_AVG:
                case SE_FUNCT_COUNT:
                case SE_FUNCT_MIN:
                case SE_FUNCT_MAX:
                case SE_FUNCT_VAR:
                case SE_FUNCT_VAR_POP:
                    return true;
                default:
                    return false;
            }
        }

        // COUNT, or MIN and MAX: character and binary data in variable-length
        // states over the aggregate's own column (type and collation).
        AutoPtr<ETHashAggregateFn> MakeTestCountOrExtreme(AEAggrFunction& in_function)
        {
            const SEAggrFunctionID kind = in_function.GetFunctionID();
            const SqlTypeMetadata& type = *in_function.GetOperand()->GetMetadata();
            if (SE_FUNCT_COUNT == kind)
            {
                return AutoPtr<ETHashAggregateFn>(new ETCountHashAggrFn<SE_FUNCT_COUNT>(&type, kind, SE_SET_QUANTIFIER_ALL));
            }
            if (type.IsBinaryType())
            {
                return AutoPtr<ETHashAggregateFn>(new ETExtremeBinaryHashAggrFn(kind, in_function));
            }
            if (type.IsCharacterOrBinaryType())
            {
                return AutoPtr<ETHashAggregateFn>(new ETExtremeCharHashAggrFn(kind, in_function));
            }
            return MakeTestHashFixedExtreme(kind, type);
        }

        // The hash aggregate of the item in its wrapper: COUNT(*) without
        // an operand, SUM and AVG over the materialized operand, typed by the
        // algebraic operand, which outlives the execution tree.
        SharedPtr<ETValueExpr> HashAggregateWrapper(AEValueExpr& in_item, SharedPtr<ETValueExpr> in_operand)
        {
            if (AE_NT_VX_COUNTSTAR == in_item.GetNodeType())
            {
                return SharedPtr<ETValueExpr>(new ETHashAggrFnWrapper(
                    AutoPtr<ETHashAggregateFn>(new ETCountHashAggrFn<SE_FUNCT_COUNT_STAR>(
                        nullptr, SE_FUNCT_COUNT_STAR, SE_SET_QUANTIFIER_ALL)),
                    SharedPtr<ETValueExpr>()));
            }
            AEAggrFunction& function = *in_item.GetAsAggrFunction();
            const SEAggrFunctionID kind = function.GetFunctionID();
            const SqlTypeMetadata& operandType = *function.GetOperand()->GetMetadata();
            AutoPtr<ETHashAggregateFn> member = ((SE_FUNCT_VAR == kind) || (SE_FUNCT_VAR_POP == kind))
                                                    ? MakeTestHashVar(kind, operandType)
                                                : ((SE_FUNCT_SUM == kind) && operandType.IsIntervalType() &&
                                                   !MakeTestHashSumIntervalSecond(operandType).IsNull())
                                                    ? MakeTestHashSumIntervalSecond(operandType)
                                                : ((SE_FUNCT_SUM == kind) || (SE_FUNCT_AVG == kind))
                                                    ? MakeTestHashSumOrAvg(kind, operandType)
                                                    : MakeTestCountOrExtreme(function);
            if (member.IsNull())
            {
                NoAggregationShape(in_item);
            }
            return SharedPtr<ETValueExpr>(new ETHashAggrFnWrapper(std::move(member), in_operand));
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
                              : MaterializeValueExpr(static_cast<AEAggrFunction&>(item).GetOperand())));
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
                          : MaterializeValueExpr(static_cast<AEAggrFunction&>(item).GetOperand())));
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
                          : MaterializeValueExpr(static_cast<AEAggrFunction&>(item).GetOperand())));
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
