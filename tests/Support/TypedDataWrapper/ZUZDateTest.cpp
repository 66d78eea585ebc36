#include <cstddef>
#include <cstring>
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

#include <algorithm>
#include <limits>
#include <map>
#include <utility>
#include <random>
#include <vector>

#include "Support/vireo_wstring.h"
#include "ValueErrorCapture.h"

using TypedDataTestHelpers::ErrorOf;

namespace
{
    std::string DateFields(const ZUZDate& in_date)
    {
        return std::to_string(in_date.Year) + "/" + std::to_string(in_date.Month) + "/" +
               std::to_string(in_date.Day);
    }

    // An independent calendar: a table of year starts built by counting
    // year lengths one by one, day numbers from 0001-01-01.
    class ReferenceCalendar
    {
    public:
        ReferenceCalendar()
        {
            vireo_int64 start = 0;
            for (int year = 1; year <= 10000; ++year)
            {
                m_yearStart[year] = start;
                start += Length(year);
            }
            start = 0;
            for (int year = -1; year >= -10000; --year)
            {
                start -= Length(year);
                m_yearStart[year] = start;
            }
            for (const auto& entry : m_yearStart)
            {
                m_starts.emplace_back(entry.second, entry.first);
            }
        }

        static bool IsLeap(int in_year)
        {
            const int astronomical = (in_year < 0) ? (in_year + 1) : in_year;
            return (astronomical % 4 == 0) && ((astronomical % 100 != 0) || (astronomical % 400 == 0));
        }

        static int MonthLength(int in_year, int in_month)
        {
            static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            return lengths[in_month - 1] + (((2 == in_month) && IsLeap(in_year)) ? 1 : 0);
        }

        vireo_int64 DayNumber(int in_year, int in_month, int in_day) const
        {
            vireo_int64 number = m_yearStart.at(in_year);
            for (int month = 1; month < in_month; ++month)
            {
                number += MonthLength(in_year, month);
            }
            return number + in_day - 1;
        }

        // False when the day lies outside years -9999..9999.
        bool FromDayNumber(vireo_int64 in_number, ZUZDate& out_date) const
        {
            if ((in_number < m_yearStart.at(-9999)) || (in_number >= m_yearStart.at(10000)))
            {
                return false;
            }
            auto it = std::upper_bound(m_starts.begin(), m_starts.end(),
                                       std::make_pair(in_number, std::numeric_limits<int>::max()));
            --it;
            const int year = it->second;
            vireo_int64 rest = in_number - it->first;
            int month = 1;
            while (rest >= MonthLength(year, month))
            {
                rest -= MonthLength(year, month);
                ++month;
            }
            out_date.Year = static_cast<vireo_int16>(year);
            out_date.Month = static_cast<vireo_uint16>(month);
            out_date.Day = static_cast<vireo_uint16>(rest + 1);
            return true;
        }

    private:
        static int Length(int in_year)
        {
            return IsLeap(in_year) ? 366 : 365;
        }

        std::map<int, vireo_int64> m_yearStart;
        std::vector<std::pair<vireo_int64, int>> m_starts;
    };

    ZUZDate RandomDate(std::mt19937_64& io_random)
    {
        std::uniform_int_distribution<int> years(-9999, 9998);
        std::uniform_int_distribution<int> months(1, 12);
        int year = years(io_random);
        year = (year >= 0) ? (year + 1) : year;
        const int month = months(io_random);
        std::uniform_int_distribution<int> days(1, ReferenceCalendar::MonthLength(year, month));
        return ZUZDate(static_cast<vireo_int16>(year), static_cast<vireo_uint16>(month),
                       static_cast<vireo_uint16>(days(io_random)));
    }
}

