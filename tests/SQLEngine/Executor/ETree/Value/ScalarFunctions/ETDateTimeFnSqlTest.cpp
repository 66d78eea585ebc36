// SQL text with date-time scalar functions taken to rows: prepared through
// the harness engine (parse, build, optimize, then the test materializer
// builds the function nodes) and executed over the dt table. An engine error
// while the rows are read ends them with "<SQLSTATE> <key> <params>".

#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClock.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SQLState.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZTimestamp.h"
#include "support/TestSqlDataEngine/TestDateTimeTables.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"

using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using namespace TestExecutionDoubles;

namespace
{
    // 2024-01-01T12:34:56.789Z.
    void DtsFixedClock(vireo_int64& out_seconds, vireo_int32& out_nanoseconds)
    {
        // 1704067200 is midnight of 2024-01-01 UTC, and 12:34:56 adds 45296 seconds.
        out_seconds = 1704112496;
        // Deliberately not zero: only with a fraction present can a test see that the clock
        // functions drop it.
        out_nanoseconds = 789000000;
    }

    // Replaces three things that belong to the whole process, namely the SqlDataFactory singleton,
    // the TZ variable and the clock source, and the destructor puts the factory and the zone back.
    // Tests using this fixture therefore can't run side by side in one process.
    class ETDateTimeFnSqlTest : public ::testing::Test
    {
    protected:
        // The old factory is remembered in the initializer list, before the body overwrites the
        // singleton's pointer.
        ETDateTimeFnSqlTest() : m_saved(SingletonWrapperT<SqlDataFactory>::s_instance)
        {
            SingletonWrapperT<SqlDataFactory>::s_instance = &m_factory;
            m_engine.m_scripted = false;
            m_engine.AddTable(MakeDateTimeTableDt());
            const char* zone = std::getenv("TZ");
            // Kept apart from the text because an unset TZ and an empty one are different
            // settings, and the destructor has to restore the right one.
            m_hadZone = (nullptr != zone);
            // Copied into a string, since the pointer from getenv may no longer be valid after the
            // setenv below.
            m_savedZone = m_hadZone ? zone : "";
            setenv("TZ", "UTC0", 1);
            // Changing the variable alone is not enough: tzset makes the C library take up the new
            // zone. The destructor calls it again for the same reason.
            tzset();
            Vireo::SQLEngine::ETClock::SetSource(&DtsFixedClock);
        }

        ~ETDateTimeFnSqlTest() override
        {
            Vireo::SQLEngine::ETClock::SetSource(nullptr);
            if (m_hadZone)
            {
                setenv("TZ", m_savedZone.c_str(), 1);
            }
            else
            {
                unsetenv("TZ");
            }
            tzset();
            SingletonWrapperT<SqlDataFactory>::s_instance = m_saved;
        }

        // The rows of one execution, cells joined by "|".
        std::vector<std::string> Rows(const std::string& in_sql)
        {
            // Preparation stands outside the try block, so an error here is not turned into a row
            // but leaves Rows as an exception. Statements that are expected to fail this early go
            // through PrepareError.
            AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(in_sql);
            executor->ClearCancel();
            ExecutionRun run(1);
            run.Execute(*executor);
            // Anything posted during execution fails the test, yet the rows are still read, so the
            // report shows both.
            for (const PostedRecord& record : run.m_listener.m_posted)
            {
                ADD_FAILURE() << "posted " << record.m_key;
            }
            Vireo::RUR::IResult* result = executor->GetResults()->GetCurrentResult();
            if (nullptr == result)
            {
                ADD_FAILURE() << "no result";
                return {};
            }
            result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            Vireo::RUR::IColumns* columns = result->GetSelectColumns();
            std::vector<std::string> rows;
            // Declared outside the try block so that the cells read before an error are still
            // there in the handler.
            std::string row;
            try
            {
                while (result->Move(Vireo::RUR::RUR_DIR_NEXT, 1))
                {
                    row.clear();
                    for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
                    {
                        row += ((0 == i) ? "" : "|") + Cell(*result, i, *columns->GetColumn(i)->GetMetadata());
                    }
                    rows.push_back(row);
                }
            }
            catch (const Vireo::SQLEngine::SESqlErrorException& e)
            {
                // The error takes the place of the cell that raised it and ends the result: if the
                // second cell of a row fails, the last entry is the first cell, "|" and the error
                // text.
                rows.push_back(row + (row.empty() ? "" : "|") + ErrorText(e));
            }
            result->CloseCursor();
            return rows;
        }

