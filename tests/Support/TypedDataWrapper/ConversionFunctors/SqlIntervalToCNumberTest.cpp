// Single-field SQL intervals into the C integers and C NUMERIC: the bytes
// written (and those left alone), the length and the posted result, for a
// real and a null target.

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/Platform.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntervalToCFunctor.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"

using namespace Vireo::Support;

namespace SqlIntervalToCNumberTests
{
namespace
{
    // Every post in order, as its key and specifier.
    class KeyListener : public IConversionListener
    {
    public:
        // Reduces a result to one comparable string such as "FractionalTrunc/1". The two
        // specifiers are separate enumerations, so the key decides which one is read: a truncation
        // uses its own, and a result with any other key is taken to carry an overflow specifier.
        void Post(const ConversionResult& in_result) override
        {
            const std::string key = in_result.GetMessageKey().GetAsUTF8();
            const int specifier =
                ("FractionalTrunc" == key)
                    ? static_cast<int>(in_result.GetFractionalTruncationSpecifier())
                    : static_cast<int>(in_result.GetOverflowSpecifier());
            m_posted.push_back(key + "/" + std::to_string(specifier));
        }

        std::vector<std::string> m_posted;
    };

    // These constants pair a message key with the specifier's number, so a renumbered enumerator
    // shows up here as a failing row. The tables refer to the constants themselves, because some
    // later checks compare their addresses and not their characters.
    const char* const NOTHING = "";
    const char* const ABOVE = "NumericValOutOfRange/0";
    const char* const BELOW = "NumericValOutOfRange/1";
    const char* const TOO_SMALL = "NumericValOutOfRange/2";
    const char* const CUT_DOWN = "FractionalTrunc/1";
    const char* const CUT_UP = "FractionalTrunc/0"; // a negative value
    const char* const FRACTION_OVERFLOW = "IntervalFieldOverflow/2";

    // Turns a table entry into the full list of expected posts, which has no element or one.
    // Comparing whole lists also catches a result posted twice. The test is on the pointer, so a
    // row that expects silence has to use NOTHING itself.
    std::vector<std::string> Posted(const char* in_posted)
    {
        return (NOTHING == in_posted) ? std::vector<std::string>()
                                      : std::vector<std::string>{in_posted};
    }

    // One interval value: the field (or the seconds), the fraction and the
    // negative flag.
    struct Interval
    {
        // Unsigned, with the sign kept apart in m_isNegative. That allows the full range up to
        // 4294967295 and also a negative zero, which the integer rows use to show that the flag,
        // not the magnitude, decides the sign.
        vireo_uint32 m_magnitude;
        // A count of units at the source precision, not a decimal by itself: 25 at precision 2 is
        // .25, 2500 at precision 4 is the same .25, and 5 at precision 2 is .05. The runs for
        // fields other than SECOND ignore it.
        vireo_uint32 m_fraction;
        bool m_isNegative;
    };

    struct Settings
    {
        // Reaches the functor for SECOND alone, where it says how many digits the fraction holds.
        // Rows for the other fields leave it 0.
        vireo_int16 m_sourcePrecision;
        vireo_int16 m_targetPrecision;
        vireo_int16 m_targetScale;
    };

    // One plain signature for every instantiation of Run, so that a table row can pick its type
    // pair at run time. io_length carries the capacity in for the integers and the written length
    // out for NUMERIC.
    typedef void (*Runner)(const Interval& in_value, const Settings& in_settings, void* in_target,
                           SQLLEN& io_length, IConversionListener& in_listener);

    template <ZUZType S>
    void SetSettings(SqlToCFunctor<S, ZUZ_C_NUMERIC>& io_functor, const Settings& in_settings)
    {
        // The branch has to be resolved at compile time: the two kinds of functor are set through
        // different members, and a discarded branch of a template is not instantiated, so neither
        // kind needs the other's member.
        if constexpr (ZUZ_SQL_INTERVAL_SECOND == S)
        {
            io_functor.m_sourcePrecision = in_settings.m_sourcePrecision;
        }
        else
        {
            // Nine digits cover the largest field in the NUMERIC rows, 999999999, so the leading
            // precision does not get in the way of the target precision and scale those rows are
            // about.
            io_functor.m_leadingPrecision = 9;
        }
        io_functor.m_targetPrecision = in_settings.m_targetPrecision;
        io_functor.m_targetScale = in_settings.m_targetScale;
    }

