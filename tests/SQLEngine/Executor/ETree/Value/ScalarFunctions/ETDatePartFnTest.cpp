// The date-part functions YEAR to SECOND, WEEK and WEEK_ISO over a
// TIMESTAMP argument, each case with the SQL it stands for over the d
// table's ts column, and the calendar checked against a day count of the
// test's own for every date of years -9999 to 9999.

#include <clocale>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDateTimeFnTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarFnTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayNameFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayOfMonthFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayOfWeekFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayOfYearFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETHourFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETMinuteFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETMonthFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETMonthNameFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETQuarterFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSecondFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETWeekFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETWeekIsoFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETYearFn.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"
#include "Support/Span.h"
#include "Support/SqlData.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZTimestamp.h"

using namespace Vireo::SQLEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::ZUZTimestamp;

namespace
{
    const FnType DPF_TS = FnTypeOf(SQL_TYPE_TIMESTAMP, false, 6);
    const FnType DPF_INT = FnTypeOf(SQL_INTEGER);

    // One evaluation of Node over one scripted row: the integer, "NULL" or
    // the error.
    template <typename Node>
    std::string DpfEvaluate(const std::optional<ZUZTimestamp>& in_value)
    {
        FnArguments arguments;
        // A null case still has to hand over some timestamp, so a default one goes in with the
        // null flag set. The node should answer from the flag and not from those fields.
        AddFnRow(arguments.Add(DPF_TS, "ts"), in_value.value_or(ZUZTimestamp()), !in_value.has_value());
        Node node(arguments.Types(), arguments.List());
        node.Open();
        AutoPtr<SqlTypeMetadata> result = FnArguments::MakeFnType(DPF_INT);
        const FnResult outcome = RetrieveFn(node, *result);
        // One result may read its argument only once. A node that fetched the timestamp a second
        // time would still compute the right number, and only this count would show it.
        EXPECT_EQ(1, arguments.Node(0).m_retrievals);
        // The error is looked at before the null flag and the value, so a failed evaluation comes
        // back as its error text and never as a leftover integer.
        if (!outcome.m_error.empty())
        {
            return outcome.m_error;
        }
        return outcome.m_isNull ? "NULL" : std::to_string(outcome.As<vireo_int32>());
    }

    // One row of the table test. Results are compared as text, so that an integer, "NULL" and an
    // error message all fit the same expected field.
    struct DpfCase
    {
        // Only a label for the failure trace: this text is never parsed or executed, so it must be
        // kept in step with m_run by hand.
        const char* m_sql;
        // Held as a function so that the evaluation happens inside the loop, after the trace is
        // set. The check on the number of retrievals in DpfEvaluate then also reports which case
        // it belongs to.
        std::function<std::string()> m_run;
        const char* m_expected;
    };

    // Days from 1970-01-01 of an astronomical-year proleptic Gregorian
    // date, by era arithmetic independent of the engine's.
    std::int64_t DpfDaysFromCivil(std::int64_t in_year, unsigned in_month, unsigned in_day)
    {
        // Years are counted from March here, which puts the leap day at the very end of a year.
        // January and February therefore belong to the year before: 1970-01-01 gives y = 1969.
        const std::int64_t y = in_year - ((in_month <= 2) ? 1 : 0);
        // Division in C++ truncates toward zero, so negative years are shifted first to round
        // down. For y = -1 this gives era -1 and yoe 399; plain division would give era 0 and a
        // negative yoe.
        const std::int64_t era = ((y >= 0) ? y : (y - 399)) / 400;
        const std::int64_t yoe = y - era * 400;
        // Months numbered from March: March is 0, December 9, January 10 and February 11.
        const std::int64_t mp = (in_month + 9) % 12;
        // The fraction gives the days before a month in a year that starts in March: 155 / 5 = 31
        // for April (mp 1) and 308 / 5 = 61 for May (mp 2). February's length never enters,
        // because February comes last.
        const std::int64_t doy = (153 * mp + 2) / 5 + in_day - 1;
        // No term for the 400-year rule is needed, because yoe stays within 0 to 399.
        const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        // An era of 400 years has 146097 days, and 719468 moves the origin to 1970-01-01. That
        // date has era 4, yoe 369 and doy 306, so doe is 135080, and 4 * 146097 + 135080 - 719468
        // = 0.
        return era * 146097 + doe - 719468;
    }

