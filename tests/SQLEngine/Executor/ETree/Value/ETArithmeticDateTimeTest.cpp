/*
 * Runs date-time arithmetic over scripted operands and compares each outcome, value or error, as
 * text. Most tests pass a table to ExpectRows, which sends each row to Evaluate: the factory
 * builds a node, and Retrieve reads that node into a holder filled with a known pattern. An error
 * while the node is built comes out with "refused " in front, one from the evaluation without it.
 * ExpectRows also compares the operands' reference counts before and after a row. The last tests
 * build nodes and functors without the factory, to reach the functors' own checks and their
 * virtual entry.
 */
#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticDateTimeSupport.h"
#include "SQLEngine/Executor/ETree/ETArithmeticTestSupport.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticDateTimeNodes.h"
#include "Support/ErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::TestETScriptedValue;

namespace
{
    // Handed to the expectations as the place from which errors of the interval functors must
    // come.
    const std::string OPER_INTERVAL_SITE = "ETree/Value/ArithmeticAlgorithms/ETOperIntervalFunctors";

    // A row of date-time arithmetic: the statement it stands for, the
    // result's SQL type, the operator and the operands as the factory is
    // handed them; the outcome is the value's text, "NULL", or the error as
    // "<SQLSTATE> <key>(<parameters>)".
    struct DateTimeRow
    {
        // A label for the failure trace, not parsed: some rows add a note such as (DATE result) or
        // describe an operand that SQL text could not give.
        const char* m_sql;
        // Set by the row and not derived from the operands, so that a row can ask for a result
        // type that does not suit them, such as DATE for 2 + 3.
        vireo_int16 m_result;
        SEArithmeticExprType m_op;
        // Left and right are in the order of the statement; the factory may swap them.
        DateTimeOperand m_left;
        DateTimeOperand m_right;
        // A string of its own and not a literal, because refused rows build it from type names at
        // run time.
        std::string m_expected;
    };

    // Adds to the arithmetic fixture the steps from an operand or a row to its outcome text.
    class ETArithmeticDateTimeTest : public ETArithmeticFixture
    {
    protected:
        // The metadata comes from the operand's description and not from its value, so a NULL
        // operand has a type too.
        AutoPtr<SqlTypeMetadata> TypeOf(const DateTimeOperand& in_operand)
        {
            AutoPtr<SqlTypeMetadata> type = Type(in_operand.m_sqlType, in_operand.m_isUnsigned);
            // -1 keeps the precision the metadata was made with. 0 has to pass, since SECOND(2,0)
            // reads its fraction as whole seconds.
            if (0 <= in_operand.m_precision)
            {
                type->SetPrecision(in_operand.m_precision);
            }
            return type;
        }

        // Expected refusals take type names from here, so they follow the metadata's own wording.
        std::string TypeName(vireo_int16 in_sqlType)
        {
            return Type(in_sqlType)->GetTypeName().GetAsUTF8();
        }

        // One row through the factory's node. A refused row must leave the
        // output's bytes as they were.
        std::string Evaluate(const DateTimeRow& in_row)
        {
            // The three metadata objects are declared before the node and so outlive it, whatever
            // it refers to.
            AutoPtr<SqlTypeMetadata> result = Type(in_row.m_result);
            AutoPtr<SqlTypeMetadata> left = TypeOf(in_row.m_left);
            AutoPtr<SqlTypeMetadata> right = TypeOf(in_row.m_right);
            AutoPtr<ETValueExpr> node;
            // The try covers the building alone. What it catches is the factory's refusal, marked
            // as such; an error from Retrieve comes back unmarked, so a row also states at which
            // of the two steps it fails.
            try
            {
                node = Binary(in_row.m_op, *result, *left, in_row.m_left.m_value, *right, in_row.m_right.m_value);
            }
            catch (const ErrorException& e)
            {
                return "refused " + ErrorText(e);
            }
            // The node dies when this returns, before ExpectRows looks at the operands' counts
            // again.
            return Retrieve(*node, *result);
        }

        // Shared by factory-built and directly built nodes. in_result has to be the type the node
        // writes, as both the size of the fill and the reading of the text follow it.
        std::string Retrieve(ETValueExpr& io_node, const SqlTypeMetadata& in_result)
        {
            DataRequest output = ResultRequest(in_result);
            unsigned char* buffer = static_cast<unsigned char*>(output.GetSqlData()->GetBuffer());
            // The fill writes this many bytes into the holder, so the size must not exceed what
            // the holder has for the type.
            const size_t size = ResultSize(in_result.GetSqlType());
            // A pattern other than zero also shows a functor that clears its output before it
            // fails.
            std::memset(buffer, 0xA5, size);
            // A copy, since the buffer itself may change during the call.
            const std::vector<unsigned char> before(buffer, buffer + size);
            try
            {
                io_node.RetrieveData(output);
            }
            catch (const ErrorException& e)
            {
                // All bytes are compared, so a date written in part, such as a year ahead of a
                // failed day check, counts as a change.
                EXPECT_EQ(before, std::vector<unsigned char>(buffer, buffer + size)) << "output changed";
                return ErrorText(e);
            }
            return DateTimeResultText(*output.GetSqlData());
        }

        // The sizes match the structs DateTimeResultText reads. The default serves SQL_DOUBLE and
        // SQL_FLOAT; a result type with another layout needs a case in both places.
        static size_t ResultSize(vireo_int16 in_sqlType)
        {
            switch (in_sqlType)
            {
                case SQL_TYPE_DATE:
                    return sizeof(ZUZDate);
                case SQL_TYPE_TIME:
                    return sizeof(ZUZTime);
                case SQL_TYPE_TIMESTAMP:
                    return sizeof(ZUZTimestamp);
                default:
                    return sizeof(double);
            }
        }

        // Negation keeps the type, so the operand's metadata also describes the result. Refusals
        // and evaluation errors are told apart as in Evaluate.
        std::string Negate(const DateTimeOperand& in_operand)
        {
            AutoPtr<SqlTypeMetadata> type = TypeOf(in_operand);
            AutoPtr<ETValueExpr> node;
            try
            {
                node = Negation(*type, in_operand.m_value);
            }
            catch (const ErrorException& e)
            {
                return "refused " + ErrorText(e);
            }
            return Retrieve(*node, *type);
        }

        // EXPECT_EQ does not stop the loop, so one run reports all failing rows, each with its
        // statement from the trace.
        void ExpectRows(const std::vector<DateTimeRow>& in_rows)
        {
            for (const DateTimeRow& row : in_rows)
            {
                SCOPED_TRACE(row.m_sql);
                // The table and the initializer list it was copied from both hold references to
                // the operands, so the counts are compared with their earlier values and not with
                // 1.
                const vireo_size_t leftCount = row.m_left.m_value->RefCount();
                const vireo_size_t rightCount = row.m_right.m_value->RefCount();
                EXPECT_EQ(row.m_expected, Evaluate(row));
                // No node, built or refused, keeps an operand.
                EXPECT_EQ(leftCount, row.m_left.m_value->RefCount());
                EXPECT_EQ(rightCount, row.m_right.m_value->RefCount());
            }
        }
    };
}

