/*
 * Pins the behaviour of two algebra tree nodes: the value list, read both as child nodes and as
 * result columns, and the scalar subquery over a relational operand. The fixture supplies values,
 * tables and column references, and the two local helpers combine them into a list or a two-column
 * SELECT. Expected failures are wrapped in lambdas, which the shared expectation helpers run and
 * compare with the error thrown.
 */
#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/AETree/Value/AEValueFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
namespace RUR = Vireo::RUR;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEValueFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectEngineSqlError;
using EngineTestHelpers::ExpectInvalidArgumentAt;

namespace
{
    class AEValueListTest : public AEValueFixture
    {
    protected:
        // The order of the strings is kept: string i becomes child i and column i.
        AutoPtr<AEValueList> ListOf(const std::vector<std::string>& in_values)
        {
            AutoPtr<AEValueList> list(new AEValueList());
            for (const std::string& value : in_values)
            {
                list->AddNode(Value(value));
            }
            return list;
        }

        // SELECT a, b FROM T, with a table of its own.
        AutoPtr<AERelationalExpr> SelectAB(AETable*& out_table)
        {
            AutoPtr<AETable> table(Table(m_tSource));
            // out_table doesn't own the table. The returned project does, so the pointer is good
            // only while that project lives.
            out_table = table.Get();
            AutoPtr<AEValueList> list(new AEValueList());
            list->AddNode(ValuePtr(Ref(*table, 0).Get()));
            list->AddNode(ValuePtr(Ref(*table, 1).Get()));
            // The table is handed over last, because the references above are made from *table and
            // Relinquish empties the AutoPtr.
            return AutoPtr<AERelationalExpr>(new AEProject(AutoPtr<AERelationalExpr>(table.Relinquish()), std::move(list)));
        }
    };
}

// The 65,536th element is refused, and the process lives on.
TEST_F(AEValueListTest, ListsStopAtTheLargestColumnCount)
{
    // One shared value is added again and again, so the test needs one node rather than 65,535.
    const ValuePtr value = Value("T.a");
    AEValueList list;
    for (vireo_uint32 i = 0; i < 65535u; ++i)
    {
        list.AddNode(value);
    }
    EXPECT_EQ(65535, list.GetColumnCount());
    // The first parameter is the count the refused add would have reached, the second is the
    // limit.
    ExpectEngineSqlError([&] { list.AddNode(value); }, "42000", "MaxColumnsInSelectExceeded", { "65536", "65535" });
    // The refused add leaves the list as it was. A count of 65,536 kept in 16 bits would wrap to
    // 0.
    EXPECT_EQ(65535u, list.GetChildCount());
    EXPECT_EQ(65535, list.GetColumnCount());
}

TEST_F(AEValueListTest, ListAnswersAsColumnsAndComparesByLength)
{
    AutoPtr<AEValueList> list = ListOf({ "T.a", "U.x" });
    const RUR::IColumns& columns = *list;
    EXPECT_EQ(2, columns.GetColumnCount());
    EXPECT_EQ("x", NameOf(*columns.GetColumn(1)));
    // Indexes start at 0, so 2 is the first one past a list of two.
    ExpectInvalidArgumentAt([&] { columns.GetColumn(2); }, "Include/SQLEngine/AETree/AENodeListT");
    EXPECT_EQ(static_cast<AENodeType>(58), list->GetNodeType());
    EXPECT_EQ("AEValueList", U8(list->GetLogString()));

    AutoPtr<AEValueList> other = ListOf({ "T.c", "T.b" });
    // IsEqual accepts these lists, whose elements all differ, because both hold two. IsEquivalent
    // looks at the elements too.
    EXPECT_TRUE(list->IsEqual(other.Get()));
    EXPECT_FALSE(list->IsEquivalent(other.Get()));
    EXPECT_FALSE(list->IsEqual(ListOf({ "T.a" }).Get()));
    EXPECT_TRUE(list->IsEquivalent(ListOf({ "T.a", "U.x" }).Get()));

    AutoPtr<AEValueList> copy(list->Clone());
    // The clone is deep: its elements are new nodes whose parent is the copy, while the originals
    // keep their own parent.
    EXPECT_NE(list->GetChild(0), copy->GetChild(0));
    EXPECT_EQ(copy.Get(), copy->GetChild(0)->GetParent());
    EXPECT_EQ(list.Get(), list->GetChild(0)->GetParent());
    EXPECT_TRUE(copy->IsEquivalent(list.Get()));
}

