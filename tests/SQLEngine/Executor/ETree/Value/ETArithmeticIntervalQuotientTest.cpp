/*
 * Checks interval division, and the rules by which the arithmetic factory accepts or refuses
 * interval operators, by running single expression nodes without parsing any SQL. Each table row
 * pairs a label with a deferred call and the exact text it must give, so values, NULLs, errors and
 * failed assertions are all compared as strings. The fixture's helpers build metadata for both
 * operands and the result, wrap C++ values as scripted operands, make the node and retrieve one
 * row. Most quotient rows vary the divisor's C++ type, from which its SQL type is derived. The
 * last tests go below the factory and construct the division functors directly.
 */
#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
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
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZTime.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::TestETScriptedValue;

namespace
{
    // In the constructor calls below, the fields run from the largest unit down and the last
    // argument is the sign flag, true for negative. QYM(1, 1, true) is therefore -1-01, a
    // magnitude of 13 months with a separate sign.
    typedef ZUZYearMonthInterval QYM;
    typedef ZUZDayHourInterval QDH;
    typedef ZUZDayMinuteInterval QDMi;
    typedef ZUZHourMinuteInterval QHM;
    // One C++ type serves DAY, HOUR and MINUTE alike, so the value itself does not tell which unit
    // it counts. Only the SQL type code passed beside it does, which is why the factory rows
    // further down mix DAY and HOUR operands on purpose.
    typedef ZUZSingleFieldInterval QSF;
    // The field before the sign is a count of fraction units, and its meaning depends on the
    // fractional precision in the metadata. QS(10, 5, false) is 10.5 at precision 1, while QS(10,
    // 1, false) is 10.000001 at precision 6.
    typedef ZUZSecondInterval QS;
    typedef ZUZMinuteSecondInterval QMS;
    typedef ZUZHourSecondInterval QHS;
    typedef ZUZDaySecondInterval QDS;

    // The largest leading field that nine digits can hold. The rows use it with a leading
    // precision of 9, so dividing by 1 must return it whole and dividing by 0.5 must overflow.
    const vireo_uint32 QUOT_TOP = 999999999u;

    // Builds an exact divisor from its decimal text, so that 2.5 or 0.000000001 reaches the
    // division without passing through a binary floating value. Rows that pass a double instead
    // test the floating path.
    ZUZExactNumericType QuotExact(const char* in_text)
    {
        return ZUZExactNumericType(in_text, true);
    }

    // Interval quotients, interval rules and the builders, every node built
    // by the arithmetic factory over the harness's metadata.
    class ETArithmeticIntervalQuotientTest : public ETArithmeticFixture
    {
    protected:
        // Makes interval metadata that the caller owns. The fraction digits go through
        // SetPrecision, separately from the leading precision, and count for the classes with
        // seconds; callers leave them at 0 for the other classes.
        AutoPtr<SqlTypeMetadata> IntervalType(vireo_int16 in_sqlType, vireo_int32 in_leading,
                                              vireo_int16 in_fraction = 0)
        {
            AutoPtr<SqlTypeMetadata> type = Type(in_sqlType);
            type->SetIntervalPrecision(in_leading);
            type->SetPrecision(in_fraction);
            return type;
        }

        // The metadata of a number of type N: integers by width and sign,
        // BIT for in_bit, NUMERIC at the value's own scale.
        template <typename N>
        AutoPtr<SqlTypeMetadata> NumberOf(const N& in_value, bool in_bit = false)
        {
            // The choice has to be made at compile time: GetScale is called on the value, which
            // would not compile for a built-in number. The discarded branches of a template are
            // not instantiated.
            if constexpr (std::is_same<N, ZUZExactNumericType>::value)
            {
                // The precision is fixed at 38 to leave room for the long power of ten used as a
                // divisor below, while the scale follows the value, so that the metadata and the
                // scripted number agree.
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
                // A BIT value travels as unsigned char, the same C++ type as an unsigned TINYINT.
                // The type alone cannot tell them apart, so the caller must ask for BIT
                // explicitly.
                if (in_bit)
                {
                    return Type(SQL_BIT);
                }
                // Width is taken from sizeof instead of from type names, so long maps correctly
                // whether the platform gives it four or eight bytes. Rows for TINYINT spell out
                // signed char, because the sign of plain char differs between platforms.
                const vireo_int16 sqlType = (1 == sizeof(N))   ? SQL_TINYINT
                                            : (2 == sizeof(N)) ? SQL_SMALLINT
                                            : (4 == sizeof(N)) ? SQL_INTEGER
                                                               : SQL_BIGINT;
                // The second argument carries the unsignedness that the type code lacks. An
                // unsigned short of 65535 becomes SQL_SMALLINT with the flag set; with the flag
                // clear, the same 16 bits would describe -1 and turn the quotient's sign.
                return Type(sqlType, std::is_unsigned<N>::value);
            }
        }

        // "interval / divisor" of in_sqlType at fractional precision
        // in_fraction, into an output of leading precision in_leading and of
        // fraction in_outFraction (the dividend's when negative).
        template <typename I, typename N>
        std::string Quotient(vireo_int16 in_sqlType, vireo_int16 in_fraction, const I& in_interval,
                             const N& in_divisor, vireo_int32 in_leading = 9, vireo_int16 in_outFraction = -1,
                             bool in_bit = false)
        {
            // The dividend keeps leading precision 9 whatever in_leading says, so large dividends
            // are valid input and a narrow in_leading restricts the result alone. Dividing 60 by
            // 0.5 with in_leading 2 thus fails on the quotient 120, not on the operand.
            AutoPtr<SqlTypeMetadata> left = IntervalType(in_sqlType, 9, in_fraction);
            // A different output fraction shows at which precision the division truncates. 10.5 /
            // 4 is 2.625; with the dividend at precision 1 and the output at 4 the text is 2.6000,
            // so the digits were cut before the output was written.
            AutoPtr<SqlTypeMetadata> result =
                IntervalType(in_sqlType, in_leading, (in_outFraction < 0) ? in_fraction : in_outFraction);
            AutoPtr<SqlTypeMetadata> right = NumberOf(in_divisor, in_bit);
            // The three metadata objects are declared before the node, so they are destroyed after
            // it and stay valid for its whole life. Keep that order when adding operands.
            AutoPtr<ETValueExpr> node = Binary(SE_ARITH_DIVISION, *result, *left, TestETScriptedValue::Of(in_interval),
                                               *right, TestETScriptedValue::Of(in_divisor));
            DataRequest output = ResultRequest(*result);
            // Gives the evaluated row as text: "= value" on success, or the SQLSTATE, the error's
            // name and its parameters on failure. In the leading-precision rows the text also
            // tells what the output holds after the error, as in "holding 120".
            return IvRowText<I>(*node, output);
        }

