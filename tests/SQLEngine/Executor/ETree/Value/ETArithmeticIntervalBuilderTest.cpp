/*
 * Checks how the arithmetic expression factory turns interval operands into executable nodes:
 * which node class it picks, which operand pairs it refuses, and what rows the nodes produce. Type
 * metadata and scripted values are handed straight to the factory through Build, so the SQL
 * strings serve as failure labels and are not parsed. The first test compares node classes and
 * product rows for each numeric type, the second compares refusal texts, and the third runs sums,
 * differences, products and quotients to a printed cell or error. Reference counts on the scripted
 * values are checked along the way, so an operand must be let go both after a refusal and after a
 * built node is destroyed.
 */
#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETree/Value/ETArithmeticIntervalTestSupport.h"
#include "SQLEngine/Executor/ETree/ETArithmeticTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticIntervalNodes.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/ErrorException.h"
#include "Support/ZUZExactNumericType.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::TestSqlEngine::TestETScriptedValue;

namespace
{
    // Holds the DAY values used here. A SECOND value is a different C++ class, ZUZSecondInterval,
    // built with a separate fraction argument, so the two cannot be swapped although both have a
    // single SQL field.
    typedef ZUZSingleFieldInterval BldSF;
    typedef ZUZDaySecondInterval BldDS;

    // The interval builders as the factory reaches them, over the harness's
    // metadata; every call checks that the operands' counts come back.
    class ETArithmeticIntervalBuilderTest : public ETArithmeticFixture
    {
    protected:
        // Leading precision limits the digits of the first field, and in_fraction goes into the
        // ordinary precision slot. The types with a seconds field are created with 9 and 6 in
        // these tests; types without one keep the default fraction of 0.
        AutoPtr<SqlTypeMetadata> Interval(vireo_int16 in_sqlType, vireo_int32 in_leading = 9,
                                          vireo_int16 in_fraction = 0)
        {
            AutoPtr<SqlTypeMetadata> type = Type(in_sqlType);
            type->SetIntervalPrecision(in_leading);
            type->SetPrecision(in_fraction);
            return type;
        }

        // The node built for (op, result, left, right), or null after a
        // refusal whose "<SQLSTATE> <key>(<params>)" lands in out_error.
        ETValueExpr* Build(SEArithmeticExprType in_op, const SqlTypeMetadata& in_result,
                           const SqlTypeMetadata& in_left, const SharedPtr<TestETScriptedValue>& in_l,
                           const SqlTypeMetadata& in_right, const SharedPtr<TestETScriptedValue>& in_r,
                           std::string& out_error)
        {
            // Taken before the factory sees the operands, because the callers hold references of
            // their own and the absolute counts are not known here. When one value is passed on
            // both sides, as in ds * ds, both numbers come from the same counter, and a refusal
            // must give back both references.
            const vireo_size_t leftCount = in_l->RefCount();
            const vireo_size_t rightCount = in_r->RefCount();
            try
            {
                // A successful build leaves the method here, so the count checks at the end run
                // only after a refusal. The node is returned as a raw pointer that the caller must
                // own; each caller here puts it into an AutoPtr at once.
                return ETArithmeticExprFactory::MakeNewExpr(in_op, in_result, in_left, AsValue(in_l), &in_right,
                                                            AsValue(in_r));
            }
            catch (const ErrorException& e)
            {
                // Filled first, because the expectations that follow print it when they fail.
                out_error = IvErrorText(e);
                // Applied to a reference, typeid gives the class that was really thrown, so a
                // class derived from SESqlErrorException would not match either.
                EXPECT_EQ(typeid(SESqlErrorException), typeid(e)) << out_error;
                // The doubled parentheses keep this an object definition; with one pair the line
                // can be parsed as the declaration of a function. The object exists to supply the
                // expected native code, so no number has to be written into the test.
                const SESqlErrorException reference((SESqlError(SE_ERR_INVALID_BINARY_ARITH_TYPE)));
                EXPECT_EQ(reference.GetNativeErrorCode(m_engine.GetMessageSource(), "en-US"),
                          e.GetNativeErrorCode(m_engine.GetMessageSource(), "en-US"))
                    << out_error;
            }
            // These are non-fatal expectations: a wrong count is reported, but null and the error
            // text still reach the caller, whose own comparison then runs too.
            EXPECT_EQ(leftCount, in_l->RefCount()) << out_error;
            EXPECT_EQ(rightCount, in_r->RefCount()) << out_error;
            return nullptr;
        }