        // Gives the SQLSTATE, the message key and each parameter, separated by spaces, as in
        // "22003 ScalarFnYearRangeError 10024". The localized message is left out, so the expected
        // texts don't depend on a language.
        static std::string ErrorText(const Vireo::SQLEngine::SESqlErrorException& in_error)
        {
            std::string text = std::string(SQLState(in_error.GetStateKey()).c_str()) + " " +
                               in_error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8();
            for (const vireo_wstring& param : in_error.GetMessageParams())
            {
                text += " " + param.GetAsUTF8();
            }
            return text;
        }

        // The engine error that preparing in_sql raises; empty when it
        // prepares.
        std::string PrepareError(const std::string& in_sql)
        {
            try
            {
                // The executor is dropped at once; nothing is run, so only errors raised up to
                // this point are seen.
                m_engine.PrepareSql(in_sql);
            }
            catch (const Vireo::SQLEngine::SESqlErrorException& e)
            {
                return ErrorText(e);
            }
            catch (const ErrorException& e)
            {
                // The prefix keeps an error of another kind from passing for one with an SQLSTATE,
                // which the tests look for at position 0.
                return "other " + e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8();
            }
            return "";
        }

        // One cell as text, formatted by the column's SQL type. The holder is created from that
        // same metadata, which is what makes the casts of its buffer below fit the data.
        std::string Cell(Vireo::RUR::IResult& io_result, vireo_uint16 in_column, const SqlTypeMetadata& in_type)
        {
            AutoPtr<SqlData> cell = m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(in_type);
            io_result.RetrieveData(in_column, cell.Get(), 0, -1);
            if (cell->IsNull())
            {
                // NULL is decided before the buffer is touched. The lone "-" can't be confused
                // with a negative number, which has digits after it.
                return "-";
            }
            const void* bytes = cell->GetBuffer();
            char text[48];
            switch (in_type.GetSqlType())
            {
                case SQL_INTEGER:
                    return std::to_string(*static_cast<const vireo_int32*>(bytes));
                case SQL_BIGINT:
                    return std::to_string(*static_cast<const long long*>(bytes));
                case SQL_NUMERIC:
                    // Precision and scale are printed with the value, so a comparison also checks
                    // the result type: "-6.5(3,1)" differs from "-6.5(8,6)".
                    return static_cast<const ZUZExactNumericType*>(bytes)->ToString(true) + "(" +
                           std::to_string(in_type.GetPrecision()) + "," + std::to_string(in_type.GetScale()) + ")";
                case SQL_TYPE_DATE:
                {
                    const ZUZDate& date = *static_cast<const ZUZDate*>(bytes);
                    // The width of four includes the minus sign, so year -1 prints as "-001" and
                    // year -44 as "-044".
                    std::snprintf(text, sizeof(text), "%04d-%02u-%02u", static_cast<int>(date.Year),
                                  static_cast<unsigned>(date.Month), static_cast<unsigned>(date.Day));
                    return text;
                }
                case SQL_TYPE_TIMESTAMP:
                {
                    const ZUZTimestamp& ts = *static_cast<const ZUZTimestamp*>(bytes);
                    // Fraction is a count of nanoseconds and is printed without padding: half a
                    // second reads ".500000000", but five milliseconds read ".5000000". Expected
                    // texts have to follow this form.
                    std::snprintf(text, sizeof(text), "%04d-%02u-%02u %02u:%02u:%02u.%u", static_cast<int>(ts.Year),
                                  static_cast<unsigned>(ts.Month), static_cast<unsigned>(ts.Day),
                                  static_cast<unsigned>(ts.Hour), static_cast<unsigned>(ts.Minute),
                                  static_cast<unsigned>(ts.Second), static_cast<unsigned>(ts.Fraction));
                    return text;
                }
                default:
                    // A type not handled here gives its number, which shows up in the comparison,
                    // instead of having its bytes read as something else.
                    return "type " + std::to_string(in_type.GetSqlType());
            }
        }

