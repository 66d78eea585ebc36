// The numeric scalar-function families over the eleven value types: ABS,
// CEILING, FLOOR, SIGN, POWER, ROUND, TRUNCATE and MOD, each case with the
// SQL it stands for over a column of the num table's type.

#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarFnTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETAbsFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCeilingFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETFloorFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETModFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETPowerFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRoundFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSignFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTruncateFn.h"

using namespace Vireo::SQLEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::ZUZExactNumericType;

namespace
{
    // The num table's column types.
    const FnType SNF_TINY = FnTypeOf(SQL_TINYINT);
    // The flag true asks for the unsigned variant of a type. The pairing with a C++ type is made
    // by hand in each case: SNF_UTINY goes with unsigned char, SNF_USMALL with unsigned short,
    // SNF_UINT with unsigned int and SNF_UBIG with unsigned long long. The helpers below take both
    // halves separately, so a new case has to keep them in step.
    const FnType SNF_UTINY = FnTypeOf(SQL_TINYINT, true);
    const FnType SNF_SMALL = FnTypeOf(SQL_SMALLINT);
    const FnType SNF_USMALL = FnTypeOf(SQL_SMALLINT, true);
    const FnType SNF_INT = FnTypeOf(SQL_INTEGER);
    const FnType SNF_UINT = FnTypeOf(SQL_INTEGER, true);
    const FnType SNF_BIG = FnTypeOf(SQL_BIGINT);
    const FnType SNF_UBIG = FnTypeOf(SQL_BIGINT, true);
    const FnType SNF_REAL = FnTypeOf(SQL_REAL);
    const FnType SNF_DOUBLE = FnTypeOf(SQL_DOUBLE);
    // For the exact types the last two arguments are precision and scale. NUMERIC(6,3) is just
    // wide enough for 123.456, which uses its six digits with three after the point.
    const FnType SNF_N63 = FnTypeOf(SQL_NUMERIC, false, 6, 3);
    const FnType SNF_N42 = FnTypeOf(SQL_NUMERIC, false, 4, 2);
    // Three decimals in four digits, so that 0.125 keeps the digit that ROUND to two places has to
    // decide on.
    const FnType SNF_N43 = FnTypeOf(SQL_NUMERIC, false, 4, 3);
    // Same precision and scale as SNF_N42 but DECIMAL. The pair shows where the two SQL types
    // part: rounding 99.95 to one place is an error for the NUMERIC and gives 100.00 for the
    // DECIMAL.
    const FnType SNF_D42 = FnTypeOf(SQL_DECIMAL, false, 4, 2);

    const double SNF_NAN = std::numeric_limits<double>::quiet_NaN();
    // Negated where a case needs minus infinity.
    const double SNF_INF = std::numeric_limits<double>::infinity();

    // A value as the case tables write it: integers in decimal, floats with
    // 17 digits (the sign of a zero shows, not a NaN's), exact numbers as their text and
    // scale ("12.340 s3").
    template <typename T>
    std::string SnfText(const T& in_value)
    {
        // The exact type has to be picked out first. It is a class, so is_floating_point and
        // is_signed are both false for it, and without this branch it would reach the unsigned
        // cast at the end. Because the choice is made with if constexpr, the branches that do not
        // apply to T are not instantiated.
        if constexpr (std::is_same<T, ZUZExactNumericType>::value)
        {
            // The scale is written out because the digits alone can hide it: -120 with scale -1
            // and -120 with scale 0 may read the same, yet the TRUNCATE cases have to tell them
            // apart.
            return in_value.ToString(true) + " s" + std::to_string(in_value.GetScale());
        }
        else if constexpr (std::is_floating_point<T>::value)
        {
            if (std::isnan(in_value))
            {
                // Which NaN the hardware makes is not the function's.
                return "nan";
            }
            // The longest finite text is a sign, 17 digits, a point and an exponent such as e-308,
            // 24 characters in all, so 40 leaves room for the terminator.
            char text[40];
            // Seventeen significant digits tell any two different doubles apart, so comparing text
            // is as strict as comparing values. The price is that expected texts show the stored
            // value: 1E300 reads 1.0000000000000001e+300. A float is widened first and shows its
            // own rounding, so 0.3 in single precision reads 0.30000001192092896.
            std::snprintf(text, sizeof(text), "%.17g", static_cast<double>(in_value));
            return text;
        }
        else if constexpr (std::is_signed<T>::value)
        {
            // Widening loses nothing for signed char up to long long, and a signed char prints as
            // a number, not as a character.
            return std::to_string(static_cast<long long>(in_value));
        }
        else
        {
            // Unsigned values need their own cast: through long long, 2^64-1 would print as -1
            // instead of 18446744073709551615.
            return std::to_string(static_cast<unsigned long long>(in_value));
        }
    }

    // What one evaluation gave: the value, "NULL" or the error, with
    // " (written)" when NULL or an error still changed the holder.
    template <typename T>
    std::string SnfOutcome(const FnResult& in_result)
    {
        // Worked out before the branches because the error and the NULL outcome both append it. An
        // ordinary value is returned without it, since writing the holder is then what is
        // expected.
        const std::string written = in_result.m_written ? " (written)" : "";
        // The error is looked at before the NULL flag, so an evaluation that failed is reported as
        // its error whatever the flag says.
        if (!in_result.m_error.empty())
        {
            return in_result.m_error + written;
        }
        // This has to come before the bytes are read, as a NULL result has no value in them to
        // print.
        if (in_result.m_isNull)
        {
            return "NULL" + written;
        }
        if constexpr (std::is_same<T, ZUZExactNumericType>::value)
        {
            return SnfText(*reinterpret_cast<const ZUZExactNumericType*>(in_result.m_bytes.data()));
        }
        else
        {
            return SnfText(in_result.As<T>());
        }
    }

    // Builds the node over one row of its scripted arguments (NULL where a
    // value is missing), opens it and reads it into a holder of the result
    // type; every argument must have been asked once.
    template <typename Node, typename R>
    std::string SnfEvaluate(FnArguments& io_arguments, const FnType& in_result)
    {
        // The node is built on the caller's arguments, which outlive it, so their retrieval counts
        // can still be read once the evaluation is over.
        Node node(io_arguments.Types(), io_arguments.List());
        // The node is opened before its value is asked for; RetrieveFn below works on an open
        // node.
        node.Open();
        // The holder's type comes from the caller and not from the node. For exact numbers it
        // carries the precision and scale, against which a result such as 100.00 in NUMERIC(4,2)
        // is found too large.
        AutoPtr<SqlTypeMetadata> result = FnArguments::MakeFnType(in_result);
        // The outcome is turned into text at once, so the checks on the arguments that follow do
        // not affect what is returned.
        const std::string outcome = SnfOutcome<R>(RetrieveFn(node, *result));
        for (size_t i = 0; i < io_arguments.Count(); ++i)
        {
            // Exactly one retrieval catches two mistakes: a node that stops at the first NULL and
            // never asks the next argument, and one that asks an argument twice. MOD(NULL, 0), for
            // example, must still read its divisor. The check is an EXPECT because a fatal ASSERT
            // cannot be used in a function that returns a value; the outcome is therefore still
            // compared afterwards.
            EXPECT_EQ(1, io_arguments.Node(i).m_retrievals) << "argument " << i;
        }
        return outcome;
    }

