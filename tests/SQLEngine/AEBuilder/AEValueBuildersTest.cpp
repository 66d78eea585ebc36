/*
 * Feeds parse trees to the value, select-list, CASE, column and relational builders and checks the
 * nodes, tree dumps or errors that come out. Many tests go through SelectList, which fills a scope
 * with T and U, parses a statement and builds just its select list; what is visible comes from
 * that scope and not from the FROM clause in the text. Others pass hand-made nodes from
 * TestParseTreeBuilder straight to a builder to try malformed shapes. The scope and both tables
 * live in the fixture, and the scope holds bare table pointers, so it has to be dropped before
 * them.
 */
#include <gtest/gtest.h>

#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AECaseExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AESelectListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AETreeLog.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AECaseSharedValue.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/AEBuilder/AEBuilderFixture.h"
#include "SQLEngine/EngineInternalErrors.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEBuilderFixture;
using EngineTestHelpers::ExpectEngineSqlError;
using EngineTestHelpers::ExpectError;

namespace
{
    class AEValueBuildersTest : public AEBuilderFixture
    {
    protected:
        // The select list of the statement, over T(a, b) and U(a, c) in a
        // scope building its select list.
        AutoPtr<AEValueList> SelectList(const std::string& in_sql)
        {
            // The scope is made anew on each call, so a test may build several statements in turn;
            // the last scope stays in m_builderScope for later checks.
            MakeScope();
            AESelectListBuilder builder(m_builderScope);
            return builder.Build(ParseNode(in_sql, PS_NT_SELECT_LIST));
        }

        // T is visible under its own name and U under v. Column a is in both, so a bare a is
        // ambiguous, while b and c each belong to one table. The clause is set to the select list,
        // where an aggregate may stand; AggregatePlacement sets other clauses on the same scope.
        void MakeScope()
        {
            m_builderScope = TopScope();
            m_t = Table(Source("T", { "a", "b" }));
            m_u = Table(Source("U", { "a", "c" }), "v");
            // The scope gets a bare pointer and the AutoPtr members keep ownership, so the tables
            // must outlive the scope.
            m_builderScope->AddTableSymbol(m_t.Get());
            m_builderScope->AddTableSymbol(m_u.Get());
            m_builderScope->SetCurrentClause(AE_QS_SELECT_LIST);
        }

        void TearDown() override
        {
            // The scope goes first because it was given the tables' bare pointers. Tests also call
            // this by hand between statements and the framework calls it once more at the end, so
            // it has to work on members that are already empty.
            m_builderScope = ScopePtr();
            m_t.Reset(nullptr);
            m_u.Reset(nullptr);
            AEBuilderFixture::TearDown();
        }

        // Lists the node types of the direct children in order. Comparing the whole vector shows a
        // missing, extra or swapped item in a single failure.
        static std::vector<AENodeType> TypesOf(const AEValueList& in_list)
        {
            std::vector<AENodeType> types;
            for (vireo_uint32 i = 0; i < in_list.GetChildCount(); ++i)
            {
                types.push_back(in_list.GetChild(i)->GetNodeType());
            }
            return types;
        }

        ScopePtr m_builderScope;
        AutoPtr<AETable> m_t;
        AutoPtr<AETable> m_u;
    };