    template <ZUZType S, ZUZType C>
    void Run(const Interval& in_value, const Settings& in_settings, void* in_target,
             SQLLEN& io_length, IConversionListener& in_listener)
    {
        // A new functor for each call, so no setting or leftover state passes from one row to the
        // next, or from the real target to the null one.
        SqlToCFunctor<S, C> functor;
        if constexpr (ZUZ_C_NUMERIC == C)
        {
            SetSettings<S>(functor, in_settings);
        }
        else
        {
            // A stale capacity that no call may use.
            functor.m_targetLength = 1000;
        }
        // SECOND has its own value structure because it carries a fraction beside the whole
        // seconds; the other fields share a structure with one value. The functor receives the
        // bare address, so the structure built here must be the one that S expects.
        if constexpr (ZUZ_SQL_INTERVAL_SECOND == S)
        {
            ZUZSecondInterval value;
            value.m_second = in_value.m_magnitude;
            value.m_fraction = in_value.m_fraction;
            value.m_isNegative = in_value.m_isNegative;
            functor(&value, 0, in_target, io_length, in_listener);
        }
        else
        {
            ZUZSingleFieldInterval value;
            value.m_value = in_value.m_magnitude;
            value.m_isNegative = in_value.m_isNegative;
            functor(&value, 0, in_target, io_length, in_listener);
        }
    }

    struct Runners
    {
        // The empty initialiser sets every slot to null before the macros fill in the pairs that
        // exist. A pair missing from the lists therefore stays null, which the tests use to tell
        // an absent conversion from a present one.
        Runners() : m_runners()
        {
#define VIREO_TEST_RUNNER(S, C) m_runners[S][C] = &Run<S, C>;
// Expands to one row of the table: the NUMERIC pair is named here, and the integer pairs come from
// the list macro, which is handed the runner macro and the SQL type. The second parameter exists
// to match the form in which the outer list calls its argument.
#define VIREO_TEST_ROW(S, UNUSED)                                                                 \
    VIREO_TEST_RUNNER(S, ZUZ_C_NUMERIC)                                                          \
    VIREO_C_INTERVAL_INTEGER_TYPES(VIREO_TEST_RUNNER, S)
            VIREO_SQL_SINGLE_FIELD_INTERVAL_TYPES(VIREO_TEST_ROW, )
#undef VIREO_TEST_ROW
#undef VIREO_TEST_RUNNER
        }

        // Indexed directly by the type enumerators, SQL type first and C type second, hence the
        // full count in both dimensions.
        Runner m_runners[ZUZ_TYPE_COUNT][ZUZ_TYPE_COUNT];
    };

    const Runners RUNNERS;

    // The bytes each C integer type takes in the application's buffer.
    std::size_t Width(ZUZType in_cType)
    {
        switch (in_cType)
        {
            case ZUZ_C_STINYINT:
            case ZUZ_C_UTINYINT:
            case ZUZ_C_TINYINT:
                return 1;
            case ZUZ_C_SSHORT:
            case ZUZ_C_USHORT:
            case ZUZ_C_SHORT:
                return 2;
            case ZUZ_C_SLONG:
            case ZUZ_C_ULONG:
            case ZUZ_C_LONG:
                return 4;
            // Takes in the two 64-bit types of the table. A narrower type added to the rows needs
            // its own case above, or the expected bytes would run past what the conversion writes.
            default:
                return 8;
        }
    }

    // A nonzero fill, so that a stray zero written outside the target shows up just as any other
    // stray byte does.
    const unsigned char GUARD = 0xAA;

    struct IntegerCase
    {
        ZUZType m_sqlType;
        Interval m_value;
        ZUZType m_cType;
        SQLLEN m_capacity;
        const char* m_posted;
        vireo_int64 m_stored; // read only when the value is delivered
    };

