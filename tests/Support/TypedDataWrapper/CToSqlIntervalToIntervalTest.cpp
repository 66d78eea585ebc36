/*
 * Converts C interval structures into SQL interval columns and checks both the record left in the
 * target and the result returned. Rows written by hand pin down single rules, and a sweep over the
 * pairs within each group compares the converter with Expected, a separate calculation that does
 * not call the functor. Both turn the record into text with IntervalRecordText and the result with
 * Describe, so they depend on the record's layout and on the message keys. A converter returns one
 * result at most, so the last test also calls the functor directly with a recording listener to
 * see each post in order.
 */
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CToSqlIntervalTestSupport.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CIntervalToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"

namespace CToSqlIntervalTest
{
namespace
{
    // One row of the table: a source structure with its C type, the column it goes into, and what
    // must come out. The application's leading precision is not part of a row, because the loop
    // passes the same one for all rows.
    struct IntervalCase
    {
        const char* m_name;
        vireo_int16 m_cType;
        vireo_int16 m_cPrecision;
        Bytes m_input;
        vireo_int16 m_sqlType;
        vireo_int16 m_sqlPrecision;
        vireo_int32 m_sqlLeadingPrecision;
        // Text as Describe gives it, or "none" when no result is returned. The number after the
        // slash is the overflow specifier: 2 for a lost part, a field out of range or a fold that
        // does not fit, and 0 or 1 for too many leading digits in a positive or negative value.
        const char* m_result;
        const char* m_value; // the record's fields, "-" first when negative
    };

