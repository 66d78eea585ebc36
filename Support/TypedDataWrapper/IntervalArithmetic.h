/*
 * Adds, subtracts, multiplies and divides intervals through templates that take the field order
 * and unit sizes from IntervalLayout<T>. An operation reads its operands with Total and, for
 * classes with a seconds fraction, Fraction; it then computes in 64-bit integers, doubles or
 * ZUZExactNumericType according to the type of the factor or divisor, tests the leading field
 * where it could grow too large, and builds the result with Make or MakeChecked. The fraction is a
 * separate count of 1/S seconds, with S a power of ten from the precision, and whole seconds in it
 * are carried into the total.
 */
#ifndef VIREO_SUPPORT_INTERVALARITHMETIC_H
#define VIREO_SUPPORT_INTERVALARITHMETIC_H

// The arithmetic of the multi-field interval classes and of the classes with
// a seconds fraction, through the total: the whole fields in the smallest
// unit, computed exactly in 64 bits (wider where a product or remainder can
// leave them), then split back. The sign is held apart from the total.

#include <cmath>

#include "IntervalCommon.h"
#include "Support/LargeInteger.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZIntervalDefns.h"

namespace Vireo
{
namespace Support
{
    namespace IntervalArithmetic
    {
        using IntervalCommon::MAX_LEADING_FIELD;

        // Sign and fraction are left out. With units 1440, 60 and 1 for days, hours and minutes, 2
        // days 3 hours 4 minutes give 2880 + 180 + 4 = 3064.
        template <typename T>
        vireo_uint64 Total(const T& in_value)
        {
            vireo_uint32 fields[IntervalLayout<T>::FIELD_COUNT];
            IntervalLayout<T>::Get(in_value, fields);
            vireo_uint64 total = 0;
            for (vireo_uint32 i = 0; i < IntervalLayout<T>::WHOLE_COUNT; ++i)
            {
                total += fields[i] * IntervalLayout<T>::UNITS[i];
            }
            return total;
        }

        // The count says nothing about its scale, so callers must supply the precision at which
        // the value was made.
        template <typename T>
        vireo_uint32 Fraction(const T& in_value)
        {
            vireo_uint32 fields[IntervalLayout<T>::FIELD_COUNT];
            IntervalLayout<T>::Get(in_value, fields);
            return IntervalCommon::FractionOf<T>(fields);
        }

        template <typename T>
        bool LeadingFieldExceedsLimit(vireo_uint64 in_total)
        {
            // Only the leading field can grow without bound; the others are remainders and stay
            // below the next larger unit. A leading field equal to the limit is still accepted,
            // whatever the lower fields hold.
            return (in_total / IntervalLayout<T>::UNITS[0]) > MAX_LEADING_FIELD;
        }

        // The value of a total, fraction and sign, untested. A leading field
        // beyond 32 bits is held as 4294967295 (still invalid), never cut short.
        template <typename T>
        T Make(vireo_uint64 in_total, vireo_uint32 in_fraction, bool in_isNegative)
        {
            vireo_uint32 fields[IntervalLayout<T>::FIELD_COUNT] = {};
            const vireo_uint64 leading = in_total / IntervalLayout<T>::UNITS[0];
            // A plain cast would keep the low 32 bits, and a huge value could then pass for a
            // small valid one.
            fields[0] = (leading > IntervalCommon::INVALID_FIELD)
                            ? IntervalCommon::INVALID_FIELD
                            : static_cast<vireo_uint32>(leading);
            vireo_uint64 rest = in_total % IntervalLayout<T>::UNITS[0];
            for (vireo_uint32 i = 1; i < IntervalLayout<T>::WHOLE_COUNT; ++i)
            {
                // Undoes Total: 3064 with units 1440, 60 and 1 leaves 184 after 2 days, then 3
                // hours, then 4 minutes. The units must therefore run from largest to smallest.
                fields[i] = static_cast<vireo_uint32>(rest / IntervalLayout<T>::UNITS[i]);
                rest %= IntervalLayout<T>::UNITS[i];
            }
            // The fraction sits in the last field. For a layout without one, in_fraction is
            // ignored, and the whole-field operations pass 0.
            if (IntervalLayout<T>::HAS_FRACTION)
            {
                fields[IntervalLayout<T>::FIELD_COUNT - 1] = in_fraction;
            }
            T result;
            IntervalLayout<T>::Set(result, fields);
            result.m_isNegative = in_isNegative;
            return result;
        }

