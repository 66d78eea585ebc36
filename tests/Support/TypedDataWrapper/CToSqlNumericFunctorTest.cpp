// Parameters bound as SQL_NUMERIC_STRUCT: the value is built from the sign
// byte, the magnitude and the application's scale (the structure's own
// precision and scale bytes are ignored), then written as text, moved to a
// column's scale, or read as a bit, an integer, a float or an interval field.

#include <cstring>

#include <gtest/gtest.h>

#include "CToSqlNumericTestSupport.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CNumericToSqlFunctor.h"

namespace
{
    using namespace Vireo::Support;
    using namespace CToSqlNumericTest;

    // Adds nothing to PlatformTest; it gives these tests a suite name of their own.
    class CToSqlNumericFunctorTest : public PlatformTest
    {
    };

    const vireo_uint8 POSITIVE = 1;
    // Zero is the value the tests use for a negative sign, but other bytes count as negative as
    // well: the "sign byte 2" case turns 7 into "-7".
    const vireo_uint8 NEGATIVE = 0;

    // The structure's precision and scale bytes hold values that would
    // change every result if they were read.
    SQL_NUMERIC_STRUCT MakeNumeric(vireo_uint64 in_magnitude, vireo_uint8 in_sign)
    {
        SQL_NUMERIC_STRUCT value;
        // Clears the upper eight magnitude bytes, which the loop does not reach, so a value here
        // is limited to 64 bits.
        std::memset(&value, 0, sizeof(value));
        value.precision = 38;
        // If this scale were used, 12345 would become 0.12345 in each case, whatever scale the
        // functor was given.
        value.scale = 5;
        value.sign = in_sign;
        for (int i = 0; i < 8; ++i)
        {
            // Lowest byte first, as the structure requires: 300 is 0x012C, so val[0] is 0x2C and
            // val[1] is 0x01.
            value.val[i] = static_cast<SQLCHAR>(in_magnitude >> (8 * i));
        }
        return value;
    }

    // Builds the functor for one SQL type, lets the setup fill in its fields and runs it on a
    // freshly made structure. The setup is a type, so a table row can state its scale, sizes and
    // flags as template arguments inside a lambda that captures nothing.
    template <ZUZType S, typename Setup = NoSetup>
    Outcome RunNum(vireo_uint64 in_magnitude, vireo_uint8 in_sign, Setup in_setup = Setup())
    {
        CNumericToSqlFunctor<S> functor;
        // Has to come before Run, which converts with the scale and limits the functor holds at
        // that moment.
        in_setup(functor);
        const SQL_NUMERIC_STRUCT value = MakeNumeric(in_magnitude, in_sign);
        // 19 is the size of the structure: three single bytes and sixteen of magnitude. The two
        // text flags come from the setup type's constants and not from the functor's fields.
        return Run<S>(functor, &value, 19, Setup::KEEP_ZERO, Setup::TRUNCATE_ZERO);
    }

    // Sets the application's scale and nothing else. The flag constants that RunNum reads are
    // inherited from NoSetup, and the call operator is a template so that it fits each functor
    // type with an m_scale.
    template <int SCALE>
    struct NumScale : NoSetup
    {
        template <typename Functor>
        void operator()(Functor& io_functor) const
        {
            io_functor.m_scale = SCALE;
        }
    };

