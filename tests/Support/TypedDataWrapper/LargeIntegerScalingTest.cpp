/*
 * Checks multiplication and division of a LargeInteger by powers of ten. ScaleByPow10 multiplies
 * for a positive exponent and divides for a negative one, cutting the quotient and handing back
 * the remainder on request; ScaleByPow10AndRound rounds the quotient half up instead. Both change
 * the value in place and return true on overflow. Stated rows cover the edges, and random values
 * are compared with exact Ref arithmetic.
 */
#include <string>

#include <gtest/gtest.h>

#include "LargeIntegerTestReference.h"

using namespace LargeIntegerTesting;
using Vireo::Support::LargeInteger;

TEST(LargeIntegerScalingTest, StatedScalings)
{
    struct Row
    {
        const char* m_value;
        int m_exponent;
        const char* m_result;    // ignored when the scaling overflows
        const char* m_remainder; // expected remainder for a negative exponent
        bool m_overflow;
        vireo_uint16 m_count;
    };
    // The rows keep only c_str() pointers into these two strings, so both must outlive the table.
    const std::string tenTo134 = "1" + std::string(134, '0');
    const std::string tenTo30Plus7 = "1" + std::string(29, '0') + "7";
    // 10^9 is the largest power of ten in one 32-bit word, so exponents 9 and 10 lie on either
    // side of that step. 10^134 still fits 14 words (448 bits) and 10^135 does not. Zero never
    // overflows, even by 10^1000, and a divisor larger than the value leaves quotient 0 and the
    // whole value as remainder.
    const Row rows[] = {
        { "1", 9, "1000000000", "0", false, 1 },
        { "1", 10, "10000000000", "0", false, 2 },
        { "1", 134, tenTo134.c_str(), "0", false, 14 },
        { "1", 135, "", "0", true, 0 },
        { "123", 0, "123", "0", false, 1 },
        { "123456", -3, "123", "456", false, 1 },
        { "123456789012345", -11, "1234", "56789012345", false, 1 },
        { tenTo30Plus7.c_str(), -18, "1000000000000", "7", false, 2 },
        { tenTo30Plus7.c_str(), -27, "1000", "7", false, 1 },
        { "12345", -20, "0", "12345", false, 0 },
        { "5", -3, "0", "5", false, 0 },
        { "0", 7, "0", "0", false, 0 },
        { "0", -7, "0", "0", false, 0 },
        { "0", 1000, "0", "0", false, 0 },
    };
    for (const Row& row : rows)
    {
        LargeInteger value = Decimal(row.m_value);
        LargeInteger remainder;
        EXPECT_EQ(row.m_overflow, value.ScaleByPow10(row.m_exponent, &remainder))
            << row.m_value << " by " << row.m_exponent;
        if (!row.m_overflow)
        {
            EXPECT_TRUE(Same(FromDecimal(row.m_result), value)) << row.m_value << " by " << row.m_exponent;
            EXPECT_EQ(row.m_count, value.GetWordCount()) << row.m_value << " by " << row.m_exponent;
            EXPECT_TRUE(Same(FromDecimal(row.m_remainder), remainder))
                << row.m_value << " by " << row.m_exponent;
        }
    }

    LargeInteger max = MaxValue();
    EXPECT_TRUE(max.ScaleByPow10(1));
}

TEST(LargeIntegerScalingTest, RoundingIsHalfUpOnTheFirstDiscardedDigit)
{
    struct Row
    {
        const char* m_value;
        int m_exponent;
        const char* m_result;
    };
    // 1499 by -3 must give 1; rounding one digit at a time would go 150, 15, 2. 5 by -2 gives 0
    // because the first discarded digit is the zero of 05, and 95 by -1 gains a digit through the
    // carry.
    const Row rows[] = {
        { "14", -1, "1" },    { "15", -1, "2" },   { "25", -1, "3" },   { "95", -1, "10" },
        { "9", -1, "1" },     { "1499", -3, "1" }, { "1500", -3, "2" }, { "999", -3, "1" },
        { "149", -2, "1" },   { "4", -1, "0" },    { "123", 2, "12300" }, { "123", 0, "123" },
        { "5", -2, "0" },     { "0", -3, "0" },
    };
    for (const Row& row : rows)
    {
        LargeInteger value = Decimal(row.m_value);
        EXPECT_FALSE(value.ScaleByPow10AndRound(row.m_exponent));
        EXPECT_TRUE(Same(FromDecimal(row.m_result), value)) << row.m_value << " by " << row.m_exponent;
    }
    LargeInteger max = MaxValue();
    EXPECT_TRUE(max.ScaleByPow10AndRound(1));
}

TEST(LargeIntegerScalingTest, RandomScalingsMatchTheReference)
{
    std::mt19937 rng(1234);
    for (int i = 0; i < 600; ++i)
    {
        const LargeInteger start = RandomLarge(rng, 1 + rng() % 14);
        const Ref a = FromLarge(start);
        // The range -140 to 140 goes past the size of a value on both sides. At -135 the quotient
        // is 0, yet a value of 5 * 10^134 or more still rounds to 1.
        const int exponent = static_cast<int>(rng() % 281) - 140;
        const std::string context = ToDecimal(a) + " by " + std::to_string(exponent);

        if (exponent >= 0)
        {
            const Ref product = Mul(a, Pow(10, exponent));
            LargeInteger value(start);
            // The value is compared only when the product fits; after an overflow nothing is
            // expected of its contents.
            ASSERT_EQ(!Fits(product), value.ScaleByPow10(exponent)) << context;
            if (Fits(product))
            {
                ASSERT_TRUE(Same(product, value)) << context;
            }
            continue;
        }

        Ref q, r;
        const Ref divisor = Pow(10, -exponent);
        DivMod(a, divisor, q, r);

        LargeInteger value(start);
        LargeInteger remainder;
        ASSERT_FALSE(value.ScaleByPow10(exponent, &remainder)) << context;
        ASSERT_TRUE(Same(q, value)) << context;
        ASSERT_TRUE(Same(r, remainder)) << context;

        // Leaving out the remainder must not change the quotient. Each call gets its own copy of
        // start, because scaling overwrites the value.
        LargeInteger withoutRemainder(start);
        withoutRemainder.ScaleByPow10(exponent);
        ASSERT_TRUE(Same(q, withoutRemainder)) << context;

        // Half up: the discarded part is at least 5 * 10^(n-1).
        const bool up = Cmp(Mul(r, FromU64(2)), divisor) >= 0;
        LargeInteger rounded(start);
        ASSERT_FALSE(rounded.ScaleByPow10AndRound(exponent)) << context;
        // The quotient and remainder from DivMod settle the expected result: 1499 by -3 leaves
        // 499, and 998 < 1000 keeps the quotient 1.
        ASSERT_TRUE(Same(up ? Add(q, FromU64(1)) : q, rounded)) << context;
    }
}
