/*
 * Checks proxy columns, rename nodes and the query scopes that proxies belong to. A proxy first
 * describes the value it was made for; once it is registered with a scope,
 * AETreeManipulator::UpdateProxyColumns binds it to an aggregation, and from then on it describes
 * the output column at its position. Registration therefore has to come before the update. A
 * rename lays an alias over its operand's column and passes the operand's other attributes
 * through. The last tests cover what a scope takes from its connection or parent, and that scopes,
 * proxies and aggregates referring to one another are all freed.
 */
#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "SQLEngine/AETree/Value/AEValueFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
namespace RUR = Vireo::RUR;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEValueFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectLogicErrorAt;

namespace
{
    class AEProxyRenameTest : public AEValueFixture
    {
    protected:
        typedef SharedPtr<AEProxyColumn> ProxyPtr;

        // An aggregation whose one output column is an unnamed INTEGER value.
        AutoPtr<AEAggregate> Aggregation(const SharedPtr<AEQueryScope>& in_scope)
        {
            // The INTEGER output differs from the DECIMAL that Sum("T.c") reports, so the type a
            // proxy returns tells whether it reads its own value or the aggregation.
            AutoPtr<AEValueList> list(new AEValueList());
            list->AddNode(Typed(SQL_INTEGER));
            return AutoPtr<AEAggregate>(new AEAggregate(AutoPtr<AERelationalExpr>(new AEDummyTable()),
                                                        AutoPtr<AEValueList>(), {}, std::move(list), in_scope));
        }

        ValuePtr Sum(const char* in_column)
        {
            return ValuePtr(new AEAggrFunction(SE_FUNCT_SUM, SE_SET_QUANTIFIER_ALL, Value(in_column), nullptr));
        }

        // A proxy of in_value at position 0, registered with in_scope.
        static ProxyPtr Proxy(const ValuePtr& in_value, const SharedPtr<AEQueryScope>& in_scope)
        {
            // The null relational expression leaves the proxy unbound. The scope is given a bare
            // pointer, so the returned shared pointer is what the test must hold on to for as long
            // as it needs the proxy.
            ProxyPtr proxy(new AEProxyColumn(in_value, in_scope, nullptr, 0));
            in_scope->RegisterProxyColumn(proxy.Get());
            return proxy;
        }
    };
}

TEST_F(AEProxyRenameTest, ProxyDescribesItsValueThenTheAggregationColumn)
{
    const ValuePtr sum = Sum("T.c");
    const ProxyPtr proxy = Proxy(sum, m_scope);
    EXPECT_EQ(SQL_DECIMAL, proxy->GetMetadata()->GetSqlType());
    // The same object, not an equal copy: an unbound proxy hands out its value's metadata.
    EXPECT_EQ(sum->GetMetadata(), proxy->GetMetadata());
    EXPECT_EQ(static_cast<AENodeType>(49), proxy->GetNodeType());
    EXPECT_EQ(sum.Get(), proxy->GetRefVal());
    ExpectLogicErrorAt([&] { proxy->GetLogString(); }, "AETree/Value/AEProxyColumn");
    // Equality is decided by relational expression and column number, so an unbound proxy cannot
    // even be compared with itself.
    ExpectAssertion([&] { proxy->IsEqual(proxy.Get()); },
                    "(NULL != m_relExpr) && (SE_INVALID_COLUMN_NUMBER != m_colNum)");

    AutoPtr<AEAggregate> aggregation = Aggregation(m_scope);
    // Binds the registered proxy to the aggregation. Its type changes from the DECIMAL of the sum
    // to the INTEGER of output column 0, while the referenced value stays a dependency and is
    // listed before the aggregation.
    AETreeManipulator::UpdateProxyColumns(*aggregation, *m_scope);
    EXPECT_EQ(aggregation.Get(), proxy->GetRelationalExpr());
    EXPECT_EQ(SQL_INTEGER, proxy->GetMetadata()->GetSqlType());
    EXPECT_EQ("AEProxyColumn: AEAggregate - column #0", U8(proxy->GetLogString()));
    std::vector<AENode*> dependencies;
    proxy->GetDirectDependencies(dependencies);
    EXPECT_EQ((std::vector<AENode*>{ sum.Get(), aggregation.Get() }), dependencies);

    // A copy has no value of its own: bound, it reads the aggregation.
    ProxyPtr copy(proxy->Clone());
    // With no value to fall back on, the copy's metadata and name can come just from the
    // aggregation, to which the copy is already bound.
    EXPECT_EQ(nullptr, copy->GetRefVal());
    EXPECT_EQ(SQL_INTEGER, copy->GetMetadata()->GetSqlType());
    EXPECT_TRUE(copy->IsUnnamed());
    EXPECT_TRUE(copy->IsEqual(proxy.Get()));
    // Copies are not registered.
    EXPECT_EQ((std::vector<AEProxyColumn*>{ proxy.Get() }), m_scope->GetProxyColumns());
}

