#ifndef VIREO_SQLENGINE_ETAGGRUTILITIES_H
#define VIREO_SQLENGINE_ETAGGRUTILITIES_H

#include <sql.h>

#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZYearMonthInterval.h"

// The members of the aggregates over numbers, in_macro(R, A) for each: the
// integer, BIT and floating argument types A held in double, and the exact
// numeric.
#define VIREO_ET_NUMBER_AGGR_MEMBERS(in_macro)                                                                     \
    in_macro(double, signed char);                                                                                 \
    in_macro(double, unsigned char);                                                                               \
    in_macro(double, short);                                                                                       \
    in_macro(double, unsigned short);                                                                              \
    in_macro(double, int);                                                                                         \
    in_macro(double, unsigned int);                                                                                \
    in_macro(double, long long);                                                                                   \
    in_macro(double, unsigned long long);                                                                          \
    in_macro(double, float);                                                                                       \
    in_macro(double, double);                                                                                      \
    in_macro(::Vireo::Support::ZUZExactNumericType, ::Vireo::Support::ZUZExactNumericType)

// The members of SUM and AVG, with and without DISTINCT: the numbers' and
// the interval kinds' without seconds, each summed as itself.
#define VIREO_ET_SUM_AVG_MEMBERS(in_macro)                                                                         \
    VIREO_ET_NUMBER_AGGR_MEMBERS(in_macro);                                                                        \
    in_macro(::Vireo::Support::ZUZSingleFieldInterval, ::Vireo::Support::ZUZSingleFieldInterval);                  \
    in_macro(::Vireo::Support::ZUZYearMonthInterval, ::Vireo::Support::ZUZYearMonthInterval);                      \
    in_macro(::Vireo::Support::ZUZDayHourInterval, ::Vireo::Support::ZUZDayHourInterval);                          \
    in_macro(::Vireo::Support::ZUZDayMinuteInterval, ::Vireo::Support::ZUZDayMinuteInterval);                      \
    in_macro(::Vireo::Support::ZUZHourMinuteInterval, ::Vireo::Support::ZUZHourMinuteInterval)

// The members of SUM and AVG over the interval kinds with seconds, each
// summed as itself.
#define VIREO_ET_SECOND_INTERVAL_MEMBERS(in_macro)                                                                 \
    in_macro(::Vireo::Support::ZUZDaySecondInterval, ::Vireo::Support::ZUZDaySecondInterval);                      \
    in_macro(::Vireo::Support::ZUZHourSecondInterval, ::Vireo::Support::ZUZHourSecondInterval);                    \
    in_macro(::Vireo::Support::ZUZMinuteSecondInterval, ::Vireo::Support::ZUZMinuteSecondInterval);                \
    in_macro(::Vireo::Support::ZUZSecondInterval, ::Vireo::Support::ZUZSecondInterval)

// What the aggregates share: interval totals held wide, so that a running
// sum neither wraps the interval's 32-bit leading field nor fails its range
// check halfway (the total is checked once, when it is read), the
// leading-precision check of a delivered interval, and the per-type sums of
// SUM and AVG. Everything here is plain data: aggregation states are byte
// copies.
namespace Vireo
{
namespace SQLEngine
{
    // An interval total of a kind without seconds: sign and magnitude in the
    // kind's smallest unit (the single field, months, hours or minutes).
    struct ETWideIntervalSum
    {
        vireo_uint64 m_units;
        bool m_isNegative;
    };

    // An interval total of a kind with seconds: sign, whole seconds and the
    // fraction in units of 10^-p, below 10^p.
    struct ETWideSecondSum
    {
        vireo_uint64 m_seconds;
        vireo_uint32 m_fraction;
        bool m_isNegative;
    };

    // Adds a signed magnitude to the total with the sign rules of interval
    // addition; a zero total is non-negative. False, and the total as it
    // was, when the magnitude would pass 2^64 - 1.
    bool AddToWideIntervalSum(ETWideIntervalSum& io_sum, vireo_uint64 in_units, bool in_isNegative);

    // The same for seconds at fractional precision in_precision (0 to 9,
    // else the assertion of interval addition fails). A fraction of the
    // value at or above 10^p is carried into its seconds first.
    bool AddToWideSecondSum(ETWideSecondSum& io_sum, ETWideSecondSum in_value, vireo_int16 in_precision);

