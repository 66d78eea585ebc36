/*
 * Builds arithmetic expression nodes over scripted operands, asks each for a row and compares what
 * came back with an expected string. ArithRowText is the common funnel: it turns a value, a NULL,
 * an engine error or a throwing operand into one line of text, so a table row can state any
 * outcome the same way. Numeric and ExactRow sit in front of it for the plain C types and for the
 * exact numeric type. Where a test looks at the functor instead of the result, it sets the spy
 * switch in m_functors before it builds the node, then reads the record that building left there.
 * The remaining tests cover the node's identity, children, lifecycle calls, visitors and message
 * text.
 */
#include <sql.h>
#include <sqlext.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/ETArithmeticTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETOperatorUtils.h"
#include "SQLEngine/Executor/ETree/Value/ETBinaryArithmeticExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETUnaryArithmeticExpr.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/SQLState.h"
#include "Support/ZUZExactNumericType.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::TestArithmeticFunctorRecord;
using Vireo::TestSqlEngine::TestETScriptedValue;

namespace
{
    // Path fragments handed to ExpectInvalidArgumentAt to say which source must report the bad
    // argument. A child index past the end is expected from the binary or unary frame, an operator
    // that is not binary from the arithmetic node itself.
    const std::string ARITH_BINARY_FILE = "Include/SQLEngine/Executor/ETree/ETBinaryExprT";
    const std::string ARITH_UNARY_FILE = "Include/SQLEngine/Executor/ETree/ETUnaryExprT";
    const std::string ARITH_NODE_FILE = "ETree/Value/ETBinaryArithmeticExpr";

    // The ways an operand can answer a read. The frame tests loop over these, so a binary node
    // meets nine pairs and a unary node three single operands.
    enum ArithOperandMode
    {
        ARITH_VALUE,
        ARITH_NULL,
        ARITH_THROWS
    };

    // in_value matters only for ARITH_VALUE; a NULL or throwing operand ignores it. ARITH_THROWS
    // is served by the default branch, which also gives every path a return.
    SharedPtr<TestETScriptedValue> ArithOperand(ArithOperandMode in_mode, double in_value)
    {
        switch (in_mode)
        {
            case ARITH_VALUE:
                return TestETScriptedValue::Of(in_value);
            case ARITH_NULL:
                return TestETScriptedValue::Null();
            default:
                return TestETScriptedValue::Throwing();
        }
    }

    const char* ArithModeName(ArithOperandMode in_mode)
    {
        return (ARITH_VALUE == in_mode) ? "value" : ((ARITH_NULL == in_mode) ? "NULL" : "throws");
    }

    // What one row of a node did: "= value", "NULL", "throws" or the
    // engine error "<SQLSTATE> <key>(<params>)".
    std::string ArithErrorText(const SESqlErrorException& in_error)
    {
        // Parameters are joined with a bar and the parentheses stay even when there are none, so
        // three parameters read "22003 ArithmeticOverflowError(5|2|6)" and an empty list reads
        // "22012 DivisionByZero()". The expected strings in the tables depend on this exact
        // layout.
        std::string text = SQLState(in_error.GetStateKey()).c_str();
        text += " " + in_error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + "(";
        const std::vector<std::string> params = ParamsOf(in_error);
        for (size_t i = 0; i < params.size(); ++i)
        {
            text += ((0 == i) ? "" : "|") + params[i];
        }
        return text + ")";
    }

