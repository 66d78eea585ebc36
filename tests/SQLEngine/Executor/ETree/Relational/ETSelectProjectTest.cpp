#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"
#include "SQLEngine/Executor/ETree/Relational/ETSelect.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestAENodes.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestScriptedValue.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using namespace EngineTestHelpers;

namespace
{
    const char* const BINARY_TEMPLATE_FILE = "Include/SQLEngine/Executor/ETree/ETBinaryExprT";

    // The same value node seen as a value; the count is intrusive.
    SharedPtr<ETValueExpr> Item(const SharedPtr<TestETConstant>& in_item)
    {
        return SharedPtr<ETValueExpr>(in_item.Get());
    }

    // A table whose store answers every direction as next, and records what
    // it was asked.
    class MoveRecordingTable : public TestRowTable
    {
    public:
        explicit MoveRecordingTable(const std::vector<std::vector<TestCell>>& in_rows) :
            TestRowTable("T", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) }, in_rows, false)
        {
        }

        bool Move(Vireo::RUR::RURDirection in_direction, vireo_int32 in_offset) override
        {
            m_moves.push_back(std::to_string(in_direction) + "," + std::to_string(in_offset));
            return TestRowTable::Move(Vireo::RUR::RUR_DIR_NEXT, in_offset);
        }

        std::vector<std::string> m_moves;
    };

    // SELECT a, b FROM T WHERE a > 1, built by hand: a projection of both
    // columns over a filter over the scan of T, the condition a test
    // condition that reads a through a column reference of the scan.
    class ETSelectProjectTest : public ::testing::Test
    {
    protected:
        ETSelectProjectTest() :
            m_t(new MoveRecordingTable(
                { { IntCell(1), TextCell("x") }, { IntCell(2), TextCell("y") }, { IntCell(3), TextCell("z") },
                  { NullCell(), TextCell("w") } }))
        {
        }

        // The scan of T, its filter by in_function (a > 1 by default).
        AutoPtr<ETSelect> MakeSelect(const TestETBoolean::Function& in_function = nullptr)
        {
            AutoPtr<ETRelationalExpr> scan(new ETTable(SharedPtr<RURExtResultSet>(m_t.Get()), false));
            m_scan = static_cast<ETTable*>(scan.Get());
            m_a = SharedPtr<ETValueExpr>(new ETColumnRef(*m_scan, 0, false));
            m_aRequest.reset(new DataRequest(RequestFor(*m_scan, 0)));
            TestETBoolean::Function function = in_function ? in_function : [this] { return AIsAboveOne(); };
            AutoPtr<ETBooleanExpr> condition(new TestETBoolean(function));
            m_condition = static_cast<TestETBoolean*>(condition.Get());
            return AutoPtr<ETSelect>(new ETSelect(std::move(scan), std::move(condition)));
        }

        // The projection of the given items over in_operand; the algebraic
        // list describes them as T's columns of the same numbers.
        AutoPtr<ETProject> MakeProject(AutoPtr<ETRelationalExpr> in_operand,
                                       const std::vector<SharedPtr<ETValueExpr>>& in_items,
                                       const std::vector<vireo_uint16>& in_described)
        {
            AutoPtr<ETValueList> list(new ETValueList());
            for (const SharedPtr<ETValueExpr>& item : in_items)
            {
                list->AddNode(item);
            }
            for (vireo_uint16 column : in_described)
            {
                TestValue* value = new TestValue(std::to_string(column), AE_NT_VX_COLUMN);
                value->SetType(*m_t->GetSelectColumns()->GetColumn(column)->GetMetadata());
                m_aeList.AddNode(SharedPtr<AEValueExpr>(value));
            }
            return AutoPtr<ETProject>(new ETProject(std::move(in_operand), std::move(list), m_aeList));
        }

        // SELECT a, b FROM T WHERE a > 1.
        AutoPtr<ETProject> MakeQuery()
        {
            AutoPtr<ETRelationalExpr> select(MakeSelect().Relinquish());
            const std::vector<SharedPtr<ETValueExpr>> items = { m_a, SharedPtr<ETValueExpr>(new ETColumnRef(*m_scan, 1, false)) };
            return MakeProject(std::move(select), items, { 0, 1 });
        }

        // a > 1 on the scan's current row; NULL is UNKNOWN.
        ETBoolean AIsAboveOne()
        {
            m_a->RetrieveData(*m_aRequest);
            const Vireo::Support::SqlData& a = *m_aRequest->GetSqlData();
            if (a.IsNull())
            {
                return ET_UNKNOWN;
            }
            return (1 < *static_cast<const vireo_int32*>(m_aRequest->GetSqlData()->GetBuffer())) ? ET_TRUE : ET_FALSE;
        }

        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        SharedPtr<MoveRecordingTable> m_t;
        AEValueList m_aeList;
        ETTable* m_scan = nullptr;
        SharedPtr<ETValueExpr> m_a;
        std::unique_ptr<DataRequest> m_aRequest;
        TestETBoolean* m_condition = nullptr;
    };

    // Sees which Visit method a node calls.
    class OperatorVisitor : public ETNodeVisitor
    {
    public:
        void VisitSelect(ETSelect*) override
        {
            m_visited = "select";
        }

        void VisitProject(ETProject*) override
        {
            m_visited = "project";
        }

        std::string m_visited;
    };

    // The current row's column from in_offset to its end, read in pieces
    // of at most in_piece bytes.
    std::string Pieces(ETRelationalExpr& io_relation, vireo_uint16 in_column, vireo_int32 in_offset,
                       vireo_int32 in_piece)
    {
        std::string value;
        for (bool more = true; more;)
        {
            DataRequest request(*io_relation.GetColumn(in_column)->GetMetadata(), false);
            request.SetOffset(in_offset + static_cast<vireo_int32>(value.size()));
            request.SetMaxSize(in_piece);
            more = io_relation.RetrieveData(in_column, request);
            const Vireo::Support::SqlData& data = *request.GetSqlData();
            EXPECT_FALSE(data.IsNull());
            EXPECT_LE(data.GetLength(), static_cast<vireo_uint32>(in_piece));
            if (more && (0 == data.GetLength()))
            {
                ADD_FAILURE() << "an empty piece before the end";
                break;
            }
            value.append(static_cast<const char*>(request.GetSqlData()->GetBuffer()), data.GetLength());
        }
        return value;
    }
}

