/*
 * Builds the scripted operands of date-time arithmetic tests and turns their results and errors
 * into text. Each builder fills a value type field by field and pairs it with its SQL type in a
 * DateTimeOperand, from which a test makes the operand's metadata and takes its value. The text
 * functions write a result holder or an exception in the form in which a test's expected outcome
 * is written. No builder checks ranges, so a month of 13 or an hour of 25 reaches the code under
 * test.
 */
#ifndef VIREO_TESTS_ETARITHMETICDATETIMESUPPORT_H
#define VIREO_TESTS_ETARITHMETICDATETIMESUPPORT_H

#include <sql.h>
#include <sqlext.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Executor/ETree/ETArithmeticTestSupport.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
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

namespace EngineTestHelpers
{
    // One operand of a date-time row: its SQL type (unsigned integers and
    // an interval's fractional precision included) and its scripted value,
    // written field by field so that invalid values can be scripted too.
    struct DateTimeOperand
    {
        // The builders fill these fields by position in braces, so a new field belongs at the end,
        // with a default.
        vireo_int16 m_sqlType;
        Vireo::Support::SharedPtr<Vireo::TestSqlEngine::TestETScriptedValue> m_value;
        bool m_isUnsigned = false;
        // -1 means that the operand names no precision; 0 is a real one, that of whole seconds.
        vireo_int16 m_precision = -1;
    };

    // The year is signed, and -1 is the year just before year 1.
    inline DateTimeOperand DateOf(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day)
    {
        Vireo::Support::ZUZDate date;
        date.Year = in_year;
        date.Month = in_month;
        date.Day = in_day;
        return { SQL_TYPE_DATE, Vireo::TestSqlEngine::TestETScriptedValue::Of(date) };
    }

    // in_fraction counts nanoseconds, so 750000000 is three quarters of a second. The interval
    // builders count theirs in units of a precision instead.
    inline DateTimeOperand TimeOf(vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second,
                                  vireo_uint32 in_fraction = 0)
    {
        Vireo::Support::ZUZTime time;
        time.Hour = in_hour;
        time.Minute = in_minute;
        time.Second = in_second;
        time.Fraction = in_fraction;
        return { SQL_TYPE_TIME, Vireo::TestSqlEngine::TestETScriptedValue::Of(time) };
    }

    // Time fields left out are zero, which makes TimestampOf(2001, 1, 1) midnight.
    inline DateTimeOperand TimestampOf(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day,
                                       vireo_uint16 in_hour = 0, vireo_uint16 in_minute = 0,
                                       vireo_uint16 in_second = 0, vireo_uint32 in_fraction = 0)
    {
        Vireo::Support::ZUZTimestamp timestamp;
        timestamp.Year = in_year;
        timestamp.Month = in_month;
        timestamp.Day = in_day;
        timestamp.Hour = in_hour;
        timestamp.Minute = in_minute;
        timestamp.Second = in_second;
        timestamp.Fraction = in_fraction;
        return { SQL_TYPE_TIMESTAMP, Vireo::TestSqlEngine::TestETScriptedValue::Of(timestamp) };
    }

    // T sets the signedness: vireo_uint8 with SQL_TINYINT makes an unsigned operand, vireo_int8 a
    // signed one. The width of T has to match that of the SQL type, since the value is scripted as
    // a T.
    template <typename T>
    DateTimeOperand IntegerOf(vireo_int16 in_sqlType, T in_value)
    {
        return { in_sqlType, Vireo::TestSqlEngine::TestETScriptedValue::Of(in_value),
                 !std::numeric_limits<T>::is_signed };
    }

    // A NULL still has a signedness, as the operand's metadata is built from it whether or not
    // there is a value.
    inline DateTimeOperand NullOf(vireo_int16 in_sqlType, bool in_isUnsigned = false)
    {
        return { in_sqlType, Vireo::TestSqlEngine::TestETScriptedValue::Null(), in_isUnsigned };
    }

    // YEAR, MONTH, DAY, HOUR or MINUTE.
    inline DateTimeOperand SingleFieldOf(vireo_int16 in_sqlType, vireo_uint32 in_value, bool in_isNegative = false)
    {
        // The value is a magnitude and the sign stands apart, so -1 day is in_value 1 with
        // in_isNegative set.
        Vireo::Support::ZUZSingleFieldInterval interval;
        interval.m_value = in_value;
        interval.m_isNegative = in_isNegative;
        return { in_sqlType, Vireo::TestSqlEngine::TestETScriptedValue::Of(interval) };
    }

