/*
 * Checks nine interval value classes and the ConvertSlices helper: reading and writing text, sort
 * keys, hashes, ordering and field checks. Text rows go through CheckTextRows, which reads every
 * row twice, once leniently for the stored fields and once throwing for the message key and
 * parameter. The typed tests run one body for each class, using FieldsOf and Raw to reach fields
 * that differ in name and number. Capture turns a thrown exception into a Thrown record, so an
 * expected failure is compared like any other value. Random cases use fixed seeds.
 */
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <murmurhash.h>

#include "LargeIntegerTestReference.h"
#include "Support/ConvertSlices.h"
#include "ZUZIntervalTestSupport.h"

using namespace Vireo::Support;
using namespace IntervalTesting;
using LargeIntegerTesting::Capture;
using LargeIntegerTesting::Thrown;

namespace
{
// A text that cannot be split, or that exceeds a precision, leaves X in every field. A text that
// only fails the range check keeps what was parsed: "3 24:60" stores {3, 24, 60} and is still
// invalid.
const std::uint32_t X = 0xFFFFFFFFU; // a field of the invalid marker

// Selects the Set overload a row goes through. For classes with a fraction it also decides the
// stored value: ".5" stays 5 in the plain form but becomes 500 with fractional precision 3.
enum Form
{
    PLAIN,    // Set(text, length, throwOnError): precision 9 for whole fields
    PRECISION // the form with the row's leading (and fractional) precision
};

// One input with the expected result of both reads. The tables fill it by position, so the order
// of the members must match the order of the values in every row.
struct TextRow
{
    // A std::string rather than a char pointer, because some rows contain a zero byte that must
    // count towards the length.
    std::string m_text;
    Form m_form;
    // Both precisions are ignored for PLAIN rows, and ReadWhole ignores the fractional one as
    // well; the numbers there only fill the position.
    std::uint32_t m_leading;
    std::uint32_t m_fractional;
    // Lenient read: the fields and sign stored, and IsValid.
    Fields m_fields;
    // The sign is kept even when the text is refused: "-" alone gives the marker with a negative
    // flag, while "-0 00" is valid and loses its sign.
    bool m_isNegative;
    bool m_isValid;
    // Throwing read: the message key and its one parameter ("" for none).
    std::string m_key;
    // For a format or range error this is the text after the one sign the reader took, so "-1 02x"
    // reports "1 02x", and it ends at the first zero byte. For a precision error it is the
    // precision that was exceeded.
    std::string m_param;
};

// Reader for classes without a fraction. It passes data() and size(), so the length alone ends the
// text and an embedded zero byte reaches the parser.
template <typename T>
void ReadWhole(T& io_value, const TextRow& in_row, bool in_throw)
{
    if (PLAIN == in_row.m_form)
    {
        io_value.Set(in_row.m_text.data(), static_cast<vireo_uint32>(in_row.m_text.size()),
                     in_throw);
    }
    else
    {
        io_value.Set(in_row.m_text.data(), static_cast<vireo_uint32>(in_row.m_text.size()),
                     in_row.m_leading, in_throw);
    }
}

// Reader for classes with a fraction; it differs from ReadWhole only in the precision form, which
// takes the leading and the fractional precision.
template <typename T>
void ReadSeconds(T& io_value, const TextRow& in_row, bool in_throw)
{
    if (PLAIN == in_row.m_form)
    {
        io_value.Set(in_row.m_text.data(), static_cast<vireo_uint32>(in_row.m_text.size()),
                     in_throw);
    }
    else
    {
        io_value.Set(in_row.m_text.data(), static_cast<vireo_uint32>(in_row.m_text.size()),
                     in_row.m_leading, in_row.m_fractional, in_throw);
    }
}

// T is named by the caller and in_read is one of the two readers, so one loop serves every class.
// The checks are EXPECTs, so a failing row does not hide the ones after it.
template <typename T>
void CheckTextRows(const std::vector<TextRow>& in_rows, void (*in_read)(T&, const TextRow&, bool))
{
    for (const TextRow& row : in_rows)
    {
        SCOPED_TRACE("'" + row.m_text + "'");
        T lenient;
        // A new object is not negative, so without this line a reader that forgot to store the
        // sign would still pass every row that expects false.
        lenient.m_isNegative = true; // the reader starts from its own sign
        // The lenient read must not throw for any row, not even for a refused one; failure shows
        // only in the stored fields and IsValid.
        const Thrown none = Capture([&] { in_read(lenient, row, false); });
        EXPECT_EQ("none", none.m_kind) << none.m_key;
        EXPECT_EQ(row.m_fields, FieldsOf(lenient));
        EXPECT_EQ(row.m_isNegative, lenient.m_isNegative);
        EXPECT_EQ(row.m_isValid, lenient.IsValid());

        // A second object, so that the strict read cannot pass on fields the lenient read left
        // behind.
        T strict;
        const Thrown thrown = Capture([&] { in_read(strict, row, true); });
        // An empty key means the text is acceptable, and then both reads must store the same
        // fields.
        if (row.m_key.empty())
        {
            EXPECT_EQ("none", thrown.m_kind) << thrown.m_key;
            EXPECT_EQ(row.m_fields, FieldsOf(strict));
        }
        else
        {
            EXPECT_EQ("SupportException", thrown.m_kind);
            EXPECT_EQ(row.m_key, thrown.m_key);
            // Comparing whole vectors also checks that there is exactly one parameter, even where
            // that parameter is an empty string.
            EXPECT_EQ(std::vector<std::string>{row.m_param}, thrown.m_params);
        }
    }
}

// Message keys that more than one test needs; the keys used by a single test are declared there.
const char* const DH = "InvalidDayHourIntervalValue";
const char* const LP = "LeadingPrecisionExceeded";
const char* const FP = "FractionalPrecisionExceeded";
}