    class CToSqlIntervalToIntervalTest : public CToSqlParameterTest
    {
    };
}

TEST_F(CToSqlIntervalToIntervalTest, FieldsAreRegroupedAndChecked)
{
    // Some values worked out: 1 day 25 hours into HOUR is 24 + 25 = 49. 49711 days are 4295030400
    // seconds, just above the 32-bit limit of 4294967295; that number has ten digits, so the
    // leading precision of 10 would let it through and only the 32-bit check can refuse it. 90061
    // seconds are 86400 + 3600 + 60 + 1, which gives 1 in each field. A C precision of 12 acts as
    // 9, so a fraction of 7000 becomes 7 at precision 6, while 7 has digits that precision 6
    // cannot hold.
    const IntervalCase cases[] = {
        // Fields are read unchecked; what the target keeps as a field must
        // be within its range, the value written all the same.
        {"an hour of 30 kept as a field", SQL_C_INTERVAL_DAY_TO_HOUR, 0,
         DayTime(SQL_IS_DAY_TO_HOUR, POS, 1, 30, 0, 0, 0), SQL_INTERVAL_DAY_TO_HOUR, 0, 2,
         "IntervalFieldOverflow/2", "1 30"},
        {"an hour of 25 kept as a field", SQL_C_INTERVAL_DAY_TO_SECOND, 6,
         DayTime(SQL_IS_DAY_TO_SECOND, NEG, 3, 25, 5, 6, 0), SQL_INTERVAL_DAY_TO_SECOND, 6, 2,
         "IntervalFieldOverflow/2", "-3 25 5 6 0"},
        {"a month of 15 kept as a field", SQL_C_INTERVAL_YEAR_TO_MONTH, 0,
         YearMonth(SQL_IS_YEAR_TO_MONTH, POS, 1, 15), SQL_INTERVAL_YEAR_TO_MONTH, 0, 2,
         "IntervalFieldOverflow/2", "1 15"},
        {"an hour of 25 folded away", SQL_C_INTERVAL_DAY_TO_HOUR, 0,
         DayTime(SQL_IS_DAY_TO_HOUR, POS, 1, 25, 0, 0, 0), SQL_INTERVAL_HOUR, 0, 2, "none", "49"},
        {"an hour of 30 folded away", SQL_C_INTERVAL_DAY_TO_HOUR, 0,
         DayTime(SQL_IS_DAY_TO_HOUR, POS, 1, 30, 0, 0, 0), SQL_INTERVAL_HOUR, 0, 2, "none", "54"},
        {"the leading digits are judged after the ranges", SQL_C_INTERVAL_DAY_TO_HOUR, 0,
         DayTime(SQL_IS_DAY_TO_HOUR, POS, 123, 25, 0, 0, 0), SQL_INTERVAL_DAY_TO_HOUR, 0, 2,
         "IntervalFieldOverflow/0", "123 25"},
        // Fold: coarser C fields total into a finer leading field.
        {"day to hour folded into hours", SQL_C_INTERVAL_DAY_TO_HOUR, 0,
         DayTime(SQL_IS_DAY_TO_HOUR, POS, 3, 5, 0, 0, 0), SQL_INTERVAL_HOUR, 0, 2, "none", "77"},
        {"a fold beyond the leading precision leaves 0", SQL_C_INTERVAL_DAY, 0,
         DayTime(SQL_IS_DAY, POS, 5, 0, 0, 0, 0), SQL_INTERVAL_HOUR, 0, 2,
         "IntervalFieldOverflow/2", "0"},
        {"a fold beyond 32 bits leaves 0", SQL_C_INTERVAL_DAY, 0,
         DayTime(SQL_IS_DAY, POS, 49711, 0, 0, 0, 0), SQL_INTERVAL_SECOND, 6, 10,
         "IntervalFieldOverflow/2", "0 0"},
        {"hour to second folded into seconds", SQL_C_INTERVAL_HOUR_TO_SECOND, 6,
         DayTime(SQL_IS_HOUR_TO_SECOND, POS, 0, 3, 4, 5, 0), SQL_INTERVAL_SECOND, 6, 6, "none",
         "11045 0"},
        // Split: a coarser SQL leading field divides the C one.
        {"hours split into days and hours", SQL_C_INTERVAL_HOUR, 0,
         DayTime(SQL_IS_HOUR, POS, 0, 50, 0, 0, 0), SQL_INTERVAL_DAY_TO_HOUR, 0, 2, "none",
         "2 2"},
        {"seconds split down to seconds", SQL_C_INTERVAL_SECOND, 6,
         DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 90061, 123456), SQL_INTERVAL_DAY_TO_SECOND, 6, 2,
         "none", "1 1 1 1 123456"},
        // Lost parts.
        {"negative day to hour into days loses the hours", SQL_C_INTERVAL_DAY_TO_HOUR, 0,
         DayTime(SQL_IS_DAY_TO_HOUR, NEG, 3, 5, 0, 0, 0), SQL_INTERVAL_DAY, 0, 2,
         "IntervalFieldOverflow/2", "-3"},
        {"hours into days keep the whole days", SQL_C_INTERVAL_HOUR, 0,
         DayTime(SQL_IS_HOUR, POS, 0, 50, 0, 0, 0), SQL_INTERVAL_DAY, 0, 2,
         "IntervalFieldOverflow/2", "2"},
        {"a whole number of hours loses nothing", SQL_C_INTERVAL_HOUR_TO_SECOND, 6,
         DayTime(SQL_IS_HOUR_TO_SECOND, POS, 0, 1, 0, 0, 0), SQL_INTERVAL_HOUR, 0, 2, "none", "1"},
        {"a lost fraction alone", SQL_C_INTERVAL_MINUTE_TO_SECOND, 6,
         DayTime(SQL_IS_MINUTE_TO_SECOND, POS, 0, 0, 2, 0, 5), SQL_INTERVAL_MINUTE, 0, 2,
         "IntervalFieldOverflow/2", "2"},
        // The last check: the leading field's digits, by sign, value kept.
        {"three-digit days", SQL_C_INTERVAL_DAY, 0, DayTime(SQL_IS_DAY, POS, 123, 0, 0, 0, 0),
         SQL_INTERVAL_DAY, 0, 2, "IntervalFieldOverflow/0", "123"},
        {"three-digit negative days", SQL_C_INTERVAL_DAY, 0,
         DayTime(SQL_IS_DAY, NEG, 123, 0, 0, 0, 0), SQL_INTERVAL_DAY, 0, 2,
         "IntervalFieldOverflow/1", "-123"},
        {"the later of two results is kept", SQL_C_INTERVAL_DAY_TO_HOUR, 0,
         DayTime(SQL_IS_DAY_TO_HOUR, POS, 123, 5, 0, 0, 0), SQL_INTERVAL_DAY, 0, 2,
         "IntervalFieldOverflow/0", "123"},
        {"leading precision 0 refuses even 0", SQL_C_INTERVAL_DAY, 0,
         DayTime(SQL_IS_DAY, POS, 0, 0, 0, 0, 0), SQL_INTERVAL_DAY, 0, 0,
         "IntervalFieldOverflow/0", "0"},
        // Only a sign of 1 is negative; interval_type is not read.
        {"sign 2 is positive", SQL_C_INTERVAL_DAY, 0, DayTime(SQL_IS_DAY, 2, 7, 0, 0, 0, 0),
         SQL_INTERVAL_DAY, 0, 2, "none", "7"},
        {"interval_type is not read", SQL_C_INTERVAL_DAY, 0,
         DayTime(SQL_IS_YEAR, NEG, 7, 0, 0, 0, 0), SQL_INTERVAL_DAY, 0, 2, "none", "-7"},
        // Fractions are rescaled exactly or not at all.
        {"fraction scaled up", SQL_C_INTERVAL_DAY_TO_SECOND, 3,
         DayTime(SQL_IS_DAY_TO_SECOND, POS, 1, 2, 3, 4, 500), SQL_INTERVAL_DAY_TO_SECOND, 6, 2,
         "none", "1 2 3 4 500000"},
        {"fraction scaled down exactly", SQL_C_INTERVAL_DAY_TO_SECOND, 3,
         DayTime(SQL_IS_DAY_TO_SECOND, POS, 1, 2, 3, 4, 500), SQL_INTERVAL_DAY_TO_SECOND, 2, 2,
         "none", "1 2 3 4 50"},
        {"fraction digits lost are refused", SQL_C_INTERVAL_DAY_TO_SECOND, 3,
         DayTime(SQL_IS_DAY_TO_SECOND, POS, 1, 2, 3, 4, 505), SQL_INTERVAL_DAY_TO_SECOND, 2, 2,
         "IntervalFieldOverflow/2", "1 2 3 4 0"},
        {"C precision 0 with a fraction", SQL_C_INTERVAL_SECOND, 0,
         DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 5, 7), SQL_INTERVAL_SECOND, 6, 2,
         "IntervalFieldOverflow/2", "5 0"},
        // The application's precision is taken in 0 to 9.
        {"C precision -1 acts as 0", SQL_C_INTERVAL_SECOND, -1,
         DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 5, 0), SQL_INTERVAL_SECOND, 6, 2, "none", "5 0"},
        {"C precision -1 with a fraction", SQL_C_INTERVAL_SECOND, -1,
         DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 5, 7), SQL_INTERVAL_SECOND, 6, 2,
         "IntervalFieldOverflow/2", "5 0"},
        {"C precision 12 acts as 9", SQL_C_INTERVAL_SECOND, 12,
         DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 5, 7000), SQL_INTERVAL_SECOND, 6, 2, "none", "5 7"},
        {"C precision 12 with a fraction of 0", SQL_C_INTERVAL_SECOND, 12,
         DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 5, 0), SQL_INTERVAL_SECOND, 6, 2, "none", "5 0"},
        {"C precision 12 with a fraction of 7", SQL_C_INTERVAL_SECOND, 12,
         DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 5, 7), SQL_INTERVAL_SECOND, 6, 2,
         "IntervalFieldOverflow/2", "5 0"},
        {"minute to second folded, fraction rescaled", SQL_C_INTERVAL_MINUTE_TO_SECOND, 6,
         DayTime(SQL_IS_MINUTE_TO_SECOND, NEG, 0, 0, 2, 5, 123000), SQL_INTERVAL_SECOND, 3, 3,
         "none", "-125 123"},
        // Year-month.
        {"months split into years and months", SQL_C_INTERVAL_MONTH, 0,
         YearMonth(SQL_IS_MONTH, POS, 0, 30), SQL_INTERVAL_YEAR_TO_MONTH, 0, 2, "none", "2 6"},
        {"months into years lose the rest", SQL_C_INTERVAL_MONTH, 0,
         YearMonth(SQL_IS_MONTH, POS, 0, 30), SQL_INTERVAL_YEAR, 0, 2, "IntervalFieldOverflow/2",
         "2"},
        {"year to month folded, month 13 taken as it is", SQL_C_INTERVAL_YEAR_TO_MONTH, 0,
         YearMonth(SQL_IS_YEAR_TO_MONTH, POS, 1, 13), SQL_INTERVAL_MONTH, 0, 2, "none", "25"},
        {"years folded beyond the leading precision", SQL_C_INTERVAL_YEAR, 0,
         YearMonth(SQL_IS_YEAR, POS, 10, 0), SQL_INTERVAL_MONTH, 0, 2, "IntervalFieldOverflow/2",
         "0"},
        {"year to month into years loses the months", SQL_C_INTERVAL_YEAR_TO_MONTH, 0,
         YearMonth(SQL_IS_YEAR_TO_MONTH, NEG, 1, 6), SQL_INTERVAL_YEAR, 0, 2,
         "IntervalFieldOverflow/2", "-1"},
    };
    for (const IntervalCase& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // The C side has a leading precision of 2 throughout, yet the row with 90061 seconds
        // expects no result: the digits of the source's leading field are not checked against the
        // application's own precision, only the target's against the column's.
        const ParameterOutcome outcome = Convert({c.m_cType, c.m_cPrecision, 2, ENC_UTF8},
                                        {c.m_sqlType, c.m_sqlPrecision, 0, c.m_sqlLeadingPrecision,
                                         0, ENC_UTF8},
                                        &c.m_input);
        // One operand is a std::string, so the texts are compared and not the pointers.
        EXPECT_EQ(c.m_result, outcome.m_result);
        EXPECT_FALSE(outcome.m_isNull);
        // A fixed-size value keeps its whole size, whatever was posted.
        EXPECT_EQ(outcome.m_length, outcome.m_convertedLength);
        // The record is compared in the rows that expect an overflow too, because a refused
        // conversion still writes defined fields, with 0 in place of a leading field or fraction
        // that could not be kept.
        EXPECT_EQ(c.m_value, IntervalRecordText(outcome.m_value));
    }
}