    // The remainder in 0 to in_divisor - 1 for a positive divisor. Days before 1970 are negative,
    // and % alone would give -1 for -1 and 7 where the weekday arithmetic needs 6.
    std::int64_t DpfFloorMod(std::int64_t in_value, std::int64_t in_divisor)
    {
        const std::int64_t r = in_value % in_divisor;
        return (r < 0) ? (r + in_divisor) : r;
    }

    // The ISO week of a day count: the week of its Thursday within that
    // Thursday's year. in_newYears: the day counts of 1 January of the
    // astronomical years before, of and after the day's own, between which
    // its Thursday falls.
    int DpfIsoWeek(std::int64_t in_days, const std::int64_t (&in_newYears)[3])
    {
        // Monday is 1 and Sunday 7. Day 0, 1970-01-01, was a Thursday: (0 + 3) mod 7 + 1 = 4.
        const std::int64_t isoWeekday = DpfFloorMod(in_days + 3, 7) + 1;
        const std::int64_t thursday = in_days - isoWeekday + 4;
        // The search starts at the following year and steps back until the Thursday is not before
        // that 1 January. It can't run past index 0, since the Thursday is at most three days away
        // from the day itself. For 2021-01-03, a Sunday, the Thursday is 2020-12-31, which lies
        // 365 days into 2020: 365 / 7 + 1 = 53.
        int year = 2;
        while (thursday < in_newYears[year])
        {
            --year;
        }
        return static_cast<int>((thursday - in_newYears[year]) / 7 + 1);
    }

    int DpfRetrieveInt(ETValueExpr& io_node, Vireo::Support::DataRequest& io_request)
    {
        // The request is reused for millions of reads, so the null flag and the buffer are reset
        // before each one. -999 is no possible weekday, day of year or week, so a node that writes
        // nothing yields a mismatch and can't pass on the number left by the call before.
        io_request.GetSqlData()->SetNull(false);
        *static_cast<vireo_int32*>(io_request.GetSqlData()->GetBuffer()) = -999;
        io_node.RetrieveData(io_request);
        return *static_cast<const vireo_int32*>(io_request.GetSqlData()->GetBuffer());
    }

    class ETDatePartFnTest : public ValueLeafTest
    {
    };
}