// The reader takes one leading sign and the fields may still carry a plus, so "-+1 02" and "1 +2"
// pass. A minus inside a field is refused, as in "+-1 02" and "1 -2". Blanks are not skipped: a
// leading or doubled one is an error.
TEST(ZUZIntervalTest, DayHourTextTable)
{
    const Fields marker = {X, X};
    // The text that starts with a zero byte is written as two literals because "\01" would be read
    // as a single octal escape. In the precision rows a zero leading field fits even precision 0,
    // while 1 does not. A precision above 9 lifts the digit limit but not the range: 1000000000
    // passes precision 10 and then fails as a value.
    CheckTextRows<ZUZDayHourInterval>(
        {
            {"-1 02", PLAIN, 9, 0, {1, 2}, true, true, "", ""},
            {"+1 02", PLAIN, 9, 0, {1, 2}, false, true, "", ""},
            {"1 2", PLAIN, 9, 0, {1, 2}, false, true, "", ""},
            {"1 +2", PLAIN, 9, 0, {1, 2}, false, true, "", ""},
            {"-+1 02", PLAIN, 9, 0, {1, 2}, true, true, "", ""},
            {"-0 00", PLAIN, 9, 0, {0, 0}, false, true, "", ""},
            {"+-1 02", PLAIN, 9, 0, marker, false, false, DH, "-1 02"},
            {"1  02", PLAIN, 9, 0, marker, false, false, DH, "1  02"},
            {" 1 02", PLAIN, 9, 0, marker, false, false, DH, " 1 02"},
            {"1", PLAIN, 9, 0, marker, false, false, DH, "1"},
            {"1 ", PLAIN, 9, 0, marker, false, false, DH, "1 "},
            {"", PLAIN, 9, 0, marker, false, false, DH, ""},
            {"-", PLAIN, 9, 0, marker, true, false, DH, ""},
            {"-1 02x", PLAIN, 9, 0, marker, true, false, DH, "1 02x"},
            {"1 -2", PLAIN, 9, 0, marker, false, false, DH, "1 -2"},
            {"1 4294967296", PLAIN, 9, 0, marker, false, false, DH, "1 4294967296"},
            {std::string("1 02\0x", 6), PLAIN, 9, 0, marker, false, false, DH, "1 02"},
            {std::string("\0"
                         "1 02",
                         5),
             PLAIN, 9, 0, marker, false, false, DH, ""},
            // Precision first, then the range.
            {"100 00", PRECISION, 2, 0, marker, false, false, LP, "2"},
            {"99 00", PRECISION, 2, 0, {99, 0}, false, true, "", ""},
            {"0 05", PRECISION, 0, 0, {0, 5}, false, true, "", ""},
            {"1 05", PRECISION, 0, 0, marker, false, false, LP, "0"},
            {"300000000 00", PRECISION, 14, 0, {300000000, 0}, false, true, "", ""},
            {"999999999 23", PLAIN, 9, 0, {999999999, 23}, false, true, "", ""},
            {"1000000000 00", PLAIN, 9, 0, marker, false, false, LP, "9"},
            {"1000000000 00", PRECISION, 10, 0, {1000000000, 0}, false, false, DH, "1000000000 00"},
            {"-1 24", PLAIN, 9, 0, {1, 24}, true, false, DH, "1 24"},
        },
        &ReadWhole<ZUZDayHourInterval>);
}

