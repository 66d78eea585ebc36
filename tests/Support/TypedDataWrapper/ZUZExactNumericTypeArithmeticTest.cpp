#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LargeIntegerTestReference.h"
#include "Support/IntegerSortKeyGetter.h"
#include "Support/ZUZExactNumericType.h"

using namespace Vireo::Support;
using LargeIntegerTesting::Capture;
using LargeIntegerTesting::Thrown;

namespace
{
    ZUZExactNumericType Num(const std::string& in_text)
    {
        return ZUZExactNumericType(in_text, true);
    }

    std::vector<unsigned char> SortKey(const ZUZExactNumericType& in_value)
    {
        std::vector<unsigned char> key(ZUZExactNumericType::GetSortKeyLength() + 8, 0xA5);
        const vireo_uint32 length =
            in_value.GetSortKey(key.data(), ZUZExactNumericType::GetSortKeyLength());
        for (size_t i = ZUZExactNumericType::GetSortKeyLength(); i < key.size(); ++i)
        {
            EXPECT_EQ(0xA5, key[i]);
        }
        key.resize(length);
        return key;
    }

    std::string CharKey(const ZUZExactNumericType& in_value)
    {
        char key[ZUZExactNumericType::MAX_NUMERIC_DIGITS + 2];
        return std::string(key, in_value.ToCharKey(key));
    }

    int Sign(int in_value)
    {
        return (in_value > 0) - (in_value < 0);
    }
}

TEST(ZUZExactNumericTypeArithmeticTest, MatchesThePythonDecimalReference)
{
    struct Row
    {
        const char* m_op;
        const char* m_left;
        const char* m_right;
        const char* m_expected;
    };
    const Row rows[] = {
#include "ZUZExactNumericReferenceTable.inc"
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_left) + " " + row.m_op + " " + row.m_right);
        const ZUZExactNumericType left = Num(row.m_left);
        const std::string op = row.m_op;
        ZUZExactNumericType result;
        if ("Round" == op || "Truncate" == op)
        {
            result = left;
            const vireo_int16 scale = static_cast<vireo_int16>(std::stoi(row.m_right));
            ("Round" == op) ? result.Round(scale) : result.Truncate(scale);
            EXPECT_EQ(scale, result.GetScale());
        }
        else
        {
            const ZUZExactNumericType right = Num(row.m_right);
            result = ("+" == op) ? left + right
                     : ("-" == op) ? left - right
                     : ("*" == op) ? left * right
                     : ("/" == op) ? left / right
                                   : left % right;
        }
        EXPECT_EQ(0, result.Compare(Num(row.m_expected))) << result.ToString(true);
    }
}

TEST(ZUZExactNumericTypeArithmeticTest, AdditionAlignsWithinTheDigitLimit)
{
    const ZUZExactNumericType sum = Num("0.1") + Num("0.25");
    EXPECT_EQ("0.35", sum.ToString(true));

    const Thrown thrown = Capture([] { Num("1e130") + Num("1e-10"); });
    EXPECT_EQ("ZUZNumericArithmeticError", thrown.m_key);
    EXPECT_EQ((std::vector<std::string>{ "+" }), thrown.m_params);
    EXPECT_EQ("ZUZNumericArithmeticError", Capture([] { Num("1e130") - Num("1e-10"); }).m_key);

    const ZUZExactNumericType difference = Num("5") - Num("5");
    EXPECT_TRUE(difference.IsZero());
    EXPECT_EQ(-1, difference.GetSign());
    EXPECT_EQ("0", difference.ToString(true));

    const ZUZExactNumericType plusInt = Num("1200") + 1;
    EXPECT_EQ("1201", plusInt.ToString(true));
    EXPECT_EQ(0, plusInt.GetExponent());
    // Adding a zero never needs the other operand's alignment.
    EXPECT_EQ(0, (Num("0") + Num("1e-200")).Compare(Num("1e-200")));
}

TEST(ZUZExactNumericTypeArithmeticTest, MultiplicationAndItsOverflow)
{
    EXPECT_EQ("3.375", (Num("1.5") * Num("2.25")).ToString(true));
    EXPECT_EQ("-3.0", (Num("1.5") * -2).ToString(true));
    EXPECT_EQ("-3.0", (Num("-1.5") * 2U).ToString(true));
    EXPECT_EQ("13.5", (Num("-1.5") * static_cast<long long>(-9)).ToString(true));
    const std::string seventy(70, '9');
    const Thrown thrown = Capture([&] { Num(seventy) * Num(seventy); });
    EXPECT_EQ("ZUZNumericArithmeticError", thrown.m_key);
    EXPECT_EQ((std::vector<std::string>{ "Multiply" }), thrown.m_params);
}

