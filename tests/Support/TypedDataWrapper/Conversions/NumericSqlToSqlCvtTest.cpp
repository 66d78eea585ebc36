/*
 * Checks the converters between fixed-length SQL types: every pairing of the eight integer types,
 * the approximate types into those integers, and hand-picked rows for floating targets and plain
 * copies. For the generated pairs, a probe function lists source values near the limits, Expected
 * works out the outcome in long double, and Run puts the same value through the converter for
 * comparison. An outcome joins the target's text, the posted result and the converted length, so a
 * wrong value, a missing warning and a wrong width each fail. The probes hold no expected values,
 * so a new one needs no table entry. The EdgeCases table states its outcomes by hand and does not
 * lean on Expected.
 */
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/Conversions/SqlToSqlTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/DoubleToSingleCvt.h"
#include "Support/TypedDataWrapper/Conversions/IdentFixedLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumMaxCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumMinCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumRangeCvt.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZGuid.h"

namespace NumericSqlToSqlCvtTests
{
    using namespace SqlToSqlTest;

    // Carries a list of types as an empty argument. A function template can then deduce the pack
    // from it while its other type parameter is named explicitly, as CheckIntegerSource does.
    template <typename... T>
    struct Types
    {
    };

    // The value types of the eight integer types, and their SQL types.
    typedef Types<signed char, unsigned char, short, unsigned short, int, unsigned int, long long,
                  unsigned long long>
        IntegerTypes;

    // Maps a C++ integer type to its SQL type by sign and size alone. A width other than 1, 2 or 4
    // bytes falls through to the BIGINT types, so T must be one of the types in IntegerTypes.
    template <typename T>
    constexpr ZUZType IntegerSqlType()
    {
        // Example: unsigned short is not signed and has size 2, which gives ZUZ_SQL_USMALLINT.
        return std::is_signed<T>::value
                   ? ((1 == sizeof(T))   ? ZUZ_SQL_STINYINT
                      : (2 == sizeof(T)) ? ZUZ_SQL_SSMALLINT
                      : (4 == sizeof(T)) ? ZUZ_SQL_SINTEGER
                                         : ZUZ_SQL_SBIGINT)
                   : ((1 == sizeof(T))   ? ZUZ_SQL_UTINYINT
                      : (2 == sizeof(T)) ? ZUZ_SQL_USMALLINT
                      : (4 == sizeof(T)) ? ZUZ_SQL_UINTEGER
                                         : ZUZ_SQL_UBIGINT);
    }

    // The converter a pair of integer types gets, by what can go wrong: an
    // unsigned source only upwards, a signed one into an unsigned type at
    // least as wide only downwards, into a narrower type both ways.
    template <typename S, typename D>
    std::unique_ptr<ISqlToSqlConverter> IntegerConverter()
    {
        // The same-type case has to come first. Further down, unsigned int to itself would pick
        // NumToNumMaxCvt and int to itself NumToNumCvt, and the plain copy would go untested here.
        // With if constexpr, the branches not taken are not instantiated for the pair.
        if constexpr (std::is_same<S, D>::value)
        {
            return Make<IdentFixedLenCvt<S>>();
        }
        else if constexpr (!std::is_signed<S>::value)
        {
            // A strictly wider target holds every unsigned source value, even when it is signed:
            // unsigned char ends at 255 and short at 32767. At equal width a signed target ends at
            // half the range, so that case belongs with the narrowing ones.
            if constexpr (sizeof(S) < sizeof(D))
            {
                return Make<NumToNumCvt<S, D>>();
            }
            else
            {
                return Make<NumToNumMaxCvt<S, D>>();
            }
        }
        else if constexpr (!std::is_signed<D>::value && (sizeof(S) <= sizeof(D)))
        {
            // A target at least this wide has room for every positive value, so the lower bound is
            // the one to test: -1 from signed char does not fit unsigned long long, while 127
            // does.
            return Make<NumToNumMinCvt<S, D>>();
        }
        else if constexpr (sizeof(D) < sizeof(S))
        {
            // Both ends can fail here, whatever the sign of the target: long long into unsigned
            // int must refuse -1 as well as 4294967296.
            return Make<NumToNumRangeCvt<S, D>>();
        }
        else
        {
            // What is left is a signed source into a wider signed type, where every value fits.
            return Make<NumToNumCvt<S, D>>();
        }
    }

