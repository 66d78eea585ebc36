/*
 * Runs SQL interval sums, differences, negations and products through expression nodes and
 * compares each row's outcome, written as one text, with an expected text. A table row pairs a SQL
 * label with a lambda; the lambda calls a fixture helper that makes the metadata, picks the
 * functor for the interval class, and runs one node built directly and one from the factory, whose
 * texts must agree. Other tests build nodes by hand to look at the caller's buffer, its NULL flag
 * and the functors' assertions. With 128-bit integers available, a last test compares seeded
 * random operands with a reference that counts in smallest units.
 */
#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticIntervalTestSupport.h"
#include "SQLEngine/Executor/ETree/ETArithmeticTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticIntervalNodes.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::TestETScriptedValue;

namespace
{
    // Prefix of the header paths that the assertion test expects; a header name is appended to it,
    // so it must follow the functor headers if they move.
    const char* const IV_FUNCTOR_DIR = "ETree/Value/ArithmeticAlgorithms/";

    // Helpers that turn C++ operand values into one evaluated row and its text. The template
    // arguments fix the functor and the value classes, while the metadata passed beside them fix
    // the SQL type, so a caller has to give a type code that fits the interval class.
    class ETArithmeticIntervalTest : public ETArithmeticFixture
    {
    protected:
        // An interval type of the harness's factory: leading precision, then
        // fractional-seconds precision (second-bearing types only).
        AutoPtr<SqlTypeMetadata> IntervalType(vireo_int16 in_sqlType, vireo_int32 in_leading,
                                              vireo_int16 in_fraction = 0)
        {
            AutoPtr<SqlTypeMetadata> type = Type(in_sqlType);
            type->SetIntervalPrecision(in_leading);
            type->SetPrecision(in_fraction);
            return type;
        }

        // The metadata of a number operand of type N.
        template <typename N>
        AutoPtr<SqlTypeMetadata> NumberType(const N& in_value)
        {
            // The choice is made at compile time, so GetScale is needed from the exact numeric
            // alone and the other operand types need no such method.
            if constexpr (std::is_same<N, ZUZExactNumericType>::value)
            {
                // The scale is read from the operand itself, so the type describes the very number
                // that the row carries; the precision stays at 38 whatever the value.
                return Exact(SQL_NUMERIC, 38, static_cast<vireo_int16>(in_value.GetScale()));
            }
            else if constexpr (std::is_same<N, float>::value)
            {
                return Type(SQL_REAL);
            }
            else if constexpr (std::is_same<N, double>::value)
            {
                return Type(SQL_DOUBLE);
            }
            else
            {
                // The width picks the SQL integer type and the signedness goes in as the second
                // argument below. An unsigned char, which the rows labelled BIT use, therefore
                // gets an unsigned SQL_TINYINT, and a long long gets a signed SQL_BIGINT.
                const vireo_int16 sqlType = (1 == sizeof(N))   ? SQL_TINYINT
                                            : (2 == sizeof(N)) ? SQL_SMALLINT
                                            : (4 == sizeof(N)) ? SQL_INTEGER
                                                               : SQL_BIGINT;
                return Type(sqlType, std::is_unsigned<N>::value);
            }
        }

        // One row of "L op R" over the functor F, the node built directly
        // over the two metadata; the output is of in_result. Every written
        // value is checked for a negative zero.
        template <typename F, typename I, typename R>
        std::string BinaryRow(SEArithmeticExprType in_op, const SqlTypeMetadata& in_result,
                              const SqlTypeMetadata& in_leftType, const I& in_left, const SqlTypeMetadata& in_rightType,
                              const R& in_right)
        {
            // This node fixes the functor F by hand, which proves the functor itself. Scripted
            // operands are created anew for each of the two nodes, so the second run does not
            // depend on what the first one read.
            AutoPtr<ETValueExpr> node(new ETBinaryArithmeticExprT<F>(
                in_op, in_leftType, AsValue(TestETScriptedValue::Of(in_left)), in_rightType,
                AsValue(TestETScriptedValue::Of(in_right))));
            // Each node writes to an output request of its own; with a shared one, a factory node
            // that wrote nothing could still show the first node's value.
            DataRequest output = ResultRequest(in_result);
            const std::string text = IvRowText<typename IvResultOf<F>::Type>(*node, output);
            // The factory builds the same node from the same types.
            AutoPtr<ETValueExpr> built = Binary(in_op, in_result, in_leftType, TestETScriptedValue::Of(in_left),
                                                in_rightType, TestETScriptedValue::Of(in_right));
            DataRequest builtOutput = ResultRequest(in_result);
            // A mismatch is recorded without ending the row: the text of the direct node still
            // goes back, and the caller compares it with the expected one.
            EXPECT_EQ(text, IvRowText<typename IvResultOf<F>::Type>(*built, builtOutput)) << "through the factory";
            return text;
        }

        // One row of interval times number. The operand and the result share the SQL type but not
        // the precisions: in_leading and in_outFraction shape the result type alone, and a
        // negative in_outFraction means the operand's own fractional precision.
        template <typename I, typename N>
        std::string Product(vireo_int16 in_sqlType, vireo_int16 in_fraction, const I& in_interval, const N& in_factor,
                            vireo_int32 in_leading = 9, vireo_int16 in_outFraction = -1)
        {
            // The operand's type has leading precision 9 whatever in_leading says, so a refusal
            // for leading digits can be traced to the result type.
            AutoPtr<SqlTypeMetadata> left = IntervalType(in_sqlType, 9, in_fraction);
            AutoPtr<SqlTypeMetadata> result =
                IntervalType(in_sqlType, in_leading, (in_outFraction < 0) ? in_fraction : in_outFraction);
            AutoPtr<SqlTypeMetadata> right = NumberType(in_factor);
            // Classes with a fraction go to the functor for seconds, the others to the plain one.
            // Being a compile-time choice, it instantiates one functor per interval class and
            // number type, and the choice has to agree with the factory's or the comparison in
            // BinaryRow fails.
            if constexpr (IvModel<I>::HAS_FRACTION)
            {
                return BinaryRow<ETMultiplyIntervalSecondFunctorT<I, I, N>>(SE_ARITH_MULTIPLICATION, *result, *left,
                                                                            in_interval, *right, in_factor);
            }
            else
            {
                return BinaryRow<ETMultiplyIntervalFunctorT<I, I, N>>(SE_ARITH_MULTIPLICATION, *result, *left,
                                                                      in_interval, *right, in_factor);
            }
        }

        // One row of interval plus or minus interval of the same class. A single type serves both
        // operands and the result, so in_leading narrows all three at once, and both fractions
        // count the same decimal unit.
        template <typename I>
        std::string Sum(SEArithmeticExprType in_op, vireo_int16 in_sqlType, vireo_int16 in_fraction, const I& in_left,
                        const I& in_right, vireo_int32 in_leading = 9)
        {
            AutoPtr<SqlTypeMetadata> type = IntervalType(in_sqlType, in_leading, in_fraction);
            // Classes with seconds have add and subtract functors of their own, as a carry out of
            // their fraction depends on the fractional precision; the others use the general ones.
            // Any in_op other than addition is taken as a subtraction.
            if constexpr (IvModel<I>::HAS_FRACTION)
            {
                if (SE_ARITH_ADDITION == in_op)
                {
                    return BinaryRow<ETAddIntervalSecondFunctorT<I, I, I>>(in_op, *type, *type, in_left, *type,
                                                                           in_right);
                }
                return BinaryRow<ETSubtractIntervalSecondFunctorT<I, I, I>>(in_op, *type, *type, in_left, *type,
                                                                            in_right);
            }
            else
            {
                if (SE_ARITH_ADDITION == in_op)
                {
                    return BinaryRow<ETAddFunctorT<I, I, I>>(in_op, *type, *type, in_left, *type, in_right);
                }
                return BinaryRow<ETSubtractFunctorT<I, I, I>>(in_op, *type, *type, in_left, *type, in_right);
            }
        }

