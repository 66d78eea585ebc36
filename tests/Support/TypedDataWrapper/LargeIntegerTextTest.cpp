/*
 * Checks the decimal text of LargeInteger in both directions against the reference. Writing goes
 * through Write and is compared with ExpectedText, which places the point by the digit count;
 * reading goes through FromString and is compared with FromDecimal or with the value that was
 * written. Tables fix the edge cases, from zero up to 2^448 - 1, and the exact error records. The
 * random tests use fixed seeds, so a failure repeats.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LargeIntegerTestReference.h"

using namespace LargeIntegerTesting;
using Vireo::Support::LargeInteger;

namespace
{
    // The second parameter of the invalid-argument errors that ReadingFailures expects.
    const char* const SOURCE = "TypedDataWrapper/LargeInteger";

    // ToString into a buffer larger than needed, checking the returned length
    // and the NUL.
    std::string Write(const LargeInteger& in_value, int in_fracDigits)
    {
        // Filled with '#' so that the terminator can only come from ToString. The longest text
        // here, a point and 140 digits, stays well below 400.
        std::vector<char> buffer(400, '#');
        const int length = in_value.ToString(buffer.data(), in_fracDigits);
        EXPECT_EQ(std::strlen(buffer.data()), static_cast<size_t>(length));
        return std::string(buffer.data());
    }

    // The expected text from the reference digits.
    std::string ExpectedText(const Ref& in_value, int in_fracDigits)
    {
        const std::string digits = ToDecimal(in_value);
        // Zero is written as "0" for every fraction count, and a count below 1 adds no point.
        if (in_value.empty() || (in_fracDigits < 1))
        {
            return digits;
        }
        const int count = static_cast<int>(digits.size());
        // With no integer digits the text starts at the point and is padded: 7 with 10 fraction
        // digits gets nine zeros, and 123 with 3 gets none and becomes ".123".
        if (count <= in_fracDigits)
        {
            return "." + std::string(in_fracDigits - count, '0') + digits;
        }
        // 1234567890123 with 4 fraction digits splits into "123456789" and "0123".
        return digits.substr(0, count - in_fracDigits) + "." + digits.substr(count - in_fracDigits);
    }

    // ".00123" becomes "00123", so the leading zeros also get read back.
    std::string WithoutPoint(std::string in_text)
    {
        const size_t point = in_text.find('.');
        if (std::string::npos != point)
        {
            in_text.erase(point, 1);
        }
        return in_text;
    }
}

TEST(LargeIntegerTextTest, StatedTexts)
{
    struct Row
    {
        std::string m_value;
        int m_fracDigits;
        std::string m_text;
    };
    // Computed by the reference. It has 135 digits, so 134 fraction digits leave one before the
    // point and 140 need five zeros after it.
    const std::string max = ToDecimal(Sub(Pow(2, 448), FromU64(1)));
    const Row rows[] = {
        { "123", -1, "123" },
        { "123", 0, "123" },
        { "123", 2, "1.23" },
        { "123", 3, ".123" },
        { "123", 5, ".00123" },
        { "1000000000", 3, "1000000.000" },
        { "1000000000", 9, "1.000000000" },
        { "1000000000", 10, ".1000000000" },
        { "7", 10, ".0000000007" },
        { "1234567890123", 4, "123456789.0123" },
        { "100000000000000000005", 12, "100000000.000000000005" },
        { "100000000000000000005", 9, "100000000000.000000005" },
        { "120", 1, "12.0" },
        { "0", 3, "0" },
        { "0", -1, "0" },
        { max, 0, max },
        { max, 134, max.substr(0, 1) + "." + max.substr(1) },
        { max, 140, ".00000" + max },
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.m_text, Write(Decimal(row.m_value), row.m_fracDigits))
            << row.m_value << " n=" << row.m_fracDigits;
    }
    // The rows with 134 and 140 fraction digits rest on this length.
    EXPECT_EQ(135U, max.size());
}

TEST(LargeIntegerTextTest, RandomValuesRoundTrip)
{
    std::mt19937 rng(555);
    for (int i = 0; i < 500; ++i)
    {
        const LargeInteger value = RandomLarge(rng, 1 + rng() % 14);
        // At most 135 digits with the point removed, the longest text FromString reads.
        const int fracDigits = static_cast<int>(rng() % 138) - 2;
        const std::string text = Write(value, fracDigits);
        ASSERT_EQ(ExpectedText(FromLarge(value), fracDigits), text) << i;

        // The point only scales the text, so the digits alone must read back as the same integer.
        // Padding zeros are part of what is read.
        const std::string digits = WithoutPoint(text);
        LargeInteger back;
        back.FromString(digits.data(), static_cast<vireo_int32>(digits.size()));
        ASSERT_TRUE(Same(FromLarge(value), back)) << text;
    }
}

TEST(LargeIntegerTextTest, RandomDigitTextsMatchTheReference)
{
    std::mt19937 rng(808);
    for (int i = 0; i < 500; ++i)
    {
        const int length = 1 + static_cast<int>(rng() % 135);
        std::string digits;
        // Every fifth text may start with zeros, at most length - 1 of them, so the last digit is
        // still random.
        const int leadingZeros = (i % 5 == 0) ? static_cast<int>(rng() % length) : 0;
        for (int k = 0; k < length; ++k)
        {
            digits.push_back(static_cast<char>('0' + ((k < leadingZeros) ? 0 : rng() % 10)));
        }
        // Only a text of 135 digits can exceed 2^448 - 1, so every shorter one must be read
        // without an exception.
        const Ref expected = FromDecimal(digits);
        LargeInteger value;
        const Thrown thrown = Capture([&] { value.FromString(digits.data(), length); });
        if (Fits(expected))
        {
            ASSERT_EQ("none", thrown.m_kind) << digits;
            ASSERT_TRUE(Same(expected, value)) << digits;
        }
        else
        {
            ASSERT_EQ("SupportException", thrown.m_kind) << digits;
            ASSERT_EQ("ZUZNumericArithmeticError", thrown.m_key) << digits;
            ASSERT_EQ(std::vector<std::string>{ "RadixTwoConversion" }, thrown.m_params) << digits;
        }
    }
}

TEST(LargeIntegerTextTest, ReadingStatedTexts)
{
    const std::string max = ToDecimal(Sub(Pow(2, 448), FromU64(1)));
    struct Row
    {
        std::string m_text;
        const char* m_value;
        // The number of 32-bit words in use: 4294967296 is 2^32 and needs a second one, while zero
        // uses none.
        vireo_uint16 m_count;
    };
    const Row rows[] = {
        { "000123", "123", 1 },
        { "0", "0", 0 },
        { "000", "0", 0 },
        { "000000000000000000", "0", 0 },
        { "4294967296", "4294967296", 2 },
        { "999999999999999999", "999999999999999999", 2 },
        { max, max.c_str(), 14 },
    };
    for (const Row& row : rows)
    {
        // Starting from all bits set shows that the read replaces the old value, including the
        // words above the new count.
        LargeInteger value = MaxValue();
        value.FromString(row.m_text.data(), static_cast<vireo_int32>(row.m_text.size()));
        EXPECT_TRUE(Same(FromDecimal(row.m_value), value)) << row.m_text;
        EXPECT_EQ(row.m_count, value.GetWordCount()) << row.m_text;
    }

    // Only the given length is read.
    LargeInteger prefix;
    prefix.FromString("12345xyz", 5);
    EXPECT_TRUE(Same(FromU64(12345), prefix));

    // A negative length reads as zero, whereas length 0 is an error in ReadingFailures.
    LargeInteger negative = MaxValue();
    negative.FromString("123", -1);
    EXPECT_TRUE(Same(Ref(), negative));
}

TEST(LargeIntegerTextTest, ReadingFailures)
{
    const std::string twoTo448 = ToDecimal(Pow(2, 448));
    // One digit more than the 135 of the largest value.
    const std::string digits136(136, '1');
    // These errors differ in their last parameter alone, so a row states just that.
    auto siteError = [](const char* in_site) {
        return Thrown{ "InvalidArgumentException", "InvalidArgumentParam", { "FromString", SOURCE, in_site }, "" };
    };
    struct Row
    {
        std::string m_text;
        int m_length;
        Thrown m_expected;
    };
    // In these rows the last parameter follows the place of the bad character within a chunk of
    // nine, counted from the end of the text: the last place gives 2542, the one before it 2541.
    // In "x123456789" the x is alone in its chunk and so is last. With two bad characters in one
    // chunk, as in "1x3y56789", the more significant one is reported.
    const Row rows[] = {
        { "12a", 3, siteError("2542") },
        { "1234567x9", 9, siteError("2541") },
        { "1x3y56789", 9, siteError("2535") },
        { "x23456789", 9, siteError("2534") },
        { "x912y456789", 11, siteError("2536") }, // the less significant chunk reports
        { "x123456789", 10, siteError("2542") },
        { " 1", 2, siteError("2541") },
        { "-1", 2, siteError("2541") },
        { "", 0, siteError("4426") },
        { twoTo448, static_cast<int>(twoTo448.size()),
          { "SupportException", "ZUZNumericArithmeticError", { "RadixTwoConversion" }, "" } },
    };
    for (const Row& row : rows)
    {
        LargeInteger value;
        const Thrown thrown = Capture([&] { value.FromString(row.m_text.data(), row.m_length); });
        EXPECT_EQ(row.m_expected.m_kind, thrown.m_kind) << row.m_text;
        EXPECT_EQ(row.m_expected.m_key, thrown.m_key) << row.m_text;
        EXPECT_EQ(row.m_expected.m_params, thrown.m_params) << row.m_text;
    }

    // The object is built inside the lambda so that Capture sees the constructor's exception. Too
    // many digits raise an assertion, while a number that is merely too large raises a
    // SupportException.
    const Thrown tooLong = Capture([&] { LargeInteger value(digits136); });
    EXPECT_EQ("runtime_error", tooLong.m_kind);
    EXPECT_NE(std::string::npos, tooLong.m_what.find("Invalid length: 16")) << tooLong.m_what;
}