// Months and years clamp to the month's end, there is no year 0, and the
// range ends at -9999 and 9999 whatever the count's size.
TEST_F(ETArithmeticDateTimeTest, IntervalsMoveDatesThroughTheCalendar)
{
    // Two ways to write a move meet in the same date: 2000-03-31 less 1 month and 2000-03-31 plus
    // -1 month both aim at February 31 and clamp to 2000-02-29. The clamp looks at the year
    // reached: from 2000-02-29, 1 year gives the 28th and 4 years keep the 29th.
    const SEArithmeticExprType ADD = SE_ARITH_ADDITION;
    const SEArithmeticExprType SUB = SE_ARITH_SUBTRACTION;
    // A year-month interval moves by its total of months. '-1-2' is -14 months: added to
    // 2000-01-15 it gives 1998-11-15, and subtracted it gives 2001-03-15.
    const vireo_int16 DATE = SQL_TYPE_DATE;
    const vireo_int16 TS = SQL_TYPE_TIMESTAMP;
    // The two kinds of move fail differently past the range. Year and month counts raise 22008
    // without a parameter; day counts raise 22007 with the date they would have reached, such as
    // 10000-01-01. 357913942 years are 4294967304 months, which is 2 to the 32nd plus 8: cut to 32
    // bits they would give 2000-09-01, a valid date. A NULL operand gives NULL even beside
    // 9999-12-31.
    ExpectRows({
        { "SELECT DATE '2000-01-31' + INTERVAL '1' MONTH", DATE, ADD, DateOf(2000, 1, 31),
          SingleFieldOf(SQL_INTERVAL_MONTH, 1), "2000-02-29" },
        { "SELECT DATE '2001-01-31' + INTERVAL '1' MONTH", DATE, ADD, DateOf(2001, 1, 31),
          SingleFieldOf(SQL_INTERVAL_MONTH, 1), "2001-02-28" },
        { "SELECT DATE '2000-03-31' - INTERVAL '1' MONTH", DATE, SUB, DateOf(2000, 3, 31),
          SingleFieldOf(SQL_INTERVAL_MONTH, 1), "2000-02-29" },
        { "SELECT DATE '2000-03-31' + INTERVAL '-1' MONTH", DATE, ADD, DateOf(2000, 3, 31),
          SingleFieldOf(SQL_INTERVAL_MONTH, 1, true), "2000-02-29" },
        { "SELECT DATE '2000-02-29' + INTERVAL '1' YEAR", DATE, ADD, DateOf(2000, 2, 29),
          SingleFieldOf(SQL_INTERVAL_YEAR, 1), "2001-02-28" },
        { "SELECT DATE '2000-02-29' + INTERVAL '4' YEAR", DATE, ADD, DateOf(2000, 2, 29),
          SingleFieldOf(SQL_INTERVAL_YEAR, 4), "2004-02-29" },
        { "SELECT DATE '2004-02-29' - INTERVAL '4' YEAR", DATE, SUB, DateOf(2004, 2, 29),
          SingleFieldOf(SQL_INTERVAL_YEAR, 4), "2000-02-29" },
        { "SELECT TIMESTAMP '2000-02-29 10:20:30' + INTERVAL '1' YEAR", TS, ADD, TimestampOf(2000, 2, 29, 10, 20, 30),
          SingleFieldOf(SQL_INTERVAL_YEAR, 1), "2001-02-28 10:20:30" },
        { "SELECT DATE '2000-01-15' + INTERVAL '-1-2' YEAR TO MONTH", DATE, ADD, DateOf(2000, 1, 15),
          YearMonthOf(1, 2, true), "1998-11-15" },
        { "SELECT DATE '2000-01-15' - INTERVAL '-1-2' YEAR TO MONTH", DATE, SUB, DateOf(2000, 1, 15),
          YearMonthOf(1, 2, true), "2001-03-15" },
        { "SELECT TIMESTAMP '2000-01-31 08:00:00' + INTERVAL '1-1' YEAR TO MONTH", TS, ADD,
          TimestampOf(2000, 1, 31, 8), YearMonthOf(1, 1), "2001-02-28 08:00:00" },
        { "SELECT INTERVAL '1' DAY + DATE '2000-02-28'", DATE, ADD, SingleFieldOf(SQL_INTERVAL_DAY, 1),
          DateOf(2000, 2, 28), "2000-02-29" },
        { "SELECT DATE '2000-02-28' + INTERVAL '1' DAY", DATE, ADD, DateOf(2000, 2, 28),
          SingleFieldOf(SQL_INTERVAL_DAY, 1), "2000-02-29" },
        // A negative count moves back: never the date unchanged.
        { "SELECT DATE '2000-03-01' + INTERVAL '-1' DAY", DATE, ADD, DateOf(2000, 3, 1),
          SingleFieldOf(SQL_INTERVAL_DAY, 1, true), "2000-02-29" },
        { "SELECT DATE '2000-02-28' - INTERVAL '-1' DAY", DATE, SUB, DateOf(2000, 2, 28),
          SingleFieldOf(SQL_INTERVAL_DAY, 1, true), "2000-02-29" },
        { "SELECT DATE '0001-01-01' - INTERVAL '1' DAY", DATE, SUB, DateOf(1, 1, 1),
          SingleFieldOf(SQL_INTERVAL_DAY, 1), "-0001-12-31" },
        { "SELECT DATE '-0001-12-31' + INTERVAL '1' MONTH", DATE, ADD, DateOf(-1, 12, 31),
          SingleFieldOf(SQL_INTERVAL_MONTH, 1), "0001-01-31" },
        { "SELECT TIMESTAMP '2000-02-28 12:00:00' + INTERVAL '1' DAY", TS, ADD, TimestampOf(2000, 2, 28, 12),
          SingleFieldOf(SQL_INTERVAL_DAY, 1), "2000-02-29 12:00:00" },
        { "SELECT TIMESTAMP '2000-03-01 12:00:00' - INTERVAL '1' DAY", TS, SUB, TimestampOf(2000, 3, 1, 12),
          SingleFieldOf(SQL_INTERVAL_DAY, 1), "2000-02-29 12:00:00" },
        { "SELECT DATE '9999-12-31' + INTERVAL '1' DAY", DATE, ADD, DateOf(9999, 12, 31),
          SingleFieldOf(SQL_INTERVAL_DAY, 1), "22007 InvalidDateValue(10000-01-01)" },
        { "SELECT DATE '9999-06-01' + INTERVAL '1' YEAR", DATE, ADD, DateOf(9999, 6, 1),
          SingleFieldOf(SQL_INTERVAL_YEAR, 1), "22008 DatetimeFieldOverflow()" },
        { "SELECT DATE '-9999-06-01' - INTERVAL '1' YEAR", DATE, SUB, DateOf(-9999, 6, 1),
          SingleFieldOf(SQL_INTERVAL_YEAR, 1), "22008 DatetimeFieldOverflow()" },
        // Counts beyond 32 bits: no wrapped month count lands on a date.
        { "SELECT TIMESTAMP '2000-01-01 00:00:00' + INTERVAL '357913942' YEAR", TS, ADD, TimestampOf(2000, 1, 1),
          SingleFieldOf(SQL_INTERVAL_YEAR, 357913942), "22008 DatetimeFieldOverflow()" },
        { "SELECT TIMESTAMP '2000-01-01 00:00:00' + INTERVAL '357913942-0' YEAR TO MONTH", TS, ADD,
          TimestampOf(2000, 1, 1), YearMonthOf(357913942, 0), "22008 DatetimeFieldOverflow()" },
        { "SELECT DATE '2000-01-01' + INTERVAL '20000000' DAY", DATE, ADD, DateOf(2000, 1, 1),
          SingleFieldOf(SQL_INTERVAL_DAY, 20000000), "22007 InvalidDateValue(56758-02-21)" },
        { "SELECT TIMESTAMP '2000-01-01 00:00:00' + INTERVAL '999999999 23' DAY TO HOUR", TS, ADD,
          TimestampOf(2000, 1, 1), DayHourOf(999999999, 23), "22007 InvalidDateValue(2739907-01-03)" },
        // Invalid operands are the value types' errors, each its own.
        { "SELECT DATE '2001-02-29' + INTERVAL '1' MONTH", DATE, ADD, DateOf(2001, 2, 29),
          SingleFieldOf(SQL_INTERVAL_MONTH, 1), "22007 InvalidDateValue(2001-02-29)" },
        { "SELECT TIMESTAMP '2000-13-01 00:00:00' + INTERVAL '1' DAY", TS, ADD, TimestampOf(2000, 13, 1),
          SingleFieldOf(SQL_INTERVAL_DAY, 1), "22007 InvalidTimestampValue(2000-13-01 00:00:00)" },
        { "SELECT d + INTERVAL '1' MONTH FROM T (NULL d)", DATE, ADD, NullOf(SQL_TYPE_DATE),
          SingleFieldOf(SQL_INTERVAL_MONTH, 1), "NULL" },
        { "SELECT DATE '9999-12-31' + INTERVAL NULL DAY", DATE, ADD, DateOf(9999, 12, 31),
          NullOf(SQL_INTERVAL_DAY), "NULL" },
    });
}