        // One row of unary minus. It takes a scripted value and not an interval, so that a NULL
        // operand can pass through the same path. io_again receives the result for a caller that
        // wants to feed it back.
        template <typename I>
        std::string Negate(vireo_int16 in_sqlType, vireo_int16 in_fraction, const SharedPtr<TestETScriptedValue>& in_value,
                           I* io_again = nullptr)
        {
            AutoPtr<SqlTypeMetadata> type = IntervalType(in_sqlType, 9, in_fraction);
            AutoPtr<ETValueExpr> node(new ETUnaryArithmeticExprT<ETNegateFunctorT<I>>(*type, AsValue(in_value)));
            DataRequest output = ResultRequest(*type);
            const std::string text = IvRowText<I>(*node, output);
            // With a NULL result io_again keeps what it held, since the buffer then has no result
            // to copy.
            if ((nullptr != io_again) && !output.GetSqlData()->IsNull())
            {
                *io_again = ValueOf<I>(output);
            }
            // The same in_value also feeds the factory's node, so a scripted value has to give its
            // row to two readers, unlike in BinaryRow, where each node has its own operands.
            AutoPtr<ETValueExpr> built = Negation(*type, in_value);
            DataRequest builtOutput = ResultRequest(*type);
            EXPECT_EQ(text, IvRowText<I>(*built, builtOutput)) << "through the factory";
            return text;
        }
    };

    // One line of a test table. Only m_row is run; m_sql labels a failure and is not parsed, so a
    // change to the operands has to be made in both by hand. The expected text starts with "= "
    // for a value, is NULL, or starts with the SQLSTATE and the error key; "holding" and a value
    // follow when the output was written before the error.
    struct IvCase
    {
        const char* m_sql;
        std::function<std::string()> m_row;
        const char* m_expected;
    };

    // Runs the rows in table order. The lambdas capture the fixture and the test's locals by
    // reference, so they must be called while the test body is still active, which a call from
    // inside it ensures.
    void RunIvCases(const std::vector<IvCase>& in_cases)
    {
        for (const IvCase& row : in_cases)
        {
            SCOPED_TRACE(row.m_sql);
            // A non-fatal check, so one wrong row does not hide the rows after it; the trace above
            // names the row that failed.
            EXPECT_EQ(row.m_expected, row.m_row());
        }
    }

    // The rows build values from the leading field down to the smallest, then the fraction where
    // the class has one, then the negative flag. The sign is a flag over the whole value and not
    // part of the leading field, which is how minus three months can be written as YM(0, 3, true)
    // and printed as -0-03.
    typedef ZUZYearMonthInterval YM;
    typedef ZUZDayHourInterval DH;
    typedef ZUZDayMinuteInterval DMi;
    typedef ZUZHourMinuteInterval HM;
    // Holds a bare count with no unit of its own: the same SF(5, false) serves as days, months,
    // minutes or hours, according to the SQL type code passed with it.
    typedef ZUZSingleFieldInterval SF;
    // The fraction is a count of decimal units whose size is set by the type's fractional
    // precision and not by the value. S(5, 3, false) is 5.3 at precision 1 but 5.003 at precision
    // 3, so a value means nothing without the precision given beside it.
    typedef ZUZSecondInterval S;
    typedef ZUZMinuteSecondInterval MS;
    typedef ZUZHourSecondInterval HS;
    typedef ZUZDaySecondInterval DS;

    // The largest leading field that the rows below accept; one more, 1000000000, is refused by
    // every class that the limit test adds up.
    const vireo_uint32 IV_TOP = 999999999u;
}

// Sums and differences over the nine classes: carries, borrows, the larger
// total taking the sign, equal totals giving a zero that is not negative,
// fractions at precisions 1, 3 and 6, and sums beyond the result type's
// leading precision returned as they are.
TEST_F(ETArithmeticIntervalTest, SumsAndDifferencesCarryBorrowAndTakeTheLargerSign)
{
    const SEArithmeticExprType ADD = SE_ARITH_ADDITION;
    const SEArithmeticExprType SUB = SE_ARITH_SUBTRACTION;
    // Rows can be checked in the smallest unit. 1-7 plus 0-6 is 19 + 6 = 25 months, or 2-01.
    // -2:00:00.5 plus 1:00:00.7 is -72005 + 36007 = -35998 tenths of a second, or -0:59:59.8. The
    // printed fraction has as many digits as the precision, hence 0.0 for a zero at precision 1,
    // and there is no point at precision 0.
    RunIvCases({
        { "SELECT INTERVAL '1-7' YEAR TO MONTH + INTERVAL '0-6' YEAR TO MONTH",
          [&] { return Sum(ADD, SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(1, 7, false), YM(0, 6, false)); }, "= 2-01" },
        { "SELECT INTERVAL '1-2' YEAR TO MONTH + INTERVAL '-1-5' YEAR TO MONTH",
          [&] { return Sum(ADD, SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(1, 2, false), YM(1, 5, true)); }, "= -0-03" },
        { "SELECT ym - ym FROM T",
          [&] { return Sum(SUB, SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(1, 2, false), YM(1, 2, false)); }, "= 0-00" },
        { "SELECT INTERVAL '-1-2' YEAR TO MONTH - INTERVAL '-1-2' YEAR TO MONTH",
          [&] { return Sum(SUB, SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(1, 2, true), YM(1, 2, true)); }, "= 0-00" },
        { "SELECT INTERVAL '1 20' DAY TO HOUR + INTERVAL '0 5' DAY TO HOUR",
          [&] { return Sum(ADD, SQL_INTERVAL_DAY_TO_HOUR, 0, DH(1, 20, false), DH(0, 5, false)); }, "= 2 01" },
        { "SELECT INTERVAL '1 00:00' DAY TO MINUTE - INTERVAL '0 00:01' DAY TO MINUTE",
          [&] { return Sum(SUB, SQL_INTERVAL_DAY_TO_MINUTE, 0, DMi(1, 0, 0, false), DMi(0, 0, 1, false)); },
          "= 0 23:59" },
        { "SELECT INTERVAL '-1:30' HOUR TO MINUTE + INTERVAL '2:00' HOUR TO MINUTE",
          [&] { return Sum(ADD, SQL_INTERVAL_HOUR_TO_MINUTE, 0, HM(1, 30, true), HM(2, 0, false)); }, "= 0:30" },
        { "SELECT INTERVAL '5' DAY - INTERVAL '7' DAY",
          [&] { return Sum(SUB, SQL_INTERVAL_DAY, 0, SF(5, false), SF(7, false)); }, "= -2" },
        // Only the class limit holds a sum: DAY(2) 99 + 1 is 100.
        { "SELECT CAST(INTERVAL '99' DAY AS INTERVAL DAY(2)) + INTERVAL '1' DAY",
          [&] { return Sum(ADD, SQL_INTERVAL_DAY, 0, SF(99, false), SF(1, false), 2); }, "= 100" },
        { "SELECT INTERVAL '0:59.750' MINUTE TO SECOND(3) + INTERVAL '0:00.500' MINUTE TO SECOND(3)",
          [&] { return Sum(ADD, SQL_INTERVAL_MINUTE_TO_SECOND, 3, MS(0, 59, 750, false), MS(0, 0, 500, false)); },
          "= 1:00.250" },
        { "SELECT INTERVAL '1 00:00:00.000000' DAY TO SECOND(6) - INTERVAL '0 00:00:00.000001' DAY TO SECOND(6)",
          [&] { return Sum(SUB, SQL_INTERVAL_DAY_TO_SECOND, 6, DS(1, 0, 0, 0, 0, false), DS(0, 0, 0, 0, 1, false)); },
          "= 0 23:59:59.999999" },
        { "SELECT INTERVAL '5.3' SECOND(2,1) - INTERVAL '5.7' SECOND(2,1)",
          [&] { return Sum(SUB, SQL_INTERVAL_SECOND, 1, S(5, 3, false), S(5, 7, false)); }, "= -0.4" },
        { "SELECT INTERVAL '5.7' SECOND(2,1) - INTERVAL '5.7' SECOND(2,1)",
          [&] { return Sum(SUB, SQL_INTERVAL_SECOND, 1, S(5, 7, false), S(5, 7, false)); }, "= 0.0" },
        { "SELECT INTERVAL '-2:00:00.5' HOUR TO SECOND(1) + INTERVAL '1:00:00.7' HOUR TO SECOND(1)",
          [&] { return Sum(ADD, SQL_INTERVAL_HOUR_TO_SECOND, 1, HS(2, 0, 0, 5, true), HS(1, 0, 0, 7, false)); },
          "= -0:59:59.8" },
        { "SELECT INTERVAL '50000 00:00:00' DAY(5) TO SECOND(6) + INTERVAL '0 00:00:00' DAY TO SECOND(6)",
          [&] { return Sum(ADD, SQL_INTERVAL_DAY_TO_SECOND, 6, DS(50000, 0, 0, 0, 0, false), DS()); },
          "= 50000 00:00:00.000000" },
    });
}