TEST_F(ETDatePartFnTest, FieldsAndCalendarValues)
{
    // The dates sit on the edges of the rules. In the expected WEEK values a week starts on Sunday
    // and 1 January is in week 1: 2000 began on a Saturday, so week 1 is that single day, day 2
    // opens week 2, and day 366, a Sunday, opens week 54. The weekdays of -1-12-31 (1, Sunday) and
    // 0001-01-01 (2, Monday) follow each other, because no year 0 lies between them.
    const std::vector<DpfCase> cases = {
        { "SELECT YEAR(ts) FROM d -- 2024-01-01", [] { return DpfEvaluate<ETYearFn>(FnTs(2024, 1, 1)); }, "2024" },
        { "SELECT YEAR(ts) FROM d -- -44-03-15", [] { return DpfEvaluate<ETYearFn>(FnTs(-44, 3, 15)); }, "-44" },
        { "SELECT YEAR(ts) FROM d -- NULL", [] { return DpfEvaluate<ETYearFn>(std::nullopt); }, "NULL" },
        { "SELECT QUARTER(ts) FROM d -- March", [] { return DpfEvaluate<ETQuarterFn>(FnTs(2024, 3, 31)); }, "1" },
        { "SELECT QUARTER(ts) FROM d -- April", [] { return DpfEvaluate<ETQuarterFn>(FnTs(2024, 4, 1)); }, "2" },
        { "SELECT QUARTER(ts) FROM d -- September", [] { return DpfEvaluate<ETQuarterFn>(FnTs(2024, 9, 30)); },
          "3" },
        { "SELECT QUARTER(ts) FROM d -- October", [] { return DpfEvaluate<ETQuarterFn>(FnTs(2024, 10, 1)); }, "4" },
        { "SELECT MONTH(ts) FROM d", [] { return DpfEvaluate<ETMonthFn>(FnTs(2024, 11, 5)); }, "11" },
        { "SELECT DAYOFMONTH(ts) FROM d", [] { return DpfEvaluate<ETDayOfMonthFn>(FnTs(2024, 11, 5)); }, "5" },
        { "SELECT HOUR(ts) FROM d", [] { return DpfEvaluate<ETHourFn>(FnTs(2024, 1, 1, 23, 59, 58, 999999999)); },
          "23" },
        { "SELECT MINUTE(ts) FROM d", [] { return DpfEvaluate<ETMinuteFn>(FnTs(2024, 1, 1, 23, 59, 58, 999999999)); },
          "59" },
        { "SELECT SECOND(ts) FROM d -- fraction dropped",
          [] { return DpfEvaluate<ETSecondFn>(FnTs(2024, 1, 1, 23, 59, 58, 999999999)); }, "58" },
        { "SELECT SECOND(ts) FROM d -- NULL", [] { return DpfEvaluate<ETSecondFn>(std::nullopt); }, "NULL" },
        { "SELECT DAYOFYEAR(ts) FROM d -- 2024-12-31", [] { return DpfEvaluate<ETDayOfYearFn>(FnTs(2024, 12, 31)); },
          "366" },
        { "SELECT DAYOFYEAR(ts) FROM d -- 2023-12-31", [] { return DpfEvaluate<ETDayOfYearFn>(FnTs(2023, 12, 31)); },
          "365" },
        { "SELECT DAYOFYEAR(ts) FROM d -- 1900-03-01", [] { return DpfEvaluate<ETDayOfYearFn>(FnTs(1900, 3, 1)); },
          "60" },
        { "SELECT DAYOFYEAR(ts) FROM d -- 2000-03-01", [] { return DpfEvaluate<ETDayOfYearFn>(FnTs(2000, 3, 1)); },
          "61" },
        // -44 is no leap year (astronomical -43), -1 is one (astronomical 0).
        { "SELECT DAYOFYEAR(ts) FROM d -- -44-03-01", [] { return DpfEvaluate<ETDayOfYearFn>(FnTs(-44, 3, 1)); },
          "60" },
        { "SELECT DAYOFYEAR(ts) FROM d -- -1-03-01", [] { return DpfEvaluate<ETDayOfYearFn>(FnTs(-1, 3, 1)); },
          "61" },
        { "SELECT DAYOFWEEK(ts) FROM d -- 2024-01-01", [] { return DpfEvaluate<ETDayOfWeekFn>(FnTs(2024, 1, 1)); },
          "2" },
        { "SELECT DAYOFWEEK(ts) FROM d -- 2000-01-01", [] { return DpfEvaluate<ETDayOfWeekFn>(FnTs(2000, 1, 1)); },
          "7" },
        { "SELECT DAYOFWEEK(ts) FROM d -- 0001-01-01", [] { return DpfEvaluate<ETDayOfWeekFn>(FnTs(1, 1, 1)); },
          "2" },
        { "SELECT DAYOFWEEK(ts) FROM d -- -44-03-15", [] { return DpfEvaluate<ETDayOfWeekFn>(FnTs(-44, 3, 15)); },
          "6" },
        { "SELECT DAYOFWEEK(ts) FROM d -- -1-12-31", [] { return DpfEvaluate<ETDayOfWeekFn>(FnTs(-1, 12, 31)); },
          "1" },
        { "SELECT WEEK(ts) FROM d -- 2023-01-01", [] { return DpfEvaluate<ETWeekFn>(FnTs(2023, 1, 1)); }, "1" },
        { "SELECT WEEK(ts) FROM d -- 2023-01-08", [] { return DpfEvaluate<ETWeekFn>(FnTs(2023, 1, 8)); }, "2" },
        { "SELECT WEEK(ts) FROM d -- 2022-01-01", [] { return DpfEvaluate<ETWeekFn>(FnTs(2022, 1, 1)); }, "1" },
        { "SELECT WEEK(ts) FROM d -- 2022-01-02", [] { return DpfEvaluate<ETWeekFn>(FnTs(2022, 1, 2)); }, "2" },
        { "SELECT WEEK(ts) FROM d -- 2022-12-31", [] { return DpfEvaluate<ETWeekFn>(FnTs(2022, 12, 31)); }, "53" },
        { "SELECT WEEK(ts) FROM d -- 2000-12-31", [] { return DpfEvaluate<ETWeekFn>(FnTs(2000, 12, 31)); }, "54" },
        { "SELECT WEEK(ts) FROM d -- NULL", [] { return DpfEvaluate<ETWeekFn>(std::nullopt); }, "NULL" },
        { "SELECT WEEK_ISO(ts) FROM d -- 2021-01-03", [] { return DpfEvaluate<ETWeekIsoFn>(FnTs(2021, 1, 3)); },
          "53" },
        { "SELECT WEEK_ISO(ts) FROM d -- 2021-01-04", [] { return DpfEvaluate<ETWeekIsoFn>(FnTs(2021, 1, 4)); }, "1" },
        { "SELECT WEEK_ISO(ts) FROM d -- 2024-12-30", [] { return DpfEvaluate<ETWeekIsoFn>(FnTs(2024, 12, 30)); },
          "1" },
        { "SELECT WEEK_ISO(ts) FROM d -- 2020-12-31", [] { return DpfEvaluate<ETWeekIsoFn>(FnTs(2020, 12, 31)); },
          "53" },
        // The previous year of year 1 is year -1.
        { "SELECT WEEK_ISO(ts) FROM d -- 0001-01-01", [] { return DpfEvaluate<ETWeekIsoFn>(FnTs(1, 1, 1)); }, "1" },
        { "SELECT WEEK_ISO(ts) FROM d -- NULL", [] { return DpfEvaluate<ETWeekIsoFn>(std::nullopt); }, "NULL" },
    };
    for (const DpfCase& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        // One side is a std::string, so this compares the characters and not the pointers.
        EXPECT_EQ(row.m_expected, row.m_run());
    }
}