    // A parameter's text is sent whole or not at all: a text that does not
    // fit is cut by the shared routine and refused, or refused outright when
    // its integral digits do not fit.
    TEST_F(CToSqlNumericFunctorTest, TextIsWrittenWholeOrRefused)
    {
        // The second number of TextSetup is the room in bytes, so in UTF-32 "-.5" fills 12 bytes
        // exactly while "1.25" needs 16 and is cut. Both flags are off unless a row sets them,
        // which is why zero at scale 2 is ".00" here and "0" with truncation. That row also
        // carries a negative sign, and zero still gets no minus. A row that succeeds expects the
        // length of its text; a refused one expects the full room.
        const Case cases[] = {
            { "123.45 into 10", [] { return RunNum<ZUZ_SQL_CHAR>(12345, POSITIVE, TextSetup<2, 10>()); }, "", 6, "123.45" },
            { "123.45 into 6", [] { return RunNum<ZUZ_SQL_CHAR>(12345, POSITIVE, TextSetup<2, 6>()); }, "", 6, "123.45" },
            { "123.45 into 5", [] { return RunNum<ZUZ_SQL_VARCHAR>(12345, POSITIVE, TextSetup<2, 5>()); }, CUT, 5, nullptr },
            { "123.45 into 4", [] { return RunNum<ZUZ_SQL_CHAR>(12345, POSITIVE, TextSetup<2, 4>()); }, CUT, 4, nullptr },
            { "123.45 into 3", [] { return RunNum<ZUZ_SQL_CHAR>(12345, POSITIVE, TextSetup<2, 3>()); }, CUT, 3, nullptr },
            { "123.45 into 2", [] { return RunNum<ZUZ_SQL_CHAR>(12345, POSITIVE, TextSetup<2, 2>()); }, DIGITS, 2, "\xAB\xAB" },
            { "-0.5 keep zero", [] { return RunNum<ZUZ_SQL_CHAR>(5, NEGATIVE, TextSetup<1, 10, true>()); }, "", 4, "-0.5" },
            { "-0.5", [] { return RunNum<ZUZ_SQL_CHAR>(5, NEGATIVE, TextSetup<1, 10>()); }, "", 3, "-.5" },
            // The shared routine alone would give "0" here.
            { "-0.5 into 3", [] { return RunNum<ZUZ_SQL_CHAR>(5, NEGATIVE, TextSetup<1, 3>()); }, "", 3, "-.5" },
            { "0.5 into 2", [] { return RunNum<ZUZ_SQL_CHAR>(5, POSITIVE, TextSetup<1, 2>()); }, "", 2, ".5" },
            { "-0.5 keep zero into 3", [] { return RunNum<ZUZ_SQL_CHAR>(5, NEGATIVE, TextSetup<1, 3, true>()); }, CUT, 3, nullptr },
            { "zero scale 2", [] { return RunNum<ZUZ_SQL_CHAR>(0, NEGATIVE, TextSetup<2, 10>()); }, "", 3, ".00" },
            { "zero scale 2 keep zero", [] { return RunNum<ZUZ_SQL_CHAR>(0, POSITIVE, TextSetup<2, 10, true>()); }, "", 4, "0.00" },
            { "zero scale 2 truncate zero", [] { return RunNum<ZUZ_SQL_CHAR>(0, POSITIVE, TextSetup<2, 10, false, true>()); }, "", 1, "0" },
            { "zero scale 2 into 1", [] { return RunNum<ZUZ_SQL_CHAR>(0, POSITIVE, TextSetup<2, 1>()); }, CUT, 1, nullptr },
            { "zero scale 2 into 2 keep zero", [] { return RunNum<ZUZ_SQL_CHAR>(0, POSITIVE, TextSetup<2, 2, true>()); }, CUT, 2, nullptr },
            { "12 scale -2", [] { return RunNum<ZUZ_SQL_LONGVARCHAR>(12, POSITIVE, TextSetup<-2, 10>()); }, "", 4, "1200" },
            // Every sign byte but 1 is negative.
            { "sign byte 2", [] { return RunNum<ZUZ_SQL_CHAR>(7, 2, TextSetup<0, 10>()); }, "", 2, "-7" },
            { "largest magnitude", [] { return RunNum<ZUZ_SQL_CHAR>(~0ULL, POSITIVE, TextSetup<0, 136>()); }, "", 20, "18446744073709551615" },
            { "1.5 UTF-16 into 20 bytes", [] { return RunNum<ZUZ_SQL_WCHAR>(15, POSITIVE, TextSetup<1, 20, false, false, ENC_UTF16_LE>()); }, "", 6, "1.5" },
            { "-0.5 UTF-32BE into 12 bytes", [] { return RunNum<ZUZ_SQL_WCHAR>(5, NEGATIVE, TextSetup<1, 12, false, false, ENC_UTF32_BE>()); }, "", 12, "-.5" },
            { "1.25 UTF-32 into 12 bytes", [] { return RunNum<ZUZ_SQL_WVARCHAR>(125, POSITIVE, TextSetup<2, 12, false, false, ENC_UTF32_LE>()); }, CUT, 12, nullptr },
        };
        RunTable(cases);
    }

