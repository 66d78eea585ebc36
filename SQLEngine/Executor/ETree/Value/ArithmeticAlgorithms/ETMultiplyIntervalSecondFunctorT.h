#ifndef VIREO_SQLENGINE_ETMULTIPLYINTERVALSECONDFUNCTORT_H
#define VIREO_SQLENGINE_ETMULTIPLYINTERVALSECONDFUNCTORT_H

#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETIntervalOperatorUtils.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace SQLEngine
{
    // An interval with seconds times a number N (result and left the class
    // I), the interval always the left operand. The product is the class's
    // own at the interval's fractional precision p; its fraction then goes
    // out at the result type's precision, and the result type's leading
    // precision is tested after it is written (a 22015 leaves it in the
    // caller's buffer; the class's refusals leave that untouched).
    template <typename TResult, typename TLeft, typename TRight>
    class ETMultiplyIntervalSecondFunctorT : public ETIntervalOperandsT<TLeft, TRight>
    {
        static_assert(std::is_same<TResult, TLeft>::value, "the result is the interval's class");
        static_assert(ETIntervalFields<TResult>::HAS_FRACTION, "an interval class with seconds");

        using ETIntervalOperandsT<TLeft, TRight>::m_leftData;
        using ETIntervalOperandsT<TLeft, TRight>::m_leftBuffer;
        using ETIntervalOperandsT<TLeft, TRight>::m_rightBuffer;

    public:
        // A holder without a buffer fails an assertion.
        ETMultiplyIntervalSecondFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETIntervalOperandsT<TLeft, TRight>(in_leftData, in_rightData)
        {
            VIREO_ASSERT(m_leftBuffer);
            VIREO_ASSERT(m_rightBuffer);
        }

        bool operator()(Support::DataRequest& io_result)
        {
            VIREO_ASSERT(m_leftData.GetSqlData()->GetMetadata()->IsIntervalType());
            const vireo_int16 precision = m_leftData.GetSqlData()->GetMetadata()->GetPrecision();
            ETStoreIntervalSecondResult(Product(*m_leftBuffer, *m_rightBuffer, precision), precision, io_result);
            return false;
        }

    private:
        // Integers widen to the class's 64-bit forms by their own sign (the
        // int64_t forms are long on x86_64, so a long long would be
        // ambiguous); float and double become exact decimals of 9 and 17
        // significant digits, so that every other factor is multiplied
        // exactly.
        static TResult Product(const TLeft& in_interval, const TRight& in_factor, vireo_int16 in_precision)
        {
            if constexpr (std::is_same<TRight, Support::ZUZExactNumericType>::value)
            {
                return in_interval.Multiply(in_factor, in_precision);
            }
            else if constexpr (std::is_floating_point<TRight>::value)
            {
                ETIntervalOperatorUtils::CheckFiniteFactor(static_cast<double>(in_factor));
                return in_interval.Multiply(Support::ZUZExactNumericType(in_factor), in_precision);
            }
            else if constexpr (std::is_signed<TRight>::value)
            {
                return in_interval.DoMultiply(static_cast<vireo_int64>(in_factor), in_precision);
            }
            else
            {
                static_assert(std::is_unsigned<TRight>::value, "a number");
                return in_interval.DoMultiply(static_cast<vireo_uint64>(in_factor), in_precision);
            }
        }
    };
}
}

#endif