TEST(ZUZDateTest, TextIsReadByFixedPositions)
{
    const struct
    {
        const char* m_text;
        const char* m_fields;
        const char* m_error;
    } cases[] = {
        {"2024-02-29", "2024/2/29", "none"},
        {"-0044-03-15", "-44/3/15", "none"},
        {"2023-02-29", "2023/2/29", "InvalidDateValue|2023-02-29"},
        {"0000-01-01", "0/1/1", "InvalidDateValue|0000-01-01"},
        {"2024-13-40", "2024/13/40", "InvalidDateValue|2024-13-40"},
        {"2024-2-29", "32767/65535/65535", "InvalidDateFormat|2024-2-29"},
        {"2024/02/29", "32767/65535/65535", "InvalidDateFormat|2024/02/29"},
        {" 2024-02-29", "32767/65535/65535", "InvalidDateFormat| 2024-02-29"},
        {"2024-02-29 ", "32767/65535/65535", "InvalidDateFormat|2024-02-29 "},
        {"20240229", "32767/65535/65535", "InvalidDateFormat|20240229"},
        {"", "32767/65535/65535", "InvalidDateFormat|"},
        {"2024-0a-29", "32767/65535/65535", "InvalidDateValue|2024-0a-29"},
        {"+024-02-29", "32767/65535/65535", "InvalidDateValue|+024-02-29"},
        {"-2024-02-2x", "32767/65535/65535", "InvalidDateValue|-2024-02-2x"},
        // Bytes beside the digits and the dashes, and with the top bit set.
        {"9999-12-31", "9999/12/31", "none"},
        {"0001-01-01", "1/1/1", "none"},
        {"-9999-12-31", "-9999/12/31", "none"},
        {"1999-09-09", "1999/9/9", "none"},
        {"2024-0:-29", "32767/65535/65535", "InvalidDateValue|2024-0:-29"},
        {"2024-0/-29", "32767/65535/65535", "InvalidDateValue|2024-0/-29"},
        {"2024-02-2:", "32767/65535/65535", "InvalidDateValue|2024-02-2:"},
        {"2024-02_29", "32767/65535/65535", "InvalidDateFormat|2024-02_29"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_text);
        EXPECT_EQ(c.m_fields, DateFields(ZUZDate(c.m_text, false)));
        EXPECT_EQ(c.m_error, ErrorOf([&] { ZUZDate(std::string(c.m_text), true); }));
        EXPECT_EQ(c.m_error, ErrorOf([&] { ZUZDate(vireo_wstring(c.m_text), true); }));
        ZUZDate set;
        if (0 == strcmp("none", c.m_error) || (nullptr != strstr(c.m_fields, "32767")))
        {
            set.Set(c.m_text, false);
            EXPECT_EQ(c.m_fields, DateFields(set));
        }
        else
        {
            // Set checks the shape only.
            EXPECT_EQ("none", ErrorOf([&] { set.Set(c.m_text, true); }));
            EXPECT_FALSE(set.IsValid());
        }
    }
    // A digit or a dash with the top bit set is refused as the byte without
    // it would not be (the wide text replaces such a byte, so only the
    // narrow text is asked).
    const struct
    {
        const char* m_text;
        const char* m_error;
    } topBits[] = {
        {"2\xB0" "24-02-29", "InvalidDateValue"},
        {"202\xB9-02-29", "InvalidDateValue"},
        {"2024\xAD" "02-29", "InvalidDateFormat"},
        {"2024-02\xAD" "29", "InvalidDateFormat"},
    };
    for (const auto& c : topBits)
    {
        SCOPED_TRACE(c.m_text);
        EXPECT_EQ("32767/65535/65535", DateFields(ZUZDate(c.m_text, false)));
        const std::string error = ErrorOf([&] { ZUZDate(std::string(c.m_text), true); });
        EXPECT_EQ(c.m_error, error.substr(0, error.find('|')));
    }
    EXPECT_EQ("InvalidDateFormat|", ErrorOf([] { ZUZDate(static_cast<const char*>(nullptr), true); }));
    EXPECT_EQ("32767/65535/65535", DateFields(ZUZDate(static_cast<const char*>(nullptr), false)));
}