TEST_F(ETSelectProjectTest, FilterAndProjectionGiveTheRowsWhereAIsAboveOne)
{
    AutoPtr<ETProject> query = MakeQuery();
    query->Open(ETRelationalExpr::Context());
    EXPECT_TRUE(query->IsOpen());
    EXPECT_TRUE(m_condition->IsOpen());
    EXPECT_EQ((std::vector<std::string>{ "2|y", "3|z" }), RemainingRows(*query));
    // Every row read once, the UNKNOWN one too; the last move finds none.
    EXPECT_EQ(4, m_condition->m_evaluations);
    EXPECT_EQ(5u, m_t->m_moves.size());
    EXPECT_FALSE(query->Move(NEXT_ROW));

    m_t->m_calls.clear();
    query->Close();
    EXPECT_FALSE(query->IsOpen());
    EXPECT_FALSE(m_condition->IsOpen());
    EXPECT_EQ(std::vector<std::string>{ "DoCloseCursor" }, m_t->m_calls);
    query->Close();
    EXPECT_EQ(1, m_condition->m_closes) << "a closed projection closes nothing again";
}

TEST_F(ETSelectProjectTest, OperatorsDescribeThemselves)
{
    AutoPtr<ETProject> query = MakeQuery();
    ETSelect* select = static_cast<ETSelect*>(query->GetLeftOperand());
    EXPECT_EQ(69, select->GetNodeType());
    EXPECT_EQ(67, query->GetNodeType());
    EXPECT_EQ("ETSelect", select->GetLogString().GetAsUTF8());
    EXPECT_EQ("ETProject", query->GetLogString().GetAsUTF8());
    EXPECT_EQ(m_condition, select->GetSelectCond());
    EXPECT_EQ(2u, query->GetProjectList()->GetChildCount());
    EXPECT_EQ(m_condition, select->GetChild(1));
    OperatorVisitor visitor;
    select->AcceptVisitor(&visitor);
    EXPECT_EQ("select", visitor.m_visited);
    query->AcceptVisitor(&visitor);
    EXPECT_EQ("project", visitor.m_visited);

    // The filter's columns are its input's; the projection's the algebraic
    // list's.
    EXPECT_EQ(m_t->GetSelectColumns(), select->GetColumns());
    EXPECT_EQ(m_t->GetSelectColumns()->GetColumn(1), select->GetColumn(1));
    EXPECT_EQ(2, select->GetColumnCount());
    EXPECT_EQ(static_cast<Vireo::RUR::IColumns*>(&m_aeList), query->GetColumns());
    EXPECT_EQ(m_aeList.GetColumn(1), query->GetColumn(1));
    ExpectInvalidArgument([&] { query->GetColumn(2); });
    EXPECT_EQ(2, query->GetColumnCount());
    m_t->SetDataNeeded(1, true);
    EXPECT_FALSE(select->GetDataNeeded(0));
    EXPECT_TRUE(select->GetDataNeeded(1));
    EXPECT_TRUE(query->GetDataNeeded(0)) << "a projection needs every column it computes";
}

