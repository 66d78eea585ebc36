#ifndef VIREO_SQLENGINE_ETCOSFN_H
#define VIREO_SQLENGINE_ETCOSFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // COS: the cosine of an angle in radians. NULL gives NULL; NaN gives NaN.
    typedef ETUnaryValueFnT<SE_FN_COS> ETCosFn;
}
}

#endif