// Each class accepts only its own separators in their own order, so "3:04 05" fails for day to
// minute although it holds three numbers. A separator too many or too few fails as well.
TEST(ZUZIntervalTest, OtherWholeFieldTextTables)
{
    const char* const DM = "InvalidDayMinuteIntervalValue";
    CheckTextRows<ZUZDayMinuteInterval>(
        {
            {"3 04:05", PLAIN, 9, 0, {3, 4, 5}, false, true, "", ""},
            {"-0 00:00", PLAIN, 9, 0, {0, 0, 0}, false, true, "", ""},
            {"3:04 05", PLAIN, 9, 0, {X, X, X}, false, false, DM, "3:04 05"},
            {"3 04:05:06", PLAIN, 9, 0, {X, X, X}, false, false, DM, "3 04:05:06"},
            {"3 04", PLAIN, 9, 0, {X, X, X}, false, false, DM, "3 04"},
            {"3 24:60", PLAIN, 9, 0, {3, 24, 60}, false, false, DM, "3 24:60"},
        },
        &ReadWhole<ZUZDayMinuteInterval>);
    // The minus is both sign and separator here: in "-5-03" the first is taken as the sign and the
    // second splits 5 from 3. Months end at 11, so "2-12" keeps its fields but is invalid.
    const char* const YM = "InvalidYearMonthIntervalValue";
    CheckTextRows<ZUZYearMonthInterval>(
        {
            {"-5-03", PLAIN, 9, 0, {5, 3}, true, true, "", ""},
            {"2-11", PLAIN, 9, 0, {2, 11}, false, true, "", ""},
            {"2-12", PLAIN, 9, 0, {2, 12}, false, false, YM, "2-12"},
            {"2 11", PLAIN, 9, 0, {X, X}, false, false, YM, "2 11"},
        },
        &ReadWhole<ZUZYearMonthInterval>);
    // The leading field is not limited to a clock range: 27 hours are valid. Only the precision
    // and the nine-digit maximum bound it.
    const char* const HM = "InvalidHourMinuteIntervalValue";
    CheckTextRows<ZUZHourMinuteInterval>(
        {
            {"27:05", PLAIN, 9, 0, {27, 5}, false, true, "", ""},
            {"27:5:", PLAIN, 9, 0, {X, X}, false, false, HM, "27:5:"},
            {"123:07", PRECISION, 2, 0, {X, X}, false, false, LP, "2"},
        },
        &ReadWhole<ZUZHourMinuteInterval>);
    // With no separator to look for, an empty rest after the sign is the format error. Ten digits
    // fail on precision in the plain form and on range once precision 10 allows them.
    const char* const SF = "InvalidSingleFieldIntervalValue";
    CheckTextRows<ZUZSingleFieldInterval>(
        {
            {"-0", PLAIN, 9, 0, {0}, false, true, "", ""},
            {"-12", PLAIN, 9, 0, {12}, true, true, "", ""},
            {"+12", PLAIN, 9, 0, {12}, false, true, "", ""},
            {"-", PLAIN, 9, 0, {X}, true, false, SF, ""},
            {"", PLAIN, 9, 0, {X}, false, false, SF, ""},
            {"1 2", PLAIN, 9, 0, {X}, false, false, SF, "1 2"},
            {"999999999", PLAIN, 9, 0, {999999999}, false, true, "", ""},
            {"1000000000", PLAIN, 9, 0, {X}, false, false, LP, "9"},
            {"1000000000", PRECISION, 10, 0, {1000000000}, false, false, SF, "1000000000"},
        },
        &ReadWhole<ZUZSingleFieldInterval>);
}

// Covers the two ways a fraction is read. With a precision, ".5" at 6 digits becomes 500000 and
// ".05" at 3 becomes 50; the plain form stores 5 for ".5" and 50 for ".50".
TEST(ZUZIntervalTest, DaySecondTextTable)
{
    const char* const DS = "InvalidDaySecondIntervalValue";
    const Fields marker = {X, X, X, X, X};
    // Leading zeros do not count as precision, so "0000000001" fits 9 digits. 4294967296 is one
    // more than a 32-bit field holds and gives a format error even at precision 19. Fractional
    // precision 12 is refused for ".5", whose scaled value 500000000000 would not fit a field
    // either.
    CheckTextRows<ZUZDaySecondInterval>(
        {
            // The literal form: ".F" optional, the fraction scaled to its precision.
            {"1 02:03:04", PRECISION, 2, 6, {1, 2, 3, 4, 0}, false, true, "", ""},
            {"-1 02:03:04.5", PRECISION, 2, 6, {1, 2, 3, 4, 500000}, true, true, "", ""},
            {"1 02:03:04.05", PRECISION, 2, 3, {1, 2, 3, 4, 50}, false, true, "", ""},
            {"1 2:3:4.123456", PRECISION, 2, 6, {1, 2, 3, 4, 123456}, false, true, "", ""},
            {"+0 00:00:00.000", PRECISION, 2, 6, {0, 0, 0, 0, 0}, false, true, "", ""},
            {"-0 00:00:00", PRECISION, 2, 6, {0, 0, 0, 0, 0}, false, true, "", ""},
            {"100 01:00:00", PRECISION, 2, 6, marker, false, false, LP, "2"},
            {"100 01:00:00", PRECISION, 3, 6, {100, 1, 0, 0, 0}, false, true, "", ""},
            {"1 02:03:04.1234567", PRECISION, 2, 6, marker, false, false, FP, "6"},
            {"1 02:03:04.5", PRECISION, 2, 0, marker, false, false, FP, "0"},
            {"1 02:03:04.5", PRECISION, 2, 12, marker, false, false, FP, "12"},
            {"1 24:00:00", PRECISION, 2, 6, {1, 24, 0, 0, 0}, false, false, DS, "1 24:00:00"},
            {"4294967296 00:00:00", PRECISION, 19, 6, marker, false, false, DS,
             "4294967296 00:00:00"},
            {"0000000001 00:00:00", PRECISION, 9, 6, {1, 0, 0, 0, 0}, false, true, "", ""},
            {"1 02:03", PRECISION, 2, 6, marker, false, false, DS, "1 02:03"},
            // The plain form needs ".F" and keeps the digits as written.
            {"1 02:03:04", PLAIN, 0, 0, marker, false, false, DS, "1 02:03:04"},
            {"1 02:03:04.5", PLAIN, 0, 0, {1, 2, 3, 4, 5}, false, true, "", ""},
            {"1 02:03:04.50", PLAIN, 0, 0, {1, 2, 3, 4, 50}, false, true, "", ""},
            {"-0 00:00:00.0", PLAIN, 0, 0, {0, 0, 0, 0, 0}, false, true, "", ""},
            {"1 02:03:04.", PLAIN, 0, 0, marker, false, false, DS, "1 02:03:04."},
            {" 1 02:03:04.5", PLAIN, 0, 0, marker, false, false, DS, " 1 02:03:04.5"},
            {"1  02:03:04.5", PLAIN, 0, 0, marker, false, false, DS, "1  02:03:04.5"},
            {"-1 02:03:04.5x", PLAIN, 0, 0, marker, true, false, DS, "1 02:03:04.5x"},
            {"-", PLAIN, 0, 0, marker, true, false, DS, ""},
            {"", PLAIN, 0, 0, marker, false, false, DS, ""},
            {std::string("1 02:03:04.5\0", 13), PLAIN, 0, 0, marker, false, false, DS,
             "1 02:03:04.5"},
        },
        &ReadSeconds<ZUZDaySecondInterval>);
}