// A leading field beyond 999999999 is refused with the class's own key and
// the result's text, and the caller's buffer keeps what it held.
TEST_F(ETArithmeticIntervalTest, ASumBeyondTheClassLimitRaisesTheClassKeyAndWritesNothing)
{
    const SEArithmeticExprType ADD = SE_ARITH_ADDITION;
    const SEArithmeticExprType SUB = SE_ARITH_SUBTRACTION;
    // Each row starts one smallest unit below the limit, so that a carry has to run through every
    // lower field: 23:59 plus one minute clears minutes and hours and makes the day 1000000000.
    // The expected texts have no "holding" part, which is how a row shows that its output was not
    // written.
    RunIvCases({
        { "SELECT INTERVAL '999999999' DAY(9) + INTERVAL '1' DAY",
          [&] { return Sum(ADD, SQL_INTERVAL_DAY, 0, SF(IV_TOP, false), SF(1, false)); },
          "22007 InvalidSingleFieldIntervalValue(1000000000)" },
        { "SELECT INTERVAL '999999999' DAY(9) - INTERVAL '-1' DAY",
          [&] { return Sum(SUB, SQL_INTERVAL_DAY, 0, SF(IV_TOP, false), SF(1, true)); },
          "22007 InvalidSingleFieldIntervalValue(1000000000)" },
        { "SELECT INTERVAL '-999999999-11' YEAR(9) TO MONTH - INTERVAL '0-1' YEAR TO MONTH",
          [&] { return Sum(SUB, SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(IV_TOP, 11, true), YM(0, 1, false)); },
          "22007 InvalidYearMonthIntervalValue(-1000000000-00)" },
        { "SELECT INTERVAL '999999999 23' DAY(9) TO HOUR + INTERVAL '0 1' DAY TO HOUR",
          [&] { return Sum(ADD, SQL_INTERVAL_DAY_TO_HOUR, 0, DH(IV_TOP, 23, false), DH(0, 1, false)); },
          "22007 InvalidDayHourIntervalValue(1000000000 00)" },
        { "SELECT INTERVAL '999999999 23:59' DAY(9) TO MINUTE + INTERVAL '0 00:01' DAY TO MINUTE",
          [&] { return Sum(ADD, SQL_INTERVAL_DAY_TO_MINUTE, 0, DMi(IV_TOP, 23, 59, false), DMi(0, 0, 1, false)); },
          "22007 InvalidDayMinuteIntervalValue(1000000000 00:00)" },
        { "SELECT INTERVAL '999999999:59' HOUR(9) TO MINUTE + INTERVAL '0:01' HOUR TO MINUTE",
          [&] { return Sum(ADD, SQL_INTERVAL_HOUR_TO_MINUTE, 0, HM(IV_TOP, 59, false), HM(0, 1, false)); },
          "22007 InvalidHourMinuteIntervalValue(1000000000:00)" },
        { "SELECT INTERVAL '999999999.9' SECOND(9,1) + INTERVAL '0.1' SECOND(9,1)",
          [&] { return Sum(ADD, SQL_INTERVAL_SECOND, 1, S(IV_TOP, 9, false), S(0, 1, false)); },
          "22007 InvalidSecondIntervalValue(1000000000)" },
        { "SELECT INTERVAL '999999999:59' MINUTE(9) TO SECOND(0) + INTERVAL '0:01' MINUTE TO SECOND(0)",
          [&] { return Sum(ADD, SQL_INTERVAL_MINUTE_TO_SECOND, 0, MS(IV_TOP, 59, 0, false), MS(0, 1, 0, false)); },
          "22007 InvalidMinuteSecondIntervalValue(1000000000:00)" },
        { "SELECT INTERVAL '999999999:59:59' HOUR(9) TO SECOND(0) + INTERVAL '0:00:01' HOUR TO SECOND(0)",
          [&] { return Sum(ADD, SQL_INTERVAL_HOUR_TO_SECOND, 0, HS(IV_TOP, 59, 59, 0, false), HS(0, 0, 1, 0, false)); },
          "22007 InvalidHourSecondIntervalValue(1000000000:00:00)" },
        { "SELECT INTERVAL '-999999999 23:59:59' DAY(9) TO SECOND(0) - INTERVAL '0 00:00:01' DAY TO SECOND(0)",
          [&] {
              // Subtracting a positive from a negative adds the magnitudes: 23:59:59 plus one
              // second clears the time fields and carries into the days, giving -1000000000
              // 00:00:00. The refused text keeps the sign.
              return Sum(SUB, SQL_INTERVAL_DAY_TO_SECOND, 0, DS(IV_TOP, 23, 59, 59, 0, true), DS(0, 0, 0, 1, 0, false));
          },
          "22007 InvalidDaySecondIntervalValue(-1000000000 00:00:00)" },
    });
}

// NULL on either side gives NULL without running the functor: the caller's
// buffer keeps its previous value.
TEST_F(ETArithmeticIntervalTest, ANullOperandGivesNullAndLeavesTheCallersBuffer)
{
    AutoPtr<SqlTypeMetadata> type = IntervalType(SQL_INTERVAL_MINUTE_TO_SECOND, 9, 3);
    // Differs from the operand, from the NULL side and from a default value in each field and in
    // the sign, so a buffer that was written or cleared cannot pass for an untouched one.
    const MS before(7, 7, 7, true);
    // Side 0 puts the NULL on the left of an addition, side 1 on the right of a subtraction, so
    // two short rows cover both positions and both functors for seconds.
    for (int side = 0; side < 2; ++side)
    {
        SCOPED_TRACE((0 == side) ? "SELECT NULL + ms FROM T" : "SELECT ms - NULL FROM T");
        SharedPtr<TestETScriptedValue> value = TestETScriptedValue::Of(MS(1, 2, 3, false));
        SharedPtr<TestETScriptedValue> null = TestETScriptedValue::Null();
        // Declared through the base class because the two branches create nodes of different
        // template instances.
        AutoPtr<ETValueExpr> node;
        if (0 == side)
        {
            node.Reset(new ETBinaryArithmeticExprT<ETAddIntervalSecondFunctorT<MS, MS, MS>>(
                SE_ARITH_ADDITION, *type, AsValue(null), *type, AsValue(value)));
        }
        else
        {
            node.Reset(new ETBinaryArithmeticExprT<ETSubtractIntervalSecondFunctorT<MS, MS, MS>>(
                SE_ARITH_SUBTRACTION, *type, AsValue(value), *type, AsValue(null)));
        }
        // The request is filled by hand before the row runs. The metadata has to be of the class
        // named in the cast below, as the buffer is written as that class.
        DataRequest output = ResultRequest(*type);
        *static_cast<MS*>(output.GetSqlData()->GetBuffer()) = before;
        EXPECT_EQ("NULL", IvRowText<MS>(*node, output));
        // Reads the buffer although the output is now NULL: the flag is what tells the caller
        // about NULL, and the bytes under it must still be the earlier ones.
        EXPECT_TRUE(before == ValueOf<MS>(output));
    }
    // The same check for a class without seconds, which goes through the general add functor. Here
    // the NULL is on the right.
    AutoPtr<SqlTypeMetadata> ym = IntervalType(SQL_INTERVAL_YEAR_TO_MONTH, 2);
    AutoPtr<ETValueExpr> node(new ETBinaryArithmeticExprT<ETAddFunctorT<YM, YM, YM>>(
        SE_ARITH_ADDITION, *ym, AsValue(TestETScriptedValue::Of(YM(1, 2, false))), *ym,
        AsValue(TestETScriptedValue::Null())));
    DataRequest output = ResultRequest(*ym);
    *static_cast<YM*>(output.GetSqlData()->GetBuffer()) = YM(3, 4, true);
    EXPECT_EQ("NULL", IvRowText<YM>(*node, output));
    EXPECT_TRUE(YM(3, 4, true) == ValueOf<YM>(output));
}