        // The same through the field constructor's rules: refused when invalid,
        // a zero made non-negative.
        template <typename T>
        T MakeChecked(vireo_uint64 in_total, vireo_uint32 in_fraction, bool in_isNegative)
        {
            T result = Make<T>(in_total, in_fraction, in_isNegative);
            IntervalCommon::FinishFieldConstruction(result);
            return result;
        }

        inline vireo_uint64 Magnitude(vireo_int64 in_value)
        {
            // Subtracting in unsigned arithmetic also covers the smallest value:
            // -9223372036854775808 gives 9223372036854775808, where negating the signed number
            // would overflow.
            return (in_value < 0) ? (0 - static_cast<vireo_uint64>(in_value))
                                  : static_cast<vireo_uint64>(in_value);
        }

        // Callers go straight on to build a result after this call, so it has to leave by an
        // exception. The operation sign becomes the message parameter.
        inline void ThrowOverflow(const wchar_t* in_operation)
        {
            IntervalCommon::ThrowError(VE_ERR_INTERVAL_ARITH_OVERFLOW, vireo_wstring(in_operation));
        }

        // (a x b + c) div d and mod d, exact; false when the quotient leaves 64 bits.
        inline bool MulAddDivMod(vireo_uint64 in_a, vireo_uint64 in_b, vireo_uint64 in_c,
                                 vireo_uint64 in_d, vireo_uint64& out_quotient,
                                 vireo_uint64& out_remainder)
        {
            // in_d must not be 0. Nearly all operands fit the 64-bit way; only when the product or
            // the sum overflows is the work repeated from in_a in a LargeInteger, since product is
            // then no longer usable.
            vireo_uint64 product = 0;
            if (!__builtin_mul_overflow(in_a, in_b, &product) &&
                !__builtin_add_overflow(product, in_c, &product))
            {
                out_quotient = product / in_d;
                out_remainder = product % in_d;
                return true;
            }
            LargeInteger wide(in_a);
            wide *= in_b;
            wide += in_c;
            bool overflow = false;
            // The remainder is below in_d and so fits 64 bits; only the quotient can make the
            // conversion report an overflow.
            out_remainder = (wide % in_d).GetUInt64(overflow);
            out_quotient = (wide / in_d).GetUInt64(overflow);
            return !overflow;
        }

        // The whole fields a non-negative double splits into by truncation, leading
        // field first, summed back into the smallest unit. A leading field beyond
        // the limit comes back as is, for the caller's overflow test.
        template <typename T>
        double TruncatedTotal(double in_value)
        {
            const double leadingUnit = static_cast<double>(IntervalLayout<T>::UNITS[0]);
            // For 3064.7 with units 1440, 60 and 1, the leading field is 2 and 184.7 remain; then
            // come 3 hours and 4 minutes, and the total is 3064 with 0.7 dropped.
            const double leading = std::trunc(in_value / leadingUnit);
            double total = leading * leadingUnit;
            double rest = in_value - total;
            for (vireo_uint32 i = 1; i < IntervalLayout<T>::WHOLE_COUNT; ++i)
            {
                const double unit = static_cast<double>(IntervalLayout<T>::UNITS[i]);
                // Rounding in the division can make a field one too large and leave a rest
                // slightly below zero. The lower bound keeps the following fields from going
                // negative.
                const double field = std::fmax(0.0, std::trunc(rest / unit));
                rest -= field * unit;
                total += field * unit;
            }
            return total;
        }

        template <typename T>
        bool TotalExceedsLimit(double in_total)
        {
            // Written as a negated less-than so that NaN counts as too large. The bound is the
            // first total whose leading field is over the limit. Callers test this before casting
            // to an unsigned integer, because a cast of a double outside the target range is
            // undefined.
            return !(in_total < (MAX_LEADING_FIELD + 1.0) * IntervalLayout<T>::UNITS[0]);
        }