        // What the factory made of one operator over the operands: the
        // evaluated row ("= value" or "NULL"), an error's text, or
        // "assert <expression>". No refusal leaves a node or a reference.
        std::string Outcome(SEArithmeticExprType in_op, const SqlTypeMetadata& in_result,
                            const SqlTypeMetadata& in_left, const SharedPtr<TestETScriptedValue>& in_l,
                            const SqlTypeMetadata* in_right, const SharedPtr<TestETScriptedValue>& in_r)
        {
            // The counts are compared with what they were on entry, not with a constant, because
            // some rows share one scripted operand and its count then includes references held by
            // the caller.
            const vireo_size_t leftCount = in_l->RefCount();
            const vireo_size_t rightCount = in_r->RefCount();
            std::string text;
            try
            {
                // Null right metadata stands for a missing right operand: the factory gets a null
                // pointer and an empty shared pointer, whatever in_r is. The negation rows need
                // this form, and two rows use it with binary operators to provoke the factory's
                // assertion.
                AutoPtr<ETValueExpr> node(
                    (nullptr == in_right)
                        ? ETArithmeticExprFactory::MakeNewExpr(in_op, in_result, in_left, AsValue(in_l), nullptr,
                                                               SharedPtr<ETValueExpr>())
                        : ETArithmeticExprFactory::MakeNewExpr(in_op, in_result, in_left, AsValue(in_l), in_right,
                                                               AsValue(in_r)));
                DataRequest output = ResultRequest(in_result);
                // The return value is ignored here, since the next step reads NULL from the output
                // itself.
                node->RetrieveData(output);
                // A successful row returns from inside the try block, so the reference checks at
                // the end run for refusals alone. The node is local to the block and releases its
                // operands on the way out.
                return output.GetSqlData()->IsNull() ? "NULL" : "= " + IvCellText(*output.GetSqlData());
            }
            catch (const ErrorException& e)
            {
                // By the time a handler runs, unwinding has destroyed the node, the output and the
                // temporary operand pointers. A reference count that is still raised below was
                // therefore kept by something that outlived the call.
                text = IvErrorText(e);
            }
            catch (const std::runtime_error& e)
            {
                // Keeps just the asserted condition, the part after the last colon and space, so
                // the expected text does not depend on a file name or position. A condition that
                // itself contained a colon followed by a space would be cut short.
                const std::string what = e.what();
                text = "assert " + what.substr(what.rfind(": ") + 2);
            }
            // These checks are non-fatal, so the text still goes back to the caller and the row is
            // compared as well. Streaming the text shows which refusal kept the reference.
            EXPECT_EQ(leftCount, in_l->RefCount()) << text;
            EXPECT_EQ(rightCount, in_r->RefCount()) << text;
            return text;
        }

        // Wraps two plain values as scripted operands and passes the address of the right
        // metadata, which selects the overload above. It needs a right operand, so negation and
        // the rows without right metadata call the other overload directly.
        template <typename L, typename R>
        std::string Outcome(SEArithmeticExprType in_op, const SqlTypeMetadata& in_result,
                            const SqlTypeMetadata& in_left, const L& in_l, const SqlTypeMetadata& in_right,
                            const R& in_r)
        {
            return Outcome(in_op, in_result, in_left, TestETScriptedValue::Of(in_l), &in_right,
                           TestETScriptedValue::Of(in_r));
        }
    };

    // One table row. The call is stored instead of its result so that it runs later, under the
    // trace that names it.
    struct QuotCase
    {
        // A label for the failure trace. It is not parsed or executed, so changing it does not
        // change what is tested; the call in m_row must be kept in step with it by hand.
        const char* m_sql;
        // The lambdas capture the test's locals by reference, so a row must be run before those
        // locals go out of scope. Passing the table straight to RunQuotCases inside the test body
        // satisfies this.
        std::function<std::string()> m_row;
        // Compared as a whole string, so the sign, zero padding and number of fraction digits all
        // count: "= 0-00" and "= -0-00" are different results.
        std::string m_expected;
    };

    // Runs the rows in order. The comparison is non-fatal, so one wrong row does not hide the ones
    // after it.
    void RunQuotCases(const std::vector<QuotCase>& in_cases)
    {
        for (const QuotCase& row : in_cases)
        {
            // The trace must be set before m_row is called, because the helpers may report
            // failures of their own, such as a changed reference count, and these would otherwise
            // not say which row they belong to.
            SCOPED_TRACE(row.m_sql);
            EXPECT_EQ(row.m_expected, row.m_row());
        }
    }

    const double QUOT_INF = std::numeric_limits<double>::infinity();
    // SQLSTATE, error name and an empty parameter list, in the form the row text uses. Every row
    // of the zero-divisor table expects this same string.
    const char* const QUOT_ZERO = "22012 DivisionByZero()";
}

