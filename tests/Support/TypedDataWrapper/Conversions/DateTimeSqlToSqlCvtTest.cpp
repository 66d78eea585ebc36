/*
 * Checks the conversions of dates, times and timestamps to text, to one another and back from
 * text. Tables of cases pair a converter with a source column, a value and a target column, and
 * give the expected outcome: the target's content, the result and the converted length. The rows
 * go through CheckCases or Run of the shared fixture, and the text tables run a narrow and a wide
 * converter over the same values. A time turned into a timestamp takes the current date, so those
 * cases go through ExpectOnToday, which copes with midnight passing during the run.
 */
#include <time.h>

#include <string>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/Conversions/CharToDateCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToTimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/DateCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/TimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"

namespace DateTimeSqlToSqlCvtTests
{
    using namespace SqlToSqlTest;

    // The tests add nothing to the shared fixture; the typedef gives them a suite name of their
    // own.
    typedef SqlToSqlConverterTest DateTimeSqlToSqlCvtTest;

    // Expected when the stored source value itself is outside the calendar or the clock, and the
    // target is then unchanged. Text that does not make a valid value gives INVALID or OOR_2
    // instead.
    const char* const OVERFLOW = "DatetimeFieldOverflow";

    // A converter whose keep-zero-fraction flag is set as the builder sets
    // it for the text targets.
    template <typename C, bool KEEP>
    std::unique_ptr<ISqlToSqlConverter> MakeWithFlag()
    {
        // The flag is a template argument, so an instantiation takes no parameters and can be used
        // as a MakeConverter just like Make. The setter is called while the pointer still has the
        // converter's own type; after that, ownership passes to the interface pointer.
        std::unique_ptr<C> converter(new C());
        converter->SetKeepZeroFraction(KEEP);
        return std::unique_ptr<ISqlToSqlConverter>(converter.release());
    }

    // A stored date, valid or not.
    Input DateOf(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day)
    {
        // The fields are assigned one by one, so a February 29 of 2023 or a year 0 reaches the
        // converter as it stands.
        ZUZDate date;
        date.Year = in_year;
        date.Month = in_month;
        date.Day = in_day;
        return Of(date);
    }

    // A stored time, valid or not.
    Input TimeOf(vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second,
                 vireo_uint32 in_fraction)
    {
        ZUZTime time;
        time.Hour = in_hour;
        time.Minute = in_minute;
        time.Second = in_second;
        // In nanoseconds: 500000000 is half a second.
        time.Fraction = in_fraction;
        return Of(time);
    }

    // Today's local date as a row spells it.
    std::string Today()
    {
        const time_t now = time(nullptr);
        struct tm today = {};
        // Local time, since the converters under test are expected to use the local date.
        // localtime_r fills the struct given to it, not a shared one.
        localtime_r(&now, &today);
        // tm_year counts from 1900 and tm_mon from 0, so January 31 of 2024 arrives as 124, 0 and
        // 31.
        return SpellDate(static_cast<vireo_int16>(today.tm_year + 1900),
                         static_cast<vireo_uint16>(today.tm_mon + 1),
                         static_cast<vireo_uint16>(today.tm_mday));
    }