    // One sign covers both fields: 1, 2 and true make '-1-2', which is 14 months back.
    inline DateTimeOperand YearMonthOf(vireo_uint32 in_year, vireo_uint32 in_month, bool in_isNegative = false)
    {
        Vireo::Support::ZUZYearMonthInterval interval;
        interval.m_year = in_year;
        interval.m_month = in_month;
        interval.m_isNegative = in_isNegative;
        return { SQL_INTERVAL_YEAR_TO_MONTH, Vireo::TestSqlEngine::TestETScriptedValue::Of(interval) };
    }

    // in_fraction counts units of 10 to the power of -in_precision seconds: 5 is 0.5 s at
    // precision 1 and 0.005 s at precision 3. A fraction that does not fit its precision, such as
    // 1000 at 3, can be scripted too. The sign stands apart, so -0.5 s is 0 seconds with
    // in_isNegative set.
    inline DateTimeOperand SecondOf(vireo_uint32 in_second, vireo_uint32 in_fraction, vireo_int16 in_precision,
                                    bool in_isNegative = false)
    {
        Vireo::Support::ZUZSecondInterval interval;
        interval.m_second = in_second;
        interval.m_fraction = in_fraction;
        interval.m_isNegative = in_isNegative;
        // The false in third place is m_isUnsigned, given so that the precision can follow it.
        return { SQL_INTERVAL_SECOND, Vireo::TestSqlEngine::TestETScriptedValue::Of(interval), false, in_precision };
    }

    inline DateTimeOperand DaySecondOf(vireo_uint32 in_day, vireo_uint32 in_hour, vireo_uint32 in_minute,
                                       vireo_uint32 in_second, vireo_uint32 in_fraction, vireo_int16 in_precision,
                                       bool in_isNegative = false)
    {
        Vireo::Support::ZUZDaySecondInterval interval;
        interval.m_day = in_day;
        interval.m_hour = in_hour;
        interval.m_minute = in_minute;
        interval.m_second = in_second;
        interval.m_fraction = in_fraction;
        interval.m_isNegative = in_isNegative;
        return { SQL_INTERVAL_DAY_TO_SECOND, Vireo::TestSqlEngine::TestETScriptedValue::Of(interval), false,
                 in_precision };
    }

    // The hour is the leading field and may pass 23, as in 25:00:01.
    inline DateTimeOperand HourSecondOf(vireo_uint32 in_hour, vireo_uint32 in_minute, vireo_uint32 in_second,
                                        vireo_uint32 in_fraction, vireo_int16 in_precision, bool in_isNegative = false)
    {
        Vireo::Support::ZUZHourSecondInterval interval;
        interval.m_hour = in_hour;
        interval.m_minute = in_minute;
        interval.m_second = in_second;
        interval.m_fraction = in_fraction;
        interval.m_isNegative = in_isNegative;
        return { SQL_INTERVAL_HOUR_TO_SECOND, Vireo::TestSqlEngine::TestETScriptedValue::Of(interval), false,
                 in_precision };
    }

    inline DateTimeOperand MinuteSecondOf(vireo_uint32 in_minute, vireo_uint32 in_second, vireo_uint32 in_fraction,
                                          vireo_int16 in_precision, bool in_isNegative = false)
    {
        Vireo::Support::ZUZMinuteSecondInterval interval;
        interval.m_minute = in_minute;
        interval.m_second = in_second;
        interval.m_fraction = in_fraction;
        interval.m_isNegative = in_isNegative;
        return { SQL_INTERVAL_MINUTE_TO_SECOND, Vireo::TestSqlEngine::TestETScriptedValue::Of(interval), false,
                 in_precision };
    }

    inline DateTimeOperand DayHourOf(vireo_uint32 in_day, vireo_uint32 in_hour, bool in_isNegative = false)
    {
        Vireo::Support::ZUZDayHourInterval interval;
        interval.m_day = in_day;
        interval.m_hour = in_hour;
        interval.m_isNegative = in_isNegative;
        return { SQL_INTERVAL_DAY_TO_HOUR, Vireo::TestSqlEngine::TestETScriptedValue::Of(interval) };
    }

    inline DateTimeOperand DayMinuteOf(vireo_uint32 in_day, vireo_uint32 in_hour, vireo_uint32 in_minute,
                                       bool in_isNegative = false)
    {
        Vireo::Support::ZUZDayMinuteInterval interval;
        interval.m_day = in_day;
        interval.m_hour = in_hour;
        interval.m_minute = in_minute;
        interval.m_isNegative = in_isNegative;
        return { SQL_INTERVAL_DAY_TO_MINUTE, Vireo::TestSqlEngine::TestETScriptedValue::Of(interval) };
    }

