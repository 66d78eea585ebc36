/*
 * Checks the arithmetic of the interval classes in two ways: against tables of fixed results, and
 * against a model that computes on one integer count of the smallest unit. Perform runs an
 * operation under Capture and folds its value or its error into an Outcome, which is compared with
 * one built by Expect or Error. In the typed test, Draw supplies operands, Model turns them into
 * counts and the computed count back into fields, and Ops gives the classes one calling form. A
 * rule about signs, limits or errors may therefore be stated both in a table row and in a model
 * branch.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LargeIntegerTestReference.h"
#include "Support/ZUZExactNumericType.h"
#include "ZUZIntervalTestSupport.h"

using namespace Vireo::Support;
using namespace IntervalTesting;
using LargeIntegerTesting::Capture;
using LargeIntegerTesting::Thrown;

namespace
{
    // Largest value that a leading field may hold. The model reports an error from 1000000000 on,
    // although the 32-bit field could store it.
    const std::uint64_t LIMIT = 999999999;
    // Multiplications and divisions report this key with "*" or "/" as the parameter; sums beyond
    // the limit report a key of their own class instead.
    const char* const OVERFLOW_KEY = "IntervalArithOverflow";
    // Expected where an exact operation on the single field gives a number that does not fit 32
    // bits: 999999999 x 5 = 4999999995 is above 4294967295.
    const char* const RANGE_KEY = "ZUZNumericOutOfRangeError";

    // What an operation did or should do: its error, or its fields and sign.
    struct Outcome
    {
        // Perform never produces the "assert:" form. It occurs in expected outcomes only, and
        // ExpectOutcome looks for its text in an actual "runtime:" error.
        std::string m_error; // "" none; a message key, or "assert:<text>" / "runtime:<text>"
        // The first parameter of the message, or empty if it has none.
        std::string m_param;
        // Leading field first; a class with a fraction has it as the last entry. Stays empty when
        // there is an error.
        Fields m_fields;
        bool m_isNegative = false;

        // With an error set, fields and sign are left out of the comparison, because a failed
        // operation has no result to compare.
        bool operator==(const Outcome& o) const
        {
            return (m_error == o.m_error) && (m_param == o.m_param) &&
                   (m_error.empty() ? ((m_fields == o.m_fields) && (m_isNegative == o.m_isNegative))
                                    : true);
        }
    };

    // Lets a failed expectation print both outcomes in readable form. It must stay in the
    // namespace of Outcome, where argument-dependent lookup finds it.
    std::ostream& operator<<(std::ostream& io_stream, const Outcome& in_outcome)
    {
        io_stream << "{" << in_outcome.m_error << " " << in_outcome.m_param << " [";
        for (std::uint32_t field : in_outcome.m_fields)
        {
            io_stream << field << " ";
        }
        return io_stream << "] " << (in_outcome.m_isNegative ? "-" : "+") << "}";
    }

    // T has to be named by the caller, since it cannot be deduced from a lambda; the lambda then
    // converts to std::function.
    template <typename T>
    Outcome Perform(const std::function<T()>& in_call)
    {
        Outcome outcome;
        // Declared outside the lambda so that the value outlives the call. If the call throws, the
        // assignment does not happen and this default value is not read.
        T result;
        const Thrown thrown = Capture([&] { result = in_call(); });
        if ("none" == thrown.m_kind)
        {
            outcome.m_fields = FieldsOf(result);
            outcome.m_isNegative = result.m_isNegative;
        }
        else if ("runtime_error" == thrown.m_kind)
        {
            // The whole text is kept, because ExpectOutcome searches it for a part.
            outcome.m_error = "runtime:" + thrown.m_what;
        }
        else
        {
            // Whatever else was thrown is identified by its message key, not by its text.
            outcome.m_error = thrown.m_key;
            outcome.m_param = thrown.m_params.empty() ? "" : thrown.m_params[0];
        }
        return outcome;
    }

    // The error stays empty, which is what makes the fields and the sign count in the comparison.
    template <typename T>
    Outcome Expect(const Fields& in_fields, bool in_isNegative)
    {
        Outcome outcome;
        outcome.m_fields = in_fields;
        outcome.m_isNegative = in_isNegative;
        return outcome;
    }

    // The parameter is compared exactly for a message key, so leaving it out demands an actual
    // error without one. For "assert:" and "runtime:" errors it is not looked at.
    Outcome Error(const std::string& in_error, const std::string& in_param = "")
    {
        Outcome outcome;
        outcome.m_error = in_error;
        outcome.m_param = in_param;
        return outcome;
    }

    // An assertion or runtime_error is matched by a part of its text.
    void ExpectOutcome(const Outcome& in_expected, const Outcome& in_actual)
    {
        const std::string& e = in_expected.m_error;
        // A search backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if ((0 == e.rfind("assert:", 0)) || (0 == e.rfind("runtime:", 0)))
        {
            // Cuts at the first colon only, so a text with colons of its own stays whole:
            // "assert:AddFracSecs:" gives "AddFracSecs:".
            const std::string text = e.substr(e.find(':') + 1);
            // Both prefixes require a runtime_error here, since that is how a failed assertion is
            // expected to reach Capture.
            EXPECT_EQ(0U, in_actual.m_error.rfind("runtime:", 0)) << in_actual;
            EXPECT_NE(std::string::npos, in_actual.m_error.find(text)) << in_actual;
            return;
        }
        EXPECT_EQ(in_expected, in_actual);
    }

    // Takes decimal text so that a value such as -0.001, which no double holds exactly, does not
    // pass through a double on its way to the operation.
    ZUZExactNumericType Exact(const char* in_text)
    {
        return ZUZExactNumericType(in_text, true);
    }

    // Its magnitude, 2^63, has no positive counterpart in 64 signed bits, so a plain negation
    // would overflow. That is why it gets rows and model branches of its own.
    const std::int64_t INT64_LOWEST = std::numeric_limits<std::int64_t>::min();
}

// ---- Rows of the whole-field arithmetic -----------------------------------

TEST(ZUZIntervalArithmeticTest, WholeFieldRows)
{
    using DH = ZUZDayHourInterval;
    using YM = ZUZYearMonthInterval;
    using DM = ZUZDayMinuteInterval;
    using SF = ZUZSingleFieldInterval;
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    // Fields run from the leading one down, and results are truncated toward zero. 1 day 20 hours
    // plus 5 hours is 49 hours, so {2, 1}; 25 hours halved is 12.5, so {0, 12}; 7 x -1.5 is -10.5,
    // so {10} with the minus sign.
    const struct
    {
        const char* m_name;
        // The operation runs while the table is being initialised, so its error is already held as
        // data when the loop below compares the rows.
        Outcome m_actual;
        // The kind of error depends on the class and the operand. A zero divisor gives the
        // overflow key for the multi-field classes but a runtime_error naming the overload for the
        // single field.
        Outcome m_expected;
    } rows[] = {
        {"carry", Perform<DH>([] { return DH(1, 20, false) + DH(0, 5, false); }),
         Expect<DH>({2, 1}, false)},
        {"opposite sum is +0", Perform<DH>([] { return DH(1, 0, false) + DH(1, 0, true); }),
         Expect<DH>({0, 0}, false)},
        {"difference", Perform<DH>([] { return DH(0, 5, false) - DH(0, 7, false); }),
         Expect<DH>({0, 2}, true)},
        {"sum beyond limit", Perform<DH>([] { return DH(999999999, 23, false) + DH(0, 1, false); }),
         Error("InvalidDayHourIntervalValue", "1000000000 00")},
        {"large total", Perform<DH>([] { return DH(200000000, 0, false) + DH(0, 1, false); }),
         Expect<DH>({200000000, 1}, false)},
        {"large product",
         Perform<YM>([] { return YM(400000000, 0, false).Multiply(std::uint64_t(2)); }),
         Expect<YM>({800000000, 0}, false)},
        {"large quotient",
         Perform<DM>([] { return DM(3000000, 0, 0, false).Divide(std::int64_t(2)); }),
         Expect<DM>({1500000, 0, 0}, false)},
        {"times -2", Perform<DH>([] { return DH(0, 3, false).Multiply(std::int64_t(-2)); }),
         Expect<DH>({0, 6}, true)},
        {"product beyond limit",
         Perform<YM>([] { return YM(500000000, 0, false).Multiply(std::int64_t(2)); }),
         Error(OVERFLOW_KEY, "*")},
        {"times 2.5", Perform<DH>([] { return DH(1, 0, false).Multiply(2.5); }),
         Expect<DH>({2, 12}, false)},
        {"times 0.4 truncates", Perform<DH>([] { return DH(0, 1, false).Multiply(0.4); }),
         Expect<DH>({0, 0}, false)},
        {"times NaN", Perform<DH>([&] { return DH(0, 1, false).Multiply(NaN); }),
         Error(OVERFLOW_KEY, "*")},
        {"invalid times 1",
         Perform<DH>(
             []
             {
                 // Even a factor of 1 must not hand an invalid value through: the multiplication
                 // reports it as an overflow.
                 DH invalid;
                 invalid.SetToInvalidValue();
                 return invalid.Multiply(std::uint64_t(1));
             }),
         Error(OVERFLOW_KEY, "*")},
        {"halved", Perform<DH>([] { return DH(1, 1, false).Divide(std::int64_t(2)); }),
         Expect<DH>({0, 12}, false)},
        {"halved by -2", Perform<DH>([] { return DH(1, 1, false).Divide(std::int64_t(-2)); }),
         Expect<DH>({0, 12}, true)},
        {"1 h / 2", Perform<DH>([] { return DH(0, 1, false).Divide(std::uint64_t(2)); }),
         Expect<DH>({0, 0}, false)},
        {"/ 0", Perform<DH>([] { return DH(0, 1, false).Divide(std::uint64_t(0)); }),
         Error(OVERFLOW_KEY, "/")},
        {"/ 0.0", Perform<DH>([] { return DH(0, 1, false).Divide(0.0); }),
         Error(OVERFLOW_KEY, "/")},
        {"/ inf",
         Perform<DH>([]
                     { return DH(0, 1, false).Divide(std::numeric_limits<double>::infinity()); }),
         Error(OVERFLOW_KEY, "/")},
        {"/ 0.5 beyond limit", Perform<DH>([] { return DH(999999999, 0, false).Divide(0.5); }),
         Error(OVERFLOW_KEY, "/")},
        {"/ exact 0.5 beyond limit",
         Perform<DH>([] { return DH(999999999, 0, false) / Exact("0.5"); }),
         Error(OVERFLOW_KEY, "/")},
        {"/ exact 0", Perform<DH>([] { return DH(0, 1, false) / Exact("0"); }),
         Error(OVERFLOW_KEY, "/")},
        {"/ 4.0", Perform<DM>([] { return DM(1, 0, 0, false).Divide(4.0); }),
         Expect<DM>({0, 6, 0}, false)},
        {"invalid / 2",
         Perform<DH>(
             []
             {
                 // Division treats the same invalid operand differently from multiplication: it
                 // trips the IsValid() assertion and reports no overflow key.
                 DH invalid;
                 invalid.SetToInvalidValue();
                 return invalid.Divide(std::int64_t(2));
             }),
         Error("assert:IsValid()")},
        {"x 1.25", Perform<DH>([] { return DH(0, 10, false) * Exact("1.25"); }),
         Expect<DH>({0, 12}, false)},
        {"x -0.5", Perform<DH>([] { return DH(0, 10, false) * Exact("-0.5"); }),
         Expect<DH>({0, 5}, true)},
        {"/ exact -4", Perform<YM>([] { return YM(1, 0, false) / Exact("-4"); }),
         Expect<YM>({0, 3}, true)},
        // The single field.
        {"5 x lowest", Perform<SF>([] { return SF(5, false).Multiply(INT64_LOWEST); }),
         Error(OVERFLOW_KEY, "*")},
        {"0 x lowest", Perform<SF>([] { return SF(0, false).Multiply(INT64_LOWEST); }),
         Expect<SF>({0}, false)},
        {"0 x 1e9", Perform<SF>([] { return SF(0, false).Multiply(std::uint64_t(1000000000)); }),
         Error(OVERFLOW_KEY, "*")},
        {"0 x 999999999",
         Perform<SF>([] { return SF(0, false).Multiply(std::uint64_t(999999999)); }),
         Expect<SF>({0}, false)},
        {"999999999 x 1",
         Perform<SF>([] { return SF(999999999, false).Multiply(std::int64_t(1)); }),
         Expect<SF>({999999999}, false)},
        {"5e8 x 2", Perform<SF>([] { return SF(500000000, false).Multiply(std::int64_t(2)); }),
         Error(OVERFLOW_KEY, "*")},
        {"7 x -1.5", Perform<SF>([] { return SF(7, false).Multiply(-1.5); }),
         Expect<SF>({10}, true)},
        {"1 x 1e9 (double)", Perform<SF>([] { return SF(1, false).Multiply(1e9); }),
         Error(OVERFLOW_KEY, "*")},
        {"7 / -2", Perform<SF>([] { return SF(7, false).Divide(std::int64_t(-2)); }),
         Expect<SF>({3}, true)},
        {"7 / lowest", Perform<SF>([] { return SF(7, true).Divide(INT64_LOWEST); }),
         Expect<SF>({0}, false)},
        {"invalid / 2 is itself",
         Perform<SF>(
             []
             {
                 // The single field has a third behaviour: dividing an invalid value returns it
                 // unchanged, so 0xFFFFFFFF is expected and not half of it.
                 SF invalid;
                 invalid.SetToInvalidValue();
                 return invalid.Divide(std::int64_t(2));
             }),
         Expect<SF>({0xFFFFFFFFU}, false)},
        {"9 / 0.5 (double)", Perform<SF>([] { return SF(9, false).Divide(-0.5); }),
         Expect<SF>({18}, true)},
        {"999999999 / 0.5 (double)", Perform<SF>([] { return SF(999999999, false).Divide(0.5); }),
         Error(OVERFLOW_KEY, "/")},
        {"/ NaN", Perform<SF>([&] { return SF(1, false).Divide(NaN); }), Error(OVERFLOW_KEY, "/")},
        {"7 x exact 2.5", Perform<SF>([] { return SF(7, false) * Exact("-2.5"); }),
         Expect<SF>({17}, true)},
        {"exact product beyond 32 bits",
         Perform<SF>([] { return SF(999999999, false) * Exact("5"); }),
         Error(RANGE_KEY, "4999999995")},
        {"exact product beyond limit",
         Perform<SF>([] { return SF(999999999, false) * Exact("2"); }), Error(OVERFLOW_KEY, "*")},
        {"7 / exact 2", Perform<SF>([] { return SF(7, false) / Exact("2"); }),
         Expect<SF>({3}, false)},
        {"exact quotient beyond limit",
         Perform<SF>([] { return SF(999999999, false) / Exact("0.5"); }),
         Error("assert:interval.IsValid()")},
        {"div by int 0", Perform<SF>([] { return SF(1, false).Divide(std::int64_t(0)); }),
         Error("runtime:ZUZSingleFieldInterval::Divide(vireo_int64): Division by zero!")},
        {"div by uint 0", Perform<SF>([] { return SF(1, false).Divide(std::uint64_t(0)); }),
         Error("runtime:ZUZSingleFieldInterval::Divide(vireo_uint64): Division by zero!")},
        {"div by double 0", Perform<SF>([] { return SF(1, false).Divide(-0.0); }),
         Error("runtime:ZUZSingleFieldInterval::Divide(vireo_double64): Division by zero!")},
        {"div by exact 0", Perform<SF>([] { return SF(1, false) / Exact("0.000"); }),
         Error("runtime:ZUZSingleFieldInterval::operator/(const ZUZExactNumericType&): "
               "Division by zero!")},
        {"sum beyond limit", Perform<SF>([] { return SF(999999999, true) - SF(1, false); }),
         Error("InvalidSingleFieldIntervalValue", "-1000000000")},
        {"signed sum", Perform<SF>([] { return SF(3, true) + SF(5, false); }),
         Expect<SF>({2}, false)},
    };
    for (const auto& row : rows)
    {
        // Adds the row's name to a failure message, which would otherwise show only the two
        // outcomes.
        SCOPED_TRACE(row.m_name);
        ExpectOutcome(row.m_expected, row.m_actual);
    }
}

TEST(ZUZIntervalArithmeticTest, InPlaceAdditionStoresUntestedAndKeepsNegativeZero)
{
    // 999999999 days 23 hours plus 1 hour carries into day 1000000000. The binary + reports an
    // error for the same operands, while += stores the result and leaves it to the caller to ask
    // IsValid().
    ZUZDayHourInterval sum(999999999, 23, false);
    sum += ZUZDayHourInterval(0, 1, false);
    EXPECT_EQ(1000000000U, sum.m_day);
    EXPECT_EQ(0U, sum.m_hour);
    EXPECT_FALSE(sum.IsValid());

    // The binary + turns this sum of opposite values into +0; the in-place form leaves a zero that
    // prints with a minus sign.
    ZUZDayHourInterval zero(1, 0, false);
    zero += ZUZDayHourInterval(1, 0, true);
    EXPECT_TRUE(zero.m_isNegative); // the operand's sign on equal magnitudes
    EXPECT_EQ("-0 00", zero.ToString());

    // Equal signs add the magnitudes: 2 + 999999999 = 1000000001, beyond the limit but still
    // within 32 bits, so it is stored without an error.
    ZUZSingleFieldInterval single(2, true);
    single += ZUZSingleFieldInterval(999999999, true);
    EXPECT_EQ(1000000001U, single.m_value);
    EXPECT_TRUE(single.m_isNegative);

    ZUZHourMinuteInterval negated(0, 0, false);
    EXPECT_TRUE((-negated).m_isNegative);
    // This depends on the line before it: the minus there has to change the object itself, so that
    // it is now a negative zero and orders below the default zero.
    EXPECT_TRUE(negated < ZUZHourMinuteInterval());
    // Multiplying zero by a negative factor keeps the sign rule.
    EXPECT_TRUE(ZUZHourMinuteInterval().Multiply(std::int64_t(-3)).m_isNegative);
}

// ---- Rows of the seconds arithmetic ----------------------------------------

TEST(ZUZIntervalArithmeticTest, SecondsRows)
{
    using DS = ZUZDaySecondInterval;
    using HS = ZUZHourSecondInterval;
    using SS = ZUZSecondInterval;
    // The fraction field is a bare count whose unit comes from the precision passed to the call. A
    // field of 5 means 0.5 s at precision 1 but 0.005 s at precision 3, so 1.005 s x -0.001 leaves
    // one thousandth, with the minus sign.
    const struct
    {
        const char* m_name;
        // Some operands aim at intermediate widths. 2^32 + 2 cut to 32 bits would be 2 and turn 7
        // s into 3.5 s, while the full divisor leaves 7000000000 / 4294967298, truncated to 1
        // nanosecond.
        Outcome m_actual;
        // For the product beyond 64 bits, 0.999999999 s x 2^40 is 1099511626676.488372224 s.
        // Taking out 12725829 days of 86400 s leaves 1076 s, which is 17 minutes 56 seconds, and
        // the fraction 488372224.
        Outcome m_expected;
    } rows[] = {
        {"carry",
         Perform<DS>([] { return DS(1, 0, 0, 0, 5, false).Add(DS(0, 0, 0, 0, 7, false), 1); }),
         Expect<DS>({1, 0, 0, 1, 2}, false)},
        {"carry into the day",
         Perform<DS>([] { return DS(0, 23, 59, 59, 9, false).Add(DS(0, 0, 0, 0, 1, false), 1); }),
         Expect<DS>({1, 0, 0, 0, 0}, false)},
        {"borrow",
         Perform<DS>([] { return DS(0, 0, 0, 1, 2, false).Subtract(DS(0, 0, 0, 0, 5, false), 1); }),
         Expect<DS>({0, 0, 0, 0, 7}, false)},
        {"negative difference",
         Perform<DS>([] { return DS(0, 0, 0, 0, 5, false).Subtract(DS(0, 0, 0, 1, 2, false), 1); }),
         Expect<DS>({0, 0, 0, 0, 7}, true)},
        {"zero difference",
         Perform<DS>([] { return DS(0, 0, 0, 0, 5, false).Subtract(DS(0, 0, 0, 0, 5, false), 1); }),
         Expect<DS>({0, 0, 0, 0, 0}, false)},
        {"precision 0",
         Perform<DS>([] { return DS(0, 0, 0, 1, 0, false).Add(DS(0, 0, 0, 2, 0, true), 0); }),
         Expect<DS>({0, 0, 0, 1, 0}, true)},
        {"precision 10",
         Perform<DS>([] { return DS(0, 0, 0, 1, 0, false).Add(DS(0, 0, 0, 2, 0, true), 10); }),
         Error("assert:AddFracSecs:")},
        {"precision -1", Perform<DS>([] { return DS(0, 0, 0, 1, 0, false).Subtract(DS(), -1); }),
         Error("assert:(0 <= in_precision) && (ZUZ_INTERVAL_MAX_FRACTION_PRECISION >= "
               "in_precision)")},
        {"large totals",
         Perform<DS>([] { return DS(50000, 0, 0, 0, 0, false).Add(DS(0, 0, 0, 1, 0, false), 0); }),
         Expect<DS>({50000, 0, 0, 1, 0}, false)},
        {"sum beyond limit",
         Perform<DS>([]
                     { return DS(999999999, 0, 0, 0, 0, false).Add(DS(1, 0, 0, 0, 0, false), 3); }),
         Error("InvalidDaySecondIntervalValue", "1000000000 00:00:00")},
        {"large product",
         Perform<HS>([] { return HS(2000000, 0, 0, 0, false).DoMultiply(std::int64_t(2), 0); }),
         Expect<HS>({4000000, 0, 0, 0}, false)},
        {"x 3",
         Perform<DS>([] { return DS(0, 0, 0, 1, 5, false).DoMultiply(std::uint64_t(3), 1); }),
         Expect<DS>({0, 0, 0, 4, 5}, false)},
        {"x -3",
         Perform<DS>([] { return DS(0, 0, 0, 1, 5, false).DoMultiply(std::int64_t(-3), 1); }),
         Expect<DS>({0, 0, 0, 4, 5}, true)},
        {"x 2.5", Perform<DS>([] { return DS(0, 0, 0, 1, 5, false).DoMultiply(2.5, 1); }),
         Expect<DS>({0, 0, 0, 3, 7}, false)},
        {"x exact 2.5",
         Perform<DS>([] { return DS(0, 0, 0, 1, 5, false).Multiply(Exact("2.5"), 1); }),
         Expect<DS>({0, 0, 0, 3, 7}, false)},
        {"x exact -0.001",
         Perform<DS>([] { return DS(0, 0, 0, 1, 5, false).Multiply(Exact("-0.001"), 3); }),
         Expect<DS>({0, 0, 0, 0, 1}, true)},
        {"product beyond limit",
         Perform<DS>([]
                     { return DS(500000000, 0, 0, 0, 0, false).DoMultiply(std::int64_t(2), 3); }),
         Error(OVERFLOW_KEY, "*")},
        {"double product beyond limit",
         Perform<DS>([] { return DS(500000000, 0, 0, 0, 0, false).DoMultiply(2.0, 3); }),
         Error(OVERFLOW_KEY, "*")},
        {"fraction product beyond 64 bits",
         Perform<DS>(
             [] { return DS(0, 0, 0, 0, 999999999, false).DoMultiply(std::uint64_t(1) << 40, 9); }),
         Expect<DS>({12725829, 0, 17, 56, 488372224}, false)},
        {"/ 2", Perform<DS>([] { return DS(0, 0, 0, 7, 0, false).DoDivide(std::int64_t(2), 3); }),
         Expect<DS>({0, 0, 0, 3, 500}, false)},
        {"/ -2", Perform<DS>([] { return DS(0, 0, 0, 7, 0, false).DoDivide(std::int64_t(-2), 3); }),
         Expect<DS>({0, 0, 0, 3, 500}, true)},
        {"/ 2.0", Perform<DS>([] { return DS(0, 0, 0, 7, 0, false).DoDivide(2.0, 3); }),
         Expect<DS>({0, 0, 0, 3, 500}, false)},
        {"/ exact 2", Perform<DS>([] { return DS(0, 0, 0, 7, 0, false).Divide(Exact("2"), 3); }),
         Expect<DS>({0, 0, 0, 3, 500}, false)},
        {"7 s / 6", Perform<SS>([] { return SS(7, 0, false).DoDivide(std::uint64_t(6), 9); }),
         Expect<SS>({1, 166666666}, false)},
        {"7 s / (2^32 + 2)",
         Perform<SS>([] { return SS(7, 0, false).DoDivide(std::int64_t(4294967298LL), 9); }),
         Expect<SS>({0, 1}, false)},
        {"7.5 s / exact 0.5 carries",
         Perform<SS>([] { return SS(7, 5, false).Divide(Exact("0.5"), 1); }),
         Expect<SS>({15, 0}, false)},
        {"7.5 s / 0.5 carries", Perform<SS>([] { return SS(7, 5, false).DoDivide(0.5, 1); }),
         Expect<SS>({15, 0}, false)},
        {"/ 0", Perform<DS>([] { return DS(0, 0, 0, 7, 0, false).DoDivide(std::int64_t(0), 3); }),
         Error(OVERFLOW_KEY, "/")},
        {"/ exact 0", Perform<SS>([] { return SS(7, 0, false).Divide(Exact("0"), 3); }),
         Error(OVERFLOW_KEY, "/")},
        {"/ NaN",
         Perform<SS>(
             [] { return SS(7, 0, false).DoDivide(std::numeric_limits<double>::quiet_NaN(), 3); }),
         Error(OVERFLOW_KEY, "/")},
        {"x inf",
         Perform<SS>(
             [] { return SS(7, 0, false).DoMultiply(std::numeric_limits<double>::infinity(), 3); }),
         Error(OVERFLOW_KEY, "*")},
        {"/ 0.5 beyond limit",
         Perform<DS>([] { return DS(999999999, 0, 0, 0, 0, false).DoDivide(0.5, 0); }),
         Error(OVERFLOW_KEY, "/")},
        {"/ exact 0.5 beyond limit",
         Perform<SS>([] { return SS(999999999, 0, false).Divide(Exact("0.5"), 0); }),
         Error(OVERFLOW_KEY, "/")},
        {"invalid / 2",
         Perform<SS>(
             []
             {
                 // In the seconds classes too, an invalid operand fails an assertion in a
                 // division.
                 SS invalid;
                 invalid.SetToInvalidValue();
                 return invalid.DoDivide(std::uint64_t(2), 3);
             }),
         Error("assert:IsValid()")},
        {"invalid x 2",
         Perform<SS>(
             []
             {
                 // The same operand in a multiplication is reported with the overflow key, so the
                 // two operations cannot share one expectation.
                 SS invalid;
                 invalid.SetToInvalidValue();
                 return invalid.DoMultiply(std::uint64_t(2), 3);
             }),
         Error(OVERFLOW_KEY, "*")},
        // A precision outside 0 to 9 is clamped by the multiplications and divisions.
        {"precision -4", Perform<SS>([] { return SS(1, 0, false).DoDivide(std::uint64_t(2), -4); }),
         Expect<SS>({0, 0}, false)},
        {"precision 12", Perform<SS>([] { return SS(1, 0, false).DoDivide(std::uint64_t(2), 12); }),
         Expect<SS>({0, 500000000}, false)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        ExpectOutcome(row.m_expected, row.m_actual);
    }
}

// Sum first, then divide by the count. In units of 10^-6 s this is 1000000 + 2000000 = 3000000,
// halved to 1500000, which is 1 s and a fraction of 500000. The same precision must go to all
// three calls, because the fraction field does not record it.
TEST(ZUZIntervalArithmeticTest, AverageOfTwoSeconds)
{
    const ZUZDaySecondInterval sum = ZUZDaySecondInterval(0, 0, 0, 1, 0, false)
                                         .Add(ZUZDaySecondInterval(0, 0, 0, 2, 0, false), 6);
    const ZUZDaySecondInterval average = sum.DoDivide(std::uint64_t(2), 6);
    EXPECT_EQ(Fields({0, 0, 0, 1, 500000}), FieldsOf(average));
    EXPECT_FALSE(average.m_isNegative);
    EXPECT_EQ("0 00:00:01.500000", average.ToString(6, false));
}

// ---- Every class and operation against a model in total units --------------

namespace
{
    // A value as one signed count of the smallest unit (10^-p seconds for the
    // classes with a fraction): operands are drawn so that it fits 63 bits.
    struct UnitCount
    {
        // Draw keeps the whole part below 2^62 units and the fraction adds less than 10^9, so the
        // sum of two magnitudes cannot wrap in 64 unsigned bits.
        std::uint64_t m_magnitude;
        // Held apart from the magnitude so that a negative zero can be expressed and division
        // truncates toward zero for both signs.
        bool m_isNegative;
    };

    // Converts between the fields of T and a single count. With units of 24 and 1, the fields {2,
    // 1} become 2 x 24 + 1 = 49, and 49 splits back into 2 and a remainder of 1. Arithmetic on the
    // count needs no carry or borrow, which makes it an independent check of the classes.
    template <typename T>
    class Model
    {
    public:
        // A class has a fraction if it has more fields than whole units. Without one the scale
        // stays 1 whatever precision is passed, so callers need not tell the two families apart.
        Model(std::uint32_t in_precision)
            : m_units(IntervalTesting::Units<T>()),
              m_hasFraction(FieldsOf(T()).size() > m_units.size()), m_scale(1)
        {
            for (std::uint32_t i = 0; m_hasFraction && (i < in_precision); ++i)
            {
                m_scale *= 10;
            }
        }

        bool HasFraction() const { return m_hasFraction; }
        std::uint64_t Scale() const { return m_scale; }

        // Sums the whole fields in the smallest whole unit, then scales and adds the fraction. At
        // precision 1, 1 s with a fraction of 5 is 1 x 10 + 5 = 15.
        UnitCount ToUnits(const T& in_value) const
        {
            const Fields fields = FieldsOf(in_value);
            std::uint64_t total = 0;
            for (std::size_t i = 0; i < m_units.size(); ++i)
            {
                total += fields[i] * m_units[i];
            }
            // The product fits because Draw has rejected values too large for this scale; a value
            // from elsewhere could wrap here unnoticed.
            return {total * m_scale + (m_hasFraction ? fields.back() : 0), in_value.m_isNegative};
        }

        // The fields of a count, or the error for a leading field beyond the limit.
        Outcome FromUnits(std::uint64_t in_units, bool in_isNegative, const std::string& in_error,
                          const std::string& in_param) const
        {
            // Drops the fraction, so the limit below applies to the leading field alone: 999999999
            // with any fraction still passes.
            std::uint64_t whole = in_units / m_scale;
            // Only the leading field can grow too large; the later ones are remainders of the next
            // larger unit. The caller names the error, because sums, products and quotients report
            // different ones.
            if (whole / m_units[0] > LIMIT)
            {
                return Error(in_error, in_param);
            }
            Fields fields;
            for (std::uint64_t unit : m_units)
            {
                // The cast loses nothing: the leading quotient has passed the limit check, and
                // each later one is below the ratio of two neighbouring units.
                fields.push_back(static_cast<std::uint32_t>(whole / unit));
                whole %= unit;
            }
            if (m_hasFraction)
            {
                fields.push_back(static_cast<std::uint32_t>(in_units % m_scale));
            }
            return Expect<T>(fields, in_isNegative);
        }

        // True when a count of this size surely has a leading field beyond the
        // limit, so that a model product that leaves 64 bits decides overflow.
        bool BeyondLimitAt64Bits() const
        {
            // If the first forbidden count fits 64 bits, any count that does not fit is beyond the
            // limit as well. With days of 86400 s this holds up to precision 5 (8.64 x 10^18);
            // from precision 6 on a valid result may exceed 64 bits and the model has no answer.
            std::uint64_t limitUnits = 0;
            return !__builtin_mul_overflow((LIMIT + 1) * m_units[0], m_scale, &limitUnits);
        }

    private:
        // Must stay declared before m_hasFraction, whose initialiser reads its size; members are
        // initialised in order of declaration.
        std::vector<std::uint64_t> m_units;
        bool m_hasFraction;
        // Units per smallest whole unit: 10 to the precision with a fraction, otherwise 1.
        std::uint64_t m_scale;
    };

    // Draws fields until their count is small enough for the model. The loop ends because the
    // leading field is often 0 or 1, which fits at any precision used here.
    template <typename T>
    T Draw(std::mt19937_64& io_random, const Model<T>& in_model)
    {
        for (;;)
        {
            Fields fields = FieldsOf(T());
            const std::size_t whole = IntervalTesting::Units<T>().size();
            const std::uint64_t pick = io_random() % 6;
            // Gives the edges 0, 1 and 999999999 the same weight as random values of three sizes;
            // uniform drawing alone would hardly ever hit them.
            fields[0] = (0 == pick)   ? 0
                        : (1 == pick) ? 1
                        : (2 == pick) ? io_random() % 100
                        : (3 == pick) ? io_random() % 1000000
                        : (4 == pick) ? io_random() % 1000000000
                                      : 999999999;
            const std::vector<std::uint64_t> units = IntervalTesting::Units<T>();
            for (std::size_t i = 1; i < whole; ++i)
            {
                // The ratio of neighbouring units is the number of values the field may take: 24 /
                // 1 lets hours run from 0 to 23.
                fields[i] = static_cast<std::uint32_t>(io_random() % (units[i - 1] / units[i]));
            }
            if (in_model.HasFraction())
            {
                // Keeps the fraction below one second at the round's precision, as a valid operand
                // needs.
                fields.back() = static_cast<std::uint32_t>(io_random() % in_model.Scale());
            }
            // The sign is drawn without regard to the fields, so a zero can be asked for with a
            // minus sign too.
            const T value = Raw<T>(fields, 0 == io_random() % 2);
            std::uint64_t total = 0;
            for (std::size_t i = 0; i < whole; ++i)
            {
                total += fields[i] * units[i];
            }
            std::uint64_t count = 0;
            // Accepts counts below 2^62. At precision 9 this limits a day interval to about 53
            // thousand days, so very large leading fields are tested only with lower precisions.
            if (!__builtin_mul_overflow(total, in_model.Scale(), &count) && (count >> 62) == 0)
            {
                return value;
            }
        }
    }

    // Returns a listed edge case in 11 of 14 draws and otherwise a random value with a magnitude
    // below 2^39. The 11 in the test must follow the length of the list, or entries are skipped or
    // read past the end.
    std::int64_t DrawFactor(std::mt19937_64& io_random)
    {
        const std::int64_t picks[] = {0, 1, -1, 2, -2, 3, 7, -10, 1000, 4294967298LL, INT64_LOWEST};
        const std::uint64_t pick = io_random() % 14;
        if (pick < 11)
        {
            return picks[pick];
        }
        const std::int64_t magnitude =
            static_cast<std::int64_t>(io_random() % (std::uint64_t(1) << (io_random() % 40)));
        return (0 == io_random() % 2) ? magnitude : -magnitude;
    }

    // Negates in unsigned arithmetic, where wrapping is defined, so that the lowest value yields
    // 2^63 instead of a signed overflow.
    std::uint64_t Magnitude(std::int64_t in_value)
    {
        return (in_value < 0) ? 0 - static_cast<std::uint64_t>(in_value)
                              : static_cast<std::uint64_t>(in_value);
    }

    // Exact up to 10^19, the largest power of ten that fits 64 unsigned bits; the test uses at
    // most three digits.
    std::uint64_t Power10(std::uint32_t in_digits)
    {
        std::uint64_t power = 1;
        for (std::uint32_t i = 0; i < in_digits; ++i)
        {
            power *= 10;
        }
        return power;
    }

    // The operations of both families under one set of names.
    template <typename T>
    struct Ops;

    // Takes a precision and ignores it, so that the test can call both families alike. The S and U
    // forms fix the argument type and with it the overload of Multiply or Divide that gets tested.
    template <typename T>
    struct WholeOps
    {
        static T Add(const T& a, const T& b, std::int16_t) { return a + b; }
        static T Sub(const T& a, const T& b, std::int16_t) { return a - b; }
        static T MulS(const T& a, std::int64_t x, std::int16_t) { return a.Multiply(x); }
        static T MulU(const T& a, std::uint64_t x, std::int16_t) { return a.Multiply(x); }
        static T DivS(const T& a, std::int64_t x, std::int16_t) { return a.Divide(x); }
        static T DivU(const T& a, std::uint64_t x, std::int16_t) { return a.Divide(x); }
        static T MulN(const T& a, const ZUZExactNumericType& n, std::int16_t) { return a * n; }
        static T DivN(const T& a, const ZUZExactNumericType& n, std::int16_t) { return a / n; }
    };

    // Passes the precision on to each call. Integer factors go through DoMultiply and DoDivide,
    // exact ones through Multiply and Divide.
    template <typename T>
    struct SecondsOps
    {
        static T Add(const T& a, const T& b, std::int16_t p) { return a.Add(b, p); }
        static T Sub(const T& a, const T& b, std::int16_t p) { return a.Subtract(b, p); }
        static T MulS(const T& a, std::int64_t x, std::int16_t p) { return a.DoMultiply(x, p); }
        static T MulU(const T& a, std::uint64_t x, std::int16_t p) { return a.DoMultiply(x, p); }
        static T DivS(const T& a, std::int64_t x, std::int16_t p) { return a.DoDivide(x, p); }
        static T DivU(const T& a, std::uint64_t x, std::int16_t p) { return a.DoDivide(x, p); }
        static T MulN(const T& a, const ZUZExactNumericType& n, std::int16_t p)
        {
            return a.Multiply(n, p);
        }
        static T DivN(const T& a, const ZUZExactNumericType& n, std::int16_t p)
        {
            return a.Divide(n, p);
        }
    };

    // The base class decides the calling form: a class with operators and no precision derives
    // from WholeOps, one whose operations need a precision from SecondsOps.
    template <>
    struct Ops<ZUZSingleFieldInterval> : WholeOps<ZUZSingleFieldInterval>
    {
    };
    template <>
    struct Ops<ZUZYearMonthInterval> : WholeOps<ZUZYearMonthInterval>
    {
    };
    template <>
    struct Ops<ZUZDayHourInterval> : WholeOps<ZUZDayHourInterval>
    {
    };
    template <>
    struct Ops<ZUZDayMinuteInterval> : WholeOps<ZUZDayMinuteInterval>
    {
    };
    template <>
    struct Ops<ZUZHourMinuteInterval> : WholeOps<ZUZHourMinuteInterval>
    {
    };
    template <>
    struct Ops<ZUZDaySecondInterval> : SecondsOps<ZUZDaySecondInterval>
    {
    };
    template <>
    struct Ops<ZUZHourSecondInterval> : SecondsOps<ZUZHourSecondInterval>
    {
    };
    template <>
    struct Ops<ZUZMinuteSecondInterval> : SecondsOps<ZUZMinuteSecondInterval>
    {
    };
    template <>
    struct Ops<ZUZSecondInterval> : SecondsOps<ZUZSecondInterval>
    {
    };

}

template <typename T>
class ZUZIntervalModelTest : public ::testing::Test
{
};

// Runs the test below once for each type of the list. A type added there also needs an Ops
// specialisation, since the primary template has no definition.
TYPED_TEST_SUITE(ZUZIntervalModelTest, AllIntervalClasses);

// Each round draws two operands, an integer factor and an exact factor, works out each result on
// unit counts and compares it with what the class does. Where an intermediate value leaves 64 bits
// and the model cannot decide, that one comparison is skipped.
TYPED_TEST(ZUZIntervalModelTest, EveryOperationAgreesWithTotalUnits)
{
    using T = TypeParam;
    // The single field has errors and limits of its own, which the branches on this flag describe.
    const bool single = std::is_same<T, ZUZSingleFieldInterval>::value;
    // A fixed seed repeats the same sequence of raw numbers, so a failing round can be run again.
    std::mt19937_64 random(5);
    // Counts the exact multiplications that were really compared; those skipped for overflow are
    // left out.
    int checked = 0;
    for (int round = 0; round < 3000; ++round)
    {
        // Covers 0 to 9, the range that the additions accept without an assertion.
        const std::uint32_t precision = static_cast<std::uint32_t>(random() % 10);
        const std::int16_t p = static_cast<std::int16_t>(precision);
        const Model<T> model(precision);
        const T a = Draw(random, model);
        const T b = Draw(random, model);
        const UnitCount ua = model.ToUnits(a);
        const UnitCount ub = model.ToUnits(b);
        const std::int64_t factor = DrawFactor(random);
        const std::uint64_t magnitude = Magnitude(factor);
        // The exact operand: k / 10^d.
        const std::int64_t k = static_cast<std::int64_t>(random() % 2000) - 1000;
        // With k from -1000 to 999 and up to three decimals, the operand can be an integer or a
        // fraction: k = -250 and d = 2 stand for -2.5.
        const std::uint32_t d = static_cast<std::uint32_t>(random() % 4);
        const ZUZExactNumericType exact(static_cast<vireo_int64>(k), static_cast<vireo_int32>(d));
        std::ostringstream trace;
        // Records the inputs of the round, since the comparisons themselves print only outcomes.
        trace << Expect<T>(FieldsOf(a), a.m_isNegative) << " "
              << Expect<T>(FieldsOf(b), b.m_isNegative) << " p " << precision << " x " << factor
              << " n " << k << "e-" << d;
        SCOPED_TRACE(trace.str());

        // Addition and subtraction: a signed sum; a zero is non-negative.
        for (const bool subtract : {false, true})
        {
            // Subtraction is treated as adding b with its sign flipped, so one set of branches
            // serves both operations.
            const bool bNegative = ub.m_isNegative != subtract;
            std::uint64_t sum = 0;
            bool negative = false;
            if (ua.m_isNegative == bNegative)
            {
                sum = ua.m_magnitude + ub.m_magnitude;
                negative = ua.m_isNegative;
            }
            else if (ua.m_magnitude >= ub.m_magnitude)
            {
                sum = ua.m_magnitude - ub.m_magnitude;
                negative = ua.m_isNegative;
            }
            else
            {
                // The larger magnitude decides the sign: 0.5 s - 1.2 s at precision 1 is 5 and -12
                // units, giving 7 with the minus sign.
                sum = ub.m_magnitude - ua.m_magnitude;
                negative = bNegative;
            }
            // A zero sum loses its sign here. "value" is only a marker for a sum beyond the limit,
            // as the real key differs from class to class.
            Outcome expected = model.FromUnits(sum, negative && (0 != sum), "value", "");
            const Outcome actual =
                Perform<T>([&] { return subtract ? Ops<T>::Sub(a, b, p) : Ops<T>::Add(a, b, p); });
            if ("value" == expected.m_error)
            {
                // The class's own invalid-value error, named by the text of the sum.
                EXPECT_NE(std::string::npos, actual.m_error.find("IntervalValue")) << actual;
            }
            else
            {
                EXPECT_EQ(expected, actual) << (subtract ? "-" : "+");
            }
        }

        // Integer multiplication, both signednesses.
        for (const bool isSigned : {true, false})
        {
            // In the unsigned pass a negative factor becomes a huge one: -10 turns into 2^64 - 10,
            // which checks that the unsigned overload does not read it as signed.
            const std::uint64_t m = isSigned ? magnitude : static_cast<std::uint64_t>(factor);
            const bool invert = isSigned && (factor < 0);
            Outcome expected;
            std::uint64_t product = 0;
            // Has to come before the limit check on the factor, because zero times the lowest
            // value is accepted and gives +0 whatever the sign of the operand.
            if (single && isSigned && (INT64_LOWEST == factor))
            {
                expected = (0 == ua.m_magnitude) ? Expect<T>({0}, false) : Error(OVERFLOW_KEY, "*");
            }
            else if (single && (m > LIMIT))
            {
                // The single field refuses the factor itself, even for a zero.
                expected = Error(OVERFLOW_KEY, "*");
            }
            else if (__builtin_mul_overflow(ua.m_magnitude, m, &product))
            {
                // Going on to the next pass leaves this product uncompared. Otherwise a product
                // outside 64 bits is known to be beyond the limit.
                if (!model.BeyondLimitAt64Bits())
                {
                    continue; // the model cannot say
                }
                expected = Error(OVERFLOW_KEY, "*");
            }
            else
            {
                // A zero product still takes the inverted sign, so 0 x -3 is expected as a
                // negative zero, unlike a zero sum.
                expected = model.FromUnits(product, ua.m_isNegative != invert, OVERFLOW_KEY, "*");
            }
            const Outcome actual = Perform<T>(
                [&] { return isSigned ? Ops<T>::MulS(a, factor, p) : Ops<T>::MulU(a, m, p); });
            EXPECT_EQ(expected, actual) << (isSigned ? "signed *" : "unsigned *");
        }

        // Integer division, both signednesses.
        for (const bool isSigned : {true, false})
        {
            std::uint64_t m = isSigned ? magnitude : static_cast<std::uint64_t>(factor);
            const bool invert = isSigned && (factor < 0);
            Outcome expected;
            if (0 == m)
            {
                // The part of the text given here names the overload, so the check also shows that
                // the intended one was called.
                expected = single ? Error(isSigned ? "runtime:Divide(vireo_int64)"
                                                   : "runtime:Divide(vireo_uint64)")
                                  : Error(OVERFLOW_KEY, "/");
            }
            else
            {
                if (single && isSigned && (INT64_LOWEST == factor))
                {
                    // Either divisor is larger than any valid single field, so the quotient is 0
                    // with 2^63 as well as with 2^63 - 1; the sign is still inverted.
                    m = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
                }
                // A divisor of at least 1 cannot enlarge the count, so the limit error does not
                // arise here. The sign is inverted even when the quotient truncates to zero.
                expected = model.FromUnits(ua.m_magnitude / m, ua.m_isNegative != invert,
                                           OVERFLOW_KEY, "/");
            }
            const Outcome actual = Perform<T>(
                [&]
                {
                    // Passes the original factor and not m, which may have been adjusted for the
                    // model above.
                    return isSigned ? Ops<T>::DivS(a, factor, p)
                                    : Ops<T>::DivU(a, static_cast<std::uint64_t>(factor), p);
                });
            ExpectOutcome(expected, actual);
        }

        // Exact multiplication by k / 10^d: truncated, the sign inverted only
        // for a non-zero product.
        {
            // Holds the numerator before the division by 10^d. If it leaves 64 bits, the
            // comparison is skipped and not counted.
            std::uint64_t scaled = 0;
            if (!__builtin_mul_overflow(ua.m_magnitude, Magnitude(k), &scaled))
            {
                // Multiplying before dividing truncates once, at the end: 10 hours x 1.25 is 10 x
                // 125 / 100 = 12.
                const std::uint64_t product = scaled / Power10(d);
                // The operand is tested, not the truncated product: 1 unit x -0.001 gives 0 with
                // its sign inverted, while a zero operand keeps its own sign.
                const bool invert = (k < 0) && (0 != ua.m_magnitude);
                Outcome expected;
                // For the single field the 32-bit range is checked before the limit. 999999999 x 5
                // gives the range error, while 999999999 x 2 = 1999999998 fits 32 bits and gives
                // the overflow key.
                if (single && (product > 0xFFFFFFFFULL))
                {
                    expected = Error(RANGE_KEY);
                }
                else
                {
                    expected =
                        model.FromUnits(product, ua.m_isNegative != invert, OVERFLOW_KEY, "*");
                }
                Outcome actual = Perform<T>([&] { return Ops<T>::MulN(a, exact, p); });
                // The expected range error has no parameter, so the actual one must be cleared
                // before the two are compared for equality.
                if (RANGE_KEY == actual.m_error)
                {
                    actual.m_param.clear(); // the product's text
                }
                EXPECT_EQ(expected, actual) << "exact *";
                ++checked;
            }
        }

        // Exact division by k / 10^d.
        {
            std::uint64_t scaled = 0;
            Outcome expected;
            bool decided = true;
            if (0 == k)
            {
                // The shorter text matches as a part of the full message, which also names the
                // operator.
                expected = single ? Error("runtime:Division by zero!") : Error(OVERFLOW_KEY, "/");
            }
            else if (__builtin_mul_overflow(ua.m_magnitude, Power10(d), &scaled))
            {
                // The scaled numerator does not fit 64 bits, so the model gives no verdict and the
                // operation is not run.
                decided = false;
            }
            else
            {
                // Dividing by k / 10^d is multiplying by 10^d and dividing by k: 7 / 2.5 becomes
                // 70 / 25, truncated to 2.
                const std::uint64_t quotient = scaled / Magnitude(k);
                // The multi-field classes take the sign from the quotient, the
                // seconds classes from the divisor.
                const bool invert = (k < 0) && (model.HasFraction() || (0 != ua.m_magnitude));
                // Here the single field fails an assertion where the other classes report an
                // overflow: 999999999 / 0.5 = 1999999998 is beyond the limit but fits 32 bits. A
                // quotient above 32 bits gives the range error first.
                if (single && (quotient > LIMIT))
                {
                    expected = (quotient > 0xFFFFFFFFULL) ? Error(RANGE_KEY)
                                                          : Error("assert:interval.IsValid()");
                }
                else
                {
                    expected =
                        model.FromUnits(quotient, ua.m_isNegative != invert, OVERFLOW_KEY, "/");
                }
            }
            if (decided)
            {
                Outcome actual = Perform<T>([&] { return Ops<T>::DivN(a, exact, p); });
                if (RANGE_KEY == actual.m_error)
                {
                    actual.m_param.clear();
                }
                // Needed in place of a plain equality, because the expected error may be an
                // assertion or runtime text that is matched in part.
                ExpectOutcome(expected, actual);
            }
        }
        // Stops after the first failing round, so that the output shows one set of inputs and not
        // up to 3000.
        if (::testing::Test::HasFailure())
        {
            return;
        }
    }
    // Guards against a test that passes because the overflow check skipped most of the 3000
    // rounds.
    EXPECT_GT(checked, 2000);
}
