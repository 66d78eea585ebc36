#ifndef VIREO_SQLENGINE_ETTANFN_H
#define VIREO_SQLENGINE_ETTANFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // TAN: the tangent of an angle in radians. NULL gives NULL; NaN gives NaN.
    typedef ETUnaryValueFnT<SE_FN_TAN> ETTanFn;
}
}

#endif
