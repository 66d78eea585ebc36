// Dates, times and timestamps into C CHAR and WCHAR: one table over the six
// forms, whose failure rules differ on purpose.

#include <climits>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlDateTimeToCFunctor.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "DateTimeFields.h"
#include "FunctorOutcome.h"

using namespace Vireo::Support;

namespace DateTimeTextCases
{
using namespace DateTimeFieldsTest;
using namespace FunctorOutcomeTest;

namespace
{
    // Source type first, then the narrow or wide C type. The value selects the functor in
    // Convert(), and IsWide() uses it to decide whether the row's encoding counts.
    enum Form
    {
        DATE_CHAR,
        DATE_WCHAR,
        TIME_CHAR,
        TIME_WCHAR,
        TIMESTAMP_CHAR,
        TIMESTAMP_WCHAR
    };

        // Marks a row whose length keeps its entry value (the capacity).
    const SQLLEN ENTRY = 999999;

    // One conversion into text with its settings, the room it is given and the result expected.
    struct TextCase
    {
        const char* name;
        Form form;
        Fields value;
        // Becomes the functor's source precision, which sets the number of fraction digits. The
        // date forms don't use it.
        vireo_int16 precision;
        // Asks for a zero fraction to be printed: at precision 3, 12:34:56 becomes "12:34:56.000".
        // At precision 0 it has no effect, and even the point is left out.
        bool keep;
        EncodingType encoding;
        // In bytes, also for wide forms. It goes in through the same variable that brings the
        // length back.
        SQLLEN capacity;
        // Asks for the length alone. The date and time forms then ignore the capacity, which is 0
        // in those rows. The narrow timestamp form still looks at it: 21 bytes give no warning
        // although the text would be cut, but 19 bytes are refused.
        bool nullTarget;
        // The delivered ASCII text (its terminator follows), "" for nothing
        // written, or "\x7F" for a target zero-filled over the capacity.
        const char* text;
        // The bytes of the whole text without its terminator, even if less was delivered: "time
        // 11" writes 10 characters and reports 12.
        SQLLEN length;
        Outcome outcome;
    };

    // The test recognizes this by its address, not its content, so a row has to name the constant
    // instead of repeating the literal.
    const char* const ZEROED = "\x7F";

    const Fields LEAP_DAY = { 2024, 2, 29, 0, 0, 0, 0 };
    // The sign comes on top of the four digits of the year, so the date has 11 characters instead
    // of 10.
    const Fields IDES = { -44, 3, 15, 0, 0, 0, 0 };
    // A valid month and a day up to 29, but not in 2023. Only a check against the calendar refuses
    // it.
    const Fields NO_LEAP_DAY = { 2023, 2, 29, 0, 0, 0, 0 };
    const Fields YEAR_ZERO = { 0, 1, 1, 0, 0, 0, 0 };
    const Fields MONTH_13 = { 2024, 13, 1, 0, 0, 0, 0 };
    const Fields T789 = { 0, 0, 0, 12, 34, 56, 789000000 };
    const Fields T123456789 = { 0, 0, 0, 12, 34, 56, 123456789 };
    // Five milliseconds. It must print as ".005"; without the leading zeros it would read as half
    // a second.
    const Fields T5MS = { 0, 0, 0, 12, 34, 56, 5000000 };
    const Fields T_ZERO = { 0, 0, 0, 12, 34, 56, 0 };
    const Fields LEAP_SECOND = { 0, 0, 0, 23, 59, 61, 0 };
    const Fields HOUR_24 = { 0, 0, 0, 24, 0, 0, 0 };
    const Fields TS123 = { 2024, 1, 2, 3, 4, 5, 123000000 };
    const Fields TS_IDES = { -44, 1, 2, 3, 4, 5, 123000000 };
    // The same impossible day as NO_LEAP_DAY, which the date form refuses and the timestamp form
    // prints.
    const Fields TS_NO_LEAP_DAY = { 2023, 2, 29, 10, 0, 0, 0 };
    const Fields TS123456789 = { 2024, 1, 2, 3, 4, 5, 123456789 };
    const Fields TS_ZERO = { 2024, 1, 2, 3, 4, 5, 0 };
    // Timestamp fields are limited by their width, not by the calendar: 100 needs three digits
    // where there is room for two.
    const Fields TS_MONTH_100 = { 2024, 100, 2, 3, 4, 5, 0 };
    // One more than 999999999, the largest fraction that nine digits can hold.
    const Fields TS_BIG_FRACTION = { 2024, 1, 2, 3, 4, 5, 1000000000 };
    const Fields TS_YEAR_10000 = { 10000, 1, 2, 3, 4, 5, 0 };
    // Each field fills its width. Ten characters of date with a sign before them, a space, eight
    // of time, a point and nine digits make 30, so 31 bytes are needed.
    const Fields TS_MIN_YEAR = { -9999, 12, 31, 99, 99, 99, 999999999 };