    // The oracle works in long double, whose 64-bit mantissa holds every
    // integer of the eight types and every float and double exactly.
    std::string WholeText(long double in_value)
    {
        // Expected calls this only after its range checks, so the longest text is a 64-bit integer
        // of 20 characters. The huge probes, such as the largest double, never get here.
        char text[64];
        std::snprintf(text, sizeof(text), "%.0Lf", in_value);
        // Truncating -0.5 gives a negative zero, which prints as "-0". An integer target has no
        // such value, so both zeros become "0".
        return (0 == in_value) ? "0" : text;
    }

    // Predicts the outcome of writing in_value to integer type D. The number after
    // NumericValOutOfRange is 0 above the range, 1 below it and 2 for NaN. The width is expected
    // on refusals too, with "unchanged" in place of a value. The caller passes in_hasFraction,
    // which matters only for a value that passes the range checks.
    template <typename D>
    Outcome Expected(long double in_value, bool in_hasFraction)
    {
        // Both limits must be exact. If 2^64 - 1 were rounded up to 2^64 here, a probe of 2^64
        // would no longer compare as greater and would be expected to fit.
        const long double lowest = std::numeric_limits<D>::lowest();
        const long double highest = std::numeric_limits<D>::max();
        const vireo_uint32 width = sizeof(D);
        // NaN compares false with both limits, so without this test it would fall through and be
        // treated as a value that fits.
        if (std::isnan(in_value))
        {
            return {"unchanged", "NumericValOutOfRange 2", width};
        }
        // The comparison takes the value before truncation. 127.9 into signed char is above 127
        // and is refused, although its whole part would fit.
        if (in_value > highest)
        {
            return {"unchanged", "NumericValOutOfRange 0", width};
        }
        if (in_value < lowest)
        {
            return {"unchanged", "NumericValOutOfRange 1", width};
        }
        // The fraction is cut towards zero and its warning tells the side: -2.5 gives "-2" with
        // FractionalTrunc 0, and 2.5 gives "2" with FractionalTrunc 1. A value without a fraction
        // posts nothing, which the empty text stands for.
        return {WholeText(std::trunc(in_value)),
                in_hasFraction ? ((in_value < 0) ? "FractionalTrunc 0" : "FractionalTrunc 1") : "",
                width};
    }

    // The edges of S and of D's range as far as S holds them.
    template <typename S, typename D>
    std::vector<S> IntegerProbes()
    {
        typedef std::numeric_limits<S> SL;
        // For an unsigned S the lowest value and its successor are 0 and 1 again. Repeated probes
        // do no harm, as each one is checked by itself.
        std::vector<S> probes = {SL::min(), static_cast<S>(SL::min() + 1), 0, 1,
                                 static_cast<S>(SL::max() - 1), SL::max()};
        // Cast to an unsigned type, -1 would turn into the maximum, which is already listed.
        if (SL::is_signed)
        {
            probes.push_back(static_cast<S>(-1));
        }
        // The bounds are held in long double so that one step outside them cannot wrap. In D's own
        // type, the maximum plus 1 would overflow or come back as 0.
        const long double bounds[] = {static_cast<long double>(std::numeric_limits<D>::min()),
                                      static_cast<long double>(std::numeric_limits<D>::max())};
        for (long double bound : bounds)
        {
            for (long double probe : {bound - 1, bound, bound + 1})
            {
                // Casting a long double that is out of S's range is undefined, so such probes are
                // dropped first. From unsigned char to signed char, the probes -129, -128 and -127
                // go, while 126, 127 and 128 stay.
                if ((SL::min() <= probe) && (probe <= SL::max()))
                {
                    probes.push_back(static_cast<S>(probe));
                }
            }
        }
        return probes;
    }