// The d table's ts rows: 2024-01-01, 2000-01-01, 2021-01-03, 2024-12-30 and
// 2022-12-31, read one after another from one open node of each function.
namespace
{
    // Reads the whole column through a single node that is opened once, so anything the node
    // wrongly kept from one row would show up in the next. Returns the integers joined by ", ".
    // The rows are all non-null, so the value is taken without asking for the null flag.
    template <typename Node>
    std::string DpfColumnOfD()
    {
        const ZUZTimestamp rows[] = { FnTs(2024, 1, 1), FnTs(2000, 1, 1), FnTs(2021, 1, 3), FnTs(2024, 12, 30),
                                      FnTs(2022, 12, 31) };
        FnArguments arguments;
        Vireo::TestSqlEngine::TestScriptedValue& column = arguments.Add(DPF_TS, "ts");
        for (const ZUZTimestamp& ts : rows)
        {
            column.AddFixedRow(ts);
        }
        Node fn(arguments.Types(), arguments.List());
        fn.Open();
        AutoPtr<SqlTypeMetadata> result = FnArguments::MakeFnType(DPF_INT);
        std::string text;
        for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i)
        {
            // The scripted argument serves the row that m_row names. It must be set before the
            // retrieval, since the node itself has no notion of rows.
            column.m_row = i;
            const FnResult outcome = RetrieveFn(fn, *result);
            text += (text.empty() ? "" : ", ") + std::to_string(outcome.As<vireo_int32>());
        }
        return text;
    }
}

TEST_F(ETDatePartFnTest, RowsOfTheDTable)
{
    // SELECT DAYOFWEEK(ts), WEEK(ts), WEEK_ISO(ts) FROM d
    EXPECT_EQ("2, 7, 1, 2, 7", DpfColumnOfD<ETDayOfWeekFn>());
    // The two week numberings part at the ends of a year. 2022-12-31 is in week 53 counted from 1
    // January, but its ISO week has its Thursday on 2022-12-29, which gives 52.
    EXPECT_EQ("1, 1, 2, 53, 53", DpfColumnOfD<ETWeekFn>());
    EXPECT_EQ("1, 52, 53, 1, 52", DpfColumnOfD<ETWeekIsoFn>());
}

namespace
{
    // The timestamp argument of the calendar test: a scripted value that
    // serves, as a fixed-size value, the one timestamp last set, so that
    // seven million dates pass without a stored row each.
    class DpfCurrentTimestamp : public Vireo::TestSqlEngine::TestScriptedValue
    {
    public:
        DpfCurrentTimestamp() : TestScriptedValue("ts")
        {
        }