    inline DateTimeOperand HourMinuteOf(vireo_uint32 in_hour, vireo_uint32 in_minute, bool in_isNegative = false)
    {
        Vireo::Support::ZUZHourMinuteInterval interval;
        interval.m_hour = in_hour;
        interval.m_minute = in_minute;
        interval.m_isNegative = in_isNegative;
        return { SQL_INTERVAL_HOUR_TO_MINUTE, Vireo::TestSqlEngine::TestETScriptedValue::Of(interval) };
    }

    // A fraction of nanoseconds as ".d..." without trailing zeros; none for 0.
    inline std::string FractionText(vireo_uint32 in_fraction)
    {
        // Zero returns early; past this point one digit is not 0, which ends the trimming loop
        // below.
        if (0 == in_fraction)
        {
            return "";
        }
        char text[16];
        // Nine digits with leading zeros keep the place value: 5 becomes .000000005, and 500000000
        // becomes .500000000 and then .5.
        std::snprintf(text, sizeof(text), ".%09u", static_cast<unsigned>(in_fraction));
        std::string fraction(text);
        while ('0' == fraction.back())
        {
            fraction.pop_back();
        }
        return fraction;
    }

    inline std::string DateText(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day)
    {
        char text[24];
        // The sign is written apart so that the year keeps four digits: -44 gives -0044. The year
        // widens to int before it is negated, as -32768 has no positive counterpart in 16 bits.
        std::snprintf(text, sizeof(text), "%s%.4d-%.2u-%.2u", (in_year < 0) ? "-" : "",
                      (in_year < 0) ? -static_cast<int>(in_year) : static_cast<int>(in_year),
                      static_cast<unsigned>(in_month), static_cast<unsigned>(in_day));
        return text;
    }

    inline std::string TimeText(vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second,
                                vireo_uint32 in_fraction)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%.2u:%.2u:%.2u", static_cast<unsigned>(in_hour),
                      static_cast<unsigned>(in_minute), static_cast<unsigned>(in_second));
        // The fraction brings its own point, so whole seconds end without one.
        return text + FractionText(in_fraction);
    }

    // The value of a DATE, TIME, TIMESTAMP or DOUBLE holder as text, "NULL"
    // for NULL.
    inline std::string DateTimeResultText(Vireo::Support::SqlData& in_data)
    {
        // NULL is settled first, as the buffer then holds no value to read.
        if (in_data.IsNull())
        {
            return "NULL";
        }
        const void* buffer = in_data.GetBuffer();
        // The holder's own SQL type picks the struct the buffer is read as.
        switch (in_data.GetMetadata()->GetSqlType())
        {
            case SQL_TYPE_DATE:
            {
                const Vireo::Support::ZUZDate& date = *static_cast<const Vireo::Support::ZUZDate*>(buffer);
                return DateText(date.Year, date.Month, date.Day);
            }
            case SQL_TYPE_TIME:
            {
                const Vireo::Support::ZUZTime& time = *static_cast<const Vireo::Support::ZUZTime*>(buffer);
                return TimeText(time.Hour, time.Minute, time.Second, time.Fraction);
            }
            case SQL_TYPE_TIMESTAMP:
            {
                const Vireo::Support::ZUZTimestamp& ts = *static_cast<const Vireo::Support::ZUZTimestamp*>(buffer);
                return DateText(ts.Year, ts.Month, ts.Day) + " " + TimeText(ts.Hour, ts.Minute, ts.Second, ts.Fraction);
            }
            // Any other type is read as a double, so a holder of another kind needs a case of its
            // own first.
            default:
            {
                char text[32];
                // %g writes whole day counts without a point, 29 as 29; from 1000000 on it turns
                // to an exponent.
                std::snprintf(text, sizeof(text), "%g", *static_cast<const double*>(buffer));
                return text;
            }
        }
    }

    // An error as "<SQLSTATE> <key>(<parameters joined by ,>)".
    inline std::string ErrorText(const Vireo::Support::ErrorException& in_error)
    {
        std::string text = Vireo::Support::SQLState(in_error.GetStateKey()).c_str();
        // The brackets are written even without parameters, as in 22008 DatetimeFieldOverflow().
        text += " " + in_error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + "(";
        const std::vector<std::string> params = ParamsOf(in_error);
        for (size_t i = 0; i < params.size(); ++i)
        {
            text += ((0 == i) ? "" : ",") + params[i];
        }
        return text + ")";
    }
}

#endif