// Quotients of the five classes without seconds: truncation in the smallest
// unit, the divisor's sign, each divisor type's conversion and the largest
// values divided by 1.
TEST_F(ETArithmeticIntervalQuotientTest, QuotientsOfClassesWithoutSeconds)
{
    // The type codes are kept apart from the values because the helper needs both: the C++ type
    // picks the fields to write and print, and the code picks the interval class in the metadata.
    const vireo_int16 YMT = SQL_INTERVAL_YEAR_TO_MONTH;
    const vireo_int16 HMT = SQL_INTERVAL_HOUR_TO_MINUTE;
    // 1-01 is 13 months. Halved it gives 6.5, cut to 0-06, and over -2 it gives -0-06, so
    // truncation goes toward zero. Over 2.5 it gives 5.2, cut to 0-05.
    const QYM ym(1, 1, false);
    // 10:30 is 630 minutes. Over 4 that is 157.5, cut to 157 or 2:37; over 2.5 it is exactly 252,
    // or 4:12; over 0.5 it is 1260, or 21:00.
    const QHM hm(10, 30, false);
    // The REAL and DOUBLE rows for 0.1 differ by design. The REAL nearest to 0.1 is slightly
    // larger, so 13 months give just under 130 and are cut to 129, 10-09; the DOUBLE division
    // rounds to 130, 10-10. The unsigned rows catch a divisor read as signed: 99999 years are
    // 1199988 months, and over 65535 that leaves 18, or 1-06, while 999999999-11 is 11999999999
    // months, and over 4294967295 that leaves 2, or 0-02. Signed, both divisors would be -1.
    RunQuotCases({
        { "SELECT ym / 2 FROM T", [&] { return Quotient(YMT, 0, ym, 2); }, "= 0-06" },
        { "SELECT ym / CAST(-2 AS INTEGER) FROM T", [&] { return Quotient(YMT, 0, ym, -2); }, "= -0-06" },
        { "SELECT ym / 2.5E0 FROM T", [&] { return Quotient(YMT, 0, ym, 2.5); }, "= 0-05" },
        { "SELECT ym / 2.5 FROM T", [&] { return Quotient(YMT, 0, ym, QuotExact("2.5")); }, "= 0-05" },
        { "SELECT ym / CAST(0.1 AS REAL) FROM T", [&] { return Quotient(YMT, 0, ym, 0.1f); }, "= 10-09" },
        { "SELECT ym / 0.1E0 FROM T", [&] { return Quotient(YMT, 0, ym, 0.1); }, "= 10-10" },
        { "SELECT INTERVAL '10:30' HOUR TO MINUTE / 4", [&] { return Quotient(HMT, 0, hm, 4); }, "= 2:37" },
        { "SELECT INTERVAL '10:30' HOUR TO MINUTE / CAST(-4 AS SMALLINT)",
          [&] { return Quotient(HMT, 0, hm, static_cast<short>(-4)); }, "= -2:37" },
        { "SELECT INTERVAL '10:30' HOUR TO MINUTE / 2.5E0", [&] { return Quotient(HMT, 0, hm, 2.5); }, "= 4:12" },
        { "SELECT INTERVAL '10:30' HOUR TO MINUTE / 2.5", [&] { return Quotient(HMT, 0, hm, QuotExact("2.5")); },
          "= 4:12" },
        { "SELECT INTERVAL '10:30' HOUR TO MINUTE / CAST(0.5 AS REAL)", [&] { return Quotient(HMT, 0, hm, 0.5f); },
          "= 21:00" },
        { "SELECT INTERVAL '1 01:01' DAY TO MINUTE / 2",
          [&] { return Quotient(SQL_INTERVAL_DAY_TO_MINUTE, 0, QDMi(1, 1, 1, false), 2); }, "= 0 12:30" },
        { "SELECT INTERVAL '3 05' DAY TO HOUR / 2",
          [&] { return Quotient(SQL_INTERVAL_DAY_TO_HOUR, 0, QDH(3, 5, false), 2); }, "= 1 14" },
        { "SELECT INTERVAL '7' DAY / 2", [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(7, false), 2); }, "= 3" },
        { "SELECT INTERVAL '7' DAY / -2", [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(7, false), -2); },
          "= -3" },
        { "SELECT INTERVAL '7' DAY / -2.5",
          [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(7, false), QuotExact("-2.5")); }, "= -2" },
        { "SELECT INTERVAL '999999999' DAY(9) / 1000000000000000000000000000000",
          [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(QUOT_TOP, false),
                                QuotExact("1000000000000000000000000000000")); },
          "= 0" },
        // Division by 1 into an output of leading precision 9.
        { "SELECT INTERVAL '999999999-11' YEAR(9) TO MONTH / 1",
          [&] { return Quotient(YMT, 0, QYM(QUOT_TOP, 11, false), 1); }, "= 999999999-11" },
        { "SELECT INTERVAL '999999999 23' DAY(9) TO HOUR / 1",
          [&] { return Quotient(SQL_INTERVAL_DAY_TO_HOUR, 0, QDH(QUOT_TOP, 23, false), 1); }, "= 999999999 23" },
        { "SELECT INTERVAL '999999999 23:59' DAY(9) TO MINUTE / 1",
          [&] { return Quotient(SQL_INTERVAL_DAY_TO_MINUTE, 0, QDMi(QUOT_TOP, 23, 59, false), 1); },
          "= 999999999 23:59" },
        { "SELECT INTERVAL '999999999:59' HOUR(9) TO MINUTE / 1",
          [&] { return Quotient(HMT, 0, QHM(QUOT_TOP, 59, false), 1); }, "= 999999999:59" },
        { "SELECT INTERVAL '999999999' DAY(9) / 1",
          [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(QUOT_TOP, false), 1); }, "= 999999999" },
        // TINYINT -1 inverts the flag; the extreme 64-bit divisors give zero.
        { "SELECT ym / CAST(-1 AS TINYINT) FROM T",
          [&] { return Quotient(YMT, 0, ym, static_cast<signed char>(-1)); }, "= -1-01" },
        { "SELECT -ym / CAST(-1 AS TINYINT) FROM T",
          [&] { return Quotient(YMT, 0, QYM(1, 1, true), static_cast<signed char>(-1)); }, "= 1-01" },
        { "SELECT INTERVAL '999999999-11' YEAR(9) TO MONTH / -9223372036854775808",
          [&] { return Quotient(YMT, 0, QYM(QUOT_TOP, 11, false), std::numeric_limits<long long>::min()); },
          "= 0-00" },
        { "SELECT INTERVAL '999999999' DAY(9) / -9223372036854775808",
          [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(QUOT_TOP, false), std::numeric_limits<long long>::min()); },
          "= 0" },
        { "SELECT INTERVAL '-999999999:59' HOUR(9) TO MINUTE / CAST(18446744073709551615 AS UBIGINT)",
          [&] { return Quotient(HMT, 0, QHM(QUOT_TOP, 59, true), std::numeric_limits<unsigned long long>::max()); },
          "= 0:00" },
        { "SELECT INTERVAL '-7' DAY / CAST(18446744073709551615 AS UBIGINT)",
          [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(7, true), std::numeric_limits<unsigned long long>::max()); },
          "= 0" },
        // A zero dividend over negative divisors stays zero, not negative.
        { "SELECT INTERVAL '0-00' YEAR TO MONTH / -3", [&] { return Quotient(YMT, 0, QYM(0, 0, false), -3); },
          "= 0-00" },
        { "SELECT INTERVAL '0 00' DAY TO HOUR / -3.5",
          [&] { return Quotient(SQL_INTERVAL_DAY_TO_HOUR, 0, QDH(0, 0, false), QuotExact("-3.5")); }, "= 0 00" },
        { "SELECT INTERVAL '0' MINUTE / -3.5E0",
          [&] { return Quotient(SQL_INTERVAL_MINUTE, 0, QSF(0, false), -3.5); }, "= 0" },
        { "SELECT INTERVAL '0 00:00' DAY TO MINUTE / -1E300",
          [&] { return Quotient(SQL_INTERVAL_DAY_TO_MINUTE, 0, QDMi(0, 0, 0, false), -1e300); }, "= 0 00:00" },
        // 1e-300 passes the zero test; infinities give zero with the flag clear.
        { "SELECT INTERVAL '0-00' YEAR TO MONTH / 1E-300",
          [&] { return Quotient(YMT, 0, QYM(0, 0, false), 1e-300); }, "= 0-00" },
        { "SELECT ym / +inf FROM T", [&] { return Quotient(YMT, 0, ym, QUOT_INF); }, "= 0-00" },
        { "SELECT -ym / -inf FROM T", [&] { return Quotient(YMT, 0, QYM(1, 1, true), -QUOT_INF); }, "= 0-00" },
        { "SELECT INTERVAL '-7' DAY / -inf", [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(7, true), -QUOT_INF); },
          "= 0" },
        { "SELECT INTERVAL '10:30' HOUR TO MINUTE / CAST(+inf AS REAL)",
          [&] { return Quotient(HMT, 0, hm, std::numeric_limits<float>::infinity()); }, "= 0:00" },
        // Unsigned and BIT divisors never turn the sign.
        { "SELECT INTERVAL '-3 05' DAY TO HOUR / CAST(2 AS UTINYINT)",
          [&] { return Quotient(SQL_INTERVAL_DAY_TO_HOUR, 0, QDH(3, 5, true), static_cast<unsigned char>(2)); },
          "= -1 14" },
        { "SELECT ym / CAST(1 AS BIT) FROM T",
          [&] { return Quotient(YMT, 0, ym, static_cast<unsigned char>(1), 9, -1, true); }, "= 1-01" },
        { "SELECT ym / CAST(65535 AS USMALLINT) FROM T",
          [&] { return Quotient(YMT, 0, QYM(99999, 0, false), static_cast<unsigned short>(65535)); }, "= 1-06" },
        { "SELECT ym / CAST(4294967295 AS UINTEGER) FROM T",
          [&] { return Quotient(YMT, 0, QYM(QUOT_TOP, 11, false), 4294967295u); }, "= 0-02" },
    });
}