// Unlike day to second, these three classes also accept the plain form without a fraction and then
// store 0 for it.
TEST(ZUZIntervalTest, OtherSecondsTextTables)
{
    const char* const HS = "InvalidHourSecondIntervalValue";
    CheckTextRows<ZUZHourSecondInterval>(
        {
            {"2:03:04", PLAIN, 0, 0, {2, 3, 4, 0}, false, true, "", ""},
            {"-2:03:04.25", PLAIN, 0, 0, {2, 3, 4, 25}, true, true, "", ""},
            {"2:03:04.25", PRECISION, 9, 3, {2, 3, 4, 250}, false, true, "", ""},
            {"2:03", PLAIN, 0, 0, {X, X, X, X}, false, false, HS, "2:03"},
            {"2:60:00", PLAIN, 0, 0, {2, 60, 0, 0}, false, false, HS, "2:60:00"},
        },
        &ReadSeconds<ZUZHourSecondInterval>);
    // Precision 3 turns ".05" into 50, because the zero after the point holds its place when the
    // digits are scaled.
    const char* const MS = "InvalidMinuteSecondIntervalValue";
    CheckTextRows<ZUZMinuteSecondInterval>(
        {
            {"3:04", PLAIN, 0, 0, {3, 4, 0}, false, true, "", ""},
            {"1:02.05", PRECISION, 9, 3, {1, 2, 50}, false, true, "", ""},
            // Only the expected separator counts: the seconds field is "02:03".
            {"1:02:03", PLAIN, 0, 0, {X, X, X}, false, false, MS, "1:02:03"},
        },
        &ReadSeconds<ZUZMinuteSecondInterval>);
    // A point needs digits on both sides, so ".", "12." and ".5" are all refused, whereas "12"
    // without a point is complete.
    const char* const SS = "InvalidSecondIntervalValue";
    CheckTextRows<ZUZSecondInterval>(
        {
            {"4", PLAIN, 0, 0, {4, 0}, false, true, "", ""},
            {"12", PRECISION, 9, 3, {12, 0}, false, true, "", ""},
            {"12.5", PRECISION, 9, 3, {12, 500}, false, true, "", ""},
            {"-0.0", PRECISION, 9, 3, {0, 0}, false, true, "", ""},
            {".", PLAIN, 0, 0, {X, X}, false, false, SS, "."},
            {"12.", PLAIN, 0, 0, {X, X}, false, false, SS, "12."},
            {".5", PLAIN, 0, 0, {X, X}, false, false, SS, ".5"},
            {"1000000000", PRECISION, 10, 3, {1000000000, 0}, false, false, SS, "1000000000"},
        },
        &ReadSeconds<ZUZSecondInterval>);
}

// Every constructor that takes text must give the same value as the field constructor, whether it
// gets a terminated string, a pointer with length, a std::string or a wide string.
TEST(ZUZIntervalTest, TextEntryPointsAgree)
{
    const ZUZDayHourInterval expected(1, 2, true);
    EXPECT_TRUE(expected == ZUZDayHourInterval("-1 02", true));
    // Length 5 covers just "-1 02"; the characters behind it must not be looked at, or the read
    // would fail.
    EXPECT_TRUE(expected == ZUZDayHourInterval("-1 02xyz", 5, true));
    EXPECT_TRUE(expected == ZUZDayHourInterval(std::string("-1 02"), true));
    EXPECT_TRUE(expected == ZUZDayHourInterval(vireo_wstring(L"-1 02"), true));
    EXPECT_EQ(LP, Capture([] { ZUZDayHourInterval(vireo_wstring(L"100 00"), 2, true); }).m_key);

    const ZUZDaySecondInterval seconds(1, 2, 3, 4, 500, false);
    // Fractional precision 3 scales ".5" to 500, whereas the plain constructor checked next keeps
    // 5. The two results are different values although their texts are equal.
    EXPECT_TRUE(seconds == ZUZDaySecondInterval(vireo_wstring(L"1 02:03:04.5"), 9, 3, true));
    EXPECT_TRUE(ZUZDaySecondInterval(1, 2, 3, 4, 5, false) ==
                ZUZDaySecondInterval("1 02:03:04.5", true));

    // The cast selects the char pointer overload. A null text is a runtime_error that names the
    // argument, not a SupportException as for malformed text.
    const Thrown nullText =
        Capture([] { ZUZSecondInterval(static_cast<const char*>(nullptr), true); });
    EXPECT_EQ("runtime_error", nullText.m_kind);
    EXPECT_NE(std::string::npos, nullText.m_what.find("in_value"));
}

