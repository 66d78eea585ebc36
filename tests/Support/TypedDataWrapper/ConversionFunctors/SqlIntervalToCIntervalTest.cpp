// SQL intervals into the ODBC interval structures of their family: an oracle
// over all 109 pairs, the worked values, and the fraction step between two
// seconds precisions.

#include <sql.h>
#include <sqlext.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/IntervalToIntervalTypesConversion.h"
#include "Support/PlatformAbstraction/ConverterTestHelpers.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCTypeMetadataFactory.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntervalToCFunctor.h"
#include "Support/TypedDataWrapper/MetadataTestHelpers.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "IntervalToCCases.h"

using namespace Vireo::Support;

namespace IntervalToIntervalTests
{
using namespace IntervalToCCases;

namespace
{
    // Every post in order, with the specifier of the result.
    class OrderListener : public IConversionListener
    {
    public:
        void Post(const ConversionResult& in_result) override
        {
            const std::string key = in_result.GetMessageKey().GetAsUTF8();
            const int specifier = ("FractionalTrunc" == key)
                                      ? static_cast<int>(in_result.GetFractionalTruncationSpecifier())
                                      : static_cast<int>(in_result.GetOverflowSpecifier());
            m_posted.push_back(key + "/" + std::to_string(specifier));
        }

        std::vector<std::string> m_posted;
    };

    const std::string TRUNCATED_UP = "FractionalTrunc/0";   // a negative value
    const std::string TRUNCATED_DOWN = "FractionalTrunc/1"; // otherwise
    const std::string OVERFLOW_POSITIVE = "IntervalFieldOverflow/0";
    const std::string OVERFLOW_NEGATIVE = "IntervalFieldOverflow/1";

    struct Settings
    {
        vireo_int32 m_leadingPrecision;
        vireo_int16 m_sourcePrecision;
        vireo_int16 m_targetPrecision;
    };

    typedef void (*IntervalRunner)(const void* in_record, void* in_target, SQLLEN& io_length,
                                   IConversionListener& in_listener, const Settings& in_settings);

    template <ZUZType S, ZUZType C>
    void RunInterval(const void* in_record, void* in_target, SQLLEN& io_length,
                     IConversionListener& in_listener, const Settings& in_settings)
    {
        SqlToCFunctor<S, C> functor;
        functor.m_sourceLeadingPrecision = 9;
        functor.m_leadingPrecision = in_settings.m_leadingPrecision;
        functor.m_sourcePrecision = in_settings.m_sourcePrecision;
        functor.m_targetPrecision = in_settings.m_targetPrecision;
        functor(in_record, 0, in_target, io_length, in_listener);
    }

    // The runner of every pair, by the two type codes; null for no pair.
    struct Runners
    {
        Runners() : m_runners()
        {
#define VIREO_TEST_INTERVAL_RUNNER(S, C) m_runners[S][C] = &RunInterval<S, C>;
#define VIREO_TEST_YEAR_MONTH_ROW(S, UNUSED)                                                      \
    VIREO_C_YEAR_MONTH_INTERVAL_TYPES(VIREO_TEST_INTERVAL_RUNNER, S)
#define VIREO_TEST_DAY_TIME_ROW(S, UNUSED)                                                        \
    VIREO_C_DAY_TIME_INTERVAL_TYPES(VIREO_TEST_INTERVAL_RUNNER, S)
            VIREO_SQL_YEAR_MONTH_INTERVAL_TYPES(VIREO_TEST_YEAR_MONTH_ROW, )
            VIREO_SQL_DAY_TIME_INTERVAL_TYPES(VIREO_TEST_DAY_TIME_ROW, )
#undef VIREO_TEST_DAY_TIME_ROW
#undef VIREO_TEST_YEAR_MONTH_ROW
#undef VIREO_TEST_INTERVAL_RUNNER
        }

        IntervalRunner m_runners[ZUZ_TYPE_COUNT][ZUZ_TYPE_COUNT];
    };

    const Runners RUNNERS;

    // The oracle's view of a type: its fields as units of one family, the
    // finest unit being months (year-month) or seconds (day-time). Indexes:
    // 0 year, 1 month; or 0 day, 1 hour, 2 minute, 3 second.
    struct Shape
    {
        bool m_isYearMonth;
        int m_first;
        int m_last;
    };

