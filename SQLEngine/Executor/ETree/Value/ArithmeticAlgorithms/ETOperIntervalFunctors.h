#ifndef VIREO_SQLENGINE_ETOPERINTERVALFUNCTORS_H
#define VIREO_SQLENGINE_ETOPERINTERVALFUNCTORS_H

#include <type_traits>

#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of date, time and timestamp plus or minus an interval: the
    // date-time is the node's left operand, the interval its right. It
    // checks the operands once, at construction. Nothing is deleted through
    // it: the nodes hold their functor by value.
    class ETOperIntervalFunctorBase
    {
    public:
        // A holder without a buffer fails an assertion; an interval on the
        // left raises SEInvalidArgumentException; an interval precision
        // above 9 (read unsigned, so a negative one too) raises
        // SEInvalidOperationException.
        ETOperIntervalFunctorBase(Support::DataRequest& in_leftData, Support::DataRequest& in_rightData);

        ETOperIntervalFunctorBase(const ETOperIntervalFunctorBase&) = delete;
        ETOperIntervalFunctorBase& operator=(const ETOperIntervalFunctorBase&) = delete;

        // One row into the output's holder; an operand's NULL is the node's
        // business. A refused move leaves the output as it was.
        virtual void Execute(Support::DataRequest& io_result) = 0;

    protected:
        ~ETOperIntervalFunctorBase() = default;

        // The interval's fraction in nanoseconds; a fraction that does not
        // fit below a second (only an invalid interval has one) raises
        // "FractionalPrecisionExceeded" as the second arithmetic would.
        vireo_uint32 FractionInNanoseconds(vireo_uint32 in_fraction) const;

        Support::DataRequest& m_leftData;
        Support::DataRequest& m_rightData;
        void* m_leftBuffer;
        void* m_rightBuffer;
        vireo_uint8 m_fractionalSecondsPrecision;
    };

    // The interval kinds, by the interval they are read from.
    enum ETIntervalKind
    {
        ET_INTERVAL_YEAR,
        ET_INTERVAL_MONTH,
        ET_INTERVAL_DAY,
        ET_INTERVAL_HOUR,
        ET_INTERVAL_MINUTE,
        ET_INTERVAL_SECOND,
        ET_INTERVAL_YEAR_TO_MONTH,
        ET_INTERVAL_DAY_TO_HOUR,
        ET_INTERVAL_DAY_TO_MINUTE,
        ET_INTERVAL_DAY_TO_SECOND,
        ET_INTERVAL_HOUR_TO_MINUTE,
        ET_INTERVAL_HOUR_TO_SECOND,
        ET_INTERVAL_MINUTE_TO_SECOND
    };

    // What a kind's interval moves by: its unit and its magnitude in that
    // unit, every field widened to 64 bits before it is scaled.
    enum ETIntervalUnit
    {
        ET_UNIT_YEARS,
        ET_UNIT_MONTHS,
        ET_UNIT_DAYS,
        ET_UNIT_SECONDS
    };

    template <ETIntervalKind K>
    struct ETIntervalKindTraits;

#define VIREO_ET_INTERVAL_KIND(in_kind, in_class, in_unit, in_hasFraction, in_magnitude)          \
    template <>                                                                                  \
    struct ETIntervalKindTraits<in_kind>                                                         \
    {                                                                                            \
        typedef Support::in_class Interval;                                                      \
        static constexpr ETIntervalUnit UNIT = in_unit;                                          \
        static constexpr bool HAS_FRACTION = in_hasFraction;                                     \
        static vireo_int64 Magnitude(const Interval& in_value)                                   \
        {                                                                                        \
            return in_magnitude;                                                                 \
        }                                                                                        \
    };

