// Text to float and double: numbers, malformed text, the special words,
// range results, the single rounding of float, the failure flag, and the
// usual decimal text read in one pass exactly as the full reading reads it.

#include <cfenv>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <locale.h>

#include <gtest/gtest.h>

#include "NumberConverterTestHelpers.h"
#include "Support/NumberConverter.h"
#include "Support/vireo_strtod.h"
#include "vireotrace.h"

using namespace Vireo::Support;
using NumberConverterTest::Capture;
using NumberConverterTest::Raised;

namespace
{
const double INF = std::numeric_limits<double>::infinity();
const double QNAN = std::numeric_limits<double>::quiet_NaN();

// Bit-exact comparison, so that -0 and the NaN's sign count.
::testing::AssertionResult SameBits(double in_expected, double in_actual)
{
    if (std::isnan(in_expected) && std::isnan(in_actual) &&
        (std::signbit(in_expected) == std::signbit(in_actual)))
    {
        return ::testing::AssertionSuccess();
    }
    vireo_uint64 e;
    vireo_uint64 a;
    memcpy(&e, &in_expected, sizeof(e));
    memcpy(&a, &in_actual, sizeof(a));
    if (e == a)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected " << in_expected << ", got " << in_actual;
}

struct Row
{
    std::string m_text;
    bool m_malformed;
    double m_value; // the double result when not malformed
};

// One text through every double entry in both modes: a number must come
// back with the failure flag false; malformed text must throw when strict
// and give 0.0 with the flag set when lenient.
void ExpectDouble(const Row& in_row)
{
    SCOPED_TRACE("\"" + in_row.m_text + "\"");
    typedef NumberConverter::Int_And_Float_Impl<double> Face;
    const std::string& text = in_row.m_text;
    const vireo_uint32 length = static_cast<vireo_uint32>(text.size());

    bool failed = !in_row.m_malformed;
    const double lenient = NumberConverter::Float_only_Impl<double>::ConvertStringToFloatingPoint(
        text.data(), length, false, &failed);
    EXPECT_EQ(in_row.m_malformed, failed);
    EXPECT_TRUE(SameBits(in_row.m_malformed ? 0.0 : in_row.m_value, lenient));

    if (in_row.m_malformed)
    {
        const Raised raised = Capture(
            [&]
            {
                NumberConverter::Float_only_Impl<double>::ConvertStringToFloatingPoint(
                    text.data(), length, true);
            });
        EXPECT_EQ("invalid", raised.m_kind);
        EXPECT_EQ("StrToNumConvFailed", raised.m_key);
        ASSERT_EQ(1u, raised.m_params.size());
        EXPECT_EQ(text, raised.m_params[0]);
        EXPECT_EQ(SUPPORT_ERROR, raised.m_component);
        EXPECT_EQ(DIAG_GENERAL_ERROR, raised.m_state);

        EXPECT_EQ("invalid", Capture([&] { Face::ConvertStringToType(text, true); }).m_kind);
        EXPECT_EQ("invalid",
                  Capture([&] { Face::ConvertStringToType(text.data(), length, true); }).m_kind);
        EXPECT_EQ(
            "invalid",
            Capture([&] { NumberConverter::ConvertWStringToDouble(vireo_wstring(text), true); })
                .m_kind);
        EXPECT_TRUE(SameBits(0.0, Face::ConvertStringToType(text, false)));
        return;
    }

    EXPECT_TRUE(SameBits(in_row.m_value, Face::ConvertStringToType(text, true)));
    EXPECT_TRUE(SameBits(in_row.m_value, Face::ConvertStringToType(text.c_str(), true)));
    EXPECT_TRUE(SameBits(in_row.m_value, Face::ConvertStringToType(text.data(), length, true)));
    EXPECT_TRUE(SameBits(in_row.m_value, Face::ConvertWStringToType(vireo_wstring(text), true)));
    EXPECT_TRUE(SameBits(in_row.m_value,
                         NumberConverter::ConvertWStringToDouble(vireo_wstring(text), true)));
    // A float is the double result rounded once more.
    EXPECT_TRUE(SameBits(static_cast<float>(in_row.m_value),
                         NumberConverter::ConvertWStringToSingle(vireo_wstring(text), true)));
}

TEST(NumberConverterStringToDouble, NumbersMalformedSpecialsAndRange)
{
    const Row rows[] = {
        // Numbers.
        {"1.5", false, 1.5},
        {"  1.5", false, 1.5},
        {"\t\n1.5", false, 1.5},
        {"+1.5", false, 1.5},
        {".5", false, 0.5},
        {"5.", false, 5.0},
        {"1e5", false, 1e5},
        {"1E+05", false, 1e5},
        {"-0", false, -0.0},
        {"-2.5e-3", false, -2.5e-3},
        {"00012", false, 12.0},
        // Malformed: the whole text must be the number.
        {"1.5 ", true, 0},
        {"1e", true, 0},
        {"1,5", true, 0},
        {"0x10", true, 0},
        {"++1", true, 0},
        {"+-1", true, 0},
        {"+", true, 0},
        {"", true, 0},
        {"   ", true, 0},
        {"abc", true, 0},
        {"1.5abc", true, 0},
        {std::string("1.5\0", 4), true, 0},
        {"infinityx", true, 0},
        {"infinit y", true, 0},
        {"in", true, 0},
        {"-in", true, 0},
        {"nan ", true, 0},
        // The special words, any case; every start of INFINITY from three
        // characters.
        {"inf", false, INF},
        {"INF", false, INF},
        {"Infin", false, INF},
        {"infin", false, INF},
        {"infinity", false, INF},
        {"Infinity", false, INF},
        {"-inf", false, -INF},
        {"-Infinity", false, -INF},
        {"-INFINI", false, -INF},
        {"nan", false, QNAN},
        {"NAN", false, QNAN},
        {"NaN", false, QNAN},
        // The same words through the general path.
        {"+inf", false, INF},
        {" inf", false, INF},
        {"nan(1)", false, QNAN},
        {"-nan", false, -QNAN},
        {std::string("infinity\0", 9), false, INF}, // a NUL ends the word comparison
        // Out of range is no error.
        {"1e400", false, INF},
        {"-1e400", false, -INF},
        {"-1e-400", false, -0.0},
        {"1e-400", false, 0.0},
    };
    for (const Row& row : rows)
    {
        ExpectDouble(row);
    }
}

TEST(NumberConverterStringToDouble, FloatIsTheDoubleRoundedOnce)
{
    const struct
    {
        const char* m_text;
        float m_value;
    } rows[] = {
        {"1e39", std::numeric_limits<float>::infinity()},
        {"-1e39", -std::numeric_limits<float>::infinity()},
        {"1e-46", 0.0f},
        {"-1e-46", -0.0f},
        {"0.1", 0.1f},
        // Just above the halfway point between 1 and the next float: read
        // directly it would round up, but the double result is exactly
        // halfway and then rounds to even.
        {"1.0000000596046447763", 1.0f},
        {"inf", std::numeric_limits<float>::infinity()},
    };
    for (const auto& row : rows)
    {
        bool failed = true;
        const float value = NumberConverter::Float_only_Impl<float>::ConvertStringToFloatingPoint(
            row.m_text, static_cast<vireo_uint32>(strlen(row.m_text)), true, &failed);
        EXPECT_TRUE(SameBits(row.m_value, value)) << row.m_text;
        EXPECT_FALSE(failed) << row.m_text;
        EXPECT_TRUE(SameBits(
            row.m_value,
            NumberConverter::Int_And_Float_Impl<float>::ConvertStringToType(row.m_text, true)))
            << row.m_text;
    }

    float nanBits = NumberConverter::Int_And_Float_Impl<float>::ConvertStringToType("NaN", true);
    vireo_uint32 bits;
    memcpy(&bits, &nanBits, sizeof(bits));
    EXPECT_EQ(0x7FC00000U, bits);
    const double doubleNan =
        NumberConverter::Int_And_Float_Impl<double>::ConvertStringToType("nan", true);
    vireo_uint64 doubleBits;
    memcpy(&doubleBits, &doubleNan, sizeof(doubleBits));
    EXPECT_EQ(0x7FF8000000000000ULL, doubleBits);
}

// The full reading alone, as the oracle of every text.
double FullReading(const std::string& in_text)
{
    const char* parsedEnd = nullptr;
    const double value = vireo_strtod(in_text.data(), in_text.data() + in_text.size(), &parsedEnd);
    EXPECT_EQ(in_text.data() + in_text.size(), parsedEnd) << in_text;
    return value;
}

// Beside it, where the rounding is to nearest, the C library's reading.
void ExpectAsTheFullReading(const std::vector<std::string>& in_texts)
{
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    ASSERT_NE(static_cast<locale_t>(0), c);
    const bool nearest = (FE_TONEAREST == std::fegetround());
    for (const std::string& text : in_texts)
    {
        if (nearest)
        {
            EXPECT_TRUE(SameBits(strtod_l(text.c_str(), nullptr, c), FullReading(text))) << text;
        }
        const double value = NumberConverter::Float_only_Impl<double>::ConvertStringToFloatingPoint(
            text.data(), static_cast<vireo_uint32>(text.size()), true);
        EXPECT_TRUE(SameBits(FullReading(text), value)) << text;
        const float single = NumberConverter::Float_only_Impl<float>::ConvertStringToFloatingPoint(
            text.data(), static_cast<vireo_uint32>(text.size()), true);
        EXPECT_EQ(static_cast<float>(FullReading(text)), single) << text;
    }
    freelocale(c);
}

TEST(NumberConverterStringToDouble, TheUsualDecimalTextGivesWhatTheFullReadingGives)
{
    // Ties and near-ties of the last bit, the edges of 2^53 and of 19
    // digits, zeros, and the forms the one-pass reading leaves to the full
    // one.
    const std::vector<std::string> edges = {
        "0", "-0", "0.0", "-0.000", "1", "-1", "0.1", "0.2", "0.3", "2.675", "1.005", "0.000000000000001",
        "123456789012345", "12345678901234.5", "999999999999999", "-999999999999999", "9007199254740992",
        "9007199254740993", "900719925474099.3", "-90071.99254740993", "-99999.66666666667", "1234567890123456",
        "0.1234567890123456", "0.0000000000000000001", "0.00000000000000000001", "000000000000000001",
        "9999999999999999999", "99999999999999999999", "4503599627370497.5", "00012.50", "1e5", "+1.5", ".5",
        "5.", "1.5e-3", "17976931348623157",
        // Above 2^53, up to 19 digits: ties of the last bit to even, up and
        // down, at spacings 1, 2 and 4, and 17 to 20 significant digits.
        "9007199254740995", "-9007199254740997", "4503599627370496.5", "-4503599627370497.5",
        "18014398509481990", "18014398509481994", "1801439850948199.4", "0.9007199254740993",
        "12345678901234567", "123456789012345678", "1234567890123456789", "12345678901234567890",
        "1.2345678901234567", "-12.345678901234567", "123456.7890123456789", "1234567.890123456789",
        "0.999999999999999999", "-0.9999999999999999999", "9223372036854775807", "9223372036854775808",
        "18446744073709551615", "-18446744073709551616", "4611686018427387904", "-0.00000000000000000000",
        "-0.0000000000000000001", "9999999999999999.999", "-1234567890.123456789", "123456789012345678.9"};
    ExpectAsTheFullReading(edges);
    EXPECT_TRUE(SameBits(-0.0, NumberConverter::Float_only_Impl<double>::ConvertStringToFloatingPoint("-0", 2, true)));

    // Random texts of 1 to 20 digits with the point anywhere.
    std::mt19937_64 random(20251231);
    std::vector<std::string> texts;
    for (int i = 0; i < 20000; ++i)
    {
        const int count = 1 + static_cast<int>(random() % 20);
        std::string digits;
        for (int d = 0; d < count; ++d)
        {
            digits += static_cast<char>('0' + random() % 10);
        }
        const int point = static_cast<int>(random() % static_cast<unsigned>(count));
        std::string text = (0 == random() % 3) ? "-" : "";
        text += digits.substr(0, static_cast<size_t>(count - point));
        if (0 != point)
        {
            text += "." + digits.substr(static_cast<size_t>(count - point));
        }
        texts.push_back(text);
    }
    ExpectAsTheFullReading(texts);

    // Under another rounding the one-pass quotient would round otherwise.
    const int rounding = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO})
    {
        SCOPED_TRACE(mode);
        ASSERT_EQ(0, std::fesetround(mode));
        ExpectAsTheFullReading({"0.1", "0.3", "2.675", "-1.005", "123456.789"});
    }
    std::fesetround(rounding);
}

