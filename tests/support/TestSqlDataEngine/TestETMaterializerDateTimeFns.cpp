/*
 * Maps a date-time scalar function call to a newly allocated executor node, chosen by the call's
 * function id. A caller can ask Handles about an id first and then have Make build the node from
 * the expected types and the materialized arguments. Most ids lead straight to one node class,
 * while EXTRACT goes through a second choice, by source type, to a template member. The two
 * switches in Handles and Make list the same ids and must be kept in step.
 */
#include "support/TestSqlDataEngine/TestETMaterializerDateTimeFns.h"

#include <sql.h>
#include <sqlext.h>

#include <stdexcept>
#include <string>

#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurDateFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimeFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimestamp1Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimestampFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurrentTime1Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayNameFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayOfMonthFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayOfWeekFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayOfYearFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETExtractFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETHourFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETMinuteFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETMonthFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETMonthNameFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNowFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETQuarterFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSecondFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTimestampAddFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTimestampDiffFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETWeekFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETWeekIsoFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETYearFn.h"
#include "SQLEngine/SEUtils.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        // EXTRACT's member by the SQL type the source is expected in, the
        // field read from the call's first argument, a literal.
        ETScalarFn* MakeDateTimeExtract(const AEScalarFn& in_fn, Span<const SqlTypeMetadata* const> in_types,
                                        AutoPtr<ETValueList> in_arguments)
        {
            // The field is taken from the call's own tree, not from the materialized arguments, so
            // argument 0 must be a literal: its text is read without a node type check.
            const AEValueExpr* fieldName = in_fn.GetArguments()->GetValueExpr(0);
            const SEExtractType field = SEGetExtractTypeTypeFromString(fieldName->GetAsLiteral()->GetLiteralValue());
            // Index 1 is the source, after the field at index 0. For EXTRACT(YEAR FROM ts) with ts
            // expected as SQL_TYPE_TIMESTAMP, the literal gives the field and in_types[1] selects
            // ETExtractFn<ZUZTimestamp>.
            switch (in_types[1]->GetSqlType())
            {
                // ODBC has an older and a newer code for each of date, time and timestamp
                // (SQL_DATE is 9, SQL_TYPE_DATE is 91). Both are listed so that either one finds
                // the same member.
                case SQL_DATE:
                case SQL_TYPE_DATE: return new ETExtractFn<ZUZDate>(in_types, in_arguments, field);
                case SQL_TIME:
                case SQL_TYPE_TIME: return new ETExtractFn<ZUZTime>(in_types, in_arguments, field);
                case SQL_TIMESTAMP:
                case SQL_TYPE_TIMESTAMP: return new ETExtractFn<ZUZTimestamp>(in_types, in_arguments, field);
                // Intervals of one field share a type, whichever field it is. SECOND is the
                // exception and has a type of its own below.
                case SQL_INTERVAL_YEAR:
                case SQL_INTERVAL_MONTH:
                case SQL_INTERVAL_DAY:
                case SQL_INTERVAL_HOUR:
                case SQL_INTERVAL_MINUTE:
                    return new ETExtractFn<ZUZSingleFieldInterval>(in_types, in_arguments, field);
                case SQL_INTERVAL_SECOND: return new ETExtractFn<ZUZSecondInterval>(in_types, in_arguments, field);
                // From here on the intervals span several fields, and each pair of first and last
                // field has its own value type. The template argument must match the SQL type,
                // because it fixes how the node reads its source.
                case SQL_INTERVAL_YEAR_TO_MONTH:
                    return new ETExtractFn<ZUZYearMonthInterval>(in_types, in_arguments, field);
                case SQL_INTERVAL_DAY_TO_HOUR:
                    return new ETExtractFn<ZUZDayHourInterval>(in_types, in_arguments, field);
                case SQL_INTERVAL_DAY_TO_MINUTE:
                    return new ETExtractFn<ZUZDayMinuteInterval>(in_types, in_arguments, field);
                case SQL_INTERVAL_DAY_TO_SECOND:
                    return new ETExtractFn<ZUZDaySecondInterval>(in_types, in_arguments, field);
                case SQL_INTERVAL_HOUR_TO_MINUTE:
                    return new ETExtractFn<ZUZHourMinuteInterval>(in_types, in_arguments, field);
                case SQL_INTERVAL_HOUR_TO_SECOND:
                    return new ETExtractFn<ZUZHourSecondInterval>(in_types, in_arguments, field);
                case SQL_INTERVAL_MINUTE_TO_SECOND:
                    return new ETExtractFn<ZUZMinuteSecondInterval>(in_types, in_arguments, field);
                default:
                    // The numeric type code goes into the message: a source expected as
                    // SQL_INTEGER, code 4, ends it with "SQL type 4". The throw leaves Make as
                    // well, so a handled id can still end in an exception.
                    throw std::logic_error("test materializer: no EXTRACT member for SQL type " +
                                           std::to_string(in_types[1]->GetSqlType()));
            }
        }
    }

    // Answers by id alone, without looking at argument types. A new function needs a case here and
    // in Make: listed only here, it would be accepted and then yield null.
    bool TestETMaterializerDateTimeFns::Handles(SEScalarFnID in_id)
    {
        switch (in_id)
        {
            case SE_FN_CURDATE: case SE_FN_CURRENT_DATE: case SE_FN_CURTIME: case SE_FN_CURRENT_TIME:
            case SE_FN_CURRENT_TIMESTAMP: case SE_FN_NOW: case SE_FN_CURRENT_TIME1: case SE_FN_CURRENT_TIMESTAMP1:
            case SE_FN_YEAR: case SE_FN_QUARTER: case SE_FN_MONTH: case SE_FN_WEEK: case SE_FN_WEEK_ISO:
            case SE_FN_DAYOFYEAR: case SE_FN_DAYOFMONTH: case SE_FN_DAYOFWEEK: case SE_FN_HOUR:
            case SE_FN_MINUTE: case SE_FN_SECOND: case SE_FN_DAYNAME: case SE_FN_MONTHNAME:
            case SE_FN_EXTRACT: case SE_FN_TIMESTAMPADD: case SE_FN_TIMESTAMPDIFF:
                return true;
            default:
                return false;
        }
    }

    // The node comes from a plain new, so the caller must take ownership of it. The argument list
    // is held by value, so for nodes built without arguments it ends with this call.
    ETScalarFn* TestETMaterializerDateTimeFns::Make(const AEScalarFn& in_fn,
                                                    Span<const SqlTypeMetadata* const> in_types,
                                                    AutoPtr<ETValueList> in_arguments)
    {
        switch (in_fn.GetScalarFnID())
        {
            // Two spellings of one function share a node. The nodes for the current date, time and
            // timestamp and for NOW are built without types or arguments.
            case SE_FN_CURDATE:
            case SE_FN_CURRENT_DATE: return new ETCurDateFn();
            case SE_FN_CURTIME:
            case SE_FN_CURRENT_TIME: return new ETCurTimeFn();
            case SE_FN_CURRENT_TIMESTAMP: return new ETCurTimestampFn();
            // NOW has its own node class and does not share the one for CURRENT_TIMESTAMP.
            case SE_FN_NOW: return new ETNowFn();
            // The ids ending in 1 differ from their plain namesakes in that their nodes receive
            // the types and the argument list.
            case SE_FN_CURRENT_TIME1: return new ETCurrentTime1Fn(in_types, in_arguments);
            case SE_FN_CURRENT_TIMESTAMP1: return new ETCurTimestamp1Fn(in_types, in_arguments);
            case SE_FN_YEAR: return new ETYearFn(in_types, in_arguments);
            case SE_FN_QUARTER: return new ETQuarterFn(in_types, in_arguments);
            case SE_FN_MONTH: return new ETMonthFn(in_types, in_arguments);
            // WEEK and WEEK_ISO must stay apart, as ISO 8601 numbers weeks from the one holding
            // the year's first Thursday. 1 January 2021, a Friday, falls in ISO week 53 of 2020.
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
            // The one case that needs the call itself beyond its id, because the field has to be
            // known when the node is constructed.
            case SE_FN_EXTRACT: return MakeDateTimeExtract(in_fn, in_types, in_arguments);
            // No unit is picked out here, unlike the field of EXTRACT: both timestamp nodes get
            // just the types and the arguments.
            case SE_FN_TIMESTAMPADD: return new ETTimestampAddFn(in_types, in_arguments);
            case SE_FN_TIMESTAMPDIFF: return new ETTimestampDiffFn(in_types, in_arguments);
            // Null means the id is not one of these functions; it is not raised as an error.
            default: return nullptr;
        }
    }
}
}
