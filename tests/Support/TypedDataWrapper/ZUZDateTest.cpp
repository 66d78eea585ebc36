#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "Support/InvalidOperationException.h"
#include "Support/SupportException.h"
#include "Support/ZUZDate.h"

using namespace Vireo::Support;

TEST(ZUZDateTest, HasTheLayoutOfTheOdbcDateStructure)
{
    EXPECT_EQ(6u, sizeof(ZUZDate));
    EXPECT_EQ(0u, offsetof(ZUZDate, Year));
    EXPECT_EQ(2u, offsetof(ZUZDate, Month));
    EXPECT_EQ(4u, offsetof(ZUZDate, Day));
    const ZUZDate start;
    EXPECT_EQ("1900-01-01", start.ToString());
}

TEST(ZUZDateTest, ValidateKnowsTheCalendarWithoutYearZero)
{
    const struct
    {
        vireo_int16 year;
        vireo_uint16 month;
        vireo_uint16 day;
        bool valid;
    } cases[] = {
        {-9999, 1, 1, true},  {9999, 12, 31, true}, {0, 1, 1, false},     {10000, 1, 1, false},
        {-10000, 1, 1, false}, {2024, 13, 1, false}, {2024, 0, 1, false},  {2024, 4, 31, false},
        {2024, 1, 0, false},  {2024, 2, 29, true},  {2023, 2, 29, false}, {1900, 2, 29, false},
        {2000, 2, 29, true},  {-1, 2, 29, true},    {-5, 2, 29, true},    {-401, 2, 29, true},
        {-2, 2, 29, false},   {-101, 2, 29, false}, {-1901, 2, 29, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.valid, ZUZDate::Validate(c.year, c.month, c.day))
            << c.year << "-" << c.month << "-" << c.day;
    }
    EXPECT_EQ(28, ZUZDate::GetNumberDays(1900, 2));
    EXPECT_EQ(29, ZUZDate::GetNumberDays(-1, 2));
    EXPECT_EQ(0, ZUZDate::GetNumberDays(2024, 0));
}

TEST(ZUZDateTest, ToStringPadsTheYearToFourDigits)
{
    EXPECT_EQ("2024-03-07", ZUZDate(2024, 3, 7).ToString());
    EXPECT_EQ("0044-03-15", ZUZDate(44, 3, 15).ToString());
    EXPECT_EQ("-0044-03-15", ZUZDate(-44, 3, 15).ToString());
    EXPECT_EQ("-9999-12-31", ZUZDate(-9999, 12, 31).ToString());
}

TEST(ZUZDateTest, InvalidDatesAreRefused)
{
    try
    {
        ZUZDate(2023, 2, 29);
        FAIL() << "accepted";
    }
    catch (const SupportException& e)
    {
        EXPECT_EQ(vireo_wstring(L"InvalidDatetimeValue"), e.GetMessageKeyOrText());
    }
    ZUZDate date;
    date.Month = 13;
    try
    {
        date.ToString();
        FAIL() << "written";
    }
    catch (const InvalidOperationException& e)
    {
        EXPECT_EQ(vireo_wstring(L"InvalidOperation"), e.GetMessageKeyOrText());
        ASSERT_EQ(3u, e.GetMessageParams().size());
        EXPECT_EQ(vireo_wstring(L"ToString"), e.GetMessageParams()[0]);
        EXPECT_EQ(vireo_wstring(L"TypedDataWrapper/ZUZDate"), e.GetMessageParams()[1]);
    }
}