// TIME wraps around midnight in both directions and never fails for range;
// TIMESTAMP carries into the date.
TEST_F(ETArithmeticDateTimeTest, SecondsWrapTimesAndCarryTimestampsIntoTheDate)
{
    // A time keeps what is left after whole days are dropped. 999999999 minutes are 694444 days
    // and 639 minutes, so 10:00:00 less 10:39 lands on 23:21:00, and 25 hours move 10:00:00 to
    // 11:00:00.
    const SEArithmeticExprType ADD = SE_ARITH_ADDITION;
    const SEArithmeticExprType SUB = SE_ARITH_SUBTRACTION;
    const vireo_int16 TIME = SQL_TYPE_TIME;
    const vireo_int16 TS = SQL_TYPE_TIMESTAMP;
    // A timestamp passes the same overflow on to its date: 2000-03-01 00:00:00 less 1 day and 1
    // hour is 2000-02-28 23:00:00, by way of the leap day. Beyond year 9999 the date part is
    // reported, as 22007 with 10000-01-01. Wrapping applies to the result and not to the operand:
    // an hour of 25 is an error and is not read as 01:00:00.
    ExpectRows({
        { "SELECT TIME '23:30:00' + INTERVAL '1' HOUR", TIME, ADD, TimeOf(23, 30, 0),
          SingleFieldOf(SQL_INTERVAL_HOUR, 1),
          "00:30:00" },
        { "SELECT TIME '00:00:10' - INTERVAL '20' SECOND", TIME, SUB, TimeOf(0, 0, 10), SecondOf(20, 0, 6),
          "23:59:50" },
        { "SELECT TIME '10:00:00' + INTERVAL '25' HOUR", TIME, ADD, TimeOf(10, 0, 0),
          SingleFieldOf(SQL_INTERVAL_HOUR, 25),
          "11:00:00" },
        { "SELECT TIME '10:00:00' - INTERVAL '999999999' MINUTE", TIME, SUB, TimeOf(10, 0, 0),
          SingleFieldOf(SQL_INTERVAL_MINUTE, 999999999), "23:21:00" },
        { "SELECT TIME '10:00:00' + INTERVAL '-1:30' HOUR TO MINUTE", TIME, ADD, TimeOf(10, 0, 0),
          HourMinuteOf(1, 30, true), "08:30:00" },
        { "SELECT TIME '10:00:00' - INTERVAL '1:05.5' MINUTE TO SECOND", TIME, SUB, TimeOf(10, 0, 0),
          MinuteSecondOf(1, 5, 5, 1), "09:58:54.5" },
        { "SELECT TIME '10:00:00' + INTERVAL '-1:00:00.25' HOUR TO SECOND", TIME, ADD, TimeOf(10, 0, 0),
          HourSecondOf(1, 0, 0, 25, 2, true), "08:59:59.75" },
        { "SELECT TIMESTAMP '2000-12-31 23:30:00' + INTERVAL '1' HOUR", TS, ADD, TimestampOf(2000, 12, 31, 23, 30),
          SingleFieldOf(SQL_INTERVAL_HOUR, 1), "2001-01-01 00:30:00" },
        { "SELECT TIMESTAMP '2000-03-01 00:00:00' + INTERVAL '-1 01:00:00' DAY TO SECOND", TS, ADD,
          TimestampOf(2000, 3, 1), DaySecondOf(1, 1, 0, 0, 0, 6, true), "2000-02-28 23:00:00" },
        { "SELECT TIMESTAMP '2000-03-01 00:00:00' - INTERVAL '1 01' DAY TO HOUR", TS, SUB, TimestampOf(2000, 3, 1),
          DayHourOf(1, 1), "2000-02-28 23:00:00" },
        { "SELECT TIMESTAMP '2000-02-28 23:00:00' + INTERVAL '1 00:30' DAY TO MINUTE", TS, ADD,
          TimestampOf(2000, 2, 28, 23), DayMinuteOf(1, 0, 30), "2000-02-29 23:30:00" },
        { "SELECT TIMESTAMP '2000-01-01 00:00:00' - INTERVAL '90' MINUTE", TS, SUB, TimestampOf(2000, 1, 1),
          SingleFieldOf(SQL_INTERVAL_MINUTE, 90), "1999-12-31 22:30:00" },
        { "SELECT TIMESTAMP '2000-01-01 00:00:00' + INTERVAL '48:00' HOUR TO MINUTE", TS, ADD, TimestampOf(2000, 1, 1),
          HourMinuteOf(48, 0), "2000-01-03 00:00:00" },
        { "SELECT TIMESTAMP '2000-01-01 00:00:00' - INTERVAL '25:00:01' HOUR TO SECOND", TS, SUB,
          TimestampOf(2000, 1, 1), HourSecondOf(25, 0, 1, 0, 6), "1999-12-30 22:59:59" },
        { "SELECT TIMESTAMP '2000-01-01 00:00:00' + INTERVAL '1:01' MINUTE TO SECOND", TS, ADD, TimestampOf(2000, 1, 1),
          MinuteSecondOf(1, 1, 0, 6), "2000-01-01 00:01:01" },
        { "SELECT TIMESTAMP '2000-01-01 00:00:00' + INTERVAL '86400' SECOND", TS, ADD, TimestampOf(2000, 1, 1),
          SecondOf(86400, 0, 6), "2000-01-02 00:00:00" },
        { "SELECT TIMESTAMP '9999-12-31 23:30:00' + INTERVAL '1' HOUR", TS, ADD, TimestampOf(9999, 12, 31, 23, 30),
          SingleFieldOf(SQL_INTERVAL_HOUR, 1), "22007 InvalidDateValue(10000-01-01)" },
        // 999,999,999 days in seconds do not fit 32 bits.
        { "SELECT TIMESTAMP '2000-01-01 00:00:00' - INTERVAL '999999999 00:00:00' DAY TO SECOND", TS, SUB,
          TimestampOf(2000, 1, 1), DaySecondOf(999999999, 0, 0, 0, 0, 6), "22007 InvalidDateValue(-2735909-12-29)" },
        { "SELECT TIME '25:00:00' + INTERVAL '1' HOUR", TIME, ADD, TimeOf(25, 0, 0),
          SingleFieldOf(SQL_INTERVAL_HOUR, 1),
          "22007 InvalidTimeValue(25:00:00)" },
        { "SELECT t - INTERVAL '1' HOUR FROM T (NULL t)", TIME, SUB, NullOf(SQL_TYPE_TIME),
          SingleFieldOf(SQL_INTERVAL_HOUR, 1), "NULL" },
    });
}

