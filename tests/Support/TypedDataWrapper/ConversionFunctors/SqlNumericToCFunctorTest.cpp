// NUMERIC and DECIMAL values into C numbers, numeric structures and
// single-field intervals: stored bytes behind guard bytes, lengths and the
// one posted result, with expectations from an oracle over the value's
// integer part rather than from the getters under test.

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "Support/ConversionResult.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/Conversions/QixSqlToCConverter.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/IConversionListener.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlNumericToCFunctor.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/TypedDataWrapper/PostCountingListener.h"

using namespace Vireo::Support;

namespace SqlNumericToCFunctorTests
{
    // Any value no conversion here is expected to leave behind would do. The checks look for this
    // byte, so an expected output holding 0xAA next to the end of its data would weaken them.
    const unsigned char GUARD = 0xAA;
    // Must stay above the widest target, the 28-byte interval structure, so that some bytes remain
    // behind it to show an overrun; here 12 are left.
    const size_t BUFFER_SIZE = 40;

    using PostCountingListener = TypedDataTestFakes::PostCountingListener;

    // Specifier 0 goes with a value that is too large on the positive side and 1 with a negative
    // one. ExpectPosted compares result pointers, so the tests rely on the factory handing back
    // the same object for the same specifier.
    const ConversionResult* OutOfRange(int in_specifier)
    {
        return ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(
            static_cast<TypeConversionOverflowSpecifier>(in_specifier));
    }

