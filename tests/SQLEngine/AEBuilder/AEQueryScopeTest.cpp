/*
 * Checks how query scopes resolve names and keep the state of a query block. Column lookups start
 * in one scope and may move outwards through its parents, marking the scopes they cross; other
 * tests cover FROM symbols, column walks, generated names, sort specifications, grouping and
 * cloning. MakeScopes supplies a chain of three scopes, and tests that need other tables or a join
 * add scopes of their own. Tables are owned by the tests and reach the scopes as raw pointers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/AEColumnIterator.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Value/AEColumnInfo.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/AEBuilder/AEBuilderFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEBuilderFixture;
using EngineTestHelpers::ExpectEngineSqlError;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using EngineTestHelpers::ExpectLogicErrorAt;

namespace
{
    // The place an internal error must name when the scope itself raises it. Errors from walking
    // columns name the column iterator instead.
    const char* const SCOPE_TEST_SITE = "AEBuilder/AEQueryScope";

    // Three nested scopes: S0 (top) over T(a, b, c), S1 over U(a, d), S2
    // over V(b, e), each building its WHERE clause unless a row says
    // otherwise.
    class AEQueryScopeTest : public AEBuilderFixture
    {
    protected:
        // Scopes are appended without clearing the vector first. A second call without TearDown in
        // between would put the new scopes at 3 to 5, and the tests would go on using the old ones
        // at 0 to 2.
        void MakeScopes()
        {
            m_t = Table(Source("T", { "a", "b", "c" }));
            m_u = Table(Source("U", { "a", "d" }));
            m_v = Table(Source("V", { "b", "e" }));
            m_scopes.push_back(TopScope());
            // Each scope takes its parent at creation, so the chain has to be made from the
            // outermost scope inwards.
            m_scopes.push_back(AEQueryScope::CreateQueryScope(m_scopes[0]));
            m_scopes.push_back(AEQueryScope::CreateQueryScope(m_scopes[1]));
            m_scopes[0]->AddTableSymbol(m_t.Get());
            m_scopes[1]->AddTableSymbol(m_u.Get());
            m_scopes[2]->AddTableSymbol(m_v.Get());
            for (const ScopePtr& scope : m_scopes)
            {
                scope->SetCurrentClause(AE_QS_WHERE);
            }
        }

        // The scopes go first because they were given raw pointers to the tables.
        // ResolutionScenarios also calls this after each row, and the framework runs it once more
        // at the end, so it has to work on an already emptied fixture.
        void TearDown() override
        {
            m_scopes.clear();
            m_t.Reset(nullptr);
            m_u.Reset(nullptr);
            m_v.Reset(nullptr);
            AEBuilderFixture::TearDown();
        }

        Vireo::Support::AutoPtr<AETable> m_t;
        Vireo::Support::AutoPtr<AETable> m_u;
        Vireo::Support::AutoPtr<AETable> m_v;
        std::vector<ScopePtr> m_scopes;
    };

    // One lookup and its result. An empty m_sqlState means the lookup succeeds and the relation,
    // number and scope are compared; otherwise those three are ignored and the error fields apply.
    struct ResolutionRow
    {
        const char* m_column;      // as written in a select list
        int m_from;                // the scope resolution starts in
        AEQSClauseType m_clause1;  // S1's clause
        AEQSClauseType m_clause2;  // S2's clause
        const char* m_relation;    // expected relation ("" for an error)
        // Counted from zero within the relation, so c of T(a, b, c) is 2.
        vireo_uint16 m_number;
        // When this differs from m_from, the column must also be reported as an outer reference.
        int m_resolvedIn;
        const char* m_correlated;  // "012" marks of S0, S1, S2 as 0/1
        const char* m_sqlState;    // or the error
        const char* m_key;
        // Null stands for an error without parameters.
        const char* m_param;
    };
}

TEST_F(AEQueryScopeTest, ResolutionScenarios)
{
    const AEQSClauseType W = AE_QS_WHERE;
    // Take c looked up from S2: V and U lack it, and T has it as number 2 in S0. The scopes
    // crossed, S2 and S1, are marked and S0, where it was found, is not, which gives "011".
    // Columns a and b occur in two tables each, so their rows also show that the nearest scope
    // wins.
    const ResolutionRow rows[] = {
        // Local: nothing marked.
        { "e", 2, W, W, "V", 1, 2, "000", "", "", "" },
        { "b", 2, W, W, "V", 0, 2, "000", "", "", "" },
        // One and two scopes up: the scopes crossed are marked.
        { "d", 2, W, W, "U", 1, 1, "001", "", "", "" },
        { "c", 2, W, W, "T", 2, 0, "011", "", "", "" },
        { "T.c", 2, W, W, "T", 2, 0, "011", "", "", "" },
        // Not found anywhere.
        { "zz", 2, W, W, "", 0, 0, "000", "42S22", "ColumnNotFound", "zz" },
        { "W.a", 2, W, W, "", 0, 0, "000", "42S22", "MultiPartColNameNotBound", "W.a" },
        // The matched table lacks the column: no outward search.
        { "U.b", 2, W, W, "", 0, 0, "000", "42S22", "MultiPartColNameNotBound", "U.b" },
        // FROM without a current join: local relations are invisible.
        { "e", 2, W, AE_QS_FROM, "", 0, 0, "000", "42S22", "ColumnNotFound", "e" },
        { "d", 2, W, AE_QS_FROM, "U", 1, 1, "001", "", "", "" },
        // GROUP BY never searches outward; a sub-query of it may not.
        { "c", 1, AE_QS_GROUP_BY, W, "", 0, 0, "000", "42S22", "ColumnNotFound", "c" },
        { "a", 1, AE_QS_GROUP_BY, W, "U", 0, 1, "000", "", "", "" },
        { "c", 2, AE_QS_GROUP_BY, W, "", 0, 0, "000", "42000", "AggrFnAndSubQueryInGroupBy", nullptr },
        // Unquoted names ignore case under 4/3, quoted ones do not.
        { "E", 2, W, W, "V", 1, 2, "000", "", "", "" },
        { "\"E\"", 2, W, W, "", 0, 0, "000", "42S22", "ColumnNotFound", "E" },
        { "\"e\"", 2, W, W, "V", 1, 2, "000", "", "", "" },
    };
    for (const ResolutionRow& row : rows)
    {
        SCOPED_TRACE(row.m_column);
        // New scopes are needed for each row because a correlation mark, once set, cannot be taken
        // back.
        MakeScopes();
        // This has to follow MakeScopes, which puts all three scopes into WHERE.
        m_scopes[1]->SetCurrentClause(row.m_clause1);
        m_scopes[2]->SetCurrentClause(row.m_clause2);
        const AEQColumnName name = ColumnName(row.m_column);
        AEColumnInfo info;
        ScopePtr start = m_scopes[static_cast<size_t>(row.m_from)];
        if ('\0' == row.m_sqlState[0])
        {
            start->ResolveColumn(name, info);
            ASSERT_NE(nullptr, info.GetNamedRelationalExpr());
            vireo_wstring table;
            info.GetNamedRelationalExpr()->GetTableName(table);
            EXPECT_EQ(row.m_relation, U8(table));
            EXPECT_EQ(row.m_number, info.GetColumnNumberInNamedRelationalExpr());
            // Compares identity, not content: the info must point to the very scope in which the
            // column was found.
            EXPECT_EQ(m_scopes[static_cast<size_t>(row.m_resolvedIn)].Get(), info.GetQueryScopeResolved().Get());
            EXPECT_EQ(row.m_resolvedIn != row.m_from, info.IsOuterRef());
        }
        else
        {
            std::vector<std::string> params;
            // AggrFnAndSubQueryInGroupBy takes this path with an empty list, so the error must
            // carry no parameters at all.
            if (nullptr != row.m_param)
            {
                params.push_back(row.m_param);
            }
            ExpectEngineSqlError([&]() { start->ResolveColumn(name, info); }, row.m_sqlState, row.m_key, params);
        }
        // The marks are checked after errors too. A name such as zz is sought in all three scopes
        // and found in none, and must leave every one of them unmarked.
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ('1' == row.m_correlated[i], m_scopes[i]->IsQueryCorrelated()) << "scope " << i;
        }
        // Empties m_scopes so that the next MakeScopes fills positions 0 to 2 again.
        TearDown();
    }
}

TEST_F(AEQueryScopeTest, AmbiguityQualifiersAndJoins)
{
    MakeScopes();
    // a in two relations of one scope is ambiguous, though S0 has a too.
    ScopePtr scope = AEQueryScope::CreateQueryScope(m_scopes[0]);
    // T appears here under the correlation name x, so its columns are reached as x.a and not as
    // T.a.
    AutoPtr<AETable> x = Table(Source("T", { "a", "b", "c" }), "x");
    AutoPtr<AETable> u = Table(Source("U", { "a", "d" }));
    scope->AddTableSymbol(x.Get());
    scope->AddTableSymbol(u.Get());
    scope->SetCurrentClause(AE_QS_SELECT_LIST);
    AEColumnInfo info;
    ExpectEngineSqlError([&]() { scope->ResolveColumn(ColumnName("a"), info); }, "42000", "NonUniqueColRef", { "a" });
    // The ambiguity ends the lookup in this scope. Had it gone on to the a of S0, the scope would
    // be marked as correlated.
    EXPECT_FALSE(scope->IsQueryCorrelated());
    scope->ResolveColumn(ColumnName("x.a"), info);
    EXPECT_EQ(x.Get(), info.GetNamedRelationalExpr());

    // A qualifier without table part is refused in the first scope.
    AEQColumnName schemaOnly;
    schemaOnly.m_schema = W("s");
    schemaOnly.m_column = W("a");
    // The expected parameter is made with the engine's own formatting function, so the test checks
    // which name is reported and not how it is quoted.
    ExpectEngineSqlError([&]() { scope->ResolveColumn(schemaOnly, info); }, "42S22", "MultiPartColNameNotBound",
                         { U8(AEUtils::GetQColString(schemaOnly)) });

    // In an ON condition only the join being built is visible.
    ScopePtr joinScope = AEQueryScope::CreateQueryScope(m_scopes[0]);
    // The join takes over both tables through Relinquish, while the scope receives only the
    // address of this local object. The join therefore has to outlive the lookups below.
    AEJoin join(AE_INNER_JOIN, AutoPtr<AERelationalExpr>(Table(Source("V", { "b", "e" })).Relinquish()),
                AutoPtr<AERelationalExpr>(Table(Source("T", { "a", "b", "c" }), "y").Relinquish()));
    joinScope->SetCurrentJoinExpr(&join);
    AEColumnInfo joined;
    // No table symbol was added to this scope, so the column can only come from the join's right
    // operand, where b is number 1.
    joinScope->ResolveColumn(ColumnName("y.b"), joined);
    vireo_wstring table;
    joined.GetNamedRelationalExpr()->GetTableName(table);
    EXPECT_EQ("y", U8(table));
    EXPECT_EQ(1, joined.GetColumnNumberInNamedRelationalExpr());
    // S0 also has a T with a column b, but the operand of the join is found first and nothing
    // counts as an outer reference.
    EXPECT_FALSE(joined.IsOuterRef());
    AEColumnInfo left;
    // The unqualified e belongs to the left operand, which shows that both sides of the join are
    // searched.
    joinScope->ResolveColumn(ColumnName("e"), left);
    left.GetNamedRelationalExpr()->GetTableName(table);
    EXPECT_EQ("V", U8(table));
    x.Reset(nullptr);
    u.Reset(nullptr);
}

TEST_F(AEQueryScopeTest, QuotedNamesUnderInsensitiveRules)
{
    // Under these rules quoted names ignore case as well: "E" in quotes finds column e, which
    // ResolutionScenarios expects to fail under 4/3. The rules are set before the scopes are made.
    SetIdentifierCases(1, 1);
    MakeScopes();
    AEColumnInfo info;
    m_scopes[2]->ResolveColumn(ColumnName("\"E\""), info);
    EXPECT_EQ(1, info.GetColumnNumberInNamedRelationalExpr());
}

TEST_F(AEQueryScopeTest, FromSymbols)
{
    ScopePtr scope = TopScope();
    AutoPtr<AETable> t = Table(Source("T", { "a", "b" }), "x");
    AutoPtr<AETable> again = Table(Source("U", { "c" }), "x");
    // The third column has an empty name. The error below reports it by its position counted from
    // one, together with the table's name.
    AutoPtr<AETable> unnamed = Table(MakeDataSourceTable("N", { TypedColumn("a", 4), TypedColumn("b", 4),
                                                               TypedColumn("", 4) }));
    AutoPtr<AETable> u = Table(Source("U", { "c", "d" }));
    // With no table registered there is nothing to walk, and the refusal comes from the iterator
    // and not from the scope.
    ExpectInvalidArgumentAt([&]() { scope->GetColumns(); }, "AEBuilder/AEColumnIterator");
    scope->AddTableSymbol(t.Get());
    // This is a different table, U, under the same correlation name x: uniqueness is judged by the
    // name in use and not by the table behind it.
    ExpectEngineSqlError([&]() { scope->AddTableSymbol(again.Get()); }, "42000", "TableOrCorNameNotUnique", { "x" });
    ExpectEngineSqlError([&]() { scope->AddTableSymbol(unnamed.Get()); }, "42000", "NoColumnNameSpecified",
                         { "3", "N" });
    // Both refused tables left the scope as it was, with x as its only symbol.
    EXPECT_EQ(1u, scope->GetTableSymbolCount());
    scope->AddTableSymbol(u.Get());

    // FROM order, then column order.
    std::vector<std::string> walked;
    // The walk must ask HasNext before Next, because Next past the end is an error and not an
    // empty result, as the qualified walk below shows.
    for (AEColumnIterator it = scope->GetColumns(); it.HasNext();)
    {
        const AEColumnInfo info = it.Next();
        vireo_wstring table;
        info.GetNamedRelationalExpr()->GetTableName(table);
        walked.push_back(U8(table) + "." + NameOf(*info.GetNamedRelationalExpr()->GetColumn(
                                                info.GetColumnNumberInNamedRelationalExpr())));
    }
    EXPECT_EQ((std::vector<std::string>{ "x.a", "x.b", "U.c", "U.d" }), walked);

    AEQTableName qualifier;
    qualifier.m_table = W("U");
    // With a qualifier the walk covers the matching relation alone: c and d of U, then the end,
    // although x is registered before it.
    AEColumnIterator only = scope->GetColumns(qualifier);
    EXPECT_EQ(u.Get(), only.Next().GetNamedRelationalExpr());
    EXPECT_EQ(u.Get(), only.Next().GetNamedRelationalExpr());
    EXPECT_FALSE(only.HasNext());
    ExpectInvalidOperationAt([&]() { only.Next(); }, "Next", "AEBuilder/AEColumnIterator");
    qualifier.m_table = W("w");
    // An unknown qualifier is refused when the iterator is requested, before any step is taken.
    ExpectEngineSqlError([&]() { scope->GetColumns(qualifier); }, "42000", "InvalidColumnPrefix", { "w" });
}

TEST_F(AEQueryScopeTest, CorrelationNamesThatDifferInCaseUnderMixedRules)
{
    // Under 4/3 registration keeps t and T apart, but the unquoted t of
    // t.* matches both: the engine reports its own inconsistency.
    ScopePtr scope = TopScope();
    AutoPtr<AETable> a = Table(Source("A", { "a" }), "t");
    AutoPtr<AETable> b = Table(Source("B", { "b" }), "T");
    // Both registrations have to succeed, since the two names differ in case. The conflict appears
    // only when a qualifier is matched against them.
    scope->AddTableSymbol(a.Get());
    scope->AddTableSymbol(b.Get());
    AEQTableName qualifier;
    qualifier.m_table = W("t");
    ExpectLogicErrorAt([&]() { scope->GetColumns(qualifier); }, SCOPE_TEST_SITE);
}

TEST_F(AEQueryScopeTest, BlockStateAndOnceOnlyParts)
{
    ScopePtr top = TopScope();
    ScopePtr child = AEQueryScope::CreateQueryScope(top);
    EXPECT_EQ("EXPR_1", U8(top->GetNextExprColumnName()));
    EXPECT_EQ("EXPR_2", U8(top->GetNextExprColumnName()));
    // Generated names are counted separately in each scope: the child starts at EXPR_1 although
    // its parent has already given out two.
    EXPECT_EQ("EXPR_1", U8(child->GetNextExprColumnName()));

    // The outermost scope has no parent to ask, so the call is an error and not a default value.
    ExpectInvalidOperationAt([&]() { top->GetParentClause(); }, "GetParentClause", SCOPE_TEST_SITE);
    top->SetCurrentClause(AE_QS_HAVING);
    // The child was created before the parent entered HAVING, so the parent's clause is read at
    // the time of the call and not copied at creation.
    EXPECT_EQ(AE_QS_HAVING, child->GetParentClause());

    // Clearing is accepted while the scope is still uncorrelated, and setting may be repeated.
    // After that, clearing is a logic error and the mark stays set.
    child->SetQueryCorrelated(false);
    child->SetQueryCorrelated(true);
    child->SetQueryCorrelated(true);
    ExpectLogicErrorAt([&]() { child->SetQueryCorrelated(false); }, SCOPE_TEST_SITE);
    EXPECT_TRUE(child->IsQueryCorrelated());

    ExpectInvalidOperationAt([&]() { top->TakeSortSpec(); }, "TakeSortSpec", SCOPE_TEST_SITE);
    AutoPtr<std::vector<SESortSpec>> none;
    // A null list is refused, which keeps it distinct from a specification that was never set.
    ExpectInvalidArgumentAt([&]() { top->SetSortSpec(none); }, SCOPE_TEST_SITE);
    AutoPtr<std::vector<SESortSpec>> specs(new std::vector<SESortSpec>(1, SESortSpec{ 2, false }));
    top->SetSortSpec(specs);
    // The scope has taken ownership of the list and emptied the caller's pointer.
    EXPECT_TRUE(specs.IsNull());
    AutoPtr<std::vector<SESortSpec>> more(new std::vector<SESortSpec>());
    // The first specification has not been taken yet, so a second one is refused. The caller keeps
    // its list in that case, as the next check shows.
    ExpectInvalidOperationAt([&]() { top->SetSortSpec(more); }, "SetSortSpec", SCOPE_TEST_SITE);
    EXPECT_FALSE(more.IsNull());
    AutoPtr<std::vector<SESortSpec>> taken = top->TakeSortSpec();
    ASSERT_EQ(1u, taken->size());
    EXPECT_EQ(2, (*taken)[0].m_colNumber);
    // Taking hands the list over and leaves none behind, so a second take fails just as it did
    // before anything was set.
    ExpectInvalidOperationAt([&]() { top->TakeSortSpec(); }, "TakeSortSpec", SCOPE_TEST_SITE);
    ExpectInvalidArgumentAt([&]() { top->SetPtSortSpecList(nullptr); }, SCOPE_TEST_SITE);
}

TEST_F(AEQueryScopeTest, GroupingAndCloning)
{
    ScopePtr scope = TopScope();
    AutoPtr<AETable> t = Table(Source("T", { "a", "b" }));
    scope->AddTableSymbol(t.Get());
    scope->SetCurrentClause(AE_QS_GROUP_BY);
    EXPECT_FALSE(scope->HasAggregation());
    // Adding a grouping expression returns a proxy column that stands for it.
    SharedPtr<AEProxyColumn> first = scope->AddGroupingExpr(Column(*t, 0));
    ASSERT_FALSE(first.IsNull());
    // Coalesced by default (property 5 is "Y"): the second a is not added.
    EXPECT_TRUE(scope->AddGroupingExpr(Column(*t, 0)).IsNull());
    // The list holds one entry, because the repeated a returned a null proxy and added nothing.
    EXPECT_EQ(1u, scope->GetAggrList()->GetChildCount());
    EXPECT_TRUE(scope->HasAggregation());
    // Asks for a proxy of an expression that is already grouped and adds no entry. Column a is
    // entry 0 and gets another proxy; b is not grouped and gets null.
    SharedPtr<AEProxyColumn> second = scope->ProxyGroupingExpr(Column(*t, 0).Get());
    ASSERT_FALSE(second.IsNull());
    EXPECT_EQ(0, second->GetColumnNum());
    EXPECT_TRUE(scope->ProxyGroupingExpr(Column(*t, 1).Get()).IsNull());
    // One proxy came from adding a and one from asking for it again; the two calls that returned
    // null recorded none.
    EXPECT_EQ(2u, scope->GetProxyColumns().size());

    AutoPtr<std::vector<SESortSpec>> specs(new std::vector<SESortSpec>(1, SESortSpec{ 0, true }));
    scope->SetSortSpec(specs);
    // Cloning moves some parts and copies others. The grouping list and the sort specification
    // leave the source and now belong to the clone, which also has the table symbol and the
    // current clause. The proxy columns are not carried over.
    ScopePtr clone = scope->Clone();
    EXPECT_EQ(nullptr, scope->GetAggrList());
    ASSERT_NE(nullptr, clone->GetAggrList());
    EXPECT_EQ(1u, clone->GetAggrList()->GetChildCount());
    EXPECT_EQ(nullptr, scope->GetSortSpec());
    ASSERT_NE(nullptr, clone->GetSortSpec());
    EXPECT_TRUE(clone->GetProxyColumns().empty());
    EXPECT_EQ(1u, clone->GetTableSymbolCount());
    EXPECT_EQ(AE_QS_GROUP_BY, clone->GetCurrentClause());
    // The proxies are released before the clone, which now holds the grouping list they refer to.
    first = SharedPtr<AEProxyColumn>();
    second = SharedPtr<AEProxyColumn>();
    clone = ScopePtr();
}