TEST_F(ETSelectProjectTest, RowCountsOffsetsAndBookmarksAreTheInputs)
{
    m_t->m_hasRowCount = true;
    m_t->m_offsetSupported = true;
    AutoPtr<ETSelect> select = MakeSelect();
    ETTable* scan = m_scan;
    vireo_uint64 count = 0;
    EXPECT_FALSE(select->GetRowCount(count)) << "a filter never knows how many rows pass";
    EXPECT_TRUE(select->IsOffsetSupported());

    AutoPtr<ETRelationalExpr> table(new ETTable(SharedPtr<RURExtResultSet>(m_t.Get()), false));
    AutoPtr<ETProject> overTable = MakeProject(std::move(table), { Item(TestETConstant::Integer(5)) }, { 0 });
    EXPECT_TRUE(overTable->GetRowCount(count));
    EXPECT_EQ(4u, count);
    EXPECT_TRUE(overTable->IsOffsetSupported());
    AutoPtr<ETProject> overSelect(
        new ETProject(AutoPtr<ETRelationalExpr>(select.Relinquish()), AutoPtr<ETValueList>(new ETValueList()), m_aeList));
    EXPECT_FALSE(overSelect->GetRowCount(count));

    // Bookmarks are the scan's, byte for byte.
    overSelect->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(overSelect->Move(NEXT_ROW));
    EXPECT_EQ(scan->GetBookmarkSize(), overSelect->GetBookmarkSize());
    std::vector<unsigned char> bookmark(overSelect->GetBookmarkSize());
    overSelect->GetBookmark(bookmark.data());
    EXPECT_EQ(TestRowTable::BookmarkOf(1), bookmark);
    ASSERT_TRUE(overSelect->Move(NEXT_ROW));
    ASSERT_TRUE(overSelect->GotoBookmark(bookmark.data()));
    EXPECT_EQ("2", CellText(*scan, 0));
}

TEST_F(ETSelectProjectTest, AConditionNeverTrueReadsEveryRowOnTheFirstMove)
{
    for (const ETBoolean answer : { ET_UNKNOWN, ET_FALSE })
    {
        SCOPED_TRACE(answer);
        m_t->m_moves.clear();
        AutoPtr<ETSelect> select = MakeSelect([answer] { return answer; });
        select->Open(ETRelationalExpr::Context());
        EXPECT_FALSE(select->Move(NEXT_ROW));
        EXPECT_EQ(4, m_condition->m_evaluations);
        EXPECT_EQ(5u, m_t->m_moves.size());
        select->Close();
    }
}