// Unary minus: a non-zero value flips its flag, a zero stays non-negative
// (the value class alone would make it negative), twice gives the operand
// back, and NULL gives NULL.
TEST_F(ETArithmeticIntervalTest, NegationFlipsNonZeroValuesOnlyAndNullStaysNull)
{
    // The zero operands are default-constructed values. The row for 0.001 matters as the opposite
    // case: its whole seconds are 0 and just the fraction is not, so a zero test that looked at
    // the whole fields alone would lose the minus sign.
    RunIvCases({
        { "SELECT -ym FROM T",
          [&] { return Negate<YM>(SQL_INTERVAL_YEAR_TO_MONTH, 0, TestETScriptedValue::Of(YM(1, 2, false))); },
          "= -1-02" },
        { "SELECT -INTERVAL '0-0' YEAR TO MONTH",
          [&] { return Negate<YM>(SQL_INTERVAL_YEAR_TO_MONTH, 0, TestETScriptedValue::Of(YM())); }, "= 0-00" },
        { "SELECT -INTERVAL '-3 4' DAY TO HOUR",
          [&] { return Negate<DH>(SQL_INTERVAL_DAY_TO_HOUR, 0, TestETScriptedValue::Of(DH(3, 4, true))); },
          "= 3 04" },
        { "SELECT -INTERVAL '0 00:00' DAY TO MINUTE",
          [&] { return Negate<DMi>(SQL_INTERVAL_DAY_TO_MINUTE, 0, TestETScriptedValue::Of(DMi())); }, "= 0 00:00" },
        { "SELECT -INTERVAL '0:00' HOUR TO MINUTE",
          [&] { return Negate<HM>(SQL_INTERVAL_HOUR_TO_MINUTE, 0, TestETScriptedValue::Of(HM())); }, "= 0:00" },
        { "SELECT -INTERVAL '0' MINUTE",
          [&] { return Negate<SF>(SQL_INTERVAL_MINUTE, 0, TestETScriptedValue::Of(SF())); }, "= 0" },
        { "SELECT -INTERVAL '0.000' SECOND(2,3)",
          [&] { return Negate<S>(SQL_INTERVAL_SECOND, 3, TestETScriptedValue::Of(S())); }, "= 0.000" },
        { "SELECT -INTERVAL '0.001' SECOND(2,3)",
          [&] { return Negate<S>(SQL_INTERVAL_SECOND, 3, TestETScriptedValue::Of(S(0, 1, false))); }, "= -0.001" },
        { "SELECT -INTERVAL '0:00.0' MINUTE TO SECOND(1)",
          [&] { return Negate<MS>(SQL_INTERVAL_MINUTE_TO_SECOND, 1, TestETScriptedValue::Of(MS())); }, "= 0:00.0" },
        { "SELECT -INTERVAL '0:00:00' HOUR TO SECOND(0)",
          [&] { return Negate<HS>(SQL_INTERVAL_HOUR_TO_SECOND, 0, TestETScriptedValue::Of(HS())); }, "= 0:00:00" },
        { "SELECT -INTERVAL '0 00:00:00' DAY TO SECOND(0)",
          [&] { return Negate<DS>(SQL_INTERVAL_DAY_TO_SECOND, 0, TestETScriptedValue::Of(DS())); },
          "= 0 00:00:00" },
        { "SELECT -CAST(NULL AS INTERVAL SECOND)",
          [&] { return Negate<S>(SQL_INTERVAL_SECOND, 6, TestETScriptedValue::Null()); }, "NULL" },
    });
    // Twice: the first result fed back gives the operand.
    const DS operand(2, 3, 4, 5, 600000, true);
    // Both start as a zero that is not negative. The flag check on the first result would
    // therefore also pass if nothing had been copied back, but the comparison at the end would
    // not, because a negated zero differs from the operand.
    DS once;
    DS twice;
    Negate<DS>(SQL_INTERVAL_DAY_TO_SECOND, 6, TestETScriptedValue::Of(operand), &once);
    EXPECT_FALSE(once.m_isNegative);
    // The first result becomes the operand of a new node. The returned texts are not used here;
    // the comparison with the factory's node inside Negate still takes place.
    Negate<DS>(SQL_INTERVAL_DAY_TO_SECOND, 6, TestETScriptedValue::Of(once), &twice);
    EXPECT_TRUE(operand == twice);
}

// Products of the classes without seconds: integers by their own sign and
// width, float widened exactly, exact numerics cut to the smallest unit,
// and the class's refusals.
TEST_F(ETArithmeticIntervalTest, ProductsOfClassesWithoutSeconds)
{
    // Eighteen months, chosen so that doubling gives 36 and the result must be carried into whole
    // years, 3-00, with no months left over.
    const YM oneSix(1, 6, false);
    // Products are counted in the smallest unit and cut toward zero: 1:30 times 1.5 is 90 * 1.5 =
    // 135 minutes, or 2:15, and one month times 2.5 is 2 months. If the cut leaves 0, the sign
    // goes too, as with one month times -0.5. A product that fits the integer but not the leading
    // field, such as 999999999 * 2, gives 22008, while an exact numeric too large for the integer
    // gives the numeric's own HY000 error, which names the width.
    RunIvCases({
        { "SELECT ym * 2 FROM T (1-6)",
          [&] { return Product(SQL_INTERVAL_YEAR_TO_MONTH, 0, oneSix, static_cast<int>(2), 1); }, "= 3-00" },
        { "SELECT ym * -2 FROM T (1-6)",
          [&] { return Product(SQL_INTERVAL_YEAR_TO_MONTH, 0, oneSix, static_cast<int>(-2)); }, "= -3-00" },
        { "SELECT ym * -2 FROM T (-1-6)",
          [&] { return Product(SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(1, 6, true), static_cast<long long>(-2)); },
          "= 3-00" },
        { "SELECT ym * 0 FROM T (-1-6)",
          [&] { return Product(SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(1, 6, true), static_cast<signed char>(0)); },
          "= 0-00" },
        { "SELECT dh * b FROM T (b BIT 1)",
          [&] { return Product(SQL_INTERVAL_DAY_TO_HOUR, 0, DH(3, 4, true), static_cast<unsigned char>(1)); },
          "= -3 04" },
        { "SELECT dh * b FROM T (b BIT 0)",
          [&] { return Product(SQL_INTERVAL_DAY_TO_HOUR, 0, DH(3, 4, true), static_cast<unsigned char>(0)); },
          "= 0 00" },
        // The same 16 bits, read by their own sign.
        { "SELECT INTERVAL '5' DAY * CAST(-2 AS SMALLINT)",
          [&] { return Product(SQL_INTERVAL_DAY, 0, SF(5, false), static_cast<short>(-2)); }, "= -10" },
        { "SELECT INTERVAL '5' DAY * CAST(65534 AS USMALLINT)",
          [&] { return Product(SQL_INTERVAL_DAY, 0, SF(5, false), static_cast<unsigned short>(65534)); },
          "= 327670" },
        { "SELECT INTERVAL '1:30' HOUR TO MINUTE * CAST(1.5 AS REAL)",
          [&] { return Product(SQL_INTERVAL_HOUR_TO_MINUTE, 0, HM(1, 30, false), 1.5f); }, "= 2:15" },
        { "SELECT INTERVAL '1:30' HOUR TO MINUTE * -0.5E0",
          [&] { return Product(SQL_INTERVAL_HOUR_TO_MINUTE, 0, HM(1, 30, false), -0.5); }, "= -0:45" },
        // A float 0.1 widens to 0.100000001490116...: 1000 hours give 100:00.
        { "SELECT INTERVAL '1000:00' HOUR TO MINUTE * CAST(0.1 AS REAL)",
          [&] { return Product(SQL_INTERVAL_HOUR_TO_MINUTE, 0, HM(1000, 0, false), 0.1f); }, "= 100:00" },
        // The exact widening shows near the top: 999999999 minutes times
        // 0.100000001490116... is 100000001.39 minutes (a float taken as 9
        // digits would give 100000000.9).
        { "SELECT INTERVAL '16666666:39' HOUR(9) TO MINUTE * CAST(0.1 AS REAL)",
          [&] { return Product(SQL_INTERVAL_HOUR_TO_MINUTE, 0, HM(16666666, 39, false), 0.1f); }, "= 1666666:41" },
        { "SELECT INTERVAL '0 00:01' DAY TO MINUTE * 0.5E0",
          [&] { return Product(SQL_INTERVAL_DAY_TO_MINUTE, 0, DMi(0, 0, 1, false), 0.5); }, "= 0 00:00" },
        { "SELECT INTERVAL '-0 00:01' DAY TO MINUTE * 0.5E0",
          [&] { return Product(SQL_INTERVAL_DAY_TO_MINUTE, 0, DMi(0, 0, 1, true), 0.5); }, "= 0 00:00" },
        { "SELECT INTERVAL '0-1' YEAR TO MONTH * 2.5",
          [&] { return Product(SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(0, 1, false), ZUZExactNumericType("2.5", true)); },
          "= 0-02" },
        { "SELECT INTERVAL '0-1' YEAR TO MONTH * -2.5",
          [&] { return Product(SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(0, 1, false), ZUZExactNumericType("-2.5", true)); },
          "= -0-02" },
        { "SELECT INTERVAL '0-1' YEAR TO MONTH * -0.5",
          [&] { return Product(SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(0, 1, false), ZUZExactNumericType("-0.5", true)); },
          "= 0-00" },
        { "SELECT INTERVAL '0-1' YEAR TO MONTH * 0.0",
          [&] { return Product(SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(0, 1, false), ZUZExactNumericType("0.0", true)); },
          "= 0-00" },
        { "SELECT INTERVAL '999999999' MINUTE(9) * 2",
          [&] { return Product(SQL_INTERVAL_MINUTE, 0, SF(IV_TOP, false), static_cast<int>(2)); },
          "22008 IntervalArithOverflow(*)" },
        { "SELECT INTERVAL '0-1' YEAR TO MONTH * CAST(9223372036854775808 AS UBIGINT)",
          [&] { return Product(SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(0, 1, false), 9223372036854775808ull); },
          "22008 IntervalArithOverflow(*)" },
        { "SELECT INTERVAL '0-1' YEAR TO MONTH * 1E25 (exact)",
          [&] {
              // 10 to the power 25 is far above the largest unsigned 64-bit number, about 1.8
              // times 10 to the power 19, so the conversion of the product to an integer fails
              // first and the interval's limit is not reached.
              return Product(SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(0, 1, false),
                             ZUZExactNumericType("10000000000000000000000000", true));
          },
          "HY000 ZUZNumericOutOfRangeError(10000000000000000000000000|uint64)" },
        { "SELECT INTERVAL '1' MONTH * 1E25 (exact)",
          [&] { return Product(SQL_INTERVAL_MONTH, 0, SF(1, false), ZUZExactNumericType("10000000000", true)); },
          "HY000 ZUZNumericOutOfRangeError(10000000000|uint32)" },
    });
}

