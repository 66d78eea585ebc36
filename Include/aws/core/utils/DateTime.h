#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

#include <chrono>
#include <cstdint>

namespace Aws
{
namespace Utils
{
    enum class DateFormat
    {
        // "2026-12-16T12:00:00Z" (parsing also takes fractional seconds).
        ISO_8601,
        // "20261216T120000Z", the signing form.
        ISO_8601_BASIC,
        // "20261216", the credential scope's date.
        ISO_8601_DATE_BASIC
    };

    // A UTC time point. Text that does not parse gives an invalid value that
    // behaves as the epoch, so credentials carrying it look expired.
    class DateTime
    {
    public:
        using TimePoint = std::chrono::system_clock::time_point;

        // The epoch.
        DateTime() = default;
        DateTime(const TimePoint& in_timePoint);
        explicit DateTime(std::int64_t in_millisSinceEpoch);
        explicit DateTime(double in_secondsSinceEpoch);
        DateTime(const Aws::String& in_text, DateFormat in_format);

        // From the process clock, which tests may replace.
        static DateTime Now();
        static std::int64_t CurrentTimeMillis() { return Now().Millis(); }

        // The largest time point: "never" for credentials without expiry.
        static DateTime Max();

        bool IsValid() const { return m_valid; }
        std::int64_t Millis() const;
        std::int64_t Seconds() const;
        const TimePoint& UnderlyingTimestamp() const { return m_time; }

        Aws::String ToGmtString(DateFormat in_format) const;

        bool operator==(const DateTime& in_other) const { return m_time == in_other.m_time; }
        bool operator!=(const DateTime& in_other) const { return m_time != in_other.m_time; }
        bool operator<(const DateTime& in_other) const { return m_time < in_other.m_time; }
        bool operator<=(const DateTime& in_other) const { return m_time <= in_other.m_time; }
        bool operator>(const DateTime& in_other) const { return m_time > in_other.m_time; }
        bool operator>=(const DateTime& in_other) const { return m_time >= in_other.m_time; }

        // in_later - in_earlier in milliseconds, computed in the clock's own
        // units first, saturated to the 64-bit range.
        static std::int64_t DifferenceMillis(const DateTime& in_later, const DateTime& in_earlier);

    private:
        TimePoint m_time{};
        bool m_valid = true;
    };

    inline std::chrono::milliseconds operator-(const DateTime& in_later, const DateTime& in_earlier)
    {
        return std::chrono::milliseconds(DateTime::DifferenceMillis(in_later, in_earlier));
    }
}
}