    // The format is chosen at compile time from T. Nine significant digits for float and seventeen
    // for double are enough to tell any two finite values apart, so equal text means equal
    // numbers. Integers are widened before printing, because an 8-bit type is a character type and
    // must come out as "127", not as a character.
    template <typename T>
    std::string ArithValueText(const T& in_value)
    {
        char text[64];
        if constexpr (std::is_same<T, float>::value)
        {
            std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(in_value));
        }
        else if constexpr (std::is_same<T, double>::value)
        {
            std::snprintf(text, sizeof(text), "%.17g", in_value);
        }
        else if constexpr (std::is_unsigned<T>::value)
        {
            std::snprintf(text, sizeof(text), "%llu", static_cast<unsigned long long>(in_value));
        }
        else
        {
            std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(in_value));
        }
        return text;
    }

    // Runs one row. in_value is a callback rather than a finished string because the result holds
    // nothing to read until RetrieveData has returned, and it is called only when the result is
    // not NULL. A throwing operand surfaces as std::runtime_error and becomes "throws"; an
    // exception of an unrelated type passes through and fails the test. RetrieveData must return
    // false; a true return is recorded as a failure, but the text is still produced.
    std::string ArithRowText(ETValueExpr& io_node, DataRequest& io_result, const std::function<std::string()>& in_value)
    {
        try
        {
            EXPECT_FALSE(io_node.RetrieveData(io_result));
        }
        catch (const SESqlErrorException& e)
        {
            return ArithErrorText(e);
        }
        catch (const std::runtime_error& e)
        {
            return "throws";
        }
        return io_result.GetSqlData()->IsNull() ? "NULL" : ("= " + in_value());
    }

    // The engine's text of a double message parameter.
    std::string ArithDouble(double in_value)
    {
        // Expected messages go through the same converter as the engine's parameters, so a row
        // checks which number was reported and not how it is spelled.
        return NumberConverter::ConvertDouble64ToWString(in_value).GetAsUTF8();
    }

    class ETArithmeticNodeTest : public ETArithmeticFixture
    {
    protected:
        // One row of "L op R" (or "-L") over T in the SQL type, built by the
        // factory as the materializer builds it.
        template <typename T>
        std::string Numeric(vireo_int16 in_sqlType, bool in_isUnsigned, SEArithmeticExprType in_op, T in_left,
                            T in_right)
        {
            // One type describes both operands and the result, so any overflow comes from the
            // operation and not from a conversion. For a negation in_right is ignored and callers
            // pass 0.
            AutoPtr<SqlTypeMetadata> type = Type(in_sqlType, in_isUnsigned);
            AutoPtr<ETValueExpr> node = (SE_ARITH_NEGATION == in_op)
                                            ? Negation(*type, TestETScriptedValue::Of(in_left))
                                            : Binary(in_op, *type, *type, TestETScriptedValue::Of(in_left), *type,
                                                     TestETScriptedValue::Of(in_right));
            DataRequest result = ResultRequest(*type);
            // The result is read back as T, so the caller has to choose T to match in_sqlType and
            // in_isUnsigned, for instance vireo_uint8 with SQL_TINYINT and true.
            return ArithRowText(*node, result, [&result] { return ArithValueText(ValueOf<T>(result)); });
        }

        // Each operand type takes its scale from the literal, so "1.005" is typed NUMERIC(38,3),
        // while the precision stays 38 even for the 134-digit literals. The limit under test is
        // therefore the one of in_result. For a negation the operand is typed as in_result itself;
        // in_right is then unused, but it is still parsed and must be a valid number.
        std::string ExactRow(const AutoPtr<SqlTypeMetadata>& in_result, SEArithmeticExprType in_op,
                             const char* in_left, const char* in_right)
        {
            const ZUZExactNumericType left(std::string(in_left), true);
            const ZUZExactNumericType right(std::string(in_right), true);
            AutoPtr<SqlTypeMetadata> leftType = Exact(SQL_NUMERIC, 38, left.GetScale());
            AutoPtr<SqlTypeMetadata> rightType = Exact(SQL_NUMERIC, 38, right.GetScale());
            AutoPtr<ETValueExpr> node =
                (SE_ARITH_NEGATION == in_op)
                    ? Negation(*in_result, TestETScriptedValue::Of(left))
                    : Binary(in_op, *in_result, *leftType, TestETScriptedValue::Of(left), *rightType,
                             TestETScriptedValue::Of(right));
            DataRequest result = ResultRequest(*in_result);
            return ArithRowText(*node, result,
                                [&result] { return ValueOf<ZUZExactNumericType>(result).ToString(true); });
        }
    };

    // Counts callbacks, so a test can tell which Visit method a node chose for itself. The
    // counters add up over every AcceptVisitor call made with the same recorder.
    class ArithVisitRecorder : public ETNodeVisitor
    {
    public:
        void VisitBinaryArithmeticExpr(ETBinaryArithmeticExpr*) override
        {
            ++m_binary;
        }

        void VisitUnaryArithmeticExpr(ETUnaryArithmeticExpr*) override
        {
            ++m_unary;
        }

        int m_binary = 0;
        int m_unary = 0;
    };
}

// Every (left, right) of value, NULL and a throwing operand over a double
// division: both operands are read once per row, left first, and a NULL
// operand gives NULL before the divisor is tested; a caller's NULL flag set
// beforehand is never cleared.
TEST_F(ETArithmeticNodeTest, TheBinaryFrameReadsBothOperandsAndAppliesTheNullRuleFirst)
{
    const ArithOperandMode modes[] = { ARITH_VALUE, ARITH_NULL, ARITH_THROWS };
    AutoPtr<SqlTypeMetadata> type = Type(SQL_DOUBLE);
    for (ArithOperandMode leftMode : modes)
    {
        for (ArithOperandMode rightMode : modes)
        {
            // The caller's flag is tried both ways for each pair, because the frame may set NULL
            // but must not clear it.
            for (bool presetNull : { false, true })
            {
                SCOPED_TRACE(std::string(ArithModeName(leftMode)) + " / " + ArithModeName(rightMode) +
                             (presetNull ? ", caller NULL" : ""));
                SharedPtr<TestETScriptedValue> left = ArithOperand(leftMode, 6.0);
                // The divisor is zero on purpose. With NULL on the left and 0.0 on the right the
                // row must read "NULL"; a frame that tested the divisor first would report 22012
                // instead.
                SharedPtr<TestETScriptedValue> right = ArithOperand(rightMode, 0.0);
                AutoPtr<ETValueExpr> node = Binary(SE_ARITH_DIVISION, *type, *type, left, *type, right);
                DataRequest result = ResultRequest(*type);
                result.GetSqlData()->SetNull(presetNull);
                // No pair here can yield a value, so the callback returns a marker. Should a value
                // appear anyway, the row reads "= ?" and matches none of the expected texts.
                const std::string row = ArithRowText(*node, result, [] { return std::string("?"); });
                std::string expected = "NULL";
                // The order of these cases is the order of precedence: an operand that throws wins
                // over a NULL on the other side, and only two real values reach the division. The
                // caller's flag plays no part, so 6.0 / 0.0 raises 22012 even when the result was
                // already marked NULL.
                if ((ARITH_THROWS == leftMode) || (ARITH_THROWS == rightMode))
                {
                    expected = "throws";
                }
                else if ((ARITH_VALUE == leftMode) && (ARITH_VALUE == rightMode))
                {
                    expected = "22012 DivisionByZero()";
                }
                EXPECT_EQ(expected, row);
                EXPECT_EQ(1, left->m_retrievals);
                // A throwing left operand ends the row before the right one.
                EXPECT_EQ((ARITH_THROWS == leftMode) ? 0 : 1, right->m_retrievals);
                // This holds after an exception too: a flag set by the caller is still set when
                // the row ended in an error.
                if (presetNull || ("NULL" == expected))
                {
                    EXPECT_TRUE(result.GetSqlData()->IsNull());
                }
            }
        }
    }
}