// The zero test of every divisor type comes before every other test and
// is exact: -0.0 is zero, NaN is not, 0.000 is.
TEST_F(ETArithmeticIntervalQuotientTest, EveryDivisorTypesZeroRaisesDivisionByZero)
{
    const vireo_int16 YMT = SQL_INTERVAL_YEAR_TO_MONTH;
    // A plain nonzero dividend, so that the rows using it can fail on the divisor alone.
    const QYM ym(1, 1, false);
    // The classes with seconds go through a functor of their own, so the zero test has to be
    // proved again for them; rows on a year-month dividend would not cover it.
    const QS s(5, 0, false);
    const vireo_int16 ST = SQL_INTERVAL_SECOND;
    // Each divisor type gets its own row because each gives a separate template instantiation. The
    // row with a zero dividend, 0 days over 0, must raise the error too instead of taking the zero
    // quotient that other divisors give. The two -0.0 spellings guard against a test of the sign
    // or bit pattern, since -0.0 compares equal to 0.0.
    RunQuotCases({
        { "SELECT ym / CAST(0 AS TINYINT) FROM T", [&] { return Quotient(YMT, 0, ym, static_cast<signed char>(0)); },
          QUOT_ZERO },
        { "SELECT ym / CAST(0 AS UTINYINT) FROM T",
          [&] { return Quotient(YMT, 0, ym, static_cast<unsigned char>(0)); }, QUOT_ZERO },
        { "SELECT ym / CAST(0 AS BIT) FROM T",
          [&] { return Quotient(YMT, 0, ym, static_cast<unsigned char>(0), 9, -1, true); }, QUOT_ZERO },
        { "SELECT ym / CAST(0 AS SMALLINT) FROM T", [&] { return Quotient(YMT, 0, ym, static_cast<short>(0)); },
          QUOT_ZERO },
        { "SELECT ym / CAST(0 AS USMALLINT) FROM T",
          [&] { return Quotient(YMT, 0, ym, static_cast<unsigned short>(0)); }, QUOT_ZERO },
        { "SELECT ym / 0 FROM T", [&] { return Quotient(YMT, 0, ym, 0); }, QUOT_ZERO },
        { "SELECT ym / CAST(0 AS UINTEGER) FROM T", [&] { return Quotient(YMT, 0, ym, 0u); }, QUOT_ZERO },
        { "SELECT ym / CAST(0 AS BIGINT) FROM T", [&] { return Quotient(YMT, 0, ym, 0LL); }, QUOT_ZERO },
        { "SELECT ym / CAST(0 AS UBIGINT) FROM T", [&] { return Quotient(YMT, 0, ym, 0ULL); }, QUOT_ZERO },
        { "SELECT ym / CAST(0.0 AS REAL) FROM T", [&] { return Quotient(YMT, 0, ym, 0.0f); }, QUOT_ZERO },
        { "SELECT ym / CAST(-0.0 AS REAL) FROM T", [&] { return Quotient(YMT, 0, ym, -0.0f); }, QUOT_ZERO },
        { "SELECT ym / -0.0E0 FROM T", [&] { return Quotient(YMT, 0, ym, -0.0); }, QUOT_ZERO },
        { "SELECT ym / 0.000 FROM T", [&] { return Quotient(YMT, 0, ym, QuotExact("0.000")); }, QUOT_ZERO },
        { "SELECT INTERVAL '1 01' DAY TO HOUR / 0.0E0",
          [&] { return Quotient(SQL_INTERVAL_DAY_TO_HOUR, 0, QDH(1, 1, false), 0.0); }, QUOT_ZERO },
        { "SELECT INTERVAL '7' DAY / 0", [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(7, false), 0); }, QUOT_ZERO },
        { "SELECT INTERVAL '0' DAY / 0", [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(0, false), 0); }, QUOT_ZERO },
        { "SELECT ds / 0 FROM T", [&] { return Quotient(ST, 6, s, 0); }, QUOT_ZERO },
        { "SELECT ds / CAST(0 AS BIT) FROM T",
          [&] { return Quotient(ST, 6, s, static_cast<unsigned char>(0), 9, -1, true); }, QUOT_ZERO },
        { "SELECT ds / CAST(0 AS UBIGINT) FROM T", [&] { return Quotient(ST, 6, s, 0ULL); }, QUOT_ZERO },
        { "SELECT ds / CAST(-0.0 AS REAL) FROM T", [&] { return Quotient(ST, 6, s, -0.0f); }, QUOT_ZERO },
        { "SELECT ds / -0.0E0 FROM T", [&] { return Quotient(ST, 6, s, -0.0); }, QUOT_ZERO },
        { "SELECT ds / 0.000 FROM T", [&] { return Quotient(ST, 6, s, QuotExact("0.000")); }, QUOT_ZERO },
        { "SELECT INTERVAL '1 00:00:00' DAY TO SECOND / CAST(0 AS TINYINT)",
          [&] { return Quotient(SQL_INTERVAL_DAY_TO_SECOND, 0, QDS(1, 0, 0, 0, 0, false),
                                static_cast<signed char>(0)); },
          QUOT_ZERO },
    });
}

// A zero divisor leaves the output as the caller had it, neither written
// nor NULL; NULL / 0 is NULL, the divisor still retrieved.
TEST_F(ETArithmeticIntervalQuotientTest, AZeroDivisorWritesNothingAndNullOverZeroIsNull)
{
    AutoPtr<SqlTypeMetadata> ym = IntervalType(SQL_INTERVAL_YEAR_TO_MONTH, 9);
    AutoPtr<SqlTypeMetadata> ds = IntervalType(SQL_INTERVAL_DAY_TO_SECOND, 9, 6);
    AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
    {
        // The same metadata object serves as result and dividend type, so no conversion or
        // precision difference can interfere with what the zero divisor does.
        AutoPtr<ETValueExpr> node = Binary(SE_ARITH_DIVISION, *ym, *ym, TestETScriptedValue::Of(QYM(1, 1, false)),
                                           *integer, TestETScriptedValue::Of(0));
        // The buffer is then filled with -7-07, a value the division could not produce. Finding it
        // unchanged after the error shows that the output was not touched, which a zero-filled
        // buffer could not show as clearly.
        DataRequest output = ResultRequest(*ym);
        *static_cast<QYM*>(output.GetSqlData()->GetBuffer()) = QYM(7, 7, true);
        ExpectSqlError([&] { node->RetrieveData(output); }, "22012", "DivisionByZero", {});
        // The NULL flag is checked apart from the value, because an implementation could leave the
        // bytes alone and still mark the output NULL before raising the error.
        EXPECT_FALSE(output.GetSqlData()->IsNull());
        EXPECT_TRUE(QYM(7, 7, true) == ValueOf<QYM>(output));
    }
    {
        // Repeated for the seconds family, whose functor is separate and writes more fields. The
        // sentinel gives each field a different nonzero value, 2 3 4 5 6, so even a partial write
        // would show.
        AutoPtr<ETValueExpr> node =
            Binary(SE_ARITH_DIVISION, *ds, *ds, TestETScriptedValue::Of(QDS(1, 0, 0, 0, 0, false)), *integer,
                   TestETScriptedValue::Of(0));
        DataRequest output = ResultRequest(*ds);
        *static_cast<QDS*>(output.GetSqlData()->GetBuffer()) = QDS(2, 3, 4, 5, 6, true);
        ExpectSqlError([&] { node->RetrieveData(output); }, "22012", "DivisionByZero", {});
        EXPECT_FALSE(output.GetSqlData()->IsNull());
        EXPECT_TRUE(QDS(2, 3, 4, 5, 6, true) == ValueOf<QDS>(output));
    }
    // The rows hold a reference to the metadata, not a copy, so the owning pointers declared at
    // the top of the test must outlive the array.
    const struct
    {
        const char* m_sql;
        const SqlTypeMetadata& m_type;
        // Chooses which side is NULL. When true the divisor is 0, when false the divisor is NULL
        // and the dividend is a real value.
        bool m_nullDividend;
    } cases[] = {
        { "SELECT ym / 0 FROM T (ym NULL)", *ym, true },
        { "SELECT ym / xn FROM T (xn NULL)", *ym, false },
        { "SELECT ds / 0 FROM T (ds NULL)", *ds, true },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        // The non-NULL dividend is a year-month value whatever m_type says. A new row with a NULL
        // divisor must therefore use the year-month type, or this line must choose the value by
        // type.
        SharedPtr<TestETScriptedValue> dividend = row.m_nullDividend ? TestETScriptedValue::Null()
                                                                     : TestETScriptedValue::Of(QYM(1, 1, false));
        // Pairing the NULL dividend with a divisor of 0 is what settles the precedence: the zero
        // test must not run once the dividend is known to be NULL, or these rows would raise an
        // error.
        SharedPtr<TestETScriptedValue> divisor =
            row.m_nullDividend ? TestETScriptedValue::Of(0) : TestETScriptedValue::Null();
        AutoPtr<ETValueExpr> node = Binary(SE_ARITH_DIVISION, row.m_type, row.m_type, dividend, *integer, divisor);
        DataRequest output = ResultRequest(row.m_type);
        // A false return says that no data followed, and the NULL flag on the output must agree
        // with it.
        EXPECT_FALSE(node->RetrieveData(output));
        EXPECT_TRUE(output.GetSqlData()->IsNull());
        // Both operands are read exactly once. The divisor is fetched even though a NULL dividend
        // already decides the result, and neither is fetched a second time.
        EXPECT_EQ(1, dividend->m_retrievals);
        EXPECT_EQ(1, divisor->m_retrievals);
    }
}