// Products of the classes with seconds: integers through the class's
// integer forms at the interval's precision, float and double through exact
// decimals of 9 and 17 digits, cut and never rounded.
TEST_F(ETArithmeticIntervalTest, ProductsOfClassesWithSeconds)
{
    // Here the count is in units of the fraction: 2.5 at precision 1 is 25 tenths, times 3 is 75,
    // or 7.5, and 1.5 times 1.25 is 1.875, cut to 1.8. The double 0.1 has the 17 digits
    // 0.10000000000000001, so the cut at three places gives 0.100 and not 0.099. The factor
    // 4294967301 is 2 to the power 32 plus 5: cut to 32 bits it would become 5 and yield a
    // plausible 5 seconds in place of the overflow.
    RunIvCases({
        { "SELECT INTERVAL '2.5' SECOND(2,1) * 3",
          [&] { return Product(SQL_INTERVAL_SECOND, 1, S(2, 5, false), static_cast<int>(3)); }, "= 7.5" },
        { "SELECT INTERVAL '0.999999' SECOND(2,6) * 3",
          [&] { return Product(SQL_INTERVAL_SECOND, 6, S(0, 999999, false), static_cast<int>(3)); }, "= 2.999997" },
        { "SELECT INTERVAL '0 23:59:59' DAY TO SECOND(0) * 2",
          [&] { return Product(SQL_INTERVAL_DAY_TO_SECOND, 0, DS(0, 23, 59, 59, 0, false), static_cast<int>(2)); },
          "= 1 23:59:58" },
        { "SELECT INTERVAL '-1:30' MINUTE TO SECOND(0) * CAST(-2 AS SMALLINT)",
          [&] { return Product(SQL_INTERVAL_MINUTE_TO_SECOND, 0, MS(1, 30, 0, true), static_cast<short>(-2)); },
          "= 3:00" },
        { "SELECT INTERVAL '-1:30' MINUTE TO SECOND(0) * CAST(65534 AS USMALLINT)",
          [&] {
              // -90 seconds times 65534 is -5898060 seconds, or -98301:00. Its 16 bits read as
              // signed would be -2 and give 3:00, the result of the SMALLINT row before it, so the
              // pair proves that the signedness is respected.
              return Product(SQL_INTERVAL_MINUTE_TO_SECOND, 0, MS(1, 30, 0, true), static_cast<unsigned short>(65534));
          },
          "= -98301:00" },
        { "SELECT INTERVAL '5' SECOND * -2",
          [&] { return Product(SQL_INTERVAL_SECOND, 0, S(5, 0, false), static_cast<int>(-2)); }, "= -10" },
        { "SELECT INTERVAL '5' SECOND * CAST(2 AS UINTEGER)",
          [&] { return Product(SQL_INTERVAL_SECOND, 0, S(5, 0, false), static_cast<unsigned int>(2)); }, "= 10" },
        { "SELECT INTERVAL '-5' SECOND * 0",
          [&] { return Product(SQL_INTERVAL_SECOND, 0, S(5, 0, true), static_cast<int>(0)); }, "= 0" },
        { "SELECT INTERVAL '0' SECOND * -1.0E0",
          [&] { return Product(SQL_INTERVAL_SECOND, 0, S(), -1.0); }, "= 0" },
        { "SELECT ds * b FROM T (b BIT 1)",
          [&] { return Product(SQL_INTERVAL_SECOND, 6, S(3, 500000, true), static_cast<unsigned char>(1)); },
          "= -3.500000" },
        { "SELECT ds * b FROM T (b BIT 0)",
          [&] { return Product(SQL_INTERVAL_SECOND, 6, S(3, 500000, true), static_cast<unsigned char>(0)); },
          "= 0.000000" },
        { "SELECT INTERVAL '50000 00:00:00' DAY(5) TO SECOND(0) * 1",
          [&] { return Product(SQL_INTERVAL_DAY_TO_SECOND, 0, DS(50000, 0, 0, 0, 0, false), static_cast<int>(1)); },
          "= 50000 00:00:00" },
        { "SELECT INTERVAL '1' SECOND(2,0) * 2.5E0",
          [&] { return Product(SQL_INTERVAL_SECOND, 0, S(1, 0, false), 2.5); }, "= 2" },
        { "SELECT INTERVAL '1' SECOND(2,0) * -2.5E0",
          [&] { return Product(SQL_INTERVAL_SECOND, 0, S(1, 0, false), -2.5); }, "= -2" },
        { "SELECT INTERVAL '1.000' SECOND(2,3) * 0.1E0",
          [&] { return Product(SQL_INTERVAL_SECOND, 3, S(1, 0, false), 0.1); }, "= 0.100" },
        // 9 digits of the float: 0.100000001, so exactly one second.
        { "SELECT INTERVAL '10' SECOND(2,6) * CAST(0.1 AS REAL)",
          [&] { return Product(SQL_INTERVAL_SECOND, 6, S(10, 0, false), 0.1f); }, "= 1.000000" },
        // ... and 0.100000001 times 999999999 seconds is 100000000.899999999
        // (the float's binary value would give 100000001.49).
        { "SELECT INTERVAL '999999999' SECOND(9,0) * CAST(0.1 AS REAL)",
          [&] { return Product(SQL_INTERVAL_SECOND, 0, S(IV_TOP, 0, false), 0.1f); }, "= 100000000" },
        { "SELECT INTERVAL '1.5' SECOND(2,1) * 1.25",
          [&] { return Product(SQL_INTERVAL_SECOND, 1, S(1, 5, false), ZUZExactNumericType("1.25", true)); },
          "= 1.8" },
        { "SELECT INTERVAL '1:00:00' HOUR TO SECOND(0) * -0.5E0",
          [&] { return Product(SQL_INTERVAL_HOUR_TO_SECOND, 0, HS(1, 0, 0, 0, false), -0.5); }, "= -0:30:00" },
        { "SELECT INTERVAL '1' SECOND * CAST(4294967301 AS UBIGINT)",
          [&] { return Product(SQL_INTERVAL_SECOND, 0, S(1, 0, false), 4294967301ull); },
          "22008 IntervalArithOverflow(*)" },
        { "SELECT INTERVAL '999999999' SECOND(9) * 2",
          [&] { return Product(SQL_INTERVAL_SECOND, 0, S(IV_TOP, 0, false), static_cast<int>(2)); },
          "22008 IntervalArithOverflow(*)" },
        { "SELECT INTERVAL '999999999' SECOND(9) * 2.0E0",
          [&] { return Product(SQL_INTERVAL_SECOND, 0, S(IV_TOP, 0, false), 2.0); },
          "22008 IntervalArithOverflow(*)" },
        // The second class counts an exact product in 64 bits: 4999999995
        // seconds fail its leading-field limit, and only a product beyond
        // 64 bits fails the exact numeric's range.
        { "SELECT INTERVAL '999999999' SECOND(9) * 5.0E0",
          [&] { return Product(SQL_INTERVAL_SECOND, 0, S(IV_TOP, 0, false), 5.0); },
          "22008 IntervalArithOverflow(*)" },
        { "SELECT INTERVAL '2' SECOND * 1E19",
          [&] { return Product(SQL_INTERVAL_SECOND, 0, S(2, 0, false), ZUZExactNumericType("10000000000000000000", true)); },
          "HY000 ZUZNumericOutOfRangeError(20000000000000000000|uint64)" },
    });
}