    // Adds one argument with a single scripted row. Arguments take their position from the order
    // of the calls, so a helper has to script the first SQL argument first.
    template <typename T>
    void SnfScript(FnArguments& io_arguments, const FnType& in_type, const std::optional<T>& in_value)
    {
        // The row needs a value even when it stands for NULL, so a missing one is filled with T()
        // and the last parameter marks it as NULL. The filler is not meant to be seen in an
        // outcome.
        AddFnRow(io_arguments.Add(in_type, "arg"), in_value.value_or(T()), !in_value.has_value());
    }

    // f(x) for a family over T, the result in the argument's type.
    template <template <typename> class Fn, typename T>
    std::string SnfUnary(const FnType& in_type, const std::optional<T>& in_value)
    {
        // T has to be spelled out by the caller together with the family. It cannot be deduced
        // from a plain literal or from SNF_NULL, because neither is an optional of T.
        FnArguments arguments;
        SnfScript(arguments, in_type, in_value);
        // The holder has the argument's type, but an exact result keeps the scale the function
        // gave it: CEILING of 2.50 over NUMERIC(4,2) reads "3 s0", not "3.00 s2".
        return SnfEvaluate<Fn<T>, T>(arguments, in_type);
    }

    // ROUND and TRUNCATE: f(x, p), p an INTEGER.
    template <template <typename> class Fn, typename T>
    std::string SnfPlaces(const FnType& in_type, const std::optional<T>& in_value,
                          const std::optional<vireo_int32>& in_places)
    {
        // The value and the place count are separate optionals, so either can be NULL on its own,
        // or both together.
        FnArguments arguments;
        SnfScript(arguments, in_type, in_value);
        // The place count is an INTEGER whatever the type of the value, and must come second. Only
        // the value's type picks the member of the family and the type of the result.
        SnfScript(arguments, SNF_INT, in_places);
        return SnfEvaluate<Fn<T>, T>(arguments, in_type);
    }

    // The dividend, the divisor and the result share one type, so a case names T and the SQL type
    // once. Mixed operand types cannot be written with this helper.
    template <typename T>
    std::string SnfMod(const FnType& in_type, const std::optional<T>& in_dividend, const std::optional<T>& in_divisor)
    {
        FnArguments arguments;
        // The dividend goes in first. Swapping these two calls would turn MOD(7, 3), which is 1,
        // into MOD(3, 7), which is 3.
        SnfScript(arguments, in_type, in_dividend);
        SnfScript(arguments, in_type, in_divisor);
        return SnfEvaluate<ETModFn<T>, T>(arguments, in_type);
    }

    // POWER(base, exponent), the exponent an INTEGER (int) or a DOUBLE.
    template <typename U>
    std::string SnfPower(const std::optional<double>& in_base, const std::optional<U>& in_exponent)
    {
        // The base and the result are DOUBLE in either form; only the exponent's type varies.
        FnArguments arguments;
        SnfScript(arguments, SNF_DOUBLE, in_base);
        // U decides two things that have to agree: the member ETPowerFn<U> and the SQL type of the
        // scripted exponent. Any U other than int is declared as DOUBLE here, so another exponent
        // type would need a branch of its own.
        SnfScript(arguments, std::is_same<U, int>::value ? SNF_INT : SNF_DOUBLE, in_exponent);
        return SnfEvaluate<ETPowerFn<U>, double>(arguments, SNF_DOUBLE);
    }

    // Wraps the parsed number in an optional so that it can stand where a case may also pass
    // SNF_NULL. The number keeps the scale of its text and not the column's: over NUMERIC(4,2),
    // MOD of X("-5.5") by X("2.0") comes out with scale 1.
    std::optional<ZUZExactNumericType> X(const char* in_text)
    {
        return FnExact(in_text);
    }

    // An empty optional of any T can be made from this one constant, so NULL is written alike for
    // integers, floats and exact numbers.
    const std::nullopt_t SNF_NULL = std::nullopt;

    // One row of a case table. The evaluation is stored as a function and not as its result, which
    // lets rows over different families and types share one vector and delays the work until
    // SnfRun has set up the trace.
    struct SnfCase
    {
        // A label for the failure message. It is never parsed or run; the part after the double
        // dash gives the column's value.
        const char* m_sql;
        std::function<std::string()> m_run;
        // The whole text from SnfOutcome, compared exactly, so the scale of an exact number and a
        // trailing " (written)" count as well.
        const char* m_expected;
    };

    // Runs the rows in order. The comparison is not fatal, so a failing row does not keep the
    // later ones from running.
    void SnfRun(const std::vector<SnfCase>& in_cases)
    {
        for (const SnfCase& row : in_cases)
        {
            // The trace lasts until the end of the iteration and so also covers the retrieval
            // checks made inside SnfEvaluate, which could not name the SQL themselves.
            SCOPED_TRACE(row.m_sql);
            EXPECT_EQ(row.m_expected, row.m_run());
        }
    }

    // Adds nothing to ValueLeafTest; it gives these cases a suite name of their own.
    class ETNumericFnTest : public ValueLeafTest
    {
    };
}

