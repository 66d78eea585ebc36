#ifndef VIREO_SQLENGINE_ETDIVIDEINTERVALFUNCTORT_H
#define VIREO_SQLENGINE_ETDIVIDEINTERVALFUNCTORT_H

#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETArithFunctorBaseT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETDivideFunctorT.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETIntervalOperatorUtils.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace SQLEngine
{
    // An interval without seconds divided by a number N (result and left
    // the class I). The node has already given NULL for a NULL operand; the
    // divisor's zero test comes first, then a NaN is refused and an infinity
    // gives zero, both before the class's division, which refuses them. The
    // quotient is written before the result type's leading precision is
    // tested, so a 22015 leaves it in the caller's buffer, while every other
    // refusal leaves that untouched.
    template <typename I, typename N>
    class ETIntervalQuotientFunctorT : public ETArithFunctorBaseT<I, I, N>
    {
        static_assert(!ETIntervalFields<I>::HAS_FRACTION, "an interval class without seconds");

    public:
        // A holder without a buffer fails an assertion.
        ETIntervalQuotientFunctorT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETArithFunctorBaseT<I, I, N>(in_leftData, in_rightData)
        {
        }

        bool operator()(Support::DataRequest& io_result)
        {
            const N& divisor = *this->m_rightBuffer;
            if (ETIntervalOperatorUtils::IsZeroDivisor(divisor))
            {
                SETHROW(SESqlErrorException(SE_ERR_DIVISION_BY_ZERO));
            }
            if (ETIntervalOperatorUtils::IsInfiniteDivisor(divisor))
            {
                ETStoreIntervalResult(I(), io_result);
                return false;
            }
            const I& stored = ETStoreIntervalResult(Quotient(*this->m_leftBuffer, divisor), io_result);
            ETIntervalOperatorUtils::CheckLeadingPrecision(ETIntervalFields<I>::Leading(stored), io_result);
            return false;
        }

    private:
        // The single-field class's exact division fails an assertion, rather
        // than refusing, for a quotient past the leading field's limit: that
        // quotient is refused here first, as the other classes refuse it
        // (value >= 10^9 x |divisor| exactly when the truncated quotient
        // passes 999,999,999).
        static void CheckSingleFieldExactQuotient(const Support::ZUZSingleFieldInterval& in_interval,
                                                  const Support::ZUZExactNumericType& in_divisor)
        {
            if (!in_interval.IsValid())
            {
                return;
            }
            Support::ZUZExactNumericType magnitude(in_divisor);
            if (!magnitude.IsPositive())
            {
                -magnitude;
            }
            // From 1 on the quotient is no larger than the value.
            if (magnitude.Compare(Support::ZUZExactNumericType(static_cast<vireo_uint32>(1))) >= 0)
            {
                return;
            }
            const Support::ZUZExactNumericType limit = magnitude * 1000000000u;
            if (Support::ZUZExactNumericType(static_cast<vireo_uint32>(in_interval.m_value)).Compare(limit) >= 0)
            {
                ETIntervalOperatorUtils::ThrowQuotientOverflow();
            }
        }

        // Integers widen to the class's 64-bit forms by their own sign (the
        // int64_t forms are long on x86_64, so a long long would be
        // ambiguous); a float widens exactly to double.
        static I Quotient(const I& in_interval, const N& in_divisor)
        {
            if constexpr (std::is_same<N, Support::ZUZExactNumericType>::value)
            {
                if constexpr (std::is_same<I, Support::ZUZSingleFieldInterval>::value)
                {
                    CheckSingleFieldExactQuotient(in_interval, in_divisor);
                }
                return in_interval / in_divisor;
            }
            else if constexpr (std::is_floating_point<N>::value)
            {
                return in_interval.Divide(static_cast<double>(in_divisor));
            }
            else if constexpr (std::is_signed<N>::value)
            {
                return in_interval.Divide(static_cast<vireo_int64>(in_divisor));
            }
            else
            {
                static_assert(std::is_unsigned<N>::value, "a number");
                return in_interval.Divide(static_cast<vireo_uint64>(in_divisor));
            }
        }
    };

// ETDivideFunctorT<I, I, N> of one class without seconds and one divisor
// type, over the quotient body.
#define VIREO_ET_INTERVAL_QUOTIENT_FUNCTOR(I, N)                                                 \
    template <>                                                                                  \
    class ETDivideFunctorT<I, I, N> : public ETIntervalQuotientFunctorT<I, N>                    \
    {                                                                                            \
    public:                                                                                      \
        using ETIntervalQuotientFunctorT<I, N>::ETIntervalQuotientFunctorT;                      \
    };

#define VIREO_ET_INTERVAL_QUOTIENT_FUNCTORS(I) VIREO_ET_INTERVAL_FACTOR_TYPES(VIREO_ET_INTERVAL_QUOTIENT_FUNCTOR, I)

    VIREO_ET_INTERVAL_QUOTIENT_FUNCTORS(Support::ZUZYearMonthInterval)
    VIREO_ET_INTERVAL_QUOTIENT_FUNCTORS(Support::ZUZDayHourInterval)
    VIREO_ET_INTERVAL_QUOTIENT_FUNCTORS(Support::ZUZDayMinuteInterval)
    VIREO_ET_INTERVAL_QUOTIENT_FUNCTORS(Support::ZUZHourMinuteInterval)
    VIREO_ET_INTERVAL_QUOTIENT_FUNCTORS(Support::ZUZSingleFieldInterval)

#undef VIREO_ET_INTERVAL_QUOTIENT_FUNCTORS
#undef VIREO_ET_INTERVAL_QUOTIENT_FUNCTOR
}
}

#endif