    // Passed for the integer pairs, for which Run does not read the settings at all.
    const Settings NO_SETTINGS = {0, 0, 0};
}

TEST(SqlIntervalToCNumberTest, IntegersTestCapacitySignAndMagnitudeAndWriteOnlyTheirWidth)
{
    // A filler for rows that deliver no value. Zero is also a real result in some rows, so
    // delivery is judged from the posted result and not from this number.
    const vireo_int64 NONE = 0;
    // Most limits are tried from both sides: for a signed byte, 128 negative is stored as -128,
    // 129 negative is below and 128 positive is above. The rows also fix the order of the checks.
    // Five negative into an unsigned 64-bit target is BELOW at capacity 8 but TOO_SMALL at
    // capacity 4, and 128 seconds with a fraction into a signed byte posts the overflow alone,
    // without the truncation.
    const IntegerCase cases[] = {
        {ZUZ_SQL_INTERVAL_DAY, {300, 0, false}, ZUZ_C_UTINYINT, 1, ABOVE, NONE},
        {ZUZ_SQL_INTERVAL_DAY, {300, 0, false}, ZUZ_C_SSHORT, 2, NOTHING, 300},
        {ZUZ_SQL_INTERVAL_HOUR, {128, 0, true}, ZUZ_C_STINYINT, 1, NOTHING, -128},
        {ZUZ_SQL_INTERVAL_HOUR, {129, 0, true}, ZUZ_C_STINYINT, 1, BELOW, NONE},
        {ZUZ_SQL_INTERVAL_HOUR, {128, 0, false}, ZUZ_C_STINYINT, 1, ABOVE, NONE},
        {ZUZ_SQL_INTERVAL_HOUR, {127, 0, false}, ZUZ_C_TINYINT, 1, NOTHING, 127},
        {ZUZ_SQL_INTERVAL_DAY, {128, 0, false}, ZUZ_C_TINYINT, 1, ABOVE, NONE},
        {ZUZ_SQL_INTERVAL_MONTH, {255, 0, false}, ZUZ_C_UTINYINT, 1, NOTHING, 255},
        {ZUZ_SQL_INTERVAL_YEAR, {5, 0, true}, ZUZ_C_UBIGINT, 8, BELOW, NONE},
        {ZUZ_SQL_INTERVAL_YEAR, {5, 0, true}, ZUZ_C_SBIGINT, 8, NOTHING, -5},
        {ZUZ_SQL_INTERVAL_MONTH, {42, 0, false}, ZUZ_C_ULONG, 4, NOTHING, 42},
        {ZUZ_SQL_INTERVAL_MINUTE, {999999999, 0, false}, ZUZ_C_SLONG, 4, NOTHING, 999999999},
        {ZUZ_SQL_INTERVAL_DAY, {32767, 0, false}, ZUZ_C_SHORT, 2, NOTHING, 32767},
        {ZUZ_SQL_INTERVAL_DAY, {32768, 0, false}, ZUZ_C_SHORT, 2, ABOVE, NONE},
        {ZUZ_SQL_INTERVAL_MINUTE, {32768, 0, true}, ZUZ_C_SSHORT, 2, NOTHING, -32768},
        {ZUZ_SQL_INTERVAL_MINUTE, {32769, 0, true}, ZUZ_C_SSHORT, 2, BELOW, NONE},
        {ZUZ_SQL_INTERVAL_YEAR, {65535, 0, false}, ZUZ_C_USHORT, 2, NOTHING, 65535},
        {ZUZ_SQL_INTERVAL_YEAR, {65536, 0, false}, ZUZ_C_USHORT, 2, ABOVE, NONE},
        {ZUZ_SQL_INTERVAL_HOUR, {2147483647U, 0, false}, ZUZ_C_LONG, 4, NOTHING, 2147483647},
        {ZUZ_SQL_INTERVAL_HOUR, {2147483648U, 0, false}, ZUZ_C_LONG, 4, ABOVE, NONE},
        {ZUZ_SQL_INTERVAL_DAY, {2147483648U, 0, true}, ZUZ_C_SLONG, 4, NOTHING, INT32_MIN},
        {ZUZ_SQL_INTERVAL_DAY, {2147483649U, 0, true}, ZUZ_C_SLONG, 4, BELOW, NONE},
        {ZUZ_SQL_INTERVAL_MONTH, {4294967295U, 0, false}, ZUZ_C_ULONG, 4, NOTHING, 4294967295LL},
        {ZUZ_SQL_INTERVAL_MONTH, {4294967295U, 0, false}, ZUZ_C_UBIGINT, 8, NOTHING,
         4294967295LL},
        {ZUZ_SQL_INTERVAL_MONTH, {4294967295U, 0, true}, ZUZ_C_SBIGINT, 8, NOTHING,
         -4294967295LL},
        // The flag alone decides the sign.
        {ZUZ_SQL_INTERVAL_YEAR, {0, 0, true}, ZUZ_C_UTINYINT, 1, BELOW, NONE},
        {ZUZ_SQL_INTERVAL_YEAR, {0, 0, true}, ZUZ_C_ULONG, 4, BELOW, NONE},
        {ZUZ_SQL_INTERVAL_YEAR, {0, 0, true}, ZUZ_C_STINYINT, 1, NOTHING, 0},
        // The call's capacity, tested first; a larger one writes the width.
        {ZUZ_SQL_INTERVAL_DAY, {1, 0, false}, ZUZ_C_SSHORT, 1, TOO_SMALL, NONE},
        {ZUZ_SQL_INTERVAL_DAY, {1, 0, false}, ZUZ_C_SLONG, 3, TOO_SMALL, NONE},
        {ZUZ_SQL_INTERVAL_YEAR, {5, 0, true}, ZUZ_C_UBIGINT, 4, TOO_SMALL, NONE},
        {ZUZ_SQL_INTERVAL_MONTH, {7, 0, false}, ZUZ_C_UBIGINT, -8, TOO_SMALL, NONE},
        {ZUZ_SQL_INTERVAL_HOUR, {7, 0, true}, ZUZ_C_SLONG, 8, NOTHING, -7},
        // SECOND stores the whole seconds and then reports a lost fraction.
        {ZUZ_SQL_INTERVAL_SECOND, {12, 5, false}, ZUZ_C_SLONG, 4, CUT_DOWN, 12},
        {ZUZ_SQL_INTERVAL_SECOND, {12, 5, true}, ZUZ_C_SLONG, 4, CUT_UP, -12},
        {ZUZ_SQL_INTERVAL_SECOND, {0, 5, true}, ZUZ_C_UTINYINT, 1, BELOW, NONE},
        {ZUZ_SQL_INTERVAL_SECOND, {0, 5, true}, ZUZ_C_STINYINT, 1, CUT_UP, 0},
        {ZUZ_SQL_INTERVAL_SECOND, {7, 0, false}, ZUZ_C_TINYINT, 1, NOTHING, 7},
        {ZUZ_SQL_INTERVAL_SECOND, {128, 5, false}, ZUZ_C_STINYINT, 1, ABOVE, NONE},
        {ZUZ_SQL_INTERVAL_SECOND, {300, 1, false}, ZUZ_C_SSHORT, 1, TOO_SMALL, NONE},
        {ZUZ_SQL_INTERVAL_SECOND, {4294967295U, 999999999, false}, ZUZ_C_UBIGINT, 8, CUT_DOWN,
         4294967295LL},
    };
    for (const IntegerCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_sqlType) + " " + std::to_string(c.m_value.m_magnitude) +
                     (c.m_value.m_isNegative ? " negative" : "") + " into " +
                     std::to_string(c.m_cType) + " capacity " + std::to_string(c.m_capacity));
        const Runner run = RUNNERS.m_runners[c.m_sqlType][c.m_cType];
        // An unregistered pair is null, and calling it would crash the whole run. The assertion
        // leaves the test instead, so the rows after it are not tried.
        ASSERT_NE(nullptr, run);

