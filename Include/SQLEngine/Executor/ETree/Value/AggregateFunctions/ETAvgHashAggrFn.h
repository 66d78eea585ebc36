#ifndef VIREO_SQLENGINE_ETAVGHASHAGGRFN_H
#define VIREO_SQLENGINE_ETAVGHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETFixedStateHashAggrFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // AVG's fold: a count and a running sum per group, divided only when the
    // group is read. Arguments read as A are summed as R: double for the
    // integer, BIT and floating types (the average is a double), the exact
    // numeric for NUMERIC and DECIMAL (the quotient rounded half away from
    // zero to the output's scale), and the interval kinds without seconds,
    // whose totals are held wide and divided in the kind's smallest unit,
    // truncated. A group without a non-NULL argument gives NULL.
    template <typename R, typename A>
    struct ETAvgHashAggrFold
    {
        typedef ETAggrSumOf<R, A> Summation;
        typedef A Argument;

        struct State
        {
            // The non-NULL arguments folded in.
            vireo_uint64 m_count;
            typename Summation::Sum m_sum;

            State()
            {
                Reset();
            }

            void Reset()
            {
                m_count = 0;
                m_sum = Summation::Zero();
            }
        };

        static const wchar_t* LogString()
        {
            return L"ETAvgHashAggrFn";
        }

        // The count grows once the addition has succeeded.
        static void Fold(State& io_state, const A& in_value, const Support::SqlTypeMetadata& in_metadata)
        {
            io_state.m_sum = Summation::Add(io_state.m_sum, in_value, in_metadata);
            ++io_state.m_count;
        }

        // Counts and sums add up; a failing addition leaves the result as it
        // was.
        static void Merge(const State& in_left, const State& in_right, State& io_result,
                          const Support::SqlTypeMetadata& in_metadata)
        {
            const typename Summation::Sum sum = Summation::Merge(in_left.m_sum, in_right.m_sum, in_metadata);
            io_result.m_count = in_left.m_count + in_right.m_count;
            io_result.m_sum = sum;
        }

        // NULL at count 0, else the sum divided by the whole count, the NULL
        // mark left as the caller cleared it; an exact quotient that cannot
        // take the output's scale raises "ZUZNumericArithmeticError"
        // ("Round").
        static void Deliver(Support::DataRequest& io_dataRequest, const State& in_state,
                            const Support::SqlTypeMetadata&)
        {
            if (!DeliverNullIf(0 == in_state.m_count, io_dataRequest))
            {
                Summation::DeliverAverage(io_dataRequest, in_state.m_sum, in_state.m_count);
            }
        }
    };

    // AVG without DISTINCT in the hash design; the 16 members are
    // instantiated in the family's source.
    template <typename R, typename A>
    using ETAvgHashAggrFn = ETFixedStateHashAggrFnT<ETAvgHashAggrFold<R, A>>;

#define VIREO_ET_AVG_EXTERN(in_r, in_a) extern template class ETFixedStateHashAggrFnT<ETAvgHashAggrFold<in_r, in_a>>

    VIREO_ET_SUM_AVG_MEMBERS(VIREO_ET_AVG_EXTERN);

#undef VIREO_ET_AVG_EXTERN
}
}

#endif