    const EncodingType A = ENC_UTF8; // narrow forms ignore it
    const EncodingType U16 = ENC_UTF16_LE;
    const EncodingType U16BE = ENC_UTF16_BE;
    const EncodingType U32BE = ENC_UTF32_BE;

    // The capacity has to cover the terminator: a date of 10 characters fits in 11 bytes, not in
    // 10. Where a negative capacity is accepted, its size counts, so -12 works like 12. A cut
    // never ends in a bare point: 10 bytes would hold "12:34:56." but the row expects "12:34:56".
    // Wide capacities count whole units: 25 bytes hold 12 units in UTF-16, which are 11 characters
    // and the terminator.
    const TextCase CASES[] = {
        // DATE into CHAR: all or nothing.
        { "date", DATE_CHAR, LEAP_DAY, 0, false, A, 11, false, "2024-02-29", 10, NONE },
        { "date exact fit", DATE_CHAR, LEAP_DAY, 0, false, A, 10, false, "", 10, OUT_OF_RANGE },
        { "negative year", DATE_CHAR, IDES, 0, false, A, 12, false, "-0044-03-15", 11, NONE },
        { "negative year fit", DATE_CHAR, IDES, 0, false, A, 11, false, "", 11, OUT_OF_RANGE },
        { "no leap day", DATE_CHAR, NO_LEAP_DAY, 0, false, A, 20, false, "", ENTRY,
          FIELD_OVERFLOW },
        { "year 0", DATE_CHAR, YEAR_ZERO, 0, false, A, 20, false, "", ENTRY, FIELD_OVERFLOW },
        { "month 13", DATE_CHAR, MONTH_13, 0, false, A, 20, false, "", ENTRY, FIELD_OVERFLOW },
        { "date -12", DATE_CHAR, LEAP_DAY, 0, false, A, -12, false, "2024-02-29", 10, NONE },
        { "date marker", DATE_CHAR, LEAP_DAY, 0, false, A, INT_MIN, false, "", 10,
          OUT_OF_RANGE },
        { "date length only", DATE_CHAR, LEAP_DAY, 0, false, A, 0, true, "", 10, NONE },
        { "bad date length only", DATE_CHAR, MONTH_13, 0, false, A, 0, true, "", ENTRY,
          FIELD_OVERFLOW },

        // DATE into WCHAR: all or nothing, a refusal zero-fills the capacity.
        { "wide date", DATE_WCHAR, LEAP_DAY, 0, false, U16, 22, false, "2024-02-29", 20, NONE },
        { "wide date short", DATE_WCHAR, LEAP_DAY, 0, false, U16, 21, false, ZEROED, 20,
          OUT_OF_RANGE },
        { "wide date UTF-32BE", DATE_WCHAR, IDES, 0, false, U32BE, 48, false, "-0044-03-15",
          44, NONE },
        { "wide date -22", DATE_WCHAR, LEAP_DAY, 0, false, U16, -22, false, "2024-02-29", 20,
          NONE },
        { "wide date length only", DATE_WCHAR, LEAP_DAY, 0, false, U16, 0, true, "", 20, NONE },
        { "wide bad date", DATE_WCHAR, NO_LEAP_DAY, 0, false, U16, 40, false, "", ENTRY,
          FIELD_OVERFLOW },

        // TIME into CHAR: the fraction is cut for the buffer, from 9 bytes.
        { "time", TIME_CHAR, T789, 3, false, A, 13, false, "12:34:56.789", 12, NONE },
        { "time 12", TIME_CHAR, T789, 3, false, A, 12, false, "12:34:56.78", 12, STRING_TRUNC },
        { "time 11", TIME_CHAR, T789, 3, false, A, 11, false, "12:34:56.7", 12, STRING_TRUNC },
        { "time 10", TIME_CHAR, T789, 3, false, A, 10, false, "12:34:56", 12, STRING_TRUNC },
        { "time 9", TIME_CHAR, T789, 3, false, A, 9, false, "12:34:56", 12, STRING_TRUNC },
        { "time 8", TIME_CHAR, T789, 3, false, A, 8, false, "", 12, OUT_OF_RANGE },
        { "time -13", TIME_CHAR, T789, 3, false, A, -13, false, "12:34:56.789", 12, NONE },
        { "time marker", TIME_CHAR, T789, 3, false, A, INT_MIN + 5, false, "", 12,
          OUT_OF_RANGE },
        { "digits beyond P", TIME_CHAR, T123456789, 3, false, A, 40, false, "12:34:56.123", 12,
          STRING_TRUNC },
        { "all nine digits", TIME_CHAR, T123456789, 9, false, A, 40, false,
          "12:34:56.123456789", 18, NONE },
        { "leading zeros", TIME_CHAR, T5MS, 3, false, A, 40, false, "12:34:56.005", 12, NONE },
        { "zero fraction", TIME_CHAR, T_ZERO, 3, false, A, 40, false, "12:34:56", 8, NONE },
        { "kept zero fraction", TIME_CHAR, T_ZERO, 3, true, A, 40, false, "12:34:56.000", 12,
          NONE },
        { "no fraction at P 0", TIME_CHAR, T789, 0, true, A, 40, false, "12:34:56", 8, NONE },
        { "whole seconds 8", TIME_CHAR, T_ZERO, 3, false, A, 8, false, "", 8, OUT_OF_RANGE },
        { "leap second", TIME_CHAR, LEAP_SECOND, 0, false, A, 9, false, "23:59:61", 8, NONE },
        { "hour 24", TIME_CHAR, HOUR_24, 0, false, A, 40, false, "", ENTRY, FIELD_OVERFLOW },
        { "time length only", TIME_CHAR, T789, 3, false, A, 0, true, "", 12, NONE },

        // TIME into WCHAR: the same in code units; a refusal keeps the
        // entry length.
        { "wide time", TIME_WCHAR, T789, 3, false, U16, 26, false, "12:34:56.789", 24, NONE },
        { "wide time 25", TIME_WCHAR, T789, 3, false, U16, 25, false, "12:34:56.78", 24,
          STRING_TRUNC },
        { "wide time 18", TIME_WCHAR, T789, 3, false, U16, 18, false, "12:34:56", 24,
          STRING_TRUNC },
        { "wide time 17", TIME_WCHAR, T789, 3, false, U16, 17, false, "", ENTRY, OUT_OF_RANGE },
        { "wide time UTF-32BE", TIME_WCHAR, T789, 3, false, U32BE, 52, false, "12:34:56.789",
          48, NONE },
        { "wide time UTF-16BE cut", TIME_WCHAR, T789, 3, false, U16BE, 22, false, "12:34:56.7",
          24, STRING_TRUNC },
        { "wide digits beyond P", TIME_WCHAR, T123456789, 3, false, U16, 80, false,
          "12:34:56.123", 24, STRING_TRUNC },
        { "wide time length only", TIME_WCHAR, T789, 3, false, U16, 0, true, "", 24, NONE },
        { "wide hour 24", TIME_WCHAR, HOUR_24, 0, false, U16, 40, false, "", ENTRY,
          FIELD_OVERFLOW },

        // TIMESTAMP into CHAR: cut from 20 bytes (21 with a "-"), a negative
        // capacity is too small, silent about digits beyond the precision.
        { "timestamp", TIMESTAMP_CHAR, TS123, 3, false, A, 24, false, "2024-01-02 03:04:05.123",
          23, NONE },
        { "timestamp 23", TIMESTAMP_CHAR, TS123, 3, false, A, 23, false,
          "2024-01-02 03:04:05.12", 23, STRING_TRUNC },
        { "timestamp 22", TIMESTAMP_CHAR, TS123, 3, false, A, 22, false, "2024-01-02 03:04:05.1",
          23, STRING_TRUNC },
        { "timestamp 21", TIMESTAMP_CHAR, TS123, 3, false, A, 21, false, "2024-01-02 03:04:05",
          23, STRING_TRUNC },
        { "timestamp 20", TIMESTAMP_CHAR, TS123, 3, false, A, 20, false, "2024-01-02 03:04:05",
          23, STRING_TRUNC },
        { "timestamp 19", TIMESTAMP_CHAR, TS123, 3, false, A, 19, false, "", 23, OUT_OF_RANGE },
        { "timestamp -24", TIMESTAMP_CHAR, TS123, 3, false, A, -24, false, "", 23,
          OUT_OF_RANGE },
        { "timestamp marker", TIMESTAMP_CHAR, TS123, 3, false, A, INT_MIN, false, "", 23,
          OUT_OF_RANGE },
        { "BC timestamp", TIMESTAMP_CHAR, TS_IDES, 3, false, A, 25, false,
          "-0044-01-02 03:04:05.123", 24, NONE },
        { "BC timestamp 21", TIMESTAMP_CHAR, TS_IDES, 3, false, A, 21, false,
          "-0044-01-02 03:04:05", 24, STRING_TRUNC },
        { "BC timestamp 20", TIMESTAMP_CHAR, TS_IDES, 3, false, A, 20, false, "", 24,
          OUT_OF_RANGE },
        { "unvalidated", TIMESTAMP_CHAR, TS_NO_LEAP_DAY, 0, false, A, 20, false,
          "2023-02-29 10:00:00", 19, NONE },
        { "widest fields", TIMESTAMP_CHAR, TS_MIN_YEAR, 9, false, A, 31, false,
          "-9999-12-31 99:99:99.999999999", 30, NONE },
        { "silent beyond P", TIMESTAMP_CHAR, TS123456789, 3, false, A, 40, false,
          "2024-01-02 03:04:05.123", 23, NONE },
        { "timestamp zero fraction", TIMESTAMP_CHAR, TS_ZERO, 3, false, A, 40, false,
          "2024-01-02 03:04:05", 19, NONE },
        { "timestamp kept zero", TIMESTAMP_CHAR, TS_ZERO, 3, true, A, 40, false,
          "2024-01-02 03:04:05.000", 23, NONE },
        { "month 100", TIMESTAMP_CHAR, TS_MONTH_100, 3, false, A, 40, false, "", ENTRY,
          FIELD_OVERFLOW },
        { "fraction 10^9", TIMESTAMP_CHAR, TS_BIG_FRACTION, 3, false, A, 40, false, "", ENTRY,
          FIELD_OVERFLOW },
        { "year 10000", TIMESTAMP_CHAR, TS_YEAR_10000, 3, false, A, 40, false, "", ENTRY,
          FIELD_OVERFLOW },
        { "month 100 length only", TIMESTAMP_CHAR, TS_MONTH_100, 3, false, A, 40, true, "",
          ENTRY, FIELD_OVERFLOW },
        { "length only fits", TIMESTAMP_CHAR, TS123, 3, false, A, 24, true, "", 23, NONE },
        { "length only cut", TIMESTAMP_CHAR, TS123, 3, false, A, 21, true, "", 23, NONE },
        { "length only refused", TIMESTAMP_CHAR, TS123, 3, false, A, 19, true, "", 23,
          OUT_OF_RANGE },

        // TIMESTAMP into WCHAR: all or nothing, a refusal zero-fills.
        { "wide timestamp", TIMESTAMP_WCHAR, TS123, 3, false, U16, 48, false,
          "2024-01-02 03:04:05.123", 46, NONE },
        { "wide timestamp 46", TIMESTAMP_WCHAR, TS123, 3, false, U16, 46, false, ZEROED, 46,
          OUT_OF_RANGE },
        { "wide timestamp -48", TIMESTAMP_WCHAR, TS123, 3, false, U16, -48, false,
          "2024-01-02 03:04:05.123", 46, NONE },
        { "wide timestamp UTF-32BE", TIMESTAMP_WCHAR, TS_IDES, 3, false, U32BE, 100, false,
          "-0044-01-02 03:04:05.123", 96, NONE },
        { "wide timestamp length only", TIMESTAMP_WCHAR, TS123, 3, false, U16, 0, true, "", 46,
          NONE },
        { "wide month 100", TIMESTAMP_WCHAR, TS_MONTH_100, 3, false, U16, 80, false, "", ENTRY,
          FIELD_OVERFLOW },
    };

