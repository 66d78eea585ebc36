#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "Support/InvalidOperationException.h"
#include "Support/SupportException.h"
#include "Support/ZUZTimestamp.h"

using namespace Vireo::Support;

TEST(ZUZTimestampTest, HasTheLayoutOfTheOdbcTimestampStructure)
{
    EXPECT_EQ(16u, sizeof(ZUZTimestamp));
    EXPECT_EQ(10u, offsetof(ZUZTimestamp, Second));
    EXPECT_EQ(12u, offsetof(ZUZTimestamp, Fraction));
    EXPECT_EQ("1900-01-01 00:00:00", ZUZTimestamp().ToString(3, false));
}

TEST(ZUZTimestampTest, ToStringShowsAtMostNineFractionDigits)
{
    const ZUZTimestamp value(2024, 3, 7, 8, 5, 3, 120000000);
    EXPECT_EQ("2024-03-07 08:05:03.120", value.ToString(3, false));
    EXPECT_EQ("2024-03-07 08:05:03.120000000", value.ToString(12, false));
    EXPECT_EQ("2024-03-07 08:05:03", value.ToString(0, true));
    const ZUZTimestamp whole(-44, 3, 15, 12, 0, 0, 0);
    EXPECT_EQ("-0044-03-15 12:00:00", whole.ToString(3, false));
    EXPECT_EQ("-0044-03-15 12:00:00.000", whole.ToString(3, true));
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
        EXPECT_EQ(vireo_wstring(L"ToCharArray"), e.GetMessageParams()[0]);
        EXPECT_EQ(vireo_wstring(L"TypedDataWrapper/ZUZTimestamp"), e.GetMessageParams()[1]);
    }
}
