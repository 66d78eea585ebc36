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
#include "support/TestSqlDataEngine/TestHashSumAvgMembers.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

// DISTINCT goes to the duplicate elimination over a sort on every column;
// GROUP BY with COUNT(*), SUM and AVG goes to the hash aggregation, grouped
// by the leading columns of the aggregation list, and those aggregates
// without GROUP BY to the scalar aggregation.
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

        // COUNT(*) in the hash design: a 64-bit count per group, delivered
        // in the width of the requested type.
        class TestCountStarHashAggrFn : public ETHashAggregateFn
        {
        public:
            TestCountStarHashAggrFn() : ETHashAggregateFn(nullptr, SE_FUNCT_COUNT_STAR, SE_SET_QUANTIFIER_ALL, false)
            {
            }

            vireo_wstring GetLogString() const override
            {
                return vireo_wstring(L"TestCountStarHashAggrFn");
            }

            vireo_uint32 GetStateSize() const override
            {
                return sizeof(vireo_uint64);
            }

            vireo_uint32 GetStateAlignment() const override
            {
                return sizeof(vireo_uint64);
            }

            AutoPtr<AggrFnStateManager> CreateStateManager() override
            {
                return AutoPtr<AggrFnStateManager>(new Manager());
            }

            AutoPtr<AggrFnStateUpdater> CreateStateUpdater(SharedPtr<ETValueExpr> in_operand) override
            {
                return AutoPtr<AggrFnStateUpdater>(new Updater(in_operand));
            }

        private:
            class Manager : public AggrFnStateManager
            {
            public:
                Manager() : AggrFnStateManager(nullptr)
                {
                }

                void ConstructState(void* io_state) override
                {
                    std::memset(io_state, 0, sizeof(vireo_uint64));
                }

                void DestroyState(ETAllocator&, void*) override
                {
                }

                void MergeState(ETAllocator&, void* in_leftState, ETAllocator&, void* in_rightState, ETAllocator&,
                                void* io_resultState) override
                {
                    const vireo_uint64 sum =
                        *static_cast<vireo_uint64*>(in_leftState) + *static_cast<vireo_uint64*>(in_rightState);
                    *static_cast<vireo_uint64*>(io_resultState) = sum;
                }

                void ResetState(ETAllocator&, void* io_state) override
                {
                    ConstructState(io_state);
                }

                bool RetrieveDataFromState(ETAllocator&, DataRequest& io_request, void* in_state) override
                {
                    SqlData& data = *io_request.GetSqlData();
                    const vireo_uint64 count = *static_cast<vireo_uint64*>(in_state);
                    if (SQL_INTEGER == data.GetMetadata()->GetSqlType())
                    {
                        const vireo_int32 narrow = static_cast<vireo_int32>(count);
                        std::memcpy(data.GetBuffer(), &narrow, sizeof(narrow));
                    }
                    else
                    {
                        std::memcpy(data.GetBuffer(), &count, sizeof(count));
                    }
                    data.SetNull(false);
                    return false;
                }
            };

            class Updater : public AggrFnStateUpdater
            {
            public:
                explicit Updater(SharedPtr<ETValueExpr> in_operand) : AggrFnStateUpdater(in_operand, nullptr)
                {
                }

                void UpdateState(ETAllocator&, void* io_state) override
                {
                    ++*static_cast<vireo_uint64*>(io_state);
                }
            };
        };
    }

    namespace
    {
        // COUNT(*), or SUM or AVG over all values.
        bool IsHashAggregateShape(AEValueExpr& in_item)
        {
            if (AE_NT_VX_COUNTSTAR == in_item.GetNodeType())
            {
                return true;
            }
            const AEAggrFunction* function = in_item.GetAsAggrFunction();
            return (nullptr != function) && (SE_SET_QUANTIFIER_ALL == function->GetSetQuantifier()) &&
                   ((SE_FUNCT_SUM == function->GetFunctionID()) || (SE_FUNCT_AVG == function->GetFunctionID()));
        }

        // The hash aggregate of the item in its wrapper: COUNT(*) without
        // an operand, SUM and AVG over the materialized operand, typed by the
        // algebraic operand, which outlives the execution tree.
        SharedPtr<ETValueExpr> HashAggregateWrapper(AEValueExpr& in_item, SharedPtr<ETValueExpr> in_operand)
        {
            if (AE_NT_VX_COUNTSTAR == in_item.GetNodeType())
            {
                return SharedPtr<ETValueExpr>(new ETHashAggrFnWrapper(
                    AutoPtr<ETHashAggregateFn>(new TestCountStarHashAggrFn()), SharedPtr<ETValueExpr>()));
            }
            AEAggrFunction& function = *in_item.GetAsAggrFunction();
            AutoPtr<ETHashAggregateFn> member =
                MakeTestHashSumOrAvg(function.GetFunctionID(), *function.GetOperand()->GetMetadata());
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
        for (vireo_uint32 i = 0; i < aggregationList->GetChildCount(); ++i)
        {
            AEValueExpr* item = aggregationList->GetValueExpr(i);
            if (((i < groupingCount) && (AE_NT_VX_COLUMN != item->GetNodeType())) ||
                ((i >= groupingCount) && !IsHashAggregateShape(*item)))
            {
                NoAggregationShape(in_relation);
            }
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