// Reads the same node twice into the same request, 6.0 / 4.0 = 1.5 each time. The first read
// starts from a clear flag and leaves it clear; the second starts from a set flag and leaves it
// set.
TEST_F(ETArithmeticNodeTest, TheBinaryFrameWritesTheQuotientAndLeavesTheCallersNullFlag)
{
    AutoPtr<SqlTypeMetadata> type = Type(SQL_DOUBLE);
    AutoPtr<ETValueExpr> node =
        Binary(SE_ARITH_DIVISION, *type, *type, TestETScriptedValue::Of(6.0), *type, TestETScriptedValue::Of(4.0));
    DataRequest result = ResultRequest(*type);
    EXPECT_FALSE(node->RetrieveData(result));
    EXPECT_FALSE(result.GetSqlData()->IsNull());
    EXPECT_EQ(1.5, ValueOf<double>(result));
    // The flag and the stored number are separate: after the second read the request counts as
    // NULL although 1.5 can still be read from it. A caller who reuses a request for the next row
    // therefore has to clear the flag itself.
    result.GetSqlData()->SetNull(true);
    EXPECT_FALSE(node->RetrieveData(result));
    EXPECT_TRUE(result.GetSqlData()->IsNull());
    EXPECT_EQ(1.5, ValueOf<double>(result));
}

// The data engine's node applies no NULL rule: its functor runs on every
// row whose operands were read, and sees both requests.
TEST_F(ETArithmeticNodeTest, TheDataEngineBinaryNodeLeavesNullsToItsFunctor)
{
    // The switch has to be set before Binary is called, since the functor is made while the node
    // is being built.
    m_functors.m_arithmeticSpy = true;
    const ArithOperandMode modes[] = { ARITH_VALUE, ARITH_NULL, ARITH_THROWS };
    AutoPtr<SqlTypeMetadata> type = Type(SQL_DOUBLE);
    for (ArithOperandMode leftMode : modes)
    {
        for (ArithOperandMode rightMode : modes)
        {
            SCOPED_TRACE(std::string(ArithModeName(leftMode)) + " / " + ArithModeName(rightMode));
            SharedPtr<TestETScriptedValue> left = ArithOperand(leftMode, 6.0);
            SharedPtr<TestETScriptedValue> right = ArithOperand(rightMode, 0.0);
            // Building a node appends its functor's record to this list. Clearing it first makes
            // index 0 the record of the current pair.
            m_functors.m_functors.clear();
            AutoPtr<ETValueExpr> node = Binary(SE_ARITH_DIVISION, *type, *type, left, *type, right);
            ASSERT_EQ(1u, m_functors.m_functors.size());
            // Copying the shared pointer keeps the record readable after the node is gone, which
            // the destruction count below relies on.
            const std::shared_ptr<TestArithmeticFunctorRecord> spy = m_functors.m_functors[0];
            DataRequest result = ResultRequest(*type);
            const std::string row = ArithRowText(*node, result, [&result] { return ArithValueText(ValueOf<double>(result)); });
            const bool throws = (ARITH_THROWS == leftMode) || (ARITH_THROWS == rightMode);
            // 99 is what the spy functor stores. It is expected for NULL operands as well, which
            // shows that the frame neither skipped the functor nor marked the result NULL by
            // itself.
            EXPECT_EQ(throws ? "throws" : "= 99", row);
            EXPECT_EQ(throws ? 0 : 1, spy->m_evaluations);
            if (!throws)
            {
                // The pair holds the NULL state of the left and the right request as the functor
                // saw them. It is looked at only for rows that did not throw, because otherwise
                // the functor never ran and there is no first entry.
                EXPECT_EQ(std::make_pair(ARITH_NULL == leftMode, ARITH_NULL == rightMode), spy->m_nulls[0]);
            }
            EXPECT_EQ(1, left->m_retrievals);
            EXPECT_EQ((ARITH_THROWS == leftMode) ? 0 : 1, right->m_retrievals);
            // This resets the smart pointer and so destroys the node, unlike node->Reset(), which
            // would rewind the expression. The node owns its functor: exactly one destruction
            // follows, also for rows that threw before the functor was used.
            node.Reset(nullptr);
            EXPECT_EQ(1, spy->m_destructions);
        }
    }
}

// Runs the same operand modes through the real double negation and through the spy. Both must give
// "NULL" for a NULL operand, and the spy shows that the functor was not called at all in that
// case, unlike the binary node of the data engine.
TEST_F(ETArithmeticNodeTest, TheUnaryFramesApplyTheNullRuleBeforeTheirFunctor)
{
    const ArithOperandMode modes[] = { ARITH_VALUE, ARITH_NULL, ARITH_THROWS };
    AutoPtr<SqlTypeMetadata> type = Type(SQL_DOUBLE);
    for (bool spy : { false, true })
    {
        m_functors.m_arithmeticSpy = spy;
        for (ArithOperandMode mode : modes)
        {
            for (bool presetNull : { false, true })
            {
                SCOPED_TRACE(std::string(spy ? "spy, " : "double, ") + ArithModeName(mode) +
                             (presetNull ? ", caller NULL" : ""));
                m_functors.m_functors.clear();
                SharedPtr<TestETScriptedValue> operand = ArithOperand(mode, 1.5);
                AutoPtr<ETValueExpr> node = Negation(*type, operand);
                DataRequest result = ResultRequest(*type);
                result.GetSqlData()->SetNull(presetNull);
                const std::string row =
                    ArithRowText(*node, result, [&result] { return ArithValueText(ValueOf<double>(result)); });
                const std::string value = spy ? "= 99" : "= -1.5";
                // A NULL flag set by the caller hides the value in the row text, so 1.5 with the
                // flag preset reads "NULL" and not "= -1.5".
                EXPECT_EQ((ARITH_THROWS == mode) ? "throws"
                                                 : (((ARITH_NULL == mode) || presetNull) ? "NULL" : value),
                          row);
                EXPECT_EQ(1, operand->m_retrievals);
                if (spy)
                {
                    // The count depends only on the operand. With a value and a preset flag the
                    // functor still runs once, even though the row reads "NULL".
                    EXPECT_EQ((ARITH_VALUE == mode) ? 1 : 0, m_functors.m_functors[0]->m_evaluations);
                }
                if (!presetNull && (ARITH_VALUE == mode))
                {
                    EXPECT_EQ(spy ? 99.0 : -1.5, ValueOf<double>(result));
                }
            }
        }
    }
}