    // The site tells which builder refused the tree, which matters where one hands work to
    // another: in MalformedCaseForms a bad WHEN list is refused at AEWhenClauseListBuilder, but a
    // bad ELSE at AECaseExprBuilder.
    void ExpectValueBuilderInvalidTree(const std::function<void()>& in_action, const char* in_site)
    {
        ExpectError<SEInvalidParseTreeException>(
            in_action, { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree", { in_site, "*" } });
    }
}

TEST_F(AEValueBuildersTest, TheConstructsOfTheValueBuilder)
{
    // Children are numbered from 0 in the written order, so -1 is child 2 and the marker is child
    // 9. The || operator gives the same node type as +, so the fourth and fifth items both expect
    // AE_NT_VX_ADD.
    AutoPtr<AEValueList> list = SelectList(
        "SELECT b, -b, -1, b + 1, 'p' || 'q', b - 2, b * 2, b / 2, NULL, ?, COUNT(*), SUM(DISTINCT b), MAX(v.c), "
        "INTERVAL '1' DAY FROM T, U v");
    EXPECT_EQ((std::vector<AENodeType>{ AE_NT_VX_COLUMN, AE_NT_VX_NEGATE, AE_NT_VX_NEGATE, AE_NT_VX_ADD,
                                         AE_NT_VX_ADD, AE_NT_VX_SUBTRACT, AE_NT_VX_MULTIPLY, AE_NT_VX_DIVIDE,
                                         AE_NT_VX_NULL, AE_NT_VX_PARAMETER, AE_NT_VX_COUNTSTAR, AE_NT_VX_AGGR_FN,
                                         AE_NT_VX_AGGR_FN, AE_NT_VX_INTERVALLITERAL }),
              TypesOf(*list));
    // The marker is listed with the context.
    ASSERT_EQ(1u, m_engine.GetContext().GetNonDefaultParameters().size());
    // The pointers are compared: the context refers to the parameter node in the tree itself and
    // not to a copy of it.
    EXPECT_EQ(list->GetChild(9), m_engine.GetContext().GetNonDefaultParameters()[0]);
    // -1 is a sign over a literal, never a folded value.
    EXPECT_EQ(AE_NT_VX_LITERAL, list->GetChild(2)->GetChild(0)->GetNodeType());
}

TEST_F(AEValueBuildersTest, EachAggregateKeywordHasItsFunction)
{
    // The last two items repeat COUNT and SUM with a written quantifier; the first nine show that
    // ALL is what an aggregate gets when none is written.
    AutoPtr<AEValueList> list =
        SelectList("SELECT AVG(b), COUNT(b), MAX(b), MIN(b), STDDEV(b), STDDEV_POP(b), SUM(b), VAR(b), VAR_POP(b), "
                   "COUNT(DISTINCT b), SUM(ALL b) FROM T, U v");
    const SEAggrFunctionID ids[] = { SE_FUNCT_AVG,    SE_FUNCT_COUNT, SE_FUNCT_MAX,        SE_FUNCT_MIN,
                                     SE_FUNCT_STDDEV, SE_FUNCT_STDDEV_POP, SE_FUNCT_SUM,  SE_FUNCT_VAR,
                                     SE_FUNCT_VAR_POP, SE_FUNCT_COUNT, SE_FUNCT_SUM };
    // The count is asserted first because the loop uses the child position as an index into ids.
    ASSERT_EQ(sizeof(ids) / sizeof(ids[0]), list->GetChildCount());
    for (vireo_uint32 i = 0; i < list->GetChildCount(); ++i)
    {
        SCOPED_TRACE(i);
        const AEAggrFunction* aggregate = list->GetChild(i)->GetAsValueExpr()->GetAsAggrFunction();
        ASSERT_NE(nullptr, aggregate);
        EXPECT_EQ(ids[i], aggregate->GetFunctionID());
        // Item 9 is COUNT(DISTINCT b). SUM(ALL b) at 10 has the same quantifier as the plain
        // SUM(b) at 6.
        EXPECT_EQ((9 == i) ? SE_SET_QUANTIFIER_DISTINCT : SE_SET_QUANTIFIER_ALL, aggregate->GetSetQuantifier());
        // The argument is the column, under the aggregate.
        EXPECT_EQ(AE_NT_VX_COLUMN, aggregate->GetChild(0)->GetNodeType());
    }
}

TEST_F(AEValueBuildersTest, PredicatesUsedAsValuesHoldTheirCondition)
{
    // A condition in a value position is wrapped in one boolean value node with the condition as
    // its child. The wrapper goes around the whole AND and not around each comparison in it.
    AutoPtr<AEValueList> list = SelectList("SELECT b > 1, b IS NULL, b = 1 AND v.c = 2 FROM T, U v");
    EXPECT_EQ((std::vector<AENodeType>{ AE_NT_VX_BOOLEANVALUE, AE_NT_VX_BOOLEANVALUE, AE_NT_VX_BOOLEANVALUE }),
              TypesOf(*list));
    // Each side of a comparison sits in an AEValueList even when it is a single value, and v.c is
    // printed under the correlation name, not under U.
    EXPECT_EQ("AEBooleanValueExpr\n"
              "    AEAnd\n"
              "        AEComparison: EQ\n"
              "            AEValueList\n"
              "                AEColumn: \"T\".\"b\"\n"
              "            AEValueList\n"
              "                AELiteral: 1; Unsigned Integer Literal\n"
              "        AEComparison: EQ\n"
              "            AEValueList\n"
              "                AEColumn: \"v\".\"c\"\n"
              "            AEValueList\n"
              "                AELiteral: 2; Unsigned Integer Literal",
              AETreeLog::DumpToString(list->GetChild(2)).GetAsUTF8());
    EXPECT_EQ(AE_NT_BX_NULL, list->GetChild(1)->GetChild(0)->GetNodeType());
}

TEST_F(AEValueBuildersTest, StarsAliasesAndQualifiedStars)
{
    // v.* gives a and c, the alias gives one rename node, and the bare star gives a and b of T,
    // then a and c of v, in the order the tables were added to the scope: 2 + 1 + 4 = 7 items.
    // Expansion takes a from both tables, although a bare a would be refused as not unique.
    AutoPtr<AEValueList> list = SelectList("SELECT v.*, b AS x, * FROM T, U v");
    EXPECT_EQ((std::vector<AENodeType>{ AE_NT_VX_COLUMN, AE_NT_VX_COLUMN, AE_NT_VX_RENAME, AE_NT_VX_COLUMN,
                                         AE_NT_VX_COLUMN, AE_NT_VX_COLUMN, AE_NT_VX_COLUMN }),
              TypesOf(*list));
    std::vector<std::string> names;
    for (vireo_uint32 i = 0; i < list->GetChildCount(); ++i)
    {
        vireo_wstring name;
        list->GetValueExpr(i)->GetName(name);
        names.push_back(U8(name));
    }
    EXPECT_EQ((std::vector<std::string>{ "a", "c", "x", "a", "b", "a", "c" }), names);
    // An expanded column records the scope it was resolved in, as the very same scope object.
    EXPECT_EQ(m_builderScope.Get(), list->GetChild(0)->GetAsValueExpr()->GetAsColumn()->GetColumnInfo().GetQueryScopeResolved().Get());
    TearDown();
    // The prefix w matches neither T nor the name v, so there is nothing to expand.
    ExpectEngineSqlError([&]() { SelectList("SELECT w.* FROM T"); }, "42000", "InvalidColumnPrefix", { "w" });
    // A list that ends empty, and items of other kinds, are refused.
    TestParseTreeBuilder made;
    ScopePtr scope = TopScope();
    // In turn: a list without items, a bare identifier as an item, a derived column with one child
    // only, and a star whose first name part is given while the next two are null, so that no
    // table is named.
    for (PSParseNode* malformed :
         { made.Node(PS_NT_SELECT_LIST), made.Node(PS_NT_SELECT_LIST, { made.Identifier("a") }),
           made.Node(PS_NT_SELECT_LIST, { made.Node(PS_NT_DERIVED_COLUMN, { made.Identifier("a") }) }),
           made.Node(PS_NT_SELECT_LIST, { made.Node(PS_NT_COLUMN_REFERENCE, { made.Identifier("k"), made.Null(),
                                                                              made.Null(),
                                                                              made.Flag(PS_NT_COLUMN_REFERENCE,
                                                                                        PS_FLAG_STAR) }) }) })
    {
        AESelectListBuilder builder(scope);
        ExpectValueBuilderInvalidTree([&]() { builder.Build(malformed); }, "AEBuilder/Value/AESelectListBuilder");
    }
}

TEST_F(AEValueBuildersTest, QualifiedStarsFollowCatalogSupport)
{
    struct StarRow
    {
        const char* m_catalogs;
        const char* m_schemaTerm;
        const char* m_star;
        const char* m_outcome;  // the expanded column names, or the error key
    };
    // With catalogs but no schema term, the s of s.t.* is read as the catalog and matches the
    // table, while r matches nothing and is a bad prefix. Where the part itself is unsupported,
    // the key says so instead of reporting a bad prefix.
    const StarRow rows[] = {
        // Without schemas the schema part names the catalog.
        { "Y", "", "s.t.*", "p q" },
        { "Y", "", "r.t.*", "InvalidColumnPrefix" },
        { "N", "", "s.t.*", "SchemaNotSupported" },
        { "N", "schema", "k.s.t.*", "CatalogNotSupported" },
    };
    for (const StarRow& row : rows)
    {
        SCOPED_TRACE(row.m_star + std::string(" catalogs ") + row.m_catalogs);
        // Each row gets its own engine, and both connection texts are set before the scope is made
        // from it and the statement parsed.
        TestSqlDataEngine engine;
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_CATALOG_NAME, row.m_catalogs);
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_SCHEMA_TERM, row.m_schemaTerm);
        SharedPtr<AEQueryScope> scope = AEQueryScope::CreateQueryScope(engine);
        // The name s..t has a catalog and an empty schema, the form a source without schemas
        // gives.
        AutoPtr<AETable> t(new AETable(SharedPtr<RURExtResultSet>(
            MakeDataSourceTable("s..t", { TypedColumn("p", 4), TypedColumn("q", 4) }).Get())));
        // A second table shows that a qualified star takes its own table only: the outcome "p q"
        // has no a from u.
        AutoPtr<AETable> u(
            new AETable(SharedPtr<RURExtResultSet>(MakeDataSourceTable("u", { TypedColumn("a", 4) }).Get())));
        scope->AddTableSymbol(t.Get());
        scope->AddTableSymbol(u.Get());
        scope->SetCurrentClause(AE_QS_SELECT_LIST);
        // X only completes the statement; the star is expanded from the tables in the scope.
        std::unique_ptr<PSRootParseNode> tree = engine.Parse(std::string("SELECT ") + row.m_star + " FROM X");
        std::string outcome;
        // Names and error keys end up in the same string, so a row that expands when it should
        // fail, or the reverse, shows as a plain mismatch.
        try
        {
            AESelectListBuilder builder(scope);
            AutoPtr<AEValueList> list =
                builder.Build(TestParseTreeBuilder::FindFirst(tree->GetRootNode(), PS_NT_SELECT_LIST));
            for (vireo_uint32 i = 0; i < list->GetChildCount(); ++i)
            {
                vireo_wstring name;
                list->GetValueExpr(i)->GetName(name);
                outcome += (outcome.empty() ? "" : " ") + U8(name);
            }
        }
        catch (const ErrorException& e)
        {
            outcome = U8(e.GetLocalizableDiagnostic().GetMessageKey());
        }
        EXPECT_EQ(row.m_outcome, outcome);
    }
}

