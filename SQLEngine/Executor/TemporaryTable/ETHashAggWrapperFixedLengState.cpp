#include "SQLEngine/Executor/TemporaryTable/ETHashAggWrapperFixedLengState.h"

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"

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
    }

    ETHashAggWrapperFixedLengState::~ETHashAggWrapperFixedLengState()
    {
    }
}
}