    // Values around D's bounds in S, the powers of two that round-trip as the
    // bounds of the wide types, and the special values.
    template <typename S, typename D>
    std::vector<S> ApproxProbes()
    {
        typedef std::numeric_limits<S> SL;
        // Zero of either sign must give "0" without a fraction warning. The pairs at 0.5 and 2.5
        // test truncation on both sides of zero, and 127.9 lies between the maximum of signed char
        // and the next integer.
        std::vector<S> probes = {0, static_cast<S>(-0.0), static_cast<S>(0.5), static_cast<S>(-0.5),
                                 static_cast<S>(2.5), static_cast<S>(-2.5), static_cast<S>(127.9),
                                 SL::infinity(), -SL::infinity(), SL::quiet_NaN(), SL::max(),
                                 SL::lowest()};
        // Each positive power is one more than the maximum of a 32-bit or 64-bit integer type and
        // is exact even in float. Negated, 2^31 and 2^63 are the lowest int and long long and must
        // still fit those types.
        for (int power : {31, 32, 63, 64})
        {
            probes.push_back(std::ldexp(static_cast<S>(1), power));
            probes.push_back(-std::ldexp(static_cast<S>(1), power));
        }
        // The cast may round. The int maximum 2147483647 becomes 2147483648 as a float, which is
        // already out of range, so a bound here is not always a value that D can hold.
        const S bounds[] = {static_cast<S>(std::numeric_limits<D>::min()),
                            static_cast<S>(std::numeric_limits<D>::max())};
        for (S bound : bounds)
        {
            // The casts give the list one element type, which the loop needs to deduce it. Near a
            // large bound an offset can vanish in rounding: 2^31 + 0.5 as a float is 2^31 again,
            // and the probe is merely repeated.
            for (S offset : {static_cast<S>(-1), static_cast<S>(-0.5), static_cast<S>(0),
                             static_cast<S>(0.5), static_cast<S>(1)})
            {
                probes.push_back(bound + offset);
            }
            // The neighbouring values reach closer than the fixed offsets can. Below 2^31 the next
            // float is 2147483520, the largest one that fits an int. Around 0, the lower bound of
            // an unsigned type, the neighbours are tiny fractions: the positive one truncates to 0
            // with a warning, and the negative one is refused.
            probes.push_back(std::nextafter(bound, SL::infinity()));
            probes.push_back(std::nextafter(bound, -SL::infinity()));
        }
        return probes;
    }