        // Declared before m_engine and therefore destroyed after it, so the factory outlives the
        // engine that was set up with it.
        SqlDataFactory m_factory;
        SqlDataFactory* m_saved;
        ExecutionEngine m_engine;
        bool m_hadZone = false;
        std::string m_savedZone;
    };
}

TEST_F(ETDateTimeFnSqlTest, DatePartsOfTheDTable)
{
    // The last two rows show the week rules side by side: 2024-12-30 is in week 53 by WEEK but in
    // ISO week 1, as its Thursday is 2025-01-02.
    EXPECT_EQ((std::vector<std::string>{ "2024|2|1|1|1|1", "2000|7|1|52|1|1", "2021|1|2|53|3|1",
                                         "2024|2|53|1|365|4", "2022|7|53|52|365|4" }),
              Rows("SELECT YEAR(ts), DAYOFWEEK(ts), WEEK(ts), WEEK_ISO(ts), DAYOFYEAR(ts), QUARTER(ts) FROM dt"));
}

// The clock fixed at 2024-01-01T12:34:56.789Z under TZ=UTC0: one instant on
// every row, without the fraction.
TEST_F(ETDateTimeFnSqlTest, ClockFunctionsGiveOneInstantOnEveryRow)
{
    const std::vector<std::string> rows = Rows("SELECT CURDATE(), NOW(), CURRENT_TIMESTAMP FROM dt");
    // Without this count an empty result would pass, because the loop below would check nothing.
    ASSERT_EQ(5u, rows.size());
    for (const std::string& row : rows)
    {
        EXPECT_EQ("2024-01-01|2024-01-01 12:34:56.0|2024-01-01 12:34:56.0", row);
    }
}

// The row 2024-01-01 with ds -3 04:05:06.5 gives (2024, 2, 2024-02-01 00:00:00, 60, -3); the row with NULL
// intervals gives NULL for EXTRACT only.
TEST_F(ETDateTimeFnSqlTest, ExtractAndTimestampArithmeticOfTheDTable)
{
    // The day differences can be followed by hand. From 2024-01-01 to 2024-03-01 there are 31 + 29
    // = 60 days, and from 2024-12-30, day 365 of its year, back to day 61 it is 61 - 365 = -304.
    EXPECT_EQ((std::vector<std::string>{ "2024|2|2024-02-01 00:00:00.0|60|-3", "2000|7|2000-02-01 00:00:00.0|8826|-",
                                         "2021|1|2021-02-03 00:00:00.0|1153|1", "2024|2|2025-01-30 00:00:00.0|-304|0",
                                         "2022|7|2023-01-31 00:00:00.0|426|10" }),
              Rows("SELECT YEAR(ts), DAYOFWEEK(ts), {fn TIMESTAMPADD(SQL_TSI_MONTH, 1, ts)}, "
                   "{fn TIMESTAMPDIFF(SQL_TSI_DAY, ts, {ts '2024-03-01 00:00:00'})}, "
                   "{fn EXTRACT(DAY FROM ds)} FROM dt"));
}

// Each interval field signed, SECOND as NUMERIC at the source's precision.
TEST_F(ETDateTimeFnSqlTest, ExtractFieldsOfIntervalsAndTimestamps)
{
    const std::vector<std::string> rows =
        Rows("SELECT EXTRACT(HOUR FROM ds), EXTRACT(MINUTE FROM ds), EXTRACT(SECOND FROM ds), "
             "EXTRACT(SECOND FROM sec), EXTRACT(MONTH FROM mo), EXTRACT(YEAR FROM ts), "
             "EXTRACT(SECOND FROM ts) FROM dt");
    ASSERT_EQ(5u, rows.size());
    // An interval has a single sign, so with ds at -3 04:05:06.5 the hour, minute and second all
    // come out negative, not just the day.
    EXPECT_EQ("-4|-5|-6.5(3,1)|12345.678(8,3)|-7|2024|0.000000(8,6)", rows[0]);
    // This is the row with NULL intervals. The fields taken from ts still have values, which shows
    // that the nulls stay with their own argument.
    EXPECT_EQ("-|-|-|-|-|2000|0.000000(8,6)", rows[1]);
    EXPECT_EQ("-23|-59|-59.9(3,1)|-59.500(8,3)|12|2024|0.000000(8,6)", rows[3]);
}