// The fraction moves the way the interval does, with and without whole
// seconds, across midnight and across a date, and keeps full nanoseconds.
TEST_F(ETArithmeticDateTimeTest, FractionsMoveTheWayTheIntervalDoes)
{
    // The sign of an interval stands apart from its fields, so an interval of 0 whole seconds and
    // 5 tenths can still be negative. Code that took the direction from the seconds would move
    // -0.5 s forward, and the rows with 0 seconds would tell.
    const SEArithmeticExprType ADD = SE_ARITH_ADDITION;
    const SEArithmeticExprType SUB = SE_ARITH_SUBTRACTION;
    const vireo_int16 TIME = SQL_TYPE_TIME;
    const vireo_int16 TS = SQL_TYPE_TIMESTAMP;
    // A fraction becomes nanoseconds by its precision: 5 is 500000000 at precision 1, 5000000 at 3
    // and 5 at 9. Even a move of less than a second may cross a date: 23:59:59.9 on 2000-12-31
    // plus 0.2 s is 2001-01-01 00:00:00.1. The errors name the converted value: 1000 at precision
    // 3 is 1000000000, a full second, and 4294967295 at precision 0 is 4294967295000000000, which
    // takes 64 bits.
    ExpectRows({
        { "SELECT TIME '10:00:00' - INTERVAL '0.5' SECOND", TIME, SUB, TimeOf(10, 0, 0), SecondOf(0, 5, 1),
          "09:59:59.5" },
        { "SELECT TIME '10:00:00' + INTERVAL '-0.5' SECOND", TIME, ADD, TimeOf(10, 0, 0), SecondOf(0, 5, 1, true),
          "09:59:59.5" },
        { "SELECT TIME '10:00:00' - INTERVAL '-0.5' SECOND", TIME, SUB, TimeOf(10, 0, 0), SecondOf(0, 5, 1, true),
          "10:00:00.5" },
        { "SELECT TIME '10:00:00' + INTERVAL '0.5' SECOND", TIME, ADD, TimeOf(10, 0, 0), SecondOf(0, 5, 1),
          "10:00:00.5" },
        { "SELECT TIME '10:00:00.75' - INTERVAL '0.5' SECOND", TIME, SUB, TimeOf(10, 0, 0, 750000000),
          SecondOf(0, 5, 1), "10:00:00.25" },
        { "SELECT TIME '00:00:00' - INTERVAL '0.5' SECOND", TIME, SUB, TimeOf(0, 0, 0), SecondOf(0, 5, 1),
          "23:59:59.5" },
        { "SELECT TIME '10:00:00' - INTERVAL '1.5' SECOND", TIME, SUB, TimeOf(10, 0, 0), SecondOf(1, 5, 1),
          "09:59:58.5" },
        { "SELECT TIME '10:00:00' + INTERVAL '-1.5' SECOND", TIME, ADD, TimeOf(10, 0, 0), SecondOf(1, 5, 1, true),
          "09:59:58.5" },
        { "SELECT TIMESTAMP '2001-01-01 00:00:00' - INTERVAL '0.5' SECOND", TS, SUB, TimestampOf(2001, 1, 1),
          SecondOf(0, 5, 1), "2000-12-31 23:59:59.5" },
        { "SELECT TIMESTAMP '2001-01-01 00:00:00' - INTERVAL '1.5' SECOND", TS, SUB, TimestampOf(2001, 1, 1),
          SecondOf(1, 5, 1), "2000-12-31 23:59:58.5" },
        { "SELECT TIMESTAMP '2000-12-31 23:59:59' - INTERVAL '-1.5' SECOND", TS, SUB,
          TimestampOf(2000, 12, 31, 23, 59, 59), SecondOf(1, 5, 1, true), "2001-01-01 00:00:00.5" },
        { "SELECT TIMESTAMP '2001-01-01 00:00:00' + INTERVAL '-0 00:00:00.5' DAY TO SECOND", TS, ADD,
          TimestampOf(2001, 1, 1), DaySecondOf(0, 0, 0, 0, 5, 1, true), "2000-12-31 23:59:59.5" },
        { "SELECT TIMESTAMP '2000-12-31 23:59:59.9' + INTERVAL '0.2' SECOND", TS, ADD,
          TimestampOf(2000, 12, 31, 23, 59, 59, 900000000), SecondOf(0, 2, 1), "2001-01-01 00:00:00.1" },
        // The fraction counts units of its precision.
        { "SELECT TIME '10:00:00' + INTERVAL '0.005' SECOND(2,3)", TIME, ADD, TimeOf(10, 0, 0), SecondOf(0, 5, 3),
          "10:00:00.005" },
        { "SELECT TIME '10:00:00' + INTERVAL '0.000000005' SECOND(2,9)", TIME, ADD, TimeOf(10, 0, 0),
          SecondOf(0, 5, 9), "10:00:00.000000005" },
        { "SELECT TIME '10:00:00' + INTERVAL '0' SECOND(2,0)", TIME, ADD, TimeOf(10, 0, 0), SecondOf(0, 0, 0),
          "10:00:00" },
        { "SELECT TIMESTAMP '2000-01-01 10:00:00.123456789' + INTERVAL '1' MINUTE", TS, ADD,
          TimestampOf(2000, 1, 1, 10, 0, 0, 123456789), SingleFieldOf(SQL_INTERVAL_MINUTE, 1),
          "2000-01-01 10:01:00.123456789" },
        // Only an invalid interval has a fraction of a second or more.
        { "SELECT TIME '10:00:00' + (a SECOND(2,3) of fraction 1000)", TIME, ADD, TimeOf(10, 0, 0),
          SecondOf(0, 1000, 3), "22015 FractionalPrecisionExceeded(1000000000)" },
        { "SELECT TIME '10:00:00' - (a SECOND(2,0) of fraction 4294967295)", TIME, SUB, TimeOf(10, 0, 0),
          SecondOf(0, 4294967295u, 0), "22015 FractionalPrecisionExceeded(4294967295000000000)" },
    });
}

