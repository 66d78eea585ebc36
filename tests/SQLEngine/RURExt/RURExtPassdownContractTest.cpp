/*
 * Pins down what a data store gets from the pass-down base classes when it overrides nothing, and
 * how two lookups read a value expression: one back to a table column, one to its alias. The base
 * classes are called directly, without an engine; the lookups run over small trees built from the
 * fixture's tables. Broken preconditions are recognised by the text of the assertion, so rewording
 * an assertion in the library also means changing it here.
 */
#include <gtest/gtest.h>

#include <string>

#include "RUR/IColumn.h"
#include "SQLEngine/AETree/AERelationalFixture.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/IAggregationHandler.h"
#include "SQLEngine/RURExt/IBooleanExprHandler.h"
#include "SQLEngine/RURExt/IDistinctHandler.h"
#include "SQLEngine/RURExt/IExceptHandler.h"
#include "SQLEngine/RURExt/IIntersectHandler.h"
#include "SQLEngine/RURExt/IJoinHandler.h"
#include "SQLEngine/RURExt/INativeQueryHandler.h"
#include "SQLEngine/RURExt/IPivotHandler.h"
#include "SQLEngine/RURExt/IProjectionHandler.h"
#include "SQLEngine/RURExt/ISortHandler.h"
#include "SQLEngine/RURExt/ITopHandler.h"
#include "SQLEngine/RURExt/IUnionHandler.h"
#include "SQLEngine/RURExt/IUnpivotHandler.h"
#include "SQLEngine/RURExt/RURExtAliasGetter.h"
#include "SQLEngine/RURExt/RURExtColumnRef.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "SQLEngine/RURExt/RURExtPassdownInformation.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::AERelationalFixture;
using EngineTestHelpers::ExpectAssertion;

namespace
{
    // Shows the count the optimizer leaves for a data store's handlers.
    class CountingHandlerFactory : public RURExtOperationHandlerFactory
    {
    public:
        // The getter is called from a derived class, so the test can read back what
        // SetParameterSetCount stored.
        vireo_uint32 Count() const
        {
            return GetParameterSetCount();
        }
    };

    class PassdownContractTest : public AERelationalFixture
    {
    };
}

TEST_F(PassdownContractTest, TheBaseFactoryCreatesNoHandler)
{
    CountingHandlerFactory factory;
    EXPECT_EQ(1u, factory.Count());
    factory.SetParameterSetCount(7);
    EXPECT_EQ(7u, factory.Count());
    // Zero is refused before anything is stored, which is why the 7 must survive the failed call.
    ExpectAssertion([&] { factory.SetParameterSetCount(0); }, "0 != in_count");
    EXPECT_EQ(7u, factory.Count());

    const SharedPtr<RURExtResultSet> table(Source("t", { "a" }).Get());
    // Null means the store takes no part in that operation, so a derived factory overrides only
    // what it supports. CreateProjectionHandler has two overloads and both are checked.
    EXPECT_TRUE(factory.CreateAggregationHandler(table).IsNull());
    EXPECT_TRUE(factory.CreateFilterHandler(table).IsNull());
    EXPECT_TRUE(factory.CreateJoinHandler(table, table, AE_LEFT_OUTER_JOIN).IsNull());
    EXPECT_TRUE(factory.CreateUnionHandler().IsNull());
    EXPECT_TRUE(factory.CreateUnpivotHandler(table).IsNull());
    EXPECT_TRUE(factory.CreateExceptHandler().IsNull());
    EXPECT_TRUE(factory.CreateIntersectHandler().IsNull());
    EXPECT_TRUE(factory.CreateProjectionHandler(table).IsNull());
    EXPECT_TRUE(factory.CreateProjectionHandler().IsNull());
    EXPECT_TRUE(factory.CreatePivotHandler(table).IsNull());
    EXPECT_TRUE(factory.CreateDistinctHandler().IsNull());
    EXPECT_TRUE(factory.CreateNativeQueryHandler().IsNull());
    EXPECT_TRUE(factory.CreateTopHandler(table).IsNull());
    EXPECT_TRUE(factory.CreateSortHandler(table).IsNull());
}

