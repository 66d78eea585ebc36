/*
 * Exercises a column reference, which names a relation and a column number and may later be told
 * that an execution relation has materialized it. A column registers itself with the relation it
 * names when it is built, cloned or rebound, and unregisters when destroyed; a relation that dies
 * first cuts its columns off. The type normally comes from the named relation, but certain joins
 * take over once both the materialized relation and its column number are set. The tests step
 * through these states and check who answers, who refuses and which relation lists the column.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEColumnInfo.h"
#include "SQLEngine/AETree/Value/AEValueFixture.h"
#include "SQLEngine/Executor/ETRelationalTestRelation.h"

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
    // An execution relation of a chosen kind whose output columns are the
    // columns of a table "J" (a BIGINT j0 and a DOUBLE j1).
    class TestExecutionRelation : public EngineTestHelpers::ETRelationalTestRelation
    {
    public:
        // The two columns differ in type, BIGINT at 0 and DOUBLE at 1, so a test can tell from the
        // type alone which of them answered.
        explicit TestExecutionRelation(ETNodeType in_type) :
            ETRelationalTestRelation(L"J", in_type),
            m_type(in_type),
            m_columns(MakeTestColumns("", "", "J", { TypedColumn("j0", SQL_BIGINT), TypedColumn("j1", SQL_DOUBLE) }))
        {
        }

        // The kind decides whether a column materialized here takes its type from this relation,
        // so each test picks it through the constructor.
        ETNodeType GetNodeType() const override
        {
            return m_type;
        }

        // The pointer stays owned by m_columns and is good only as long as this relation lives.
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override
        {
            return m_columns->GetColumn(in_column);
        }

    private:
        ETNodeType m_type;
        std::unique_ptr<RUR::RURResultSetColumns> m_columns;
    };

    class AEColumnTest : public AEValueFixture
    {
    protected:
        // True for exactly one registration. A column listed twice fails just as a missing one
        // does.
        static bool Holds(const AERelationalExpr& in_relation, const AEColumn* in_column)
        {
            const std::vector<AEColumn*>& columns = in_relation.GetReferencedColumns();
            return 1 == std::count(columns.begin(), columns.end(), in_column);
        }
    };
}

TEST_F(AEColumnTest, InfoIsValidOnlyWithScopeRelationAndColumn)
{
    // Relation and column number are set but the scope is missing, which is enough to make the
    // info invalid.
    AEColumnInfo info(m_t.Get(), 1);
    EXPECT_FALSE(info.IsValid());
    ExpectInvalidArgumentAt([&] { AEColumn column(info); }, "AETree/Value/AEColumn");
    // The refused constructor must leave no registration behind, or the relation would list a
    // column that never came to exist.
    EXPECT_TRUE(m_t->GetReferencedColumns().empty());
    // The same binding without an info is accepted.
    {
        // This constructor asks for no scope, so the column works, but reading the scope asserts.
        // The block ends the column's life while the table is still there.
        AEColumn column(m_t.Get(), 1);
        EXPECT_TRUE(Holds(*m_t, &column));
        ExpectAssertion([&] { column.GetQueryScopeResolved(); }, "!m_colInfo.GetQueryScopeResolved().IsNull()");
    }
    info.SetQueryScopeResolved(m_scope);
    EXPECT_TRUE(info.IsValid());
    EXPECT_EQ(m_scope.Get(), info.GetQueryScopeResolved().Get());
    // Valid a moment ago, the info turns invalid again with the marker for no column, so the
    // number is checked as well as the pointers.
    info.SetColumnNumberInNamedRelationalExpr(SE_INVALID_COLUMN_NUMBER);
    EXPECT_FALSE(info.IsValid());
    // An explicit null relation throws at once, while a default-constructed info is allowed and
    // merely reports itself invalid.
    ExpectInvalidArgumentAt([&] { AEColumnInfo(nullptr, 0); }, "AETree/Value/AEColumnInfo");
    EXPECT_FALSE(AEColumnInfo().IsValid());
}

// A relation is told about every column that names it, exactly once, at
// every step; one destroyed first stops being read.
TEST_F(AEColumnTest, RegistrationFollowsBindCloneRebindAndDestruction)
{
    AEColumnInfo info(m_t.Get(), 0);
    info.SetQueryScopeResolved(m_scope);
    SharedPtr<AEColumn> column(new AEColumn(info));
    EXPECT_EQ(1u, m_t->GetReferencedColumns().size());
    EXPECT_TRUE(Holds(*m_t, column.Get()));

    // Cloning registers the copy as a column in its own right, so the table now lists two.
    SharedPtr<AEColumn> copy(column->Clone());
    EXPECT_EQ(2u, m_t->GetReferencedColumns().size());
    EXPECT_TRUE(Holds(*m_t, copy.Get()));

    // Rebinding moves the registration from T to U and leaves the original column in T. The column
    // number stays 0, so the name is now that of the first column of U.
    copy->SetNamedRelationalExpr(m_u.Get());
    EXPECT_TRUE(Holds(*m_t, column.Get()));
    EXPECT_FALSE(Holds(*m_t, copy.Get()));
    EXPECT_TRUE(Holds(*m_u, copy.Get()));
    EXPECT_EQ(m_u.Get(), copy->GetNamedRelationalExpr());
    EXPECT_EQ("a", NameOf(*copy));
    ExpectAssertion([&] { copy->SetNamedRelationalExpr(nullptr); }, "in_namedRelation");

    // The relation dies first: its columns no longer unregister.
    AutoPtr<AETable> t = std::move(m_t);
    // Assigning an empty pointer destroys the table while a column still names it.
    t = AutoPtr<AETable>();
    EXPECT_TRUE(Holds(*m_u, copy.Get()));
    ExpectLogicErrorAt([&] { column->GetMetadata(); }, "AETree/Value/AEColumn");
    // Destroying this column must not reach for the table that is already gone.
    column = SharedPtr<AEColumn>();

    // The column dies first: it unregisters.
    copy = SharedPtr<AEColumn>();
    EXPECT_TRUE(m_u->GetReferencedColumns().empty());
}

// Nothing reads a destroyed relation; a join still describes the
// columns materialized into it.
TEST_F(AEColumnTest, ColumnOfADestroyedRelationRefusesUnlessAJoinDescribesIt)
{
    // Both columns name column 1 of T. Only the second is given a materialized relation and
    // number, which is the one difference that matters once T is gone.
    SharedPtr<AEColumn> loose(Ref(*m_t, 1).Get());
    SharedPtr<AEColumn> joined(Ref(*m_t, 1).Get());
    TestExecutionRelation join(ET_NT_LEFT_OUTER_JOIN);
    joined->SetMaterializedRelationalExpr(&join);
    joined->SetColumnNum(1);
    m_t = AutoPtr<AETable>();

    const char* const file = "AETree/Value/AEColumn";
    ExpectLogicErrorAt([&] { loose->GetMetadata(); }, file);
    ExpectLogicErrorAt([&] { loose->IsNullable(); }, file);
    ExpectLogicErrorAt([&] { NameOf(*loose); }, file);
    ExpectLogicErrorAt([&] { vireo_wstring label; loose->GetLabel(label); }, file);
    ExpectLogicErrorAt([&] { loose->GetLogString(); }, file);
    std::vector<AENode*> dependencies;
    // Listing dependencies does not throw as the calls above do; the dead relation is simply left
    // out and the list stays empty.
    loose->GetDirectDependencies(dependencies);
    EXPECT_TRUE(dependencies.empty());

    // Materialized column 1 is j1, so type and name now come from the join. The log string holds
    // the column name alone, without any qualifier.
    EXPECT_EQ(SQL_DOUBLE, joined->GetMetadata()->GetSqlType());
    EXPECT_EQ("j1", NameOf(*joined));
    EXPECT_EQ("AEColumn: \"j1\"", U8(joined->GetLogString()));
}

TEST_F(AEColumnTest, JoinsOtherThanInnerDescribeMaterializedColumns)
{
    // The inner join is the one kind in this table that does not take over the description, so its
    // row has to keep the DECIMAL of the named column.
    const struct
    {
        ETNodeType m_type;
        bool m_describes;
    } rows[] = {
        { ET_NT_CROSS_JOIN, true },        { ET_NT_FULL_OUTER_JOIN, true },  { ET_NT_LEFT_OUTER_JOIN, true },
        { ET_NT_RIGHT_OUTER_JOIN, true },  { ET_NT_CONDITIONED_JOIN, true }, { ET_NT_INNER_JOIN, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.m_type));
        // Column 2 of T is a DECIMAL and materialized column 0 is a BIGINT, so the type shows
        // which relation answered.
        SharedPtr<AEColumn> column(Ref(*m_t, 2).Get());
        TestExecutionRelation relation(row.m_type);
        column->SetMaterializedRelationalExpr(&relation);
        EXPECT_EQ(&relation, column->GetMaterializedRelationalExpr());
        // No materialized column number yet: the named relation describes it.
        EXPECT_EQ(SQL_DECIMAL, column->GetMetadata()->GetSqlType());
        // This sets the number within the materialized relation only. The number within the named
        // relation remains 2, as checked below, and the two must not be mixed up.
        column->SetColumnNum(0);
        EXPECT_EQ(0, column->GetColumnNum());
        EXPECT_EQ(2, column->GetColumnInfo().GetColumnNumberInNamedRelationalExpr());
        EXPECT_EQ(row.m_describes ? SQL_BIGINT : SQL_DECIMAL, column->GetMetadata()->GetSqlType());
        // Names come from the named relation while it lives.
        EXPECT_EQ("c", NameOf(*column));
    }
}

TEST_F(AEColumnTest, AnswersFromItsRelationsColumn)
{
    const ColumnPtr a = ColumnRef("T.a");
    EXPECT_EQ(SQL_INTEGER, a->GetMetadata()->GetSqlType());
    EXPECT_EQ(RUR::RUR_NO_NULLS, a->IsNullable());
    EXPECT_FALSE(a->IsUnnamed());
    // One string serves all three getters. The catalog is empty, so that call has to clear the "s"
    // left by the schema.
    vireo_wstring part;
    a->GetTableName(part);
    EXPECT_EQ("T", U8(part));
    a->GetSchemaName(part);
    EXPECT_EQ("s", U8(part));
    a->GetCatalogName(part);
    EXPECT_EQ("", U8(part));
    EXPECT_EQ(static_cast<AENodeType>(36), a->GetNodeType());
    EXPECT_EQ(a.Get(), a->GetAsColumn());
    EXPECT_EQ(0u, a->GetChildCount());
    // A column is a leaf without children; the relation it names appears as a dependency instead.
    ExpectInvalidArgumentAt([&] { a->GetChild(0); }, "Include/SQLEngine/AETree/AETerminalExprT");
    std::vector<AENode*> dependencies;
    a->GetDirectDependencies(dependencies);
    EXPECT_EQ((std::vector<AENode*>{ m_t.Get() }), dependencies);
}

TEST_F(AEColumnTest, LogStringQuotesTheNamesTheRelationHas)
{
    // Name parts that are empty are left out together with their dot: T has a schema but no
    // catalog, U shows just its table name, and the table below shows all four parts.
    EXPECT_EQ("AEColumn: \"s\".\"T\".\"c\"", U8(ColumnRef("T.c")->GetLogString()));
    EXPECT_EQ("AEColumn: \"U\".\"x\"", U8(ColumnRef("U.x")->GetLogString()));
    AutoPtr<AETable> full(Table(MakeDataSourceTable("k.s.F", IntegerColumns({ "f" }))));
    EXPECT_EQ("AEColumn: \"k\".\"s\".\"F\".\"f\"", U8(Ref(*full, 0)->GetLogString()));
}

TEST_F(AEColumnTest, EqualityComparesTheFourBindingFieldsOnly)
{
    // The fields that count are the named relation, its column number, the materialized relation
    // and its column number. The second column differs in scope and in the outer reference flag
    // and must still be equal.
    const ColumnPtr first = Ref(*m_t, 1);
    AEColumnInfo info(m_t.Get(), 1);
    info.SetQueryScopeResolved(SharedPtr<AEQueryScope>(new AEQueryScope()));
    info.SetOuterRef(true);
    const ColumnPtr other(new AEColumn(info));
    EXPECT_TRUE(first->IsEqual(other.Get()));
    EXPECT_FALSE(first->IsEqual(Ref(*m_t, 2).Get()));
    EXPECT_FALSE(first->IsEqual(Ref(*m_u, 1).Get()));
    TestExecutionRelation relation(ET_NT_CROSS_JOIN);
    // Changing one side at a time shows that each materialized field counts: unequal after the
    // relation is set on one column, equal once both have it, unequal again when only one has a
    // column number.
    other->SetMaterializedRelationalExpr(&relation);
    EXPECT_FALSE(first->IsEqual(other.Get()));
    first->SetMaterializedRelationalExpr(&relation);
    EXPECT_TRUE(first->IsEqual(other.Get()));
    other->SetColumnNum(0);
    EXPECT_FALSE(first->IsEqual(other.Get()));
    ExpectAssertion([&] { first->IsEqual(nullptr); }, "in_another");
}
