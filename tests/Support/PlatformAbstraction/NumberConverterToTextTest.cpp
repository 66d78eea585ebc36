// Numbers to text: integer buffer forms, digit counts, NaN tests and the
// floating writer's texts through every public form.

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "NumberConverterTestHelpers.h"
#include "Support/NumberConverter.h"

using namespace Vireo::Support;
using NumberConverterTest::Capture;
using NumberConverterTest::DecimalOf;
using NumberConverterTest::Raised;

namespace
{
const char FILL = '#';

void ExpectNumToStrFailed(const Raised& in_raised)
{
    EXPECT_EQ("invalid", in_raised.m_kind);
    EXPECT_EQ("NumToStrConvFailed", in_raised.m_key);
    EXPECT_TRUE(in_raised.m_params.empty());
    EXPECT_EQ(SUPPORT_ERROR, in_raised.m_component);
    EXPECT_EQ(DIAG_GENERAL_ERROR, in_raised.m_state);
}

// ---- Integer buffer forms ----

// One fit check: the text right-aligned against the end (before the NUL
// when asked), the returned pointer on its first character and every byte
// before it untouched.
template <typename T>
char* WriteThrough(bool in_named, T in_value, vireo_uint32 in_length, char* io_buffer,
                   bool in_nullTerminate);

template <typename T>
void ExpectFits(bool in_named, T in_value, vireo_uint32 in_length, bool in_nullTerminate,
                const std::string& in_text)
{
    SCOPED_TRACE(in_text + " in " + std::to_string(in_length) +
                 (in_nullTerminate ? " with NUL" : " without NUL") +
                 (in_named ? ", named form" : ", template form"));
    char buffer[32];
    memset(buffer, FILL, sizeof(buffer));
    const char* first = WriteThrough(in_named, in_value, in_length, buffer, in_nullTerminate);

    const vireo_uint32 end = in_nullTerminate ? in_length - 1 : in_length;
    ASSERT_EQ(buffer + end - in_text.size(), first);
    EXPECT_EQ(in_text, std::string(first, in_text.size()));
    const char* const start = buffer;
    EXPECT_EQ(std::string(first - start, FILL), std::string(start, first));
    EXPECT_EQ(in_nullTerminate ? '\0' : FILL, buffer[end]);
    EXPECT_EQ(FILL, buffer[in_length]);
}

// The named buffer form of each type (always with the NUL).
char* NamedBufferForm(vireo_int8 in_value, vireo_uint32 in_length, char* io_buffer)
{
    return NumberConverter::ConvertInt8ToString(in_value, in_length, io_buffer);
}
char* NamedBufferForm(vireo_int16 in_value, vireo_uint32 in_length, char* io_buffer)
{
    return NumberConverter::ConvertInt16ToString(in_value, in_length, io_buffer);
}
char* NamedBufferForm(vireo_int32 in_value, vireo_uint32 in_length, char* io_buffer)
{
    return NumberConverter::ConvertInt32ToString(in_value, in_length, io_buffer);
}
char* NamedBufferForm(vireo_int64 in_value, vireo_uint32 in_length, char* io_buffer)
{
    return NumberConverter::ConvertInt64ToString(in_value, in_length, io_buffer);
}
char* NamedBufferForm(vireo_uint8 in_value, vireo_uint32 in_length, char* io_buffer)
{
    return NumberConverter::ConvertUInt8ToString(in_value, in_length, io_buffer);
}
char* NamedBufferForm(vireo_uint16 in_value, vireo_uint32 in_length, char* io_buffer)
{
    return NumberConverter::ConvertUInt16ToString(in_value, in_length, io_buffer);
}
char* NamedBufferForm(vireo_uint32 in_value, vireo_uint32 in_length, char* io_buffer)
{
    return NumberConverter::ConvertUInt32ToString(in_value, in_length, io_buffer);
}
char* NamedBufferForm(vireo_uint64 in_value, vireo_uint32 in_length, char* io_buffer)
{
    return NumberConverter::ConvertUInt64ToString(in_value, in_length, io_buffer);
}

template <typename T>
char* WriteThrough(bool in_named, T in_value, vireo_uint32 in_length, char* io_buffer,
                   bool in_nullTerminate)
{
    if (in_named)
    {
        return NamedBufferForm(in_value, in_length, io_buffer);
    }
    return NumberConverter::Int_And_Float_Impl<T>::ConvertToString(in_value, in_length, io_buffer,
                                                                   in_nullTerminate);
}

template <typename T>
class IntegerBufferTest : public ::testing::Test
{
};

typedef ::testing::Types<vireo_int8, vireo_int16, vireo_int32, vireo_int64, vireo_uint8,
                         vireo_uint16, vireo_uint32, vireo_uint64>
    IntegerTypes;
TYPED_TEST_SUITE(IntegerBufferTest, IntegerTypes);

// Exact fit and one byte short, with and without the NUL, for the limits
// and a few small values of every type.
TYPED_TEST(IntegerBufferTest, ExactFitAndOneByteShort)
{
    typedef TypeParam T;
    const T values[] = {std::numeric_limits<T>::max(), std::numeric_limits<T>::min(), T(0), T(7),
                        T(std::is_signed<T>::value ? -5 : 99)};
    for (const T value : values)
    {
        const std::string text = DecimalOf(value);
        const vireo_uint32 length = static_cast<vireo_uint32>(text.size());
        // The named forms always write the NUL; the template form either way.
        for (const bool named : {true, false})
        {
            for (const bool nul : {true, false})
            {
                if (named && !nul)
                {
                    continue;
                }
                const vireo_uint32 fit = nul ? length + 1 : length;
                ExpectFits(named, value, fit, nul, text);

                char buffer[32];
                const Raised raised =
                    Capture([&] { WriteThrough(named, value, fit - 1, buffer, nul); });
                // The signed minimum of the 32-bit and 64-bit writers names
                // its own text; every other shortage is the plain writer
                // error.
                const bool writerMinimum = std::is_signed<T>::value &&
                                           (value == std::numeric_limits<T>::min()) &&
                                           (sizeof(T) >= 4);
                SCOPED_TRACE(text + (named ? " named" : " template") +
                             (nul ? " with NUL" : " without NUL"));
                if (writerMinimum)
                {
                    EXPECT_EQ("invalid", raised.m_kind);
                    EXPECT_EQ("StrToNumConvFailed", raised.m_key);
                    ASSERT_EQ(1u, raised.m_params.size());
                    EXPECT_EQ(text, raised.m_params[0]);
                }
                else
                {
                    ExpectNumToStrFailed(raised);
                }
            }
        }
    }
}

TYPED_TEST(IntegerBufferTest, ZeroLengthAndNullBuffer)
{
    char buffer[4];
    ExpectNumToStrFailed(Capture(
        [&]
        { NumberConverter::Int_And_Float_Impl<TypeParam>::ConvertToString(1, 0, buffer, false); }));
    const Raised raised = Capture(
        []
        { NumberConverter::Int_And_Float_Impl<TypeParam>::ConvertToString(1, 4, nullptr, true); });
    EXPECT_EQ("assert", raised.m_kind);
    EXPECT_NE(std::string::npos, raised.m_what.find("io_buffer")) << raised.m_what;
}

TEST(NumberConverterIntegerBuffer, NamedFormsPlaceTextAndNul)
{
    char buffer[10];
    memset(buffer, FILL, sizeof(buffer));
    char* first = NumberConverter::ConvertInt32ToString(123, 10, buffer);
    EXPECT_EQ(buffer + 6, first);
    EXPECT_EQ(0, memcmp(buffer, "######123", 10));

    EXPECT_STREQ("0", NumberConverter::ConvertUInt64ToString(0, 2, buffer));

    // A one-byte buffer holds only the NUL, even for 0; without the NUL it
    // takes one digit.
    ExpectNumToStrFailed(Capture([&] { NumberConverter::ConvertUInt16ToString(0, 1, buffer); }));
    ExpectNumToStrFailed(Capture([&] { NumberConverter::ConvertInt64ToString(0, 1, buffer); }));
    char one = FILL;
    EXPECT_EQ(&one,
              NumberConverter::Int_And_Float_Impl<vireo_int32>::ConvertToString(9, 1, &one, false));
    EXPECT_EQ('9', one);
}

TEST(NumberConverterIntegerString, StringAndWideFormsOfLimits)
{
    typedef std::numeric_limits<vireo_signed_native> SN;
    typedef std::numeric_limits<vireo_unsigned_native> UN;
    const struct
    {
        std::string m_text;
        std::string m_expected;
    } rows[] = {
        {NumberConverter::ConvertInt8ToString(-128), "-128"},
        {NumberConverter::ConvertInt16ToString(-32768), "-32768"},
        {NumberConverter::ConvertInt32ToString(std::numeric_limits<vireo_int32>::min()),
         "-2147483648"},
        {NumberConverter::ConvertInt64ToString(std::numeric_limits<vireo_int64>::min()),
         "-9223372036854775808"},
        {NumberConverter::ConvertInt64ToString(100), "100"},
        {NumberConverter::ConvertUInt8ToString(255), "255"},
        {NumberConverter::ConvertUInt16ToString(0), "0"},
        {NumberConverter::ConvertUInt32ToString(4294967295U), "4294967295"},
        {NumberConverter::ConvertUInt64ToString(18446744073709551615ULL), "18446744073709551615"},
        {NumberConverter::ConvertIntNativeToString(SN::min()), std::to_string(SN::min())},
        {NumberConverter::ConvertIntNativeToString(SN::max()), std::to_string(SN::max())},
        {NumberConverter::ConvertUIntNativeToString(UN::max()), std::to_string(UN::max())},
        {NumberConverter::ConvertInt32ToWString(-7).GetAsUTF8(), "-7"},
        {NumberConverter::ConvertUInt64ToWString(18446744073709551615ULL).GetAsUTF8(),
         "18446744073709551615"},
        {NumberConverter::ConvertIntNativeToWString(SN::min()).GetAsUTF8(),
         std::to_string(SN::min())},
        {NumberConverter::ConvertUIntNativeToWString(UN::max()).GetAsUTF8(),
         std::to_string(UN::max())},
        {NumberConverter::Int_And_Float_Impl<vireo_int16>::ConvertToString(-32768), "-32768"},
        {NumberConverter::Int_And_Float_Impl<vireo_uint8>::ConvertToWString(200).GetAsUTF8(),
         "200"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.m_expected, row.m_text);
    }
}

// ---- Digit count: every power of ten and its predecessor ----

TEST(NumberConverterDigits, PowersOfTenAndNeighbours)
{
    typedef NumberConverter::Integer_Only_Impl<vireo_uint64> U64;
    typedef NumberConverter::Integer_Only_Impl<vireo_int64> I64;
    vireo_uint64 power = 1; // 10^(k-1), the smallest number of k digits
    for (int k = 1; k <= 20; ++k)
    {
        EXPECT_EQ(k, U64::GetNumberOfDigits(power)) << power;
        if (k > 1)
        {
            EXPECT_EQ(k - 1, U64::GetNumberOfDigits(power - 1)) << power - 1;
        }
        if (k <= 19)
        {
            EXPECT_EQ(k, I64::GetNumberOfDigits(-static_cast<vireo_int64>(power))) << power;
        }
        if (k < 20)
        {
            power *= 10;
        }
    }
    EXPECT_EQ(1, NumberConverter::Integer_Only_Impl<vireo_int32>::GetNumberOfDigits(0));
    EXPECT_EQ(2, NumberConverter::Integer_Only_Impl<vireo_int32>::GetNumberOfDigits(-10));
    EXPECT_EQ(3, NumberConverter::Integer_Only_Impl<vireo_int8>::GetNumberOfDigits(-128));
    EXPECT_EQ(10, NumberConverter::Integer_Only_Impl<vireo_uint32>::GetNumberOfDigits(4294967295U));
    EXPECT_EQ(19, NumberConverter::Integer_Only_Impl<vireo_int64>::GetNumberOfDigits(
                      std::numeric_limits<vireo_int64>::min()));
    EXPECT_EQ(20, NumberConverter::Integer_Only_Impl<vireo_uint64>::GetNumberOfDigits(
                      std::numeric_limits<vireo_uint64>::max()));
}

// The 32-bit tree and the unsigned 64-bit writer at every digit-count
// boundary, against the standard library's text.
TEST(NumberConverterDigits, ThirtyTwoBitTreeAndUnsignedWriterAtEveryBoundary)
{
    typedef NumberConverter::Integer_Only_Impl<vireo_uint32> U32;
    std::vector<vireo_uint64> values = { 0, 7, 9, 10, 99, 100, 999, 1000, 99999, 100000,
                                         4294967295ULL, 4294967296ULL,
                                         std::numeric_limits<vireo_uint64>::max() };
    for (vireo_uint64 power = 10; power <= 1000000000000000000ULL; power *= 10)
    {
        values.push_back(power - 1);
        values.push_back(power);
        values.push_back(power + 1);
    }
    for (vireo_uint64 value : values)
    {
        SCOPED_TRACE(value);
        const std::string expected = std::to_string(value);
        if (value <= 4294967295ULL)
        {
            EXPECT_EQ(expected.size(), U32::GetNumberOfDigits(static_cast<vireo_uint32>(value)));
        }
        EXPECT_EQ(expected, NumberConverter::ConvertUInt64ToString(value));
        EXPECT_EQ(expected, NumberConverter::ConvertUInt64ToWString(value).GetAsUTF8());
    }
}

// ---- NaN tests ----

template <typename F, typename B>
F FromBits(B in_bits)
{
    F value;
    static_assert(sizeof(F) == sizeof(B), "same width");
    memcpy(&value, &in_bits, sizeof(value));
    return value;
}

TEST(NumberConverterIsNan, BitPatternsWithoutFloatingPointException)
{
    const struct
    {
        vireo_uint64 m_bits;
        bool m_isNan;
    } doubles[] = {
        {0x7FF8000000000000ULL, true},  {0x7FF0000000000001ULL, true},  // quiet, signalling
        {0xFFFFFFFFFFFFFFFFULL, true},  {0x7FF0000000000000ULL, false}, // -NaN, +inf
        {0xFFF0000000000000ULL, false}, {0x7FEFFFFFFFFFFFFFULL, false}, // -inf, max
        {0x0000000000000001ULL, false}, {0x8000000000000000ULL, false}, // subnormal, -0
    };
    const struct
    {
        vireo_uint32 m_bits;
        bool m_isNan;
    } floats[] = {
        {0x7FC00000U, true},  {0x7F800001U, true},  {0xFF800001U, true},
        {0x7F800000U, false}, {0xFF800000U, false}, {0x7F7FFFFFU, false},
    };

    feclearexcept(FE_ALL_EXCEPT);
    for (const auto& row : doubles)
    {
        EXPECT_EQ(row.m_isNan, NumberConverter::IsNan(FromBits<double>(row.m_bits)))
            << std::hex << row.m_bits;
    }
    for (const auto& row : floats)
    {
        EXPECT_EQ(row.m_isNan, NumberConverter::IsNan(FromBits<float>(row.m_bits)))
            << std::hex << row.m_bits;
    }
    EXPECT_EQ(0, fetestexcept(FE_INVALID));
}

// ---- The floating writer ----

struct DoubleText
{
    double m_value;
    const char* m_text;
};

const DoubleText DOUBLE_GOLDEN[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {-1.0, "-1"},
    {0.1, "0.1"},
    {123.456, "123.456"},
    {0.30000000000000004, "0.30000000000000004"},
    {1.0 / 3, "0.33333333333333332"},
    {0.9999999999999999, "0.99999999999999984"},
    {1234567890.123, "1234567890.1229999"},
    {1e-17, "0.00000000000000001"},
    {5e-18, "5.0000000000000004e-018"},
    {2147483647.0, "2147483647"},
    {2147483648.0, "2147483648"},
    {1e16, "10000000000000000"},
    {1e17, "1e+017"},
    {1e300, "1.0000000000000001e+300"},
    {-1.5e-300, "-1.5000000000000001e-300"},
    {0.5, "0.5"},
    {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    {std::numeric_limits<double>::infinity(), "INFINITY"},
    {-std::numeric_limits<double>::infinity(), "-INFINITY"},
};

struct FloatText
{
    float m_value;
    const char* m_text;
};

const FloatText FLOAT_GOLDEN[] = {
    {0.1f, "0.100000001"},
    {1.5f, "1.5"},
    {3.14159265f, "3.14159274"},
    {123456.7f, "123456.703"},
    {1e-5f, "0.00001"},
    {1234567890.0f, "1234567936"},
    {1e-9f, "9.99999972e-010"},
    {3e9f, "3e+009"},
    {-0.0f, "0"},
    {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    {std::numeric_limits<float>::infinity(), "INFINITY"},
    {-std::numeric_limits<float>::infinity(), "-INFINITY"},
};

TEST(NumberConverterFloatingWriter, DoubleGoldenTextsThroughEveryForm)
{
    typedef NumberConverter::Int_And_Float_Impl<double> Face;
    for (const DoubleText& row : DOUBLE_GOLDEN)
    {
        SCOPED_TRACE(row.m_text);
        const std::string expected = row.m_text;
        char buffer[40];
        memset(buffer, FILL, sizeof(buffer));
        EXPECT_EQ(expected.size(),
                  NumberConverter::ConvertDouble64ToCharArray(row.m_value, buffer, 25));
        EXPECT_EQ(expected, buffer);
        memset(buffer, FILL, sizeof(buffer));
        EXPECT_EQ(expected.size(),
                  NumberConverter::ConvertDouble64ToCharArray(row.m_value, buffer));
        EXPECT_EQ(expected, buffer);
        EXPECT_EQ(expected, NumberConverter::ConvertDouble64ToString(row.m_value));
        EXPECT_EQ(expected, NumberConverter::ConvertDouble64ToWString(row.m_value).GetAsUTF8());
        EXPECT_EQ(expected, Face::ConvertToString(row.m_value));
        EXPECT_EQ(expected, Face::ConvertToWString(row.m_value).GetAsUTF8());
        memset(buffer, FILL, sizeof(buffer));
        EXPECT_EQ(buffer, Face::ConvertToString(row.m_value, 25, buffer, false));
        EXPECT_EQ(expected, buffer);
    }
}

TEST(NumberConverterFloatingWriter, FloatGoldenTextsThroughEveryForm)
{
    typedef NumberConverter::Int_And_Float_Impl<float> Face;
    for (const FloatText& row : FLOAT_GOLDEN)
    {
        SCOPED_TRACE(row.m_text);
        const std::string expected = row.m_text;
        char buffer[40];
        memset(buffer, FILL, sizeof(buffer));
        EXPECT_EQ(expected.size(),
                  NumberConverter::ConvertDouble32ToCharArray(row.m_value, buffer, 25));
        EXPECT_EQ(expected, buffer);
        memset(buffer, FILL, sizeof(buffer));
        EXPECT_EQ(expected.size(),
                  NumberConverter::ConvertDouble32ToCharArray(row.m_value, buffer));
        EXPECT_EQ(expected, buffer);
        EXPECT_EQ(expected, NumberConverter::ConvertDouble32ToString(row.m_value));
        EXPECT_EQ(expected, NumberConverter::ConvertDouble32ToWString(row.m_value).GetAsUTF8());
        EXPECT_EQ(expected, Face::ConvertToString(row.m_value));
        EXPECT_EQ(expected, Face::ConvertToWString(row.m_value).GetAsUTF8());
        memset(buffer, FILL, sizeof(buffer));
        EXPECT_EQ(buffer, Face::ConvertToString(row.m_value, 25, buffer, false));
        EXPECT_EQ(expected, buffer);
    }
}

// The converter layers' precisions: 15 for double, 7 for float.
TEST(NumberConverterFloatingWriter, ChosenPrecision)
{
    const struct
    {
        double m_value;
        vireo_uint16 m_precision;
        const char* m_text;
    } doubles[] = {
        {0.1, 15, "0.1"},
        {1e20, 15, "1e+020"},
        {1.0 / 3, 15, "0.333333333333333"},
        {1e-15, 15, "0.000000000000001"},
        {5e-16, 15, "5e-016"},
        {-1234567890.123, 15, "-1234567890.123"},
        {std::numeric_limits<double>::infinity(), 15, "INFINITY"},
    };
    for (const auto& row : doubles)
    {
        char buffer[25];
        const vireo_size_t length = NumberConverter::ConvertDouble64ToCharArrayWithPrecision(
            row.m_value, row.m_precision, buffer, sizeof(buffer));
        EXPECT_EQ(std::string(row.m_text), std::string(buffer, length));
        EXPECT_EQ(length, strlen(buffer));
    }

    const struct
    {
        float m_value;
        const char* m_text;
    } floats[] = {{0.1f, "0.1"}, {1.0f / 3, "0.3333333"}, {3e9f, "3e+009"}, {1e-9f, "1e-009"}};
    for (const auto& row : floats)
    {
        char buffer[25];
        const vireo_size_t length =
            NumberConverter::ConvertDouble32ToCharArrayWithPrecision(row.m_value, 7, buffer, 25);
        EXPECT_EQ(std::string(row.m_text), std::string(buffer, length));
    }
}

// The shortest writer: golden layouts, then for a spread of values an
// independent check, the C library's own "%.*g" at rising precision, that
// the text reads back as the value with no more digits than needed.
namespace
{
    // The writer's text; its length and a sentinel after the buffer checked.
    template <typename T>
    std::string Shortest(T in_value)
    {
        char buffer[NumberConverter::FLOAT_TEXT_BUFFER_LENGTH + 1];
        memset(buffer, FILL, sizeof(buffer));
        const vireo_size_t length = std::is_same<T, float>::value
                                        ? NumberConverter::ConvertDouble32ToShortestCharArray(
                                              static_cast<float>(in_value), buffer)
                                        : NumberConverter::ConvertDouble64ToShortestCharArray(
                                              static_cast<double>(in_value), buffer);
        EXPECT_EQ(FILL, buffer[NumberConverter::FLOAT_TEXT_BUFFER_LENGTH]);
        EXPECT_EQ(length, strlen(buffer));
        return std::string(buffer, length);
    }

    // Significant digits of a decimal text, leading zeros and the exponent
    // not counted.
    int SignificantDigits(const std::string& in_text)
    {
        const std::string mantissa = in_text.substr(0, in_text.find('e'));
        std::string digits;
        for (char c : mantissa)
        {
            if (('0' <= c) && (c <= '9') && !(digits.empty() && ('0' == c)))
            {
                digits += c;
            }
        }
        while ((1 < digits.size()) && ('0' == digits.back()))
        {
            digits.pop_back();
        }
        return static_cast<int>(digits.size());
    }

    template <typename T>
    T ReadBack(const char* in_text)
    {
        return std::is_same<T, float>::value ? static_cast<T>(strtof(in_text, nullptr))
                                              : static_cast<T>(strtod(in_text, nullptr));
    }

    // The fewest "%.*g" digits that read back as the value.
    template <typename T>
    int FewestDigits(T in_value)
    {
        for (int precision = 1;; ++precision)
        {
            char text[64];
            snprintf(text, sizeof(text), "%.*g", precision, static_cast<double>(in_value));
            if (ReadBack<T>(text) == in_value)
            {
                return precision;
            }
        }
    }

    template <typename T, typename Bits>
    void CheckShortestRoundTrips(Bits in_seed)
    {
        std::mt19937_64 random(in_seed);
        for (int i = 0; i < 5000; ++i)
        {
            const Bits bits = static_cast<Bits>(random());
            T value;
            memcpy(&value, &bits, sizeof(value));
            if (!std::isfinite(value) || (0 == value))
            {
                continue;
            }
            const std::string text = Shortest(value);
            SCOPED_TRACE(text);
            ASSERT_EQ(value, ReadBack<T>(text.c_str()));
            ASSERT_EQ(FewestDigits(value), SignificantDigits(text));
        }
    }
}

TEST(NumberConverterShortestWriter, GoldenTexts)
{
    const struct
    {
        double m_value;
        const char* m_text;
    } doubles[] = {
        {3.141592653589793, "3.141592653589793"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {123456789.12345678, "123456789.12345678"},
        {0.1, "0.1"},
        {100.0, "100"},
        {1e6, "1000000"},
        {1e16, "10000000000000000"},
        {1e17, "1e+017"},
        {123456789012345678.0, "1.2345678901234568e+017"},
        {1e-5, "0.00001"},
        {-1.2345678901234568e-5, "-0.000012345678901234568"},
        {1.5e-6, "1.5e-006"},
        {1e100, "1e+100"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-std::numeric_limits<double>::min(), "-2.2250738585072014e-308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "INFINITY"},
        {-std::numeric_limits<double>::infinity(), "-INFINITY"},
    };
    for (const auto& row : doubles)
    {
        EXPECT_EQ(row.m_text, Shortest(row.m_value));
    }

    const struct
    {
        float m_value;
        const char* m_text;
    } floats[] = {
        {3.1415927f, "3.1415927"},
        {0.1f, "0.1"},
        {1.0f / 3, "0.33333334"},
        {16777216.0f, "16777216"},
        {123456789.0f, "123456790"},
        {1e9f, "1e+009"},
        {std::numeric_limits<float>::max(), "3.4028235e+038"},
        {-std::numeric_limits<float>::min(), "-1.1754944e-038"},
        {std::numeric_limits<float>::denorm_min(), "1e-045"},
        {-1.2345678e-5f, "-0.000012345678"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::infinity(), "INFINITY"},
    };
    for (const auto& row : floats)
    {
        EXPECT_EQ(row.m_text, Shortest(row.m_value));
    }
}

TEST(NumberConverterShortestWriter, ReadsBackWithTheFewestDigits)
{
    CheckShortestRoundTrips<double, vireo_uint64>(20240229);
    CheckShortestRoundTrips<float, vireo_uint32>(20240229);
}

TEST(NumberConverterFloatingWriter, RefusedBuffers)
{
    char buffer[25];
    ExpectNumToStrFailed(
        Capture([&] { NumberConverter::ConvertDouble64ToCharArray(0.0, buffer, 24); }));
    ExpectNumToStrFailed(
        Capture([&] { NumberConverter::ConvertDouble32ToCharArray(1.0f, buffer, 0); }));
    ExpectNumToStrFailed(Capture(
        [&]
        { NumberConverter::Int_And_Float_Impl<double>::ConvertToString(1.0, 24, buffer, false); }));

    Raised raised = Capture([] { NumberConverter::ConvertDouble64ToCharArray(1.0, nullptr, 25); });
    EXPECT_EQ("assert", raised.m_kind);
    EXPECT_NE(std::string::npos, raised.m_what.find("out_buffer")) << raised.m_what;

    raised = Capture(
        [&]
        { NumberConverter::Int_And_Float_Impl<float>::ConvertToString(1.0f, 25, buffer, true); });
    EXPECT_EQ("assert", raised.m_kind);
    EXPECT_NE(std::string::npos, raised.m_what.find("!in_nullTerminate")) << raised.m_what;
}
} // namespace