        // Adds two numbers given as magnitude and sign. The smaller magnitude is taken from the
        // larger, so the unsigned subtraction cannot wrap: 10 and -4 give 6, while 4 and -10 give
        // 6 with the negative sign.
        inline void CombineSigned(vireo_uint64 in_left, bool in_leftNegative, vireo_uint64 in_right,
                                  bool in_rightNegative, vireo_uint64& out_total,
                                  bool& out_isNegative)
        {
            if (in_leftNegative == in_rightNegative)
            {
                out_total = in_left + in_right;
                out_isNegative = in_leftNegative;
            }
            else if (in_right < in_left)
            {
                out_total = in_left - in_right;
                out_isNegative = in_leftNegative;
            }
            else
            {
                out_total = in_right - in_left;
                out_isNegative = in_rightNegative;
            }
        }

        // ---- Whole-field classes ------------------------------------------------

        template <typename T>
        T Add(const T& in_left, const T& in_right, bool in_negateRight)
        {
            vireo_uint64 total = 0;
            bool isNegative = false;
            // Subtraction is addition with the right sign flipped: comparing m_isNegative with
            // in_negateRight flips it exactly when in_negateRight is true.
            CombineSigned(Total(in_left), in_left.m_isNegative, Total(in_right),
                          in_right.m_isNegative != in_negateRight, total, isNegative);
            return MakeChecked<T>(total, 0, isNegative);
        }

        template <typename T>
        void AddInPlace(T& io_left, const T& in_right)
        {
            vireo_uint64 total = 0;
            bool isNegative = false;
            CombineSigned(Total(io_left), io_left.m_isNegative, Total(in_right),
                          in_right.m_isNegative, total, isNegative);
            // Goes through Make where Add uses MakeChecked, so a sum over the limit is stored in
            // io_left as an invalid value and does not raise an error here.
            io_left = Make<T>(total, 0, isNegative);
        }

        template <typename T>
        T Multiply(const T& in_value, vireo_uint64 in_factor, bool in_invert)
        {
            vireo_uint64 total = 0;
            // The order matters: the multiplication stores total, and the limit test after it
            // reads that value. in_factor is a magnitude, with the sign of the factor passed as
            // in_invert. An hour and a half in minutes times 3 is 270, which splits into 4 hours
            // 30 minutes.
            if (!IntervalCommon::IsValid(in_value) ||
                __builtin_mul_overflow(Total(in_value), in_factor, &total) ||
                LeadingFieldExceedsLimit<T>(total))
            {
                ThrowOverflow(L"*");
            }
            return Make<T>(total, 0, in_value.m_isNegative != in_invert);
        }

        template <typename T>
        T Multiply(const T& in_value, double in_factor)
        {
            // Infinity and NaN are refused first, as no interval can stand for their product.
            if (!std::isfinite(in_factor) || !IntervalCommon::IsValid(in_value))
            {
                ThrowOverflow(L"*");
            }
            const bool invert = in_factor < 0;
            // The product is cut toward zero to whole smallest units: 91 minutes times 0.5 is 45.5
            // and gives 45. Working on the absolute value keeps the cut the same for both signs.
            const double total =
                TruncatedTotal<T>(static_cast<double>(Total(in_value)) * std::fabs(in_factor));
            if (TotalExceedsLimit<T>(total))
            {
                ThrowOverflow(L"*");
            }
            return Make<T>(static_cast<vireo_uint64>(total), 0, in_value.m_isNegative != invert);
        }

        template <typename T>
        T Multiply(const T& in_value, const ZUZExactNumericType& in_factor)
        {
            if (!IntervalCommon::IsValid(in_value))
            {
                ThrowOverflow(L"*");
            }
            ZUZExactNumericType product = ZUZExactNumericType(Total(in_value)) * in_factor;
            bool isNegative = in_value.m_isNegative;
            if (!product.IsPositive())
            {
                // The sign moves into isNegative so that the total can be read as an unsigned
                // number. The bare minus that follows is there for its effect on product, so this
                // depends on that operator changing its operand.
                isNegative = !isNegative;
                -product;
            }
            const vireo_uint64 total = product.GetUInt64();
            if (LeadingFieldExceedsLimit<T>(total))
            {
                ThrowOverflow(L"*");
            }
            return Make<T>(total, 0, isNegative);
        }

