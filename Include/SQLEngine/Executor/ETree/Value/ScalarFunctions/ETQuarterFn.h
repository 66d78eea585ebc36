#ifndef VIREO_SQLENGINE_ETQUARTERFN_H
#define VIREO_SQLENGINE_ETQUARTERFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // QUARTER: 1 to 4 by the month. The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    typedef ETUnaryValueFnT<SE_FN_QUARTER> ETQuarterFn;
}
}

#endif
