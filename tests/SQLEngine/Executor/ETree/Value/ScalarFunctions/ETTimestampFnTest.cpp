// TIMESTAMPADD and TIMESTAMPDIFF: the edge cases of each unit (month ends,
// leap days, the missing year 0, negative counts), the unit names, NULL in
// every position, the range errors, and a round trip of random timestamps
// and counts. Each case keeps its SQL over the dt table (ts TIMESTAMP(6)) or
// over timestamp literals.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarFnTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTimestampAddFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTimestampDiffFn.h"
#include "Support/EncodingInfo.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZTimestamp.h"

using namespace Vireo::SQLEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::ZUZTimestamp;

namespace
{
    // "YYYY-MM-DD hh:mm:ss" with a leading "-" for years before 1, and the
    // fraction in nanoseconds.
    ZUZTimestamp TsfTs(const char* in_text, vireo_uint32 in_fraction = 0)
    {
        // The %d takes a leading minus and needs no zero padding, so "-1-12-31 00:00:00" gives
        // year -1 and "1-01-15 00:00:00" year 1. The count of 6 proves that every field was read.
        // The check is not fatal: after a bad text the unread fields stay 0 and the test runs on
        // with them, already marked as failed.
        int year = 0;
        unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
        EXPECT_EQ(6, std::sscanf(in_text, "%d-%u-%u %u:%u:%u", &year, &month, &day, &hour, &minute, &second))
            << in_text;
        // No field is checked against the calendar, so the caller has to pass a real date. The
        // fraction comes as its own number because the text has no place for it: 500000000 is half
        // a second.
        ZUZTimestamp ts;
        ts.Year = static_cast<vireo_int16>(year);
        ts.Month = static_cast<vireo_uint16>(month);
        ts.Day = static_cast<vireo_uint16>(day);
        ts.Hour = static_cast<vireo_uint16>(hour);
        ts.Minute = static_cast<vireo_uint16>(minute);
        ts.Second = static_cast<vireo_uint16>(second);
        ts.Fraction = in_fraction;
        return ts;
    }

    // The sign is printed apart from the year's absolute value because the width in %04d counts a
    // minus sign: year -1 would come out as "-001" instead of the "-0001" that the expected texts
    // use. All nine digits of the fraction are printed, so a result that is off by one nanosecond
    // shows.
    std::string TsfText(const ZUZTimestamp& in_ts)
    {
        // The longest text of a valid timestamp, such as "-9999-12-31 23:59:59.999999999", has 30
        // characters, so 48 bytes leave room for it and its terminator.
        char text[48];
        std::snprintf(text, sizeof(text), "%s%04d-%02u-%02u %02u:%02u:%02u.%09u", (in_ts.Year < 0) ? "-" : "",
                      std::abs(static_cast<int>(in_ts.Year)), static_cast<unsigned>(in_ts.Month),
                      static_cast<unsigned>(in_ts.Day), static_cast<unsigned>(in_ts.Hour),
                      static_cast<unsigned>(in_ts.Minute), static_cast<unsigned>(in_ts.Second),
                      static_cast<unsigned>(in_ts.Fraction));
        return text;
    }

    // The unit argument as the call's CHAR in UTF-8; absent: NULL.
    void TsfAddUnit(FnArguments& io_arguments, const std::optional<std::string>& in_unit)
    {
        // Must be the first Add on io_arguments: the next line reaches for Types()[0] and takes it
        // to be the unit. After a count or timestamp it would set the encoding on the wrong
        // argument.
        Vireo::TestSqlEngine::TestScriptedValue& unit = io_arguments.Add(FnTypeOf(SQL_CHAR), "unit");
        // Set here, before TsfRun hands the same types to the node's constructor, so that the node
        // sees a UTF-8 argument from the start.
        const_cast<SqlTypeMetadata*>(io_arguments.Types()[0])->SetEncoding(Vireo::Support::ENC_UTF8);
        if (in_unit.has_value())
        {
            unit.AddRow(*in_unit);
        }
        else
        {
            // A NULL unit is still a row. The argument exists and can be asked, which the
            // retrieval check in TsfRun depends on.
            unit.AddNullRow();
        }
    }

