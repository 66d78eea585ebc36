/*
 * Instantiates the fixed-size extreme aggregate for the types in the shared member list, once with
 * the maximum flag set and once with it clear, so the list alone decides which types exist.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETFixedExtremeHashAggrFn.h"

namespace Vireo
{
namespace SQLEngine
{
// Each member with its nested manager and updater.
#define VIREO_ET_FIXED_EXTREME_MEMBER(in_t, in_isMax)                                                              \
    template class ETFixedStateHashAggrFnT<ETFixedExtremeHashAggrFold<in_t, in_isMax>>

    VIREO_ET_FIXED_EXTREME_MEMBERS(VIREO_ET_FIXED_EXTREME_MEMBER, true);
    VIREO_ET_FIXED_EXTREME_MEMBERS(VIREO_ET_FIXED_EXTREME_MEMBER, false);

#undef VIREO_ET_FIXED_EXTREME_MEMBER
}
}
