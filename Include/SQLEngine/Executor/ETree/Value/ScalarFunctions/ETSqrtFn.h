#ifndef VIREO_SQLENGINE_ETSQRTFN_H
#define VIREO_SQLENGINE_ETSQRTFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // SQRT: the square root, correctly rounded; an argument below 0 is a domain error
    // (-0.0 is not: it gives -0.0). NULL gives NULL; NaN gives NaN.
    typedef ETUnaryValueFnT<SE_FN_SQRT> ETSqrtFn;
}
}

#endif