// A NaN or infinite float or double is refused before any conversion, on a
// zero interval as on any other, in both families alike.
TEST_F(ETArithmeticIntervalTest, NonFiniteFactorsAreRefusedInBothFamilies)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One text serves the classes with seconds and those without, which is the point of the test:
    // both must refuse with the same state and key.
    const std::string refused = "22008 IntervalArithOverflow(*)";
    for (double factor : { nan, inf, -inf })
    {
        // The factor's text serves the trace alone; how a NaN is spelled may differ between
        // platforms without any effect on the checks.
        SCOPED_TRACE("SELECT ds * x, ym * x FROM T (x " + std::to_string(factor) + ")");
        EXPECT_EQ(refused, Product(SQL_INTERVAL_SECOND, 0, S(1, 0, false), factor));
        // A zero interval must not shortcut to a zero product: the factor has to be looked at
        // before the interval's value.
        EXPECT_EQ(refused, Product(SQL_INTERVAL_SECOND, 0, S(), factor));
        // The conversion to float keeps a NaN a NaN and an infinity an infinity with its sign, so
        // the same loop also covers the REAL path.
        EXPECT_EQ(refused, Product(SQL_INTERVAL_SECOND, 0, S(), static_cast<float>(factor)));
        EXPECT_EQ(refused, Product(SQL_INTERVAL_DAY_TO_SECOND, 6, DS(1, 0, 0, 0, 0, true), factor));
        EXPECT_EQ(refused, Product(SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(1, 2, false), factor));
        EXPECT_EQ(refused, Product(SQL_INTERVAL_YEAR_TO_MONTH, 0, YM(), factor));
        EXPECT_EQ(refused, Product(SQL_INTERVAL_HOUR, 0, SF(), static_cast<float>(factor)));
    }
}

// The leading field is held to the result type's leading precision after
// the product is written: the output then holds it, its NULL flag as the
// caller left it. A refusal of the value class leaves the output as it was.
TEST_F(ETArithmeticIntervalTest, TheLeadingPrecisionIsTestedAfterTheProductIsWritten)
{
    // The last argument is the result's leading precision. 50 * 2 = 100 needs three digits, so it
    // fails DAY(2) and fits DAY(3), while 33 * 3 = 99 is the largest value that two digits hold.
    // Sums differ here: the DAY(2) sum of 99 and 1 in the earlier table is returned as 100.
    RunIvCases({
        { "SELECT CAST(INTERVAL '50' DAY AS INTERVAL DAY(2)) * 2",
          [&] { return Product(SQL_INTERVAL_DAY, 0, SF(50, false), static_cast<int>(2), 2); },
          "22015 LeadingPrecisionExceeded(100) holding 100" },
        { "SELECT CAST(INTERVAL '50' DAY AS INTERVAL DAY(3)) * 2",
          [&] { return Product(SQL_INTERVAL_DAY, 0, SF(50, false), static_cast<int>(2), 3); }, "= 100" },
        { "SELECT CAST(INTERVAL '33' DAY AS INTERVAL DAY(2)) * 3",
          [&] { return Product(SQL_INTERVAL_DAY, 0, SF(33, false), static_cast<int>(3), 2); }, "= 99" },
        { "SELECT INTERVAL '60' SECOND(2) * 2",
          [&] { return Product(SQL_INTERVAL_SECOND, 0, S(60, 0, false), static_cast<int>(2), 2); },
          "22015 LeadingPrecisionExceeded(120) holding 120" },
        { "SELECT INTERVAL '60' SECOND(3) * 2",
          [&] { return Product(SQL_INTERVAL_SECOND, 0, S(60, 0, false), static_cast<int>(2), 3); }, "= 120" },
        { "SELECT INTERVAL '0 5' DAY(1) TO HOUR * 1",
          [&] { return Product(SQL_INTERVAL_DAY_TO_HOUR, 0, DH(0, 5, false), static_cast<int>(1), 1); }, "= 0 05" },
        { "SELECT INTERVAL '0 12:00:00' DAY(1) TO SECOND * 1",
          [&] {
              // The digits of the leading field alone are counted: 0 days is one digit and fits
              // precision 1, whatever the hours after it.
              return Product(SQL_INTERVAL_DAY_TO_SECOND, 0, DS(0, 12, 0, 0, 0, false), static_cast<int>(1), 1);
          },
          "= 0 12:00:00" },
        // A zero leading field still counts one digit.
        { "SELECT INTERVAL '0 12:00:00' DAY(0) TO SECOND * 1",
          [&] {
              // Same value as in the row before, now with precision 0: the single digit of 0 days
              // is already one too many, so the product is written and then refused.
              return Product(SQL_INTERVAL_DAY_TO_SECOND, 0, DS(0, 12, 0, 0, 0, false), static_cast<int>(1), 0);
          },
          "22015 LeadingPrecisionExceeded(0) holding 0 12:00:00" },
    });

    // The precision is the output request's of each row, whatever the node
    // saw before.
    {
        AutoPtr<SqlTypeMetadata> day9 = IntervalType(SQL_INTERVAL_DAY, 9);
        AutoPtr<SqlTypeMetadata> day2 = IntervalType(SQL_INTERVAL_DAY, 2);
        AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
        // Built with DAY(9) for the operand; the node is given no result type at all, so the limit
        // can come just from the request passed to each row.
        AutoPtr<ETValueExpr> node(new ETBinaryArithmeticExprT<ETMultiplyIntervalFunctorT<SF, SF, int>>(
            SE_ARITH_MULTIPLICATION, *day9, AsValue(TestETScriptedValue::Of(SF(50, false))), *integer,
            AsValue(TestETScriptedValue::Of(static_cast<int>(2)))));
        DataRequest wide = ResultRequest(*day9);
        DataRequest narrow = ResultRequest(*day2);
        // The order wide, narrow, wide is deliberate: the second row shows that the node does not
        // keep the first row's limit, and the third that a refusal leaves nothing behind that
        // would disturb the next row.
        EXPECT_EQ("= 100", IvRowText<SF>(*node, wide));
        EXPECT_EQ("22015 LeadingPrecisionExceeded(100) holding 100", IvRowText<SF>(*node, narrow));
        EXPECT_EQ("= 100", IvRowText<SF>(*node, wide));
    }

    // The NULL flag and the earlier value of the caller's request.
    AutoPtr<SqlTypeMetadata> day2 = IntervalType(SQL_INTERVAL_DAY, 2);
    AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
    // Both settings of the flag are needed: with one alone, a node that set or cleared the flag
    // before failing could agree with it by chance.
    for (bool presetNull : { false, true })
    {
        SCOPED_TRACE(presetNull ? "caller NULL" : "caller not NULL");
        // The two operands fail at different moments. 50 * 2 = 100 is a valid value, gets written
        // and then breaks DAY(2); 999999999 * 2 = 1999999998 is refused by the value class before
        // anything is written.
        for (vireo_uint32 days : { 50u, IV_TOP })
        {
            AutoPtr<ETValueExpr> node(new ETBinaryArithmeticExprT<ETMultiplyIntervalFunctorT<SF, SF, int>>(
                SE_ARITH_MULTIPLICATION, *day2, AsValue(TestETScriptedValue::Of(SF(days, false))), *integer,
                AsValue(TestETScriptedValue::Of(static_cast<int>(2)))));
            // The earlier value is -7, which neither product can give, so the buffer shows
            // afterwards whether the row reached the write.
            DataRequest output = ResultRequest(*day2);
            *static_cast<SF*>(output.GetSqlData()->GetBuffer()) = SF(7, true);
            output.GetSqlData()->SetNull(presetNull);
            // RetrieveData is called directly and not through the text helper, so the flag and the
            // buffer checked next are as the node left them when it threw.
            EXPECT_THROW(node->RetrieveData(output), ErrorException);
            EXPECT_EQ(presetNull, output.GetSqlData()->IsNull());
            // The written product 100 for the operand 50, the untouched -7 for the one at the
            // limit.
            EXPECT_TRUE(((50u == days) ? SF(100, false) : SF(7, true)) == ValueOf<SF>(output));
        }
    }
}

