// REAL, FLOAT and DOUBLE into C BIT, the C integers, NUMERIC, the floating
// types and the single-field intervals, through the factory. Range bounds
// are probed with the neighbouring floating values on both sides.

#include <sql.h>
#include <sqlext.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "SqlToCThroughFactory.h"

namespace ApproxNumCases
{
using namespace SqlToCThroughFactoryTest;

namespace
{
    // Approx narrows this to a float NaN for SQL_REAL rows. Negating it gives the NaN with the
    // opposite sign, which the NUMERIC table uses to separate the two refusals.
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double INF = std::numeric_limits<double>::infinity();

    // Gives the object representation of the value in the byte order of the build, so the result
    // can be compared with what a conversion stored. The size is passed explicitly, which keeps
    // zero bytes: Bytes(vireo_int32(2147483520)) is four bytes long, one of them zero. The
    // argument type decides the length, so the tables cast each literal to the exact C type of the
    // target.
    template <typename T>
    std::string Bytes(T in_value)
    {
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
    }

    // The ODBC structure as the application reads it.
    SQL_INTERVAL_STRUCT Interval(SQLINTERVAL in_type, vireo_int16 in_sign, vireo_uint32 in_field,
                                 vireo_uint32 in_fraction)
    {
        SQL_INTERVAL_STRUCT interval;
        // The whole structure is later compared byte by byte. Without the clearing, the padding
        // after the sign and the union members the type doesn't use would hold indeterminate
        // bytes, and equal intervals could compare as different.
        std::memset(&interval, 0, sizeof(interval));
        interval.interval_type = in_type;
        interval.interval_sign = in_sign;
        // One member of the union is filled, picked by the interval type. in_fraction has an
        // effect for seconds only; the other cases ignore it.
        switch (in_type)
        {
            case SQL_IS_YEAR:
                interval.intval.year_month.year = in_field;
                break;
            case SQL_IS_MONTH:
                interval.intval.year_month.month = in_field;
                break;
            case SQL_IS_DAY:
                interval.intval.day_second.day = in_field;
                break;
            case SQL_IS_HOUR:
                interval.intval.day_second.hour = in_field;
                break;
            case SQL_IS_MINUTE:
                interval.intval.day_second.minute = in_field;
                break;
            // SQL_IS_SECOND arrives here, and so would a compound type such as day to second,
            // which would then get only its seconds and fraction filled in.
            default:
                interval.intval.day_second.second = in_field;
                interval.intval.day_second.fraction = in_fraction;
                break;
        }
        return interval;
    }

    // Adds to the factory fixture a way to build the source values and a sweep over the integer
    // bounds. The sweep computes its expected outcome from each probe, while the table tests below
    // spell out their outcomes row by row.
    class ApproxNumToCTest : public SqlToCThroughFactory
    {
    protected:
        // Lets one table of doubles serve all three SQL types. A REAL row is narrowed first, so
        // its source is the nearest single: 0.1 becomes 0.1f, and the expected C DOUBLE is
        // therefore double(0.1f), not 0.1.
        AutoPtr<SqlData> Approx(vireo_int16 in_sqlType, double in_value)
        {
            return (SQL_REAL == in_sqlType) ? ValueOf(SQL_REAL, static_cast<float>(in_value))
                                            : ValueOf(in_sqlType, in_value);
        }

