/*
 * Checks a time of day held in four numeric fields against fixed tables and seeded random values:
 * layout, range check, text in both directions, second arithmetic, sort key, hash and difference.
 * The parsing and arithmetic tests compare raw fields through Fields, because ToString refuses a
 * time out of range and so could not show one. Refusals come from ErrorOf as one string, the
 * message key and then its parameter after a bar. The constructor from numbers checks its ranges,
 * so tests that need a bad time build a valid one first and then overwrite a field.
 */
#include <cstddef>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/SupportException.h"
#include "Support/ZUZTime.h"

using namespace Vireo::Support;

TEST(ZUZTimeTest, HasTheOdbcTimeFieldsThenTheFraction)
{
    EXPECT_EQ(0u, offsetof(ZUZTime, Hour));
    EXPECT_EQ(2u, offsetof(ZUZTime, Minute));
    EXPECT_EQ(4u, offsetof(ZUZTime, Second));
    // The three fields before it end at byte 6; the four-byte fraction needs an offset divisible
    // by 4, so two bytes of padding come first.
    EXPECT_EQ(8u, offsetof(ZUZTime, Fraction));
    EXPECT_EQ("00:00:00", ZUZTime().ToString(9, false));
}

TEST(ZUZTimeTest, ValidateAdmitsLeapSeconds)
{
    // Seconds 60 and 61 pass and 62 does not. The fraction counts nanoseconds, so 1000000000 would
    // already be a whole second.
    EXPECT_TRUE(ZUZTime::Validate(23, 59, 61, 999999999));
    EXPECT_FALSE(ZUZTime::Validate(23, 59, 62, 0));
    EXPECT_FALSE(ZUZTime::Validate(0, 0, 0, 1000000000));
    EXPECT_FALSE(ZUZTime::Validate(24, 0, 0, 0));
    EXPECT_FALSE(ZUZTime::Validate(0, 60, 0, 0));
    EXPECT_THROW(ZUZTime(24, 0, 0, 0), SupportException);
}

TEST(ZUZTimeTest, ToStringTruncatesTheFractionToThePrecision)
{
    // Digits beyond the precision are cut, not rounded: 987654321 at 3 gives .987. keepZero
    // matters just for a fraction of exactly zero; 5000 is not zero, so at precision 3 it is
    // written as .000 although none of its own digits survive. Precision 0 drops the point too.
    const struct
    {
        vireo_uint32 fraction;
        vireo_uint16 precision;
        bool keepZero;
        const char* expected;
    } cases[] = {
        {987654321, 3, false, "12:30:05.987"}, {5000, 3, false, "12:30:05.000"},
        {0, 3, false, "12:30:05"},            {0, 3, true, "12:30:05.000"},
        {500000000, 0, true, "12:30:05"},     {500000000, 9, false, "12:30:05.500000000"},
        {1, 9, false, "12:30:05.000000001"},  {999999999, 1, false, "12:30:05.9"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.expected, ZUZTime(12, 30, 5, c.fraction).ToString(c.precision, c.keepZero))
            << c.fraction << " " << c.precision;
    }
}

TEST(ZUZTimeTest, ToStringRefusesBadPrecisionAndInvalidTimes)
{
    EXPECT_THROW(ZUZTime(8, 5, 3, 0).ToString(10, false), InvalidArgumentException);
    ZUZTime time;
    // Writing the field directly bypasses the constructor's check, which leaves ToString to meet
    // hour 25.
    time.Hour = 25;
    try
    {
        time.ToString(0, false);
        FAIL() << "written";
    }
    catch (const InvalidOperationException& e)
    {
        ASSERT_EQ(3u, e.GetMessageParams().size());
        EXPECT_EQ(vireo_wstring(L"TypedDataWrapper/ZUZTime"), e.GetMessageParams()[1]);
    }
}

#include <cstring>
#include <random>

#include "Support/vireo_wstring.h"
#include "ValueErrorCapture.h"

using TypedDataTestHelpers::ErrorOf;

namespace
{
    // Prints the stored numbers without padding or range check, the fraction as a count of
    // nanoseconds: .5 reads as 500000000 and .000000001 as 1.
    std::string Fields(const ZUZTime& in_time)
    {
        return std::to_string(in_time.Hour) + ":" + std::to_string(in_time.Minute) + ":" +
               std::to_string(in_time.Second) + "." + std::to_string(in_time.Fraction);
    }

    // Each field at the largest value of its type, which is what unreadable text leaves behind
    // when the constructor is told not to throw.
    const char* const FAILED = "65535:65535:65535.4294967295";
}