    // What one call gave: its text, "NULL" or "<SQLSTATE> <key> <params>";
    // each argument was asked exactly once.
    template <typename Node, typename Show>
    std::string TsfRun(FnArguments& io_arguments, vireo_int16 in_resultType, Show in_show,
                       FnResult* out_outcome = nullptr)
    {
        // The node is built from the types and the argument list, then opened, then asked for one
        // row. The caller must have added all three arguments by now, in the order of the SQL
        // call.
        Node node(io_arguments.Types(), io_arguments.List());
        node.Open();
        AutoPtr<SqlTypeMetadata> result = FnArguments::MakeFnType(FnTypeOf(in_resultType, false, 9));
        const FnResult outcome = RetrieveFn(node, *result);
        // Stands before the returns below, so the error and NULL paths are held to it as well. A
        // node that stopped asking at its first NULL, or that asked an argument twice, would fail
        // here whatever its result.
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(1, io_arguments.Node(i).m_retrievals) << "argument " << i;
        }
        // Copied out before the result is turned into text, so that a caller can look at m_written
        // or at the holder's content even when the call gave an error or NULL.
        if (nullptr != out_outcome)
        {
            *out_outcome = outcome;
        }
        // The error is looked at first: a failed call reports its error text whatever its NULL
        // flag says.
        if (!outcome.m_error.empty())
        {
            return outcome.m_error;
        }
        // in_show runs only for a result that is neither an error nor NULL, so it may read the
        // holder's value without a check of its own.
        return outcome.m_isNull ? "NULL" : in_show(outcome);
    }

    // Runs one TIMESTAMPADD on a fresh set of arguments, so the retrieval counts checked in TsfRun
    // belong to this call alone. An absent optional becomes a NULL row in its position.
    std::string TsfAdd(const std::optional<std::string>& in_unit, const std::optional<long long>& in_count,
                       const std::optional<ZUZTimestamp>& in_ts, FnResult* out_outcome = nullptr)
    {
        FnArguments arguments;
        TsfAddUnit(arguments, in_unit);
        // The 0 from value_or only fills the parameter when the count is absent; the last argument
        // is what marks the row as NULL. The timestamps are passed in the same way.
        AddFnRow(arguments.Add(FnTypeOf(SQL_BIGINT), "count"), in_count.value_or(0), !in_count.has_value());
        AddFnRow(arguments.Add(FnTypeOf(SQL_TYPE_TIMESTAMP, false, 9), "ts"), in_ts.value_or(ZUZTimestamp()),
                 !in_ts.has_value());
        return TsfRun<ETTimestampAddFn>(arguments, SQL_TYPE_TIMESTAMP,
                                        [](const FnResult& in_result) { return TsfText(in_result.As<ZUZTimestamp>()); },
                                        out_outcome);
    }

    // Runs one TIMESTAMPDIFF. The result counts from in_t1 to in_t2 and is positive when in_t2 is
    // the later one: DAY from 2024-01-01 to 2024-03-01 gives 31 + 29 = "60", and swapped arguments
    // give the negative count.
    std::string TsfDiff(const std::optional<std::string>& in_unit, const std::optional<ZUZTimestamp>& in_t1,
                        const std::optional<ZUZTimestamp>& in_t2, FnResult* out_outcome = nullptr)
    {
        FnArguments arguments;
        TsfAddUnit(arguments, in_unit);
        AddFnRow(arguments.Add(FnTypeOf(SQL_TYPE_TIMESTAMP, false, 9), "t1"), in_t1.value_or(ZUZTimestamp()),
                 !in_t1.has_value());
        AddFnRow(arguments.Add(FnTypeOf(SQL_TYPE_TIMESTAMP, false, 9), "t2"), in_t2.value_or(ZUZTimestamp()),
                 !in_t2.has_value());
        return TsfRun<ETTimestampDiffFn>(
            arguments, SQL_BIGINT, [](const FnResult& in_result) { return std::to_string(in_result.As<long long>()); },
            out_outcome);
    }

    // One row of the TIMESTAMPADD table. The values that run are m_unit, m_count and m_ts, so a
    // change to the SQL text must be repeated in them.
    struct TsfAddCase
    {
        // Used only as the trace text of a failing row; it is not parsed or executed here.
        const char* m_sql;
        const char* m_unit;
        long long m_count;
        ZUZTimestamp m_ts;
        // Compared with the whole text from TsfRun, so a row can expect a timestamp with nine
        // fraction digits or an error such as "22003 ScalarFnYearRangeError 10000".
        const char* m_expected;
    };

    // One row of the TIMESTAMPDIFF table. As with TsfAddCase the SQL is just a label; m_t1 is the
    // call's second argument and m_t2 its third, and swapping them turns the sign of the expected
    // count.
    struct TsfDiffCase
    {
        const char* m_sql;
        const char* m_unit;
        ZUZTimestamp m_t1;
        ZUZTimestamp m_t2;
        const char* m_expected;
    };

    const long long TSF_MAX = 9223372036854775807LL;
    // Written as a subtraction because 9223372036854775808 does not fit a long long, so the
    // smallest value cannot be written as a negated literal.
    const long long TSF_MIN = -TSF_MAX - 1;

    // Adds nothing to ValueLeafTest; it gives the tests below a suite name of their own.
    class ETTimestampFnTest : public ValueLeafTest
    {
    };
}

