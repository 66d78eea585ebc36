#ifndef VIREO_SQLENGINE_ETDEGREESFN_H
#define VIREO_SQLENGINE_ETDEGREESFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // DEGREES: radians into degrees, by the double nearest to 180/pi. NULL gives NULL; NaN gives NaN.
    typedef ETUnaryValueFnT<SE_FN_DEGREES> ETDegreesFn;
}
}

#endif