TEST(NumberConverterStringToDouble, TheShortestTextOfADoubleReadsBackAsThatDouble)
{
    // The texts the service writes: the shortest round trip, in fixed
    // notation and in general, of doubles from 10^-7 to 10^17, whose
    // digits mostly exceed 2^53. The double itself is the oracle, beside
    // the C library's reading of the same text.
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    ASSERT_NE(static_cast<locale_t>(0), c);
    std::mt19937_64 random(20261231);
    for (int i = 0; i < 100000; ++i)
    {
        const double fraction = static_cast<double>(random() >> 11) / 9007199254740992.0;
        const double magnitude = std::ldexp(1.0 + fraction, static_cast<int>(random() % 80) - 24);
        const double value = (0 == random() % 2) ? -magnitude : magnitude;
        char text[64];
        const std::to_chars_result written =
            std::to_chars(text, text + sizeof(text), value, (0 == i % 4) ? std::chars_format::general
                                                                            : std::chars_format::fixed);
        ASSERT_EQ(std::errc(), written.ec);
        const vireo_uint32 length = static_cast<vireo_uint32>(written.ptr - text);
        const std::string shown(text, length);
        ASSERT_TRUE(SameBits(value, NumberConverter::Float_only_Impl<double>::ConvertStringToFloatingPoint(
                                        text, length, true)))
            << shown;
        ASSERT_TRUE(SameBits(strtod_l(shown.c_str(), nullptr, c), value)) << shown;
    }
    freelocale(c);
}