    // The total divided by in_count (not 0), truncated toward zero as the
    // interval division does; a zero quotient is non-negative.
    ETWideIntervalSum DivideWideIntervalSum(const ETWideIntervalSum& in_sum, vireo_uint64 in_count);

    // Whole seconds divided by the count, the remainder spread over the
    // fraction and truncated; a zero quotient is non-negative.
    ETWideSecondSum DivideWideSecondSum(const ETWideSecondSum& in_sum, vireo_uint64 in_count,
                                        vireo_int16 in_precision);

    // SE_ERR_LEADING_PRECISION_EXCEEDED (22015) with the precision as its
    // parameter.
    [[noreturn]] void ThrowLeadingPrecisionExceeded(vireo_int32 in_precision);

    // Refuses a leading field with more digits than the output's interval
    // precision allows, or one beyond the interval's 32-bit field.
    void CheckLeadingValue(Support::DataRequest& io_dataRequest, vireo_uint64 in_leading);

    // The kinds without seconds: their value as a count of the smallest unit
    // and back. UNITS_PER_LEADING smallest units make one leading unit.
    template <typename T>
    struct ETIntervalUnits;

    template <>
    struct ETIntervalUnits<Support::ZUZSingleFieldInterval>
    {
        static constexpr vireo_uint64 UNITS_PER_LEADING = 1;

        static vireo_uint64 ToUnits(const Support::ZUZSingleFieldInterval& in_value)
        {
            return in_value.m_value;
        }

        static vireo_uint32 Leading(const Support::ZUZSingleFieldInterval& in_value)
        {
            return in_value.m_value;
        }

        // in_units must be below 2^32 leading units.
        static Support::ZUZSingleFieldInterval FromUnits(vireo_uint64 in_units, bool in_isNegative)
        {
            Support::ZUZSingleFieldInterval value;
            value.m_value = static_cast<vireo_uint32>(in_units);
            value.m_isNegative = in_isNegative;
            return value;
        }
    };

    template <>
    struct ETIntervalUnits<Support::ZUZYearMonthInterval>
    {
        static constexpr vireo_uint64 UNITS_PER_LEADING = 12;

        static vireo_uint64 ToUnits(const Support::ZUZYearMonthInterval& in_value)
        {
            return (static_cast<vireo_uint64>(in_value.m_year) * 12) + in_value.m_month;
        }

        static vireo_uint32 Leading(const Support::ZUZYearMonthInterval& in_value)
        {
            return in_value.m_year;
        }

        static Support::ZUZYearMonthInterval FromUnits(vireo_uint64 in_units, bool in_isNegative)
        {
            Support::ZUZYearMonthInterval value;
            value.m_year = static_cast<vireo_uint32>(in_units / 12);
            value.m_month = static_cast<vireo_uint32>(in_units % 12);
            value.m_isNegative = in_isNegative;
            return value;
        }
    };

    template <>
    struct ETIntervalUnits<Support::ZUZDayHourInterval>
    {
        static constexpr vireo_uint64 UNITS_PER_LEADING = 24;

        static vireo_uint64 ToUnits(const Support::ZUZDayHourInterval& in_value)
        {
            return (static_cast<vireo_uint64>(in_value.m_day) * 24) + in_value.m_hour;
        }

        static vireo_uint32 Leading(const Support::ZUZDayHourInterval& in_value)
        {
            return in_value.m_day;
        }

        static Support::ZUZDayHourInterval FromUnits(vireo_uint64 in_units, bool in_isNegative)
        {
            Support::ZUZDayHourInterval value;
            value.m_day = static_cast<vireo_uint32>(in_units / 24);
            value.m_hour = static_cast<vireo_uint32>(in_units % 24);
            value.m_isNegative = in_isNegative;
            return value;
        }
    };

    template <>
    struct ETIntervalUnits<Support::ZUZDayMinuteInterval>
    {
        static constexpr vireo_uint64 UNITS_PER_LEADING = 24 * 60;

        static vireo_uint64 ToUnits(const Support::ZUZDayMinuteInterval& in_value)
        {
            return (((static_cast<vireo_uint64>(in_value.m_day) * 24) + in_value.m_hour) * 60) + in_value.m_minute;
        }