    // Runs the form's functor, with the settings its builder would give it.
    void Convert(const TextCase& in_case, void* in_target, SQLLEN& io_length,
                 IConversionListener& io_listener)
    {
        // Each case builds only the value its form needs and sets the functor's members before the
        // call. There is no default, so a new Form without a case would leave target and length as
        // they were.
        switch (in_case.form)
        {
            case DATE_CHAR:
            {
                const ZUZDate value = DateOf(in_case.value);
                SqlToCFunctor<ZUZ_SQL_TYPE_DATE, ZUZ_C_CHAR> functor;
                // The narrow date form is the only one that gets no settings.
                functor.Convert(&value, sizeof(value), in_target, io_length, io_listener);
                return;
            }
            case DATE_WCHAR:
            {
                const ZUZDate value = DateOf(in_case.value);
                SqlToCFunctor<ZUZ_SQL_TYPE_DATE, ZUZ_C_WCHAR> functor;
                // The wide forms take the encoding from the row, which fixes the bytes per
                // character and their order: 20 bytes for a date in UTF-16, 40 in UTF-32.
                functor.m_targetEncoding = in_case.encoding;
                functor(&value, sizeof(value), in_target, io_length, io_listener);
                return;
            }
            case TIME_CHAR:
            {
                const ZUZTime value = TimeOf(in_case.value);
                SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_CHAR> functor;
                functor.m_sourcePrecision = in_case.precision;
                // Zero although rows expect up to nine digits: the digits printed follow the
                // source precision alone.
                functor.m_targetPrecision = 0;
                functor.m_keepZeroFraction = in_case.keep;
                functor(&value, sizeof(value), in_target, io_length, io_listener);
                return;
            }
            case TIME_WCHAR:
            {
                const ZUZTime value = TimeOf(in_case.value);
                SqlToCFunctor<ZUZ_SQL_TYPE_TIME, ZUZ_C_WCHAR> functor;
                functor.m_sourcePrecision = in_case.precision;
                functor.m_targetPrecision = 0;
                // The one setting that the narrow time form above does not get.
                functor.m_targetEncoding = in_case.encoding;
                functor.m_keepZeroFraction = in_case.keep;
                functor(&value, sizeof(value), in_target, io_length, io_listener);
                return;
            }
            case TIMESTAMP_CHAR:
            {
                const ZUZTimestamp value = TimestampOf(in_case.value);
                SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_CHAR> functor;
                // Decides where the fraction ends. Unlike the time forms, this one drops further
                // digits without a warning: 123456789 at precision 3 gives ".123" and NONE.
                functor.m_sourcePrecision = in_case.precision;
                functor.m_targetPrecision = 0;
                functor.m_keepZeroFraction = in_case.keep;
                functor(&value, sizeof(value), in_target, io_length, io_listener);
                return;
            }
            case TIMESTAMP_WCHAR:
            {
                const ZUZTimestamp value = TimestampOf(in_case.value);
                SqlToCFunctor<ZUZ_SQL_TYPE_TIMESTAMP, ZUZ_C_WCHAR> functor;
                functor.m_sourcePrecision = in_case.precision;
                functor.m_targetEncoding = in_case.encoding;
                functor.m_keepZeroFraction = in_case.keep;
                // The text is delivered whole or not at all. In UTF-16, 23 characters and the
                // terminator need 48 bytes, so 46 are refused, while the narrow form would shorten
                // the fraction.
                functor(&value, sizeof(value), in_target, io_length, io_listener);
                return;
            }
        }
    }