// Month steps cut the day to the length of the target month, smaller units carry upwards by floor
// division, and years skip 0. From year 9999, -10000 years gives 9999 - 10000 = -1, and one more
// for the missing year 0 makes it -2.
TEST_F(ETTimestampFnTest, AddEveryUnitAcrossItsEdges)
{
    // Floor division matters for negative counts: MINUTE -61 at 00:30 leaves 30 - 61 = -31, which
    // is a carry of -1 and minute 29; the hour is then 0 - 1 - 1 = -2 before its own carry for the
    // HOUR unit's 60-minute step is applied.
    const std::vector<TsfAddCase> cases = {
        { "{fn TIMESTAMPADD(SQL_TSI_MONTH, 1, {ts '2024-01-31 10:00:00'})}", "SQL_TSI_MONTH", 1,
          TsfTs("2024-01-31 10:00:00"), "2024-02-29 10:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_MONTH, 1, {ts '2023-01-31 00:00:00'})}", "SQL_TSI_MONTH", 1,
          TsfTs("2023-01-31 00:00:00"), "2023-02-28 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_MONTH, 12, {ts '2020-12-15 00:00:00'})}", "SQL_TSI_MONTH", 12,
          TsfTs("2020-12-15 00:00:00"), "2021-12-15 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_MONTH, 24, {ts '2020-12-15 00:00:00'})}", "SQL_TSI_MONTH", 24,
          TsfTs("2020-12-15 00:00:00"), "2022-12-15 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_MONTH, -12, {ts '2020-12-15 00:00:00'})}", "SQL_TSI_MONTH", -12,
          TsfTs("2020-12-15 00:00:00"), "2019-12-15 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_MONTH, -13, {ts '2024-01-15 00:00:00'})}", "SQL_TSI_MONTH", -13,
          TsfTs("2024-01-15 00:00:00"), "2022-12-15 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_MONTH, -1, {ts '2024-03-31 00:00:00'})}", "SQL_TSI_MONTH", -1,
          TsfTs("2024-03-31 00:00:00"), "2024-02-29 00:00:00.000000000" },
        // Day 28 is never moved.
        { "{fn TIMESTAMPADD(SQL_TSI_MONTH, 1, {ts '2023-02-28 00:00:00'})}", "SQL_TSI_MONTH", 1,
          TsfTs("2023-02-28 00:00:00"), "2023-03-28 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_MONTH, -1, {ts '0001-01-15 00:00:00'})}", "SQL_TSI_MONTH", -1,
          TsfTs("1-01-15 00:00:00"), "-0001-12-15 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_QUARTER, -1, {ts '2024-05-31 00:00:00'})}", "SQL_TSI_QUARTER", -1,
          TsfTs("2024-05-31 00:00:00"), "2024-02-29 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_YEAR, 1, {ts '2024-02-29 00:00:00'})}", "SQL_TSI_YEAR", 1,
          TsfTs("2024-02-29 00:00:00"), "2025-02-28 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_YEAR, 4, {ts '2024-02-29 00:00:00'})}", "SQL_TSI_YEAR", 4,
          TsfTs("2024-02-29 00:00:00"), "2028-02-29 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_YEAR, -1, {ts '0001-06-01 00:00:00'})}", "SQL_TSI_YEAR", -1,
          TsfTs("1-06-01 00:00:00"), "-0001-06-01 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_YEAR, 1, {ts '-0001-06-01 00:00:00'})}", "SQL_TSI_YEAR", 1,
          TsfTs("-1-06-01 00:00:00"), "0001-06-01 00:00:00.000000000" },
        // -1 is a leap year, 1 is none; 4 is one again.
        { "{fn TIMESTAMPADD(SQL_TSI_YEAR, 1, {ts '-0001-02-29 00:00:00'})}", "SQL_TSI_YEAR", 1,
          TsfTs("-1-02-29 00:00:00"), "0001-02-28 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_YEAR, 4, {ts '-0001-02-29 00:00:00'})}", "SQL_TSI_YEAR", 4,
          TsfTs("-1-02-29 00:00:00"), "0004-02-29 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_YEAR, -2, {ts '0001-03-01 00:00:00'})}", "SQL_TSI_YEAR", -2,
          TsfTs("1-03-01 00:00:00"), "-0002-03-01 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_YEAR, 1, {ts '9999-01-01 00:00:00'})}", "SQL_TSI_YEAR", 1,
          TsfTs("9999-01-01 00:00:00"), "22003 ScalarFnYearRangeError 10000" },
        { "{fn TIMESTAMPADD(SQL_TSI_YEAR, -1, {ts '-9999-12-31 00:00:00'})}", "SQL_TSI_YEAR", -1,
          TsfTs("-9999-12-31 00:00:00"), "22003 ScalarFnYearRangeError -10000" },
        { "{fn TIMESTAMPADD(SQL_TSI_YEAR, -10000, {ts '9999-01-01 00:00:00'})}", "SQL_TSI_YEAR", -10000,
          TsfTs("9999-01-01 00:00:00"), "-0002-01-01 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_MONTH, 1, {ts '9999-12-15 00:00:00'})}", "SQL_TSI_MONTH", 1,
          TsfTs("9999-12-15 00:00:00"), "22003 ScalarFnYearRangeError 10000" },
        { "{fn TIMESTAMPADD(SQL_TSI_DAY, 1, {ts '2024-02-28 00:00:00'})}", "SQL_TSI_DAY", 1,
          TsfTs("2024-02-28 00:00:00"), "2024-02-29 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_DAY, 2, {ts '2024-02-28 00:00:00'})}", "SQL_TSI_DAY", 2,
          TsfTs("2024-02-28 00:00:00"), "2024-03-01 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_DAY, -60, {ts '2024-03-01 00:00:00'})}", "SQL_TSI_DAY", -60,
          TsfTs("2024-03-01 00:00:00"), "2024-01-01 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_DAY, 366, {ts '2024-01-01 00:00:00'})}", "SQL_TSI_DAY", 366,
          TsfTs("2024-01-01 00:00:00"), "2025-01-01 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_DAY, -1, {ts '0001-01-01 00:00:00'})}", "SQL_TSI_DAY", -1,
          TsfTs("1-01-01 00:00:00"), "-0001-12-31 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_DAY, 1, {ts '9999-12-31 00:00:00'})}", "SQL_TSI_DAY", 1,
          TsfTs("9999-12-31 00:00:00"), "22003 ScalarFnYearRangeError 10000" },
        // Month by month up to the year limit, then refused.
        { "{fn TIMESTAMPADD(SQL_TSI_DAY, 4611686018427387904, ts)} FROM dt", "SQL_TSI_DAY", 4611686018427387904LL,
          TsfTs("2024-01-01 00:00:00"), "22003 ScalarFnYearRangeError 10000" },
        { "{fn TIMESTAMPADD(SQL_TSI_WEEK, 1, {ts '2024-02-26 12:00:00'})}", "SQL_TSI_WEEK", 1,
          TsfTs("2024-02-26 12:00:00"), "2024-03-04 12:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_WEEK, -1, {ts '2024-03-04 12:00:00'})}", "SQL_TSI_WEEK", -1,
          TsfTs("2024-03-04 12:00:00"), "2024-02-26 12:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_HOUR, 25, {ts '2024-12-31 23:00:00'})}", "SQL_TSI_HOUR", 25,
          TsfTs("2024-12-31 23:00:00"), "2025-01-02 00:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_HOUR, -1, {ts '2024-03-01 00:30:00'})}", "SQL_TSI_HOUR", -1,
          TsfTs("2024-03-01 00:30:00"), "2024-02-29 23:30:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_MINUTE, -61, {ts '2024-03-01 00:30:00'})}", "SQL_TSI_MINUTE", -61,
          TsfTs("2024-03-01 00:30:00"), "2024-02-29 23:29:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_MINUTE, 1440, {ts '2023-02-28 08:00:00'})}", "SQL_TSI_MINUTE", 1440,
          TsfTs("2023-02-28 08:00:00"), "2023-03-01 08:00:00.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_SECOND, -1, {ts '2024-01-01 00:00:00'})}", "SQL_TSI_SECOND", -1,
          TsfTs("2024-01-01 00:00:00"), "2023-12-31 23:59:59.000000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_SECOND, 59, {ts '2024-01-01 00:00:00.5'})}", "SQL_TSI_SECOND", 59,
          TsfTs("2024-01-01 00:00:00", 500000000), "2024-01-01 00:00:59.500000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_FRAC_SECOND, 1500000000, {ts '2024-01-01 10:00:00.75'})}", "SQL_TSI_FRAC_SECOND",
          1500000000, TsfTs("2024-01-01 10:00:00", 750000000), "2024-01-01 10:00:02.250000000" },
        { "{fn TIMESTAMPADD(SQL_TSI_FRAC_SECOND, -1, {ts '2024-01-01 00:00:00'})}", "SQL_TSI_FRAC_SECOND", -1,
          TsfTs("2024-01-01 00:00:00"), "2023-12-31 23:59:59.999999999" },
        { "{fn TIMESTAMPADD(SQL_TSI_FRAC_SECOND, -250000000, {ts '2024-01-01 10:00:00.75'})}", "SQL_TSI_FRAC_SECOND",
          -250000000, TsfTs("2024-01-01 10:00:00", 750000000), "2024-01-01 10:00:00.500000000" },
        // The whole range of the count, floor-divided down the cascade.
        { "{fn TIMESTAMPADD(SQL_TSI_FRAC_SECOND, -9223372036854775808, ts)} FROM dt", "SQL_TSI_FRAC_SECOND", TSF_MIN,
          TsfTs("2024-01-01 00:00:00"), "1731-09-22 00:12:43.145224192" },
        { "{fn TIMESTAMPADD(SQL_TSI_FRAC_SECOND, 9223372036854775807, ts)} FROM dt", "SQL_TSI_FRAC_SECOND", TSF_MAX,
          TsfTs("2024-01-01 00:00:00"), "2316-04-11 23:47:16.854775807" },
        { "{fn TIMESTAMPADD(SQL_TSI_SECOND, -9223372036854775808, ts)} FROM dt", "SQL_TSI_SECOND", TSF_MIN,
          TsfTs("2024-01-01 00:00:00"), "22003 ScalarFnYearRangeError -10000" },
        // 64-bit overflow of a sum or product of the cascade.
        { "{fn TIMESTAMPADD(SQL_TSI_SECOND, 9223372036854775807, {ts '2024-01-01 00:00:01'})}", "SQL_TSI_SECOND",
          TSF_MAX, TsfTs("2024-01-01 00:00:01"), "22003 ScalarFnRangeError TIMESTAMPADD" },
        { "{fn TIMESTAMPADD(SQL_TSI_WEEK, 4611686018427387904, ts)} FROM dt", "SQL_TSI_WEEK", 4611686018427387904LL,
          TsfTs("2024-01-01 00:00:00"), "22003 ScalarFnRangeError TIMESTAMPADD" },
        { "{fn TIMESTAMPADD(SQL_TSI_QUARTER, -4611686018427387904, ts)} FROM dt", "SQL_TSI_QUARTER",
          -4611686018427387904LL, TsfTs("2024-01-01 00:00:00"), "22003 ScalarFnRangeError TIMESTAMPADD" },
        { "{fn TIMESTAMPADD(SQL_TSI_DAY, 9223372036854775807, {ts '2024-01-02 00:00:00'})}", "SQL_TSI_DAY", TSF_MAX,
          TsfTs("2024-01-02 00:00:00"), "22003 ScalarFnRangeError TIMESTAMPADD" },
        { "{fn TIMESTAMPADD(SQL_TSI_MONTH, 9223372036854775807, ts)} FROM dt", "SQL_TSI_MONTH", TSF_MAX,
          TsfTs("2024-01-01 00:00:00"), "22003 ScalarFnRangeError TIMESTAMPADD" },
        { "{fn TIMESTAMPADD(SQL_TSI_YEAR, 9223372036854775807, ts)} FROM dt", "SQL_TSI_YEAR", TSF_MAX,
          TsfTs("2024-01-01 00:00:00"), "22003 ScalarFnRangeError TIMESTAMPADD" },
        { "{fn TIMESTAMPADD(SQL_TSI_YEAR, -9223372036854775808, ts)} FROM dt", "SQL_TSI_YEAR", TSF_MIN,
          TsfTs("2024-01-01 00:00:00"), "22003 ScalarFnYearRangeError -9223372036854773785" },
        { "{fn TIMESTAMPADD('sql_tsi_day', 1, ts)} FROM dt", "sql_tsi_day", 1, TsfTs("2024-12-31 00:00:00"),
          "2025-01-01 00:00:00.000000000" },
        { "{fn TIMESTAMPADD('SQL_TSI_FORTNIGHT', 1, ts)} FROM dt", "SQL_TSI_FORTNIGHT", 1,
          TsfTs("2024-01-01 00:00:00"), "42000 InvalidFirstArgForTSAddFn" },
    };
    // The two range errors differ. ScalarFnRangeError means that 64 bits overflowed: SECOND with
    // the largest count starts at second 1 because 0 plus that count would still fit.
    // ScalarFnYearRangeError means that the sum fitted but the year did not. DAY reports 10000,
    // the first year past the limit, while YEAR reports the full sum: -9223372036854775808 + 2024,
    // less one for year 0, is -9223372036854773785.
    for (const TsfAddCase& row : cases)
    {
        // All rows share one EXPECT_EQ, so the trace is what tells which call failed. A failing
        // row does not stop the ones after it.
        SCOPED_TRACE(row.m_sql);
        EXPECT_EQ(row.m_expected, TsfAdd(std::string(row.m_unit), row.m_count, row.m_ts));
    }
}