TEST_F(CToSqlIntervalToIntervalTest, ConvertedLengthIsTheRecordSize)
{
    // The same source goes into two columns, which shows that the converted length follows the
    // target's record and not the C structure.
    const Bytes input = DayTime(SQL_IS_DAY_TO_SECOND, 0, 1, 2, 3, 4, 5);
    const ParameterOutcome second = Convert({SQL_C_INTERVAL_DAY_TO_SECOND, 6, 2, ENC_UTF8},
                                   {SQL_INTERVAL_DAY_TO_SECOND, 6, 0, 2, 0, ENC_UTF8}, &input);
    EXPECT_EQ(sizeof(ZUZDaySecondInterval), second.m_convertedLength);
    const ParameterOutcome day = Convert({SQL_C_INTERVAL_DAY_TO_SECOND, 6, 2, ENC_UTF8},
                                {SQL_INTERVAL_DAY, 0, 0, 2, 0, ENC_UTF8}, &input);
    EXPECT_EQ(sizeof(ZUZSingleFieldInterval), day.m_convertedLength);
}

TEST_F(CToSqlIntervalToIntervalTest, NullStaysNullWithoutAResult)
{
    // Passing no input makes Convert set the source's null flag; the expected outcome is a null
    // target and no result, not a record of zeros.
    const ParameterOutcome outcome = Convert({SQL_C_INTERVAL_HOUR, 0, 2, ENC_UTF8},
                                    {SQL_INTERVAL_MINUTE, 0, 0, 2, 0, ENC_UTF8}, nullptr);
    EXPECT_TRUE(outcome.m_isNull);
    EXPECT_EQ("none", outcome.m_result);
}