// Every proxy is checked before any is bound: an unbound one refuses the
// update and leaves the others unbound.
TEST_F(AEProxyRenameTest, ProxyUpdateRefusesAnUnboundProxyBeforeBindingAny)
{
    AutoPtr<AEAggregate> aggregation = Aggregation(m_scope);
    // With no proxy registered there is nothing to bind or to refuse, and the update succeeds.
    AETreeManipulator::UpdateProxyColumns(*aggregation, *m_scope);
    EXPECT_TRUE(m_scope->GetProxyColumns().empty());

    const ProxyPtr bound = Proxy(Sum("T.c"), m_scope);
    // Neither proxy has a relational expression yet; what sets this one apart is its invalid
    // column number, and that is what the update refuses.
    const ProxyPtr unbound(new AEProxyColumn(Sum("T.c"), m_scope, nullptr, SE_INVALID_COLUMN_NUMBER));
    // Registered second, so an update that checked and bound in a single pass would already have
    // bound the first proxy when it failed.
    m_scope->RegisterProxyColumn(unbound.Get());
    ExpectAssertion([&] { AETreeManipulator::UpdateProxyColumns(*aggregation, *m_scope); },
                    "Assertion Failed at");
    // The same refusal is provoked again to look for another part of its message, which also shows
    // that the first failure left the scope as it was.
    ExpectAssertion([&] { AETreeManipulator::UpdateProxyColumns(*aggregation, *m_scope); },
                    "SE_INVALID_COLUMN_NUMBER != proxyCol->GetColumnNum()");
    EXPECT_EQ(nullptr, bound->GetRelationalExpr());
    EXPECT_EQ(nullptr, unbound->GetRelationalExpr());
}

// A copy made before the aggregation existed describes nothing.
TEST_F(AEProxyRenameTest, UnboundCopyRefuses)
{
    const ProxyPtr proxy = Proxy(Sum("T.c"), m_scope);
    // Copied while the proxy is unbound, so the copy has neither a value nor a relational
    // expression to answer from. Metadata, name and nullability are refused, yet listing the
    // dependencies works and gives an empty list.
    ProxyPtr copy(proxy->Clone());
    const char* const file = "AETree/Value/AEProxyColumn";
    ExpectLogicErrorAt([&] { copy->GetMetadata(); }, file);
    ExpectLogicErrorAt([&] { NameOf(*copy); }, file);
    ExpectLogicErrorAt([&] { copy->IsNullable(); }, file);
    std::vector<AENode*> dependencies;
    copy->GetDirectDependencies(dependencies);
    EXPECT_TRUE(dependencies.empty());
}

TEST_F(AEProxyRenameTest, ProxiesOfOneAggregationColumnAreEqualAcrossScopes)
{
    SharedPtr<AEQueryScope> other(new AEQueryScope());
    AutoPtr<AEAggregate> aggregation = Aggregation(m_scope);
    // Bound by the constructor, with no registration or update. The two proxies differ in value
    // and in scope and are still equal, since they name column 0 of the same aggregation.
    ProxyPtr first(new AEProxyColumn(Sum("T.c"), m_scope, aggregation.Get(), 0));
    ProxyPtr second(new AEProxyColumn(Sum("U.a"), other, aggregation.Get(), 0));
    EXPECT_TRUE(first->IsEqual(second.Get()));
    // A proxy and an ordinary column are unequal whichever side is asked.
    EXPECT_FALSE(first->IsEqual(ColumnRef("T.c").Get()));
    EXPECT_FALSE(ColumnRef("T.c")->IsEqual(first.Get()));

    // The aggregation has a single output column, so position 1 is the first one out of range.
    ExpectInvalidArgumentAt([&] { AEProxyColumn(Sum("T.c"), m_scope, aggregation.Get(), 1); },
                            "AETree/Value/AEProxyColumn");
    ExpectInvalidArgumentAt([&] { AEProxyColumn(ValuePtr(), m_scope, nullptr, 0); }, "AETree/Value/AEProxyColumn");
    ExpectAssertion([&] { AEProxyColumn(Sum("T.c"), SharedPtr<AEQueryScope>(), nullptr, 0); },
                    "!m_qsResolved.IsNull()");
    // A proxy of another scope is refused by the registration.
    ExpectAssertion([&] { other->RegisterProxyColumn(first.Get()); }, "in_proxyColumn->GetQueryScopeResolved()");
}

