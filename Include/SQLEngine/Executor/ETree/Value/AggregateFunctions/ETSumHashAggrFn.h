#ifndef VIREO_SQLENGINE_ETSUMHASHAGGRFN_H
#define VIREO_SQLENGINE_ETSUMHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // SUM without DISTINCT in the hash design, over arguments read as A and
    // summed as R: double for the integer, BIT and floating types (delivered
    // as DOUBLE), the exact numeric for NUMERIC and DECIMAL (delivered
    // unchanged into DECIMAL(134, s)), and the interval kinds without
    // seconds, whose totals are held wide and built into the argument's own
    // interval type when read. A group without a non-NULL argument gives
    // NULL. The 16 members are instantiated in the family's source.
    template <typename R, typename A>
    class ETSumHashAggrFn : public ETHashAggregateFn
    {
    public:
        typedef ETAggrSumOf<R, A> Summation;

        // One group's state: raw bytes the store copies, moves and spills.
        struct State
        {
            typename Summation::Sum m_sum;
            bool m_hasValue;

            State() : m_sum(Summation::Zero())
            {
                Reset();
            }

            void Reset()
            {
                m_sum = Summation::Zero();
                m_hasValue = false;
            }
        };

        class SumAggrFnStateManager : public AggrFnStateManager
        {
        public:
            explicit SumAggrFnStateManager(const Support::SqlTypeMetadata& in_metadata);

            ~SumAggrFnStateManager() override;

            void ConstructState(void* io_state) override;

            // Owns nothing; a null state aborts the process.
            void DestroyState(ETAllocator& in_allocator, void* io_state) noexcept override;

            // An empty input adds its zero; a failing addition leaves the
            // result as it was.
            void MergeState(ETAllocator& in_leftAllocator, void* in_leftState, ETAllocator& in_rightAllocator,
                            void* in_rightState, ETAllocator& in_resultAllocator, void* io_resultState) override;

            void ResetState(ETAllocator& in_allocator, void* io_state) override;

            // NULL without a value; an interval whose leading field exceeds
            // the output's interval precision raises 22015.
            bool RetrieveDataFromState(ETAllocator& in_allocator, Support::DataRequest& io_dataRequest,
                                       void* in_state) override;
        };

        class SumAggrFnStateUpdater : public AggrFnStateUpdater
        {
        public:
            // The argument must be neither character nor binary data: the
            // value is read through a pointer into its fixed-size holder,
            // taken once.
            SumAggrFnStateUpdater(Support::SharedPtr<ETValueExpr> in_operand,
                                  const Support::SqlTypeMetadata& in_metadata);

            ~SumAggrFnStateUpdater() override;

            // A NULL argument, or a failing read or addition, leaves the
            // state as it was.
            void UpdateState(ETAllocator& in_allocator, void* io_state) override;

        private:
            const A* m_data;
        };

        // The metadata is the argument's; it must outlive the aggregate.
        ETSumHashAggrFn(const Support::SqlTypeMetadata& in_metadata, SEAggrFunctionID in_aggregationType,
                        SESetQuantifier in_quantifierType);

        ~ETSumHashAggrFn() override;

        // "ETSumHashAggrFn".
        Support::vireo_wstring GetLogString() const override;

        vireo_uint32 GetStateSize() const override;
        vireo_uint32 GetStateAlignment() const override;

        Support::AutoPtr<AggrFnStateManager> CreateStateManager() override;
        Support::AutoPtr<AggrFnStateUpdater> CreateStateUpdater(Support::SharedPtr<ETValueExpr> in_operand) override;
    };

    extern template class ETSumHashAggrFn<double, signed char>;
    extern template class ETSumHashAggrFn<double, unsigned char>;
    extern template class ETSumHashAggrFn<double, short>;
    extern template class ETSumHashAggrFn<double, unsigned short>;
    extern template class ETSumHashAggrFn<double, int>;
    extern template class ETSumHashAggrFn<double, unsigned int>;
    extern template class ETSumHashAggrFn<double, long long>;
    extern template class ETSumHashAggrFn<double, unsigned long long>;
    extern template class ETSumHashAggrFn<double, float>;
    extern template class ETSumHashAggrFn<double, double>;
    extern template class ETSumHashAggrFn<Support::ZUZExactNumericType, Support::ZUZExactNumericType>;
    extern template class ETSumHashAggrFn<Support::ZUZSingleFieldInterval, Support::ZUZSingleFieldInterval>;
    extern template class ETSumHashAggrFn<Support::ZUZYearMonthInterval, Support::ZUZYearMonthInterval>;
    extern template class ETSumHashAggrFn<Support::ZUZDayHourInterval, Support::ZUZDayHourInterval>;
    extern template class ETSumHashAggrFn<Support::ZUZDayMinuteInterval, Support::ZUZDayMinuteInterval>;
    extern template class ETSumHashAggrFn<Support::ZUZHourMinuteInterval, Support::ZUZHourMinuteInterval>;
}
}

#endif
