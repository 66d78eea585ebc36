/*
 * Checks both directions of TimestampTzConverter: a UTC timestamp is written as local text with
 * its zone's offset, and such text is read back to the UTC instant. One pattern, given at
 * construction, drives both directions. Fixed examples pin the arithmetic, a loop over the zones
 * confirms that writing and reading undo each other, and the last test pins the error keys for bad
 * zones and unmatched text.
 */
#include <string>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/TimestampTzConverter.h"
#include "Support/ZUZTimestamp.h"

using namespace Vireo::Support;

namespace
{
    // SSS keeps three fractional digits, and xxx writes the offset as +05:30, with +00:00 rather
    // than Z for UTC.
    const char* const PATTERN = "yyyy-MM-dd HH:mm:ss.SSS xxx";

    std::string Utf8(const vireo_wstring& in_text)
    {
        return in_text.GetAsUTF8();
    }

    // The message key (and the first parameter, when there is one) of the
    // error the action throws.
    template <typename Action>
    std::string ErrorOf(Action in_action)
    {
        try
        {
            in_action();
        }
        catch (const ErrorException& e)
        {
            std::string text = e.GetMessageKeyOrText().GetAsUTF8();
            if (!e.GetMessageParams().empty())
            {
                text += "|" + e.GetMessageParams()[0].GetAsUTF8();
            }
            return text;
        }
        // Matches none of the expected keys, so an action that fails to throw fails its test.
        return "no error";
    }

    bool Same(const ZUZTimestamp& in_a, const ZUZTimestamp& in_b)
    {
        return in_a.Year == in_b.Year && in_a.Month == in_b.Month && in_a.Day == in_b.Day &&
               in_a.Hour == in_b.Hour && in_a.Minute == in_b.Minute &&
               in_a.Second == in_b.Second && in_a.Fraction == in_b.Fraction;
    }
}

TEST(TimestampTzConverter, WritesInTheZone)
{
    TimestampTzConverter converter(vireo_wstring(PATTERN), nullptr);
    // The fraction is in nanoseconds, so 123456789 is written as .123.
    const ZUZTimestamp noon(2024, 3, 7, 12, 0, 0, 123456789);
    EXPECT_EQ("2024-03-07 17:30:00.123 +05:30",
              Utf8(converter.ConvertTimestampToString(noon, TZ_GMT_PLUS_5_30)));
    // Zone value 0 lies twelve hours behind UTC, which takes noon back to midnight of the same
    // day.
    EXPECT_EQ("2024-03-07 00:00:00.123 -12:00",
              Utf8(converter.ConvertTimestampToString(noon, static_cast<Timezone>(0))));
    EXPECT_EQ("2024-03-07 12:00:00.123 +00:00",
              Utf8(converter.ConvertTimestampToString(noon, TZ_GMT)));
}

TEST(TimestampTzConverter, ReadsTheUtcInstant)
{
    TimestampTzConverter converter(vireo_wstring(PATTERN), nullptr);
    // 12:00 at +05:30 is 06:30 UTC, and .005 seconds become 5,000,000 nanoseconds.
    EXPECT_TRUE(Same(ZUZTimestamp(2024, 3, 7, 6, 30, 0, 5000000),
                     converter.ConvertStringToUTCTimestamp(
                         vireo_wstring("2024-03-07 12:00:00.005 +05:30"))));
    EXPECT_TRUE(Same(ZUZTimestamp(2024, 3, 7, 12, 0, 0, 5000000),
                     converter.ConvertStringToUTCTimestamp(
                         vireo_wstring("2024-03-07 12:00:00.005 +00:00"))));
    // Ten hours on from 14:00 on a leap day is midnight, so both the day and the month roll over.
    EXPECT_TRUE(Same(ZUZTimestamp(2024, 3, 1, 0, 0, 0, 0),
                     converter.ConvertStringToUTCTimestamp(
                         vireo_wstring("2024-02-29 14:00:00.000 -10:00"))));
}

TEST(TimestampTzConverter, EveryZoneRoundTripsToTheMillisecond)
{
    // With the era, so that local times before year 1 read back too.
    TimestampTzConverter converter(vireo_wstring("G yyyy-MM-dd HH:mm:ss.SSS xxx"), nullptr);
    // Edge values: the first instant of year 1 falls before the era in zones west of UTC, and 30
    // December 9999 leaves a day of room so that zones to the east stay within four-digit years.
    const ZUZTimestamp values[] = { ZUZTimestamp(2024, 3, 7, 12, 0, 0, 123456789),
                                    ZUZTimestamp(1, 1, 1, 0, 0, 0, 0),
                                    ZUZTimestamp(9999, 12, 30, 23, 59, 59, 999999999),
                                    ZUZTimestamp(-44, 3, 15, 11, 0, 0, 1000000) };
    for (int zone = 0; zone < 40; ++zone)
    {
        if (10 == zone)
        {
            continue;
        }
        for (const ZUZTimestamp& value : values)
        {
            SCOPED_TRACE(zone);
            const vireo_wstring text =
                converter.ConvertTimestampToString(value, static_cast<Timezone>(zone));
            SCOPED_TRACE(Utf8(text));
            ZUZTimestamp expected(value);
            // Integer division drops everything below a millisecond, as the pattern does:
            // 999999999 becomes 999000000, cut and not rounded up into the next second.
            expected.Fraction = value.Fraction / 1000000 * 1000000;
            EXPECT_TRUE(Same(expected, converter.ConvertStringToUTCTimestamp(text)));
        }
    }
}

TEST(TimestampTzConverter, Errors)
{
    TimestampTzConverter converter(vireo_wstring(PATTERN), nullptr);
    const ZUZTimestamp noon(2024, 3, 7, 12, 0, 0, 0);
    EXPECT_EQ("InvalidTimezone", ErrorOf([&] {
                  converter.ConvertTimestampToString(noon, TZ_UNASSIGNED);
              }));
    EXPECT_EQ("InvalidTimezone", ErrorOf([&] {
                  // 40 and -1 lie just outside the range of 0 to 39 that the round trip draws
                  // from.
                  converter.ConvertTimestampToString(noon, static_cast<Timezone>(40));
              }));
    EXPECT_EQ("InvalidTimezone", ErrorOf([&] {
                  converter.ConvertTimestampToString(noon, static_cast<Timezone>(-1));
              }));

    // The pattern has to match the whole text: a correct beginning, or a complete match with
    // something after it, is refused as well.
    const char* const unmatched[] = { "2024-03-07", "not a timestamp",
                                      "2024-03-07 12:00:00.005 +05:30 trailing", "" };
    for (const char* text : unmatched)
    {
        SCOPED_TRACE(text);
        // The rejected text is the first parameter. For empty input the parameter is still there,
        // so the expected string ends in the bare separator.
        EXPECT_EQ(std::string("InvalidTimestampFormat|") + text, ErrorOf([&] {
                      converter.ConvertStringToUTCTimestamp(vireo_wstring(text));
                  }));
    }
}
