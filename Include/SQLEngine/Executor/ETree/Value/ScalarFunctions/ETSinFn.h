#ifndef VIREO_SQLENGINE_ETSINFN_H
#define VIREO_SQLENGINE_ETSINFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // SIN: the sine of an angle in radians. NULL gives NULL; NaN gives NaN.
    typedef ETUnaryValueFnT<SE_FN_SIN> ETSinFn;
}
}

#endif
