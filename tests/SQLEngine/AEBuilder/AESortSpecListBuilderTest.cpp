#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/AESortSpecListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AESelectListBuilder.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/AEBuilder/AEBuilderFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEBuilderFixture;
using EngineTestHelpers::ExpectEngineSqlError;

namespace
{
    class AESortSpecListBuilderTest : public AEBuilderFixture
    {
    protected:
        // The select list and ORDER BY of the statement over T(a, b, c) and
        // L(u), u not sortable, built as the query specification would.
        void BuildOrderBy(const std::string& in_sql)
        {
            m_scope = TopScope();
            TestColumnSpec unsortable = TypedColumn("u", 4);
            unsortable.m_sortable = false;
            m_t = Table(Source("T", { "a", "b", "c" }));
            m_l = Table(MakeDataSourceTable("L", { unsortable }));
            m_scope->AddTableSymbol(m_t.Get());
            m_scope->AddTableSymbol(m_l.Get());
            m_scope->SetCurrentClause(AE_QS_SELECT_LIST);
            AESelectListBuilder selectBuilder(m_scope);
            m_selectList = selectBuilder.Build(ParseNode(in_sql, PS_NT_SELECT_LIST));
            m_scope->SetCurrentClause(AE_QS_ORDER_BY);
            AESortSpecListBuilder builder(m_scope, *m_selectList);
            m_keys = builder.Build(FindFirstInLast(PS_NT_SORT_SPECIFICATION_LIST));
            m_specs = builder.TakeSortSpecs();
        }

        PSParseNode* FindFirstInLast(PSNonTerminalType in_kind)
        {
            return TestParseTreeBuilder::FindFirst(m_trees.back()->GetRootNode(), in_kind);
        }

        void TearDown() override
        {
            m_keys.Reset(nullptr);
            m_selectList.Reset(nullptr);
            m_scope = ScopePtr();
            m_t.Reset(nullptr);
            m_l.Reset(nullptr);
            AEBuilderFixture::TearDown();
        }

        AutoPtr<AETable> m_t;
        AutoPtr<AETable> m_l;
        AutoPtr<AEValueList> m_selectList;
        AutoPtr<AEValueList> m_keys;
        AutoPtr<std::vector<SESortSpec>> m_specs;
    };

    struct SortRow
    {
        const char* m_select;
        const char* m_orderBy;
        const char* m_keyLiteral;  // "" for a key that is no literal
        vireo_uint16 m_column;
        bool m_ascending;
    };

    struct SortErrorRow
    {
        const char* m_select;
        const char* m_orderBy;
        const char* m_key;
        std::vector<std::string> m_params;
    };
}

TEST_F(AESortSpecListBuilderTest, KeysAndSortSpecifications)
{
    const SortRow rows[] = {
        { "a, b, c", "2 DESC", "2", 1, false },
        { "a, b AS bb, c", "bb", "2", 1, true },
        { "a, b, c", "a ASC", "1", 0, true },
        { "a, b, c", "T.c DESC", "3", 2, false },
        // Equivalent items of one name: the first one wins.
        { "a AS x, a AS x, c", "x", "1", 0, true },
        { "a, b, c", "c + 1", "", SE_INVALID_COLUMN_NUMBER, true },
    };
    for (const SortRow& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_select) + " ORDER BY " + row.m_orderBy);
        BuildOrderBy(std::string("SELECT ") + row.m_select + " FROM T, L ORDER BY " + row.m_orderBy);
        ASSERT_EQ(1u, m_keys->GetChildCount());
        ASSERT_EQ(1u, m_specs->size());
        AEValueExpr* key = m_keys->GetValueExpr(0);
        if ('\0' != row.m_keyLiteral[0])
        {
            ASSERT_EQ(AE_NT_VX_LITERAL, key->GetNodeType());
            EXPECT_EQ(row.m_keyLiteral, U8(key->GetAsLiteral()->GetLiteralValue()));
            EXPECT_EQ(PS_LITERAL_USINT, key->GetAsLiteral()->GetLiteralType());
        }
        else
        {
            EXPECT_NE(AE_NT_VX_LITERAL, key->GetNodeType());
        }
        EXPECT_EQ(m_keys.Get(), key->GetParent());
        EXPECT_EQ(row.m_column, (*m_specs)[0].m_colNumber);
        EXPECT_EQ(row.m_ascending, (*m_specs)[0].m_isAscending);
        TearDown();
    }
}

