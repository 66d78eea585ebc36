#ifndef VIREO_SQLENGINE_ETRADIANSFN_H
#define VIREO_SQLENGINE_ETRADIANSFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // RADIANS: degrees into radians, by the double nearest to pi/180. NULL gives NULL; NaN gives NaN.
    typedef ETUnaryValueFnT<SE_FN_RADIANS> ETRadiansFn;
}
}

#endif
