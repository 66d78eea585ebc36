#ifndef VIREO_SQLENGINE_ETVARDISTINCTAGGRFN_H
#define VIREO_SQLENGINE_ETVARDISTINCTAGGRFN_H

#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/ETDistinctAggregateFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // VAR(DISTINCT x) and VAR_POP(DISTINCT x) in the sort-based design over
    // arguments read as A and turned into double: the running mean and the
    // sum of squared deviations over the distinct values in ascending order,
    // so that the result does not depend on the order of the rows. VAR of
    // fewer than two distinct values is NULL, VAR_POP of none NULL and of
    // one 0. The STDDEV DISTINCT nodes derive from it. The 10 members are
    // instantiated in the family's source.
    template <typename R, typename A>
    class ETVarDistinctAggrFn : public ETDistinctAggregateFn<R, A>
    {
        static_assert(std::is_same<R, double>::value, "the variance is a double");

    public:
        // The metadata and the cancellation flag must outlive the node.
        // in_resultScale is the result type's (unused in double);
        // in_isPopulation: VAR_POP rather than VAR.
        ETVarDistinctAggrFn(Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_metadata,
                            vireo_int16 in_resultScale, const std::atomic<bool>& in_isCanceled,
                            RURExtExecutorContext& in_context, bool in_isPopulation);

        ~ETVarDistinctAggrFn() override;

        // "ETVarDistinctAggrFn - Population" or "ETVarDistinctAggrFn - Sample".
        Support::vireo_wstring GetLogString() const override;

        // The base's, into a DOUBLE or FLOAT output (HY004 otherwise,
        // before anything is written).
        bool RetrieveData(Support::DataRequest& io_request) override;

    protected:
        bool CalculateValue(R& out_value) override;

        vireo_int16 m_resultScale;
        bool m_isPopulation;
    };

    extern template class ETVarDistinctAggrFn<double, signed char>;
    extern template class ETVarDistinctAggrFn<double, unsigned char>;
    extern template class ETVarDistinctAggrFn<double, short>;
    extern template class ETVarDistinctAggrFn<double, unsigned short>;
    extern template class ETVarDistinctAggrFn<double, int>;
    extern template class ETVarDistinctAggrFn<double, unsigned int>;
    extern template class ETVarDistinctAggrFn<double, long long>;
    extern template class ETVarDistinctAggrFn<double, unsigned long long>;
    extern template class ETVarDistinctAggrFn<double, float>;
    extern template class ETVarDistinctAggrFn<double, double>;
}
}

#endif
