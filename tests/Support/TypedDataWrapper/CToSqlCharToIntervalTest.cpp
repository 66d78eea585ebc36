/*
 * Feeds application text, narrow and wide, through the parameter conversion into SQL interval
 * types and compares the posted status, the fields of the interval record and the lengths with
 * expected values. One table of rows drives two tests, so both text encodings must meet the same
 * expectations. Check does the work for a row: it encodes the text, converts it and reads the
 * record back as text. The other tests cover what a row cannot express: a character beyond
 * Latin-1, one converter used for several values in turn, and NULL input.
 */
#include <string>

#include "CToSqlIntervalTestSupport.h"

namespace CToSqlIntervalTest
{
namespace
{
    // One conversion and its expected outcome. A status and a value can stand together: "123" into
    // DAY with a leading precision of 2 posts an overflow and still writes 123.
    struct TextCase
    {
        const char* m_text;
        // Bare text need not have the target's shape, since its fields are folded into those of
        // the target. "1 2:3:4" into SECOND is 86400 + 7200 + 180 + 4 = 93784, and into MINUTE TO
        // SECOND it is 1440 + 120 + 3 = 1563 minutes and 4 seconds. Text written as an INTERVAL
        // literal is held to its own fields: '0 25:61:61' is refused there but accepted bare.
        vireo_int16 m_sqlType;
        // Fraction digits the column keeps. At 1, "1.25" becomes 1 and 2 with an overflow, while
        // "1.50" drops only a zero and posts nothing.
        vireo_int16 m_precision;
        // Digits allowed in the leading field, counted after folding: 83333333-3 in months is
        // 999999999 and fits nine digits, while 83333333-4 is 1000000000 and writes nothing.
        vireo_int32 m_leadingPrecision;
        // "none" when nothing is posted. An overflow carries a suffix: /0 for a value that is not
        // negative, /1 for a negative one, /2 for a fraction of more than nine digits.
        const char* m_result;
        const char* m_value; // the record's fields; empty when nothing was written
    };

    class CToSqlCharToIntervalTest : public CToSqlParameterTest
    {
    protected:
        // Shared by the narrow and the wide run; only the C type and the encoding of the input
        // differ between them.
        void Check(const TextCase& in_case, vireo_int16 in_cType, EncodingType in_encoding)
        {
            // The rows run in a loop, so a failure needs the text and the type code to tell which
            // row it came from.
            SCOPED_TRACE(std::string("'") + in_case.m_text + "' into " +
                         std::to_string(in_case.m_sqlType));
            const Bytes input = EncodedText(in_case.m_text, in_encoding);
            // The first list describes the application's buffer, the second the column. The column
            // stays at UTF-8 even when the input is UTF-16.
            const ParameterOutcome outcome = Convert(
                {in_cType, 0, 0, in_encoding},
                {in_case.m_sqlType, in_case.m_precision, 0, in_case.m_leadingPrecision, 0,
                 ENC_UTF8},
                &input);
            EXPECT_EQ(in_case.m_result, outcome.m_result);
            const std::string value = in_case.m_value;
            // A target not written keeps the holder's zero.
            const std::string written = IntervalRecordText(outcome.m_value);
            if (!value.empty())
            {
                EXPECT_EQ(value, written);
            }
            else
            {
                // Accepts zeros and blanks alone, so one check serves every target, whether its
                // record reads as one field or five.
                EXPECT_EQ(std::string::npos, written.find_first_not_of("0 ")) << written;
            }
            // Checked for refused rows as well as for converted ones.
            EXPECT_EQ(outcome.m_length, outcome.m_convertedLength);
        }
    };