        // Every source value near each bound of the C integer type I, and
        // the common probes, with the outcome the exact bounds give.
        template <typename F, typename I>
        void ExpectIntegerBounds(vireo_int16 in_sqlType, vireo_int16 in_cType)
        {
            // The first power of two past the largest I, 128 for vireo_int8 and 256 for
            // vireo_uint8. F holds it exactly, which isn't so for the largest value itself:
            // 9223372036854775807 as a double rounds up to 2^63, and a comparison with that would
            // let 2^63 through.
            const F above = std::is_signed<I>::value
                                ? std::ldexp(F(1), int(sizeof(I) * 8 - 1))
                                : std::ldexp(F(1), int(sizeof(I) * 8));
            // Two's complement puts the smallest signed value at exactly minus that power, -128
            // for vireo_int8. It belongs to the range, whereas above doesn't.
            const F lowest = std::is_signed<I>::value ? -above : F(0);
            // Serves only as a direction for nextafter, to step away from zero on either side.
            const F big = std::numeric_limits<F>::max();
            // Some probes coincide when F has too few digits for I. With double and vireo_int64,
            // above - 0.5 rounds back to 2^63, and 999999999 as a float is 1000000000. That does
            // no harm, because the expected outcome is worked out from the value that v really
            // holds, not from the expression that produced it.
            std::vector<F> probes = {above, std::nextafter(above, F(0)), std::nextafter(above, big),
                                     above - F(0.5), above - F(1),
                                     lowest, std::nextafter(lowest, -big), std::nextafter(lowest, big),
                                     lowest - F(0.5),
                                     F(0), -F(0), F(0.5), F(-0.5), F(1), F(2), F(-1),
                                     F(999999999), F(127.5), F(-128.5), F(-0.25),
                                     std::nextafter(F(1), F(0)), std::nextafter(F(0), F(-1)),
                                     std::numeric_limits<F>::infinity(),
                                     -std::numeric_limits<F>::infinity()};
            if (std::is_signed<I>::value)
            {
                probes.push_back(std::nextafter(lowest + F(1), F(0)));
                probes.push_back(std::nextafter(-above / F(2), -big));
            }
            for (F v : probes)
            {
                SCOPED_TRACE(testing::Message() << "value " << static_cast<double>(v) << " into "
                                                << in_cType << " from " << in_sqlType);
                AutoPtr<SqlData> value = ValueOf(in_sqlType, v);
                const Delivery delivery = Convert(*value, CType(in_cType));
                // Checked ahead of the range outcome because it holds for each probe: the reported
                // length is the size of the C type even when the value is refused and nothing is
                // written.
                EXPECT_EQ(static_cast<SQLLEN>(sizeof(I)), delivery.m_length);
                // v against the integer bounds, through its whole part: a
                // whole part is an integer, so it can be compared with the
                // powers of two around the bounds.
                const F whole = std::trunc(v);
                // An infinity equals its own whole part, so it counts as having no fraction.
                const bool hasFraction = (whole != v);
                // A fraction on top of the largest integer is already too large and isn't cut back
                // into range. For vireo_int8, 127.5 has the whole part 127, which equals above -
                // 1, and a fraction, so it is refused, while 127 itself passes. Where above - F(1)
                // rounds to above, the first comparison already decides.
                const bool isAbove = std::isinf(v) ? (0 < v)
                                                   : ((above <= whole) ||
                                                      ((above - F(1) == whole) && hasFraction));
                // The mirror case: -128.5 into vireo_int8 has the whole part -128 and a fraction,
                // so it is below. The sign test matters for unsigned targets, where lowest is 0:
                // both -0.25 and 0.5 have a whole part equal to 0, and only the negative one is
                // out of range.
                const bool isBelow = std::isinf(v) ? (v < 0)
                                                   : ((whole < lowest) ||
                                                      ((lowest == whole) && hasFraction && (v < 0)));
                if (isAbove)
                {
                    EXPECT_EQ(OUT_OF_RANGE_ABOVE, delivery.m_posted);
                    EXPECT_TRUE(delivery.WroteNothing());
                    continue;
                }
                if (isBelow)
                {
                    EXPECT_EQ(OUT_OF_RANGE_BELOW, delivery.m_posted);
                    EXPECT_TRUE(delivery.WroteNothing());
                    continue;
                }
                // Cutting goes toward zero, so the name of the remark follows the direction in
                // which the value moved: -0.5 rises to 0 and gives FRACTION_UP, 1.5 falls to 1 and
                // gives FRACTION_DOWN. A whole value, -0.0 included, is stored without remark.
                EXPECT_EQ((whole == v) ? "" : ((v < 0) ? FRACTION_UP : FRACTION_DOWN),
                          delivery.m_posted);
                I stored;
                std::memcpy(&stored, delivery.m_bytes.data(), sizeof(stored));
                // For -0.5 the whole part is -0.0, which still compares equal to the stored
                // integer 0.
                EXPECT_EQ(static_cast<double>(whole), static_cast<double>(stored));
                EXPECT_TRUE(delivery.Wrote(Bytes(stored)));
            }
            // A NaN is never cast.
            AutoPtr<SqlData> nan = ValueOf(in_sqlType, std::numeric_limits<F>::quiet_NaN());
            // NaN can't be one of the probes. Each ordered comparison with it is false, so the
            // loop would take it for an in-range value with a fraction. The conversion must post
            // the refusal that names no side.
            const Delivery delivery = Convert(*nan, CType(in_cType));
            EXPECT_EQ(OUT_OF_RANGE, delivery.m_posted);
            EXPECT_TRUE(delivery.WroteNothing());
        }