        // The divisions call this after their zero-divisor test, so dividing an invalid interval
        // by zero raises the overflow error and not this assertion.
        template <typename T>
        void AssertValidOperand(const T& in_value)
        {
            VIREO_ASSERT_MSG(IntervalCommon::IsValid(in_value), "%s", "IsValid()");
        }

        template <typename T>
        T Divide(const T& in_value, vireo_uint64 in_divisor, bool in_invert)
        {
            if (0 == in_divisor)
            {
                ThrowOverflow(L"/");
            }
            // No limit test is needed after this: a divisor of 1 or more cannot make a valid total
            // larger. 3064 minutes divided by 5 give 612, which is 10 hours 12 minutes.
            const vireo_uint64 total = Total(in_value) / in_divisor;
            AssertValidOperand(in_value);
            return Make<T>(total, 0, in_value.m_isNegative != in_invert);
        }

        template <typename T>
        T Divide(const T& in_value, double in_divisor)
        {
            // Negative zero compares equal to 0.0 and is refused as well.
            if (!std::isfinite(in_divisor) || (0.0 == in_divisor))
            {
                ThrowOverflow(L"/");
            }
            const bool invert = in_divisor < 0;
            const double total =
                TruncatedTotal<T>(static_cast<double>(Total(in_value)) / std::fabs(in_divisor));
            AssertValidOperand(in_value);
            // Unlike a whole divisor, one below 1 enlarges the value, as 90 minutes divided by 0.5
            // give 180, so the limit has to be tested.
            if (TotalExceedsLimit<T>(total))
            {
                ThrowOverflow(L"/");
            }
            return Make<T>(static_cast<vireo_uint64>(total), 0, in_value.m_isNegative != invert);
        }

        template <typename T>
        T Divide(const T& in_value, const ZUZExactNumericType& in_divisor)
        {
            if (in_divisor.IsZero())
            {
                ThrowOverflow(L"/");
            }
            ZUZExactNumericType quotient = ZUZExactNumericType(Total(in_value)) / in_divisor;
            bool isNegative = in_value.m_isNegative;
            // The quotient is made a magnitude in the same way as the product in the exact
            // multiplication, before it is read as unsigned.
            if (!quotient.IsPositive())
            {
                isNegative = !isNegative;
                -quotient;
            }
            const vireo_uint64 total = quotient.GetUInt64();
            AssertValidOperand(in_value);
            // An exact divisor may also lie between 0 and 1, so the quotient can pass the limit.
            if (LeadingFieldExceedsLimit<T>(total))
            {
                ThrowOverflow(L"/");
            }
            return Make<T>(total, 0, isNegative);
        }

        // ---- Classes with a seconds fraction --------------------------------------

        // S = 10^p for the multiplications and divisions: a negative precision
        // counts as 0 and one above 9 as 9.
        inline vireo_uint32 ClampedPrecision(vireo_int16 in_precision)
        {
            return (in_precision < 0) ? 0U
                   : (in_precision > ZUZ_INTERVAL_MAX_FRACTION_PRECISION)
                       ? static_cast<vireo_uint32>(ZUZ_INTERVAL_MAX_FRACTION_PRECISION)
                       : static_cast<vireo_uint32>(in_precision);
        }

        inline vireo_uint64 Scale(vireo_int16 in_precision)
        {
            // Precision 3 gives 1000. Multiplication and division clamp the precision through
            // here, while AddFracSecs asserts it.
            return IntervalCommon::PowerOfTen(ClampedPrecision(in_precision));
        }

        // A fraction of S or more carries its whole seconds; a check on the
        // leading field follows every use.
        inline bool CarryFraction(vireo_uint64& io_total, vireo_uint64& io_fraction,
                                  vireo_uint64 in_scale)
        {
            // With a scale of 1000, a total of 10 and a fraction of 2500 become 12 and 500. The
            // fraction is reduced even when the addition overflows, and the result then is false.
            const bool overflow =
                __builtin_add_overflow(io_total, io_fraction / in_scale, &io_total);
            io_fraction %= in_scale;
            return !overflow;
        }