TEST_F(AEValueBuildersTest, RefusedConstructs)
{
    const char* const site = "AEBuilder/Value/AEValueExprBuilder";
    // A node of a kind that is no value.
    {
        TestParseTreeBuilder made;
        // The node goes straight to the value builder, since a select list nested as a value is
        // not something SelectList could hand over.
        AEValueExprBuilder builder(TopScope());
        ExpectValueBuilderInvalidTree([&]() { builder.Build(made.Node(PS_NT_SELECT_LIST)); }, site);
    }
    // A scalar sub-query goes to the relational builder; one of two
    // columns is refused there.
    ExpectEngineSqlError([&]() { SelectList("SELECT (SELECT 1, 2) FROM T"); }, "42000", "MultiExprsInSubQuery", {});
    // SelectList fills the fixture's scope and tables again, so they are emptied after each
    // refused statement.
    TearDown();
    ExpectEngineSqlError([&]() { SelectList("SELECT SUM(MAX(b)) FROM T"); }, "42000", "NestedAggrFunctionNotAllowed",
                         {});
    TearDown();
    // Column a is in both T and v, so without a prefix it cannot be resolved to one of them.
    ExpectEngineSqlError([&]() { SelectList("SELECT a FROM T, U v"); }, "42000", "NonUniqueColRef", { "a" });
    TearDown();
    // A name found in no table has an SQLSTATE of its own, 42S22, unlike the 42000 of the refusals
    // above.
    ExpectEngineSqlError([&]() { SelectList("SELECT nope FROM T"); }, "42S22", "ColumnNotFound", { "nope" });
}

