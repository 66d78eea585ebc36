/*
 * Compiles the day count nodes for each integer type, the date differences and the negations.
 */
#include "SQLEngine/Executor/ETree/Value/ETArithmeticDateTimeNodes.h"

#define VIREO_ET_INSTANTIATE_DAY_COUNT_NODES(N) VIREO_ET_DAY_COUNT_NODES(template, N)

namespace Vireo
{
namespace SQLEngine
{
    VIREO_ET_DAY_COUNT_TYPES(VIREO_ET_INSTANTIATE_DAY_COUNT_NODES)
    VIREO_ET_DATE_DIFFERENCE_NODES(template)
}
}
