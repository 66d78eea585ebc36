/*
 * Keeps a point in time as system clock ticks and converts it to and from ISO 8601 text,
 * milliseconds and seconds. Parsing checks the text field by field, turns the date into a day
 * count from 1970 and adds the time of day; formatting runs the same steps backwards. Both work in
 * UTC with their own calendar arithmetic and do not use the C library's time functions. Now reads
 * a process-wide clock that tests can replace.
 */
#include <aws/core/utils/DateTime.h>

#include <aws/core/utils/DateTimeTestClock.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <limits>

namespace Aws
{
namespace Utils
{
    namespace
    {
        // Null means the system clock. It is atomic because Now may run on one thread while
        // another sets the clock.
        std::atomic<Testing::ClockFunction> s_clock{nullptr};

        // Civil dates in 64-bit arithmetic: the C library's time_t is 32 bits
        // wide on i386 and ends in 2038.
        std::int64_t DaysFromCivil(std::int64_t in_year, unsigned in_month, unsigned in_day)
        {
            // Years are counted from March, so that the leap day falls at the end of a year and
            // January and February belong to the year before.
            in_year -= in_month <= 2 ? 1 : 0;
            // An era is 400 years, or 146097 days, after which the calendar repeats. Taking 399
            // off a negative year makes the division round down, which keeps yearOfEra within 0 to
            // 399.
            const std::int64_t era = (in_year >= 0 ? in_year : in_year - 399) / 400;
            const auto yearOfEra = static_cast<unsigned>(in_year - era * 400);
            // (153 * m + 2) / 5 gives the days before month m, with March as 0: April gives 31 and
            // May 61.
            const unsigned dayOfYear = (153 * (in_month > 2 ? in_month - 3 : in_month + 9) + 2) / 5 + in_day - 1;
            const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
            // 719468 is the day count of 1970-01-01 from the start of era 0. That date has year
            // 1969, era 4, yearOfEra 369 and dayOfYear 306, so dayOfEra is 135080, and 584388 +
            // 135080 - 719468 is 0.
            return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
        }

        // The inverse of DaysFromCivil, valid for days before 1970 too.
        void CivilFromDays(std::int64_t in_days, std::int64_t& out_year, unsigned& out_month, unsigned& out_day)
        {
            in_days += 719468;
            const std::int64_t era = (in_days >= 0 ? in_days : in_days - 146096) / 146097;
            const auto dayOfEra = static_cast<unsigned>(in_days - era * 146097);
            // Takes out the leap days passed so far, so that dividing by 365 gives the year. The
            // last term keeps the final day of the era in year 399 instead of 400.
            const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
            const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
            // The month counted from March: day 306 gives 1532 / 153 = 10, which is January, and
            // the year goes up by one again below.
            const unsigned shifted = (5 * dayOfYear + 2) / 153;
            out_day = dayOfYear - (153 * shifted + 2) / 5 + 1;
            out_month = shifted < 10 ? shifted + 3 : shifted - 9;
            out_year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (out_month <= 2 ? 1 : 0);
        }

        bool IsLeap(int in_year)
        {
            return (in_year % 4 == 0 && in_year % 100 != 0) || in_year % 400 == 0;
        }

        // Accepts plain digits only, with no sign or space, and fails if the text ends early. On
        // failure out_value may hold a partial number.
        bool ReadDigits(const Aws::String& in_text, size_t in_at, size_t in_count, int& out_value)
        {
            if (in_at + in_count > in_text.size())
            {
                return false;
            }
            out_value = 0;
            for (size_t i = in_at; i < in_at + in_count; ++i)
            {
                if (in_text[i] < '0' || in_text[i] > '9')
                {
                    return false;
                }
                out_value = out_value * 10 + (in_text[i] - '0');
            }
            return true;
        }

        // "YYYY-MM-DDTHH:MM:SS[.f...]Z" (or the basic form without separators).
        bool ParseIso8601(const Aws::String& in_text, DateTime::TimePoint& out_time)
        {
            // A T at index 8 marks the basic form; the extended form has a digit of the day there.
            const bool basic = in_text.size() > 8 && in_text[8] == 'T';
            const size_t dateLength = basic ? 8 : 10;
            int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
            const bool extended = !basic && in_text.size() >= 19 && in_text[4] == '-' && in_text[7] == '-' &&
                                  in_text[10] == 'T' && in_text[13] == ':' && in_text[16] == ':';
            if (!basic && !extended)
            {
                return false;
            }
            // One separator is skipped between fields in the extended form, none in the basic one.
            // The minute is thus read at index 14 or 11, and the seconds end at 19 or 15.
            const size_t step = basic ? 0 : 1;
            if (!ReadDigits(in_text, 0, 4, year) || !ReadDigits(in_text, 4 + step, 2, month) ||
                !ReadDigits(in_text, 6 + 2 * step, 2, day) || !ReadDigits(in_text, dateLength + 1, 2, hour) ||
                !ReadDigits(in_text, dateLength + 3 + step, 2, minute) ||
                !ReadDigits(in_text, dateLength + 5 + 2 * step, 2, second))
            {
                return false;
            }
            size_t position = dateLength + 7 + 2 * step;
            std::int64_t nanos = 0;
            if (position < in_text.size() && in_text[position] == '.')
            {
                ++position;
                // The first digit is worth 100000000 ns, so ".25" gives 250000000. After nine
                // digits the scale is 0 and further digits are read but add nothing.
                std::int64_t scale = 100000000;
                const size_t first = position;
                while (position < in_text.size() && in_text[position] >= '0' && in_text[position] <= '9')
                {
                    nanos += (in_text[position] - '0') * scale;
                    scale /= 10;
                    ++position;
                }
                if (position == first)
                {
                    return false;
                }
            }
            // The Z must be the last character, so offsets such as +01:00 are refused. Second 60
            // is allowed for a leap second and lands on the first second of the next minute. The
            // month check must come before the table lookup below.
            if (position + 1 != in_text.size() || in_text[position] != 'Z' || month < 1 || month > 12 || day < 1 ||
                day > 31 || hour > 23 || minute > 59 || second > 60)
            {
                return false;
            }
            static const int MONTH_DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            if (day > MONTH_DAYS[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0))
            {
                return false;
            }
            const std::int64_t seconds = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                                         hour * 3600 + minute * 60 + second;
            // The clock's ticks span a few centuries around 1970 (years 1678 to
            // 2262 in nanoseconds): a time beyond them stands at the nearer end
            // instead of overflowing the tick count.
            constexpr std::int64_t LIMIT_SECONDS =
                std::chrono::duration_cast<std::chrono::seconds>(DateTime::TimePoint::duration::max()).count() - 1;
            // The second taken off the limit leaves room for the fraction added below. A time
            // beyond the range, such as year 9999, still counts as parsed.
            if ((seconds >= LIMIT_SECONDS) || (seconds <= -LIMIT_SECONDS))
            {
                out_time = (seconds > 0) ? DateTime::TimePoint::max() : DateTime::TimePoint::min();
                return true;
            }
            out_time = DateTime::TimePoint(std::chrono::duration_cast<DateTime::TimePoint::duration>(
                std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanos)));
            return true;
        }
    }