// Without arguments the fraction is written as the bare number, so 5 gives ".5". With a precision
// it is padded on the left: 5 at 3 digits gives ".005". A zero fraction is left out unless the
// second argument is true, and precision 0 leaves it out even then.
TEST(ZUZIntervalTest, ToStringForms)
{
    // Unary minus changes the object itself, so this becomes a negative zero; its text must still
    // be "0".
    ZUZSingleFieldInterval zero;
    -zero;
    // All texts are produced while the array is built; the loop below only compares them.
    const struct
    {
        std::string m_actual;
        const char* m_expected;
    } rows[] = {
        {ZUZDayHourInterval(5, 3, true).ToString(), "-5 03"},
        {ZUZHourMinuteInterval(123, 7, false).ToString(), "123:07"},
        {ZUZYearMonthInterval(2, 11, false).ToString(), "2-11"},
        {ZUZDayMinuteInterval(0, 0, 7, false).ToString(), "0 00:07"},
        {ZUZSingleFieldInterval(12, true).ToString(), "-12"},
        {zero.ToString(), "0"},
        {ZUZDaySecondInterval(1, 2, 3, 4, 5, false).ToString(), "1 02:03:04.5"},
        {ZUZDaySecondInterval(1, 2, 3, 4, 5, false).ToString(3, false), "1 02:03:04.005"},
        {ZUZDaySecondInterval(1, 2, 3, 4, 5000, false).ToString(6, false), "1 02:03:04.005000"},
        {ZUZDaySecondInterval(1, 2, 3, 4, 0, false).ToString(3, false), "1 02:03:04"},
        {ZUZDaySecondInterval(1, 2, 3, 4, 0, false).ToString(3, true), "1 02:03:04.000"},
        {ZUZDaySecondInterval(1, 2, 3, 4, 0, false).ToString(0, true), "1 02:03:04"},
        {ZUZDaySecondInterval(0, 0, 0, 0, 7, true).ToString(), "-0 00:00:00.7"},
        {ZUZHourSecondInterval(100, 5, 6, 123, true).ToString(3, false), "-100:05:06.123"},
        {ZUZMinuteSecondInterval(61, 0, 0, false).ToString(), "61:00"},
        {ZUZSecondInterval(5, 0, true).ToString(), "-5"},
        {ZUZSecondInterval(5, 25, false).ToString(2, false), "5.25"},
        {ZUZSecondInterval(5, 25, true).ToString(), "-5.25"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.m_expected, row.m_actual);
    }

    // A fraction of 5 needs one digit, so precision 0 cannot hold it. Writing fails with an
    // argument error instead of dropping the digit.
    const Thrown narrow =
        Capture([] { ZUZDaySecondInterval(1, 2, 3, 4, 5, false).ToString(0, false); });
    EXPECT_EQ("InvalidArgumentException", narrow.m_kind);
    EXPECT_EQ("InvalidArgument", narrow.m_key);
    EXPECT_EQ(2U, narrow.m_params.size());
}

template <typename T>
class ZUZIntervalEveryClassTest : public ::testing::Test
{
};

using IntervalClasses =
    ::testing::Types<ZUZSingleFieldInterval, ZUZYearMonthInterval, ZUZDayHourInterval,
                     ZUZDayMinuteInterval, ZUZHourMinuteInterval, ZUZDaySecondInterval,
                     ZUZHourSecondInterval, ZUZMinuteSecondInterval, ZUZSecondInterval>;
// Each TYPED_TEST below runs once for every type in this list. A class added to it also needs a
// FieldsOf overload and a Raw specialisation, or the tests do not build.
TYPED_TEST_SUITE(ZUZIntervalEveryClassTest, IntervalClasses);

// The marker cannot be written as text, yet it can be turned into a sort key. Only reading that
// key back in throwing mode refuses it.
TYPED_TEST(ZUZIntervalEveryClassTest, InvalidMarkerIsRefusedByTextAndReadBackFromItsKey)
{
    TypeParam value;
    value.SetToInvalidValue();
    EXPECT_FALSE(value.IsValid());
    EXPECT_EQ(Fields(FieldsOf(value).size(), X), FieldsOf(value));
    EXPECT_EQ("InvalidOperation", Capture([&] { value.ToString(); }).m_key);

    unsigned char key[TypeParam::SORTKEY_LENGTH];
    ASSERT_EQ(TypeParam::SORTKEY_LENGTH, value.GetSortKey(key, sizeof(key)));
    // The first key byte is 1 for values that are not negative, which the marker is.
    EXPECT_EQ(1, key[0]);
    const Thrown readBack = Capture([&] { TypeParam(key, TypeParam::SORTKEY_LENGTH, true); });
    // The key is the single-field one for all nine classes, so the message does not tell which
    // class was being read.
    EXPECT_EQ("InvalidSingleFieldIntervalValue", readBack.m_key);
    // An ASSERT, because the next line indexes the first parameter.
    ASSERT_EQ(1U, readBack.m_params.size());
    EXPECT_EQ('4', readBack.m_params[0][0]); // 4294967295, written without the validity test
}