    // For exact targets, which need two scales: the application's, which places the point in the
    // magnitude, and the column's, which limits the fraction. NumExact<3, 10, 2> with 1234 reads
    // as 1.234 going into NUMERIC(10,2).
    template <int C_SCALE, int SQL_PRECISION, int SQL_SCALE>
    struct NumExact : NoSetup
    {
        template <typename Functor>
        void operator()(Functor& io_functor) const
        {
            io_functor.m_cScale = C_SCALE;
            io_functor.m_sqlPrecision = SQL_PRECISION;
            io_functor.m_sqlScale = SQL_SCALE;
        }
    };

    // Both exact types hold the value to the column's whole digits
    // (precision less scale) and refuse fraction digits they would drop.
    TEST_F(CToSqlNumericFunctorTest, ExactTargetsTakeTheWholeValueOrFail)
    {
        // Going from scale 3 to 2 drops one digit: the 4 of 1.234 is a loss, the 0 of 1.230 is
        // not. Going from scale 1 to 3 pads, so 1.5 becomes "1.500". -1234.56 into DECIMAL(4,1)
        // breaks both limits and must report LOW, so the whole digits take precedence over the
        // fraction. The expected length is 68 throughout, whatever the precision.
        const Case cases[] = {
            { "1.234 to NUMERIC(10,2)", [] { return RunNum<ZUZ_SQL_NUMERIC>(1234, POSITIVE, NumExact<3, 10, 2>()); }, CUT, 68, nullptr },
            { "-1.234 to NUMERIC(10,2)", [] { return RunNum<ZUZ_SQL_NUMERIC>(1234, NEGATIVE, NumExact<3, 10, 2>()); }, CUT, 68, nullptr },
            { "1.230 to NUMERIC(10,2)", [] { return RunNum<ZUZ_SQL_NUMERIC>(1230, POSITIVE, NumExact<3, 10, 2>()); }, "", 68, "1.23" },
            { "1.5 to DECIMAL(10,3)", [] { return RunNum<ZUZ_SQL_DECIMAL>(15, POSITIVE, NumExact<1, 10, 3>()); }, "", 68, "1.500" },
            { "12345 to NUMERIC(4)", [] { return RunNum<ZUZ_SQL_NUMERIC>(12345, POSITIVE, NumExact<0, 4, 0>()); }, HIGH, 68, nullptr },
            { "-12345 to NUMERIC(4)", [] { return RunNum<ZUZ_SQL_NUMERIC>(12345, NEGATIVE, NumExact<0, 4, 0>()); }, LOW, 68, nullptr },
            { "1234 to NUMERIC(4)", [] { return RunNum<ZUZ_SQL_NUMERIC>(1234, POSITIVE, NumExact<0, 4, 0>()); }, "", 68, "1234" },
            { "12345 to DECIMAL(4)", [] { return RunNum<ZUZ_SQL_DECIMAL>(12345, POSITIVE, NumExact<0, 4, 0>()); }, HIGH, 68, nullptr },
            // DECIMAL(4,1) has three whole digits.
            { "123.45 to DECIMAL(4,1)", [] { return RunNum<ZUZ_SQL_DECIMAL>(12345, POSITIVE, NumExact<2, 4, 1>()); }, CUT, 68, nullptr },
            { "1234.5 to DECIMAL(4,1)", [] { return RunNum<ZUZ_SQL_DECIMAL>(12345, POSITIVE, NumExact<1, 4, 1>()); }, HIGH, 68, nullptr },
            { "-1234.56 to DECIMAL(4,1)", [] { return RunNum<ZUZ_SQL_DECIMAL>(123456, NEGATIVE, NumExact<2, 4, 1>()); }, LOW, 68, nullptr },
        };
        RunTable(cases);
    }

