#ifndef VIREO_SQLENGINE_ETLOGFN_H
#define VIREO_SQLENGINE_ETLOGFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // LOG: the natural logarithm; an argument not above 0 is a domain error. NULL gives NULL; NaN gives NaN.
    typedef ETUnaryValueFnT<SE_FN_LOG> ETLogFn;
}
}

#endif
