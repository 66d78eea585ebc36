/*
 * Computes the standard deviation over distinct values by letting the variance base do the work
 * and taking the root of its result. Only the log string and the final calculation differ from the
 * base. The distinct inputs 1 and 3, for example, have a population variance of 1 and so a
 * deviation of 1, however often each occurs.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETStdDevDistinctAggrFn.h"

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETStdDevRoot.h"

namespace Vireo
{
namespace SQLEngine
{
    template <typename R, typename A>
    ETStdDevDistinctAggrFn<R, A>::ETStdDevDistinctAggrFn(Support::SharedPtr<ETValueExpr> in_operand,
                                                         const Support::SqlTypeMetadata& in_metadata,
                                                         vireo_int16 in_resultScale,
                                                         const std::atomic<bool>& in_isCanceled,
                                                         RURExtExecutorContext& in_context, bool in_isPopulation) :
        ETVarDistinctAggrFn<R, A>(std::move(in_operand), in_metadata, in_resultScale, in_isCanceled, in_context,
                                  in_isPopulation)
    {
    }

    template <typename R, typename A>
    ETStdDevDistinctAggrFn<R, A>::~ETStdDevDistinctAggrFn()
    {
    }

    template <typename R, typename A>
    Support::vireo_wstring ETStdDevDistinctAggrFn<R, A>::GetLogString() const
    {
        // The base is a dependent template, so its members are found only through this->.
        return Support::vireo_wstring(this->m_isPopulation ? L"ETStdDevDistinctAggrFn - Population"
                                                           : L"ETStdDevDistinctAggrFn - Sample");
    }

    template <typename R, typename A>
    bool ETStdDevDistinctAggrFn<R, A>::CalculateValue(R& out_value)
    {
        // A true return means there is no value to deliver; it is passed on, and out_value is not
        // rooted.
        if (ETVarDistinctAggrFn<R, A>::CalculateValue(out_value))
        {
            return true;
        }
        TakeStdDevRoot(out_value, this->m_resultScale);
        return false;
    }

    // The member definitions are in this source file, so an operand type can be used elsewhere
    // only if it is instantiated here. The result is double for each of them.
    template class ETStdDevDistinctAggrFn<double, signed char>;
    template class ETStdDevDistinctAggrFn<double, unsigned char>;
    template class ETStdDevDistinctAggrFn<double, short>;
    template class ETStdDevDistinctAggrFn<double, unsigned short>;
    template class ETStdDevDistinctAggrFn<double, int>;
    template class ETStdDevDistinctAggrFn<double, unsigned int>;
    template class ETStdDevDistinctAggrFn<double, long long>;
    template class ETStdDevDistinctAggrFn<double, unsigned long long>;
    template class ETStdDevDistinctAggrFn<double, float>;
    template class ETStdDevDistinctAggrFn<double, double>;
}
}
