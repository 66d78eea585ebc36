/*
 * Pins down how ZUZExactNumericType behaves as a decimal made of an unsigned magnitude, a
 * power-of-ten exponent (the negated scale), a sign and a validity flag. Values are built from
 * words, text, floating point, raw bytes or SQL_NUMERIC_STRUCT, then read back as text, integers,
 * floating point or that struct. Failures show up in two ways: strict calls throw, and Capture
 * hands back the error key and parameters, while lenient calls and flag-taking getters report
 * through IsValid or outOfRange. The tests share no values, so they can run in any order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ZUZExactNumericType.h"

using namespace Vireo::Support;

TEST(ZUZExactNumericTypeTest, ToStringWritesSignDigitsPointAndZeros)
{
    struct Row
    {
        // Least significant word first: { 0, 1 } is 2^32 = 4294967296, which scale 3 prints as
        // 4294967.296.
        std::vector<vireo_uint32> m_words;
        // Counts the digits after the point. A negative scale appends zeros instead, so 12 with
        // scale -2 prints as 1200.
        vireo_int32 m_scale;
        vireo_int16 m_sign;
        const char* m_plain;       // ToString(false)
        const char* m_leadingZero; // ToString(true)
    };
    const Row rows[] = {
        { { 123 }, 2, 1, "1.23", "1.23" },
        { { 5 }, 1, 1, ".5", "0.5" },
        { { 5 }, 2, 1, ".05", "0.05" },
        { { 5 }, 2, -1, "-.05", "-0.05" },
        { { 12345 }, 2, 1, "123.45", "123.45" },
        { { 12345 }, 5, -1, "-.12345", "-0.12345" },
        { { 12 }, -2, 1, "1200", "1200" },
        { { 12 }, -2, -1, "-1200", "-1200" },
        { { 7 }, 0, -1, "-7", "-7" },
        { { 7 }, 10, 1, ".0000000007", "0.0000000007" },
        { { 0, 1 }, 3, 1, "4294967.296", "4294967.296" },
        { {}, 0, 1, "0", "0" },
        { {}, 2, 1, "0.00", "0.00" },  // a zero keeps its scale
        { {}, 0, -1, "0", "0" },       // and never shows a sign
        { {}, -3, -1, "0", "0" },
        { {}, 1, -1, "0.0", "0.0" },
    };
    for (const Row& row : rows)
    {
        // The {} rows pass a word count of 0, which stands for zero; the pointer from an empty
        // vector must not be read.
        const ZUZExactNumericType value(row.m_words.data(),
                                        static_cast<vireo_uint16>(row.m_words.size()), row.m_scale,
                                        row.m_sign);
        EXPECT_EQ(row.m_plain, value.ToString(false)) << row.m_plain;
        EXPECT_EQ(row.m_leadingZero, value.ToString(true)) << row.m_plain;
    }

    EXPECT_EQ("0", ZUZExactNumericType().ToString(true));
}

TEST(ZUZExactNumericTypeTest, WidestMagnitudeAndScale)
{
    // Fourteen words of ones are 2^448 - 1, the largest magnitude that many words can hold, and it
    // takes 135 decimal digits.
    std::vector<vireo_uint32> words(14, 0xFFFFFFFFU);
    const std::string max =
        "726838724295606890549323807888004534353641360687318060281490199180639288113397923326191050"
        "713763565560762521606266177933534601628614655";
    ASSERT_EQ(135U, max.size());
    const ZUZExactNumericType integer(words.data(), 14, 0, -1);
    EXPECT_EQ("-" + max, integer.ToString(false));
    // Scale 137 exceeds the 135 digits by two, so two zeros must be filled in between the point
    // and the first digit.
    const ZUZExactNumericType fraction(words.data(), 14, 137, 1);
    EXPECT_EQ("0.00" + max, fraction.ToString(true));
    const ZUZExactNumericType scaledUp(words.data(), 14, -5, 1);
    EXPECT_EQ(max + "00000", scaledUp.ToString(true));
}

// ---- Text in -------------------------------------------------------------

#include <sqltypes.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "LargeIntegerTestReference.h"

using LargeIntegerTesting::Capture;
using LargeIntegerTesting::Thrown;

namespace
{
    // Returns the bare digits of the magnitude, without sign, point or exponent, so a test can see
    // how a value is stored and not just how it prints. The 200 characters leave room for the 135
    // digits of a full 14-word magnitude, and the string is cut by the returned length, so no
    // terminator is relied on.
    std::string Magnitude(const ZUZExactNumericType& in_value)
    {
        char text[200];
        const vireo_int32 length = in_value.GetMagnitude().ToString(text, -1);
        return std::string(text, static_cast<size_t>(length));
    }
}

// Shows how text is split up. Without a point, trailing zeros move into the exponent, so "1200"
// becomes 12 and 2; with a point they stay, so "10.0" becomes 100 and -1. A written exponent is
// added to the one from the point: "1.5E-3" gives 15 with -1 - 3 = -4. A lone sign is accepted as
// zero.
TEST(ZUZExactNumericTypeTest, ParsesTextIntoMagnitudeExponentAndSign)
{
    struct Row
    {
        const char* m_text;
        const char* m_magnitude;
        vireo_int32 m_exponent;
        // The stored sign, which stays -1 for "-0" although the printed text shows no minus.
        vireo_int8 m_sign;
        const char* m_printed; // ToString(true)
    };
    const Row rows[] = {
        { "-12.50", "1250", -2, -1, "-12.50" },
        { "1200", "12", 2, 1, "1200" },
        { "0.00", "0", -2, 1, "0.00" },
        { ".5", "5", -1, 1, "0.5" },
        { "5.", "5", 0, 1, "5" },
        { "12e3", "12", 3, 1, "12000" },
        { "1.5E-3", "15", -4, 1, "0.0015" },
        { "00.5", "5", -1, 1, "0.5" },
        { "+", "0", 0, 1, "0" },
        { "-", "0", 0, -1, "0" },
        { "-0", "0", 0, -1, "0" },
        { "-0.000", "0", -3, -1, "0.000" },
        { ".0001", "1", -4, 1, "0.0001" },
        { "10.0", "100", -1, 1, "10.0" },
        { "+7e+2", "7", 2, 1, "700" },
        { "0", "0", 0, 1, "0" },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        const ZUZExactNumericType value(std::string(row.m_text), true);
        EXPECT_TRUE(value.IsValid());
        EXPECT_EQ(row.m_magnitude, Magnitude(value));
        EXPECT_EQ(row.m_exponent, value.GetExponent());
        EXPECT_EQ(row.m_sign, value.GetSign());
        EXPECT_EQ(row.m_printed, value.ToString(true));
    }

    // The stored sign is -1 here, yet IsPositive goes by the value, and a zero counts as positive.
    const ZUZExactNumericType negativeZero("-0", true);
    EXPECT_TRUE(negativeZero.IsZero());
    EXPECT_TRUE(negativeZero.IsPositive());
    const ZUZExactNumericType integer("1200", true);
    // Precision counts the zeros held in the exponent: two stored digits plus exponent 2 make 4.
    // The scale is that exponent negated.
    EXPECT_EQ(4, integer.GetPrecision());
    EXPECT_EQ(-2, integer.GetScale());
}

TEST(ZUZExactNumericTypeTest, RejectsMalformedTextAsStringError)
{
    // Blanks are not trimmed, a mantissa needs at least one digit unless the text is a lone sign,
    // and an exponent must be a whole number within the limit checked further down.
    const char* const texts[] = { " 1", "1 ", "12.3.4", "1e", "1e1.5", "1x", "", ".", "-.",
                                  "e5", "1e99999", "1e32768", "abc", "1e-40000" };
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        // Strict parsing throws from the constructor, so the value has to be built inside the
        // lambda that Capture runs.
        const Thrown thrown = Capture([&] { ZUZExactNumericType value(std::string(text), true); });
        EXPECT_EQ("ZUZNumericStringError", thrown.m_key);
        ASSERT_EQ(2U, thrown.m_params.size());
        EXPECT_EQ(text, thrown.m_params[0]);
        EXPECT_EQ("ToString", thrown.m_params[1]);

        // The same text with false must not throw; the refusal is visible only in the flag, which
        // a caller has to check.
        const ZUZExactNumericType lenient(std::string(text), false);
        EXPECT_FALSE(lenient.IsValid());
    }
    // The resulting exponent, not the written one, is bounded.
    EXPECT_EQ(-32767, ZUZExactNumericType("1e-32767", true).GetExponent());
    // The digit after the point lowers the exponent by one, so -32767 becomes -32768 and is
    // refused, although "1e-32767" passes.
    EXPECT_EQ("ZUZNumericStringError",
              Capture([] { ZUZExactNumericType v("0.1e-32767", true); }).m_key);
    // The cast picks the pointer constructor. A null pointer is refused like malformed text and
    // not dereferenced.
    EXPECT_FALSE(ZUZExactNumericType(static_cast<const char*>(nullptr), false).IsValid());
}

TEST(ZUZExactNumericTypeTest, LimitsSignificantDigits)
{
    // 134 significant digits are the limit. The nonzero last digit keeps anything from moving into
    // the exponent, so the whole string counts.
    const std::string digits134 = "1" + std::string(133, '7');
    const ZUZExactNumericType accepted(digits134, true);
    EXPECT_EQ(digits134, accepted.ToString(false));

    // This number is about 1.78 * 10^134 and would still fit in 14 words, whose maximum is about
    // 7.27 * 10^134. The refusal therefore comes from the digit count, not from the storage size.
    const std::string digits135 = digits134 + "1";
    const Thrown thrown = Capture([&] { ZUZExactNumericType v(digits135, true); });
    EXPECT_EQ("ZUZNumericOutOfRangeError", thrown.m_key);
    // A message quotes the first digits of a value that long, and its length.
    EXPECT_EQ((std::vector<std::string>{ digits135.substr(0, 64) + "... (135 bytes)", "ToString" }), thrown.m_params);
    EXPECT_FALSE(ZUZExactNumericType(digits135, false).IsValid());

    // Leading zeros and an integer's trailing zeros are not significant.
    const ZUZExactNumericType smallest("." + std::string(200, '0') + "1", true);
    EXPECT_EQ(201, smallest.GetScale());
    // 184 digits are written; the 50 zeros go into the exponent and leave exactly the permitted
    // 134.
    const ZUZExactNumericType scaled(digits134 + std::string(50, '0'), true);
    EXPECT_EQ(50, scaled.GetExponent());
}

// The validity flag must travel with both copy construction and assignment, or a refused value
// would turn into a valid number once copied.
TEST(ZUZExactNumericTypeTest, CopiesKeepTheInvalidFlag)
{
    const ZUZExactNumericType invalid("abc", false);
    ASSERT_FALSE(invalid.IsValid());
    const ZUZExactNumericType copied(invalid);
    EXPECT_FALSE(copied.IsValid());
    ZUZExactNumericType assigned;
    assigned = invalid;
    EXPECT_FALSE(assigned.IsValid());
}

// Scientific text is the integer magnitude followed by the exponent, with no point: 12.5 is
// 125e-1. An exponent of 0 is left out, and zero is written as plain "0" whatever its scale.
TEST(ZUZExactNumericTypeTest, WritesScientificText)
{
    char buffer[200];
    struct Row
    {
        const char* m_text;
        const char* m_scientific;
    };
    const Row rows[] = { { "12.5", "125e-1" }, { "1200", "12e2" }, { "-7", "-7" }, { "0.00", "0" } };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        const vireo_uint32 length = ZUZExactNumericType(row.m_text, true).ToCharArrayInScientific(buffer);
        // The text is taken by the returned length, so the test does not depend on a terminator.
        EXPECT_EQ(row.m_scientific, std::string(buffer, length));
    }
}

// ---- Integers and floating point out --------------------------------------

TEST(ZUZExactNumericTypeTest, IntegerGettersTruncateAndFlag)
{
    // Starts as true so that the first check proves the getter clears the flag on success and does
    // not merely leave it alone.
    bool outOfRange = true;
    // The fraction is dropped before the range check: 2147483647.9 lies above the int32 maximum
    // but truncates to it. Truncation goes toward zero, so -9.99 gives -9.
    EXPECT_EQ(2147483647, ZUZExactNumericType("2147483647.9", true).GetInt32(outOfRange));
    EXPECT_FALSE(outOfRange);
    EXPECT_EQ(-9, ZUZExactNumericType("-9.99", true).GetInt32(outOfRange));
    EXPECT_FALSE(outOfRange);
    ZUZExactNumericType("2147483648", true).GetInt32(outOfRange);
    EXPECT_TRUE(outOfRange);
    // -0.5 truncates to 0 and therefore fits an unsigned type, while -1 does not.
    EXPECT_EQ(0, ZUZExactNumericType("-0.5", true).GetUInt8(outOfRange));
    EXPECT_FALSE(outOfRange);
    ZUZExactNumericType("-1", true).GetUInt8(outOfRange);
    EXPECT_TRUE(outOfRange);
    // The minimum has magnitude 2^63, one more than the int64 maximum, so a range check has to
    // take the sign into account.
    EXPECT_EQ(std::numeric_limits<vireo_int64>::min(),
              ZUZExactNumericType(std::numeric_limits<vireo_int64>::min()).GetInt64(outOfRange));
    EXPECT_FALSE(outOfRange);
    EXPECT_EQ(std::numeric_limits<vireo_uint64>::max(),
              ZUZExactNumericType(std::numeric_limits<vireo_uint64>::max()).GetUInt64());
    ZUZExactNumericType("1e200", true).GetInt64(outOfRange);
    EXPECT_TRUE(outOfRange);

    // Without a flag argument the getter throws, and the parameters name the value and the target
    // type.
    const Thrown thrown = Capture([] { ZUZExactNumericType("300", true).GetInt8(); });
    EXPECT_EQ("ZUZNumericOutOfRangeError", thrown.m_key);
    EXPECT_EQ((std::vector<std::string>{ "300", "int8" }), thrown.m_params);
    EXPECT_TRUE(ZUZExactNumericType("-0.7", true).IsMagnitudeLessthan1());
    EXPECT_FALSE(ZUZExactNumericType("1.0", true).IsMagnitudeLessthan1());
}

// A double is rounded to 17 significant digits and a float to 9, which is why 0.1 shows a trailing
// 1. These counts are enough to recover the same binary value.
TEST(ZUZExactNumericTypeTest, FloatingPointInRoundsTheExactBinaryValue)
{
    EXPECT_EQ("0.10000000000000001", ZUZExactNumericType(0.1).ToString(true));
    EXPECT_EQ("0.100000001", ZUZExactNumericType(0.1f).ToString(true));
    // A floating-point negative zero loses its sign on the way in, unlike the text "-0", which
    // keeps -1.
    for (double zero : { 0.0, -0.0 })
    {
        const ZUZExactNumericType value(zero);
        EXPECT_TRUE(value.IsZero());
        EXPECT_EQ(1, value.GetSign());
    }
    EXPECT_EQ(1, ZUZExactNumericType(-0.0f).GetSign());
    EXPECT_EQ(17, ZUZExactNumericType(1e300).GetMagnitude().DigitCount());
    EXPECT_EQ(-1, ZUZExactNumericType(-2.5).GetSign());

    // Infinity and NaN have no decimal form. This constructor has no strict argument, so the
    // result is an invalid zero and no exception.
    for (double bad : { std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN() })
    {
        const ZUZExactNumericType value(bad);
        EXPECT_FALSE(value.IsValid());
        EXPECT_TRUE(value.IsZero());
    }
    EXPECT_FALSE(ZUZExactNumericType(-std::numeric_limits<float>::infinity()).IsValid());
}

TEST(ZUZExactNumericTypeTest, FloatingPointRoundTrips)
{
    // A fixed seed makes the generator repeat its sequence, so a failing value can be reproduced.
    std::mt19937_64 random(20);
    // The edges of the format, where rounding is most delicate: the largest value, the smallest
    // normal one and several subnormals.
    std::vector<double> doubles = { std::numeric_limits<double>::max(),
                                    std::numeric_limits<double>::min(),
                                    std::numeric_limits<double>::denorm_min(),
                                    std::ldexp(1.0, 1023), std::ldexp(1.0, -1074),
                                    std::ldexp(1.0, -1022) * 0.75, 1.0, 0.1, -123.456 };
    std::vector<float> singles = { std::numeric_limits<float>::max(),
                                   std::numeric_limits<float>::min(),
                                   std::numeric_limits<float>::denorm_min(),
                                   std::ldexp(1.0f, 127), std::ldexp(1.0f, -149), 0.1f, -3.5f };
    for (int i = 0; i < 3000; ++i)
    {
        // Random bit patterns spread over the whole exponent range, which evenly drawn numbers
        // would not. memcpy reinterprets the bits without breaking aliasing rules.
        vireo_uint64 bits = random();
        double d = 0;
        std::memcpy(&d, &bits, sizeof(d));
        // Some patterns encode infinity or NaN. Those become invalid values, and NaN never equals
        // itself, so they are left out.
        if (std::isfinite(d))
        {
            doubles.push_back(d);
        }
        vireo_uint32 bits32 = static_cast<vireo_uint32>(random());
        float f = 0;
        std::memcpy(&f, &bits32, sizeof(f));
        if (std::isfinite(f))
        {
            singles.push_back(f);
        }
    }
    for (double d : doubles)
    {
        bool outOfRange = true;
        const ZUZExactNumericType value(d);
        // The comparison is exact on purpose, since 17 digits must lead back to the identical
        // double. Subnormals have to come back without the range flag as well.
        ASSERT_EQ(d, value.ToDouble(outOfRange)) << value.ToString(true);
        EXPECT_FALSE(outOfRange);
    }
    for (float f : singles)
    {
        bool outOfRange = true;
        const ZUZExactNumericType value(f);
        ASSERT_EQ(f, value.ToSingle(outOfRange)) << value.ToString(true);
        EXPECT_FALSE(outOfRange);
    }
}

TEST(ZUZExactNumericTypeTest, FloatingPointOutFlagsTheUnrepresentable)
{
    bool outOfRange = false;
    // A value too large yields 0.0 and the flag, not infinity, so the result means nothing until
    // the flag is checked.
    EXPECT_EQ(0.0, ZUZExactNumericType("1e400", true).ToDouble(outOfRange));
    EXPECT_TRUE(outOfRange);
    // Both directions are flagged for float: 1e-50 lies below the smallest subnormal, about
    // 1.4e-45, and 1e50 above the maximum, about 3.4e38.
    for (const char* text : { "1e-50", "1e50" })
    {
        SCOPED_TRACE(text);
        // Reset in each pass, so that a flag left over from the previous text cannot satisfy the
        // check.
        outOfRange = false;
        EXPECT_EQ(0.0f, ZUZExactNumericType(text, true).ToSingle(outOfRange));
        EXPECT_TRUE(outOfRange);
    }
    const ZUZExactNumericType negativeZero("-0", true);
    const float single = negativeZero.ToSingle(outOfRange);
    EXPECT_FALSE(outOfRange);
    EXPECT_TRUE(std::signbit(single));
    EXPECT_FALSE(std::signbit(negativeZero.ToDouble(outOfRange)));
    EXPECT_EQ("ZUZNumericOutOfRangeError",
              Capture([] { ZUZExactNumericType("1e50", true).GetSingle(); }).m_key);
}

// ---- SQL_NUMERIC_STRUCT -----------------------------------------------------

TEST(ZUZExactNumericTypeTest, NaturalNumericStruct)
{
    struct Row
    {
        const char* m_text;
        // The unscaled integer expected in val, so 123.4567 is 1234567 with scale 4.
        vireo_uint64 m_value;
        // Precision is never below the scale in these rows: 0.001 has one digit but needs
        // precision 3.
        int m_precision;
        int m_scale;
        // The struct uses 1 for positive and 0 for negative, not the -1 of GetSign.
        int m_sign;
        bool m_truncated;
    };
    // The struct for -1200 has scale 0, so the exponent 2 that parsing produced is multiplied back
    // into the value.
    const Row rows[] = {
        { "123.4567", 1234567, 7, 4, 1, false },
        { "0.001", 1, 3, 3, 1, false },
        { "-1200", 1200, 4, 0, 0, false },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        SQL_NUMERIC_STRUCT out;
        bool outOfRange = true;
        bool truncated = true;
        ZUZExactNumericType(row.m_text, true).ToSqlNumericStruct(out, outOfRange, truncated);
        EXPECT_FALSE(outOfRange);
        EXPECT_EQ(row.m_truncated, truncated);
        EXPECT_EQ(row.m_precision, out.precision);
        EXPECT_EQ(row.m_scale, out.scale);
        EXPECT_EQ(row.m_sign, out.sign);
        vireo_uint64 value = 0;
        // val holds the least significant byte first, so the loop runs downward. The low eight
        // bytes are enough for these values.
        for (int i = 7; i >= 0; --i)
        {
            value = (value << 8) | out.val[i];
        }
        EXPECT_EQ(row.m_value, value);
        // And back through the struct constructor.
        EXPECT_EQ(0, ZUZExactNumericType(out).Compare(ZUZExactNumericType(row.m_text, true)));
    }

    // Scale 130 is cut to 127, truncating non-zero digits.
    SQL_NUMERIC_STRUCT out;
    bool outOfRange = true;
    bool truncated = false;
    // The 1 is the 127th digit after the point. Cutting there keeps 1 and drops the 23 behind it,
    // which sets truncated but not outOfRange. The scale field is a signed byte, so 127 is its
    // maximum.
    const std::string tiny = "0." + std::string(126, '0') + "123";
    ZUZExactNumericType(tiny, true).ToSqlNumericStruct(out, outOfRange, truncated);
    EXPECT_FALSE(outOfRange);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(127, out.scale);
    EXPECT_EQ(1, out.val[0]);
}

TEST(ZUZExactNumericTypeTest, NumericStructWithTargetPrecisionAndScale)
{
    SQL_NUMERIC_STRUCT out;
    bool outOfRange = true;
    bool truncated = false;
    // Asks for precision 5 and scale 2. Surplus digits are cut, not rounded: 123.456 gives 12345,
    // where rounding would give 12346.
    ZUZExactNumericType("123.456", true).ToSqlNumericStruct(out, 5, 2, outOfRange, truncated);
    EXPECT_FALSE(outOfRange);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(5, out.precision);
    EXPECT_EQ(2, out.scale);
    EXPECT_EQ(12345, out.val[0] | (out.val[1] << 8));

    // At scale 2 this is 123450, six digits for a precision of 5. Losing integer digits is a range
    // error, not a truncation.
    ZUZExactNumericType("1234.5", true).ToSqlNumericStruct(out, 5, 2, outOfRange, truncated);
    EXPECT_TRUE(outOfRange);
}

TEST(ZUZExactNumericTypeTest, ByteFormAcceptsUpTo55Bytes)
{
    unsigned char bytes[56];
    std::memset(bytes, 0, sizeof(bytes));
    // Bytes are least significant first: 0x3039 is 12345, which scale 1 and a false positive flag
    // turn into -1234.5.
    bytes[0] = 0x39;
    bytes[1] = 0x30;
    const ZUZExactNumericType value(bytes, 2, false, 1);
    EXPECT_EQ("-1234.5", value.ToString(true));
    EXPECT_TRUE(ZUZExactNumericType(bytes, 0, true, 0).IsZero());
    // Sets the highest of 55 bytes. They fill 13 words and three bytes of another, hence 14 words.
    bytes[54] = 0xFF;
    EXPECT_EQ(14, ZUZExactNumericType(bytes, 55, true, 0).GetMagnitude().GetWordCount());

    const Thrown tooLong = Capture([&] { ZUZExactNumericType v(bytes, 56, true, 0); });
    EXPECT_EQ("ZUZNumericOutOfRangeError", tooLong.m_key);
    EXPECT_EQ((std::vector<std::string>{ "Value length out-of-range", "Set" }), tooLong.m_params);
    const Thrown negative = Capture([&] { ZUZExactNumericType v(bytes, -1, true, 0); });
    EXPECT_EQ((std::vector<std::string>{ "Negative value length", "Set" }), negative.m_params);

    // A failed lenient Set clears the validity flag but leaves the old number in place, so the
    // text still reads 5.
    ZUZExactNumericType lenient("5", true);
    lenient.Set(bytes, 56, true, 0, false);
    EXPECT_FALSE(lenient.IsValid());
    EXPECT_EQ("5", lenient.ToString(true));
}

TEST(ZUZExactNumericTypeTest, MaximumBytesForPrecision)
{
    // Against the bit length of 10^p computed here by doubling.
    for (vireo_uint16 p = 0; p <= 135; ++p)
    {
        SCOPED_TRACE(p);
        // The bit length of 10^p is floor(p * log2(10)) + 1, then rounded up to whole bytes. For p
        // = 38 that is 127 bits, or 16 bytes.
        const double bits = std::floor(p * std::log2(10.0)) + 1;
        EXPECT_EQ(static_cast<vireo_int16>((static_cast<int>(bits) + 7) / 8),
                  ZUZExactNumericType::ComputeMaximumNumberBytesForPrecision(p));
    }
    EXPECT_EQ(16, ZUZExactNumericType::ComputeMaximumNumberBytesForPrecision(38));
    EXPECT_EQ(56, ZUZExactNumericType::ComputeMaximumNumberBytesForPrecision(134));
    // 135 is the last precision with an answer; beyond it the function returns -1, which must not
    // be used as a size.
    EXPECT_EQ(-1, ZUZExactNumericType::ComputeMaximumNumberBytesForPrecision(136));
}

TEST(ZUZExactNumericTypeTest, FractionDigits)
{
    bool truncated = false;
    bool outOfRange = false;
    // The last argument is the number of fraction digits wanted. Asking for fewer cuts the rest
    // (125 becomes 12), and asking for more pads with zeros (5 becomes 500000).
    EXPECT_EQ(125U, ZUZExactNumericType("3.125", true).GetFraction(truncated, outOfRange, 3));
    EXPECT_FALSE(truncated);
    EXPECT_EQ(12U, ZUZExactNumericType("3.125", true).GetFraction(truncated, outOfRange, 2));
    EXPECT_TRUE(truncated);
    EXPECT_EQ(500000U, ZUZExactNumericType("3.5", true).GetFraction(truncated, outOfRange, 6));
    // Twelve digits would make 500000000000, which does not fit in 32 bits.
    ZUZExactNumericType("3.5", true).GetFraction(truncated, outOfRange, 12);
    EXPECT_TRUE(outOfRange);
    EXPECT_TRUE(ZUZExactNumericType("1.50", true).HasFraction());
    // 1.00 keeps its two decimals in storage, so the answer must depend on the digits being
    // nonzero and not on the scale.
    EXPECT_FALSE(ZUZExactNumericType("1.00", true).HasFraction());
}

// Uses the outermost accepted exponents, where expanding a value to all its digits would far
// exceed the 14 words.
TEST(ZUZExactNumericTypeTest, ExtremeExponentsStayWellDefined)
{
    bool outOfRange = true;
    const ZUZExactNumericType tiny("1e-32767", true);
    EXPECT_EQ(0, tiny.GetInt32(outOfRange));
    EXPECT_FALSE(outOfRange);
    EXPECT_TRUE(tiny.HasFraction());
    EXPECT_TRUE(tiny.IsMagnitudeLessthan1());
    EXPECT_EQ(0.0, tiny.ToDouble(outOfRange));
    EXPECT_EQ(1, tiny.Compare(ZUZExactNumericType("-1e32767", true)));
    const ZUZExactNumericType huge("1e32767", true);
    huge.GetInt64(outOfRange);
    EXPECT_TRUE(outOfRange);
    huge.ToDouble(outOfRange);
    EXPECT_TRUE(outOfRange);
    // The exponents lie 65534 apart, more than a 16-bit integer can hold, so their difference
    // needs a wider type.
    EXPECT_EQ(1, huge.Compare(tiny));
}
