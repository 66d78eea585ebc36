#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/AETree/AETreeLog.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/AERelationalFixture.h"
#include "SQLEngine/Executor/ETMaterializerSqlTestSupport.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETSqlRunTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/Executor/Materializer/ETComparisonMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/IMessageSource.h"
#include "Support/SQLState.h"
#include "support/TestSqlDataEngine/TestETMaterializerComparing.h"
#include "support/TestSqlDataEngine/TestExecutionDoubles.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;

namespace
{
    // n(i INTEGER, k SMALLINT, d DOUBLE, m DECIMAL(10,2), s VARCHAR,
    // w WVARCHAR); row 5 is NULL but for i.
    RowTablePtr MakeComparedNumbers()
    {
        std::vector<TestColumnSpec> columns = { TypedColumn("i", SQL_INTEGER), TypedColumn("k", SQL_SMALLINT),
                                                TypedColumn("d", SQL_DOUBLE),  TypedColumn("m", SQL_DECIMAL),
                                                TypedColumn("s", SQL_VARCHAR), TypedColumn("w", SQL_WVARCHAR) };
        columns[3].m_precision = 10;
        columns[3].m_scale = 2;
        return RowTablePtr(new TestRowTable(
            "n", columns,
            { { IntCell(1), TextCell("1"), TextCell("1.5"), TextCell("1.00"), TextCell("a"), TextCell("a") },
              { IntCell(2), TextCell("3"), TextCell("2"), TextCell("2.50"), TextCell("b"), TextCell("c") },
              { IntCell(3), TextCell("3"), TextCell("-1"), TextCell("3.00"), TextCell("c"), TextCell("b") },
              { IntCell(4), TextCell("4"), TextCell("4"), TextCell("4.00"), TextCell("bb"), TextCell("bb") },
              { IntCell(5), NullCell(), NullCell(), NullCell(), NullCell(), NullCell() } },
            false));
    }

    size_t CountOf(const std::string& in_text, const std::string& in_word)
    {
        size_t count = 0;
        for (size_t at = in_text.find(in_word); std::string::npos != at; at = in_text.find(in_word, at + 1))
        {
            ++count;
        }
        return count;
    }

    class ETComparisonMaterializerTest : public EngineTestHelpers::MaterializerSqlTestT<TestETMaterializerComparing>
    {
    protected:
        ETComparisonMaterializerTest()
        {
            m_engine.AddTable(MakeComparedNumbers());
        }
    };
}

// Each side reaches the comparison in the predicate's common type: a wrong
// or missing conversion compares the wrong bytes, and the rows show it.
TEST_F(ETComparisonMaterializerTest, ComparisonsAcrossNumericAndCharacterTypesGiveTheirRows)
{
    struct Case
    {
        const char* m_where;
        const char* m_rows;
    };
    const Case cases[] = {
        { "d > i", "1" },          // DOUBLE and INTEGER
        { "d = i", "2|4" },
        { "d <= i", "2|3|4" },     // NULL is UNKNOWN
        { "d <> 2", "1|3|4" },     // DOUBLE and an integer literal
        { "m > i", "2" },          // DECIMAL(10,2) and INTEGER
        { "m = i", "1|3|4" },
        { "m >= 3", "3|4" },
        { "m = d", "4" },          // DECIMAL and DOUBLE
        { "m < d", "1" },
        { "k = i", "1|3|4" },      // SMALLINT and INTEGER
        { "k > 2", "2|3|4" },
        { "i < 3", "1|2" },
        { "s = 'b'", "2" },        // VARCHAR and a character literal
        { "s > 'b'", "3|4" },
        { "s = w", "1|4" },        // VARCHAR and WVARCHAR
        { "w < s", "3" },
    };
    for (const Case& c : cases)
    {
        const std::string sql = std::string("SELECT i FROM n WHERE ") + c.m_where;
        SCOPED_TRACE(sql);
        EXPECT_EQ(c.m_rows, Rows(sql));
    }
}

// Only the side whose type differs from the common one is converted.
TEST_F(ETComparisonMaterializerTest, OnlyTheSideOfAnotherTypeIsConverted)
{
    struct Case
    {
        const char* m_where;
        const char* m_converted;
    };
    const Case cases[] = {
        { "d > i", "ETColumnRef: n.i" },
        { "i < d", "ETColumnRef: n.i" },
        { "k = i", "ETColumnRef: n.k" },
        { "i = i", "" },
        { "s = w", "ETColumnRef: n.s" },
    };
    for (const Case& c : cases)
    {
        const std::string sql = std::string("SELECT i FROM n WHERE ") + c.m_where;
        SCOPED_TRACE(sql);
        EXPECT_EQ(c.m_converted, EngineTestHelpers::ConvertedOperandsOf(Tree(sql)));
    }
}