// Counts are cut towards zero in both directions, unlike the floor division of TIMESTAMPADD: from
// January 3 01:00 back to January 1 23:00 is -26 hours, which gives -1 day and not -2.
TEST_F(ETTimestampFnTest, DiffCountsCompletedUnitsInBothDirections)
{
    // SECOND works on whole second fields and ignores the fraction: from 00:00:00.9 to 00:00:01.1
    // it gives 1, although FRAC_SECOND gives 200000000 for the same pair. MONTH wants the day
    // reached as well, so January 31 to February 29 is 0. Years skip 0: from -9999 to 9999 there
    // are 9999 + 9999 - 1 = 19997.
    const std::vector<TsfDiffCase> cases = {
        { "{fn TIMESTAMPDIFF(SQL_TSI_DAY, ts, {ts '2024-03-01 00:00:00'})} FROM dt", "SQL_TSI_DAY",
          TsfTs("2024-01-01 00:00:00"), TsfTs("2024-03-01 00:00:00"), "60" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_DAY, {ts '2024-01-01 23:00:00'}, {ts '2024-01-02 01:00:00'})}", "SQL_TSI_DAY",
          TsfTs("2024-01-01 23:00:00"), TsfTs("2024-01-02 01:00:00"), "0" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_DAY, {ts '2024-01-02 01:00:00'}, {ts '2024-01-01 23:00:00'})}", "SQL_TSI_DAY",
          TsfTs("2024-01-02 01:00:00"), TsfTs("2024-01-01 23:00:00"), "0" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_DAY, {ts '2024-01-03 01:00:00'}, {ts '2024-01-01 23:00:00'})}", "SQL_TSI_DAY",
          TsfTs("2024-01-03 01:00:00"), TsfTs("2024-01-01 23:00:00"), "-1" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_DAY, {ts '-0001-12-31 00:00:00'}, {ts '0001-01-01 00:00:00'})}", "SQL_TSI_DAY",
          TsfTs("-1-12-31 00:00:00"), TsfTs("1-01-01 00:00:00"), "1" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_WEEK, {ts '2024-01-01 00:00:00'}, {ts '2024-01-14 00:00:00'})}",
          "SQL_TSI_WEEK", TsfTs("2024-01-01 00:00:00"), TsfTs("2024-01-14 00:00:00"), "1" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_WEEK, {ts '2024-01-14 00:00:00'}, {ts '2024-01-01 00:00:00'})}",
          "SQL_TSI_WEEK", TsfTs("2024-01-14 00:00:00"), TsfTs("2024-01-01 00:00:00"), "-1" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_MONTH, {ts '2024-01-31 00:00:00'}, {ts '2024-02-29 00:00:00'})}",
          "SQL_TSI_MONTH", TsfTs("2024-01-31 00:00:00"), TsfTs("2024-02-29 00:00:00"), "0" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_MONTH, {ts '2024-01-31 00:00:00'}, {ts '2024-03-31 00:00:00'})}",
          "SQL_TSI_MONTH", TsfTs("2024-01-31 00:00:00"), TsfTs("2024-03-31 00:00:00"), "2" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_MONTH, {ts '2024-03-31 00:00:00'}, {ts '2024-01-31 00:00:00'})}",
          "SQL_TSI_MONTH", TsfTs("2024-03-31 00:00:00"), TsfTs("2024-01-31 00:00:00"), "-2" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_MONTH, {ts '2024-03-31 10:00:00'}, {ts '2024-01-31 11:00:00'})}",
          "SQL_TSI_MONTH", TsfTs("2024-03-31 10:00:00"), TsfTs("2024-01-31 11:00:00"), "-1" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_MONTH, {ts '2024-01-31 11:00:00'}, {ts '2024-03-31 10:00:00'})}",
          "SQL_TSI_MONTH", TsfTs("2024-01-31 11:00:00"), TsfTs("2024-03-31 10:00:00"), "1" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_MONTH, {ts '-0001-12-15 00:00:00'}, {ts '0001-01-15 00:00:00'})}",
          "SQL_TSI_MONTH", TsfTs("-1-12-15 00:00:00"), TsfTs("1-01-15 00:00:00"), "1" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_QUARTER, {ts '2024-01-15 00:00:00'}, {ts '2024-07-14 00:00:00'})}",
          "SQL_TSI_QUARTER", TsfTs("2024-01-15 00:00:00"), TsfTs("2024-07-14 00:00:00"), "1" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_QUARTER, {ts '2024-07-15 00:00:00'}, {ts '2024-01-15 00:00:00'})}",
          "SQL_TSI_QUARTER", TsfTs("2024-07-15 00:00:00"), TsfTs("2024-01-15 00:00:00"), "-2" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_YEAR, {ts '2020-02-29 00:00:00'}, {ts '2021-02-28 00:00:00'})}",
          "SQL_TSI_YEAR", TsfTs("2020-02-29 00:00:00"), TsfTs("2021-02-28 00:00:00"), "0" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_YEAR, {ts '2020-02-29 00:00:00'}, {ts '2021-03-01 00:00:00'})}",
          "SQL_TSI_YEAR", TsfTs("2020-02-29 00:00:00"), TsfTs("2021-03-01 00:00:00"), "1" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_YEAR, {ts '2021-03-01 00:00:00'}, {ts '2020-02-29 00:00:00'})}",
          "SQL_TSI_YEAR", TsfTs("2021-03-01 00:00:00"), TsfTs("2020-02-29 00:00:00"), "-1" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_YEAR, {ts '2021-06-01 10:00:00'}, {ts '2022-06-01 09:00:00'})}",
          "SQL_TSI_YEAR", TsfTs("2021-06-01 10:00:00"), TsfTs("2022-06-01 09:00:00"), "0" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_YEAR, {ts '-0001-06-01 00:00:00'}, {ts '0001-06-01 00:00:00'})}",
          "SQL_TSI_YEAR", TsfTs("-1-06-01 00:00:00"), TsfTs("1-06-01 00:00:00"), "1" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_YEAR, {ts '0001-06-01 00:00:00'}, {ts '-0001-06-01 00:00:00'})}",
          "SQL_TSI_YEAR", TsfTs("1-06-01 00:00:00"), TsfTs("-1-06-01 00:00:00"), "-1" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_YEAR, {ts '-9999-01-01 00:00:00'}, {ts '9999-12-31 23:59:59'})}",
          "SQL_TSI_YEAR", TsfTs("-9999-01-01 00:00:00"), TsfTs("9999-12-31 23:59:59"), "19997" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_SECOND, {ts '2024-01-01 00:00:00.9'}, {ts '2024-01-01 00:00:01.1'})}",
          "SQL_TSI_SECOND", TsfTs("2024-01-01 00:00:00", 900000000), TsfTs("2024-01-01 00:00:01", 100000000), "1" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_SECOND, {ts '2024-01-01 00:00:00.1'}, {ts '2024-01-01 00:00:00.9'})}",
          "SQL_TSI_SECOND", TsfTs("2024-01-01 00:00:00", 100000000), TsfTs("2024-01-01 00:00:00", 900000000), "0" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_FRAC_SECOND, {ts '2024-01-01 00:00:00.9'}, {ts '2024-01-01 00:00:01.1'})}",
          "SQL_TSI_FRAC_SECOND", TsfTs("2024-01-01 00:00:00", 900000000), TsfTs("2024-01-01 00:00:01", 100000000),
          "200000000" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_SECOND, {ts '0001-01-01 00:00:00'}, {ts '9999-12-31 23:59:59'})}",
          "SQL_TSI_SECOND", TsfTs("1-01-01 00:00:00"), TsfTs("9999-12-31 23:59:59"), "315537897599" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_HOUR, {ts '2024-01-01 02:29:59'}, {ts '2024-01-01 01:00:00'})}",
          "SQL_TSI_HOUR", TsfTs("2024-01-01 02:29:59"), TsfTs("2024-01-01 01:00:00"), "-1" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_MINUTE, {ts '2024-01-01 00:01:59'}, {ts '2024-01-01 00:00:00'})}",
          "SQL_TSI_MINUTE", TsfTs("2024-01-01 00:01:59"), TsfTs("2024-01-01 00:00:00"), "-1" },
        // 292 years of nanoseconds is the most 64 bits hold.
        { "{fn TIMESTAMPDIFF(SQL_TSI_FRAC_SECOND, {ts '2000-01-01 00:00:00'}, {ts '2292-01-01 00:00:00'})}",
          "SQL_TSI_FRAC_SECOND", TsfTs("2000-01-01 00:00:00"), TsfTs("2292-01-01 00:00:00"), "9214646400000000000" },
        { "{fn TIMESTAMPDIFF(SQL_TSI_FRAC_SECOND, {ts '0001-01-01 00:00:00'}, {ts '9999-12-31 00:00:00'})}",
          "SQL_TSI_FRAC_SECOND", TsfTs("1-01-01 00:00:00"), TsfTs("9999-12-31 00:00:00"),
          "22003 ScalarFnRangeError TIMESTAMPDIFF" },
        { "{fn TIMESTAMPDIFF('Sql_Tsi_Quarter', ts, ts)} FROM dt", "Sql_Tsi_Quarter", TsfTs("2024-01-01 00:00:00"),
          TsfTs("2024-01-01 00:00:00"), "0" },
        { "{fn TIMESTAMPDIFF('SQL_TSI_FORTNIGHT', ts, ts)} FROM dt", "SQL_TSI_FORTNIGHT",
          TsfTs("2024-01-01 00:00:00"), TsfTs("2024-01-01 00:00:00"), "42000 InvalidFirstArgForTSDiffFn" },
    };
    for (const TsfDiffCase& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        // A new outcome for each row, so that m_written tells about this call and not an earlier
        // one. No row of this table expects NULL, so a row without an error must have written its
        // result.
        FnResult outcome;
        const std::string text = TsfDiff(std::string(row.m_unit), row.m_t1, row.m_t2, &outcome);
        EXPECT_EQ(row.m_expected, text);
        // An error leaves the result's holder as it was.
        EXPECT_EQ(outcome.m_error.empty(), outcome.m_written);
    }
}

