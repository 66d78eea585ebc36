#ifndef VIREO_SQLENGINE_ETMULTIPLYINTERVALFUNCTORT_H
#define VIREO_SQLENGINE_ETMULTIPLYINTERVALFUNCTORT_H

#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETIntervalOperatorUtils.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace SQLEngine
{
    // An interval without seconds times a number N (result and left the
    // class I): the interval is always the left operand, whichever was
    // written first. The product is the class's own; it is written before
    // the result type's leading precision is tested, so a 22015 leaves it in
    // the caller's buffer, while the class's refusals leave that untouched.
    template <typename TResult, typename TLeft, typename TRight>
    class ETMultiplyIntervalFunctorT : public ETIntervalOperandsT<TLeft, TRight>
    {
        static_assert(std::is_same<TResult, TLeft>::value, "the result is the interval's class");
        static_assert(!ETIntervalFields<TResult>::HAS_FRACTION, "an interval class without seconds");

        using ETIntervalOperandsT<TLeft, TRight>::m_leftBuffer;
        using ETIntervalOperandsT<TLeft, TRight>::m_rightBuffer;

    public:
        // A holder without a buffer fails an assertion.
        ETMultiplyIntervalFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETIntervalOperandsT<TLeft, TRight>(in_leftData, in_rightData)
        {
            VIREO_ASSERT(m_leftBuffer);
            VIREO_ASSERT(m_rightBuffer);
        }

        bool operator()(Support::DataRequest& io_result)
        {
            const TResult& stored = ETStoreIntervalResult(Product(*m_leftBuffer, *m_rightBuffer), io_result);
            ETIntervalOperatorUtils::CheckLeadingPrecision(ETIntervalFields<TResult>::Leading(stored), io_result);
            return false;
        }

    private:
        // Integers widen to the class's 64-bit forms by their own sign (the
        // int64_t forms are long on x86_64, so a long long would be
        // ambiguous); a float widens exactly to double.
        static TResult Product(const TLeft& in_interval, const TRight& in_factor)
        {
            if constexpr (std::is_same<TRight, Support::ZUZExactNumericType>::value)
            {
                return in_interval * in_factor;
            }
            else if constexpr (std::is_floating_point<TRight>::value)
            {
                const double factor = static_cast<double>(in_factor);
                ETIntervalOperatorUtils::CheckFiniteFactor(factor);
                return in_interval.Multiply(factor);
            }
            else if constexpr (std::is_signed<TRight>::value)
            {
                return in_interval.Multiply(static_cast<vireo_int64>(in_factor));
            }
            else
            {
                static_assert(std::is_unsigned<TRight>::value, "a number");
                return in_interval.Multiply(static_cast<vireo_uint64>(in_factor));
            }
        }
    };
}
}

#endif