TEST_F(AEValueBuildersTest, QualifiedColumnNamesFollowCatalogSupport)
{
    // A null m_key means that the name is accepted and its parts are compared. In the other rows
    // the expected parts are not looked at and stay empty.
    struct NameRow
    {
        const char* m_catalogs;
        const char* m_schemaTerm;
        const char* m_column;
        const char* m_catalog;
        const char* m_schema;
        const char* m_key;
    };
    // With both levels supported, c.s.t.x fills all four parts. Without a schema term, s.t.x puts
    // s into the catalog and leaves the schema empty; if catalogs are missing as well, s has no
    // place to go and the name is refused.
    const NameRow rows[] = {
        { "Y", "schema", "c.s.t.x", "c", "s", nullptr },
        { "Y", "", "s.t.x", "s", "", nullptr },
        { "N", "", "s.t.x", "", "", "SchemaNotSupported" },
        { "N", "schema", "c.s.t.x", "", "", "CatalogNotSupported" },
    };
    for (const NameRow& row : rows)
    {
        SCOPED_TRACE(row.m_column);
        TestSqlDataEngine engine;
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_CATALOG_NAME, row.m_catalogs);
        engine.SetConnectionText(Vireo::RUR::RUR_CONN_SCHEMA_TERM, row.m_schemaTerm);
        std::unique_ptr<PSRootParseNode> tree = engine.Parse(std::string("SELECT ") + row.m_column + " FROM X");
        // The name is split using just this node and the context, so no scope or table is set up
        // and t need not exist.
        PSParseNode* reference = TestParseTreeBuilder::FindFirst(tree->GetRootNode(), PS_NT_COLUMN_REFERENCE);
        AEQColumnName name;
        if (nullptr == row.m_key)
        {
            AEColumnBuilder::GetQualifiedColumnName(&engine.GetContext(), reference, name);
            EXPECT_EQ(row.m_catalog, U8(name.m_catalog));
            EXPECT_EQ(row.m_schema, U8(name.m_schema));
            EXPECT_EQ("t", U8(name.m_table));
            EXPECT_EQ("x", U8(name.m_column));
        }
        else
        {
            // The state is HYC00, the ODBC code for an optional feature that is not implemented,
            // and not a lookup error such as 42S22.
            ExpectEngineSqlError(
                [&]() { AEColumnBuilder::GetQualifiedColumnName(&engine.GetContext(), reference, name); }, "HYC00",
                row.m_key, {});
        }
    }
}

TEST_F(AEValueBuildersTest, RelationalDispatchRefusals)
{
    MakeScope();
    // A null scope is refused on construction, before there is a Build call that could use it.
    EngineTestHelpers::ExpectInvalidArgument([]() { AERelationalExprBuilder builder(SharedPtr<AEQueryScope>(), true); });
    const char* const site = "AEBuilder/Relational/AERelationalExprBuilder";
    struct DispatchRow
    {
        const char* m_sql;
        PSNonTerminalType m_kind;
        const char* m_key;  // null: the invalid parse tree
    };
    // A table name is a valid node but not a kind this builder dispatches, so it counts as an
    // invalid tree. The other three are well-formed queries refused for what they ask, each with
    // its own message key.
    const DispatchRow rows[] = {
        { "SELECT * FROM T", PS_NT_TABLE_NAME, nullptr },
        { "SELECT * FROM (SELECT a FROM T ORDER BY a) x", PS_NT_SORTED_SELECT_STATEMENT, "OrderByInSubQueryWithoutTop" },
        { "WITH RECURSIVE r (n) AS (SELECT 1) SELECT n FROM r", PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE,
          "RecursiveWithClauseNotSupported" },
        { "WITH r AS (SELECT 1) SEARCH DEPTH FIRST BY a SET o CYCLE a SET m TO 1 DEFAULT 0 USING p SELECT 1",
          PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE, "SearchOrCycleClauseWithoutRecursive" },
    };
    // The rows run with both values of the second constructor argument, which must not change the
    // refusal.
    for (bool ownScope : { true, false })
    {
        for (const DispatchRow& row : rows)
        {
            SCOPED_TRACE(row.m_sql);
            // The builder gets the node of the named kind and not the whole statement: for the
            // second row that is the sorted select inside the parentheses.
            PSParseNode* node = ParseNode(row.m_sql, row.m_kind);
            AERelationalExprBuilder builder(m_builderScope, ownScope);
            if (nullptr == row.m_key)
            {
                ExpectValueBuilderInvalidTree([&]() { builder.Build(node); }, site);
            }
            else
            {
                ExpectEngineSqlError([&]() { builder.Build(node); }, "42000", row.m_key, {});
            }
            // A build that fails must not leave the query marked as correlated.
            EXPECT_FALSE(builder.IsQueryCorrelated());
        }
    }
    // Two of the rows fail on a WITH clause, and all of them share this scope, so none of those
    // clauses may stay attached to it after the refusal.
    EXPECT_EQ(nullptr, m_builderScope->GetWithClause());
}

TEST_F(AEValueBuildersTest, MalformedTopLevelSelects)
{
    MakeScope();
    TestParseTreeBuilder made;
    const char* const site = "AEBuilder/Statement/AEQueryBuilder";
    // The three trees lack the second child, have an ORDER BY whose two children are null, and
    // have a null where the ORDER BY belongs.
    PSParseNode* oneChild = made.Node(PS_NT_TOP_LEVEL_SELECT_STATEMENT, { made.Null() });
    PSParseNode* twoKeys = made.Node(PS_NT_TOP_LEVEL_SELECT_STATEMENT,
                                     { made.Null(), made.Node(PS_NT_ORDER_BY, { made.Null(), made.Null() }) });
    PSParseNode* noOrderBy = made.Node(PS_NT_TOP_LEVEL_SELECT_STATEMENT, { made.Null(), made.Null() });
    for (PSParseNode* node : { oneChild, twoKeys, noOrderBy })
    {
        // With false the builder works in the given scope itself, so an ORDER BY recorded ahead of
        // the refusal would show in the two checks after the loop.
        AERelationalExprBuilder builder(m_builderScope, false);
        ExpectValueBuilderInvalidTree([&]() { builder.Build(node); }, site);
    }
    // The sort list is checked along with the flag, because a refused statement must leave neither
    // of them behind.
    EXPECT_FALSE(m_builderScope->HasOrderBy());
    EXPECT_EQ(nullptr, m_builderScope->GetPtSortSpecList());
}