// A month has no fixed number of days, so the year-month and day-time groups have no common unit
// to convert through. The lists cover 10 day-time and 3 year-month types on each side: pairs
// within a group must be convertible, pairs across the groups must not. Only the conversion table
// is asked here; no value is converted.
TEST_F(CToSqlIntervalToIntervalTest, IntervalGroupsNeverMeet)
{
    const vireo_int16 dayTime[] = {SQL_INTERVAL_DAY, SQL_INTERVAL_HOUR, SQL_INTERVAL_MINUTE,
                                   SQL_INTERVAL_SECOND, SQL_INTERVAL_DAY_TO_HOUR,
                                   SQL_INTERVAL_DAY_TO_MINUTE, SQL_INTERVAL_DAY_TO_SECOND,
                                   SQL_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_SECOND,
                                   SQL_INTERVAL_MINUTE_TO_SECOND};
    const vireo_int16 yearMonth[] = {SQL_INTERVAL_YEAR, SQL_INTERVAL_MONTH,
                                     SQL_INTERVAL_YEAR_TO_MONTH};
    const vireo_int16 cDayTime[] = {SQL_C_INTERVAL_DAY, SQL_C_INTERVAL_HOUR, SQL_C_INTERVAL_MINUTE,
                                    SQL_C_INTERVAL_SECOND, SQL_C_INTERVAL_DAY_TO_HOUR,
                                    SQL_C_INTERVAL_DAY_TO_MINUTE, SQL_C_INTERVAL_DAY_TO_SECOND,
                                    SQL_C_INTERVAL_HOUR_TO_MINUTE, SQL_C_INTERVAL_HOUR_TO_SECOND,
                                    SQL_C_INTERVAL_MINUTE_TO_SECOND};
    const vireo_int16 cYearMonth[] = {SQL_C_INTERVAL_YEAR, SQL_C_INTERVAL_MONTH,
                                      SQL_C_INTERVAL_YEAR_TO_MONTH};
    for (vireo_int16 c : cDayTime)
    {
        for (vireo_int16 s : dayTime)
        {
            EXPECT_TRUE(m_info.CanConvertCToSql(c, s)) << c << " into " << s;
        }
        for (vireo_int16 s : yearMonth)
        {
            EXPECT_FALSE(m_info.CanConvertCToSql(c, s)) << c << " into " << s;
        }
    }
    for (vireo_int16 c : cYearMonth)
    {
        for (vireo_int16 s : yearMonth)
        {
            EXPECT_TRUE(m_info.CanConvertCToSql(c, s)) << c << " into " << s;
        }
        for (vireo_int16 s : dayTime)
        {
            EXPECT_FALSE(m_info.CanConvertCToSql(c, s)) << c << " into " << s;
        }
    }
}

namespace
{
    // An interval type as its run of fields from the leading one down:
    // day, hour, minute, second (86400, 3600, 60 and 1 seconds) or year,
    // month (12 and 1 months), with the fraction when the run ends in
    // seconds.
    struct IntervalShape
    {
        const char* m_name;
        vireo_int16 m_cType;
        vireo_int16 m_sqlType;
        // Positions of the leading and the last field in the group's unit table, both included.
        // MONTH therefore starts at 1, because position 0 is the year, and a type with a single
        // field has the same value in both.
        int m_first;
        int m_last;
        bool m_isYearMonth;
        // Bytes of the SQL record when the shape is the target. The sweep reads this many bytes,
        // and IntervalRecordText derives the number of fields from them.
        vireo_uint32 m_recordSize;
    };

    // Each entry serves both as a source and as a target in the sweep. Adding or removing one
    // changes the pair count checked at the end of that test.
    const IntervalShape SHAPES[] = {
        {"DAY", SQL_C_INTERVAL_DAY, SQL_INTERVAL_DAY, 0, 0, false,
         CToSqlFixedTargetSize<ZUZ_SQL_INTERVAL_DAY>},
        {"DAY TO HOUR", SQL_C_INTERVAL_DAY_TO_HOUR, SQL_INTERVAL_DAY_TO_HOUR, 0, 1, false,
         CToSqlFixedTargetSize<ZUZ_SQL_INTERVAL_DAY_TO_HOUR>},
        {"DAY TO MINUTE", SQL_C_INTERVAL_DAY_TO_MINUTE, SQL_INTERVAL_DAY_TO_MINUTE, 0, 2, false,
         CToSqlFixedTargetSize<ZUZ_SQL_INTERVAL_DAY_TO_MINUTE>},
        {"DAY TO SECOND", SQL_C_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_DAY_TO_SECOND, 0, 3, false,
         CToSqlFixedTargetSize<ZUZ_SQL_INTERVAL_DAY_TO_SECOND>},
        {"HOUR", SQL_C_INTERVAL_HOUR, SQL_INTERVAL_HOUR, 1, 1, false,
         CToSqlFixedTargetSize<ZUZ_SQL_INTERVAL_HOUR>},
        {"HOUR TO MINUTE", SQL_C_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_MINUTE, 1, 2, false,
         CToSqlFixedTargetSize<ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE>},
        {"HOUR TO SECOND", SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_INTERVAL_HOUR_TO_SECOND, 1, 3, false,
         CToSqlFixedTargetSize<ZUZ_SQL_INTERVAL_HOUR_TO_SECOND>},
        {"MINUTE", SQL_C_INTERVAL_MINUTE, SQL_INTERVAL_MINUTE, 2, 2, false,
         CToSqlFixedTargetSize<ZUZ_SQL_INTERVAL_MINUTE>},
        {"MINUTE TO SECOND", SQL_C_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL_MINUTE_TO_SECOND, 2, 3,
         false, CToSqlFixedTargetSize<ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND>},
        {"SECOND", SQL_C_INTERVAL_SECOND, SQL_INTERVAL_SECOND, 3, 3, false,
         CToSqlFixedTargetSize<ZUZ_SQL_INTERVAL_SECOND>},
        {"YEAR", SQL_C_INTERVAL_YEAR, SQL_INTERVAL_YEAR, 0, 0, true,
         CToSqlFixedTargetSize<ZUZ_SQL_INTERVAL_YEAR>},
        {"YEAR TO MONTH", SQL_C_INTERVAL_YEAR_TO_MONTH, SQL_INTERVAL_YEAR_TO_MONTH, 0, 1, true,
         CToSqlFixedTargetSize<ZUZ_SQL_INTERVAL_YEAR_TO_MONTH>},
        {"MONTH", SQL_C_INTERVAL_MONTH, SQL_INTERVAL_MONTH, 1, 1, true,
         CToSqlFixedTargetSize<ZUZ_SQL_INTERVAL_MONTH>},
    };

