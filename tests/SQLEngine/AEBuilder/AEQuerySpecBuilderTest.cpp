#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RUR/IColumn.h"
#include "SQLEngine/AEBuilder/Relational/AEQuerySpecBuilder.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "Support/SQLState.h"
#include "Support/SqlTypeMetadata.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::AEQueryBuildFixture;

namespace
{
    class AEQuerySpecBuilderTest : public AEQueryBuildFixture
    {
    protected:
        // The projection of the stack, hidden ORDER BY keys included.
        static AERelationalExpr* Projection(AENode* in_node)
        {
            while (AE_NT_RX_PROJECT != in_node->GetNodeType())
            {
                in_node = in_node->GetChild(0);
            }
            return in_node->GetAsRelationalExpr();
        }
    };

    struct QueryShapeRow
    {
        const char* m_sql;
        const char* m_stack;
        const char* m_names;
        vireo_uint16 m_selectItemCount;
    };

    struct QueryErrorRow
    {
        const char* m_sql;
        const char* m_error;
    };
}

TEST_F(AEQuerySpecBuilderTest, NodeStacksAndColumnNames)
{
    const QueryShapeRow rows[] = {
        { "SELECT 1, a, c + 1 AS d, c * c FROM T", "AEProject AETable", "EXPR_1 a d EXPR_2", 4 },
        { "SELECT 1", "AEProject AEDummyTable", "EXPR_1", 1 },
        { "SELECT a FROM T WHERE a = 1", "AEProject AESelect AETable", "a", 1 },
        { "SELECT a, COUNT(*) FROM T GROUP BY a HAVING COUNT(*) > 1", "AEProject AESelect AEAggregate AETable",
          "a EXPR_1", 2 },
        { "SELECT COUNT(*) FROM T HAVING COUNT(*) > 1", "AEProject AESelect AEAggregate AETable", "EXPR_1", 1 },
        { "SELECT MAX(b) FROM T WHERE a > 0", "AEProject AEAggregate AESelect AETable", "EXPR_1", 1 },
        { "SELECT DISTINCT a FROM T", "AEDistinct AEProject AETable", "a", 1 },
        { "SELECT TOP 2 a FROM T", "AETop AEProject AETable", "a", 1 },
        { "SELECT DISTINCT TOP 2 a FROM T", "AETop AEDistinct AEProject AETable", "a", 1 },
        { "SELECT a FROM T ORDER BY c + 1", "AESort AEProject AETable", "a EXPR_1", 1 },
        { "SELECT a, 2 FROM T ORDER BY c + 1", "AESort AEProject AETable", "a EXPR_1 EXPR_2", 2 },
        { "SELECT a + 1 AS x FROM T ORDER BY a + 1", "AESort AEProject AETable", "x", 1 },
        { "SELECT a FROM T ORDER BY a", "AESort AEProject AETable", "a", 1 },
        { "SELECT TOP 2 a FROM T ORDER BY a", "AETopNSort AEProject AETable", "a", 1 },
        // Keys are bound before the list is composed onto the grouping.
        { "SELECT a, SUM(c) FROM T GROUP BY a ORDER BY SUM(c)", "AESort AEProject AEAggregate AETable", "a EXPR_1", 2 },
        { "SELECT a FROM T GROUP BY a ORDER BY a + 1", "AESort AEProject AEAggregate AETable", "a EXPR_1", 1 },
        { "SELECT a FROM T LIMIT 5, 10", "AETop AEProject AETable", "a", 1 },
        // A sorted sub-query leaves its TOP to the top-N sort.
        { "SELECT * FROM (SELECT TOP 2 a FROM T ORDER BY a) s", "AEProject AESubQuery AETopNSort AEProject AETable", "a",
          1 },
        // Grouping implied by a HAVING without aggregates.
        { "SELECT 1 FROM T HAVING 1 = 1", "AEProject AESelect AEAggregate AETable", "EXPR_1", 1 },
    };
    for (const QueryShapeRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        AutoPtr<AERelationalExpr> query = BuildQuery(row.m_sql);
        EXPECT_EQ(row.m_stack, Stack(query.Get()));
        EXPECT_EQ(row.m_names, Names(*Projection(query.Get())));
        // Only a sorted query shares the statement scope.
        if (0 == std::string(row.m_stack).find("AESort") || 0 == std::string(row.m_stack).find("AETopNSort"))
        {
            EXPECT_EQ(row.m_selectItemCount, m_scope->GetSelectItemCount());
        }
    }
}