        inline void AssertPrecision(vireo_int16 in_precision)
        {
            VIREO_ASSERT_MSG(
                (0 <= in_precision) && (ZUZ_INTERVAL_MAX_FRACTION_PRECISION >= in_precision), "%s",
                "(0 <= in_precision) && (ZUZ_INTERVAL_MAX_FRACTION_PRECISION >= "
                "in_precision)");
        }

        template <typename T>
        T AddFracSecs(const T& in_left, const T& in_right, bool in_negateRight,
                      vireo_int16 in_precision)
        {
            // The precision must really be that of both operands: their fractions are added
            // directly, with no rescaling between them.
            AssertPrecision(in_precision);
            const vireo_uint64 scale =
                IntervalCommon::PowerOfTen(static_cast<vireo_uint32>(in_precision));
            // A fraction of S or more (never made at this precision) is first
            // carried, so that the borrow below is always one second at most.
            vireo_uint64 leftTotal = Total(in_left);
            vireo_uint64 leftFraction = Fraction(in_left);
            vireo_uint64 rightTotal = Total(in_right);
            vireo_uint64 rightFraction = Fraction(in_right);
            CarryFraction(leftTotal, leftFraction, scale);
            CarryFraction(rightTotal, rightFraction, scale);
            const bool leftNegative = in_left.m_isNegative;
            // As in Add, in_negateRight turns the addition into a subtraction by flipping the
            // right sign.
            const bool rightNegative = in_right.m_isNegative != in_negateRight;

            vireo_uint64 total = 0;
            vireo_uint64 fraction = 0;
            bool isNegative = leftNegative;
            if (leftNegative == rightNegative)
            {
                total = leftTotal + rightTotal;
                fraction = leftFraction + rightFraction;
                // Both fractions are below S by now, so their sum is below 2S and at most one
                // second is carried.
                CarryFraction(total, fraction, scale);
            }
            else
            {
                // Total and fraction are compared as a pair, so that equal whole seconds are
                // decided by the fraction. This makes sure the smaller value is taken from the
                // larger; a tie counts as left.
                const bool leftLarger =
                    (leftTotal > rightTotal) ||
                    ((leftTotal == rightTotal) && (leftFraction >= rightFraction));
                const vireo_uint64 largeTotal = leftLarger ? leftTotal : rightTotal;
                const vireo_uint64 largeFraction = leftLarger ? leftFraction : rightFraction;
                const vireo_uint64 smallTotal = leftLarger ? rightTotal : leftTotal;
                const vireo_uint64 smallFraction = leftLarger ? rightFraction : leftFraction;
                isNegative = leftLarger ? leftNegative : rightNegative;
                total = largeTotal - smallTotal;
                if (largeFraction < smallFraction)
                {
                    // Borrows one second: at precision 3, 5.200 - 2.700 starts with 3 whole
                    // seconds, drops to 2, and the fraction is 200 + 1000 - 700 = 500. The total
                    // is at least 1 here, because with equal totals the larger side also has the
                    // larger fraction.
                    --total;
                    fraction = largeFraction + scale - smallFraction;
                }
                else
                {
                    fraction = largeFraction - smallFraction;
                }
            }
            return MakeChecked<T>(total, static_cast<vireo_uint32>(fraction), isNegative);
        }

        template <typename T>
        T DoMultiply(const T& in_value, vireo_uint64 in_factor, bool in_invert,
                     vireo_int16 in_precision)
        {
            const vireo_uint64 scale = Scale(in_precision);
            vireo_uint64 total = 0;
            vireo_uint64 carried = 0;
            vireo_uint64 fraction = 0;
            // The conditions depend on their order: total, carried and fraction are filled in one
            // after another before they are used. At precision 3, 1.500 times 3 gives total 3 and
            // 1500 thousandths, so 1 is carried and the result is 4.500.
            if (!IntervalCommon::IsValid(in_value) ||
                __builtin_mul_overflow(Total(in_value), in_factor, &total) ||
                !MulAddDivMod(Fraction(in_value), in_factor, 0, scale, carried, fraction) ||
                __builtin_add_overflow(total, carried, &total) ||
                LeadingFieldExceedsLimit<T>(total))
            {
                ThrowOverflow(L"*");
            }
            return Make<T>(total, static_cast<vireo_uint32>(fraction),
                           in_value.m_isNegative != in_invert);
        }