TEST_F(AESortSpecListBuilderTest, RefusedKeys)
{
    const SortErrorRow rows[] = {
        { "a, b, c", "0", "OrderByPositionNumberOutOfRange", {} },
        { "a, b, c", "70000", "OrderByPositionNumberOutOfRange", {} },
        { "a, b, c", "4", "OrderByPositionNumberOutOfRange", {} },
        { "a, b, c", "'x'", "InvalidOrderByExpression", {} },
        { "a, b, c", "?", "DynParamNotAllowed", { "ORDER BY" } },
        { "a AS x, b AS x", "x", "NonUniqueColRef", { "x" } },
        { "a, u", "u", "InvalidOrderByColumn", { "L.u" } },
    };
    for (const SortErrorRow& row : rows)
    {
        SCOPED_TRACE(std::string(row.m_select) + " ORDER BY " + row.m_orderBy);
        ExpectEngineSqlError(
            [&]() { BuildOrderBy(std::string("SELECT ") + row.m_select + " FROM T, L ORDER BY " + row.m_orderBy); },
            "42000", row.m_key, row.m_params);
        EXPECT_TRUE(m_keys.IsNull());
        TearDown();
    }
}

TEST_F(AESortSpecListBuilderTest, TopAndLimitBecomeOneTopNSort)
{
    struct LimitRow
    {
        const char* m_sql;
        bool m_percent;
        const char* m_skip;
        const char* m_count;
    };
    TestParseTreeBuilder made;
    const LimitRow rows[] = {
        { "SELECT TOP 10 a FROM T ORDER BY a", false, "", "10" },
        { "SELECT a FROM T ORDER BY a LIMIT 2, 10", false, "2", "10" },
        { nullptr, true, "", "10" },
    };
    for (const LimitRow& row : rows)
    {
        SCOPED_TRACE(nullptr == row.m_sql ? "TOP 10 PERCENT" : row.m_sql);
        PSNonTerminalParseNode* limit = nullptr;
        if (nullptr == row.m_sql)
        {
            // The parser marks no PERCENT; the node is made by hand.
            limit = made.Node(PS_NT_SELECT_LIMIT, { made.Literal(PS_LITERAL_USINT, "10"),
                                                    made.Flag(PS_NT_TOP_PERCENT_OPT, static_cast<PSFlagValue>(20)) });
        }
        else
        {
            PSParseNode* root = ParseStatement(row.m_sql);
            PSParseNode* found = TestParseTreeBuilder::FindFirst(root, PS_NT_SELECT_LIMIT);
            if (nullptr == found)
            {
                found = TestParseTreeBuilder::FindFirst(root, PS_NT_SELECT_LIMIT_SKIP);
            }
            ASSERT_NE(nullptr, found);
            limit = found->GetAsNonTerminalParseNode();
        }
        ScopePtr scope = TopScope();
        scope->SetCurrentClause(AE_QS_ORDER_BY);
        scope->SetSelectItemCount(1);
        AutoPtr<std::vector<SESortSpec>> specs(new std::vector<SESortSpec>(1, SESortSpec{ 0, false }));
        scope->SetSortSpec(specs);
        AutoPtr<AETopNSort> top(BuildTopNSortNode(
            limit, AutoPtr<AERelationalExpr>(Table(Source("T", { "a" })).Relinquish()), scope));
        EXPECT_EQ(AE_QS_NONE, scope->GetCurrentClause());
        EXPECT_EQ(row.m_percent, top->IsPercent());
        EXPECT_EQ(row.m_count, U8(top->GetTopValueExpr()->GetAsLiteral()->GetLiteralValue()));
        if ('\0' == row.m_skip[0])
        {
            EXPECT_EQ(nullptr, top->GetSkipValueExpr());
        }
        else
        {
            ASSERT_NE(nullptr, top->GetSkipValueExpr());
            EXPECT_EQ(row.m_skip, U8(top->GetSkipValueExpr()->GetAsLiteral()->GetLiteralValue()));
        }
        EXPECT_EQ(nullptr, scope->GetSortSpec());
    }
}