TEST_F(AEQuerySpecBuilderTest, ResultDescriptionOfExpressions)
{
    struct TypeRow
    {
        vireo_int16 m_type;
        bool m_unsigned;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
    };
    const TypeRow expected[] = { { 5, true, -1, -1 }, { 4, false, -1, -1 }, { 3, false, 41, 2 }, { 3, false, 21, 4 },
                                 { 12, false, -1, -1 } };
    // The same items over rows and over groups; MAX(b) alone as well.
    const struct
    {
        const char* m_sql;
        vireo_uint16 m_first;  // where its columns start in expected
        vireo_uint16 m_count;
    } queries[] = {
        { "SELECT 1, a, c + 1 AS d, c * c FROM T", 0, 4 },
        { "SELECT 1, a, c + 1 AS d, c * c, MAX(b) FROM T GROUP BY a, c", 0, 5 },
        { "SELECT MAX(b) FROM T", 4, 1 },
    };
    for (const auto& query : queries)
    {
        SCOPED_TRACE(query.m_sql);
        AutoPtr<AERelationalExpr> built = BuildQuery(query.m_sql);
        ASSERT_EQ(query.m_count, built->GetColumnCount());
        for (vireo_uint16 i = 0; i < query.m_count; ++i)
        {
            const TypeRow& row = expected[query.m_first + i];
            SCOPED_TRACE(i);
            const SqlTypeMetadata* type = built->GetColumn(i)->GetMetadata();
            EXPECT_EQ(row.m_type, type->GetSqlType());
            if (12 == row.m_type)
            {
                EXPECT_EQ(10u, type->GetColumnSize());
                continue;
            }
            EXPECT_EQ(row.m_unsigned, type->IsUnsigned());
            if (3 == row.m_type)
            {
                EXPECT_EQ(row.m_precision, type->GetPrecision());
                EXPECT_EQ(row.m_scale, type->GetScale());
            }
        }
        if (0 == query.m_first)
        {
            EXPECT_EQ(Vireo::RUR::RUR_NO_NULLS, built->GetColumn(1)->IsNullable());
        }
    }
}

TEST_F(AEQuerySpecBuilderTest, AggregateKeepsItsGroupingAndCountsAsBigint)
{
    AutoPtr<AERelationalExpr> grouped = BuildQuery("SELECT a, COUNT(*) FROM T GROUP BY a HAVING COUNT(*) > 1");
    const SqlTypeMetadata* count = grouped->GetColumn(1)->GetMetadata();
    EXPECT_EQ(-5, count->GetSqlType());
    EXPECT_FALSE(count->IsUnsigned());
    AutoPtr<AERelationalExpr> implied = BuildQuery("SELECT COUNT(*) FROM T HAVING COUNT(*) > 1");
    const AEAggregate* aggregate = implied->GetChild(0)->GetChild(0)->GetAsRelationalExpr()->GetAsAggregate();
    ASSERT_NE(nullptr, aggregate);
    EXPECT_EQ(nullptr, aggregate->GetGroupingList());
}