        // F has to be the type in which the SQL type is held, since the probes go to ValueOf
        // without passing through Approx. It also sets the distance to the neighbours: the value
        // just under 2^31 is 2147483520 as a float, but has a fraction as a double.
        template <typename F>
        void ExpectEveryIntegerTarget(vireo_int16 in_sqlType)
        {
            // The C types that name no sign, SQL_C_TINYINT, SQL_C_SHORT and SQL_C_LONG, are
            // expected to have the same bounds as their explicitly signed partners.
            ExpectIntegerBounds<F, vireo_int8>(in_sqlType, SQL_C_STINYINT);
            ExpectIntegerBounds<F, vireo_int8>(in_sqlType, SQL_C_TINYINT);
            ExpectIntegerBounds<F, vireo_uint8>(in_sqlType, SQL_C_UTINYINT);
            ExpectIntegerBounds<F, vireo_int16>(in_sqlType, SQL_C_SSHORT);
            ExpectIntegerBounds<F, vireo_int16>(in_sqlType, SQL_C_SHORT);
            ExpectIntegerBounds<F, vireo_uint16>(in_sqlType, SQL_C_USHORT);
            ExpectIntegerBounds<F, vireo_int32>(in_sqlType, SQL_C_SLONG);
            ExpectIntegerBounds<F, vireo_int32>(in_sqlType, SQL_C_LONG);
            ExpectIntegerBounds<F, vireo_uint32>(in_sqlType, SQL_C_ULONG);
            ExpectIntegerBounds<F, vireo_int64>(in_sqlType, SQL_C_SBIGINT);
            ExpectIntegerBounds<F, vireo_uint64>(in_sqlType, SQL_C_UBIGINT);
        }
    };

    TEST_F(ApproxNumToCTest, IntegersCompareTheValueWithTheExactBounds)
    {
        ExpectEveryIntegerTarget<double>(SQL_DOUBLE);
        ExpectEveryIntegerTarget<double>(SQL_FLOAT);
        ExpectEveryIntegerTarget<float>(SQL_REAL);
    }

    // One conversion with its outcome. The value is written as a double also for SQL_REAL rows,
    // and Approx narrows it.
    struct StoredCase
    {
        vireo_int16 m_sqlType;
        double m_value;
        vireo_int16 m_cType;
        const char* m_posted;
        // A std::string because expected bytes may be zero, which a plain C string would end at.
        // Empty means that nothing is to be written.
        std::string m_written;
    };