TEST_F(AEValueBuildersTest, SignsAndEscapeLiteralsKeepTheirShape)
{
    // The plus vanishes from both +7 and +b, leaving a literal and a column, while -5 keeps its
    // AENegate. The four escape forms are plain literal nodes, told apart only by their literal
    // type.
    AutoPtr<AEValueList> list = SelectList(
        "SELECT +7, -5, +b, {d '2020-01-02'}, {t '10:11:12'}, {ts '2020-01-02 10:11:12'}, "
        "{guid '01234567-89ab-cdef-0123-456789abcdef'} FROM T, U v");
    EXPECT_EQ((std::vector<AENodeType>{ AE_NT_VX_LITERAL, AE_NT_VX_NEGATE, AE_NT_VX_COLUMN, AE_NT_VX_LITERAL,
                                         AE_NT_VX_LITERAL, AE_NT_VX_LITERAL, AE_NT_VX_LITERAL }),
              TypesOf(*list));
    // Under either sign the literal is sized as a signed value; only the
    // minus leaves a node.
    EXPECT_EQ("AELiteral: 7; Signed Integer Literal", AETreeLog::DumpToString(list->GetChild(0)).GetAsUTF8());
    EXPECT_EQ("AENegate\n    AELiteral: 5; Signed Integer Literal",
              AETreeLog::DumpToString(list->GetChild(1)).GetAsUTF8());
    std::vector<PSLiteralType> kinds;
    // The first three items are the signed ones, so the escape literals start at child 3.
    for (vireo_uint32 i = 3; i < list->GetChildCount(); ++i)
    {
        kinds.push_back(list->GetChild(i)->GetAsValueExpr()->GetAsLiteral()->GetLiteralType());
    }
    EXPECT_EQ((std::vector<PSLiteralType>{ PS_LITERAL_DATE, PS_LITERAL_TIME, PS_LITERAL_TIMESTAMP, PS_LITERAL_GUID }),
              kinds);
}

TEST_F(AEValueBuildersTest, HandMadeValueNodes)
{
    // The scope is needed even for hand-made nodes, since the last accepted row resolves b against
    // T.
    MakeScope();
    TestParseTreeBuilder made;
    struct MadeRow
    {
        PSParseNode* m_node;
        AENodeType m_type;
        const char* m_dump;
    };
    // NULL arrives in two shapes, a flagged value node and a literal of the null kind, and both
    // have to give the same AENull.
    const MadeRow rows[] = {
        // A bare identifier is a word (a CAST type name), not a column.
        { made.Identifier("b"), AE_NT_VX_LITERAL, "AELiteral: b; Character String Literal" },
        { made.Flag(PS_NT_VALUE, PS_FLAG_DEFAULT), AE_NT_VX_DEFAULT, "AEDefault" },
        { made.Flag(PS_NT_VALUE, PS_FLAG_NULL), AE_NT_VX_NULL, "AENull" },
        { made.Literal(PS_LITERAL_NULL, "NULL"), AE_NT_VX_NULL, "AENull" },
        // Signs are never folded: the literal under a plus is signed.
        { made.Node(PS_NT_UNARY_PLUS_SIGN, { made.Literal(PS_LITERAL_USINT, "5") }), AE_NT_VX_LITERAL,
          "AELiteral: 5; Signed Integer Literal" },
        { made.Node(PS_NT_UNARY_PLUS_SIGN, { made.Node(PS_NT_COLUMN_REFERENCE, { made.Null(), made.Null(), made.Null(),
                                                                                 made.Identifier("b") }) }),
          AE_NT_VX_COLUMN, "AEColumn: \"T\".\"b\"" },
    };
    for (const MadeRow& row : rows)
    {
        // Each node gets a new builder, so no row depends on what an earlier one left behind.
        AEValueExprBuilder builder(m_builderScope);
        SharedPtr<AEValueExpr> value = builder.Build(row.m_node);
        EXPECT_EQ(row.m_type, value->GetNodeType());
        EXPECT_EQ(row.m_dump, AETreeLog::DumpToString(value.Get()).GetAsUTF8());
    }
    // The table compares the node type and the dump; here the literal's own type and text are read
    // directly.
    AEValueExprBuilder wordBuilder(m_builderScope);
    SharedPtr<AEValueExpr> word = wordBuilder.Build(made.Identifier("b"));
    EXPECT_EQ(PS_LITERAL_CHARSTR, word->GetAsLiteral()->GetLiteralType());
    EXPECT_EQ("b", U8(word->GetAsLiteral()->GetLiteralValue()));
    // The column builder reads the same identifier as a column.
    AEColumnBuilder columnBuilder(m_builderScope);
    // The tree is the same and the builder differs, so a caller decides by its choice of builder
    // whether a bare name is a word or a column.
    EXPECT_EQ(AE_NT_VX_COLUMN, columnBuilder.Build(made.Identifier("b"))->GetNodeType());

    const char* const site = "AEBuilder/Value/AEValueExprBuilder";
    // The first three kinds are not values at all. The rest are kinds or flags met elsewhere in a
    // wrong shape: a null operand, one operand too many, or a flag on a node that does not take
    // it.
    PSParseNode* refused[] = {
        made.Node(PS_NT_INTERSECT, { made.Null(), made.Null() }),
        made.Node(PS_NT_RIGHT_OUTER_JOIN, { made.Null(), made.Null() }),
        made.Node(PS_NT_NATIVE_QUERY, { made.Null() }),
        made.Node(PS_NT_COUNT, { made.Identifier("*"), made.Null() }),
        made.Node(PS_NT_BINARY_PLUS_SIGN, { made.Null(), made.Literal(PS_LITERAL_USINT, "1") }),
        made.Node(PS_NT_UNARY_MINUS_SIGN, { made.Null() }),
        made.Node(PS_NT_UNARY_PLUS_SIGN, { made.Literal(PS_LITERAL_USINT, "1"), made.Literal(PS_LITERAL_USINT, "2") }),
        made.Node(PS_NT_DATE_LITERAL, { made.Null() }),
        made.Flag(PS_NT_VALUE, PS_FLAG_STAR),
        // USER is a value only as the parser makes it.
        made.Flag(PS_NT_DERIVED_COLUMN, PS_FLAG_USER),
    };
    // All of these expect the value builder's own site, so the refusal has to come from it and not
    // from a builder further down.
    for (PSParseNode* node : refused)
    {
        AEValueExprBuilder builder(m_builderScope);
        ExpectValueBuilderInvalidTree([&]() { builder.Build(node); }, site);
    }
}

