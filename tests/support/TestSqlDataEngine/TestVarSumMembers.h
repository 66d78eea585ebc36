/*
 * Builds aggregate function nodes for tests by turning a run-time SQL type into template
 * arguments. MakeTestNumericMember holds the one switch over the numeric types and hands the
 * chosen types to a maker object, whose call operator creates the node from what the maker
 * carries. Both VAR functions go straight through that switch, while the distinct SUM first sorts
 * out the intervals and leaves the numbers to it. The hash SUM over second intervals has its own
 * switch and needs no maker. Raw pointers get their owner just before they are returned, null
 * included.
 */
#ifndef VIREO_TESTS_TESTVARSUMMEMBERS_H
#define VIREO_TESTS_TESTVARSUMMEMBERS_H

#include <atomic>
#include <type_traits>

#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumDistinctAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumDistinctIntervalSecondAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumIntervalSecondHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarDistinctAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarDistinctExactNumAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarHashAggrFn.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

// The SUM over second intervals and the VAR members of the hash design, and
// the SUM and VAR members over distinct values, that the tests and the test
// materializer build, chosen by the argument's SQL type and signedness as
// the factories choose them; null for a type without a member.
namespace Vireo
{
namespace TestSqlEngine
{
    // SUM over the interval kinds with seconds.
    inline Support::AutoPtr<SQLEngine::ETHashAggregateFn> MakeTestHashSumIntervalSecond(
        const Support::SqlTypeMetadata& in_type)
    {
        using namespace Support;
        using SQLEngine::ETSumIntervalSecondHashAggrFn;
        const SQLEngine::SEAggrFunctionID sum = SQLEngine::SE_FUNCT_SUM;
        const SQLEngine::SESetQuantifier all = SQLEngine::SE_SET_QUANTIFIER_ALL;
        // Stays null for a type outside the switch, such as SQL_INTERVAL_DAY, which has no seconds
        // field; the caller has to test the returned pointer.
        SQLEngine::ETHashAggregateFn* member = nullptr;
        switch (in_type.GetSqlType())
        {
            case SQL_INTERVAL_SECOND:
                member = new ETSumIntervalSecondHashAggrFn<ZUZSecondInterval, ZUZSecondInterval>(in_type, sum, all);
                break;
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                member = new ETSumIntervalSecondHashAggrFn<ZUZMinuteSecondInterval, ZUZMinuteSecondInterval>(in_type, sum,
                                                                                                            all);
                break;
            case SQL_INTERVAL_HOUR_TO_SECOND:
                member = new ETSumIntervalSecondHashAggrFn<ZUZHourSecondInterval, ZUZHourSecondInterval>(in_type, sum, all);
                break;
            case SQL_INTERVAL_DAY_TO_SECOND:
                member = new ETSumIntervalSecondHashAggrFn<ZUZDaySecondInterval, ZUZDaySecondInterval>(in_type, sum, all);
                break;
            default:
                break;
        }
        return AutoPtr<SQLEngine::ETHashAggregateFn>(member);
    }

    // Calls in_make.template operator()<R, A>() for the (R, A) member of
    // the numeric argument type: double over the integer, BIT and floating
    // types, the exact numeric over NUMERIC and DECIMAL; in_none otherwise.
    template <typename Result, typename Make>
    Result MakeTestNumericMember(const Support::SqlTypeMetadata& in_type, Make in_make, Result in_none)
    {
        using Support::ZUZExactNumericType;
        // Only the integer cases below look at the sign; BIT, the floating types and the exact
        // numerics give one member whatever it says.
        const bool isUnsigned = in_type.IsUnsigned();
        switch (in_type.GetSqlType())
        {
            case SQL_BIT:
                // The template keyword is needed because Make is a template parameter: without it
                // the compiler would read the following angle bracket as a less-than sign.
                return in_make.template operator()<double, unsigned char>();
            case SQL_TINYINT:
                return isUnsigned ? in_make.template operator()<double, unsigned char>()
                                  : in_make.template operator()<double, signed char>();
            case SQL_SMALLINT:
                // For example, an unsigned SMALLINT gives the pair double and unsigned short, a
                // signed one double and short. Both branches are compiled for every maker, so a
                // maker has to accept each pair named in this switch.
                return isUnsigned ? in_make.template operator()<double, unsigned short>()
                                  : in_make.template operator()<double, short>();
            case SQL_INTEGER:
                return isUnsigned ? in_make.template operator()<double, unsigned int>()
                                  : in_make.template operator()<double, int>();
            case SQL_BIGINT:
                return isUnsigned ? in_make.template operator()<double, unsigned long long>()
                                  : in_make.template operator()<double, long long>();
            case SQL_REAL:
                return in_make.template operator()<double, float>();
            // In ODBC, FLOAT has double precision like DOUBLE, and only REAL is a single-precision
            // float.
            case SQL_FLOAT:
            case SQL_DOUBLE:
                return in_make.template operator()<double, double>();
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                // The result type is exact here as well. TestVarDistinctMaker tells this case from
                // the others by the result type not being double.
                return in_make.template operator()<ZUZExactNumericType, ZUZExactNumericType>();
            default:
                return in_none;
        }
    }