// Compares the byte order of two keys with all six operators. Raw skips the field checks, so
// out-of-range values and negative zeros are drawn too and must order consistently as well.
TYPED_TEST(ZUZIntervalEveryClassTest, KeysOrderLikeTheOperatorsAndHashesFollowEquality)
{
    std::mt19937 random(20);
    const std::size_t fieldCount = FieldsOf(TypeParam()).size();
    // Small fields collide often, so that equal values and ties occur.
    auto draw = [&]()
    {
        Fields fields(fieldCount);
        for (std::uint32_t& field : fields)
        {
            // A quarter of the draws each give 0, 1 and 59, and the rest lie from 0 to 999. 59 is
            // the highest valid minute or second but too large for an hour or month beside a
            // leading field.
            const std::uint32_t pick = random() % 4;
            field = (0 == pick) ? 0 : (1 == pick) ? 1 : (2 == pick) ? 59 : random() % 1000;
        }
        return Raw<TypeParam>(fields, 0 == random() % 2);
    };
    for (int i = 0; i < 2000; ++i)
    {
        const TypeParam a = draw();
        const TypeParam b = draw();
        // One byte more than the key needs. The full size is passed in, and the 0xA5 behind the
        // key must survive, which shows that GetSortKey writes its own length and not the
        // buffer's.
        unsigned char keyA[TypeParam::SORTKEY_LENGTH + 1];
        unsigned char keyB[TypeParam::SORTKEY_LENGTH + 1];
        keyA[TypeParam::SORTKEY_LENGTH] = 0xA5;
        a.GetSortKey(keyA, sizeof(keyA));
        b.GetSortKey(keyB, sizeof(keyB));
        ASSERT_EQ(0xA5, keyA[TypeParam::SORTKEY_LENGTH]);
        // memcmp compares bytes as unsigned, and only the sign of its result has a meaning.
        const int bytes = std::memcmp(keyA, keyB, TypeParam::SORTKEY_LENGTH);
        ASSERT_EQ(bytes < 0, a < b);
        ASSERT_EQ(bytes > 0, a > b);
        ASSERT_EQ(0 == bytes, a == b);
        ASSERT_EQ(bytes <= 0, a <= b);
        ASSERT_EQ(bytes >= 0, a >= b);
        ASSERT_EQ(0 != bytes, a != b);

        // The strict key constructor throws for out-of-range fields, so only valid values can make
        // the trip back.
        if (a.IsValid())
        {
            ASSERT_TRUE(a == TypeParam(keyA, TypeParam::SORTKEY_LENGTH, true));
        }
        if (a == b)
        {
            ASSERT_EQ(a.Hash(&a, 7), b.Hash(&b, 7));
        }
    }
}

// Rebuilds the hash input by hand: four bytes per field, lowest first, then one byte for the sign.
// The hash must be the first 64-bit half of the 128-bit digest, with the caller's seed.
TYPED_TEST(ZUZIntervalEveryClassTest, HashIsMurmurOverLittleEndianFieldsAndFlag)
{
    Fields fields(FieldsOf(TypeParam()).size());
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        // Gives 0x01020304, 0x02040608 and so on. The bytes differ within a field and between
        // fields, so swapped bytes or swapped fields change the digest.
        fields[i] = static_cast<std::uint32_t>(0x01020304U * (i + 1));
    }
    for (const bool negative : {false, true})
    {
        const TypeParam value = Raw<TypeParam>(fields, negative);
        std::vector<unsigned char> bytes;
        for (std::uint32_t field : fields)
        {
            for (int b = 0; b < 4; ++b)
            {
                // For 0x01020304 this appends 04, 03, 02, 01 on any platform, since shifting does
                // not depend on how memory is laid out.
                bytes.push_back(static_cast<unsigned char>(field >> (8 * b)));
            }
        }
        bytes.push_back(negative ? 1 : 0);
        // The hash input is as long as the sort key, for example 2 * 4 + 1 = 9 bytes for day to
        // hour, though the byte order and the flag differ.
        ASSERT_EQ(TypeParam::SORTKEY_LENGTH, bytes.size());
        uint64_t digest[2] = {};
        lmmh_x64_128(bytes.data(), static_cast<int>(bytes.size()), 99, digest);
        EXPECT_EQ(digest[0], value.Hash(&value, 99));

        // Wherever the bytes lie.
        unsigned char unaligned[sizeof(TypeParam) + 1];
        // The copy starts one byte into the buffer, so Hash has to cope with an object address
        // that need not be aligned.
        std::memcpy(unaligned + 1, &value, sizeof(TypeParam));
        EXPECT_EQ(digest[0], value.Hash(unaligned + 1, 99));
    }
    // Hashing a null pointer gives back the seed unchanged.
    EXPECT_EQ(42U, TypeParam().Hash(nullptr, 42));

    TypeParam negativeZero;
    -negativeZero;
    const TypeParam zero;
    // Hash works on the object it is handed, not on the one it is called on; both calls go through
    // zero. A negative zero is a value of its own, below zero and unequal to it, so a different
    // hash is consistent.
    EXPECT_NE(zero.Hash(&zero, 1), zero.Hash(&negativeZero, 1));
    EXPECT_TRUE(negativeZero < zero);
    EXPECT_FALSE(negativeZero == zero);
}

