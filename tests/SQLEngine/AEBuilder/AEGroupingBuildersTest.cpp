#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEGroupListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AESelectListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprComposer.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprOuterRefProcessor.h"
#include "SQLEngine/AETree/Value/AEBooleanValueExpr.h"
#include "SQLEngine/AETree/Value/AECastFn.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECustomScalarFn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestScalarFunction.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/AEBuilder/AEBuilderFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEBuilderFixture;
using EngineTestHelpers::ExpectEngineSqlError;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectLogicErrorAt;

namespace
{
    // A block over T(a, b) and, for sub-queries, a child block over U(c).
    class AEGroupingBuildersTest : public AEBuilderFixture
    {
    protected:
        void MakeBlocks()
        {
            m_outer = TopScope();
            m_inner = AEQueryScope::CreateQueryScope(m_outer);
            m_t = Table(Source("T", { "a", "b" }));
            m_u = Table(Source("U", { "c" }));
            m_outer->AddTableSymbol(m_t.Get());
            m_inner->AddTableSymbol(m_u.Get());
            m_outer->SetCurrentClause(AE_QS_GROUP_BY);
            m_inner->SetCurrentClause(AE_QS_SELECT_LIST);
        }

        // The GROUP BY list of the statement, built as the query
        // specification builds it.
        AutoPtr<AEValueList> GroupBy(const std::string& in_sql, std::map<unsigned, unsigned>* out_map = nullptr)
        {
            MakeBlocks();
            PSParseNode* root = ParseStatement(in_sql);
            PSParseNode* selectList = TestParseTreeBuilder::FindFirst(root, PS_NT_SELECT_LIST);
            AEGroupListBuilder builder(m_outer, selectList->GetAsNonTerminalParseNode());
            AutoPtr<AEValueList> list = builder.Build(TestParseTreeBuilder::FindFirst(root, PS_NT_GROUPBY_EXPRESSION_LIST));
            if (nullptr != out_map)
            {
                *out_map = builder.GetGroupingListOrdinalReferenceMap();
            }
            return list;
        }

        SharedPtr<AEValueExpr> Value(const ScopePtr& in_scope, const std::string& in_expression)
        {
            AEValueExprBuilder builder(in_scope);
            return builder.Build(ExpressionNode(in_expression));
        }

        // A VARCHAR call of a built-in function (a CAST for SE_FN_CAST) over
        // one argument built in the scope.
        SharedPtr<AEValueExpr> GroupingCall(const char* in_name, SEScalarFnID in_id, const ScopePtr& in_scope,
                                            const std::string& in_argument)
        {
            AutoPtr<AEValueList> arguments(new AEValueList());
            arguments->AddNode(Value(in_scope, in_argument));
            std::vector<SqlTypeMetadata*> expected(1, GroupingCallType().Relinquish());
            if (SE_FN_CAST == in_id)
            {
                return SharedPtr<AEValueExpr>(new AECastFn(W(in_name), in_id, GroupingCallType(),
                                                           AutoPtr<Vireo::RUR::RURColumnMetadata>(),
                                                           std::move(arguments), expected, vireo_wstring()));
            }
            return SharedPtr<AEValueExpr>(new AEScalarFn(W(in_name), in_id, GroupingCallType(),
                                                         AutoPtr<Vireo::RUR::RURColumnMetadata>(), std::move(arguments),
                                                         expected));
        }

        static AutoPtr<SqlTypeMetadata> GroupingCallType()
        {
            return AutoPtr<SqlTypeMetadata>(
                SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(SQL_VARCHAR, false,
                                                                                                  ZUZ_BUFFER_OWNED));
        }

        // The condition of "SELECT a FROM T WHERE <in_condition>" as a
        // boolean value built in the scope.
        SharedPtr<AEValueExpr> BooleanValue(const ScopePtr& in_scope, const std::string& in_condition)
        {
            AEBooleanExprBuilder builder(in_scope);
            PSParseNode* where = ParseNode("SELECT a FROM T WHERE " + in_condition, PS_NT_WHERE_CLAUSE);
            return SharedPtr<AEValueExpr>(new AEBooleanValueExpr(builder.Build(where->GetChild(0))));
        }

