#ifndef VIREO_SQLENGINE_ETDAYOFWEEKFN_H
#define VIREO_SQLENGINE_ETDAYOFWEEKFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // DAYOFWEEK: 1 (Sunday) to 7 (Saturday). The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    typedef ETUnaryValueFnT<SE_FN_DAYOFWEEK> ETDayOfWeekFn;
}
}

#endif
