#include <algorithm>
#include <random>
#include <string>
#include <vector>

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

namespace
{
    // An interval type as ODBC defines it: its group and its fields from the
    // first to the last, each weighed in the group's smallest unit (seconds,
    // months).
    struct IntervalKind
    {
        vireo_int16 m_cType;
        vireo_int16 m_sqlType;
        std::vector<vireo_uint64> m_weights;
        bool m_hasSeconds;
    };

    const vireo_uint64 DAY = 86400;
    const vireo_uint64 HOUR = 3600;
    const vireo_uint64 MINUTE = 60;
    const vireo_uint64 SECOND = 1;

    const IntervalKind DAY_TIME_KINDS[] = {
        {SQL_C_INTERVAL_DAY, SQL_INTERVAL_DAY, {DAY}, false},
        {SQL_C_INTERVAL_DAY_TO_HOUR, SQL_INTERVAL_DAY_TO_HOUR, {DAY, HOUR}, false},
        {SQL_C_INTERVAL_DAY_TO_MINUTE, SQL_INTERVAL_DAY_TO_MINUTE, {DAY, HOUR, MINUTE}, false},
        {SQL_C_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_DAY_TO_SECOND, {DAY, HOUR, MINUTE, SECOND}, true},
        {SQL_C_INTERVAL_HOUR, SQL_INTERVAL_HOUR, {HOUR}, false},
        {SQL_C_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_MINUTE, {HOUR, MINUTE}, false},
        {SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_INTERVAL_HOUR_TO_SECOND, {HOUR, MINUTE, SECOND}, true},
        {SQL_C_INTERVAL_MINUTE, SQL_INTERVAL_MINUTE, {MINUTE}, false},
        {SQL_C_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL_MINUTE_TO_SECOND, {MINUTE, SECOND}, true},
        {SQL_C_INTERVAL_SECOND, SQL_INTERVAL_SECOND, {SECOND}, true},
    };

    const IntervalKind YEAR_MONTH_KINDS[] = {
        {SQL_C_INTERVAL_YEAR, SQL_INTERVAL_YEAR, {12}, false},
        {SQL_C_INTERVAL_MONTH, SQL_INTERVAL_MONTH, {1}, false},
        {SQL_C_INTERVAL_YEAR_TO_MONTH, SQL_INTERVAL_YEAR_TO_MONTH, {12, 1}, false},
    };

    vireo_uint64 PowerOfTen(vireo_int32 in_exponent)
    {
        vireo_uint64 power = 1;
        for (vireo_int32 i = 0; i < in_exponent; ++i)
        {
            power *= 10;
        }
        return power;
    }

    vireo_int32 DigitsOf(vireo_uint64 in_value)
    {
        return static_cast<vireo_int32>(std::to_string(in_value).size());
    }

    // The structure of the C kind with its fields in place, the leading
    // field first.
    Bytes StructureOf(const IntervalKind& in_kind, bool in_isYearMonth, SQLSMALLINT in_sign,
                      const std::vector<SQLUINTEGER>& in_fields, SQLUINTEGER in_fraction)
    {
        SQLUINTEGER all[4] = {0, 0, 0, 0};
        const std::vector<vireo_uint64> order =
            in_isYearMonth ? std::vector<vireo_uint64>{12, 1} : std::vector<vireo_uint64>{DAY, HOUR, MINUTE, SECOND};
        for (size_t i = 0; i < in_fields.size(); ++i)
        {
            const size_t slot = static_cast<size_t>(
                std::find(order.begin(), order.end(), in_kind.m_weights[i]) - order.begin());
            all[slot] = in_fields[i];
        }
        return in_isYearMonth ? YearMonth(SQL_IS_YEAR, in_sign, all[0], all[1])
                              : DayTime(SQL_IS_DAY, in_sign, all[0], all[1], all[2], all[3], in_fraction);
    }
}

