#ifndef VIREO_SQLENGINE_ETINTERVALOPERATORUTILS_H
#define VIREO_SQLENGINE_ETINTERVALOPERATORUTILS_H

#include <cmath>
#include <type_traits>

#include "SQLEngine/SEDefs.h"
#include "Support/DataRequest.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZIntervalDefns.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZYearMonthInterval.h"

// The number types of the interval products and quotients, those the
// factory picks from the number's ZUZ type: X(I, N) for each.
#define VIREO_ET_INTERVAL_FACTOR_TYPES(X, I)                                                     \
    X(I, signed char)                                                                            \
    X(I, unsigned char)                                                                          \
    X(I, short)                                                                                  \
    X(I, unsigned short)                                                                         \
    X(I, int)                                                                                    \
    X(I, unsigned int)                                                                           \
    X(I, long long)                                                                              \
    X(I, unsigned long long)                                                                     \
    X(I, float)                                                                                  \
    X(I, double)                                                                                 \
    X(I, ::Vireo::Support::ZUZExactNumericType)


namespace Vireo
{
namespace SQLEngine
{
    // What the interval functors read of a value besides the arithmetic,
    // which stays the value classes' own: the leading field (the one held to
    // the result type's leading precision) and whether every field is zero.
    // HAS_FRACTION marks the classes whose operations take the fractional
    // seconds precision.
    template <typename I>
    struct ETIntervalFields;

    template <>
    struct ETIntervalFields<Support::ZUZYearMonthInterval>
    {
        static constexpr bool HAS_FRACTION = false;
        static vireo_uint32 Leading(const Support::ZUZYearMonthInterval& in_value) { return in_value.m_year; }
        static bool IsZero(const Support::ZUZYearMonthInterval& in_value)
        {
            return (0 == in_value.m_year) && (0 == in_value.m_month);
        }
    };

    template <>
    struct ETIntervalFields<Support::ZUZDayHourInterval>
    {
        static constexpr bool HAS_FRACTION = false;
        static vireo_uint32 Leading(const Support::ZUZDayHourInterval& in_value) { return in_value.m_day; }
        static bool IsZero(const Support::ZUZDayHourInterval& in_value)
        {
            return (0 == in_value.m_day) && (0 == in_value.m_hour);
        }
    };

    template <>
    struct ETIntervalFields<Support::ZUZDayMinuteInterval>
    {
        static constexpr bool HAS_FRACTION = false;
        static vireo_uint32 Leading(const Support::ZUZDayMinuteInterval& in_value) { return in_value.m_day; }
        static bool IsZero(const Support::ZUZDayMinuteInterval& in_value)
        {
            return (0 == in_value.m_day) && (0 == in_value.m_hour) && (0 == in_value.m_minute);
        }
    };

    template <>
    struct ETIntervalFields<Support::ZUZHourMinuteInterval>
    {
        static constexpr bool HAS_FRACTION = false;
        static vireo_uint32 Leading(const Support::ZUZHourMinuteInterval& in_value) { return in_value.m_hour; }
        static bool IsZero(const Support::ZUZHourMinuteInterval& in_value)
        {
            return (0 == in_value.m_hour) && (0 == in_value.m_minute);
        }
    };

    template <>
    struct ETIntervalFields<Support::ZUZSingleFieldInterval>
    {
        static constexpr bool HAS_FRACTION = false;
        static vireo_uint32 Leading(const Support::ZUZSingleFieldInterval& in_value) { return in_value.m_value; }
        static bool IsZero(const Support::ZUZSingleFieldInterval& in_value) { return 0 == in_value.m_value; }
    };

    template <>
    struct ETIntervalFields<Support::ZUZSecondInterval>
    {
        static constexpr bool HAS_FRACTION = true;
        static vireo_uint32 Leading(const Support::ZUZSecondInterval& in_value) { return in_value.m_second; }
        static bool IsZero(const Support::ZUZSecondInterval& in_value)
        {
            return (0 == in_value.m_second) && (0 == in_value.m_fraction);
        }
    };