// All three arguments are asked before any NULL is looked at (TsfRun checks
// each was asked once); a NULL unit is no error.
TEST_F(ETTimestampFnTest, NullInAnyPositionGivesNull)
{
    const ZUZTimestamp ts = TsfTs("2024-01-01 00:00:00");
    // Shared by two calls below. TsfRun assigns the whole outcome each time, so nothing of the
    // first call is left when the second is checked.
    FnResult outcome;
    EXPECT_EQ("NULL", TsfAdd(std::nullopt, 1, ts, &outcome));
    // A NULL result must leave the holder alone, not just set the NULL flag.
    EXPECT_FALSE(outcome.m_written);
    EXPECT_EQ("NULL", TsfAdd(std::string("SQL_TSI_DAY"), std::nullopt, ts));
    EXPECT_EQ("NULL", TsfAdd(std::string("SQL_TSI_DAY"), 1, std::nullopt));
    // The unit name is one that is refused elsewhere with an error. With a NULL count the answer
    // is NULL, so the NULL check has to come before the name is looked up.
    EXPECT_EQ("NULL", TsfAdd(std::string("SQL_TSI_FORTNIGHT"), std::nullopt, ts));
    EXPECT_EQ("NULL", TsfDiff(std::nullopt, ts, ts, &outcome));
    EXPECT_FALSE(outcome.m_written);
    EXPECT_EQ("NULL", TsfDiff(std::string("SQL_TSI_DAY"), std::nullopt, ts));
    EXPECT_EQ("NULL", TsfDiff(std::string("SQL_TSI_DAY"), ts, std::nullopt));
}

