#ifndef VIREO_SQLENGINE_ETSUMINTERVALSECONDHASHAGGRFN_H
#define VIREO_SQLENGINE_ETSUMINTERVALSECONDHASHAGGRFN_H

#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETFixedStateHashAggrFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // The fold of SUM over the interval kinds with seconds (DAY, HOUR and
    // MINUTE TO SECOND, SECOND), delivered in the argument's own type. Every
    // state carries the argument's fractional seconds precision p, at which
    // its fractions are added and carried; a sum out of the interval's range
    // raises the interval's own error, a delivered leading field longer than
    // the output's precision 22015.
    template <typename R, typename A>
    struct ETSumIntervalSecondHashAggrFold
    {
        static_assert(std::is_same<R, A>::value, "the sum has the argument's type");

        typedef A Argument;

        // Each group's state is a copy of the wrapper's, so all share its p.
        struct State
        {
            A m_sum;
            vireo_int16 m_fractionPrecision;
            bool m_hasValue;

            explicit State(vireo_int16 in_fractionPrecision) : m_sum(), m_fractionPrecision(in_fractionPrecision)
            {
                Reset();
            }

            // p stays.
            void Reset()
            {
                m_hasValue = false;
                m_sum = A();
            }
        };

        static_assert(alignof(State) == alignof(A), "the state is aligned as its interval");

        static const wchar_t* LogString()
        {
            return L"ETSumIntervalSecondHashAggrFn";
        }

        // A failing addition keeps the previous sum, the state marked as
        // holding a value.
        static void Fold(State& io_state, const A& in_value, const Support::SqlTypeMetadata&)
        {
            io_state.m_hasValue = true;
            io_state.m_sum = io_state.m_sum.Add(in_value, io_state.m_fractionPrecision);
        }

        // At the left state's p; two empty inputs give an empty result, and
        // a failing addition leaves the result as it was. Both inputs are
        // copied, and the sum formed, before the result is written.
        static void Merge(const State& in_left, const State& in_right, State& io_result,
                          const Support::SqlTypeMetadata&)
        {
            const State left = in_left;
            const State right = in_right;
            if (!left.m_hasValue && !right.m_hasValue)
            {
                io_result.Reset();
                return;
            }
            const A sum = left.m_sum.Add(right.m_sum, left.m_fractionPrecision);
            io_result.Reset();
            io_result.m_hasValue = true;
            io_result.m_sum = sum;
        }

        // NULL without a value (the mark is only ever set); otherwise the
        // sum is written, then its leading field checked against the
        // output's interval precision. An output of another type raises
        // HY004 before anything is written.
        static void Deliver(Support::DataRequest& io_dataRequest, const State& in_state,
                            const Support::SqlTypeMetadata& in_metadata)
        {
            CheckAggrResultType<R>(io_dataRequest, in_metadata, SOURCE_FILE, __LINE__);
            if (!DeliverNullIf(!in_state.m_hasValue, io_dataRequest))
            {
                *static_cast<R*>(io_dataRequest.GetSqlData()->GetBuffer()) = in_state.m_sum;
                CheckLeadingPrecision<R>(io_dataRequest, in_state.m_sum);
            }
        }

    private:
        static constexpr const char* SOURCE_FILE =
            "Executor/ETree/Value/AggregateFunctions/ETSumIntervalSecondHashAggrFn";
    };

    // SUM without DISTINCT over the interval kinds with seconds, in the hash
    // design, its states aligned as the argument's type says; the 4 members
    // are instantiated in the family's source.
    template <typename R, typename A>
    class ETSumIntervalSecondHashAggrFn : public ETFixedStateHashAggrFnT<ETSumIntervalSecondHashAggrFold<R, A>>
    {
    public:
        using ETFixedStateHashAggrFnT<ETSumIntervalSecondHashAggrFold<R, A>>::ETFixedStateHashAggrFnT;

        // The argument type's alignment.
        vireo_uint32 GetStateAlignment() const override
        {
            return static_cast<vireo_uint8>(this->m_metadata->GetAlignment());
        }
    };

#define VIREO_ET_SUM_INTERVAL_SECOND_HASH_EXTERN(in_r, in_a)                                                       \
    extern template class ETFixedStateHashAggrFnT<ETSumIntervalSecondHashAggrFold<in_r, in_a>>

    VIREO_ET_SECOND_INTERVAL_MEMBERS(VIREO_ET_SUM_INTERVAL_SECOND_HASH_EXTERN);

#undef VIREO_ET_SUM_INTERVAL_SECOND_HASH_EXTERN
}
}

#endif