    template <>
    struct ETIntervalFields<Support::ZUZMinuteSecondInterval>
    {
        static constexpr bool HAS_FRACTION = true;
        static vireo_uint32 Leading(const Support::ZUZMinuteSecondInterval& in_value) { return in_value.m_minute; }
        static bool IsZero(const Support::ZUZMinuteSecondInterval& in_value)
        {
            return (0 == in_value.m_minute) && (0 == in_value.m_second) && (0 == in_value.m_fraction);
        }
    };

    template <>
    struct ETIntervalFields<Support::ZUZHourSecondInterval>
    {
        static constexpr bool HAS_FRACTION = true;
        static vireo_uint32 Leading(const Support::ZUZHourSecondInterval& in_value) { return in_value.m_hour; }
        static bool IsZero(const Support::ZUZHourSecondInterval& in_value)
        {
            return (0 == in_value.m_hour) && (0 == in_value.m_minute) && (0 == in_value.m_second) &&
                   (0 == in_value.m_fraction);
        }
    };

    template <>
    struct ETIntervalFields<Support::ZUZDaySecondInterval>
    {
        static constexpr bool HAS_FRACTION = true;
        static vireo_uint32 Leading(const Support::ZUZDaySecondInterval& in_value) { return in_value.m_day; }
        static bool IsZero(const Support::ZUZDaySecondInterval& in_value)
        {
            return (0 == in_value.m_day) && (0 == in_value.m_hour) && (0 == in_value.m_minute) &&
                   (0 == in_value.m_second) && (0 == in_value.m_fraction);
        }
    };

    // True for the nine interval value classes.
    template <typename T, typename = void>
    struct ETIsIntervalValue : std::false_type
    {
    };

    template <typename T>
    struct ETIsIntervalValue<T, decltype(void(ETIntervalFields<T>::IsZero(std::declval<const T&>())))>
        : std::true_type
    {
    };

    namespace ETIntervalOperatorUtils
    {
        // Raises SE_ERR_LEADING_PRECISION_EXCEEDED with the leading field's
        // decimal text.
        [[noreturn]] void ThrowLeadingPrecisionExceeded(vireo_uint32 in_leadingField);

        // Raises the value classes' own refusal of a factor, "IntervalArithOverflow"
        // with "*", for a NaN or infinite one: converting such a factor to an
        // exact decimal gives an invalid zero, whose product means nothing.
        [[noreturn]] void ThrowNonFiniteFactor();

        // Raises the same refusal with "/": a quotient past the class's
        // limit, or a NaN divisor, whose quotient means nothing either.
        [[noreturn]] void ThrowQuotientOverflow();

        // A fraction in units of 10^-in_from second brought to units of
        // 10^-in_to, cut when the target is coarser. Both precisions count
        // as the value classes count them: below 0 as 0, above 9 as 9.
        vireo_uint32 RescaleFraction(vireo_uint32 in_fraction, vireo_int16 in_from, vireo_int16 in_to);

        inline void CheckFiniteFactor(double in_factor)
        {
            if (!std::isfinite(in_factor))
            {
                ThrowNonFiniteFactor();
            }
        }

        // The zero test of a divisor: integers exactly, float and double by
        // ordered equality with 0.0 (so -0.0 is zero and NaN is not), exact
        // numerics equal to 0 at any scale.
        template <typename N>
        bool IsZeroDivisor(const N& in_divisor)
        {
            if constexpr (std::is_floating_point<N>::value)
            {
                return static_cast<N>(0) == in_divisor;
            }
            else
            {
                return in_divisor == 0;
            }
        }

        // After the zero test: a NaN divisor is refused, and true tells an
        // infinite one, whose quotient is zero.
        template <typename N>
        bool IsInfiniteDivisor(const N& in_divisor)
        {
            if constexpr (std::is_floating_point<N>::value)
            {
                if (std::isnan(in_divisor))
                {
                    ThrowQuotientOverflow();
                }
                return std::isinf(in_divisor);
            }
            else
            {
                return false;
            }
        }