TEST(NumberConverterStringToDouble, WideAndNullText)
{
    EXPECT_EQ(1.5, NumberConverter::ConvertWStringToDouble(vireo_wstring(L"1.5"), true));
    EXPECT_EQ(0.0, NumberConverter::ConvertWStringToDouble(vireo_wstring(), false));
    const Raised nullWide =
        Capture([] { NumberConverter::ConvertWStringToSingle(vireo_wstring(), true); });
    EXPECT_EQ("invalid", nullWide.m_kind);
    ASSERT_EQ(1u, nullWide.m_params.size());
    EXPECT_EQ("", nullWide.m_params[0]);

    for (const auto& call :
         {+[] {
              NumberConverter::Float_only_Impl<double>::ConvertStringToFloatingPoint(nullptr, 3,
                                                                                     false);
          },
          +[]
          {
              NumberConverter::Int_And_Float_Impl<float>::ConvertStringToType(
                  static_cast<const char*>(nullptr), false);
          },
          +[]
          { NumberConverter::Int_And_Float_Impl<double>::ConvertStringToType(nullptr, 2, true); }})
    {
        const Raised raised = Capture(call);
        EXPECT_EQ("assert", raised.m_kind);
        EXPECT_NE(std::string::npos, raised.m_what.find("in_source")) << raised.m_what;
    }
}

// The failure trace names the text, also when the caller asked for 0.0.
TEST(NumberConverterStringToDoubleDeathTest, MalformedTextIsTraced)
{
    EXPECT_DEATH(
        {
            Vireo::vireo_trace_mode = 1;
            bool failed = false;
            NumberConverter::Float_only_Impl<double>::ConvertStringToFloatingPoint("abc", 3, false,
                                                                                   &failed);
            fputs(failed ? "flagged\n" : "unflagged\n", stderr);
            abort();
        },
        "Failed to convert \"abc\".*flagged");
}
} // namespace