    // Rows from the rules of reading parameter text as intervals: statuses
    // 1 (invalid, 22018), 2 (fraction over nine digits), 3 and 4 (leading
    // field too long, by sign) and 5 and 6 (lost fields or digits, by sign).
    const TextCase TEXT_CASES[] = {
        // With seconds.
        {"5 12:30:00.5", SQL_INTERVAL_DAY_TO_SECOND, 6, 2, "none", "5 12 30 0 500000"},
        {"  -5 12:30:00.5  ", SQL_INTERVAL_DAY_TO_SECOND, 6, 2, "none", "-5 12 30 0 500000"},
        {"0 25:61:61", SQL_INTERVAL_DAY_TO_SECOND, 6, 2, "none", "1 2 2 1 0"},
        {"INTERVAL '0 25:61:61' DAY TO SECOND", SQL_INTERVAL_DAY_TO_SECOND, 6, 2,
         "InvalidCharValForCast", ""},
        {"1 2:3:4", SQL_INTERVAL_HOUR_TO_SECOND, 6, 9, "none", "26 3 4 0"},
        {"1 2:3:4", SQL_INTERVAL_MINUTE_TO_SECOND, 6, 9, "none", "1563 4 0"},
        {"1 2:3:4", SQL_INTERVAL_SECOND, 6, 9, "none", "93784 0"},
        {"1 2:3:4", SQL_INTERVAL_SECOND, 6, 2, "IntervalFieldOverflow/0", "93784 0"},
        {"1.25", SQL_INTERVAL_SECOND, 1, 2, "IntervalFieldOverflow/0", "1 2"},
        {"-1.25", SQL_INTERVAL_SECOND, 1, 2, "IntervalFieldOverflow/1", "-1 2"},
        {"1.5", SQL_INTERVAL_SECOND, 0, 2, "IntervalFieldOverflow/0", "1 0"},
        {"1.5", SQL_INTERVAL_SECOND, 3, 2, "none", "1 500"},
        // A fraction is rescaled by the unit its digits were written in.
        {"1.0123456", SQL_INTERVAL_SECOND, 6, 2, "IntervalFieldOverflow/0", "1 12345"},
        {"1.50", SQL_INTERVAL_SECOND, 1, 2, "none", "1 5"},
        {"INTERVAL '0.000123' SECOND(2,6)", SQL_INTERVAL_SECOND, 3, 2, "IntervalFieldOverflow/0",
         "0 0"},
        // A fold beyond what a field holds writes nothing.
        {"50000 0:0:0", SQL_INTERVAL_SECOND, 6, 9, "IntervalFieldOverflow/0", ""},
        {"-50000 0:0:0", SQL_INTERVAL_SECOND, 6, 9, "IntervalFieldOverflow/1", ""},
        {"12:30.5", SQL_INTERVAL_MINUTE_TO_SECOND, 6, 2, "none", "12 30 500000"},
        {"1 2:3:4.1234567890", SQL_INTERVAL_DAY_TO_SECOND, 6, 2, "IntervalFieldOverflow/2", ""},
        {"INTERVAL '5 01:02:03.123456' DAY TO SECOND(3)", SQL_INTERVAL_DAY_TO_SECOND, 6, 2,
         "IntervalFieldOverflow/0", "5 1 2 3 123000"},
        {"INTERVAL '5 01:02:03.12' DAY TO SECOND(3)", SQL_INTERVAL_DAY_TO_SECOND, 6, 2, "none",
         "5 1 2 3 120000"},
        {"INTERVAL '123' SECOND(2)", SQL_INTERVAL_SECOND, 6, 9, "IntervalFieldOverflow/0",
         "123 0"},
        {".5", SQL_INTERVAL_SECOND, 6, 2, "InvalidCharValForCast", ""},
        {"", SQL_INTERVAL_SECOND, 6, 2, "InvalidCharValForCast", ""},
        // Day-time without seconds.
        {"123", SQL_INTERVAL_DAY, 0, 2, "IntervalFieldOverflow/0", "123"},
        {"-123", SQL_INTERVAL_DAY, 0, 2, "IntervalFieldOverflow/1", "-123"},
        {"123", SQL_INTERVAL_DAY, 0, 3, "none", "123"},
        {"5", SQL_INTERVAL_DAY, 0, 0, "IntervalFieldOverflow/0", "5"},
        {"1234567890", SQL_INTERVAL_DAY, 0, 9, "IntervalFieldOverflow/0", ""},
        {"INTERVAL '1234567890' DAY", SQL_INTERVAL_DAY, 0, 9, "InvalidCharValForCast", ""},
        {"1 12", SQL_INTERVAL_DAY, 0, 2, "IntervalFieldOverflow/0", "1"},
        {"1 24", SQL_INTERVAL_DAY, 0, 2, "none", "2"},
        {"23:60", SQL_INTERVAL_DAY, 0, 2, "IntervalFieldOverflow/0", "0"},
        {"90", SQL_INTERVAL_MINUTE, 0, 2, "none", "90"},
        {"1:30", SQL_INTERVAL_MINUTE, 0, 2, "none", "90"},
        {"1:30.5", SQL_INTERVAL_MINUTE, 0, 2, "IntervalFieldOverflow/0", "1"},
        {"999999999 24", SQL_INTERVAL_DAY, 0, 9, "IntervalFieldOverflow/0", ""},
        {"999999999 25", SQL_INTERVAL_DAY, 0, 9, "IntervalFieldOverflow/0", ""},
        {"-999999999 23:60", SQL_INTERVAL_DAY_TO_HOUR, 0, 9, "IntervalFieldOverflow/1", ""},
        {"INTERVAL '0 25' DAY TO HOUR", SQL_INTERVAL_DAY_TO_HOUR, 0, 2, "InvalidCharValForCast",
         ""},
        {"INTERVAL -'3' DAY", SQL_INTERVAL_DAY, 0, 2, "none", "-3"},
        // Negative when exactly one of the two signs is a minus.
        {"INTERVAL -'-5' DAY", SQL_INTERVAL_DAY, 0, 2, "none", "5"},
        {"INTERVAL '-5' DAY", SQL_INTERVAL_DAY, 0, 2, "none", "-5"},
        {"5'", SQL_INTERVAL_DAY, 0, 2, "InvalidCharValForCast", ""},
        {"1  2", SQL_INTERVAL_DAY_TO_HOUR, 0, 2, "InvalidCharValForCast", ""},
        {"1 2:345", SQL_INTERVAL_DAY_TO_MINUTE, 0, 2, "InvalidCharValForCast", ""},
        // Year-month: the value read so far is written even when refused.
        {"18", SQL_INTERVAL_MONTH, 0, 2, "none", "18"},
        {"1-6", SQL_INTERVAL_MONTH, 0, 2, "none", "18"},
        {"INTERVAL '1-6' YEAR TO MONTH", SQL_INTERVAL_MONTH, 0, 2, "InvalidCharValForCast", "18"},
        {"1-6", SQL_INTERVAL_YEAR, 0, 2, "IntervalFieldOverflow/0", "1"},
        {"1-0", SQL_INTERVAL_YEAR, 0, 2, "IntervalFieldOverflow/0", "1"},
        {"-1-6", SQL_INTERVAL_YEAR, 0, 2, "IntervalFieldOverflow/1", "-1"},
        {"5", SQL_INTERVAL_YEAR_TO_MONTH, 0, 2, "none", "5 0"},
        {" +2-06 ", SQL_INTERVAL_YEAR_TO_MONTH, 0, 2, "none", "2 6"},
        {"INTERVAL '5' YEAR TO MONTH", SQL_INTERVAL_YEAR_TO_MONTH, 0, 2, "InvalidCharValForCast",
         "5 0"},
        {"1-12", SQL_INTERVAL_YEAR_TO_MONTH, 0, 2, "InvalidCharValForCast", "1 12"},
        {"-1234567890", SQL_INTERVAL_YEAR, 0, 9, "IntervalFieldOverflow/1", "-123456789"},
        {"83333333-4", SQL_INTERVAL_MONTH, 0, 9, "IntervalFieldOverflow/0", ""},
        {"83333333-3", SQL_INTERVAL_MONTH, 0, 9, "none", "999999999"},
        {"1 - 2", SQL_INTERVAL_YEAR_TO_MONTH, 0, 2, "InvalidCharValForCast", "1 0"},
    };