    // Each unit is a multiple of the next, so dividing neighbours gives the size of the lower
    // field's range: 86400 / 3600 = 24 hours in a day, and 12 / 1 = 12 months in a year. Expected
    // relies on this.
    const vireo_uint64 DAY_TIME_UNITS[] = {86400, 3600, 60, 1};
    const vireo_uint64 YEAR_MONTH_UNITS[] = {12, 1};

    vireo_uint64 Digits(vireo_uint64 in_value)
    {
        // Counting starts at 1, so 0 has one digit. That is why a leading precision of 0 refuses
        // even the value 0.
        vireo_uint64 digits = 1;
        while (in_value >= 10)
        {
            in_value /= 10;
            ++digits;
        }
        return digits;
    }

    // A fraction of precision p in precision q: exactly, or not at all.
    bool Rescale(vireo_uint64 in_fraction, int in_p, int in_q, vireo_uint64& out_fraction)
    {
        out_fraction = 0;
        // With a precision of 0 on either side there are no digits to move, so only a fraction of
        // 0 passes. A fraction of 7 from precision 0 into 6 is lost, and so is any nonzero
        // fraction going from 9 into 0.
        if ((in_p <= 0) || (in_q <= 0))
        {
            return (0 == in_fraction) && (0 <= in_p) && (0 <= in_q);
        }
        vireo_uint64 scale = 1;
        for (int i = 0; i < std::abs(in_p - in_q); ++i)
        {
            scale *= 10;
        }
        // Going down, the digits cut off must all be zero. From precision 3 to 2 the scale is 10:
        // 500 becomes 50, while 505 leaves a remainder of 5, so the fraction is dropped to 0 and
        // not truncated to 50.
        if (in_p >= in_q)
        {
            out_fraction = (0 == in_fraction % scale) ? in_fraction / scale : 0;
            return 0 == in_fraction % scale;
        }
        out_fraction = in_fraction * scale;
        // Going up can exceed the record's 32-bit field when the application's fraction is larger
        // than its precision allows: 999999999 from precision 3 to 6 would be 999999999000. The
        // product is formed in 64 bits, so the comparison sees the true value.
        if (out_fraction > 0xFFFFFFFFull)
        {
            out_fraction = 0;
            return false;
        }
        return true;
    }

    // One source value: its leading field, the lower day-time fields by
    // position (hour, minute, second), the fraction, and the month below a
    // year. Fields outside the C type hold values that would show if they
    // were read.
    struct SourceValue
    {
        vireo_uint32 m_leading;
        // Index 0 is the hour, 1 the minute and 2 the second, one less than the field's position
        // in DAY_TIME_UNITS.
        vireo_uint32 m_lower[3];
        vireo_uint32 m_fraction;
        vireo_uint32 m_month;

        vireo_uint32 Lower(const IntervalShape& in_shape, int in_field) const
        {
            // The field must lie below the leading one, so it is at least 1 and the index cannot
            // go negative. A year-month shape has just the month there.
            return in_shape.m_isYearMonth ? m_month : m_lower[in_field - 1];
        }
    };

    Bytes Structure(const IntervalShape& in_c, const SourceValue& in_value, SQLSMALLINT in_sign)
    {
        // Fields above the leading one keep 77 and fields below the last one get 88, so a
        // converter that reads a field outside its C type produces a wrong total. HOUR TO MINUTE
        // with a leading 1 and lower fields 2, 3, 4 becomes 77, 1, 3, 88.
        vireo_uint32 fields[4] = {77, 77, 77, 77};
        fields[in_c.m_first] = in_value.m_leading;
        for (int i = in_c.m_first + 1; i <= in_c.m_last; ++i)
        {
            fields[i] = in_value.Lower(in_c, i);
        }
        for (int i = in_c.m_last + 1; i < 4; ++i)
        {
            fields[i] = 88;
        }
        if (in_c.m_isYearMonth)
        {
            // The interval type is deliberately taken from the other group, here and in the
            // day-time case below, so a converter that went by it instead of by its C type would
            // fail.
            return YearMonth(SQL_IS_DAY, in_sign, fields[0], fields[1]);
        }
        // A type that does not end in seconds gets a fraction of 55, which must neither reach the
        // record nor count as a lost part.
        return DayTime(SQL_IS_YEAR, in_sign, fields[0], fields[1], fields[2], fields[3],
                       (3 == in_c.m_last) ? in_value.m_fraction : 55);
    }