// The fraction goes out at the result type's fractional precision: widened
// with zeros, or cut, a cut to zero leaving no negative flag.
TEST_F(ETArithmeticIntervalTest, TheFractionGoesOutAtTheResultTypesPrecision)
{
    // The last argument is the result's fractional precision; the 9 before it is the leading
    // precision, which has to be spelled out to reach it. 2.5 * 3 is 75 tenths: at precision 3 the
    // fraction 5 becomes 500, and at precision 0 it is dropped, giving 7 and not a rounded 8. -0.4
    // at precision 0 leaves 0, so the sign is dropped with the fraction.
    RunIvCases({
        { "SELECT CAST(INTERVAL '2.5' SECOND(2,1) * 3 AS INTERVAL SECOND(2,3))",
          [&] { return Product(SQL_INTERVAL_SECOND, 1, S(2, 5, false), static_cast<int>(3), 9, 3); }, "= 7.500" },
        { "SELECT CAST(INTERVAL '2.5' SECOND(2,1) * 3 AS INTERVAL SECOND(2,0))",
          [&] { return Product(SQL_INTERVAL_SECOND, 1, S(2, 5, false), static_cast<int>(3), 9, 0); }, "= 7" },
        { "SELECT CAST(INTERVAL '-0.4' SECOND(2,1) * 1 AS INTERVAL SECOND(2,0))",
          [&] { return Product(SQL_INTERVAL_SECOND, 1, S(0, 4, true), static_cast<int>(1), 9, 0); }, "= 0" },
        { "SELECT CAST(INTERVAL '1:00:00.123456' HOUR TO SECOND(6) * 1.0E0 AS INTERVAL HOUR TO SECOND(9))",
          [&] { return Product(SQL_INTERVAL_HOUR_TO_SECOND, 6, HS(1, 0, 0, 123456, false), 1.0, 9, 9); },
          "= 1:00:00.123456000" },
    });
}

// The construction and row assertions of the interval functors name their
// own function and header.
TEST_F(ETArithmeticIntervalTest, TheFunctorsAssertTheirBuffersAndTheIntervalType)
{
    // A type whose buffer is attached from outside. The functors' constructors are expected to
    // assert on it for an operand's holder, so it is placed in turn on the left, on the right and
    // as the single operand below.
    AutoPtr<SqlTypeMetadata> attached(m_engine.GetConnectionTypeFactory().CreateNewSqlTypeMetadata(
        SQL_VARBINARY, false, ZUZ_BUFFER_ATTACHED));
    AutoPtr<SqlTypeMetadata> second = IntervalType(SQL_INTERVAL_SECOND, 9, 0);
    AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
    SharedPtr<ETValueExpr> s = AsValue(TestETScriptedValue::Of(S(1, 0, false)));
    SharedPtr<ETValueExpr> i = AsValue(TestETScriptedValue::Of(static_cast<int>(2)));
    // Made a std::string so that header names can be joined to it with a plus, which two character
    // pointers do not allow.
    const std::string dir = IV_FUNCTOR_DIR;
    // The lambda creates the node as a temporary and runs no row, so the assertion has to come
    // from the construction. The helper is given the function, the header and the asserted
    // expression that are to be named.
    IvExpectAssertionAt(
        [&] { ETBinaryArithmeticExprT<ETMultiplyIntervalSecondFunctorT<S, S, int>>(SE_ARITH_MULTIPLICATION, *attached, s, *integer, i); },
        "ETMultiplyIntervalSecondFunctorT", dir + "ETMultiplyIntervalSecondFunctorT.h", "m_leftBuffer");
    // The left type is a valid one here, so that construction gets past the left buffer and stops
    // at the right one.
    IvExpectAssertionAt(
        [&] { ETBinaryArithmeticExprT<ETMultiplyIntervalSecondFunctorT<S, S, int>>(SE_ARITH_MULTIPLICATION, *second, s, *attached, i); },
        "ETMultiplyIntervalSecondFunctorT", dir + "ETMultiplyIntervalSecondFunctorT.h", "m_rightBuffer");
    // The plain multiply functor repeats the check in its own header; the texts must not point at
    // the header of the functor for seconds.
    IvExpectAssertionAt(
        [&] { ETBinaryArithmeticExprT<ETMultiplyIntervalFunctorT<SF, SF, int>>(SE_ARITH_MULTIPLICATION, *attached, s, *integer, i); },
        "ETMultiplyIntervalFunctorT", dir + "ETMultiplyIntervalFunctorT.h", "m_leftBuffer");
    IvExpectAssertionAt(
        [&] { ETBinaryArithmeticExprT<ETAddIntervalSecondFunctorT<S, S, S>>(SE_ARITH_ADDITION, *second, s, *attached, s); },
        "ETAddIntervalSecondFunctorT", dir + "ETAddIntervalSecondFunctorT.h", "m_rightBuffer");
    IvExpectAssertionAt(
        [&] { ETBinaryArithmeticExprT<ETSubtractIntervalSecondFunctorT<S, S, S>>(SE_ARITH_SUBTRACTION, *attached, s, *second, s); },
        "ETSubtractIntervalSecondFunctorT", dir + "ETSubtractIntervalSecondFunctorT.h", "m_leftBuffer");
    // A unary node has a single holder, so there is one buffer to assert, under the name
    // m_operandBuffer.
    IvExpectAssertionAt([&] { ETUnaryArithmeticExprT<ETNegateFunctorT<S>>(*attached, s); }, "ETNegateFunctorT",
                        dir + "ETNegateFunctorT.h", "m_operandBuffer");

    // A left holder that is not an interval's, wide enough for one: a GUID.
    AutoPtr<SqlTypeMetadata> guid = Type(SQL_GUID);
    // The interval's bytes are laid at the front of a GUID-sized block and the rest stays zero.
    // Since the block has room for the interval, as the assertion below it ensures at compile
    // time, the row is stopped by the check of the type and not by a lack of space.
    unsigned char bytes[sizeof(ZUZGuid)] = {};
    static_assert(sizeof(S) <= sizeof(bytes), "a second interval fits a GUID's holder");
    const S one(1, 0, false);
    std::memcpy(bytes, &one, sizeof(S));
    // Created outside the lambda because this construction must succeed: a GUID type gives a
    // usable buffer, and the interval type is not looked at until a row is read.
    AutoPtr<ETValueExpr> node(new ETBinaryArithmeticExprT<ETMultiplyIntervalSecondFunctorT<S, S, int>>(
        SE_ARITH_MULTIPLICATION, *guid, AsValue(TestETScriptedValue::Bytes(bytes, sizeof(bytes))), *integer, i));
    DataRequest output = ResultRequest(*second);
    // The function named is operator() and not the constructor, since the check is made for each
    // row on the metadata that came with the left data.
    IvExpectAssertionAt([&] { node->RetrieveData(output); }, "operator()", dir + "ETMultiplyIntervalSecondFunctorT.h",
                        "m_leftData.GetSqlData()->GetMetadata()->IsIntervalType()");
}

#if defined(__SIZEOF_INT128__)
namespace
{
    // The reference of the seeded check: a signed count of 10^-p second (or
    // of the smallest unit), wide enough for any product of a valid value
    // and a 64-bit factor.
    typedef __int128 IvWide;