    // A new row in TEXT_CASES is also run by the wide test below, so its expectation has to hold
    // for both encodings.
    TEST_F(CToSqlCharToIntervalTest, NarrowText)
    {
        for (const TextCase& c : TEXT_CASES)
        {
            Check(c, SQL_C_CHAR, ENC_UTF8);
        }
    }

    TEST_F(CToSqlCharToIntervalTest, WideTextReadsLikeNarrowText)
    {
        for (const TextCase& c : TEXT_CASES)
        {
            Check(c, SQL_C_WCHAR, ENC_UTF16_LE);
        }
    }

    // Stands apart from the table because TextCase holds narrow text, which is encoded only later.
    TEST_F(CToSqlCharToIntervalTest, WideTextBeyondLatin1IsRefusedUntouched)
    {
        // The low byte of the second unit is zero, so a reader that looked at low bytes alone
        // would miss the character.
        const Bytes input = {'5', 0, 0x00, 0x01}; // "5" then U+0100
        const ParameterOutcome outcome = Convert({SQL_C_WCHAR, 0, 0, ENC_UTF16_LE},
                                                 {SQL_INTERVAL_DAY, 0, 0, 2, 0, ENC_UTF8}, &input);
        EXPECT_EQ("InvalidCharValForCast", outcome.m_result);
        // A 5 stored before the bad character was met would show here.
        EXPECT_EQ("0", IntervalRecordText(outcome.m_value));
    }