        static vireo_uint32 Leading(const Support::ZUZDayMinuteInterval& in_value)
        {
            return in_value.m_day;
        }

        static Support::ZUZDayMinuteInterval FromUnits(vireo_uint64 in_units, bool in_isNegative)
        {
            Support::ZUZDayMinuteInterval value;
            value.m_day = static_cast<vireo_uint32>(in_units / UNITS_PER_LEADING);
            value.m_hour = static_cast<vireo_uint32>((in_units / 60) % 24);
            value.m_minute = static_cast<vireo_uint32>(in_units % 60);
            value.m_isNegative = in_isNegative;
            return value;
        }
    };

    template <>
    struct ETIntervalUnits<Support::ZUZHourMinuteInterval>
    {
        static constexpr vireo_uint64 UNITS_PER_LEADING = 60;

        static vireo_uint64 ToUnits(const Support::ZUZHourMinuteInterval& in_value)
        {
            return (static_cast<vireo_uint64>(in_value.m_hour) * 60) + in_value.m_minute;
        }

        static vireo_uint32 Leading(const Support::ZUZHourMinuteInterval& in_value)
        {
            return in_value.m_hour;
        }

        static Support::ZUZHourMinuteInterval FromUnits(vireo_uint64 in_units, bool in_isNegative)
        {
            Support::ZUZHourMinuteInterval value;
            value.m_hour = static_cast<vireo_uint32>(in_units / 60);
            value.m_minute = static_cast<vireo_uint32>(in_units % 60);
            value.m_isNegative = in_isNegative;
            return value;
        }
    };

    // The kinds with seconds: their value as whole seconds and fraction and
    // back. The quotients built from it never pass the leading field of a
    // value that was added, so they fit.
    template <typename T>
    struct ETIntervalSeconds;

    template <>
    struct ETIntervalSeconds<Support::ZUZDaySecondInterval>
    {
        static ETWideSecondSum ToSeconds(const Support::ZUZDaySecondInterval& in_value)
        {
            const vireo_uint64 seconds =
                (((((static_cast<vireo_uint64>(in_value.m_day) * 24) + in_value.m_hour) * 60) + in_value.m_minute) *
                 60) +
                in_value.m_second;
            return ETWideSecondSum{ seconds, in_value.m_fraction, in_value.m_isNegative };
        }

        static Support::ZUZDaySecondInterval FromSeconds(const ETWideSecondSum& in_sum)
        {
            Support::ZUZDaySecondInterval value;
            value.m_day = static_cast<vireo_uint32>(in_sum.m_seconds / 86400);
            value.m_hour = static_cast<vireo_uint32>((in_sum.m_seconds / 3600) % 24);
            value.m_minute = static_cast<vireo_uint32>((in_sum.m_seconds / 60) % 60);
            value.m_second = static_cast<vireo_uint32>(in_sum.m_seconds % 60);
            value.m_fraction = in_sum.m_fraction;
            value.m_isNegative = in_sum.m_isNegative;
            return value;
        }
    };

    template <>
    struct ETIntervalSeconds<Support::ZUZHourSecondInterval>
    {
        static ETWideSecondSum ToSeconds(const Support::ZUZHourSecondInterval& in_value)
        {
            const vireo_uint64 seconds =
                (((static_cast<vireo_uint64>(in_value.m_hour) * 60) + in_value.m_minute) * 60) + in_value.m_second;
            return ETWideSecondSum{ seconds, in_value.m_fraction, in_value.m_isNegative };
        }

        static Support::ZUZHourSecondInterval FromSeconds(const ETWideSecondSum& in_sum)
        {
            Support::ZUZHourSecondInterval value;
            value.m_hour = static_cast<vireo_uint32>(in_sum.m_seconds / 3600);
            value.m_minute = static_cast<vireo_uint32>((in_sum.m_seconds / 60) % 60);
            value.m_second = static_cast<vireo_uint32>(in_sum.m_seconds % 60);
            value.m_fraction = in_sum.m_fraction;
            value.m_isNegative = in_sum.m_isNegative;
            return value;
        }
    };