    namespace Testing
    {
        // A null function brings the system clock back.
        void SetClock(ClockFunction in_clock)
        {
            s_clock.store(in_clock);
        }
    }

    DateTime::DateTime(const TimePoint& in_timePoint) : m_time(in_timePoint)
    {
    }

    DateTime::DateTime(std::int64_t in_millisSinceEpoch)
        : m_time(std::chrono::duration_cast<TimePoint::duration>(std::chrono::milliseconds(in_millisSinceEpoch)))
    {
    }

    DateTime::DateTime(double in_secondsSinceEpoch)
        : DateTime(static_cast<std::int64_t>(in_secondsSinceEpoch * 1000.0))
    {
    }

    // The format argument is ignored, as the parser recognises both forms from the text itself.
    // Text that does not parse, the empty string included, leaves m_valid false and the time at
    // 1970-01-01.
    DateTime::DateTime(const Aws::String& in_text, DateFormat)
    {
        m_valid = ParseIso8601(in_text, m_time);
        if (!m_valid)
        {
            m_time = TimePoint();
        }
    }

    DateTime DateTime::Now()
    {
        const Testing::ClockFunction clock = s_clock.load();
        return DateTime(clock != nullptr ? clock() : std::chrono::system_clock::now());
    }

    DateTime DateTime::Max()
    {
        return DateTime(TimePoint::max());
    }

    std::int64_t DateTime::Millis() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(m_time.time_since_epoch()).count();
    }

    std::int64_t DateTime::Seconds() const
    {
        return std::chrono::duration_cast<std::chrono::seconds>(m_time.time_since_epoch()).count();
    }

    // Negative when in_later is in fact the earlier one; part of a millisecond is dropped towards
    // zero.
    std::int64_t DateTime::DifferenceMillis(const DateTime& in_later, const DateTime& in_earlier)
    {
        using Ticks = TimePoint::duration::rep;
        const Ticks later = in_later.m_time.time_since_epoch().count();
        const Ticks earlier = in_earlier.m_time.time_since_epoch().count();
        Ticks difference = 0;
        // Max() less a time before 1970 does not fit the tick count, and signed overflow is
        // undefined in C++, so the result is pinned to the nearest end of the range.
        if (__builtin_sub_overflow(later, earlier, &difference))
        {
            return later > earlier ? std::numeric_limits<std::int64_t>::max()
                                   : std::numeric_limits<std::int64_t>::min();
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(TimePoint::duration(difference)).count();
    }

    Aws::String DateTime::ToGmtString(DateFormat in_format) const
    {
        const std::int64_t seconds = Seconds();
        std::int64_t days = seconds / 86400;
        std::int64_t rest = seconds % 86400;
        // Division rounds towards zero, so times before 1970 need a day borrowed: -1 second gives
        // day 0 and rest -1, which becomes day -1 and 86399, or 1969-12-31 23:59:59.
        if (rest < 0)
        {
            rest += 86400;
            --days;
        }
        std::int64_t year = 0;
        unsigned month = 0, day = 0;
        CivilFromDays(days, year, month, day);
        const int hour = static_cast<int>(rest / 3600), minute = static_cast<int>(rest / 60 % 60),
                  second = static_cast<int>(rest % 60);
        char text[64];
        const long long y = static_cast<long long>(year);
        if (in_format == DateFormat::ISO_8601)
        {
            std::snprintf(text, sizeof(text), "%04lld-%02u-%02uT%02d:%02d:%02dZ", y, month, day, hour, minute, second);
        }
        else if (in_format == DateFormat::ISO_8601_BASIC)
        {
            std::snprintf(text, sizeof(text), "%04lld%02u%02uT%02d%02d%02dZ", y, month, day, hour, minute, second);
        }
        else
        {
            // Any other format gives the date alone, such as 20240131.
            std::snprintf(text, sizeof(text), "%04lld%02u%02u", y, month, day);
        }
        return Aws::String(text);
    }
}
}
