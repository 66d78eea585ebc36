#ifndef VIREO_SQLENGINE_ETAVGINTERVALSECONDHASHAGGRFN_H
#define VIREO_SQLENGINE_ETAVGINTERVALSECONDHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETFixedStateHashAggrFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // The fold of AVG over the interval kinds with seconds (DAY, HOUR and
    // MINUTE TO SECOND, SECOND). Their fraction counts units of 10^-p
    // seconds, so every state carries the argument's fractional-seconds
    // precision p beside its count and its wide total, and every operation
    // takes p from the state it works on (a merge from the left state).
    template <typename T>
    struct ETAvgIntervalSecondHashAggrFold
    {
        typedef T Argument;

        // Each group's state is a copy of the wrapper's, so all share its p.
        struct State
        {
            vireo_uint64 m_count;
            ETWideSecondSum m_sum;
            vireo_int16 m_precision;

            explicit State(vireo_int16 in_precision) : m_count(0), m_sum{ 0, 0, false }, m_precision(in_precision)
            {
                Reset();
            }

            // p stays.
            void Reset()
            {
                m_count = 0;
                m_sum = ETWideSecondSum{ 0, 0, false };
            }
        };

        static const wchar_t* LogString()
        {
            return L"ETAvgIntervalSecondHashAggrFn";
        }

        // The count grows once the addition has succeeded.
        static void Fold(State& io_state, const T& in_value, const Support::SqlTypeMetadata& in_metadata)
        {
            io_state.m_sum =
                SumWith(io_state.m_sum, ETIntervalSeconds<T>::ToSeconds(in_value), io_state.m_precision, in_metadata);
            ++io_state.m_count;
        }

        // At the left state's p; the result keeps its own p.
        static void Merge(const State& in_left, const State& in_right, State& io_result,
                          const Support::SqlTypeMetadata& in_metadata)
        {
            const ETWideSecondSum sum = SumWith(in_left.m_sum, in_right.m_sum, in_left.m_precision, in_metadata);
            io_result.m_count = in_left.m_count + in_right.m_count;
            io_result.m_sum = sum;
        }

        // NULL at count 0, else the total divided by the whole count, the
        // NULL mark left as the caller cleared it.
        static void Deliver(Support::DataRequest& io_dataRequest, const State& in_state,
                            const Support::SqlTypeMetadata&)
        {
            if (!DeliverNullIf(0 == in_state.m_count, io_dataRequest))
            {
                const ETWideSecondSum average =
                    DivideWideSecondSum(in_state.m_sum, in_state.m_count, in_state.m_precision);
                *static_cast<T*>(io_dataRequest.GetSqlData()->GetBuffer()) = ETIntervalSeconds<T>::FromSeconds(average);
            }
        }

    private:
        // The total with one more value at p; 22015 with the argument's
        // interval precision when the seconds would pass 64 bits.
        static ETWideSecondSum SumWith(ETWideSecondSum in_sum, const ETWideSecondSum& in_value,
                                       vireo_int16 in_precision, const Support::SqlTypeMetadata& in_metadata)
        {
            if (!AddToWideSecondSum(in_sum, in_value, in_precision))
            {
                ThrowLeadingPrecisionExceeded(in_metadata.GetIntervalPrecision());
            }
            return in_sum;
        }
    };

    // AVG without DISTINCT over the interval kinds with seconds, in the hash
    // design; the 4 members are instantiated in the family's source.
    template <typename T>
    using ETAvgIntervalSecondHashAggrFn = ETFixedStateHashAggrFnT<ETAvgIntervalSecondHashAggrFold<T>>;

#define VIREO_ET_AVG_INTERVAL_SECOND_HASH_EXTERN(in_r, in_a)                                                       \
    extern template class ETFixedStateHashAggrFnT<ETAvgIntervalSecondHashAggrFold<in_a>>

    VIREO_ET_SECOND_INTERVAL_MEMBERS(VIREO_ET_AVG_INTERVAL_SECOND_HASH_EXTERN);

#undef VIREO_ET_AVG_INTERVAL_SECOND_HASH_EXTERN
}
}

#endif
