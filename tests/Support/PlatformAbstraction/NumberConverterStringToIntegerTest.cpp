// Text to integers: the checked parsers in their four forms, the unchecked
// parsers and the by-type entries.

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "NumberConverterTestHelpers.h"
#include "Support/NumberConverter.h"
#include "vireotrace.h"

using namespace Vireo::Support;
using NumberConverterTest::Capture;
using NumberConverterTest::DecimalOf;
using NumberConverterTest::Raised;

namespace
{
// The expected outcome of one parse: a value, or an exception kind with its
// key and the one parameter.
struct Outcome
{
    bool m_throws;
    std::string m_value; // decimal text of the result when it does not throw
    std::string m_kind;
    std::string m_key;
    std::string m_param;
};

Outcome Value(const std::string& in_decimal)
{
    return Outcome{false, in_decimal, "", "", ""};
}

Outcome Invalid(const std::string& in_param)
{
    return Outcome{true, "", "invalid", "StrToNumConvFailed", in_param};
}

Outcome Range(const char* in_key, const std::string& in_param)
{
    return Outcome{true, "", "range", in_key, in_param};
}

Outcome Overflow(const std::string& in_param)
{
    return Range("StrToNumConvFailedOverflow", in_param);
}

Outcome Underflow(const std::string& in_param)
{
    return Range("StrToNumConvFailedUnderflow", in_param);
}

Outcome Unsigned(const std::string& in_param)
{
    return Range("StrToNumConvFailedUnsigned", in_param);
}

template <typename F>
void ExpectOutcome(const Outcome& in_expected, F in_call, const std::string& in_what)
{
    SCOPED_TRACE(in_what);
    std::string value;
    const Raised raised = Capture([&] { value = DecimalOf(in_call()); });
    if (!in_expected.m_throws)
    {
        EXPECT_EQ("", raised.m_kind) << raised.m_key << " " << raised.m_what;
        EXPECT_EQ(in_expected.m_value, value);
        return;
    }
    EXPECT_EQ(in_expected.m_kind, raised.m_kind) << raised.m_what;
    EXPECT_EQ(in_expected.m_key, raised.m_key);
    ASSERT_EQ(1u, raised.m_params.size());
    EXPECT_EQ(in_expected.m_param, raised.m_params[0]);
    EXPECT_EQ(SUPPORT_ERROR, raised.m_component);
    EXPECT_EQ(DIAG_GENERAL_ERROR, raised.m_state);
}

// The four named forms of one suffix.
#define PARSER_FORMS(Suffix, Type)                                                                 \
    struct Suffix##Forms                                                                           \
    {                                                                                              \
        typedef Type T;                                                                            \
        static const char* Name()                                                                  \
        {                                                                                          \
            return #Suffix;                                                                        \
        }                                                                                          \
        static T Nul(const char* in_text, bool in_strict)                                          \
        {                                                                                          \
            return NumberConverter::ConvertStringTo##Suffix(in_text, in_strict);                   \
        }                                                                                          \
        static T Std(const std::string& in_text, bool in_strict)                                   \
        {                                                                                          \
            return NumberConverter::ConvertStringTo##Suffix(in_text, in_strict);                   \
        }                                                                                          \
        static T Counted(const char* in_text, vireo_uint32 in_length, bool in_strict)              \
        {                                                                                          \
            return NumberConverter::ConvertStringTo##Suffix(in_text, in_length, in_strict);        \
        }                                                                                          \
        static T Wide(const vireo_wstring& in_text, bool in_strict)                                \
        {                                                                                          \
            return NumberConverter::ConvertWStringTo##Suffix(in_text, in_strict);                  \
        }                                                                                          \
    };

PARSER_FORMS(Int8, vireo_int8)
PARSER_FORMS(Int16, vireo_int16)
PARSER_FORMS(Int32, vireo_int32)
PARSER_FORMS(Int64, vireo_int64)
PARSER_FORMS(UInt8, vireo_uint8)
PARSER_FORMS(UInt16, vireo_uint16)
PARSER_FORMS(UInt32, vireo_uint32)
PARSER_FORMS(UInt64, vireo_uint64)
PARSER_FORMS(IntNative, vireo_signed_native)
PARSER_FORMS(UIntNative, vireo_unsigned_native)

// Runs one non-empty text through the four forms in one mode.
template <typename Forms>
void ExpectAllForms(const std::string& in_text, bool in_strict, const Outcome& in_expected)
{
    const std::string what =
        std::string(Forms::Name()) + " \"" + in_text + "\"" + (in_strict ? " strict" : " lenient");
    ExpectOutcome(
        in_expected, [&] { return Forms::Nul(in_text.c_str(), in_strict); },
        what + " NUL-terminated");
    ExpectOutcome(
        in_expected, [&] { return Forms::Std(in_text, in_strict); }, what + " string");
    ExpectOutcome(
        in_expected,
        [&] {
            return Forms::Counted(in_text.data(), static_cast<vireo_uint32>(in_text.size()),
                                  in_strict);
        },
        what + " counted");
    ExpectOutcome(
        in_expected, [&] { return Forms::Wide(vireo_wstring(in_text), in_strict); },
        what + " wide");
}

// Adds one to the decimal magnitude in in_digits.
std::string Increment(std::string in_digits)
{
    for (size_t i = in_digits.size(); i-- > 0;)
    {
        if ('9' != in_digits[i])
        {
            ++in_digits[i];
            return in_digits;
        }
        in_digits[i] = '0';
    }
    return "1" + in_digits;
}

// Each type's limits written out, with and without leading zeros and a
// plus sign, and one beyond each limit.
struct GeneratedRow
{
    std::string m_text;
    Outcome m_outcome;
};

template <typename T>
std::vector<GeneratedRow> LimitRows()
{
    const std::string max = DecimalOf(std::numeric_limits<T>::max());
    const std::string min = DecimalOf(std::numeric_limits<T>::min());
    const std::string aboveMax = Increment(max);
    const std::string nines(static_cast<size_t>(std::numeric_limits<T>::digits10), '9');
    std::vector<GeneratedRow> rows = {
        {max, Value(max)},
        {"+" + max, Value(max)},
        {"0000000000000000000000" + max, Value(max)},
        {min, Value(min)},
        {aboveMax, Overflow(aboveMax)},
        {"+" + aboveMax, Overflow("+" + aboveMax)},
        {"0000000000000000000000" + aboveMax, Overflow("0000000000000000000000" + aboveMax)},
        {max + "0", Overflow(max + "0")},
        // The most digits that are always in range, and one more.
        {nines, Value(nines)},
        {nines + "9", Overflow(nines + "9")},
    };
    if (std::is_signed<T>::value)
    {
        rows.push_back({"-" + nines, Value("-" + nines)});
        const std::string belowMin = "-" + Increment(min.substr(1));
        rows.push_back({belowMin, Underflow(belowMin)});
        rows.push_back({"-0000000000000000000000" + min.substr(1), Value(min)});
        rows.push_back({min + "0", Underflow(min + "0")});
    }
    else
    {
        rows.push_back({"-1", Unsigned("-1")});
        rows.push_back({"-0", Unsigned("-0")});
        rows.push_back({"-", Unsigned("-")});
    }
    return rows;
}

template <typename Forms>
class IntegerLimitsTest : public ::testing::Test
{
};

typedef ::testing::Types<Int8Forms, Int16Forms, Int32Forms, Int64Forms, UInt8Forms, UInt16Forms,
                         UInt32Forms, UInt64Forms, IntNativeForms, UIntNativeForms>
    AllSuffixes;
TYPED_TEST_SUITE(IntegerLimitsTest, AllSuffixes);

TYPED_TEST(IntegerLimitsTest, LimitsAndOneBeyondThroughEveryForm)
{
    for (const GeneratedRow& row : LimitRows<typename TypeParam::T>())
    {
        ExpectAllForms<TypeParam>(row.m_text, true, row.m_outcome);
        ExpectAllForms<TypeParam>(row.m_text, false, row.m_outcome);
    }
}

// The unchecked parser shares the range rules: same rows, same outcome.
TYPED_TEST(IntegerLimitsTest, LimitsThroughTheUncheckedParser)
{
    typedef typename TypeParam::T T;
    typedef NumberConverter::Integer_Only_Impl<T> Unsafe;
    for (const GeneratedRow& row : LimitRows<T>())
    {
        const std::string& text = row.m_text;
        ExpectOutcome(
            row.m_outcome, [&] { return Unsafe::ConvertStringToIntegerTypeUnsafe(text.c_str()); },
            text + " unchecked NUL-terminated");
        ExpectOutcome(
            row.m_outcome,
            [&]
            {
                return Unsafe::ConvertStringToIntegerTypeUnsafe(
                    text.data(), static_cast<vireo_uint32>(text.size()));
            },
            text + " unchecked counted");
        ExpectOutcome(
            row.m_outcome, [&] { return Unsafe::ConvertStringToIntegerTypeUnsafe(text); },
            text + " unchecked string");
        ExpectOutcome(
            row.m_outcome,
            [&] { return Unsafe::ConvertWStringToIntegerTypeUnsafe(vireo_wstring(text)); },
            text + " unchecked wide");
    }
}

// A text and what it reads to strict and lenient.
struct EdgeRow
{
    std::string m_text;
    Outcome m_strict;
    Outcome m_lenient;
};

template <typename Forms>
void ExpectEdgeRows(const std::vector<EdgeRow>& in_rows)
{
    for (const EdgeRow& row : in_rows)
    {
        ExpectAllForms<Forms>(row.m_text, true, row.m_strict);
        ExpectAllForms<Forms>(row.m_text, false, row.m_lenient);
    }
}

TEST(NumberConverterStringToInt32, EdgeCases)
{
    ExpectEdgeRows<Int32Forms>({
        {"+", Invalid("+"), Value("0")},
        {"-", Invalid("-"), Value("0")},
        {"  12  ", Invalid("  12  "), Value("0")},
        {" 12", Invalid(" 12"), Value("0")},
        {"12  ", Invalid("12  "), Value("12")},
        {"1.9", Invalid("1.9"), Value("1")},
        {"1e3", Invalid("1e3"), Value("1")},
        {"0x10", Invalid("0x10"), Value("0")},
        {"-0", Value("0"), Value("0")},
        {"+42", Value("42"), Value("42")},
        {"+-1", Invalid("+-1"), Value("0")},
        {"-+1", Invalid("-+1"), Value("0")},
        {"--1", Invalid("--1"), Value("0")},
        {"007", Value("7"), Value("7")},
        {"-000000000000000000001", Value("-1"), Value("-1")},
        {"12abc", Invalid("12abc"), Value("12")},
        {"-12abc", Invalid("-12abc"), Value("-12")},
        {"-12x", Invalid("-12x"), Value("-12")},
        // A later non-digit is reported before the range when strict.
        {"999999999999x", Invalid("999999999999x"), Overflow("999999999999x")},
        {"-999999999999x", Invalid("-999999999999x"), Underflow("-999999999999x")},
        {"99999999999999999999999", Overflow("99999999999999999999999"),
         Overflow("99999999999999999999999")},
        // Whole blocks of eight digits and what stops them: the bytes
        // beside the digits, in and after a block.
        {"12345678", Value("12345678"), Value("12345678")},
        {"-2147483648", Value("-2147483648"), Value("-2147483648")},
        {"1234/678", Invalid("1234/678"), Value("1234")},
        {"1234:678", Invalid("1234:678"), Value("1234")},
        {"12345678:", Invalid("12345678:"), Value("12345678")},
        {"1234567 ", Invalid("1234567 "), Value("1234567")},
        {"-1234567/", Invalid("-1234567/"), Value("-1234567")},
        {"2147483648", Overflow("2147483648"), Overflow("2147483648")},
        {"-2147483649", Underflow("-2147483649"), Underflow("-2147483649")},
        {"2147483650", Overflow("2147483650"), Overflow("2147483650")},
        {"-2147483650", Underflow("-2147483650"), Underflow("-2147483650")},
    });
}

// Two and more blocks of eight digits, and a stop in the second.
TEST(NumberConverterStringToInt64, BlocksOfDigits)
{
    ExpectEdgeRows<Int64Forms>({
        {"1234567890123456", Value("1234567890123456"), Value("1234567890123456")},
        {"-1234567890123456789", Value("-1234567890123456789"), Value("-1234567890123456789")},
        {"12345678901234:6", Invalid("12345678901234:6"), Value("12345678901234")},
        {"-1234567812345678", Value("-1234567812345678"), Value("-1234567812345678")},
        {"1234567812345678:", Invalid("1234567812345678:"), Value("1234567812345678")},
        {"12345678/2345678", Invalid("12345678/2345678"), Value("12345678")},
        {"9999999999999999999", Overflow("9999999999999999999"), Overflow("9999999999999999999")},
    });
}

// Non-ASCII digits are no digits. (The strict error's parameter is built
// from the UTF-8 bytes, which needs the application encoding set; that
// belongs to a process of its own.)
TEST(NumberConverterStringToInt32, FullWidthDigitsAreNoDigits)
{
    ExpectOutcome(
        Value("0"),
        []
        { return NumberConverter::ConvertWStringToInt32(vireo_wstring(L"\uFF11\uFF12"), false); },
        "full-width");
}

TEST(NumberConverterStringToInt32, EmptyText)
{
    for (const bool strict : {true, false})
    {
        const Outcome nulForm = strict ? Invalid("") : Value("0");
        ExpectOutcome(
            nulForm, [&] { return NumberConverter::ConvertStringToInt32("", strict); }, "NUL");
        ExpectOutcome(
            nulForm, [&] { return NumberConverter::ConvertStringToInt32(std::string(), strict); },
            "string");
        ExpectOutcome(
            nulForm,
            [&] { return NumberConverter::ConvertWStringToInt32(vireo_wstring(), strict); },
            "null wide");
        ExpectOutcome(
            nulForm,
            [&] { return NumberConverter::ConvertWStringToInt32(vireo_wstring(""), strict); },
            "empty wide");
        // The counted form refuses a count of 0 in both modes.
        ExpectOutcome(
            Invalid("Cannot convert an empty string to an integer"),
            [&] { return NumberConverter::ConvertStringToInt32("12", 0, strict); }, "counted");
    }
}

// The std::string form reads up to the first NUL; the counted form reads
// every byte.
TEST(NumberConverterStringToInt32, EmbeddedNul)
{
    const std::string text("12\0x", 4);
    for (const bool strict : {true, false})
    {
        ExpectOutcome(
            Value("12"), [&] { return NumberConverter::ConvertStringToInt32(text, strict); },
            "string");
        ExpectOutcome(
            Value("12"), [&] { return NumberConverter::ConvertStringToUInt64(text, strict); },
            "string u64");
    }
    ExpectOutcome(
        Invalid(text), [&] { return NumberConverter::ConvertStringToInt32(text.data(), 4, true); },
        "counted strict");
    ExpectOutcome(
        Value("12"), [&] { return NumberConverter::ConvertStringToInt32(text.data(), 4, false); },
        "counted lenient");
    ExpectOutcome(
        Value("12"), [&] { return NumberConverter::ConvertStringToInt32("123", 2, true); },
        "counted prefix");
}

TEST(NumberConverterStringToInteger, NullText)
{
    const Raised raised = Capture(
        [] { NumberConverter::ConvertStringToInt32(static_cast<const char*>(nullptr), false); });
    EXPECT_EQ("assert", raised.m_kind);
    EXPECT_NE(std::string::npos, raised.m_what.find("in_strValue")) << raised.m_what;

    const Raised counted =
        Capture([] { NumberConverter::ConvertStringToUInt8(nullptr, 3, false); });
    EXPECT_EQ("assert", counted.m_kind);
    EXPECT_NE(std::string::npos, counted.m_what.find("in_strValue")) << counted.m_what;
}

TEST(NumberConverterStringToInteger, UncheckedParser)
{
    typedef NumberConverter::Integer_Only_Impl<vireo_int32> I32;
    typedef NumberConverter::Integer_Only_Impl<vireo_uint16> U16;
    typedef NumberConverter::Integer_Only_Impl<vireo_int8> I8;
    ExpectOutcome(
        Value("169"), [] { return I32::ConvertStringToIntegerTypeUnsafe("12a"); }, "12a");
    ExpectOutcome(
        Value("0"), [] { return I32::ConvertStringToIntegerTypeUnsafe(""); }, "empty");
    ExpectOutcome(
        Value("0"), [] { return I32::ConvertStringToIntegerTypeUnsafe("x", 0); }, "count 0");
    ExpectOutcome(
        Value("0"), [] { return I32::ConvertStringToIntegerTypeUnsafe(std::string()); },
        "empty string");
    ExpectOutcome(
        Value("0"), [] { return I32::ConvertStringToIntegerTypeUnsafe("+"); }, "+");
    ExpectOutcome(
        Value("0"), [] { return I32::ConvertStringToIntegerTypeUnsafe("-"); }, "-");
    ExpectOutcome(
        Unsigned("-5"), [] { return U16::ConvertStringToIntegerTypeUnsafe("-5"); }, "-5");
    ExpectOutcome(
        Value("42"),
        [] { return U16::ConvertStringToIntegerTypeUnsafe("000000000000000000000042"); },
        "leading zeros");
    ExpectOutcome(
        Value("12"), [] { return I32::ConvertStringToIntegerTypeUnsafe("123", 2); }, "count 2");
    ExpectOutcome(
        Overflow("+128"), [] { return I8::ConvertStringToIntegerTypeUnsafe("+128"); }, "+128");
    // The error names the whole text, although the range broke early.
    ExpectOutcome(
        Underflow("-99999999999"),
        [] { return I8::ConvertStringToIntegerTypeUnsafe("-99999999999"); }, "early");
}

TEST(NumberConverterStringToInteger, ByTypeEntries)
{
    typedef NumberConverter::Int_And_Float_Impl<vireo_int32> I32;
    typedef NumberConverter::Int_And_Float_Impl<vireo_uint8> U8;
    ExpectOutcome(
        Invalid("12x"), [] { return I32::ConvertStringToType("12x", true); }, "NUL strict");
    ExpectOutcome(
        Value("12"), [] { return I32::ConvertStringToType("12x", false); }, "NUL lenient");
    ExpectOutcome(
        Value("12"), [] { return I32::ConvertStringToType("12x", 3, false); }, "counted");
    ExpectOutcome(
        Value("12"), [] { return I32::ConvertWStringToType(vireo_wstring("12x"), false); },
        "wide lenient");
    ExpectOutcome(
        Invalid("12x"), [] { return I32::ConvertWStringToType(vireo_wstring("12x"), true); },
        "wide strict");
    ExpectOutcome(
        Unsigned("-0"), [] { return U8::ConvertStringToType(std::string("-0"), false); },
        "unsigned");

    // The std::string form reads counted text: an embedded NUL is a
    // non-digit, and an empty string is refused in both modes.
    const std::string embedded("12\0x", 4);
    ExpectOutcome(
        Invalid(embedded), [&] { return I32::ConvertStringToType(embedded, true); }, "NUL strict");
    ExpectOutcome(
        Value("12"), [&] { return I32::ConvertStringToType(embedded, false); }, "NUL lenient");
    for (const bool strict : {true, false})
    {
        ExpectOutcome(
            Invalid("Cannot convert an empty string to an integer"),
            [&] { return I32::ConvertStringToType(std::string(), strict); }, "empty");
        ExpectOutcome(
            Invalid("Cannot convert an empty string to an integer"),
            [&] { return I32::ConvertWStringToType(vireo_wstring(), strict); }, "null wide");
    }
}

// With the process trace on, a parse error is traced under the parser's own
// name before it is thrown. The child process keeps the trace switch to
// itself.
TEST(NumberConverterStringToIntegerDeathTest, ThrowIsTracedUnderTheParserName)
{
    EXPECT_DEATH(
        {
            Vireo::vireo_trace_mode = 1;
            try
            {
                NumberConverter::ConvertStringToUInt32("-1", false);
            }
            catch (const NumberConversionOutOfRangeException&)
            {
                fputs("caught\n", stderr);
            }
            abort();
        },
        "StringToInteger:[0-9]+\tThrowing: NumberConversionOutOfRangeException.*caught");
}
} // namespace
