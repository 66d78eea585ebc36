#ifndef VIREO_SQLENGINE_ETMAXHASHAGGRFN_H
#define VIREO_SQLENGINE_ETMAXHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETFixedExtremeHashAggrFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // MAX over a fixed-size type, "ETMaxHashAggrFn".
    template <typename T>
    using ETMaxHashAggrFn = ETFixedExtremeHashAggrFn<T, true>;
}
}

#endif