// Every unit in lower case, and a refused unit: TIMESTAMPADD's holder then
// holds the copied timestamp. Also run under a Turkish process locale, where
// a locale's own folding would not match the dotless i of 'sql_tsi_minute'.
TEST_F(ETTimestampFnTest, UnitNamesMatchWithoutRegardToCase)
{
    // Day 31 and a fraction that is not zero make the table show two things: that month steps keep
    // day 31 where the target month has it, and that units above the fraction leave the fraction
    // as it was.
    const ZUZTimestamp ts = TsfTs("2024-01-31 10:00:00", 750000000);
    // Chosen so that the last unit is not complete for many rows. June 30 is short of day 31, so
    // the 17 calendar months count as 16, and 16 / 3 gives 5 quarters. The fraction is smaller
    // than that of ts, which separates SECOND, 44591696, from the 44591695.5 seconds that
    // FRAC_SECOND sees.
    const ZUZTimestamp later = TsfTs("2025-06-30 12:34:56", 250000000);
    const struct
    {
        const char* m_unit;
        // The result of adding 2 units to ts; the count is fixed in the loop below.
        const char* m_added;
        // The units from ts to later. The rows hang together: 44591696 seconds are 743194 whole
        // minutes, 12386 hours, 516 days and 73 weeks.
        const char* m_diff;
    } units[] = {
        { "sql_tsi_frac_second", "2024-01-31 10:00:00.750000002", "44591695500000000" },
        { "sql_tsi_second", "2024-01-31 10:00:02.750000000", "44591696" },
        { "sql_tsi_minute", "2024-01-31 10:02:00.750000000", "743194" },
        { "sql_tsi_hour", "2024-01-31 12:00:00.750000000", "12386" },
        { "sql_tsi_day", "2024-02-02 10:00:00.750000000", "516" },
        { "sql_tsi_week", "2024-02-14 10:00:00.750000000", "73" },
        { "sql_tsi_month", "2024-03-31 10:00:00.750000000", "16" },
        { "sql_tsi_quarter", "2024-07-31 10:00:00.750000000", "5" },
        { "sql_tsi_year", "2026-01-31 10:00:00.750000000", "1" },
        { "SQL_TSI_MINUTE", "2024-01-31 10:02:00.750000000", "743194" },
    };
    for (const auto& unit : units)
    {
        SCOPED_TRACE(unit.m_unit);
        EXPECT_EQ(unit.m_added, TsfAdd(std::string(unit.m_unit), 2, ts));
        EXPECT_EQ(unit.m_diff, TsfDiff(std::string(unit.m_unit), ts, later));
    }
    // Asks ICU for the process's default locale. In other languages the check inside is skipped,
    // since the two spellings may well match there; the loop above has run under either kind of
    // locale.
    if (0 == std::strcmp("tr", icu::Locale::getDefault().getLanguage()))
    {
        // The run that means it: here the locale's own folding misses.
        EXPECT_FALSE(Vireo::Support::vireo_wstring("sql_tsi_minute")
                         .IsEqual(Vireo::Support::vireo_wstring("SQL_TSI_MINUTE"),
                                  Vireo::Support::vireo_wstring::CASE_FOLD_BY_LOCALE));
    }
    FnResult outcome;
    // One letter longer than a valid name, so a match on the beginning of the name alone would let
    // it through.
    EXPECT_EQ("42000 InvalidFirstArgForTSAddFn", TsfAdd(std::string("SQL_TSI_MINUTES"), 2, ts, &outcome));
    // TIMESTAMPADD uses the result's holder as its working copy, so the input is already in it
    // when the unit is refused. TIMESTAMPDIFF differs: its table test expects an unwritten holder
    // after an error.
    EXPECT_EQ(TsfText(ts), TsfText(outcome.As<ZUZTimestamp>()));
    EXPECT_EQ("42000 InvalidFirstArgForTSAddFn", TsfAdd(std::string(""), 2, ts));
}

