#include "SQLEngine/Executor/TemporaryTable/ETHashAggWrapperFixedLengState.h"

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashMapEntryMerger.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashMapFixedLengAggState.h"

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
        Support::AutoPtr<IHashMapEntryMerge> merger(new ETHashMapEntryMerger(m_aggregateFunctions, m_allocator));
        m_hashMap.Reset(
            new ETHashMapFixedLengAggState(*m_rowForm, m_alignment, std::move(merger), m_allocator, in_context));
    }

    ETHashAggWrapperFixedLengState::~ETHashAggWrapperFixedLengState()
    {
    }

    bool ETHashAggWrapperFixedLengState::RetrieveAggregationState(vireo_uint16 in_column,
                                                                  Support::DataRequest& io_request)
    {
        const vireo_uint16 aggregate = static_cast<vireo_uint16>(in_column - m_keyColumnCnt);
        return m_aggregateFunctions[aggregate]->GetStateManager().RetrieveDataFromState(
            m_allocator, io_request, m_rowVals[aggregate + 1u].data);
    }

    void ETHashAggWrapperFixedLengState::CreateDataRequests()
    {
    }
}
}