        void TearDown() override
        {
            // The query specification takes the aggregation list into its
            // aggregate node; the columns in it hold their resolving scope.
            if (!m_outer.IsNull() && (nullptr != m_outer->GetAggrList()))
            {
                m_outer->TakeAggrList();
            }
            m_outer = ScopePtr();
            m_inner = ScopePtr();
            m_t.Reset(nullptr);
            m_u.Reset(nullptr);
            AEBuilderFixture::TearDown();
        }

        ScopePtr m_outer;
        ScopePtr m_inner;
        AutoPtr<AETable> m_t;
        AutoPtr<AETable> m_u;
    };

    struct GroupErrorRow
    {
        const char* m_sql;
        const char* m_key;
        std::vector<std::string> m_params;
    };
}

TEST_F(AEGroupingBuildersTest, GroupingListAndOrdinalMap)
{
    std::map<unsigned, unsigned> ordinals;
    AutoPtr<AEValueList> list = GroupBy("SELECT a, b + 1 FROM T GROUP BY 2, a", &ordinals);
    ASSERT_EQ(2u, list->GetChildCount());
    EXPECT_EQ(AE_NT_VX_PROXYCOLUMN, list->GetChild(0)->GetNodeType());
    EXPECT_EQ((std::map<unsigned, unsigned>{ { 0u, 1u } }), ordinals);
    ASSERT_EQ(2u, m_outer->GetAggrList()->GetChildCount());
    EXPECT_EQ(AE_NT_VX_ADD, m_outer->GetAggrList()->GetChild(0)->GetNodeType());
    TearDown();

    // Repeats, by name or by position, are registered once.
    for (const char* sql : { "SELECT a FROM T GROUP BY a, a", "SELECT a FROM T GROUP BY a, 1" })
    {
        SCOPED_TRACE(sql);
        list = GroupBy(sql, &ordinals);
        EXPECT_EQ(1u, list->GetChildCount());
        EXPECT_TRUE(ordinals.empty());
        list.Reset(nullptr);
        TearDown();
    }
}

TEST_F(AEGroupingBuildersTest, RepeatsKeptWhenNotCoalescing)
{
    m_engine.SetDataEngineProperty(5, "N");
    AutoPtr<AEValueList> list = GroupBy("SELECT a FROM T GROUP BY a, a");
    EXPECT_EQ(2u, list->GetChildCount());
    EXPECT_EQ(2u, m_outer->GetAggrList()->GetChildCount());
}

TEST_F(AEGroupingBuildersTest, RefusedGroupingItems)
{
    const GroupErrorRow rows[] = {
        { "SELECT a, b FROM T GROUP BY 0", "GroupByPositionNumberOutOfRange", {} },
        { "SELECT a, b FROM T GROUP BY 3", "GroupByPositionNumberOutOfRange", {} },
        { "SELECT a, b FROM T GROUP BY 70000", "GroupByPositionNumberOutOfRange", {} },
        { "SELECT a, * FROM T GROUP BY 1", "GroupByPositionNumberWithStar", {} },
        { "SELECT a FROM T GROUP BY 'x'", "ExprInGroupByNotRowBased", {} },
        { "SELECT ? + a FROM T GROUP BY 1", "DynParamNotAllowed", { "GROUP BY" } },
        { "SELECT COUNT(*) FROM T GROUP BY 1", "AggrFnAndSubQueryInGroupBy", {} },
    };
    for (const GroupErrorRow& row : rows)
    {
        SCOPED_TRACE(row.m_sql);
        ExpectEngineSqlError([&]() { GroupBy(row.m_sql); }, "42000", row.m_key, row.m_params);
        TearDown();
    }
}