TEST_F(AEValueBuildersTest, RowValueListsBuildEachItemInOrder)
{
    MakeScope();
    TestParseTreeBuilder made;
    // The three items give three different node types, so the type list below proves their order
    // as well as their number.
    PSParseNode* row = made.Node(
        PS_NT_ROW_VALUE_LIST,
        { made.Node(PS_NT_COLUMN_REFERENCE, { made.Null(), made.Null(), made.Null(), made.Identifier("b") }),
          made.Flag(PS_NT_VALUE, PS_FLAG_DEFAULT), made.Literal(PS_LITERAL_NULL, "NULL") });
    AERowValueListBuilder builder(m_builderScope);
    AutoPtr<AEValueList> list = builder.Build(row);
    EXPECT_EQ((std::vector<AENodeType>{ AE_NT_VX_COLUMN, AE_NT_VX_DEFAULT, AE_NT_VX_NULL }), TypesOf(*list));
    // The list is the parent of what it holds, which code walking up from an item relies on.
    EXPECT_EQ(list.Get(), list->GetChild(0)->GetParent());
    AERowValueListBuilder emptyBuilder(m_builderScope);
    // An empty row is accepted and gives an empty list, whereas AESelectListBuilder refuses a list
    // node without children.
    EXPECT_EQ(0u, emptyBuilder.Build(made.Node(PS_NT_ROW_VALUE_LIST))->GetChildCount());
}

