#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IQueryExecutor.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/Executor/Materializer/ETEngineSlotsTestSupport.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "Support/AutoVector.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "Support/SingletonWrapperT.h"
#include "Support/Span.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestNativeQuery.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::SqlData;
using Vireo::Support::SqlTypeMetadata;

namespace
{
    // n(i INTEGER, d DOUBLE, m DECIMAL(10,2), s VARCHAR(100)); the second
    // row's s is "x" and a two-byte UTF-8 character.
    RowTablePtr MakeValuesRows()
    {
        std::vector<TestColumnSpec> columns = { TypedColumn("i", SQL_INTEGER), TypedColumn("d", SQL_DOUBLE),
                                                TypedColumn("m", SQL_DECIMAL), TypedColumn("s", SQL_VARCHAR) };
        columns[2].m_precision = 10;
        columns[2].m_scale = 2;
        columns[3].m_length = 100;
        return RowTablePtr(new TestRowTable(
            "n", columns,
            { { IntCell(1), TextCell("1.5"), TextCell("12.34"), TextCell("abcdef") },
              { IntCell(2), TextCell("2.25"), TextCell("-0.50"), TextCell("x\xC3\xA9") },
              { IntCell(3), NullCell(), TextCell("99999999.99"), TextCell("ab") } },
            false));
    }

    // l(k INTEGER) and r(b BIGINT): r's 4294967297 reads as 1 when cut to
    // 32 bits, so a key converted on the wrong side matches l's 1 twice or
    // fails the conversion.
    RowTablePtr MakeIntegerKeys()
    {
        return RowTablePtr(new TestRowTable("l", { TypedColumn("k", SQL_INTEGER) },
                                            { { IntCell(1) }, { IntCell(2) }, { IntCell(3) } }, false));
    }

    RowTablePtr MakeBigintKeys()
    {
        return RowTablePtr(new TestRowTable("r", { TypedColumn("b", SQL_BIGINT) },
                                            { { TextCell("1") }, { TextCell("3") }, { TextCell("4294967297") } },
                                            false));
    }

    // w(e DOUBLE), the other side of a union: the harness serves one
    // reader per table at a time.
    RowTablePtr MakeDoubles()
    {
        return RowTablePtr(
            new TestRowTable("w", { TypedColumn("e", SQL_DOUBLE) }, { { TextCell("0.5") }, { NullCell() } }, false));
    }

    TestColumnSpec Varchar10(const std::string& in_name)
    {
        TestColumnSpec spec = TypedColumn(in_name, SQL_VARCHAR);
        spec.m_length = 10;
        return spec;
    }

    // What a statement gave: the rows, the SQL type of each column and the
    // warnings posted while it ran.
    struct ValuesRun
    {
        std::vector<std::string> m_rows;
        std::vector<vireo_int16> m_types;
        std::vector<std::string> m_warnings;
    };

    class ETVireoMaterializerValuesTest : public EngineTestHelpers::MaterializerSqlTestT<ETVireoMaterializer>
    {
    protected:
        ETVireoMaterializerValuesTest()
        {
            m_engine.AddTable(MakeValuesRows());
            m_engine.AddTable(MakeIntegerKeys());
            m_engine.AddTable(MakeBigintKeys());
            m_engine.AddTable(MakeDoubles());
        }