TEST_F(AEGroupingBuildersTest, MalformedSelectAndGroupingLists)
{
    MakeBlocks();
    TestParseTreeBuilder made;
    auto column = [&](const char* in_name) {
        return made.Node(PS_NT_COLUMN_REFERENCE, { made.Null(), made.Null(), made.Null(), made.Identifier(in_name) });
    };
    auto item = [&](const char* in_name) { return made.Node(PS_NT_DERIVED_COLUMN, { column(in_name), made.Null() }); };
    PSParseNode* star = made.Node(PS_NT_COLUMN_REFERENCE, { made.Null(), made.Null(), made.Null(),
                                                            made.Flag(PS_NT_COLUMN_REFERENCE, PS_FLAG_STAR) });
    auto expectInvalidTree = [](const std::function<void()>& in_action) {
        EngineTestHelpers::ExpectError<SEInvalidParseTreeException>(
            in_action,
            { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree", { "AEBuilder/Value/AEGroupListBuilder", "*" } });
    };

    // The select list is read when the builder is made, up to its first
    // star.
    for (PSParseNode* selectList :
         { made.Node(PS_NT_SELECT_LIST, { item("a"), made.Identifier("b") }),
           made.Node(PS_NT_SELECT_LIST, { made.Node(PS_NT_DERIVED_COLUMN, { column("a") }) }) })
    {
        expectInvalidTree([&]() { AEGroupListBuilder builder(m_outer, selectList->GetAsNonTerminalParseNode()); });
    }
    PSParseNode* afterStar = made.Node(PS_NT_SELECT_LIST, { item("a"), star, made.Identifier("b") });
    AEGroupListBuilder starBuilder(m_outer, afterStar->GetAsNonTerminalParseNode());
    AutoPtr<AEValueList> list = starBuilder.Build(made.Node(PS_NT_GROUPBY_EXPRESSION_LIST, { column("a") }));
    EXPECT_EQ(1u, list->GetChildCount());

    // An empty GROUP BY list.
    AEGroupListBuilder emptyBuilder(m_outer, made.Node(PS_NT_SELECT_LIST, { item("a") })->GetAsNonTerminalParseNode());
    expectInvalidTree([&]() { emptyBuilder.Build(made.Node(PS_NT_GROUPBY_EXPRESSION_LIST)); });
}

TEST_F(AEGroupingBuildersTest, ComposedSelectList)
{
    MakeBlocks();
    ASSERT_FALSE(m_outer->AddGroupingExpr(Value(m_outer, "a")).IsNull());
    m_outer->SetCurrentClause(AE_QS_SELECT_LIST);
    AESelectListBuilder selectBuilder(m_outer);
    AutoPtr<AEValueList> list = selectBuilder.Build(
        ParseNode("SELECT a + 1, SUM(b), SUM(b), COUNT(*), a AS x, 2 FROM T", PS_NT_SELECT_LIST));
    AEValueExprComposer::Compose(*list, m_outer);
    EXPECT_EQ(AE_NT_VX_PROXYCOLUMN, list->GetChild(0)->GetChild(0)->GetNodeType());
    ASSERT_EQ(AE_NT_VX_PROXYCOLUMN, list->GetChild(1)->GetNodeType());
    ASSERT_EQ(AE_NT_VX_PROXYCOLUMN, list->GetChild(2)->GetNodeType());
    // Grouping expression first, then one entry per distinct aggregate.
    EXPECT_EQ(1, static_cast<AEProxyColumn*>(list->GetChild(1))->GetColumnNum());
    EXPECT_EQ(1, static_cast<AEProxyColumn*>(list->GetChild(2))->GetColumnNum());
    EXPECT_EQ(2, static_cast<AEProxyColumn*>(list->GetChild(3))->GetColumnNum());
    EXPECT_EQ(AE_NT_VX_RENAME, list->GetChild(4)->GetNodeType());
    EXPECT_EQ(AE_NT_VX_PROXYCOLUMN, list->GetChild(4)->GetChild(0)->GetNodeType());
    EXPECT_EQ(AE_NT_VX_LITERAL, list->GetChild(5)->GetNodeType());
    EXPECT_EQ(3u, m_outer->GetAggrList()->GetChildCount());

    SharedPtr<AEValueExpr> mixed = Value(m_outer, "a + b");
    ExpectEngineSqlError([&]() { AEValueExprComposer::Compose(*mixed, m_outer); }, "42000",
                         "NonGroupingColInSelList", { "T.b" });
    AEValueList empty;
    ExpectInvalidArgumentAt([&]() { AEValueExprComposer::Compose(empty, m_outer); },
                            "AEBuilder/Value/AEValueExprComposer");
}

TEST_F(AEGroupingBuildersTest, OuterReferencesFollowTheEnclosingClause)
{
    MakeBlocks();
    ASSERT_FALSE(m_outer->AddGroupingExpr(Value(m_outer, "a")).IsNull());

    // An aggregated select list: outer columns through its grouping.
    m_outer->SetCurrentClause(AE_QS_SELECT_LIST);
    SharedPtr<AEValueExpr> sum = Value(m_inner, "T.a + c");
    EXPECT_TRUE(m_inner->IsQueryCorrelated());
    SharedPtr<AEValueExpr> processed = AEValueExprOuterRefProcessor::Process(*sum, m_inner);
    EXPECT_EQ(sum.Get(), processed.Get());
    EXPECT_EQ(AE_NT_VX_PROXYCOLUMN, processed->GetChild(0)->GetNodeType());
    EXPECT_EQ(AE_NT_VX_COLUMN, processed->GetChild(1)->GetNodeType());
    SharedPtr<AEValueExpr> other = Value(m_inner, "T.b");
    ExpectEngineSqlError([&]() { AEValueExprOuterRefProcessor::Process(*other, m_inner); }, "42000",
                         "NonGroupingColInSelList", { "T.b" });

    // In HAVING an aggregate of the outer block is registered there.
    m_outer->SetCurrentClause(AE_QS_HAVING);
    SharedPtr<AEValueExpr> outerSum = Value(m_inner, "SUM(T.b)");
    SharedPtr<AEValueExpr> routed = AEValueExprOuterRefProcessor::Process(*outerSum, m_inner);
    EXPECT_EQ(AE_NT_VX_PROXYCOLUMN, routed->GetNodeType());
    EXPECT_EQ(2u, m_outer->GetAggrList()->GetChildCount());

    // In WHERE outer columns stay; the block's own aggregate stays for its
    // composer.
    m_outer->SetCurrentClause(AE_QS_WHERE);
    SharedPtr<AEValueExpr> plain = Value(m_inner, "T.b");
    EXPECT_EQ(plain.Get(), AEValueExprOuterRefProcessor::Process(*plain, m_inner).Get());
    SharedPtr<AEValueExpr> own = Value(m_inner, "MAX(c)");
    EXPECT_EQ(own.Get(), AEValueExprOuterRefProcessor::Process(*own, m_inner).Get());
}

TEST_F(AEGroupingBuildersTest, SelectListReferencesOfAnUnaggregatedBlock)
{
    MakeBlocks();
    m_outer->SetCurrentClause(AE_QS_SELECT_LIST);
    SharedPtr<AEValueExpr> column = Value(m_inner, "T.b");
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(column);
    AEValueExprOuterRefProcessor::Process(*list, m_inner);
    EXPECT_EQ(column.Get(), list->GetChild(0));
    ASSERT_EQ(1u, m_outer->GetSelListSubQueryColRefs().size());
    EXPECT_EQ(column.Get(), m_outer->GetSelListSubQueryColRefs()[0]);
}

TEST_F(AEGroupingBuildersTest, RowValueList)
{
    MakeBlocks();
    m_outer->SetCurrentClause(AE_QS_WHERE);
    PSParseNode* row = ParseNode("SELECT a FROM T WHERE (a, 1) = (b, 2)", PS_NT_ROW_VALUE_LIST);
    AERowValueListBuilder builder(m_outer);
    AutoPtr<AEValueList> values = builder.Build(row);
    ASSERT_EQ(2u, values->GetChildCount());
    EXPECT_EQ(AE_NT_VX_COLUMN, values->GetChild(0)->GetNodeType());
    EXPECT_EQ(AE_NT_VX_LITERAL, values->GetChild(1)->GetNodeType());
    EngineTestHelpers::ExpectAssertion([&]() { builder.Build(ParseNode("SELECT a FROM T", PS_NT_SELECT_LIST)); },
                                       "PS_NT_ROW_VALUE_LIST == in_node->GetNonTerminalType()");
}

TEST_F(AEGroupingBuildersTest, FunctionCallsAreTriedWholeBeforeTheirArguments)
{
    MakeBlocks();
    ASSERT_FALSE(m_outer->AddGroupingExpr(GroupingCall("UPPER", SE_FN_UCASE, m_outer, "b")).IsNull());
    ASSERT_FALSE(m_outer->AddGroupingExpr(GroupingCall("CAST", SE_FN_CAST, m_outer, "b")).IsNull());
    ASSERT_FALSE(m_outer->AddGroupingExpr(Value(m_outer, "a")).IsNull());
    m_outer->SetCurrentClause(AE_QS_SELECT_LIST);

    // Whole: the argument, no grouping expression itself, is not visited.
    for (SEScalarFnID id : { SE_FN_UCASE, SE_FN_CAST })
    {
        SharedPtr<AEValueExpr> call = GroupingCall((SE_FN_CAST == id) ? "CAST" : "UPPER", id, m_outer, "b");
        SharedPtr<AEValueExpr> composed = AEValueExprComposer::Compose(*call, m_outer);
        ASSERT_EQ(AE_NT_VX_PROXYCOLUMN, composed->GetNodeType());
        EXPECT_EQ((SE_FN_CAST == id) ? 1 : 0, static_cast<AEProxyColumn*>(composed.Get())->GetColumnNum());
        EXPECT_EQ(AE_NT_VX_COLUMN, call->GetChild(0)->GetChild(0)->GetNodeType());
    }

    // Otherwise the arguments are composed in place.
    SharedPtr<AEValueExpr> upperA = GroupingCall("UPPER", SE_FN_UCASE, m_outer, "a");
    EXPECT_EQ(upperA.Get(), AEValueExprComposer::Compose(*upperA, m_outer).Get());
    EXPECT_EQ(AE_NT_VX_PROXYCOLUMN, upperA->GetChild(0)->GetChild(0)->GetNodeType());
    SharedPtr<TestScalarFunction> function(new TestScalarFunction("myfn", { SQL_INTEGER }, SQL_BIGINT));
    AutoPtr<AEValueList> arguments(new AEValueList());
    arguments->AddNode(Value(m_outer, "a"));
    SharedPtr<AEValueExpr> custom(
        new AECustomScalarFn(SharedPtr<RURExtScalarFunction>(function.Get()), std::move(arguments)));
    EXPECT_EQ(custom.Get(), AEValueExprComposer::Compose(*custom, m_outer).Get());
    EXPECT_EQ(AE_NT_VX_PROXYCOLUMN, custom->GetChild(0)->GetChild(0)->GetNodeType());
    SharedPtr<AEValueExpr> lower = GroupingCall("LOWER", SE_FN_LCASE, m_outer, "b");
    ExpectEngineSqlError([&]() { AEValueExprComposer::Compose(*lower, m_outer); }, "42000",
                         "NonGroupingColInSelList", { "T.b" });
}

TEST_F(AEGroupingBuildersTest, CaseAndBooleanValuesAreComposedInPlace)
{
    MakeBlocks();
    ASSERT_FALSE(m_outer->AddGroupingExpr(Value(m_outer, "a")).IsNull());
    m_outer->SetCurrentClause(AE_QS_SELECT_LIST);

    SharedPtr<AEValueExpr> searched = Value(m_outer, "CASE WHEN a > 1 THEN SUM(b) ELSE a END");
    AENode* whenClause = searched->GetChild(0)->GetChild(0);
    EXPECT_EQ(searched.Get(), AEValueExprComposer::Compose(*searched, m_outer).Get());
    EXPECT_EQ(whenClause, searched->GetChild(0)->GetChild(0));
    EXPECT_EQ(AE_NT_VX_PROXYCOLUMN, whenClause->GetChild(1)->GetNodeType());
    EXPECT_EQ(AE_NT_VX_PROXYCOLUMN, searched->GetChild(1)->GetNodeType());

    SharedPtr<AEValueExpr> condition = BooleanValue(m_outer, "a > 1");
    EXPECT_EQ(condition.Get(), AEValueExprComposer::Compose(*condition, m_outer).Get());
    EXPECT_EQ(AE_NT_VX_PROXYCOLUMN, condition->GetChild(0)->GetChild(0)->GetChild(0)->GetNodeType());
    SharedPtr<AEValueExpr> ungrouped = BooleanValue(m_outer, "b > 1");
    ExpectEngineSqlError([&]() { AEValueExprComposer::Compose(*ungrouped, m_outer); }, "42000",
                         "NonGroupingColInSelList", { "T.b" });
}

TEST_F(AEGroupingBuildersTest, TheTwinsDifferOnOuterColumnsProxiesAndOuterAggregates)
{
    MakeBlocks();
    ASSERT_FALSE(m_outer->AddGroupingExpr(Value(m_outer, "a")).IsNull());
    m_outer->SetCurrentClause(AE_QS_HAVING);

    // The composer leaves an outer column alone and refuses an aggregate
    // that the outer-reference processor should have routed.
    SharedPtr<AEValueExpr> outerColumn = Value(m_inner, "T.b");
    EXPECT_EQ(outerColumn.Get(), AEValueExprComposer::Compose(*outerColumn, m_inner).Get());
    SharedPtr<AEValueExpr> outerSum = Value(m_inner, "SUM(T.b)");
    ExpectLogicErrorAt([&]() { AEValueExprComposer::Compose(*outerSum, m_inner); },
                       "AEBuilder/Value/AEValueExprComposer");
    EXPECT_EQ(AE_NT_VX_PROXYCOLUMN,
              AEValueExprOuterRefProcessor::Process(*outerSum, m_inner)->GetNodeType());

    // A boolean value's condition reaches the enclosing grouping.
    SharedPtr<AEValueExpr> condition = BooleanValue(m_inner, "T.a > c");
    EXPECT_EQ(condition.Get(), AEValueExprOuterRefProcessor::Process(*condition, m_inner).Get());
    EXPECT_EQ(AE_NT_VX_PROXYCOLUMN, condition->GetChild(0)->GetChild(0)->GetChild(0)->GetNodeType());

    // A proxy column has no rule in the processor.
    SharedPtr<AEValueExpr> proxy = AEValueExprComposer::Compose(*Value(m_outer, "a"), m_outer);
    ASSERT_EQ(AE_NT_VX_PROXYCOLUMN, proxy->GetNodeType());
    EXPECT_EQ(proxy.Get(), AEValueExprComposer::Compose(*proxy, m_outer).Get());
    // Bound to a relation, as under an aggregation, so that it has a log
    // string to report.
    proxy->GetAsProxyColumn()->SetRelationalExpr(m_t.Get());
    ExpectEngineSqlError([&]() { AEValueExprOuterRefProcessor::Process(*proxy, m_inner); }, "42000",
                         "NonGroupingColInSelList", { proxy->GetLogString().GetAsUTF8() });

    AEValueList empty;
    ExpectInvalidArgumentAt([&]() { AEValueExprOuterRefProcessor::Process(empty, m_inner); },
                            "AEBuilder/Value/AEValueExprOuterRefProcessor");
}
