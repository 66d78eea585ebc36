#include "SQLEngine/Executor/TemporaryTable/ETHashAggWrapperVarLengState.h"

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"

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
        // Variable-length states are folded from whole values.
        for (ETHashAggrFnWrapper* wrapper : GetWrappers())
        {
            const ETHashAggregateFn& function = wrapper->GetAggrFn();
            if (function.HasVarLengState() && (nullptr != function.GetMetadata()))
            {
                Support::DataRequest& request = wrapper->GetStateUpdater().GetRequest();
                request.CreateSqlData(*function.GetMetadata(), true);
                request.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
            }
        }
    }

    ETHashAggWrapperVarLengState::~ETHashAggWrapperVarLengState()
    {
    }
}
}