        // The result type's leading precision is read on every row: the
        // output request is the caller's and may change between rows.
        inline void CheckLeadingPrecision(vireo_uint32 in_leadingField, const Support::DataRequest& in_output)
        {
            const vireo_int32 digits = static_cast<vireo_int32>(
                Support::NumberConverter::Integer_Only_Impl<vireo_uint32>::GetNumberOfDigits(in_leadingField));
            if (digits > in_output.GetSqlData()->GetMetadata()->GetIntervalPrecision())
            {
                ThrowLeadingPrecisionExceeded(in_leadingField);
            }
        }
    }

    // The operands of the binary interval functors: the node's two requests
    // and typed pointers into their holders, bound once (the holders live as
    // long as the node). Each functor asserts the pointers in its own
    // constructor, so that a failure names that functor.
    template <typename I, typename N>
    class ETIntervalOperandsT
    {
    public:
        ETIntervalOperandsT(const ETIntervalOperandsT&) = delete;
        ETIntervalOperandsT& operator=(const ETIntervalOperandsT&) = delete;

    protected:
        ETIntervalOperandsT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            m_leftData(in_leftData),
            m_rightData(in_rightData),
            m_leftBuffer(static_cast<I*>(in_leftData.GetSqlData()->GetBuffer())),
            m_rightBuffer(static_cast<N*>(in_rightData.GetSqlData()->GetBuffer()))
        {
        }

        ~ETIntervalOperandsT() = default;

        Support::DataRequest& m_leftData;
        Support::DataRequest& m_rightData;
        I* m_leftBuffer;
        N* m_rightBuffer;
    };

    // The sum or difference of two intervals of one class, by the class's own
    // operation. The classes with seconds take the precision of the left
    // operand's type: the materializer converts both operands to the result
    // type, so it is every operand's.
    template <SEArithmeticExprType OP, typename I>
    I ETComputeIntervalSum(const I& in_left, const I& in_right, const Support::DataRequest& in_leftData)
    {
        static_assert((SE_ARITH_ADDITION == OP) || (SE_ARITH_SUBTRACTION == OP), "a sum or a difference");
        if constexpr (ETIntervalFields<I>::HAS_FRACTION)
        {
            const vireo_int16 precision = in_leftData.GetSqlData()->GetMetadata()->GetPrecision();
            return (SE_ARITH_ADDITION == OP) ? in_left.Add(in_right, precision)
                                             : in_left.Subtract(in_right, precision);
        }
        else
        {
            return (SE_ARITH_ADDITION == OP) ? (in_left + in_right) : (in_left - in_right);
        }
    }

    // The body of the sums and differences of the classes with seconds;
    // each of the two functors asserts the buffers in its own constructor.
    template <typename TResult, typename TLeft, typename TRight, SEArithmeticExprType OP>
    class ETIntervalSecondSumT : public ETIntervalOperandsT<TLeft, TRight>
    {
        static_assert(std::is_same<TResult, TLeft>::value && std::is_same<TLeft, TRight>::value,
                      "one interval class");
        static_assert(ETIntervalFields<TResult>::HAS_FRACTION, "an interval class with seconds");

    public:
        bool operator()(Support::DataRequest& io_result);

    protected:
        ETIntervalSecondSumT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETIntervalOperandsT<TLeft, TRight>(in_leftData, in_rightData)
        {
        }

        ~ETIntervalSecondSumT() = default;
    };

    // The one exit of every interval functor: no negative zero leaves it,
    // whatever the value class did with the sign (its unary minus and its
    // products keep a zero's flag), and the caller's NULL flag is left alone.
    template <typename I>
    I& ETStoreIntervalResult(I in_value, Support::DataRequest& io_output)
    {
        if (ETIntervalFields<I>::IsZero(in_value))
        {
            in_value.m_isNegative = false;
        }
        I* result = static_cast<I*>(io_output.GetSqlData()->GetBuffer());
        *result = in_value;
        return *result;
    }