// Every pair of one group, with random fields in their ranges and random
// precisions: either nothing is posted and the target holds the same length
// of time, or "IntervalFieldOverflow" is posted and the target cannot hold
// it: a part finer than its smallest field, a fraction that its precision
// cannot take exactly, or a leading field wider than its leading precision.
TEST_F(CToSqlIntervalToIntervalTest, EveryPairKeepsTheLengthOfTimeOrSaysWhy)
{
    std::mt19937 random(20240229);
    auto below = [&random](vireo_uint64 in_limit) {
        return std::uniform_int_distribution<vireo_uint64>(0, in_limit - 1)(random);
    };
    int pairs = 0;
    for (bool isYearMonth : {false, true})
    {
        const IntervalKind* kinds = isYearMonth ? YEAR_MONTH_KINDS : DAY_TIME_KINDS;
        const size_t count = isYearMonth ? 3 : 10;
        for (size_t ci = 0; ci < count; ++ci)
        {
            for (size_t si = 0; si < count; ++si)
            {
                const IntervalKind& c = kinds[ci];
                const IntervalKind& target = kinds[si];
                ++pairs;
                for (int trial = 0; trial < 40; ++trial)
                {
                    // A leading field small or as large as a field holds; the
                    // others in their ranges.
                    std::vector<SQLUINTEGER> fields;
                    vireo_uint64 total = 0;
                    for (size_t i = 0; i < c.m_weights.size(); ++i)
                    {
                        const vireo_uint64 limit =
                            (0 != i) ? c.m_weights[i - 1] / c.m_weights[i]
                                     : ((0 == below(2)) ? 100 : 1000000000);
                        fields.push_back(static_cast<SQLUINTEGER>(below(limit)));
                        total += fields.back() * c.m_weights[i];
                    }
                    const vireo_int32 cPrecision = static_cast<vireo_int32>(below(10));
                    const vireo_int32 sqlPrecision = static_cast<vireo_int32>(below(10));
                    const vireo_int32 leadingPrecision = static_cast<vireo_int32>(below(10));
                    const SQLUINTEGER fraction =
                        c.m_hasSeconds ? static_cast<SQLUINTEGER>(below(PowerOfTen(cPrecision))) : 0;
                    const bool isNegative = (0 == below(2));
                    SCOPED_TRACE(std::to_string(c.m_cType) + " into " + std::to_string(target.m_sqlType) +
                                 ", total " + std::to_string(total) + ", fraction " + std::to_string(fraction) +
                                 " at " + std::to_string(cPrecision) + " into precision " +
                                 std::to_string(sqlPrecision) + ", leading precision " +
                                 std::to_string(leadingPrecision));

                    const Bytes input = StructureOf(c, isYearMonth, isNegative ? NEG : POS, fields, fraction);
                    const ParameterOutcome outcome =
                        Convert({c.m_cType, static_cast<vireo_int16>(cPrecision), 2, ENC_UTF8},
                                {target.m_sqlType, static_cast<vireo_int16>(sqlPrecision), 0, leadingPrecision, 0,
                                 ENC_UTF8},
                                &input);

                    const vireo_uint64 smallest = target.m_weights.back();
                    const bool isLost = (0 != total % smallest) || ((0 != fraction) && !target.m_hasSeconds);
                    const bool isRescaleRefused =
                        c.m_hasSeconds && target.m_hasSeconds &&
                        (0 != (fraction * PowerOfTen(sqlPrecision)) % PowerOfTen(cPrecision));
                    const bool isLeadingTooWide = DigitsOf(total / target.m_weights.front()) > leadingPrecision;
                    if (!isLost && !isRescaleRefused && !isLeadingTooWide)
                    {
                        ASSERT_EQ("none", outcome.m_result);
                        vireo_uint64 kept = 0;
                        for (size_t i = 0; i < target.m_weights.size(); ++i)
                        {
                            vireo_uint32 field = 0;
                            std::memcpy(&field, outcome.m_value.data() + 4 * i, sizeof(field));
                            kept += field * target.m_weights[i];
                        }
                        EXPECT_EQ(total, kept);
                        if (target.m_hasSeconds)
                        {
                            vireo_uint32 keptFraction = 0;
                            std::memcpy(&keptFraction, outcome.m_value.data() + 4 * target.m_weights.size(),
                                        sizeof(keptFraction));
                            const vireo_int32 common = std::max(cPrecision, sqlPrecision);
                            EXPECT_EQ(fraction * PowerOfTen(common - cPrecision),
                                      keptFraction * PowerOfTen(common - sqlPrecision));
                        }
                        EXPECT_EQ(isNegative ? 1 : 0, outcome.m_value[outcome.m_value.size() - 4]);
                    }
                    else if (isLeadingTooWide)
                    {
                        // The leading-digit check comes last and speaks by sign,
                        // unless a fold that overflowed left a 0 it accepts.
                        const std::string bySign =
                            std::string("IntervalFieldOverflow/") + (isNegative ? "1" : "0");
                        EXPECT_TRUE((bySign == outcome.m_result) ||
                                    ("IntervalFieldOverflow/2" == outcome.m_result))
                            << outcome.m_result;
                    }
                    else
                    {
                        EXPECT_EQ("IntervalFieldOverflow/2", outcome.m_result);
                    }
                }
            }
        }
    }
    EXPECT_EQ(109, pairs);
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