TEST_F(AEValueBuildersTest, CaseFormsAndTheirShortHands)
{
    // Only CASE b WHEN keeps a node type of its own. NULLIF, COALESCE and IF are rewritten to
    // searched CASE nodes, so later steps meet just two CASE forms.
    AutoPtr<AEValueList> list =
        SelectList("SELECT CASE b WHEN 1 THEN 'x' END, NULLIF(b, v.c), COALESCE(b, v.c, v.a), "
                   "CASE WHEN b > 1 THEN 1 ELSE 2 END, IF(b > 1, 1, 2) FROM T, U v");
    EXPECT_EQ((std::vector<AENodeType>{ AE_NT_VX_SIMPLECASE, AE_NT_VX_SEARCHEDCASE, AE_NT_VX_SEARCHEDCASE,
                                         AE_NT_VX_SEARCHEDCASE, AE_NT_VX_SEARCHEDCASE }),
              TypesOf(*list));
    // IF is the searched CASE it abbreviates.
    const std::string searched = AETreeLog::DumpToString(list->GetChild(3)).GetAsUTF8();
    EXPECT_EQ("AESearchedCase\n"
              "    AEValueList\n"
              "        AESearchedWhenClause\n"
              "            AEComparison: GT\n"
              "                AEValueList\n"
              "                    AEColumn: \"T\".\"b\"\n"
              "                AEValueList\n"
              "                    AELiteral: 1; Unsigned Integer Literal\n"
              "            AELiteral: 1; Unsigned Integer Literal\n"
              "    AELiteral: 2; Unsigned Integer Literal",
              searched);
    // The whole dumps are compared, so IF(b > 1, 1, 2) must match the written CASE in structure,
    // operands and literal types.
    EXPECT_EQ(searched, AETreeLog::DumpToString(list->GetChild(4)).GetAsUTF8());
    // The casts here and below are unchecked and rest on the node types compared at the top of the
    // test.
    const AESimpleCase* simple = static_cast<const AESimpleCase*>(list->GetChild(0));
    EXPECT_FALSE(simple->HasElseClause());
    EXPECT_EQ(1u, simple->GetWhenClauseList()->GetChildCount());

    // NULLIF(b, v.c) becomes CASE WHEN b = v.c THEN NULL ELSE b END, where the ELSE is a shared
    // value pointing back to the b in the comparison.
    const AESearchedCase* nullIf = static_cast<const AESearchedCase*>(list->GetChild(1));
    EXPECT_EQ("AESearchedCase\n"
              "    AEValueList\n"
              "        AESearchedWhenClause\n"
              "            AEComparison: EQ\n"
              "                AEValueList\n"
              "                    AEColumn: \"T\".\"b\"\n"
              "                AEValueList\n"
              "                    AEColumn: \"v\".\"c\"\n"
              "            AENull\n"
              "    AECaseSharedValue: compared operand",
              AETreeLog::DumpToString(list->GetChild(1)).GetAsUTF8());
    // This is an ASSERT because the ELSE clause is dereferenced below.
    ASSERT_TRUE(nullIf->HasElseClause());
    // The first operand is built once, under the comparison; the ELSE
    // stands for it and is typed as it.
    AENode* compared = nullIf->GetWhenClauseList()->GetChild(0)->GetChild(0)->GetChild(0)->GetChild(0);
    // The path leads from the WHEN list to its first clause, the comparison, the left value list
    // and the item in it, which is b.
    EXPECT_EQ(AE_NT_VX_COLUMN, compared->GetNodeType());
    const AECaseSharedValue* nullIfElse = static_cast<const AECaseSharedValue*>(nullIf->GetElseClause());
    EXPECT_EQ(compared, nullIfElse->GetSharedValue());
    // The metadata is compared by pointer, so the ELSE has to hand out the operand's own type
    // object and not an equal one.
    EXPECT_EQ(compared->GetAsValueExpr()->GetMetadata(), nullIf->GetElseClause()->GetMetadata());

    // COALESCE becomes one clause per argument, WHEN the argument is not null THEN the argument.
    // It needs no ELSE: a CASE in which no clause matches gives NULL, which is the right result
    // when all arguments are null.
    const AESearchedCase* coalesce = static_cast<const AESearchedCase*>(list->GetChild(2));
    EXPECT_FALSE(coalesce->HasElseClause());
    ASSERT_EQ(3u, coalesce->GetWhenClauseList()->GetChildCount());
    // Each argument is built once, as the result; its test stands for it.
    const char* const arguments[] = { "\"T\".\"b\"", "\"v\".\"c\"", "\"v\".\"a\"" };
    // The three clauses differ only in the result column, so one expected dump serves them all,
    // and the argument order is checked along the way.
    for (vireo_uint32 i = 0; i < 3; ++i)
    {
        AENode* clause = coalesce->GetWhenClauseList()->GetChild(i);
        EXPECT_EQ(std::string("AESearchedWhenClause\n"
                              "    AENot\n"
                              "        AENullPredicate\n"
                              "            AEValueList\n"
                              "                AECaseSharedValue: clause result\n"
                              "    AEColumn: ") +
                      arguments[i],
                  AETreeLog::DumpToString(clause).GetAsUTF8());
        const AECaseSharedValue* tested = static_cast<const AECaseSharedValue*>(
            clause->GetChild(0)->GetChild(0)->GetChild(0)->GetChild(0));
        // The sharing runs the other way round from NULLIF: here the test refers to the result,
        // while there the result refers to the tested operand.
        EXPECT_EQ(clause->GetChild(1), tested->GetSharedValue());
    }
}

TEST_F(AEValueBuildersTest, MalformedCaseForms)
{
    MakeScope();
    TestParseTreeBuilder made;
    // These are functions and not ready nodes, so each use gets a node of its own and none ends up
    // in two trees.
    auto one = [&]() { return made.Literal(PS_LITERAL_USINT, "1"); };
    auto row = [&]() { return made.Node(PS_NT_ROW_VALUE_LIST, { made.Literal(PS_LITERAL_USINT, "1") }); };
    auto simpleClause = [&]() { return made.Node(PS_NT_SIMPLE_WHEN_CLAUSE, { one(), one() }); };
    AECaseExprBuilder builder(m_builderScope);
    // A COALESCE of fewer than two arguments breaks an asserted precondition, so the failure is an
    // assertion and not the invalid-tree exception the rows below expect.
    EngineTestHelpers::ExpectAssertion(
        [&]() { builder.Build(made.Node(PS_NT_COALESCE, { made.Node(PS_NT_COALESCE_LIST, { row() }) })); },
        "2 <= coalesceList->GetChildCount()");
    // NULLIF likewise asserts the kind of its second operand: a value list is refused even though
    // it holds a usable literal.
    EngineTestHelpers::ExpectAssertion([&]() { builder.Build(made.Node(PS_NT_NULLIF, { row(), made.Node(PS_NT_VALUE_LIST, { one() }) })); },
                                       "PS_NT_ROW_VALUE_LIST == in_node->GetChild(1)->GetNonTerminalType()");

    struct MalformedRow
    {
        PSParseNode* m_node;
        const char* m_site;
    };
    const char* const caseSite = "AEBuilder/Value/AECaseExprBuilder";
    const char* const whenSite = "AEBuilder/Value/AEWhenClauseListBuilder";
    // The first three fail on the WHEN list: it is empty, holds a clause of the searched kind, or
    // holds a clause without a result. The next two have a good list and fail on an ELSE with two
    // children or none. AND reaches the CASE builder but is no CASE form, while a bare literal is
    // already refused by the visitor.
    const MalformedRow rows[] = {
        { made.Node(PS_NT_SIMPLE_CASE, { one(), made.Node(PS_NT_SIMPLE_WHEN_CLAUSE_LIST), made.Null() }), whenSite },
        { made.Node(PS_NT_SIMPLE_CASE,
                    { one(), made.Node(PS_NT_SIMPLE_WHEN_CLAUSE_LIST, { made.Node(PS_NT_SEARCHED_WHEN_CLAUSE, { one(), one() }) }),
                      made.Null() }),
          whenSite },
        { made.Node(PS_NT_SIMPLE_CASE,
                    { one(), made.Node(PS_NT_SIMPLE_WHEN_CLAUSE_LIST, { made.Node(PS_NT_SIMPLE_WHEN_CLAUSE, { one() }) }),
                      made.Null() }),
          whenSite },
        { made.Node(PS_NT_SIMPLE_CASE, { one(), made.Node(PS_NT_SIMPLE_WHEN_CLAUSE_LIST, { simpleClause() }),
                                         made.Node(PS_NT_ELSE_CLAUSE, { one(), one() }) }),
          caseSite },
        { made.Node(PS_NT_SIMPLE_CASE, { one(), made.Node(PS_NT_SIMPLE_WHEN_CLAUSE_LIST, { simpleClause() }),
                                         made.Node(PS_NT_ELSE_CLAUSE) }),
          caseSite },
        { made.Node(PS_NT_AND, { one(), one() }), caseSite },
        { one(), "AEBuilder/AEParseTreeVisitor" },
    };
    for (const MalformedRow& malformed : rows)
    {
        // One builder serves all the rows, so a refused tree must not keep it from judging the
        // next one.
        ExpectValueBuilderInvalidTree([&]() { builder.Build(malformed.m_node); }, malformed.m_site);
    }
}