// Quotients of the four classes with seconds: the remainder carried into
// the fraction and truncated at the dividend's precision, the divisor's
// sign, floating divisors as exact decimals (one computation for whole
// seconds and fraction), and the largest values divided by 1.
TEST_F(ETArithmeticIntervalQuotientTest, QuotientsOfClassesWithSeconds)
{
    // The second argument of each row is the dividend's fractional precision, and it fixes how
    // many fraction digits the quotient keeps. 5 seconds over 2 give 2 at precision 0 and 2.500000
    // at precision 6.
    const vireo_int16 ST = SQL_INTERVAL_SECOND;
    const vireo_int16 DST = SQL_INTERVAL_DAY_TO_SECOND;
    // Days to seconds are divided as one amount: 1 00:00:01 is 86401 seconds, over 7 exactly
    // 12343, or 03:25:43. A DOUBLE 0.1 is slightly above one tenth, so 1 second over it is just
    // under 10 and is cut to 9.999999; the year-month rows round the same divisor to a whole
    // result instead. 0:10 over 0.000000001 is 10000000000 seconds, more than 32 bits hold, yet
    // valid as 166666666:40 because the limit applies to the leading field, here minutes.
    RunQuotCases({
        { "SELECT INTERVAL '10.000001' SECOND(2,6) / 3",
          [&] { return Quotient(ST, 6, QS(10, 1, false), 3); }, "= 3.333333" },
        { "SELECT INTERVAL '5' SECOND(2,6) / CAST(-2 AS INTEGER)",
          [&] { return Quotient(ST, 6, QS(5, 0, false), -2); }, "= -2.500000" },
        { "SELECT INTERVAL '-5' SECOND(2,6) / -2", [&] { return Quotient(ST, 6, QS(5, 0, true), -2); },
          "= 2.500000" },
        { "SELECT INTERVAL '-5' SECOND(2,6) / CAST(2 AS UINTEGER)",
          [&] { return Quotient(ST, 6, QS(5, 0, true), 2u); }, "= -2.500000" },
        { "SELECT INTERVAL '5' SECOND(2,0) / 2", [&] { return Quotient(ST, 0, QS(5, 0, false), 2); }, "= 2" },
        { "SELECT INTERVAL '10.5' SECOND(2,1) / 4", [&] { return Quotient(ST, 1, QS(10, 5, false), 4); },
          "= 2.6" },
        { "SELECT INTERVAL '1 00:00:00' DAY TO SECOND(0) / 3",
          [&] { return Quotient(DST, 0, QDS(1, 0, 0, 0, 0, false), 3); }, "= 0 08:00:00" },
        { "SELECT INTERVAL '1 00:00:01' DAY TO SECOND(0) / 7",
          [&] { return Quotient(DST, 0, QDS(1, 0, 0, 1, 0, false), 7); }, "= 0 03:25:43" },
        { "SELECT INTERVAL '5' SECOND(2,9) / 4294967297",
          [&] { return Quotient(ST, 9, QS(5, 0, false), 4294967297LL); }, "= 0.000000001" },
        { "SELECT INTERVAL '5' SECOND(2,9) / -9223372036854775808",
          [&] { return Quotient(ST, 9, QS(5, 0, false), std::numeric_limits<long long>::min()); },
          "= 0.000000000" },
        { "SELECT INTERVAL '-5' SECOND(2,9) / CAST(18446744073709551615 AS UBIGINT)",
          [&] { return Quotient(ST, 9, QS(5, 0, true), std::numeric_limits<unsigned long long>::max()); },
          "= 0.000000000" },
        { "SELECT INTERVAL '3' SECOND(2,6) / 2.5E0", [&] { return Quotient(ST, 6, QS(3, 0, false), 2.5); },
          "= 1.200000" },
        { "SELECT INTERVAL '3' SECOND(2,6) / 2.5",
          [&] { return Quotient(ST, 6, QS(3, 0, false), QuotExact("2.5")); }, "= 1.200000" },
        { "SELECT INTERVAL '1.9' SECOND(2,1) / 1.5E0", [&] { return Quotient(ST, 1, QS(1, 9, false), 1.5); },
          "= 1.2" },
        { "SELECT INTERVAL '1.9' SECOND(2,1) / 1.5",
          [&] { return Quotient(ST, 1, QS(1, 9, false), QuotExact("1.5")); }, "= 1.2" },
        { "SELECT INTERVAL '0.5' SECOND(2,6) / 0.5",
          [&] { return Quotient(ST, 6, QS(0, 500000, false), QuotExact("0.5")); }, "= 1.000000" },
        // One exact computation: the whole seconds agree with the fraction.
        { "SELECT INTERVAL '1' SECOND(2,6) / 0.1E0", [&] { return Quotient(ST, 6, QS(1, 0, false), 0.1); },
          "= 9.999999" },
        { "SELECT INTERVAL '1' SECOND(2,6) / CAST(0.1 AS REAL)",
          [&] { return Quotient(ST, 6, QS(1, 0, false), 0.1f); }, "= 9.999999" },
        { "SELECT INTERVAL '0:10' MINUTE TO SECOND(0) / 0.000000001",
          [&] { return Quotient(SQL_INTERVAL_MINUTE_TO_SECOND, 0, QMS(0, 10, 0, false), QuotExact("0.000000001")); },
          "= 166666666:40" },
        { "SELECT INTERVAL '999999999 23:59:59.999999999' DAY(9) TO SECOND(9) / 1",
          [&] { return Quotient(DST, 9, QDS(QUOT_TOP, 23, 59, 59, 999999999u, false), 1); },
          "= 999999999 23:59:59.999999999" },
        { "SELECT INTERVAL '999999999:59:59.999999999' HOUR(9) TO SECOND(9) / 1",
          [&] { return Quotient(SQL_INTERVAL_HOUR_TO_SECOND, 9, QHS(QUOT_TOP, 59, 59, 999999999u, false), 1); },
          "= 999999999:59:59.999999999" },
        { "SELECT INTERVAL '999999999:59.999999999' MINUTE(9) TO SECOND(9) / 1",
          [&] { return Quotient(SQL_INTERVAL_MINUTE_TO_SECOND, 9, QMS(QUOT_TOP, 59, 999999999u, false), 1); },
          "= 999999999:59.999999999" },
        { "SELECT INTERVAL '999999999.999999999' SECOND(9,9) / 1",
          [&] { return Quotient(ST, 9, QS(QUOT_TOP, 999999999u, false), 1); }, "= 999999999.999999999" },
        // Zero dividends and infinite divisors leave no negative zero.
        { "SELECT INTERVAL '0' SECOND(2,6) / -2", [&] { return Quotient(ST, 6, QS(0, 0, false), -2); },
          "= 0.000000" },
        { "SELECT INTERVAL '0' SECOND(2,6) / -2.5", [&] { return Quotient(ST, 6, QS(0, 0, false), QuotExact("-2.5")); },
          "= 0.000000" },
        { "SELECT INTERVAL '0:00:00' HOUR TO SECOND(6) / -2.5E0",
          [&] { return Quotient(SQL_INTERVAL_HOUR_TO_SECOND, 6, QHS(0, 0, 0, 0, false), -2.5); }, "= 0:00:00.000000" },
        { "SELECT INTERVAL '-5' SECOND(2,6) / +inf", [&] { return Quotient(ST, 6, QS(5, 0, true), QUOT_INF); },
          "= 0.000000" },
        { "SELECT INTERVAL '5' SECOND(2,6) / -inf", [&] { return Quotient(ST, 6, QS(5, 0, false), -QUOT_INF); },
          "= 0.000000" },
        // The fraction goes out at the output's precision.
        { "SELECT CAST(INTERVAL '10.000001' SECOND(2,6) / 3 AS INTERVAL SECOND(2,3))",
          [&] { return Quotient(ST, 6, QS(10, 1, false), 3, 9, 3); }, "= 3.333" },
        { "SELECT CAST(INTERVAL '10.5' SECOND(2,1) / 4 AS INTERVAL SECOND(2,4))",
          [&] { return Quotient(ST, 1, QS(10, 5, false), 4, 9, 4); }, "= 2.6000" },
    });
}