// The count is the right operand, widened by its own signedness; an
// unsigned count beyond the signed range still leaves the valid dates.
TEST_F(ETArithmeticDateTimeTest, DayCountsMoveDatesAndTimestampsByTheirOwnWidthAndSign)
{
    // The stored width and signedness decide what the bytes mean. An unsigned TINYINT of 200 moves
    // 2000-01-31 to 2000-08-18; read as signed it would be -56 and give 1999-12-06. In the same
    // way 65535 as an unsigned SMALLINT is 65535 days and not -1.
    const SEArithmeticExprType ADD = SE_ARITH_ADDITION;
    const SEArithmeticExprType SUB = SE_ARITH_SUBTRACTION;
    const vireo_int16 DATE = SQL_TYPE_DATE;
    const vireo_int16 TS = SQL_TYPE_TIMESTAMP;
    // At the ends of 64 bits the errors differ. 3000000000 days are reported with the date they
    // reach, 8215721-01-08, but the largest BIGINT added, or the smallest subtracted, whose
    // negation has no signed 64-bit value, is reported with the starting date 2000-01-01. The
    // unsigned maximum names the starting date when added and a far negative year when subtracted.
    // An invalid TIMESTAMP operand raises InvalidDatetimeValue without parameters here, where
    // interval moves raise InvalidTimestampValue with its text.
    ExpectRows({
        { "SELECT DATE '2024-02-28' + CAST(1 AS TINYINT)", DATE, ADD, DateOf(2024, 2, 28),
          IntegerOf<vireo_int8>(SQL_TINYINT, 1), "2024-02-29" },
        { "SELECT DATE '2024-02-28' + CAST(2 AS TINYINT)", DATE, ADD, DateOf(2024, 2, 28),
          IntegerOf<vireo_int8>(SQL_TINYINT, 2), "2024-03-01" },
        { "SELECT DATE '2024-02-28' - CAST(-1 AS TINYINT)", DATE, SUB, DateOf(2024, 2, 28),
          IntegerOf<vireo_int8>(SQL_TINYINT, -1), "2024-02-29" },
        { "SELECT DATE '2024-03-01' + CAST(-128 AS TINYINT)", DATE, ADD, DateOf(2024, 3, 1),
          IntegerOf<vireo_int8>(SQL_TINYINT, -128), "2023-10-25" },
        { "SELECT DATE '2024-03-01' - CAST(1 AS SMALLINT)", DATE, SUB, DateOf(2024, 3, 1),
          IntegerOf<vireo_int16>(SQL_SMALLINT, 1), "2024-02-29" },
        { "SELECT DATE '2023-03-01' - CAST(1 AS SMALLINT)", DATE, SUB, DateOf(2023, 3, 1),
          IntegerOf<vireo_int16>(SQL_SMALLINT, 1), "2023-02-28" },
        { "SELECT DATE '2000-01-01' + CAST(-1 AS SMALLINT)", DATE, ADD, DateOf(2000, 1, 1),
          IntegerOf<vireo_int16>(SQL_SMALLINT, -1), "1999-12-31" },
        { "SELECT DATE '0001-01-01' - 1", DATE, SUB, DateOf(1, 1, 1), IntegerOf<vireo_int32>(SQL_INTEGER, 1),
          "-0001-12-31" },
        { "SELECT 1 + DATE '2000-02-28'", DATE, ADD, IntegerOf<vireo_int32>(SQL_INTEGER, 1), DateOf(2000, 2, 28),
          "2000-02-29" },
        { "SELECT DATE '9999-12-31' + 1", DATE, ADD, DateOf(9999, 12, 31), IntegerOf<vireo_int32>(SQL_INTEGER, 1),
          "22007 InvalidDateValue(10000-01-01)" },
        { "SELECT DATE '2000-01-01' + 9223372036854775807", DATE, ADD, DateOf(2000, 1, 1),
          IntegerOf<vireo_int64>(SQL_BIGINT, std::numeric_limits<vireo_int64>::max()),
          "22007 InvalidDateValue(2000-01-01)" },
        { "SELECT DATE '2000-01-01' - (-9223372036854775807 - 1)", DATE, SUB, DateOf(2000, 1, 1),
          IntegerOf<vireo_int64>(SQL_BIGINT, std::numeric_limits<vireo_int64>::min()),
          "22007 InvalidDateValue(2000-01-01)" },
        { "SELECT DATE '2000-01-01' - CAST(-1 AS BIGINT)", DATE, SUB, DateOf(2000, 1, 1),
          IntegerOf<vireo_int64>(SQL_BIGINT, -1), "2000-01-02" },
        { "SELECT TIMESTAMP '2024-01-31 23:59:59.5' + 1", TS, ADD, TimestampOf(2024, 1, 31, 23, 59, 59, 500000000),
          IntegerOf<vireo_int32>(SQL_INTEGER, 1), "2024-02-01 23:59:59.5" },
        { "SELECT TIMESTAMP '2024-03-01 10:00:00' - CAST(1 AS TINYINT)", TS, SUB, TimestampOf(2024, 3, 1, 10),
          IntegerOf<vireo_int8>(SQL_TINYINT, 1), "2024-02-29 10:00:00" },
        { "SELECT TIMESTAMP '2024-03-01 10:00:00' + CAST(-366 AS SMALLINT)", TS, ADD, TimestampOf(2024, 3, 1, 10),
          IntegerOf<vireo_int16>(SQL_SMALLINT, -366), "2023-03-01 10:00:00" },
        { "SELECT CAST(-1 AS BIGINT) + TIMESTAMP '2024-03-01 10:00:00'", TS, ADD,
          IntegerOf<vireo_int64>(SQL_BIGINT, -1), TimestampOf(2024, 3, 1, 10), "2024-02-29 10:00:00" },
        { "SELECT TIMESTAMP '2001-02-29 00:00:00' + 1", TS, ADD, TimestampOf(2001, 2, 29),
          IntegerOf<vireo_int32>(SQL_INTEGER, 1), "22007 InvalidDatetimeValue()" },
        // Unsigned counts zero-extend.
        { "SELECT d + u FROM T (d 2000-01-31, u 200)", DATE, ADD, DateOf(2000, 1, 31),
          IntegerOf<vireo_uint8>(SQL_TINYINT, 200), "2000-08-18" },
        { "SELECT d - u FROM T (d 2000-08-18, u 200)", DATE, SUB, DateOf(2000, 8, 18),
          IntegerOf<vireo_uint8>(SQL_TINYINT, 200), "2000-01-31" },
        { "SELECT DATE '2000-01-01' + CAST(65535 AS SMALLINT UNSIGNED)", DATE, ADD, DateOf(2000, 1, 1),
          IntegerOf<vireo_uint16>(SQL_SMALLINT, 65535), "2179-06-06" },
        { "SELECT DATE '2000-01-01' + CAST(3000000000 AS INTEGER UNSIGNED)", DATE, ADD, DateOf(2000, 1, 1),
          IntegerOf<vireo_uint32>(SQL_INTEGER, 3000000000u), "22007 InvalidDateValue(8215721-01-08)" },
        { "SELECT TIMESTAMP '2000-01-01 00:00:00' - CAST(3000000000 AS INTEGER UNSIGNED)", TS, SUB,
          TimestampOf(2000, 1, 1), IntegerOf<vireo_uint32>(SQL_INTEGER, 3000000000u),
          "22007 InvalidDateValue(-8211723-12-24)" },
        { "SELECT DATE '2000-01-01' + CAST(18446744073709551615 AS BIGINT UNSIGNED)", DATE, ADD, DateOf(2000, 1, 1),
          IntegerOf<vireo_uint64>(SQL_BIGINT, std::numeric_limits<vireo_uint64>::max()),
          "22007 InvalidDateValue(2000-01-01)" },
        { "SELECT DATE '2000-01-01' - CAST(18446744073709551615 AS BIGINT UNSIGNED)", DATE, SUB, DateOf(2000, 1, 1),
          IntegerOf<vireo_uint64>(SQL_BIGINT, std::numeric_limits<vireo_uint64>::max()),
          "22007 InvalidDateValue(-25252734927764556-06-07)" },
        { "SELECT d + 1 FROM T (NULL d)", DATE, ADD, NullOf(SQL_TYPE_DATE), IntegerOf<vireo_int32>(SQL_INTEGER, 1),
          "NULL" },
        { "SELECT DATE '9999-12-31' + CAST(NULL AS INTEGER)", DATE, ADD, DateOf(9999, 12, 31), NullOf(SQL_INTEGER),
          "NULL" },
        { "SELECT TIMESTAMP '9999-12-31 00:00:00' - CAST(NULL AS BIGINT UNSIGNED)", TS, SUB,
          TimestampOf(9999, 12, 31), NullOf(SQL_BIGINT, true), "NULL" },
    });
}

