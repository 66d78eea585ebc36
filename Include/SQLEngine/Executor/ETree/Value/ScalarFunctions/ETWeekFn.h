#ifndef VIREO_SQLENGINE_ETWEEKFN_H
#define VIREO_SQLENGINE_ETWEEKFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // WEEK: weeks from Sunday to Saturday, week 1 holding 1 January;
    // 1 to 54. The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    typedef ETUnaryValueFnT<SE_FN_WEEK> ETWeekFn;
}
}

#endif