    // An integer keeps the whole part, which decides the range; a fraction
    // it would drop is "StrRightTruncErr", and so is any BIT between 0 and 2
    // but 1. The approximate types keep their own rules.
    TEST_F(CToSqlNumericFunctorTest, IntegersTakeTheWholeValueOrFail)
    {
        // The whole part is judged first. -32768.9 has the whole part -32768, which fits, so it is
        // a cut; 32768.5 has 32768, which does not, so it is HIGH. -0.5 into an unsigned type has
        // the whole part 0 and is a cut as well, whereas BIT reports LOW for -0.1. 2^63 fits
        // SBIGINT just with a minus sign. -1.5 and 0.25 have exact binary forms, so the
        // floating-point rows can be compared as text.
        const Case cases[] = {
            { "0.5 to BIT", [] { return RunNum<ZUZ_SQL_BIT>(5, POSITIVE, NumScale<1>()); }, CUT, 1, "untouched" },
            { "1.5 to BIT", [] { return RunNum<ZUZ_SQL_BIT>(15, POSITIVE, NumScale<1>()); }, CUT, 1, "untouched" },
            { "1.0 to BIT", [] { return RunNum<ZUZ_SQL_BIT>(10, POSITIVE, NumScale<1>()); }, "", 1, "1" },
            { "1 to BIT", [] { return RunNum<ZUZ_SQL_BIT>(1, POSITIVE); }, "", 1, "1" },
            { "2 to BIT", [] { return RunNum<ZUZ_SQL_BIT>(2, POSITIVE); }, HIGH, 1, "untouched" },
            { "-0.1 to BIT", [] { return RunNum<ZUZ_SQL_BIT>(1, NEGATIVE, NumScale<1>()); }, LOW, 1, "untouched" },
            { "2.9 to UTINYINT", [] { return RunNum<ZUZ_SQL_UTINYINT>(29, POSITIVE, NumScale<1>()); }, CUT, 1, nullptr },
            { "2.0 to UTINYINT", [] { return RunNum<ZUZ_SQL_UTINYINT>(20, POSITIVE, NumScale<1>()); }, "", 1, "2" },
            { "-0.5 to UTINYINT", [] { return RunNum<ZUZ_SQL_UTINYINT>(5, NEGATIVE, NumScale<1>()); }, CUT, 1, nullptr },
            { "-1 to UTINYINT", [] { return RunNum<ZUZ_SQL_UTINYINT>(1, NEGATIVE); }, LOW, 1, nullptr },
            { "300 to UTINYINT", [] { return RunNum<ZUZ_SQL_UTINYINT>(300, POSITIVE); }, HIGH, 1, nullptr },
            { "-0.5 to UBIGINT", [] { return RunNum<ZUZ_SQL_UBIGINT>(5, NEGATIVE, NumScale<1>()); }, CUT, 8, nullptr },
            { "-2^63 to SBIGINT", [] { return RunNum<ZUZ_SQL_SBIGINT>(9223372036854775808ULL, NEGATIVE); }, "", 8, "-9223372036854775808" },
            { "2^63 to SBIGINT", [] { return RunNum<ZUZ_SQL_SBIGINT>(9223372036854775808ULL, POSITIVE); }, HIGH, 8, nullptr },
            { "2^64-1 to UBIGINT", [] { return RunNum<ZUZ_SQL_UBIGINT>(~0ULL, POSITIVE); }, "", 8, "18446744073709551615" },
            { "-32768.9 to SSMALLINT", [] { return RunNum<ZUZ_SQL_SSMALLINT>(327689, NEGATIVE, NumScale<1>()); }, CUT, 2, nullptr },
            { "32767.9 to SSMALLINT", [] { return RunNum<ZUZ_SQL_SSMALLINT>(327679, POSITIVE, NumScale<1>()); }, CUT, 2, nullptr },
            { "32768.5 to SSMALLINT", [] { return RunNum<ZUZ_SQL_SSMALLINT>(327685, POSITIVE, NumScale<1>()); }, HIGH, 2, nullptr },
            { "-1.5 to DOUBLE", [] { return RunNum<ZUZ_SQL_DOUBLE>(15, NEGATIVE, NumScale<1>()); }, "", 8, "-1.5" },
            { "0.25 to REAL", [] { return RunNum<ZUZ_SQL_REAL>(25, POSITIVE, NumScale<2>()); }, "", 4, "0.25" },
        };
        RunTable(cases);
    }