    // The specifier runs against the sign used for overflow. Dropping a fraction from a negative
    // number raises it, as -5.7 to -5, and is written 0; dropping it from a positive one lowers
    // it, as 3.25 to 3, and is written 1. The bit target is the exception and passes the stored
    // bit.
    const ConversionResult* Truncated(int in_specifier)
    {
        return ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
            static_cast<TypeConversionFractionalTruncationSpecifier>(in_specifier));
    }

    // Takes the sign convention of OutOfRange: 100 days at two digits expects 0, -100 days expects
    // 1. Intervals report their overflow through this result and not through the numeric one.
    const ConversionResult* FieldOverflow(int in_specifier)
    {
        return ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(
            static_cast<TypeConversionOverflowSpecifier>(in_specifier));
    }

    // One conversion into a guarded buffer, and the same with a null target.
    struct Outcome
    {
        // Holds BUFFER_SIZE bytes, filled with GUARD before the call, so bytes the functor leaves
        // alone can be told from those it writes.
        std::vector<unsigned char> m_buffer;
        SQLLEN m_length = 0;
        PostCountingListener m_posts;
        // Kept apart from m_length because a null target must still report the length that a real
        // buffer would get.
        SQLLEN m_nullLength = 0;
        PostCountingListener m_nullPosts;
    };

    // Runs the functor twice on the same value, first into the guarded buffer and then with no
    // target. The default capacity of -7 is no valid size, so a fixed-size functor that forgets to
    // set the length fails the length check instead of passing by luck.
    template <typename F>
    Outcome RunBoth(const F& in_functor, const ZUZExactNumericType& in_value,
                    SQLLEN in_capacity = -7)
    {
        Outcome outcome;
        outcome.m_buffer.assign(BUFFER_SIZE, GUARD);
        // Only the text targets read the entry length.
        outcome.m_length = in_capacity;
        in_functor(&in_value, 3, &outcome.m_buffer[0], outcome.m_length, outcome.m_posts);
        // Large enough for the text targets to report the whole length, and unlike any expected
        // length, so a fixed-size target has to overwrite it.
        outcome.m_nullLength = 1000;
        in_functor(&in_value, 0, nullptr, outcome.m_nullLength, outcome.m_nullPosts);
        return outcome;
    }

    // Returns void because ASSERT_EQ needs that. A failed byte ends this helper alone, so one
    // overrun gives one message and the calling test goes on with its remaining checks.
    void ExpectGuardsFrom(const Outcome& in_outcome, size_t in_from)
    {
        for (size_t i = in_from; i < BUFFER_SIZE; ++i)
        {
            ASSERT_EQ(GUARD, in_outcome.m_buffer[i]) << "byte " << i;
        }
    }

    // A null expectation means that nothing may be posted. The count is checked beside the pointer
    // because the last result alone would hide a second post, for instance a truncation followed
    // by an overflow. Both runs must agree, so a functor may not skip its range checks when there
    // is no target.
    void ExpectPosted(const Outcome& in_outcome, const ConversionResult* in_expected)
    {
        EXPECT_EQ(in_expected, in_outcome.m_posts.m_last);
        EXPECT_EQ(in_expected ? 1 : 0, in_outcome.m_posts.m_count);
        EXPECT_EQ(in_expected, in_outcome.m_nullPosts.m_last) << "null target";
        EXPECT_EQ(in_expected ? 1 : 0, in_outcome.m_nullPosts.m_count) << "null target";
    }

    // The number cases: the text and, for the oracle, the sign, the integer
    // part's magnitude and whether a non-zero fraction is dropped.
    struct NumberCase
    {
        const char* m_text;
        bool m_negative;
        // Magnitude without the sign, so -0.5 is stored as 0 with m_negative set, and
        // 9223372036854775808 can be held although no signed 64-bit type can hold it.
        vireo_uint64 m_integerPart;
        // False when the digits after the point are all zero: 1.000 and 255.00 lose nothing and
        // must not post a truncation.
        bool m_hasFraction;
    };

    // The values sit on both sides of type limits. For int8, 127.9 and -128.9 fit once the
    // fraction is gone, while 128 and -129 do not. 9223372036854775808 is one above the int64
    // maximum yet fits uint64. A new row needs its three oracle columns worked out by hand.
    const NumberCase NUMBER_CASES[] = {
        {"127.9", false, 127, true},
        {"128", false, 128, false},
        {"-128.9", true, 128, true},
        {"-129", true, 129, false},
        {"-0.5", true, 0, true},
        {"-1", true, 1, false},
        {"9223372036854775808", false, 9223372036854775808ULL, false},
        {"0.4", false, 0, true},
        {"1.7", false, 1, true},
        {"2", false, 2, false},
        {"-0.1", true, 0, true},
        {"1.5", false, 1, true},
        {"1.000", false, 1, false},
        {"0", false, 0, false},
        {"255.00", false, 255, false},
        {"-32768.25", true, 32768, true},
        {"4294967295.5", false, 4294967295ULL, true},
    };

    // Whether the integer part fits T, compared as sign and magnitude.
    template <typename T>
    bool Fits(const NumberCase& in_case)
    {
        if (in_case.m_negative)
        {
            // The minimum cannot be negated directly, since its magnitude does not fit the signed
            // type at 64 bits. Adding one first avoids that: for int8, -(-128 + 1) is 127, and one
            // more gives 128. An unsigned type gets the limit 0, so -0.5 still fits with integer
            // part 0 while -1 does not.
            const vireo_uint64 limit =
                std::numeric_limits<T>::is_signed
                    ? static_cast<vireo_uint64>(-(std::numeric_limits<T>::min() + 1)) + 1
                    : 0;
            return in_case.m_integerPart <= limit;
        }
        return in_case.m_integerPart <= static_cast<vireo_uint64>(std::numeric_limits<T>::max());
    }

    // Gives the value that must be in the buffer even when the conversion overflows, because the
    // integer targets are written in that case too. CheckIntegerTarget therefore compares the
    // stored bytes for each row.
    template <typename T>
    T Expected(const NumberCase& in_case)
    {
        if (Fits<T>(in_case))
        {
            // Negated in the unsigned domain, so the minimum itself is exact.
            const vireo_uint64 bits =
                in_case.m_negative ? 0 - in_case.m_integerPart : in_case.m_integerPart;
            // Narrowing keeps the low bits. For -128 as int8, 0 - 128 ends in the byte 0x80, which
            // reads back as -128.
            return static_cast<T>(bits);
        }
        // Signed targets store 0; unsigned ones the low bits of a positive
        // integer part and 0 for a negative one.
        if (std::numeric_limits<T>::is_signed || in_case.m_negative)
        {
            return 0;
        }
        // For uint8, 4294967295.5 leaves the low byte 255 and 9223372036854775808 leaves 0, both
        // with an out-of-range result posted.
        return static_cast<T>(in_case.m_integerPart);
    }

    // T is named by the caller and sets the expected width and range; the functor type is deduced.
    // The expectation comes from NumberCase alone, so a fault in a getter cannot also shift the
    // expected value.
    template <typename T, typename F>
    void CheckIntegerTarget(const F& in_functor, const char* in_name)
    {
        for (const NumberCase& numberCase : NUMBER_CASES)
        {
            SCOPED_TRACE(std::string(in_name) + " " + numberCase.m_text);
            const ZUZExactNumericType value(numberCase.m_text, true);
            const Outcome outcome = RunBoth(in_functor, value);
            EXPECT_EQ(static_cast<SQLLEN>(sizeof(T)), outcome.m_length);
            EXPECT_EQ(static_cast<SQLLEN>(sizeof(T)), outcome.m_nullLength);
            T stored;
            // The bytes are copied into a T instead of being read through a cast pointer, which
            // avoids alignment and aliasing trouble.
            std::memcpy(&stored, &outcome.m_buffer[0], sizeof(T));
            EXPECT_EQ(Expected<T>(numberCase), stored);
            ExpectGuardsFrom(outcome, sizeof(T));
            // Overflow takes precedence over truncation, and one result at most is posted. -128.9
            // as int8 fits and posts Truncated(0), but as uint8 it posts OutOfRange(1) and says
            // nothing of its fraction.
            const ConversionResult* expected = nullptr;
            if (!Fits<T>(numberCase))
            {
                expected = OutOfRange(numberCase.m_negative ? 1 : 0);
            }
            else if (numberCase.m_hasFraction)
            {
                expected = Truncated(numberCase.m_negative ? 0 : 1);
            }
            ExpectPosted(outcome, expected);
        }
    }

    TEST(SqlNumericToCFunctorTest, IntegerTargets)
    {
        CheckIntegerTarget<vireo_int8>(
            ExactNumericToNumberFunctor<vireo_int8, &ZUZExactNumericType::GetInt8>(), "int8");
        CheckIntegerTarget<vireo_uint8>(
            ExactNumericToNumberFunctor<vireo_uint8, &ZUZExactNumericType::GetUInt8>(), "uint8");
        CheckIntegerTarget<vireo_int16>(
            ExactNumericToNumberFunctor<vireo_int16, &ZUZExactNumericType::GetInt16>(), "int16");
        CheckIntegerTarget<vireo_uint16>(
            ExactNumericToNumberFunctor<vireo_uint16, &ZUZExactNumericType::GetUInt16>(),
            "uint16");
        // The bytes are read back as SQLINTEGER while the functor is built on vireo_int32, so the
        // length check also fails if the two types ever differ in size. The unsigned pair below
        // works the same way.
        CheckIntegerTarget<SQLINTEGER>(
            ExactNumericToNumberFunctor<vireo_int32, &ZUZExactNumericType::GetInt32>(), "int32");
        CheckIntegerTarget<SQLUINTEGER>(
            ExactNumericToNumberFunctor<vireo_uint32, &ZUZExactNumericType::GetUInt32>(),
            "uint32");
        CheckIntegerTarget<vireo_int64>(
            ExactNumericToNumberFunctor<vireo_int64, &ZUZExactNumericType::GetInt64>(), "int64");
        CheckIntegerTarget<vireo_uint64>(
            ExactNumericToNumberFunctor<vireo_uint64, &ZUZExactNumericType::GetUInt64>(),
            "uint64");
    }

    // Unlike the integer targets, a refused bit leaves the buffer untouched, so the guards are
    // checked from byte 0. The length is still set to 1.
    TEST(SqlNumericToCFunctorTest, BitTarget)
    {
        for (const NumberCase& numberCase : NUMBER_CASES)
        {
            SCOPED_TRACE(numberCase.m_text);
            const ZUZExactNumericType value(numberCase.m_text, true);
            const Outcome outcome = RunBoth(ExactNumericToBitFunctor(), value);
            EXPECT_EQ(1, outcome.m_length);
            EXPECT_EQ(1, outcome.m_nullLength);
            // A fraction alone makes the value non-zero, so -0.5 and -0.1 are refused as negative
            // although their integer part is 0.
            const bool isNonZero = (0 != numberCase.m_integerPart) || numberCase.m_hasFraction;
            if (numberCase.m_negative && isNonZero)
            {
                ExpectPosted(outcome, OutOfRange(1));
                ExpectGuardsFrom(outcome, 0);
            }
            else if (numberCase.m_integerPart >= 2)
            {
                ExpectPosted(outcome, OutOfRange(0));
                ExpectGuardsFrom(outcome, 0);
            }
            else
            {
                // What remains is 0 or 1, since negatives and integer parts from 2 up were handled
                // above. 1.7 is accepted and stored as 1.
                const unsigned char bit = static_cast<unsigned char>(numberCase.m_integerPart);
                EXPECT_EQ(bit, outcome.m_buffer[0]);
                // The specifier follows the stored bit, not the sign: 0.4 stores 0 and expects
                // Truncated(0), 1.7 stores 1 and expects Truncated(1).
                ExpectPosted(outcome, numberCase.m_hasFraction ? Truncated(bit) : nullptr);
                ExpectGuardsFrom(outcome, 1);
            }
        }
    }

    // Lost precision is not reported here. 4294967295.5 has no exact float, yet nothing may be
    // posted.
    TEST(SqlNumericToCFunctorTest, FloatingTargetsPostOnlyOverflow)
    {
        for (const NumberCase& numberCase : NUMBER_CASES)
        {
            SCOPED_TRACE(numberCase.m_text);
            const ZUZExactNumericType value(numberCase.m_text, true);
            const Outcome single = RunBoth(ExactNumericToFloatFunctor(), value);
            float storedSingle;
            std::memcpy(&storedSingle, &single.m_buffer[0], sizeof(storedSingle));
            // Compared for exact equality, so the functor must round the decimal text just as
            // strtof does; a result one unit off in the last place fails.
            EXPECT_EQ(std::strtof(numberCase.m_text, nullptr), storedSingle);
            EXPECT_EQ(4, single.m_length);
            ExpectPosted(single, nullptr);
            ExpectGuardsFrom(single, 4);

            const Outcome dbl = RunBoth(ExactNumericToDoubleFunctor(), value);
            double storedDouble;
            std::memcpy(&storedDouble, &dbl.m_buffer[0], sizeof(storedDouble));
            EXPECT_EQ(std::strtod(numberCase.m_text, nullptr), storedDouble);
            EXPECT_EQ(8, dbl.m_length);
            ExpectPosted(dbl, nullptr);
            ExpectGuardsFrom(dbl, 8);
        }
    }

    // A non-zero value too small for the target counts as out of range as well. 1E-50 lies below
    // the smallest float above zero, about 1.4E-45, and 1E39 lies above the largest, about 3.4E38.
    // The specifier gives the sign of the value, not the direction in which it left the range.
    TEST(SqlNumericToCFunctorTest, FloatingOverflowBySign)
    {
        struct Row
        {
            const char* m_text;
            bool m_double;
            int m_specifier;
        };
        const Row rows[] = {
            {"1E39", false, 0}, {"-1E39", false, 1}, {"1E-50", false, 0},
            {"-1E-50", false, 1}, {"1E309", true, 0}, {"-1E309", true, 1},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.m_text);
            const ZUZExactNumericType value(row.m_text, true);
            const Outcome outcome = row.m_double ? RunBoth(ExactNumericToDoubleFunctor(), value)
                                                 : RunBoth(ExactNumericToFloatFunctor(), value);
            ExpectPosted(outcome, OutOfRange(row.m_specifier));
            const size_t size = row.m_double ? 8 : 4;
            EXPECT_EQ(static_cast<SQLLEN>(size), outcome.m_length);
            // Comparing bytes instead of numbers requires a positive zero even for -1E39, because
            // a negative zero would have its top bit set yet compare equal as a float.
            EXPECT_EQ(std::vector<unsigned char>(size, 0),
                      std::vector<unsigned char>(outcome.m_buffer.begin(),
                                                 outcome.m_buffer.begin() + size));
            ExpectGuardsFrom(outcome, size);
        }
    }

    // The numeric structure ---------------------------------------------------

    struct NumericRow
    {
        const char* m_text;
        // Precision limits the total count of digits and scale fixes how many of them follow the
        // point.
        vireo_int16 m_precision;
        vireo_int16 m_scale;
        const ConversionResult* m_posted;
        // The 19 bytes when written: precision, scale, sign, val (LE).
        bool m_written;
        // 1 stands for a positive value and 0 for a negative one, the reverse of interval_sign.
        // Zero counts as positive.
        unsigned char m_sign;
        vireo_uint64 m_val;
    };

    TEST(SqlNumericToCFunctorTest, NumericStructure)
    {
        // The stored integer is the value times ten to the scale, cut off and not rounded. 123.456
        // at scale 2 becomes 12345, whose five digits fit precision 5 but not 4; at scale 5 it is
        // padded to 12345600. 0.005 at (2, 3) is refused although its scaled value 5 has a single
        // digit, while (3, 3) accepts it.
        const NumericRow rows[] = {
            {"123.456", 38, 0, Truncated(1), true, 1, 123},
            {"-123.456", 38, 0, Truncated(0), true, 0, 123},
            {"123.456", 38, 5, nullptr, true, 1, 12345600},
            {"123.456", 5, 2, Truncated(1), true, 1, 12345},
            {"123.456", 4, 2, OutOfRange(0), false, 0, 0},
            {"-123.456", 4, 2, OutOfRange(1), false, 0, 0},
            {"0.005", 2, 3, OutOfRange(0), false, 0, 0},
            {"0.005", 3, 3, nullptr, true, 1, 5},
            {"0", 38, 0, nullptr, true, 1, 0},
            {"18446744073709551615", 38, 0, nullptr, true, 1, 18446744073709551615ULL},
        };
        for (const NumericRow& row : rows)
        {
            SCOPED_TRACE(std::string(row.m_text) + " at (" + std::to_string(row.m_precision) +
                         ", " + std::to_string(row.m_scale) + ")");
            ExactNumericToNumericFunctor functor;
            functor.m_targetPrecision = row.m_precision;
            functor.m_targetScale = row.m_scale;
            const Outcome outcome = RunBoth(functor, ZUZExactNumericType(row.m_text, true));
            EXPECT_EQ(19, outcome.m_length);
            EXPECT_EQ(19, outcome.m_nullLength);
            ExpectPosted(outcome, row.m_posted);
            if (row.m_written)
            {
                // Starting from zeros means the upper eight bytes of the 16-byte value must be
                // zero too, since the loop below fills just the lower eight.
                std::vector<unsigned char> expected(19, 0);
                expected[0] = static_cast<unsigned char>(row.m_precision);
                expected[1] = static_cast<unsigned char>(row.m_scale);
                expected[2] = row.m_sign;
                for (int i = 0; i < 8; ++i)
                {
                    // Lowest byte first: 12345600 is 0xBC6100, so the bytes are 0x00, 0x61, 0xBC
                    // and then zeros.
                    expected[3 + i] = static_cast<unsigned char>(row.m_val >> (8 * i));
                }
                EXPECT_EQ(expected, std::vector<unsigned char>(outcome.m_buffer.begin(),
                                                               outcome.m_buffer.begin() + 19));
            }
            ExpectGuardsFrom(outcome, 19);
        }
    }

    // The single-field intervals ------------------------------------------------

    struct IntervalRow
    {
        const char* m_name;
        SQLINTERVAL m_type;
        const char* m_text;
        // Greatest number of digits the field may have: at 2, 99 passes and 100 overflows.
        vireo_int32 m_leadingPrecision;
        // Number of fraction digits kept. It matters for seconds; the other interval types carry
        // no fraction.
        vireo_int16 m_secondsPrecision;
        const ConversionResult* m_posted;
        // The expected structure: type 0 when refused.
        int m_storedType;
        // Kept even when the value is refused: -100 days expects type 0 with sign 1 and an empty
        // field.
        SQLSMALLINT m_sign;
        vireo_uint32 m_field;
        // Counted in units of the seconds precision, not in a fixed unit. 12.345678 gives 345678
        // at precision 6 and 345 at precision 3.
        vireo_uint32 m_fraction;
    };

    SQL_INTERVAL_STRUCT ExpectedInterval(const IntervalRow& in_row)
    {
        SQL_INTERVAL_STRUCT interval;
        // The test compares the whole structure with memcmp, so padding and the unused members of
        // the union have to be zero here, and the functor has to clear them as well.
        std::memset(&interval, 0, sizeof(interval));
        interval.interval_type = static_cast<SQLINTERVAL>(in_row.m_storedType);
        interval.interval_sign = in_row.m_sign;
        switch (in_row.m_storedType)
        {
            case SQL_IS_YEAR:
                interval.intval.year_month.year = in_row.m_field;
                break;
            case SQL_IS_MONTH:
                interval.intval.year_month.month = in_row.m_field;
                break;
            case SQL_IS_DAY:
                interval.intval.day_second.day = in_row.m_field;
                break;
            case SQL_IS_HOUR:
                interval.intval.day_second.hour = in_row.m_field;
                break;
            case SQL_IS_MINUTE:
                interval.intval.day_second.minute = in_row.m_field;
                break;
            case SQL_IS_SECOND:
                interval.intval.day_second.second = in_row.m_field;
                interval.intval.day_second.fraction = in_row.m_fraction;
                break;
            // Reached by refused rows, whose stored type is 0, which leaves nothing set but the
            // sign.
            default:
                break;
        }
        return interval;
    }

    // The interval type is a template argument of the functor, so a row's run-time type cannot
    // select it directly; the overload below does the mapping.
    template <SQLINTERVAL IntervalType>
    Outcome RunInterval(const IntervalRow& in_row)
    {
        ExactNumericToIntervalFunctor<IntervalType> functor;
        functor.m_leadingPrecision = in_row.m_leadingPrecision;
        functor.m_targetPrecision = in_row.m_secondsPrecision;
        return RunBoth(functor, ZUZExactNumericType(in_row.m_text, true));
    }

    // The explicit template argument in each case picks the template above, so this is not
    // recursion. A type without its own case falls to seconds, so a new interval type needs a case
    // here and one in ExpectedInterval.
    Outcome RunInterval(const IntervalRow& in_row)
    {
        switch (in_row.m_type)
        {
            case SQL_IS_YEAR:
                return RunInterval<SQL_IS_YEAR>(in_row);
            case SQL_IS_MONTH:
                return RunInterval<SQL_IS_MONTH>(in_row);
            case SQL_IS_DAY:
                return RunInterval<SQL_IS_DAY>(in_row);
            case SQL_IS_HOUR:
                return RunInterval<SQL_IS_HOUR>(in_row);
            case SQL_IS_MINUTE:
                return RunInterval<SQL_IS_MINUTE>(in_row);
            default:
                return RunInterval<SQL_IS_SECOND>(in_row);
        }
    }

    TEST(SqlNumericToCFunctorTest, SingleFieldIntervals)
    {
        // The field has a ceiling of nine digits whatever the leading precision: 1000000000
        // overflows at precision 10, while 999999999 passes at 9. -0.5 years keeps its sign with a
        // field of 0. Dropped digits count as a loss when one of them is non-zero, so 12.500000000
        // at precision 1 posts nothing, but -1.25 at 1 stores fraction 2 and posts a truncation.
        const IntervalRow rows[] = {
            {"-5.7 days", SQL_IS_DAY, "-5.7", 2, 6, Truncated(0), SQL_IS_DAY, 1, 5, 0},
            {"99 days", SQL_IS_DAY, "99", 2, 6, nullptr, SQL_IS_DAY, 0, 99, 0},
            {"100 days", SQL_IS_DAY, "100", 2, 6, FieldOverflow(0), 0, 0, 0, 0},
            {"-100 days", SQL_IS_DAY, "-100", 2, 6, FieldOverflow(1), 0, 1, 0, 0},
            {"1000000000 hours", SQL_IS_HOUR, "1000000000", 10, 6, FieldOverflow(0), 0, 0, 0, 0},
            {"-2147483648 hours", SQL_IS_HOUR, "-2147483648", 10, 6, FieldOverflow(1), 0, 1, 0,
             0},
            {"beyond 32 bits", SQL_IS_MINUTE, "5000000000", 10, 6, FieldOverflow(0), 0, 0, 0, 0},
            {"999999999 minutes", SQL_IS_MINUTE, "999999999.0", 9, 6, nullptr, SQL_IS_MINUTE, 0,
             999999999, 0},
            {"14 months stay months", SQL_IS_MONTH, "14", 2, 6, nullptr, SQL_IS_MONTH, 0, 14, 0},
            {"year with fraction", SQL_IS_YEAR, "3.25", 2, 6, Truncated(1), SQL_IS_YEAR, 0, 3, 0},
            {"-0.5 years", SQL_IS_YEAR, "-0.5", 2, 6, Truncated(0), SQL_IS_YEAR, 1, 0, 0},
            {"seconds at 6", SQL_IS_SECOND, "12.345678", 2, 6, nullptr, SQL_IS_SECOND, 0, 12,
             345678},
            {"seconds at 3", SQL_IS_SECOND, "12.345678", 2, 3, Truncated(1), SQL_IS_SECOND, 0, 12,
             345},
            {"negative seconds at 1", SQL_IS_SECOND, "-1.25", 2, 1, Truncated(0), SQL_IS_SECOND,
             1, 1, 2},
            {"seconds with scale 0", SQL_IS_SECOND, "12", 2, 6, nullptr, SQL_IS_SECOND, 0, 12, 0},
            {"seconds at 0", SQL_IS_SECOND, "12.5", 2, 0, Truncated(1), SQL_IS_SECOND, 0, 12, 0},
            {"seconds zeros are no loss", SQL_IS_SECOND, "12.500000000", 2, 1, nullptr,
             SQL_IS_SECOND, 0, 12, 5},
            {"seconds at 9", SQL_IS_SECOND, "0.123456789", 2, 9, nullptr, SQL_IS_SECOND, 0, 0,
             123456789},
        };
        for (const IntervalRow& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            const Outcome outcome = RunInterval(row);
            EXPECT_EQ(28, outcome.m_length);
            EXPECT_EQ(28, outcome.m_nullLength);
            ExpectPosted(outcome, row.m_posted);
            const SQL_INTERVAL_STRUCT expected = ExpectedInterval(row);
            // Compares the full 28 bytes, so a stale byte in a field that this interval type does
            // not use is caught as well.
            EXPECT_EQ(0, std::memcmp(&expected, &outcome.m_buffer[0], sizeof(expected)));
            ExpectGuardsFrom(outcome, 28);
        }
    }

    // Precisions 0 and 9 are accepted in the rows above; -1 and 10 are the nearest values outside
    // that range. They are treated as a programming error that throws, not as a conversion result.
    TEST(SqlNumericToCFunctorTest, ImpossibleSecondsPrecisionIsAnAssertion)
    {
        // Both elements are cast so that the braced list has one element type, which the loop
        // needs for deduction.
        for (vireo_int16 precision : {static_cast<vireo_int16>(-1), static_cast<vireo_int16>(10)})
        {
            SCOPED_TRACE(precision);
            ExactNumericToIntervalFunctor<SQL_IS_SECOND> functor;
            functor.m_targetPrecision = precision;
            const ZUZExactNumericType value("1.5", true);
            std::vector<unsigned char> buffer(BUFFER_SIZE, GUARD);
            SQLLEN length = 0;
            PostCountingListener posts;
            try
            {
                functor(&value, 0, &buffer[0], length, posts);
                FAIL() << "no assertion";
            }
            catch (const std::runtime_error& e)
            {
                // The message must name the setting, so a runtime_error raised for some other
                // reason does not pass the test.
                EXPECT_NE(std::string::npos, std::string(e.what()).find("m_targetPrecision"));
            }
            // The check has to come before any output: no result posted and the buffer still full
            // of guards.
            EXPECT_EQ(0, posts.m_count);
            EXPECT_EQ(std::vector<unsigned char>(BUFFER_SIZE, GUARD), buffer);
        }
    }

    // The pairs ----------------------------------------------------------------

    // Each pair's functor with its standard settings; NUMERIC and DECIMAL
    // must agree on every target.
    template <ZUZType S, ZUZType C>
    Outcome CallPair(const ZUZExactNumericType& in_value)
    {
        return RunBoth(SqlToCFunctor<S, C>(), in_value, BUFFER_SIZE);
    }

    struct PairRow
    {
        const char* m_name;
        Outcome (*m_numeric)(const ZUZExactNumericType&);
        Outcome (*m_decimal)(const ZUZExactNumericType&);
        SQLLEN m_length;
        // Its size also decides where the guards begin, and it may differ from m_length. CHAR
        // reports 4 but writes 5 bytes with the terminator, and BIT reports 1 but writes none when
        // refused.
        std::vector<unsigned char> m_bytes;
        const ConversionResult* m_posted;
    };