TEST(ZUZDateTest, ArithmeticFollowsAnIndependentCalendar)
{
    const ReferenceCalendar calendar;
    std::mt19937_64 random(20241231);
    std::uniform_int_distribution<vireo_int64> counts(-8000000, 8000000);
    std::uniform_int_distribution<vireo_int64> monthCounts(-250000, 250000);
    for (int i = 0; i < 3000; ++i)
    {
        const ZUZDate date = RandomDate(random);
        const ZUZDate other = RandomDate(random);
        SCOPED_TRACE(date.ToString() + " " + other.ToString());
        const vireo_int64 number = calendar.DayNumber(date.Year, date.Month, date.Day);
        EXPECT_EQ(static_cast<double>(number - calendar.DayNumber(other.Year, other.Month, other.Day)),
                  date - other);

        const vireo_int64 count = (i % 2) ? counts(random) : (counts(random) % 400);
        ZUZDate expected;
        if (calendar.FromDayNumber(number + count, expected))
        {
            EXPECT_EQ(expected, date + count) << count;
            EXPECT_EQ(expected, date - (-count)) << count;
            EXPECT_EQ(expected, (count >= 0) ? date.AddDays(count) : date.SubtractDays(-count));
        }
        else
        {
            EXPECT_EQ(0u, ErrorOf([&] { date + count; }).find("InvalidDateValue|")) << count;
        }

        const vireo_int64 months = (i % 2) ? monthCounts(random) : (monthCounts(random) % 30);
        const int astronomical = (date.Year < 0) ? (date.Year + 1) : date.Year;
        const vireo_int64 index = astronomical * 12LL + (date.Month - 1) + months;
        const vireo_int64 floorYear = (index >= 0) ? (index / 12) : -((-index + 11) / 12);
        const vireo_int64 newYear = (floorYear < 1) ? (floorYear - 1) : floorYear;
        if ((newYear < -9999) || (newYear > 9999))
        {
            EXPECT_EQ("DatetimeFieldOverflow", ErrorOf([&] { date.AddMonths(months); }))
                << months;
            continue;
        }
        const int newMonth = static_cast<int>(index - floorYear * 12) + 1;
        const int newDay =
            std::min<int>(date.Day, ReferenceCalendar::MonthLength(static_cast<int>(newYear), newMonth));
        EXPECT_EQ(ZUZDate(static_cast<vireo_int16>(newYear), static_cast<vireo_uint16>(newMonth),
                          static_cast<vireo_uint16>(newDay)),
                  date.AddMonths(months))
            << months;
        EXPECT_EQ(date.AddMonths(months), date.SubtractMonths(-months));
    }
}

TEST(ZUZDateTest, CalendarEdges)
{
    EXPECT_EQ(36524.0, ZUZDate(2000, 1, 1) - ZUZDate(1900, 1, 1));
    EXPECT_EQ(1.0, ZUZDate(1, 1, 1) - ZUZDate(-1, 12, 31));
    EXPECT_EQ(ZUZDate(2025, 1, 1), ZUZDate(2024, 12, 31) + 1);
    EXPECT_EQ(ZUZDate(1, 1, 1), ZUZDate(-1, 12, 31) + 1);
    EXPECT_EQ(ZUZDate(-1, 12, 31), ZUZDate(1, 1, 1) - 1);
    EXPECT_EQ(ZUZDate(2024, 2, 29), ZUZDate(2024, 1, 31).AddMonths(1));
    EXPECT_EQ(ZUZDate(2023, 2, 28), ZUZDate(2023, 1, 31).AddMonths(1));
    EXPECT_EQ(ZUZDate(2024, 2, 29), ZUZDate(2024, 3, 31).AddMonths(-1));
    EXPECT_EQ(ZUZDate(2023, 12, 15), ZUZDate(2024, 5, 15).AddMonths(-5));
    EXPECT_EQ(ZUZDate(-1, 12, 1), ZUZDate(1, 6, 1).AddMonths(-6));
    EXPECT_EQ(ZUZDate(2025, 2, 28), ZUZDate(2024, 2, 29).AddYears(1));
    EXPECT_EQ(ZUZDate(1, 3, 1), ZUZDate(-1, 3, 1).AddYears(1));
    EXPECT_EQ(ZUZDate(-1, 3, 1), ZUZDate(1, 3, 1).SubtractYears(1));
    EXPECT_EQ(ZUZDate(2024, 3, 7), ZUZDate(2024, 3, 7).AddDays(0));
    EXPECT_EQ(ZUZDate(2024, 3, 7), ZUZDate(2024, 3, 7).SubtractDays(-5));

    EXPECT_EQ("InvalidDateValue|10000-01-01", ErrorOf([] { ZUZDate(9999, 12, 31) + 1; }));
    EXPECT_EQ("InvalidDateValue|-10000-12-31", ErrorOf([] { ZUZDate(-9999, 1, 1) - 1; }));
    EXPECT_EQ("DatetimeFieldOverflow", ErrorOf([] { ZUZDate(9999, 12, 1).AddMonths(1); }));
    EXPECT_EQ("DatetimeFieldOverflow", ErrorOf([] { ZUZDate(-9999, 1, 1).AddYears(-1); }));

    // Any 64-bit count fails at once rather than walking.
    const vireo_int64 huge = vireo_int64(1) << 62;
    const vireo_int64 extremes[] = {huge, -huge, std::numeric_limits<vireo_int64>::max(),
                                    std::numeric_limits<vireo_int64>::min()};
    for (const vireo_int64 count : extremes)
    {
        SCOPED_TRACE(count);
        EXPECT_EQ(0u, ErrorOf([&] { ZUZDate(2024, 3, 7) + count; }).find("InvalidDateValue|"));
        EXPECT_EQ(0u, ErrorOf([&] { ZUZDate(2024, 3, 7) - count; }).find("InvalidDateValue|"));
        EXPECT_EQ("DatetimeFieldOverflow", ErrorOf([&] { ZUZDate(2024, 3, 7).AddMonths(count); }));
        EXPECT_EQ("DatetimeFieldOverflow",
                  ErrorOf([&] { ZUZDate(2024, 3, 7).SubtractYears(count); }));
    }

    // Arithmetic refuses an invalid operand, naming its fields.
    ZUZDate bad;
    bad.Month = 13;
    EXPECT_EQ("InvalidDateValue|1900-13-01", ErrorOf([&] { bad + 1; }));
    EXPECT_EQ("InvalidDateValue|1900-13-01", ErrorOf([&] { bad.AddMonths(1); }));
    EXPECT_EQ("InvalidDateValue|1900-13-01", ErrorOf([&] { bad.AddDays(0); }));

    ZUZDate leap(2020, 2, 29);
    EXPECT_EQ("InvalidDateValue|-2020-02-29", ErrorOf([&] { -leap; }));
    EXPECT_EQ(-2020, leap.Year);
    ZUZDate plain(44, 3, 15);
    EXPECT_EQ(ZUZDate(-44, 3, 15), -plain);
}

