/*
 * Checks a date and time held in seven numeric fields: its 16-byte layout, text in both
 * directions, arithmetic, sort key and hash. TimestampFields shows raw fields where a value may be
 * out of range, since ToString refuses such a value, and ErrorOf turns a refusal into a key with
 * its parameters. Parsing is run through narrow and wide text, each expected to fail alike, and
 * once more without throwing to see which fields are left. Ordering is tested on seeded random
 * values, where the sort key must agree with the comparison operators and give the value back.
 */
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "Support/InvalidOperationException.h"
#include "Support/SupportException.h"
#include "Support/ZUZTimestamp.h"

using namespace Vireo::Support;

TEST(ZUZTimestampTest, HasTheLayoutOfTheOdbcTimestampStructure)
{
    // Six two-byte fields fill bytes 0 to 11, so the four-byte fraction follows at 12 with no
    // padding.
    EXPECT_EQ(16u, sizeof(ZUZTimestamp));
    EXPECT_EQ(10u, offsetof(ZUZTimestamp, Second));
    EXPECT_EQ(12u, offsetof(ZUZTimestamp, Fraction));
    EXPECT_EQ("1900-01-01 00:00:00", ZUZTimestamp().ToString(3, false));
}

TEST(ZUZTimestampTest, ToStringShowsAtMostNineFractionDigits)
{
    const ZUZTimestamp value(2024, 3, 7, 8, 5, 3, 120000000);
    EXPECT_EQ("2024-03-07 08:05:03.120", value.ToString(3, false));
    // A precision above nine is lowered to nine here, whereas ZUZTime throws for 10.
    EXPECT_EQ("2024-03-07 08:05:03.120000000", value.ToString(12, false));
    EXPECT_EQ("2024-03-07 08:05:03", value.ToString(0, true));
    // The year is written as a minus and four digits, so this text is one character longer than
    // for a positive year.
    const ZUZTimestamp whole(-44, 3, 15, 12, 0, 0, 0);
    EXPECT_EQ("-0044-03-15 12:00:00", whole.ToString(3, false));
    EXPECT_EQ("-0044-03-15 12:00:00.000", whole.ToString(3, true));
    // The longest text takes 31 bytes: 20 for the signed date, the space and the time, one for the
    // point, nine digits and the terminating null. The room to provide therefore grows with the
    // precision.
    char buffer[9 + 23];
    ZUZTimestamp(-9999, 12, 31, 23, 59, 61, 999999999).ToCharArray(buffer, 9, false);
    EXPECT_STREQ("-9999-12-31 23:59:61.999999999", buffer);
}

TEST(ZUZTimestampTest, InvalidTimestampsAreRefused)
{
    EXPECT_FALSE(ZUZTimestamp::Validate(2023, 2, 29, 0, 0, 0, 0));
    EXPECT_FALSE(ZUZTimestamp::Validate(2024, 2, 29, 24, 0, 0, 0));
    EXPECT_TRUE(ZUZTimestamp::Validate(2024, 2, 29, 23, 59, 59, 999999999));
    EXPECT_THROW(ZUZTimestamp(2024, 2, 30, 0, 0, 0, 0), SupportException);
    ZUZTimestamp value;
    value.Fraction = 1000000000;
    try
    {
        value.ToString(3, false);
        FAIL() << "written";
    }
    catch (const InvalidOperationException& e)
    {
        ASSERT_EQ(3u, e.GetMessageParams().size());
        // ToString was called, yet the error names ToCharArray, so a change to how the two work
        // together can show up here.
        EXPECT_EQ(vireo_wstring(L"ToCharArray"), e.GetMessageParams()[0]);
        EXPECT_EQ(vireo_wstring(L"TypedDataWrapper/ZUZTimestamp"), e.GetMessageParams()[1]);
    }
}

#include <cstring>
#include <ctime>
#include <limits>
#include <random>

#include "Support/vireo_wstring.h"
#include "ValueErrorCapture.h"

using TypedDataTestHelpers::ErrorOf;

namespace
{
    // Slashes and missing padding set this form apart from the text being parsed; the fraction is
    // again a count of nanoseconds, so .25 reads as 250000000.
    std::string TimestampFields(const ZUZTimestamp& in_value)
    {
        return std::to_string(in_value.Year) + "/" + std::to_string(in_value.Month) + "/" +
               std::to_string(in_value.Day) + " " + std::to_string(in_value.Hour) + ":" +
               std::to_string(in_value.Minute) + ":" + std::to_string(in_value.Second) + "." +
               std::to_string(in_value.Fraction);
    }

