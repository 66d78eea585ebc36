#ifndef VIREO_SQLENGINE_ETASINFN_H
#define VIREO_SQLENGINE_ETASINFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // ASIN: the arc sine in radians, in [-pi/2, pi/2]; an argument outside [-1, 1] is a
    // domain error. NULL gives NULL; NaN gives NaN.
    typedef ETUnaryValueFnT<SE_FN_ASIN> ETASinFn;
}
}

#endif