    template <>
    struct ETIntervalSeconds<Support::ZUZMinuteSecondInterval>
    {
        static ETWideSecondSum ToSeconds(const Support::ZUZMinuteSecondInterval& in_value)
        {
            const vireo_uint64 seconds = (static_cast<vireo_uint64>(in_value.m_minute) * 60) + in_value.m_second;
            return ETWideSecondSum{ seconds, in_value.m_fraction, in_value.m_isNegative };
        }

        static Support::ZUZMinuteSecondInterval FromSeconds(const ETWideSecondSum& in_sum)
        {
            Support::ZUZMinuteSecondInterval value;
            value.m_minute = static_cast<vireo_uint32>(in_sum.m_seconds / 60);
            value.m_second = static_cast<vireo_uint32>(in_sum.m_seconds % 60);
            value.m_fraction = in_sum.m_fraction;
            value.m_isNegative = in_sum.m_isNegative;
            return value;
        }
    };

    template <>
    struct ETIntervalSeconds<Support::ZUZSecondInterval>
    {
        static ETWideSecondSum ToSeconds(const Support::ZUZSecondInterval& in_value)
        {
            return ETWideSecondSum{ in_value.m_second, in_value.m_fraction, in_value.m_isNegative };
        }

        static Support::ZUZSecondInterval FromSeconds(const ETWideSecondSum& in_sum)
        {
            Support::ZUZSecondInterval value;
            value.m_second = static_cast<vireo_uint32>(in_sum.m_seconds);
            value.m_fraction = in_sum.m_fraction;
            value.m_isNegative = in_sum.m_isNegative;
            return value;
        }
    };

    // The leading field of an interval value, of every kind.
    template <typename T>
    struct ETIntervalLeading
    {
        static vireo_uint64 Of(const T& in_value)
        {
            return ETIntervalUnits<T>::Leading(in_value);
        }
    };

    template <>
    struct ETIntervalLeading<Support::ZUZDaySecondInterval>
    {
        static vireo_uint64 Of(const Support::ZUZDaySecondInterval& in_value)
        {
            return in_value.m_day;
        }
    };

    template <>
    struct ETIntervalLeading<Support::ZUZHourSecondInterval>
    {
        static vireo_uint64 Of(const Support::ZUZHourSecondInterval& in_value)
        {
            return in_value.m_hour;
        }
    };

    template <>
    struct ETIntervalLeading<Support::ZUZMinuteSecondInterval>
    {
        static vireo_uint64 Of(const Support::ZUZMinuteSecondInterval& in_value)
        {
            return in_value.m_minute;
        }
    };

    template <>
    struct ETIntervalLeading<Support::ZUZSecondInterval>
    {
        static vireo_uint64 Of(const Support::ZUZSecondInterval& in_value)
        {
            return in_value.m_second;
        }
    };

    // The leading-precision check of an interval written into the output:
    // its leading field may have at most the output's interval precision
    // in digits.
    template <typename T>
    inline void CheckLeadingPrecision(Support::DataRequest& io_dataRequest, const T& in_sum)
    {
        CheckLeadingValue(io_dataRequest, ETIntervalLeading<T>::Of(in_sum));
    }

    // Marks the output NULL for a group whose value is NULL (in_isNull),
    // and tells whether it did.
    inline bool DeliverNullIf(bool in_isNull, Support::DataRequest& io_dataRequest)
    {
        if (in_isNull)
        {
            io_dataRequest.GetSqlData()->SetNull(true);
        }
        return in_isNull;
    }

    // The divisor of a variance of in_count values: in_count for the
    // population, in_count - 1 for a sample; false when the variance is NULL
    // (no value, or one for a sample).
    inline bool VarianceDivisor(vireo_uint64 in_count, bool in_isPopulation, vireo_uint64& out_divisor)
    {
        out_divisor = (in_isPopulation || (0 == in_count)) ? in_count : in_count - 1;
        return 0 != out_divisor;
    }

    // SE_ERR_INVALID_SQL_TYPE (HY004) with the type's name and the raising
    // source and line.
    [[noreturn]] void ThrowInvalidAggrResultType(vireo_int16 in_sqlType, const char* in_file, int in_line);