    // The largest value of each field's type. The year is signed and stops at 32767, the other
    // two-byte fields at 65535.
    const char* const TIMESTAMP_PARSE_FAILED = "32767/65535/65535 65535:65535:65535.4294967295";

    // Gives the local date in the form TimestampFields uses. struct tm counts years from 1900 and
    // months from 0, hence the two additions.
    std::string Today()
    {
        const time_t now = time(nullptr);
        struct tm local;
        localtime_r(&now, &local);
        return std::to_string(local.tm_year + 1900) + "/" + std::to_string(local.tm_mon + 1) +
               "/" + std::to_string(local.tm_mday);
    }
}

TEST(ZUZTimestampTest, TextIsReadByFixedPositions)
{
    // The date takes ten characters, or eleven with a leading minus, and the time must follow
    // after one space. Wrong lengths and separators give InvalidTimestampFormat, wrong characters
    // in a digit's place InvalidTimestampValue. A value that reads well but does not exist, such
    // as 2023-02-29, gives InvalidTimestampValue too, but keeps its fields.
    const struct
    {
        const char* m_text;
        const char* m_fields;
        // The parameter shows which part failed. A malformed time is reported alone, without the
        // space before it: 08:05 for 2024-03-07 08:05. If something other than a space follows the
        // date, that character is included, as in T08:05:03. Faults in the date, and values out of
        // range, report the whole text.
        const char* m_error;
    } cases[] = {
        {"2024-03-07", "2024/3/7 0:0:0.0", "none"},
        {"2024-03-07 ", "2024/3/7 0:0:0.0", "none"},
        {"2024-03-07 08:05:03.25", "2024/3/7 8:5:3.250000000", "none"},
        {"-0044-03-15 12:00:00", "-44/3/15 12:0:0.0", "none"},
        {"2024-02-30 25:00:00", "2024/2/30 25:0:0.0",
         "InvalidTimestampValue|2024-02-30 25:00:00"},
        {"2024-03-07 25:00:00", "2024/3/7 25:0:0.0",
         "InvalidTimestampValue|2024-03-07 25:00:00"},
        {"2024-03-07T08:05:03", TIMESTAMP_PARSE_FAILED, "InvalidTimestampFormat|T08:05:03"},
        {"2024-03-07 08:05", TIMESTAMP_PARSE_FAILED, "InvalidTimestampFormat|08:05"},
        {"2024-03-07 08:05:03.", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|08:05:03."},
        {"2024-03-07 08:05:03,1", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|08:05:03,1"},
        {"2024-+3-07", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|2024-+3-07"},
        {"2024-03-x7 08:05:03", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|2024-03-x7 08:05:03"},
        {"2024-03", TIMESTAMP_PARSE_FAILED, "InvalidTimestampFormat|2024-03"},
        {"2024-03/07", TIMESTAMP_PARSE_FAILED, "InvalidTimestampFormat|2024-03/07"},
        {"2024-3", TIMESTAMP_PARSE_FAILED, "InvalidTimestampFormat|2024-3"},
        {"8:05:03", TIMESTAMP_PARSE_FAILED, "InvalidTimestampFormat|8:05:03"},
        // The service's own form in each length, and beside it.
        {"2024-03-07 08:05:03.1", "2024/3/7 8:5:3.100000000", "none"},
        {"2024-03-07 08:05:03.1234", "2024/3/7 8:5:3.123400000", "none"},
        {"2024-03-07 08:05:03.123456789", "2024/3/7 8:5:3.123456789", "none"},
        {"2024-02-29 23:59:59.999999999", "2024/2/29 23:59:59.999999999", "none"},
        {"2023-02-29 00:00:00", "2023/2/29 0:0:0.0", "InvalidTimestampValue|2023-02-29 00:00:00"},
        {"2024-03-07 08:05:03.1234567890", TIMESTAMP_PARSE_FAILED,
         "InvalidTimestampFormat|08:05:03.1234567890"},
        {"2024-03-07 08:05:03.12x", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|08:05:03.12x"},
        {"2024-03-07 08:05:03 ", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|08:05:03 "},
        {"+024-03-07 08:05:03", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|+024-03-07 08:05:03"},
        {"2024-03-07 08:0x:03", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|08:0x:03"},
        // Bytes beside the digits and the separators, and with the top bit
        // set, in each place of the form.
        {"9999-12-31 23:59:59.999", "9999/12/31 23:59:59.999000000", "none"},
        {"0001-01-01 00:00:00.0", "1/1/1 0:0:0.0", "none"},
        {"1999-09-09 09:09:09.9", "1999/9/9 9:9:9.900000000", "none"},
        {"2024-0:-07 08:05:03", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|2024-0:-07 08:05:03"},
        {"2024-03-0/ 08:05:03", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|2024-03-0/ 08:05:03"},
        {"2024-03-07 08:/5:03", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|08:/5:03"},
        {"2024-03-07 08:05:0:", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|08:05:0:"},
        {"2024-03-07:08:05:03", TIMESTAMP_PARSE_FAILED, "InvalidTimestampFormat|:08:05:03"},
        {"2024-03-07 08:05:03.1234567", "2024/3/7 8:5:3.123456700", "none"},
        {"2024-03-07 08:05:03.12345678", "2024/3/7 8:5:3.123456780", "none"},
        {"2024-03-07 08:05:03.000000001", "2024/3/7 8:5:3.1", "none"},
        {"2024-03-07 08:05:03.x23456789", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|08:05:03.x23456789"},
        {"2024-03-07 08:05:03.1234567:9", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|08:05:03.1234567:9"},
        {"2024-03-07 08:05:03.12345678/", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|08:05:03.12345678/"},
        {"2024-03-07 08:05:03.1/", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|08:05:03.1/"},
        {"2024-03-07 08:05:03.:", TIMESTAMP_PARSE_FAILED, "InvalidTimestampValue|08:05:03.:"},
        {"2024-03-07 08-05:03", TIMESTAMP_PARSE_FAILED, "InvalidTimestampFormat|08-05:03"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_text);
        EXPECT_EQ(c.m_fields, TimestampFields(ZUZTimestamp(c.m_text, false)));
        EXPECT_EQ(c.m_error, ErrorOf([&] { ZUZTimestamp(std::string(c.m_text), true); }));
        EXPECT_EQ(c.m_error, ErrorOf([&] { ZUZTimestamp(vireo_wstring(c.m_text), true); }));
    }

    // A digit or a separator with the top bit set is refused as the byte
    // without it would not be (the wide text replaces such a byte, so only
    // the narrow text is asked).
    const struct
    {
        const char* m_text;
        const char* m_error;
    } topBits[] = {
        {"2\xB0" "24-03-07 08:05:03", "InvalidTimestampValue"},
        {"2024-03-07 0\xB9:05:03", "InvalidTimestampValue"},
        {"2024\xAD" "03-07 08:05:03", "InvalidTimestampFormat"},
        {"2024-03\xAD" "07 08:05:03", "InvalidTimestampFormat"},
        {"2024-03-07\xA0" "08:05:03", "InvalidTimestampFormat"},
        {"2024-03-07 08\xBA" "05:03", "InvalidTimestampFormat"},
        {"2024-03-07 08:05\xBA" "03", "InvalidTimestampFormat"},
    };
    for (const auto& c : topBits)
    {
        SCOPED_TRACE(c.m_text);
        EXPECT_EQ(TIMESTAMP_PARSE_FAILED, TimestampFields(ZUZTimestamp(c.m_text, false)));
        const std::string error = ErrorOf([&] { ZUZTimestamp(std::string(c.m_text), true); });
        // Just the key before the bar is compared, so the odd byte in the parameter plays no part.
        EXPECT_EQ(c.m_error, error.substr(0, error.find('|')));
    }

    // A date alone keeps the time members Set found.
    ZUZTimestamp kept(2000, 1, 1, 10, 11, 12, 13);
    kept.Set("2024-03-07", true);
    EXPECT_EQ("2024/3/7 10:11:12.13", TimestampFields(kept));

    // A time alone happens today; the clock may pass midnight meanwhile.
    const std::string before = Today();
    const ZUZTimestamp alone("08:05:03", true);
    const std::string after = Today();
    const std::string fields = TimestampFields(alone);
    EXPECT_TRUE((before + " 8:5:3.0" == fields) || (after + " 8:5:3.0" == fields)) << fields;
    // A null pointer gives the same error as the empty text and is not taken as a missing date.
    EXPECT_EQ("InvalidTimestampFormat|", ErrorOf([] { ZUZTimestamp(static_cast<const char*>(nullptr), true); }));
}

TEST(ZUZTimestampTest, ArithmeticMovesTheDateAndTheTime)
{
    const ZUZTimestamp end(2024, 12, 31, 23, 59, 59, 500000000);
    // Half a second carries through every field up to the year.
    EXPECT_EQ(ZUZTimestamp(2025, 1, 1, 0, 0, 0, 0), end.AddSeconds(0, 500000000));
    EXPECT_EQ(ZUZTimestamp(2024, 2, 29, 23, 59, 59, 0),
              ZUZTimestamp(2024, 3, 1, 0, 0, 0, 0).SubtractSeconds(1, 0));
    // As with ZUZTime, zero seconds carry no minus sign, so the half second is added even though
    // the call subtracts.
    EXPECT_EQ(ZUZTimestamp(2024, 3, 1, 0, 0, 0, 500000000),
              ZUZTimestamp(2024, 3, 1, 0, 0, 0, 0).SubtractSeconds(0, 500000000));
    // Year 9999 is the last; the error comes from the date step and names the date that would have
    // resulted, without the time.
    EXPECT_EQ("InvalidDateValue|10000-01-01",
              ErrorOf([] { ZUZTimestamp(9999, 12, 31, 23, 59, 59, 0).AddSeconds(1, 0); }));
    // The day count here is far outside the calendar but must still end in a refusal. Just the
    // start of the message is checked.
    EXPECT_EQ(0u, ErrorOf([] {
                      ZUZTimestamp(2024, 1, 1, 0, 0, 0, 0)
                          .SubtractSeconds(std::numeric_limits<vireo_int64>::min(), 0);
                  }).find("InvalidDateValue|"));

    // A day that the target month lacks is lowered to its last day: 31 January plus one month is
    // 29 February in 2024. The day is not carried into March.
    EXPECT_EQ(ZUZTimestamp(2024, 2, 29, 10, 0, 0, 0),
              ZUZTimestamp(2024, 1, 31, 10, 0, 0, 0).AddMonths(1));
    EXPECT_EQ(ZUZTimestamp(2023, 12, 31, 10, 0, 0, 0),
              ZUZTimestamp(2024, 1, 31, 10, 0, 0, 0).SubtractMonths(1));
    EXPECT_EQ(ZUZTimestamp(2024, 3, 1, 7, 0, 0, 0), ZUZTimestamp(2024, 2, 28, 7, 0, 0, 0).AddDays(2));
    EXPECT_EQ(ZUZTimestamp(2024, 2, 28, 7, 0, 0, 0), ZUZTimestamp(2024, 3, 1, 7, 0, 0, 0) - 2);
    // Passing the last year by months gives another key, without a parameter, than passing it by
    // seconds.
    EXPECT_EQ("DatetimeFieldOverflow",
              ErrorOf([] { ZUZTimestamp(9999, 12, 1, 0, 0, 0, 0).AddMonths(1); }));

    // The difference counts calendar days as a floating-point number and ignores the time: two
    // seconds across midnight give 1, while 22 hours within one day give 0.
    EXPECT_EQ(1.0, ZUZTimestamp(2024, 3, 2, 0, 0, 1, 0) - ZUZTimestamp(2024, 3, 1, 23, 59, 59, 0));
    EXPECT_EQ(0.0, ZUZTimestamp(2024, 3, 1, 23, 0, 0, 0) - ZUZTimestamp(2024, 3, 1, 1, 0, 0, 0));

    // The day arithmetic copies the time part unchecked, the rest refuses an
    // invalid timestamp with its fields.
    ZUZTimestamp lateTime(2024, 3, 1, 0, 0, 0, 0);
    lateTime.Hour = 30;
    EXPECT_EQ(30, (lateTime + 1).Hour);
    lateTime.Fraction = 5;
    // AddDays checks the whole value first, so it refuses the hour 30 that operator + has just
    // carried over.
    EXPECT_EQ("InvalidTimestampValue|2024-03-01 30:00:00.000000005",
              ErrorOf([&] { lateTime.AddDays(1); }));
    EXPECT_EQ("InvalidTimestampValue|2024-03-01 30:00:00.000000005",
              ErrorOf([&] { lateTime.AddSeconds(1, 0); }));
    ZUZTimestamp badDate;
    badDate.Day = 32;
    // The operators do check the date, because they have to convert it to a day number, and report
    // it under a key of their own.
    EXPECT_EQ("InvalidDatetimeValue", ErrorOf([&] { badDate + 1; }));
    EXPECT_EQ("InvalidDatetimeValue", ErrorOf([&] { badDate - ZUZTimestamp(); }));

    ZUZTimestamp leap(2020, 2, 29, 1, 2, 3, 0);
    // Negating the year gives 29 February of -2020, which is refused as no valid date. The
    // operator changes its operand before that check, so the new year stays in leap after the
    // exception.
    EXPECT_EQ("InvalidTimestampValue|-2020-02-29 01:02:03", ErrorOf([&] { -leap; }));
    EXPECT_EQ(-2020, leap.Year);
}

TEST(ZUZTimestampTest, SortKeysOrderAsTheValuesAndTheHashReadsSixteenBytes)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> years(-9999, 9999);
    std::uniform_int_distribution<int> small(0, 3);
    std::uniform_int_distribution<vireo_uint32> fractions(0, 999999999);
    for (int i = 0; i < 2000; ++i)
    {
        // Few distinct field values, so that ties go deep into the fields.
        const auto make = [&] {
            // Every third round draws the year from -2 to 1, which brings values on both sides of
            // the change of era close together. Zero is replaced by 1, so year 0 never reaches the
            // constructor.
            const int year = (0 == i % 3) ? (small(random) - 2) : years(random);
            return ZUZTimestamp(static_cast<vireo_int16>((0 == year) ? 1 : year), 1 + small(random),
                                1 + small(random), small(random), small(random), small(random),
                                (0 == i % 2) ? small(random) : fractions(random));
        };
        const ZUZTimestamp a = make();
        const ZUZTimestamp b = make();
        unsigned char keyA[ZUZTimestamp::SORTKEY_LENGTH];
        unsigned char keyB[ZUZTimestamp::SORTKEY_LENGTH];
        ASSERT_EQ(16u, a.GetSortKey(keyA, sizeof(keyA)));
        b.GetSortKey(keyB, sizeof(keyB));
        // memcmp compares unsigned bytes, so a negative year stored as it is would sort after the
        // positive ones; the key must encode the sign so that -1 comes before 1.
        const int order = memcmp(keyA, keyB, sizeof(keyA));
        EXPECT_EQ(a < b, order < 0) << TimestampFields(a) << " " << TimestampFields(b);
        EXPECT_EQ(a == b, order == 0);
        // The key carries every field in full, so the value can be rebuilt from it without loss.
        EXPECT_EQ(a, ZUZTimestamp(keyA, sizeof(keyA), true));
    }

    const ZUZTimestamp one(2024, 3, 7, 8, 5, 3, 1);
    const ZUZTimestamp two(2024, 3, 7, 8, 5, 3, 2);
    unsigned char moved[40];
    // The copy at an odd distance into the buffer must hash like the original, whatever its
    // alignment.
    memcpy(moved + 5, &one, sizeof(one));
    const vireo_uint64 hash = one.Hash(reinterpret_cast<const unsigned char*>(&one), 9);
    EXPECT_EQ(hash, one.Hash(moved + 5, 9));
    // Unlike the hash of ZUZTime, this one includes the fraction, so a single nanosecond changes
    // it.
    EXPECT_NE(hash, two.Hash(reinterpret_cast<const unsigned char*>(&two), 9));
    EXPECT_EQ(9u, one.Hash(nullptr, 9));

    ZUZTimestamp bad;
    bad.Month = 0;
    unsigned char key[ZUZTimestamp::SORTKEY_LENGTH];
    // Month 0 goes into the key unchecked. The constructor that reads it refuses it or keeps it
    // according to its last argument.
    bad.GetSortKey(key, sizeof(key));
    EXPECT_EQ(0u, ErrorOf([&] { ZUZTimestamp(key, sizeof(key), true); }).find("InvalidTimestampValue|"));
    EXPECT_EQ(0, ZUZTimestamp(key, sizeof(key), false).Month);

    // Without a buffer argument ToCharArray allocates the text itself, and the caller owns it and
    // must release it with delete[].
    char* text = ZUZTimestamp(2024, 3, 7, 8, 5, 3, 120000000).ToCharArray(2, false);
    EXPECT_STREQ("2024-03-07 08:05:03.12", text);
    delete[] text;
}