        // Whole seconds and fraction held as integral doubles; the fraction's
        // whole seconds are carried before the limit test. True when in range.
        template <typename T>
        bool CarryDoubleFraction(double& io_total, double& io_fraction, vireo_uint64 in_scale)
        {
            const double scale = static_cast<double>(in_scale);
            // Carrying before the limit test matters because the carried seconds can themselves
            // push the total over the limit. Afterwards the fraction is below the scale and fits
            // 32 bits.
            if (io_fraction >= scale)
            {
                io_total += std::floor(io_fraction / scale);
                io_fraction = std::fmod(io_fraction, scale);
            }
            return !TotalExceedsLimit<T>(io_total);
        }

        template <typename T>
        T DoMultiply(const T& in_value, double in_factor, vireo_int16 in_precision)
        {
            if (!std::isfinite(in_factor) || !IntervalCommon::IsValid(in_value))
            {
                ThrowOverflow(L"*");
            }
            const vireo_uint64 scale = Scale(in_precision);
            const bool invert = in_factor < 0;
            const double factor = std::fabs(in_factor);
            const double product = static_cast<double>(Total(in_value)) * factor;
            // The factor can split a whole second, so the part of the product after the decimal
            // point is turned into fraction units. At precision 3, 3.500 times 1.5 gives 4.5 from
            // the whole seconds, which is 4 and 500 thousandths.
            double total = std::trunc(product);
            const double productFraction =
                std::trunc(static_cast<double>(scale) * (product - total));
            // Adds the product of the stored fraction: 1.5 x 500 + 500 = 1250 in the same example.
            // The carry then makes it 5 seconds and 250, or 5.250.
            double fraction = std::trunc(factor * Fraction(in_value) + productFraction);
            if (!CarryDoubleFraction<T>(total, fraction, scale))
            {
                ThrowOverflow(L"*");
            }
            return Make<T>(static_cast<vireo_uint64>(total), static_cast<vireo_uint32>(fraction),
                           in_value.m_isNegative != invert);
        }

        template <typename T>
        T Multiply(const T& in_value, const ZUZExactNumericType& in_factor,
                   vireo_int16 in_precision)
        {
            if (!IntervalCommon::IsValid(in_value))
            {
                ThrowOverflow(L"*");
            }
            // The digit count is needed here as well as the power of ten, so the precision is
            // clamped directly and not through Scale.
            const vireo_uint32 precision = ClampedPrecision(in_precision);
            const ZUZExactNumericType whole(Total(in_value));
            const ZUZExactNumericType fraction(Fraction(in_value),
                                               static_cast<vireo_int32>(precision), 1);
            // Whole seconds and fraction are joined into one exact number before multiplying, so
            // the product already contains the carry between them and no CarryFraction call
            // follows.
            ZUZExactNumericType product = (whole + fraction) * in_factor;
            bool isNegative = in_value.m_isNegative;
            if (!product.IsPositive())
            {
                isNegative = !isNegative;
                -product;
            }
            const vireo_uint64 total = product.GetUInt64();
            const ZUZExactNumericType scale(IntervalCommon::PowerOfTen(precision));
            // What is left after taking away the whole seconds is scaled up to fraction units:
            // 0.250 at precision 3 gives 250.
            const vireo_uint32 productFraction =
                ((product - ZUZExactNumericType(total)) * scale).GetUInt32();
            if (LeadingFieldExceedsLimit<T>(total))
            {
                ThrowOverflow(L"*");
            }
            return Make<T>(total, productFraction, isNegative);
        }

