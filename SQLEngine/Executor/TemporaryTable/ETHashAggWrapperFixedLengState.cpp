/*
 * Completes the grouping for aggregates whose states lie wholly inside the map's rows. The
 * constructor checks each state and builds the matching map, and results are read straight from
 * the current row. One allocator serves throughout, as no state has memory of its own to follow.
 */
#include "SQLEngine/Executor/TemporaryTable/ETHashAggWrapperFixedLengState.h"

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashMapEntryMerger.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashMapFixedLengAggState.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETHashAggWrapperFixedLengState::ETHashAggWrapperFixedLengState(
        vireo_uint32 in_groupingCount, vireo_uint32 in_aggregateCount, RUR::IColumns& in_columns,
        RURExtDataEngineContext& in_context, ETRelationalExpr& in_input,
        const std::vector<ETHashAggrFnWrapper*>& in_wrappers) :
        ETHashAggWrapper(in_groupingCount, in_aggregateCount, in_columns, in_context, in_input, in_wrappers)
    {
        // Also covers the greatest-value states that the base constructor may have added.
        for (const ETHashAggrFnWrapper* wrapper : m_aggregateFunctions)
        {
            // Its rows and runs hold no memory of a state's own.
            VIREO_ASSERT(!wrapper->GetAggrFn().HasVarLengState());
        }
        // Built over the complete list of states, so that entries of equal key can be combined
        // state by state.
        Support::AutoPtr<IHashMapEntryMerge> merger(new ETHashMapEntryMerger(m_aggregateFunctions, m_allocator));
        m_hashMap.Reset(
            new ETHashMapFixedLengAggState(*m_rowForm, m_alignment, std::move(merger), m_allocator, in_context));
    }

    ETHashAggWrapperFixedLengState::~ETHashAggWrapperFixedLengState()
    {
    }

    bool ETHashAggWrapperFixedLengState::RetrieveState(vireo_uint16 in_state, Support::DataRequest& io_request)
    {
        return m_aggregateFunctions[in_state]->GetStateManager().RetrieveDataFromState(m_allocator, io_request,
                                                                                        m_rowVals[in_state + 1u].data);
    }

    // Fixed-length states need no change to their updaters' requests.
    void ETHashAggWrapperFixedLengState::CreateDataRequests()
    {
    }
}
}