    // FRACTION is left at 0 for intervals without a fractional part; it then means "do not set"
    // and not a precision of zero.
    template <int SCALE, int LEADING, int FRACTION = 0>
    struct NumInterval : NoSetup
    {
        template <typename Functor>
        void operator()(Functor& io_functor) const
        {
            io_functor.m_scale = SCALE;
            io_functor.m_leadingPrecision = LEADING;
            // With if constexpr the assignment is not compiled when FRACTION is 0, so the functor
            // need not have an m_fractionPrecision. A plain if would demand the member for each
            // interval type.
            if constexpr (0 != FRACTION)
            {
                io_functor.m_fractionPrecision = FRACTION;
            }
        }
    };


    TEST_F(CToSqlNumericFunctorTest, IntervalsCountDigitsAgainstTheLeadingPrecision)
    {
        // For DAY the digits of the whole magnitude are counted: 1.5 has two and passes, losing
        // its fraction with a warning, while 12.5 has three and overflows DAY(2) although 12 would
        // fit. SECOND keeps a fraction of its own, so 12.5 passes with a leading precision of 2
        // and 123 does not. A seventh fraction digit is cut to six, and unlike in the integer
        // cases the shortened value is still expected in the target. 10^9 has ten digits, one too
        // many for HOUR(9).
        const Case cases[] = {
            { "1.5 to DAY(2)", [] { return RunNum<ZUZ_SQL_INTERVAL_DAY>(15, POSITIVE, NumInterval<1, 2>()); }, "FractionalTrunc/1", 8, "1" },
            // The fraction digit counts against the leading precision.
            { "12.5 to DAY(2)", [] { return RunNum<ZUZ_SQL_INTERVAL_DAY>(125, POSITIVE, NumInterval<1, 2>()); }, FIELD_HIGH, 8, nullptr },
            { "-7 to YEAR(2)", [] { return RunNum<ZUZ_SQL_INTERVAL_YEAR>(7, NEGATIVE, NumInterval<0, 2>()); }, "", 8, "-7" },
            { "10^9 to HOUR(9)", [] { return RunNum<ZUZ_SQL_INTERVAL_HOUR>(1000000000, POSITIVE, NumInterval<0, 9>()); }, FIELD_HIGH, 8, nullptr },
            { "12.5 to SECOND(2,6)", [] { return RunNum<ZUZ_SQL_INTERVAL_SECOND>(125, POSITIVE, NumInterval<1, 2, 6>()); }, "", 12, "12.500000" },
            { "-12.5 to SECOND(2,6)", [] { return RunNum<ZUZ_SQL_INTERVAL_SECOND>(125, NEGATIVE, NumInterval<1, 2, 6>()); }, "", 12, "-12.500000" },
            { "12.1234567 to SECOND(2,6)", [] { return RunNum<ZUZ_SQL_INTERVAL_SECOND>(121234567, POSITIVE, NumInterval<7, 2, 6>()); }, "FractionalTrunc/1", 12, "12.123456" },
            { "123 to SECOND(2,6)", [] { return RunNum<ZUZ_SQL_INTERVAL_SECOND>(123, POSITIVE, NumInterval<0, 2, 6>()); }, FIELD_HIGH, 12, nullptr },
            { "45 to SECOND(2,6)", [] { return RunNum<ZUZ_SQL_INTERVAL_SECOND>(45, POSITIVE, NumInterval<0, 2, 6>()); }, "", 12, "45.0" },
        };
        RunTable(cases);
    }
}
