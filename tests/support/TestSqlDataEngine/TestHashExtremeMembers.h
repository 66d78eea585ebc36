#ifndef VIREO_TESTS_TESTHASHEXTREMEMEMBERS_H
#define VIREO_TESTS_TESTHASHEXTREMEMEMBERS_H

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETMaxHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETMinHashAggrFn.h"
#include "Support/AutoPtr.h"
#include "Support/SqlTypeMetadata.h"

// The fixed-size MIN and MAX hash aggregates the tests and the test
// materializer build, chosen by the argument's SQL type and signedness.
namespace Vireo
{
namespace TestSqlEngine
{
    template <template <typename> class F>
    Support::AutoPtr<SQLEngine::ETHashAggregateFn> MakeTestExtremeMember(const Support::SqlTypeMetadata& in_type,
                                                                         SQLEngine::SEAggrFunctionID in_kind)
    {
        using namespace Support;
        using SQLEngine::ETHashAggregateFn;
        const SQLEngine::SESetQuantifier all = SQLEngine::SE_SET_QUANTIFIER_ALL;
        const bool isUnsigned = in_type.IsUnsigned();
        ETHashAggregateFn* member = nullptr;
        switch (in_type.GetSqlType())
        {
            case SQL_BIT:
                member = new F<unsigned char>(in_type, in_kind, all);
                break;
            case SQL_TINYINT:
                member = isUnsigned ? static_cast<ETHashAggregateFn*>(new F<unsigned char>(in_type, in_kind, all))
                                    : new F<signed char>(in_type, in_kind, all);
                break;
            case SQL_SMALLINT:
                member = isUnsigned ? static_cast<ETHashAggregateFn*>(new F<unsigned short>(in_type, in_kind, all))
                                    : new F<short>(in_type, in_kind, all);
                break;
            case SQL_INTEGER:
                member = isUnsigned ? static_cast<ETHashAggregateFn*>(new F<unsigned int>(in_type, in_kind, all))
                                    : new F<int>(in_type, in_kind, all);
                break;
            case SQL_BIGINT:
                member = isUnsigned ? static_cast<ETHashAggregateFn*>(new F<unsigned long long>(in_type, in_kind, all))
                                    : new F<long long>(in_type, in_kind, all);
                break;
            case SQL_REAL:
                member = new F<float>(in_type, in_kind, all);
                break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
                member = new F<double>(in_type, in_kind, all);
                break;
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                member = new F<ZUZExactNumericType>(in_type, in_kind, all);
                break;
            case SQL_TYPE_DATE:
                member = new F<ZUZDate>(in_type, in_kind, all);
                break;
            case SQL_TYPE_TIME:
                member = new F<ZUZTime>(in_type, in_kind, all);
                break;
            case SQL_TYPE_TIMESTAMP:
                member = new F<ZUZTimestamp>(in_type, in_kind, all);
                break;
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE:
                member = new F<ZUZSingleFieldInterval>(in_type, in_kind, all);
                break;
            case SQL_INTERVAL_YEAR_TO_MONTH:
                member = new F<ZUZYearMonthInterval>(in_type, in_kind, all);
                break;
            case SQL_INTERVAL_DAY_TO_HOUR:
                member = new F<ZUZDayHourInterval>(in_type, in_kind, all);
                break;
            case SQL_INTERVAL_DAY_TO_MINUTE:
                member = new F<ZUZDayMinuteInterval>(in_type, in_kind, all);
                break;
            case SQL_INTERVAL_DAY_TO_SECOND:
                member = new F<ZUZDaySecondInterval>(in_type, in_kind, all);
                break;
            case SQL_INTERVAL_HOUR_TO_MINUTE:
                member = new F<ZUZHourMinuteInterval>(in_type, in_kind, all);
                break;
            case SQL_INTERVAL_HOUR_TO_SECOND:
                member = new F<ZUZHourSecondInterval>(in_type, in_kind, all);
                break;
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                member = new F<ZUZMinuteSecondInterval>(in_type, in_kind, all);
                break;
            case SQL_INTERVAL_SECOND:
                member = new F<ZUZSecondInterval>(in_type, in_kind, all);
                break;
            default:
                break;
        }
        return AutoPtr<ETHashAggregateFn>(member);
    }

    // MIN or MAX over a fixed-size argument type; null for character and
    // binary data, which have aggregates of their own.
    inline Support::AutoPtr<SQLEngine::ETHashAggregateFn> MakeTestHashFixedExtreme(
        SQLEngine::SEAggrFunctionID in_kind, const Support::SqlTypeMetadata& in_type)
    {
        if (in_type.IsCharacterOrBinaryType())
        {
            return Support::AutoPtr<SQLEngine::ETHashAggregateFn>();
        }
        return (SQLEngine::SE_FUNCT_MAX == in_kind) ? MakeTestExtremeMember<SQLEngine::ETMaxHashAggrFn>(in_type, in_kind)
                                                    : MakeTestExtremeMember<SQLEngine::ETMinHashAggrFn>(in_type, in_kind);
    }
}
}

#endif