// Quotients beyond the interval limits never leave an invalid interval, in
// every build: the class's overflow, a NaN
// refused before the division, and the leading-precision test after the
// quotient is written.
TEST_F(ETArithmeticIntervalQuotientTest, QuotientsBeyondTheLimitsAreRefused)
{
    // NaN compares unequal to zero, so it passes the zero test and needs a refusal of its own. The
    // expected error is the interval overflow, not a division by zero.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Two limits are told apart. Error 22008 means that no interval of the class can hold the
    // quotient: 500000000 over 0.5 is 1000000000, one above the nine-digit maximum, while
    // 499999999 over 0.5 gives 999999998 and passes. Error 22015 means that the quotient is a
    // valid interval but too wide for the output: 60 over 0.5 is 120, three digits against a
    // leading precision of 2, and the text confirms that the output already holds it.
    RunQuotCases({
        { "SELECT INTERVAL '999999999' DAY(9) / 0.5E0",
          [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(QUOT_TOP, false), 0.5); }, "22008 IntervalArithOverflow(/)" },
        { "SELECT INTERVAL '999999999' DAY(9) / 0.5",
          [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(QUOT_TOP, false), QuotExact("0.5")); },
          "22008 IntervalArithOverflow(/)" },
        { "SELECT INTERVAL '500000000' DAY(9) / 0.5",
          [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(500000000u, false), QuotExact("0.5")); },
          "22008 IntervalArithOverflow(/)" },
        { "SELECT INTERVAL '-499999999' DAY(9) / -0.5",
          [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(499999999u, true), QuotExact("-0.5")); },
          "= 999999998" },
        { "SELECT INTERVAL '999999999 23' DAY(9) TO HOUR / 0.5E0",
          [&] { return Quotient(SQL_INTERVAL_DAY_TO_HOUR, 0, QDH(QUOT_TOP, 23, false), 0.5); },
          "22008 IntervalArithOverflow(/)" },
        { "SELECT INTERVAL '999999999-11' YEAR(9) TO MONTH / 0.5",
          [&] { return Quotient(SQL_INTERVAL_YEAR_TO_MONTH, 0, QYM(QUOT_TOP, 11, false), QuotExact("0.5")); },
          "22008 IntervalArithOverflow(/)" },
        { "SELECT INTERVAL '999999999 23:59:59' DAY(9) TO SECOND(0) / 0.5E0",
          [&] { return Quotient(SQL_INTERVAL_DAY_TO_SECOND, 0, QDS(QUOT_TOP, 23, 59, 59, 0, false), 0.5); },
          "22008 IntervalArithOverflow(/)" },
        { "SELECT ym / NaN FROM T",
          [&] { return Quotient(SQL_INTERVAL_YEAR_TO_MONTH, 0, QYM(1, 1, false), nan); },
          "22008 IntervalArithOverflow(/)" },
        { "SELECT INTERVAL '7' DAY / CAST(NaN AS REAL)",
          [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(7, false), std::numeric_limits<float>::quiet_NaN()); },
          "22008 IntervalArithOverflow(/)" },
        { "SELECT ym / 1E-300 FROM T",
          [&] { return Quotient(SQL_INTERVAL_YEAR_TO_MONTH, 0, QYM(1, 1, false), 1e-300); },
          "22008 IntervalArithOverflow(/)" },
        { "SELECT ds / NaN FROM T", [&] { return Quotient(SQL_INTERVAL_SECOND, 6, QS(5, 0, false), nan); },
          "22008 IntervalArithOverflow(/)" },
        { "SELECT INTERVAL '60' DAY(2) / 0.5E0",
          [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(60, false), 0.5, 2); },
          "22015 LeadingPrecisionExceeded(120) holding 120" },
        { "SELECT INTERVAL '60' DAY(2) / 0.5",
          [&] { return Quotient(SQL_INTERVAL_DAY, 0, QSF(60, false), QuotExact("0.5"), 2); },
          "22015 LeadingPrecisionExceeded(120) holding 120" },
        { "SELECT INTERVAL '60.5' SECOND(2,1) / 0.5",
          [&] { return Quotient(SQL_INTERVAL_SECOND, 1, QS(60, 5, false), QuotExact("0.5"), 2); },
          "22015 LeadingPrecisionExceeded(121) holding 121.0" },
    });
    // Ten billion seconds pass the leading field's limit before any 32-bit
    // conversion: the typed data core refuses them as it refuses the
    // others, whether the divisor came exact or floating.
    RunQuotCases({
        { "SELECT INTERVAL '10' SECOND(2,0) / 0.000000001",
          [&] { return Quotient(SQL_INTERVAL_SECOND, 0, QS(10, 0, false), QuotExact("0.000000001")); },
          "22008 IntervalArithOverflow(/)" },
        { "SELECT INTERVAL '10' SECOND(2,0) / 1E-9",
          [&] { return Quotient(SQL_INTERVAL_SECOND, 0, QS(10, 0, false), 1e-9); },
          "22008 IntervalArithOverflow(/)" },
    });
}

namespace
{
    // Takes the name from the metadata itself, so the expected refusals follow the engine's own
    // spelling of type names instead of repeating it.
    std::string QuotName(const SqlTypeMetadata& in_type)
    {
        return in_type.GetTypeName().GetAsUTF8();
    }

    // Builds the full refusal text with its three parameters in order. The caller chooses which
    // type comes first, and this is not always the left operand.
    std::string QuotRefusal(const std::string& in_first, const std::string& in_second, const char* in_op)
    {
        return "42000 InvalidBinaryArithmeticOperandType(" + in_first + "|" + in_second + "|" + in_op + ")";
    }
}