        // Eight bytes for the widest integer with one guard byte on each side. The target starts
        // at the second byte, so a write just before it is seen as well.
        unsigned char buffer[10];
        std::memset(buffer, GUARD, sizeof(buffer));
        SQLLEN length = c.m_capacity;
        KeyListener listener;
        run(c.m_value, NO_SETTINGS, buffer + 1, length, listener);
        // The integer conversions leave the length as they found it, whether the value is stored
        // or refused. Even with a capacity of 8 for a four-byte target, it is still 8 afterwards.
        EXPECT_EQ(c.m_capacity, length);
        EXPECT_EQ(Posted(c.m_posted), listener.m_posted);
        std::vector<unsigned char> expected(sizeof(buffer), GUARD);
        // A truncation is a warning: the whole number is stored all the same. With an overflow or
        // a short capacity the target must keep every guard byte, so the expected bytes then stay
        // unchanged.
        const bool isDelivered = (NOTHING == c.m_posted) || (CUT_DOWN == c.m_posted) ||
                                 (CUT_UP == c.m_posted);
        if (isDelivered)
        {
            // Both widths are little-endian: the low bytes of the value.
            std::memcpy(&expected[1], &c.m_stored, Width(c.m_cType));
        }
        EXPECT_EQ(expected, std::vector<unsigned char>(buffer, buffer + sizeof(buffer)));

        // The same value again without a target. The range checks, the posts and the length must
        // come out the same, so a caller that passes null still learns whether the value would
        // fit.
        SQLLEN nullLength = c.m_capacity;
        KeyListener nullListener;
        run(c.m_value, NO_SETTINGS, nullptr, nullLength, nullListener);
        EXPECT_EQ(c.m_capacity, nullLength);
        EXPECT_EQ(Posted(c.m_posted), nullListener.m_posted);
    }
}

