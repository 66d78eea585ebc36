// SQL text with date-time scalar functions taken to rows: prepared through
// the harness engine (parse, build, optimize, then the test materializer
// builds the function nodes) and executed over the dt table.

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
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZDate.h"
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
        // 1704067200 is midnight of 2024-01-01 UTC, and 45296 more seconds (12 * 3600 + 34 * 60 +
        // 56) make 12:34:56.
        out_seconds = 1704112496;
        // A nonzero fraction is needed here: with zero the clock test could not tell a dropped
        // fraction from one that was never there.
        out_nanoseconds = 789000000;
    }

    // Puts process-wide state (the data factory singleton, TZ and the clock source) in a known
    // condition for one test and gives it back afterwards. Tests sharing the process would
    // otherwise see this fixture's zone and clock.
    class ETDateTimeFnSqlTest : public ::testing::Test
    {
    protected:
        // m_saved is read in the initializer list, before the body overwrites the singleton, so it
        // holds the earlier factory.
        ETDateTimeFnSqlTest() : m_saved(SingletonWrapperT<SqlDataFactory>::s_instance)
        {
            SingletonWrapperT<SqlDataFactory>::s_instance = &m_factory;
            m_engine.m_scripted = false;
            m_engine.AddTable(MakeDateTimeTableDt());
            const char* zone = std::getenv("TZ");
            m_hadZone = (nullptr != zone);
            // The text is copied because the pointer from getenv may no longer be valid after the
            // setenv below.
            m_savedZone = m_hadZone ? zone : "";
            setenv("TZ", "UTC0", 1);
            // The C library takes up a changed TZ reliably for local time only after tzset, hence
            // the call here and again after the restore.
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
                // An absent TZ is not the same as an empty one, so it is removed rather than set
                // to "".
                unsetenv("TZ");
            }
            tzset();
            // The body of a destructor runs before the members go, so the singleton stops pointing
            // at m_factory while that object still exists.
            SingletonWrapperT<SqlDataFactory>::s_instance = m_saved;
        }

        // The rows of one execution, cells joined by "|".
        std::vector<std::string> Rows(const std::string& in_sql)
        {
            AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(in_sql);
            executor->ClearCancel();
            ExecutionRun run(1);
            run.Execute(*executor);
            // A posted record marks the test as failed but does not stop it, so the rows are still
            // read and compared.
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
            while (result->Move(Vireo::RUR::RUR_DIR_NEXT, 1))
            {
                std::string row;
                for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
                {
                    row += ((0 == i) ? "" : "|") + Cell(*result, i, *columns->GetColumn(i)->GetMetadata());
                }
                rows.push_back(row);
            }
            result->CloseCursor();
            return rows;
        }

        std::string Cell(Vireo::RUR::IResult& io_result, vireo_uint16 in_column, const SqlTypeMetadata& in_type)
        {
            AutoPtr<SqlData> cell = m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(in_type);
            io_result.RetrieveData(in_column, cell.Get(), 0, -1);
            // Tested before the buffer is read, since a null cell has no value to format.
            if (cell->IsNull())
            {
                return "-";
            }
            const void* bytes = cell->GetBuffer();
            char text[48];
            switch (in_type.GetSqlType())
            {
                case SQL_INTEGER:
                    return std::to_string(*static_cast<const vireo_int32*>(bytes));
                case SQL_TYPE_DATE:
                {
                    const ZUZDate& date = *static_cast<const ZUZDate*>(bytes);
                    std::snprintf(text, sizeof(text), "%04d-%02u-%02u", static_cast<int>(date.Year),
                                  static_cast<unsigned>(date.Month), static_cast<unsigned>(date.Day));
                    return text;
                }
                case SQL_TYPE_TIMESTAMP:
                {
                    const ZUZTimestamp& ts = *static_cast<const ZUZTimestamp*>(bytes);
                    // Fraction is printed as the plain integer in the field, without padding:
                    // 789000000 gives ".789000000" and zero gives ".0".
                    std::snprintf(text, sizeof(text), "%04d-%02u-%02u %02u:%02u:%02u.%u", static_cast<int>(ts.Year),
                                  static_cast<unsigned>(ts.Month), static_cast<unsigned>(ts.Day),
                                  static_cast<unsigned>(ts.Hour), static_cast<unsigned>(ts.Minute),
                                  static_cast<unsigned>(ts.Second), static_cast<unsigned>(ts.Fraction));
                    return text;
                }
                default:
                    // A type without a case gives its number as text, so it shows up in the row
                    // comparison.
                    return "type " + std::to_string(in_type.GetSqlType());
            }
        }

        // Declared before the engine and therefore destroyed after it.
        SqlDataFactory m_factory;
        SqlDataFactory* m_saved;
        ExecutionEngine m_engine;
        bool m_hadZone = false;
        std::string m_savedZone;
    };
}

TEST_F(ETDateTimeFnSqlTest, DatePartsOfTheDTable)
{
    // The expected rows sit on year boundaries, where the two week counts part. Day 3 of 2021 is a
    // Sunday: WEEK starts a new week on Sunday and gives 2, while WEEK_ISO still counts it in week
    // 53 of 2020. Day 365 of 2024 is Monday, December 30: WEEK gives 53, WEEK_ISO already gives
    // week 1 of 2025. DAYOFWEEK counts from Sunday as 1.
    EXPECT_EQ((std::vector<std::string>{ "2024|2|1|1|1|1", "2000|7|1|52|1|1", "2021|1|2|53|3|1",
                                         "2024|2|53|1|365|4", "2022|7|53|52|365|4" }),
              Rows("SELECT YEAR(ts), DAYOFWEEK(ts), WEEK(ts), WEEK_ISO(ts), DAYOFYEAR(ts), QUARTER(ts) FROM dt"));
}

// The clock fixed at 2024-01-01T12:34:56.789Z under TZ=UTC0: one instant on
// every row, without the fraction.
TEST_F(ETDateTimeFnSqlTest, ClockFunctionsGiveOneInstantOnEveryRow)
{
    const std::vector<std::string> rows = Rows("SELECT CURDATE(), NOW(), CURRENT_TIMESTAMP FROM dt");
    // Checked first and fatally, because the loop below would pass without comparing anything if
    // no rows came back.
    ASSERT_EQ(5u, rows.size());
    for (const std::string& row : rows)
    {
        EXPECT_EQ("2024-01-01|2024-01-01 12:34:56.0|2024-01-01 12:34:56.0", row);
    }
}
