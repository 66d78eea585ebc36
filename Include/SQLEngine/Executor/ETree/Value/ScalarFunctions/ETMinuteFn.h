#ifndef VIREO_SQLENGINE_ETMINUTEFN_H
#define VIREO_SQLENGINE_ETMINUTEFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // MINUTE: the minute. The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    typedef ETUnaryValueFnT<SE_FN_MINUTE> ETMinuteFn;
}
}

#endif