// Whole days between the date parts, as a double; each side read as its
// own type (an over-read of a DATE holder as a TIMESTAMP shows under ASan).
TEST_F(ETArithmeticDateTimeTest, DifferencesCountWholeDaysBetweenTheDateParts)
{
    // The time of day is dropped before the subtraction: 2024-01-02 00:00:00 less 2024-01-01
    // 23:59:59 is 1 though one second lies between them, and 23:59:59 less 00:00:00 of the same
    // day is 0.
    const SEArithmeticExprType SUB = SE_ARITH_SUBTRACTION;
    const vireo_int16 DBL = SQL_DOUBLE;
    // The order of the operands sets the sign, 29 or -29 for February 2024. From -0001-12-31 to
    // 0001-01-01 is 1 day, as there is no year 0. SQL_FLOAT results are read as doubles like
    // SQL_DOUBLE ones.
    ExpectRows({
        { "SELECT DATE '2024-03-01' - DATE '2024-02-01'", DBL, SUB, DateOf(2024, 3, 1), DateOf(2024, 2, 1), "29" },
        { "SELECT DATE '2024-02-01' - DATE '2024-03-01'", DBL, SUB, DateOf(2024, 2, 1), DateOf(2024, 3, 1), "-29" },
        { "SELECT DATE '0001-01-01' - DATE '-0001-12-31'", SQL_FLOAT, SUB, DateOf(1, 1, 1), DateOf(-1, 12, 31), "1" },
        { "SELECT TIMESTAMP '2024-01-02 00:00:00' - TIMESTAMP '2024-01-01 23:59:59'", DBL, SUB,
          TimestampOf(2024, 1, 2), TimestampOf(2024, 1, 1, 23, 59, 59), "1" },
        { "SELECT TIMESTAMP '2024-01-01 23:59:59' - TIMESTAMP '2024-01-01 00:00:00'", DBL, SUB,
          TimestampOf(2024, 1, 1, 23, 59, 59), TimestampOf(2024, 1, 1), "0" },
        { "SELECT TIMESTAMP '2024-01-02 00:00:01' - DATE '2024-01-01'", DBL, SUB, TimestampOf(2024, 1, 2, 0, 0, 1),
          DateOf(2024, 1, 1), "1" },
        { "SELECT DATE '2024-01-01' - TIMESTAMP '2024-01-02 23:59:59'", DBL, SUB, DateOf(2024, 1, 1),
          TimestampOf(2024, 1, 2, 23, 59, 59), "-1" },
        { "SELECT DATE '2024-01-01' - CAST(NULL AS DATE)", DBL, SUB, DateOf(2024, 1, 1), NullOf(SQL_TYPE_DATE),
          "NULL" },
    });
}