TEST(ZUZExactNumericTypeArithmeticTest, DivisionKeepsAbout134Digits)
{
    const ZUZExactNumericType quarter = ZUZExactNumericType(10) / ZUZExactNumericType(4);
    char digits[200];
    const vireo_int32 length = quarter.GetMagnitude().ToString(digits, -1);
    EXPECT_EQ("25" + std::string(131, '0'), std::string(digits, static_cast<size_t>(length)));
    EXPECT_EQ(-132, quarter.GetExponent());

    const ZUZExactNumericType third = ZUZExactNumericType(1) / ZUZExactNumericType(3);
    EXPECT_EQ("0." + std::string(133, '3'), third.ToString(true));
    EXPECT_EQ(-133, third.GetExponent());

    const ZUZExactNumericType six = Num("6") / Num("6");
    EXPECT_EQ("1", six.ToString(true));
    EXPECT_EQ(-2, (Num("6e-2") / Num("6")).GetExponent());
    EXPECT_EQ("-2.5", (Num("-5") / 2ULL).ToString(true).substr(0, 4));

    const Thrown thrown = Capture([] { Num("1") / Num("0"); });
    EXPECT_EQ("InvalidArgumentParam", thrown.m_key);
    ASSERT_FALSE(thrown.m_params.empty());
    EXPECT_EQ("Divide", thrown.m_params[0]);
}

TEST(ZUZExactNumericTypeArithmeticTest, RemainderTakesTheDividendsSign)
{
    EXPECT_EQ("1.5", (Num("7.5") % Num("2")).ToString(true));
    EXPECT_EQ("-1.5", (Num("-7.5") % Num("2")).ToString(true));
    EXPECT_EQ("1.5", (Num("1.5") % Num("7")).ToString(true));
    EXPECT_TRUE((Num("5") % Num("5")).IsZero());
    const Thrown thrown = Capture([] { Num("1") % Num("0"); });
    EXPECT_EQ("InvalidArgumentParam", thrown.m_key);
    ASSERT_FALSE(thrown.m_params.empty());
    EXPECT_EQ("Modulus", thrown.m_params[0]);
}

TEST(ZUZExactNumericTypeArithmeticTest, ScaleRoundTruncateAdjust)
{
    struct Row
    {
        const char* m_text;
        vireo_int16 m_scale;
        const char* m_expected;
        bool m_truncated;
    };
    const Row setScaleRows[] = {
        { "1.005", 2, "1.00", true },
        { "1.5", 2, "1.50", false },
        { "10.05", -1, "10", true },
        { "1200", 0, "1200", false },
    };
    for (const Row& row : setScaleRows)
    {
        SCOPED_TRACE(row.m_text);
        ZUZExactNumericType value = Num(row.m_text);
        bool outOfRange = true;
        EXPECT_EQ(row.m_truncated, value.SetScale(row.m_scale, outOfRange));
        EXPECT_FALSE(outOfRange);
        EXPECT_EQ(row.m_expected, value.ToString(true));
        EXPECT_EQ(row.m_scale, value.GetScale());
    }
    ZUZExactNumericType lost = Num("12.34");
    bool outOfRange = false;
    lost.SetScale(-1, outOfRange);
    EXPECT_TRUE(outOfRange);
    const Thrown setScale = Capture([] { Num("12.34").SetScale(-1); });
    EXPECT_EQ("ZUZNumericArithmeticError", setScale.m_key);
    EXPECT_EQ((std::vector<std::string>{ "12.34", "SetScale" }), setScale.m_params);

    ZUZExactNumericType value = Num("-2.5");
    value.Round(0);
    EXPECT_EQ("-3", value.ToString(true));
    value = Num("25");
    value.Round(-1);
    EXPECT_EQ("30", value.ToString(true));
    value = Num("-2.9");
    value.Truncate(0);
    EXPECT_EQ("-2", value.ToString(true));

    value = Num("123.456");
    bool truncated = false;
    value.Adjust(5, 2, &truncated);
    EXPECT_EQ("123.45", value.ToString(true));
    EXPECT_TRUE(truncated);
    const Thrown adjust = Capture([] { Num("123.456").Adjust(4, 2, nullptr); });
    EXPECT_EQ("ZUZNumericOutOfRangeError", adjust.m_key);
    EXPECT_EQ((std::vector<std::string>{ "123.46", "Adjust" }).size(), adjust.m_params.size());
    EXPECT_EQ("Adjust", adjust.m_params.back());
    value = Num("123.456");
    EXPECT_EQ("ZUZNumericOutOfRangeError", Capture([&] { value.Adjust(1, 2, nullptr); }).m_key);
    EXPECT_EQ("123.456", value.ToString(true));

    value = Num("1.5");
    value.MultiplyByTenToThePowerOf(3);
    EXPECT_EQ("1500", value.ToString(true));
    EXPECT_EQ(2, value.GetExponent());
    const Thrown power = Capture([] { Num("1e-200").MultiplyByTenToThePowerOf(0); });
    EXPECT_EQ((std::vector<std::string>{ "MultiplyByTenToThePowerOf" }), power.m_params);
}

