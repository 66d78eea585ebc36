#ifndef VIREO_SQLENGINE_ETSUMHASHAGGRFN_H
#define VIREO_SQLENGINE_ETSUMHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETFixedStateHashAggrFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // SUM's fold, over arguments read as A and summed as R: double for the
    // integer, BIT and floating types (delivered as DOUBLE), the exact
    // numeric for NUMERIC and DECIMAL (delivered unchanged into DECIMAL(134,
    // s)), and the interval kinds without seconds, whose totals are held
    // wide and built into the argument's own interval type when read. A
    // group without a non-NULL argument gives NULL.
    template <typename R, typename A>
    struct ETSumHashAggrFold
    {
        typedef ETAggrSumOf<R, A> Summation;
        typedef A Argument;

        struct State
        {
            typename Summation::Sum m_sum;
            bool m_hasValue;

            State()
            {
                Reset();
            }

            void Reset()
            {
                m_sum = Summation::Zero();
                m_hasValue = false;
            }
        };

        static const wchar_t* LogString()
        {
            return L"ETSumHashAggrFn";
        }

        // Both fields are stored once the addition has succeeded.
        static void Fold(State& io_state, const A& in_value, const Support::SqlTypeMetadata& in_metadata)
        {
            const typename Summation::Sum sum = Summation::Add(io_state.m_sum, in_value, in_metadata);
            io_state.m_sum = sum;
            io_state.m_hasValue = true;
        }

        // An empty input adds its zero; a failing addition leaves the result
        // as it was.
        static void Merge(const State& in_left, const State& in_right, State& io_result,
                          const Support::SqlTypeMetadata& in_metadata)
        {
            const typename Summation::Sum sum = Summation::Merge(in_left.m_sum, in_right.m_sum, in_metadata);
            const bool hasValue = in_left.m_hasValue || in_right.m_hasValue;
            io_result.m_sum = sum;
            io_result.m_hasValue = hasValue;
        }

        // NULL without a value; an interval whose leading field exceeds the
        // output's interval precision raises 22015.
        static void Deliver(Support::DataRequest& io_dataRequest, const State& in_state,
                            const Support::SqlTypeMetadata&)
        {
            if (!DeliverNullIf(!in_state.m_hasValue, io_dataRequest))
            {
                Summation::DeliverSum(io_dataRequest, in_state.m_sum);
                io_dataRequest.GetSqlData()->SetNull(false);
            }
        }
    };

    // SUM without DISTINCT in the hash design; the 16 members are
    // instantiated in the family's source.
    template <typename R, typename A>
    using ETSumHashAggrFn = ETFixedStateHashAggrFnT<ETSumHashAggrFold<R, A>>;

#define VIREO_ET_SUM_EXTERN(in_r, in_a) extern template class ETFixedStateHashAggrFnT<ETSumHashAggrFold<in_r, in_a>>

    VIREO_ET_SUM_AVG_MEMBERS(VIREO_ET_SUM_EXTERN);

#undef VIREO_ET_SUM_EXTERN
}
}

#endif