TEST_F(AEQuerySpecBuilderTest, RefusedQuerySpecifications)
{
    const QueryErrorRow rows[] = {
        { "SELECT a, COUNT(*) FROM T", "NonGroupingColInSelList(T.a)" },
        { "SELECT COUNT(*), a FROM T", "NonGroupingColInSelList(T.a)" },
        // A marker in the list is refused as a marker, not as a constant.
        { "SELECT a FROM T GROUP BY ?", "DynParamNotAllowed(GROUP BY)" },
        { "SELECT a FROM T GROUP BY a + ?", "DynParamNotAllowed(GROUP BY)" },
        { "SELECT b FROM T GROUP BY a", "NonGroupingColInSelList(T.b)" },
        { "SELECT DISTINCT a FROM T ORDER BY c", "OrderByExprNotInSelectDistinct()" },
        { "SELECT a FROM T WHERE SUM(a) > 1", "AggrFunctionInWhere()" },
        { "SELECT a FROM T GROUP BY a HAVING b > 1", "NonGroupingColInSelList(T.b)" },
        // WHERE, GROUP BY and HAVING are built before the select list.
        { "SELECT p FROM T WHERE q = 1", "ColumnNotFound(q)" },
        { "SELECT p FROM T GROUP BY q", "ColumnNotFound(q)" },
        { "SELECT p FROM T HAVING q = 1", "ColumnNotFound(q)" },
    };
    for (const QueryErrorRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        EXPECT_EQ(row.m_error, ErrorOf(row.m_sql));
    }
}

// Select-list columns are numbered in 16 bits: 65,534 items are the most a
// list may have, and one hidden ORDER BY key may follow them; anything more
// is an SQL error with the column count and the limit.
TEST_F(AEQuerySpecBuilderTest, SelectListsUpToTheLargestColumnNumberBuild)
{
    auto selecting = [](vireo_uint32 in_items, const char* in_item) {
        std::string sql = "SELECT c";
        for (vireo_uint32 i = 1; i < in_items; ++i)
        {
            sql += std::string(", ") + in_item;
        }
        return sql + " FROM T";
    };
    {
        AutoPtr<AERelationalExpr> largest = BuildQuery(selecting(SE_MAX_COLUMN_NUMBER, "1"));
        ASSERT_EQ(SE_MAX_COLUMN_NUMBER, largest->GetColumnCount());
        vireo_wstring name;
        largest->GetColumn(SE_MAX_COLUMN_NUMBER - 1)->GetName(name);
        EXPECT_EQ("EXPR_65533", U8(name));
    }
    {
        AutoPtr<AERelationalExpr> sorted = BuildQuery(selecting(SE_MAX_COLUMN_NUMBER, "a") + " ORDER BY b");
        EXPECT_EQ(SE_MAX_COLUMN_NUMBER + 1, Projection(sorted.Get())->GetColumnCount());
    }
    const struct
    {
        std::string m_sql;
        std::vector<std::string> m_params;
    } refused[] = {
        { selecting(SE_MAX_COLUMN_NUMBER + 1, "a"), { "65535", "65534" } },
        { selecting(SE_MAX_COLUMN_NUMBER, "a") + " ORDER BY b, a + 1", { "65536", "65535" } },
    };
    for (const auto& row : refused)
    {
        SCOPED_TRACE(row.m_sql.substr(row.m_sql.size() - 40));
        EngineTestHelpers::ExpectSqlError([&]() { BuildQuery(row.m_sql); }, "42000", "MaxColumnsInSelectExceeded",
                                          row.m_params);
    }
}