    // Each interval type as SQL type, C type and the ODBC code that the
    // structure carries.
    struct IntervalType
    {
        ZUZType m_sqlType;
        ZUZType m_cType;
        SQLINTERVAL m_code;
        Shape m_shape;
    };

    const IntervalType TYPES[] = {
        {YEAR, ZUZ_C_INTERVAL_YEAR, SQL_IS_YEAR, {true, 0, 0}},
        {MONTH, ZUZ_C_INTERVAL_MONTH, SQL_IS_MONTH, {true, 1, 1}},
        {YEAR_TO_MONTH, ZUZ_C_INTERVAL_YEAR_TO_MONTH, SQL_IS_YEAR_TO_MONTH, {true, 0, 1}},
        {DAY, ZUZ_C_INTERVAL_DAY, SQL_IS_DAY, {false, 0, 0}},
        {HOUR, ZUZ_C_INTERVAL_HOUR, SQL_IS_HOUR, {false, 1, 1}},
        {MINUTE, ZUZ_C_INTERVAL_MINUTE, SQL_IS_MINUTE, {false, 2, 2}},
        {SECOND, ZUZ_C_INTERVAL_SECOND, SQL_IS_SECOND, {false, 3, 3}},
        {DAY_TO_HOUR, ZUZ_C_INTERVAL_DAY_TO_HOUR, SQL_IS_DAY_TO_HOUR, {false, 0, 1}},
        {DAY_TO_MINUTE, ZUZ_C_INTERVAL_DAY_TO_MINUTE, SQL_IS_DAY_TO_MINUTE, {false, 0, 2}},
        {DAY_TO_SECOND, ZUZ_C_INTERVAL_DAY_TO_SECOND, SQL_IS_DAY_TO_SECOND, {false, 0, 3}},
        {HOUR_TO_MINUTE, ZUZ_C_INTERVAL_HOUR_TO_MINUTE, SQL_IS_HOUR_TO_MINUTE, {false, 1, 2}},
        {HOUR_TO_SECOND, ZUZ_C_INTERVAL_HOUR_TO_SECOND, SQL_IS_HOUR_TO_SECOND, {false, 1, 3}},
        {MINUTE_TO_SECOND, ZUZ_C_INTERVAL_MINUTE_TO_SECOND, SQL_IS_MINUTE_TO_SECOND,
         {false, 2, 3}},
    };

    // The C target of a type.
    struct Target
    {
        ZUZType m_cType;
        SQLINTERVAL m_code;
    };

    template <typename Matches>
    Shape ShapeWhere(Matches in_matches)
    {
        for (const IntervalType& type : TYPES)
        {
            if (in_matches(type))
            {
                return type.m_shape;
            }
        }
        ADD_FAILURE() << "not an interval type";
        return {false, 0, 0};
    }

    Shape SourceShape(ZUZType in_type)
    {
        return ShapeWhere([in_type](const IntervalType& in_t) { return in_type == in_t.m_sqlType; });
    }

    Shape TargetShape(SQLINTERVAL in_code)
    {
        return ShapeWhere([in_code](const IntervalType& in_t) { return in_code == in_t.m_code; });
    }

    vireo_uint64 Unit(bool in_isYearMonth, int in_index)
    {
        static const vireo_uint64 DAY_TIME[] = {86400, 3600, 60, 1};
        static const vireo_uint64 YEAR_MONTH[] = {12, 1};
        return in_isYearMonth ? YEAR_MONTH[in_index] : DAY_TIME[in_index];
    }