// The two lengths follow different rules: writing a key accepts any buffer that is long enough,
// while reading one demands the exact length. Each message is expected to contain the condition or
// the argument name.
TYPED_TEST(ZUZIntervalEveryClassTest, SortKeyAssertions)
{
    unsigned char key[TypeParam::SORTKEY_LENGTH] = {};
    const TypeParam value;
    EXPECT_NE(std::string::npos,
              Capture([&] { value.GetSortKey(key, TypeParam::SORTKEY_LENGTH - 1); })
                  .m_what.find("in_length >= SORTKEY_LENGTH"));
    EXPECT_NE(std::string::npos,
              Capture([&] { value.GetSortKey(nullptr, TypeParam::SORTKEY_LENGTH); })
                  .m_what.find("io_buffer"));
    EXPECT_NE(std::string::npos,
              Capture([&] { TypeParam(key, TypeParam::SORTKEY_LENGTH - 1, true); })
                  .m_what.find("in_length == SORTKEY_LENGTH"));
    // A typed null pointer, so that the overload taking key bytes is chosen.
    const unsigned char* none = nullptr;
    EXPECT_NE(std::string::npos, Capture([&] { TypeParam(none, TypeParam::SORTKEY_LENGTH, true); })
                                     .m_what.find("in_sortkeyBuffer"));
}

// A key is one flag byte followed by the fields with their highest byte first. For negative values
// the flag is 0 and every field byte is inverted, so 1 ends in FE and 2 in FD; larger magnitudes
// then sort lower.
TEST(ZUZIntervalTest, SortKeyBytes)
{
    // Sized for the longest key used here, 1 + 5 * 4 = 21 bytes; the nine-byte keys use only its
    // front.
    unsigned char key[ZUZDaySecondInterval::SORTKEY_LENGTH];
    ASSERT_EQ(9U, ZUZDayHourInterval(1, 2, false).GetSortKey(key, sizeof(key)));
    EXPECT_EQ(std::vector<unsigned char>({1, 0, 0, 0, 1, 0, 0, 0, 2}),
              std::vector<unsigned char>(key, key + 9));
    ZUZDayHourInterval(1, 2, true).GetSortKey(key, 9);
    EXPECT_EQ(std::vector<unsigned char>({0, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFD}),
              std::vector<unsigned char>(key, key + 9));
    EXPECT_TRUE(ZUZDayHourInterval(1, 2, true) == ZUZDayHourInterval(key, 9, true));
    // A flag byte other than 0 and 1 also reads as not negative. The read is lenient, so nothing
    // is thrown whatever the fields hold.
    key[0] = 7;
    EXPECT_FALSE(ZUZDayHourInterval(key, 9, false).m_isNegative);

    ASSERT_EQ(21U, ZUZDaySecondInterval(1, 2, 3, 4, 5, false).GetSortKey(key, sizeof(key)));
    const std::vector<unsigned char> positive = {1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0,
                                                 0, 3, 0, 0, 0, 4, 0, 0, 0, 5};
    EXPECT_EQ(positive, std::vector<unsigned char>(key, key + 21));

    // The key of a zero read back keeps a negative flag it finds.
    ZUZSecondInterval negativeZero;
    -negativeZero;
    negativeZero.GetSortKey(key, 9);
    // The field constructor behaves differently: it turns a negative zero into a plain one.
    EXPECT_TRUE(ZUZSecondInterval(key, 9, true).m_isNegative);
}

TEST(ZUZIntervalTest, OrderOfSignedValues)
{
    // Built with unary minus, since passing true to the constructor would lose the sign of a zero.
    const ZUZDayHourInterval minusZero = -ZUZDayHourInterval(0, 0, false);
    const std::vector<ZUZDayHourInterval> ascending = {ZUZDayHourInterval(2, 0, true),
                                                       ZUZDayHourInterval(1, 23, true),
                                                       minusZero,
                                                       ZUZDayHourInterval(0, 0, false),
                                                       ZUZDayHourInterval(0, 1, false),
                                                       ZUZDayHourInterval(1, 0, false)};
    // Checks neighbours only. Among negative values the larger magnitude comes first, so -2 00
    // stands before -1 23, and negative zero lies between them and zero.
    for (std::size_t i = 0; i + 1 < ascending.size(); ++i)
    {
        EXPECT_TRUE(ascending[i] < ascending[i + 1]) << i;
        EXPECT_FALSE(ascending[i] >= ascending[i + 1]) << i;
    }
    // The fraction counts only when the seconds are equal, so 0 with 999 is below 1 with 0. For
    // negative values it works the other way round, putting -1 with fraction 1 before -1 with 0.
    const std::vector<ZUZSecondInterval> seconds = {
        ZUZSecondInterval(1, 1, true), ZUZSecondInterval(1, 0, true),
        ZUZSecondInterval(0, 999, false), ZUZSecondInterval(1, 0, false),
        ZUZSecondInterval(1, 1, false)};
    for (std::size_t i = 0; i + 1 < seconds.size(); ++i)
    {
        EXPECT_TRUE(seconds[i] < seconds[i + 1]) << i;
    }
}

