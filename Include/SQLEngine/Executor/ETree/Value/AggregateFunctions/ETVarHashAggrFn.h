#ifndef VIREO_SQLENGINE_ETVARHASHAGGRFN_H
#define VIREO_SQLENGINE_ETVARHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // How VAR and VAR_POP keep a group's values as R. In double: the count,
    // the running mean and the sum of squared deviations from it, updated
    // one value at a time and combined pairwise, so that no difference of
    // two large sums is ever taken.
    template <typename R>
    struct ETVarArithmetic
    {
        struct State
        {
            vireo_uint64 m_count;
            double m_mean;
            double m_sumSqDiff;

            State() : m_count(0), m_mean(0.0), m_sumSqDiff(0.0)
            {
            }

            void Reset()
            {
                m_count = 0;
                m_mean = 0.0;
                m_sumSqDiff = 0.0;
            }
        };

        template <typename A>
        static void Add(State& io_state, const A& in_value)
        {
            ++io_state.m_count;
            const double x = static_cast<double>(in_value);
            const double delta = x - io_state.m_mean;
            io_state.m_mean = delta / static_cast<double>(io_state.m_count) + io_state.m_mean;
            io_state.m_sumSqDiff = (x - io_state.m_mean) * delta + io_state.m_sumSqDiff;
        }

        // in_left and in_right are copies: io_result may be either input.
        static void Merge(const State in_left, const State in_right, State& io_result)
        {
            io_result.Reset();
            if ((0 == in_left.m_count) && (0 == in_right.m_count))
            {
                return;
            }
            const vireo_uint64 count = in_left.m_count + in_right.m_count;
            const double nL = static_cast<double>(in_left.m_count);
            const double nR = static_cast<double>(in_right.m_count);
            const double n = static_cast<double>(count);
            io_result.m_count = count;
            io_result.m_mean = (in_left.m_mean * nL + in_right.m_mean * nR) / n;
            const double delta = in_left.m_mean - in_right.m_mean;
            io_result.m_sumSqDiff = ((((delta * delta) * nL) * nR) / n) + (in_left.m_sumSqDiff + in_right.m_sumSqDiff);
        }

        // False for NULL: no value, or one value for the sample variance.
        static bool Deliver(Support::DataRequest& io_dataRequest, const State& in_state, bool in_isPopulation)
        {
            vireo_uint64 divisor = 0;
            if (!VarianceDivisor(in_state.m_count, in_isPopulation, divisor))
            {
                return false;
            }
            *static_cast<double*>(io_dataRequest.GetSqlData()->GetBuffer()) =
                in_state.m_sumSqDiff / static_cast<double>(divisor);
            return true;
        }
    };

    // Exact: the exact sum and sum of squares, the variance formed from them
    // once, when read, and rounded to the output's scale.
    template <>
    struct ETVarArithmetic<Support::ZUZExactNumericType>
    {
        struct State
        {
            Support::ZUZExactNumericType m_sum;
            Support::ZUZExactNumericType m_sumOfSquares;
            vireo_uint64 m_count;

            State() : m_sum(), m_sumOfSquares(), m_count(0)
            {
            }

            void Reset()
            {
                m_sum = Support::ZUZExactNumericType();
                m_sumOfSquares = Support::ZUZExactNumericType();
                m_count = 0;
            }
        };

        // Formed aside: a failing addition changes nothing.
        static void Add(State& io_state, const Support::ZUZExactNumericType& in_value)
        {
            const Support::ZUZExactNumericType sum = io_state.m_sum + in_value;
            const Support::ZUZExactNumericType sumOfSquares = io_state.m_sumOfSquares + in_value * in_value;
            io_state.m_sum = sum;
            io_state.m_sumOfSquares = sumOfSquares;
            ++io_state.m_count;
        }

        // Even two empty inputs are added up.
        static void Merge(const State& in_left, const State& in_right, State& io_result)
        {
            const Support::ZUZExactNumericType sum = in_left.m_sum + in_right.m_sum;
            const vireo_uint64 count = in_right.m_count + in_left.m_count;
            const Support::ZUZExactNumericType sumOfSquares = in_left.m_sumOfSquares + in_right.m_sumOfSquares;
            io_result.Reset();
            io_result.m_sum = sum;
            io_result.m_count = count;
            io_result.m_sumOfSquares = sumOfSquares;
        }

        static bool Deliver(Support::DataRequest& io_dataRequest, const State& in_state, bool in_isPopulation)
        {
            vireo_uint64 divisor = 0;
            if (!VarianceDivisor(in_state.m_count, in_isPopulation, divisor))
            {
                return false;
            }
            const Support::ZUZExactNumericType squaredSum = in_state.m_sum * in_state.m_sum;
            const Support::ZUZExactNumericType quotient = squaredSum / static_cast<unsigned long long>(in_state.m_count);
            const Support::ZUZExactNumericType difference = in_state.m_sumOfSquares - quotient;
            Support::SqlData& data = *io_dataRequest.GetSqlData();
            Support::ZUZExactNumericType& result = *static_cast<Support::ZUZExactNumericType*>(data.GetBuffer());
            result = difference / static_cast<unsigned long long>(divisor);
            result.Round(data.GetMetadata()->GetScale());
            return true;
        }
    };

    // VAR (sample variance) and VAR_POP (population variance) without
    // DISTINCT in the hash design, over arguments read as A: R is double for
    // the integer, BIT and floating types (delivered as DOUBLE), the exact
    // numeric for NUMERIC and DECIMAL. VAR of no value or of one is NULL,
    // VAR_POP of no value NULL and of one 0. The STDDEV aggregates derive
    // from the class and its manager. The 11 members are instantiated in the
    // family's source.
    template <typename R, typename A>
    class ETVarHashAggrFn : public ETHashAggregateFn
    {
    public:
        typedef ETVarArithmetic<R> Arithmetic;

        // One group's state: raw bytes the store copies, moves and spills.
        typedef typename Arithmetic::State VarAggrFnState;

        class VarAggrFnStateManager : public AggrFnStateManager
        {
        public:
            VarAggrFnStateManager(const Support::SqlTypeMetadata& in_metadata, bool in_isPopulation);

            ~VarAggrFnStateManager() override;

            void ConstructState(void* io_state) override;

            // Owns nothing; a null state aborts the process.
            void DestroyState(ETAllocator& in_allocator, void* io_state) noexcept override;

            void MergeState(ETAllocator& in_leftAllocator, void* in_leftState, ETAllocator& in_rightAllocator,
                            void* in_rightState, ETAllocator& in_resultAllocator, void* io_resultState) override;

            void ResetState(ETAllocator& in_allocator, void* io_state) override;

            // The variance, or NULL (the mark is only ever set). An output
            // that does not hold an R raises HY004 before anything is
            // written.
            bool RetrieveDataFromState(ETAllocator& in_allocator, Support::DataRequest& io_dataRequest,
                                       void* in_state) override;

        protected:
            bool m_isPopulation;
        };

        class VarAggrFnStateUpdater : public AggrFnStateUpdater
        {
        public:
            // The argument's value is read through a pointer into its
            // fixed-size holder, taken once.
            VarAggrFnStateUpdater(Support::SharedPtr<ETValueExpr> in_operand,
                                  const Support::SqlTypeMetadata& in_metadata);

            ~VarAggrFnStateUpdater() override;

            // A NULL argument leaves the state as it was.
            void UpdateState(ETAllocator& in_allocator, void* io_state) override;

        private:
            const A* m_inputValue;
        };

        // The metadata is the argument's; it must outlive the aggregate.
        // in_isPopulation: VAR_POP rather than VAR.
        ETVarHashAggrFn(const Support::SqlTypeMetadata& in_metadata, SEAggrFunctionID in_aggregationType,
                        SESetQuantifier in_quantifierType, bool in_isPopulation);

        ~ETVarHashAggrFn() override;

        // "ETVarAggrFn - Population" or "ETVarAggrFn - Sample".
        Support::vireo_wstring GetLogString() const override;

        vireo_uint32 GetStateSize() const override;
        vireo_uint32 GetStateAlignment() const override;

        Support::AutoPtr<AggrFnStateManager> CreateStateManager() override;
        Support::AutoPtr<AggrFnStateUpdater> CreateStateUpdater(Support::SharedPtr<ETValueExpr> in_operand) override;

        bool IsPopulation() const
        {
            return m_isPopulation;
        }

    protected:
        bool m_isPopulation;
    };

#define VIREO_ET_VAR_HASH_EXTERN(in_r, in_a) extern template class ETVarHashAggrFn<in_r, in_a>

    VIREO_ET_NUMBER_AGGR_MEMBERS(VIREO_ET_VAR_HASH_EXTERN);

#undef VIREO_ET_VAR_HASH_EXTERN
}
}

#endif
