/*
 * Arithmetic and checks shared by the sum and average aggregates. Interval sums are a 64-bit
 * magnitude with a separate sign, and second intervals add a fraction counted in units of the
 * given precision. The add functions return false on overflow and leave the sum as it was, so the
 * caller chooses the error; the divide functions truncate toward zero and need a non-zero count.
 * The rest throw SQL errors or test a finished result against its type.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"

#include <utility>
#include <vector>

#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETOperatorUtils.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/NumberConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/ErrorException.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/Vireo.h"
#include "Support/ZUZIntervalDefns.h"

namespace
{
    using Vireo::Support::ZUZ_INTERVAL_MAX_FRACTION_PRECISION;

    // Indexed by the fraction precision: 3 gives 1000 units per second. Its ten entries limit the
    // index to 0 through 9.
    const vireo_uint32 AGGR_POWERS_OF_TEN[] = { 1u,      10u,      100u,      1000u,      10000u,
                                                100000u, 1000000u, 10000000u, 100000000u, 1000000000u };

    const vireo_uint64 AGGR_MAX_UINT64 = ~static_cast<vireo_uint64>(0);

    vireo_uint32 FractionUnitsPerSecond(vireo_int16 in_precision)
    {
        // The condition of interval addition, in its words.
        VIREO_ASSERT((0 <= in_precision) && (ZUZ_INTERVAL_MAX_FRACTION_PRECISION >= in_precision));
        return AGGR_POWERS_OF_TEN[in_precision];
    }

    // (in_high * 10 + in_digit) divided by in_divisor, where in_high is below
    // the divisor: a quotient digit and the new remainder, without the
    // product ever passing 64 bits.
    vireo_uint32 NextQuotientDigit(vireo_uint64& io_remainder, vireo_uint32 in_digit, vireo_uint64 in_divisor)
    {
        vireo_uint32 quotient = 0;
        vireo_uint64 accumulated = in_digit;
        // Brings the digit below the divisor, as the loop needs. Only divisors under 10 get here:
        // digit 9 with divisor 4 gives quotient 2 and leaves 1.
        if (accumulated >= in_divisor)
        {
            quotient = static_cast<vireo_uint32>(accumulated / in_divisor);
            accumulated %= in_divisor;
        }
        // Adds the remainder ten times, taking the divisor off whenever the total would reach it.
        // Remainder 3, digit 5 and divisor 7 stand for 35 / 7: the divisor comes off five times
        // and 0 is left.
        for (int i = 0; i < 10; ++i)
        {
            // accumulated + remainder, modulo the divisor.
            if (accumulated >= in_divisor - io_remainder)
            {
                accumulated -= in_divisor - io_remainder;
                ++quotient;
            }
            else
            {
                accumulated += io_remainder;
            }
        }
        io_remainder = accumulated;
        return quotient;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    bool AddToWideIntervalSum(ETWideIntervalSum& io_sum, vireo_uint64 in_units, bool in_isNegative)
    {
        // The work is done on a copy, so an overflow leaves io_sum untouched.
        ETWideIntervalSum sum = io_sum;
        if (sum.m_isNegative == in_isNegative)
        {
            // Compared with the room left, because adding first would wrap and hide the overflow.
            if (in_units > AGGR_MAX_UINT64 - sum.m_units)
            {
                return false;
            }
            sum.m_units += in_units;
        }
        else if (in_units > sum.m_units)
        {
            // The larger magnitude gives the sign: -3 plus 5 takes this branch and becomes 2, no
            // longer negative.
            sum.m_units = in_units - sum.m_units;
            sum.m_isNegative = in_isNegative;
        }
        else
        {
            sum.m_units -= in_units;
        }
        // Zero is kept in one form, without the negative sign.
        if (0 == sum.m_units)
        {
            sum.m_isNegative = false;
        }
        io_sum = sum;
        return true;
    }

    // in_value is a copy, so its fraction can be normalised here without touching the caller's
    // value.
    bool AddToWideSecondSum(ETWideSecondSum& io_sum, ETWideSecondSum in_value, vireo_int16 in_precision)
    {
        const vireo_uint32 perSecond = FractionUnitsPerSecond(in_precision);
        // Carries whole seconds out of the fraction: at precision 3 a fraction of 2500 becomes 2
        // seconds and 500. The steps below rely on both fractions being less than one second.
        if (in_value.m_fraction >= perSecond)
        {
            const vireo_uint64 carried = in_value.m_fraction / perSecond;
            if (carried > AGGR_MAX_UINT64 - in_value.m_seconds)
            {
                return false;
            }
            in_value.m_seconds += carried;
            in_value.m_fraction %= perSecond;
        }
        ETWideSecondSum sum = io_sum;
        if (sum.m_isNegative == in_value.m_isNegative)
        {
            // Both parts are below 10^9 at most, so their sum fits 32 bits and one carry is
            // enough.
            vireo_uint32 fraction = sum.m_fraction + in_value.m_fraction;
            vireo_uint64 carry = 0;
            if (fraction >= perSecond)
            {
                fraction -= perSecond;
                carry = 1;
            }
            // The second test runs only when the first has passed, so its subtraction cannot wrap.
            if ((in_value.m_seconds > AGGR_MAX_UINT64 - sum.m_seconds) ||
                (carry > AGGR_MAX_UINT64 - sum.m_seconds - in_value.m_seconds))
            {
                return false;
            }
            sum.m_seconds += in_value.m_seconds + carry;
            sum.m_fraction = fraction;
        }
        else
        {
            // The smaller magnitude from the larger; the larger's sign.
            const bool valueIsLarger =
                (in_value.m_seconds > sum.m_seconds) ||
                ((in_value.m_seconds == sum.m_seconds) && (in_value.m_fraction > sum.m_fraction));
            const ETWideSecondSum& larger = valueIsLarger ? in_value : sum;
            const ETWideSecondSum& smaller = valueIsLarger ? sum : in_value;
            ETWideSecondSum difference = larger;
            if (larger.m_fraction >= smaller.m_fraction)
            {
                difference.m_fraction = larger.m_fraction - smaller.m_fraction;
                difference.m_seconds = larger.m_seconds - smaller.m_seconds;
            }
            else
            {
                // Borrows one second. At precision 3, 5.200 less 2.700 gives 200 + 1000 - 700 =
                // 500 and 5 - 2 - 1 = 2 seconds. The larger value has more whole seconds here, so
                // the borrow cannot pass below zero.
                difference.m_fraction = larger.m_fraction + perSecond - smaller.m_fraction;
                difference.m_seconds = larger.m_seconds - smaller.m_seconds - 1;
            }
            sum = difference;
        }
        if ((0 == sum.m_seconds) && (0 == sum.m_fraction))
        {
            sum.m_isNegative = false;
        }
        io_sum = sum;
        return true;
    }

    // The magnitude is divided and the sign kept, so -7 over 2 gives -3, while -1 over 2 gives a
    // plain zero.
    ETWideIntervalSum DivideWideIntervalSum(const ETWideIntervalSum& in_sum, vireo_uint64 in_count)
    {
        VIREO_ASSERT(0 != in_count);
        ETWideIntervalSum quotient{ in_sum.m_units / in_count, in_sum.m_isNegative };
        if (0 == quotient.m_units)
        {
            quotient.m_isNegative = false;
        }
        return quotient;
    }

    ETWideSecondSum DivideWideSecondSum(const ETWideSecondSum& in_sum, vireo_uint64 in_count,
                                        vireo_int16 in_precision)
    {
        VIREO_ASSERT(0 != in_count);
        const vireo_uint32 perSecond = FractionUnitsPerSecond(in_precision);
        ETWideSecondSum quotient{ in_sum.m_seconds / in_count, 0, in_sum.m_isNegative };
        // (remainder * 10^p + fraction) / count, one decimal digit at a time
        // so that no product passes 64 bits; the quotient is below 10^p.
        vireo_uint64 remainder = in_sum.m_seconds % in_count;
        // At precision 2, 5.50 seconds over 4 gives 1 second, remainder 1. Digit 5 makes 15 / 4 =
        // 3, remainder 3; digit 0 makes 30 / 4 = 7. The result is 1.37, with the rest dropped. At
        // precision 0 the loop does not run.
        for (vireo_uint32 unit = perSecond / 10; 0 != unit; unit /= 10)
        {
            quotient.m_fraction =
                (quotient.m_fraction * 10) + NextQuotientDigit(remainder, (in_sum.m_fraction / unit) % 10, in_count);
        }
        if ((0 == quotient.m_seconds) && (0 == quotient.m_fraction))
        {
            quotient.m_isNegative = false;
        }
        return quotient;
    }

    void ThrowLeadingPrecisionExceeded(vireo_int32 in_precision)
    {
        std::vector<Support::vireo_wstring> params;
        params.push_back(Support::NumberConverter::ConvertUIntNativeToWString(
            static_cast<vireo_unsigned_native>(static_cast<vireo_uint32>(in_precision))));
        SETHROW(SESqlErrorException(SESqlError(SE_ERR_LEADING_PRECISION_EXCEEDED), params));
    }

    // The message gets the type's name first, then the source site passed in, so callers give
    // their own file and line.
    void ThrowInvalidAggrResultType(vireo_int16 in_sqlType, const char* in_file, int in_line)
    {
        Support::LocalizableStringVecBuilder params(3);
        params.AddParameter(
            Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_sqlType));
        for (Support::LocalizableString& site : SESourceSite(in_file, in_line))
        {
            params.AddParameter(std::move(site));
        }
        SETHROW(SESqlErrorException(SESqlError(SE_ERR_INVALID_SQL_TYPE), std::move(params.GetParameters())));
    }

    Support::ZUZExactNumericType AddExactSum(const Support::ZUZExactNumericType& in_left,
                                             const Support::ZUZExactNumericType& in_right,
                                             const Support::SqlTypeMetadata& in_argument)
    {
        try
        {
            return in_left + in_right;
        }
        catch (const Support::ErrorException& e)
        {
            // Hands the failure on together with the argument's type. There is no value to return
            // after this call, so it must not come back.
            ETOperatorUtils::RethrowExactNumericError(e, in_argument);
        }
    }

    // Tests the sum against the type of the requested result, whereas AddExactSum works with the
    // argument's type.
    void CheckExactSum(const Support::DataRequest& in_dataRequest, const Support::ZUZExactNumericType& in_sum)
    {
        ETOperatorUtils::CheckExactNumericPrecision(in_sum, *in_dataRequest.GetSqlData()->GetMetadata());
    }

    void CheckLeadingValue(Support::DataRequest& io_dataRequest, vireo_uint64 in_leading)
    {
        const vireo_int32 precision = io_dataRequest.GetSqlData()->GetMetadata()->GetIntervalPrecision();
        // The 32-bit test must come first, because the digits are counted on the narrowed value:
        // 4294967296 would narrow to 0 and pass as one digit. At precision 2, 99 passes and 100 is
        // refused.
        if ((in_leading > 0xFFFFFFFFu) ||
            (precision < static_cast<vireo_int32>(Support::NumberConverter::Integer_Only_Impl<vireo_uint32>::GetNumberOfDigits(
                             static_cast<vireo_uint32>(in_leading)))))
        {
            ThrowLeadingPrecisionExceeded(precision);
        }
    }
}
}
