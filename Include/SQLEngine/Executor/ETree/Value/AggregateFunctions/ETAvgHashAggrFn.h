#ifndef VIREO_SQLENGINE_ETAVGHASHAGGRFN_H
#define VIREO_SQLENGINE_ETAVGHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // AVG without DISTINCT in the hash design: a count and a running sum per
    // group, divided only when the group is read. Arguments read as A are
    // summed as R: double for the integer, BIT and floating types (the
    // average is a double), the exact numeric for NUMERIC and DECIMAL (the
    // quotient rounded half away from zero to the output's scale), and the
    // interval kinds without seconds, whose totals are held wide and divided
    // in the kind's smallest unit, truncated. A group without a non-NULL
    // argument gives NULL. The 16 members are instantiated in the family's
    // source.
    template <typename R, typename A>
    class ETAvgHashAggrFn : public ETHashAggregateFn
    {
    public:
        typedef ETAggrSumOf<R, A> Summation;

        // One group's state: raw bytes the store copies, moves and spills.
        struct State
        {
            // The non-NULL arguments folded in.
            vireo_uint64 m_count;
            typename Summation::Sum m_sum;

            State() : m_count(0), m_sum(Summation::Zero())
            {
                Reset();
            }

            void Reset()
            {
                m_count = 0;
                m_sum = Summation::Zero();
            }
        };

        class AvgAggrFnStateManager : public AggrFnStateManager
        {
        public:
            explicit AvgAggrFnStateManager(const Support::SqlTypeMetadata& in_metadata);

            ~AvgAggrFnStateManager() override;

            void ConstructState(void* io_state) override;

            // Owns nothing; a null state aborts the process.
            void DestroyState(ETAllocator& in_allocator, void* io_state) noexcept override;

            // Counts and sums add up; a failing addition leaves the result
            // as it was.
            void MergeState(ETAllocator& in_leftAllocator, void* in_leftState, ETAllocator& in_rightAllocator,
                            void* in_rightState, ETAllocator& in_resultAllocator, void* io_resultState) override;

            void ResetState(ETAllocator& in_allocator, void* io_state) override;

            // NULL at count 0, else the sum divided by the whole count; an
            // exact quotient that cannot take the output's scale raises
            // "ZUZNumericArithmeticError" ("Round").
            bool RetrieveDataFromState(ETAllocator& in_allocator, Support::DataRequest& io_dataRequest,
                                       void* in_state) override;
        };

        class AvgAggrFnStateUpdater : public AggrFnStateUpdater
        {
        public:
            // The argument must be neither character nor binary data: the
            // value is read through a pointer into its fixed-size holder,
            // taken once.
            AvgAggrFnStateUpdater(Support::SharedPtr<ETValueExpr> in_operand,
                                  const Support::SqlTypeMetadata& in_metadata);

            ~AvgAggrFnStateUpdater() override;

            // A NULL argument, or a failing read or addition, leaves the
            // state as it was.
            void UpdateState(ETAllocator& in_allocator, void* io_state) override;

        private:
            const A* m_data;
        };

        // The metadata is the argument's; it must outlive the aggregate.
        ETAvgHashAggrFn(const Support::SqlTypeMetadata& in_metadata, SEAggrFunctionID in_aggregationType,
                        SESetQuantifier in_quantifierType);

        ~ETAvgHashAggrFn() override;

        // "ETAvgHashAggrFn".
        Support::vireo_wstring GetLogString() const override;

        vireo_uint32 GetStateSize() const override;
        vireo_uint32 GetStateAlignment() const override;

        Support::AutoPtr<AggrFnStateManager> CreateStateManager() override;
        Support::AutoPtr<AggrFnStateUpdater> CreateStateUpdater(Support::SharedPtr<ETValueExpr> in_operand) override;
    };

    extern template class ETAvgHashAggrFn<double, signed char>;
    extern template class ETAvgHashAggrFn<double, unsigned char>;
    extern template class ETAvgHashAggrFn<double, short>;
    extern template class ETAvgHashAggrFn<double, unsigned short>;
    extern template class ETAvgHashAggrFn<double, int>;
    extern template class ETAvgHashAggrFn<double, unsigned int>;
    extern template class ETAvgHashAggrFn<double, long long>;
    extern template class ETAvgHashAggrFn<double, unsigned long long>;
    extern template class ETAvgHashAggrFn<double, float>;
    extern template class ETAvgHashAggrFn<double, double>;
    extern template class ETAvgHashAggrFn<Support::ZUZExactNumericType, Support::ZUZExactNumericType>;
    extern template class ETAvgHashAggrFn<Support::ZUZSingleFieldInterval, Support::ZUZSingleFieldInterval>;
    extern template class ETAvgHashAggrFn<Support::ZUZYearMonthInterval, Support::ZUZYearMonthInterval>;
    extern template class ETAvgHashAggrFn<Support::ZUZDayHourInterval, Support::ZUZDayHourInterval>;
    extern template class ETAvgHashAggrFn<Support::ZUZDayMinuteInterval, Support::ZUZDayMinuteInterval>;
    extern template class ETAvgHashAggrFn<Support::ZUZHourMinuteInterval, Support::ZUZHourMinuteInterval>;
}
}

#endif