        // Copies m_value into the request's buffer in one go; returning false says that no more
        // data remains.
        bool RetrieveData(Vireo::Support::DataRequest& io_request) override
        {
            Vireo::Support::SqlData& data = *io_request.GetSqlData();
            data.SetNull(false);
            // The copy below always writes sizeof(m_value) bytes, so a holder of another size must
            // be refused first, or the copy could run past its end.
            if (sizeof(m_value) != data.GetLength())
            {
                throw std::logic_error("ts: a fixed-size value of the wrong size");
            }
            std::memcpy(data.GetBuffer(), &m_value, sizeof(m_value));
            return false;
        }

        // Public because the test's loop writes the next date here before it reads the nodes.
        ZUZTimestamp m_value;
    };
}

// Every date of years -9999 to 9999 (there is no year 0) through one node
// of DAYOFWEEK, DAYOFYEAR and WEEK_ISO each, against the test's own day
// count.
TEST_F(ETDatePartFnTest, CalendarAgreesWithAnIndependentDayCount)
{
    AutoPtr<SqlTypeMetadata> result = FnArguments::MakeFnType(DPF_INT);
    // One holder for the seven million values.
    Vireo::Support::DataRequest request(*result, true);
    const AutoPtr<SqlTypeMetadata> tsType = FnArguments::MakeFnType(DPF_TS);
    const SqlTypeMetadata* const tsTypes[] = { tsType.Get() };
    const Vireo::Support::Span<const SqlTypeMetadata* const> types(tsTypes, 1);
    // All three nodes share this one argument, so setting its value once per date feeds all of
    // them.
    const Vireo::Support::SharedPtr<DpfCurrentTimestamp> column(new DpfCurrentTimestamp());
    // Each node is handed a list of its own, and each list holds the same column. The new
    // SharedPtr is made from the raw pointer, which relies on the reference count being kept in
    // the object.
    const auto arguments = [&column]() {
        AutoPtr<ETValueList> list(new ETValueList());
        list->AddNode(Vireo::Support::SharedPtr<ETValueExpr>(column.Get()));
        return list;
    };
    ETDayOfWeekFn dayOfWeek(types, arguments());
    ETDayOfYearFn dayOfYear(types, arguments());
    ETWeekIsoFn weekIso(types, arguments());
    dayOfWeek.Open();
    dayOfYear.Open();
    weekIso.Open();
    int failures = 0;
    // The limit of five failures is tested once per year, not per date, so a year that has begun
    // is always finished and may report more than five.
    for (int year = -9999; (year <= 9999) && (failures < 5); ++year)
    {
        if (0 == year)
        {
            continue;
        }
        // The engine's years have no 0, while the day count needs unbroken ones: -1 becomes 0 and
        // -44 becomes -43. Without the shift the leap years before year 1 would fall in the wrong
        // places.
        const std::int64_t astro = (year > 0) ? year : (year + 1);
        // Worked out once per year and used twice: the middle entry is the origin of the day of
        // the year, and all three serve DpfIsoWeek, since the first and last days of a year can
        // belong to a neighbour's week.
        const std::int64_t newYears[3] = { DpfDaysFromCivil(astro - 1, 1, 1), DpfDaysFromCivil(astro, 1, 1),
                                           DpfDaysFromCivil(astro + 1, 1, 1) };
        for (vireo_uint16 month = 1; month <= 12; ++month)
        {
            // The month's length is asked for with the year as the engine numbers it, not with
            // astro.
            const vireo_uint16 count = Vireo::Support::ZUZDate::GetNumberDays(static_cast<vireo_int16>(year), month);
            // The day count is linear in the day of the month.
            const std::int64_t first = DpfDaysFromCivil(astro, month, 1);
            for (vireo_uint16 day = 1; day <= count; ++day)
            {
                column->m_value = FnTs(static_cast<vireo_int16>(year), month, day);
                const std::int64_t days = first + day - 1;
                // DAYOFWEEK counts from Sunday as 1. Day 0 was a Thursday, which gives (0 + 4) mod
                // 7 + 1 = 5.
                const int expectedDow = static_cast<int>(DpfFloorMod(days + 4, 7)) + 1;
                const int expectedDoy = static_cast<int>(days - newYears[1]) + 1;
                const int expectedIso = DpfIsoWeek(days, newYears);
                // The three reads share one request. That works because DpfRetrieveInt returns a
                // copy of the integer before the next read overwrites the buffer.
                const int gotDow = DpfRetrieveInt(dayOfWeek, request);
                const int gotDoy = DpfRetrieveInt(dayOfYear, request);
                const int gotIso = DpfRetrieveInt(weekIso, request);
                if ((gotDow != expectedDow) || (gotDoy != expectedDoy) || (gotIso != expectedIso))
                {
                    // Each pair reads got/expected. All three are printed even if only one
                    // differs, which helps to tell a wrong day count from a wrong week rule. The
                    // failure is not fatal, so the loop goes on.
                    ADD_FAILURE() << "year " << year << " month " << month << " day " << day << ": DAYOFWEEK "
                                  << gotDow << "/" << expectedDow << ", DAYOFYEAR " << gotDoy << "/" << expectedDoy
                                  << ", WEEK_ISO " << gotIso << "/" << expectedIso;
                    ++failures;
                }
            }
        }
    }
}