// The factory's interval rules and the builders: one evaluated row, or the
// refusal with its parameters in order, for each (operator, result, left,
// right). Refusals leave no node and no reference behind.
TEST_F(ETArithmeticIntervalQuotientTest, TheFactoryBuildsEveryIntervalOperation)
{
    // The interval types here all have leading precision 9, so a row is not refused for width and
    // each outcome comes from the operator and type rules.
    AutoPtr<SqlTypeMetadata> ym = IntervalType(SQL_INTERVAL_YEAR_TO_MONTH, 9);
    AutoPtr<SqlTypeMetadata> dh = IntervalType(SQL_INTERVAL_DAY_TO_HOUR, 9);
    // DAY and HOUR values share one C++ type, so the factory has to compare the metadata. Without
    // that, 4 days plus 3 hours would be added field by field and come out as 7 days; the rows
    // expect a refusal in both addition and subtraction.
    AutoPtr<SqlTypeMetadata> day = IntervalType(SQL_INTERVAL_DAY, 9);
    AutoPtr<SqlTypeMetadata> hour = IntervalType(SQL_INTERVAL_HOUR, 9);
    AutoPtr<SqlTypeMetadata> ds = IntervalType(SQL_INTERVAL_DAY_TO_SECOND, 9, 6);
    AutoPtr<SqlTypeMetadata> sec = IntervalType(SQL_INTERVAL_SECOND, 9, 6);
    AutoPtr<SqlTypeMetadata> smallint = Type(SQL_SMALLINT);
    // Paired with the factor 65534, whose 16 bits mean -2 when read as signed. Times one month,
    // the right answer is 65534 months, or 5461-02; a negative result would show that the unsigned
    // flag was lost.
    AutoPtr<SqlTypeMetadata> usmallint = Type(SQL_SMALLINT, true);
    AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> bit = Type(SQL_BIT);
    AutoPtr<SqlTypeMetadata> varbinary = Type(SQL_VARBINARY);
    AutoPtr<SqlTypeMetadata> decimal = Exact(SQL_DECIMAL, 10, 0);
    // Not an operand type here: it serves as a result type that does not fit, to show that the
    // factory checks the result as well as the two operands.
    AutoPtr<SqlTypeMetadata> dbl = Type(SQL_DOUBLE);
    AutoPtr<SqlTypeMetadata> date = Type(SQL_TYPE_DATE);
    // Used where an HOUR interval on the left is added to a time. The row expects a refusal that
    // names both types, not a sum that reads the time's bytes as an interval.
    AutoPtr<SqlTypeMetadata> time = Type(SQL_TYPE_TIME);
    const SEArithmeticExprType ADD = SE_ARITH_ADDITION;
    const SEArithmeticExprType SUB = SE_ARITH_SUBTRACTION;
    const SEArithmeticExprType MUL = SE_ARITH_MULTIPLICATION;
    const SEArithmeticExprType DIV = SE_ARITH_DIVISION;
    const QYM ymValue(1, 1, false);
    // 1 02:03:04.5, with the fraction as 500000 units at precision 6. Doubled, the two halves of a
    // second carry into the seconds: 2 04:06:09.000000. Halved, 93784.5 seconds become 46892.25,
    // or 0 13:01:32.250000, so the day is carried down into the hours.
    const QDS dsValue(1, 2, 3, 4, 500000, false);
    const ZUZDate dateValue(2024, 2, 29);
    const ZUZTime timeValue(10, 30, 0, 0);
    unsigned char binaryValue[16] = {};
    // Fills the right operand's place in rows that have none. Outcome does not pass it to the
    // factory, but it does read its reference count, so this must be a real object and not an
    // empty pointer.
    const SharedPtr<TestETScriptedValue> none = TestETScriptedValue::Null();
    // A product may have its interval on either side, and the refusal names the interval first:
    // the date times year-month row expects the year-month type before the date, although the date
    // is on the left. The rows marked unconverted pass operands in their own types, without the
    // conversion to a common type that the rule relies on. The last two rows leave out the right
    // metadata, and there the expected text is the factory's asserted condition, so it must change
    // together with that condition.
    RunQuotCases({
        // The year-month arm and its multiplication rule.
        { "SELECT ym + ym FROM T", [&] { return Outcome(ADD, *ym, *ym, ymValue, *ym, QYM(0, 11, false)); },
          "= 2-00" },
        { "SELECT ym - ym FROM T", [&] { return Outcome(SUB, *ym, *ym, ymValue, *ym, ymValue); }, "= 0-00" },
        { "SELECT ym * CAST(-2 AS SMALLINT) FROM T",
          [&] { return Outcome(MUL, *ym, *ym, ymValue, *smallint, static_cast<short>(-2)); }, "= -2-02" },
        { "SELECT ym * CAST(65534 AS USMALLINT) FROM T",
          [&] { return Outcome(MUL, *ym, *ym, QYM(0, 1, false), *usmallint, static_cast<unsigned short>(65534)); },
          "= 5461-02" },
        { "SELECT 3 * ym FROM T", [&] { return Outcome(MUL, *ym, *integer, 3, *ym, ymValue); }, "= 3-03" },
        { "SELECT ym * 3 FROM T", [&] { return Outcome(MUL, *ym, *ym, ymValue, *integer, 3); }, "= 3-03" },
        { "SELECT d * ym FROM T", [&] { return Outcome(MUL, *ym, *date, dateValue, *ym, ymValue); },
          QuotRefusal(QuotName(*ym), QuotName(*date), "multiplication") },
        { "SELECT ym * CAST(1 AS BIT) FROM T",
          [&] { return Outcome(MUL, *ym, *ym, ymValue, *bit, static_cast<unsigned char>(1)); }, "= 1-01" },
        { "SELECT ym * vb FROM T", [&] { return Outcome(MUL, *ym, *ym, ymValue, *varbinary, binaryValue); },
          QuotRefusal(QuotName(*ym), QuotName(*varbinary), "multiplication") },
        { "SELECT ym / CAST(2 AS DECIMAL(10,0)) FROM T",
          [&] { return Outcome(DIV, *ym, *ym, ymValue, *decimal, QuotExact("2")); }, "= 0-06" },
        { "SELECT ym / ym FROM T", [&] { return Outcome(DIV, *ym, *ym, ymValue, *ym, ymValue); },
          QuotRefusal(QuotName(*ym), QuotName(*ym), "division") },
        { "SELECT -ym FROM T",
          [&] { return Outcome(SE_ARITH_NEGATION, *ym, *ym, TestETScriptedValue::Of(ymValue), nullptr, none); },
          "= -1-01" },
        { "SELECT ym + ym FROM T (a DOUBLE result)", [&] { return Outcome(ADD, *dbl, *ym, ymValue, *ym, ymValue); },
          QuotRefusal(QuotName(*ym), QuotName(*ym), "addition") },
        // The builders, by the left operand's code or a product's result's.
        { "SELECT -ds FROM T",
          [&] { return Outcome(SE_ARITH_NEGATION, *ds, *ds, TestETScriptedValue::Of(dsValue), nullptr, none); },
          "= -1 02:03:04.500000" },
        { "SELECT -ds FROM T (an INTERVAL DAY result)",
          [&] { return Outcome(SE_ARITH_NEGATION, *day, *ds, TestETScriptedValue::Of(dsValue), nullptr, none); },
          "42000 InvalidArithmeticOperandType(" + SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(SQL_INTERVAL_DAY_TO_SECOND).GetAsUTF8() + "|negation)" },
        { "SELECT INTERVAL '3' HOUR * 2", [&] { return Outcome(MUL, *hour, *hour, QSF(3, false), *integer, 2); },
          "= 6" },
        { "SELECT 2 * INTERVAL '3' HOUR", [&] { return Outcome(MUL, *hour, *integer, 2, *hour, QSF(3, false)); },
          "= 6" },
        { "SELECT 2 * INTERVAL '1 01' DAY TO HOUR",
          [&] { return Outcome(MUL, *dh, *integer, 2, *dh, QDH(1, 1, false)); }, "= 2 02" },
        { "SELECT 2 * ds FROM T", [&] { return Outcome(MUL, *ds, *integer, 2, *ds, dsValue); },
          "= 2 04:06:09.000000" },
        { "SELECT ds / 2 FROM T", [&] { return Outcome(DIV, *ds, *ds, dsValue, *integer, 2); },
          "= 0 13:01:32.250000" },
        { "SELECT ds - ds FROM T", [&] { return Outcome(SUB, *ds, *ds, dsValue, *ds, dsValue); },
          "= 0 00:00:00.000000" },
        { "SELECT INTERVAL '1' SECOND + INTERVAL '2' SECOND",
          [&] { return Outcome(ADD, *sec, *sec, QS(1, 0, false), *sec, QS(2, 0, false)); }, "= 3.000000" },
        { "SELECT INTERVAL '3' HOUR * INTERVAL '3' HOUR",
          [&] { return Outcome(MUL, *hour, *hour, QSF(3, false), *hour, QSF(3, false)); },
          QuotRefusal(QuotName(*hour), QuotName(*hour), "multiplication") },
        { "SELECT INTERVAL '3' HOUR * vb",
          [&] { return Outcome(MUL, *hour, *hour, QSF(3, false), *varbinary, binaryValue); },
          QuotRefusal(QuotName(*hour), QuotName(*varbinary), "multiplication") },
        { "SELECT INTERVAL '3' DAY / INTERVAL '3' DAY",
          [&] { return Outcome(DIV, *day, *day, QSF(3, false), *day, QSF(3, false)); },
          QuotRefusal(QuotName(*day), QuotName(*day), "division") },
        // D29.15 and D29.5: no operand is read as a class it is not.
        { "SELECT INTERVAL '1' HOUR + t FROM T",
          [&] { return Outcome(ADD, *time, *hour, QSF(1, false), *time, timeValue); },
          QuotRefusal(QuotName(*hour), QuotName(*time), "addition") },
        { "SELECT INTERVAL '4' DAY + INTERVAL '3' HOUR (unconverted)",
          [&] { return Outcome(ADD, *day, *day, QSF(4, false), *hour, QSF(3, false)); },
          QuotRefusal(QuotName(*day), QuotName(*hour), "addition") },
        { "SELECT INTERVAL '4' DAY - INTERVAL '3' HOUR (unconverted)",
          [&] { return Outcome(SUB, *day, *day, QSF(4, false), *hour, QSF(3, false)); },
          QuotRefusal(QuotName(*day), QuotName(*hour), "subtraction") },
        { "SELECT INTERVAL '4' DAY + ds FROM T (unconverted)",
          [&] { return Outcome(ADD, *day, *day, QSF(4, false), *ds, dsValue); },
          QuotRefusal(QuotName(*day), QuotName(*ds), "addition") },
        { "SELECT ds + INTERVAL '4' DAY FROM T (unconverted)",
          [&] { return Outcome(ADD, *ds, *ds, dsValue, *day, QSF(4, false)); },
          QuotRefusal(QuotName(*ds), QuotName(*day), "addition") },
        // A binary operator without right metadata, and an operator beyond
        // the enumeration.
        { "ym + <no right metadata>",
          [&] { return Outcome(ADD, *ym, *ym, TestETScriptedValue::Of(ymValue), nullptr, none); },
          "assert (SE_ARITH_NEGATION == in_exprType) || in_rMetadata" },
        { "ds * <no right metadata>",
          [&] { return Outcome(MUL, *ds, *ds, TestETScriptedValue::Of(dsValue), nullptr, none); },
          "assert (SE_ARITH_NEGATION == in_exprType) || in_rMetadata" },
    });
    // Three interval types are tried because the factory handles year-month, single-field and
    // seconds intervals in different places, and each has to refuse an unknown operator by itself.
    for (const SqlTypeMetadata* type : { ym.Get(), ds.Get(), day.Get() })
    {
        SCOPED_TRACE(QuotName(*type));
        // The same day-to-second value is used for each type, even where the metadata disagrees.
        // That does no harm, because the factory must refuse the operator before any value is
        // read.
        SharedPtr<TestETScriptedValue> left = TestETScriptedValue::Of(dsValue);
        SharedPtr<TestETScriptedValue> right = TestETScriptedValue::Of(dsValue);
        ExpectInvalidArgument([&] {
            // The value 7 is cast in because no enumerator has it. The factory must answer with an
            // invalid-argument error, not return an empty or wrong node.
            ETArithmeticExprFactory::MakeNewExpr(static_cast<SEArithmeticExprType>(7), *type, *type, AsValue(left),
                                                 type, AsValue(right));
        });
        // A count of 1 is the test's own pointer. Anything higher would mean that the refused call
        // still holds the operand.
        EXPECT_EQ(1u, left->RefCount());
        EXPECT_EQ(1u, right->RefCount());
    }
}

