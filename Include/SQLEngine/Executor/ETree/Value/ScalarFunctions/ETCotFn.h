#ifndef VIREO_SQLENGINE_ETCOTFN_H
#define VIREO_SQLENGINE_ETCOTFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // COT: 1 divided by the tangent; zero of either sign is a domain error. NULL gives NULL; NaN gives NaN.
    typedef ETUnaryValueFnT<SE_FN_COT> ETCotFn;
}
}

#endif