    // The exit of the products and quotients of the classes with seconds:
    // the fraction, at in_precision, goes out at the result type's
    // precision; the result type's leading precision is tested after the
    // value is written.
    template <typename I>
    void ETStoreIntervalSecondResult(I in_value, vireo_int16 in_precision, Support::DataRequest& io_output)
    {
        const vireo_int16 outputPrecision = io_output.GetSqlData()->GetMetadata()->GetPrecision();
        if (outputPrecision != in_precision)
        {
            in_value.m_fraction =
                ETIntervalOperatorUtils::RescaleFraction(in_value.m_fraction, in_precision, outputPrecision);
        }
        const I& stored = ETStoreIntervalResult(in_value, io_output);
        ETIntervalOperatorUtils::CheckLeadingPrecision(ETIntervalFields<I>::Leading(stored), io_output);
    }

    // The body of the products (OP multiplication) and quotients (OP
    // division) of an interval with seconds and a number N, the interval
    // always the left operand (result and left the class I). The value is
    // the class's own at the interval's fractional precision p; its fraction
    // then goes out at the result type's precision, and the result type's
    // leading precision is tested after it is written (a 22015 leaves it in
    // the caller's buffer; the class's refusals leave that untouched). Each
    // functor asserts the buffers in its own constructor and the interval
    // type before it calls Store, so that a failure names that functor; the
    // quotient tests its divisor first.
    template <typename TResult, typename TLeft, typename TRight, SEArithmeticExprType OP>
    class ETIntervalSecondScaleT : public ETIntervalOperandsT<TLeft, TRight>
    {
        static_assert(std::is_same<TResult, TLeft>::value, "the result is the interval's class");
        static_assert(ETIntervalFields<TResult>::HAS_FRACTION, "an interval class with seconds");
        static_assert((SE_ARITH_MULTIPLICATION == OP) || (SE_ARITH_DIVISION == OP), "a product or a quotient");

    protected:
        ETIntervalSecondScaleT(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData) :
            ETIntervalOperandsT<TLeft, TRight>(in_leftData, in_rightData)
        {
        }

        ~ETIntervalSecondScaleT() = default;

        // The value into the caller's buffer; false, as nothing remains.
        bool Store(Support::DataRequest& io_result)
        {
            const vireo_int16 precision = this->m_leftData.GetSqlData()->GetMetadata()->GetPrecision();
            ETStoreIntervalSecondResult(Scaled(*this->m_leftBuffer, *this->m_rightBuffer, precision), precision,
                                        io_result);
            return false;
        }

    private:
        // Integers widen to the class's 64-bit forms by their own sign (the
        // int64_t forms are long on x86_64, so a long long would be
        // ambiguous); float and double become exact decimals of 9 and 17
        // significant digits, so that every other number is applied exactly
        // (and a fixed-capacity decimal on the stack, not the heap).
        static TResult Scaled(const TLeft& in_interval, const TRight& in_number, vireo_int16 in_precision)
        {
            if constexpr (std::is_same<TRight, Support::ZUZExactNumericType>::value)
            {
                return (SE_ARITH_MULTIPLICATION == OP) ? in_interval.Multiply(in_number, in_precision)
                                                       : in_interval.Divide(in_number, in_precision);
            }
            else if constexpr (std::is_floating_point<TRight>::value)
            {
                ETIntervalOperatorUtils::CheckFiniteFactor(static_cast<double>(in_number));
                const Support::ZUZExactNumericType number(in_number);
                return (SE_ARITH_MULTIPLICATION == OP) ? in_interval.Multiply(number, in_precision)
                                                       : in_interval.Divide(number, in_precision);
            }
            else
            {
                static_assert(std::is_integral<TRight>::value, "a number");
                typedef typename std::conditional<std::is_signed<TRight>::value, vireo_int64, vireo_uint64>::type Wide;
                const Wide number = static_cast<Wide>(in_number);
                return (SE_ARITH_MULTIPLICATION == OP) ? in_interval.DoMultiply(number, in_precision)
                                                       : in_interval.DoDivide(number, in_precision);
            }
        }
    };

    template <typename TResult, typename TLeft, typename TRight, SEArithmeticExprType OP>
    bool ETIntervalSecondSumT<TResult, TLeft, TRight, OP>::operator()(Support::DataRequest& io_result)
    {
        ETStoreIntervalResult(ETComputeIntervalSum<OP>(*this->m_leftBuffer, *this->m_rightBuffer, this->m_leftData),
                              io_result);
        return false;
    }
}
}

#endif