TEST_F(AEValueBuildersTest, AggregatePlacement)
{
    MakeScope();
    // The outer clause applies to the scope with T and U. An inner clause puts the expression into
    // a sub-query of that scope instead.
    struct PlacementRow
    {
        const char* m_expression;
        AEQSClauseType m_outerClause;
        AEQSClauseType m_innerClause;  // AE_QS_NO_CLAUSE: built in the outer scope
        const char* m_key;             // null: built
    };
    // SUM(T.b) in a sub-query's select list is still refused when the outer query is in its WHERE,
    // since the aggregate belongs to the outer query; with both in their select lists it is built.
    // SUM(T.b + x.e) mixes columns of two query levels in one aggregate and fails even there.
    const PlacementRow rows[] = {
        { "SUM(b)", AE_QS_WHERE, AE_QS_NO_CLAUSE, "AggrFunctionInWhere" },
        { "SUM(b)", AE_QS_GROUP_BY, AE_QS_NO_CLAUSE, "AggrFnAndSubQueryInGroupBy" },
        { "SUM(b)", AE_QS_HAVING, AE_QS_NO_CLAUSE, nullptr },
        { "SUM(MAX(b))", AE_QS_SELECT_LIST, AE_QS_NO_CLAUSE, "NestedAggrFunctionNotAllowed" },
        // An aggregate of the outer query's column, met in a sub-query: the
        // sub-query's own clause decides, then the outer one's.
        { "SUM(T.b)", AE_QS_WHERE, AE_QS_SELECT_LIST, "AggrFunctionNotInSelListOrHaving" },
        { "SUM(T.b)", AE_QS_WHERE, AE_QS_WHERE, "AggrFunctionInWhere" },
        { "SUM(T.b)", AE_QS_SELECT_LIST, AE_QS_SELECT_LIST, nullptr },
        { "SUM(T.b + x.e)", AE_QS_SELECT_LIST, AE_QS_SELECT_LIST, "MultiColumnsInAggrFn" },
    };
    for (const PlacementRow& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_expression) + " " + std::to_string(row.m_innerClause));
        // The same outer scope serves all the rows, so its clause is set again for each one before
        // anything is built.
        m_builderScope->SetCurrentClause(row.m_outerClause);
        ScopePtr scope = m_builderScope;
        AutoPtr<AETable> inner(Table(Source("X", { "e" }), "x"));
        // For a row without an inner clause, table X stays out of all scopes and the expression is
        // built in the outer scope directly.
        if (AE_QS_NO_CLAUSE != row.m_innerClause)
        {
            // The new scope has m_builderScope as its parent, so T.b is found one level up while
            // x.e is found in the sub-query itself.
            scope = AEQueryScope::CreateQueryScope(m_builderScope);
            scope->AddTableSymbol(inner.Get());
            scope->SetCurrentClause(row.m_innerClause);
        }
        PSParseNode* node = ExpressionNode(row.m_expression);
        AEValueExprBuilder builder(scope);
        if (nullptr == row.m_key)
        {
            EXPECT_EQ(AE_NT_VX_AGGR_FN, builder.Build(node)->GetNodeType());
        }
        else
        {
            ExpectEngineSqlError([&]() { builder.Build(node); }, "42000", row.m_key, {});
        }
    }
}

TEST_F(AEValueBuildersTest, UserIsTheScalarFunctionWithoutArguments)
{
    // The parser turns the bare word USER into a function call. HandMadeValueNodes shows the
    // counterpart, where a node merely flagged as USER is refused.
    AutoPtr<AEValueList> list = SelectList("SELECT USER FROM T");
    ASSERT_EQ(1u, list->GetChildCount());
    AEValueExpr* user = list->GetValueExpr(0);
    EXPECT_EQ(AE_NT_VX_SCALAR_FN, user->GetNodeType());
    EXPECT_EQ(0u, user->GetChildCount());
    // With no argument to take a type from, the function brings its own: a wide string with a
    // column size of 128.
    EXPECT_EQ(SQL_WVARCHAR, user->GetMetadata()->GetSqlType());
    EXPECT_EQ(128u, user->GetMetadata()->GetColumnSize());
    // The dump is a single line, as there are no arguments to print beneath the function.
    EXPECT_EQ("AEScalarFn: USER", AETreeLog::DumpToString(user).GetAsUTF8());
}