    // The text with its terminator in the encoding, by ICU.
    std::string Encoded(const std::string& in_text, EncodingType in_encoding)
    {
        // Built with a count because a string made from the literal "\0" would be empty, and the
        // terminator would then be missing from the comparison.
        const std::string withNul = in_text + std::string(1, '\0');
        // The encoding names state the byte order, so ICU writes no byte order mark that the
        // functors' output would have to match.
        switch (in_encoding)
        {
            case ENC_UTF16_LE:
                return VireoTest::IcuConvert("US-ASCII", "UTF-16LE", withNul);
            case ENC_UTF16_BE:
                return VireoTest::IcuConvert("US-ASCII", "UTF-16BE", withNul);
            case ENC_UTF32_LE:
                return VireoTest::IcuConvert("US-ASCII", "UTF-32LE", withNul);
            case ENC_UTF32_BE:
                return VireoTest::IcuConvert("US-ASCII", "UTF-32BE", withNul);
            default:
                // Narrow text: the characters are ASCII, which UTF-8 holds unchanged in one byte
                // each.
                return withNul;
        }
    }

    // For the other forms the test passes A to Encoded(), whatever the row's encoding says.
    bool IsWide(Form in_form)
    {
        return (DATE_WCHAR == in_form) || (TIME_WCHAR == in_form) || (TIMESTAMP_WCHAR == in_form);
    }