TEST_F(AEProxyRenameTest, LogStringOfANamedColumnIsItsQualifiedName)
{
    // Positions count from 0, so 2 is column c of table T. A named column is logged as s.T.c,
    // where the unnamed aggregation column above appears as "column #0".
    ProxyPtr proxy(new AEProxyColumn(Sum("T.c"), m_scope, m_t.Get(), 2));
    EXPECT_EQ("AEProxyColumn: s.T.c", U8(proxy->GetLogString()));
    EXPECT_EQ(SQL_DECIMAL, proxy->GetMetadata()->GetSqlType());
    EXPECT_EQ(10, proxy->GetMetadata()->GetPrecision());
}

// The alias is the name and the label, before and after the column
// metadata is read; the rest is the operand's.
TEST_F(AEProxyRenameTest, RenameReportsItsAliasOverTheOperandsColumn)
{
    AERename rename(Value("T.a"), W("x"));
    // One string serves all the getters, so each has to overwrite what the previous one left: the
    // label x, then the table T, then the schema s.
    const auto check = [&] {
        vireo_wstring text;
        rename.GetLabel(text);
        EXPECT_EQ("x", U8(text));
        EXPECT_EQ("x", NameOf(rename));
        rename.GetTableName(text);
        EXPECT_EQ("T", U8(text));
        rename.GetSchemaName(text);
        EXPECT_EQ("s", U8(text));
        EXPECT_FALSE(rename.IsUnnamed());
    };
    check();
    // The column metadata carries the alias as both name and label, while nullability still comes
    // from T.a.
    const RUR::RURColumnMetadata* column = rename.GetColumnMetadata();
    EXPECT_EQ("x", U8(column->m_name));
    EXPECT_EQ("x", U8(column->m_label));
    EXPECT_EQ(RUR::RUR_NO_NULLS, column->m_nullable);
    check();
    EXPECT_EQ(SQL_INTEGER, rename.GetMetadata()->GetSqlType());
    EXPECT_EQ(static_cast<AENodeType>(50), rename.GetNodeType());
    EXPECT_EQ("AERename: x", U8(rename.GetLogString()));
    EXPECT_EQ(&rename, rename.GetAsRename());

    // A refused name must leave the alias as it was.
    ExpectInvalidArgumentAt([&] { rename.SetName(vireo_wstring(L"")); }, "AETree/Value/AERename");
    EXPECT_EQ("x", NameOf(rename));
    ExpectInvalidArgumentAt([&] { AERename(Value("T.a"), vireo_wstring(L"")); }, "AETree/Value/AERename");

    // Another operand brings its attributes under the same alias.
    rename.ReplaceOperand(Value("U.x"));
    vireo_wstring table;
    rename.GetTableName(table);
    EXPECT_EQ("U", U8(table));
    EXPECT_EQ("x", NameOf(rename));
    AutoPtr<AERename> copy(rename.Clone());
    EXPECT_EQ("x", NameOf(*copy));
    // The copy has to point its operand's parent link at itself and not at the node it was copied
    // from.
    EXPECT_EQ(copy.Get(), copy->GetOperand()->GetParent());
}

