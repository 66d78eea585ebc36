#include <cstddef>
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
    EXPECT_EQ(8u, offsetof(ZUZTime, Fraction));
    EXPECT_EQ("00:00:00", ZUZTime().ToString(9, false));
}

TEST(ZUZTimeTest, ValidateAdmitsLeapSeconds)
{
    EXPECT_TRUE(ZUZTime::Validate(23, 59, 61, 999999999));
    EXPECT_FALSE(ZUZTime::Validate(23, 59, 62, 0));
    EXPECT_FALSE(ZUZTime::Validate(0, 0, 0, 1000000000));
    EXPECT_FALSE(ZUZTime::Validate(24, 0, 0, 0));
    EXPECT_FALSE(ZUZTime::Validate(0, 60, 0, 0));
    EXPECT_THROW(ZUZTime(24, 0, 0, 0), SupportException);
}

TEST(ZUZTimeTest, ToStringTruncatesTheFractionToThePrecision)
{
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