// The smallest signed value has no positive partner in its type: 128 does not fit a TINYINT, so
// ABS(-128) is a range error, while -2147483647 still has one as an INTEGER. The error rows have
// no " (written)", so the holder must be left unchanged.
TEST_F(ETNumericFnTest, Abs)
{
    // The unsigned rows sit in the upper half of their range, where a detour through the signed
    // type would show: 200 would become -56 and then 56. Negative zero keeps its sign, so the
    // expected text is "-0"; std::fabs clears the sign bit and would give "0". Exact numbers keep
    // their scale, even for zero.
    SnfRun({
        { "SELECT ABS(st) FROM num -- -5", [] { return SnfUnary<ETAbsFn, signed char>(SNF_TINY, -5); }, "5" },
        { "SELECT ABS(st) FROM num -- -128", [] { return SnfUnary<ETAbsFn, signed char>(SNF_TINY, -128); },
          "22003 ScalarFnRangeError ABS" },
        { "SELECT ABS(ss) FROM num -- -32768", [] { return SnfUnary<ETAbsFn, short>(SNF_SMALL, SHRT_MIN); },
          "22003 ScalarFnRangeError ABS" },
        { "SELECT ABS(si) FROM num -- -2147483648", [] { return SnfUnary<ETAbsFn, int>(SNF_INT, INT_MIN); },
          "22003 ScalarFnRangeError ABS" },
        { "SELECT ABS(si) FROM num -- -2147483647", [] { return SnfUnary<ETAbsFn, int>(SNF_INT, INT_MIN + 1); },
          "2147483647" },
        { "SELECT ABS(sb) FROM num -- -2^63", [] { return SnfUnary<ETAbsFn, long long>(SNF_BIG, LLONG_MIN); },
          "22003 ScalarFnRangeError ABS" },
        { "SELECT ABS(sb) FROM num -- -9", [] { return SnfUnary<ETAbsFn, long long>(SNF_BIG, -9); }, "9" },
        { "SELECT ABS(ut) FROM num -- 200", [] { return SnfUnary<ETAbsFn, unsigned char>(SNF_UTINY, 200); }, "200" },
        { "SELECT ABS(us) FROM num -- 65535", [] { return SnfUnary<ETAbsFn, unsigned short>(SNF_USMALL, 65535); },
          "65535" },
        { "SELECT ABS(ui) FROM num -- 4294967295", [] { return SnfUnary<ETAbsFn, unsigned int>(SNF_UINT, UINT_MAX); },
          "4294967295" },
        { "SELECT ABS(ub) FROM num -- 2^64-1",
          [] { return SnfUnary<ETAbsFn, unsigned long long>(SNF_UBIG, ULLONG_MAX); }, "18446744073709551615" },
        { "SELECT ABS(d) FROM num -- -7.25", [] { return SnfUnary<ETAbsFn, double>(SNF_DOUBLE, -7.25); }, "7.25" },
        { "SELECT ABS(d) FROM num -- -0.0", [] { return SnfUnary<ETAbsFn, double>(SNF_DOUBLE, -0.0); }, "-0" },
        { "SELECT ABS(d) FROM num -- NaN", [] { return SnfUnary<ETAbsFn, double>(SNF_DOUBLE, SNF_NAN); }, "nan" },
        { "SELECT ABS(d) FROM num -- -Inf", [] { return SnfUnary<ETAbsFn, double>(SNF_DOUBLE, -SNF_INF); }, "inf" },
        { "SELECT ABS(r) FROM num -- -1.5", [] { return SnfUnary<ETAbsFn, float>(SNF_REAL, -1.5f); }, "1.5" },
        { "SELECT ABS(r) FROM num -- -0.0", [] { return SnfUnary<ETAbsFn, float>(SNF_REAL, -0.0f); }, "-0" },
        { "SELECT ABS(n) FROM num -- -12.340", [] { return SnfUnary<ETAbsFn, ZUZExactNumericType>(SNF_N63, X("-12.340")); },
          "12.340 s3" },
        { "SELECT ABS(n) FROM num -- 0.00", [] { return SnfUnary<ETAbsFn, ZUZExactNumericType>(SNF_N42, X("0.00")); },
          "0.00 s2" },
        { "SELECT ABS(si) FROM num -- NULL", [] { return SnfUnary<ETAbsFn, int>(SNF_INT, SNF_NULL); }, "NULL" },
        { "SELECT ABS(n) FROM num -- NULL", [] { return SnfUnary<ETAbsFn, ZUZExactNumericType>(SNF_N63, SNF_NULL); },
          "NULL" },
    });
}

// Integers must come back untouched. 2^53+1 is the first whole number a double cannot hold and
// would return as 9007199254740992 if it passed through one. Floats keep the sign of a zero
// result, so CEILING(-0.5) is "-0", and infinities and NaN pass through.
TEST_F(ETNumericFnTest, CeilingAndFloor)
{
    typedef ZUZExactNumericType E;
    // The exact rows end with scale 0 even when nothing is cut off: 5.00 becomes "5 s0". The signs
    // matter because the two functions mirror each other: -2.50 goes up to -2 with CEILING and
    // down to -3 with FLOOR, and -0.5 gives 0 or -1. An exact zero shows no sign.
    SnfRun({
        { "SELECT CEILING(si) FROM num -- 7", [] { return SnfUnary<ETCeilingFn, int>(SNF_INT, 7); }, "7" },
        { "SELECT CEILING(sb) FROM num -- 2^53+1",
          [] { return SnfUnary<ETCeilingFn, long long>(SNF_BIG, 9007199254740993LL); }, "9007199254740993" },
        { "SELECT FLOOR(sb) FROM num -- 2^53+1",
          [] { return SnfUnary<ETFloorFn, long long>(SNF_BIG, 9007199254740993LL); }, "9007199254740993" },
        { "SELECT FLOOR(ub) FROM num -- 2^64-1",
          [] { return SnfUnary<ETFloorFn, unsigned long long>(SNF_UBIG, ULLONG_MAX); }, "18446744073709551615" },
        { "SELECT CEILING(st) FROM num -- -128", [] { return SnfUnary<ETCeilingFn, signed char>(SNF_TINY, -128); },
          "-128" },
        { "SELECT CEILING(d) FROM num -- 2.5", [] { return SnfUnary<ETCeilingFn, double>(SNF_DOUBLE, 2.5); }, "3" },
        { "SELECT CEILING(d) FROM num -- -2.5", [] { return SnfUnary<ETCeilingFn, double>(SNF_DOUBLE, -2.5); }, "-2" },
        { "SELECT CEILING(d) FROM num -- -0.5", [] { return SnfUnary<ETCeilingFn, double>(SNF_DOUBLE, -0.5); }, "-0" },
        { "SELECT CEILING(d) FROM num -- 1E300", [] { return SnfUnary<ETCeilingFn, double>(SNF_DOUBLE, 1E300); },
          "1.0000000000000001e+300" },
        { "SELECT CEILING(d) FROM num -- -Inf", [] { return SnfUnary<ETCeilingFn, double>(SNF_DOUBLE, -SNF_INF); },
          "-inf" },
        { "SELECT CEILING(d) FROM num -- NaN", [] { return SnfUnary<ETCeilingFn, double>(SNF_DOUBLE, SNF_NAN); },
          "nan" },
        { "SELECT CEILING(r) FROM num -- -0.5", [] { return SnfUnary<ETCeilingFn, float>(SNF_REAL, -0.5f); }, "-0" },
        { "SELECT FLOOR(d) FROM num -- 2.5", [] { return SnfUnary<ETFloorFn, double>(SNF_DOUBLE, 2.5); }, "2" },
        { "SELECT FLOOR(d) FROM num -- -2.5", [] { return SnfUnary<ETFloorFn, double>(SNF_DOUBLE, -2.5); }, "-3" },
        { "SELECT FLOOR(d) FROM num -- 0.5", [] { return SnfUnary<ETFloorFn, double>(SNF_DOUBLE, 0.5); }, "0" },
        { "SELECT FLOOR(d) FROM num -- -0.0", [] { return SnfUnary<ETFloorFn, double>(SNF_DOUBLE, -0.0); }, "-0" },
        { "SELECT FLOOR(d) FROM num -- Inf", [] { return SnfUnary<ETFloorFn, double>(SNF_DOUBLE, SNF_INF); }, "inf" },
        { "SELECT FLOOR(r) FROM num -- 2.5", [] { return SnfUnary<ETFloorFn, float>(SNF_REAL, 2.5f); }, "2" },
        { "SELECT CEILING(n) FROM num -- 2.50", [] { return SnfUnary<ETCeilingFn, E>(SNF_N42, X("2.50")); }, "3 s0" },
        { "SELECT CEILING(n) FROM num -- -2.50", [] { return SnfUnary<ETCeilingFn, E>(SNF_N42, X("-2.50")); },
          "-2 s0" },
        { "SELECT CEILING(n) FROM num -- 5.00", [] { return SnfUnary<ETCeilingFn, E>(SNF_N42, X("5.00")); }, "5 s0" },
        { "SELECT CEILING(n) FROM num -- 7", [] { return SnfUnary<ETCeilingFn, E>(SNF_N42, X("7")); }, "7 s0" },
        { "SELECT CEILING(n) FROM num -- -0.5", [] { return SnfUnary<ETCeilingFn, E>(SNF_N42, X("-0.5")); }, "0 s0" },
        { "SELECT FLOOR(n) FROM num -- 2.5", [] { return SnfUnary<ETFloorFn, E>(SNF_N42, X("2.5")); }, "2 s0" },
        { "SELECT FLOOR(n) FROM num -- -2.5", [] { return SnfUnary<ETFloorFn, E>(SNF_N42, X("-2.5")); }, "-3 s0" },
        { "SELECT FLOOR(n) FROM num -- -0.5", [] { return SnfUnary<ETFloorFn, E>(SNF_N42, X("-0.5")); }, "-1 s0" },
        { "SELECT FLOOR(n) FROM num -- 0.5", [] { return SnfUnary<ETFloorFn, E>(SNF_N42, X("0.5")); }, "0 s0" },
        { "SELECT FLOOR(n) FROM num -- 5.00", [] { return SnfUnary<ETFloorFn, E>(SNF_N42, X("5.00")); }, "5 s0" },
        { "SELECT CEILING(si) FROM num -- NULL", [] { return SnfUnary<ETCeilingFn, int>(SNF_INT, SNF_NULL); }, "NULL" },
        { "SELECT FLOOR(d) FROM num -- NULL", [] { return SnfUnary<ETFloorFn, double>(SNF_DOUBLE, SNF_NULL); },
          "NULL" },
    });
}