    // What in_run gives, with today's date spelled in place of
    // in_todayMarker: the clock is read before and after, and the run is
    // repeated once when midnight fell between the two readings.
    template <typename Runner>
    void ExpectOnToday(const Outcome& in_expected, const std::string& in_todayMarker,
                       Runner in_run)
    {
        // in_run may be called twice, so it must give the same outcome when repeated.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            const std::string before = Today();
            Outcome outcome = in_run();
            // If the date changed, the outcome may hold either day and proves nothing, so it is
            // thrown away.
            if (before != Today())
            {
                continue;
            }
            Outcome expected = in_expected;
            // in_expected must contain the marker: without it, find gives npos and replace throws
            // std::out_of_range. "TODAY 12:30:00.000000000" becomes, say, "2024-01-31
            // 12:30:00.000000000".
            expected.m_value.replace(expected.m_value.find(in_todayMarker), in_todayMarker.size(),
                                     before);
            EXPECT_EQ(expected, outcome);
            return;
        }
        ADD_FAILURE() << "the date changed during both runs";
    }

    TEST_F(DateTimeSqlToSqlCvtTest, DatesAsText)
    {
        const MakeConverter narrow = Make<DateCvt<char*>>;
        // The wide converter writes the encoding of the target column, which may even be UTF-8.
        const MakeConverter wide = Make<DateCvt<wchar_t*>>;
        const Column date = Col(ZUZ_SQL_TYPE_DATE);
        // The converted length counts bytes, not characters. "2024-02-29" is 10 bytes in a narrow
        // column and 20 in UTF-16; "-0001-12-31" has 11 characters with its sign, hence 44 bytes
        // in UTF-32. Years are padded to four digits, so year 5 is written 0005, and the sign of a
        // negative year comes on top of them.
        const CastCase cases[] = {
            {"leap day", narrow, date, DateOf(2024, 2, 29), Col(ZUZ_SQL_VARCHAR),
             {Hex("2024-02-29"), "", 10}},
            {"year 5", narrow, date, DateOf(5, 1, 2), Col(ZUZ_SQL_CHAR, 2),
             {Hex("0005-01-02"), "", 10}},
            {"year -44", narrow, date, DateOf(-44, 3, 15), Col(ZUZ_SQL_LONGVARCHAR),
             {Hex("-0044-03-15"), "", 11}},
            {"UTF-16LE", wide, date, DateOf(2024, 2, 29),
             Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE), {HexIn(u"2024-02-29", ENC_UTF16_LE), "", 20}},
            {"UTF-32BE", wide, date, DateOf(-1, 12, 31), Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF32_BE),
             {HexIn(u"-0001-12-31", ENC_UTF32_BE), "", 44}},
            {"UTF-8", wide, date, DateOf(2024, 2, 29), Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF8),
             {Hex("2024-02-29"), "", 10}},
            // A stored date outside the calendar leaves the target as it was.
            {"February 29 of 2023", narrow, date, DateOf(2023, 2, 29), Col(ZUZ_SQL_VARCHAR),
             {"unchanged", OVERFLOW, STALE_CONVERTED_LENGTH}},
            {"year 0", wide, date, DateOf(0, 1, 1), Col(ZUZ_SQL_WVARCHAR),
             {"unchanged", OVERFLOW, STALE_CONVERTED_LENGTH}},
            {"NULL", narrow, date, NullInput(), Col(ZUZ_SQL_VARCHAR),
             {"NULL", "", STALE_CONVERTED_LENGTH}},
        };
        CheckCases(cases);
    }

    // Times and timestamps as text at the source's precision, with the flag
    // off and on: the fraction shows only at a precision above 0 when it is
    // not zero or the flag keeps a zero one; digits beyond the precision are
    // cut.
    TEST_F(DateTimeSqlToSqlCvtTest, TimesAndTimestampsAsText)
    {
        struct Case
        {
            vireo_int16 m_precision;
            vireo_uint32 m_fraction;
            const char* m_textOff;
            const char* m_textOn;
            const char* m_result;
        };
        // A fraction of 5 at precision 3 is not zero, so it is shown even with the flag off; its
        // three digits are ".000", and the lost 5 gives TRUNC_1. At precision 2, 500000000 gives
        // ".50" and loses nothing. At precision 0, 123456789 is dropped without a truncation being
        // reported.
        const Case cases[] = {
            {0, 0, "", "", ""},
            {3, 0, "", ".000", ""},
            {9, 0, "", ".000000000", ""},
            {0, 123456789, "", "", ""},
            {3, 123456789, ".123", ".123", TRUNC_1},
            {9, 123456789, ".123456789", ".123456789", ""},
            {3, 5, ".000", ".000", TRUNC_1},
            {2, 500000000, ".50", ".50", ""},
        };
        // Index 0 has the flag off and index 1 has it on, matching the variable keep below. The
        // three arrays after this one follow the same order.
        const MakeConverter times[2] = {MakeWithFlag<TimeCvt<char*>, false>,
                                        MakeWithFlag<TimeCvt<char*>, true>};
        const MakeConverter wideTimes[2] = {MakeWithFlag<TimeCvt<wchar_t*>, false>,
                                            MakeWithFlag<TimeCvt<wchar_t*>, true>};
        const MakeConverter stamps[2] = {MakeWithFlag<TimestampCvt<char*>, false>,
                                         MakeWithFlag<TimestampCvt<char*>, true>};
        const MakeConverter wideStamps[2] = {MakeWithFlag<TimestampCvt<wchar_t*>, false>,
                                             MakeWithFlag<TimestampCvt<wchar_t*>, true>};
        const Column utf16 = Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE);
        for (const Case& row : cases)
        {
            for (int keep = 0; keep < 2; ++keep)
            {
                SCOPED_TRACE("precision " + std::to_string(row.m_precision) + ", fraction " +
                             std::to_string(row.m_fraction) + ", flag " + std::to_string(keep));
                const std::string fraction = keep ? row.m_textOn : row.m_textOff;
                const std::string time = "10:20:30" + fraction;
                // Widening character by character is right here because the text is plain ASCII.
                const std::u16string wideTime(time.begin(), time.end());
                const vireo_uint32 length = static_cast<vireo_uint32>(time.size());
                const Column timeColumn = Col(ZUZ_SQL_TYPE_TIME, row.m_precision);
                const Input timeValue = TimeOf(10, 20, 30, row.m_fraction);
                // The extra parentheses keep the macro from splitting the braced list at its
                // commas.
                EXPECT_EQ((Outcome{Hex(time), row.m_result, length}),
                          Run(times[keep], timeColumn, timeValue, Col(ZUZ_SQL_VARCHAR)));
                // The same number of characters at two bytes each: "10:20:30.123" gives 12 in the
                // narrow column and 24 here.
                EXPECT_EQ((Outcome{HexIn(wideTime, ENC_UTF16_LE), row.m_result, 2 * length}),
                          Run(wideTimes[keep], timeColumn, timeValue, utf16));

                const Column stampColumn = Col(ZUZ_SQL_TYPE_TIMESTAMP, row.m_precision);
                // The negative year adds a sign, so the text and its length grow by one character.
                for (const vireo_int16 year : {2024, -1})
                {
                    ZUZTimestamp stamp;
                    stamp.Year = year;
                    stamp.Month = 1;
                    stamp.Day = 2;
                    stamp.Hour = 10;
                    stamp.Minute = 20;
                    stamp.Second = 30;
                    stamp.Fraction = row.m_fraction;
                    const std::string text =
                        ((year < 0) ? "-0001-01-02 " : "2024-01-02 ") + time;
                    const std::u16string wideText(text.begin(), text.end());
                    // Counted in characters. With ".123" the year 2024 gives 23 and the year -1
                    // gives 24, or 92 and 96 bytes in the UTF-32 column below.
                    const vireo_uint32 size = static_cast<vireo_uint32>(text.size());
                    EXPECT_EQ((Outcome{Hex(text), row.m_result, size}),
                              Run(stamps[keep], stampColumn, Of(stamp), Col(ZUZ_SQL_CHAR)));
                    EXPECT_EQ(
                        (Outcome{HexIn(wideText, ENC_UTF32_LE), row.m_result, 4 * size}),
                        Run(wideStamps[keep], stampColumn, Of(stamp),
                            Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF32_LE)));
                }
            }
        }
    }

    TEST_F(DateTimeSqlToSqlCvtTest, BetweenDateTimeTypes)
    {
        ZUZTimestamp stamp;
        stamp.Year = 2024;
        stamp.Month = 5;
        stamp.Day = 6;
        stamp.Hour = 7;
        stamp.Minute = 8;
        stamp.Second = 9;
        stamp.Fraction = 500000000;
        ZUZTimestamp midnight = stamp;
        midnight.Hour = 0;
        midnight.Minute = 0;
        midnight.Second = 0;
        midnight.Fraction = 0;
        // The smallest time of day that is not midnight. A TIME(0) made from it reads 00:00:00,
        // yet the row expects TRUNC_1 for the lost nanosecond.
        ZUZTimestamp oneNanosecond = midnight;
        oneNanosecond.Fraction = 1;
        // Month 13 makes the value invalid for a DATE target and for a text target alike.
        ZUZTimestamp invalid = midnight;
        invalid.Month = 13;
        const Column timestamp = Col(ZUZ_SQL_TYPE_TIMESTAMP, 9);
        const Column date = Col(ZUZ_SQL_TYPE_DATE);
        // A DATE made from a timestamp reports truncation unless the time is exactly midnight,
        // whereas a TIME drops the date without a report. Fractions are cut and not rounded:
        // 999999999 at precision 3 becomes 999000000. Second 61 is accepted, hour 24 and minute 60
        // are not. Successful conversions have a converted length of 6 for a DATE, 12 for a TIME
        // and 16 for a TIMESTAMP, whatever the precision.
        const CastCase cases[] = {
            {"DATE into TIMESTAMP", Make<DateCvt<ZUZTimestamp>>, date, DateOf(2024, 2, 29),
             timestamp, {"2024-02-29 00:00:00.000000000", "", 16}},
            {"invalid DATE into TIMESTAMP", Make<DateCvt<ZUZTimestamp>>, date,
             DateOf(2023, 2, 29), timestamp, {"unchanged", OVERFLOW, STALE_CONVERTED_LENGTH}},
            {"TIMESTAMP into DATE", Make<TimestampCvt<ZUZDate>>, timestamp, Of(stamp), date,
             {"2024-05-06", TRUNC_1, 6}},
            {"midnight into DATE", Make<TimestampCvt<ZUZDate>>, timestamp, Of(midnight), date,
             {"2024-05-06", "", 6}},
            {"invalid TIMESTAMP into DATE", Make<TimestampCvt<ZUZDate>>, timestamp, Of(invalid),
             date, {"unchanged", OVERFLOW, STALE_CONVERTED_LENGTH}},
            {"TIMESTAMP into TIME(0)", Make<TimestampCvt<ZUZTime>>, timestamp, Of(oneNanosecond),
             Col(ZUZ_SQL_TYPE_TIME, 0), {"00:00:00.000000000", TRUNC_1, 12}},
            {"TIMESTAMP into TIME(1)", Make<TimestampCvt<ZUZTime>>, timestamp, Of(stamp),
             Col(ZUZ_SQL_TYPE_TIME, 1), {"07:08:09.500000000", "", 12}},
            {"TIMESTAMP into TIMESTAMP(3)", Make<TimestampCvt<ZUZTimestamp>>, timestamp,
             Of(ZUZTimestamp(2024, 5, 6, 0, 0, 0, 123456789)), Col(ZUZ_SQL_TYPE_TIMESTAMP, 3),
             {"2024-05-06 00:00:00.123000000", TRUNC_1, 16}},
            {"TIME into TIME(3)", Make<TimeCvt<ZUZTime>>, Col(ZUZ_SQL_TYPE_TIME, 9),
             TimeOf(23, 59, 61, 999999999), Col(ZUZ_SQL_TYPE_TIME, 3),
             {"23:59:61.999000000", TRUNC_1, 12}},
            {"invalid TIME", Make<TimeCvt<ZUZTime>>, Col(ZUZ_SQL_TYPE_TIME),
             TimeOf(24, 0, 0, 0), Col(ZUZ_SQL_TYPE_TIME), {"unchanged", OVERFLOW, 99}},
            {"invalid TIME into text", Make<TimeCvt<char*>>, Col(ZUZ_SQL_TYPE_TIME),
             TimeOf(1, 60, 0, 0), Col(ZUZ_SQL_VARCHAR), {"unchanged", OVERFLOW, 99}},
            {"invalid TIMESTAMP into text", Make<TimestampCvt<wchar_t*>>, timestamp, Of(invalid),
             Col(ZUZ_SQL_WVARCHAR), {"unchanged", OVERFLOW, 99}},
            {"NULL", Make<TimestampCvt<ZUZTime>>, timestamp, NullInput(), Col(ZUZ_SQL_TYPE_TIME),
             {"NULL", "", STALE_CONVERTED_LENGTH}},
        };
        CheckCases(cases);

        // A TIME takes today's local date.
        ExpectOnToday({"TODAY 12:30:00.120000000", TRUNC_1, 16}, "TODAY", [&]() {
            // Precision 2 keeps .12 of .123456789, which is stored as 120000000 with the cut
            // reported.
            return Run(Make<TimeCvt<ZUZTimestamp>>, Col(ZUZ_SQL_TYPE_TIME, 9),
                       TimeOf(12, 30, 0, 123456789), Col(ZUZ_SQL_TYPE_TIMESTAMP, 2));
        });
    }

    // Text into dates, times and timestamps, plain and in ODBC escapes, in a
    // narrow and in a UTF-16LE column alike.
    TEST_F(DateTimeSqlToSqlCvtTest, TextIntoDateTimes)
    {
        // Index 0 is the narrow converter and index 1 the wide one, here and in the next two
        // arrays; the loop below relies on that order.
        const MakeConverter toDate[2] = {Make<CharToDateCvt<char*>>, Make<CharToDateCvt<wchar_t*>>};
        const MakeConverter toTime[2] = {Make<CharToTimeCvt<char*>>, Make<CharToTimeCvt<wchar_t*>>};
        const MakeConverter toStamp[2] = {Make<CharToTimestampCvt<char*>>,
                                          Make<CharToTimestampCvt<wchar_t*>>};
        const Column date = Col(ZUZ_SQL_TYPE_DATE);
        const Column time3 = Col(ZUZ_SQL_TYPE_TIME, 3);
        const Column stamp0 = Col(ZUZ_SQL_TYPE_TIMESTAMP, 0);
        const Column stamp9 = Col(ZUZ_SQL_TYPE_TIMESTAMP, 9);
        struct Case
        {
            const char* m_name;
            // Points to the first of two converters, narrow then wide.
            const MakeConverter* m_make;
            // Must be ASCII, because the loop widens it character by character for the UTF-16LE
            // column.
            std::string m_text;
            Column m_target;
            Outcome m_expected;
        };
        // The targets differ on the same kind of text. Blanks before an escape are accepted for a
        // time but not for a date or a timestamp, and empty text gives OOR_2 for a date or a
        // timestamp but INVALID for a time. A fraction cut to precision 3 reports truncation only
        // if a digit other than zero is lost: .123456 does, .120000 does not. The converted length
        // is the size of the target type even in rows that fail, and February 30 is stored in the
        // timestamp before it is refused.
        const Case cases[] = {
            {"date", toDate, "2024-01-31", date, {"2024-01-31", "", 6}},
            {"date at midnight", toDate, "2024-01-31 00:00:00.000", date, {"2024-01-31", "", 6}},
            {"date between blanks", toDate, "  2024-01-31 ", date, {"2024-01-31", "", 6}},
            {"date escape", toDate, "{d '2024-01-31'}", date, {"2024-01-31", "", 6}},
            {"timestamp escape into a date", toDate, "{ts '2024-01-31 10:00:00'}", date,
             {"2024-01-31", TRUNC_1, 6}},
            {"date escape after a blank", toDate, " {d '2024-01-31'}", date,
             {ANY_VALUE, INVALID, 6}},
            {"date escape unclosed", toDate, "{d '2024-01-31'", date, {"unchanged", OOR_2, 6}},
            {"empty date", toDate, "", date, {"unchanged", OOR_2, 6}},
            {"blank date", toDate, "   ", date, {"unchanged", OOR_2, 6}},
            {"date with a time", toDate, "2024-01-31 10:00:00", date, {"2024-01-31", TRUNC_1, 6}},
            {"one-digit month", toDate, "2024-1-31", date, {ANY_VALUE, INVALID, 6}},
            {"two-digit year", toDate, "24-01-31", date, {ANY_VALUE, INVALID, 6}},
            {"February 30", toDate, "2024-02-30", date, {ANY_VALUE, INVALID, 6}},
            {"a time as a date", toDate, "12:30:00", date, {ANY_VALUE, INVALID, 6}},
            {"time", toTime, "12:30:00", time3, {"12:30:00.000000000", "", 12}},
            {"time escape after blanks", toTime, "  {t '12:30:00'}", time3,
             {"12:30:00.000000000", "", 12}},
            {"timestamp into a time", toTime, "2024-01-31 12:30:00", time3,
             {"12:30:00.000000000", "", 12}},
            {"second 61", toTime, "23:59:61", time3, {"23:59:61.000000000", "", 12}},
            {"midnight", toTime, "00:00:00", time3, {"00:00:00.000000000", "", 12}},
            {"a date as a time", toTime, "2024-01-31", time3, {ANY_VALUE, INVALID, 12}},
            {"hour 24", toTime, "24:00:00", time3, {ANY_VALUE, INVALID, 12}},
            {"empty time", toTime, "", time3, {"unchanged", INVALID, 12}},
            {"time escape too short", toTime, "{t '1:2:3'}", time3, {"unchanged", INVALID, 12}},
            {"ten fraction digits", toTime, "12:30:00.1234567891", time3, {ANY_VALUE, INVALID, 12}},
            {"fraction cut", toTime, "12:30:00.123456", time3, {"12:30:00.123000000", TRUNC_1, 12}},
            {"zeros beyond the precision", toTime, "12:30:00.120000", time3,
             {"12:30:00.120000000", "", 12}},
            {"timestamp escape", toStamp, "{ts '2024-01-31 12:30:00'}", stamp9,
             {"2024-01-31 12:30:00.000000000", "", 16}},
            {"timestamp escape after a blank", toStamp, " {ts '2024-01-31 12:30:00'}", stamp9,
             {ANY_VALUE, INVALID, 16}},
            {"short brace text", toStamp, "{ts 'x'}", stamp9, {ANY_VALUE, INVALID, 16}},
            {"26 characters and no escape", toStamp, "{xx '2024-01-31 12:30:00'}", stamp9,
             {"unchanged", OOR_2, 16}},
            {"fraction cut to precision 0", toStamp, "2024-01-31 12:30:00.5", stamp0,
             {"2024-01-31 12:30:00.000000000", TRUNC_1, 16}},
            {"date at midnight into a timestamp", toStamp, "2024-01-31", stamp9,
             {"2024-01-31 00:00:00.000000000", "", 16}},
            {"February 30 stored first", toStamp, "2024-02-30 01:02:03", stamp9,
             {"2024-02-30 01:02:03.000000000", INVALID, 16}},
            {"empty timestamp", toStamp, "", stamp9, {"unchanged", OOR_2, 16}},
        };
        for (const Case& row : cases)
        {
            SCOPED_TRACE(row.m_name);
            const std::u16string wide(row.m_text.begin(), row.m_text.end());
            // Both columns must give exactly the same outcome, so a row has a single expectation.
            EXPECT_EQ(row.m_expected,
                      Run(row.m_make[0], Col(ZUZ_SQL_VARCHAR), Text(row.m_text), row.m_target));
            EXPECT_EQ(row.m_expected, Run(row.m_make[1], Encoded(Col(ZUZ_SQL_WVARCHAR), ENC_UTF16_LE),
                                          TextIn(wide, ENC_UTF16_LE), row.m_target));
        }

        // Wide text with a character above U+00FF.
        EXPECT_EQ((Outcome{"unchanged", INVALID, 6}),
                  Run(toDate[1], Encoded(Col(ZUZ_SQL_WCHAR), ENC_UTF16_LE),
                      TextIn(u"2024\u201301-31", ENC_UTF16_LE), date));
        // A NULL, unlike the failing texts above, does not give the size of the target type as its
        // converted length.
        EXPECT_EQ((Outcome{"NULL", "", STALE_CONVERTED_LENGTH}),
                  Run(toStamp[1], Col(ZUZ_SQL_WCHAR), NullInput(), stamp9));

        // A time alone is a timestamp of today.
        ExpectOnToday({"TODAY 12:30:00.000000000", "", 16}, "TODAY", [&]() {
            // The leading blank is part of the case: it must not keep the text from being read as
            // a time.
            return Run(toStamp[0], Col(ZUZ_SQL_CHAR), Text(" 12:30:00"), stamp9);
        });
    }
}