// The parameter is the refused value written out, with its sign, unlike the text readers, which
// report the text behind the sign. "-0:60" keeps its minus because the seconds are not zero.
TEST(ZUZIntervalTest, FieldConstructorsRefuseInvalidValuesWithTheirText)
{
    const struct
    {
        Thrown m_thrown;
        const char* m_key;
        const char* m_param;
    } rows[] = {
        {Capture([] { ZUZDayHourInterval(3, 24, false); }), DH, "3 24"},
        {Capture([] { ZUZSingleFieldInterval(1000000000, true); }),
         "InvalidSingleFieldIntervalValue", "-1000000000"},
        {Capture([] { ZUZDaySecondInterval(1, 24, 0, 0, 5, false); }),
         "InvalidDaySecondIntervalValue", "1 24:00:00.5"},
        {Capture([] { ZUZDaySecondInterval(1000000000, 0, 0, 0, 0, false); }),
         "InvalidDaySecondIntervalValue", "1000000000 00:00:00"},
        {Capture([] { ZUZDaySecondInterval(1, 2, 3, 60, 0, false); }),
         "InvalidDaySecondIntervalValue", "1 02:03:60"},
        {Capture([] { ZUZMinuteSecondInterval(0, 60, 0, true); }),
         "InvalidMinuteSecondIntervalValue", "-0:60"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_param);
        EXPECT_EQ("SupportException", row.m_thrown.m_kind);
        EXPECT_EQ(row.m_key, row.m_thrown.m_key);
        EXPECT_EQ(std::vector<std::string>{row.m_param}, row.m_thrown.m_params);
    }

    // The sign is dropped only if every field is zero; a fraction of 7 alone is enough to keep it.
    EXPECT_FALSE(ZUZDaySecondInterval(0, 0, 0, 0, 0, true).m_isNegative);
    EXPECT_TRUE(ZUZDaySecondInterval(0, 0, 0, 0, 7, true).m_isNegative);
    // The constructor and IsValid accept any fraction, but Validate limits it to nine digits, so
    // the two can disagree on the same fields.
    const ZUZDaySecondInterval wideFraction(1, 2, 3, 4, 4000000000U, false);
    EXPECT_TRUE(wideFraction.IsValid());
    EXPECT_FALSE(ZUZDaySecondInterval::Validate(1, 2, 3, 4, 4000000000U));
    // The highest accepted value in every field at once.
    EXPECT_TRUE(ZUZDaySecondInterval::Validate(999999999, 23, 59, 59, 999999999));
    EXPECT_FALSE(ZUZDayMinuteInterval::Validate(0, 0, 60));
    EXPECT_TRUE(ZUZYearMonthInterval::Validate(999999999, 11));
}

TEST(ZUZIntervalTest, ValidTextsRoundTripThroughToString)
{
    std::mt19937 random(4);
    for (int i = 0; i < 500; ++i)
    {
        // The moduli keep each field in its valid range, so the constructor cannot throw: days
        // below 1000000000, hours below 24, minutes and seconds below 60.
        const ZUZDaySecondInterval value(random() % 1000000000, random() % 24, random() % 60,
                                         random() % 60, random() % 1000000, 0 == random() % 2);
        // Writing and reading must use the same precision. A fraction of 50 is written as
        // ".000050" and scaled back to 50; the bare ".50" would come back as 500000.
        const std::string text = value.ToString(6, true);
        SCOPED_TRACE(text);
        ASSERT_TRUE(value == ZUZDaySecondInterval(vireo_wstring(text), 9, 6, true));
        const ZUZDayMinuteInterval whole(random() % 1000000000, random() % 24, random() % 60,
                                         0 == random() % 2);
        ASSERT_TRUE(whole == ZUZDayMinuteInterval(whole.ToString(), true));
    }
}

// The offsets are the positions of the separators, which belong to no slice. In "1 2:3:4.5" they
// are 1, 3, 5 and 7, leaving five one-digit slices.
TEST(ZUZIntervalTest, ConvertSlicesCutsAtTheOffsets)
{
    // Starting from 9 tells a field that was set to zero apart from one that was never written.
    std::uint32_t f[5] = {9, 9, 9, 9, 9};
    std::uint32_t* fields[5] = {&f[0], &f[1], &f[2], &f[3], &f[4]};
    const std::uint32_t offsets[4] = {1, 3, 5, 7};
    ConvertSlices<5>("1 2:3:4.5", 9, offsets, 4, fields);
    EXPECT_EQ(Fields({1, 2, 3, 4, 5}), Fields(f, f + 5));
    // Without offsets the whole text is the first slice, and the fields that get no slice are set
    // to 0.
    ConvertSlices<5>("42", 2, offsets, 0, fields);
    EXPECT_EQ(Fields({42, 0, 0, 0, 0}), Fields(f, f + 5));

    // A failing slice leaves the fields before it stored and the rest as they were.
    std::uint32_t g[3] = {9, 9, 9};
    std::uint32_t* gFields[3] = {&g[0], &g[1], &g[2]};
    const std::uint32_t two[2] = {1, 4};
    // The slices are "5", "x1" and "2". The second fails, so 5 is already stored and the third is
    // never reached.
    const Thrown bad = Capture([&] { ConvertSlices<3>("5:x1.2", 6, two, 2, gFields); });
    EXPECT_NE("none", bad.m_kind);
    // A runtime_error is what a failed argument check gives, so this confirms that the conversion
    // itself refused the slice.
    EXPECT_NE("runtime_error", bad.m_kind);
    EXPECT_EQ(Fields({5, 9, 9}), Fields(g, g + 3));

    // Five offsets would make six slices for five fields. The array holds only four offsets, so
    // the check has to come before any of them is read.
    EXPECT_NE(
        std::string::npos,
        Capture([&] { ConvertSlices<5>("1", 1, offsets, 5, fields); }).m_what.find("N > in_count"));
    EXPECT_NE(std::string::npos, Capture([&] { ConvertSlices<5>(nullptr, 1, offsets, 0, fields); })
                                     .m_what.find("in_source"));
    // The offsets pointer must not be null even when the count is 0.
    EXPECT_NE(
        std::string::npos,
        Capture([&] { ConvertSlices<5>("1", 1, nullptr, 0, fields); }).m_what.find("in_indices"));
}