// NaN gives -1. It is neither greater than nor equal to zero, so it belongs with what is left
// after those two tests; a rewrite as (x > 0) - (x < 0) would return 0 and break the row. Negative
// zero equals zero and gives a plain 0.
TEST_F(ETNumericFnTest, Sign)
{
    typedef ZUZExactNumericType E;
    // The result has the argument's type, and for exact numbers it has scale 0 whatever the
    // input's scale: -0.001 gives "-1 s0". The value 2^31 is there because it would be negative if
    // read as a signed INTEGER.
    SnfRun({
        { "SELECT SIGN(si) FROM num -- -7", [] { return SnfUnary<ETSignFn, int>(SNF_INT, -7); }, "-1" },
        { "SELECT SIGN(si) FROM num -- 0", [] { return SnfUnary<ETSignFn, int>(SNF_INT, 0); }, "0" },
        { "SELECT SIGN(st) FROM num -- 42", [] { return SnfUnary<ETSignFn, signed char>(SNF_TINY, 42); }, "1" },
        { "SELECT SIGN(ss) FROM num -- -32768", [] { return SnfUnary<ETSignFn, short>(SNF_SMALL, SHRT_MIN); }, "-1" },
        { "SELECT SIGN(sb) FROM num -- -2^63", [] { return SnfUnary<ETSignFn, long long>(SNF_BIG, LLONG_MIN); },
          "-1" },
        // Unsigned members give 0 or 1, never all bits set.
        { "SELECT SIGN(ut) FROM num -- 200", [] { return SnfUnary<ETSignFn, unsigned char>(SNF_UTINY, 200); }, "1" },
        { "SELECT SIGN(us) FROM num -- 0", [] { return SnfUnary<ETSignFn, unsigned short>(SNF_USMALL, 0); }, "0" },
        { "SELECT SIGN(ui) FROM num -- 2^31", [] { return SnfUnary<ETSignFn, unsigned int>(SNF_UINT, 2147483648u); },
          "1" },
        { "SELECT SIGN(ub) FROM num -- 2^64-1",
          [] { return SnfUnary<ETSignFn, unsigned long long>(SNF_UBIG, ULLONG_MAX); }, "1" },
        { "SELECT SIGN(d) FROM num -- -0.0", [] { return SnfUnary<ETSignFn, double>(SNF_DOUBLE, -0.0); }, "0" },
        { "SELECT SIGN(d) FROM num -- NaN", [] { return SnfUnary<ETSignFn, double>(SNF_DOUBLE, SNF_NAN); }, "-1" },
        { "SELECT SIGN(d) FROM num -- Inf", [] { return SnfUnary<ETSignFn, double>(SNF_DOUBLE, SNF_INF); }, "1" },
        { "SELECT SIGN(d) FROM num -- -Inf", [] { return SnfUnary<ETSignFn, double>(SNF_DOUBLE, -SNF_INF); }, "-1" },
        { "SELECT SIGN(r) FROM num -- -0.0", [] { return SnfUnary<ETSignFn, float>(SNF_REAL, -0.0f); }, "0" },
        { "SELECT SIGN(r) FROM num -- -2.5", [] { return SnfUnary<ETSignFn, float>(SNF_REAL, -2.5f); }, "-1" },
        { "SELECT SIGN(n) FROM num -- -0.001", [] { return SnfUnary<ETSignFn, E>(SNF_N63, X("-0.001")); }, "-1 s0" },
        { "SELECT SIGN(n) FROM num -- 0.000", [] { return SnfUnary<ETSignFn, E>(SNF_N63, X("0.000")); }, "0 s0" },
        { "SELECT SIGN(n) FROM num -- 12.5", [] { return SnfUnary<ETSignFn, E>(SNF_N63, X("12.5")); }, "1 s0" },
        { "SELECT SIGN(si) FROM num -- NULL", [] { return SnfUnary<ETSignFn, int>(SNF_INT, SNF_NULL); }, "NULL" },
    });
}