    // The Part's named values, with the bytes they leave.
    TEST_F(ApproxNumToCTest, NamedValuesAndTheBytesTheyLeave)
    {
        // 9223372036854774784 is 2^63 - 1024, the largest double under the bound. BIT refuses each
        // negative value but -0.0, even one that would cut to 0. C FLOAT differs from the integers
        // in that an out-of-range value still leaves its rounded bytes: the double after FLT_MAX
        // rounds back to FLT_MAX, while 0x1.ffffffp+127 lies halfway to 2^128 and rounds to
        // infinity, and both post OUT_OF_RANGE_ABOVE. An underflow such as 1e-50 becomes 0 without
        // remark.
        const StoredCase cases[] = {
            {SQL_DOUBLE, 9223372036854775808.0, SQL_C_SBIGINT, OUT_OF_RANGE_ABOVE, ""},
            {SQL_DOUBLE, -9223372036854775808.0, SQL_C_SBIGINT, "", Bytes(INT64_MIN)},
            {SQL_DOUBLE, 9223372036854774784.0, SQL_C_SBIGINT, "",
             Bytes(vireo_int64(9223372036854774784LL))},
            {SQL_DOUBLE, 18446744073709551616.0, SQL_C_UBIGINT, OUT_OF_RANGE_ABOVE, ""},
            {SQL_REAL, 2147483648.0, SQL_C_SLONG, OUT_OF_RANGE_ABOVE, ""},
            {SQL_REAL, 2147483520.0, SQL_C_SLONG, "", Bytes(vireo_int32(2147483520))},
            {SQL_REAL, 4294967296.0, SQL_C_ULONG, OUT_OF_RANGE_ABOVE, ""},
            {SQL_DOUBLE, -0.0, SQL_C_UTINYINT, "", Bytes(vireo_uint8(0))},
            {SQL_DOUBLE, -0.5, SQL_C_UTINYINT, OUT_OF_RANGE_BELOW, ""},
            {SQL_DOUBLE, -0.5, SQL_C_STINYINT, FRACTION_UP, Bytes(vireo_int8(0))},
            {SQL_DOUBLE, 127.5, SQL_C_TINYINT, OUT_OF_RANGE_ABOVE, ""},
            {SQL_DOUBLE, -128.5, SQL_C_TINYINT, OUT_OF_RANGE_BELOW, ""},
            {SQL_DOUBLE, -2.75, SQL_C_SSHORT, FRACTION_UP, Bytes(vireo_int16(-2))},
            // BIT: 0 and 1 exactly; between them the integer part, with a warning.
            {SQL_DOUBLE, 1.0, SQL_C_BIT, "", "\x01"},
            {SQL_DOUBLE, 0.0, SQL_C_BIT, "", std::string(1, '\0')},
            {SQL_DOUBLE, -0.0, SQL_C_BIT, "", std::string(1, '\0')},
            {SQL_DOUBLE, 1.5, SQL_C_BIT, FRACTION_DOWN, "\x01"},
            {SQL_DOUBLE, 0.25, SQL_C_BIT, FRACTION_DOWN, std::string(1, '\0')},
            {SQL_DOUBLE, std::nextafter(2.0, 0.0), SQL_C_BIT, FRACTION_DOWN, "\x01"},
            {SQL_DOUBLE, 2.0, SQL_C_BIT, OUT_OF_RANGE_ABOVE, ""},
            {SQL_DOUBLE, -0.1, SQL_C_BIT, OUT_OF_RANGE_BELOW, ""},
            {SQL_DOUBLE, std::nextafter(0.0, -1.0), SQL_C_BIT, OUT_OF_RANGE_BELOW, ""},
            {SQL_DOUBLE, INF, SQL_C_BIT, OUT_OF_RANGE_ABOVE, ""},
            {SQL_DOUBLE, NaN, SQL_C_BIT, OUT_OF_RANGE, ""},
            {SQL_REAL, 1.5, SQL_C_BIT, FRACTION_DOWN, "\x01"},
            {SQL_REAL, NaN, SQL_C_BIT, OUT_OF_RANGE, ""},
            // C FLOAT from a double: rounded, and what it rounds to stays.
            {SQL_DOUBLE, 0.1, SQL_C_FLOAT, "", Bytes(0.1f)},
            {SQL_DOUBLE, double(FLT_MAX), SQL_C_FLOAT, "", Bytes(FLT_MAX)},
            {SQL_DOUBLE, std::nextafter(double(FLT_MAX), INF), SQL_C_FLOAT, OUT_OF_RANGE_ABOVE,
             Bytes(FLT_MAX)},
            {SQL_DOUBLE, 0x1.ffffffp+127, SQL_C_FLOAT, OUT_OF_RANGE_ABOVE,
             Bytes(std::numeric_limits<float>::infinity())},
            {SQL_DOUBLE, 1e39, SQL_C_FLOAT, OUT_OF_RANGE_ABOVE,
             Bytes(std::numeric_limits<float>::infinity())},
            {SQL_FLOAT, -1e39, SQL_C_FLOAT, OUT_OF_RANGE_BELOW,
             Bytes(-std::numeric_limits<float>::infinity())},
            {SQL_DOUBLE, INF, SQL_C_FLOAT, OUT_OF_RANGE_ABOVE,
             Bytes(std::numeric_limits<float>::infinity())},
            {SQL_DOUBLE, 1e-50, SQL_C_FLOAT, "", Bytes(0.0f)},
            // C DOUBLE from a single: exact.
            {SQL_REAL, 0.1, SQL_C_DOUBLE, "", Bytes(double(0.1f))},
            {SQL_REAL, -INF, SQL_C_DOUBLE, "", Bytes(-INF)},
        };
        for (const StoredCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.m_value << " from " << c.m_sqlType << " into "
                                            << c.m_cType);
            AutoPtr<SqlData> value = Approx(c.m_sqlType, c.m_value);
            const Delivery delivery = Convert(*value, CType(c.m_cType));
            EXPECT_EQ(c.m_posted, delivery.m_posted);
            EXPECT_TRUE(delivery.Wrote(c.m_written));
        }
    }