    // Labels a probe in failure traces. Seventeen significant digits are enough to tell any two
    // doubles apart, and the text is never compared with anything.
    template <typename T>
    std::string ProbeName(T in_value)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "%.17Lg", static_cast<long double>(in_value));
        return text;
    }

    // Fixture whose templates unfold type lists into single pairs. The tests call the outermost
    // template, and each level fixes one more type until a pair is left to run its probes.
    class NumericSqlToSqlCvtTest : public SqlToSqlConverterTest
    {
    protected:
        template <typename S, typename D>
        void CheckIntegerPair()
        {
            // One converter serves all probes of the pair, so a refused value must not affect the
            // conversion after it.
            const std::unique_ptr<ISqlToSqlConverter> converter = IntegerConverter<S, D>();
            for (S probe : IntegerProbes<S, D>())
            {
                SCOPED_TRACE(TypeName(IntegerSqlType<S>()) + " -> " +
                             TypeName(IntegerSqlType<D>()) + ": " + ProbeName(probe));
                // An integer source has no fraction, hence the false: the expected outcome is
                // either the value itself or a refusal.
                EXPECT_EQ(Expected<D>(static_cast<long double>(probe), false),
                          Run(*converter, Col(IntegerSqlType<S>()), Of(probe),
                              Col(IntegerSqlType<D>())));
            }
        }

        // S is named by the caller, while the unnamed argument exists only to have D deduced. The
        // comma fold then checks the targets in list order.
        template <typename S, typename... D>
        void CheckIntegerSource(Types<D...>)
        {
            (CheckIntegerPair<S, D>(), ...);
        }

        // Crosses the list with IntegerTypes. Eight sources times eight targets make 64 pairs, a
        // type with itself included.
        template <typename... S>
        void CheckIntegerPairs(Types<S...>)
        {
            (CheckIntegerSource<S>(IntegerTypes()), ...);
        }

        // The SQL source type is a parameter because S does not determine it: double is the value
        // type of both DOUBLE and FLOAT.
        template <typename S, typename D>
        void CheckApproxPair(ZUZType in_sourceType)
        {
            ApproxNumToNumCvt<S, D> converter;
            for (S probe : ApproxProbes<S, D>())
            {
                SCOPED_TRACE(TypeName(in_sourceType) + " -> " + TypeName(IntegerSqlType<D>()) +
                             ": " + ProbeName(probe));
                // Widening a float or double to long double is exact, so Expected judges the very
                // value that the converter receives.
                const long double value = probe;
                // NaN is unequal to its own truncation and would count as having a fraction
                // without the isfinite test.
                EXPECT_EQ(Expected<D>(value, std::isfinite(value) && (value != std::trunc(value))),
                          Run(converter, Col(in_sourceType), Of(probe), Col(IntegerSqlType<D>())));
            }
        }

        // Runs the two double sources separately although they share a converter type, since their
        // source columns differ. With REAL that makes three sources for each integer target.
        template <typename... D>
        void CheckApproxPairs(Types<D...>)
        {
            (CheckApproxPair<float, D>(ZUZ_SQL_REAL), ...);
            (CheckApproxPair<double, D>(ZUZ_SQL_DOUBLE), ...);
            (CheckApproxPair<double, D>(ZUZ_SQL_FLOAT), ...);
        }
    };

    // Every pair of integer types, at the edges of both ranges: each family
    // writes a value that fits and refuses, by side, one that does not.
    TEST_F(NumericSqlToSqlCvtTest, IntegerPairsKeepEveryValueThatFits)
    {
        CheckIntegerPairs(IntegerTypes());
    }

    // REAL, FLOAT and DOUBLE into every integer type, compared with the exact
    // bounds: no value that rounds to a bound slips through, and no NaN.
    TEST_F(NumericSqlToSqlCvtTest, ApproximateValuesFitIntegersByTheirExactValue)
    {
        CheckApproxPairs(IntegerTypes());
    }

    // Pins chosen conversions to literal outcomes, among them those into floating types, which
    // Expected does not cover.
    TEST_F(NumericSqlToSqlCvtTest, EdgeCases)
    {
        // A row holds a name, the function that makes the converter, the source column and value,
        // the target column and the outcome. Refusal differs by target. Into an integer an
        // out-of-range value leaves the target "unchanged", whereas DOUBLE 1e39 into REAL writes
        // "inf" and posts the range result as well. Underflow is silent: 1e-50 becomes 0 with
        // nothing posted. The template arguments must match the value types of both columns, so a
        // row for a new type changes both together.
        const CastCase cases[] = {
            {"UTINYINT 200 to STINYINT", Make<NumToNumMaxCvt<unsigned char, signed char>>,
             Col(ZUZ_SQL_UTINYINT), Of<unsigned char>(200), Col(ZUZ_SQL_STINYINT),
             {"unchanged", "NumericValOutOfRange 0", 1}},
            {"UINTEGER 2147483648 to SINTEGER", Make<NumToNumMaxCvt<unsigned int, int>>,
             Col(ZUZ_SQL_UINTEGER), Of(2147483648U), Col(ZUZ_SQL_SINTEGER),
             {"unchanged", "NumericValOutOfRange 0", 4}},
            {"UINTEGER 2147483647 to SINTEGER", Make<NumToNumMaxCvt<unsigned int, int>>,
             Col(ZUZ_SQL_UINTEGER), Of(2147483647U), Col(ZUZ_SQL_SINTEGER), {"2147483647", "", 4}},
            {"UBIGINT 2^63 to SBIGINT", Make<NumToNumMaxCvt<unsigned long long, long long>>,
             Col(ZUZ_SQL_UBIGINT), Of(9223372036854775808ULL), Col(ZUZ_SQL_SBIGINT),
             {"unchanged", "NumericValOutOfRange 0", 8}},
            {"STINYINT -1 to UBIGINT", Make<NumToNumMinCvt<signed char, unsigned long long>>,
             Col(ZUZ_SQL_STINYINT), Of<signed char>(-1), Col(ZUZ_SQL_UBIGINT),
             {"unchanged", "NumericValOutOfRange 1", 8}},
            {"SINTEGER -129 to STINYINT", Make<NumToNumRangeCvt<int, signed char>>,
             Col(ZUZ_SQL_SINTEGER), Of(-129), Col(ZUZ_SQL_STINYINT),
             {"unchanged", "NumericValOutOfRange 1", 1}},
            {"SINTEGER 128 to STINYINT", Make<NumToNumRangeCvt<int, signed char>>,
             Col(ZUZ_SQL_SINTEGER), Of(128), Col(ZUZ_SQL_STINYINT),
             {"unchanged", "NumericValOutOfRange 0", 1}},
            {"SBIGINT 2^32 to UINTEGER", Make<NumToNumRangeCvt<long long, unsigned int>>,
             Col(ZUZ_SQL_SBIGINT), Of(4294967296LL), Col(ZUZ_SQL_UINTEGER),
             {"unchanged", "NumericValOutOfRange 0", 4}},
            {"SBIGINT -1 to UINTEGER", Make<NumToNumRangeCvt<long long, unsigned int>>,
             Col(ZUZ_SQL_SBIGINT), Of(-1LL), Col(ZUZ_SQL_UINTEGER),
             {"unchanged", "NumericValOutOfRange 1", 4}},
            // Integers into floating types round to nearest, ties to even, silently.
            {"SBIGINT 2^53 + 1 to DOUBLE", Make<NumToNumCvt<long long, double>>,
             Col(ZUZ_SQL_SBIGINT),
             Of(9007199254740993LL), Col(ZUZ_SQL_DOUBLE), {"9007199254740992", "", 8}},
            {"SINTEGER 2^24 + 1 to REAL", Make<NumToNumCvt<int, float>>, Col(ZUZ_SQL_SINTEGER),
             Of(16777217), Col(ZUZ_SQL_REAL), {"16777216", "", 4}},
            {"UBIGINT maximum to REAL", Make<NumToNumCvt<unsigned long long, float>>,
             Col(ZUZ_SQL_UBIGINT), Of(18446744073709551615ULL), Col(ZUZ_SQL_REAL),
             {"1.84467441e+19", "", 4}},
            {"STINYINT -5 to FLOAT", Make<NumToNumCvt<signed char, double>>, Col(ZUZ_SQL_STINYINT),
             Of<signed char>(-5), Col(ZUZ_SQL_FLOAT), {"-5", "", 8}},
            {"REAL 0.1 to DOUBLE is exact", Make<NumToNumCvt<float, double>>, Col(ZUZ_SQL_REAL),
             Of(0.1f), Col(ZUZ_SQL_DOUBLE), {"0.10000000149011612", "", 8}},
            {"REAL -infinity to DOUBLE", Make<NumToNumCvt<float, double>>, Col(ZUZ_SQL_REAL),
             Of(-std::numeric_limits<float>::infinity()), Col(ZUZ_SQL_DOUBLE), {"-inf", "", 8}},
            {"REAL 2.5 to SINTEGER", Make<ApproxNumToNumCvt<float, int>>, Col(ZUZ_SQL_REAL),
             Of(2.5f), Col(ZUZ_SQL_SINTEGER), {"2", "FractionalTrunc 1", 4}},
            {"REAL -2.5 to SINTEGER", Make<ApproxNumToNumCvt<float, int>>, Col(ZUZ_SQL_REAL),
             Of(-2.5f), Col(ZUZ_SQL_SINTEGER), {"-2", "FractionalTrunc 0", 4}},
            {"REAL -2.5 to UINTEGER", Make<ApproxNumToNumCvt<float, unsigned int>>,
             Col(ZUZ_SQL_REAL), Of(-2.5f), Col(ZUZ_SQL_UINTEGER),
             {"unchanged", "NumericValOutOfRange 1", 4}},
            {"DOUBLE 127.9 to STINYINT", Make<ApproxNumToNumCvt<double, signed char>>,
             Col(ZUZ_SQL_DOUBLE), Of(127.9), Col(ZUZ_SQL_STINYINT),
             {"unchanged", "NumericValOutOfRange 0", 1}},
            {"DOUBLE 127.0 to STINYINT", Make<ApproxNumToNumCvt<double, signed char>>,
             Col(ZUZ_SQL_DOUBLE), Of(127.0), Col(ZUZ_SQL_STINYINT), {"127", "", 1}},
            {"REAL 2^31 to SINTEGER", Make<ApproxNumToNumCvt<float, int>>, Col(ZUZ_SQL_REAL),
             Of(2147483648.0f), Col(ZUZ_SQL_SINTEGER), {"unchanged", "NumericValOutOfRange 0", 4}},
            {"DOUBLE 2^63 to SBIGINT", Make<ApproxNumToNumCvt<double, long long>>,
             Col(ZUZ_SQL_DOUBLE), Of(9223372036854775808.0), Col(ZUZ_SQL_SBIGINT),
             {"unchanged", "NumericValOutOfRange 0", 8}},
            {"DOUBLE 2^64 to UBIGINT", Make<ApproxNumToNumCvt<double, unsigned long long>>,
             Col(ZUZ_SQL_DOUBLE), Of(18446744073709551616.0), Col(ZUZ_SQL_UBIGINT),
             {"unchanged", "NumericValOutOfRange 0", 8}},
            {"FLOAT NaN to SSMALLINT", Make<ApproxNumToNumCvt<double, short>>, Col(ZUZ_SQL_FLOAT),
             Of(std::numeric_limits<double>::quiet_NaN()), Col(ZUZ_SQL_SSMALLINT),
             {"unchanged", "NumericValOutOfRange 2", 2}},
            {"DOUBLE 1e39 to REAL", Make<DoubleToSingleCvt>, Col(ZUZ_SQL_DOUBLE), Of(1e39),
             Col(ZUZ_SQL_REAL), {"inf", "NumericValOutOfRange 0", 4}},
            {"DOUBLE -1e39 to REAL", Make<DoubleToSingleCvt>, Col(ZUZ_SQL_DOUBLE), Of(-1e39),
             Col(ZUZ_SQL_REAL), {"-inf", "NumericValOutOfRange 1", 4}},
            // Just beyond the largest REAL, within half a unit: written as it.
            {"FLOAT 3.4028235e38 to REAL", Make<DoubleToSingleCvt>, Col(ZUZ_SQL_FLOAT),
             Of(3.4028235e38), Col(ZUZ_SQL_REAL), {"3.40282347e+38", "NumericValOutOfRange 0", 4}},
            {"DOUBLE largest REAL to REAL", Make<DoubleToSingleCvt>, Col(ZUZ_SQL_DOUBLE),
             Of(static_cast<double>(std::numeric_limits<float>::max())), Col(ZUZ_SQL_REAL),
             {"3.40282347e+38", "", 4}},
            {"DOUBLE 1e-50 to REAL", Make<DoubleToSingleCvt>, Col(ZUZ_SQL_DOUBLE), Of(1e-50),
             Col(ZUZ_SQL_REAL), {"0", "", 4}},
            {"DOUBLE 0.1 to REAL", Make<DoubleToSingleCvt>, Col(ZUZ_SQL_DOUBLE), Of(0.1),
             Col(ZUZ_SQL_REAL), {"0.100000001", "", 4}},
            {"DOUBLE NaN to REAL", Make<DoubleToSingleCvt>, Col(ZUZ_SQL_DOUBLE),
             Of(std::numeric_limits<double>::quiet_NaN()), Col(ZUZ_SQL_REAL), {"nan", "", 4}},
            // FLOAT and DOUBLE share the double copy.
            {"FLOAT to DOUBLE", Make<IdentFixedLenCvt<double>>, Col(ZUZ_SQL_FLOAT), Of(1e308),
             Col(ZUZ_SQL_DOUBLE), {"1e+308", "", 8}},
            {"DOUBLE to FLOAT", Make<IdentFixedLenCvt<double>>, Col(ZUZ_SQL_DOUBLE), Of(-0.0),
             Col(ZUZ_SQL_FLOAT), {"-0", "", 8}},
            {"BIT to BIT", Make<IdentFixedLenCvt<unsigned char>>, Col(ZUZ_SQL_BIT),
             Of<unsigned char>(1), Col(ZUZ_SQL_BIT), {"1", "", 1}},
            {"DATE to DATE", Make<IdentFixedLenCvt<ZUZDate>>, Col(ZUZ_SQL_TYPE_DATE),
             Of(ZUZDate{2024, 2, 29}), Col(ZUZ_SQL_TYPE_DATE),
             {"2024-02-29", "", sizeof(ZUZDate)}},
        };
        CheckCases(cases);
    }

    // The GUID's fields and its valid flag are copied, whatever the target held.
    TEST_F(NumericSqlToSqlCvtTest, GuidCopyKeepsEveryField)
    {
        const char* const text = "01234567-89AB-CDEF-0123-456789ABCDEF";
        for (bool isValid : {true, false})
        {
            SCOPED_TRACE(isValid ? "valid" : "invalid");
            std::unique_ptr<Holder> source = MakeHolder(Col(ZUZ_SQL_GUID));
            std::unique_ptr<Holder> target = MakeHolder(Col(ZUZ_SQL_GUID));
            // This refers to the value inside the source holder, so the two writes below change
            // what Convert reads.
            ZUZGuid& value = SqlValueObject<ZUZGuid>(*source->m_data);
            value.Set(text, true);
            // Written after Set, so that the loop's value is the one that stands when the copy is
            // made.
            value.IsValid = isValid;
            // The target is primed before the copy, so the checks below look at what Convert
            // leaves in a target already in use.
            Prime(*target->m_data, true);
            IdentFixedLenCvt<ZUZGuid> converter;
            // A null return means that no result was posted, which also holds for a GUID marked
            // invalid: the flag is copied as data and is not treated as an error.
            EXPECT_EQ(nullptr, converter.Convert(*source->m_data, *target->m_data));
            const ZUZGuid& copy = SqlValueObject<ZUZGuid>(*target->m_data);
            // The text is expected in the invalid round too, so the fields have to arrive whatever
            // the flag says.
            EXPECT_EQ(text, copy.ToString());
            EXPECT_EQ(isValid, copy.IsValid);
            EXPECT_FALSE(target->m_data->IsNull());
            // Like the other fixed-length copies, the length is the size of the value type and not
            // that of its text.
            EXPECT_EQ(sizeof(ZUZGuid), target->m_data->GetConvertedLength());
        }
    }
}
