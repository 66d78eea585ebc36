#ifndef VIREO_SQLENGINE_ETMINHASHAGGRFN_H
#define VIREO_SQLENGINE_ETMINHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETFixedExtremeHashAggrFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // MIN over a fixed-size type, "ETMinHashAggrFn".
    template <typename T>
    using ETMinHashAggrFn = ETFixedExtremeHashAggrFn<T, false>;
}
}

#endif