// WEEK is seven DAYs and QUARTER three MONTHs, month ends included.
TEST_F(ETTimestampFnTest, WeeksAndQuartersAreDaysAndMonths)
{
    // Month ends, a leap day just before midnight and both sides of the missing year 0. One week
    // back from 0001-01-03 lands in December of year -1, and one week on from -0001-12-31 in
    // January of year 1.
    for (const char* text : { "2024-01-31 10:00:00", "2023-11-30 00:00:00", "2024-02-29 23:59:59", "1-01-03 00:00:00",
                              "-1-12-31 12:00:00" })
    {
        // The counts stay small, so that no row reaches the year limits: two equal error texts
        // would also compare as equal.
        for (long long n : { -5LL, -1LL, 1LL, 4LL, 13LL })
        {
            SCOPED_TRACE(std::string(text) + " " + std::to_string(n));
            const ZUZTimestamp ts = TsfTs(text);
            EXPECT_EQ(TsfAdd(std::string("SQL_TSI_DAY"), 7 * n, ts), TsfAdd(std::string("SQL_TSI_WEEK"), n, ts));
            // The day is cut once, for the final month, and not at each month on the way. January
            // 31 plus one quarter is April 30; three separate steps of one month would pass
            // through February 29 and end on April 29.
            EXPECT_EQ(TsfAdd(std::string("SQL_TSI_MONTH"), 3 * n, ts), TsfAdd(std::string("SQL_TSI_QUARTER"), n, ts));
        }
    }
}

// The count is read afresh on every row, though each row's cascade uses its
// holder as the carry.
TEST_F(ETTimestampFnTest, EveryRowReadsItsCountAgain)
{
    // Set up by hand instead of through TsfAdd, because one node has to live across several rows;
    // TsfAdd builds a new node for every call.
    FnArguments arguments;
    TsfAddUnit(arguments, std::string("SQL_TSI_SECOND"));
    // The reference is used again in the row loop, after ts has been added, so the test relies on
    // a later Add leaving earlier arguments where they are.
    Vireo::TestSqlEngine::TestScriptedValue& count = arguments.Add(FnTypeOf(SQL_BIGINT), "count");
    // The same count twice in a row shows up a carry left in the holder, since the second result
    // would then differ from the first. 3661 seconds are 1 hour, 1 minute and 1 second, so that
    // count carries through two levels; -1 borrows all the way up to the year.
    for (long long n : { 3661LL, 3661LL, -1LL })
    {
        count.AddFixedRow(n);
    }
    // Has a single row, while count has three. Only count.m_row is moved in the loop, so this
    // argument gives the same timestamp each time.
    arguments.Add(FnTypeOf(SQL_TYPE_TIMESTAMP, false, 9), "ts").AddFixedRow(TsfTs("2024-01-01 00:00:00"));
    ETTimestampAddFn node(arguments.Types(), arguments.List());
    EXPECT_EQ("ETTimestampAddFn", node.GetLogString().GetAsUTF8());
    node.Open();
    AutoPtr<SqlTypeMetadata> result = FnArguments::MakeFnType(FnTypeOf(SQL_TYPE_TIMESTAMP, false, 9));
    std::vector<std::string> rows;
    for (size_t row = 0; row < 3; ++row)
    {
        count.m_row = row;
        // Turned into text at once, because the next retrieval uses the same result type and node.
        // No error check is made here: a failed row would show as a wrong text in the comparison
        // below.
        rows.push_back(TsfText(RetrieveFn(node, *result).As<ZUZTimestamp>()));
    }
    // The outer parentheses are needed: without them the preprocessor would split the braced list
    // at its commas and hand EXPECT_EQ too many arguments.
    EXPECT_EQ((std::vector<std::string>{ "2024-01-01 01:01:01.000000000", "2024-01-01 01:01:01.000000000",
                                         "2023-12-31 23:59:59.000000000" }),
              rows);

    // This node is built only to check its log name. It is not opened and no row is asked of it.
    FnArguments diffArguments;
    TsfAddUnit(diffArguments, std::string("SQL_TSI_DAY"));
    diffArguments.Add(FnTypeOf(SQL_TYPE_TIMESTAMP, false, 9), "t1").AddFixedRow(TsfTs("2024-01-01 00:00:00"));
    diffArguments.Add(FnTypeOf(SQL_TYPE_TIMESTAMP, false, 9), "t2").AddFixedRow(TsfTs("2024-01-01 00:00:00"));
    ETTimestampDiffFn diff(diffArguments.Types(), diffArguments.List());
    EXPECT_EQ("ETTimestampDiffFn", diff.GetLogString().GetAsUTF8());
}