TEST(SqlIntervalToCNumberTest, MinuteHasNoTinyintPair)
{
    // The HOUR check beside it shows that the TINYINT column is filled for other fields, so the
    // null belongs to this one pair and not to an unregistered column.
    EXPECT_EQ(nullptr, RUNNERS.m_runners[ZUZ_SQL_INTERVAL_MINUTE][ZUZ_C_TINYINT]);
    EXPECT_NE(nullptr, RUNNERS.m_runners[ZUZ_SQL_INTERVAL_HOUR][ZUZ_C_TINYINT]);
}

namespace
{
    // The 19 bytes of a numeric structure, its magnitude as two 64-bit
    // halves.
    struct Numeric
    {
        vireo_uint8 m_precision;
        // Signed, since a negative scale is allowed: -1 becomes the byte 0xFF, and a magnitude of
        // 12 then stands for 120.
        vireo_int8 m_scale;
        // 1 for a positive value and 0 for a negative one, the reverse of the interval's negative
        // flag.
        vireo_uint8 m_sign;
        vireo_uint64 m_low;
        vireo_uint64 m_high;
    };

    std::vector<unsigned char> Bytes(const Numeric& in_numeric)
    {
        // Builds the byte image by hand, so padding in the Numeric helper cannot leak into the
        // comparison. Precision, scale and sign take the first three bytes and the magnitude the
        // other sixteen.
        std::vector<unsigned char> bytes(19, 0);
        bytes[0] = in_numeric.m_precision;
        bytes[1] = static_cast<unsigned char>(in_numeric.m_scale);
        bytes[2] = in_numeric.m_sign;
        // Lowest byte first in each half, with the high half starting at byte 11. A magnitude of
        // 1250 is 0x04E2, so byte 3 holds 0xE2 and byte 4 holds 0x04.
        for (int i = 0; i < 8; ++i)
        {
            bytes[3 + i] = static_cast<unsigned char>(in_numeric.m_low >> (8 * i));
            bytes[11 + i] = static_cast<unsigned char>(in_numeric.m_high >> (8 * i));
        }
        return bytes;
    }

    // What a row leaves in the buffer.
    enum Left
    {
        UNTOUCHED, // every byte as it was
        WRITTEN    // the row's structure
    };

    struct NumericCase
    {
        ZUZType m_sqlType;
        Interval m_value;
        Settings m_settings;
        const char* m_posted;
        Left m_left;
        Numeric m_numeric;
        SQLLEN m_length; // ENTRY: as passed in
    };

    // Differs from 19, the size of the structure, so a length that was left alone can be told from
    // one that was set.
    const SQLLEN ENTRY = 77;

    void RunNumericCases(const NumericCase* in_cases, std::size_t in_count)
    {
        for (std::size_t i = 0; i < in_count; ++i)
        {
            const NumericCase& c = in_cases[i];
            SCOPED_TRACE(std::to_string(c.m_sqlType) + " " + std::to_string(c.m_value.m_magnitude) +
                         "." + std::to_string(c.m_value.m_fraction) +
                         (c.m_value.m_isNegative ? " negative" : "") + " p " +
                         std::to_string(c.m_settings.m_sourcePrecision) + " at (" +
                         std::to_string(c.m_settings.m_targetPrecision) + ", " +
                         std::to_string(c.m_settings.m_targetScale) + ")");
            const Runner run = RUNNERS.m_runners[c.m_sqlType][ZUZ_C_NUMERIC];
            ASSERT_NE(nullptr, run);

            // The 19 bytes of the structure with one guard byte before and one after.
            unsigned char buffer[21];
            std::memset(buffer, GUARD, sizeof(buffer));
            SQLLEN length = ENTRY;
            KeyListener listener;
            run(c.m_value, c.m_settings, buffer + 1, length, listener);
            // The length is a column of its own because it does not follow from the post: a
            // refused SECOND leaves it as passed in, while a refused value of another field has
            // already set it to 19.
            EXPECT_EQ(c.m_length, length);
            EXPECT_EQ(Posted(c.m_posted), listener.m_posted);
            std::vector<unsigned char> expected(sizeof(buffer), GUARD);
            // WRITTEN does not mean success. A fraction too long for its precision still leaves a
            // header with a zero magnitude behind, and those bytes are compared too.
            if (WRITTEN == c.m_left)
            {
                const std::vector<unsigned char> bytes = Bytes(c.m_numeric);
                std::copy(bytes.begin(), bytes.end(), expected.begin() + 1);
            }
            EXPECT_EQ(expected, std::vector<unsigned char>(buffer, buffer + sizeof(buffer)));

            SQLLEN nullLength = ENTRY;
            KeyListener nullListener;
            run(c.m_value, c.m_settings, nullptr, nullLength, nullListener);
            EXPECT_EQ(c.m_length, nullLength);
            EXPECT_EQ(Posted(c.m_posted), nullListener.m_posted);
        }
    }