TEST(ZUZDateTest, SortKeysOrderAsTheDatesAndReadBack)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i)
    {
        const ZUZDate a = RandomDate(random);
        const ZUZDate b = (i % 5) ? RandomDate(random) : a;
        unsigned char keyA[ZUZDate::SORTKEY_LENGTH];
        unsigned char keyB[ZUZDate::SORTKEY_LENGTH];
        ASSERT_EQ(6u, a.GetSortKey(keyA, sizeof(keyA)));
        b.GetSortKey(keyB, sizeof(keyB));
        const int order = memcmp(keyA, keyB, sizeof(keyA));
        EXPECT_EQ(a < b, order < 0) << a.ToString() << " " << b.ToString();
        EXPECT_EQ(a == b, order == 0);
        EXPECT_EQ(a, ZUZDate(keyA, sizeof(keyA), true));
    }
    unsigned char key[ZUZDate::SORTKEY_LENGTH];
    ZUZDate(-1, 12, 31).GetSortKey(key, sizeof(key));
    unsigned char later[ZUZDate::SORTKEY_LENGTH];
    ZUZDate(1, 1, 1).GetSortKey(later, sizeof(later));
    EXPECT_LT(memcmp(key, later, sizeof(key)), 0);

    ZUZDate bad;
    bad.Day = 40;
    bad.GetSortKey(key, sizeof(key));
    EXPECT_EQ(40, ZUZDate(key, sizeof(key), false).Day);
    EXPECT_EQ("InvalidDatetimeValue", ErrorOf([&] { ZUZDate(key, sizeof(key), true); }));
    EXPECT_NE(std::string::npos,
              ErrorOf([&] { bad.GetSortKey(key, 5); }).find("in_length >= ZUZDate::SORTKEY_LENGTH"));
}

TEST(ZUZDateTest, HashReadsTheSixBytesWhereverTheyLie)
{
    const ZUZDate date(2024, 3, 7);
    unsigned char buffer[32];
    memcpy(buffer + 3, &date, sizeof(date));
    const vireo_uint64 hash = date.Hash(reinterpret_cast<const unsigned char*>(&date), 17);
    EXPECT_EQ(hash, date.Hash(buffer + 3, 17));
    EXPECT_NE(hash, date.Hash(buffer + 3, 18));
    const ZUZDate next(2024, 3, 8);
    EXPECT_NE(hash, next.Hash(reinterpret_cast<const unsigned char*>(&next), 17));
    EXPECT_EQ(17u, date.Hash(nullptr, 17));
}
