#ifndef VIREO_SQLENGINE_ETEXPFN_H
#define VIREO_SQLENGINE_ETEXPFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // EXP: e to the argument; an overflow stores +infinity, without an error. NULL gives NULL; NaN gives NaN.
    typedef ETUnaryValueFnT<SE_FN_EXP> ETExpFn;
}
}

#endif