TEST_F(AEValueListTest, DynamicParameterMarksReachInsideElements)
{
    AEValueList list;
    list.AddNode(Value("T.a"));
    EXPECT_FALSE(list.HasDynamicParameterExpr());
    // The parameter is a child of the sum, not an element, so the list has to account for what
    // lies below its elements.
    list.AddNode(ValuePtr(new AEAdd(Handler(), m_engine.MakeParameter(), Value("12"))));
    EXPECT_TRUE(list.HasDynamicParameterExpr());
    list.SetDynamicParameterExpr(false);
    EXPECT_FALSE(list.HasDynamicParameterExpr());
    // Clearing the mark on the list also clears it on the parameter inside the sum.
    EXPECT_FALSE(list.GetValueExpr(1)->GetChild(0)->GetAsValueExpr()->IsDynamicParameterExpr());
    EXPECT_FALSE(AEValueList().HasDynamicParameterExpr());
}

TEST_F(AEValueListTest, ScalarSubQueryTakesItsFirstColumn)
{
    AETable* table = nullptr;
    AEValueSubQuery uncorrelated(SelectAB(table), false);
    // The operand has two columns, yet type, name, nullability and table name are those of column
    // a.
    EXPECT_EQ(SQL_INTEGER, uncorrelated.GetMetadata()->GetSqlType());
    EXPECT_EQ("a", NameOf(uncorrelated));
    EXPECT_EQ(RUR::RUR_NO_NULLS, uncorrelated.IsNullable());
    vireo_wstring text;
    uncorrelated.GetTableName(text);
    EXPECT_EQ("T", U8(text));
    EXPECT_TRUE(uncorrelated.GetOperand()->CanUseCache());
    EXPECT_EQ(static_cast<AENodeType>(56), uncorrelated.GetNodeType());
    EXPECT_EQ("AEValueSubQuery", U8(uncorrelated.GetLogString()));
    EXPECT_FALSE(uncorrelated.IsCorrelated());

    AEValueSubQuery correlated(SelectAB(table), true);
    // A correlated operand depends on the outer row, so its root gives up caching. The table below
    // it, now the one from the second SelectAB call, keeps its own answer.
    EXPECT_FALSE(correlated.GetOperand()->CanUseCache());
    EXPECT_TRUE(table->CanUseCache());
    EXPECT_TRUE(correlated.IsCorrelated());

    AutoPtr<AEValueSubQuery> copy(correlated.Clone());
    EXPECT_NE(correlated.GetOperand(), copy->GetOperand());
    EXPECT_EQ(copy.Get(), copy->GetOperand()->GetParent());
    EXPECT_TRUE(copy->IsCorrelated());
    EXPECT_EQ(SQL_INTEGER, copy->GetMetadata()->GetSqlType());
    std::vector<AENode*> dependencies;
    copy->GetDirectDependencies(dependencies);
    EXPECT_EQ((std::vector<AENode*>{ copy->GetOperand() }), dependencies);
    ExpectInvalidArgumentAt([&] { copy->GetChild(1); }, "Include/SQLEngine/AETree/AEUnaryExprT");

    ExpectAssertion([] { AEValueSubQuery(AutoPtr<AERelationalExpr>(new AEDummyTable()), false); },
                    "m_operand->GetColumnCount() >= 1");
    // A null operand is refused by the unary base, before the column count is asserted.
    ExpectInvalidArgumentAt([] { AEValueSubQuery(AutoPtr<AERelationalExpr>(), false); },
                            "Include/SQLEngine/AETree/AEUnaryExprT");
}