#define VIREO_ET_FIELD(in_field) static_cast<vireo_int64>(in_value.in_field)

    VIREO_ET_INTERVAL_KIND(ET_INTERVAL_YEAR, ZUZSingleFieldInterval, ET_UNIT_YEARS, false, VIREO_ET_FIELD(m_value))
    VIREO_ET_INTERVAL_KIND(ET_INTERVAL_MONTH, ZUZSingleFieldInterval, ET_UNIT_MONTHS, false, VIREO_ET_FIELD(m_value))
    VIREO_ET_INTERVAL_KIND(ET_INTERVAL_DAY, ZUZSingleFieldInterval, ET_UNIT_DAYS, false, VIREO_ET_FIELD(m_value))
    VIREO_ET_INTERVAL_KIND(ET_INTERVAL_HOUR, ZUZSingleFieldInterval, ET_UNIT_SECONDS, false,
                           VIREO_ET_FIELD(m_value) * 3600)
    VIREO_ET_INTERVAL_KIND(ET_INTERVAL_MINUTE, ZUZSingleFieldInterval, ET_UNIT_SECONDS, false,
                           VIREO_ET_FIELD(m_value) * 60)
    VIREO_ET_INTERVAL_KIND(ET_INTERVAL_SECOND, ZUZSecondInterval, ET_UNIT_SECONDS, true, VIREO_ET_FIELD(m_second))
    VIREO_ET_INTERVAL_KIND(ET_INTERVAL_YEAR_TO_MONTH, ZUZYearMonthInterval, ET_UNIT_MONTHS, false,
                           VIREO_ET_FIELD(m_year) * 12 + VIREO_ET_FIELD(m_month))
    VIREO_ET_INTERVAL_KIND(ET_INTERVAL_DAY_TO_HOUR, ZUZDayHourInterval, ET_UNIT_SECONDS, false,
                           VIREO_ET_FIELD(m_day) * 86400 + VIREO_ET_FIELD(m_hour) * 3600)
    VIREO_ET_INTERVAL_KIND(ET_INTERVAL_DAY_TO_MINUTE, ZUZDayMinuteInterval, ET_UNIT_SECONDS, false,
                           VIREO_ET_FIELD(m_day) * 86400 + VIREO_ET_FIELD(m_hour) * 3600 +
                               VIREO_ET_FIELD(m_minute) * 60)
    VIREO_ET_INTERVAL_KIND(ET_INTERVAL_DAY_TO_SECOND, ZUZDaySecondInterval, ET_UNIT_SECONDS, true,
                           VIREO_ET_FIELD(m_day) * 86400 + VIREO_ET_FIELD(m_hour) * 3600 +
                               VIREO_ET_FIELD(m_minute) * 60 + VIREO_ET_FIELD(m_second))
    VIREO_ET_INTERVAL_KIND(ET_INTERVAL_HOUR_TO_MINUTE, ZUZHourMinuteInterval, ET_UNIT_SECONDS, false,
                           VIREO_ET_FIELD(m_hour) * 3600 + VIREO_ET_FIELD(m_minute) * 60)
    VIREO_ET_INTERVAL_KIND(ET_INTERVAL_HOUR_TO_SECOND, ZUZHourSecondInterval, ET_UNIT_SECONDS, true,
                           VIREO_ET_FIELD(m_hour) * 3600 + VIREO_ET_FIELD(m_minute) * 60 +
                               VIREO_ET_FIELD(m_second))
    VIREO_ET_INTERVAL_KIND(ET_INTERVAL_MINUTE_TO_SECOND, ZUZMinuteSecondInterval, ET_UNIT_SECONDS, true,
                           VIREO_ET_FIELD(m_minute) * 60 + VIREO_ET_FIELD(m_second))

#undef VIREO_ET_FIELD
#undef VIREO_ET_INTERVAL_KIND

    // Whether the date-time type T can be moved by the kind K: a DATE by
    // years, months and days, a TIME by seconds, a TIMESTAMP by all.
    template <typename T, ETIntervalKind K>
    constexpr bool ETIntervalFamilyAccepts()
    {
        constexpr ETIntervalUnit unit = ETIntervalKindTraits<K>::UNIT;
        if constexpr (std::is_same<T, Support::ZUZDate>::value)
        {
            return (ET_UNIT_SECONDS != unit);
        }
        else if constexpr (std::is_same<T, Support::ZUZTime>::value)
        {
            return (ET_UNIT_SECONDS == unit) && (ET_INTERVAL_DAY_TO_HOUR != K) && (ET_INTERVAL_DAY_TO_MINUTE != K) &&
                   (ET_INTERVAL_DAY_TO_SECOND != K);
        }
        else
        {
            static_assert(std::is_same<T, Support::ZUZTimestamp>::value, "a date-time type");
            return true;
        }
    }

    // The one body of the family: the date-time T moved by the interval of
    // kind K, forward for ADD and backward otherwise, the interval's own
    // sign applied first. The node calls it directly, never through
    // Execute.
    template <typename T, ETIntervalKind K, bool ADD>
    class ETIntervalFunctorT final : public ETOperIntervalFunctorBase
    {
        static_assert(ETIntervalFamilyAccepts<T, K>(), "a kind the date-time type moves by");

        typedef ETIntervalKindTraits<K> Kind;
        typedef typename Kind::Interval Interval;

    public:
        using ETOperIntervalFunctorBase::ETOperIntervalFunctorBase;

        void Execute(Support::DataRequest& io_result) override
        {
            Compute(io_result);
        }

        bool operator()(Support::DataRequest& io_result)
        {
            Compute(io_result);
            return false;
        }

    private:
        void Compute(Support::DataRequest& io_result)
        {
            const T& value = *static_cast<const T*>(m_leftBuffer);
            const Interval& interval = *static_cast<const Interval*>(m_rightBuffer);
            const vireo_int64 magnitude = Kind::Magnitude(interval);
            const vireo_int64 count = interval.m_isNegative ? -magnitude : magnitude;
            const T moved = Move(value, interval, count);
            *static_cast<T*>(io_result.GetSqlData()->GetBuffer()) = moved;
        }

        T Move(const T& in_value, const Interval& in_interval, vireo_int64 in_count) const
        {
            if constexpr (ET_UNIT_YEARS == Kind::UNIT)
            {
                if constexpr (std::is_same<T, Support::ZUZDate>::value)
                {
                    return ADD ? in_value.AddYears(in_count) : in_value.SubtractYears(in_count);
                }
                else
                {
                    return ADD ? in_value.AddMonths(in_count * 12) : in_value.SubtractMonths(in_count * 12);
                }
            }
            else if constexpr (ET_UNIT_MONTHS == Kind::UNIT)
            {
                return ADD ? in_value.AddMonths(in_count) : in_value.SubtractMonths(in_count);
            }
            else if constexpr (ET_UNIT_DAYS == Kind::UNIT)
            {
                // Never ZUZDate::AddDays, which ignores counts of 0 or below.
                if constexpr (std::is_same<T, Support::ZUZDate>::value)
                {
                    return ADD ? (in_value + in_count) : (in_value - in_count);
                }
                else
                {
                    return ADD ? in_value.AddDays(in_count) : in_value.SubtractDays(in_count);
                }
            }
            else
            {
                vireo_uint32 fraction = 0;
                if constexpr (Kind::HAS_FRACTION)
                {
                    fraction = FractionInNanoseconds(in_interval.m_fraction);
                }
                return MoveSeconds(in_value, in_count, fraction, in_interval.m_isNegative);
            }
        }

        // The fraction moves the way the interval does. With whole seconds
        // the value type applies it with their sign; without, its operations
        // would move forward both ways, so a backward move is made here.
        static T MoveSeconds(const T& in_value, vireo_int64 in_seconds, vireo_uint32 in_fraction, bool in_isNegative)
        {
            if (0 != in_seconds)
            {
                return ADD ? in_value.AddSeconds(in_seconds, in_fraction)
                           : in_value.SubtractSeconds(in_seconds, in_fraction);
            }
            if (ADD != in_isNegative)
            {
                return in_value.AddSeconds(0, in_fraction);
            }
            const vireo_uint32 nanosPerSecond = 1000000000u;
            if (in_value.Fraction >= in_fraction)
            {
                // Through the value type, which validates the operand.
                T moved = in_value.AddSeconds(0, 0);
                moved.Fraction -= in_fraction;
                return moved;
            }
            T moved = in_value.SubtractSeconds(1, 0);
            moved.Fraction += nanosPerSecond - in_fraction;
            return moved;
        }
    };

