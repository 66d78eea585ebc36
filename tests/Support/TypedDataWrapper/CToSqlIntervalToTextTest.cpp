/*
 * Converts C intervals into character columns and checks the text, the reported result and the
 * room reserved for the text. Most tests pass a source description, a column description and the
 * input bytes to the inherited Convert, then compare the outcome with the expected text in the
 * column's encoding. Padding comes from a PaddingFlags object, either handed to Convert or
 * associated with the converter factory beforehand. RoomOf takes another path: it builds a
 * converter without running it and reads the target length its functor has worked out from the
 * precisions, the column size and the encoding.
 */
#include <string>

#include "CToSqlIntervalTestSupport.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CIntervalToSqlFunctor.h"
#include "Support/TypedDataWrapper/Conversions/QixCToSqlConverter.h"

namespace CToSqlIntervalTest
{
namespace
{
    // RoomOf exposes a number that a conversion's outcome does not show by itself: the size
    // settled when the converter is built, before any value is seen.
    class CToSqlIntervalToTextTest : public CToSqlParameterTest
    {
    protected:
        // The room a new converter of the pair gives its target, in bytes.
        template <ZUZType C, ZUZType S>
        vireo_uint32 RoomOf(vireo_int32 in_leading, vireo_int16 in_fraction,
                            vireo_uint64 in_columnSize, EncodingType in_encoding)
        {
            // Source takes a SQL type code while C is a ZUZType, so the source starts as character
            // data and is given its interval type on the next line. The two precisions are passed
            // on unclamped, as an application could set them.
            std::unique_ptr<SqlCData> source =
                Source({SQL_C_CHAR, in_fraction, in_leading, ENC_UTF8}, 28);
            source->GetMetadata()->SetZUZType(C);
            // The column is created as SQL_VARCHAR for every S and then retyped, sized and given
            // its encoding. This must be finished before the builder runs, because the builder
            // reads the metadata to size the text.
            m_metadata.push_back(Create(SQL_VARCHAR));
            m_metadata.back()->SetZUZType(S);
            m_metadata.back()->SetLength(in_columnSize);
            m_metadata.back()->SetEncoding(in_encoding);
            // The builder is fetched for the exact pair and called directly, with a null listener.
            // No value is converted, so the functor's length is the one set at construction.
            AutoPtr<ICToSqlConverter> converter = m_converters.GetCToSqlBuilder(C, S)(
                *source->GetMetadata(), *m_metadata.back(), nullptr);
            // The cast to a reference throws std::bad_cast if the builder made a converter of
            // another kind, which fails the test instead of reading an unrelated object.
            return dynamic_cast<QixCToSqlConverter<CToSqlFunctor<C, S>>&>(*converter)
                .GetFunctor()
                .m_targetLength;
        }
    };

