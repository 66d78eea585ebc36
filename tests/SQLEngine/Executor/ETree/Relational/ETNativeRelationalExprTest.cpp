/*
 * Checks an executor node that runs a native pass-through query and hands on its rows. Open
 * evaluates the parameters, binds them by name, runs the query once and checks the table that
 * comes back; moves, reads and bookmarks then go to that table until Close. The fixture builds the
 * node from an algebraic one over a scripted query that records each run, so tests can compare
 * what was bound and how often it ran. The last test takes the same path from SQL text, through
 * preparation and execution.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETNativeRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/SELogicErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestNativeQuery.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::AutoVector;
using Vireo::Support::SharedPtr;
using Vireo::Support::SingletonWrapperT;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::SqlTypeMetadataFactory;
using Vireo::Support::vireo_wstring;
using namespace EngineTestHelpers;

namespace
{
    // The source location that errors raised by the node have to carry.
    const char* const NATIVE_SITE = "Executor/ETree/Relational/ETNativeRelationalExpr";

    // A pass-through query with named parameters p1 (INTEGER 7) and p2
    // (VARCHAR 'x') over q(a INTEGER, b VARCHAR) = (1,'x'), (2,'y').
    class ETNativeRelationalExprTest : public ::testing::Test
    {
    protected:
        // Also called again by a test for each of its cases.
        void SetUp() override
        {
            // The executor node was built from the algebraic one, so it goes first when a test
            // calls this again. On the first call it is still null.
            m_node.Reset(nullptr);
            m_query = SharedPtr<TestNativeQuery>(new TestNativeQuery());
            // This is what the query announces when the node is built. What a run really returns
            // is scripted separately, so a test can make the two disagree.
            m_query->DescribeColumns(Columns());
            m_query->SetResultRows({ { IntCell(1), TextCell("x") }, { IntCell(2), TextCell("y") } });

            // Types and names run in parallel: the first type belongs to p1 and the second to p2.
            AutoVector<SqlTypeMetadata> types;
            types.push_back(Type(SQL_INTEGER));
            types.push_back(Type(SQL_VARCHAR));
            AutoPtr<Vireo::RUR::RURResultSetColumns> columns(MakeTestColumns("", "", "q", Columns()).release());
            m_algebraic.Reset(new AENativeRelationalExpr(SharedPtr<RURExtNativeResultSet>(m_query.Get()),
                                                         AutoPtr<AEValueList>(), types,
                                                         { vireo_wstring(L"p1"), vireo_wstring(L"p2") },
                                                         std::move(columns)));
            // Both columns are marked as needed before the executor node is built, and show up
            // later as the two SetDataNeeded calls on the result table.
            m_algebraic->SetDataNeeded(0, true);
            m_algebraic->SetDataNeeded(1, true);

            // The fixture shares the constants with the node, so tests can read how often each was
            // opened and closed.
            m_first = TestETConstant::Integer(7);
            m_second = TestETConstant::Text("x");
            AutoPtr<ETValueList> params(new ETValueList());
            params->AddNode(SharedPtr<ETValueExpr>(m_first.Get()));
            params->AddNode(SharedPtr<ETValueExpr>(m_second.Get()));
            m_node.Reset(new ETNativeRelationalExpr(*m_algebraic, std::move(params)));
        }

        static std::vector<TestColumnSpec> Columns()
        {
            return { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) };
        }

        static SqlTypeMetadata* Type(vireo_int16 in_type)
        {
            return SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                in_type, false, Vireo::Support::ZUZ_BUFFER_OWNED);
        }

        void ExpectLogicError(const std::function<void()>& in_action)
        {
            ExpectRaisedAt<SELogicErrorException>(in_action, "LogicError", {}, NATIVE_SITE);
        }

        // The harness installs the type factory; requests take the lent one.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        SharedPtr<TestNativeQuery> m_query;
        AutoPtr<AENativeRelationalExpr> m_algebraic;
        SharedPtr<TestETConstant> m_first;
        SharedPtr<TestETConstant> m_second;
        // Declared last and so destroyed first, ahead of the algebraic node it was built from.
        AutoPtr<ETNativeRelationalExpr> m_node;
    };
}

// Running the query belongs to Open and not to Reset, so a rewind costs no second run, while
// closing and opening again does run it anew.
TEST_F(ETNativeRelationalExprTest, EachOpenRunsOnceAndResetRereadsTheSameRun)
{
    const std::vector<std::string> bound = { "p1=7", "p2=x" };
    m_node->Open(ETRelationalExpr::Context());
    ASSERT_EQ(1u, m_query->GetRuns().size());
    EXPECT_EQ(bound, m_query->GetRuns()[0]);
    ASSERT_TRUE(m_node->Move(NEXT_ROW));
    EXPECT_EQ("1", CellText(*m_node, 0));

    // One row has been read by now, so getting both rows next proves a return to the start.
    m_node->Reset();
    EXPECT_EQ(std::vector<std::string>({ "1|x", "2|y" }), RemainingRows(*m_node));
    EXPECT_EQ(1u, m_query->GetRuns().size()) << "Reset rereads without running";

    m_node->Close();
    EXPECT_FALSE(m_node->IsOpen());
    m_node->Open(ETRelationalExpr::Context(Vireo::RUR::RUR_FORWARD_ONLY, 10));
    ASSERT_EQ(2u, m_query->GetRuns().size());
    EXPECT_EQ(bound, m_query->GetRuns()[1]);
    // A reference to the live journal, compared before any row is read, since reading would add
    // entries.
    const std::vector<std::string>& calls = m_query->GetLastTable()->m_calls;
    // The needed columns are announced before the cursor type is set, and both happen while the
    // node opens.
    EXPECT_EQ(std::vector<std::string>({ "SetDataNeeded 0 1", "SetDataNeeded 1 1",
                                         "SetCursorType 0" }),
              calls);
    EXPECT_EQ(std::vector<std::string>({ "1|x", "2|y" }), RemainingRows(*m_node));
    // The node is still open here, so the parameters have one close less than opens.
    EXPECT_EQ(m_first->m_opens, 2);
    EXPECT_EQ(m_first->m_closes, 1);
}

TEST_F(ETNativeRelationalExprTest, ExtraResultColumnsGetNoDataNeededCall)
{
    // The run returns a column more than the query announced. That is accepted, whereas fewer
    // columns are an error.
    m_query->SetResultColumns({ TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR),
                                TypedColumn("c", SQL_INTEGER) });
    m_query->SetResultRows({ { IntCell(1), TextCell("x"), IntCell(9) } });
    m_node->Open(ETRelationalExpr::Context());
    // Column c is unknown to the node, so no SetDataNeeded 2 appears, and the node goes on showing
    // two columns.
    EXPECT_EQ(std::vector<std::string>({ "SetDataNeeded 0 1", "SetDataNeeded 1 1", "SetCursorType 0" }),
              m_query->GetLastTable()->m_calls);
    EXPECT_EQ(2, m_node->GetColumnCount());
    EXPECT_EQ(std::vector<std::string>({ "1|x" }), RemainingRows(*m_node));
}

// Open can fail after the query has run, when the result does not fit what the node was built for.
// The node must then close its parameters and behave like one that was never opened.
TEST_F(ETNativeRelationalExprTest, ARunThatContradictsTheNodeLeavesItClosed)
{
    struct Case
    {
        const char* m_name;
        std::function<void(TestNativeQuery&)> m_script;
        // True where the node itself finds the contradiction. A failure of the run comes through
        // as the runtime_error it was thrown as.
        bool m_logicError;
    };
    // The node was built for two columns and a bookmark of four bytes, so one column, eight bytes
    // or no table at all contradict it.
    const std::vector<Case> cases = {
        { "fewer columns", [](TestNativeQuery& q) { q.SetResultColumns({ TypedColumn("a", SQL_INTEGER) }); }, true },
        { "changed bookmark size", [](TestNativeQuery& q) { q.SetResultBookmarkSize(8); }, true },
        { "no table", [](TestNativeQuery& q) { q.SetRunAnswersNull(true); }, true },
        { "failing run", [](TestNativeQuery& q) { q.SetRunFails(true); }, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // Builds everything anew, so the run list and the open and close counters start at zero
        // for each case.
        SetUp();
        c.m_script(*m_query);
        // One cell fits the case with a single column. Open fails in each case, so no row is ever
        // read.
        m_query->SetResultRows({ { IntCell(1) } });
        if (c.m_logicError)
        {
            ExpectLogicError([&] { m_node->Open(ETRelationalExpr::Context()); });
        }
        else
        {
            EXPECT_THROW(m_node->Open(ETRelationalExpr::Context()), std::runtime_error);
        }
        // The run was made even where it failed, and it was not tried a second time.
        EXPECT_EQ(1u, m_query->GetRuns().size());
        EXPECT_FALSE(m_node->IsOpen());
        EXPECT_EQ(1, m_first->m_opens);
        EXPECT_EQ(1, m_first->m_closes) << "the parameters are closed again";
        vireo_uint64 count = 0;
        // No count may be left over from the table that was turned down.
        EXPECT_FALSE(m_node->GetRowCount(count));
        ExpectInvalidOperationAt([&] { m_node->Move(NEXT_ROW); }, "DoMove", NATIVE_SITE);
    }
}

// Moves and cell reads on a closed node raise an invalid operation that names the method, while
// bookmarks, the offset question and Reset raise a logic error.
TEST_F(ETNativeRelationalExprTest, ClosedNodeRefusesMovesReadsAndBookmarks)
{
    vireo_uint64 count = 0;
    EXPECT_FALSE(m_node->GetRowCount(count));
    // The bookmark size comes from what the query announced, so it can be told before any run.
    EXPECT_EQ(4, m_node->GetBookmarkSize());
    ExpectInvalidOperationAt([&] { m_node->Move(NEXT_ROW); }, "DoMove", NATIVE_SITE);
    Vireo::Support::DataRequest request = RequestFor(*m_node, 0);
    ExpectInvalidOperationAt([&] { m_node->RetrieveData(0, request); }, "RetrieveData", NATIVE_SITE);
    ExpectInvalidOperationAt([&] { m_node->MarkCell(0); }, "MarkCell", NATIVE_SITE);
    unsigned char bookmark[4] = {};
    ExpectLogicError([&] { m_node->GetBookmark(bookmark); });
    ExpectLogicError([&] { m_node->GotoBookmark(bookmark); });
    ExpectLogicError([&] { m_node->IsOffsetSupported(); });
    ExpectLogicError([&] { m_node->Reset(); });
    // None of the refused calls may have started the query as a side effect.
    EXPECT_TRUE(m_query->GetRuns().empty());

    m_node->Open(ETRelationalExpr::Context());
    // Opening twice is refused before the query runs again, and the first run stays usable, as the
    // moves below show.
    ExpectLogicError([&] { m_node->Open(ETRelationalExpr::Context()); });
    EXPECT_EQ(1u, m_query->GetRuns().size());
    ASSERT_TRUE(m_node->Move(NEXT_ROW));
    ASSERT_TRUE(m_node->Move(NEXT_ROW));
    m_node->GetBookmark(bookmark);
    // Two moves lead to the second row, which is number 1 counting from zero.
    EXPECT_EQ(TestRowTable::BookmarkOf(1), std::vector<unsigned char>(bookmark, bookmark + 4));
}

TEST_F(ETNativeRelationalExprTest, ColumnMetadataUpdateKeepsTheStoreTypesAndAnswer)
{
    // The list has its places from the start, but they are null until the first update.
    EXPECT_EQ(nullptr, m_node->GetExpectedColMetadata().data()[0]);
    // The query's answer is passed on as it is, and the types are there even when the answer is
    // false.
    for (bool answer : { true, false })
    {
        m_query->SetUpdateColumnMetadataAnswer(answer);
        EXPECT_EQ(answer, m_node->UpdateColMetadata());
        ASSERT_EQ(2u, m_node->GetExpectedColMetadata().size());
        EXPECT_EQ(SQL_INTEGER, m_node->GetExpectedColMetadata().data()[0]->GetSqlType());
        EXPECT_EQ(SQL_VARCHAR, m_node->GetExpectedColMetadata().data()[1]->GetSqlType());
    }
    EXPECT_EQ(ET_NT_NATIVE_RELATIONAL_EXPR, m_node->GetNodeType());
    EXPECT_EQ(2u, m_node->GetChildCount());
    // The children are the parameters in order, so child 1 is the value bound to p2.
    EXPECT_EQ(m_second.Get(), m_node->GetChild(1));
    EXPECT_EQ(m_node->GetColumn(1), m_node->GetColumns()->GetColumn(1));
}

// From SQL text to rows through the harness's Prepare and Execute: the
// pass-through query runs once per execution with its parameter by name.
TEST(ETNativeRelationalExprSqlTest, SqlTextRunsTheQueryWithItsNamedParameter)
{
    TestExecutionDoubles::ExecutionEngine engine;
    engine.m_scripted = false;
    LentDataFactory dataFactory;
    SharedPtr<TestNativeQuery> query(new TestNativeQuery());
    query->DescribeColumns({ TypedColumn("n", SQL_INTEGER) });
    query->SetResultRows({ { IntCell(5) }, { IntCell(6) } });
    // Given to the engine before the text is prepared, so that the NATIVE clause finds this query.
    engine.SetNextNativeQuery(query);
    AutoPtr<Vireo::RUR::IQueryExecutor> executor =
        engine.PrepareSql("{NATIVE 'q(?)' PASSING (? : INTEGER AS p) COLUMNS (n INTEGER)}");
    TestExecutionDoubles::ExecutionRun run(1);
    run.AddIntegerInput(1, engine.GetProcessTypeFactory(), { 42 });
    run.Execute(*executor);
    // Prints the key of each posted record, so a failed execution says why before the checks on
    // the results stop the test.
    for (const TestExecutionDoubles::PostedRecord& record : run.m_listener.m_posted)
    {
        ADD_FAILURE() << "posted " << record.m_key;
    }
    Vireo::RUR::IResults* results = executor->GetResults();
    ASSERT_NE(nullptr, results);
    Vireo::RUR::IResult* result = results->GetCurrentResult();
    ASSERT_NE(nullptr, result);
    // The cursor type is chosen before the first row is read.
    result->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    EXPECT_EQ(std::vector<std::string>({ "5", "6" }), RowsOf(engine, *result));
    result->CloseCursor();
    ASSERT_EQ(1u, query->GetRuns().size());
    // The text marks the parameter with a question mark, yet the value 42 must reach the query
    // under the name p given in the PASSING clause.
    EXPECT_EQ(std::vector<std::string>({ "p=42" }), query->GetRuns()[0]);
}
