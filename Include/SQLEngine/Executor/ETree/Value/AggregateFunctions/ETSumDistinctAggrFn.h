#ifndef VIREO_SQLENGINE_ETSUMDISTINCTAGGRFN_H
#define VIREO_SQLENGINE_ETSUMDISTINCTAGGRFN_H

#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/ETDistinctAggregateFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // How SUM(DISTINCT) adds one distinct value: an interval with the
    // validating addition of its kind, the exact numeric exactly.
    template <typename R, typename A>
    struct ETDistinctSumOf
    {
        static void Add(R& io_sum, const A& in_value, const Support::SqlTypeMetadata&)
        {
            io_sum = io_sum + in_value;
        }
    };

    // The numbers in double precision: in ascending order, so that the sum
    // is the same whatever the order of the rows.
    template <typename A>
    struct ETDistinctSumOf<double, A>
    {
        static void Add(double& io_sum, const A& in_value, const Support::SqlTypeMetadata&)
        {
            io_sum += static_cast<double>(in_value);
        }
    };

    template <>
    struct ETDistinctSumOf<Support::ZUZExactNumericType, Support::ZUZExactNumericType>
    {
        static void Add(Support::ZUZExactNumericType& io_sum, const Support::ZUZExactNumericType& in_value,
                        const Support::SqlTypeMetadata& in_argument)
        {
            io_sum = AddExactSum(io_sum, in_value, in_argument);
        }
    };

    // The read of a SUM(DISTINCT): the output must hold an R (HY004
    // otherwise, before anything is written); a delivered interval then has
    // its leading field checked against the output's interval precision
    // (22015), an exact sum its digits against the output's precision
    // (22003), as SUM without DISTINCT does.
    template <typename R, typename Read>
    inline bool ReadDistinctSum(Support::DataRequest& io_request, const Support::SqlTypeMetadata& in_argument,
                                const char* in_file, int in_line, Read in_read)
    {
        CheckAggrResultType<R>(io_request, in_argument, in_file, in_line);
        const bool more = in_read(io_request);
        if constexpr (std::is_same<R, Support::ZUZExactNumericType>::value)
        {
            if (!io_request.GetSqlData()->IsNull())
            {
                CheckExactSum(io_request, *static_cast<const R*>(io_request.GetSqlData()->GetBuffer()));
            }
        }
        else if constexpr (!std::is_same<R, double>::value)
        {
            if (!io_request.GetSqlData()->IsNull())
            {
                CheckLeadingPrecision<R>(io_request, *static_cast<const R*>(io_request.GetSqlData()->GetBuffer()));
            }
        }
        return more;
    }

    // SUM(DISTINCT x) in the sort-based design: the sum of the group's
    // distinct non-NULL values, NULL for none. R is double for the integer,
    // BIT and floating types, the exact numeric for NUMERIC and DECIMAL, the
    // argument's own type for the interval kinds without seconds. The 16
    // members are instantiated in the family's source.
    template <typename R, typename A>
    class ETSumDistinctAggrFn : public ETDistinctAggregateFn<R, A>
    {
    public:
        // The metadata and the cancellation flag must outlive the node.
        ETSumDistinctAggrFn(Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_metadata,
                            const std::atomic<bool>& in_isCanceled, RURExtExecutorContext& in_context);

        ~ETSumDistinctAggrFn() override;

        // "ETSumDistinctAggrFn".
        Support::vireo_wstring GetLogString() const override;

        // The base's, into an output that holds an R; an interval sum then
        // meets the output's leading precision.
        bool RetrieveData(Support::DataRequest& io_request) override;

    protected:
        bool CalculateValue(R& out_value) override;
    };

#define VIREO_ET_SUM_DISTINCT_EXTERN(in_r, in_a) extern template class ETSumDistinctAggrFn<in_r, in_a>

    VIREO_ET_SUM_AVG_MEMBERS(VIREO_ET_SUM_DISTINCT_EXTERN);

#undef VIREO_ET_SUM_DISTINCT_EXTERN
}
}

#endif
