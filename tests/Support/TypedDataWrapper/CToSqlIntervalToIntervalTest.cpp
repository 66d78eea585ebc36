#include <string>

#include "CToSqlIntervalTestSupport.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"

namespace CToSqlIntervalTest
{
namespace
{
    struct IntervalCase
    {
        const char* m_name;
        vireo_int16 m_cType;
        vireo_int16 m_cPrecision;
        Bytes m_input;
        vireo_int16 m_sqlType;
        vireo_int16 m_sqlPrecision;
        vireo_int32 m_sqlLeadingPrecision;
        const char* m_result;
        const char* m_value; // the record's fields, "-" first when negative
    };

    class CToSqlIntervalToIntervalTest : public CToSqlParameterTest
    {
    };
}

TEST_F(CToSqlIntervalToIntervalTest, FieldsAreRegroupedAndChecked)
{
    const IntervalCase cases[] = {
        // Shared fields are copied as they are, unchecked.
        {"day to hour copied with an hour of 30", SQL_C_INTERVAL_DAY_TO_HOUR, 0,
         DayTime(SQL_IS_DAY_TO_HOUR, POS, 1, 30, 0, 0, 0), SQL_INTERVAL_DAY_TO_HOUR, 0, 2, "none",
         "1 30"},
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
        {"a negative C precision", SQL_C_INTERVAL_SECOND, -1,
         DayTime(SQL_IS_SECOND, POS, 0, 0, 0, 5, 0), SQL_INTERVAL_SECOND, 6, 2,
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
        const ParameterOutcome outcome = Convert({c.m_cType, c.m_cPrecision, 2, ENC_UTF8},
                                        {c.m_sqlType, c.m_sqlPrecision, 0, c.m_sqlLeadingPrecision,
                                         0, ENC_UTF8},
                                        &c.m_input);
        EXPECT_EQ(c.m_result, outcome.m_result);
        EXPECT_FALSE(outcome.m_isNull);
        // A fixed-size value keeps its whole size, whatever was posted.
        EXPECT_EQ(outcome.m_length, outcome.m_convertedLength);
        EXPECT_EQ(c.m_value, IntervalRecordText(outcome.m_value));
    }
}

TEST_F(CToSqlIntervalToIntervalTest, ConvertedLengthIsTheRecordSize)
{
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
    const ParameterOutcome outcome = Convert({SQL_C_INTERVAL_HOUR, 0, 2, ENC_UTF8},
                                    {SQL_INTERVAL_MINUTE, 0, 0, 2, 0, ENC_UTF8}, nullptr);
    EXPECT_TRUE(outcome.m_isNull);
    EXPECT_EQ("none", outcome.m_result);
}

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
}