    // The record text and result of one conversion, worked out from the
    // total of the source in its smallest unit.
    std::pair<std::string, std::string> Expected(const IntervalShape& in_c,
                                                 const IntervalShape& in_s, const SourceValue& in_value,
                                                 SQLSMALLINT in_sign, int in_p, int in_q,
                                                 vireo_int32 in_leadingPrecision)
    {
        const vireo_uint64* units = in_c.m_isYearMonth ? YEAR_MONTH_UNITS : DAY_TIME_UNITS;
        const bool isNegative = (1 == in_sign);
        // The total is in seconds or months and leaves the fraction out. It needs 64 bits:
        // 999999999 days are about 8.6e13 seconds.
        vireo_uint64 total = static_cast<vireo_uint64>(in_value.m_leading) * units[in_c.m_first];
        for (int i = in_c.m_first + 1; i <= in_c.m_last; ++i)
        {
            total += static_cast<vireo_uint64>(in_value.Lower(in_c, i)) * units[i];
        }
        std::vector<int> posts;
        vireo_uint64 leading = total / units[in_s.m_first];
        if (in_s.m_first == in_c.m_first)
        {
            // With the same leading field on both sides there is neither a fold nor a split, so
            // the value is copied and the fold limit does not apply. Too many digits are then left
            // to the last check, which keeps the value.
            leading = in_value.m_leading;
        }
        else if ((in_s.m_first > in_c.m_first) &&
                 ((Digits(leading) > static_cast<vireo_uint64>(in_leadingPrecision < 0 ? 0 : in_leadingPrecision)) ||
                  (leading > 0xFFFFFFFFull)))
        {
            // A fold that does not fit posts 2 and leaves 0. For example, 100 days into HOUR with
            // leading precision 2 are 2400 hours, four digits. The 0 then has one digit, so the
            // last check adds a post only when the leading precision is 0.
            posts.push_back(2);
            leading = 0;
        }
        // The sign comes from the source alone, so a negative interval whose leading field is 0
        // reads "-0", just as IntervalRecordText writes it from the record's flag.
        std::string text = (isNegative ? "-" : "") + std::to_string(leading);
        for (int i = in_s.m_first + 1; i <= in_s.m_last; ++i)
        {
            // The whole total in this field's unit, less what the fields above it hold. For 50
            // hours into DAY TO HOUR the total is 180000 seconds: 180000 / 86400 gives 2 days, and
            // 180000 / 3600 = 50, modulo 24, gives 2 hours. These fields keep their values even
            // when the fold above set the leading one to 0.
            text += " " + std::to_string((total / units[i]) % (units[i - 1] / units[i]));
        }
        // Anything smaller than the target's last unit has no place in the record. 3 days 5 hours
        // are 277200 seconds and leave 18000 after whole days, so DAY loses a part. With seconds
        // or months last the unit is 1 and nothing can remain.
        bool lost = 0 != total % units[in_s.m_last];
        const bool cHasSeconds = !in_c.m_isYearMonth && (3 == in_c.m_last);
        const bool sHasSeconds = !in_s.m_isYearMonth && (3 == in_s.m_last);
        if (sHasSeconds)
        {
            vireo_uint64 fraction = 0;
            if (cHasSeconds)
            {
                // Rescale comes first in the condition so that it runs and sets the fraction
                // whatever lost already holds.
                lost = !Rescale(in_value.m_fraction, in_p, in_q, fraction) || lost;
            }
            // A target with seconds has a fraction field even when the source has none, and it is
            // then 0.
            text += " " + std::to_string(fraction);
        }
        else if (cHasSeconds)
        {
            // Without a seconds field the target cannot hold a fraction at any precision, so every
            // nonzero one is a loss.
            lost = lost || (0 != in_value.m_fraction);
        }
        if (lost)
        {
            posts.push_back(2);
        }
        // This check has to stay last, because only the final entry of posts is returned. For 100
        // days 5 hours into DAY with leading precision 2, the lost hours post 2 and the three
        // digits then post 0, so 0 is the expected specifier.
        if (static_cast<vireo_int64>(Digits(leading)) > in_leadingPrecision)
        {
            posts.push_back(isNegative ? 1 : 0);
        }
        return {text, posts.empty() ? "none" : "IntervalFieldOverflow/" + std::to_string(posts.back())};
    }
}

