/*
 * Turns SQL text or hand-made parse trees into statement trees and checks the tree's shape, its
 * result column names, or the error that stops the build. Tests that start from SQL go through a
 * helper that keeps the outcome, so a failed build can be examined as a null statement first and
 * raised as an exception afterwards. Hand-made roots skip the parser and go straight to the tree
 * builder, which lets them have shapes that are no statement. The fixture's engine holds the
 * tables t and u, and the expected names and trees below depend on their columns and on the order
 * of those columns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/AEAetBuilder.h"
#include "SQLEngine/AEBuilder/Statement/AEQueryBuilder.h"
#include "SQLEngine/AEBuilder/Statement/AEStatementBuilder.h"
#include "RUR/IColumn.h"
#include "SQLEngine/AETree/AEQueryOperation.h"
#include "SQLEngine/AETree/AETreeLog.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/AEBuilder/AEBuilderFixture.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "support/TestSqlDataEngine/TestDeclaredProcedure.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEBuilderFixture;

namespace
{
    class AEStatementBuilderTest : public AEBuilderFixture
    {
    protected:
        void SetUp() override
        {
            // The two tables share no column name, so an unqualified a or k can mean one table
            // only. The column order matters too: star expansion is expected to give a, b, c, x
            // for t and k, m for u.
            m_engine.AddTable(MakeDataSourceTable("t", { TypedColumn("a", 4), TypedColumn("b", 4),
                                                         TypedColumn("c", 12), TypedColumn("x", 12) }));
            m_engine.AddTable(MakeDataSourceTable("u", { TypedColumn("k", 4), TypedColumn("m", 4) }));
        }

        void TearDown() override
        {
            // Trees are dropped before the tables they may refer to, and the base fixture's
            // teardown comes last, when both are gone.
            m_trees.clear();
            m_engine.ClearTables();
            AEBuilderFixture::TearDown();
        }

        // The statement's tree as the tree log dumps it; a failed build
        // fails the test.
        std::string Dump(const std::string& in_sql)
        {
            // The build result is a local that must outlive the dump, because the tree is read
            // through it. Rethrow comes first since a failed build has a null statement.
            TestStatementBuild built = Build(in_sql);
            built.Rethrow();
            return AETreeLog::DumpToString(built.GetStatement()).GetAsUTF8();
        }

        // The result column names of the query statement.
        std::vector<std::string> ResultNames(const std::string& in_sql)
        {
            TestStatementBuild built = Build(in_sql);
            built.Rethrow();
            // The cast is unchecked: it takes the statement's first child to be a query operation.
            // Pass query statements here, not a procedure call, whose first child is a procedure
            // node.
            AEQueryOperation* query = static_cast<AEQueryOperation*>(built.GetStatement()->GetChild(0));
            std::vector<std::string> names;
            for (vireo_uint16 i = 0; i < query->GetColumnCount(); ++i)
            {
                vireo_wstring label;
                query->GetColumn(i)->GetLabel(label);
                vireo_wstring name;
                query->GetColumn(i)->GetName(name);
                // Label and name are joined with a slash so that one string shows both. A column
                // that has neither comes out as "/".
                names.push_back(label.GetAsUTF8() + "/" + name.GetAsUTF8());
            }
            return names;
        }

        // in_site is the source unit expected to report the error, without its extension. It lets
        // a test tell which builder refused the tree, since the state and the key are the same for
        // the malformed trees here.
        void ExpectInvalidTreeAt(const std::function<void()>& in_action, const char* in_site)
        {
            EngineTestHelpers::ExpectError<SEInvalidParseTreeException>(
                in_action, { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree", { in_site, "*" } });
        }

        // A build error does not leave this call but is kept in the result. Callers look at
        // GetStatement for null and call Rethrow to have the error thrown.
        TestStatementBuild Build(const std::string& in_sql)
        {
            return TestStatementBuild::Run(m_engine, in_sql);
        }
    };
}

TEST_F(AEStatementBuilderTest, StatementsTheEngineNeverBuildsAreInvalidOperations)
{
    // The four statements get through the parser and are then refused by the statement builder.
    // The view's query carries a parameter marker on purpose: had its WHERE clause been built, the
    // check after the loop could find a trace of it in the engine's context.
    for (const char* sql : { "CREATE VIEW v AS SELECT a FROM t WHERE a = ?", "GRANT SELECT ON t TO someone",
                             "REVOKE SELECT ON t FROM someone CASCADE", "DROP VIEW v RESTRICT" })
    {
        SCOPED_TRACE(sql);
        TestStatementBuild built = Build(sql);
        ASSERT_EQ(nullptr, built.GetStatement());
        EngineTestHelpers::ExpectInvalidOperationAt([&]() { built.Rethrow(); }, "VisitNonTerminalParseNode",
                                                    "AEBuilder/Statement/AEStatementBuilder");
    }
    // Refused before anything was built: the view's marker was never made.
    EXPECT_TRUE(m_engine.GetContext().GetNonDefaultParameters().empty());
}

TEST_F(AEStatementBuilderTest, RootsThatAreNoStatementAreInvalidParseTrees)
{
    // The rows below hold plain node pointers, so the maker is declared ahead of them and lives
    // until the loop has used them.
    TestParseTreeBuilder made;
    const char* const dispatcher = "AEBuilder/Statement/AEStatementBuilder";
    struct RootRow
    {
        PSParseNode* m_root;
        const char* m_site;
    };
    // The expected site shows how far a root gets. A WHERE clause is a non-terminal and reaches
    // the statement dispatcher, which has no case for it. An identifier or a null node is stopped
    // in the general visitor. The last three have a valid statement type, so the dispatcher passes
    // them on and the specific builder rejects their single null child.
    const RootRow rows[] = {
        { made.Node(PS_NT_WHERE_CLAUSE, { made.Null() }), dispatcher },
        { made.Identifier("t"), "AEBuilder/AEParseTreeVisitor" },
        { made.Null(), "AEBuilder/AEParseTreeVisitor" },
        { made.Node(PS_NT_TOP_LEVEL_SELECT_STATEMENT, { made.Null() }), "AEBuilder/Statement/AEQueryBuilder" },
        // A malformed MERGE or procedure call is refused by its own
        // builder: nothing half-built.
        { made.Node(PS_NT_MERGE_STATEMENT, { made.Null() }), "AEBuilder/Statement/AEDmlStatementBuilder" },
        { made.Node(PS_NT_PROCEDURE_CALL, { made.Null() }), "AEBuilder/Relational/AEProcedureBuilder" },
    };
    for (const RootRow& row : rows)
    {
        ExpectInvalidTreeAt([&]() { AEAetBuilder::Build(row.m_root, &m_engine); }, row.m_site);
    }
    // No root at all is a caller's mistake and gives an invalid argument error, unlike
    // made.Null(), which is a real parse node and gives an invalid parse tree.
    EngineTestHelpers::ExpectInvalidArgument([&]() { AEAetBuilder::Build(nullptr, &m_engine); });
}

TEST_F(AEStatementBuilderTest, EveryStatementBuilderNeedsAnEngine)
{
    // The engine check sits in the common base, so the expected site is the base for both builders
    // and not the class being constructed.
    EngineTestHelpers::ExpectInvalidArgumentAt([]() { AEStatementBuilder builder(nullptr); },
                                               "AEBuilder/Statement/AEStatementBuilderBase");
    EngineTestHelpers::ExpectInvalidArgumentAt([]() { AEQueryBuilder builder(nullptr); },
                                               "AEBuilder/Statement/AEStatementBuilderBase");
    // Root and engine are both null here, and the error must still come from the statement builder
    // base, the place that checks the engine.
    EngineTestHelpers::ExpectInvalidArgumentAt([]() { AEAetBuilder::Build(nullptr, nullptr); },
                                               "AEBuilder/Statement/AEStatementBuilderBase");
}

TEST_F(AEStatementBuilderTest, QueryKindsBecomeQueryStatements)
{
    // m_operand is the node type of the statement's first child, the topmost relational operator
    // of the query.
    struct QueryRow
    {
        const char* m_sql;
        AENodeType m_operand;
    };
    // The rows show which operator ends up on top. ORDER BY puts a sort above the projection or
    // the union, while TOP together with ORDER BY gives one combined node. A WITH clause wraps the
    // query in a scope node, and VALUES with two rows becomes a union.
    const QueryRow rows[] = {
        { "SELECT a FROM t", AE_NT_RX_PROJECT },
        { "SELECT a FROM t ORDER BY a", AE_NT_RX_SORT },
        { "SELECT TOP 2 a FROM t ORDER BY a", AE_NT_RX_TOPNSORT },
        { "SELECT a FROM t UNION SELECT k FROM u", AE_NT_RX_UNION },
        { "SELECT a FROM t UNION SELECT k FROM u ORDER BY 1", AE_NT_RX_SORT },
        { "WITH w AS (SELECT a FROM t) SELECT a FROM w", AE_NT_RX_COMMON_TABLE_EXPR_SCOPE },
        { "VALUES (1, 'a'), (2, 'b')", AE_NT_RX_UNION },
    };
    for (const QueryRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        TestStatementBuild built = Build(row.m_sql);
        // An ASSERT ends the whole test at the first bad row, which keeps the lines below from
        // using a null statement.
        ASSERT_NO_THROW(built.Rethrow());
        ASSERT_NE(nullptr, built.GetStatement());
        EXPECT_EQ(AE_NT_STMT_QUERY, built.GetStatement()->GetNodeType());
        EXPECT_EQ(row.m_operand, built.GetStatement()->GetChild(0)->GetNodeType());
    }
}

TEST_F(AEStatementBuilderTest, ProcedureCallsBecomeCallStatementsEvenOnReadOnlyConnections)
{
    // The test keeps its own handle so that it can later compare addresses with the procedure
    // found in the tree.
    SharedPtr<TestDeclaredProcedure> procedure(new TestDeclaredProcedure("p"));
    // One input parameter is declared, to match the one argument of p(5).
    procedure->Declare({ { "a", Vireo::RUR::RUR_PARAM_INPUT, 4, true, false } });
    // This makes a second owning handle from the raw pointer, which works only because the
    // reference count belongs to the object and not to the handle.
    m_engine.AddProcedure(SharedPtr<RURExtProcedure>(procedure.Get()));
    // Whether a procedure changes data is the store's to know and refuse.
    m_engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_ACCESS_MODE, 1);

    TestStatementBuild built = Build("{CALL p(5)}");
    ASSERT_NO_THROW(built.Rethrow());
    ASSERT_NE(nullptr, built.GetStatement());
    EXPECT_EQ(AE_NT_STMT_PROCEDURECALL, built.GetStatement()->GetNodeType());
    ASSERT_EQ(1u, built.GetStatement()->GetChildCount());
    AENode* operand = built.GetStatement()->GetChild(0);
    ASSERT_EQ(AE_NT_RX_PROCEDURE, operand->GetNodeType());
    const AEProcedure* call = static_cast<const AEProcedure*>(operand);
    // The call node must refer to the very object that was registered, not to a copy or to a
    // second one of the same name.
    EXPECT_EQ(procedure.Get(), call->GetProcedure().Get());
    EXPECT_EQ(1u, call->GetArguments()->GetChildCount());
    EXPECT_EQ(built.GetStatement(), operand->GetParent());

    // The procedure builder's errors pass through, and nothing is built.
    TestStatementBuild missing = Build("{CALL nowhere}");
    EXPECT_EQ(nullptr, missing.GetStatement());
    EngineTestHelpers::ExpectSqlError([&]() { missing.Rethrow(); }, "HY000", "StoredProcedureNotFound", { "nowhere" });
}

TEST_F(AEStatementBuilderTest, GoldenTrees)
{
    // One query covers signs, concatenation, aliases, sorting and a correlated sub-query. Only
    // unnamed expressions take a number: a keeps its name, -5 becomes EXPR_1, +7 EXPR_2 and c || x
    // EXPR_3, while a * 2 is called d and uses none. The expected text depends on the exact
    // indentation of four spaces a level.
    TestStatementBuild built = Build("SELECT a, -5, +7, c || x, a * 2 AS d FROM t "
                                     "WHERE a = (SELECT u.k FROM u WHERE u.k = t.a) ORDER BY a");
    ASSERT_NO_THROW(built.Rethrow());
    // Both signs leave a signed literal, the minus a node over it; || is an
    // addition.
    EXPECT_EQ("AEQuery\n"
              "    AESort\n"
              "        AEProject\n"
              "            AESelect\n"
              "                AETable: t\n"
              "                AEComparison: EQ\n"
              "                    AEValueList\n"
              "                        AEColumn: \"t\".\"a\"\n"
              "                    AEValueList\n"
              "                        AEValueSubQuery\n"
              "                            AEProject\n"
              "                                AESelect\n"
              "                                    AETable: u\n"
              "                                    AEComparison: EQ\n"
              "                                        AEValueList\n"
              "                                            AEColumn: \"u\".\"k\"\n"
              "                                        AEValueList\n"
              "                                            AEColumn: \"t\".\"a\"\n"
              "                                AEValueList\n"
              "                                    AEColumn: \"u\".\"k\"\n"
              "            AEValueList\n"
              "                AEColumn: \"t\".\"a\"\n"
              "                AERename: EXPR_1\n"
              "                    AENegate\n"
              "                        AELiteral: 5; Signed Integer Literal\n"
              "                AERename: EXPR_2\n"
              "                    AELiteral: 7; Signed Integer Literal\n"
              "                AERename: EXPR_3\n"
              "                    AEAdd\n"
              "                        AEColumn: \"t\".\"c\"\n"
              "                        AEColumn: \"t\".\"x\"\n"
              "                AERename: d\n"
              "                    AEMultiply\n"
              "                        AEColumn: \"t\".\"a\"\n"
              "                        AELiteral: 2; Approximate Numeric Literal",
              AETreeLog::DumpToString(built.GetStatement()).GetAsUTF8());
    // The sub-query reads t.a of the enclosing query.
    AENode* subQuery = AEUtils::FindNextAENodeOfType(built.GetStatement(), AE_NT_VX_SUBQUERY);
    ASSERT_NE(nullptr, subQuery);
    EXPECT_TRUE(static_cast<AEValueSubQuery*>(subQuery)->IsCorrelated());
    // The search starts at the sub-query, so it finds the inner select and not the one of the
    // enclosing query.
    AENode* select = AEUtils::FindNextAENodeOfType(subQuery, AE_NT_RX_SELECT);
    // The path goes from the select to its condition (child 1), to the right-hand value list
    // (child 1) and to that list's first entry, t.a. The left-hand side, checked below, is u.k,
    // which belongs to the sub-query itself and so is no outer reference.
    AEColumn* outer = select->GetChild(1)->GetChild(1)->GetChild(0)->GetAsValueExpr()->GetAsColumn();
    EXPECT_TRUE(outer->IsOuterRef());
    EXPECT_FALSE(select->GetChild(1)->GetChild(0)->GetChild(0)->GetAsValueExpr()->GetAsColumn()->IsOuterRef());

    // Each row becomes a table constructor under the union. The numbers have no sign in the text
    // and stay unsigned literals, unlike +7 above.
    EXPECT_EQ("AEQuery\n"
              "    AEUnion\n"
              "        AETableConstructor\n"
              "            AEValueList\n"
              "                AELiteral: 1; Unsigned Integer Literal\n"
              "                AELiteral: a; Character String Literal\n"
              "        AETableConstructor\n"
              "            AEValueList\n"
              "                AELiteral: 2; Unsigned Integer Literal\n"
              "                AELiteral: b; Character String Literal",
              Dump("VALUES (1, 'a'), (2, 'b')"));
}

TEST_F(AEStatementBuilderTest, ValuesStatementsNameTheirUnnamedColumns)
{
    // Numbering follows the columns and not the rows: a third row adds another operand, yet the
    // result is still EXPR_1 and EXPR_2.
    EXPECT_EQ((std::vector<std::string>{ "EXPR_1/EXPR_1", "EXPR_2/EXPR_2" }), ResultNames("VALUES (1, 'a'), (2, 'b')"));
    EXPECT_EQ((std::vector<std::string>{ "EXPR_1/EXPR_1", "EXPR_2/EXPR_2" }),
              ResultNames("VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
    // A single row needs no union, and the names are given to a union's columns, so label and name
    // both stay empty.
    EXPECT_EQ((std::vector<std::string>{ "/" , "/" }), ResultNames("VALUES (1, 'a')"));
    // A column that has a name keeps it and takes no number.
    EXPECT_EQ((std::vector<std::string>{ "k/k", "EXPR_1/EXPR_1" }),
              ResultNames("VALUES ((SELECT k FROM u), 'a'), (2, 'b')"));

    // One counter for the whole statement: a union met later in the walk
    // goes on where the outer one stopped.
    TestStatementBuild built = Build("VALUES (1, (VALUES (5), (6))), (2, 3)");
    ASSERT_NO_THROW(built.Rethrow());
    // The outer union has two unnamed columns and uses up EXPR_1 and EXPR_2, so the inner one must
    // start at EXPR_3. Searching from the sub-query skips the outer union, which would otherwise
    // be found first.
    AENode* subQuery = AEUtils::FindNextAENodeOfType(built.GetStatement(), AE_NT_VX_SUBQUERY);
    ASSERT_NE(nullptr, subQuery);
    AENode* inner = AEUtils::FindNextAENodeOfType(subQuery, AE_NT_RX_UNION);
    ASSERT_NE(nullptr, inner);
    vireo_wstring label;
    inner->GetAsRelationalExpr()->GetColumn(0)->GetLabel(label);
    EXPECT_EQ("EXPR_3", label.GetAsUTF8());
}

TEST_F(AEStatementBuilderTest, SelectListsExpandStarsInScopeOrder)
{
    // u.* gives k and m, the alias gives y, and the bare star then lists t before u because FROM
    // names them in that order. Columns already selected are repeated, which makes nine names.
    EXPECT_EQ((std::vector<std::string>{ "k/k", "m/m", "y/y", "a/a", "b/b", "c/c", "x/x", "k/k", "m/m" }),
              ResultNames("SELECT u.*, t.a AS y, * FROM t, u"));
    // The prefix q matches no table in FROM, and the error carries the prefix as it was written.
    TestStatementBuild built = Build("SELECT q.* FROM t");
    EngineTestHelpers::ExpectSqlError([&]() { built.Rethrow(); }, "42000", "InvalidColumnPrefix", { "q" });
}

TEST_F(AEStatementBuilderTest, AggregatesOutOfPlace)
{
    struct PlacementRow
    {
        const char* m_sql;
        const char* m_key;
    };
    // All rows share the state 42000 and differ in the message key, so the key shows which rule
    // fired. In the last row the aggregate's argument mixes t.b of the enclosing query with u.k of
    // the sub-query, which is refused although the select list is a valid place for an aggregate.
    const PlacementRow rows[] = {
        { "SELECT a FROM t WHERE SUM(b) > 1", "AggrFunctionInWhere" },
        { "SELECT t.a FROM t JOIN u ON SUM(t.b) > u.k", "AggrFunctionInOn" },
        { "SELECT SUM(MAX(b)) FROM t", "NestedAggrFunctionNotAllowed" },
        // The nested check comes before the placement check.
        { "SELECT a FROM t WHERE SUM((SELECT u.k FROM u)) > 1", "NestedAggrFunctionNotAllowed" },
        // An aggregate of t's column in a sub-query built while t builds its
        // WHERE clause: the sub-query's own clause decides.
        { "SELECT a FROM t WHERE a = (SELECT SUM(t.b) FROM u)", "AggrFunctionNotInSelListOrHaving" },
        { "SELECT a FROM t WHERE a = (SELECT k FROM u WHERE SUM(t.b) > 1)", "AggrFunctionInWhere" },
        { "SELECT (SELECT SUM(t.b + u.k) FROM u) FROM t", "MultiColumnsInAggrFn" },
    };
    for (const PlacementRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        TestStatementBuild built = Build(row.m_sql);
        // This is an EXPECT, so the error is still checked and the remaining rows still run when a
        // statement was built by mistake.
        EXPECT_EQ(nullptr, built.GetStatement());
        EngineTestHelpers::ExpectSqlError([&]() { built.Rethrow(); }, "42000", row.m_key, {});
    }
}