// For random timestamps and counts within range, TIMESTAMPDIFF undoes
// TIMESTAMPADD in the units that keep every smaller field: also across the
// missing year 0.
TEST_F(ETTimestampFnTest, DiffUndoesAddForRandomTimestampsAndCounts)
{
    // MONTH, QUARTER and YEAR are left out because cutting the day loses information: January 31
    // plus one month is February 29, and the difference back from January 31 is 0 months, not 1.
    struct Unit
    {
        const char* m_name;
        // The largest count in either direction. 700000 days are about 1916 years, so year 2000
        // goes down to about 84 and year 8000 up to about 9916, both within the limits.
        long long m_limit;
    };
    // Limits that keep years 2000 ... 8000 within -9999 ... 9999 and the
    // nanoseconds within 64 bits.
    const Unit units[] = { { "SQL_TSI_DAY", 700000 },          { "SQL_TSI_WEEK", 100000 },
                           { "SQL_TSI_HOUR", 16000000 },        { "SQL_TSI_MINUTE", 1000000000 },
                           { "SQL_TSI_SECOND", 60000000000LL }, { "SQL_TSI_FRAC_SECOND", 4611686018427387904LL } };
    // A fixed seed repeats the same engine output on every run, so a failure can be run again. All
    // draws share this engine: adding or moving one changes the values of all that follow.
    std::mt19937_64 random(20261220);
    // Keeps a broken build from flooding the log. It is compared only between rounds, so a round
    // that has begun still runs all its units and the total can pass 5.
    int failures = 0;
    for (int round = 0; (round < 400) && (failures < 5); ++round)
    {
        // Every fourth timestamp near year 0, with counts of at most 40
        // years.
        const bool nearZero = (0 == round % 4);
        ZUZTimestamp ts;
        ts.Year = static_cast<vireo_int16>(nearZero ? std::uniform_int_distribution<int>(-60, 59)(random)
                                                    : std::uniform_int_distribution<int>(2000, 8000)(random));
        // Year 0 does not exist in this calendar, so a drawn 0 becomes 1. This has to happen
        // before the day is drawn, which needs the length of a month in a real year.
        if (0 == ts.Year)
        {
            ts.Year = 1;
        }
        ts.Month = static_cast<vireo_uint16>(std::uniform_int_distribution<int>(1, 12)(random));
        // Depends on the year and month set above: February 29 can be drawn only in a leap year,
        // and no day past the end of its month can come up.
        ts.Day = static_cast<vireo_uint16>(std::uniform_int_distribution<int>(
            1, Vireo::Support::ZUZDate::GetNumberDays(ts.Year, ts.Month))(random));
        ts.Hour = static_cast<vireo_uint16>(std::uniform_int_distribution<int>(0, 23)(random));
        ts.Minute = static_cast<vireo_uint16>(std::uniform_int_distribution<int>(0, 59)(random));
        ts.Second = static_cast<vireo_uint16>(std::uniform_int_distribution<int>(0, 59)(random));
        ts.Fraction = std::uniform_int_distribution<vireo_uint32>(0, 999999999)(random);
        for (const Unit& unit : units)
        {
            // Near year 0 the limits shrink to a hundredth: 7000 days are about 19 years, which is
            // still enough to cross from one side of the missing year to the other.
            const long long limit = nearZero ? unit.m_limit / 100 : unit.m_limit;
            // The range covers both directions and includes 0, for which the difference must be 0
            // too.
            const long long n = std::uniform_int_distribution<long long>(-limit, limit)(random);
            FnResult added;
            const std::string addText = TsfAdd(std::string(unit.m_name), n, ts, &added);
            // Takes the timestamp from the holder rather than from addText, so all nine fraction
            // digits go in. With ts first and the sum second, the expected difference is n with
            // its own sign.
            const std::string diffText = TsfDiff(std::string(unit.m_name), ts, added.As<ZUZTimestamp>());
            // Compared as text, so that an error or NULL from TIMESTAMPDIFF counts as a mismatch
            // instead of being read as a number.
            if (diffText != std::to_string(n))
            {
                ++failures;
                // Not fatal, and it names the unit, count and start, which is enough to turn the
                // failing draw into a row of the tables above.
                ADD_FAILURE() << unit.m_name << " " << n << " from " << TsfText(ts) << ": " << addText << " gives "
                              << diffText;
            }
        }
    }
}

// A month outside 1 ... 12 only comes with a broken timestamp: the day steps
// fail an assertion instead of reading past the month table.
TEST_F(ETTimestampFnTest, BrokenMonthFailsAnAssertion)
{
    ZUZTimestamp broken = TsfTs("2024-01-01 00:00:00");
    // Set after parsing, so the rest of the timestamp is valid and the month is the only thing
    // that can trip the assertion.
    broken.Month = 13;
    // Two ways into the day step: DAY enters it directly, and HOUR gets there by its carry, as 0 +
    // 24 hours make one day and hour 0.
    const std::pair<const char*, long long> moves[] = { { "SQL_TSI_DAY", 1 }, { "SQL_TSI_HOUR", 24 } };
    for (const auto& move : moves)
    {
        SCOPED_TRACE(move.first);
        // Assigned only if TsfAdd returns, so it is still empty after the call when the assertion
        // ended the retrieval before any result was made.
        std::string text;
        const LeafOutcome outcome =
            LeafOutcomeOf([&] { text = TsfAdd(std::string(move.first), move.second, broken); });
        EXPECT_EQ("", text);
        // Expects the assertion by its function and the exact text of its condition, so rewording
        // that condition in GetNumberDays means changing this string too.
        ExpectLeafAssertion(outcome, "GetNumberDays", "(1 <= in_month) && (in_month <= 12)");
    }
}