// Domain errors are a zero base, of either sign, with a negative exponent, and a negative base
// with an exponent that is not whole. A NaN exponent counts as not whole, so POWER(-8, NaN) is an
// error, whereas a NaN base simply gives NaN. These rows leave the holder unwritten, so the check
// comes before the result is stored.
TEST_F(ETNumericFnTest, Power)
{
    // The template argument picks the INTEGER or the DOUBLE exponent member, and the overflow is
    // tried with both. 10^309 is beyond the largest double, about 1.8E308, and is reported.
    // (-10)^309 overflows too, but to minus infinity because 309 is odd, and comes back as a
    // value: only plus infinity is an error. Underflow is not one either: 10^-400 is 0.
    SnfRun({
        { "SELECT POWER(2, 3)", [] { return SnfPower<int>(2.0, 3); }, "8" },
        { "SELECT POWER(2, -1)", [] { return SnfPower<int>(2.0, -1); }, "0.5" },
        { "SELECT POWER(-2, 3)", [] { return SnfPower<int>(-2.0, 3); }, "-8" },
        { "SELECT POWER(0, 0)", [] { return SnfPower<int>(0.0, 0); }, "1" },
        { "SELECT POWER(-8, 2.0)", [] { return SnfPower<double>(-8.0, 2.0); }, "64" },
        { "SELECT POWER(NaN, 2)", [] { return SnfPower<int>(SNF_NAN, 2); }, "nan" },
        { "SELECT POWER(10, -400)", [] { return SnfPower<int>(10.0, -400); }, "0" },
        { "SELECT POWER(0, -1)", [] { return SnfPower<int>(0.0, -1); }, "22003 ScalarFnDomainError POWER" },
        { "SELECT POWER(-0.0, -2)", [] { return SnfPower<int>(-0.0, -2); }, "22003 ScalarFnDomainError POWER" },
        { "SELECT POWER(-8, 0.5)", [] { return SnfPower<double>(-8.0, 0.5); }, "22003 ScalarFnDomainError POWER" },
        { "SELECT POWER(-8, NaN)", [] { return SnfPower<double>(-8.0, SNF_NAN); }, "22003 ScalarFnDomainError POWER" },
        // The buffer holds +infinity, but the evaluation ends with the error.
        { "SELECT POWER(10, 309)", [] { return SnfPower<int>(10.0, 309); }, "22003 ScalarFnRangeError POWER (written)" },
        { "SELECT POWER(10.0, 309.0)", [] { return SnfPower<double>(10.0, 309.0); },
          "22003 ScalarFnRangeError POWER (written)" },
        { "SELECT POWER(-10, 309)", [] { return SnfPower<int>(-10.0, 309); }, "-inf" },
        { "SELECT POWER(NULL, 2)", [] { return SnfPower<int>(SNF_NULL, 2); }, "NULL" },
        { "SELECT POWER(2, NULL)", [] { return SnfPower<int>(2.0, SNF_NULL); }, "NULL" },
        { "SELECT POWER(2.0, NULL)", [] { return SnfPower<double>(2.0, SNF_NULL); }, "NULL" },
    });
}