TEST_F(AEProxyRenameTest, ScopesTakeTheirRulesFromTheConnectionAndTheirParent)
{
    // The limits have to be set before the scope is created from the engine. The expected answers
    // follow the ODBC meaning of the values: SQL_IC_SENSITIVE is case-sensitive, SQL_IC_MIXED is
    // not.
    m_engine.SetLimit(RUR::RUR_CONN_IDENTIFIER_CASE, SQL_IC_SENSITIVE);
    m_engine.SetLimit(RUR::RUR_CONN_QUOTED_IDENTIFIER_CASE, SQL_IC_MIXED);
    SharedPtr<AEQueryScope> top = AEQueryScope::CreateQueryScope(m_engine);
    EXPECT_TRUE(top->IsTopMost());
    EXPECT_EQ(&m_engine, static_cast<TestSqlDataEngine*>(top->GetDataEngine()));
    EXPECT_TRUE(top->IsIdentifierCaseSensitive());
    EXPECT_FALSE(top->IsQuotedIdentifierCaseSensitive());
    EXPECT_EQ(AE_QS_FROM, top->GetCurrentClause());
    EXPECT_EQ(TABLE_OPEN_READ_ONLY, top->GetTableOpenType());
    EXPECT_TRUE(top->IsCoalescingDuplicateGroupByExprs());
    // A new scope already has an aggregate list, and it is empty.
    EXPECT_EQ(0u, top->GetQuerySpecInfo().GetAggrList()->GetChildCount());
    // Moves the parent off its starting clause, so that the child's AE_QS_FROM below proves that a
    // child starts afresh, whereas engine and case rules are inherited.
    top->SetCurrentClause(AE_QS_WHERE);
    SharedPtr<AEQueryScope> child = AEQueryScope::CreateQueryScope(top);
    EXPECT_FALSE(child->IsTopMost());
    EXPECT_EQ(top.Get(), child->GetParent().Get());
    EXPECT_EQ(top->GetDataEngine(), child->GetDataEngine());
    EXPECT_TRUE(child->IsIdentifierCaseSensitive());
    EXPECT_FALSE(child->IsQuotedIdentifierCaseSensitive());
    EXPECT_EQ(AE_QS_FROM, child->GetCurrentClause());
}

// Scopes and their proxies, grouping expressions and aggregates hold
// one another; once the aggregation takes the list, nothing keeps them.
TEST_F(AEProxyRenameTest, GroupedScopesAreFreedWithTheirProxies)
{
    for (int i = 0; i < 100; ++i)
    {
        SCOPED_TRACE(i);
        SharedPtr<AEQueryScope> top = AEQueryScope::CreateQueryScope(m_engine);
        SharedPtr<AEQueryScope> scope = AEQueryScope::CreateQueryScope(top);
        AutoPtr<AETable> table(Table(m_tSource));
        AEQuerySpecInfo& info = scope->GetQuerySpecInfo();

        scope->SetCurrentClause(AE_QS_GROUP_BY);
        const ValuePtr grouping(new AEColumn(table.Get(), 0, scope));
        // The proxy's column number is what AddGroupingExpr returns, so the grouping expression is
        // added to the scope's query information before the proxy is built.
        ProxyPtr groupingProxy(new AEProxyColumn(grouping, scope, nullptr, info.AddGroupingExpr(grouping)));
        scope->RegisterProxyColumn(groupingProxy.Get());

        scope->SetCurrentClause(AE_QS_SELECT_LIST);
        ValuePtr registered;
        // The call returns the position and fills registered with the aggregate to refer to; the
        // proxy is built on that value and not on the one passed in.
        const vireo_uint16 position = info.AddAggrFunctionIfNotFound(
            ValuePtr(new AEAggrFunction(SE_FUNCT_SUM, SE_SET_QUANTIFIER_ALL, Typed(SQL_INTEGER), nullptr)),
            AE_QS_SELECT_LIST, registered);
        ProxyPtr sumProxy(new AEProxyColumn(registered, scope, nullptr, position));
        scope->RegisterProxyColumn(sumProxy.Get());
        EXPECT_EQ(2u, scope->GetProxyColumns().size());

        // The grouping column was built on a bare pointer to the table, so the table moves into
        // the aggregation, which keeps it alive for the rest of the round. TakeAggrList moves the
        // aggregates out of the scope's information in the same step.
        AEAggregate aggregation(AutoPtr<AERelationalExpr>(table.Relinquish()), AutoPtr<AEValueList>(), {},
                                info.TakeAggrList(), scope);
        AETreeManipulator::UpdateProxyColumns(aggregation, *scope);
        EXPECT_EQ(SQL_DOUBLE, sumProxy->GetMetadata()->GetSqlType());
        EXPECT_EQ(&aggregation, groupingProxy->GetRelationalExpr());
        // Drops the last shared pointer to the grouping proxy. The scope must forget it as well,
        // or its list would keep a pointer to a deleted proxy.
        groupingProxy = ProxyPtr();
        EXPECT_EQ((std::vector<AEProxyColumn*>{ sumProxy.Get() }), scope->GetProxyColumns());
    }
    // The fixture's end finds no test value alive: the sums were freed.
    EXPECT_EQ(0, TestValue::Live());
}
