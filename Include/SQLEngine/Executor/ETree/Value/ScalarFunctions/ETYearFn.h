#ifndef VIREO_SQLENGINE_ETYEARFN_H
#define VIREO_SQLENGINE_ETYEARFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // YEAR: the year, negative years staying negative. The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    typedef ETUnaryValueFnT<SE_FN_YEAR> ETYearFn;
}
}

#endif
