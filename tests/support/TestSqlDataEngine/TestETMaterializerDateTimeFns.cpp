#include "support/TestSqlDataEngine/TestETMaterializerDateTimeFns.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurDateFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimeFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimestamp1Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimestampFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurrentTime1Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayNameFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayOfMonthFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayOfWeekFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayOfYearFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETHourFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETMinuteFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETMonthFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETMonthNameFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNowFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETQuarterFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSecondFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETWeekFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETWeekIsoFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETYearFn.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    bool TestETMaterializerDateTimeFns::Handles(SEScalarFnID in_id)
    {
        switch (in_id)
        {
            case SE_FN_CURDATE: case SE_FN_CURRENT_DATE: case SE_FN_CURTIME: case SE_FN_CURRENT_TIME:
            case SE_FN_CURRENT_TIMESTAMP: case SE_FN_NOW: case SE_FN_CURRENT_TIME1: case SE_FN_CURRENT_TIMESTAMP1:
            case SE_FN_YEAR: case SE_FN_QUARTER: case SE_FN_MONTH: case SE_FN_WEEK: case SE_FN_WEEK_ISO:
            case SE_FN_DAYOFYEAR: case SE_FN_DAYOFMONTH: case SE_FN_DAYOFWEEK: case SE_FN_HOUR:
            case SE_FN_MINUTE: case SE_FN_SECOND: case SE_FN_DAYNAME: case SE_FN_MONTHNAME:
                return true;
            default:
                return false;
        }
    }

    ETScalarFn* TestETMaterializerDateTimeFns::Make(SEScalarFnID in_id, Span<const SqlTypeMetadata* const> in_types,
                                                    AutoPtr<ETValueList> in_arguments)
    {
        switch (in_id)
        {
            case SE_FN_CURDATE:
            case SE_FN_CURRENT_DATE: return new ETCurDateFn();
            case SE_FN_CURTIME:
            case SE_FN_CURRENT_TIME: return new ETCurTimeFn();
            case SE_FN_CURRENT_TIMESTAMP: return new ETCurTimestampFn();
            case SE_FN_NOW: return new ETNowFn();
            case SE_FN_CURRENT_TIME1: return new ETCurrentTime1Fn(in_types, in_arguments);
            case SE_FN_CURRENT_TIMESTAMP1: return new ETCurTimestamp1Fn(in_types, in_arguments);
            case SE_FN_YEAR: return new ETYearFn(in_types, in_arguments);
            case SE_FN_QUARTER: return new ETQuarterFn(in_types, in_arguments);
            case SE_FN_MONTH: return new ETMonthFn(in_types, in_arguments);
            case SE_FN_WEEK: return new ETWeekFn(in_types, in_arguments);
            case SE_FN_WEEK_ISO: return new ETWeekIsoFn(in_types, in_arguments);
            case SE_FN_DAYOFYEAR: return new ETDayOfYearFn(in_types, in_arguments);
            case SE_FN_DAYOFMONTH: return new ETDayOfMonthFn(in_types, in_arguments);
            case SE_FN_DAYOFWEEK: return new ETDayOfWeekFn(in_types, in_arguments);
            case SE_FN_HOUR: return new ETHourFn(in_types, in_arguments);
            case SE_FN_MINUTE: return new ETMinuteFn(in_types, in_arguments);
            case SE_FN_SECOND: return new ETSecondFn(in_types, in_arguments);
            case SE_FN_DAYNAME: return new ETDayNameFn(in_types, in_arguments);
            case SE_FN_MONTHNAME: return new ETMonthNameFn(in_types, in_arguments);
            default: return nullptr;
        }
    }
}
}