        // Prepared and executed through the engine, whose executors hand out
        // the default materializer; every cell read in its column's type.
        ValuesRun Run(const std::string& in_sql)
        {
            AutoPtr<Vireo::RUR::IQueryExecutor> executor = m_engine.PrepareSql(in_sql);
            TestExecutionDoubles::ExecutionRun execution(1);
            execution.Execute(*executor);
            ValuesRun run;
            Vireo::RUR::IResult* result = executor->GetResults()->GetCurrentResult();
            if (nullptr == result)
            {
                ADD_FAILURE() << "no result";
                return run;
            }
            result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            Vireo::RUR::IColumns* columns = result->GetSelectColumns();
            for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
            {
                run.m_types.push_back(columns->GetColumn(i)->GetMetadata()->GetSqlType());
            }
            try
            {
                while (result->Move(Vireo::RUR::RUR_DIR_NEXT, 1))
                {
                    std::string row;
                    for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
                    {
                        row += ((0 == i) ? "" : "|") +
                               EngineTestHelpers::TypedCellText(*result, i, *columns->GetColumn(i)->GetMetadata(),
                                                                *m_engine.GetConnection().GetSqlDataFactory());
                    }
                    run.m_rows.push_back(row);
                }
            }
            catch (...)
            {
                // The harness serves one reader of a table at a time.
                result->CloseCursor();
                throw;
            }
            result->CloseCursor();
            for (const TestExecutionDoubles::PostedRecord& record : execution.m_listener.m_posted)
            {
                run.m_warnings.push_back(std::to_string(record.m_state) + " " + record.m_key);
            }
            // A converter's warning comes keyed; one served again from a
            // literal's cache comes as its exception.
            for (const TypedDataTestFakes::Record& record : execution.m_listener.m_records)
            {
                run.m_warnings.push_back(record.m_state + " " + record.m_keyOrText);
            }
            return run;
        }

    };

    // A pass-through query whose store reports the type it delivers its
    // second column in: the offered VARCHAR, or INTEGER; it answers the
    // type refresh as told.
    class ReportingNativeQuery : public TestNativeQuery
    {
    public:
        ReportingNativeQuery(bool in_reportsInteger, bool in_answer) :
            m_reportsInteger(in_reportsInteger), m_answer(in_answer)
        {
        }

        bool UpdateColumnMetadata(Vireo::Support::Span<const SqlTypeMetadata* const> in_columnTypes,
                                  Vireo::Support::AutoVector<SqlTypeMetadata>& io_expected) override
        {
            Vireo::Support::AutoVector<SqlTypeMetadata> reported;
            for (size_t i = 0; i < in_columnTypes.size(); ++i)
            {
                reported.push_back(
                    ((1 == i) && m_reportsInteger)
                        ? Vireo::Support::SingletonWrapperT<Vireo::Support::SqlTypeMetadataFactory>::GetInstance()
                              ->CreateNewSqlTypeMetadata(SQL_INTEGER, false, Vireo::Support::ZUZ_BUFFER_OWNED)
                        : in_columnTypes.data()[i]->Clone());
            }
            io_expected.swap(reported);
            return m_answer;
        }

    private:
        bool m_reportsInteger;
        bool m_answer;
    };

    std::vector<std::string> Sorted(std::vector<std::string> in_rows)
    {
        std::sort(in_rows.begin(), in_rows.end());
        return in_rows;
    }
}