    // Turns a value into one signed count, so that the reference needs no carries or borrows. 5.3
    // seconds at precision 1 is 5 * 10 + 3 = 53, and -1:30.25 at precision 2 is -(90 * 100 + 25) =
    // -9025. For a class without a fraction the scale stays 1.
    template <typename I>
    IvWide IvSignedUnits(const I& in_value, vireo_int16 in_precision)
    {
        IvWide scale = 1;
        for (vireo_int16 i = 0; IvModel<I>::HAS_FRACTION && (i < in_precision); ++i)
        {
            scale *= 10;
        }
        // The cast stands before the multiplication so that it is done in 128 bits: 999999999 days
        // in microseconds are about 8.6 times 10 to the power 19, more than 64 bits hold.
        const IvWide units = static_cast<IvWide>(IvTotal(in_value)) * scale + IvModel<I>::Fraction(in_value);
        // The value keeps a magnitude and a flag, so the sign is applied once, to the finished
        // count with the fraction included.
        return in_value.m_isNegative ? -units : units;
    }

    // What the model expects of a result of in_units: the value's text, or
    // "overflow" when its leading field leaves the class.
    template <typename I>
    std::string IvModelText(IvWide in_units, vireo_int16 in_precision)
    {
        // The inverse of IvSignedUnits, up to the printed text. For hour to second, -35998 at
        // precision 1 has the magnitude 35998, which splits into 3599 whole seconds and the
        // fraction 8; the seconds then split into 0, 59 and 59, giving -0:59:59.8.
        vireo_uint64 scale = 1;
        for (vireo_int16 i = 0; IvModel<I>::HAS_FRACTION && (i < in_precision); ++i)
        {
            scale *= 10;
        }
        // Taken from the count, so a result of 0 has no sign whatever the signs of its operands
        // were.
        const bool negative = in_units < 0;
        const IvWide magnitude = negative ? -in_units : in_units;
        IvWide whole = magnitude / scale;
        const vireo_uint32 fraction = static_cast<vireo_uint32>(magnitude % scale);
        // Units()[0] is the leading field's size in the smallest whole unit. The test comes before
        // the fields are filled because they have 32 bits: past this point the leading field is at
        // most 999999999 and the cast loses nothing.
        if (whole / IvModel<I>::Units()[0] > 999999999)
        {
            return "overflow";
        }
        vireo_uint32 fields[4] = {};
        for (int i = 0; i < IvModel<I>::FIELDS; ++i)
        {
            // Goes from the largest unit to the smallest and passes on the remainder, so each
            // later field stays below its carry limit.
            fields[i] = static_cast<vireo_uint32>(whole / IvModel<I>::Units()[i]);
            whole %= IvModel<I>::Units()[i];
        }
        return "= " + IvText(IvModel<I>::Make(fields, fraction, negative), in_precision);
    }

    // Draws a valid value of the class. The order and number of draws are part of the test data:
    // one draw more or less here changes all the values that follow from the same seed.
    template <typename I>
    I IvRandomValue(std::mt19937_64& io_random, vireo_int16 in_precision)
    {
        vireo_uint32 fields[4] = {};
        // The leading field near the limit a quarter of the time.
        const vireo_uint32 leading = static_cast<vireo_uint32>(io_random() % 1000000000u);
        // The near-limit values lie from 999999000 to 999999999, where sums and products are
        // likely to overflow; the others are below 100000 and mostly give a value to compare.
        fields[0] = (0 == io_random() % 4) ? (999999999u - leading % 1000u) : (leading % 100000u);
        for (int i = 1; i < IvModel<I>::FIELDS; ++i)
        {
            // The quotient of neighbouring units is the number of values that the lower field can
            // take, for example 86400 / 3600 = 24 hours under a day, so the field stays in range.
            fields[i] = static_cast<vireo_uint32>(io_random() % (IvModel<I>::Units()[i - 1] / IvModel<I>::Units()[i]));
        }
        vireo_uint32 scale = 1;
        for (vireo_int16 i = 0; IvModel<I>::HAS_FRACTION && (i < in_precision); ++i)
        {
            scale *= 10;
        }
        // At precision 0, and for a class without a fraction, the scale is 1 and the remainder is
        // 0, so no fraction is made that the type could not show.
        const vireo_uint32 fraction = static_cast<vireo_uint32>(io_random() % scale);
        return IvModel<I>::Make(fields, fraction, 0 == io_random() % 2);
    }

    // Extends the interval fixture so that the random rows go through the same Sum and Product
    // helpers as the tables, including their comparison with the factory's node.
    class ETArithmeticIntervalModelTest : public ETArithmeticIntervalTest
    {
    protected:
        // Each round draws two values and checks one sum or difference of them, then one product
        // of the left value with an integer, both against the reference count.
        template <typename I>
        void Check(vireo_int16 in_sqlType, std::mt19937_64& io_random, int in_rows)
        {
            for (int row = 0; row < in_rows; ++row)
            {
                // From 0 to 6 digits. For a class without a fraction the draw is skipped
                // altogether, as the conditional evaluates just one side.
                const vireo_int16 precision =
                    IvModel<I>::HAS_FRACTION ? static_cast<vireo_int16>(io_random() % 7) : 0;
                const I left = IvRandomValue<I>(io_random, precision);
                const I right = IvRandomValue<I>(io_random, precision);
                const bool add = (0 == io_random() % 2);
                // Both counts use the same precision, so adding or subtracting them needs no
                // scaling.
                const IvWide sum = add ? IvSignedUnits(left, precision) + IvSignedUnits(right, precision)
                                       : IvSignedUnits(left, precision) - IvSignedUnits(right, precision);
                std::string expected = IvModelText<I>(sum, precision);
                const std::string got =
                    Sum(add ? SE_ARITH_ADDITION : SE_ARITH_SUBTRACTION, in_sqlType, precision, left, right);
                // Stays in force until the round ends, so a failing product below is also reported
                // with this pair of operands.
                SCOPED_TRACE(IvText(left, precision) + (add ? " + " : " - ") + IvText(right, precision));
                if ("overflow" == expected)
                {
                    // Sums are refused under a key and text that differ from class to class, so
                    // the comparison stops at the SQLSTATE, which must stand at the very start.
                    EXPECT_EQ(0u, got.find("22007 ")) << got;
                }
                else
                {
                    EXPECT_EQ(expected, got);
                }

                // A factor small or near the 64-bit edge, of either sign.
                const vireo_int64 factor = (0 == io_random() % 8)
                                               ? static_cast<vireo_int64>(io_random())
                                               : static_cast<vireo_int64>(io_random() % 2001) - 1000;
                const IvWide product = IvSignedUnits(left, precision) * factor;
                expected = IvModelText<I>(product, precision);
                // The cast to long long selects the signed 64-bit functor and SQL_BIGINT for small
                // factors too, so one integer type is covered here; the other widths are left to
                // the tables.
                const std::string gotProduct = Product(in_sqlType, precision, left, static_cast<long long>(factor));
                SCOPED_TRACE("times " + std::to_string(factor));
                // A product has one overflow text for all classes, so unlike a sum it can be
                // compared in full.
                EXPECT_EQ(("overflow" == expected) ? "22008 IntervalArithOverflow(*)" : expected, gotProduct);
            }
        }
    };
}

// A few hundred random sums, differences and integer products of every
// class against the reference in total units.
TEST_F(ETArithmeticIntervalModelTest, RandomSumsAndProductsAgreeWithTheReference)
{
    // The fixed seed makes a failure repeatable. This engine's sequence is set by the C++
    // standard, and the draws are reduced with a remainder and not with the library's
    // distributions, whose results may differ between implementations, so the same cases come up
    // everywhere.
    std::mt19937_64 random(20261220u);
    // Per class, which makes 360 sums or differences and 360 products over the nine calls. They
    // share one generator, so a different row count or order gives the later classes other
    // operands.
    const int rows = 40;
    Check<YM>(SQL_INTERVAL_YEAR_TO_MONTH, random, rows);
    Check<DH>(SQL_INTERVAL_DAY_TO_HOUR, random, rows);
    Check<DMi>(SQL_INTERVAL_DAY_TO_MINUTE, random, rows);
    Check<HM>(SQL_INTERVAL_HOUR_TO_MINUTE, random, rows);
    // The single-field class is run under HOUR alone; its value has no unit, so the reference
    // count is the same as for any other single field without seconds.
    Check<SF>(SQL_INTERVAL_HOUR, random, rows);
    Check<S>(SQL_INTERVAL_SECOND, random, rows);
    Check<MS>(SQL_INTERVAL_MINUTE_TO_SECOND, random, rows);
    Check<HS>(SQL_INTERVAL_HOUR_TO_SECOND, random, rows);
    Check<DS>(SQL_INTERVAL_DAY_TO_SECOND, random, rows);
}
#endif
