/*
 * Compiles the add and subtract nodes of the interval family, which the header declares extern.
 */
#include "SQLEngine/Executor/ETree/Value/ETArithmeticDateTimeNodes.h"

#define VIREO_ET_INSTANTIATE_INTERVAL_FAMILY_NODES(in_type, in_kindName, in_kind)                \
    VIREO_ET_INTERVAL_FAMILY_NODES(template, in_type, in_kindName, in_kind)

namespace Vireo
{
namespace SQLEngine
{
    VIREO_ET_INTERVAL_FAMILY(VIREO_ET_INSTANTIATE_INTERVAL_FAMILY_NODES)
}
}