// Each conversion the materializer places shows in the values: a missing one
// reads an INTEGER's bytes as a DOUBLE or drops the decimal's fraction, one
// on the wrong side of a join loses the match.
TEST_F(ETVireoMaterializerValuesTest, ConvertedOperandsReadBackInTheirResultTypes)
{
    const struct
    {
        const char* m_sql;
        std::vector<vireo_int16> m_types;
        std::vector<std::string> m_rows;
    } cases[] = {
        { "SELECT i FROM n UNION ALL SELECT e FROM w", { SQL_DOUBLE }, { "1", "2", "3", "0.5", "-" } },
        { "SELECT m + i FROM n", { SQL_DECIMAL }, { "100000002.99", "1.50", "13.34" } },
        { "SELECT CASE WHEN i > 1 THEN i ELSE d END FROM n", { SQL_DOUBLE }, { "1.5", "2", "3" } },
        { "SELECT k, b FROM l RIGHT OUTER JOIN r ON l.k = r.b", { SQL_INTEGER, SQL_BIGINT },
          { "-|4294967297", "1|1", "3|3" } },
        { "SELECT k, b FROM r LEFT OUTER JOIN l ON l.k = r.b", { SQL_INTEGER, SQL_BIGINT },
          { "-|4294967297", "1|1", "3|3" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        const ValuesRun run = Run(c.m_sql);
        EXPECT_EQ(c.m_types, run.m_types);
        EXPECT_EQ(Sorted(c.m_rows), Sorted(run.m_rows));
        EXPECT_EQ(std::vector<std::string>(), run.m_warnings);
    }
    // The right outer join is a hash join on the key pair, its key lists
    // exchanged: the plan the values above went through.
    const std::string tree = Tree("SELECT k, b FROM l RIGHT OUTER JOIN r ON l.k = r.b");
    EXPECT_NE(std::string::npos, tree.find("ETConditionedJoin")) << tree;
}

// A CAST to a character type with a written length holds the value to that
// length in characters, whatever their bytes, and warns 01004 for every
// value it cut, never leaving half a character; without a length nothing is
// cut. A literal's warning comes
// with every row served from its cache.
TEST_F(ETVireoMaterializerValuesTest, CastToAWrittenLengthCutsTheValue)
{
    // State 4 is the string right truncation warning, 01004.
    const std::string truncated = "4 StrRightTrunc";
    const struct
    {
        const char* m_sql;
        std::vector<std::string> m_rows;
        size_t m_warnings;
    } cases[] = {
        { "SELECT CAST(s AS VARCHAR(3)) FROM n", { "abc", "x\xC3\xA9", "ab" }, 1 },
        { "SELECT CAST(s AS VARCHAR(2)) FROM n", { "ab", "x\xC3\xA9", "ab" }, 1 },
        { "SELECT CAST(s AS CHAR(1)) FROM n", { "a", "x", "a" }, 3 },
        { "SELECT CAST(s AS VARCHAR) FROM n", { "abcdef", "x\xC3\xA9", "ab" }, 0 },
        { "SELECT CAST(s AS VARCHAR(100)) FROM n", { "abcdef", "x\xC3\xA9", "ab" }, 0 },
        { "SELECT CAST('abcdef' AS VARCHAR(4)) FROM n", { "abcd", "abcd", "abcd" }, 3 },
        { "SELECT CAST(i AS VARCHAR(1)) FROM n", { "1", "2", "3" }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        const ValuesRun run = Run(c.m_sql);
        EXPECT_EQ(c.m_rows, run.m_rows);
        EXPECT_EQ(std::vector<std::string>(c.m_warnings, truncated), run.m_warnings);
    }
}

// A CAST or CONVERT to an exact type holds the value to its precision,
// DECIMAL as NUMERIC: a value of more digits fails with 22003 on every road
// (a column, an expression, one of the target's own type, an integer, a
// literal), also after the scale cut its fraction, and then without that
// cut's 01S07. A value within it keeps what the scale allows, warning 01S07
// for every value cut.
TEST_F(ETVireoMaterializerValuesTest, CastToAWrittenPrecisionHoldsTheValue)
{
    const std::string cut = "12 FractionalTrunc";
    const struct
    {
        const char* m_sql;
        std::vector<std::string> m_rows;
        size_t m_warnings;
    } cases[] = {
        { "SELECT CAST(m AS DECIMAL(10,1)) FROM n", { "12.3", "-0.5", "99999999.9" }, 2 },
        { "SELECT CAST(m AS DECIMAL(10,2)) FROM n", { "12.34", "-0.50", "99999999.99" }, 0 },
        { "SELECT CAST(m AS DECIMAL) FROM n", { "12.34", "-0.50", "99999999.99" }, 0 },
        { "SELECT CAST(m AS DECIMAL(9,2)) FROM n", { "22003" }, 0 },
        { "SELECT CAST(m AS NUMERIC(9,2)) FROM n", { "22003" }, 0 },
        { "SELECT CONVERT(m, SQL_DECIMAL(9,2)) FROM n", { "22003" }, 0 },
        { "SELECT CAST(m * 10 AS DECIMAL(10,2)) FROM n", { "22003" }, 0 },
        { "SELECT CAST(ROUND(m, 1) AS DECIMAL(10,2)) FROM n", { "22003" }, 0 },
        { "SELECT CAST(ROUND(m, 1) AS NUMERIC(10,2)) FROM n", { "22003" }, 0 },
        { "SELECT CAST(i * 4000 AS DECIMAL(4,0)) FROM n", { "22003" }, 0 },
        { "SELECT CAST(i * 4000 AS DECIMAL(5,0)) FROM n", { "4000", "8000", "12000" }, 0 },
        { "SELECT CAST(1234.567 AS DECIMAL(6,2)) FROM n", { "1234.56", "1234.56", "1234.56" }, 3 },
        { "SELECT CAST(12345.678 AS DECIMAL(6,2)) FROM n", { "22003" }, 0 },
        { "SELECT CAST('-12345.5' AS DECIMAL(6,2)) FROM n", { "22003" }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        ValuesRun run;
        try
        {
            run = Run(c.m_sql);
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            run.m_rows = { Vireo::Support::SQLState(e.GetStateKey()).c_str() };
        }
        EXPECT_EQ(c.m_rows, run.m_rows);
        EXPECT_EQ(std::vector<std::string>(c.m_warnings, cut), run.m_warnings);
    }
}

// Read in pieces, the cut value ends at the length: the piece that reaches
// it says nothing remains, and a read past it delivers nothing.
TEST_F(ETVireoMaterializerValuesTest, ACutValueReadInPiecesEndsAtTheLength)
{
    TestStatementBuild build = BuiltAndOptimized(m_engine, "SELECT CAST(s AS VARCHAR(3)) FROM n");
    std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewExecutor();
    ETVireoMaterializer materializer(executor->GetContext());
    SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
    SharedPtr<ETQuery> query(statement->GetAsQuery());
    ETResultSet result(build.GetStatement()->GetAsQuery(), false, query);
    result.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    ASSERT_TRUE(result.Move(Vireo::RUR::RUR_DIR_NEXT, 1));
    const SqlTypeMetadata& type = *result.GetSelectColumns()->GetColumn(0)->GetMetadata();
    AutoPtr<SqlData> cell = m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(type);
    const struct
    {
        vireo_int32 m_offset;
        bool m_more;
        const char* m_piece;
    } pieces[] = { { 0, true, "ab" }, { 2, false, "c" }, { 3, false, "" } };
    for (const auto& p : pieces)
    {
        SCOPED_TRACE(p.m_offset);
        EXPECT_EQ(p.m_more, result.RetrieveData(0, cell.Get(), p.m_offset, 2));
        EXPECT_EQ(p.m_piece, std::string(static_cast<const char*>(cell->GetBuffer()), cell->GetLength()));
    }
    result.CloseCursor();
}

// A native query is converted exactly when its store reports a column type
// other than the one offered, whatever the store answers: the INTEGER it
// delivers then reads back as the declared VARCHAR.
TEST_F(ETVireoMaterializerValuesTest, ANativeQueryIsConvertedOnlyWhereTheReportedTypeDiffers)
{
    const char* const sql = "{NATIVE 'q' COLUMNS (a INTEGER, b VARCHAR(10))}";
    for (const bool reportsInteger : { false, true })
    {
        for (const bool answer : { true, false })
        {
            SCOPED_TRACE(testing::Message() << "reports INTEGER " << reportsInteger << ", answer " << answer);
            Vireo::Support::SharedPtr<ReportingNativeQuery> query(new ReportingNativeQuery(reportsInteger, answer));
            query->DescribeColumns({ TypedColumn("a", SQL_INTEGER), Varchar10("b") });
            if (reportsInteger)
            {
                query->SetResultColumns({ TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER) });
                query->SetResultRows({ { IntCell(1), IntCell(42) } });
            }
            else
            {
                query->SetResultRows({ { IntCell(1), TextCell("x") } });
            }
            m_engine.SetNextNativeQuery(Vireo::Support::SharedPtr<TestNativeQuery>(query.Get()));
            const std::string tree = Tree(sql);
            EXPECT_EQ(reportsInteger, std::string::npos != tree.find("ETRelationalConvert")) << tree;
            m_engine.SetNextNativeQuery(Vireo::Support::SharedPtr<TestNativeQuery>(query.Get()));
            const ValuesRun run = Run(sql);
            EXPECT_EQ(std::vector<vireo_int16>({ SQL_INTEGER, SQL_VARCHAR }), run.m_types);
            EXPECT_EQ(std::vector<std::string>({ reportsInteger ? "1|42" : "1|x" }), run.m_rows);
        }
    }
}