TEST(ZUZExactNumericTypeArithmeticTest, CompareNormalisesRepresentations)
{
    EXPECT_EQ(0, Num("1.50").Compare(Num("1.5")));
    EXPECT_EQ(0, Num("-0").Compare(Num("0.00")));
    EXPECT_EQ(1, Num("-1").Compare(Num("-2")));
    EXPECT_EQ(1, Num("1e200").Compare(Num("1")));
    EXPECT_EQ(-1, Num("1").Compare(Num("1e200")));
    EXPECT_EQ(-1, Num("-1e200").Compare(Num("-1")));
    EXPECT_EQ(-1, Num("0").Compare(Num("1e-300")));
    EXPECT_TRUE(Num("1200") == 1200);
    EXPECT_TRUE(Num("-0.5") < 0);
}

TEST(ZUZExactNumericTypeArithmeticTest, CharKeyAndHash)
{
    struct Row
    {
        const char* m_text;
        const char* m_key;
    };
    const Row rows[] = { { "12.50", "12.5" }, { "-0.5", "-.5" }, { "7e3", "7000" },
                         { "0.050", ".05" },  { "-3.0", "-3" },  { "0.000", "0" },
                         { "1e200", "X" },    { "1e-200", "X" } };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        EXPECT_EQ(row.m_key, CharKey(Num(row.m_text)));
    }
    EXPECT_EQ(Num("12.50").Hash(7), Num("12.5").Hash(7));
    EXPECT_NE(Num("12.5").Hash(7), Num("12.5").Hash(8));
    EXPECT_NE(Num("12.5").Hash(7), Num("-12.5").Hash(7));
}

TEST(ZUZExactNumericTypeArithmeticTest, SortKeyBytes)
{
    EXPECT_EQ((std::vector<unsigned char>{ 0x01, 0, 0, 0, 0, 0 }), SortKey(Num("-0.00")));
    EXPECT_EQ((std::vector<unsigned char>{ 0x01, 0x80, 0x00, 0x00, 0x01, 0x26, 0x00 }),
              SortKey(Num("1.50")));
    const char* const ordered[] = { "-10", "-1", "-0.5", "0", "0.001", "1", "1.5", "10" };
    for (size_t i = 1; i < sizeof(ordered) / sizeof(ordered[0]); ++i)
    {
        SCOPED_TRACE(ordered[i]);
        EXPECT_TRUE(SortKey(Num(ordered[i - 1])) < SortKey(Num(ordered[i])));
    }
    for (const char* text : ordered)
    {
        SCOPED_TRACE(text);
        const std::vector<unsigned char> key = SortKey(Num(text));
        const ZUZExactNumericType rebuilt(key.data(), static_cast<vireo_uint32>(key.size()), false);
        EXPECT_EQ(0, rebuilt.Compare(Num(text)));
    }
    const Thrown small = Capture([] {
        unsigned char key[20];
        Num("1").GetSortKey(key, sizeof(key));
    });
    EXPECT_NE("none", small.m_kind);
}