TEST_F(ETComparisonMaterializerTest, ANullMaterializerIsRefused)
{
    EngineTestHelpers::ExpectInvalidArgumentAt([] { ETComparisonMaterializer none(nullptr); },
                                               "Executor/Materializer/ETComparisonMaterializer");
}

// A side of more than one value raises 42000, engine error 82, before any
// operand is built: the engine's own materializer builds no operand yet, so
// reaching one would raise "InvalidOperation" instead, and no algebraic node
// below the predicate is bound to an execution node.
TEST_F(ETComparisonMaterializerTest, ARowConstructorIsRefusedBeforeAnythingIsBuilt)
{
    struct Case
    {
        const char* m_sql;
        AENodeType m_kind;
    };
    const Case cases[] = {
        { "SELECT i FROM n WHERE (i, k) = (1, 2)", AE_NT_BX_COMPARISON },
        { "SELECT i FROM n WHERE (i, k) IN (SELECT a FROM u)", AE_NT_BX_IN },
        { "SELECT i FROM n WHERE (i, k) IN (1, 2)", AE_NT_BX_IN },
        { "SELECT i FROM n WHERE (i, k) = ANY (SELECT a FROM u)", AE_NT_BX_QUANTIFIEDCOMPARISON },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        TestStatementBuild build = BuiltAndOptimized(m_engine, c.m_sql);
        std::vector<AENode*> predicates = EngineTestHelpers::MaterializerTestNodesOf(*build.GetStatement(), c.m_kind);
        ASSERT_EQ(1u, predicates.size());
        std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewExecutor();
        ETVireoMaterializer engineMaterializer(executor->GetContext());
        TestETMaterializerComparing harnessMaterializer(executor->GetContext());
        for (ETMaterializer* materializer : { static_cast<ETMaterializer*>(&engineMaterializer),
                                              static_cast<ETMaterializer*>(&harnessMaterializer) })
        {
            try
            {
                materializer->MaterializeBooleanExpr(predicates[0]->GetAsBooleanExpr());
                ADD_FAILURE() << "no error";
            }
            catch (const SESqlErrorException& e)
            {
                EXPECT_EQ("42000", std::string(SQLState(e.GetStateKey()).c_str()));
                EXPECT_EQ("RowConstructorNotSupported", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
                // Error 82 of the engine's component (4).
                EXPECT_EQ(4082, e.GetNativeErrorCode(m_engine.GetMessageSource(), "en-US"));
            }
        }
        for (AETreeWalker walker(predicates[0]); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            if (node->IsValueExpr() && (AE_NT_VALUELIST != node->GetNodeType()))
            {
                EXPECT_EQ(nullptr, node->GetAsValueExpr()->GetMaterializedExpr()) << node->GetLogString().GetAsUTF8();
            }
            if (node->IsRelationalExpr())
            {
                EXPECT_EQ(nullptr, node->GetAsRelationalExpr()->GetMaterializedExpr())
                    << node->GetLogString().GetAsUTF8();
            }
        }
    }
}

// With the data engine's equality (the spy's serves INTEGER and narrow
// character types only) an IN list is one ETInVLPredicate over it. Without
// it, a list of literals is one ETInVLSetPredicate over a set of their
// values, and a list that reads a column the OR chain of equalities. Either
// way the side whose type is not the common one is converted once (the
// harness's character literals are WCHAR), and the rows agree.
TEST_F(ETComparisonMaterializerTest, AnInListIsOnePredicateOverTheDataEnginesEqualityOrASetOrAnOrChain)
{
    struct Case
    {
        const char* m_where;
        size_t m_values;
        bool m_spyServes;
        bool m_literals;
        const char* m_converted;
        const char* m_rows;
    };
    const Case cases[] = {
        { "i IN (1, 3, 9)", 3, true, true, "TestLiteralValue, TestLiteralValue, TestLiteralValue", "1|3" },
        { "d IN (2, 4)", 2, false, true, "TestLiteralValue, TestLiteralValue", "2|4" },
        { "m IN (1, 3)", 2, false, true, "TestLiteralValue, TestLiteralValue", "1|3" },
        { "w IN ('b', 'c')", 2, false, true, "TestLiteralValue, TestLiteralValue", "2|3" },
        { "s IN ('a', 'bb', 'z')", 3, false, true, "ETColumnRef: n.s", "1|4" },
        // A column among the items: its value changes from row to row.
        { "i IN (1, k, 9)", 3, true, false, "TestLiteralValue, ETColumnRef: n.k, TestLiteralValue", "1|3|4" },
        { "d IN (2, i)", 2, false, false, "TestLiteralValue, ETColumnRef: n.i", "2|4" },
    };
    for (const Case& c : cases)
    {
        const std::string sql = std::string("SELECT i FROM n WHERE ") + c.m_where;
        for (bool spy : { false, true })
        {
            SCOPED_TRACE(sql + (spy ? ", data engine equality" : ", engine equality"));
            m_engine.FunctorJournal().m_spy = spy;
            m_engine.FunctorJournal().m_comparisons.clear();
            const bool listNode = spy && c.m_spyServes;
            const bool setNode = !listNode && c.m_literals;
            const bool chain = !listNode && !setNode;
            const std::string tree = Tree(sql);
            EXPECT_EQ(chain ? c.m_values - 1 : 0, CountOf(tree, "ETOr")) << tree;
            EXPECT_EQ(listNode ? 1u : 0u, CountOf(tree, "ETInVLPredicate")) << tree;
            EXPECT_EQ(setNode ? 1u : 0u, CountOf(tree, "ETInVLSetPredicate")) << tree;
            EXPECT_EQ(c.m_converted, EngineTestHelpers::ConvertedOperandsOf(tree)) << tree;
            EXPECT_EQ(c.m_rows, Rows(sql));
            if (listNode)
            {
                int evaluations = 0;
                for (const auto& record : m_engine.FunctorJournal().m_comparisons)
                {
                    evaluations += record->m_evaluations;
                }
                EXPECT_LT(0, evaluations) << "the spy equality compared the rows";
            }
        }
    }
}

// IN, ANY and ALL over a sub-query: the sub-query's column is converted to
// the common type when its own type differs.
TEST_F(ETComparisonMaterializerTest, SubqueryPredicatesGiveTheirRows)
{
    // Apart from n: a table of the harness serves one cursor at a time.
    m_engine.AddTable(RowTablePtr(
        new TestRowTable("c2", { TypedColumn("s", SQL_VARCHAR), TypedColumn("w", SQL_WVARCHAR) },
                         { { TextCell("a"), TextCell("bb") }, { TextCell("c"), TextCell("b") } }, false)));
    struct Case
    {
        const char* m_where;
        bool m_convertsRelation;
        const char* m_rows;
    };
    const Case cases[] = {
        { "i IN (SELECT a FROM u)", false, "1|4" },
        { "i = ANY (SELECT c FROM u)", false, "1|2" },
        { "i < ANY (SELECT a FROM u)", false, "1|2|3" },
        { "i > ALL (SELECT a FROM u)", false, "5" },
        { "i <= ALL (SELECT c FROM u)", false, "1" },
        { "d IN (SELECT a FROM u)", true, "4" },
        { "d > ANY (SELECT c FROM u)", true, "1|2|4" },
        { "m >= ALL (SELECT a FROM u)", true, "4" },
        { "w IN (SELECT s FROM c2)", true, "1|2" },
        { "s = ANY (SELECT w FROM c2)", false, "2|4" },
    };
    for (const Case& c : cases)
    {
        const std::string sql = std::string("SELECT i FROM n WHERE ") + c.m_where;
        SCOPED_TRACE(sql);
        const std::string tree = Tree(sql);
        EXPECT_EQ(c.m_convertsRelation ? 1u : 0u, CountOf(tree, "ETRelationalConvert")) << tree;
        EXPECT_EQ(0u, CountOf(tree, "ETRelationalCache")) << "only a bare table is cached here\n" << tree;
        EXPECT_EQ(c.m_rows, Rows(sql));
    }
}

namespace
{
    // The sub-query of the statement's one IN or ANY/ALL predicate replaced
    // by the table it reads, as a data engine's rewrite may leave it; the
    // replaced nodes are kept in io_kept.
    void MakeTheSubqueryABareTable(AEStatement& io_statement, std::vector<AutoPtr<AENode>>& io_kept)
    {
        std::vector<AENode*> subqueries = EngineTestHelpers::MaterializerTestNodesOf(io_statement, AE_NT_RX_SUBQUERY);
        ASSERT_EQ(1u, subqueries.size());
        AESubQuery* subquery = static_cast<AESubQuery*>(subqueries[0]->GetAsRelationalExpr());
        AutoPtr<AERelationalExpr> project = subquery->TakeOperand();
        AutoPtr<AERelationalExpr> table = static_cast<AEUnaryRelationalExpr*>(project.Get())->TakeOperand();
        ASSERT_EQ(AE_NT_RX_TABLE, table->GetNodeType());
        io_kept.push_back(AutoPtr<AENode>(project.Relinquish()));
        std::vector<AENode*> ins = EngineTestHelpers::MaterializerTestNodesOf(io_statement, AE_NT_BX_IN);
        if (!ins.empty())
        {
            io_kept.push_back(ins[0]->GetAsBooleanExpr()->GetAsInPredicate()->ReplaceRightOperand(
                AutoPtr<AENode>(table.Relinquish())));
            return;
        }
        AEQuantifiedComparison* quantified = EngineTestHelpers::MaterializerTestNodesOf(io_statement, AE_NT_BX_QUANTIFIEDCOMPARISON)
                                                 .at(0)
                                                 ->GetAsBooleanExpr()
                                                 ->GetAsQuantifiedComparison();
        io_kept.push_back(AutoPtr<AENode>(quantified->ReplaceRightOperand(std::move(table)).Relinquish()));
    }
}

// A bare table on the right of IN, ANY or ALL is read again for every outer
// row; it is cached, so its rows are scanned once, compressed or not.
TEST_F(ETComparisonMaterializerTest, InAnyAndAllOverABareTableScanTheTableOnce)
{
    RowTablePtr one(new TestRowTable("one", { TypedColumn("v", SQL_INTEGER) },
                                     { { IntCell(1) }, { IntCell(4) }, { IntCell(2) } }, false));
    m_engine.AddTable(one);
    struct Case
    {
        const char* m_where;
        const char* m_rows;
    };
    const Case cases[] = {
        { "i IN (SELECT v FROM one)", "1|2|4" },
        { "d IN (SELECT v FROM one)", "2|4" },
        { "i > ALL (SELECT v FROM one)", "5" },
        { "i < ANY (SELECT v FROM one)", "1|2|3" },
        { "m <= ANY (SELECT v FROM one)", "1|2|3|4" },
    };
    for (vireo_uint16 compress : { 0, 1 })
    {
        m_engine.SetConnectionUInt16(Vireo::RUR::RUR_CONN_SHOULD_COMPRESS, compress);
        for (const Case& c : cases)
        {
            const std::string sql = std::string("SELECT i FROM n WHERE ") + c.m_where;
            SCOPED_TRACE(sql + (compress ? ", compressed" : ""));
            std::vector<AutoPtr<AENode>> kept;
            TestStatementBuild build = BuiltAndOptimized(m_engine, sql);
            MakeTheSubqueryABareTable(*build.GetStatement(), kept);
            std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewExecutor();
            TestETMaterializerComparing materializer(executor->GetContext());
            SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
            const std::string tree = ETTreeLog::DumpToString(statement.Get()).GetAsUTF8();
            EXPECT_EQ(1u, CountOf(tree, "ETRelationalCache")) << tree;
            const int scannedBefore = *one->m_scannedRows;
            ETRelationalExpr& relation = *static_cast<ETQuery*>(statement.Get())->GetRelationalExpr();
            relation.Open(ETRelationalExpr::Context());
            std::string rows;
            for (const std::string& row : EngineTestHelpers::RemainingRows(relation))
            {
                rows += (rows.empty() ? "" : "|") + row;
            }
            relation.Close();
            EXPECT_EQ(c.m_rows, rows);
            EXPECT_EQ(3, *one->m_scannedRows - scannedBefore);
        }
    }
}

// An IN whose right operand is a relation other than a sub-query or a
// table (the sub-query's projection put in its place) is a tree of an
// unexpected shape.
TEST_F(ETComparisonMaterializerTest, AnInOverAnotherRelationIsAnInvalidTree)
{
    TestStatementBuild build = BuiltAndOptimized(m_engine, "SELECT i FROM n WHERE i IN (SELECT a FROM u)");
    AEInPredicate* in =
        EngineTestHelpers::MaterializerTestNodesOf(*build.GetStatement(), AE_NT_BX_IN).at(0)->GetAsBooleanExpr()->GetAsInPredicate();
    AutoPtr<AERelationalExpr> project =
        static_cast<AESubQuery*>(in->GetRightOperand()->GetAsRelationalExpr())->TakeOperand();
    AutoPtr<AENode> subquery = in->ReplaceRightOperand(AutoPtr<AENode>(project.Relinquish()));
    std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewExecutor();
    TestETMaterializerComparing materializer(executor->GetContext());
    EngineTestHelpers::ExpectInvalidAetAt([&] { materializer.Materialize(build.GetStatement()); },
                                          "Executor/Materializer/ETComparisonMaterializer");
}

namespace
{
    // Records the materializer context its IN slot and its sub-query slot
    // work under; a sub-query's materializer may be told to fail.
    class TestContextSpyMaterializer : public TestETMaterializerComparing
    {
    public:
        TestContextSpyMaterializer(RURExtExecutorContext* in_context, std::vector<const void*>& io_seen,
                                   int& io_alive, bool in_failSubquery) :
            TestETMaterializerComparing(in_context),
            m_seen(io_seen),
            m_alive(io_alive),
            m_failSubquery(in_failSubquery)
        {
            ++m_alive;
        }

        ~TestContextSpyMaterializer() override
        {
            --m_alive;
        }

        AutoPtr<ETBooleanExpr> MaterializeInPredicate(AEInPredicate* in_node) override
        {
            m_seen.push_back(GetMaterializerContext());
            AutoPtr<ETBooleanExpr> in = TestETMaterializerComparing::MaterializeInPredicate(in_node);
            m_seen.push_back(GetMaterializerContext());
            m_aliveAfterIn = m_alive;
            return in;
        }

        AutoPtr<ETRelationalExpr> MaterializeSubQuery(AESubQuery* in_node, IPushDownContainer* in_container) override
        {
            m_seen.push_back(GetMaterializerContext());
            if (m_failSubquery)
            {
                throw std::runtime_error("the sub-query fails");
            }
            return TestETMaterializerComparing::MaterializeSubQuery(in_node, in_container);
        }

        int m_aliveAfterIn = -1;

    private:
        std::vector<const void*>& m_seen;
        int& m_alive;
        bool m_failSubquery;
    };
}

// The sub-query is built by a materializer from the executor's
// CreateMaterializer, under the statement's own materializer context (so
// what it registers lands in the one scope tree), which comes back after;
// the borrowing materializer is gone by then. When the sub-query fails the
// context dies with it.
TEST_F(ETComparisonMaterializerTest, TheSubqueryBorrowsTheStatementsContextAndGivesItBack)
{
    const std::string sql = "SELECT i FROM n WHERE i IN (SELECT a FROM u)";
    for (bool fail : { false, true })
    {
        SCOPED_TRACE(fail ? "the sub-query fails" : "the sub-query is built");
        std::vector<const void*> seen;
        int alive = 0;
        TestStatementBuild build = BuiltAndOptimized(m_engine, sql);
        std::unique_ptr<TestExecutionDoubles::TestQueryExecutor> executor = NewExecutor();
        executor->m_materializerMaker = [&seen, &alive, fail](RURExtExecutorContext* in_context) {
            return AutoPtr<ETMaterializer>(new TestContextSpyMaterializer(in_context, seen, alive, fail));
        };
        TestContextSpyMaterializer materializer(executor->GetContext(), seen, alive, false);
        if (fail)
        {
            EXPECT_THROW(materializer.Materialize(build.GetStatement()), std::runtime_error);
            ASSERT_EQ(2u, seen.size());
            EXPECT_NE(nullptr, seen[0]);
            EXPECT_EQ(seen[0], seen[1]) << "the sub-query's materializer works under the statement's context";
            EXPECT_EQ(nullptr, materializer.GetMaterializerContext());
        }
        else
        {
            SharedPtr<ETStatement> statement = materializer.Materialize(build.GetStatement());
            ASSERT_EQ(3u, seen.size());
            EXPECT_NE(nullptr, seen[0]);
            EXPECT_EQ(seen[0], seen[1]) << "the sub-query's materializer works under the statement's context";
            EXPECT_EQ(seen[0], seen[2]) << "the context came back";
            EXPECT_EQ(seen[0], materializer.GetMaterializerContext());
            EXPECT_EQ(1, materializer.m_aliveAfterIn) << "the sub-query's materializer is gone";
        }
        EXPECT_EQ(1, alive);
    }
}
