#ifndef VIREO_SQLENGINE_ETFIXEDEXTREMEHASHAGGRFN_H
#define VIREO_SQLENGINE_ETFIXEDEXTREMEHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETTypedOrderT.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETFixedStateHashAggrFnT.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"

namespace Vireo
{
namespace SQLEngine
{
    // The fold of MAX (in_isMax) or MIN without character or binary data:
    // the state holds the extreme seen so far. Values are ordered as the
    // engine's comparisons order them (REAL and DOUBLE: every NaN above
    // every number, NaNs equal, 0.0 and -0.0 equal), so the result does not
    // depend on arrival order or on how the store merges. Ties keep the
    // newer value on update and the right one on a merge.
    template <typename T, bool in_isMax>
    struct ETFixedExtremeHashAggrFold
    {
        typedef T Argument;

        struct State
        {
            T m_value;
            bool m_hasValue;

            State() : m_value(), m_hasValue(false)
            {
            }

            void Reset()
            {
                m_hasValue = false;
            }
        };

        static const wchar_t* LogString()
        {
            return in_isMax ? L"ETMaxHashAggrFn" : L"ETMinHashAggrFn";
        }

        static void Fold(State& io_state, const T& in_value, const Support::SqlTypeMetadata&)
        {
            if (!io_state.m_hasValue || !HeldBeats(io_state.m_value, in_value))
            {
                io_state.m_value = in_value;
                io_state.m_hasValue = true;
            }
        }

        // The result may be the left state: the winner is copied out before
        // it is written.
        static void Merge(const State& in_left, const State& in_right, State& io_result,
                          const Support::SqlTypeMetadata&)
        {
            if (!in_left.m_hasValue && !in_right.m_hasValue)
            {
                io_result.m_hasValue = false;
                return;
            }
            const bool leftWins =
                !in_right.m_hasValue || (in_left.m_hasValue && HeldBeats(in_left.m_value, in_right.m_value));
            if (leftWins)
            {
                if (&io_result != &in_left)
                {
                    io_result.m_value = in_left.m_value;
                }
            }
            else
            {
                io_result.m_value = in_right.m_value;
            }
            io_result.m_hasValue = true;
        }

        // NULL without a value; otherwise the value with the NULL mark
        // cleared, so one request serves group after group.
        static void Deliver(Support::DataRequest& io_dataRequest, const State& in_state,
                            const Support::SqlTypeMetadata&)
        {
            if (!DeliverNullIf(!in_state.m_hasValue, io_dataRequest))
            {
                Support::SqlData& data = *io_dataRequest.GetSqlData();
                *static_cast<T*>(data.GetBuffer()) = in_state.m_value;
                data.SetNull(false);
            }
        }

    private:
        // True when the held value stays against a challenger: it is
        // strictly beyond it in the aggregate's direction. A tie lets the
        // challenger in.
        static bool HeldBeats(const T& in_held, const T& in_challenger)
        {
            return in_isMax ? ETTypedOrderT<T>::IsGreater(in_held, in_challenger)
                            : ETTypedOrderT<T>::IsLess(in_held, in_challenger);
        }
    };

    // MAX or MIN over a fixed-size type in the hash design. ETMaxHashAggrFn
    // and ETMinHashAggrFn name the two directions; the 24 members of each
    // are instantiated in the family's source.
    template <typename T, bool in_isMax>
    using ETFixedExtremeHashAggrFn = ETFixedStateHashAggrFnT<ETFixedExtremeHashAggrFold<T, in_isMax>>;

#define VIREO_ET_FIXED_EXTREME_MEMBERS(in_macro, in_isMax)                                                         \
    in_macro(bool, in_isMax);                                                                                      \
    in_macro(signed char, in_isMax);                                                                               \
    in_macro(short, in_isMax);                                                                                     \
    in_macro(int, in_isMax);                                                                                       \
    in_macro(long long, in_isMax);                                                                                 \
    in_macro(unsigned char, in_isMax);                                                                             \
    in_macro(unsigned short, in_isMax);                                                                            \
    in_macro(unsigned int, in_isMax);                                                                              \
    in_macro(unsigned long long, in_isMax);                                                                        \
    in_macro(float, in_isMax);                                                                                     \
    in_macro(double, in_isMax);                                                                                    \
    in_macro(Support::ZUZExactNumericType, in_isMax);                                                              \
    in_macro(Support::ZUZDate, in_isMax);                                                                          \
    in_macro(Support::ZUZTime, in_isMax);                                                                          \
    in_macro(Support::ZUZTimestamp, in_isMax);                                                                     \
    in_macro(Support::ZUZSingleFieldInterval, in_isMax);                                                           \
    in_macro(Support::ZUZYearMonthInterval, in_isMax);                                                             \
    in_macro(Support::ZUZDayHourInterval, in_isMax);                                                               \
    in_macro(Support::ZUZDayMinuteInterval, in_isMax);                                                             \
    in_macro(Support::ZUZDaySecondInterval, in_isMax);                                                             \
    in_macro(Support::ZUZHourMinuteInterval, in_isMax);                                                            \
    in_macro(Support::ZUZHourSecondInterval, in_isMax);                                                            \
    in_macro(Support::ZUZMinuteSecondInterval, in_isMax);                                                          \
    in_macro(Support::ZUZSecondInterval, in_isMax)

#define VIREO_ET_FIXED_EXTREME_EXTERN(in_t, in_isMax)                                                              \
    extern template class ETFixedStateHashAggrFnT<ETFixedExtremeHashAggrFold<in_t, in_isMax>>

    VIREO_ET_FIXED_EXTREME_MEMBERS(VIREO_ET_FIXED_EXTREME_EXTERN, true);
    VIREO_ET_FIXED_EXTREME_MEMBERS(VIREO_ET_FIXED_EXTREME_EXTERN, false);

#undef VIREO_ET_FIXED_EXTREME_EXTERN
}
}

#endif