        // interval × number in both orders: one node class, the interval
        // its first child, the same row; the counts back once released.
        template <typename N>
        void ExpectProduct(const char* in_sql, const SqlTypeMetadata& in_number, const N& in_value,
                           const std::type_info& in_class, const std::string& in_row)
        {
            // Template argument N is deduced from in_value, so the C++ type of the literal at the
            // call decides what the scripted value holds. It has to agree with in_number and
            // in_class: 3 goes with SQL_INTEGER and int, 4u with the unsigned integer.
            SCOPED_TRACE(in_sql);
            // Three leading digits are enough for the largest products expected from this helper,
            // 2 * 255 = 510 and 2 * 300 = 600.
            AutoPtr<SqlTypeMetadata> day = Interval(SQL_INTERVAL_DAY, 3);
            SharedPtr<TestETScriptedValue> interval = TestETScriptedValue::Of(BldSF(2, false));
            SharedPtr<TestETScriptedValue> number = TestETScriptedValue::Of(in_value);
            // Both passes reuse the same two scripted values, so a reference left over from the
            // first order would also disturb the second.
            for (bool intervalFirst : { true, false })
            {
                // Declared inside the loop so that a refusal text from one order cannot show up in
                // the messages of the other.
                std::string error;
                {
                    // The inner block ends the node's life before the counts are read. Without it
                    // the node would still hold its children and the counts could not be back at
                    // one.
                    AutoPtr<ETValueExpr> node(intervalFirst
                                                  ? Build(SE_ARITH_MULTIPLICATION, *day, *day, interval, in_number,
                                                          number, error)
                                                  : Build(SE_ARITH_MULTIPLICATION, *day, in_number, number, *day,
                                                          interval, error));
                    // A fatal assertion leaves only this helper: the remaining order is skipped,
                    // while the calling test goes on with its next product.
                    ASSERT_TRUE(node.Get()) << error;
                    // Binding a reference first lets typeid report the dynamic class of the node
                    // without evaluating a call inside its operand.
                    const ETValueExpr& built = *node;
                    EXPECT_EQ(in_class, typeid(built)) << typeid(built).name();
                    // With the number written first, this holds only if the builder has exchanged
                    // the operands. The cast brings the scripted value to the node base class, so
                    // that the two pointers compared refer to the same kind of object.
                    EXPECT_EQ(static_cast<ETNode*>(interval.Get()), node->GetChild(0));
                    DataRequest output = ResultRequest(*day);
                    EXPECT_EQ(in_row, IvRowText<BldSF>(*node, output));
                }
                // One reference is left, the local SharedPtr, once the node has been destroyed.
                EXPECT_EQ(1u, interval->RefCount());
                EXPECT_EQ(1u, number->RefCount());
            }
        }
    };

    // The interval type fills both the first and second functor parameters, and only the
    // multiplier N varies. A type_info object lives until the program ends, so returning a
    // reference to it is valid.
    template <typename N>
    const std::type_info& BldDayProduct()
    {
        return typeid(ETBinaryArithmeticExprT<ETMultiplyIntervalFunctorT<BldSF, BldSF, N>>);
    }
}

