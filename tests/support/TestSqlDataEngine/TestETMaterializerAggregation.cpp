#include "support/TestSqlDataEngine/TestETMaterializer.h"

#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include <sql.h>

#include "RUR/IColumns.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Relational/ETHashAggregation.h"
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

// DISTINCT and GROUP BY with COUNT(*) go to the hash aggregation, which needs
// no sorted input: DISTINCT groups by every column of its projection, GROUP
// BY by the leading columns of the aggregation list.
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

        // The columns of an algebraic list that outlives the view.
        class ColumnsView : public RUR::IColumns
        {
        public:
            explicit ColumnsView(RUR::IColumns& in_columns) : m_columns(in_columns)
            {
            }

            RUR::IColumn* GetColumn(vireo_uint16 in_column) const override
            {
                return m_columns.GetColumn(in_column);
            }

            vireo_uint16 GetColumnCount() const override
            {
                return m_columns.GetColumnCount();
            }

            void LogColumns(ILogger* in_log) const override
            {
                m_columns.LogColumns(in_log);
            }

        private:
            RUR::IColumns& m_columns;
        };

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

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeAggregationShape(AERelationalExpr& in_relation)
    {
        AEValueList* aggregationList = nullptr;
        AEValueList* groupingColumns = nullptr;
        AERelationalExpr* operand = nullptr;
        vireo_uint32 groupingCount = 0;
        if (AE_NT_RX_DISTINCT == in_relation.GetNodeType())
        {
            operand = in_relation.GetAsDistinct()->GetOperand();
            if (AE_NT_RX_PROJECT != operand->GetNodeType())
            {
                NoAggregationShape(in_relation);
            }
            aggregationList = operand->GetAsProject()->GetProjectionList();
            groupingColumns = aggregationList;
            groupingCount = aggregationList->GetChildCount();
        }
        else
        {
            AEAggregate* aggregate = in_relation.GetAsAggregate();
            if (!aggregate->HasGroupingList())
            {
                NoAggregationShape(in_relation);
            }
            operand = aggregate->GetOperand();
            aggregationList = aggregate->GetAggregationList();
            groupingColumns = aggregate->GetGroupingList();
            groupingCount = groupingColumns->GetChildCount();
            for (vireo_uint32 i = 0; i < aggregationList->GetChildCount(); ++i)
            {
                const AENodeType kind = aggregationList->GetValueExpr(i)->GetNodeType();
                if (((i < groupingCount) && (AE_NT_VX_COLUMN != kind)) ||
                    ((i >= groupingCount) && (AE_NT_VX_COUNTSTAR != kind)))
                {
                    NoAggregationShape(in_relation);
                }
            }
        }

        // The hash aggregation's input: the grouping columns first.
        AutoPtr<ETRelationalExpr> input = MaterializeRelation(*operand);
        AutoPtr<ETValueList> inputItems(new ETValueList());
        for (vireo_uint32 i = 0; i < groupingCount; ++i)
        {
            inputItems->AddNode((AE_NT_RX_DISTINCT == in_relation.GetNodeType())
                                    ? SharedPtr<ETValueExpr>(new ETColumnRef(*input, static_cast<vireo_uint16>(i), false))
                                    : MaterializeValueExpr(aggregationList->GetValueExpr(i)));
        }
        ETProject* grouped = new ETProject(std::move(input), std::move(inputItems), *groupingColumns);
        AutoPtr<ETRelationalExpr> groupedInput(grouped);

        AutoPtr<ETValueList> items(new ETValueList());
        for (vireo_uint32 i = 0; i < aggregationList->GetChildCount(); ++i)
        {
            items->AddNode(
                (i < groupingCount)
                    ? SharedPtr<ETValueExpr>(new ETColumnRef(*grouped, static_cast<vireo_uint16>(i), false))
                    : SharedPtr<ETValueExpr>(new ETHashAggrFnWrapper(
                          AutoPtr<ETHashAggregateFn>(new TestCountStarHashAggrFn()), SharedPtr<ETValueExpr>())));
        }
        AutoPtr<ETRelationalExpr> node(new ETHashAggregation(
            std::move(groupedInput), std::move(items), *aggregationList,
            AutoPtr<RUR::IColumns>(new ColumnsView(*groupingColumns)), GetExecutorContext()->IsCanceled(),
            *GetExecutorContext()->GetDataEngineContext(), groupingCount));
        m_aggregations[&in_relation] = node.Get();
        return node;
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
