#ifndef VIREO_SQLENGINE_ETLOG10FN_H
#define VIREO_SQLENGINE_ETLOG10FN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // LOG10: the base-10 logarithm; an argument not above 0 is a domain error. NULL gives NULL; NaN gives NaN.
    typedef ETUnaryValueFnT<SE_FN_LOG10> ETLog10Fn;
}
}

#endif
