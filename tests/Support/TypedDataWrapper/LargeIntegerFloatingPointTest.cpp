/*
 * Checks conversions between LargeInteger and binary floating point in both directions.
 * SetValueScaleByPow2 turns mantissa * 2^exponent into a decimal magnitude and a scale, while
 * GetTop24Bits and GetTop53Bits turn magnitude * 10^n into a float or double mantissa and its
 * exponent. Expected values come from stated rows, from the C library's printing and parsing, and
 * from HalfUpTopBits, which applies the rounding rule to exact Ref fractions. Results and
 * reference share the TopBits shape, so one comparison covers both parts. The rule is half up, so
 * ties need separate treatment wherever strtof or strtod supplies the expected number.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "LargeIntegerTestReference.h"

using namespace LargeIntegerTesting;
using Vireo::Support::LargeInteger;

namespace
{
    // For a normal result the value is m_mantissa * 2^(m_exponent - bits + 1), with the leading
    // one kept in the mantissa. The exponent one below the normal range, -127 or -1023, marks zero
    // and subnormals, whose mantissa counts units of 2^-149 or 2^-1074.
    struct TopBits
    {
        vireo_uint64 m_mantissa;
        int m_exponent;
    };

    bool operator==(const TopBits& in_a, const TopBits& in_b)
    {
        return (in_a.m_mantissa == in_b.m_mantissa) && (in_a.m_exponent == in_b.m_exponent);
    }

    // gtest finds this operator by argument-dependent lookup, so a failed comparison prints the
    // mantissa and exponent instead of raw bytes.
    std::ostream& operator<<(std::ostream& io_out, const TopBits& in_bits)
    {
        return io_out << "(" << in_bits.m_mantissa << ", " << in_bits.m_exponent << ")";
    }

    // in_bits must not be negative, since the shift is a multiplication by 2^in_bits.
    // HalfUpTopBits shifts the other side of its fraction when it needs the opposite direction.
    Ref ShiftLeft(const Ref& in_value, int in_bits)
    {
        return Mul(in_value, Pow(2, in_bits));
    }

    // The rule on the exact value N / D: the leading in_bitCount bits, plus
    // one when the first dropped bit is set; below 2^in_minExponent, units of
    // 2^(in_minExponent - in_bitCount + 1) rounded the same way.
    TopBits HalfUpTopBits(const Ref& in_n, const Ref& in_d, int in_bitCount, int in_minExponent)
    {
        if (in_n.empty())
        {
            return { 0, in_minExponent - 1 };
        }
        // If N has a bits and D has b bits, N / D lies between 2^(a-b-1) and 2^(a-b+1), so this
        // guess is right or one too high and a single correction is enough. For 1/10 the lengths
        // are 1 and 4 and the guess is -3; as 8 < 10 it drops to -4, and 1/16 <= 1/10 < 1/8 holds.
        int exponent = static_cast<int>(BitLength(in_n)) - static_cast<int>(BitLength(in_d));
        // Make 2^exponent <= N / D.
        const bool atLeast = (exponent >= 0) ? Cmp(in_n, ShiftLeft(in_d, exponent)) >= 0
                                             : Cmp(ShiftLeft(in_n, -exponent), in_d) >= 0;
        if (!atLeast)
        {
            --exponent;
        }
        const bool normal = exponent >= in_minExponent;
        const int unitExponent = normal ? exponent : in_minExponent;
        // Scaling by 2^shift before the division puts the first dropped bit into the units place
        // of q. At 24 bits, 2^24 + 1 has exponent 24 and shift 0, so q is 16777217 itself. 1e-45
        // uses the fixed exponent -126 and shift 150, so q is 1.42... cut to 1.
        const int shift = in_bitCount - unitExponent; // keeps one bit more than the result
        Ref q, r;
        if (shift >= 0)
        {
            DivMod(ShiftLeft(in_n, shift), in_d, q, r);
        }
        else
        {
            // Enlarging the divisor does the work of a right shift. The remainder is not looked at
            // in either branch, because half up depends on the first dropped bit alone.
            DivMod(in_n, ShiftLeft(in_d, -shift), q, r);
        }
        // q stays below 2^(in_bitCount + 1), at most 54 bits for a double, so its bytes, lowest
        // first, fit one 64-bit word.
        vireo_uint64 halves = 0;
        for (size_t i = 0; i < q.size(); ++i)
        {
            halves |= static_cast<vireo_uint64>(q[i]) << (8 * i);
        }
        // The low bit of halves is the first dropped bit, so adding it back rounds half up:
        // 16777217 gives 8388608 + 1 = 8388609.
        vireo_uint64 mantissa = (halves >> 1) + (halves & 1);
        // A subnormal that rounds up to 2^(in_bitCount - 1) needs no carry step. FloatBits passes
        // the mantissa through, and 0x800000 is already the pattern of the smallest normal float.
        if (!normal)
        {
            return { mantissa, in_minExponent - 1 };
        }
        // Rounding up a mantissa of all ones makes it one bit too long. 2^25 - 1 at 24 bits gives
        // 16777215 + 1 = 2^24, which becomes 8388608 while the exponent goes from 24 to 25.
        if (mantissa == (static_cast<vireo_uint64>(1) << in_bitCount))
        {
            mantissa >>= 1;
            ++exponent;
        }
        return { mantissa, exponent };
    }

    TopBits Top24(const LargeInteger& in_value, int in_pow10)
    {
        vireo_int16 exponent = 0;
        const vireo_uint32 mantissa = in_value.GetTop24Bits(in_pow10, exponent);
        return { mantissa, exponent };
    }

    TopBits Top53(const LargeInteger& in_value, int in_pow10)
    {
        vireo_int16 exponent = 0;
        const vireo_uint64 mantissa = in_value.GetTop53Bits(in_pow10, exponent);
        return { mantissa, exponent };
    }

    // The IEEE bit patterns the exact numeric type assembles from the bits.
    vireo_uint32 FloatBits(const TopBits& in_bits)
    {
        // The mask removes the leading one, which IEEE 754 leaves implied for normal numbers.
        // Below -126 the exponent field has to be zero, and the bare mantissa gives just that. The
        // exponent must not exceed 127, since a field of 255 means infinity or NaN. { 8388609, 24
        // } becomes field 151 with fraction 1.
        return (in_bits.m_exponent >= -126)
                   ? (static_cast<vireo_uint32>(in_bits.m_exponent + 127) << 23) |
                         (static_cast<vireo_uint32>(in_bits.m_mantissa) & 0x7FFFFFU)
                   : static_cast<vireo_uint32>(in_bits.m_mantissa);
    }

    vireo_uint64 DoubleBits(const TopBits& in_bits)
    {
        // The same assembly with 52 stored fraction bits and a bias of 1023, so the exponent must
        // not exceed 1023.
        return (in_bits.m_exponent >= -1022)
                   ? (static_cast<vireo_uint64>(in_bits.m_exponent + 1023) << 52) |
                         (in_bits.m_mantissa & 0xFFFFFFFFFFFFFULL)
                   : in_bits.m_mantissa;
    }

    // The bytes are copied because reading a float through an integer pointer would break the
    // aliasing rules. With the pattern as an integer, a test can step to the next larger positive
    // float by adding one.
    vireo_uint32 BitsOf(float in_value)
    {
        vireo_uint32 bits;
        std::memcpy(&bits, &in_value, sizeof(bits));
        return bits;
    }

    vireo_uint64 BitsOf(double in_value)
    {
        vireo_uint64 bits;
        std::memcpy(&bits, &in_value, sizeof(bits));
        return bits;
    }

    // Digits without trailing zeros and the decimal exponent of the first.
    struct Decimal17
    {
        std::string m_digits;
        int m_exponent;
    };

    bool operator==(const Decimal17& in_a, const Decimal17& in_b)
    {
        return (in_a.m_digits == in_b.m_digits) && (in_a.m_exponent == in_b.m_exponent);
    }

    std::ostream& operator<<(std::ostream& io_out, const Decimal17& in_value)
    {
        return io_out << in_value.m_digits << "e" << in_value.m_exponent;
    }

    // Rounds a digit string half up to 17 digits; in_exponent is that of the
    // first digit.
    Decimal17 RoundTo17(std::string in_digits, int in_exponent)
    {
        if (in_digits.size() > 17)
        {
            // The 18th digit alone decides, so the input must hold exact digits; a string that had
            // already been rounded could be rounded up twice.
            const bool up = in_digits[17] >= '5';
            in_digits.resize(17);
            int i = 16;
            for (; up && (i >= 0); --i)
            {
                if (in_digits[i] != '9')
                {
                    ++in_digits[i];
                    break;
                }
                in_digits[i] = '0';
            }
            // All 17 kept digits were nines and are now zeros, so a 1 goes in front and the
            // exponent grows by one. The extra digit is a zero and disappears in the loop below.
            if (up && (i < 0))
            {
                in_digits.insert(in_digits.begin(), '1');
                ++in_exponent;
            }
        }
        // Dropping trailing zeros gives equal numbers one spelling, which the string comparison in
        // operator== relies on. The last digit stays, so zero remains "0".
        while ((in_digits.size() > 1) && (in_digits.back() == '0'))
        {
            in_digits.pop_back();
        }
        return { in_digits, in_exponent };
    }
}

// Each row states mantissa * 2^exponent = value * 10^scale. Negative exponents rest on 2^-n = 5^n
// * 10^-n, so 5 * 2^-1 becomes 25 with scale -1. The rows at -166 and 384 expect a rounded
// magnitude instead of the exact one.
TEST(LargeIntegerFloatingPointTest, StatedBinaryToDecimalResults)
{
    // 12345 * 5^165 rounded half up to 19 digits, then times 5.
    const Ref exact = Mul(FromU64(12345), Pow(5, 165));
    // The product has 120 digits, so the divisor is 10^101 and q keeps the leading 19. That also
    // explains the scale expected for 2^-166: -166 + 101 = -65.
    const int digits = static_cast<int>(ToDecimal(exact).size());
    Ref q, r;
    const Ref divisor = Pow(10, digits - 19);
    DivMod(exact, divisor, q, r);
    if (Cmp(Mul(r, FromU64(2)), divisor) >= 0)
    {
        q = Add(q, FromU64(1));
    }
    const Ref roundedThenTimes5 = Mul(q, FromU64(5));

    struct Row
    {
        vireo_uint64 m_mantissa;
        int m_exponent;
        Ref m_value;
        int m_scale;
    };
    // A zero mantissa gives scale 0 whatever its exponent. The last row is 2^447, a number of 135
    // digits, of which 19 are kept and 116 move into the scale.
    const Row rows[] = {
        { 5, -1, FromU64(25), -1 },
        { 3, 1, FromU64(6), 0 },
        { 1, 0, FromU64(1), 0 },
        { 0, -20, Ref(), 0 },
        { 0, 20, Ref(), 0 },
        { 1ULL << 52, 32, Pow(2, 84), 0 },
        { (1ULL << 52) + 3, 64, Mul(FromU64((1ULL << 52) + 3), Pow(2, 64)), 0 },
        { 12345, -165, exact, -165 },
        { 12345, -166, roundedThenTimes5, -65 },
        { 1ULL << 63, 384, FromDecimal("3634193621478034453"), 116 },
    };
    for (const Row& row : rows)
    {
        // Starting from the largest value shows that the call replaces all old words, which the
        // zero rows would otherwise not prove.
        LargeInteger value = MaxValue();
        const int scale = value.SetValueScaleByPow2(row.m_mantissa, static_cast<vireo_int16>(row.m_exponent));
        EXPECT_EQ(row.m_scale, scale) << row.m_mantissa << " * 2^" << row.m_exponent;
        EXPECT_TRUE(Same(row.m_value, value)) << row.m_mantissa << " * 2^" << row.m_exponent;
    }
    // Twenty digits confirm that the expected value was rounded to 19 digits before the factor 5,
    // not after it.
    EXPECT_EQ(20U, ToDecimal(roundedThenTimes5).size());
}

TEST(LargeIntegerFloatingPointTest, ExactRangeMatchesTheDecimalExpansion)
{
    std::mt19937 rng(2718);
    for (int i = 0; i < 300; ++i)
    {
        const int exponent = static_cast<int>(rng() % 549) - 165; // -165 .. 383
        // A shift of 11 to 50 leaves at most 53 bits, so both the cast to double and ldexp are
        // exact and x equals mantissa * 2^exponent.
        vireo_uint64 mantissa = ((static_cast<vireo_uint64>(rng()) << 32) | rng()) >> (11 + rng() % 40);
        mantissa |= 1; // nonzero
        const double x = std::ldexp(static_cast<double>(mantissa), exponent);

        LargeInteger value;
        int scale = value.SetValueScaleByPow2(mantissa, static_cast<vireo_int16>(exponent));
        // Exact: value * 10^scale = mantissa * 2^exponent.
        const Ref expected = (exponent >= 0) ? Mul(FromU64(mantissa), Pow(2, exponent))
                                             : Mul(FromU64(mantissa), Pow(5, -exponent));
        ASSERT_TRUE(Same(expected, value)) << mantissa << " * 2^" << exponent;
        ASSERT_EQ((exponent >= 0) ? 0 : exponent, scale);

        // Then 17 significant digits, as the exact numeric type keeps them.
        const int digits = value.DigitCount();
        if (digits > 17)
        {
            value.ScaleByPow10AndRound(17 - digits);
            scale += digits - 17;
        }
        const std::string text = ToDecimal(FromLarge(value));
        // The exponent comes from the actual text length, because rounding 17 nines up leaves 18
        // digits. RoundTo17 then only strips the zeros.
        const Decimal17 actual =
            RoundTo17(text, scale + static_cast<int>(text.size()) - 1);

        char buffer[400];
        // These values have at most 132 significant digits, so 250 places print x exactly and
        // RoundTo17 does the only rounding. The longest text has 257 characters and fits the
        // buffer.
        std::snprintf(buffer, sizeof(buffer), "%.*e", 250, x);
        std::string glibcDigits;
        const char* p = buffer;
        for (; *p != 'e'; ++p)
        {
            if (*p != '.')
            {
                glibcDigits.push_back(*p);
            }
        }
        const Decimal17 expected17 = RoundTo17(glibcDigits, std::atoi(p + 1));
        ASSERT_EQ(expected17, actual) << buffer;
    }
}

TEST(LargeIntegerFloatingPointTest, StatedTopBits)
{
    struct Row
    {
        const char* m_name;
        LargeInteger m_value;
        int m_pow10;
        TopBits m_expected;
    };
    // 7e38 is beyond the largest float, yet its row expects the plain exponent 129: the call does
    // not saturate, so the range check falls to whoever uses the result.
    const Row rows[] = {
        { "2^24 - 1", LargeInteger(16777215U), 0, { 16777215, 23 } },
        { "2^24 + 1 (tie rounds up)", LargeInteger(16777217U), 0, { 8388609, 24 } },
        { "2^25 - 1 (carry)", LargeInteger(33554431U), 0, { 8388608, 25 } },
        { "1e-45", LargeInteger(1U), -45, { 1, -127 } },
        { "1e-46", LargeInteger(1U), -46, { 0, -127 } },
        { "zero", LargeInteger(), 0, { 0, -127 } },
        { "zero e5", LargeInteger(), 5, { 0, -127 } },
        { "zero e-5", LargeInteger(), -5, { 0, -127 } },
        { "3e38", LargeInteger(3U), 38, { 14791142, 127 } },
        { "7e38", LargeInteger(7U), 38, { 8628166, 129 } },
        { "2^64 + 2^40 (mantissa from the next word)", PowerOfTwo(64) + (1ULL << 40), 0, { 8388609, 64 } },
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.m_expected, Top24(row.m_value, row.m_pow10)) << row.m_name;
    }
    EXPECT_EQ(332, Top24(LargeInteger(1U), 100).m_exponent);

    // With 53 bits and exponent 70 one unit is 2^18, so an extra 2^17 is exactly half and rounds
    // up, while 2^16 is dropped. The deciding bit sits two words below the leading one.
    const Row rows53[] = {
        { "2^53 - 1", LargeInteger((1ULL << 53) - 1), 0, { (1ULL << 53) - 1, 52 } },
        { "2^53 + 1 (tie rounds up)", LargeInteger((1ULL << 53) + 1), 0, { (1ULL << 52) + 1, 53 } },
        { "2^54 - 1 (carry)", LargeInteger((1ULL << 54) - 1), 0, { 1ULL << 52, 54 } },
        { "2^70 + 2^17 (three words)", PowerOfTwo(70) + (1ULL << 17), 0, { (1ULL << 52) + 1, 70 } },
        { "2^70 + 2^16", PowerOfTwo(70) + (1ULL << 16), 0, { 1ULL << 52, 70 } },
        { "zero", LargeInteger(), 7, { 0, -1023 } },
        { "1e-400", LargeInteger(1U), -400, { 0, -1023 } },
    };
    for (const Row& row : rows53)
    {
        EXPECT_EQ(row.m_expected, Top53(row.m_value, row.m_pow10)) << row.m_name;
    }
    // The smallest subnormal doubles, against the C library's reading.
    for (const char* text : { "1e-320", "5e-324", "3e-324", "2.5e-308" })
    {
        // The magnitude has to be a whole number, so 2.5e-308 is passed as 25 with the power
        // lowered to -309.
        const std::string digits = (text[1] == '.') ? std::string("25") : std::string(1, text[0]);
        const int pow10 = std::atoi(std::strchr(text, 'e') + 1) - ((text[1] == '.') ? 1 : 0);
        // None of these decimals lies halfway between two doubles, so strtod and the half-up rule
        // must agree. 3e-324 is about 0.6 of the smallest subnormal and rounds up to mantissa 1.
        EXPECT_EQ(BitsOf(std::strtod(text, nullptr)), DoubleBits(Top53(Decimal(digits), pow10))) << text;
    }

    // A decimal whose float differs from round-to-nearest-even: 16777217
    // becomes 16777218.
    EXPECT_EQ(BitsOf(16777218.0f), FloatBits(Top24(LargeInteger(16777217U), 0)));
}

TEST(LargeIntegerFloatingPointTest, IntegersGiveTheCorrectlyRoundedFloatExceptAtTies)
{
    std::mt19937 rng(31337);
    for (int i = 0; i < 2000; ++i)
    {
        const int digits = 1 + static_cast<int>(rng() % 19);
        // Drawing the digit count first gives short numbers the same chance as long ones. The
        // largest modulus, 10^19, still fits 64 bits.
        vireo_uint64 value = ((static_cast<vireo_uint64>(rng()) << 32) | rng()) %
                             static_cast<vireo_uint64>(std::pow(10.0L, digits));
        if (0 == value)
        {
            // Zero must not get through, since __builtin_clzll is undefined for it.
            value = 1 + rng() % 1000;
        }
        const LargeInteger large(static_cast<unsigned long long>(value));
        const std::string text = std::to_string(value);

        for (int bits : { 24, 53 })
        {
            // dropped counts the low bits that do not fit. A tie has the highest of them set and
            // the others clear: 16777217 has 25 bits, so one is dropped at 24 bits, it is set, and
            // the mask below it is 0.
            const int dropped = 64 - __builtin_clzll(value) - bits;
            const bool tie = (dropped > 0) && (((value >> (dropped - 1)) & 1) != 0) &&
                             ((value & ((1ULL << (dropped - 1)) - 1)) == 0);
            if (24 == bits)
            {
                vireo_uint32 expected = BitsOf(std::strtof(text.c_str(), nullptr));
                // The even neighbour that strtof picks can lie on either side of the value, and
                // only a result below it has to step up. 16777217 reads as 16777216 and becomes
                // 16777218, while 16777219 already reads as 16777220.
                if (tie && (0 == (expected & 1)) &&
                    (static_cast<vireo_uint64>(std::strtof(text.c_str(), nullptr)) < value))
                {
                    ++expected; // half up where the C library rounds to even
                }
                ASSERT_EQ(expected, FloatBits(Top24(large, 0))) << text;
            }
            else
            {
                vireo_uint64 expected = BitsOf(std::strtod(text.c_str(), nullptr));
                if (tie && (0 == (expected & 1)) &&
                    (static_cast<vireo_uint64>(std::strtod(text.c_str(), nullptr)) < value))
                {
                    ++expected;
                }
                ASSERT_EQ(expected, DoubleBits(Top53(large, 0))) << text;
            }
        }
    }
}

TEST(LargeIntegerFloatingPointTest, TopBitsFollowTheHalfUpRule)
{
    std::mt19937 rng(4242);
    // Whole magnitudes of any size with no power of ten.
    for (int i = 0; i < 300; ++i)
    {
        const LargeInteger value = RandomLarge(rng, 1 + rng() % 14);
        const Ref n = FromLarge(value);
        ASSERT_EQ(HalfUpTopBits(n, FromU64(1), 24, -126), Top24(value, 0)) << ToDecimal(n);
        ASSERT_EQ(HalfUpTopBits(n, FromU64(1), 53, -1022), Top53(value, 0)) << ToDecimal(n);
    }
    // Up to 19 digits with a power of ten, through the float and double
    // ranges and past them.
    for (int i = 0; i < 400; ++i)
    {
        const int digits = 1 + static_cast<int>(rng() % 19);
        vireo_uint64 mantissa = ((static_cast<vireo_uint64>(rng()) << 32) | rng()) %
                                static_cast<vireo_uint64>(std::pow(10.0L, digits));
        mantissa |= 1;
        const LargeInteger value(static_cast<unsigned long long>(mantissa));
        const bool single = (i % 2 == 0);
        const int pow10 = single ? static_cast<int>(rng() % 141) - 90
                                 : static_cast<int>(rng() % 681) - 360;
        // A negative power goes into the denominator so that the reference works on the exact
        // fraction: 7e-2 is 7 / 100, with nothing rounded beforehand.
        const Ref n = (pow10 >= 0) ? Mul(FromU64(mantissa), Pow(10, pow10)) : FromU64(mantissa);
        const Ref d = (pow10 >= 0) ? FromU64(1) : Pow(10, -pow10);
        const std::string context = std::to_string(mantissa) + "e" + std::to_string(pow10);
        if (single)
        {
            ASSERT_EQ(HalfUpTopBits(n, d, 24, -126), Top24(value, pow10)) << context;
        }
        else
        {
            ASSERT_EQ(HalfUpTopBits(n, d, 53, -1022), Top53(value, pow10)) << context;
        }
    }
}
