/*
 * Completes the grouping for aggregates of which some keep a state of variable length. The
 * constructor tells the map which row columns hold such states, and the map is offered a flush
 * after each input row. Before filling, the updaters' requests are set to fetch whole values.
 */
#include "SQLEngine/Executor/TemporaryTable/ETHashAggWrapperVarLengState.h"

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashMapEntryMerger.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashMapVarLengAggState.h"

namespace Vireo
{
namespace SQLEngine
{
    ETHashAggWrapperVarLengState::ETHashAggWrapperVarLengState(
        vireo_uint32 in_groupingCount, vireo_uint32 in_aggregateCount, RUR::IColumns& in_columns,
        RURExtDataEngineContext& in_context, ETRelationalExpr& in_input,
        const std::vector<ETHashAggrFnWrapper*>& in_wrappers) :
        ETHashAggWrapper(in_groupingCount, in_aggregateCount, in_columns, in_context, in_input, in_wrappers)
    {
        std::vector<unsigned> stateColumns;
        for (size_t i = 0; i < m_aggregateFunctions.size(); ++i)
        {
            if (m_aggregateFunctions[i]->GetAggrFn().HasVarLengState())
            {
                // Column 0 of a row is the key, so state i is column i + 1: if only states 1 and 2
                // vary in length, the list is 2 and 3.
                stateColumns.push_back(static_cast<unsigned>(i + 1));
            }
        }
        Support::AutoPtr<IHashMapEntryMerge> merger(new ETHashMapEntryMerger(m_aggregateFunctions, m_allocator));
        m_hashMap.Reset(new ETHashMapVarLengAggState(*m_rowForm, m_alignment, stateColumns, std::move(merger),
                                                     m_allocator, in_context));
    }

    ETHashAggWrapperVarLengState::~ETHashAggWrapperVarLengState()
    {
    }

    void ETHashAggWrapperVarLengState::FillEntryValsForCurrRow()
    {
        ETHashAggWrapper::FillEntryValsForCurrRow();
        // At the row boundary, so that a flush never splits one row's update.
        static_cast<ETHashMapVarLengAggState&>(*m_hashMap).TriggerFlush();
    }

    // Reads through m_rowAllocator, which GetRow can redirect, because a row from merged runs need
    // not belong to m_allocator.
    bool ETHashAggWrapperVarLengState::RetrieveState(vireo_uint16 in_state, Support::DataRequest& io_request)
    {
        return m_aggregateFunctions[in_state]->GetStateManager().RetrieveDataFromState(
            *m_rowAllocator, io_request, m_rowVals[in_state + 1u].data);
    }

    void ETHashAggWrapperVarLengState::CreateDataRequests()
    {
        // Variable-length states are folded from whole values.
        for (ETHashAggrFnWrapper* wrapper : m_aggregateFunctions)
        {
            const ETHashAggregateFn& function = wrapper->GetAggrFn();
            // A function without metadata has no type to build a request from and keeps the one it
            // has.
            if (function.HasVarLengState() && (nullptr != function.GetMetadata()))
            {
                Support::DataRequest& request = wrapper->GetStateUpdater().GetRequest();
                request.CreateSqlData(*function.GetMetadata(), true);
                request.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
            }
        }
    }
}
}