// Every pair of one group, against totals the test works out itself: the
// fields regrouped, the parts the target cannot hold reported, the fraction
// rescaled exactly or dropped, the leading digits checked last. Chosen values
// at chosen precisions first, then seeded random values in their fields'
// ranges at random precisions from 0 to 9.
TEST_F(CToSqlIntervalToIntervalTest, EveryPairAgreesWithTheTotalOfItsSource)
{
    // One converter of the pair at the precisions given, each value and sign
    // through it.
    const auto check = [this](const IntervalShape& in_c, const IntervalShape& in_target, int in_p,
                              int in_q, vireo_int32 in_leadingPrecision,
                              const std::vector<SourceValue>& in_values,
                              const std::vector<SQLSMALLINT>& in_signs) {
        std::unique_ptr<SqlCData> source =
            Source({in_c.m_cType, static_cast<vireo_int16>(in_p), 2, ENC_UTF8}, 28);
        AutoPtr<SqlData> value = Target({in_target.m_sqlType, static_cast<vireo_int16>(in_q), 0,
                                         in_leadingPrecision, 0, ENC_UTF8});
        // The converter and the target are built once and reused for all the values and signs, so
        // anything left over from one conversion would show in the next comparison.
        AutoPtr<ICToSqlConverter> converter =
            m_converters.CreateNewCToSqlConverter(*source, *value, &m_listener);
        for (const SourceValue& v : in_values)
        {
            for (SQLSMALLINT sign : in_signs)
            {
                SCOPED_TRACE(std::string(in_c.m_name) + " " + std::to_string(v.m_leading) + " " +
                             std::to_string(v.m_lower[0]) + " " + std::to_string(v.m_lower[1]) +
                             " " + std::to_string(v.m_lower[2]) + " fraction " +
                             std::to_string(v.m_fraction) + " month " + std::to_string(v.m_month) +
                             " sign " + std::to_string(sign) + " into " + in_target.m_name + "(" +
                             std::to_string(in_leadingPrecision) + ", " + std::to_string(in_q) +
                             ") from " + std::to_string(in_p));
                // The input is a new vector in each round, so the source has to be pointed at it
                // again before the conversion.
                Bytes input = Structure(in_c, v, sign);
                source->SetBuffer(input.data());
                // The length of the structure is never read.
                source->SetLength(0);
                std::unique_ptr<ConversionResult> result(converter->Convert(*source, *value));
                const std::pair<std::string, std::string> expected =
                    Expected(in_c, in_target, v, sign, in_p, in_q, in_leadingPrecision);
                EXPECT_EQ(expected.second, result ? Describe(*result) : "none");
                const unsigned char* record = static_cast<const unsigned char*>(value->GetBuffer());
                // The bytes are read by the shape's record size and not by a length the converter
                // reports, so a wrong length cannot hide a wrong record; the length has its own
                // check below.
                EXPECT_EQ(expected.first,
                          IntervalRecordText(Bytes(record, record + in_target.m_recordSize)));
                EXPECT_EQ(in_target.m_recordSize, value->GetConvertedLength());
            }
        }
    };

    // The values aim at limits. 49 with 23, 59, 59 and 11 has the largest lower fields. 1020
    // divides by both 60 and 12, so seconds split into 17 minutes and months into 85 years without
    // a remainder. 999999999 has nine digits, which leading precision 9 still admits, but as days
    // it folds into 23999999976 hours and more, beyond 32 bits.
    const std::vector<SourceValue> values = {
        {0, {0, 0, 0}, 0, 0},          {1, {2, 3, 4}, 500, 2},      {3, {5, 0, 0}, 0, 0},
        {49, {23, 59, 59}, 999999999, 11}, {100, {0, 30, 0}, 123000, 1}, {1020, {1, 0, 0}, 0, 6},
        {999999999, {11, 59, 1}, 7, 11},
    };
    // Source precision first, then target: equal, down, up, from 0, into 0, and up by six digits,
    // where more fractions outgrow 32 bits.
    const std::pair<int, int> precisions[] = {{6, 6}, {6, 3}, {3, 6}, {0, 6}, {9, 0}, {3, 9}};
    // The fixed seed makes a failing run repeatable. The generator's sequence is set by the C++
    // standard but the distribution's is not, so another standard library may draw other values.
    std::mt19937 random(20240229);
    const auto below = [&random](vireo_uint64 in_limit) {
        // The distribution includes its upper bound, hence the - 1. A limit of 0 would wrap
        // around, so callers pass at least 1.
        return static_cast<vireo_uint32>(
            std::uniform_int_distribution<vireo_uint64>(0, in_limit - 1)(random));
    };
    int pairs = 0;
    for (const IntervalShape& c : SHAPES)
    {
        for (const IntervalShape& target : SHAPES)
        {
            if (c.m_isYearMonth != target.m_isYearMonth)
            {
                continue;
            }
            ++pairs;
            const bool bothHaveSeconds = !c.m_isYearMonth && (3 == c.m_last) && (3 == target.m_last);
            for (const auto& precision : precisions)
            {
                // Fractions are rescaled only when both sides have seconds. For other pairs the
                // precisions make no difference to the expected outcome, so one combination is
                // enough.
                if (!bothHaveSeconds && (6 != precision.first || 6 != precision.second))
                {
                    continue;
                }
                for (vireo_int32 leadingPrecision : {0, 1, 2, 9})
                {
                    // Of the signs 0, 1, 2 and -1 only 1 may make the record negative. Leading
                    // precision 0 brings out the digit check for every value, while 9 admits all
                    // those whose fold fits.
                    check(c, target, precision.first, precision.second, leadingPrecision, values,
                          {0, 1, 2, -1});
                }
            }
            for (int trial = 0; trial < 40; ++trial)
            {
                const int p = static_cast<int>(below(10));
                SourceValue v;
                // About half of the leading values stay below 100. Drawn evenly up to 1000000000,
                // nearly all would have eight or nine digits and overflow the small leading
                // precisions.
                v.m_leading = below((0 == below(2)) ? 100 : 1000000000);
                v.m_lower[0] = below(24);
                v.m_lower[1] = below(60);
                v.m_lower[2] = below(60);
                vireo_uint64 fractions = 1;
                for (int digit = 0; digit < p; ++digit)
                {
                    // Ends as 10 to the power p, so the fraction drawn fits its own precision:
                    // below 1000 for p = 3, and always 0 for p = 0.
                    fractions *= 10;
                }
                v.m_fraction = below(fractions);
                v.m_month = below(12);
                check(c, target, p, static_cast<int>(below(10)), static_cast<vireo_int32>(below(10)),
                      {v}, {static_cast<SQLSMALLINT>(below(2))});
            }
        }
    }
    // 10 x 10 day-time pairs and 3 x 3 year-month pairs. The count fails if a shape is dropped or
    // the group test above skips too much.
    EXPECT_EQ(109, pairs);
}

