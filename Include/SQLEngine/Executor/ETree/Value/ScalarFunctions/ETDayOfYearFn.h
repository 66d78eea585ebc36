#ifndef VIREO_SQLENGINE_ETDAYOFYEARFN_H
#define VIREO_SQLENGINE_ETDAYOFYEARFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // DAYOFYEAR: 1 to 366. The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    typedef ETUnaryValueFnT<SE_FN_DAYOFYEAR> ETDayOfYearFn;
}
}

#endif