namespace
{
    // The pieces of a name read with windows of in_window bytes from offset
    // 0 on, each as UTF-8 with "+" after those that said more remains.
    template <typename Node>
    std::string DpfNamePieces(const std::optional<ZUZTimestamp>& in_value, vireo_int32 in_window)
    {
        FnArguments arguments;
        AddFnRow(arguments.Add(DPF_TS, "ts"), in_value.value_or(ZUZTimestamp()), !in_value.has_value());
        Node node(arguments.Types(), arguments.List());
        node.Open();
        AutoPtr<SqlTypeMetadata> type = FnArguments::MakeFnType(FnTypeOf(SQL_WCHAR));
        Vireo::Support::DataRequest request(*type, true);
        std::string pieces;
        // The bound ends the loop even if a node claims forever that more remains. The window must
        // be positive, or the offset would never advance. With a window of 1000 there is just one
        // read, and a false claim of more data would show as a trailing "+".
        for (vireo_int32 offset = 0; offset < 200; offset += in_window)
        {
            request.SetOffset(offset);
            request.SetMaxSize(in_window);
            // The same holder serves every piece, so a null flag from an earlier read must not
            // survive into this one.
            request.GetSqlData()->SetNull(false);
            const bool more = node.RetrieveData(request);
            if (request.GetSqlData()->IsNull())
            {
                // Pieces already read stay in front, so a node that turned null halfway through a
                // name would not pass for a plain "NULL".
                return pieces + "NULL";
            }
            pieces += Vireo::Support::vireo_wstring(*request.GetSqlData()).GetAsUTF8() + (more ? "+" : "");
            if (!more)
            {
                break;
            }
        }
        return pieces;
    }
}

// Under LC_TIME=C (the isolated entry sets it; a test program starts in the
// C locale anyway).
TEST_F(ETDatePartFnTest, DayAndMonthNamesComeInWindows)
{
    // With a null second argument setlocale only reports the current locale and changes nothing.
    // The names expected below are the English ones of the C locale, so under another one the test
    // is skipped instead of failing.
    const char* locale = std::setlocale(LC_TIME, nullptr);
    if ((nullptr == locale) || (std::string("C") != locale))
    {
        GTEST_SKIP() << "needs the C time locale";
    }
    // SELECT DAYNAME(ts), MONTHNAME(ts) FROM d
    EXPECT_EQ("Monday", DpfNamePieces<ETDayNameFn>(FnTs(2024, 1, 1), 1000));
    EXPECT_EQ("Saturday", DpfNamePieces<ETDayNameFn>(FnTs(2000, 1, 1), 1000));
    EXPECT_EQ("February", DpfNamePieces<ETMonthNameFn>(FnTs(2024, 2, 29), 1000));
    EXPECT_EQ("December", DpfNamePieces<ETMonthNameFn>(FnTs(-44, 12, 1), 1000));
    EXPECT_EQ("NULL", DpfNamePieces<ETDayNameFn>(std::nullopt, 1000));
    EXPECT_EQ("NULL", DpfNamePieces<ETMonthNameFn>(std::nullopt, 1000));
    const vireo_int32 window = 3;
    EXPECT_EQ("Mon+day", DpfNamePieces<ETDayNameFn>(FnTs(2024, 1, 1), window));
    EXPECT_EQ("Feb+rua+ry", DpfNamePieces<ETMonthNameFn>(FnTs(2024, 2, 29), window));
}