    // Whether a result of SQL type in_resultType holds an R, the value an
    // aggregate writes whole into its output's buffer: DOUBLE or FLOAT for
    // double, NUMERIC or DECIMAL for the exact numeric, the argument's own
    // type for an interval.
    template <typename R>
    struct ETAggrResultType
    {
        static bool Holds(vireo_int16 in_resultType, vireo_int16 in_argumentType)
        {
            return in_resultType == in_argumentType;
        }
    };

    template <>
    struct ETAggrResultType<double>
    {
        static bool Holds(vireo_int16 in_resultType, vireo_int16)
        {
            return (SQL_FLOAT == in_resultType) || (SQL_DOUBLE == in_resultType);
        }
    };

    template <>
    struct ETAggrResultType<Support::ZUZExactNumericType>
    {
        static bool Holds(vireo_int16 in_resultType, vireo_int16)
        {
            return (SQL_NUMERIC == in_resultType) || (SQL_DECIMAL == in_resultType);
        }
    };

    // Refuses an output that cannot hold an R before anything is written
    // into it: a data engine may have typed the aggregate otherwise.
    template <typename R>
    inline void CheckAggrResultType(const Support::DataRequest& in_dataRequest,
                                    const Support::SqlTypeMetadata& in_argument, const char* in_file, int in_line)
    {
        const vireo_int16 resultType = in_dataRequest.GetSqlData()->GetMetadata()->GetSqlType();
        if (!ETAggrResultType<R>::Holds(resultType, in_argument.GetSqlType()))
        {
            ThrowInvalidAggrResultType(resultType, in_file, in_line);
        }
    }

    // The exact sum of a sum and a value or another sum of arguments of
    // in_argument: a sum beyond the exact type's digits raises
    // SE_ERR_ARITHMETIC_OVERFLOW_ERROR (22003), as the arithmetic's addition
    // does.
    Support::ZUZExactNumericType AddExactSum(const Support::ZUZExactNumericType& in_left,
                                             const Support::ZUZExactNumericType& in_right,
                                             const Support::SqlTypeMetadata& in_argument);

    // Refuses a sum with more digits than the output's precision allows (a
    // DECIMAL's: the exact type's digits) with 22003, so that no sum is
    // delivered that its own type cannot hold.
    void CheckExactSum(const Support::DataRequest& in_dataRequest, const Support::ZUZExactNumericType& in_sum);

    // How SUM and AVG hold the sum of arguments of type A delivered as R:
    // the Sum type kept in a state, its zero, the sum with one more argument
    // or with another partial sum (both computed aside, so that a failing
    // addition changes nothing), and the delivery of the sum and of the
    // average into the output's buffer. The arithmetic and integer members
    // sum in double precision in arrival order.
    template <typename R, typename A>
    struct ETAggrSumOf
    {
        typedef double Sum;

        static Sum Zero()
        {
            return 0.0;
        }

        static Sum Add(const Sum& in_sum, const A& in_value, const Support::SqlTypeMetadata&)
        {
            return in_sum + static_cast<double>(in_value);
        }

        static Sum Merge(const Sum& in_left, const Sum& in_right, const Support::SqlTypeMetadata&)
        {
            return in_left + in_right;
        }

        static void DeliverSum(Support::DataRequest& io_dataRequest, const Sum& in_sum)
        {
            *static_cast<double*>(io_dataRequest.GetSqlData()->GetBuffer()) = in_sum;
        }

        static void DeliverAverage(Support::DataRequest& io_dataRequest, const Sum& in_sum, vireo_uint64 in_count)
        {
            *static_cast<double*>(io_dataRequest.GetSqlData()->GetBuffer()) = in_sum / static_cast<double>(in_count);
        }
    };

    // Exact: the sum is exact; the average is rounded half away from zero
    // to the scale of the output (the result type), not the argument's.
    template <>
    struct ETAggrSumOf<Support::ZUZExactNumericType, Support::ZUZExactNumericType>
    {
        typedef Support::ZUZExactNumericType Sum;

        static Sum Zero()
        {
            return Sum();
        }

        static Sum Add(const Sum& in_sum, const Sum& in_value, const Support::SqlTypeMetadata& in_metadata)
        {
            return AddExactSum(in_sum, in_value, in_metadata);
        }

        static Sum Merge(const Sum& in_left, const Sum& in_right, const Support::SqlTypeMetadata& in_metadata)
        {
            return AddExactSum(in_left, in_right, in_metadata);
        }

