#ifndef VIREO_SQLENGINE_ETDIVIDEINTERVALSECONDFUNCTORT_H
#define VIREO_SQLENGINE_ETDIVIDEINTERVALSECONDFUNCTORT_H

#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETIntervalOperatorUtils.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace SQLEngine
{
    // An interval with seconds divided by a number N (result and left the
    // class I). The node has already given NULL for a NULL operand; the
    // divisor's zero test comes first, then a NaN is refused and an infinity
    // gives zero. The quotient is the class's own at the dividend's
    // fractional precision p; its fraction then goes out at the result
    // type's precision, and the result type's leading precision is tested
    // after it is written (a 22015 leaves it in the caller's buffer; every
    // other refusal leaves that untouched).
    template <typename TResult, typename TLeft, typename TRight>
    class ETDivideIntervalSecondFunctorT : public ETIntervalOperandsT<TLeft, TRight>
    {
        static_assert(std::is_same<TResult, TLeft>::value, "the result is the interval's class");
        static_assert(ETIntervalFields<TResult>::HAS_FRACTION, "an interval class with seconds");

        using ETIntervalOperandsT<TLeft, TRight>::m_leftData;
        using ETIntervalOperandsT<TLeft, TRight>::m_leftBuffer;
        using ETIntervalOperandsT<TLeft, TRight>::m_rightBuffer;

    public:
        // A holder without a buffer fails an assertion.
        ETDivideIntervalSecondFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETIntervalOperandsT<TLeft, TRight>(in_leftData, in_rightData)
        {
            VIREO_ASSERT(m_leftBuffer);
            VIREO_ASSERT(m_rightBuffer);
        }

        bool operator()(Support::DataRequest& io_result)
        {
            const TRight& divisor = *m_rightBuffer;
            if (ETIntervalOperatorUtils::IsZeroDivisor(divisor))
            {
                SETHROW(SESqlErrorException(SE_ERR_DIVISION_BY_ZERO));
            }
            if (ETIntervalOperatorUtils::IsInfiniteDivisor(divisor))
            {
                ETStoreIntervalResult(TResult(), io_result);
                return false;
            }
            VIREO_ASSERT(m_leftData.GetSqlData()->GetMetadata()->IsIntervalType());
            const vireo_int16 precision = m_leftData.GetSqlData()->GetMetadata()->GetPrecision();
            ETStoreIntervalSecondResult(Quotient(*m_leftBuffer, divisor, precision), precision, io_result);
            return false;
        }

    private:
        // Integers widen to the class's 64-bit forms by their own sign (the
        // int64_t forms are long on x86_64, so a long long would be
        // ambiguous); float and double become exact decimals of 9 and 17
        // significant digits, so that the whole seconds and the fraction
        // come from one exact division (and a fixed-capacity decimal on the
        // stack, not the heap).
        static TResult Quotient(const TLeft& in_interval, const TRight& in_divisor, vireo_int16 in_precision)
        {
            if constexpr (std::is_same<TRight, Support::ZUZExactNumericType>::value)
            {
                return in_interval.Divide(in_divisor, in_precision);
            }
            else if constexpr (std::is_floating_point<TRight>::value)
            {
                return in_interval.Divide(Support::ZUZExactNumericType(in_divisor), in_precision);
            }
            else if constexpr (std::is_signed<TRight>::value)
            {
                return in_interval.DoDivide(static_cast<vireo_int64>(in_divisor), in_precision);
            }
            else
            {
                static_assert(std::is_unsigned<TRight>::value, "a number");
                return in_interval.DoDivide(static_cast<vireo_uint64>(in_divisor), in_precision);
            }
        }
    };
}
}

#endif