namespace
{
    // Every result posted, in order.
    class RecordingListener : public IConversionListener
    {
    public:
        void Post(const ConversionResult& in_result) override
        {
            // The text is taken at once, so the listener holds no reference to a result after the
            // call.
            m_posted.push_back(Describe(in_result));
        }

        std::vector<std::string> m_posted;
    };

    // The functor posted into a recording listener, and the one result the
    // converter built for the same pair returns.
    template <ZUZType C, ZUZType S>
    std::vector<std::string> Posts(vireo_int16 in_sourcePrecision, vireo_int16 in_targetPrecision,
                                   vireo_int32 in_targetLeadingPrecision, const Bytes& in_input)
    {
        // The functor is filled by hand, without the table's builder, because a converter hands
        // back a single result and would hide the earlier posts.
        CToSqlFunctor<C, S> functor;
        functor.m_sourcePrecision = in_sourcePrecision;
        functor.m_targetPrecision = in_targetPrecision;
        functor.m_targetLeadingPrecision = in_targetLeadingPrecision;
        typename CToSqlValueRecord<S>::Type record;
        // The length starts as the size of the whole record, the room the functor has to write
        // into.
        vireo_int32 length = static_cast<vireo_int32>(sizeof(record));
        RecordingListener listener;
        functor(in_input.data(), static_cast<vireo_int32>(in_input.size()), &record, length, listener);
        return listener.m_posted;
    }
}

// Each check posts as it finds, and the converter returns the last post:
// the leading digits, checked last, win over a lost field or fraction.
TEST_F(CToSqlIntervalToIntervalTest, TheLastResultPostedIsReturned)
{
    // The 5 hours have no place in DAY and post 2; 100 has three digits against a leading
    // precision of 2 and posts 0. The same input through the converter must then return the 0.
    const Bytes dayToHour = DayTime(SQL_IS_DAY_TO_HOUR, POS, 100, 5, 0, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"IntervalFieldOverflow/2", "IntervalFieldOverflow/0"}),
              (Posts<ZUZ_C_INTERVAL_DAY_TO_HOUR, ZUZ_SQL_INTERVAL_DAY>(0, 0, 2, dayToHour)));
    EXPECT_EQ("IntervalFieldOverflow/0",
              Convert({SQL_C_INTERVAL_DAY_TO_HOUR, 0, 2, ENC_UTF8},
                      {SQL_INTERVAL_DAY, 0, 0, 2, 0, ENC_UTF8}, &dayToHour)
                  .m_result);

    // The seconds are 0, so the fraction of 5 is the only part MINUTE loses. The value is
    // negative, so its three leading digits post 1 instead of 0.
    const Bytes lostFraction = DayTime(SQL_IS_MINUTE_TO_SECOND, NEG, 0, 0, 123, 0, 5);
    EXPECT_EQ((std::vector<std::string>{"IntervalFieldOverflow/2", "IntervalFieldOverflow/1"}),
              (Posts<ZUZ_C_INTERVAL_MINUTE_TO_SECOND, ZUZ_SQL_INTERVAL_MINUTE>(6, 0, 2,
                                                                              lostFraction)));
    EXPECT_EQ("IntervalFieldOverflow/1",
              Convert({SQL_C_INTERVAL_MINUTE_TO_SECOND, 6, 2, ENC_UTF8},
                      {SQL_INTERVAL_MINUTE, 0, 0, 2, 0, ENC_UTF8}, &lostFraction)
                  .m_result);

    // A field out of its range, then too many leading digits.
    const Bytes badHour = DayTime(SQL_IS_DAY_TO_HOUR, POS, 123, 25, 0, 0, 0);
    // Source and target have the same fields, so nothing is lost here; the 2 comes from the hour
    // of 25 alone, and the 0 from the three digits of 123.
    EXPECT_EQ((std::vector<std::string>{"IntervalFieldOverflow/2", "IntervalFieldOverflow/0"}),
              (Posts<ZUZ_C_INTERVAL_DAY_TO_HOUR, ZUZ_SQL_INTERVAL_DAY_TO_HOUR>(0, 0, 2, badHour)));
}
}