        static void DeliverSum(Support::DataRequest& io_dataRequest, const Sum& in_sum)
        {
            CheckExactSum(io_dataRequest, in_sum);
            *static_cast<Sum*>(io_dataRequest.GetSqlData()->GetBuffer()) = in_sum;
        }

        static void DeliverAverage(Support::DataRequest& io_dataRequest, const Sum& in_sum, vireo_uint64 in_count)
        {
            Sum average = in_sum / static_cast<unsigned long long>(in_count);
            average.Round(io_dataRequest.GetSqlData()->GetMetadata()->GetScale());
            *static_cast<Sum*>(io_dataRequest.GetSqlData()->GetBuffer()) = average;
        }
    };

    // The interval kinds without seconds: the total is held wide; a total
    // beyond 2^64 - 1 smallest units raises 22015 with the argument's
    // interval precision.
    template <typename T>
    struct ETAggrIntervalSum
    {
        typedef ETWideIntervalSum Sum;

        static Sum Zero()
        {
            return Sum{ 0, false };
        }

        static Sum Add(const Sum& in_sum, const T& in_value, const Support::SqlTypeMetadata& in_metadata)
        {
            return Added(in_sum, ETIntervalUnits<T>::ToUnits(in_value), in_value.m_isNegative, in_metadata);
        }

        static Sum Merge(const Sum& in_left, const Sum& in_right, const Support::SqlTypeMetadata& in_metadata)
        {
            return Added(in_left, in_right.m_units, in_right.m_isNegative, in_metadata);
        }

        // Built only now; a leading field beyond the interval's field or the
        // output's precision raises 22015 (the first before anything is
        // written).
        static void DeliverSum(Support::DataRequest& io_dataRequest, const Sum& in_sum)
        {
            const vireo_uint64 leading = in_sum.m_units / ETIntervalUnits<T>::UNITS_PER_LEADING;
            if (leading > 0xFFFFFFFFu)
            {
                CheckLeadingValue(io_dataRequest, leading);
            }
            const T value = ETIntervalUnits<T>::FromUnits(in_sum.m_units, in_sum.m_isNegative);
            *static_cast<T*>(io_dataRequest.GetSqlData()->GetBuffer()) = value;
            CheckLeadingPrecision<T>(io_dataRequest, value);
        }

        static void DeliverAverage(Support::DataRequest& io_dataRequest, const Sum& in_sum, vireo_uint64 in_count)
        {
            const Sum average = DivideWideIntervalSum(in_sum, in_count);
            *static_cast<T*>(io_dataRequest.GetSqlData()->GetBuffer()) =
                ETIntervalUnits<T>::FromUnits(average.m_units, average.m_isNegative);
        }

    private:
        static Sum Added(Sum in_sum, vireo_uint64 in_units, bool in_isNegative,
                         const Support::SqlTypeMetadata& in_metadata)
        {
            if (!AddToWideIntervalSum(in_sum, in_units, in_isNegative))
            {
                ThrowLeadingPrecisionExceeded(in_metadata.GetIntervalPrecision());
            }
            return in_sum;
        }
    };

    template <>
    struct ETAggrSumOf<Support::ZUZSingleFieldInterval, Support::ZUZSingleFieldInterval> :
        ETAggrIntervalSum<Support::ZUZSingleFieldInterval>
    {
    };

    template <>
    struct ETAggrSumOf<Support::ZUZYearMonthInterval, Support::ZUZYearMonthInterval> :
        ETAggrIntervalSum<Support::ZUZYearMonthInterval>
    {
    };

    template <>
    struct ETAggrSumOf<Support::ZUZDayHourInterval, Support::ZUZDayHourInterval> :
        ETAggrIntervalSum<Support::ZUZDayHourInterval>
    {
    };

    template <>
    struct ETAggrSumOf<Support::ZUZDayMinuteInterval, Support::ZUZDayMinuteInterval> :
        ETAggrIntervalSum<Support::ZUZDayMinuteInterval>
    {
    };

    template <>
    struct ETAggrSumOf<Support::ZUZHourMinuteInterval, Support::ZUZHourMinuteInterval> :
        ETAggrIntervalSum<Support::ZUZHourMinuteInterval>
    {
    };
}
}

#endif