TEST_F(ETSelectProjectTest, AnEmptyInputEvaluatesNothing)
{
    m_t->m_rows.clear();
    m_t->m_deleted.clear();
    SharedPtr<TestETConstant> item = TestETConstant::Integer(5);
    AutoPtr<ETRelationalExpr> select(MakeSelect().Relinquish());
    AutoPtr<ETProject> query = MakeProject(std::move(select), { Item(item) }, { 0 });
    query->Open(ETRelationalExpr::Context());
    EXPECT_FALSE(query->Move(NEXT_ROW));
    EXPECT_EQ(0, m_condition->m_evaluations);
    EXPECT_EQ(0, item->m_retrievals);
}

TEST_F(ETSelectProjectTest, TheFilterRepeatsTheCallersRequestUntilARowPasses)
{
    AutoPtr<ETSelect> select = MakeSelect();
    select->Open(ETRelationalExpr::Context());
    const ETMoveRequest relative(static_cast<Vireo::RUR::RURDirection>(6), -2);
    ASSERT_TRUE(select->Move(relative));
    EXPECT_EQ("2", CellText(*select, 0));
    EXPECT_EQ((std::vector<std::string>{ "6,-2", "6,-2" }), m_t->m_moves);
}

TEST_F(ETSelectProjectTest, OpenContextsGivenToTheInputs)
{
    // A relation that records the context it is opened with.
    struct Recorder
    {
        std::vector<std::string> m_contexts;
    } recorder;
    class ContextRecordingTable : public ETTable
    {
    public:
        ContextRecordingTable(const SharedPtr<RURExtResultSet>& in_table, Recorder& io_recorder) :
            ETTable(in_table, false), m_recorder(io_recorder)
        {
        }

        void Open(const Context& in_context) override
        {
            m_recorder.m_contexts.push_back(std::to_string(in_context.GetCursorType()) + " " +
                                            (in_context.HasRowLimit() ? std::to_string(in_context.GetRowLimit())
                                                                      : std::string("no limit")));
            ETTable::Open(in_context);
        }

    private:
        Recorder& m_recorder;
    };
    const ETRelationalExpr::Context limited(Vireo::RUR::RUR_FORWARD_ONLY, 7);

    ETSelect select(AutoPtr<ETRelationalExpr>(new ContextRecordingTable(SharedPtr<RURExtResultSet>(m_t.Get()), recorder)),
                    AutoPtr<ETBooleanExpr>(new TestETBoolean([] { return ET_TRUE; })));
    select.Open(limited);
    AutoPtr<ETProject> project = MakeProject(
        AutoPtr<ETRelationalExpr>(new ContextRecordingTable(SharedPtr<RURExtResultSet>(MakeRowTableT().Get()), recorder)),
        {}, {});
    project->Open(limited);
    EXPECT_EQ((std::vector<std::string>{ "0 no limit", "0 7" }), recorder.m_contexts);
}

TEST_F(ETSelectProjectTest, AnInputThatFailsToOpenClosesTheOperand)
{
    AutoPtr<ETSelect> select = MakeSelect();
    m_scan->Open(ETRelationalExpr::Context());
    ExpectInvalidOperation([&] { select->Open(ETRelationalExpr::Context()); }, "Open");
    EXPECT_EQ(1, m_condition->m_opens);
    EXPECT_FALSE(m_condition->IsOpen());

    SharedPtr<TestETConstant> item = TestETConstant::Integer(5);
    AutoPtr<ETRelationalExpr> table(new ETTable(SharedPtr<RURExtResultSet>(m_t.Get()), false));
    table->Open(ETRelationalExpr::Context());
    AutoPtr<ETProject> project = MakeProject(std::move(table), { Item(item) }, { 0 });
    ExpectInvalidOperation([&] { project->Open(ETRelationalExpr::Context()); }, "Open");
    EXPECT_EQ(1, item->m_opens);
    EXPECT_EQ(1, item->m_closes);
}