// The month, the day and the time stay; the year alone changes sign, so the outcome may be a date
// that does not exist. With no year 0, year -2024 lies 2024 years before year 1, a place in the
// four-year cycle without a leap day, and -2024-02-29 is reported as invalid.
TEST_F(ETArithmeticDateTimeTest, NegationChangesTheYearsSign)
{
    // A negation has one operand and its own type as result, so DateTimeRow does not fit and the
    // rows need fewer fields.
    const struct
    {
        const char* m_sql;
        DateTimeOperand m_operand;
        std::string m_expected;
    } rows[] = {
        { "SELECT -DATE '2023-05-17'", DateOf(2023, 5, 17), "-2023-05-17" },
        { "SELECT -DATE '0001-01-01'", DateOf(1, 1, 1), "-0001-01-01" },
        { "SELECT -DATE '-0044-03-15'", DateOf(-44, 3, 15), "0044-03-15" },
        // Year -2024 is not a leap year.
        { "SELECT -DATE '2024-02-29'", DateOf(2024, 2, 29), "22007 InvalidDateValue(-2024-02-29)" },
        { "SELECT -TIMESTAMP '2023-05-17 10:20:30.5'", TimestampOf(2023, 5, 17, 10, 20, 30, 500000000),
          "-2023-05-17 10:20:30.5" },
        { "SELECT -TIMESTAMP '2024-02-29 10:00:00'", TimestampOf(2024, 2, 29, 10),
          "22007 InvalidTimestampValue(-2024-02-29 10:00:00)" },
        { "SELECT -d FROM T (NULL d)", NullOf(SQL_TYPE_DATE), "NULL" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        EXPECT_EQ(row.m_expected, Negate(row.m_operand));
    }
}

// The factory's date-time rules: the result's type decides first, then the
// operator, then the operands; refusals name the date-time's type first
// and come before any node holds an operand.
TEST_F(ETArithmeticDateTimeTest, TheFactoryChoosesOrRefusesByTheDateTimeRules)
{
    const SEArithmeticExprType ADD = SE_ARITH_ADDITION;
    const SEArithmeticExprType SUB = SE_ARITH_SUBTRACTION;
    const SEArithmeticExprType MUL = SE_ARITH_MULTIPLICATION;
    const SEArithmeticExprType DIV = SE_ARITH_DIVISION;
    const std::string DATE = TypeName(SQL_TYPE_DATE);
    const std::string TS = TypeName(SQL_TYPE_TIMESTAMP);
    const std::string TIME = TypeName(SQL_TYPE_TIME);
    const std::string INT = TypeName(SQL_INTEGER);
    const std::string VARCHAR = TypeName(SQL_VARCHAR);
    // 42000 comes from the factory and "refused " from Evaluate, so an outcome that starts with
    // this shows that no node was built.
    const std::string refused = "refused 42000 InvalidBinaryArithmeticOperandType(";
    // A lambda and not a constant, so that each row scripts a text operand of its own.
    const auto text = [] { return DateTimeOperand{ SQL_VARCHAR, TestETScriptedValue::Text("x") }; };
    // The operands' types decide, not their values: DATE refuses an interval of DAY TO SECOND even
    // where its hours, minutes and seconds are all 0. For additions the message may swap the
    // operands: 'x' + DATE and INTERVAL DAY + 'x' both name the right one first, whereas 'x' - 1
    // keeps its order. The same operands can build under one result type and not under another:
    // TIMESTAMP less DATE gives 1 as a DOUBLE and is refused as a TIMESTAMP.
    ExpectRows({
        { "SELECT 'x' + DATE '2000-01-01'", SQL_TYPE_DATE, ADD, text(), DateOf(2000, 1, 1),
          refused + DATE + "," + VARCHAR + ",addition)" },
        { "SELECT DATE '2000-01-01' + 'x'", SQL_TYPE_DATE, ADD, DateOf(2000, 1, 1), text(),
          refused + DATE + "," + VARCHAR + ",addition)" },
        { "SELECT INTERVAL '1' DAY + 'x' (TIMESTAMP result)", SQL_TYPE_TIMESTAMP, ADD,
          SingleFieldOf(SQL_INTERVAL_DAY, 1), text(),
          refused + VARCHAR + "," + TypeName(SQL_INTERVAL_DAY) + ",addition)" },
        { "SELECT DATE '2000-01-01' + INTERVAL '1' HOUR", SQL_TYPE_DATE, ADD, DateOf(2000, 1, 1),
          SingleFieldOf(SQL_INTERVAL_HOUR, 1), refused + DATE + "," + TypeName(SQL_INTERVAL_HOUR) + ",addition)" },
        { "SELECT DATE '2000-01-01' + INTERVAL '1 00:00:00' DAY TO SECOND", SQL_TYPE_DATE, ADD, DateOf(2000, 1, 1),
          DaySecondOf(1, 0, 0, 0, 0, 6), refused + DATE + "," + TypeName(SQL_INTERVAL_DAY_TO_SECOND) + ",addition)" },
        { "SELECT DATE '2000-01-01' - INTERVAL '1' SECOND", SQL_TYPE_DATE, SUB, DateOf(2000, 1, 1),
          SecondOf(1, 0, 6), refused + DATE + "," + TypeName(SQL_INTERVAL_SECOND) + ",subtraction)" },
        { "SELECT DATE '2000-01-02' - DATE '2000-01-01' (DATE result)", SQL_TYPE_DATE, SUB, DateOf(2000, 1, 2),
          DateOf(2000, 1, 1), refused + DATE + "," + DATE + ",subtraction)" },
        { "SELECT TIMESTAMP '2000-01-02 00:00:00' - DATE '2000-01-01' (TIMESTAMP result)", SQL_TYPE_TIMESTAMP, SUB,
          TimestampOf(2000, 1, 2), DateOf(2000, 1, 1), refused + TS + "," + DATE + ",subtraction)" },
        { "SELECT DATE '2000-01-01' - 'x'", SQL_TYPE_DATE, SUB, DateOf(2000, 1, 1), text(),
          refused + DATE + "," + VARCHAR + ",subtraction)" },
        { "SELECT 'x' - 1 (DATE result)", SQL_TYPE_DATE, SUB, text(), IntegerOf<vireo_int32>(SQL_INTEGER, 1),
          refused + VARCHAR + "," + INT + ",subtraction)" },
        { "SELECT DATE '2000-01-01' * 2", SQL_TYPE_DATE, MUL, DateOf(2000, 1, 1),
          IntegerOf<vireo_int32>(SQL_INTEGER, 2), refused + DATE + "," + INT + ",multiplication)" },
        { "SELECT TIMESTAMP '2000-01-01 00:00:00' / 2", SQL_TYPE_TIMESTAMP, DIV, TimestampOf(2000, 1, 1),
          IntegerOf<vireo_int32>(SQL_INTEGER, 2), refused + TS + "," + INT + ",division)" },
        { "SELECT 2 * 3 (DATE result)", SQL_TYPE_DATE, MUL, IntegerOf<vireo_int32>(SQL_INTEGER, 2),
          IntegerOf<vireo_int32>(SQL_INTEGER, 3), refused + INT + "," + INT + ",multiplication)" },
        { "SELECT 2 + 3 (DATE result)", SQL_TYPE_DATE, ADD, IntegerOf<vireo_int32>(SQL_INTEGER, 2),
          IntegerOf<vireo_int32>(SQL_INTEGER, 3), refused + INT + "," + INT + ",addition)" },
        // Under a result of another type the left operand's arm decides,
        // and a node that would write a date into a double is refused.
        { "SELECT DATE '2000-01-01' + 1 (DOUBLE result)", SQL_DOUBLE, ADD, DateOf(2000, 1, 1),
          IntegerOf<vireo_int32>(SQL_INTEGER, 1), refused + DATE + "," + INT + ",addition)" },
        { "SELECT DATE '2000-01-01' * 2 (DOUBLE result)", SQL_DOUBLE, MUL, DateOf(2000, 1, 1),
          IntegerOf<vireo_int32>(SQL_INTEGER, 2), refused + DATE + "," + INT + ",multiplication)" },
        { "SELECT TIME '10:00:00' + INTERVAL '1' DAY", SQL_TYPE_TIME, ADD, TimeOf(10, 0, 0),
          SingleFieldOf(SQL_INTERVAL_DAY, 1), refused + TIME + "," + TypeName(SQL_INTERVAL_DAY) + ",addition)" },
        { "SELECT TIME '10:00:00' - 1", SQL_TYPE_TIME, SUB, TimeOf(10, 0, 0), IntegerOf<vireo_int32>(SQL_INTEGER, 1),
          refused + TIME + "," + INT + ",subtraction)" },
        { "SELECT TIME '10:00:00' * INTERVAL '1' HOUR", SQL_TYPE_TIME, MUL, TimeOf(10, 0, 0),
          SingleFieldOf(SQL_INTERVAL_HOUR, 1),
          refused + TIME + "," + TypeName(SQL_INTERVAL_HOUR) + ",multiplication)" },
        { "SELECT TIME '10:00:00' + INTERVAL '1' HOUR (DOUBLE result)", SQL_DOUBLE, ADD, TimeOf(10, 0, 0),
          SingleFieldOf(SQL_INTERVAL_HOUR, 1), refused + TIME + "," + TypeName(SQL_INTERVAL_HOUR) + ",addition)" },
        // What builds.
        { "SELECT TIMESTAMP '2000-01-01 00:00:00' + INTERVAL '1 02:03:04.5' DAY TO SECOND", SQL_TYPE_TIMESTAMP, ADD,
          TimestampOf(2000, 1, 1), DaySecondOf(1, 2, 3, 4, 5, 1), "2000-01-02 02:03:04.5" },
        { "SELECT INTERVAL '1' MONTH + TIMESTAMP '2000-01-31 10:00:00'", SQL_TYPE_TIMESTAMP, ADD,
          SingleFieldOf(SQL_INTERVAL_MONTH, 1), TimestampOf(2000, 1, 31, 10), "2000-02-29 10:00:00" },
        { "SELECT TIMESTAMP '2000-01-02 00:00:00' - DATE '2000-01-01'", SQL_DOUBLE, SUB, TimestampOf(2000, 1, 2),
          DateOf(2000, 1, 1), "1" },
        { "SELECT DATE '2000-01-01' - TIMESTAMP '2000-01-02 00:00:00'", SQL_DOUBLE, SUB, DateOf(2000, 1, 1),
          TimestampOf(2000, 1, 2), "-1" },
        { "SELECT TIME '10:00:00' - INTERVAL '1:30.5' MINUTE TO SECOND", SQL_TYPE_TIME, SUB, TimeOf(10, 0, 0),
          MinuteSecondOf(1, 30, 5, 1), "09:58:29.5" },
    });

    // TIME has no negation; DATE and TIMESTAMP negate (their rows above).
    const std::string timeText =
        SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(SQL_TYPE_TIME).GetAsUTF8();
    // This message takes the type's text from SqlDataTypeUtilities, not from the metadata as
    // TypeName does, so the two sources must not be mixed up here.
    EXPECT_EQ("refused 42000 InvalidArithmeticOperandType(" + timeText + ",negation)", Negate(TimeOf(10, 0, 0)));
}

// The date-time is always the node's left operand: written second, it is
// swapped in, with its own metadata.
TEST_F(ETArithmeticDateTimeTest, ADateTimeWrittenSecondBecomesTheLeftOperand)
{
    // date serves both as the result's type and as the metadata of the second operand.
    AutoPtr<SqlTypeMetadata> date = Type(SQL_TYPE_DATE);
    AutoPtr<SqlTypeMetadata> day = Type(SQL_INTERVAL_DAY);
    const DateTimeOperand interval = SingleFieldOf(SQL_INTERVAL_DAY, 1);
    const DateTimeOperand value = DateOf(2000, 2, 28);
    // The arguments follow the written order, INTERVAL '1' DAY + DATE '2000-02-28', so the swap
    // has to happen behind this call.
    AutoPtr<ETValueExpr> node = Binary(SE_ARITH_ADDITION, *date, *day, interval.m_value, *date, value.m_value);
    // Compared by address: the node must hold these very operands, with the date as child 0.
    EXPECT_EQ(value.m_value.Get(), node->GetChild(0));
    EXPECT_EQ(interval.m_value.Get(), node->GetChild(1));
    // A right date also shows that the metadata moved along with the operands: otherwise the
    // date's bytes would be read as an interval.
    EXPECT_EQ("2000-02-29", Retrieve(*node, *date));
}

// Nodes built directly meet the functor's own checks: the date-time on the
// left, an interval precision of 0 to 9 read unsigned, even for YEAR.
TEST_F(ETArithmeticDateTimeTest, TheIntervalFunctorChecksItsOperandsAtConstruction)
{
    AutoPtr<SqlTypeMetadata> timestamp = Type(SQL_TYPE_TIMESTAMP);
    AutoPtr<SqlTypeMetadata> year = Type(SQL_INTERVAL_YEAR);
    // The operand that each builder returns is a temporary, so after these two lines left and
    // right hold the sole references. The counts of 1 below rest on that.
    SharedPtr<TestETScriptedValue> left = DateOf(2000, 1, 1).m_value;
    SharedPtr<TestETScriptedValue> right = SingleFieldOf(SQL_INTERVAL_YEAR, 1).m_value;
    // The interval stands on the left here, which the factory would have swapped for an addition.
    ExpectInvalidArgumentAt(
        [&] {
            ETBinaryArithmeticExprT<ETIntervalFunctorAddTimestampAndIntervalYear> node(
                SE_ARITH_ADDITION, *year, AsValue(right), *timestamp, AsValue(left));
        },
        OPER_INTERVAL_SITE);
    // The constructor threw, so no node destructor ran; the counts show that the parts already
    // built gave their references back.
    EXPECT_EQ(1u, left->RefCount());
    EXPECT_EQ(1u, right->RefCount());

    // Interval metadata refuses such precisions itself: another type's
    // metadata reports them here.
    for (const vireo_int16 precision : { 10, -1 })
    {
        // Read unsigned, -1 is far above 9, so the one upper bound catches both values.
        SCOPED_TRACE(precision);
        AutoPtr<SqlTypeMetadata> imprecise = Type(SQL_DOUBLE);
        imprecise->SetPrecision(precision);
        // The check runs although a YEAR interval has no fraction to convert, and the error names
        // the converting function as its parameter.
        ExpectRaisedAt<SEInvalidOperationException>(
            [&] {
                ETBinaryArithmeticExprT<ETIntervalFunctorAddTimestampAndIntervalYear> node(
                    SE_ARITH_ADDITION, *timestamp, AsValue(left), *imprecise, AsValue(right));
            },
            "InvalidOperation", { "ConvertIntervalFractionalSecondsToNanoSeconds" }, OPER_INTERVAL_SITE);
        EXPECT_EQ(1u, left->RefCount());
    }

    // The buffers are asserted first, the left one before the right one.
    AutoPtr<SqlTypeMetadata> attached(m_engine.GetConnectionTypeFactory().CreateNewSqlTypeMetadata(
        SQL_VARCHAR, false, ZUZ_BUFFER_ATTACHED));
    // Each pair leaves at least one side without a buffer. In the second both lack one and the
    // left is named, which fixes the order of the two assertions; the third needs a proper left
    // side to reach the right one.
    const struct
    {
        const SqlTypeMetadata* m_left;
        const SqlTypeMetadata* m_right;
        const char* m_condition;
    } storeless[] = { { attached.Get(), year.Get(), "m_leftBuffer" },
                      { attached.Get(), attached.Get(), "m_leftBuffer" },
                      { timestamp.Get(), attached.Get(), "m_rightBuffer" } };
    for (const auto& c : storeless)
    {
        SCOPED_TRACE(c.m_condition);
        // The assertion has to come before the checks on types, since attached is a VARCHAR and
        // fits neither side.
        ExpectAssertion(
            [&] {
                ETBinaryArithmeticExprT<ETIntervalFunctorSubtractTimestampAndIntervalYear> node(
                    SE_ARITH_SUBTRACTION, *c.m_left, AsValue(left), *c.m_right, AsValue(right));
            },
            c.m_condition);
        EXPECT_EQ(1u, left->RefCount());
        EXPECT_EQ(1u, right->RefCount());
    }

    // 9 is the highest precision allowed, and it leaves a YEAR interval as it is: 2000-02-29 and 1
    // year still clamp to 2001-02-28.
    AutoPtr<SqlTypeMetadata> precise = Type(SQL_INTERVAL_YEAR);
    precise->SetPrecision(9);
    ETBinaryArithmeticExprT<ETIntervalFunctorAddTimestampAndIntervalYear> node(
        SE_ARITH_ADDITION, *timestamp, AsValue(TimestampOf(2000, 2, 29).m_value), *precise, AsValue(right));
    EXPECT_EQ("2001-02-28 00:00:00", Retrieve(node, *timestamp));
}

// The family's virtual entry computes what the node's direct call does.
TEST_F(ETArithmeticDateTimeTest, ExecuteThroughTheBaseMovesAsTheNodeDoes)
{
    AutoPtr<SqlTypeMetadata> time = Type(SQL_TYPE_TIME);
    AutoPtr<SqlTypeMetadata> second = Type(SQL_INTERVAL_SECOND);
    // Set before the functor is built, as its constructor checks the precision. With 1, the
    // fraction of 5 below means 0.5 s.
    second->SetPrecision(1);
    // No node fills the operands here: the test writes the two holders itself, before Execute
    // reads them.
    DataRequest left(*time, true);
    DataRequest right(*second, true);
    *static_cast<ZUZTime*>(left.GetSqlData()->GetBuffer()) = ZUZTime(10, 0, 0, 0);
    ZUZSecondInterval& interval = *static_cast<ZUZSecondInterval*>(right.GetSqlData()->GetBuffer());
    // Zero whole seconds leave the fraction alone to move the time.
    interval.m_second = 0;
    interval.m_fraction = 5;
    interval.m_isNegative = false;
    // The functor works on the two holders passed here, which are declared earlier and so outlive
    // it.
    ETIntervalFunctorSubtractTimeAndIntervalSecond functor(left, right);
    DataRequest output = ResultRequest(*time);
    static_cast<ETOperIntervalFunctorBase&>(functor).Execute(output);
    // 10:00:00 less 0.5 s borrows through the minute and the hour.
    EXPECT_EQ("09:59:59.5", DateTimeResultText(*output.GetSqlData()));
    // The left holder keeps its value: the result goes to the output alone.
    EXPECT_EQ("10:00:00", DateTimeResultText(*left.GetSqlData()));
}
