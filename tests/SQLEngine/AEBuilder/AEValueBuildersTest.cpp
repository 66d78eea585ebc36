#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AEBuilder/Value/AESelectListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/AEBuilder/AEBuilderFixture.h"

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
            MakeScope();
            AESelectListBuilder builder(m_builderScope);
            return builder.Build(ParseNode(in_sql, PS_NT_SELECT_LIST));
        }

        void MakeScope()
        {
            m_builderScope = TopScope();
            m_t = Table(Source("T", { "a", "b" }));
            m_u = Table(Source("U", { "a", "c" }), "v");
            m_builderScope->AddTableSymbol(m_t.Get());
            m_builderScope->AddTableSymbol(m_u.Get());
            m_builderScope->SetCurrentClause(AE_QS_SELECT_LIST);
        }

        void TearDown() override
        {
            m_builderScope = ScopePtr();
            m_t.Reset(nullptr);
            m_u.Reset(nullptr);
            AEBuilderFixture::TearDown();
        }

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

    void ExpectValueBuilderInvalidTree(const std::function<void()>& in_action, const char* in_site)
    {
        ExpectError<SEInvalidParseTreeException>(
            in_action, { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree", { in_site, "*" } });
    }
}

TEST_F(AEValueBuildersTest, TheConstructsOfTheValueBuilder)
{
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
    EXPECT_EQ(list->GetChild(9), m_engine.GetContext().GetNonDefaultParameters()[0]);
    // -1 is a sign over a literal, never a folded value.
    EXPECT_EQ(AE_NT_VX_LITERAL, list->GetChild(2)->GetChild(0)->GetNodeType());
}

TEST_F(AEValueBuildersTest, StarsAliasesAndQualifiedStars)
{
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
    EXPECT_EQ(m_builderScope.Get(), list->GetChild(0)->GetAsValueExpr()->GetAsColumn()->GetColumnInfo().GetQueryScopeResolved().Get());
    TearDown();
    ExpectEngineSqlError([&]() { SelectList("SELECT w.* FROM T"); }, "42000", "InvalidColumnPrefix", { "w" });
}

TEST_F(AEValueBuildersTest, RefusedConstructs)
{
    const char* const site = "AEBuilder/Value/AEValueExprBuilder";
    for (const char* sql : { "SELECT ABS(b) FROM T", "SELECT CASE WHEN b = 1 THEN 1 END FROM T",
                             "SELECT {d '2020-01-01'} FROM T" })
    {
        SCOPED_TRACE(sql);
        ExpectValueBuilderInvalidTree([&]() { SelectList(sql); }, site);
        TearDown();
    }
    // A scalar sub-query goes to the relational builder; one of two
    // columns is refused there.
    ExpectEngineSqlError([&]() { SelectList("SELECT (SELECT 1, 2) FROM T"); }, "42000", "MultiExprsInSubQuery", {});
    TearDown();
    ExpectEngineSqlError([&]() { SelectList("SELECT SUM(MAX(b)) FROM T"); }, "42000", "NestedAggrFunctionNotAllowed",
                         {});
    TearDown();
    ExpectEngineSqlError([&]() { SelectList("SELECT a FROM T, U v"); }, "42000", "NonUniqueColRef", { "a" });
    TearDown();
    ExpectEngineSqlError([&]() { SelectList("SELECT nope FROM T"); }, "42S22", "ColumnNotFound", { "nope" });
}

TEST_F(AEValueBuildersTest, QualifiedColumnNamesFollowCatalogSupport)
{
    struct NameRow
    {
        const char* m_catalogs;
        const char* m_schemaTerm;
        const char* m_column;
        const char* m_catalog;
        const char* m_schema;
        const char* m_key;
    };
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
            ExpectEngineSqlError(
                [&]() { AEColumnBuilder::GetQualifiedColumnName(&engine.GetContext(), reference, name); }, "HYC00",
                row.m_key, {});
        }
    }
}

TEST_F(AEValueBuildersTest, RelationalDispatchRefusals)
{
    MakeScope();
    EngineTestHelpers::ExpectInvalidArgument([]() { AERelationalExprBuilder builder(SharedPtr<AEQueryScope>(), true); });
    const char* const site = "AEBuilder/Relational/AERelationalExprBuilder";
    struct DispatchRow
    {
        const char* m_sql;
        PSNonTerminalType m_kind;
        const char* m_key;  // null: the invalid parse tree
    };
    const DispatchRow rows[] = {
        { "SELECT * FROM T", PS_NT_TABLE_NAME, nullptr },
        { "SELECT * FROM (SELECT a FROM T ORDER BY a) x", PS_NT_SORTED_SELECT_STATEMENT, "OrderByInSubQueryWithoutTop" },
        { "WITH RECURSIVE r (n) AS (SELECT 1) SELECT n FROM r", PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE,
          "RecursiveWithClauseNotSupported" },
        { "WITH r AS (SELECT 1) SEARCH DEPTH FIRST BY a SET o CYCLE a SET m TO 1 DEFAULT 0 USING p SELECT 1",
          PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE, "SearchOrCycleClauseWithoutRecursive" },
    };
    for (bool ownScope : { true, false })
    {
        for (const DispatchRow& row : rows)
        {
            SCOPED_TRACE(row.m_sql);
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
            EXPECT_FALSE(builder.IsQueryCorrelated());
        }
    }
    EXPECT_EQ(nullptr, m_builderScope->GetWithClause());
}

TEST_F(AEValueBuildersTest, MalformedTopLevelSelects)
{
    MakeScope();
    TestParseTreeBuilder made;
    const char* const site = "AEBuilder/Statement/AEQueryBuilder";
    PSParseNode* oneChild = made.Node(PS_NT_TOP_LEVEL_SELECT_STATEMENT, { made.Null() });
    PSParseNode* twoKeys = made.Node(PS_NT_TOP_LEVEL_SELECT_STATEMENT,
                                     { made.Null(), made.Node(PS_NT_ORDER_BY, { made.Null(), made.Null() }) });
    PSParseNode* noOrderBy = made.Node(PS_NT_TOP_LEVEL_SELECT_STATEMENT, { made.Null(), made.Null() });
    for (PSParseNode* node : { oneChild, twoKeys, noOrderBy })
    {
        AERelationalExprBuilder builder(m_builderScope, false);
        ExpectValueBuilderInvalidTree([&]() { builder.Build(node); }, site);
    }
    EXPECT_FALSE(m_builderScope->HasOrderBy());
    EXPECT_EQ(nullptr, m_builderScope->GetPtSortSpecList());
}
