/*
 * Instantiates the fixed-state hash aggregate with the averaging fold, once for each result and
 * argument pair in the shared sum and average list.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgHashAggrFn.h"

namespace Vireo
{
namespace SQLEngine
{
// Each member with its nested manager and updater.
#define VIREO_ET_AVG_HASH_MEMBER(in_r, in_a)                                                                       \
    template class ETFixedStateHashAggrFnT<ETAvgHashAggrFold<in_r, in_a>>

    VIREO_ET_SUM_AVG_MEMBERS(VIREO_ET_AVG_HASH_MEMBER);

#undef VIREO_ET_AVG_HASH_MEMBER
}
}