#define VIREO_ET_INTERVAL_FUNCTORS(in_type, in_kindName, in_kind)                                \
    typedef ETIntervalFunctorT<Support::ZUZ##in_type, in_kind, true>                             \
        ETIntervalFunctorAdd##in_type##AndInterval##in_kindName;                                 \
    typedef ETIntervalFunctorT<Support::ZUZ##in_type, in_kind, false>                            \
        ETIntervalFunctorSubtract##in_type##AndInterval##in_kindName;

    // The family's classes by name: (date-time type, kind name, kind).
#define VIREO_ET_INTERVAL_FAMILY(X)                                                              \
    X(Date, Year, ET_INTERVAL_YEAR)                                                              \
    X(Date, Month, ET_INTERVAL_MONTH)                                                            \
    X(Date, YearToMonth, ET_INTERVAL_YEAR_TO_MONTH)                                              \
    X(Date, Day, ET_INTERVAL_DAY)                                                                \
    X(Time, Hour, ET_INTERVAL_HOUR)                                                              \
    X(Time, Minute, ET_INTERVAL_MINUTE)                                                          \
    X(Time, Second, ET_INTERVAL_SECOND)                                                          \
    X(Time, HourToMinute, ET_INTERVAL_HOUR_TO_MINUTE)                                            \
    X(Time, HourToSecond, ET_INTERVAL_HOUR_TO_SECOND)                                            \
    X(Time, MinuteToSecond, ET_INTERVAL_MINUTE_TO_SECOND)                                        \
    X(Timestamp, Year, ET_INTERVAL_YEAR)                                                         \
    X(Timestamp, Month, ET_INTERVAL_MONTH)                                                       \
    X(Timestamp, YearToMonth, ET_INTERVAL_YEAR_TO_MONTH)                                         \
    X(Timestamp, Day, ET_INTERVAL_DAY)                                                           \
    X(Timestamp, DayToHour, ET_INTERVAL_DAY_TO_HOUR)                                             \
    X(Timestamp, DayToMinute, ET_INTERVAL_DAY_TO_MINUTE)                                         \
    X(Timestamp, DayToSecond, ET_INTERVAL_DAY_TO_SECOND)                                         \
    X(Timestamp, Hour, ET_INTERVAL_HOUR)                                                         \
    X(Timestamp, HourToMinute, ET_INTERVAL_HOUR_TO_MINUTE)                                       \
    X(Timestamp, HourToSecond, ET_INTERVAL_HOUR_TO_SECOND)                                       \
    X(Timestamp, Minute, ET_INTERVAL_MINUTE)                                                     \
    X(Timestamp, MinuteToSecond, ET_INTERVAL_MINUTE_TO_SECOND)                                   \
    X(Timestamp, Second, ET_INTERVAL_SECOND)

    VIREO_ET_INTERVAL_FAMILY(VIREO_ET_INTERVAL_FUNCTORS)

#undef VIREO_ET_INTERVAL_FUNCTORS
}
}

#endif
