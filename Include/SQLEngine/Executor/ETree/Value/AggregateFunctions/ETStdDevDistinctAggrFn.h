#ifndef VIREO_SQLENGINE_ETSTDDEVDISTINCTAGGRFN_H
#define VIREO_SQLENGINE_ETSTDDEVDISTINCTAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarDistinctAggrFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // STDDEV(DISTINCT x) and STDDEV_POP(DISTINCT x) over the binary numeric
    // types: the root of VAR DISTINCT over the same values. The 10 members
    // are instantiated in the family's source.
    template <typename R, typename A>
    class ETStdDevDistinctAggrFn : public ETVarDistinctAggrFn<R, A>
    {
    public:
        // The VAR DISTINCT node's arguments, unchanged.
        ETStdDevDistinctAggrFn(Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_metadata,
                               vireo_int16 in_resultScale, const std::atomic<bool>& in_isCanceled,
                               RURExtExecutorContext& in_context, bool in_isPopulation);

        ~ETStdDevDistinctAggrFn() override;

        // "ETStdDevDistinctAggrFn - Population" or "... - Sample".
        Support::vireo_wstring GetLogString() const override;

    protected:
        bool CalculateValue(R& out_value) override;
    };

    extern template class ETStdDevDistinctAggrFn<double, signed char>;
    extern template class ETStdDevDistinctAggrFn<double, unsigned char>;
    extern template class ETStdDevDistinctAggrFn<double, short>;
    extern template class ETStdDevDistinctAggrFn<double, unsigned short>;
    extern template class ETStdDevDistinctAggrFn<double, int>;
    extern template class ETStdDevDistinctAggrFn<double, unsigned int>;
    extern template class ETStdDevDistinctAggrFn<double, long long>;
    extern template class ETStdDevDistinctAggrFn<double, unsigned long long>;
    extern template class ETStdDevDistinctAggrFn<double, float>;
    extern template class ETStdDevDistinctAggrFn<double, double>;
}
}

#endif
