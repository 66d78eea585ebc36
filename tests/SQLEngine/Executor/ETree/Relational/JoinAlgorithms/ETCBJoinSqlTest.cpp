#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURCursorType.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/CBJoinTestSupport.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestETMaterializerConditionedJoins.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestJoinReference.h"
#include "support/TestSqlDataEngine/TestJoinTables.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

// Inner non-equi joins of A and B prepared and executed through the harness
// engine's default materializer; the test materializer's plan of them is a
// Hilbert-order block join over the two table scans. The rows read from the
// result equal the reference join's, execution after execution.
namespace CBJoinSqlTests
{
    const vireo_int32 CB_SQL_BASE_ID = 100000;

    // s of 20 characters, so that B's rows are not too narrow.
    std::string CbSqlText(size_t in_id)
    {
        std::string text = "s" + std::to_string(in_id);
        text.resize(20, 'x');
        return text;
    }

    // A's rows: ids from CB_SQL_BASE_ID up (one in seven NULL), t a long
    // value of 300 bytes (NULL in every fifth row).
    std::vector<std::vector<TestCell>> CbSqlARows(size_t in_count)
    {
        std::vector<std::vector<TestCell>> rows;
        for (size_t i = 0; i < in_count; ++i)
        {
            rows.push_back({ (3 == i % 7) ? NullCell() : IntCell(static_cast<vireo_int32>(CB_SQL_BASE_ID + i)),
                             IntCell(static_cast<vireo_int32>(i % 5)), TextCell(CbSqlText(i)),
                             (4 == i % 5) ? NullCell() : TextCell(GeneratedText(i, 300)) });
        }
        return rows;
    }

    // B's rows: ids below A's but for one row in in_step, which meets the
    // A rows before it, so that few pairs qualify.
    std::vector<std::vector<TestCell>> CbSqlBRows(size_t in_count, size_t in_step)
    {
        std::vector<std::vector<TestCell>> rows;
        for (size_t j = 0; j < in_count; ++j)
        {
            const vireo_int32 id = static_cast<vireo_int32>((0 == j % in_step) ? CB_SQL_BASE_ID + j : j);
            rows.push_back({ (5 == j % 11) ? NullCell() : IntCell(id), IntCell(static_cast<vireo_int32>(j % 5)),
                             TextCell(CbSqlText(j)) });
        }
        return rows;
    }

    class ETCBJoinSqlTest : public ::testing::Test
    {
    public:
        ETCBJoinSqlTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            m_engine.m_scripted = false;
        }

        // The rows of a full first block of the rows.
        vireo_int32 RowsPerBlock(JoinTable in_table, const std::vector<std::vector<TestCell>>& in_rows)
        {
            TestJoinRelation probe("P", JoinTableColumns(in_table), in_rows);
            std::unique_ptr<ETTableInRowlist> table = [&] {
                AutoPtr<ETTemporaryTableInfo> info(new ETTemporaryTableInfo(
                    *m_executor.GetContext()->GetConnection(), *m_executor.GetContext()->GetMemoryContext(), false,
                    *probe.GetColumns(), &probe, true, false));
                return std::unique_ptr<ETTableInRowlist>(
                    new ETTableInRowlist(std::move(info), probe, CBJoinTests::CbEngine::HintBytes()));
            }();
            table->Open();
            const vireo_int32 rows = table->MoveToBlock(0);
            table->Close();
            return rows;
        }

        std::string Tree(const std::string& in_sql)
        {
            TestStatementBuild build = BuiltAndOptimized(m_engine, in_sql);
            TestETMaterializer materializer(m_executor.GetContext());
            SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
            return ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
        }

        Vireo::RUR::IResult* Executed(Vireo::RUR::IQueryExecutor& io_executor)
        {
            io_executor.ClearCancel();
            m_run.reset(new TestExecutionDoubles::ExecutionRun(1));
            m_run->Execute(io_executor);
            Vireo::RUR::IResult* result = io_executor.GetResults()->GetCurrentResult();
            if (nullptr != result)
            {
                result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
            }
            return result;
        }