    // The fraction at another precision, by its digits: written with sp
    // digits, then cut or extended with zeros to tp digits. Returns whether
    // a dropped digit was not 0.
    bool RescaleByDigits(vireo_uint32 in_fraction, int in_sp, int in_tp, vireo_uint32& out_fraction)
    {
        std::string digits = std::to_string(in_fraction);
        digits = std::string(static_cast<std::size_t>(in_sp) > digits.size()
                                 ? in_sp - digits.size()
                                 : 0,
                             '0') +
                 digits;
        // Digits beyond sp (a fraction outside its class) count in units of
        // the precision all the same.
        const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(in_sp);
        const std::string kept =
            (in_tp >= in_sp) ? digits + std::string(static_cast<std::size_t>(in_tp - in_sp), '0')
                             : digits.substr(0, integerDigits + in_tp);
        const std::string dropped = (in_tp >= in_sp) ? "" : digits.substr(integerDigits + in_tp);
        out_fraction = static_cast<vireo_uint32>(kept.empty() ? 0 : std::stoull(kept));
        return std::string::npos != dropped.find_first_not_of('0');
    }

    // What the conversion must give, computed apart from it.
    struct Expectation
    {
        unsigned char m_bytes[28];
        std::vector<std::string> m_posted;
    };

    Expectation Expect(const IntervalValue& in_value, SQLINTERVAL in_code,
                       const Settings& in_settings)
    {
        const Shape source = SourceShape(in_value.m_type);
        const Shape target = TargetShape(in_code);
        const bool hasFraction = HasSeconds(in_value.m_type);
        vireo_uint64 total = 0;
        for (int i = source.m_first; i <= source.m_last; ++i)
        {
            total += in_value.m_fields[i - source.m_first] * Unit(source.m_isYearMonth, i);
        }
        const vireo_uint32 fraction =
            hasFraction ? in_value.m_fields[source.m_last - source.m_first + 1] : 0;

        const vireo_uint64 finest = Unit(target.m_isYearMonth, target.m_last);
        const vireo_uint64 whole = (total / finest) * finest;
        vireo_uint32 fields[5] = {0, 0, 0, 0, 0};
        const vireo_uint64 leading = whole / Unit(target.m_isYearMonth, target.m_first);
        fields[target.m_first] = static_cast<vireo_uint32>(leading);
        for (int i = target.m_first + 1; i <= target.m_last; ++i)
        {
            const vireo_uint64 unit = Unit(target.m_isYearMonth, i);
            const vireo_uint64 perPrevious = Unit(target.m_isYearMonth, i - 1) / unit;
            fields[i] = static_cast<vireo_uint32>((whole / unit) % perPrevious);
        }
        bool isTruncated = (whole != total);
        if (hasFraction)
        {
            if (3 == target.m_last)
            {
                isTruncated = RescaleByDigits(fraction, in_settings.m_sourcePrecision,
                                              in_settings.m_targetPrecision, fields[4]);
            }
            else
            {
                isTruncated = isTruncated || (0 != fraction);
            }
        }

        Expectation expectation;
        std::memset(expectation.m_bytes, 0, sizeof(expectation.m_bytes));
        const vireo_uint32 code = static_cast<vireo_uint32>(in_code);
        std::memcpy(expectation.m_bytes, &code, 4);
        const vireo_uint16 sign = in_value.m_isNegative ? 1 : 0;
        std::memcpy(expectation.m_bytes + 4, &sign, 2);
        std::memcpy(expectation.m_bytes + 8, fields, target.m_isYearMonth ? 8 : 20);
        if (isTruncated)
        {
            expectation.m_posted.push_back(in_value.m_isNegative ? TRUNCATED_UP : TRUNCATED_DOWN);
        }
        const vireo_int32 digits = static_cast<vireo_int32>(std::to_string(leading).size());
        if ((leading > 4294967295ull) || (digits > in_settings.m_leadingPrecision))
        {
            expectation.m_posted.push_back(in_value.m_isNegative ? OVERFLOW_NEGATIVE
                                                                 : OVERFLOW_POSITIVE);
        }
        return expectation;
    }

    std::string Hex(const unsigned char* in_bytes, std::size_t in_size)
    {
        return VireoTest::ToHex(std::string(reinterpret_cast<const char*>(in_bytes), in_size));
    }