    // The platform object is created before the test body and destroyed after it, so the functors
    // and the ICU conversions all run while it exists.
    class SqlDateTimeToCTextTest : public ::testing::Test
    {
    protected:
        VireoTest::ScopedPlatform m_platform;
    };
}

TEST_F(SqlDateTimeToCTextTest, EachFormFollowsItsOwnRules)
{
    for (const TextCase& row : CASES)
    {
        SCOPED_TRACE(row.name);
        // The largest capacity in the table is 100 bytes, so at least 60 bytes lie behind it to
        // show an overrun.
        GuardedBuffer buffer(160);
        RecordingListener listener;
        // Carries the capacity in and the text's length out, so it is set again for each row.
        SQLLEN length = row.capacity;
        Convert(row, row.nullTarget ? nullptr : buffer.m_bytes.data(), length, listener);

        // For ENTRY the length must still be the capacity that went in. "wide time 17" expects 17
        // back, whereas the narrow "time 8" is refused too but reports 12.
        EXPECT_EQ((ENTRY == row.length) ? row.capacity : row.length, length);
        ExpectOutcome(row.outcome, listener);
        // Compares pointers, which works because the rows use the constant itself.
        if (ZEROED == row.text)
        {
            // The whole capacity must be zero, not just the size of the text: 21 bytes for "wide
            // date short", including the odd last one that no UTF-16 unit fills.
            EXPECT_EQ(std::string(static_cast<std::size_t>(row.capacity), '\0'),
                      buffer.Prefix(static_cast<std::size_t>(row.capacity)));
            EXPECT_TRUE(buffer.GuardedFrom(static_cast<std::size_t>(row.capacity)));
            // The marker is not text to be encoded, so the comparison below does not apply.
            continue;
        }
        // An empty text means that not even a terminator was written. Encoded() would add one, so
        // that case gets an empty string instead, and the guard check below then covers the whole
        // buffer.
        const std::string expected =
            ('\0' == row.text[0]) ? std::string()
                                  : Encoded(row.text, IsWide(row.form) ? row.encoding : A);
        EXPECT_EQ(VireoTest::ToHex(expected), VireoTest::ToHex(buffer.Prefix(expected.size())));
        // Only the text and its terminator may be written, even if there is more room: "leading
        // zeros" has 40 bytes and uses 13.
        EXPECT_TRUE(buffer.GuardedFrom(expected.size()));
    }
}
}