    // Kept out of the table because a NaN has many bit patterns, so no fixed bytes can be
    // expected. Where the integer targets and BIT refuse a NaN, C FLOAT takes it.
    TEST_F(ApproxNumToCTest, ANaNReachesTheCFloatAsANaNWithoutRemark)
    {
        AutoPtr<SqlData> value = ValueOf(SQL_DOUBLE, NaN);
        const Delivery delivery = Convert(*value, CType(SQL_C_FLOAT));
        EXPECT_EQ("", delivery.m_posted);
        EXPECT_EQ(4, delivery.m_length);
        float stored;
        std::memcpy(&stored, delivery.m_bytes.data(), sizeof(stored));
        EXPECT_TRUE(std::isnan(stored));
        // The byte after the four of the float must still hold the fill value, which shows that
        // the conversion didn't write past its target.
        EXPECT_EQ(CANARY, delivery.m_bytes[4]);
    }

    // A value with the precision and scale asked of the target, and the structure expected from
    // them.
    struct NumericCase
    {
        vireo_int16 m_sqlType;
        double m_value;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
        const char* m_posted;
        const char* m_struct; // precision, scale, sign and the 16 value bytes; "": nothing
    };

    TEST_F(ApproxNumToCTest, NumericCutsToTheScaleAndChecksThePrecision)
    {
        // The value is cut to the scale first and the digits left are counted against the
        // precision: 12.345 at scale 2 becomes 1234, hex 04D2, stored low byte first as D2 04. Its
        // four digits fit precision 5 but not 3. The sign byte is 1 for positive and 0 for
        // negative; -0.0001 keeps the negative sign over a zero magnitude, whereas -0.0 counts as
        // positive. A NaN is refused on the side its sign bit gives, unlike with the integer
        // targets.
        const NumericCase cases[] = {
            {SQL_DOUBLE, 12.345, 5, 2, FRACTION_DOWN,
             "05 02 01 D2 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
            {SQL_DOUBLE, 12.345, 3, 2, OUT_OF_RANGE_ABOVE, ""},
            {SQL_DOUBLE, -12.345, 5, 2, FRACTION_UP,
             "05 02 00 D2 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
            {SQL_DOUBLE, -12.345, 3, 2, OUT_OF_RANGE_BELOW, ""},
            {SQL_DOUBLE, -0.0001, 5, 2, FRACTION_UP,
             "05 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
            {SQL_DOUBLE, -0.0, 5, 2, "", "05 02 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
            // 0.1 is 0.10000000000000001 at 17 digits.
            {SQL_DOUBLE, 0.1, 5, 2, FRACTION_DOWN,
             "05 02 01 0A 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
            {SQL_REAL, 0.1, 5, 2, FRACTION_DOWN,
             "05 02 01 0A 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
            {SQL_DOUBLE, 123.0, 3, 0, "", "03 00 01 7B 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
            {SQL_DOUBLE, 123.0, 2, 0, OUT_OF_RANGE_ABOVE, ""},
            {SQL_DOUBLE, 1e20, 38, 0, "", "26 00 01 00 00 10 63 2D 5E C7 6B 05 00 00 00 00 00 00 00"},
            {SQL_DOUBLE, 1e40, 38, 0, OUT_OF_RANGE_ABOVE, ""},
            {SQL_DOUBLE, NaN, 38, 0, OUT_OF_RANGE_ABOVE, ""},
            {SQL_DOUBLE, -NaN, 38, 0, OUT_OF_RANGE_BELOW, ""},
            {SQL_DOUBLE, INF, 38, 0, OUT_OF_RANGE_ABOVE, ""},
            {SQL_DOUBLE, -INF, 38, 0, OUT_OF_RANGE_BELOW, ""},
            {SQL_REAL, INF, 38, 0, OUT_OF_RANGE_ABOVE, ""},
        };
        for (const NumericCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.m_value << " at (" << c.m_precision << ", "
                                            << c.m_scale << ") from " << c.m_sqlType);
            AutoPtr<SqlData> value = Approx(c.m_sqlType, c.m_value);
            Target target = CType(SQL_C_NUMERIC);
            target.m_precision = c.m_precision;
            target.m_scale = c.m_scale;
            const Delivery delivery = Convert(*value, target);
            EXPECT_EQ(c.m_posted, delivery.m_posted);
            // Three header bytes and the 16 value bytes, reported for refused values too.
            EXPECT_EQ(19, delivery.m_length);
            EXPECT_TRUE(delivery.Wrote(VireoTest::Hex(c.m_struct)));
        }
    }

    // Inputs first, then the expected remark and the parts from which Interval builds the expected
    // structure. A sign of 1 means negative.
    struct IntervalCase
    {
        vireo_int16 m_sqlType;
        double m_value;
        vireo_int16 m_cType;
        // The number of digits the leading field may have: with 2, a day count of 99 passes and
        // 100 is an overflow.
        vireo_int32 m_leadingPrecision;
        vireo_int16 m_fractionPrecision;
        const char* m_posted;
        vireo_uint32 m_type;
        vireo_int16 m_sign;
        vireo_uint32 m_field;    // the one field of the type
        vireo_uint32 m_fraction; // SECOND only
    };

    // The cleared structure of the right type and sign is there also when
    // the value is refused.
    TEST_F(ApproxNumToCTest, SingleFieldIntervalsTakeTheMagnitudeAndItsSign)
    {
        // The magnitude is what gets cut, so a lost fraction is FRACTION_DOWN for negative values
        // too: -3.5 gives sign 1 and 3 days. The ceiling is 999999999 whatever the precision: 1e9
        // is refused even at 10 digits, and so is 999999999.5. With precision 0 not even zero
        // fits. The fraction of a second counts units of the precision in use, so 2.5 gives 500000
        // at 6 digits; -1 is read as 0 and 12 as 9, which turns 2.25 into 250000000.
        const IntervalCase cases[] = {
            {SQL_DOUBLE, -3.5, SQL_C_INTERVAL_DAY, 2, 6, FRACTION_DOWN, SQL_IS_DAY, 1, 3, 0},
            {SQL_DOUBLE, 100.0, SQL_C_INTERVAL_DAY, 2, 6, FIELD_OVERFLOW, SQL_IS_DAY, 0, 0, 0},
            {SQL_DOUBLE, -100.0, SQL_C_INTERVAL_DAY, 2, 6, FIELD_OVERFLOW, SQL_IS_DAY, 1, 0, 0},
            {SQL_DOUBLE, 99.0, SQL_C_INTERVAL_DAY, 2, 6, "", SQL_IS_DAY, 0, 99, 0},
            {SQL_DOUBLE, 1e9, SQL_C_INTERVAL_DAY, 9, 6, FIELD_OVERFLOW, SQL_IS_DAY, 0, 0, 0},
            {SQL_DOUBLE, 999999999.0, SQL_C_INTERVAL_DAY, 9, 6, "", SQL_IS_DAY, 0, 999999999, 0},
            {SQL_DOUBLE, 999999999.5, SQL_C_INTERVAL_DAY, 9, 6, FIELD_OVERFLOW, SQL_IS_DAY, 0, 0, 0},
            {SQL_REAL, 1e9, SQL_C_INTERVAL_HOUR, 10, 6, FIELD_OVERFLOW, SQL_IS_HOUR, 0, 0, 0},
            {SQL_DOUBLE, 0.0, SQL_C_INTERVAL_DAY, 0, 6, FIELD_OVERFLOW, SQL_IS_DAY, 0, 0, 0},
            {SQL_DOUBLE, -0.0, SQL_C_INTERVAL_DAY, 2, 6, "", SQL_IS_DAY, 0, 0, 0},
            {SQL_DOUBLE, NaN, SQL_C_INTERVAL_DAY, 9, 6, FIELD_OVERFLOW, SQL_IS_DAY, 0, 0, 0},
            {SQL_DOUBLE, INF, SQL_C_INTERVAL_MONTH, 9, 6, FIELD_OVERFLOW, SQL_IS_MONTH, 0, 0, 0},
            {SQL_DOUBLE, -INF, SQL_C_INTERVAL_YEAR, 9, 6, FIELD_OVERFLOW, SQL_IS_YEAR, 1, 0, 0},
            {SQL_DOUBLE, 12.0, SQL_C_INTERVAL_YEAR, 2, 6, "", SQL_IS_YEAR, 0, 12, 0},
            {SQL_DOUBLE, 7.75, SQL_C_INTERVAL_MONTH, 2, 6, FRACTION_DOWN, SQL_IS_MONTH, 0, 7, 0},
            {SQL_DOUBLE, -0.25, SQL_C_INTERVAL_HOUR, 2, 6, FRACTION_DOWN, SQL_IS_HOUR, 1, 0, 0},
            {SQL_FLOAT, 59.0, SQL_C_INTERVAL_MINUTE, 2, 6, "", SQL_IS_MINUTE, 0, 59, 0},
            {SQL_DOUBLE, 1.1, SQL_C_INTERVAL_SECOND, 2, 6, FRACTION_DOWN, SQL_IS_SECOND, 0, 1, 100000},
            {SQL_DOUBLE, 2.5, SQL_C_INTERVAL_SECOND, 2, 6, "", SQL_IS_SECOND, 0, 2, 500000},
            {SQL_DOUBLE, -2.5, SQL_C_INTERVAL_SECOND, 2, 6, "", SQL_IS_SECOND, 1, 2, 500000},
            // The fractional precision is read in 0 to 9.
            {SQL_DOUBLE, 2.5, SQL_C_INTERVAL_SECOND, 2, -1, FRACTION_DOWN, SQL_IS_SECOND, 0, 2, 0},
            {SQL_DOUBLE, 2.5, SQL_C_INTERVAL_SECOND, 2, 0, FRACTION_DOWN, SQL_IS_SECOND, 0, 2, 0},
            {SQL_DOUBLE, 2.25, SQL_C_INTERVAL_SECOND, 2, 12, "", SQL_IS_SECOND, 0, 2, 250000000},
            {SQL_DOUBLE, 0.1234567891, SQL_C_INTERVAL_SECOND, 2, 12, FRACTION_DOWN, SQL_IS_SECOND,
             0, 0, 123456789},
            {SQL_REAL, 2.5, SQL_C_INTERVAL_SECOND, 2, 6, "", SQL_IS_SECOND, 0, 2, 500000},
            {SQL_REAL, 1.1, SQL_C_INTERVAL_SECOND, 2, 3, FRACTION_DOWN, SQL_IS_SECOND, 0, 1, 100},
        };
        for (const IntervalCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.m_value << " from " << c.m_sqlType << " into "
                                            << c.m_cType << " (" << c.m_leadingPrecision << ", "
                                            << c.m_fractionPrecision << ")");
            AutoPtr<SqlData> value = Approx(c.m_sqlType, c.m_value);
            Target target = CType(c.m_cType);
            target.m_leadingPrecision = c.m_leadingPrecision;
            // For intervals, the member that carries the NUMERIC precision holds the precision of
            // the fractional seconds.
            target.m_precision = c.m_fractionPrecision;
            const Delivery delivery = Convert(*value, target);
            EXPECT_EQ(c.m_posted, delivery.m_posted);
            EXPECT_EQ(28, delivery.m_length);
            // Each row expects a full structure of 28 bytes, never an empty write. On
            // FIELD_OVERFLOW the type and sign are set and the field is 0.
            EXPECT_TRUE(delivery.Wrote(Bytes(
                Interval(static_cast<SQLINTERVAL>(c.m_type), c.m_sign, c.m_field, c.m_fraction))));
        }
    }
}
}