TEST_F(AEQuerySpecBuilderTest, UnnamedExpressionsRefusedWhereNamesAreRequired)
{
    const QueryErrorRow rows[] = {
        { "SELECT 1, a FROM T", "NoColumnNameSpecifiedRelationNameUnknown(1)" },
        { "SELECT a FROM T ORDER BY c + 1", "NoColumnNameSpecifiedRelationNameUnknown(2)" },
        { "SELECT a, c + 1 AS d FROM T", "built" },
    };
    for (const QueryErrorRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        PSParseNode* root = ParseStatement(row.m_sql);
        m_scope = TopScope();
        m_scope->SetUnnamedExprsAllowedInQuerySpec(false);
        std::string outcome = "built";
        try
        {
            if (PS_NT_TOP_LEVEL_SELECT_STATEMENT == root->GetNonTerminalType())
            {
                AEQueryBuilder::BuildTopLevelSelectStatement(*root->GetAsNonTerminalParseNode(), m_scope);
            }
            else
            {
                AERelationalExprBuilder(m_scope, true).Build(root);
            }
        }
        catch (const ErrorException& error)
        {
            outcome = error.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + "(" +
                      EngineTestHelpers::ParamsOf(error).at(0) + ")";
            EXPECT_STREQ("42000", SQLState(error.GetStateKey()).c_str());
        }
        EXPECT_EQ(row.m_error, outcome);
    }
}

TEST_F(AEQuerySpecBuilderTest, PercentAndSkipLimits)
{
    // The parser has no PERCENT: the option is put into the parsed limit.
    Vireo::TestSqlEngine::TestParseTreeBuilder made;
    PSParseNode* root = ParseStatement("SELECT TOP 10 a FROM T");
    Vireo::TestSqlEngine::TestParseTreeBuilder::FindFirst(root, PS_NT_SELECT_LIMIT)
        ->SetChild(1, made.Flag(PS_NT_TOP_PERCENT_OPT, static_cast<PSFlagValue>(20)));
    m_scope = TopScope();
    AutoPtr<AERelationalExpr> percent = AERelationalExprBuilder(m_scope, true).Build(root);
    ASSERT_NE(nullptr, percent->GetAsTop());
    EXPECT_TRUE(percent->GetAsTop()->IsPercent());
    AutoPtr<AERelationalExpr> skip = BuildQuery("SELECT a FROM T LIMIT 5, 10");
    ASSERT_NE(nullptr, skip->GetAsTop());
    EXPECT_EQ("5", Brief(skip->GetAsTop()->GetSkipValueExpr()));
    EXPECT_EQ("10", Brief(skip->GetAsTop()->GetTopValueExpr()));
}

TEST_F(AEQuerySpecBuilderTest, MalformedSpecificationsAreInvalidParseTrees)
{
    Vireo::TestSqlEngine::TestParseTreeBuilder made;
    PSParseNode* spec = ParseStatement("SELECT a FROM T WHERE a = 1 GROUP BY a HAVING a > 1");
    PSParseNode* selectList = Vireo::TestSqlEngine::TestParseTreeBuilder::FindFirst(spec, PS_NT_SELECT_LIST);
    PSParseNode* from = spec->GetChild(3);
    PSParseNode* where = spec->GetChild(4);
    PSParseNode* having = spec->GetChild(6);
    auto select = [&](PSParseNode* in_list, PSParseNode* in_where, PSParseNode* in_having) {
        return made.Node(PS_NT_SELECT_STATEMENT,
                         { made.Null(), made.Null(), in_list, from, in_where, made.Null(), in_having });
    };
    const struct
    {
        const char* m_name;
        PSParseNode* m_node;
    } rows[] = {
        { "six children", made.Node(PS_NT_SELECT_STATEMENT, { made.Null(), made.Null(), selectList, from, made.Null(),
                                                              made.Null() }) },
        { "no select list", select(made.Null(), made.Null(), made.Null()) },
        { "WHERE of another kind", select(selectList, having, made.Null()) },
        { "HAVING of another kind", select(selectList, made.Null(), where) },
        { "HAVING over a placeholder", select(selectList, made.Null(), made.Node(PS_NT_HAVING, { made.Null() })) },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        m_scope = TopScope();
        EXPECT_THROW(AERelationalExprBuilder(m_scope, true).Build(row.m_node), SEInvalidParseTreeException);
    }
    EngineTestHelpers::ExpectInvalidArgument([]() { AEQuerySpecBuilder(SharedPtr<AEQueryScope>()); });
}