// Expands to two initializers, filling m_numeric and m_decimal in that order, so those members
// must stay adjacent in PairRow.
#define VIREO_TEST_PAIR(C) &CallPair<ZUZ_SQL_NUMERIC, C>, &CallPair<ZUZ_SQL_DECIMAL, C>

    // The field index counts 32-bit units from the start of the union and depends on the type: 1
    // is the month for a year-month interval but the hour for a day-time one. SECOND uses 3, after
    // day, hour and minute.
    std::vector<unsigned char> Interval(unsigned char in_type, unsigned char in_fieldIndex)
    {
        // -1.5: type, sign 1, the field 1, all host-order 32-bit units.
        SQL_INTERVAL_STRUCT interval;
        std::memset(&interval, 0, sizeof(interval));
        interval.interval_type = static_cast<SQLINTERVAL>(in_type);
        interval.interval_sign = SQL_TRUE;
        vireo_uint32 one = 1;
        std::memcpy(reinterpret_cast<unsigned char*>(&interval.intval) + 4 * in_fieldIndex, &one, 4);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&interval);
        return std::vector<unsigned char>(bytes, bytes + sizeof(interval));
    }

    class SqlNumericToCPairTest : public testing::Test
    {
    protected:
        void SetUp() override { Platform::InitializePlatform(); }
        void TearDown() override { Platform::UninitializePlatform(); }
    };

    // -1.5 tells every target apart: its width, its signedness, its form.
    TEST_F(SqlNumericToCPairTest, EveryTargetOfBothSources)
    {
        // Named objects are needed because the expected bytes are read through pointers to them.
        // In the table, {single, single + 4} picks the vector's iterator-range constructor, since
        // pointers cannot become byte elements.
        const float minusOneHalfSingle = -1.5f;
        const double minusOneHalfDouble = -1.5;
        const unsigned char* single = reinterpret_cast<const unsigned char*>(&minusOneHalfSingle);
        const unsigned char* dbl = reinterpret_cast<const unsigned char*>(&minusOneHalfDouble);
        std::vector<unsigned char> seconds = Interval(SQL_IS_SECOND, 3);
        const vireo_uint32 fraction = 500000;
        // Half a second is 500000 at the six digits that the standard settings keep. The offset
        // skips 8 bytes of type, sign and padding, then the four 4-byte fields day, hour, minute
        // and second.
        std::memcpy(&seconds[8 + 16], &fraction, 4);
        const std::vector<unsigned char> none;
        // Signed integers store -1, hence bytes of 0xFF, with a truncation. Unsigned ones store 0
        // and are out of range. The text, floating and seconds targets hold -1.5 exactly and post
        // nothing. WCHAR reports 8 bytes for four two-byte units and writes two more for its
        // terminator. NUMERIC shows the defaults, precision 38 and scale 0.
        const PairRow rows[] = {
            {"CHAR", VIREO_TEST_PAIR(ZUZ_C_CHAR), 4, {'-', '1', '.', '5', 0}, nullptr},
            {"WCHAR", VIREO_TEST_PAIR(ZUZ_C_WCHAR), 8, {'-', 0, '1', 0, '.', 0, '5', 0, 0, 0},
             nullptr},
            {"BIT", VIREO_TEST_PAIR(ZUZ_C_BIT), 1, none, OutOfRange(1)},
            {"STINYINT", VIREO_TEST_PAIR(ZUZ_C_STINYINT), 1, {0xFF}, Truncated(0)},
            {"TINYINT", VIREO_TEST_PAIR(ZUZ_C_TINYINT), 1, {0xFF}, Truncated(0)},
            {"UTINYINT", VIREO_TEST_PAIR(ZUZ_C_UTINYINT), 1, {0}, OutOfRange(1)},
            {"SSHORT", VIREO_TEST_PAIR(ZUZ_C_SSHORT), 2, {0xFF, 0xFF}, Truncated(0)},
            {"SHORT", VIREO_TEST_PAIR(ZUZ_C_SHORT), 2, {0xFF, 0xFF}, Truncated(0)},
            {"USHORT", VIREO_TEST_PAIR(ZUZ_C_USHORT), 2, {0, 0}, OutOfRange(1)},
            {"SLONG", VIREO_TEST_PAIR(ZUZ_C_SLONG), 4, {0xFF, 0xFF, 0xFF, 0xFF}, Truncated(0)},
            {"LONG", VIREO_TEST_PAIR(ZUZ_C_LONG), 4, {0xFF, 0xFF, 0xFF, 0xFF}, Truncated(0)},
            {"ULONG", VIREO_TEST_PAIR(ZUZ_C_ULONG), 4, {0, 0, 0, 0}, OutOfRange(1)},
            {"SBIGINT", VIREO_TEST_PAIR(ZUZ_C_SBIGINT), 8, std::vector<unsigned char>(8, 0xFF),
             Truncated(0)},
            {"UBIGINT", VIREO_TEST_PAIR(ZUZ_C_UBIGINT), 8, std::vector<unsigned char>(8, 0),
             OutOfRange(1)},
            {"FLOAT", VIREO_TEST_PAIR(ZUZ_C_FLOAT), 4, {single, single + 4}, nullptr},
            {"DOUBLE", VIREO_TEST_PAIR(ZUZ_C_DOUBLE), 8, {dbl, dbl + 8}, nullptr},
            {"NUMERIC", VIREO_TEST_PAIR(ZUZ_C_NUMERIC), 19,
             {38, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Truncated(0)},
            {"YEAR", VIREO_TEST_PAIR(ZUZ_C_INTERVAL_YEAR), 28, Interval(SQL_IS_YEAR, 0),
             Truncated(0)},
            {"MONTH", VIREO_TEST_PAIR(ZUZ_C_INTERVAL_MONTH), 28, Interval(SQL_IS_MONTH, 1),
             Truncated(0)},
            {"DAY", VIREO_TEST_PAIR(ZUZ_C_INTERVAL_DAY), 28, Interval(SQL_IS_DAY, 0), Truncated(0)},
            {"HOUR", VIREO_TEST_PAIR(ZUZ_C_INTERVAL_HOUR), 28, Interval(SQL_IS_HOUR, 1),
             Truncated(0)},
            {"MINUTE", VIREO_TEST_PAIR(ZUZ_C_INTERVAL_MINUTE), 28, Interval(SQL_IS_MINUTE, 2),
             Truncated(0)},
            {"SECOND", VIREO_TEST_PAIR(ZUZ_C_INTERVAL_SECOND), 28, seconds, nullptr},
        };
        const ZUZExactNumericType value("-1.5", true);
        for (const PairRow& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // Both source types share one expectation, so a pair wired to a different functor for
            // one of them shows up here.
            for (const auto call : {row.m_numeric, row.m_decimal})
            {
                const Outcome outcome = call(value);
                EXPECT_EQ(row.m_length, outcome.m_length);
                EXPECT_EQ(row.m_length, outcome.m_nullLength);
                EXPECT_EQ(row.m_bytes, std::vector<unsigned char>(
                                           outcome.m_buffer.begin(),
                                           outcome.m_buffer.begin() + row.m_bytes.size()));
                ExpectPosted(outcome, row.m_posted);
                ExpectGuardsFrom(outcome, row.m_bytes.size());
            }
        }
    }

#undef VIREO_TEST_PAIR

    // Through the converter: the capacity of each call -------------------------

    class SqlNumericToCConverterTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        // The factory keeps to the utilities object and the source is built from the metadata, so
        // the initializers depend on the order in which the members are declared below.
        SqlNumericToCConverterTest()
            : m_cFactory(&m_cUtilities), m_sourceMeta(Create(SQL_DECIMAL)), m_source(*m_sourceMeta)
        {
            Platform::InitializePlatform();
            std::memset(m_buffer, GUARD, sizeof(m_buffer));
        }

        ~SqlNumericToCConverterTest() override { Platform::UninitializePlatform(); }

        // Copies the object's raw bytes into the source's buffer, which relies on the numeric
        // class holding its digits within itself and on the buffer having room for sizeof(value).
        void SetValue(const char* in_text)
        {
            const ZUZExactNumericType value(in_text, true);
            std::memcpy(m_source.GetBuffer(), &value, sizeof(value));
        }

        // Declared ahead of m_cFactory, which is given its address; likewise m_sourceMeta must
        // come before m_source. Reordering these members would use an object before it is
        // constructed.
        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        std::unique_ptr<SqlTypeMetadata> m_sourceMeta;
        SqlFixedLengthType<ZUZExactNumericType> m_source;
        unsigned char m_buffer[BUFFER_SIZE];
    };

    // One target and one converter serve three calls with declared lengths of 100, 3 and 6, so a
    // capacity remembered from an earlier call would give wrong results in a later one.
    TEST_F(SqlNumericToCConverterTest, TextFollowsTheDeclaredLengthOfEachCall)
    {
        SqlCData target(m_cFactory, SQL_C_CHAR);
        target.SetBuffer(m_buffer);
        QixSqlToCConverter<SqlToCFunctor<ZUZ_SQL_DECIMAL, ZUZ_C_CHAR>> converter;
        target.GetMetadata()->SetOctetLength(100);
        SetValue("123.45");
        EXPECT_EQ(nullptr, converter.Convert(m_source, target));
        // Counts the characters without the terminator, which is written as a seventh byte.
        EXPECT_EQ(6, target.GetLength());
        EXPECT_STREQ("123.45", reinterpret_cast<const char*>(m_buffer));

        // Clears the text of the first call; otherwise the untouched-buffer check after the
        // refusal would compare against old output.
        std::memset(m_buffer, GUARD, sizeof(m_buffer));
        // The integer part 123 needs four bytes with its terminator. Three cannot hold it, and
        // since cutting integer digits would change the magnitude, the conversion is refused and
        // writes nothing.
        target.GetMetadata()->SetOctetLength(3);
        // The caller owns a result returned by Convert, so it is held in a unique_ptr and released
        // at the end of the test.
        std::unique_ptr<ConversionResult> refused(converter.Convert(m_source, target));
        ASSERT_NE(nullptr, refused);
        EXPECT_EQ(CONV_NUMERIC_OUT_OF_RANGE, refused->GetConversionState());
        EXPECT_EQ(CONV_OVERFLOW_INVALID, refused->GetOverflowSpecifier());
        for (size_t i = 0; i < BUFFER_SIZE; ++i)
        {
            ASSERT_EQ(GUARD, m_buffer[i]) << "byte " << i;
        }

        // Room for five characters and the terminator. The integer part fits and just a fraction
        // digit is lost, so the text is cut to 123.4 with a string truncation instead of being
        // refused.
        target.GetMetadata()->SetOctetLength(6);
        std::unique_ptr<ConversionResult> cut(converter.Convert(m_source, target));
        ASSERT_NE(nullptr, cut);
        EXPECT_EQ(ConversionResult::MAKE_STRING_TRUNCATION()->GetMessageKey(), cut->GetMessageKey());
        // The whole text's length, as for cut character data.
        EXPECT_EQ(6, target.GetLength());
        EXPECT_STREQ("123.4", reinterpret_cast<const char*>(m_buffer));
        // The first byte past the declared length must still be a guard, although the buffer
        // itself is longer.
        EXPECT_EQ(GUARD, m_buffer[6]);
    }

    TEST_F(SqlNumericToCConverterTest, NumericStructureTakesItsFixedSize)
    {
        SqlCData target(m_cFactory, SQL_C_NUMERIC);
        target.SetBuffer(m_buffer);
        QixSqlToCConverter<SqlToCFunctor<ZUZ_SQL_NUMERIC, ZUZ_C_NUMERIC>> converter;
        // Set on the functor inside the converter before converting, which shows that Convert uses
        // that instance and its settings. The precision keeps its default of 38.
        converter.GetFunctor().m_targetScale = 2;
        SetValue("-123.456");
        std::unique_ptr<ConversionResult> truncated(converter.Convert(m_source, target));
        ASSERT_NE(nullptr, truncated);
        // -123.456 cut to -123.45 has moved towards zero and so upwards, which is why a plain cut
        // is reported as rounded up.
        EXPECT_EQ(CONV_TRUNCATION_ROUNDED_UP, truncated->GetFractionalTruncationSpecifier());
        EXPECT_EQ(19, target.GetLength());
        const unsigned char expected[] = {38, 2, 0, 0x39, 0x30}; // 12345 = 0x3039
        EXPECT_EQ(0, std::memcmp(expected, m_buffer, sizeof(expected)));
        EXPECT_EQ(GUARD, m_buffer[19]);
    }

    // The target is null too, which is allowed by itself, so the assertion has to come from the
    // missing source; the message is checked for in_source to confirm it.
    TEST(SqlNumericToCFunctorTest, NullSourceIsAnAssertion)
    {
        SQLLEN length = 0;
        PostCountingListener posts;
        try
        {
            ExactNumericToBitFunctor()(nullptr, 0, nullptr, length, posts);
            FAIL() << "no assertion";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string::npos, std::string(e.what()).find("in_source"));
        }
    }
}