// The quotient functors assert their buffers at construction, and the
// seconds family the dividend's interval type on every row.
TEST_F(ETArithmeticIntervalQuotientTest, TheQuotientFunctorsAssertTheirBuffersAndTheIntervalType)
{
    // Metadata that asks for an attached buffer. Used for either operand, it must trip the
    // functor's buffer assertion during construction, before any row is retrieved.
    AutoPtr<SqlTypeMetadata> attached(m_engine.GetConnectionTypeFactory().CreateNewSqlTypeMetadata(
        SQL_VARBINARY, false, ZUZ_BUFFER_ATTACHED));
    AutoPtr<SqlTypeMetadata> second = IntervalType(SQL_INTERVAL_SECOND, 9, 0);
    AutoPtr<SqlTypeMetadata> ym = IntervalType(SQL_INTERVAL_YEAR_TO_MONTH, 9);
    AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
    // The same operand also stands in for the year-month dividend further down. The mismatch does
    // not matter there, since construction fails before the value is read.
    SharedPtr<ETValueExpr> s = AsValue(TestETScriptedValue::Of(QS(1, 0, false)));
    SharedPtr<ETValueExpr> i = AsValue(TestETScriptedValue::Of(2));
    // The expected assertions are matched by function name, header path and condition text, so
    // moving a functor's header or renaming the buffer members means updating these strings.
    const std::string dir = "ETree/Value/ArithmeticAlgorithms/";
    IvExpectAssertionAt(
        [&] {
            // The node is a temporary, because its constructor alone is under test. Only the left
            // metadata is attached, so the failing condition must name the left buffer.
            ETBinaryArithmeticExprT<ETDivideIntervalSecondFunctorT<QS, QS, int>>(SE_ARITH_DIVISION, *attached, s,
                                                                                 *integer, i);
        },
        "ETDivideIntervalSecondFunctorT", dir + "ETDivideIntervalSecondFunctorT.h", "m_leftBuffer");
    IvExpectAssertionAt(
        [&] {
            // Now the left operand is ordinary and the right one attached, which proves that the
            // two buffers are asserted separately.
            ETBinaryArithmeticExprT<ETDivideIntervalSecondFunctorT<QS, QS, int>>(SE_ARITH_DIVISION, *second, s,
                                                                                 *attached, i);
        },
        "ETDivideIntervalSecondFunctorT", dir + "ETDivideIntervalSecondFunctorT.h", "m_rightBuffer");
    // The plain division functor used for year-month is expected to assert in its base, so the
    // function and header differ from the two cases above although the condition is the same.
    IvExpectAssertionAt(
        [&] { ETBinaryArithmeticExprT<ETDivideFunctorT<QYM, QYM, int>>(SE_ARITH_DIVISION, *ym, s, *attached, i); },
        "ETArithFunctorBaseT", dir + "ETArithFunctorBaseT.h", "m_rightBuffer");

    // A dividend holder that is not an interval's, wide enough for one.
    AutoPtr<SqlTypeMetadata> guid = Type(SQL_GUID);
    // Sized for a GUID, because that is the type the metadata will declare, and cleared so that
    // the bytes beyond the interval are defined.
    unsigned char bytes[sizeof(ZUZGuid)] = {};
    // Guards the copy below at compile time: if the interval type ever outgrew a GUID, the copy
    // would write past the array.
    static_assert(sizeof(QS) <= sizeof(bytes), "a second interval fits a GUID's holder");
    const QS one(1, 0, false);
    // The holder receives a well-formed interval of one second, so nothing about the bytes
    // themselves is wrong. Only the declared type can make the row fail, and that is the condition
    // being tested.
    std::memcpy(bytes, &one, sizeof(QS));
    // Construction must succeed here, since the GUID type is not attached and passes the buffer
    // assertions. The type check belongs to the call that computes a row.
    AutoPtr<ETValueExpr> node(new ETBinaryArithmeticExprT<ETDivideIntervalSecondFunctorT<QS, QS, int>>(
        SE_ARITH_DIVISION, *guid, AsValue(TestETScriptedValue::Bytes(bytes, sizeof(bytes))), *integer, i));
    DataRequest output = ResultRequest(*second);
    // The assertion must come from operator() during retrieval. It reads the type from the
    // dividend's own data, so it holds even when the functor was instantiated for an interval
    // class.
    IvExpectAssertionAt([&] { node->RetrieveData(output); }, "operator()", dir + "ETDivideIntervalSecondFunctorT.h",
                        "m_leftData.GetSqlData()->GetMetadata()->IsIntervalType()");
}