// Halves go up, towards plus infinity, as in floor(x * 10^p + 0.5). For 2.5 that is floor(3.0) =
// 3, for -2.5 floor(-2.0) = -2, and for -2.51 floor(-2.01) = -3. The row for 1.005 gives 1 because
// the stored double lies just below 1.005 and its scaled value stays under 100.5. TRUNCATE drops
// digits towards zero, so -2.7 gives -2.
TEST_F(ETNumericFnTest, RoundAndTruncateOfIntegersAndFloats)
{
    // Integers round the same way and are then checked against their type: 127 to tens is 130 and
    // -128 is -130, both outside a TINYINT, while 124 gives 120. 2^63-1 becomes 2^63 as a double,
    // one past the largest BIGINT, yet 2^63 still fits the unsigned type. Place counts of 400 and
    // -400 are past the range of a power of ten in a double: the first leaves the value alone, the
    // second gives zero, which TRUNCATE leaves signed for -5.
    SnfRun({
        { "SELECT ROUND(d, 0) FROM num -- 2.5", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, 2.5, 0); }, "3" },
        { "SELECT ROUND(d, 0) FROM num -- -2.5", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, -2.5, 0); },
          "-2" },
        { "SELECT ROUND(d, 0) FROM num -- -2.51", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, -2.51, 0); },
          "-3" },
        { "SELECT ROUND(d, 2) FROM num -- 0.125", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, 0.125, 2); },
          "0.13" },
        { "SELECT ROUND(d, 2) FROM num -- -0.125", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, -0.125, 2); },
          "-0.12" },
        { "SELECT ROUND(d, 2) FROM num -- 1.005", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, 1.005, 2); },
          "1" },
        { "SELECT ROUND(d, 11) FROM num -- 1.0", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, 1.0, 11); }, "1" },
        { "SELECT ROUND(d, 5) FROM num -- 3.0", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, 3.0, 5); }, "3" },
        { "SELECT ROUND(d, 400) FROM num -- 1.0", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, 1.0, 400); },
          "1" },
        { "SELECT ROUND(d, -400) FROM num -- 5E0", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, 5.0, -400); },
          "0" },
        { "SELECT ROUND(d, 2147483647) FROM num -- 0.0",
          [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, 0.0, INT_MAX); }, "0" },
        { "SELECT ROUND(d, -2147483648) FROM num -- -7.0",
          [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, -7.0, INT_MIN); }, "0" },
        { "SELECT ROUND(d, 1) FROM num -- 1E300", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, 1E300, 1); },
          "1.0000000000000001e+300" },
        { "SELECT ROUND(d, -1) FROM num -- -Inf", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, -SNF_INF, -1); },
          "-inf" },
        { "SELECT ROUND(d, 1) FROM num -- NaN", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, SNF_NAN, 1); },
          "nan" },
        { "SELECT ROUND(r, 0) FROM num -- 2.5", [] { return SnfPlaces<ETRoundFn, float>(SNF_REAL, 2.5f, 0); }, "3" },
        { "SELECT ROUND(r, 1) FROM num -- 0.25", [] { return SnfPlaces<ETRoundFn, float>(SNF_REAL, 0.25f, 1); },
          "0.30000001192092896" },
        { "SELECT ROUND(si, -2) FROM num -- 1250", [] { return SnfPlaces<ETRoundFn, int>(SNF_INT, 1250, -2); }, "1300" },
        { "SELECT ROUND(si, -2) FROM num -- -1250", [] { return SnfPlaces<ETRoundFn, int>(SNF_INT, -1250, -2); },
          "-1200" },
        { "SELECT ROUND(si, -2) FROM num -- 1234", [] { return SnfPlaces<ETRoundFn, int>(SNF_INT, 1234, -2); }, "1200" },
        { "SELECT ROUND(si, 2) FROM num -- 5", [] { return SnfPlaces<ETRoundFn, int>(SNF_INT, 5, 2); }, "5" },
        { "SELECT ROUND(si, 11) FROM num -- 1", [] { return SnfPlaces<ETRoundFn, int>(SNF_INT, 1, 11); }, "1" },
        { "SELECT ROUND(st, -1) FROM num -- 127", [] { return SnfPlaces<ETRoundFn, signed char>(SNF_TINY, 127, -1); },
          "22003 ScalarFnRangeError ROUND" },
        { "SELECT ROUND(st, -1) FROM num -- -128", [] { return SnfPlaces<ETRoundFn, signed char>(SNF_TINY, -128, -1); },
          "22003 ScalarFnRangeError ROUND" },
        { "SELECT ROUND(st, -1) FROM num -- 124", [] { return SnfPlaces<ETRoundFn, signed char>(SNF_TINY, 124, -1); },
          "120" },
        { "SELECT ROUND(ut, -1) FROM num -- 255", [] { return SnfPlaces<ETRoundFn, unsigned char>(SNF_UTINY, 255, -1); },
          "22003 ScalarFnRangeError ROUND" },
        { "SELECT ROUND(ut, -1) FROM num -- 254", [] { return SnfPlaces<ETRoundFn, unsigned char>(SNF_UTINY, 254, -1); },
          "250" },
        { "SELECT ROUND(si, -1) FROM num -- 2147483647", [] { return SnfPlaces<ETRoundFn, int>(SNF_INT, INT_MAX, -1); },
          "22003 ScalarFnRangeError ROUND" },
        { "SELECT ROUND(sb, 0) FROM num -- 2^53+1",
          [] { return SnfPlaces<ETRoundFn, long long>(SNF_BIG, 9007199254740993LL, 0); }, "9007199254740993" },
        // Computed as the value's double image.
        { "SELECT ROUND(sb, -1) FROM num -- 2^53+1",
          [] { return SnfPlaces<ETRoundFn, long long>(SNF_BIG, 9007199254740993LL, -1); }, "9007199254740990" },
        { "SELECT ROUND(sb, -1) FROM num -- 2^63-1",
          [] { return SnfPlaces<ETRoundFn, long long>(SNF_BIG, LLONG_MAX, -1); }, "22003 ScalarFnRangeError ROUND" },
        { "SELECT ROUND(ub, -1) FROM num -- 2^64-1",
          [] { return SnfPlaces<ETRoundFn, unsigned long long>(SNF_UBIG, ULLONG_MAX, -1); },
          "22003 ScalarFnRangeError ROUND" },
        { "SELECT ROUND(ub, -1) FROM num -- 2^63",
          [] { return SnfPlaces<ETRoundFn, unsigned long long>(SNF_UBIG, 9223372036854775808ULL, -1); },
          "9223372036854775808" },
        { "SELECT TRUNCATE(d, 0) FROM num -- -2.7", [] { return SnfPlaces<ETTruncateFn, double>(SNF_DOUBLE, -2.7, 0); },
          "-2" },
        { "SELECT TRUNCATE(d, 1) FROM num -- 2.79", [] { return SnfPlaces<ETTruncateFn, double>(SNF_DOUBLE, 2.75, 1); },
          "2.7000000000000002" },
        { "SELECT TRUNCATE(d, 400) FROM num -- 1.5", [] { return SnfPlaces<ETTruncateFn, double>(SNF_DOUBLE, 1.5, 400); },
          "1.5" },
        { "SELECT TRUNCATE(d, -400) FROM num -- -5E0",
          [] { return SnfPlaces<ETTruncateFn, double>(SNF_DOUBLE, -5.0, -400); }, "-0" },
        { "SELECT TRUNCATE(si, -2) FROM num -- 1299", [] { return SnfPlaces<ETTruncateFn, int>(SNF_INT, 1299, -2); },
          "1200" },
        { "SELECT TRUNCATE(si, -2) FROM num -- -1299", [] { return SnfPlaces<ETTruncateFn, int>(SNF_INT, -1299, -2); },
          "-1200" },
        { "SELECT TRUNCATE(si, 11) FROM num -- 1", [] { return SnfPlaces<ETTruncateFn, int>(SNF_INT, 1, 11); }, "1" },
        { "SELECT TRUNCATE(ss, -1) FROM num -- -32768",
          [] { return SnfPlaces<ETTruncateFn, short>(SNF_SMALL, SHRT_MIN, -1); }, "-32760" },
        { "SELECT TRUNCATE(us, -1) FROM num -- 65535",
          [] { return SnfPlaces<ETTruncateFn, unsigned short>(SNF_USMALL, 65535, -1); }, "65530" },
        { "SELECT TRUNCATE(ui, -1) FROM num -- 4294967295",
          [] { return SnfPlaces<ETTruncateFn, unsigned int>(SNF_UINT, UINT_MAX, -1); }, "4294967290" },
        { "SELECT TRUNCATE(r, 0) FROM num -- -2.5", [] { return SnfPlaces<ETTruncateFn, float>(SNF_REAL, -2.5f, 0); },
          "-2" },
        { "SELECT ROUND(NULL, 2)", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, SNF_NULL, 2); }, "NULL" },
        { "SELECT ROUND(1.5, NULL)", [] { return SnfPlaces<ETRoundFn, double>(SNF_DOUBLE, 1.5, SNF_NULL); }, "NULL" },
        { "SELECT TRUNCATE(si, NULL) FROM num", [] { return SnfPlaces<ETTruncateFn, int>(SNF_INT, 7, SNF_NULL); },
          "NULL" },
    });
}

