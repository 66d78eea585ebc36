/*
 * Checks the basic behaviour of LargeInteger, an unsigned magnitude of up to 14 words of 32 bits,
 * lowest word first, with a count of the words in use. Construction, assignment, comparison, digit
 * counting and the power tables are compared with exact Ref arithmetic or stated results. The
 * export tests cover the integer accessors, the 16-byte SQL form and CopyTo. Output arguments are
 * filled with wrong values or marker bytes before most calls, so a result that was not written
 * shows up as a failure.
 */
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LargeIntegerTestReference.h"

using namespace LargeIntegerTesting;
using Vireo::Support::LargeInteger;

namespace
{
    // Read while this file's static initialisers run: the tables must already
    // hold their values, whatever order the initialisers run in.
    const LargeInteger s_tenToTheTenAtLoad = LargeInteger::s_powersOfTen[9];
    // Index k holds the power k + 1, so these copies are 10^10 and 5^165. Both need more than one
    // word, which a partly filled table would not survive.
    const LargeInteger s_fiveToThe165AtLoad = LargeInteger::s_powersOfFive[164];
}

TEST(LargeIntegerTest, PowerTablesHoldExactPowersFromLoadTime)
{
    for (int k = 0; k < 134; ++k)
    {
        ASSERT_TRUE(Same(Pow(10, k + 1), LargeInteger::s_powersOfTen[k])) << "10^" << k + 1;
    }
    for (int k = 0; k < 165; ++k)
    {
        ASSERT_TRUE(Same(Pow(5, k + 1), LargeInteger::s_powersOfFive[k])) << "5^" << k + 1;
    }
    // 10^10 is 2 * 2^32 + 1410065408, which fixes the order of the words as lowest first.
    EXPECT_EQ((std::vector<vireo_uint32>{ 1410065408U, 2U }),
              LargeInteger::s_powersOfTen[9].GetWordArray());
    // The last entries need 446 and 384 bits, hence 14 and 12 words.
    EXPECT_EQ(14, LargeInteger::s_powersOfTen[133].GetWordCount());
    EXPECT_EQ(12, LargeInteger::s_powersOfFive[164].GetWordCount());
    EXPECT_TRUE(Same(Pow(10, 10), s_tenToTheTenAtLoad));
    EXPECT_TRUE(Same(Pow(5, 165), s_fiveToThe165AtLoad));
}