    // The members' makers for MakeTestNumericMember.
    struct TestHashVarMaker
    {
        // R and A appear in no parameter, so they cannot be deduced and the switch has to name
        // them in the call.
        template <typename R, typename A>
        SQLEngine::ETHashAggregateFn* operator()() const
        {
            // The last argument is true for SE_FUNCT_VAR_POP only; any other kind passed in counts
            // as not being the population variance.
            return new SQLEngine::ETVarHashAggrFn<R, A>(m_type, m_kind, SQLEngine::SE_SET_QUANTIFIER_ALL,
                                                        SQLEngine::SE_FUNCT_VAR_POP == m_kind);
        }

        // A reference, so the maker may not outlive the type it was built from. The makers here
        // are used up within the function that creates them. They are filled by braces in the
        // order of declaration, so moving a member means changing those braces too.
        const Support::SqlTypeMetadata& m_type;
        SQLEngine::SEAggrFunctionID m_kind;
    };

    struct TestSumDistinctMaker
    {
        template <typename R, typename A>
        SQLEngine::ETValueExpr* operator()() const
        {
            return new SQLEngine::ETSumDistinctAggrFn<R, A>(m_operand, m_type, m_isCanceled, m_context);
        }

        // The maker holds its own share of the operand, and its const call operator passes that
        // share on without giving it up.
        Support::SharedPtr<SQLEngine::ETValueExpr> m_operand;
        // The type, the cancel flag and the context are only referred to; the caller's objects
        // have to live at least as long as the maker.
        const Support::SqlTypeMetadata& m_type;
        const std::atomic<bool>& m_isCanceled;
        SQLEngine::RURExtExecutorContext& m_context;
    };

    struct TestVarDistinctMaker
    {
        template <typename R, typename A>
        SQLEngine::ETValueExpr* operator()() const
        {
            // Decided at compile time, so that ETVarDistinctAggrFn is not instantiated with the
            // exact numeric type. An ordinary if would compile both branches for every pair.
            if constexpr (std::is_same<R, double>::value)
            {
                return new SQLEngine::ETVarDistinctAggrFn<R, A>(m_operand, m_type, m_scale, m_isCanceled, m_context,
                                                                m_isPopulation);
            }
            else
            {
                // This class is not a template: R and A have done their work by leading here and
                // are not passed on.
                return new SQLEngine::ETVarDistinctExactNumAggrFn(m_operand, m_type, m_scale, m_isCanceled, m_context,
                                                                  m_isPopulation);
            }
        }

        Support::SharedPtr<SQLEngine::ETValueExpr> m_operand;
        const Support::SqlTypeMetadata& m_type;
        vireo_int16 m_scale;
        const std::atomic<bool>& m_isCanceled;
        SQLEngine::RURExtExecutorContext& m_context;
        // Worked out by MakeTestVarDistinct from the function kind, so the kind itself is not
        // carried.
        bool m_isPopulation;
    };

    // VAR (in_kind SE_FUNCT_VAR) or VAR_POP without DISTINCT.
    inline Support::AutoPtr<SQLEngine::ETHashAggregateFn> MakeTestHashVar(SQLEngine::SEAggrFunctionID in_kind,
                                                                          const Support::SqlTypeMetadata& in_type)
    {
        // The result type is spelled out because the nullptr argument alone would make it deduce
        // as std::nullptr_t, which cannot hold the maker's pointer. An interval or character type
        // comes back as null.
        return Support::AutoPtr<SQLEngine::ETHashAggregateFn>(
            MakeTestNumericMember<SQLEngine::ETHashAggregateFn*>(in_type, TestHashVarMaker{ in_type, in_kind }, nullptr));
    }