    // Converts once into a guarded target and once into a null one.
    void CheckConversion(const IntervalValue& in_value, const Target& in_target,
                         const Settings& in_settings)
    {
        const IntervalRunner runner = RUNNERS.m_runners[in_value.m_type][in_target.m_cType];
        ASSERT_NE(nullptr, runner);
        const Expectation expected = Expect(in_value, in_target.m_code, in_settings);
        alignas(8) unsigned char record[24];
        WriteRecord(in_value, record);

        unsigned char target[34];
        std::memset(target, 0xAA, sizeof(target));
        SQLLEN length = 3; // the capacity coming in is never read
        OrderListener listener;
        runner(record, target + 3, length, listener, in_settings);
        EXPECT_EQ(28, length);
        EXPECT_EQ(Hex(expected.m_bytes, 28), Hex(target + 3, 28));
        for (std::size_t guard : {0u, 1u, 2u, 31u, 32u, 33u})
        {
            EXPECT_EQ(0xAA, target[guard]);
        }
        EXPECT_EQ(expected.m_posted, listener.m_posted);

        SQLLEN nullLength = -7;
        OrderListener nullListener;
        runner(record, nullptr, nullLength, nullListener, in_settings);
        EXPECT_EQ(28, nullLength);
        EXPECT_EQ(expected.m_posted, nullListener.m_posted);
    }

