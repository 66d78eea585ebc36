#ifndef VIREO_SQLENGINE_ETSECONDFN_H
#define VIREO_SQLENGINE_ETSECONDFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // SECOND: the whole second; the fraction is dropped. The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    typedef ETUnaryValueFnT<SE_FN_SECOND> ETSecondFn;
}
}

#endif
