#include <sql.h>

#include <cstdio>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticIntervalTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticDateTimeSupport.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "RUR/IColumns.h"
#include "RUR/IColumn.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SQLState.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/ZUZExactNumericType.h"
#include "support/TestSqlDataEngine/TestArithmeticValues.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestStatementCorpus.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    // The arithmetic statements over the typed table T, built, optimized and
    // materialized with the statement's own arithmetic nodes and metadata.
    class ETArithmeticSqlTest : public ::testing::Test
    {
    protected:
        ETArithmeticSqlTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            m_engine.AddTable(MakeArithmeticTableT());
        }

        // Every row of the statement, its cells joined by "|": a DOUBLE as
        // "%g" writes it, an exact number as its text, characters as their
        // bytes, NULL as "-"; an engine error ends the rows with
        // "<SQLSTATE> <key>".
        std::vector<std::string> Rows(const std::string& in_sql)
        {
            TestStatementBuild build = BuiltAndOptimized(m_engine, in_sql);
            TestETMaterializer materializer(m_executor.GetContext());
            SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
            SharedPtr<ETQuery> query(statement->GetAsQuery());
            ETResultSet result(build.GetStatement()->GetAsQuery(), false, query);
            result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            Vireo::RUR::IColumns* columns = result.GetSelectColumns();
            std::vector<std::string> rows;
            std::string row;
            try
            {
                while (result.Move(Vireo::RUR::RUR_DIR_NEXT, 1))
                {
                    row.clear();
                    for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
                    {
                        row += ((0 == i) ? "" : "|") + CellText(result, i, *columns->GetColumn(i)->GetMetadata());
                    }
                    rows.push_back(row);
                }
            }
            catch (const ErrorException& e)
            {
                // The cells read before the error, then the error.
                rows.push_back(row + (row.empty() ? "" : "|") + SQLState(e.GetStateKey()).c_str() + " " +
                               e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
            }
            result.CloseCursor();
            return rows;
        }

        // The first row's cells, each read on its own: an engine error is
        // the cell's text, and the next cell is still read.
        std::vector<std::string> FirstRowCells(const std::string& in_sql)
        {
            TestStatementBuild build = BuiltAndOptimized(m_engine, in_sql);
            TestETMaterializer materializer(m_executor.GetContext());
            SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
            SharedPtr<ETQuery> query(statement->GetAsQuery());
            ETResultSet result(build.GetStatement()->GetAsQuery(), false, query);
            result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            Vireo::RUR::IColumns* columns = result.GetSelectColumns();
            std::vector<std::string> cells;
            EXPECT_TRUE(result.Move(Vireo::RUR::RUR_DIR_NEXT, 1));
            for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
            {
                try
                {
                    cells.push_back(CellText(result, i, *columns->GetColumn(i)->GetMetadata()));
                }
                catch (const ErrorException& e)
                {
                    cells.push_back(std::string(SQLState(e.GetStateKey()).c_str()) + " " +
                                    e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
                }
            }
            result.CloseCursor();
            return cells;
        }

        std::string CellText(ETResultSet& io_result, vireo_uint16 in_column, const SqlTypeMetadata& in_type)
        {
            AutoPtr<SqlData> cell = m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(in_type);
            io_result.RetrieveData(in_column, cell.Get(), 0, -1);
            if (cell->IsNull())
            {
                return "-";
            }
            if (SQL_DOUBLE == in_type.GetSqlType())
            {
                char text[32];
                std::snprintf(text, sizeof(text), "%g", *static_cast<const double*>(cell->GetBuffer()));
                return text;
            }
            if (in_type.IsIntervalType())
            {
                return IvCellText(*cell);
            }
            const vireo_int16 sqlType = in_type.GetSqlType();
            if ((SQL_TYPE_DATE == sqlType) || (SQL_TYPE_TIME == sqlType) || (SQL_TYPE_TIMESTAMP == sqlType))
            {
                return DateTimeResultText(*cell);
            }
            if (in_type.IsExactNumericType())
            {
                return static_cast<const ZUZExactNumericType*>(cell->GetBuffer())->ToString(true);
            }
            return std::string(static_cast<const char*>(cell->GetBuffer()), cell->GetLength());
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RURExtQueryExecutor m_executor;
    };
}

// Statements over T whose operands share the result's type, row 1 (x 1.5,
// xn NULL) then row 2 (x 2, xn 3); a division by zero ends the rows after
// the cells read before it, with its SQLSTATE and key. NULL / 0 is NULL.
TEST_F(ETArithmeticSqlTest, StatementsOverTheTypedTable)
{
    const struct
    {
        const char* m_sql;
        std::vector<std::string> m_rows;
    } cases[] = {
        { "SELECT x * x, -x, xn / (x - x) FROM T", { "2.25|-1.5|-", "4|-2|22012 DivisionByZero" } },
        { "SELECT x / xn, xn - x FROM T", { "-|-", "0.666667|1" } },
        { "SELECT x / (xn - xn) FROM T", { "-", "22012 DivisionByZero" } },
        { "SELECT c1 + c2 FROM T", { "abcd", "-" } },
        { "SELECT -(x * xn) FROM T", { "-", "-6" } },
        { "SELECT n + n, -n FROM T", { "2.50|-1.25", "-|-" } },
        // The integer literal is converted to the DOUBLE result first.
        { "SELECT xn / 0 FROM T", { "-", "22012 DivisionByZero" } },
        { "SELECT x * 2 FROM T", { "3", "4" } },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        EXPECT_EQ(row.m_rows, Rows(row.m_sql));
    }
}

// Interval sums, differences and negations over T (ym 1-2, then NULL), built
// from the statement's own algebraic nodes and metadata: no negative zero
// leaves them, and NULL stays NULL.
TEST_F(ETArithmeticSqlTest, IntervalStatementsOverTheTypedTable)
{
    for (const TestStatementCorpus::Entry& entry : TestStatementCorpus::IntervalArithmetic())
    {
        SCOPED_TRACE(entry.m_sql);
        std::vector<std::string> expected;
        std::string outcome = entry.m_outcome;
        for (size_t start = 0;;)
        {
            const size_t end = outcome.find(" / ", start);
            expected.push_back(outcome.substr(start, end - start));
            if (std::string::npos == end)
            {
                break;
            }
            start = end + 3;
        }
        EXPECT_EQ(expected, Rows(entry.m_sql));
    }
}

namespace
{
    // T with the date-time columns of the arithmetic table: d DATE, t TIME,
    // ts TIMESTAMP and u unsigned TINYINT, one row of the values given, then
    // a row of NULLs.
    RowTablePtr MakeDateTimeTableT(const std::string& in_date, const std::string& in_time,
                                   const std::string& in_timestamp, const std::string& in_count)
    {
        TestColumnSpec u = TypedColumn("u", SQL_TINYINT);
        u.m_isUnsigned = true;
        const std::vector<TestColumnSpec> columns = { TypedColumn("d", SQL_TYPE_DATE), TypedColumn("t", SQL_TYPE_TIME),
                                                      TypedColumn("ts", SQL_TYPE_TIMESTAMP), u };
        return RowTablePtr(new TestRowTable(
            "T", columns,
            { { TextCell(in_date), TextCell(in_time), TextCell(in_timestamp), TextCell(in_count) },
              std::vector<TestCell>(columns.size(), NullCell()) },
            false));
    }

    std::string JoinedRows(const std::vector<std::string>& in_rows)
    {
        std::string joined;
        for (const std::string& row : in_rows)
        {
            joined += (joined.empty() ? "" : " ; ") + row;
        }
        return joined;
    }
}

// Date-time arithmetic from SQL text, with the statement's own operators and
// metadata: the corpus's statements over its two tables T.
TEST_F(ETArithmeticSqlTest, DateTimeStatementsOverTheDateTimeTable)
{
    const struct
    {
        const std::vector<TestStatementCorpus::Entry>& m_entries;
        RowTablePtr m_table;
    } tables[] = {
        { TestStatementCorpus::DateTimeArithmetic(),
          MakeDateTimeTableT("2000-01-31", "23:30:00", "2000-12-31 23:59:59.9", "200") },
        { TestStatementCorpus::DateTimeArithmeticAtTheEnd(),
          MakeDateTimeTableT("9999-12-31", "00:00:00", "9999-12-31 23:30:00", "255") },
    };
    for (const auto& table : tables)
    {
        m_engine.ClearTables();
        m_engine.AddTable(table.m_table);
        for (const TestStatementCorpus::Entry& entry : table.m_entries)
        {
            SCOPED_TRACE(entry.m_sql);
            std::string outcome;
            try
            {
                outcome = JoinedRows(Rows(entry.m_sql));
            }
            catch (const ErrorException& e)
            {
                // Refused before any row.
                outcome = std::string("refused ") + SQLState(e.GetStateKey()).c_str() + " " +
                          e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8();
            }
            EXPECT_EQ(entry.m_outcome, outcome);
        }
    }
}

// A refused move is that cell's error: the row's other cells still read.
TEST_F(ETArithmeticSqlTest, ADateTimeErrorIsTheCellsOwn)
{
    m_engine.ClearTables();
    m_engine.AddTable(MakeDateTimeTableT("9999-12-31", "23:30:00", "9999-12-31 00:00:00", "1"));
    EXPECT_EQ(std::vector<std::string>({ "22008 DatetimeFieldOverflow", "9999-12-30", "00:30:00" }),
              FirstRowCells("SELECT d + INTERVAL '1' MONTH, d - INTERVAL '1' DAY, t + INTERVAL '1' HOUR FROM T"));
}

namespace
{
    // T(ym INTERVAL YEAR(2) TO MONTH, ds INTERVAL SECOND(2,6)): the row
    // (1-01, 10.000001) and a row of NULLs, the NULLs first when asked.
    RowTablePtr MakeIntervalQuotientTableT(bool in_nullsFirst)
    {
        TestColumnSpec ym = TypedColumn("ym", SQL_INTERVAL_YEAR_TO_MONTH);
        ym.m_length = 2;
        TestColumnSpec ds = TypedColumn("ds", SQL_INTERVAL_SECOND);
        ds.m_length = 2;
        ds.m_precision = 6;
        const std::vector<TestCell> values = { TextCell("1-01"), TextCell("10.000001") };
        const std::vector<TestCell> nulls = { NullCell(), NullCell() };
        return RowTablePtr(new TestRowTable("T", { ym, ds },
                                            in_nullsFirst ? std::vector<std::vector<TestCell>>{ nulls, values }
                                                          : std::vector<std::vector<TestCell>>{ values, nulls },
                                            false));
    }
}

// Interval quotients, products and negations from SQL text: the statement's
// own division, multiplication and negation nodes and metadata go to the
// arithmetic factory. A division by zero is the row's error; NULL / 0 is
// NULL.
TEST_F(ETArithmeticSqlTest, IntervalQuotientStatementsOverTheirTable)
{
    const struct
    {
        const std::vector<TestStatementCorpus::Entry>& m_entries;
        bool m_nullsFirst;
    } tables[] = {
        { TestStatementCorpus::IntervalQuotients(), false },
        { TestStatementCorpus::IntervalQuotientsNullFirst(), true },
    };
    for (const auto& table : tables)
    {
        m_engine.ClearTables();
        m_engine.AddTable(MakeIntervalQuotientTableT(table.m_nullsFirst));
        for (const TestStatementCorpus::Entry& entry : table.m_entries)
        {
            SCOPED_TRACE(entry.m_sql);
            std::string outcome;
            for (const std::string& row : Rows(entry.m_sql))
            {
                outcome += (outcome.empty() ? "" : " / ") + row;
            }
            EXPECT_EQ(entry.m_outcome, outcome);
        }
    }
}
