#ifndef VIREO_SQLENGINE_ETWEEKISOFN_H
#define VIREO_SQLENGINE_ETWEEKISOFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryValueFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // WEEK_ISO: the ISO 8601 week number, 1 to 53 (the week-numbering
    // year is not delivered). The argument arrives as a TIMESTAMP; the
    // result is a signed 32-bit integer, NULL for NULL.
    typedef ETUnaryValueFnT<SE_FN_WEEK_ISO> ETWeekIsoFn;
}
}

#endif