    TEST_F(CToSqlCharToIntervalTest, OneConverterParsesManyLiterals)
    {
        // The parser the converter owns serves value after value.
        std::unique_ptr<SqlCData> source = Source({SQL_C_CHAR, 0, 0, ENC_UTF8}, 64);
        // A leading precision of 3 is needed for the 100 in the last literal.
        AutoPtr<SqlData> target = Target({SQL_INTERVAL_HOUR, 0, 0, 3, 0, ENC_UTF8});
        AutoPtr<ICToSqlConverter> converter =
            m_converters.CreateNewCToSqlConverter(*source, *target, &m_listener);
        // A bare value stands between literals, so a unit or sign kept from an earlier parse would
        // spoil a later result.
        const std::string texts[] = {"INTERVAL '7' HOUR", "INTERVAL '12' HOUR", "8",
                                     "INTERVAL -'100' HOUR"};
        const char* expected[] = {"7", "12", "8", "-100"};
        // The bound is the size of both arrays; a new text needs its expected value and a higher
        // bound.
        for (size_t i = 0; i < 4; ++i)
        {
            // Has to live until Convert returns, as the source is given a pointer into it.
            Bytes input = BytesOf(texts[i]);
            source->SetBuffer(input.data());
            source->SetLength(static_cast<vireo_signed_native>(input.size()));
            // The caller owns the returned result; a null pointer means that there was nothing to
            // post.
            std::unique_ptr<ConversionResult> result(converter->Convert(*source, *target));
            EXPECT_EQ(nullptr, result.get()) << texts[i];
            const unsigned char* value = static_cast<unsigned char*>(target->GetBuffer());
            // The same target is written each time, so each value must fully replace the one
            // before, sign included: -100 follows 8.
            EXPECT_EQ(expected[i], IntervalRecordText(Bytes(value, value + target->GetLength())));
        }
    }

    TEST_F(CToSqlCharToIntervalTest, NullStaysNull)
    {
        // A null input pointer stands for a NULL parameter, unlike the empty text in the table,
        // which is refused as an invalid value.
        const ParameterOutcome outcome = Convert({SQL_C_CHAR, 0, 0, ENC_UTF8},
                                                 {SQL_INTERVAL_YEAR, 0, 0, 2, 0, ENC_UTF8}, nullptr);
        EXPECT_TRUE(outcome.m_isNull);
        EXPECT_EQ("none", outcome.m_result);
    }
}
}
