/*
 * Emits the fixed-state hash aggregate, folded by ETSumHashAggrFold, for each result and operand
 * type pair that VIREO_ET_SUM_AVG_MEMBERS lists.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumHashAggrFn.h"

namespace Vireo
{
namespace SQLEngine
{
// Each member with its nested manager and updater.
#define VIREO_ET_SUM_HASH_MEMBER(in_r, in_a)                                                                       \
    template class ETFixedStateHashAggrFnT<ETSumHashAggrFold<in_r, in_a>>

    VIREO_ET_SUM_AVG_MEMBERS(VIREO_ET_SUM_HASH_MEMBER);

#undef VIREO_ET_SUM_HASH_MEMBER
}
}