TEST(ZUZTimeTest, TextIsReadByFixedPositions)
{
    // A wrong length or separator gives InvalidTimeFormat; a wrong character in a digit's place or
    // after the seconds gives InvalidTimeValue. Well-formed text out of range, such as 24:00:00,
    // also gives InvalidTimeValue but keeps the fields as read instead of FAILED.
    const struct
    {
        const char* m_text;
        const char* m_fields;
        const char* m_error;
    } cases[] = {
        {"23:59:59", "23:59:59.0", "none"},
        {"00:00:00.5", "0:0:0.500000000", "none"},
        {"12:34:56.123456789", "12:34:56.123456789", "none"},
        {"12:34:56.000000001", "12:34:56.1", "none"},
        {"23:59:61", "23:59:61.0", "none"},
        {"24:00:00", "24:0:0.0", "InvalidTimeValue|24:00:00"},
        {"12:34:56.", FAILED, "InvalidTimeValue|12:34:56."},
        {"12:34:56,5", FAILED, "InvalidTimeValue|12:34:56,5"},
        {"12:34:56Z", FAILED, "InvalidTimeValue|12:34:56Z"},
        {"12:3x:56", FAILED, "InvalidTimeValue|12:3x:56"},
        {"12:34:56.1234567890", FAILED, "InvalidTimeFormat|12:34:56.1234567890"},
        {"1:2:3", FAILED, "InvalidTimeFormat|1:2:3"},
        {"12:34", FAILED, "InvalidTimeFormat|12:34"},
        {"12-34-56", FAILED, "InvalidTimeFormat|12-34-56"},
        {"", FAILED, "InvalidTimeFormat|"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_text);
        EXPECT_EQ(c.m_fields, Fields(ZUZTime(c.m_text, false)));
        EXPECT_EQ(c.m_error, ErrorOf([&] { ZUZTime(std::string(c.m_text), true); }));
        EXPECT_EQ(c.m_error, ErrorOf([&] { ZUZTime(vireo_wstring(c.m_text), true); }));
    }
    // Set itself checks no ranges.
    ZUZTime set;
    set.Set("25:61:99", true);
    EXPECT_EQ("25:61:99.0", Fields(set));
    EXPECT_EQ("InvalidTimeFormat|", ErrorOf([] { ZUZTime(static_cast<const char*>(nullptr), true); }));
}

TEST(ZUZTimeTest, SecondsCarryIntoDaysWithTheFractionFollowingTheSign)
{
    // The fraction takes the sign of the seconds: -2 with 500000000 means -2.5 s, so noon becomes
    // 11:59:57.5. Days are rounded down, not towards zero. The smallest 64-bit count leaves a
    // remainder of -55808 s, which becomes 86400 - 55808 = 30592 s, or 8:29:52, on the day before;
    // hence the - 1 in that row.
    const struct
    {
        ZUZTime m_start;
        vireo_int64 m_seconds;
        vireo_uint32 m_fraction;
        const char* m_result;
        vireo_int64 m_days;
    } cases[] = {
        {ZUZTime(23, 59, 59, 900000000), 0, 200000000, "0:0:0.100000000", 1},
        {ZUZTime(0, 0, 0, 0), -1, 0, "23:59:59.0", -1},
        {ZUZTime(0, 0, 0, 0), -86400 * 3, 0, "0:0:0.0", -3},
        {ZUZTime(23, 59, 60, 0), 0, 0, "0:0:0.0", 1},
        {ZUZTime(12, 0, 0, 0), -2, 500000000, "11:59:57.500000000", 0},
        {ZUZTime(12, 0, 0, 0), 86400LL * 1000000 + 1, 0, "12:0:1.0", 1000000},
        {ZUZTime(0, 0, 0, 0), std::numeric_limits<vireo_int64>::max(), 999999999,
         "15:30:7.999999999", std::numeric_limits<vireo_int64>::max() / 86400},
        {ZUZTime(0, 0, 0, 0), std::numeric_limits<vireo_int64>::min(), 0, "8:29:52.0",
         std::numeric_limits<vireo_int64>::min() / 86400 - 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Fields(c.m_start) + " + " + std::to_string(c.m_seconds));
        // No row expects 42, so a day count left unwritten would fail.
        vireo_int64 days = 42;
        EXPECT_EQ(c.m_result, Fields(c.m_start.AddSeconds(c.m_seconds, c.m_fraction, days)));
        EXPECT_EQ(c.m_days, days);
        EXPECT_EQ(c.m_result, Fields(c.m_start.AddSeconds(c.m_seconds, c.m_fraction)));
    }
    const ZUZTime noon(12, 0, 0, 0);
    EXPECT_EQ("11:59:58.500000000", Fields(noon.SubtractSeconds(1, 500000000)));
    // Zero has no sign to reverse, so subtracting 0 s and half a second moves the time forward.
    EXPECT_EQ("12:0:0.500000000", Fields(noon.SubtractSeconds(0, 500000000)));
    EXPECT_EQ("12:0:1.500000000", Fields(noon.SubtractSeconds(-1, 500000000)));
    vireo_int64 days = 0;
    // The smallest 64-bit number has no positive counterpart in its type, so this case cannot be
    // reached by negating the argument and adding. The remainder is 55808 s, or 15:30:8.
    EXPECT_EQ("15:30:8.0",
              Fields(ZUZTime().SubtractSeconds(std::numeric_limits<vireo_int64>::min(), 0, days)));
    EXPECT_EQ(-(std::numeric_limits<vireo_int64>::min() / 86400), days);

    EXPECT_EQ("FractionalPrecisionExceeded|1000000000",
              ErrorOf([&] { noon.AddSeconds(1, 1000000000); }));
    ZUZTime bad;
    bad.Minute = 60;
    EXPECT_EQ("InvalidTimeValue|00:60:00", ErrorOf([&] { bad.SubtractSeconds(1, 0); }));
}

