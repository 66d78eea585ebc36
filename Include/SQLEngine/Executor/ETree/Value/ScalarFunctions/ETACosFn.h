#ifndef VIREO_SQLENGINE_ETACOSFN_H
#define VIREO_SQLENGINE_ETACOSFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // ACOS: the arc cosine in radians, in [0, pi]; an argument outside [-1, 1] is a domain
    // error. NULL gives NULL; NaN gives NaN.
    typedef ETUnaryValueFnT<SE_FN_ACOS> ETACosFn;
}
}

#endif