    // The values each source type is tried with: 0, 1 in every field, an
    // ordinary value, the largest valid value and one beyond the model,
    // each of both signs.
    std::vector<IntervalValue> ValuesOf(ZUZType in_type, vireo_int16 in_sourcePrecision)
    {
        const Shape shape = SourceShape(in_type);
        const int count = FieldCount(in_type);
        const vireo_uint32 maxFraction =
            static_cast<vireo_uint32>(std::stoull("1" + std::string(in_sourcePrecision, '0')) - 1);
        const vireo_uint32 laterLimits[] = {999999999, 23, 59, 59};
        const vireo_uint32 yearMonthLimits[] = {999999999, 11};
        std::vector<IntervalValue> values;
        for (int kind = 0; kind < 5; ++kind)
        {
            IntervalValue value = {in_type, {0, 0, 0, 0, 0}, false};
            for (int i = 0; i < count; ++i)
            {
                const bool isFraction = HasSeconds(in_type) && (i == count - 1);
                const int index = shape.m_first + i;
                const vireo_uint32 limit =
                    isFraction ? maxFraction
                               : ((0 == i) ? 999999999u
                                           : (shape.m_isYearMonth ? yearMonthLimits[index]
                                                                  : laterLimits[index]));
                switch (kind)
                {
                    case 1: value.m_fields[i] = (isFraction && 0 == in_sourcePrecision) ? 0 : 1; break;
                    case 2: value.m_fields[i] = (limit < 7) ? limit : 7u + i; break;
                    case 3: value.m_fields[i] = limit; break;
                    case 4: value.m_fields[i] = (0 == i) ? 4294967295u : limit; break;
                    default: break;
                }
            }
            values.push_back(value);
            value.m_isNegative = true;
            values.push_back(value);
        }
        return values;
    }
}

TEST(IntervalToIntervalTest, EveryPairFollowsTheOneRule)
{
    int pairs = 0;
    for (ZUZType source : ALL_TYPES)
    {
        for (const IntervalType& type : TYPES)
        {
            const Target target = {type.m_cType, type.m_code};
            if (SourceShape(source).m_isYearMonth != TargetShape(target.m_code).m_isYearMonth)
            {
                EXPECT_EQ(nullptr, RUNNERS.m_runners[source][target.m_cType]);
                continue;
            }
            ++pairs;
            for (const Settings& settings : {Settings{0, 3, 6}, Settings{2, 3, 1},
                                             Settings{9, 6, 6}, Settings{9, 0, 9}})
            {
                for (const IntervalValue& value : ValuesOf(source, settings.m_sourcePrecision))
                {
                    SCOPED_TRACE(std::to_string(source) + " -> " + std::to_string(target.m_cType) +
                                 " lp " + std::to_string(settings.m_leadingPrecision) + " sp " +
                                 std::to_string(settings.m_sourcePrecision) + " tp " +
                                 std::to_string(settings.m_targetPrecision) + " value " +
                                 std::to_string(value.m_fields[0]) +
                                 (value.m_isNegative ? " negative" : ""));
                    CheckConversion(value, target, settings);
                }
            }
        }
    }
    EXPECT_EQ(109, pairs);
}

// The worked values, the fields written out.
TEST(IntervalToIntervalTest, WorkedValues)
{
    struct Row
    {
        const char* m_name;
        IntervalValue m_value;
        Target m_target;
        Settings m_settings;
        vireo_uint32 m_fields[5];
        std::vector<std::string> m_posted;
    };
    const Target HOUR_TARGET = {ZUZ_C_INTERVAL_HOUR, SQL_IS_HOUR};
    const Target DAY_TARGET = {ZUZ_C_INTERVAL_DAY, SQL_IS_DAY};
    const Target MINUTE_TO_SECOND_TARGET = {ZUZ_C_INTERVAL_MINUTE_TO_SECOND,
                                            SQL_IS_MINUTE_TO_SECOND};
    const Row rows[] = {
        {"3 days 5 hours", {DAY_TO_HOUR, {3, 5}, false}, HOUR_TARGET, {9, 0, 0}, {0, 77}, {}},
        {"4 days 5 hours", {DAY_TO_HOUR, {4, 5}, false}, HOUR_TARGET, {2, 0, 0}, {0, 101},
         {OVERFLOW_POSITIVE}},
        {"50 hours", {HOUR, {50}, false}, DAY_TARGET, {9, 0, 0}, {2}, {TRUNCATED_DOWN}},
        {"50 hours split", {HOUR, {50}, false},
         {ZUZ_C_INTERVAL_DAY_TO_HOUR, SQL_IS_DAY_TO_HOUR}, {9, 0, 0}, {2, 2}, {}},
        {"negative 30 minutes", {MINUTE, {30}, true}, HOUR_TARGET, {9, 0, 0}, {0, 0},
         {TRUNCATED_UP}},
        {"86399.000005 seconds", {SECOND, {86399, 5}, false},
         {ZUZ_C_INTERVAL_DAY_TO_MINUTE, SQL_IS_DAY_TO_MINUTE}, {9, 6, 0}, {0, 23, 59},
         {TRUNCATED_DOWN}},
        {"90:30 minutes", {MINUTE_TO_SECOND, {90, 30, 5}, false},
         {ZUZ_C_INTERVAL_HOUR_TO_SECOND, SQL_IS_HOUR_TO_SECOND}, {9, 1, 3}, {0, 1, 30, 30, 500},
         {}},
        {"50000 days", {DAY, {50000}, false}, {ZUZ_C_INTERVAL_SECOND, SQL_IS_SECOND}, {9, 0, 6},
         {0, 0, 0, 25032704}, {OVERFLOW_POSITIVE}},
        {"27 months", {MONTH, {27}, false}, {ZUZ_C_INTERVAL_YEAR, SQL_IS_YEAR}, {9, 0, 0}, {2},
         {TRUNCATED_DOWN}},
        {"357913942 years", {YEAR, {357913942}, false}, {ZUZ_C_INTERVAL_MONTH, SQL_IS_MONTH},
         {100, 0, 0}, {0, 8}, {OVERFLOW_POSITIVE}},
        {"1:02:05.5 at 3", {HOUR_TO_SECOND, {1, 2, 5, 5}, false}, MINUTE_TO_SECOND_TARGET,
         {2, 1, 3}, {0, 0, 62, 5, 500}, {}},
        {"1:02:05.5 at 0", {HOUR_TO_SECOND, {1, 2, 5, 5}, false}, MINUTE_TO_SECOND_TARGET,
         {2, 1, 0}, {0, 0, 62, 5, 0}, {TRUNCATED_DOWN}},
        {"99 days", {DAY, {99}, false}, DAY_TARGET, {2, 0, 0}, {99}, {}},
        {"100 days", {DAY, {100}, true}, DAY_TARGET, {2, 0, 0}, {100}, {OVERFLOW_NEGATIVE}},
        {"zero at precision 0", {DAY, {0}, false}, DAY_TARGET, {0, 0, 0}, {0},
         {OVERFLOW_POSITIVE}},
        {"only a fraction", {DAY_TO_SECOND, {0, 0, 0, 0, 1}, false}, DAY_TARGET, {2, 6, 6}, {0},
         {TRUNCATED_DOWN}},
        {"no seconds into seconds", {DAY_TO_MINUTE, {1, 2, 3}, true},
         {ZUZ_C_INTERVAL_DAY_TO_SECOND, SQL_IS_DAY_TO_SECOND}, {2, 0, 6}, {1, 2, 3, 0, 0}, {}},
        {"both posted", {HOUR, {50}, true}, DAY_TARGET, {0, 0, 0}, {2},
         {TRUNCATED_UP, OVERFLOW_NEGATIVE}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        const IntervalRunner runner = RUNNERS.m_runners[row.m_value.m_type][row.m_target.m_cType];
        alignas(8) unsigned char record[24];
        WriteRecord(row.m_value, record);
        SQL_INTERVAL_STRUCT target;
        std::memset(&target, 0xAA, sizeof(target));
        SQLLEN length = 0;
        OrderListener listener;
        runner(record, &target, length, listener, row.m_settings);
        EXPECT_EQ(28, length);
        EXPECT_EQ(row.m_target.m_code, target.interval_type);
        EXPECT_EQ(row.m_value.m_isNegative ? 1 : 0, target.interval_sign);
        const vireo_uint32 expected[5] = {row.m_fields[0], row.m_fields[1], row.m_fields[2],
                                          row.m_fields[3], row.m_fields[4]};
        if (TargetShape(row.m_target.m_code).m_isYearMonth)
        {
            EXPECT_EQ(expected[0], target.intval.year_month.year);
            EXPECT_EQ(expected[1], target.intval.year_month.month);
        }
        else
        {
            EXPECT_EQ(expected[0], target.intval.day_second.day);
            EXPECT_EQ(expected[1], target.intval.day_second.hour);
            EXPECT_EQ(expected[2], target.intval.day_second.minute);
            EXPECT_EQ(expected[3], target.intval.day_second.second);
            EXPECT_EQ(expected[4], target.intval.day_second.fraction);
        }
        EXPECT_EQ(row.m_posted, listener.m_posted);
    }
}

// sp and tp over 0, 1, 3, 6 and 9: more digits multiply, fewer cut, and a
// non-zero cut posts by the sign.
TEST(IntervalToIntervalTest, TheFractionStepRescalesBetweenPrecisions)
{
    const vireo_int16 precisions[] = {0, 1, 3, 6, 9};
    for (vireo_int16 sp : precisions)
    {
        const std::vector<vireo_uint32> fractions = {
            0, 1, static_cast<vireo_uint32>(std::stoull("1" + std::string(sp, '0')) - 1),
            (3 <= sp) ? 250u : 0u, (6 <= sp) ? 500000u : 0u};
        for (vireo_int16 tp : precisions)
        {
            for (vireo_uint32 fraction : fractions)
            {
                for (bool isNegative : {false, true})
                {
                    SCOPED_TRACE(std::to_string(fraction) + " at " + std::to_string(sp) + " to " +
                                 std::to_string(tp));
                    ZUZSecondInterval source;
                    source.m_second = 1;
                    source.m_fraction = fraction;
                    source.m_isNegative = isNegative;
                    SQL_DAY_SECOND_STRUCT target;
                    std::memset(&target, 0xAA, sizeof(target));
                    OrderListener listener;
                    IntervalToIntervalTypesConversion::CheckAndSetFraction(source, sp, target, tp,
                                                                           listener);
                    vireo_uint32 expected = 0;
                    const bool isTruncated = RescaleByDigits(fraction, sp, tp, expected);
                    EXPECT_EQ(expected, target.fraction);
                    EXPECT_EQ(0xAAAAAAAAu, target.day); // nothing else written
                    EXPECT_EQ(0xAAAAAAAAu, target.second);
                    EXPECT_EQ(isTruncated ? std::vector<std::string>{isNegative ? TRUNCATED_UP
                                                                                : TRUNCATED_DOWN}
                                          : std::vector<std::string>{},
                              listener.m_posted);
                }
            }
        }
    }

    // The spot values: 250 at 3 is 250000 at 6, and 2 at 1 with truncation.
    OrderListener listener;
    EXPECT_EQ(250000u, IntervalToIntervalTypesConversion::RescaleFraction(250, false, 3, 6,
                                                                          listener));
    EXPECT_TRUE(listener.m_posted.empty());
    EXPECT_EQ(2u, IntervalToIntervalTypesConversion::RescaleFraction(250, false, 3, 1, listener));
    EXPECT_EQ(std::vector<std::string>{TRUNCATED_DOWN}, listener.m_posted);
}

TEST(IntervalToIntervalTest, APrecisionOutsideZeroToNineFailsItsAssertion)
{
    OrderListener listener;
    for (const Settings& settings : {Settings{2, 10, 6}, Settings{2, 6, 10}, Settings{2, -1, 6},
                                     Settings{2, 6, -1}})
    {
        SCOPED_TRACE(std::to_string(settings.m_sourcePrecision) + " to " +
                     std::to_string(settings.m_targetPrecision));
        const std::string text = TypedDataTestHelpers::AssertionText([&] {
            IntervalToIntervalTypesConversion::RescaleFraction(
                5, false, settings.m_sourcePrecision, settings.m_targetPrecision, listener);
        });
        EXPECT_EQ(0u, text.find("Assertion Failed at ")) << text;
        EXPECT_NE(std::string::npos, text.find("ZUZ_INTERVAL_MAX_FRACTION_PRECISION")) << text;
    }
    EXPECT_TRUE(listener.m_posted.empty());
}

namespace
{
    class IntervalCellsTest : public TypedDataTestHelpers::MetadataFactoryTest
    {
    protected:
        IntervalCellsTest() : m_cFactory(&m_cUtilities) {}

        SqlCTypeMetadataFactory& CFactory() { return m_cFactory; }

        SqlCDataTypeUtilities m_cUtilities;
        SqlCTypeMetadataFactory m_cFactory;
        SqlDataFactory m_dataFactory;
        SqlConverterFactory m_converters;
        TypedDataTestFakes::RecordingWarningListener m_listener;
    };
}

// The builder copies both descriptions' precisions; the single-row listener
// keeps the overflow, posted last.
TEST_F(IntervalCellsTest, TheBuilderTakesBothDescriptionsPrecisions)
{
    std::unique_ptr<SqlTypeMetadata> sqlMetadata = Create(SQL_INTERVAL_HOUR_TO_SECOND);
    sqlMetadata->SetPrecision(1);
    AutoPtr<SqlData> value = m_dataFactory.CreateNewSqlData(*sqlMetadata);
    value->SetNull(false);
    WriteRecord({HOUR_TO_SECOND, {1, 2, 5, 5}, false}, value->GetBuffer());

    SQL_INTERVAL_STRUCT interval;
    SqlCData target(m_cFactory, SQL_C_INTERVAL_MINUTE_TO_SECOND);
    target.SetBuffer(&interval);
    target.GetMetadata()->SetPrecision(3);
    target.GetMetadata()->SetIntervalPrecision(3);
    AutoPtr<ISqlToCConverter> converter =
        m_converters.CreateNewSqlToCConverter(*value, target, &m_listener);
    std::unique_ptr<ConversionResult> result(converter->Convert(*value, target));
    EXPECT_EQ(nullptr, result.get());
    EXPECT_EQ(28, target.GetLength());
    EXPECT_EQ(62u, interval.intval.day_second.minute);
    EXPECT_EQ(5u, interval.intval.day_second.second);
    EXPECT_EQ(500u, interval.intval.day_second.fraction);

    // At leading precision 1 the 62 minutes overflow after the fraction of
    // precision 0 was cut: the overflow is what the caller sees.
    target.GetMetadata()->SetPrecision(0);
    target.GetMetadata()->SetIntervalPrecision(1);
    converter = m_converters.CreateNewSqlToCConverter(*value, target, &m_listener);
    result.reset(converter->Convert(*value, target));
    ASSERT_NE(nullptr, result.get());
    EXPECT_EQ("IntervalFieldOverflow", result->GetMessageKey().GetAsUTF8());
    EXPECT_EQ(0u, interval.intval.day_second.fraction);
    EXPECT_EQ(62u, interval.intval.day_second.minute);
}
}