TEST_F(ETSelectProjectTest, AFilterWhoseConditionIsClosedLeavesItsInputOpen)
{
    AutoPtr<ETSelect> select = MakeSelect();
    select->Open(ETRelationalExpr::Context());
    m_condition->Close();
    EXPECT_FALSE(select->IsOpen());
    m_t->m_calls.clear();
    select->Close();
    EXPECT_TRUE(m_scan->IsOpen());
    EXPECT_TRUE(m_t->m_calls.empty());
}

TEST_F(ETSelectProjectTest, ResetDeliversTheRowsAgainAndNeedsAnOpenProjection)
{
    AutoPtr<ETProject> query = MakeQuery();
    ExpectAssertion([&] { query->Reset(); }, "IsOpen()");
    query->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(query->Move(NEXT_ROW));
    query->Reset();
    EXPECT_EQ(1, m_condition->m_resets);
    EXPECT_EQ((std::vector<std::string>{ "2|y", "3|z" }), RemainingRows(*query));
}

// A computed value read in pieces is computed once for its row, a long one
// at its first piece and any other at its second, and its pieces are cut
// from what the projection kept; a move, a reset or a bookmark of another
// row computes it again, a read from its start too.
TEST_F(ETSelectProjectTest, AComputedValueReadInPiecesIsComputedOnceForItsRow)
{
    TestRowTable types("types", { TypedColumn("l", SQL_LONGVARCHAR), TypedColumn("v", SQL_VARCHAR) }, {}, false);
    // One value a row of T, the test choosing the row as the projection moves.
    SharedPtr<TestScriptedValue> longItem(new TestScriptedValue("long"));
    SharedPtr<TestScriptedValue> shortItem(new TestScriptedValue("short"));
    for (const char letter : { 'x', 'y', 'z', 'w' })
    {
        longItem->AddRow(std::string(300, letter));
        shortItem->AddRow(std::string(100, letter));
    }
    longItem->m_nodeType = ET_NT_SCALAR_FN;
    shortItem->m_nodeType = ET_NT_SCALAR_FN;
    const auto onRow = [&](std::size_t in_row) {
        longItem->m_row = in_row;
        shortItem->m_row = in_row;
    };
    AutoPtr<ETRelationalExpr> table(new ETTable(SharedPtr<RURExtResultSet>(m_t.Get()), false));
    SharedPtr<ETValueExpr> b(new ETColumnRef(*table, 1, false));
    AutoPtr<ETValueList> list(new ETValueList());
    for (const SharedPtr<ETValueExpr>& item :
         { SharedPtr<ETValueExpr>(longItem.Get()), SharedPtr<ETValueExpr>(shortItem.Get()), b })
    {
        list->AddNode(item);
    }
    for (vireo_uint16 column : { 0, 1, 0 })
    {
        TestValue* value = new TestValue(std::to_string(column), AE_NT_VX_SCALAR_FN);
        value->SetType(*types.GetSelectColumns()->GetColumn(column)->GetMetadata());
        m_aeList.AddNode(SharedPtr<AEValueExpr>(value));
    }
    ETProject query(std::move(table), std::move(list), m_aeList);
    query.Open(ETRelationalExpr::Context());
    const std::string x300(300, 'x');
    const std::string y300(300, 'y');

    ASSERT_TRUE(query.Move(NEXT_ROW));
    onRow(0);
    EXPECT_EQ(x300, Pieces(query, 0, 0, 64));
    EXPECT_EQ(1, longItem->m_retrievals);
    EXPECT_EQ(x300.substr(100), Pieces(query, 0, 100, 7));
    EXPECT_EQ(1, longItem->m_retrievals);
    EXPECT_EQ(x300, Pieces(query, 0, 0, 1000));
    EXPECT_EQ(2, longItem->m_retrievals);
    // The other value: its first piece as it comes, then once whole.
    EXPECT_EQ(std::string(100, 'x'), Pieces(query, 1, 0, 30));
    EXPECT_EQ(2, shortItem->m_retrievals);
    // A column reads its pieces itself.
    EXPECT_EQ("x", Pieces(query, 2, 0, 64));

    // The next row, read from its middle.
    ASSERT_TRUE(query.Move(NEXT_ROW));
    onRow(1);
    std::vector<unsigned char> second(query.GetBookmarkSize());
    query.GetBookmark(second.data());
    EXPECT_EQ(y300.substr(250), Pieces(query, 0, 250, 64));
    EXPECT_EQ(3, longItem->m_retrievals);
    EXPECT_EQ(std::string(40, 'y'), Pieces(query, 1, 60, 64));
    EXPECT_EQ(3, shortItem->m_retrievals);

    // Back to the second row by its bookmark, piece by piece, as a
    // temporary table reads back what it did not keep.
    ASSERT_TRUE(query.Move(NEXT_ROW));
    onRow(2);
    for (vireo_int32 offset = 100; offset < 300; offset += 50)
    {
        ASSERT_TRUE(query.GotoBookmark(second.data()));
        onRow(1);
        DataRequest request(*query.GetColumn(0)->GetMetadata(), false);
        request.SetOffset(offset);
        request.SetMaxSize(50);
        EXPECT_EQ(offset + 50 < 300, query.RetrieveData(0, request));
        EXPECT_EQ(std::string(50, 'y'),
                  std::string(static_cast<const char*>(request.GetSqlData()->GetBuffer()),
                              request.GetSqlData()->GetLength()));
    }
    EXPECT_EQ(4, longItem->m_retrievals);
    const std::vector<unsigned char> first = TestRowTable::BookmarkOf(0, static_cast<vireo_uint16>(second.size()));
    ASSERT_TRUE(query.GotoBookmark(first.data()));
    onRow(0);
    EXPECT_EQ(x300.substr(200), Pieces(query, 0, 200, 64));
    EXPECT_EQ(5, longItem->m_retrievals);

    // A value read whole is computed for each read.
    EXPECT_EQ(x300, CellText(query, 0));
    EXPECT_EQ(x300, CellText(query, 0));
    EXPECT_EQ(7, longItem->m_retrievals);

    query.Reset();
    ASSERT_TRUE(query.Move(NEXT_ROW));
    EXPECT_EQ(x300.substr(10), Pieces(query, 0, 10, 64));
    EXPECT_EQ(8, longItem->m_retrievals);
    query.Close();
}

TEST_F(ETSelectProjectTest, NullChildrenAreRefused)
{
    ExpectInvalidArgumentAt(
        [] { ETSelect select(AutoPtr<ETRelationalExpr>(), AutoPtr<ETBooleanExpr>(new TestETBoolean([] { return ET_TRUE; }))); },
        BINARY_TEMPLATE_FILE);
    ExpectInvalidArgumentAt(
        [&] { ETSelect select(AutoPtr<ETRelationalExpr>(new ETTable(SharedPtr<RURExtResultSet>(m_t.Get()), false)), AutoPtr<ETBooleanExpr>()); },
        BINARY_TEMPLATE_FILE);
    ExpectInvalidArgumentAt(
        [&] { ETProject project(AutoPtr<ETRelationalExpr>(), AutoPtr<ETValueList>(new ETValueList()), m_aeList); },
        BINARY_TEMPLATE_FILE);
    ExpectInvalidArgumentAt(
        [&] { ETProject project(AutoPtr<ETRelationalExpr>(new ETTable(SharedPtr<RURExtResultSet>(m_t.Get()), false)), AutoPtr<ETValueList>(), m_aeList); },
        BINARY_TEMPLATE_FILE);
}
