/*
 * Runs SUM and AVG over one column of literal rows and compares the outcome, as text, with a value
 * worked out by hand. A test hands ExpectWorkedValues the function's kind and a table of cases.
 * For each case the helper builds an aggregate, folds the rows into it and reads the result
 * through a type made from the case's own fields. Failures travel as text too, so a case can
 * expect an error in the same field as a number. Folding has to come first, because its error text
 * decides whether there is a result to read at all.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/Executor/ETree/Value/ETHashAggregateTestSupport.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SqlTypeMetadata;

namespace
{
    // One statement over T(x) through a wrapper without groups: the
    // argument column, its rows (nullptr: NULL), the result type and what
    // the result reads.
    struct AggrWorkedValue
    {
        // Used as the trace label that names the case when a comparison fails; it is not parsed or
        // run.
        const char* m_sql;
        // Besides describing the input column, its m_precision is also given to results that are
        // not DECIMAL or NUMERIC.
        TestColumnSpec m_argument;
        std::vector<const char*> m_rows;
        vireo_int16 m_resultType;
        // Leading precision of the result, separate from the argument's. Days 60 and 50 sum to
        // 110, which is refused with 2 here and read as 110 with 3.
        vireo_int32 m_resultLeading;
        // The tables give -1 where the result is not a DECIMAL, and the wanted number of decimals
        // where it is.
        vireo_int16 m_resultScale;
        // NULL is written "-", a DECIMAL carries its scale as in "3.75 s2", and a failure reads
        // "error", then its state and message.
        std::string m_expected;
    };

    class ETHashSumAvgTest : public ::testing::Test
    {
    protected:
        // Takes each case through build, fold and read with objects of its own, so no state passes
        // from one case to the next. EXPECT_EQ does not stop the loop, so one run can report
        // several failing cases.
        void ExpectWorkedValues(SEAggrFunctionID in_kind, const std::vector<AggrWorkedValue>& in_cases)
        {
            for (const AggrWorkedValue& row : in_cases)
            {
                SCOPED_TRACE(row.m_sql);
                AggrOverColumn aggregate(in_kind, row.m_argument, row.m_rows);
                // Exact results get the widest precision, 134 digits, so that a sum is not refused
                // for being wider than its argument. The others take the argument's m_precision:
                // for SECOND(2,6) that is 6, which is why 1.5 and 2.0 average to "1.750000" with
                // six decimals.
                const vireo_int16 resultPrecision =
                    ((SQL_DECIMAL == row.m_resultType) || (SQL_NUMERIC == row.m_resultType)) ? 134
                                                                                             : row.m_argument.m_precision;
                AutoPtr<SqlTypeMetadata> resultType =
                    AggrResultType(row.m_resultType, row.m_resultLeading, resultPrecision, row.m_resultScale);
                DataRequest result(*resultType, true);
                std::string text = aggregate.FoldAll();
                // A non-empty text is the error that folding ended with. It is compared as it
                // stands, since reading now would replace it with the value of a partly folded
                // state.
                if (text.empty())
                {
                    text = aggregate.WrapperResult(result);
                }
                EXPECT_EQ(row.m_expected, text);
            }
        }

        // As fixture members these two are built before a test's body runs and destroyed after it,
        // so they outlive the aggregates made inside ExpectWorkedValues.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
    };

    // The two literals join into one number, 10^134 - 1, the largest whole number of 134 digits.
    // Adding 1 gives 10^134, which needs 135.
    const char* const NINES_134 =
        "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
        "999999999999999999999999999999";
}

// Integer and floating arguments are summed in double, so SMALLINT UNSIGNED 65535 + 1 gives 65536
// instead of wrapping, and 1e308 twice gives infinity instead of an error. BIGINT 2^53 + 1 becomes
// 2^53 on entry; adding 1 rounds back to 2^53, while an exact sum would have been 2^53 + 2.
// DECIMAL stays exact and fails once the sum needs 135 digits.
TEST_F(ETHashSumAvgTest, SumWorkedValues)
{
    // Expected both for no rows and for rows that are all NULL: SUM of nothing is NULL, not zero.
    const std::string nullResult = "-";
    // Intervals carry between fields: 1 20 plus 0 05 is 25 hours over one day, so 2 01, and 1-6
    // plus 0-7 is 25 months, so 2-01. Mixed signs work on the total: 90 - 165 minutes is -75, so
    // -1:15. Five times 999999999 is 4999999995; cut to 32 bits it would be 705032699, which fits
    // nine digits, so the expected error shows that the sum must not wrap before it is checked.
    ExpectWorkedValues(
        SE_FUNCT_SUM,
        {
            { "SELECT SUM(x) FROM T -- INTEGER, no rows", AggrColumn(SQL_INTEGER), {}, SQL_DOUBLE, 2, -1, nullResult },
            { "SELECT SUM(x) FROM T -- INTEGER NULL, NULL", AggrColumn(SQL_INTEGER), { nullptr, nullptr }, SQL_DOUBLE, 2,
              -1, nullResult },
            { "SELECT SUM(x) FROM T -- INTEGER 1, NULL, 2", AggrColumn(SQL_INTEGER), { "1", nullptr, "2" }, SQL_DOUBLE,
              2, -1, AggrDoubleText(3.0) },
            { "SELECT SUM(x) FROM T -- BIT 1, 0, 1", AggrColumn(SQL_BIT), { "1", "0", "1" }, SQL_DOUBLE, 2, -1,
              AggrDoubleText(2.0) },
            { "SELECT SUM(x) FROM T -- TINYINT -128, 127", AggrColumn(SQL_TINYINT), { "-128", "127" }, SQL_DOUBLE, 2,
              -1, AggrDoubleText(-1.0) },
            { "SELECT SUM(x) FROM T -- SMALLINT UNSIGNED 65535, 1", AggrColumn(SQL_SMALLINT, true), { "65535", "1" },
              SQL_DOUBLE, 2, -1, AggrDoubleText(65536.0) },
            { "SELECT SUM(x) FROM T -- INTEGER UNSIGNED 4294967295, 1", AggrColumn(SQL_INTEGER, true),
              { "4294967295", "1" }, SQL_DOUBLE, 2, -1, AggrDoubleText(4294967296.0) },
            { "SELECT SUM(x) FROM T -- BIGINT UNSIGNED 2^64 - 1", AggrColumn(SQL_BIGINT, true),
              { "18446744073709551615" }, SQL_DOUBLE, 2, -1, AggrDoubleText(18446744073709551616.0) },
            { "SELECT SUM(x) FROM T -- BIGINT 2^53 + 1, 1: each rounded first", AggrColumn(SQL_BIGINT),
              { "9007199254740993", "1" }, SQL_DOUBLE, 2, -1, AggrDoubleText(9007199254740992.0 + 1.0) },
            { "SELECT SUM(x) FROM T -- REAL 0.5, 0.25", AggrColumn(SQL_REAL), { "0.5", "0.25" }, SQL_DOUBLE, 2, -1,
              AggrDoubleText(0.75) },
            { "SELECT SUM(x) FROM T -- DOUBLE 1e308, 1e308", AggrColumn(SQL_DOUBLE), { "1e308", "1e308" }, SQL_DOUBLE,
              2, -1, AggrDoubleText(std::numeric_limits<double>::infinity()) },
            { "SELECT SUM(x) FROM T -- DECIMAL(5,2) 1.5, 2.25", AggrColumn(SQL_DECIMAL, false, 2, 5, 2),
              { "1.5", "2.25" }, SQL_DECIMAL, 2, 2, "3.75 s2" },
            { "SELECT SUM(x) FROM T -- DECIMAL(134,0) 10^134 - 1, 1: more digits than a DECIMAL holds",
              AggrColumn(SQL_DECIMAL, false, 2, 134, 0), { NINES_134, "1" }, SQL_DECIMAL, 2, 0,
              "error 22003 ArithmeticOverflowError(134,0,135)" },
            { "SELECT SUM(x) FROM T -- DECIMAL(134,0) 10^134 - 1, -1", AggrColumn(SQL_DECIMAL, false, 2, 134, 0),
              { NINES_134, "-1" }, SQL_DECIMAL, 2, 0, std::string(133, '9') + "8 s0" },
            { "SELECT SUM(x) FROM T -- DECIMAL(134,0) eight times 10^134 - 1, beyond the magnitude",
              AggrColumn(SQL_DECIMAL, false, 2, 134, 0),
              { NINES_134, NINES_134, NINES_134, NINES_134, NINES_134, NINES_134, NINES_134, NINES_134 }, SQL_DECIMAL,
              2, 0, "error 22003 ArithmeticOverflowError(134,0,135)" },
            { "SELECT SUM(x) FROM T -- INTERVAL DAY(2) 60, 50", AggrColumn(SQL_INTERVAL_DAY, false, 2),
              { "60", "50" }, SQL_INTERVAL_DAY, 2, -1, "error 22015 LeadingPrecisionExceeded(2)" },
            { "SELECT SUM(x) FROM T -- INTERVAL DAY(3) 60, 50", AggrColumn(SQL_INTERVAL_DAY, false, 3),
              { "60", "50" }, SQL_INTERVAL_DAY, 3, -1, "110" },
            { "SELECT SUM(x) FROM T -- INTERVAL DAY TO HOUR 1 20, 0 05", AggrColumn(SQL_INTERVAL_DAY_TO_HOUR),
              { "1 20", "0 05" }, SQL_INTERVAL_DAY_TO_HOUR, 2, -1, "2 01" },
            { "SELECT SUM(x) FROM T -- INTERVAL DAY 5, -7", AggrColumn(SQL_INTERVAL_DAY), { "5", "-7" },
              SQL_INTERVAL_DAY, 2, -1, "-2" },
            { "SELECT SUM(x) FROM T -- INTERVAL DAY 5, -5: no negative zero", AggrColumn(SQL_INTERVAL_DAY),
              { "-5", "5" }, SQL_INTERVAL_DAY, 2, -1, "0" },
            { "SELECT SUM(x) FROM T -- INTERVAL DAY(9) five times 999999999", AggrColumn(SQL_INTERVAL_DAY, false, 9),
              { "999999999", "999999999", "999999999", "999999999", "999999999" }, SQL_INTERVAL_DAY, 9, -1,
              "error 22015 LeadingPrecisionExceeded(9)" },
            { "SELECT SUM(x) FROM T -- INTERVAL YEAR TO MONTH 1-6, 0-7", AggrColumn(SQL_INTERVAL_YEAR_TO_MONTH),
              { "1-6", "0-7" }, SQL_INTERVAL_YEAR_TO_MONTH, 2, -1, "2-01" },
            { "SELECT SUM(x) FROM T -- INTERVAL DAY TO MINUTE 0 23:59, 0 00:01", AggrColumn(SQL_INTERVAL_DAY_TO_MINUTE),
              { "0 23:59", "0 00:01" }, SQL_INTERVAL_DAY_TO_MINUTE, 2, -1, "1 00:00" },
            { "SELECT SUM(x) FROM T -- INTERVAL HOUR TO MINUTE 1:30, -2:45", AggrColumn(SQL_INTERVAL_HOUR_TO_MINUTE),
              { "1:30", "-2:45" }, SQL_INTERVAL_HOUR_TO_MINUTE, 2, -1, "-1:15" },
        });
}

TEST_F(ETHashSumAvgTest, AvgWorkedValues)
{
    // The case's row keeps just a pointer into this string, so it has to stay alive and unchanged
    // until ExpectWorkedValues returns. With 10 decimals its 130 digits would need 140, more than
    // the 134 available, hence the rounding error.
    std::string nines130(130, '9');
    // Interval averages drop the remainder toward zero in the last field: minutes 11 / 2 give 5,
    // 25 months / 2 give 12 months or 1-00, and -1 / 2 gives a plain 0. The days 600000000 taken
    // twice add up to 1200000000, too many for nine digits, yet their average fits; the leading
    // precision therefore applies to the average and not to the running sum.
    ExpectWorkedValues(
        SE_FUNCT_AVG,
        {
            { "SELECT AVG(x) FROM T -- INTEGER, no rows", AggrColumn(SQL_INTEGER), {}, SQL_DOUBLE, 2, -1, "-" },
            { "SELECT AVG(x) FROM T -- INTEGER 1, NULL, 2", AggrColumn(SQL_INTEGER), { "1", nullptr, "2" }, SQL_DOUBLE,
              2, -1, AggrDoubleText(1.5) },
            { "SELECT AVG(x) FROM T -- TINYINT -128, 127", AggrColumn(SQL_TINYINT), { "-128", "127" }, SQL_DOUBLE, 2,
              -1, AggrDoubleText(-0.5) },
            { "SELECT AVG(x) FROM T -- BIGINT UNSIGNED 2^64 - 1", AggrColumn(SQL_BIGINT, true),
              { "18446744073709551615" }, SQL_DOUBLE, 2, -1, AggrDoubleText(18446744073709551616.0) },
            { "SELECT AVG(x) FROM T -- DOUBLE 1, 2, 4", AggrColumn(SQL_DOUBLE), { "1", "2", "4" }, SQL_DOUBLE, 2, -1,
              AggrDoubleText(7.0 / 3.0) },
            { "SELECT AVG(x) FROM T -- DECIMAL 1, 2 into scale 0", AggrColumn(SQL_DECIMAL, false, 2, 5, 0),
              { "1", "2" }, SQL_DECIMAL, 2, 0, "2 s0" },
            { "SELECT AVG(x) FROM T -- DECIMAL -1, -2 into scale 0", AggrColumn(SQL_DECIMAL, false, 2, 5, 0),
              { "-1", "-2" }, SQL_DECIMAL, 2, 0, "-2 s0" },
            { "SELECT AVG(x) FROM T -- DECIMAL(5,2) 1.00, 2.00, 2.00 into scale 6",
              AggrColumn(SQL_DECIMAL, false, 2, 5, 2), { "1.00", "2.00", "2.00" }, SQL_DECIMAL, 2, 6, "1.666667 s6" },
            { "SELECT AVG(x) FROM T -- DECIMAL of 130 digits into scale 10", AggrColumn(SQL_DECIMAL, false, 2, 134, 0),
              { nines130.c_str() }, SQL_DECIMAL, 2, 10, "error HY000 ZUZNumericArithmeticError(Round)" },
            { "SELECT AVG(x) FROM T -- INTERVAL DAY TO HOUR 1 00, 2 00", AggrColumn(SQL_INTERVAL_DAY_TO_HOUR),
              { "1 00", "2 00" }, SQL_INTERVAL_DAY_TO_HOUR, 2, -1, "1 12" },
            { "SELECT AVG(x) FROM T -- INTERVAL DAY TO HOUR -1 00, -2 00", AggrColumn(SQL_INTERVAL_DAY_TO_HOUR),
              { "-1 00", "-2 00" }, SQL_INTERVAL_DAY_TO_HOUR, 2, -1, "-1 12" },
            { "SELECT AVG(x) FROM T -- INTERVAL MINUTE 5, 6", AggrColumn(SQL_INTERVAL_MINUTE), { "5", "6" },
              SQL_INTERVAL_MINUTE, 2, -1, "5" },
            { "SELECT AVG(x) FROM T -- INTERVAL MINUTE -1, 0: no negative zero", AggrColumn(SQL_INTERVAL_MINUTE),
              { "-1", "0" }, SQL_INTERVAL_MINUTE, 2, -1, "0" },
            { "SELECT AVG(x) FROM T -- INTERVAL DAY 3, -1", AggrColumn(SQL_INTERVAL_DAY), { "3", "-1" },
              SQL_INTERVAL_DAY, 2, -1, "1" },
            { "SELECT AVG(x) FROM T -- INTERVAL YEAR TO MONTH 1-6, 0-7", AggrColumn(SQL_INTERVAL_YEAR_TO_MONTH),
              { "1-6", "0-7" }, SQL_INTERVAL_YEAR_TO_MONTH, 2, -1, "1-00" },
            { "SELECT AVG(x) FROM T -- INTERVAL DAY(9) TO HOUR twice 600000000 00",
              AggrColumn(SQL_INTERVAL_DAY_TO_HOUR, false, 9), { "600000000 00", "600000000 00" },
              SQL_INTERVAL_DAY_TO_HOUR, 9, -1, "600000000 00" },
            { "SELECT AVG(x) FROM T -- INTERVAL HOUR TO MINUTE 1:00, 0:01", AggrColumn(SQL_INTERVAL_HOUR_TO_MINUTE),
              { "1:00", "0:01" }, SQL_INTERVAL_HOUR_TO_MINUTE, 2, -1, "0:30" },
        });
}

// With a seconds field the quotient reaches down to the argument's fractional digits and is cut
// there, not rounded.
TEST_F(ETHashSumAvgTest, AvgOverSecondsKeepsTheFraction)
{
    // 4 / 3 seconds at six digits is 1.333333. One day and one second is 86401 seconds; half is
    // 43200.5, and with no fractional digits 12:00:00 remains. The negative case halves -3600.003
    // to -1800.0015, which is cut toward zero to -0:30:00.001.
    ExpectWorkedValues(
        SE_FUNCT_AVG,
        {
            { "SELECT AVG(x) FROM T -- INTERVAL SECOND(2,6), no rows", AggrColumn(SQL_INTERVAL_SECOND, false, 2, 6), {},
              SQL_INTERVAL_SECOND, 2, -1, "-" },
            { "SELECT AVG(x) FROM T -- INTERVAL SECOND(2,6) 1.5, 2.0", AggrColumn(SQL_INTERVAL_SECOND, false, 2, 6),
              { "1.5", "2.0" }, SQL_INTERVAL_SECOND, 2, -1, "1.750000" },
            { "SELECT AVG(x) FROM T -- INTERVAL SECOND(2,6) 1, 1, 2", AggrColumn(SQL_INTERVAL_SECOND, false, 2, 6),
              { "1", "1", "2" }, SQL_INTERVAL_SECOND, 2, -1, "1.333333" },
            { "SELECT AVG(x) FROM T -- INTERVAL DAY TO SECOND(0) 1 00:00:00, 0 00:00:01",
              AggrColumn(SQL_INTERVAL_DAY_TO_SECOND, false, 2, 0), { "1 00:00:00", "0 00:00:01" },
              SQL_INTERVAL_DAY_TO_SECOND, 2, -1, "0 12:00:00" },
            { "SELECT AVG(x) FROM T -- INTERVAL SECOND(2,1) 2.5, -0.5", AggrColumn(SQL_INTERVAL_SECOND, false, 2, 1),
              { "2.5", "-0.5" }, SQL_INTERVAL_SECOND, 2, -1, "1.0" },
            { "SELECT AVG(x) FROM T -- INTERVAL SECOND(2,1) 0.5, -0.5", AggrColumn(SQL_INTERVAL_SECOND, false, 2, 1),
              { "0.5", "-0.5" }, SQL_INTERVAL_SECOND, 2, -1, "0.0" },
            { "SELECT AVG(x) FROM T -- INTERVAL HOUR TO SECOND(3) -1:00:00.001, -0:00:00.002",
              AggrColumn(SQL_INTERVAL_HOUR_TO_SECOND, false, 2, 3), { "-1:00:00.001", "-0:00:00.002" },
              SQL_INTERVAL_HOUR_TO_SECOND, 2, -1, "-0:30:00.001" },
            { "SELECT AVG(x) FROM T -- INTERVAL MINUTE TO SECOND(2) 1:00.50, 0:59.50",
              AggrColumn(SQL_INTERVAL_MINUTE_TO_SECOND, false, 2, 2), { "1:00.50", "0:59.50" },
              SQL_INTERVAL_MINUTE_TO_SECOND, 2, -1, "1:00.00" },
        });
}