// Here halves go away from zero, unlike the floats: -0.125 to two places is -0.130, where the
// double gives -0.12. ROUND keeps the input's scale and fills with zeros, so 123.456 to one place
// reads "123.500 s3". TRUNCATE lowers the scale to the place count instead, which gives "123.4 s1"
// and, for -1, "-120 s-1".
TEST_F(ETNumericFnTest, RoundAndTruncateOfExactNumbers)
{
    typedef ZUZExactNumericType E;
    // 99.95 to one place is 100.00, which needs five digits at scale 2 where the type has four.
    // ROUND also takes a place count of -40000 and answers zero; TRUNCATE does not, which is why
    // that count has a test of its own below.
    SnfRun({
        { "SELECT ROUND(n, 1) FROM num -- 123.456", [] { return SnfPlaces<ETRoundFn, E>(SNF_N63, X("123.456"), 1); },
          "123.500 s3" },
        { "SELECT ROUND(n, 5) FROM num -- 123.456", [] { return SnfPlaces<ETRoundFn, E>(SNF_N63, X("123.456"), 5); },
          "123.456 s3" },
        { "SELECT ROUND(n, -1) FROM num -- 123.456", [] { return SnfPlaces<ETRoundFn, E>(SNF_N63, X("123.456"), -1); },
          "120.000 s3" },
        { "SELECT ROUND(n, -40000) FROM num -- 123.456",
          [] { return SnfPlaces<ETRoundFn, E>(SNF_N63, X("123.456"), -40000); }, "0.000 s3" },
        { "SELECT ROUND(n, 2) FROM num -- 0.125 as NUMERIC(4,3)",
          [] { return SnfPlaces<ETRoundFn, E>(SNF_N43, X("0.125"), 2); }, "0.130 s3" },
        { "SELECT ROUND(n, 2) FROM num -- -0.125 as NUMERIC(4,3)",
          [] { return SnfPlaces<ETRoundFn, E>(SNF_N43, X("-0.125"), 2); }, "-0.130 s3" },
        // The rounded value is in the buffer, but does not fit NUMERIC(4,2).
        { "SELECT ROUND(n42, 1) FROM num -- 99.95", [] { return SnfPlaces<ETRoundFn, E>(SNF_N42, X("99.95"), 1); },
          "22003 ArithmeticOverflowError 4 2 5 (written)" },
        { "SELECT ROUND(d42, 1) FROM num -- 99.95", [] { return SnfPlaces<ETRoundFn, E>(SNF_D42, X("99.95"), 1); },
          "100.00 s2" },
        { "SELECT TRUNCATE(n, 1) FROM num -- 123.456",
          [] { return SnfPlaces<ETTruncateFn, E>(SNF_N63, X("123.456"), 1); }, "123.4 s1" },
        { "SELECT TRUNCATE(n, 3) FROM num -- 123.456",
          [] { return SnfPlaces<ETTruncateFn, E>(SNF_N63, X("123.456"), 3); }, "123.456 s3" },
        { "SELECT TRUNCATE(n, -1) FROM num -- -123.456",
          [] { return SnfPlaces<ETTruncateFn, E>(SNF_N63, X("-123.456"), -1); }, "-120 s-1" },
        { "SELECT ROUND(n, NULL) FROM num", [] { return SnfPlaces<ETRoundFn, E>(SNF_N63, X("1.5"), SNF_NULL); }, "NULL" },
        { "SELECT TRUNCATE(NULL, NULL)", [] { return SnfPlaces<ETTruncateFn, E>(SNF_N63, SNF_NULL, SNF_NULL); },
          "NULL" },
    });
}

// TRUNCATE refuses a place count beyond 16 bits; the cast names this
// function and source, and the check that failed.
TEST_F(ETNumericFnTest, TruncateOfAnExactNumberRefusesAPlaceCountBeyondSixteenBits)
{
    // Both counts lie below -32768, but they fail different checks. Cut to 16 bits, -40000 becomes
    // 25536 and its sign flips. -98304 becomes -32768, which is still negative, so a test of the
    // sign alone would let it through.
    const struct
    {
        // Kept in 32 bits, as SQL passes it, so that the narrowing happens inside the function
        // under test.
        vireo_int32 m_places;
        const char* m_check;
    } cases[] = {
        { -40000, "due to being outside the minimum bound of the new type." },
        // The low 16 bits read as -32768.
        { -98304, "due to being outside the bound of the new type." },
    };
    // SnfRun compares whole texts, but here only the beginning, one inner part and the end of the
    // message are pinned, so the rows have a loop of their own.
    for (const auto& row : cases)
    {
        SCOPED_TRACE("SELECT TRUNCATE(n, " + std::to_string(row.m_places) + ") FROM num");
        const std::string outcome = SnfPlaces<ETTruncateFn, ZUZExactNumericType>(SNF_N63, X("123.456"), row.m_places);
        // Position 0 ties the match to the start: the error name comes first, followed by the
        // count as it was passed and not as it was cut. The whole outcome is printed on failure,
        // since the pieces alone would not show what differed.
        EXPECT_EQ(0u, outcome.find("NumberCastError " + std::to_string(row.m_places) + " ")) << outcome;
        // The reason has to be followed directly by the name of the method that made the cast, so
        // a cast failing elsewhere with the same reason would not pass.
        EXPECT_NE(std::string::npos, outcome.find(std::string(" ") + row.m_check + " RetrieveData ")) << outcome;
        // The source is named without an extension. The marker after it records that the holder
        // had already been changed when the cast failed.
        const std::string file = " Executor/ETree/Value/ScalarFunctions/ETTruncateFn (written)";
        // Holds when the last match begins exactly its own length before the end, so nothing may
        // follow the source name and the marker.
        EXPECT_EQ(outcome.size() - file.size(), outcome.rfind(file)) << outcome;
    }
}