        template <typename T>
        T DoDivide(const T& in_value, vireo_uint64 in_divisor, bool in_invert,
                   vireo_int16 in_precision)
        {
            if (0 == in_divisor)
            {
                ThrowOverflow(L"/");
            }
            const vireo_uint64 scale = Scale(in_precision);
            const vireo_uint64 whole = Total(in_value);
            // The whole seconds are divided first and their remainder goes into the fraction: at
            // precision 3, 7.500 divided by 2 gives 3 with remainder 1, and (1 x 1000 + 500) / 2 =
            // 750, so 3.750. What the second division leaves over is dropped.
            vireo_uint64 total = whole / in_divisor;
            vireo_uint64 fraction = 0;
            vireo_uint64 unused = 0;
            // (R x S + f) / M is below S + f / M, so it always fits.
            MulAddDivMod(whole % in_divisor, scale, Fraction(in_value), in_divisor, fraction,
                         unused);
            // With a stored fraction below S the quotient stays below S too, so this only changes
            // something when the stored fraction is S or more.
            const bool fits = CarryFraction(total, fraction, scale);
            AssertValidOperand(in_value);
            if (!fits || LeadingFieldExceedsLimit<T>(total))
            {
                ThrowOverflow(L"/");
            }
            return Make<T>(total, static_cast<vireo_uint32>(fraction),
                           in_value.m_isNegative != in_invert);
        }

        template <typename T>
        T DoDivide(const T& in_value, double in_divisor, vireo_int16 in_precision)
        {
            if (!std::isfinite(in_divisor) || (0.0 == in_divisor))
            {
                ThrowOverflow(L"/");
            }
            const vireo_uint64 scale = Scale(in_precision);
            const bool invert = in_divisor < 0;
            const double divisor = std::fabs(in_divisor);
            const double whole = static_cast<double>(Total(in_value));
            double total = TruncatedTotal<T>(whole / divisor);
            // The remainder of the whole seconds is put into fraction units and divided together
            // with the stored fraction. At precision 3, 7.500 divided by 2.5 gives 2 whole seconds
            // and remainder 2, then (500 + 2000) / 2.5 = 1000.
            double fraction = std::trunc(
                (Fraction(in_value) + static_cast<double>(scale) * std::fmod(whole, divisor)) /
                divisor);
            // A divisor that is not whole can give a full second or more in the fraction, as the
            // 1000 in that example. The carry turns 2 seconds and 1000 into 3.000.
            const bool fits = CarryDoubleFraction<T>(total, fraction, scale);
            AssertValidOperand(in_value);
            if (!fits)
            {
                ThrowOverflow(L"/");
            }
            return Make<T>(static_cast<vireo_uint64>(total), static_cast<vireo_uint32>(fraction),
                           in_value.m_isNegative != invert);
        }

        template <typename T>
        T Divide(const T& in_value, const ZUZExactNumericType& in_divisor, vireo_int16 in_precision)
        {
            if (in_divisor.IsZero())
            {
                ThrowOverflow(L"/");
            }
            // Works on a copy because the sign is removed from the divisor in place. Doing it
            // before the division lets quotient and remainder be read as unsigned numbers.
            ZUZExactNumericType divisor(in_divisor);
            bool isNegative = in_value.m_isNegative;
            if (!divisor.IsPositive())
            {
                isNegative = !isNegative;
                -divisor;
            }
            const vireo_uint64 scale = Scale(in_precision);
            const ZUZExactNumericType whole(Total(in_value));
            // Follows the same steps as the division by a double, but in exact decimals: quotient
            // for the whole seconds, remainder scaled up and joined with the stored fraction, then
            // the carry.
            const ZUZExactNumericType remainder = whole % divisor;
            const ZUZExactNumericType fractionQuotient =
                (remainder * ZUZExactNumericType(scale) + ZUZExactNumericType(Fraction(in_value))) /
                divisor;
            vireo_uint64 total = (whole / divisor).GetUInt64();
            vireo_uint64 fraction = fractionQuotient.GetUInt32();
            const bool fits = CarryFraction(total, fraction, scale);
            AssertValidOperand(in_value);
            // Both tests are needed: the carry can overflow 64 bits, and a divisor below 1 can
            // push the leading field over the limit without that.
            if (!fits || LeadingFieldExceedsLimit<T>(total))
            {
                ThrowOverflow(L"/");
            }
            return Make<T>(total, static_cast<vireo_uint32>(fraction), isNegative);
        }
    }
}
}

#endif