TEST_F(ETDateTimeFnSqlTest, TimestampArithmeticInEveryUnit)
{
    // The fraction unit is the nanosecond, so 1500000000 adds one and a half seconds. Going back
    // 2024 years from 2024 takes 2023 steps to year 1, and the last step lands on year -1, as
    // there is no year 0. The hour difference to 01:30 counts whole hours only and gives 1.
    const std::vector<std::string> rows =
        Rows("SELECT {fn TIMESTAMPADD(SQL_TSI_FRAC_SECOND, 1500000000, ts)}, "
             "{fn TIMESTAMPADD(SQL_TSI_YEAR, -2024, ts)}, "
             "{fn TIMESTAMPADD(SQL_TSI_WEEK, -1, ts)}, {fn TIMESTAMPADD(SQL_TSI_QUARTER, 1, ts)}, "
             "{fn TIMESTAMPDIFF(SQL_TSI_MONTH, ts, {ts '2024-12-31 00:00:00'})}, "
             "{fn TIMESTAMPDIFF(SQL_TSI_YEAR, {ts '-0001-06-01 00:00:00'}, ts)}, "
             "{fn TIMESTAMPDIFF(SQL_TSI_HOUR, ts, {ts '2024-01-01 01:30:00'})} FROM dt");
    ASSERT_EQ(5u, rows.size());
    // Year -1 to 2024 is 2024 years less the one not there, less the
    // unfinished last.
    EXPECT_EQ("2024-01-01 00:00:01.500000000|-001-01-01 00:00:00.0|2023-12-25 00:00:00.0|2024-04-01 00:00:00.0|"
              "11|2023|1",
              rows[0]);
}

TEST_F(ETDateTimeFnSqlTest, TimestampArithmeticErrors)
{
    // 2024 + 8000 = 10024 lies beyond year 9999. The first row already fails, so the error is the
    // only entry.
    EXPECT_EQ((std::vector<std::string>{ "22003 ScalarFnYearRangeError 10024" }),
              Rows("SELECT {fn TIMESTAMPADD(SQL_TSI_YEAR, 8000, ts)} FROM dt"));
    // About 2023 years are some 6.4e19 nanoseconds, more than even a signed 64-bit integer can
    // hold (about 9.2e18).
    EXPECT_EQ((std::vector<std::string>{ "22003 ScalarFnRangeError TIMESTAMPDIFF" }),
              Rows("SELECT {fn TIMESTAMPDIFF(SQL_TSI_FRAC_SECOND, {ts '0001-01-01 00:00:00'}, ts)} FROM dt"));
    // A name that is no unit is refused while the statement is prepared
    // (the nodes' own refusal is for units that reach them).
    EXPECT_EQ(0u, PrepareError("SELECT TIMESTAMPADD(SQL_TSI_FORTNIGHT, 1, ts) FROM dt").find("42000 "));
    // Only the SQLSTATE at the start is compared. A statement that prepared without error would
    // give an empty string, where find returns npos, and the check would fail.
    EXPECT_EQ(0u, PrepareError("SELECT {fn TIMESTAMPDIFF(SQL_TSI_FORTNIGHT, ts, ts)} FROM dt").find("42000 "));
    const std::vector<std::string> lower =
        Rows("SELECT TIMESTAMPADD(sql_tsi_day, 1, ts), {fn TIMESTAMPADD(SQL_TSI_SECOND, 2147483647, ts)} FROM dt");
    ASSERT_EQ(5u, lower.size());
    // The lowercase unit name works like the uppercase one. The largest 32-bit count of seconds
    // spans 68 years, 18 days and 03:14:07, which leads from 2024-01-01 to 2092-01-19.
    EXPECT_EQ("2024-01-02 00:00:00.0|2092-01-19 03:14:07.0", lower[0]);
}