TEST_F(ETNumericFnTest, Mod)
{
    typedef ZUZExactNumericType E;
    // The smallest signed value with divisor -1 must give 0. In C++ that remainder is undefined
    // for int and long long, because the quotient does not fit, and it can trap on x86. A zero
    // divisor is an error for floats too, and -0.0 counts as zero. NULL goes before that check:
    // MOD(NULL, 0) is NULL, not a division by zero.
    SnfRun({
        { "SELECT MOD(si, 3) FROM num -- 7", [] { return SnfMod<int>(SNF_INT, 7, 3); }, "1" },
        { "SELECT MOD(si, 3) FROM num -- -7", [] { return SnfMod<int>(SNF_INT, -7, 3); }, "-1" },
        { "SELECT MOD(si, -3) FROM num -- 7", [] { return SnfMod<int>(SNF_INT, 7, -3); }, "1" },
        { "SELECT MOD(si, -3) FROM num -- -7", [] { return SnfMod<int>(SNF_INT, -7, -3); }, "-1" },
        { "SELECT MOD(d, 2.0) FROM num -- -7.0", [] { return SnfMod<double>(SNF_DOUBLE, -7.0, 2.0); }, "1" },
        { "SELECT MOD(d, -2.0) FROM num -- 7.0", [] { return SnfMod<double>(SNF_DOUBLE, 7.0, -2.0); }, "-1" },
        { "SELECT MOD(d, 2.0) FROM num -- 7.5", [] { return SnfMod<double>(SNF_DOUBLE, 7.5, 2.0); }, "1.5" },
        { "SELECT MOD(d, 2.0) FROM num -- -7.5", [] { return SnfMod<double>(SNF_DOUBLE, -7.5, 2.0); }, "0.5" },
        { "SELECT MOD(d, NaN) FROM num -- 7.0", [] { return SnfMod<double>(SNF_DOUBLE, 7.0, SNF_NAN); }, "nan" },
        { "SELECT MOD(d, 2.0) FROM num -- Inf", [] { return SnfMod<double>(SNF_DOUBLE, SNF_INF, 2.0); }, "nan" },
        { "SELECT MOD(r, 2.0) FROM num -- -7.5", [] { return SnfMod<float>(SNF_REAL, -7.5f, 2.0f); }, "0.5" },
        // In single precision the quotient rounds to 10; in double it would
        // floor to 9 and leave 0.09999999.
        { "SELECT MOD(r, 0.1) FROM num -- 1.0", [] { return SnfMod<float>(SNF_REAL, 1.0f, 0.1f); }, "0" },
        { "SELECT MOD(n, 2.0) FROM num -- -5.5", [] { return SnfMod<E>(SNF_N42, X("-5.5"), X("2.0")); }, "-1.5 s1" },
        { "SELECT MOD(n, 4.0) FROM num -- 1.5", [] { return SnfMod<E>(SNF_N42, X("1.5"), X("4.0")); }, "1.5 s1" },
        { "SELECT MOD(st, -1) FROM num -- -128", [] { return SnfMod<signed char>(SNF_TINY, -128, -1); }, "0" },
        { "SELECT MOD(ss, -1) FROM num -- -32768", [] { return SnfMod<short>(SNF_SMALL, SHRT_MIN, -1); }, "0" },
        { "SELECT MOD(si, -1) FROM num -- -2147483648", [] { return SnfMod<int>(SNF_INT, INT_MIN, -1); }, "0" },
        { "SELECT MOD(sb, -1) FROM num -- -2^63", [] { return SnfMod<long long>(SNF_BIG, LLONG_MIN, -1); }, "0" },
        { "SELECT MOD(sb, 10) FROM num -- -2^63", [] { return SnfMod<long long>(SNF_BIG, LLONG_MIN, 10); }, "-8" },
        { "SELECT MOD(ut, 7) FROM num -- 255", [] { return SnfMod<unsigned char>(SNF_UTINY, 255, 7); }, "3" },
        // An unsigned divisor of all ones is no -1.
        { "SELECT MOD(ut, 255) FROM num -- 254", [] { return SnfMod<unsigned char>(SNF_UTINY, 254, 255); }, "254" },
        { "SELECT MOD(us, 65535) FROM num -- 7",
          [] { return SnfMod<unsigned short>(SNF_USMALL, 7, 65535); }, "7" },
        { "SELECT MOD(ui, 4294967295) FROM num -- 5",
          [] { return SnfMod<unsigned int>(SNF_UINT, 5, UINT_MAX); }, "5" },
        { "SELECT MOD(ub, 10) FROM num -- 2^64-1",
          [] { return SnfMod<unsigned long long>(SNF_UBIG, ULLONG_MAX, 10); }, "5" },
        { "SELECT MOD(si, 0) FROM num -- 7", [] { return SnfMod<int>(SNF_INT, 7, 0); }, "22012 DivisionByZero" },
        { "SELECT MOD(d, -0.0) FROM num -- 7.0", [] { return SnfMod<double>(SNF_DOUBLE, 7.0, -0.0); },
          "22012 DivisionByZero" },
        { "SELECT MOD(r, 0.0) FROM num -- 7.0", [] { return SnfMod<float>(SNF_REAL, 7.0f, 0.0f); },
          "22012 DivisionByZero" },
        { "SELECT MOD(n, 0.00) FROM num -- 7", [] { return SnfMod<E>(SNF_N42, X("7"), X("0.00")); },
          "22012 DivisionByZero" },
        { "SELECT MOD(ub, 0) FROM num -- 7", [] { return SnfMod<unsigned long long>(SNF_UBIG, 7, 0); },
          "22012 DivisionByZero" },
        { "SELECT MOD(NULL, 0) FROM num", [] { return SnfMod<int>(SNF_INT, SNF_NULL, 0); }, "NULL" },
        { "SELECT MOD(si, NULL) FROM num -- 7", [] { return SnfMod<int>(SNF_INT, 7, SNF_NULL); }, "NULL" },
        { "SELECT MOD(n, NULL) FROM num -- 7", [] { return SnfMod<E>(SNF_N42, X("7"), SNF_NULL); }, "NULL" },
    });
}

// The labels name the family, whatever the member.
TEST_F(ETNumericFnTest, EveryMemberLogsItsFamily)
{
    // The nodes here are built but never opened, so the label must be available from construction
    // alone. One set of arguments serves the four single-argument families, each node being a
    // temporary that is gone by the end of its statement.
    FnArguments one;
    // No row is scripted, since nothing is retrieved.
    one.Add(SNF_N63, "x");
    // The expected text has no template argument, so a log line shows the family but not the value
    // type.
    EXPECT_EQ("ETAbsFn", ETAbsFn<ZUZExactNumericType>(one.Types(), one.List()).GetLogString().GetAsUTF8());
    EXPECT_EQ("ETCeilingFn", ETCeilingFn<ZUZExactNumericType>(one.Types(), one.List()).GetLogString().GetAsUTF8());
    EXPECT_EQ("ETFloorFn", ETFloorFn<ZUZExactNumericType>(one.Types(), one.List()).GetLogString().GetAsUTF8());
    EXPECT_EQ("ETSignFn", ETSignFn<ZUZExactNumericType>(one.Types(), one.List()).GetLogString().GetAsUTF8());
    // ROUND and TRUNCATE need a value and an INTEGER place count. The first type matches the
    // signed char member, which also tries the label on a member other than the exact one.
    FnArguments two;
    two.Add(SNF_TINY, "x");
    two.Add(SNF_INT, "p");
    EXPECT_EQ("ETRoundFn", ETRoundFn<signed char>(two.Types(), two.List()).GetLogString().GetAsUTF8());
    EXPECT_EQ("ETTruncateFn", ETTruncateFn<signed char>(two.Types(), two.List()).GetLogString().GetAsUTF8());
    // The INTEGER exponent goes with ETPowerFn<int>, the same pairing that SnfPower makes.
    FnArguments power;
    power.Add(SNF_DOUBLE, "x");
    power.Add(SNF_INT, "p");
    EXPECT_EQ("ETPowerFn", ETPowerFn<int>(power.Types(), power.List()).GetLogString().GetAsUTF8());
    // Both operands have the one type that goes with the unsigned long long member, as in SnfMod.
    FnArguments mod;
    mod.Add(SNF_UBIG, "a");
    mod.Add(SNF_UBIG, "b");
    EXPECT_EQ("ETModFn", ETModFn<unsigned long long>(mod.Types(), mod.List()).GetLogString().GetAsUTF8());
}