// Random decimal texts: the text round-trips, key order is value order, keys
// rebuild the value, and equal values share their char key and hash.
TEST(ZUZExactNumericTypeArithmeticTest, PropertiesOverRandomTexts)
{
    std::mt19937 random(20);
    auto randomText = [&]() {
        std::string text;
        if (random() % 2)
        {
            text += (random() % 2) ? "-" : "+";
        }
        const int digits = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < digits; ++i)
        {
            text += static_cast<char>('0' + ((random() % 3) ? random() % 10 : 0));
        }
        if (random() % 2)
        {
            text.insert(text.size() - random() % digits, ".");
        }
        if (0 == random() % 3)
        {
            text += "e" + std::to_string(static_cast<int>(random() % 81) - 40);
        }
        return text;
    };
    std::vector<ZUZExactNumericType> values;
    for (int i = 0; i < 400; ++i)
    {
        const std::string text = randomText();
        SCOPED_TRACE(text);
        const ZUZExactNumericType value(text, true);
        EXPECT_EQ(0, Num(value.ToString(true)).Compare(value));
        EXPECT_EQ(0, Num(value.ToString(false)).Compare(value));
        const std::vector<unsigned char> key = SortKey(value);
        const ZUZExactNumericType rebuilt(key.data(), static_cast<vireo_uint32>(key.size()), false);
        EXPECT_EQ(0, rebuilt.Compare(value));
        EXPECT_EQ(CharKey(value), CharKey(rebuilt));
        EXPECT_EQ(value.Hash(3), rebuilt.Hash(3));
        values.push_back(value);
    }
    for (size_t i = 0; i + 1 < values.size(); ++i)
    {
        const ZUZExactNumericType& a = values[i];
        const ZUZExactNumericType& b = values[i + 1];
        const std::vector<unsigned char> ka = SortKey(a);
        const std::vector<unsigned char> kb = SortKey(b);
        const int byteOrder = (ka < kb) ? -1 : ((kb < ka) ? 1 : 0);
        EXPECT_EQ(Sign(a.Compare(b)), byteOrder) << a.ToString(true) << " vs " << b.ToString(true);
    }
}

TEST(IntegerSortKeyGetterTest, ByteOrderIsValueOrderAndReadsBack)
{
    const vireo_int32 signed32[] = { INT32_MIN, -70000, -1, 0, 1, 70000, INT32_MAX };
    std::vector<std::vector<unsigned char>> keys;
    for (vireo_int32 value : signed32)
    {
        std::vector<unsigned char> key(4);
        IntegerSortKeyGetter::GetSortKeyFromVireoInt32(value, key.data(), 4);
        vireo_int32 back = 0;
        IntegerSortKeyGetter::GetVireoInt32FromSortKey(back, key.data(), 4);
        EXPECT_EQ(value, back);
        keys.push_back(key);
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    unsigned char key[4];
    IntegerSortKeyGetter::GetSortKeyFromVireoInt32(1, key, 4);
    EXPECT_EQ(0, std::memcmp(key, "\x80\x00\x00\x01", 4));

    const vireo_int16 signed16[] = { INT16_MIN, -1, 0, 1, INT16_MAX };
    keys.clear();
    for (vireo_int16 value : signed16)
    {
        std::vector<unsigned char> k(2);
        IntegerSortKeyGetter::GetSortKeyFromVireoInt16(value, k.data(), 2);
        vireo_int16 back = 0;
        IntegerSortKeyGetter::GetVireoInt16FromSortKey(back, k.data(), 2);
        EXPECT_EQ(value, back);
        keys.push_back(k);
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));

    vireo_uint32 u32 = 0;
    IntegerSortKeyGetter::GetSortKeyFromVireoUInt32(0x01020304U, key, 4);
    EXPECT_EQ(0, std::memcmp(key, "\x01\x02\x03\x04", 4));
    IntegerSortKeyGetter::GetVireoUInt32FromSortKey(u32, key, 4);
    EXPECT_EQ(0x01020304U, u32);
    vireo_uint16 u16 = 0;
    IntegerSortKeyGetter::GetSortKeyFromVireoUInt16(0xABCD, key, 2);
    IntegerSortKeyGetter::GetVireoUInt16FromSortKey(u16, key, 2);
    EXPECT_EQ(0xABCD, u16);
    vireo_uint8 u8 = 0;
    IntegerSortKeyGetter::GetSortKeyFromVireoUInt8(0xEE, key, 1);
    IntegerSortKeyGetter::GetVireoUInt8FromSortKey(u8, key, 1);
    EXPECT_EQ(0xEE, u8);
}
