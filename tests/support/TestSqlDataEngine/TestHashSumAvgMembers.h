#ifndef VIREO_TESTS_TESTHASHSUMAVGMEMBERS_H
#define VIREO_TESTS_TESTHASHSUMAVGMEMBERS_H

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgIntervalSecondHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumHashAggrFn.h"
#include "Support/AutoPtr.h"

// The SUM and AVG hash aggregates the tests and the test materializer build,
// chosen by the argument's SQL type and signedness.
namespace Vireo
{
namespace TestSqlEngine
{
    // The SUM or AVG member for an argument type, chosen as the hash
    // factory chooses it; null for a type neither has.
    template <template <typename, typename> class F>
    Support::AutoPtr<SQLEngine::ETHashAggregateFn> MakeTestSumOrAvgMember(const Support::SqlTypeMetadata& in_type,
                                                                          SQLEngine::SEAggrFunctionID in_kind)
    {
        using namespace Support;
        const SQLEngine::SESetQuantifier all = SQLEngine::SE_SET_QUANTIFIER_ALL;
        const bool isUnsigned = in_type.IsUnsigned();
        SQLEngine::ETHashAggregateFn* member = nullptr;
        switch (in_type.GetSqlType())
        {
            case SQL_BIT:
                member = new F<double, unsigned char>(in_type, in_kind, all);
                break;
            case SQL_TINYINT:
                member = isUnsigned ? static_cast<SQLEngine::ETHashAggregateFn*>(new F<double, unsigned char>(in_type, in_kind, all))
                                    : new F<double, signed char>(in_type, in_kind, all);
                break;
            case SQL_SMALLINT:
                member = isUnsigned ? static_cast<SQLEngine::ETHashAggregateFn*>(new F<double, unsigned short>(in_type, in_kind, all))
                                    : new F<double, short>(in_type, in_kind, all);
                break;
            case SQL_INTEGER:
                member = isUnsigned ? static_cast<SQLEngine::ETHashAggregateFn*>(new F<double, unsigned int>(in_type, in_kind, all))
                                    : new F<double, int>(in_type, in_kind, all);
                break;
            case SQL_BIGINT:
                member = isUnsigned ? static_cast<SQLEngine::ETHashAggregateFn*>(new F<double, unsigned long long>(in_type, in_kind, all))
                                    : new F<double, long long>(in_type, in_kind, all);
                break;
            case SQL_REAL:
                member = new F<double, float>(in_type, in_kind, all);
                break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
                member = new F<double, double>(in_type, in_kind, all);
                break;
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                member = new F<ZUZExactNumericType, ZUZExactNumericType>(in_type, in_kind, all);
                break;
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE:
                member = new F<ZUZSingleFieldInterval, ZUZSingleFieldInterval>(in_type, in_kind, all);
                break;
            case SQL_INTERVAL_YEAR_TO_MONTH:
                member = new F<ZUZYearMonthInterval, ZUZYearMonthInterval>(in_type, in_kind, all);
                break;
            case SQL_INTERVAL_DAY_TO_HOUR:
                member = new F<ZUZDayHourInterval, ZUZDayHourInterval>(in_type, in_kind, all);
                break;
            case SQL_INTERVAL_DAY_TO_MINUTE:
                member = new F<ZUZDayMinuteInterval, ZUZDayMinuteInterval>(in_type, in_kind, all);
                break;
            case SQL_INTERVAL_HOUR_TO_MINUTE:
                member = new F<ZUZHourMinuteInterval, ZUZHourMinuteInterval>(in_type, in_kind, all);
                break;
            default:
                break;
        }
        return AutoPtr<SQLEngine::ETHashAggregateFn>(member);
    }

    // SUM or AVG over the argument type, the seconds-bearing intervals to
    // their own AVG family; null where neither family has a member.
    inline Support::AutoPtr<SQLEngine::ETHashAggregateFn> MakeTestHashSumOrAvg(SQLEngine::SEAggrFunctionID in_kind,
                                                                               const Support::SqlTypeMetadata& in_type)
    {
        using namespace Support;
        const SQLEngine::SESetQuantifier all = SQLEngine::SE_SET_QUANTIFIER_ALL;
        if (SQLEngine::SE_FUNCT_SUM == in_kind)
        {
            return MakeTestSumOrAvgMember<SQLEngine::ETSumHashAggrFn>(in_type, in_kind);
        }
        switch (in_type.GetSqlType())
        {
            case SQL_INTERVAL_DAY_TO_SECOND:
                return AutoPtr<SQLEngine::ETHashAggregateFn>(
                    new SQLEngine::ETAvgIntervalSecondHashAggrFn<ZUZDaySecondInterval>(in_type, in_kind, all));
            case SQL_INTERVAL_HOUR_TO_SECOND:
                return AutoPtr<SQLEngine::ETHashAggregateFn>(
                    new SQLEngine::ETAvgIntervalSecondHashAggrFn<ZUZHourSecondInterval>(in_type, in_kind, all));
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                return AutoPtr<SQLEngine::ETHashAggregateFn>(
                    new SQLEngine::ETAvgIntervalSecondHashAggrFn<ZUZMinuteSecondInterval>(in_type, in_kind, all));
            case SQL_INTERVAL_SECOND:
                return AutoPtr<SQLEngine::ETHashAggregateFn>(
                    new SQLEngine::ETAvgIntervalSecondHashAggrFn<ZUZSecondInterval>(in_type, in_kind, all));
            default:
                return MakeTestSumOrAvgMember<SQLEngine::ETAvgHashAggrFn>(in_type, in_kind);
        }
    }

}
}

#endif