TEST(ZUZTimeTest, SortKeysOrderAsTheTimesAndTheHashIgnoresTheFraction)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> hours(0, 23);
    std::uniform_int_distribution<int> sixty(0, 61);
    std::uniform_int_distribution<vireo_uint32> fractions(0, 999999999);
    for (int i = 0; i < 2000; ++i)
    {
        // The modulo keeps minutes within 0 to 59, while seconds may reach 61 so that leap seconds
        // are ordered too.
        const ZUZTime a(hours(random), sixty(random) % 60, sixty(random), fractions(random));
        ZUZTime b(hours(random), sixty(random) % 60, sixty(random), fractions(random));
        // Random times rarely agree in hour, minute and second, so every fourth pair is made to,
        // leaving the fraction to decide.
        if (0 == i % 4)
        {
            b = a;
            b.Fraction = fractions(random);
        }
        unsigned char keyA[ZUZTime::SORTKEY_LENGTH];
        unsigned char keyB[ZUZTime::SORTKEY_LENGTH];
        ASSERT_EQ(10u, a.GetSortKey(keyA, sizeof(keyA)));
        b.GetSortKey(keyB, sizeof(keyB));
        const int order = memcmp(keyA, keyB, sizeof(keyA));
        EXPECT_EQ(a < b, order < 0) << Fields(a) << " " << Fields(b);
        EXPECT_EQ(a == b, order == 0);
        EXPECT_EQ(a, ZUZTime(keyA, sizeof(keyA), true));
    }

    const ZUZTime one(9, 0, 0, 1);
    const ZUZTime two(9, 0, 0, 2);
    unsigned char keyOne[ZUZTime::SORTKEY_LENGTH];
    unsigned char keyTwo[ZUZTime::SORTKEY_LENGTH];
    one.GetSortKey(keyOne, sizeof(keyOne));
    two.GetSortKey(keyTwo, sizeof(keyTwo));
    EXPECT_LT(memcmp(keyOne, keyTwo, sizeof(keyOne)), 0);
    const vireo_uint64 hash = one.Hash(reinterpret_cast<const unsigned char*>(&one), 3);
    EXPECT_EQ(hash, two.Hash(reinterpret_cast<const unsigned char*>(&two), 3));
    const ZUZTime other(9, 0, 1, 1);
    EXPECT_NE(hash, other.Hash(reinterpret_cast<const unsigned char*>(&other), 3));
    unsigned char moved[16];
    // The copy may lie at an address unsuited to the fields' alignment, and the hash must not
    // change.
    memcpy(moved + 1, &one, sizeof(one));
    EXPECT_EQ(hash, one.Hash(moved + 1, 3));
    // With no bytes to read, the starting value 3 comes back unchanged.
    EXPECT_EQ(3u, one.Hash(nullptr, 3));

    ZUZTime bad;
    bad.Second = 62;
    unsigned char key[ZUZTime::SORTKEY_LENGTH];
    // GetSortKey writes the fields without a range check; the last constructor argument decides
    // whether reading them back throws.
    bad.GetSortKey(key, sizeof(key));
    EXPECT_EQ(0u, ErrorOf([&] { ZUZTime(key, sizeof(key), true); }).find("InvalidTimeValue|"));
    EXPECT_EQ(62, ZUZTime(key, sizeof(key), false).Second);
}

TEST(ZUZTimeTest, DifferenceIsAnHourToSecondInterval)
{
    // The interval keeps its size in unsigned fields and its sign apart. 23:59:61 less midnight is
    // 86401 s, so the hour can reach 24; equal times give a zero that is not negative.
    const struct
    {
        ZUZTime m_left;
        ZUZTime m_right;
        vireo_uint32 m_hour, m_minute, m_second, m_fraction;
        bool m_negative;
    } cases[] = {
        {ZUZTime(10, 0, 0, 0), ZUZTime(12, 30, 0, 250000000), 2, 30, 0, 250000000, true},
        {ZUZTime(12, 30, 0, 250000000), ZUZTime(10, 0, 0, 0), 2, 30, 0, 250000000, false},
        {ZUZTime(23, 59, 61, 0), ZUZTime(0, 0, 0, 0), 24, 0, 1, 0, false},
        {ZUZTime(0, 0, 0, 1), ZUZTime(0, 0, 1, 0), 0, 0, 0, 999999999, true},
        {ZUZTime(8, 5, 3, 7), ZUZTime(8, 5, 3, 7), 0, 0, 0, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Fields(c.m_left) + " - " + Fields(c.m_right));
        const ZUZHourSecondInterval difference = c.m_left - c.m_right;
        EXPECT_EQ(c.m_hour, difference.m_hour);
        EXPECT_EQ(c.m_minute, difference.m_minute);
        EXPECT_EQ(c.m_second, difference.m_second);
        EXPECT_EQ(c.m_fraction, difference.m_fraction);
        EXPECT_EQ(c.m_negative, difference.m_isNegative);
    }
}