    // Covers the layouts, the checks on each field and the order in which errors win. Some errors
    // stop the text and some do not: a fraction that cannot be shown is reported with the text
    // still written, while a bad field, a leading field that is too long or a column that is too
    // small leaves nothing.
    TEST_F(CToSqlIntervalToTextTest, NarrowTextByLayoutPrecisionAndPadding)
    {
        struct Case
        {
            const char* m_name;
            vireo_int16 m_cType;
            // The most digits the leading field may have, and the width it is filled to with zeros
            // when padding is on: 3 days at precision 2 give "03", and 100 hours at precision 4
            // give "0100".
            vireo_int32 m_leading;
            vireo_int16 m_fraction;
            Bytes m_input;
            bool m_isPadding;
            // In characters of this UTF-8 text; 0 stands for a column without a limit.
            vireo_uint64 m_columnSize;
            const char* m_result;
            const char* m_text; // what the column holds; empty when nothing was written
        };
        // The fraction 789 is counted at the case's fraction precision, so at 6 it is written
        // .000789 with its leading zeros.
        const Bytes dayToSecond = DayTime(SQL_IS_DAY_TO_SECOND, POS, 3, 4, 5, 6, 789);
        const Bytes negativeDayToSecond = DayTime(SQL_IS_DAY_TO_SECOND, NEG, 3, 4, 5, 6, 789);
        const Bytes wholeDayToSecond = DayTime(SQL_IS_DAY_TO_SECOND, POS, 3, 4, 5, 6, 0);
        // Ten digits in the leading field are an overflow of the field itself, while 123 at
        // precision 2 only breaks the declared precision and gets the other error. "3 04:05:06"
        // has ten characters, so a column of 10 takes it and one of 9 refuses it. In the last case
        // 1234 does not fit three digits and would give "5.000" with a fraction error, but those
        // five characters exceed the column of 4, and the truncation is what gets reported.
        const Case cases[] = {
            {"day to second", SQL_C_INTERVAL_DAY_TO_SECOND, 2, 6, dayToSecond, false, 30, "none",
             "3 04:05:06.000789"},
            {"padded", SQL_C_INTERVAL_DAY_TO_SECOND, 2, 6, dayToSecond, true, 30, "none",
             "03 04:05:06.000789"},
            {"padded and negative, the longest text", SQL_C_INTERVAL_DAY_TO_SECOND, 2, 6,
             negativeDayToSecond, true, 30, "none", "-03 04:05:06.000789"},
            {"no fraction digits", SQL_C_INTERVAL_DAY_TO_SECOND, 2, 0, wholeDayToSecond, false, 30,
             "none", "3 04:05:06"},
            // A fraction the text cannot show is reported, never dropped.
            {"a fraction at precision 0", SQL_C_INTERVAL_DAY_TO_SECOND, 2, 0, dayToSecond, false,
             30, "InvalidFractionalPrecision", "3 04:05:06"},
            {"year to month", SQL_C_INTERVAL_YEAR_TO_MONTH, 4, 0,
             YearMonth(SQL_IS_YEAR_TO_MONTH, POS, 2024, 3), false, 30, "none", "2024-03"},
            {"month 12 is out of range", SQL_C_INTERVAL_YEAR_TO_MONTH, 4, 0,
             YearMonth(SQL_IS_YEAR_TO_MONTH, POS, 2024, 12), false, 30, "IntervalFieldOverflow/2",
             ""},
            {"minute to second with second 60", SQL_C_INTERVAL_MINUTE_TO_SECOND, 2, 6,
             DayTime(SQL_IS_MINUTE_TO_SECOND, POS, 0, 0, 1, 60, 0), false, 30,
             "IntervalFieldOverflow/2", ""},
            {"a leading field of ten digits", SQL_C_INTERVAL_HOUR, 9, 0,
             DayTime(SQL_IS_HOUR, POS, 0, 1000000000U, 0, 0, 0), false, 30,
             "IntervalFieldOverflow/2", ""},
            {"more digits than the leading precision", SQL_C_INTERVAL_HOUR, 2, 0,
             DayTime(SQL_IS_HOUR, POS, 0, 123, 0, 0, 0), false, 30, "InvalidLeadingPrecision", ""},
            {"leading precision 0 refuses 0", SQL_C_INTERVAL_MONTH, 0, 0,
             YearMonth(SQL_IS_MONTH, POS, 0, 0), false, 30, "InvalidLeadingPrecision", ""},
            {"seconds at precision 0 with a fraction", SQL_C_INTERVAL_SECOND, 2, 0,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 5, 7), false, 30, "InvalidFractionalPrecision",
             "5"},
            {"seconds with their fraction", SQL_C_INTERVAL_SECOND, 2, 3,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 5, 25), false, 30, "none", "5.025"},
            {"a fraction wider than its digits is written as zeros", SQL_C_INTERVAL_SECOND, 2, 3,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 5, 1234), false, 30,
             "InvalidFractionalPrecision", "5.000"},
            {"a negative zero", SQL_C_INTERVAL_MINUTE, 2, 0,
             DayTime(SQL_IS_MINUTE, NEG, 0, 0, 0, 0, 0), false, 30, "none", "-0"},
            {"hour to minute padded to four digits", SQL_C_INTERVAL_HOUR_TO_MINUTE, 4, 0,
             DayTime(SQL_IS_HOUR_TO_MINUTE, POS, 0, 100, 5, 0, 0), true, 30, "none", "0100:05"},
            {"exactly the column's size", SQL_C_INTERVAL_DAY_TO_SECOND, 2, 0, wholeDayToSecond,
             false, 10, "none", "3 04:05:06"},
            {"one character over: refused, never cut", SQL_C_INTERVAL_DAY_TO_SECOND, 2, 0,
             wholeDayToSecond, false, 9, "StrRightTruncErr", ""},
            {"a column without a size takes the whole text", SQL_C_INTERVAL_DAY, 2, 0,
             DayTime(SQL_IS_DAY, NEG, 12, 0, 0, 0, 0), false, 0, "none", "-12"},
            {"the fraction error gives way to the truncation", SQL_C_INTERVAL_SECOND, 2, 3,
             DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 5, 1234), false, 4, "StrRightTruncErr", ""},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            // Made anew for each case, as padding is one of the things the table varies.
            PaddingFlags flags(c.m_isPadding);
            const ParameterOutcome outcome =
                Convert({c.m_cType, c.m_fraction, c.m_leading, ENC_UTF8},
                        {SQL_VARCHAR, 0, 0, 0, c.m_columnSize, ENC_UTF8}, &c.m_input, &flags);
            EXPECT_EQ(c.m_result, outcome.m_result);
            const std::string text(c.m_text);
            // The branch depends on the expected text and not on the result, since
            // InvalidFractionalPrecision comes with a written text.
            if (!text.empty())
            {
                EXPECT_EQ(BytesOf(text), outcome.m_value);
                EXPECT_EQ(text.size(), outcome.m_convertedLength);
            }
            else
            {
                // Refused: the room stays as it was sized.
                EXPECT_EQ(outcome.m_length, outcome.m_convertedLength);
            }
        }
    }

    // The application's precisions are taken in 0 to 9 before the text is
    // sized: no precision makes a text longer than nine digits a field, or
    // writes outside its scratch.
    TEST_F(CToSqlIntervalToTextTest, ApplicationPrecisionsAreTakenInZeroToNine)
    {
        struct Case
        {
            const char* m_name;
            vireo_int32 m_leading;
            vireo_int16 m_fraction;
            // The one input field that varies; the rest is fixed at 3 days 04:05:06.
            SQLUINTEGER m_fractionValue;
            const char* m_result;
            const char* m_text; // empty when nothing was written
        };
        // Values on both sides of the range show the clamping. A fraction precision of 12 writes
        // nine digits, .000000789, and -1 writes no point at all. A leading precision of 10 or
        // 65534 pads 3 to nine digits, 000000003. A leading precision of 0 leaves no digit for any
        // value, so -3, taken as 0, is refused in the same way.
        const Case cases[] = {
            {"fraction precision -1 acts as 0", 2, -1, 0, "none", "03 04:05:06"},
            {"fraction precision -1 cannot show a fraction", 2, -1, 789,
             "InvalidFractionalPrecision", "03 04:05:06"},
            {"fraction precision 0", 2, 0, 789, "InvalidFractionalPrecision", "03 04:05:06"},
            {"fraction precision 12 acts as 9", 2, 12, 789, "none", "03 04:05:06.000000789"},
            {"leading precision 0 refuses every value", 0, 6, 789, "InvalidLeadingPrecision", ""},
            {"leading precision -3 acts as 0", -3, 6, 789, "InvalidLeadingPrecision", ""},
            {"leading precision 10 acts as 9", 10, 6, 789, "none", "000000003 04:05:06.000789"},
            {"leading precision 65534 acts as 9", 65534, 9, 789, "none",
             "000000003 04:05:06.000000789"},
        };
        // Padding stays on for all cases so that the leading precision actually taken can be read
        // from the number of zeros.
        PaddingFlags flags(true);
        for (const Case& c : cases)
        {
            const Bytes input = DayTime(SQL_IS_DAY_TO_SECOND, POS, 3, 4, 5, 6, c.m_fractionValue);
            // Run once with one byte a character and once with four, so that both the narrow and
            // the wide writing of the text meet the clamped precisions.
            for (EncodingType encoding : {ENC_UTF8, ENC_UTF32_BE})
            {
                SCOPED_TRACE(std::string(c.m_name) + " in encoding " + std::to_string(encoding));
                const ParameterOutcome outcome =
                    Convert({SQL_C_INTERVAL_DAY_TO_SECOND, c.m_fraction, c.m_leading, ENC_UTF8},
                            {static_cast<vireo_int16>((ENC_UTF8 == encoding) ? SQL_VARCHAR : SQL_WVARCHAR), 0, 0, 0, 100,
                             encoding},
                            &input, &flags);
                EXPECT_EQ(c.m_result, outcome.m_result);
                // For a refused value only the result is compared; the bytes of the column are not
                // looked at.
                if ('\0' != c.m_text[0])
                {
                    EXPECT_EQ(EncodedText(c.m_text, encoding), outcome.m_value);
                }
            }
        }
    }

    TEST_F(CToSqlIntervalToTextTest, WideTextTakesOneCodeUnitACharacter)
    {
        // "-7" is two characters: 4 bytes in UTF-16, 8 in UTF-32 and 2 in UTF-8. The converted
        // length is expected in bytes, so it changes with the encoding although the text does not.
        const Bytes minusSeven = DayTime(SQL_IS_DAY, NEG, 7, 0, 0, 0, 0);
        for (EncodingType encoding : {ENC_UTF16_LE, ENC_UTF32_BE, ENC_UTF8})
        {
            SCOPED_TRACE(encoding);
            // No flags are passed, and the text is expected without padding: "-7", not "-07", at
            // leading precision 2.
            const ParameterOutcome outcome =
                Convert({SQL_C_INTERVAL_DAY, 0, 2, ENC_UTF8},
                        {SQL_WVARCHAR, 0, 0, 0, 30, encoding}, &minusSeven);
            EXPECT_EQ("none", outcome.m_result);
            EXPECT_EQ(EncodedText("-7", encoding), outcome.m_value);
            EXPECT_EQ(EncodedText("-7", encoding).size(), outcome.m_convertedLength);
        }
        // The room counts bytes: 2 UTF-16 characters need 4 of them.
        const ParameterOutcome tooSmall =
            Convert({SQL_C_INTERVAL_DAY, 0, 2, ENC_UTF8}, {SQL_WCHAR, 0, 0, 0, 1, ENC_UTF16_LE},
                    &minusSeven);
        EXPECT_EQ("StrRightTruncErr", tooSmall.m_result);
    }

    TEST_F(CToSqlIntervalToTextTest, TheConnectionsFlagsDecideThePadding)
    {
        // The factory's flags source, as a connection associates itself.
        PaddingFlags flags(true);
        // This has to come before Convert, which gets no flags of its own here. The zero in "-05"
        // can then only come from the source associated with the factory; without it the text
        // would be "-5".
        m_converters.AssociateConversionFlagsSource(flags);
        const Bytes fiveMonths = YearMonth(SQL_IS_MONTH, NEG, 0, 5);
        const ParameterOutcome outcome = Convert({SQL_C_INTERVAL_MONTH, 0, 2, ENC_UTF8},
                                                 {SQL_CHAR, 0, 0, 0, 30, ENC_UTF8}, &fiveMonths);
        EXPECT_EQ(BytesOf("-05"), outcome.m_value);
    }

    // The room of the text is sized from the precisions as the text takes
    // them, in 0 to 9, whatever the application's descriptor holds: never
    // from a negative precision (which would wrap) or a huge one.
    TEST_F(CToSqlIntervalToTextTest, TheRoomFollowsThePrecisionsTakenInZeroToNine)
    {
        // The longest text at the precisions taken, by its layout: a sign,
        // the leading digits, three characters a further field, the point
        // and the digits of a fraction, and one more.
        const auto characters = [](int in_fields, bool in_hasSeconds, int in_leading,
                                   int in_fraction) {
            // The constant 2 is the sign and the one character more. For day to second at
            // precisions 2 and 6 this gives 2 + 2 + 9 + 7 = 20, while the longest text, "-03
            // 04:05:06.000789", has 19. At fraction precision 0 the point goes along with the
            // digits.
            return static_cast<vireo_uint32>(
                2 + in_leading + 3 * in_fields +
                ((in_hasSeconds && (0 != in_fraction)) ? 1 + in_fraction : 0));
        };
        struct Case
        {
            const char* m_name;
            // Filled in while the table is built: the interval and column types are template
            // arguments of RoomOf, so the loop below could not pass them as values.
            vireo_uint32 m_room;
            vireo_uint32 m_expected;
        };
        // The expected side is written with the precisions already clamped. Leading precision -5
        // counts as 0 and gives 2 + 0 + 9 + 7 = 18, where the raw value would give 13. Wide
        // columns multiply by the bytes of a code unit: 65534 in UTF-32 gives 4 * (2 + 9 + 6 + 7)
        // = 96. The column size only lowers the room: 17 replaces the 20 the text could need,
        // while 2^32 leaves the 23 of its case alone.
        const Case cases[] = {
            {"leading precision -5",
             RoomOf<ZUZ_C_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_VARCHAR>(-5, 6, 0, ENC_UTF8),
             characters(3, true, 0, 6)},
            {"seconds precision -1",
             RoomOf<ZUZ_C_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_VARCHAR>(2, -1, 0, ENC_UTF8),
             characters(3, true, 2, 0)},
            {"seconds precision 10",
             RoomOf<ZUZ_C_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_CHAR>(2, 10, 0, ENC_UTF8),
             characters(3, true, 2, 9)},
            {"seconds precision 32767, column 2^32",
             RoomOf<ZUZ_C_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_VARCHAR>(2, 32767, 1ull << 32, ENC_UTF8),
             characters(3, true, 2, 9)},
            {"seconds precision -32768",
             RoomOf<ZUZ_C_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_LONGVARCHAR>(2, -32768, 0, ENC_UTF8),
             characters(3, true, 2, 0)},
            {"leading precision 0", RoomOf<ZUZ_C_INTERVAL_SECOND, ZUZ_SQL_VARCHAR>(0, 3, 0, ENC_UTF8),
             characters(0, true, 0, 3)},
            {"leading precision 10 in UTF-16",
             RoomOf<ZUZ_C_INTERVAL_SECOND, ZUZ_SQL_WVARCHAR>(10, 3, 0, ENC_UTF16_LE),
             2 * characters(0, true, 9, 3)},
            {"leading precision 65534 in UTF-32",
             RoomOf<ZUZ_C_INTERVAL_HOUR_TO_SECOND, ZUZ_SQL_WCHAR>(65534, 6, 0, ENC_UTF32_BE),
             4 * characters(2, true, 9, 6)},
            {"leading precision 2^31 - 1",
             RoomOf<ZUZ_C_INTERVAL_MINUTE, ZUZ_SQL_VARCHAR>(INT32_MAX, 0, 0, ENC_UTF8),
             characters(0, false, 9, 0)},
            {"leading precision -2^31",
             RoomOf<ZUZ_C_INTERVAL_DAY_TO_MINUTE, ZUZ_SQL_WLONGVARCHAR>(INT32_MIN, 0, 0, ENC_UTF8),
             characters(2, false, 0, 0)},
            {"a column below the text",
             RoomOf<ZUZ_C_INTERVAL_DAY_TO_SECOND, ZUZ_SQL_VARCHAR>(2, 6, 17, ENC_UTF8), 17},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            EXPECT_EQ(c.m_expected, c.m_room);
        }
    }

    TEST_F(CToSqlIntervalToTextTest, NullStaysNull)
    {
        // A null input pointer stands for a null parameter. The outcome must be flagged as null
        // with no error reported, and no text is compared.
        const ParameterOutcome outcome = Convert({SQL_C_INTERVAL_YEAR, 0, 2, ENC_UTF8},
                                                 {SQL_CHAR, 0, 0, 0, 30, ENC_UTF8}, nullptr);
        EXPECT_TRUE(outcome.m_isNull);
        EXPECT_EQ("none", outcome.m_result);
    }
}
}