TEST_F(PassdownContractTest, TheBasePassdownInformationLetsEverythingThrough)
{
    RURExtPassdownInformation information;
    AutoPtr<AETable> table(Table(Source("t", { "a" })));
    AEBooleanTrue condition;
    EXPECT_TRUE(information.CanHandlePassdown(&condition));
    // The cast fixes the argument's static type, so this call asks about a relational expression
    // and the one above about a Boolean one.
    EXPECT_TRUE(information.CanHandlePassdown(static_cast<AERelationalExpr*>(table.Get())));
}

TEST_F(PassdownContractTest, OnlyAColumnReadStraightFromATableHasATableReference)
{
    const Vireo::TestSqlEngine::DataSourceTablePtr source = Source("t", { "a", "b" });
    AutoPtr<AETable> table(Table(source));

    RURExtColumnRef ref;
    EXPECT_TRUE(ref.GetTable().IsNull());
    EXPECT_EQ(SE_INVALID_COLUMN_NUMBER, ref.GetColumnIndex());

    // Columns count from 0, so column 1 is b. The reference must hold the very table object of the
    // source, which the pointer comparison shows.
    ASSERT_TRUE(GetTableColRef(Column(*table, 1).Get(), ref));
    EXPECT_EQ(static_cast<RURExtResultSet*>(source.Get()), ref.GetTable().Get());
    EXPECT_EQ(1, ref.GetColumnIndex());
    EXPECT_EQ("b", NameOf(*GetColumn(ref)));

    // A derived table over the same data-source table, and a literal: the
    // reference keeps what it named.
    AESubQuery derived(RelationPtr(Table(Source("u", { "c" })).Relinquish()), W("d"), false, AE_QS_FROM);
    // Column c of u is reached only through the subquery, and that one step is enough for the
    // lookup to refuse it.
    EXPECT_FALSE(GetTableColRef(Column(derived, 0).Get(), ref));
    EXPECT_FALSE(GetTableColRef(Integer("1").Get(), ref));
    EXPECT_EQ(static_cast<RURExtResultSet*>(source.Get()), ref.GetTable().Get());
    EXPECT_EQ(1, ref.GetColumnIndex());

    RURExtColumnRef untouched;
    EXPECT_FALSE(GetTableColRef(Text("'x'").Get(), untouched));
    EXPECT_TRUE(untouched.GetTable().IsNull());
    EXPECT_EQ(SE_INVALID_COLUMN_NUMBER, untouched.GetColumnIndex());

    ExpectAssertion([&] { GetTableColRef(nullptr, untouched); }, "in_node");
    // Each call breaks one precondition: first a null table with a good column number, then a good
    // table with the invalid number.
    ExpectAssertion([&] { RURExtColumnRef(SharedPtr<RURExtResultSet>(), 0); }, "in_table");
    ExpectAssertion([&] { RURExtColumnRef(ref.GetTable(), SE_INVALID_COLUMN_NUMBER); }, "SE_INVALID_COLUMN_NUMBER");
}

TEST_F(PassdownContractTest, TheAliasIsTheNameOfTheRenameDirectlyAbove)
{
    AutoPtr<AETable> table(Table(Source("t", { "a" })));
    const SharedPtr<AEValueExpr> plain = Column(*table, 0);
    EXPECT_EQ(nullptr, RURExtAliasGetter(plain.Get()).Get());

    const SharedPtr<AEValueExpr> aliased = Column(*table, 0);
    const SharedPtr<AEValueExpr> rename(new AERename(aliased, W("s")));
    {
        RURExtAliasGetter getter(aliased.Get());
        ASSERT_NE(nullptr, getter.Get());
        EXPECT_EQ("s", U8(*getter.Get()));
    }
    // The rename itself is not under a rename.
    EXPECT_EQ(nullptr, RURExtAliasGetter(rename.Get()).Get());

    // The column now has rename s above it and rename r above that. The same getter call that
    // returned s before now asserts, so a rename directly over another rename is not allowed in a
    // tree it reads.
    const SharedPtr<AEValueExpr> outer(new AERename(rename, W("r")));
    ExpectAssertion([&] { RURExtAliasGetter getter(aliased.Get()); }, "AE_NT_VX_RENAME");
}