        // The result's rows as the reference join renders them: wide
        // characters (ASCII here) narrowed by dropping their zero bytes.
        std::vector<std::string> ReadRows(Vireo::RUR::IResult& io_result)
        {
            std::vector<std::string> rows;
            Vireo::RUR::IColumns* columns = io_result.GetSelectColumns();
            std::vector<AutoPtr<Vireo::Support::SqlData>> cells;
            for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
            {
                cells.push_back(
                    m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*columns->GetColumn(i)->GetMetadata()));
            }
            while (io_result.Move(Vireo::RUR::RUR_DIR_NEXT, 1))
            {
                std::string row;
                for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
                {
                    const vireo_int16 type = columns->GetColumn(i)->GetMetadata()->GetSqlType();
                    Vireo::Support::SqlData& cell = *cells[i];
                    cell.SetNull(false);
                    io_result.RetrieveData(i, &cell, 0, -1);
                    std::string text = "-";
                    if (!cell.IsNull() && (SQL_INTEGER == type))
                    {
                        text = std::to_string(*static_cast<const vireo_int32*>(cell.GetBuffer()));
                    }
                    else if (!cell.IsNull())
                    {
                        text.assign(static_cast<const char*>(cell.GetBuffer()), cell.GetLength());
                        if (SQL_WVARCHAR == type)
                        {
                            text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
                        }
                    }
                    row += ((0 == i) ? "" : "|") + text;
                }
                rows.push_back(row);
            }
            return rows;
        }

        LentDataFactory m_dataFactory;
        // Before the engine: the driver reads the swap folder when installed.
        TestScratchFiles m_scratch{ 1 };
        TestExecutionDoubles::ExecutionEngine m_engine;
        RURExtQueryExecutor m_executor;
        TestETMaterializerConditionedJoins::BlockJoinScope m_blockJoins;
        std::unique_ptr<TestExecutionDoubles::ExecutionRun> m_run;
    };

    // The statement's tree is a projection over a conditioned join of the
    // two scans, and each execution of the prepared statement gives the
    // reference join's rows.
    void CbExpectReferenceRows(ETCBJoinSqlTest& io_test, const std::string& in_sql,
                               const std::vector<vireo_uint16>& in_columns, const TestJoinSide& in_a,
                               const TestJoinSide& in_b)
    {
        SCOPED_TRACE(in_sql);
        const std::string tree = io_test.Tree(in_sql);
        const size_t project = tree.find("ETProject");
        const size_t join = tree.find("ETConditionedJoin");
        EXPECT_NE(std::string::npos, project) << tree;
        EXPECT_LT(project, join) << tree;
        EXPECT_NE(std::string::npos, tree.find("ETTable", join)) << tree;

        const TestJoinPredicate lessIds = [](const std::vector<TestCell>& in_left,
                                             const std::vector<TestCell>& in_right) {
            if (in_left[0].m_isNull || in_right[0].m_isNull)
            {
                return ET_UNKNOWN;
            }
            return (in_left[0].m_number < in_right[0].m_number) ? ET_TRUE : ET_FALSE;
        };
        const std::vector<std::string> expected = ReferenceJoin(in_a, in_b, AE_INNER_JOIN, lessIds, in_columns);
        ASSERT_FALSE(expected.empty());
        AutoPtr<Vireo::RUR::IQueryExecutor> executor = io_test.m_engine.PrepareSql(in_sql);
        for (int execution = 1; execution <= 2; ++execution)
        {
            SCOPED_TRACE("execution " + std::to_string(execution));
            Vireo::RUR::IResult* result = io_test.Executed(*executor);
            ASSERT_NE(nullptr, result);
            EXPECT_EQ(expected, SortedJoinRows(io_test.ReadRows(*result)));
            result->CloseCursor();
        }
        EXPECT_TRUE(io_test.m_scratch.NamedFiles().empty());
    }

// Every column of A and of a B with A's columns (B's own rows are so
// narrow that two blocks of them would take millions more pairs), each a
// little over one block, the rows per block measured on the same rows: the
// block join meets their second blocks.
TEST_F(ETCBJoinSqlTest, AllColumnsOverTwoBlocksEachGiveTheReferenceRows)
{
    const vireo_uint32 hint = CBJoinTests::CbEngine::HintBytes();
    const vireo_int32 block = RowsPerBlock(JoinTable::A, CbSqlARows(hint / 64));
    ASSERT_LT(16, block);
    ASSERT_GT(vireo_int32(hint / 64), block);
    const std::vector<std::vector<TestCell>> a = CbSqlARows(block + block / 16);
    // The same rows but for the ids: below A's but for one row in a
    // sixteenth of a block.
    std::vector<std::vector<TestCell>> b = a;
    const size_t step = static_cast<size_t>(block / 16);
    for (size_t j = 0; j < b.size(); ++j)
    {
        b[j][0] = (5 == j % 11) ? NullCell()
                                : IntCell(static_cast<vireo_int32>((0 == j % step) ? CB_SQL_BASE_ID + j : j));
    }
    const std::vector<TestColumnSpec> columns = JoinTableColumns(JoinTable::A);
    m_engine.AddTable(MakeJoinTable(JoinTable::A, a));
    m_engine.AddTable(RowTablePtr(new TestRowTable("B", columns, b, false)));
    CbExpectReferenceRows(*this, "SELECT * FROM A INNER JOIN B ON A.id < B.id", {}, { columns, a }, { columns, b });
}

// The ids alone: the tables cache nothing else.
TEST_F(ETCBJoinSqlTest, TheIdsGiveTheReferenceRows)
{
    const std::vector<std::vector<TestCell>> a = CbSqlARows(150);
    const std::vector<std::vector<TestCell>> b = CbSqlBRows(400, 40);
    m_engine.AddTable(MakeJoinTable(JoinTable::A, a));
    m_engine.AddTable(MakeJoinTable(JoinTable::B, b));
    CbExpectReferenceRows(*this, "SELECT A.id, B.id FROM A INNER JOIN B ON A.id < B.id", { 0, 4 },
                          { JoinTableColumns(JoinTable::A), a }, { JoinTableColumns(JoinTable::B), b });
}
}