// In normal form the count leaves out zero words at the top, so 7,0,0 has count 1 and zero has
// count 0. Each row checks the count as well as the value, because a count that is too high would
// still describe the same number.
TEST(LargeIntegerTest, ConstructorsGiveTheNormalForm)
{
    const vireo_uint32 sevenThenZeros[3] = { 7, 0, 0 };
    vireo_uint32 all[14] = {};
    // Word 5 starts at bit 160, so this array stands for 9 * 2^160 and has the count 6.
    all[5] = 9;

    struct Row
    {
        const char* m_name;
        LargeInteger m_value;
        Ref m_expected;
        vireo_uint16 m_count;
    };
    const Row rows[] = {
        { "default", LargeInteger(), Ref(), 0 },
        { "counted 7,0,0", LargeInteger(sevenThenZeros, 3), FromU64(7), 1 },
        { "counted zero count", LargeInteger(sevenThenZeros, 0), Ref(), 0 },
        { "all words", LargeInteger(all), Mul(FromU64(9), Pow(2, 160)), 6 },
        { "unsigned char", LargeInteger(static_cast<unsigned char>(200)), FromU64(200), 1 },
        { "unsigned short", LargeInteger(static_cast<unsigned short>(65535)), FromU64(65535), 1 },
        { "unsigned int", LargeInteger(4294967295U), FromU64(4294967295U), 1 },
        { "unsigned 64", LargeInteger(static_cast<vireo_uint64>(1) << 32), FromU64(1ULL << 32), 2 },
        { "unsigned long long", LargeInteger(18446744073709551615ULL), FromU64(~0ULL), 2 },
        { "table form", LargeInteger(2, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
          Add(FromU64(5), Mul(FromU64(6), Pow(2, 32))), 2 },
        { "text", LargeInteger("00042", 5), FromU64(42), 1 },
        { "std::string", LargeInteger(std::string("4294967296")), FromU64(1ULL << 32), 2 },
    };
    for (const Row& row : rows)
    {
        EXPECT_TRUE(Same(row.m_expected, row.m_value)) << row.m_name;
        EXPECT_EQ(row.m_count, row.m_value.GetWordCount()) << row.m_name;
    }

    // The array has 14 words, so a count of 15 must be refused before the words are read. The
    // message has to contain the failed condition.
    const Thrown tooMany = Capture([&] { LargeInteger(all, 15); });
    EXPECT_EQ("runtime_error", tooMany.m_kind);
    EXPECT_NE(std::string::npos, tooMany.m_what.find("in_wordCount <= WORD_ARRAY_SIZE"))
        << tooMany.m_what;
}

TEST(LargeIntegerTest, AssignmentStoresTheMagnitude)
{
    struct Row
    {
        const char* m_name;
        std::function<void(LargeInteger&)> m_assign;
        Ref m_expected;
    };
    // The sign is discarded, not stored. INT_MIN and LLONG_MIN are the hard cases, because their
    // magnitudes 2^31 and 2^63 do not fit the signed type they come from.
    const Row rows[] = {
        { "int -5", [](LargeInteger& v) { v = -5; }, FromU64(5) },
        { "int min", [](LargeInteger& v) { v = INT_MIN; }, FromU64(2147483648ULL) },
        { "int 0", [](LargeInteger& v) { v = 0; }, Ref() },
        { "long long min", [](LargeInteger& v) { v = LLONG_MIN; }, FromU64(1ULL << 63) },
        { "long long -1", [](LargeInteger& v) { v = -1LL; }, FromU64(1) },
        { "int64 -7", [](LargeInteger& v) { v = static_cast<vireo_int64>(-7); }, FromU64(7) },
        { "unsigned int", [](LargeInteger& v) { v = 4294967295U; }, FromU64(4294967295U) },
        { "unsigned 64", [](LargeInteger& v) { v = static_cast<vireo_uint64>(~0ULL); }, FromU64(~0ULL) },
        { "copy", [](LargeInteger& v) { v.Copy(LargeInteger(12U)); }, FromU64(12) },
        { "clear", [](LargeInteger& v) { v.Clear(); }, Ref() },
    };
    for (const Row& row : rows)
    {
        // Start from a wide value: assignment must clear the higher words.
        LargeInteger value = MaxValue();
        row.m_assign(value);
        EXPECT_TRUE(Same(row.m_expected, value)) << row.m_name;
    }

    LargeInteger minimum;
    minimum = LLONG_MIN;
    // 2^63 is bit 31 of the second word, so the low word is 0 and the high word is 2147483648.
    EXPECT_EQ((std::vector<vireo_uint32>{ 0U, 2147483648U }), minimum.GetWordArray());
}

namespace
{
    // All six operators agree with the expected order (-1, 0, 1 of the
    // magnitude against the operand).
    template <typename T>
    ::testing::AssertionResult OrdersAs(const LargeInteger& in_value, const T& in_operand,
                                        int in_order)
    {
        // The order of the two arrays must match, since a failure names the operator only by its
        // index: 0 is < and 5 is !=. The operand keeps its own type through the template, so each
        // literal's suffix selects the comparison under test.
        const bool results[6] = { in_value < in_operand,  in_value > in_operand,
                                  in_value <= in_operand, in_value >= in_operand,
                                  in_value == in_operand, in_value != in_operand };
        const bool expected[6] = { in_order < 0,  in_order > 0,  in_order <= 0,
                                   in_order >= 0, in_order == 0, in_order != 0 };
        for (int i = 0; i < 6; ++i)
        {
            if (results[i] != expected[i])
            {
                return ::testing::AssertionFailure() << "operator " << i << " gave " << results[i];
            }
        }
        return ::testing::AssertionSuccess();
    }
}

// A negative operand is below every magnitude, zero included, so it must not be compared by its
// absolute value or as a converted unsigned number.
TEST(LargeIntegerTest, ComparisonsFollowTheMathematicalOrder)
{
    const LargeInteger zero;
    const LargeInteger five(5U);
    // The low word of 2^32 and the low 64 bits of 2^64 are zero, so a comparison that ignored the
    // higher words would take these values for 0.
    const LargeInteger twoTo32 = PowerOfTwo(32);
    const LargeInteger twoTo64 = PowerOfTwo(64);
    const LargeInteger max64(18446744073709551615ULL);

    EXPECT_TRUE(OrdersAs(zero, -1, 1));
    EXPECT_TRUE(OrdersAs(zero, 0, 0));
    EXPECT_TRUE(OrdersAs(zero, 0U, 0));
    EXPECT_TRUE(OrdersAs(zero, -1LL, 1));
    EXPECT_TRUE(OrdersAs(zero, LLONG_MIN, 1));
    EXPECT_TRUE(OrdersAs(five, 5, 0));
    EXPECT_TRUE(OrdersAs(five, 6, -1));
    EXPECT_TRUE(OrdersAs(five, 4U, 1));
    EXPECT_TRUE(OrdersAs(twoTo32, 4294967295U, 1));
    EXPECT_TRUE(OrdersAs(twoTo32, INT_MAX, 1));
    EXPECT_TRUE(OrdersAs(twoTo32, 4294967296ULL, 0));
    EXPECT_TRUE(OrdersAs(twoTo32, 4294967297LL, -1));
    EXPECT_TRUE(OrdersAs(twoTo32, 8589934592LL, -1));
    EXPECT_TRUE(OrdersAs(twoTo32, static_cast<vireo_uint64>(4294967295ULL), 1));
    EXPECT_TRUE(OrdersAs(twoTo32, static_cast<vireo_int64>(4294967296LL), 0));
    EXPECT_TRUE(OrdersAs(max64, 18446744073709551615ULL, 0));
    EXPECT_TRUE(OrdersAs(max64, LLONG_MAX, 1));
    EXPECT_TRUE(OrdersAs(twoTo64, 18446744073709551615ULL, 1));
    EXPECT_TRUE(OrdersAs(twoTo64, LLONG_MAX, 1));

    std::mt19937 rng(20240801);
    for (int i = 0; i < 400; ++i)
    {
        const LargeInteger a = RandomLarge(rng, 1 + rng() % 14);
        // Every fourth round compares a value with itself, since two random values would hardly
        // ever be equal and the equal case would go untested.
        const LargeInteger b = (i % 4 == 0) ? a : RandomLarge(rng, 1 + rng() % 14);
        const int order = Cmp(FromLarge(a), FromLarge(b));
        ASSERT_TRUE(OrdersAs(a, b, order)) << i;
        // Compare has to return the same number as Cmp, not merely one with the same sign.
        ASSERT_EQ(order, a.Compare(b)) << i;
    }
}

TEST(LargeIntegerTest, DigitCountMatchesTheDecimalLength)
{
    // Zero counts as one digit, although its word count is 0.
    EXPECT_EQ(1, LargeInteger().DigitCount());
    EXPECT_EQ(1, LargeInteger(9U).DigitCount());
    EXPECT_EQ(2, LargeInteger(10U).DigitCount());
    EXPECT_EQ(135, MaxValue().DigitCount());

    // Both ends of every bit length, and both sides of every power of ten.
    for (int bits = 1; bits <= 448; ++bits)
    {
        // The bit length alone does not settle the digit count: with 4 bits, 8 has one digit and
        // 15 has two. Testing the smallest and largest number of each length covers both outcomes.
        const Ref low = Pow(2, bits - 1);
        const Ref high = Sub(Pow(2, bits), FromU64(1));
        ASSERT_EQ(ToDecimal(low).size(), ToLarge(low).DigitCount()) << bits;
        ASSERT_EQ(ToDecimal(high).size(), ToLarge(high).DigitCount()) << bits;
    }
    for (int k = 1; k <= 134; ++k)
    {
        // 10^k has k + 1 digits and 10^k - 1 has k, so an error of one in a comparison with the
        // table shows up here.
        ASSERT_EQ(k + 1, LargeInteger::s_powersOfTen[k - 1].DigitCount()) << k;
        ASSERT_EQ(k, ToLarge(Sub(Pow(10, k), FromU64(1))).DigitCount()) << k;
    }
}

// A signed type reaches one further below zero than above it, so the limit depends on the negate
// flag. For 8 bits, 127 fits either way, 128 fits only when negated, and 129 does not fit at all.
// On overflow the result must be 0.
TEST(LargeIntegerTest, SignedAccessorsAllowTheNegatedMinimum)
{
    struct Width
    {
        int m_bits;
        std::function<long long(const LargeInteger&, bool, bool&)> m_get;
    };
    // Widening each result to long long lets one set of rows serve the four widths.
    const Width widths[] = {
        { 8, [](const LargeInteger& v, bool n, bool& o) { return v.GetInt8(n, o); } },
        { 16, [](const LargeInteger& v, bool n, bool& o) { return v.GetInt16(n, o); } },
        { 32, [](const LargeInteger& v, bool n, bool& o) { return v.GetInt32(n, o); } },
        { 64, [](const LargeInteger& v, bool n, bool& o) { return v.GetInt64(n, o); } },
    };
    for (const Width& width : widths)
    {
        const unsigned long long limit = 1ULL << (width.m_bits - 1);
        struct Row
        {
            LargeInteger m_value;
            bool m_negate;
            long long m_result;
            bool m_overflow;
        };
        // For 64 bits the limit is 2^63, which long long cannot hold as a positive number, so that
        // row names LLONG_MIN instead of negating. The 2^64 and 2^300 rows have low words of zero
        // and must still report overflow.
        const Row rows[] = {
            { LargeInteger(), false, 0, false },
            { LargeInteger(), true, 0, false },
            { LargeInteger(limit - 1), false, static_cast<long long>(limit - 1), false },
            { LargeInteger(limit - 1), true, -static_cast<long long>(limit - 1), false },
            { LargeInteger(limit), false, 0, true },
            { LargeInteger(limit), true, (width.m_bits == 64) ? LLONG_MIN : -static_cast<long long>(limit), false },
            { LargeInteger(limit + 1), true, 0, true },
            { PowerOfTwo(64), true, 0, true },
            { PowerOfTwo(300), false, 0, true },
        };
        for (const Row& row : rows)
        {
            // The flag starts as the opposite of the expected one, so the accessor has to write it
            // on success as well as on overflow.
            bool overflow = !row.m_overflow;
            EXPECT_EQ(row.m_result, width.m_get(row.m_value, row.m_negate, overflow))
                << width.m_bits << " bits, " << ToDecimal(FromLarge(row.m_value)) << " negate "
                << row.m_negate;
            EXPECT_EQ(row.m_overflow, overflow) << width.m_bits << " bits";
        }
    }
}

// Unlike the signed accessors, which give 0 on overflow, these return the value modulo 2^bits: 300
// as 8 bits is 300 - 256 = 44 with the flag set.
TEST(LargeIntegerTest, UnsignedAccessorsKeepTheLowBitsOnOverflow)
{
    typedef std::function<unsigned long long(const LargeInteger&, bool&)> Getter;
    const Getter get8 = [](const LargeInteger& v, bool& o) { return v.GetUInt8(o); };
    const Getter get16 = [](const LargeInteger& v, bool& o) { return v.GetUInt16(o); };
    const Getter get32 = [](const LargeInteger& v, bool& o) { return v.GetUInt32(o); };
    const Getter get64 = [](const LargeInteger& v, bool& o) { return v.GetUInt64(o); };
    struct Row
    {
        const char* m_name;
        // A reference to one of the named getters above, which therefore have to outlive the rows.
        const Getter& m_get;
        LargeInteger m_value;
        unsigned long long m_result;
        bool m_overflow;
    };
    const Row rows[] = {
        { "u8 300", get8, LargeInteger(300U), 44, true },
        { "u8 255", get8, LargeInteger(255U), 255, false },
        { "u8 0", get8, LargeInteger(), 0, false },
        { "u8 2^32+7", get8, LargeInteger(4294967303ULL), 7, true },
        { "u16 65536+5", get16, LargeInteger(65541U), 5, true },
        { "u16 65535", get16, LargeInteger(65535U), 65535, false },
        { "u32 2^32+9", get32, LargeInteger(4294967305ULL), 9, true },
        { "u32 max", get32, LargeInteger(4294967295U), 4294967295U, false },
        { "u64 max", get64, LargeInteger(18446744073709551615ULL), 18446744073709551615ULL, false },
        { "u64 2^64+3", get64, PowerOfTwo(64) + 3U, 3, true },
        { "u64 0", get64, LargeInteger(), 0, false },
    };
    for (const Row& row : rows)
    {
        bool overflow = !row.m_overflow;
        EXPECT_EQ(row.m_result, row.m_get(row.m_value, overflow)) << row.m_name;
        EXPECT_EQ(row.m_overflow, overflow) << row.m_name;
    }
}

// Two limits apply. Above 38 digits the flag is set, but the bytes and the precision are still
// written, as for 10^38 with its 39 digits. From 2^128 on the value does not fit 16 bytes, and
// both outputs must stay untouched.
TEST(LargeIntegerTest, SqlStructArrayFillsValueAndPrecision)
{
    struct Row
    {
        const char* m_name;
        LargeInteger m_value;
        bool m_written;
        vireo_uint8 m_precision;
        bool m_overflow;
    };
    const Row rows[] = {
        { "zero", LargeInteger(), true, 1, false },
        { "0x0102030405", LargeInteger(0x0102030405ULL), true, 10, false },
        { "10^38 - 1", ToLarge(Sub(Pow(10, 38), FromU64(1))), true, 38, false },
        { "10^38", LargeInteger::s_powersOfTen[37], true, 39, true },
        { "2^128 - 1", ToLarge(Sub(Pow(2, 128), FromU64(1))), true, 39, true },
        { "2^128", PowerOfTwo(128), false, 0, true },
    };
    for (const Row& row : rows)
    {
        vireo_uint8 bytes[16];
        // The 0xAB bytes and the precision 77 are markers: they reveal high bytes that were not
        // cleared, and they prove that nothing was written for 2^128.
        std::memset(bytes, 0xAB, sizeof(bytes));
        vireo_uint8 precision = 77;
        bool overflow = !row.m_overflow;
        row.m_value.GetAsSqlStructArr(bytes, precision, overflow);
        EXPECT_EQ(row.m_overflow, overflow) << row.m_name;
        if (row.m_written)
        {
            Ref expected = FromLarge(row.m_value);
            // Ref holds its bytes lowest first, so zeros added at the end pad the high side to the
            // full 16 bytes without changing the value.
            expected.resize(16, 0);
            EXPECT_EQ(expected, Ref(bytes, bytes + 16)) << row.m_name;
            EXPECT_EQ(row.m_precision, precision) << row.m_name;
        }
        else
        {
            EXPECT_EQ(Ref(16, 0xAB), Ref(bytes, bytes + 16)) << row.m_name;
            EXPECT_EQ(77, precision) << row.m_name;
        }
    }
}

// The size argument carries the capacity in and the number of bytes copied out, and the return
// value is true when something was cut off. With three words, capacity 10 copies 10 bytes and
// reports truncation, while 16 copies 12 and does not.
TEST(LargeIntegerTest, CopyToReportsTruncation)
{
    // In little-endian memory these words are the bytes 1 to 12 in order, so byte i of a correct
    // copy is i + 1. The expectation depends on that byte order.
    const vireo_uint32 words[3] = { 0x04030201U, 0x08070605U, 0x0C0B0A09U };
    const LargeInteger value(words, 3);
    struct Row
    {
        vireo_uint64 m_capacity;
        vireo_uint64 m_copied;
        bool m_truncated;
    };
    const Row rows[] = { { 10, 10, true }, { 16, 12, false }, { 12, 12, false }, { 0, 0, true } };
    for (const Row& row : rows)
    {
        vireo_uint32 out[4];
        std::memset(out, 0xEE, sizeof(out));
        vireo_uint64 size = row.m_capacity;
        EXPECT_EQ(row.m_truncated, value.CopyTo(out, size)) << row.m_capacity;
        EXPECT_EQ(row.m_copied, size) << row.m_capacity;
        const vireo_uint8* bytes = reinterpret_cast<const vireo_uint8*>(out);
        for (vireo_uint64 i = 0; i < 16; ++i)
        {
            // Bytes past the copied length must still be 0xEE. Capacity 10 ends inside the third
            // word, so the copy has to stop at a byte and not at a word.
            EXPECT_EQ((i < row.m_copied) ? static_cast<vireo_uint8>(i + 1) : 0xEE, bytes[i])
                << "capacity " << row.m_capacity << " byte " << i;
        }
    }

    vireo_uint64 size = 16;
    // Zero has no words to copy, so a null destination is accepted, nothing is truncated, and the
    // size drops from 16 to 0.
    EXPECT_FALSE(LargeInteger().CopyTo(nullptr, size));
    EXPECT_EQ(0U, size);
}

TEST(LargeIntegerTest, WordArrayAndValidate)
{
    EXPECT_TRUE(LargeInteger().GetWordArray().empty());
    // Zero words below the top one are part of the value and must be listed; only those above it
    // are left out.
    EXPECT_EQ((std::vector<vireo_uint32>{ 0U, 0U, 1U }), PowerOfTwo(64).GetWordArray());

    EXPECT_EQ("none", Capture([] { MaxValue().Validate(); }).m_kind);

    // A count beyond the words, as a value copied in from raw bytes can have.
    const LargeInteger broken(15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14);
    // This constructor keeps the count of 15 as given, unlike the one taking an array, which
    // throws. It leaves the words zero instead of storing the 14 arguments, so the bad count
    // remains for Validate to find.
    EXPECT_EQ(15, broken.GetWordCount());
    for (int i = 0; i < LargeInteger::WORD_ARRAY_SIZE; ++i)
    {
        EXPECT_EQ(0U, broken.GetWords()[i]);
    }
    // Validate reports the bad count as a SupportException with a key and no parameters, not as
    // the runtime_error that the array constructor throws for the same count.
    const Thrown thrown = Capture([&] { broken.Validate(); });
    EXPECT_EQ("SupportException", thrown.m_kind);
    EXPECT_EQ("InvalidNumeric", thrown.m_key);
    EXPECT_TRUE(thrown.m_params.empty());
}