// The nodes are constructed directly because the missing functor has to be passed in by hand.
// Construction accepts the null pointer; the assertion fires only when a row is retrieved. A null
// visitor is caught by an assertion of its own.
TEST_F(ETArithmeticNodeTest, TheDataEngineNodesWithoutAFunctorFailTheirAssertion)
{
    AutoPtr<SqlTypeMetadata> type = Type(SQL_DOUBLE);
    SharedPtr<ETValueExpr> binary(new ETBinaryArithmeticExpr(SE_ARITH_ADDITION, *type, AsValue(TestETScriptedValue::Of(1.0)),
                                                              *type, AsValue(TestETScriptedValue::Of(2.0)), nullptr));
    SharedPtr<ETValueExpr> unary(new ETUnaryArithmeticExpr(*type, AsValue(TestETScriptedValue::Of(1.0)), nullptr));
    DataRequest result = ResultRequest(*type);
    ExpectAssertion([&] { binary->RetrieveData(result); }, "!m_functor.IsNull()");
    ExpectAssertion([&] { unary->RetrieveData(result); }, "!m_functor.IsNull()");
    ExpectAssertion([&] { binary->AcceptVisitor(nullptr); }, "in_visitor");
    ExpectAssertion([&] { unary->AcceptVisitor(nullptr); }, "in_visitor");
}