    // SUM(DISTINCT x) over the numbers and every interval kind.
    inline Support::SharedPtr<SQLEngine::ETValueExpr> MakeTestSumDistinct(
        Support::SharedPtr<SQLEngine::ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_type,
        const std::atomic<bool>& in_isCanceled, SQLEngine::RURExtExecutorContext& in_context)
    {
        using namespace Support;
        using SQLEngine::ETSumDistinctIntervalSecondAggrFn;
        // One maker serves both the interval cases without seconds and the numeric switch in the
        // default case.
        const TestSumDistinctMaker make{ in_operand, in_type, in_isCanceled, in_context };
        SQLEngine::ETValueExpr* member = nullptr;
        switch (in_type.GetSqlType())
        {
            // The intervals of one field share a single value type, so in_type is what still tells
            // a YEAR from a MINUTE. SECOND is not among them and has its own case below.
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE:
                member = make.template operator()<ZUZSingleFieldInterval, ZUZSingleFieldInterval>();
                break;
            case SQL_INTERVAL_YEAR_TO_MONTH:
                member = make.template operator()<ZUZYearMonthInterval, ZUZYearMonthInterval>();
                break;
            case SQL_INTERVAL_DAY_TO_HOUR:
                member = make.template operator()<ZUZDayHourInterval, ZUZDayHourInterval>();
                break;
            case SQL_INTERVAL_DAY_TO_MINUTE:
                member = make.template operator()<ZUZDayMinuteInterval, ZUZDayMinuteInterval>();
                break;
            case SQL_INTERVAL_HOUR_TO_MINUTE:
                member = make.template operator()<ZUZHourMinuteInterval, ZUZHourMinuteInterval>();
                break;
            case SQL_INTERVAL_SECOND:
                // The kinds with seconds use another class template, which the maker cannot
                // create, so they are built directly from the same four arguments.
                member = new ETSumDistinctIntervalSecondAggrFn<ZUZSecondInterval, ZUZSecondInterval>(
                    in_operand, in_type, in_isCanceled, in_context);
                break;
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                member = new ETSumDistinctIntervalSecondAggrFn<ZUZMinuteSecondInterval, ZUZMinuteSecondInterval>(
                    in_operand, in_type, in_isCanceled, in_context);
                break;
            case SQL_INTERVAL_HOUR_TO_SECOND:
                member = new ETSumDistinctIntervalSecondAggrFn<ZUZHourSecondInterval, ZUZHourSecondInterval>(
                    in_operand, in_type, in_isCanceled, in_context);
                break;
            case SQL_INTERVAL_DAY_TO_SECOND:
                member = new ETSumDistinctIntervalSecondAggrFn<ZUZDaySecondInterval, ZUZDaySecondInterval>(
                    in_operand, in_type, in_isCanceled, in_context);
                break;
            default:
                // Everything that is not an interval ends here; a type that is no number either,
                // such as a character type, leaves the member null.
                member = MakeTestNumericMember<SQLEngine::ETValueExpr*>(in_type, make, nullptr);
                break;
        }
        return SharedPtr<SQLEngine::ETValueExpr>(member);
    }

    // VAR(DISTINCT x) (in_kind SE_FUNCT_VAR) or VAR_POP(DISTINCT x) over the
    // numbers; in_resultScale is the result type's.
    inline Support::SharedPtr<SQLEngine::ETValueExpr> MakeTestVarDistinct(
        SQLEngine::SEAggrFunctionID in_kind, Support::SharedPtr<SQLEngine::ETValueExpr> in_operand,
        const Support::SqlTypeMetadata& in_type, vireo_int16 in_resultScale, const std::atomic<bool>& in_isCanceled,
        SQLEngine::RURExtExecutorContext& in_context)
    {
        // There is no interval switch in front as there is for the distinct SUM, so an interval
        // type gives null here.
        return Support::SharedPtr<SQLEngine::ETValueExpr>(MakeTestNumericMember<SQLEngine::ETValueExpr*>(
            in_type,
            TestVarDistinctMaker{ in_operand, in_type, in_resultScale, in_isCanceled, in_context, SQLEngine::SE_FUNCT_VAR_POP == in_kind },
            nullptr));
    }
}
}

#endif