    // Fills the column in UNTOUCHED rows, where it is not read.
    const Numeric NO_NUMERIC = {0, 0, 0, 0, 0};
}

TEST(SqlIntervalToCNumberTest, SecondIntoNumericIsExactAtTheCScale)
{
    const ZUZType S = ZUZ_SQL_INTERVAL_SECOND;
    // The magnitude is the value times ten to the scale, cut and not rounded: 1.25 gives 12 at
    // scale 1 and 1250 at scale 3, and 15.5 gives 1 at scale -1. Precision less scale limits the
    // whole seconds, so (5, 3) leaves two digits and refuses 1000. A fraction of 1234 needs four
    // digits and overflows a source precision of 3.
    const NumericCase cases[] = {
        // 1.25 held at two and at four fraction digits.
        {S, {1, 25, false}, {2, 38, 1}, CUT_DOWN, WRITTEN, {38, 1, 1, 12, 0}, 19},
        {S, {1, 25, false}, {2, 38, 3}, NOTHING, WRITTEN, {38, 3, 1, 1250, 0}, 19},
        {S, {1, 25, false}, {2, 38, 0}, CUT_DOWN, WRITTEN, {38, 0, 1, 1, 0}, 19},
        {S, {1, 2500, false}, {4, 38, 1}, CUT_DOWN, WRITTEN, {38, 1, 1, 12, 0}, 19},
        {S, {1, 2500, false}, {4, 38, 3}, NOTHING, WRITTEN, {38, 3, 1, 1250, 0}, 19},
        {S, {1, 2500, false}, {4, 38, 0}, CUT_DOWN, WRITTEN, {38, 0, 1, 1, 0}, 19},
        {S, {0, 5, false}, {2, 38, 1}, CUT_DOWN, WRITTEN, {38, 1, 1, 0, 0}, 19},
        {S, {0, 5, false}, {2, 38, 2}, NOTHING, WRITTEN, {38, 2, 1, 5, 0}, 19},
        {S, {0, 5, false}, {2, 38, 3}, NOTHING, WRITTEN, {38, 3, 1, 50, 0}, 19},
        {S, {5, 0, false}, {2, 38, 2}, NOTHING, WRITTEN, {38, 2, 1, 500, 0}, 19},
        {S, {12, 5, true}, {1, 38, 0}, CUT_UP, WRITTEN, {38, 0, 0, 12, 0}, 19},
        {S, {12, 5, true}, {1, 10, 3}, NOTHING, WRITTEN, {10, 3, 0, 12500, 0}, 19},
        // Past the 64-bit arithmetic: the exact 38 digits.
        {S, {999999999, 5, false}, {1, 38, 29}, NOTHING, WRITTEN,
         {38, 29, 1, 0xd2d1165ab0000000ULL, 0x4b3b4ca7b8f7bca2ULL}, 19},
        // A negative scale drops digits left of the point.
        {S, {15, 5, false}, {1, 38, -1}, CUT_DOWN, WRITTEN, {38, -1, 1, 1, 0}, 19},
        // The seconds must fit the precision less the scale: nothing
        // written, the length as passed in.
        {S, {1000, 0, false}, {0, 5, 3}, ABOVE, UNTOUCHED, NO_NUMERIC, ENTRY},
        {S, {1000, 0, true}, {0, 5, 3}, BELOW, UNTOUCHED, NO_NUMERIC, ENTRY},
        {S, {0, 0, false}, {0, 3, 3}, ABOVE, UNTOUCHED, NO_NUMERIC, ENTRY},
        // A fraction beyond the SQL precision: the header and a zero
        // magnitude, the length as passed in.
        {S, {1, 1234, false}, {3, 38, 2}, FRACTION_OVERFLOW, WRITTEN, {38, 2, 1, 0, 0}, ENTRY},
        {S, {1, 1234, true}, {3, 20, 4}, FRACTION_OVERFLOW, WRITTEN, {20, 4, 0, 0, 0}, ENTRY},
        // 40 digits do not fit the structure.
        {S, {999999999, 0, false}, {0, 40, 31}, ABOVE, WRITTEN, {40, 31, 1, 0, 0}, ENTRY},
    };
    RunNumericCases(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(SqlIntervalToCNumberTest, OtherFieldsIntoNumericTakeTheCPrecisionAndScale)
{
    // The same scaling without a fraction: 42 at scale 2 is 4200, and 125 at scale -2 is 1 with
    // the rest reported as cut. In the last row 999999999 at scale 30 has 39 digits and exceeds
    // 128 bits; unlike SECOND, these fields then leave the target untouched.
    const NumericCase cases[] = {
        {ZUZ_SQL_INTERVAL_MONTH, {42, 0, true}, {0, 38, 0}, NOTHING, WRITTEN,
         {38, 0, 0, 42, 0}, 19},
        {ZUZ_SQL_INTERVAL_MONTH, {42, 0, true}, {0, 38, 2}, NOTHING, WRITTEN,
         {38, 2, 0, 4200, 0}, 19},
        {ZUZ_SQL_INTERVAL_MINUTE, {999999999, 0, false}, {0, 9, 0}, NOTHING, WRITTEN,
         {9, 0, 1, 999999999, 0}, 19},
        {ZUZ_SQL_INTERVAL_DAY, {125, 0, false}, {0, 38, -1}, CUT_DOWN, WRITTEN,
         {38, -1, 1, 12, 0}, 19},
        {ZUZ_SQL_INTERVAL_DAY, {125, 0, true}, {0, 38, -2}, CUT_UP, WRITTEN,
         {38, -2, 0, 1, 0}, 19},
        // A zero still needs one digit before the point.
        {ZUZ_SQL_INTERVAL_YEAR, {0, 0, false}, {0, 3, 3}, ABOVE, UNTOUCHED, NO_NUMERIC, 19},
        {ZUZ_SQL_INTERVAL_HOUR, {1000, 0, false}, {0, 5, 2}, ABOVE, UNTOUCHED, NO_NUMERIC, 19},
        {ZUZ_SQL_INTERVAL_HOUR, {1000, 0, true}, {0, 5, 2}, BELOW, UNTOUCHED, NO_NUMERIC, 19},
        // Past the structure's 16 bytes.
        {ZUZ_SQL_INTERVAL_DAY, {999999999, 0, false}, {0, 40, 30}, ABOVE, UNTOUCHED, NO_NUMERIC,
         19},
    };
    RunNumericCases(cases, sizeof(cases) / sizeof(cases[0]));
}

    // The cells of the factory, as the cursor asks for them.
    class SqlIntervalToCNumberCellsTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        // The factory is given the address of m_cUtilities, so that member has to stay declared
        // before it. The platform is started here and stopped in the destructor, once for each
        // test.
        SqlIntervalToCNumberCellsTest() : m_cFactory(&m_cUtilities)
        {
            Platform::InitializePlatform();
            std::memset(m_buffer, GUARD, sizeof(m_buffer));
        }

        ~SqlIntervalToCNumberCellsTest() override { Platform::UninitializePlatform(); }

        // Runs a conversion through the factory and hands the caller ownership of the returned
        // result. Null is what the tests expect for a clean delivery; a refusal comes back as a
        // result object.
        std::unique_ptr<ConversionResult> Convert(SqlData& io_value, SqlCData& io_buffer)
        {
            AutoPtr<ISqlToCConverter> converter =
                m_converters.CreateNewSqlToCConverter(io_value, io_buffer, &m_listener);
            return std::unique_ptr<ConversionResult>(converter->Convert(io_value, io_buffer));
        }

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypedDataTestFakes::RecordingWarningListener m_listener;
        unsigned char m_buffer[24];
    };

TEST_F(SqlIntervalToCNumberCellsTest, EverySingleFieldRowHasTheNumberColumns)
{
    const int rows[] = {ZUZ_SQL_INTERVAL_DAY, ZUZ_SQL_INTERVAL_HOUR, ZUZ_SQL_INTERVAL_MINUTE,
                        ZUZ_SQL_INTERVAL_MONTH, ZUZ_SQL_INTERVAL_SECOND, ZUZ_SQL_INTERVAL_YEAR};
    for (int row : rows)
    {
        // Walks the enumerators by number, both ends included, so it relies on the types from
        // NUMERIC to LONG being consecutive and all being number columns.
        for (int column = ZUZ_C_NUMERIC; column <= ZUZ_C_LONG; ++column)
        {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
            const bool expected =
                !((ZUZ_SQL_INTERVAL_MINUTE == row) && (ZUZ_C_TINYINT == column));
            EXPECT_EQ(expected, nullptr != m_converters.GetSqlToCBuilder(
                                               static_cast<ZUZType>(row),
                                               static_cast<ZUZType>(column)));
        }
    }
}

TEST_F(SqlIntervalToCNumberCellsTest, SecondTakesTheSqlFractionAndTheCPrecisionAndScale)
{
    std::unique_ptr<SqlTypeMetadata> metadata = Create(SQL_INTERVAL_SECOND);
    // Gives the 25 below its meaning of .25. It is set before the data object is created from this
    // metadata.
    metadata->SetPrecision(2);
    AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*metadata);
    const ZUZSecondInterval seconds(1, 25, false);
    // The value is copied in as raw bytes, so the structure must have the layout that the
    // converter reads for this SQL type.
    std::memcpy(value->GetBuffer(), &seconds, sizeof(seconds));
    SqlCData numeric(m_cFactory, SQL_C_NUMERIC);
    numeric.SetBuffer(m_buffer);
    // The precision and scale on the C side must reach the functor as its target settings: at
    // scale 3 the 1.25 seconds become 1250, and the header repeats 10 and 3.
    numeric.GetMetadata()->SetPrecision(10);
    numeric.GetMetadata()->SetScale(3);
    EXPECT_EQ(nullptr, Convert(*value, numeric));
    EXPECT_EQ(19, numeric.GetLength());
    EXPECT_EQ(Bytes({10, 3, 1, 1250, 0}), std::vector<unsigned char>(m_buffer, m_buffer + 19));
}