// Integers raise where the exact result does not fit (nothing wraps, the
// minimum divided by -1 included, and the process survives it); float and
// double results are range-tested after they are stored; only an exact zero
// divisor is zero.
TEST_F(ETArithmeticNodeTest, TheNumericFunctorsComputeOrRaiseByTheirType)
{
    typedef vireo_int8 s8;
    typedef vireo_uint8 u8;
    // An infinite operand exempts the result from the range test: inf + 1 gives inf, and NaN + inf
    // gives nan. Without one, NaN + 1 is a range error. The exception is inf - inf, where NaN
    // arises from infinite operands and is reported as HY000 InvalidValueError.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Builds the expected range error from the exact result and the operation's text. Operands
    // appear there as doubles, so LLONG_MAX, which is 2^63 - 1, is printed as 9223372036854775808,
    // and ULLONG_MAX as 18446744073709551616.
    const auto overflow = [](double in_result, const char* in_text) {
        return "22003 RangeOverflowError(" + ArithDouble(in_result) + "|" + in_text + ")";
    };
    const std::string fltMax = ArithDouble(DBL_MAX);
    // Each row keeps its operation as a function so that it runs inside the loop, under its own
    // trace. Some rows pin one detail: 0xFFFFFFFE / 2 gives 2147483647 only if the division is
    // unsigned, since the same bits read as signed would give -1; -7 / 2 gives -3 because integer
    // division cuts toward zero; DBL_MAX + 0 counts as out of range although it is finite, while
    // negating DBL_MAX passes because that functor applies no such test.
    const struct
    {
        const char* m_name;
        std::function<std::string()> m_run;
        std::string m_expected;
    } rows[] = {
        { "127 + 1 in TINYINT", [&] { return Numeric<s8>(SQL_TINYINT, false, SE_ARITH_ADDITION, 127, 1); },
          overflow(128, "(127.000000 + 1.000000)") },
        { "-128 - 1 in TINYINT", [&] { return Numeric<s8>(SQL_TINYINT, false, SE_ARITH_SUBTRACTION, -128, 1); },
          overflow(-129, "(-128.000000 - 1.000000)") },
        { "200 * 2 in unsigned TINYINT",
          [&] { return Numeric<u8>(SQL_TINYINT, true, SE_ARITH_MULTIPLICATION, 200, 2); },
          overflow(400, "(200.000000 * 2.000000)") },
        { "-128 / -1 in TINYINT", [&] { return Numeric<s8>(SQL_TINYINT, false, SE_ARITH_DIVISION, -128, -1); },
          overflow(128, "(-128.000000 / -1.000000)") },
        { "-32768 / -1 in SMALLINT",
          [&] { return Numeric<vireo_int16>(SQL_SMALLINT, false, SE_ARITH_DIVISION, SHRT_MIN, -1); },
          overflow(32768, "(-32768.000000 / -1.000000)") },
        { "32767 * 2 in SMALLINT",
          [&] { return Numeric<vireo_int16>(SQL_SMALLINT, false, SE_ARITH_MULTIPLICATION, SHRT_MAX, 2); },
          overflow(65534, "(32767.000000 * 2.000000)") },
        { "2147483647 + 1 in INTEGER",
          [&] { return Numeric<vireo_int32>(SQL_INTEGER, false, SE_ARITH_ADDITION, INT_MAX, 1); },
          overflow(2147483648.0, "(2147483647.000000 + 1.000000)") },
        { "INT_MIN / -1 in INTEGER", [&] { return Numeric<vireo_int32>(SQL_INTEGER, false, SE_ARITH_DIVISION, INT_MIN, -1); },
          overflow(2147483648.0, "(-2147483648.000000 / -1.000000)") },
        { "0 - 1 in unsigned INTEGER",
          [&] { return Numeric<vireo_uint32>(SQL_INTEGER, true, SE_ARITH_SUBTRACTION, 0, 1); },
          overflow(-1, "(0.000000 - 1.000000)") },
        { "0xFFFFFFFE / 2 in unsigned INTEGER",
          [&] { return Numeric<vireo_uint32>(SQL_INTEGER, true, SE_ARITH_DIVISION, 0xFFFFFFFEu, 2); },
          "= 2147483647" },
        { "LLONG_MAX + 1 in BIGINT",
          [&] { return Numeric<vireo_int64>(SQL_BIGINT, false, SE_ARITH_ADDITION, LLONG_MAX, 1); },
          overflow(9223372036854775808.0, "(9223372036854775808.000000 + 1.000000)") },
        { "LLONG_MIN / -1 in BIGINT",
          [&] { return Numeric<vireo_int64>(SQL_BIGINT, false, SE_ARITH_DIVISION, LLONG_MIN, -1); },
          overflow(9223372036854775808.0, "(-9223372036854775808.000000 / -1.000000)") },
        { "ULLONG_MAX * 2 in unsigned BIGINT",
          [&] { return Numeric<vireo_uint64>(SQL_BIGINT, true, SE_ARITH_MULTIPLICATION, ULLONG_MAX, 2); },
          overflow(36893488147419103232.0, "(18446744073709551616.000000 * 2.000000)") },
        { "5 / 0 in INTEGER", [&] { return Numeric<vireo_int32>(SQL_INTEGER, false, SE_ARITH_DIVISION, 5, 0); },
          "22012 DivisionByZero()" },
        { "-7 / 2 in INTEGER", [&] { return Numeric<vireo_int32>(SQL_INTEGER, false, SE_ARITH_DIVISION, -7, 2); }, "= -3" },
        { "-128 negated", [&] { return Numeric<s8>(SQL_TINYINT, false, SE_ARITH_NEGATION, -128, 0); },
          "22003 NegateMinSignedIntegerError()" },
        { "-127 negated", [&] { return Numeric<s8>(SQL_TINYINT, false, SE_ARITH_NEGATION, -127, 0); }, "= 127" },
        { "INT_MIN negated", [&] { return Numeric<vireo_int32>(SQL_INTEGER, false, SE_ARITH_NEGATION, INT_MIN, 0); },
          "22003 NegateMinSignedIntegerError()" },
        { "float 1 / 1e-8", [&] { return Numeric<float>(SQL_REAL, false, SE_ARITH_DIVISION, 1.0f, 1e-8f); },
          ArithValueText(1.0f / 1e-8f).insert(0, "= ") },
        { "float 1 / -0.0", [&] { return Numeric<float>(SQL_REAL, false, SE_ARITH_DIVISION, 1.0f, -0.0f); },
          "22012 DivisionByZero()" },
        { "float 3e38 * 10", [&] { return Numeric<float>(SQL_REAL, false, SE_ARITH_MULTIPLICATION, 3e38f, 10.0f); },
          "22003 RangeOverflowError(" + ArithDouble(inf) + "|" + MakeBinaryExpr(3e38f, 10.0, SE_ARITH_MULTIPLICATION) +
              ")" },
        { "double DBL_MAX + 0",
          [&] { return Numeric<double>(SQL_DOUBLE, false, SE_ARITH_ADDITION, DBL_MAX, 0.0); },
          overflow(DBL_MAX, MakeBinaryExpr(DBL_MAX, 0.0, SE_ARITH_ADDITION).c_str()) },
        { "double 1e308 * 10",
          [&] { return Numeric<double>(SQL_DOUBLE, false, SE_ARITH_MULTIPLICATION, 1e308, 10.0); },
          overflow(inf, MakeBinaryExpr(1e308, 10.0, SE_ARITH_MULTIPLICATION).c_str()) },
        { "double inf + 1", [&] { return Numeric<double>(SQL_DOUBLE, false, SE_ARITH_ADDITION, inf, 1.0); },
          "= inf" },
        { "double inf - inf", [&] { return Numeric<double>(SQL_DOUBLE, false, SE_ARITH_SUBTRACTION, inf, inf); },
          "HY000 InvalidValueError(" + ArithDouble(inf - inf) + "|" + MakeBinaryExpr(inf, inf, SE_ARITH_SUBTRACTION) +
              ")" },
        { "double NaN + 1", [&] { return Numeric<double>(SQL_DOUBLE, false, SE_ARITH_ADDITION, nan, 1.0); },
          overflow(nan, MakeBinaryExpr(nan, 1.0, SE_ARITH_ADDITION).c_str()) },
        { "double NaN + inf", [&] { return Numeric<double>(SQL_DOUBLE, false, SE_ARITH_ADDITION, nan, inf); },
          "= nan" },
        { "double 1 / 1e-17", [&] { return Numeric<double>(SQL_DOUBLE, false, SE_ARITH_DIVISION, 1.0, 1e-17); },
          "= " + ArithValueText(1.0 / 1e-17) },
        { "double 1e300 / 1e-10",
          [&] { return Numeric<double>(SQL_DOUBLE, false, SE_ARITH_DIVISION, 1e300, 1e-10); },
          overflow(inf, MakeBinaryExpr(1e300, 1e-10, SE_ARITH_DIVISION).c_str()) },
        { "double DBL_MAX negated", [&] { return Numeric<double>(SQL_DOUBLE, false, SE_ARITH_NEGATION, DBL_MAX, 0); },
          "= " + ArithValueText(-DBL_MAX) },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_expected, row.m_run());
    }
    // The rows above derive their expected quotients with the same helper, so these literals pin
    // the helper's text as well. With %.17g an exponent of 17 switches to scientific form; with
    // %.9g an exponent of 8 still prints all digits.
    EXPECT_EQ("1e+17", ArithValueText(1.0 / 1e-17));
    EXPECT_EQ("100000000", ArithValueText(1.0f / 1e-8f));
}

