// Parameters bound as C integers of every width into each SQL type they
// reach: the range tests that only a value outside the target's range
// fails, the scaled text of the 8-bit and 16-bit sources, and the interval
// field checks.

#include <limits>

#include <gtest/gtest.h>

#include "CToSqlNumericTestSupport.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CIntegerToSqlFunctor.h"

namespace
{
    using namespace Vireo::Support;
    using namespace CToSqlNumericTest;

    class CToSqlIntegerFunctorTest : public PlatformTest
    {
    };

    template <ZUZType C, ZUZType S, typename Setup = NoSetup>
    Outcome RunInt(typename CIntegerValue<C>::Type in_value, Setup in_setup = Setup())
    {
        CIntegerToSqlFunctor<C, S> functor;
        in_setup(functor);
        return Run<S>(functor, &in_value, static_cast<vireo_int32>(sizeof(in_value)),
                      Setup::KEEP_ZERO, Setup::TRUNCATE_ZERO);
    }

    const vireo_int64 INT64_LOWEST = std::numeric_limits<vireo_int64>::min();
    const vireo_uint64 UINT64_HIGHEST = std::numeric_limits<vireo_uint64>::max();

    TEST_F(CToSqlIntegerFunctorTest, IntegerTargetsTestOnlyTheBoundsAValueCanLeave)
    {
        const Case cases[] = {
            { "SBIGINT -32769 to SSMALLINT", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_SSMALLINT>(-32769); }, LOW, INCOMING_LENGTH, "untouched" },
            { "SBIGINT 32768 to SSMALLINT", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_SSMALLINT>(32768); }, HIGH, INCOMING_LENGTH, "untouched" },
            { "SBIGINT -32768 to SSMALLINT", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_SSMALLINT>(-32768); }, "", 2, "-32768" },
            { "SBIGINT 32767 to SSMALLINT", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_SSMALLINT>(32767); }, "", 2, "32767" },
            { "SBIGINT lowest to SINTEGER", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_SINTEGER>(INT64_LOWEST); }, LOW, INCOMING_LENGTH, "untouched" },
            { "SBIGINT -1 to UBIGINT", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_UBIGINT>(-1); }, LOW, INCOMING_LENGTH, "untouched" },
            { "SBIGINT lowest to SBIGINT", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_SBIGINT>(INT64_LOWEST); }, "", 8, "-9223372036854775808" },
            { "UBIGINT 2^63 to SBIGINT", [] { return RunInt<ZUZ_C_UBIGINT, ZUZ_SQL_SBIGINT>(9223372036854775808ULL); }, HIGH, INCOMING_LENGTH, "untouched" },
            { "UBIGINT 2^63-1 to SBIGINT", [] { return RunInt<ZUZ_C_UBIGINT, ZUZ_SQL_SBIGINT>(9223372036854775807ULL); }, "", 8, "9223372036854775807" },
            { "UBIGINT highest to UBIGINT", [] { return RunInt<ZUZ_C_UBIGINT, ZUZ_SQL_UBIGINT>(UINT64_HIGHEST); }, "", 8, "18446744073709551615" },
            { "UBIGINT 256 to UTINYINT", [] { return RunInt<ZUZ_C_UBIGINT, ZUZ_SQL_UTINYINT>(256); }, HIGH, INCOMING_LENGTH, "untouched" },
            { "ULONG 4294967295 to SINTEGER", [] { return RunInt<ZUZ_C_ULONG, ZUZ_SQL_SINTEGER>(4294967295U); }, HIGH, INCOMING_LENGTH, "untouched" },
            { "ULONG 4294967295 to UBIGINT", [] { return RunInt<ZUZ_C_ULONG, ZUZ_SQL_UBIGINT>(4294967295U); }, "", 8, "4294967295" },
            { "SLONG -2147483648 to SBIGINT", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_SBIGINT>(-2147483647 - 1); }, "", 8, "-2147483648" },
            { "SLONG -1 to UINTEGER", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_UINTEGER>(-1); }, LOW, INCOMING_LENGTH, "untouched" },
            { "LONG 128 to STINYINT", [] { return RunInt<ZUZ_C_LONG, ZUZ_SQL_STINYINT>(128); }, HIGH, INCOMING_LENGTH, "untouched" },
            { "LONG -1 to SINTEGER", [] { return RunInt<ZUZ_C_LONG, ZUZ_SQL_SINTEGER>(-1); }, "", 4, "-1" },
            { "USHORT 65535 to SSMALLINT", [] { return RunInt<ZUZ_C_USHORT, ZUZ_SQL_SSMALLINT>(65535); }, HIGH, INCOMING_LENGTH, "untouched" },
            { "USHORT 65535 to UINTEGER", [] { return RunInt<ZUZ_C_USHORT, ZUZ_SQL_UINTEGER>(65535); }, "", 4, "65535" },
            { "SSHORT -129 to STINYINT", [] { return RunInt<ZUZ_C_SSHORT, ZUZ_SQL_STINYINT>(-129); }, LOW, INCOMING_LENGTH, "untouched" },
            { "SHORT -1 to USMALLINT", [] { return RunInt<ZUZ_C_SHORT, ZUZ_SQL_USMALLINT>(-1); }, LOW, INCOMING_LENGTH, "untouched" },
            { "UTINYINT 200 to STINYINT", [] { return RunInt<ZUZ_C_UTINYINT, ZUZ_SQL_STINYINT>(200); }, HIGH, INCOMING_LENGTH, "untouched" },
            { "UTINYINT 200 to SSMALLINT", [] { return RunInt<ZUZ_C_UTINYINT, ZUZ_SQL_SSMALLINT>(200); }, "", 2, "200" },
            { "STINYINT -1 to USMALLINT", [] { return RunInt<ZUZ_C_STINYINT, ZUZ_SQL_USMALLINT>(-1); }, LOW, INCOMING_LENGTH, "untouched" },
            { "STINYINT -128 to SBIGINT", [] { return RunInt<ZUZ_C_STINYINT, ZUZ_SQL_SBIGINT>(-128); }, "", 8, "-128" },
            // C TINYINT is a signed byte: below every unsigned type.
            { "TINYINT -1 to UTINYINT", [] { return RunInt<ZUZ_C_TINYINT, ZUZ_SQL_UTINYINT>(-1); }, LOW, INCOMING_LENGTH, "untouched" },
            { "TINYINT -1 to USMALLINT", [] { return RunInt<ZUZ_C_TINYINT, ZUZ_SQL_USMALLINT>(-1); }, LOW, INCOMING_LENGTH, "untouched" },
            { "TINYINT -1 to UINTEGER", [] { return RunInt<ZUZ_C_TINYINT, ZUZ_SQL_UINTEGER>(-1); }, LOW, INCOMING_LENGTH, "untouched" },
            { "TINYINT -1 to UBIGINT", [] { return RunInt<ZUZ_C_TINYINT, ZUZ_SQL_UBIGINT>(-1); }, LOW, INCOMING_LENGTH, "untouched" },
            { "TINYINT 127 to UTINYINT", [] { return RunInt<ZUZ_C_TINYINT, ZUZ_SQL_UTINYINT>(127); }, "", 1, "127" },
            { "TINYINT 127 to USMALLINT", [] { return RunInt<ZUZ_C_TINYINT, ZUZ_SQL_USMALLINT>(127); }, "", 2, "127" },
            { "TINYINT 127 to UINTEGER", [] { return RunInt<ZUZ_C_TINYINT, ZUZ_SQL_UINTEGER>(127); }, "", 4, "127" },
            { "TINYINT 127 to UBIGINT", [] { return RunInt<ZUZ_C_TINYINT, ZUZ_SQL_UBIGINT>(127); }, "", 8, "127" },
            { "TINYINT 127 to STINYINT", [] { return RunInt<ZUZ_C_TINYINT, ZUZ_SQL_STINYINT>(127); }, "", 1, "127" },
            { "TINYINT -1 to STINYINT", [] { return RunInt<ZUZ_C_TINYINT, ZUZ_SQL_STINYINT>(-1); }, "", 1, "-1" },
        };
        RunTable(cases);
    }

    TEST_F(CToSqlIntegerFunctorTest, CopyPairWithoutTargetOnlySetsTheLength)
    {
        CIntegerToSqlFunctor<ZUZ_C_SBIGINT, ZUZ_SQL_SBIGINT> functor;
        const vireo_int64 value = 5;
        CharToCTest::SpellingListener listener;
        vireo_int32 length = INCOMING_LENGTH;
        functor.Convert(&value, 8, nullptr, length, listener);
        EXPECT_EQ(8, length);
        EXPECT_EQ("", listener.m_posted);
    }

    TEST_F(CToSqlIntegerFunctorTest, BitTakesZeroAndOneOnly)
    {
        const Case cases[] = {
            { "SLONG 0", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_BIT>(0); }, "", 1, "0" },
            { "SLONG 1", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_BIT>(1); }, "", 1, "1" },
            { "SLONG 2", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_BIT>(2); }, HIGH, 1, "untouched" },
            { "SLONG -1", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_BIT>(-1); }, LOW, 1, "untouched" },
            { "STINYINT -128", [] { return RunInt<ZUZ_C_STINYINT, ZUZ_SQL_BIT>(-128); }, LOW, 1, "untouched" },
            { "UBIGINT highest", [] { return RunInt<ZUZ_C_UBIGINT, ZUZ_SQL_BIT>(UINT64_HIGHEST); }, HIGH, 1, "untouched" },
            { "SBIGINT lowest", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_BIT>(INT64_LOWEST); }, LOW, 1, "untouched" },
        };
        RunTable(cases);
    }

    TEST_F(CToSqlIntegerFunctorTest, ApproximateTargetsRoundToNearestSilently)
    {
        const Case cases[] = {
            { "UBIGINT highest to REAL", [] { return RunInt<ZUZ_C_UBIGINT, ZUZ_SQL_REAL>(UINT64_HIGHEST); }, "", 4, "1.8446744073709552e+19" },
            { "SLONG 16777217 to REAL", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_REAL>(16777217); }, "", 4, "16777216" },
            { "SBIGINT 2^53+1 to DOUBLE", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_DOUBLE>(9007199254740993LL); }, "", 8, "9007199254740992" },
            { "SBIGINT lowest to FLOAT", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_FLOAT>(INT64_LOWEST); }, "", 8, "-9.2233720368547758e+18" },
            { "SSHORT -7 to DOUBLE", [] { return RunInt<ZUZ_C_SSHORT, ZUZ_SQL_DOUBLE>(-7); }, "", 8, "-7" },
        };
        RunTable(cases);
    }

    // A target of precision P and scale S.
    template <int P, int S = 0>
    struct IntPrecision : NoSetup
    {
        template <typename Functor>
        void operator()(Functor& io_functor) const
        {
            io_functor.m_wholeDigits = P - S;
        }
    };

    // The integer's digits against the target's whole digits; the
    // application's scale is never applied.
    TEST_F(CToSqlIntegerFunctorTest, ExactTargetsCheckTheWholeDigits)
    {
        const Case cases[] = {
            { "SLONG 123456 to NUMERIC(5)", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_NUMERIC>(123456, IntPrecision<5>()); }, DIGITS, 68, "123456" },
            { "SLONG 12345 to NUMERIC(5)", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_NUMERIC>(12345, IntPrecision<5>()); }, "", 68, "12345" },
            { "SSHORT -99 to DECIMAL(2)", [] { return RunInt<ZUZ_C_SSHORT, ZUZ_SQL_DECIMAL>(-99, IntPrecision<2>()); }, "", 68, "-99" },
            { "SBIGINT lowest to DECIMAL(19)", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_DECIMAL>(INT64_LOWEST, IntPrecision<19>()); }, "", 68, "-9223372036854775808" },
            { "UBIGINT highest to NUMERIC(19)", [] { return RunInt<ZUZ_C_UBIGINT, ZUZ_SQL_NUMERIC>(UINT64_HIGHEST, IntPrecision<19>()); }, DIGITS, 68, "18446744073709551615" },
            { "UTINYINT 0 to NUMERIC(1)", [] { return RunInt<ZUZ_C_UTINYINT, ZUZ_SQL_NUMERIC>(0, IntPrecision<1>()); }, "", 68, "0" },
            { "SBIGINT 10^9 to DECIMAL(10,2)", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_DECIMAL>(1000000000LL, IntPrecision<10, 2>()); }, DIGITS, 68, "1000000000" },
            { "SLONG 99999999 to DECIMAL(10,2)", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_DECIMAL>(99999999, IntPrecision<10, 2>()); }, "", 68, "99999999" },
            { "SSHORT -1 to DECIMAL(2,2)", [] { return RunInt<ZUZ_C_SSHORT, ZUZ_SQL_DECIMAL>(-1, IntPrecision<2, 2>()); }, DIGITS, 68, "-1" },
            { "SSHORT 0 to DECIMAL(2,2)", [] { return RunInt<ZUZ_C_SSHORT, ZUZ_SQL_DECIMAL>(0, IntPrecision<2, 2>()); }, "", 68, "0" },
        };
        RunTable(cases);
    }

    TEST_F(CToSqlIntegerFunctorTest, TextScalesOnlyTheNarrowSources)
    {
        const Case cases[] = {
            { "SSHORT 1234 scale 2", [] { return RunInt<ZUZ_C_SSHORT, ZUZ_SQL_CHAR>(1234, TextSetup<2, 6>()); }, "", 5, "12.34" },
            { "SLONG 1234 scale 2", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_VARCHAR>(1234, TextSetup<2, 11>()); }, "", 4, "1234" },
            { "STINYINT 123 scale -2", [] { return RunInt<ZUZ_C_STINYINT, ZUZ_SQL_CHAR>(123, TextSetup<-2, 6>()); }, "", 5, "12300" },
            { "STINYINT -5 scale 1", [] { return RunInt<ZUZ_C_STINYINT, ZUZ_SQL_CHAR>(-5, TextSetup<1, 4>()); }, "", 3, "-.5" },
            { "STINYINT -5 scale 1 keep zero", [] { return RunInt<ZUZ_C_STINYINT, ZUZ_SQL_CHAR>(-5, TextSetup<1, 4, true>()); }, "", 4, "-0.5" },
            { "STINYINT -5 scale 1 into 3", [] { return RunInt<ZUZ_C_STINYINT, ZUZ_SQL_CHAR>(-5, TextSetup<1, 3>()); }, "", 3, "-.5" },
            { "SBIGINT lowest", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_LONGVARCHAR>(INT64_LOWEST, TextSetup<0, 20>()); }, "", 20, "-9223372036854775808" },
            // Nothing is written when the integral digits do not fit.
            { "SLONG 100 into 2 characters", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_CHAR>(100, TextSetup<0, 2>()); }, DIGITS, 2, "\xAB\xAB" },
            { "USHORT 12345 scale 3 into 5", [] { return RunInt<ZUZ_C_USHORT, ZUZ_SQL_CHAR>(12345, TextSetup<3, 5>()); }, CUT, 5, nullptr },
            { "USHORT 12345 scale 3 into 3", [] { return RunInt<ZUZ_C_USHORT, ZUZ_SQL_CHAR>(12345, TextSetup<3, 3>()); }, CUT, 3, nullptr },
            { "USHORT 65535 UTF-16", [] { return RunInt<ZUZ_C_USHORT, ZUZ_SQL_WCHAR>(65535, TextSetup<0, 12, false, false, ENC_UTF16_LE>()); }, "", 10, "65535" },
            { "SLONG -42 UTF-32 big endian", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_WVARCHAR>(-42, TextSetup<0, 48, false, false, ENC_UTF32_BE>()); }, "", 12, "-42" },
        };
        RunTable(cases);
    }

    template <int SCALE, int LEADING>
    struct IntInterval : NoSetup
    {
        template <typename Functor>
        void operator()(Functor& io_functor) const
        {
            if constexpr (0 != SCALE)
            {
                io_functor.m_scale = SCALE;
            }
            io_functor.m_leadingPrecision = LEADING;
        }
    };


    TEST_F(CToSqlIntegerFunctorTest, IntervalsCheckTheLeadingField)
    {
        const Case cases[] = {
            { "SSHORT 155 scale 1 to MINUTE(3)", [] { return RunInt<ZUZ_C_SSHORT, ZUZ_SQL_INTERVAL_MINUTE>(155, IntInterval<1, 3>()); }, "FractionalTrunc/1", 8, "15" },
            { "SLONG -7 to DAY(2)", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_INTERVAL_DAY>(-7, IntInterval<0, 2>()); }, "", 8, "-7" },
            { "SLONG 100 to YEAR(2)", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_INTERVAL_YEAR>(100, IntInterval<0, 2>()); }, FIELD_HIGH, 8, "0" },
            { "SLONG -100 to MONTH(2)", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_INTERVAL_MONTH>(-100, IntInterval<0, 2>()); }, FIELD_HIGH, 8, "-0" },
            { "UBIGINT 10^10 to HOUR(9)", [] { return RunInt<ZUZ_C_UBIGINT, ZUZ_SQL_INTERVAL_HOUR>(10000000000ULL, IntInterval<0, 9>()); }, FIELD_HIGH, 8, "0" },
            // The second interval never applies the application's scale.
            { "SSHORT 155 to SECOND(3)", [] { return RunInt<ZUZ_C_SSHORT, ZUZ_SQL_INTERVAL_SECOND>(155, IntInterval<0, 3>()); }, "", 12, "155.0" },
            { "SSHORT 155 to SECOND(2)", [] { return RunInt<ZUZ_C_SSHORT, ZUZ_SQL_INTERVAL_SECOND>(155, IntInterval<0, 2>()); }, FIELD_HIGH, 12, "0.0" },
            { "SLONG -5 to SECOND(2)", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_INTERVAL_SECOND>(-5, IntInterval<0, 2>()); }, "", 12, "-5.0" },
            { "SLONG -100 to SECOND(2)", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_INTERVAL_SECOND>(-100, IntInterval<0, 2>()); }, FIELD_LOW, 12, "0.0" },
            { "SLONG 0 to SECOND(0)", [] { return RunInt<ZUZ_C_SLONG, ZUZ_SQL_INTERVAL_SECOND>(0, IntInterval<0, 0>()); }, FIELD_HIGH, 12, "0.0" },
            { "SBIGINT 10^9 to SECOND(10)", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_INTERVAL_SECOND>(1000000000LL, IntInterval<0, 10>()); }, FIELD_HIGH, 12, "0.0" },
            { "SBIGINT lowest to SECOND(9)", [] { return RunInt<ZUZ_C_SBIGINT, ZUZ_SQL_INTERVAL_SECOND>(INT64_LOWEST, IntInterval<0, 9>()); }, FIELD_LOW, 12, "0.0" },
        };
        RunTable(cases);
    }

    TEST_F(CToSqlIntegerFunctorTest, SecondIntervalClearsAnEarlierFraction)
    {
        CIntegerToSqlFunctor<ZUZ_C_SLONG, ZUZ_SQL_INTERVAL_SECOND> functor;
        functor.m_leadingPrecision = 2;
        ZUZSecondInterval target;
        target.m_fraction = 250;
        const vireo_int32 value = 12;
        CharToCTest::SpellingListener listener;
        vireo_int32 length = INCOMING_LENGTH;
        functor.Convert(&value, 4, &target, length, listener);
        EXPECT_EQ(12u, target.m_second);
        EXPECT_EQ(0u, target.m_fraction);
    }
}
