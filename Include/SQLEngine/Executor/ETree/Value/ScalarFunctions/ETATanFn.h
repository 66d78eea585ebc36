#ifndef VIREO_SQLENGINE_ETATANFN_H
#define VIREO_SQLENGINE_ETATANFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // ATAN: the arc tangent in radians, in [-pi/2, pi/2]. NULL gives NULL; NaN gives NaN.
    typedef ETUnaryValueFnT<SE_FN_ATAN> ETATanFn;
}
}

#endif