// +, - and * round half away from zero to the result's scale, / truncates;
// a NUMERIC result is held to its precision, a DECIMAL one only to the exact
// type's 134 digits, also where the exact type itself cannot hold the
// operation (aligning 1e130 and 1e-10, a product beyond its magnitude).
TEST_F(ETArithmeticNodeTest, ExactResultsAreCoercedToTheResultType)
{
    // These strings must outlive the table, which stores only their c_str() pointers. 134 nines is
    // the largest integer the exact type holds: adding 1 gives 10^134, which has 135 digits. The
    // sum of 10^130 and 10^-10 would need 131 digits before the point and 10 after it, 141 in all.
    const std::string nines(134, '9');
    const std::string nines100(100, '9');
    const std::string ninesLessOne = std::string(133, '9') + "8";
    const std::string tenTo130 = "1" + std::string(130, '0') + ".0";
    const AutoPtr<SqlTypeMetadata> numeric52 = Exact(SQL_NUMERIC, 5, 2);
    const AutoPtr<SqlTypeMetadata> decimal52 = Exact(SQL_DECIMAL, 5, 2);
    const AutoPtr<SqlTypeMetadata> decimal380 = Exact(SQL_DECIMAL, 38, 0);
    const AutoPtr<SqlTypeMetadata> decimal1340 = Exact(SQL_DECIMAL, 134, 0);
    const AutoPtr<SqlTypeMetadata> numeric102 = Exact(SQL_NUMERIC, 10, 2);
    const AutoPtr<SqlTypeMetadata> numeric104 = Exact(SQL_NUMERIC, 10, 4);
    // The parameters of ArithmeticOverflowError are the allowed precision, the scale and the
    // precision the value needs: 999.99 + 0.01 = 1000.00 has six digits, hence 5|2|6. When the
    // exact type's own limit is hit, the message says 134|0|135 whatever the result type is, so
    // DECIMAL(38,0) reports it too, and even the 200-digit product of two 100-digit numbers is
    // given as 135.
    const struct
    {
        const char* m_name;
        const SqlTypeMetadata* m_result;
        SEArithmeticExprType m_op;
        const char* m_left;
        const char* m_right;
        std::string m_expected;
    } rows[] = {
        { "NUMERIC(5,2) 999.99 + 0.01", numeric52.Get(), SE_ARITH_ADDITION, "999.99", "0.01",
          "22003 ArithmeticOverflowError(5|2|6)" },
        { "DECIMAL(5,2) 999.99 + 0.01", decimal52.Get(), SE_ARITH_ADDITION, "999.99", "0.01", "= 1000.00" },
        { "1.005 + 0 rounds", numeric102.Get(), SE_ARITH_ADDITION, "1.005", "0", "= 1.01" },
        { "-1.005 + 0 rounds", numeric102.Get(), SE_ARITH_ADDITION, "-1.005", "0", "= -1.01" },
        { "1.004 - 0 rounds down", numeric102.Get(), SE_ARITH_SUBTRACTION, "1.004", "0", "= 1.00" },
        { "0.335 * 3 rounds", numeric102.Get(), SE_ARITH_MULTIPLICATION, "0.335", "3", "= 1.01" },
        { "2 / 3 truncates", numeric104.Get(), SE_ARITH_DIVISION, "2", "3", "= 0.6666" },
        { "-2 / 3 truncates", numeric104.Get(), SE_ARITH_DIVISION, "-2", "3", "= -0.6666" },
        { "1 / 0.00", numeric104.Get(), SE_ARITH_DIVISION, "1", "0.00", "22012 DivisionByZero()" },
        { "999.99 negated", numeric52.Get(), SE_ARITH_NEGATION, "999.99", "0", "= -999.99" },
        { "134 nines + 134 nines", decimal1340.Get(), SE_ARITH_ADDITION, nines.c_str(), nines.c_str(),
          "22003 ArithmeticOverflowError(134|0|135)" },
        { "134 nines + 1", decimal1340.Get(), SE_ARITH_ADDITION, nines.c_str(), "1",
          "22003 ArithmeticOverflowError(134|0|135)" },
        { "134 nines - 1", decimal1340.Get(), SE_ARITH_SUBTRACTION, nines.c_str(), "1", "= " + ninesLessOne },
        { "134 nines * 10", decimal1340.Get(), SE_ARITH_MULTIPLICATION, nines.c_str(), "10",
          "22003 ArithmeticOverflowError(134|0|135)" },
        { "10^130 + 10^-10, not aligned", decimal380.Get(), SE_ARITH_ADDITION, tenTo130.c_str(), "0.0000000001",
          "22003 ArithmeticOverflowError(134|0|135)" },
        { "100 nines * 100 nines, beyond the magnitude", decimal380.Get(), SE_ARITH_MULTIPLICATION,
          nines100.c_str(), nines100.c_str(), "22003 ArithmeticOverflowError(134|0|135)" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // The table holds bare pointers that the AutoPtr variables above still own. ExactRow wants
        // an AutoPtr, so it gets a clone; wrapping the same pointer again would give it two
        // owners.
        AutoPtr<SqlTypeMetadata> result(row.m_result->Clone());
        EXPECT_EQ(row.m_expected, ExactRow(result, row.m_op, row.m_left, row.m_right));
    }
}

// Checks how a node presents itself to code that walks the tree: type number, log label and
// children, with the left operand at index 0 and the right one at index 1.
TEST_F(ETArithmeticNodeTest, NodesNameTheirOperatorAndRefuseChildrenBeyondTheirOwn)
{
    AutoPtr<SqlTypeMetadata> type = Type(SQL_DOUBLE);
    // The type numbers are written out rather than taken from the enumeration, so inserting or
    // reordering enumerators makes this test fail. The label of a division ends in a single
    // backslash, whereas the error text of the same operation uses a slash.
    const struct
    {
        SEArithmeticExprType m_op;
        ETNodeType m_type;
        const wchar_t* m_label;
    } rows[] = {
        { SE_ARITH_ADDITION, static_cast<ETNodeType>(15), L"ETBinaryArithmeticExpr +" },
        { SE_ARITH_SUBTRACTION, static_cast<ETNodeType>(41), L"ETBinaryArithmeticExpr -" },
        { SE_ARITH_MULTIPLICATION, static_cast<ETNodeType>(29), L"ETBinaryArithmeticExpr *" },
        { SE_ARITH_DIVISION, static_cast<ETNodeType>(24), L"ETBinaryArithmeticExpr \\" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_op);
        SharedPtr<TestETScriptedValue> left = TestETScriptedValue::Of(1.0);
        SharedPtr<TestETScriptedValue> right = TestETScriptedValue::Of(2.0);
        AutoPtr<ETValueExpr> node = Binary(row.m_op, *type, *type, left, *type, right);
        EXPECT_EQ(row.m_type, node->GetNodeType());
        EXPECT_EQ(vireo_wstring(row.m_label), node->GetLogString());
        EXPECT_EQ(2u, node->GetChildCount());
        // The node hands out the very operand objects it was given, so the comparison is by
        // address.
        EXPECT_EQ(left.Get(), node->GetChild(0));
        EXPECT_EQ(right.Get(), node->GetChild(1));
        ExpectInvalidArgumentAt([&] { node->GetChild(2); }, ARITH_BINARY_FILE);
    }
    SharedPtr<TestETScriptedValue> operand = TestETScriptedValue::Of(1.0);
    AutoPtr<ETValueExpr> negation = Negation(*type, operand);
    EXPECT_EQ(static_cast<ETNodeType>(31), negation->GetNodeType());
    EXPECT_EQ(vireo_wstring(L"ETUnaryArithmeticExpr - (unary)"), negation->GetLogString());
    EXPECT_EQ(operand.Get(), negation->GetChild(0));
    ExpectInvalidArgumentAt([&] { negation->GetChild(1); }, ARITH_UNARY_FILE);

    m_functors.m_arithmeticSpy = true;
    // Negation is not a binary operator, yet the constructor accepts it. The refusal comes later,
    // when the node is asked for its type or its label. The functor may be null here because no
    // row is retrieved.
    SharedPtr<ETValueExpr> odd(new ETBinaryArithmeticExpr(SE_ARITH_NEGATION, *type, AsValue(TestETScriptedValue::Of(1.0)),
                                                           *type, AsValue(TestETScriptedValue::Of(2.0)), nullptr));
    ExpectInvalidArgumentAt([&] { odd->GetNodeType(); }, ARITH_NODE_FILE);
    ExpectInvalidArgumentAt([&] { odd->GetLogString(); }, ARITH_NODE_FILE);
}

// All operands write to one journal, which makes the order across operands visible and not just
// the calls on each one.
TEST_F(ETArithmeticNodeTest, OpenCloseAndResetGoLeftThenRight)
{
    std::vector<std::string> journal;
    AutoPtr<SqlTypeMetadata> type = Type(SQL_DOUBLE);
    SharedPtr<TestETScriptedValue> left = TestETScriptedValue::Of(1.0);
    SharedPtr<TestETScriptedValue> right = TestETScriptedValue::Of(2.0);
    SharedPtr<TestETScriptedValue> operand = TestETScriptedValue::Of(3.0);
    left->JournalAs("L", journal);
    right->JournalAs("R", journal);
    operand->JournalAs("U", journal);
    AutoPtr<ETValueExpr> binary = Binary(SE_ARITH_ADDITION, *type, *type, left, *type, right);
    AutoPtr<ETValueExpr> unary = Negation(*type, operand);
    // On a closed node only "L IsOpen" is logged: the left operand answers false and the right one
    // is not asked. After Open both are asked, which is why the expected list has "R IsOpen" only
    // the second time.
    EXPECT_FALSE(binary->IsOpen());
    binary->Open();
    EXPECT_TRUE(binary->IsOpen());
    binary->Reset();
    binary->Close();
    unary->Open();
    EXPECT_TRUE(unary->IsOpen());
    unary->Reset();
    unary->Close();
    const std::vector<std::string> expected = { "L IsOpen", "L Open", "R Open", "L IsOpen", "R IsOpen",
                                                "L Reset", "R Reset", "L Close", "R Close", "U Open",
                                                "U IsOpen", "U Reset", "U Close" };
    EXPECT_EQ(expected, journal);
}

// The text of an operation is part of the range errors, so its format is fixed here: six decimals
// per operand, the operator between spaces, parentheses around the whole.
TEST_F(ETArithmeticNodeTest, TheOperationTextHasFourOperatorsAndEveryDigit)
{
    EXPECT_EQ(4u, ArithExprToStr().size());
    EXPECT_EQ("(1.000000 + 2.500000)", MakeBinaryExpr(1.0, 2.5, SE_ARITH_ADDITION));
    EXPECT_EQ("(-1.000000 / 2.000000)", MakeBinaryExpr(-1.0, 2.0, SE_ARITH_DIVISION));
    try
    {
        // The operator is looked up in a map with at(), so one without an entry raises
        // std::out_of_range rather than giving an empty sign. The message "map::at" is the wording
        // of libstdc++; another standard library words it differently.
        MakeBinaryExpr(1.0, 2.5, SE_ARITH_NEGATION);
        ADD_FAILURE() << "negation has no text";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ("map::at", e.what());
    }
    // DBL_MAX has 309 digits before the point.
    const std::string text = MakeBinaryExpr(DBL_MAX, 10.0, SE_ARITH_MULTIPLICATION);
    // Opening parenthesis, 309 digits, ".000000", " * ", "10.000000" and closing parenthesis make
    // 330 characters. Text built in a buffer of fixed, smaller size would be cut short and fail
    // here.
    ASSERT_EQ(1u + 309 + 7 + 3 + 9 + 1, text.size());
    EXPECT_EQ("(179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540"
              "458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133"
              "942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368.000000"
              " * 10.000000)",
              text);
}

// An addition over VARCHAR is a concatenation, but it reports itself through the same callback as
// a numeric sum. One recorder sees all three nodes, so two binary visits and one unary visit are
// expected.
TEST_F(ETArithmeticNodeTest, VisitorsSeeEveryArithmeticNodeByItsKind)
{
    AutoPtr<SqlTypeMetadata> number = Type(SQL_DOUBLE);
    AutoPtr<SqlTypeMetadata> text = Type(SQL_VARCHAR);
    AutoPtr<ETValueExpr> concatenation =
        Binary(SE_ARITH_ADDITION, *text, *text, TestETScriptedValue::Text("a"), *text, TestETScriptedValue::Text("b"));
    AutoPtr<ETValueExpr> sum = Binary(SE_ARITH_ADDITION, *number, *number, TestETScriptedValue::Of(1.0), *number,
                                      TestETScriptedValue::Of(2.0));
    AutoPtr<ETValueExpr> negation = Negation(*number, TestETScriptedValue::Of(1.0));
    ArithVisitRecorder recorder;
    concatenation->AcceptVisitor(&recorder);
    sum->AcceptVisitor(&recorder);
    negation->AcceptVisitor(&recorder);
    EXPECT_EQ(2, recorder.m_binary);
    EXPECT_EQ(1, recorder.m_unary);
}

// The exact functors into NUMERIC(10,2): the quotient truncates, the sum
// rounds; a NUMERIC result too narrow for the sum names its precision, its
// scale and the value's precision, a DECIMAL one takes the value.
TEST_F(ETArithmeticNodeTest, ExactQuotientsTruncateAndNarrowNumericSumsOverflow)
{
    // Two decimals are enough to tell the rules apart: 2 / 3 = 0.666... gives 0.66 where rounding
    // would give 0.67, and -1 / 3 gives -0.33, so the cut goes toward zero and not downward. In
    // the NUMERIC(3,0) rows 1000, 1998 and -1000 each need four digits; the sign is not counted.
    const AutoPtr<SqlTypeMetadata> numeric102 = Exact(SQL_NUMERIC, 10, 2);
    const AutoPtr<SqlTypeMetadata> numeric30 = Exact(SQL_NUMERIC, 3, 0);
    const AutoPtr<SqlTypeMetadata> decimal30 = Exact(SQL_DECIMAL, 3, 0);
    const struct
    {
        const char* m_sql;
        const SqlTypeMetadata* m_result;
        SEArithmeticExprType m_op;
        const char* m_left;
        const char* m_right;
        std::string m_expected;
    } rows[] = {
        { "1 / 3 AS NUMERIC(10,2)", numeric102.Get(), SE_ARITH_DIVISION, "1", "3", "= 0.33" },
        { "2 / 3 AS NUMERIC(10,2)", numeric102.Get(), SE_ARITH_DIVISION, "2", "3", "= 0.66" },
        { "-1 / 3 AS NUMERIC(10,2)", numeric102.Get(), SE_ARITH_DIVISION, "-1", "3", "= -0.33" },
        { "5 / 0 AS NUMERIC(10,2)", numeric102.Get(), SE_ARITH_DIVISION, "5", "0", "22012 DivisionByZero()" },
        { "999 + 1 AS NUMERIC(3,0)", numeric30.Get(), SE_ARITH_ADDITION, "999", "1",
          "22003 ArithmeticOverflowError(3|0|4)" },
        { "999 + 1 AS DECIMAL(3,0)", decimal30.Get(), SE_ARITH_ADDITION, "999", "1", "= 1000" },
        { "999 * 2 AS NUMERIC(3,0)", numeric30.Get(), SE_ARITH_MULTIPLICATION, "999", "2",
          "22003 ArithmeticOverflowError(3|0|4)" },
        { "-999 - 1 AS NUMERIC(3,0)", numeric30.Get(), SE_ARITH_SUBTRACTION, "-999", "1",
          "22003 ArithmeticOverflowError(3|0|4)" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        AutoPtr<SqlTypeMetadata> result(row.m_result->Clone());
        EXPECT_EQ(row.m_expected, ExactRow(result, row.m_op, row.m_left, row.m_right));
    }
}

// REAL division: only a zero divisor of either sign is a division by zero;
// a quotient beyond the single-precision range, or NaN, is a range error.
TEST_F(ETArithmeticNodeTest, RealDivisionRefusesOnlyZeroAndOutOfRangeQuotients)
{
    // A NaN divisor is not equal to zero, so it gets past the zero test and the division is
    // carried out. The quotient is NaN again, and the range test then refuses it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* m_sql;
        float m_left;
        float m_right;
        // For range errors only the start is given, so the reported number and operation text are
        // left unchecked. 1e30 / 1e-30 would be 1e60, far above the float maximum of about 3.4e38.
        std::string m_expectedStart;
    } rows[] = {
        { "1 / 0.0", 1.0f, 0.0f, "22012 DivisionByZero()" },
        { "1 / -0.0", 1.0f, -0.0f, "22012 DivisionByZero()" },
        { "1 / 1e-7", 1.0f, 1e-7f, "= " + ArithValueText(1.0f / 1e-7f) },
        { "1 / -1e-7", 1.0f, -1e-7f, "= " + ArithValueText(1.0f / -1e-7f) },
        { "1e30 / 1e-30", 1e30f, 1e-30f, "22003 RangeOverflowError(" },
        { "1 / NaN", 1.0f, nan, "22003 RangeOverflowError(" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        const std::string outcome = Numeric<float>(SQL_REAL, false, SE_ARITH_DIVISION, row.m_left, row.m_right);
        // A find position of 0 means that the outcome begins with the expected text. The full
        // outcome is added to the failure message, since the comparison itself would only show
        // positions.
        EXPECT_EQ(0u, outcome.find(row.m_expectedStart)) << outcome;
    }
    EXPECT_EQ("10000000", ArithValueText(1.0f / 1e-7f));
}
