// SQL text with conversions, CASE and concatenation taken to rows: prepared
// through the harness engine (parse, build, optimize, then the test
// materializer builds the conversion, CASE and concatenation nodes) and
// executed, the result set read.

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "Support/DiagState.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/vireo_wstring.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"

using namespace Vireo::Support;
using namespace TestExecutionDoubles;

namespace
{
    class ETCastCaseSqlTest : public ::testing::Test
    {
    protected:
        ETCastCaseSqlTest()
        {
            m_engine.m_scripted = false;
        }

        // The rows, cells joined by "|" (NULL as "-"), and what the
        // statement's listener received while they were read.
        std::vector<std::string> Rows(const std::string& in_sql, std::vector<PostedRecord>& out_posted)
        {
            AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(in_sql);
            return Rows(*executor, out_posted);
        }

        // The rows of one more execution of the prepared statement.
        std::vector<std::string> Rows(Vireo::RUR::IQueryExecutor& io_executor, std::vector<PostedRecord>& out_posted)
        {
            // As the statement does before each execution: the last results go.
            io_executor.ClearCancel();
            ExecutionRun run(1);
            run.Execute(io_executor);
            Vireo::RUR::IResult* result = io_executor.GetResults()->GetCurrentResult();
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
                out_posted.insert(out_posted.end(), run.m_listener.m_posted.begin(), run.m_listener.m_posted.end());
                out_posted.push_back(PostedRecord{ DiagState(), "<row>", 0, 0, std::string() });
                run.m_listener.m_posted.clear();
            }
            result->CloseCursor();
            return rows;
        }

        std::string Cell(Vireo::RUR::IResult& io_result, vireo_uint16 in_column, const SqlTypeMetadata& in_type)
        {
            AutoPtr<SqlData> cell = m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(in_type);
            io_result.RetrieveData(in_column, cell.Get(), 0, -1);
            if (cell->IsNull())
            {
                return "-";
            }
            const void* bytes = cell->GetBuffer();
            if (SQL_INTEGER == in_type.GetSqlType())
            {
                return std::to_string(*static_cast<const vireo_int32*>(bytes));
            }
            if (in_type.IsWideCharacterType())
            {
                return vireo_wstring(bytes, static_cast<vireo_int32>(cell->GetLength()), in_type.GetEncoding())
                    .GetAsAnsiString(ENC_UTF8);
            }
            return std::string(static_cast<const char*>(bytes), cell->GetLength());
        }

        // What the driver's start-up installs: comparisons make holders with it.
        EngineTestHelpers::LentDataFactory m_dataFactory;
        ExecutionEngine m_engine;
    };
}

// Over the harness's t(a, b) = (1,'x'), (2,'y'), (3,NULL).
TEST_F(ETCastCaseSqlTest, ConversionsCasesAndConcatenationGiveTheirRowsAndTheLiteralWarnsOnEveryRow)
{
    std::vector<PostedRecord> posted;
    EXPECT_EQ((std::vector<std::string>{ "1|one|-|x!|2", "2|other|y|y!|2", "3|other|-|-|2" }),
              Rows("SELECT CAST(a AS VARCHAR(5)), CASE a WHEN 1 THEN 'one' ELSE 'other' END, "
                   "CASE WHEN a > 1 THEN b END, b + '!', CAST(2.5 AS INTEGER) FROM t",
                   posted));
    // Exactly one fractional truncation per row, the first row included.
    std::vector<std::string> journal;
    for (const PostedRecord& record : posted)
    {
        journal.push_back(("<row>" == record.m_key) ? record.m_key
                                                     : std::to_string(static_cast<int>(record.m_state)) + " " +
                                                           record.m_key);
    }
    const std::string truncation = std::to_string(static_cast<int>(DIAG_FRACTIONAL_TRUNC)) + " ";
    ASSERT_EQ(6u, journal.size()) << ::testing::PrintToString(journal);
    for (size_t i = 0; i < journal.size(); i += 2)
    {
        EXPECT_EQ(0u, journal[i].find(truncation)) << journal[i];
        EXPECT_EQ("<row>", journal[i + 1]);
    }
}

TEST_F(ETCastCaseSqlTest, ConvertAndWhenNullGiveTheirRows)
{
    const struct
    {
        const char* m_sql;
        std::vector<std::string> m_rows;
    } cases[] = {
        { "SELECT {fn CONVERT(a, SQL_VARCHAR)}, CONVERT(b, SQL_WVARCHAR) FROM t", { "1|x", "2|y", "3|-" } },
        // The NULL literal is an IS NULL test, not an equality that is never TRUE.
        { "SELECT CASE b WHEN NULL THEN 'n' WHEN 'y' THEN 'is y' ELSE 'o' END FROM t", { "o", "is y", "n" } },
        { "SELECT CASE WHEN a = 1 THEN 'first' WHEN a < 3 THEN b ELSE 'last' END FROM t",
          { "first", "y", "last" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        std::vector<PostedRecord> posted;
        EXPECT_EQ(c.m_rows, Rows(c.m_sql, posted));
        EXPECT_EQ(3u, posted.size()) << "nothing posted but the row marks";
    }
}

TEST_F(ETCastCaseSqlTest, SubqueriesSharedByTheSimpleCaseAreOpenedOncePerExecution)
{
    // A scalar subquery refuses a second Open: the operand and the WHEN
    // value are each driven once, though every condition reads them.
    AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(
        "SELECT a, CASE (SELECT MAX(c) FROM u) WHEN 2 THEN 'y' ELSE 'n' END, "
        "CASE a WHEN (SELECT MIN(c) FROM u) THEN 'min' WHEN 2 THEN 'two' ELSE '-' END FROM t");
    for (int execution = 1; execution <= 2; ++execution)
    {
        SCOPED_TRACE(execution);
        std::vector<PostedRecord> posted;
        EXPECT_EQ((std::vector<std::string>{ "1|y|min", "2|y|two", "3|y|-" }), Rows(*executor, posted));
    }
}
