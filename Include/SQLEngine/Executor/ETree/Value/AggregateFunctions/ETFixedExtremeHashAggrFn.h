#ifndef VIREO_SQLENGINE_ETFIXEDEXTREMEHASHAGGRFN_H
#define VIREO_SQLENGINE_ETFIXEDEXTREMEHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"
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
    // MAX (in_isMax) or MIN without character or binary data, in the hash
    // design: the state holds the extreme seen so far. Values are ordered as
    // the engine's comparisons order them (REAL and DOUBLE: every NaN above
    // every number, NaNs equal, 0.0 and -0.0 equal), so the result does not
    // depend on arrival order or on how the store merges. Ties keep the
    // newer value on update and the right one on a merge. ETMaxHashAggrFn
    // and ETMinHashAggrFn name the two directions; the 24 members of each
    // are instantiated in the family's source.
    template <typename T, bool in_isMax>
    class ETFixedExtremeHashAggrFn : public ETHashAggregateFn
    {
    public:
        // One group's state: raw bytes the store copies, moves and spills.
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

        class ExtremeAggrFnStateManager : public AggrFnStateManager
        {
        public:
            explicit ExtremeAggrFnStateManager(const Support::SqlTypeMetadata& in_metadata);

            ~ExtremeAggrFnStateManager() override;

            void ConstructState(void* io_state) override;

            // Owns nothing; a null state aborts the process.
            void DestroyState(ETAllocator& in_allocator, void* io_state) noexcept override;

            void MergeState(ETAllocator& in_leftAllocator, void* in_leftState, ETAllocator& in_rightAllocator,
                            void* in_rightState, ETAllocator& in_resultAllocator, void* io_resultState) override;

            void ResetState(ETAllocator& in_allocator, void* io_state) override;

            // NULL without a value; otherwise the value with the NULL mark
            // cleared, so one request serves group after group.
            bool RetrieveDataFromState(ETAllocator& in_allocator, Support::DataRequest& io_dataRequest,
                                       void* in_state) override;
        };

        class ExtremeAggrFnStateUpdater : public AggrFnStateUpdater
        {
        public:
            // The argument must be neither character nor binary data: the
            // value is read through a pointer into its fixed-size holder,
            // taken once.
            ExtremeAggrFnStateUpdater(Support::SharedPtr<ETValueExpr> in_operand,
                                      const Support::SqlTypeMetadata& in_metadata);

            ~ExtremeAggrFnStateUpdater() override;

            // A NULL argument, or a failing read, leaves the state as it was.
            void UpdateState(ETAllocator& in_allocator, void* io_state) override;

        private:
            const T* m_data;
        };

        // The metadata is the argument's (the result shares it); it must
        // outlive the aggregate. The quantifier has no effect.
        ETFixedExtremeHashAggrFn(const Support::SqlTypeMetadata& in_metadata, SEAggrFunctionID in_aggregationType,
                                 SESetQuantifier in_quantifierType);

        ~ETFixedExtremeHashAggrFn() override;

        // "ETMaxHashAggrFn" or "ETMinHashAggrFn".
        Support::vireo_wstring GetLogString() const override;

        vireo_uint32 GetStateSize() const override;
        vireo_uint32 GetStateAlignment() const override;

        Support::AutoPtr<AggrFnStateManager> CreateStateManager() override;
        Support::AutoPtr<AggrFnStateUpdater> CreateStateUpdater(Support::SharedPtr<ETValueExpr> in_operand) override;
    };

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

#define VIREO_ET_FIXED_EXTREME_EXTERN(in_t, in_isMax) extern template class ETFixedExtremeHashAggrFn<in_t, in_isMax>

    VIREO_ET_FIXED_EXTREME_MEMBERS(VIREO_ET_FIXED_EXTREME_EXTERN, true);
    VIREO_ET_FIXED_EXTREME_MEMBERS(VIREO_ET_FIXED_EXTREME_EXTERN, false);

#undef VIREO_ET_FIXED_EXTREME_EXTERN
}
}

#endif