TEST_F(SqlIntervalToCNumberCellsTest, OtherFieldsTakeTheCPrecisionAndScale)
{
    std::unique_ptr<SqlTypeMetadata> metadata = Create(SQL_INTERVAL_MONTH);
    AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*metadata);
    const ZUZSingleFieldInterval months(42, true);
    std::memcpy(value->GetBuffer(), &months, sizeof(months));
    SqlCData numeric(m_cFactory, SQL_C_NUMERIC);
    numeric.SetBuffer(m_buffer);
    numeric.GetMetadata()->SetPrecision(38);
    // Scale 2 turns 42 months into 4200, with a sign byte of 0 for the negative flag. No SQL
    // precision is set this time, as the field has no fraction.
    numeric.GetMetadata()->SetScale(2);
    EXPECT_EQ(nullptr, Convert(*value, numeric));
    EXPECT_EQ(19, numeric.GetLength());
    EXPECT_EQ(Bytes({38, 2, 0, 4200, 0}), std::vector<unsigned char>(m_buffer, m_buffer + 19));
}

TEST_F(SqlIntervalToCNumberCellsTest, IntegersWriteFourBytesForSlong)
{
    std::unique_ptr<SqlTypeMetadata> metadata = Create(SQL_INTERVAL_DAY);
    AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*metadata);
    const ZUZSingleFieldInterval days(300, true);
    std::memcpy(value->GetBuffer(), &days, sizeof(days));
    SqlCData slong(m_cFactory, SQL_C_SLONG);
    slong.SetBuffer(m_buffer);
    EXPECT_EQ(nullptr, Convert(*value, slong));
    // The direct runs show the functor leaving its length argument alone, so the four here depends
    // on the code around it.
    EXPECT_EQ(4, slong.GetLength());
    vireo_int32 stored = 0;
    std::memcpy(&stored, m_buffer, sizeof(stored));
    EXPECT_EQ(-300, stored);
    // The first byte past the four written must still hold the fill from the fixture's
    // constructor.
    EXPECT_EQ(GUARD, m_buffer[4]);

    SqlCData utiny(m_cFactory, SQL_C_UTINYINT);
    utiny.SetBuffer(m_buffer);
    // The value is still -300, which an unsigned byte cannot hold. The refusal arrives as the
    // returned result, so it is checked there and not on the listener.
    std::unique_ptr<ConversionResult> refused = Convert(*value, utiny);
    ASSERT_NE(nullptr, refused);
    EXPECT_EQ(CONV_OVERFLOW_TOO_SMALL, refused->GetOverflowSpecifier());
    EXPECT_EQ("NumericValOutOfRange", refused->GetMessageKey().GetAsUTF8());
}
}