// The numeric operand table: fourteen codes, eleven node classes. BIT shares
// the unsigned byte with UTINYINT, FLOAT the double with DOUBLE, REAL alone
// is single precision; the byte 0xFF tells the signed from the unsigned one.
TEST_F(ETArithmeticIntervalBuilderTest, EveryNumericCodeSelectsItsNodeClass)
{
    AutoPtr<SqlTypeMetadata> bit = Type(SQL_BIT);
    AutoPtr<SqlTypeMetadata> stiny = Type(SQL_TINYINT);
    // The flag makes the type unsigned. SQL has one code for both variants, so SQL_TINYINT alone
    // would give the signed entry, as the line before shows.
    AutoPtr<SqlTypeMetadata> utiny = Type(SQL_TINYINT, true);
    AutoPtr<SqlTypeMetadata> ssmall = Type(SQL_SMALLINT);
    AutoPtr<SqlTypeMetadata> usmall = Type(SQL_SMALLINT, true);
    AutoPtr<SqlTypeMetadata> sint = Type(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> uint = Type(SQL_INTEGER, true);
    AutoPtr<SqlTypeMetadata> sbig = Type(SQL_BIGINT);
    AutoPtr<SqlTypeMetadata> ubig = Type(SQL_BIGINT, true);
    AutoPtr<SqlTypeMetadata> real = Type(SQL_REAL);
    AutoPtr<SqlTypeMetadata> flt = Type(SQL_FLOAT);
    AutoPtr<SqlTypeMetadata> dbl = Type(SQL_DOUBLE);
    AutoPtr<SqlTypeMetadata> numeric = Exact(SQL_NUMERIC, 10, 0);
    AutoPtr<SqlTypeMetadata> decimal = Exact(SQL_DECIMAL, 10, 0);
    // The rows hold references to the metadata, so the AutoPtr locals above must outlive the
    // table.
    const struct
    {
        const SqlTypeMetadata& m_type;
        ZUZType m_code;
    } codes[] = {
        { *bit, ZUZ_SQL_BIT },          { *stiny, ZUZ_SQL_STINYINT },   { *utiny, ZUZ_SQL_UTINYINT },
        { *ssmall, ZUZ_SQL_SSMALLINT }, { *usmall, ZUZ_SQL_USMALLINT }, { *sint, ZUZ_SQL_SINTEGER },
        { *uint, ZUZ_SQL_UINTEGER },    { *sbig, ZUZ_SQL_SBIGINT },     { *ubig, ZUZ_SQL_UBIGINT },
        { *real, ZUZ_SQL_REAL },        { *flt, ZUZ_SQL_FLOAT },        { *dbl, ZUZ_SQL_DOUBLE },
        { *numeric, ZUZ_SQL_NUMERIC },  { *decimal, ZUZ_SQL_DECIMAL },
    };
    for (const auto& code : codes)
    {
        // Checks the precondition of everything below: if a type reported another code, the
        // products would exercise the wrong entry. Being fatal in the test body, it stops the test
        // before any product is built.
        ASSERT_EQ(code.m_code, code.m_type.GetZUZType()) << code.m_type.GetTypeName().GetAsUTF8();
    }
    ExpectProduct("SELECT INTERVAL '2' DAY(3) * CAST(1 AS BIT)", *bit, static_cast<unsigned char>(1),
                  BldDayProduct<unsigned char>(), "= 2");
    ExpectProduct("SELECT INTERVAL '2' DAY(3) * CAST(-1 AS TINYINT)", *stiny, static_cast<signed char>(-1),
                  BldDayProduct<signed char>(), "= -2");
    // Read as unsigned, 0xFF is 255 and gives 2 * 255 = 510. Read as signed it would be -1 and
    // give -2, the row expected from TINYINT just above.
    ExpectProduct("SELECT INTERVAL '2' DAY(3) * CAST(255 AS UTINYINT)", *utiny, static_cast<unsigned char>(0xFF),
                  BldDayProduct<unsigned char>(), "= 510");
    ExpectProduct("SELECT INTERVAL '2' DAY(3) * CAST(-3 AS SMALLINT)", *ssmall, static_cast<short>(-3),
                  BldDayProduct<short>(), "= -6");
    ExpectProduct("SELECT INTERVAL '2' DAY(3) * CAST(300 AS USMALLINT)", *usmall, static_cast<unsigned short>(300),
                  BldDayProduct<unsigned short>(), "= 600");
    ExpectProduct("SELECT INTERVAL '2' DAY(3) * 3", *sint, 3, BldDayProduct<int>(), "= 6");
    ExpectProduct("SELECT INTERVAL '2' DAY(3) * CAST(4 AS UINTEGER)", *uint, 4u, BldDayProduct<unsigned int>(),
                  "= 8");
    ExpectProduct("SELECT INTERVAL '2' DAY(3) * CAST(-5 AS BIGINT)", *sbig, -5LL, BldDayProduct<long long>(),
                  "= -10");
    ExpectProduct("SELECT INTERVAL '2' DAY(3) * CAST(6 AS UBIGINT)", *ubig, 6ULL,
                  BldDayProduct<unsigned long long>(), "= 12");
    // The multiplier's fraction has to survive until after the multiplication: 2 * 1.5 = 3,
    // whereas cutting 1.5 to 1 first would give 2. The values 1.5, 2.5 and 3.5 are exact in
    // binary, so no rounding blurs the expected rows.
    ExpectProduct("SELECT INTERVAL '2' DAY(3) * CAST(1.5 AS REAL)", *real, 1.5f, BldDayProduct<float>(), "= 3");
    ExpectProduct("SELECT INTERVAL '2' DAY(3) * CAST(2.5 AS FLOAT)", *flt, 2.5, BldDayProduct<double>(), "= 5");
    ExpectProduct("SELECT INTERVAL '2' DAY(3) * 3.5E0", *dbl, 3.5, BldDayProduct<double>(), "= 7");
    ExpectProduct("SELECT INTERVAL '2' DAY(3) * CAST(7 AS NUMERIC(10,0))", *numeric, ZUZExactNumericType("7", true),
                  BldDayProduct<ZUZExactNumericType>(), "= 14");
    ExpectProduct("SELECT INTERVAL '2' DAY(3) * CAST(8 AS DECIMAL(10,0))", *decimal, ZUZExactNumericType("8", true),
                  BldDayProduct<ZUZExactNumericType>(), "= 16");
}

// Operands without a functor, in both builders: error 63 with the interval
// side first for a product, the SQL order for a quotient; and operands that
// would be read as a class they do not hold, refused before anything is
// read.
TEST_F(ETArithmeticIntervalBuilderTest, OperandsWithoutAFunctorOrOfAnotherClassAreRefused)
{
    AutoPtr<SqlTypeMetadata> day = Interval(SQL_INTERVAL_DAY);
    AutoPtr<SqlTypeMetadata> hm = Interval(SQL_INTERVAL_HOUR_TO_MINUTE);
    AutoPtr<SqlTypeMetadata> ds = Interval(SQL_INTERVAL_DAY_TO_SECOND, 9, 6);
    AutoPtr<SqlTypeMetadata> sec = Interval(SQL_INTERVAL_SECOND, 9, 6);
    AutoPtr<SqlTypeMetadata> binary = Type(SQL_BINARY);
    AutoPtr<SqlTypeMetadata> varbinary = Type(SQL_VARBINARY);
    AutoPtr<SqlTypeMetadata> longvarbinary = Type(SQL_LONGVARBINARY);
    AutoPtr<SqlTypeMetadata> chr = Type(SQL_CHAR);
    AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> time = Type(SQL_TYPE_TIME);
    // One buffer backs the operands of all three binary types and of CHAR. The expected texts
    // depend on the metadata names, not on these bytes.
    unsigned char bytes[16] = {};
    // The values are shared by many rows of the table. Build checks after each refusal that the
    // counts are unchanged, so every row starts from the same state.
    const SharedPtr<TestETScriptedValue> dayValue = TestETScriptedValue::Of(BldSF(2, false));
    const SharedPtr<TestETScriptedValue> hmValue = TestETScriptedValue::Of(ZUZHourMinuteInterval(1, 30, false));
    const SharedPtr<TestETScriptedValue> dsValue = TestETScriptedValue::Of(BldDS(1, 2, 3, 4, 0, false));
    const SharedPtr<TestETScriptedValue> secValue = TestETScriptedValue::Of(ZUZSecondInterval(1, 0, false));
    const SharedPtr<TestETScriptedValue> bytesValue = TestETScriptedValue::Of(bytes);
    const SharedPtr<TestETScriptedValue> three = TestETScriptedValue::Of(3);
    // Type names are taken from the metadata itself, so the expected texts follow its spelling
    // instead of repeating it.
    const auto name = [](const SqlTypeMetadata& in_type) { return in_type.GetTypeName().GetAsUTF8(); };
    // Prints its arguments in the order given. For c * INTERVAL '2' DAY the caller therefore
    // passes day before chr, although the SQL has them the other way round; for 3 / INTERVAL '2'
    // DAY it passes integer first.
    const auto refusal = [&](const SqlTypeMetadata& in_first, const SqlTypeMetadata& in_second, const char* in_op) {
        return "42000 InvalidBinaryArithmeticOperandType(" + name(in_first) + "|" + name(in_second) + "|" + in_op +
               ")";
    };
    const SEArithmeticExprType ADD = SE_ARITH_ADDITION;
    const SEArithmeticExprType MUL = SE_ARITH_MULTIPLICATION;
    const SEArithmeticExprType DIV = SE_ARITH_DIVISION;
    const struct
    {
        const char* m_sql;
        SEArithmeticExprType m_op;
        // Kept apart from the operand types because the last rows differ in this alone: DAY times
        // INTEGER builds when the result is DAY, as the previous test shows, but must be refused
        // when the result is DAY TO SECOND.
        const SqlTypeMetadata& m_result;
        const SqlTypeMetadata& m_left;
        // A reference to the SharedPtr, so that the table itself adds nothing to the reference
        // counts.
        const SharedPtr<TestETScriptedValue>& m_l;
        const SqlTypeMetadata& m_right;
        const SharedPtr<TestETScriptedValue>& m_r;
        std::string m_expected;
    } cases[] = {
        { "SELECT INTERVAL '2' DAY * vb", MUL, *day, *day, dayValue, *varbinary, bytesValue,
          refusal(*day, *varbinary, "multiplication") },
        { "SELECT INTERVAL '2' DAY * b", MUL, *day, *day, dayValue, *binary, bytesValue,
          refusal(*day, *binary, "multiplication") },
        { "SELECT INTERVAL '1:30' HOUR TO MINUTE * lvb", MUL, *hm, *hm, hmValue, *longvarbinary, bytesValue,
          refusal(*hm, *longvarbinary, "multiplication") },
        { "SELECT ds * lvb FROM T", MUL, *ds, *ds, dsValue, *longvarbinary, bytesValue,
          refusal(*ds, *longvarbinary, "multiplication") },
        { "SELECT c * INTERVAL '2' DAY", MUL, *day, *chr, bytesValue, *day, dayValue,
          refusal(*day, *chr, "multiplication") },
        { "SELECT c * ds FROM T", MUL, *ds, *chr, bytesValue, *ds, dsValue, refusal(*ds, *chr, "multiplication") },
        { "SELECT ds * ds FROM T", MUL, *ds, *ds, dsValue, *ds, dsValue, refusal(*ds, *ds, "multiplication") },
        { "SELECT ds / ds FROM T", DIV, *ds, *ds, dsValue, *ds, dsValue, refusal(*ds, *ds, "division") },
        { "SELECT 3 / INTERVAL '2' DAY", DIV, *day, *integer, three, *day, dayValue,
          refusal(*integer, *day, "division") },
        { "SELECT 3 / ds FROM T", DIV, *ds, *integer, three, *ds, dsValue, refusal(*integer, *ds, "division") },
        // Read as the class of the code that routed them, these operands
        // would be read past their storage or as another class.
        { "SELECT ds + INTERVAL '2' DAY FROM T (unconverted)", ADD, *ds, *ds, dsValue, *day, dayValue,
          refusal(*ds, *day, "addition") },
        { "SELECT INTERVAL '1' HOUR TO MINUTE + t FROM T", ADD, *time, *hm, hmValue, *time, three,
          refusal(*hm, *time, "addition") },
        { "SELECT 3 * INTERVAL '2' DAY (a DAY TO SECOND result)", MUL, *ds, *integer, three, *day, dayValue,
          refusal(*day, *integer, "multiplication") },
        { "SELECT INTERVAL '2' DAY * 3 (a DAY TO SECOND result)", MUL, *ds, *day, dayValue, *integer, three,
          refusal(*day, *integer, "multiplication") },
        { "SELECT 3 * INTERVAL '1' SECOND (a DAY TO SECOND result)", MUL, *ds, *integer, three, *sec, secValue,
          refusal(*sec, *integer, "multiplication") },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        std::string error;
        // Should a build succeed against expectation, the AutoPtr releases the node; error then
        // stays empty and both checks below fail for that row.
        AutoPtr<ETValueExpr> node(Build(row.m_op, row.m_result, row.m_left, row.m_l, row.m_right, row.m_r, error));
        EXPECT_FALSE(node.Get());
        EXPECT_EQ(row.m_expected, error);
    }
}

// One row of each of the eight builder classes through their real functors,
// and the functors' own errors reaching the caller.
TEST_F(ETArithmeticIntervalBuilderTest, EachBuilderClassComputesThroughItsFunctors)
{
    AutoPtr<SqlTypeMetadata> day = Interval(SQL_INTERVAL_DAY);
    // One leading digit makes the product 5 * 2 = 10 too wide, which is what the
    // LeadingPrecisionExceeded case relies on.
    AutoPtr<SqlTypeMetadata> day1 = Interval(SQL_INTERVAL_DAY, 1);
    // The sum for this type must carry: 20 + 5 = 25 hours becomes one more day and 1 hour, so 1 20
    // plus 0 5 prints as 2 01.
    AutoPtr<SqlTypeMetadata> dh = Interval(SQL_INTERVAL_DAY_TO_HOUR);
    AutoPtr<SqlTypeMetadata> dmi = Interval(SQL_INTERVAL_DAY_TO_MINUTE);
    AutoPtr<SqlTypeMetadata> hm = Interval(SQL_INTERVAL_HOUR_TO_MINUTE);
    // With six fraction digits, 500000 stands for half a second: 1.5 seconds times 2 is 3, printed
    // with all six digits as 3.000000.
    AutoPtr<SqlTypeMetadata> sec = Interval(SQL_INTERVAL_SECOND, 9, 6);
    AutoPtr<SqlTypeMetadata> ms = Interval(SQL_INTERVAL_MINUTE_TO_SECOND, 9, 6);
    AutoPtr<SqlTypeMetadata> hs = Interval(SQL_INTERVAL_HOUR_TO_SECOND, 9, 6);
    AutoPtr<SqlTypeMetadata> ds = Interval(SQL_INTERVAL_DAY_TO_SECOND, 9, 6);
    AutoPtr<SqlTypeMetadata> smallint = Type(SQL_SMALLINT);
    AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
    AutoPtr<SqlTypeMetadata> dbl = Type(SQL_DOUBLE);
    AutoPtr<SqlTypeMetadata> numeric = Exact(SQL_NUMERIC, 10, 0);
    // Folds three outcomes into one string: a refused build, an error while the row is computed,
    // or the cell after "= ". The type in_type describes both the left operand and the result, so
    // the interval is on the left in every case here.
    const auto row = [&](SEArithmeticExprType in_op, const SqlTypeMetadata& in_type,
                         const SharedPtr<TestETScriptedValue>& in_l, const SqlTypeMetadata& in_right,
                         const SharedPtr<TestETScriptedValue>& in_r) -> std::string {
        std::string error;
        AutoPtr<ETValueExpr> node(Build(in_op, in_type, in_type, in_l, in_right, in_r, error));
        if (!node.Get())
        {
            return error;
        }
        DataRequest output = ResultRequest(in_type);
        try
        {
            // The division by zero and the exceeded precision have to surface here and not in
            // Build, which expects any refusal to carry the invalid operand code and would report
            // a failure for another one.
            node->RetrieveData(output);
        }
        catch (const ErrorException& e)
        {
            return IvErrorText(e);
        }
        return "= " + IvCellText(*output.GetSqlData());
    };
    // The stored class follows the argument type, hence the cast to short where the metadata says
    // SMALLINT. The temporaries made in a call to row live until that call returns, so they
    // outlast the node built inside it.
    const auto of = [](const auto& in_value) { return TestETScriptedValue::Of(in_value); };
    const SEArithmeticExprType ADD = SE_ARITH_ADDITION;
    const SEArithmeticExprType SUB = SE_ARITH_SUBTRACTION;
    const SEArithmeticExprType MUL = SE_ARITH_MULTIPLICATION;
    const SEArithmeticExprType DIV = SE_ARITH_DIVISION;
    const struct
    {
        const char* m_sql;
        // Deferred as a callable so that the build and the computation run inside the loop, under
        // the trace of their own case, rather than while the table is being filled.
        std::function<std::string()> m_row;
        const char* m_expected;
    } cases[] = {
        { "SELECT INTERVAL '6' DAY / CAST(2 AS SMALLINT)",
          [&] { return row(DIV, *day, of(BldSF(6, false)), *smallint, of(static_cast<short>(2))); }, "= 3" },
        { "SELECT INTERVAL '2' DAY / 0", [&] { return row(DIV, *day, of(BldSF(2, false)), *integer, of(0)); },
          "22012 DivisionByZero()" },
        { "SELECT INTERVAL '5' DAY(1) * 2", [&] { return row(MUL, *day1, of(BldSF(5, false)), *integer, of(2)); },
          "22015 LeadingPrecisionExceeded(10)" },
        { "SELECT INTERVAL '1 20' DAY TO HOUR + INTERVAL '0 5' DAY TO HOUR",
          [&] { return row(ADD, *dh, of(ZUZDayHourInterval(1, 20, false)), *dh, of(ZUZDayHourInterval(0, 5, false))); },
          "= 2 01" },
        { "SELECT INTERVAL '1 00:10' DAY TO MINUTE - INTERVAL '0 00:20' DAY TO MINUTE",
          [&] {
              // Borrows across the day: 1 day and 10 minutes is 1450 minutes, less 20 leaves 1430,
              // which is 23 hours and 50 minutes with no day left.
              return row(SUB, *dmi, of(ZUZDayMinuteInterval(1, 0, 10, false)), *dmi,
                         of(ZUZDayMinuteInterval(0, 0, 20, false)));
          },
          "= 0 23:50" },
        { "SELECT INTERVAL '1:30' HOUR TO MINUTE + INTERVAL '0:45' HOUR TO MINUTE",
          [&] {
              // Minutes carry into hours: 90 + 45 = 135 minutes, or 2:15.
              return row(ADD, *hm, of(ZUZHourMinuteInterval(1, 30, false)), *hm,
                         of(ZUZHourMinuteInterval(0, 45, false)));
          },
          "= 2:15" },
        { "SELECT INTERVAL '1.5' SECOND * 2E0",
          [&] { return row(MUL, *sec, of(ZUZSecondInterval(1, 500000, false)), *dbl, of(2.0)); }, "= 3.000000" },
        { "SELECT INTERVAL '10' MINUTE TO SECOND / CAST(4 AS NUMERIC(10,0))",
          [&] {
              // The quotient is spread over both fields: 10 minutes are 600 seconds, a quarter is
              // 150 seconds, or 2:30.
              return row(DIV, *ms, of(ZUZMinuteSecondInterval(10, 0, 0, false)), *numeric,
                         of(ZUZExactNumericType("4", true)));
          },
          "= 2:30.000000" },
        { "SELECT INTERVAL '1:00:00.5' HOUR TO SECOND - INTERVAL '0:00:01' HOUR TO SECOND",
          [&] {
              // Borrows through minutes and hours while keeping the fraction: 3600.5 - 1 = 3599.5
              // seconds, or 0:59:59.500000.
              return row(SUB, *hs, of(ZUZHourSecondInterval(1, 0, 0, 500000, false)), *hs,
                         of(ZUZHourSecondInterval(0, 0, 1, 0, false)));
          },
          "= 0:59:59.500000" },
        { "SELECT INTERVAL '1 12:00:00' DAY TO SECOND * 2",
          [&] { return row(MUL, *ds, of(BldDS(1, 12, 0, 0, 0, false)), *integer, of(2)); },
          "= 3 00:00:00.000000" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        // A non-fatal comparison by content, since one side is a std::string; a failing case does
        // not keep the later ones from running.
        EXPECT_EQ(c.m_expected, c.m_row());
    }
}
