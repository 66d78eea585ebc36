/*
 * Instantiates the hash average for second intervals; the fold takes only the argument type, so
 * that type must not repeat in the list.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgIntervalSecondHashAggrFn.h"

namespace Vireo
{
namespace SQLEngine
{
// Each member with its nested manager and updater.
#define VIREO_ET_AVG_INTERVAL_SECOND_HASH_MEMBER(in_r, in_a)                                                       \
    template class ETFixedStateHashAggrFnT<ETAvgIntervalSecondHashAggrFold<in_a>>

    VIREO_ET_SECOND_INTERVAL_MEMBERS(VIREO_ET_AVG_INTERVAL_SECOND_HASH_MEMBER);

#undef VIREO_ET_AVG_INTERVAL_SECOND_HASH_MEMBER
}
}
