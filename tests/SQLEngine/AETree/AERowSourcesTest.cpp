/*
 * Exercises the nodes that supply rows to a query: WITH clauses and references to them, TOP,
 * subqueries, VALUES rows, and the marks that tell a source which columns are needed. Trees are
 * built by hand from the bottom up, in the shape of the SQL given beside them. Parents take
 * ownership of what they are given, so a test saves raw pointers to inner nodes first and checks
 * through them later. References to a common table expression point at their clause, which
 * therefore has to stay alive at the same address while they are used. The last test joins these
 * parts and follows marks from the statement down to the sources.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AECommonTableExpr.h"
#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/SqlTypeMetadata.h"
#include "SQLEngine/AETree/AERelationalFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AERelationalFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectEngineSqlError;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectLogicErrorAt;

namespace
{
    // Adds factories for queries without FROM and for parameters, and the marking step that the
    // last test runs.
    class AERowSourcesTest : public AERelationalFixture
    {
    protected:
        typedef SharedPtr<AEValueExpr> ValuePtr;

        // Hides the fixture's List and does the same, as the value type is the same.
        static AutoPtr<AEValueList> List(const std::vector<ValuePtr>& in_values)
        {
            AutoPtr<AEValueList> list(new AEValueList());
            for (const ValuePtr& value : in_values)
            {
                list->AddNode(value);
            }
            return list;
        }

        static ValuePtr Integer(const char* in_text)
        {
            return ValuePtr(new AELiteral(PS_LITERAL_USINT, W(in_text), false, true));
        }

        // Passes ownership on under the base type that a WITH clause accepts.
        static AutoPtr<AENamedRelationalExpr> Named(AutoPtr<AETable> in_table)
        {
            return AutoPtr<AENamedRelationalExpr>(in_table.Relinquish());
        }

        // SELECT <n> without FROM.
        static RelationPtr LiteralQuery(const char* in_text)
        {
            // The projection needs an operand even without FROM, and the dummy table fills that
            // place. The result has one column.
            return RelationPtr(new AEProject(RelationPtr(new AEDummyTable()), List({ Integer(in_text) })));
        }

        // Not static, unlike the other factories here, because the parameter is built with the
        // context of this fixture's engine.
        SharedPtr<AEParameter> Parameter(vireo_uint16 in_index)
        {
            return SharedPtr<AEParameter>(new AEParameter(in_index, false, &m_engine.GetContext()));
        }

        // What the execution layer does before it runs a statement.
        static void MarkEveryReferencedColumn(AEStatement& in_statement)
        {
            // Marks are set on the relation that a column names, under the column's number in that
            // relation. What happens further down is up to that relation's SetDataNeeded: a
            // subquery passes the mark to its operand, a reference to a common table expression
            // keeps it.
            for (AENamedRelationalExpr* relation : in_statement.GetReferencedNamedRelations())
            {
                for (AEColumn* column : relation->GetReferencedColumns())
                {
                    // Runs once per reference, not once per column, so three references to one
                    // column set its mark three times.
                    column->GetNamedRelationalExpr()->SetDataNeeded(column->GetColumnNum(), true);
                }
            }
        }
    };
}

// Definitions clash only on an exact match, so Sales and sales can share a clause. The price comes
// at lookup: an exact search for sales finds index 1, while one that ignores case matches both and
// is an error.
TEST_F(AERowSourcesTest, WithClauseNamesAreUniqueExactlyAndFoundEitherWay)
{
    const struct
    {
        const char* m_case;
        std::vector<const char*> m_definitions;
        const char* m_name;
        bool m_caseSensitive;
        int m_index; // -1: none; -2: two match
    } rows[] = {
        { "Sales and sales, exact", { "Sales", "sales" }, "sales", true, 1 },
        { "Sales and sales, ignoring case", { "Sales", "sales" }, "SALES", false, -2 },
        { "Sales alone, ignoring case", { "Sales" }, "SALES", false, 0 },
        { "Sales alone, exact", { "Sales" }, "SALES", true, -1 },
        { "an empty clause", {}, "x", false, -1 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        AEWithClause clause;
        for (const char* name : row.m_definitions)
        {
            // The alias becomes the name of the definition; the table underneath is the same t
            // each time.
            clause.AddCommonTableExpression(Named(Table(Source("t", { "a" }), name)));
        }
        if (-2 == row.m_index)
        {
            // The error names the reference as it was asked for, SALES, and neither of the two
            // spellings defined.
            ExpectEngineSqlError([&] { clause.ResolveCommonTableExpression(W(row.m_name), false); }, "42000",
                                 "TableRefMatchesMultipleCtes", { row.m_name });
            continue;
        }
        const std::optional<AEWithClause::CTERef> found =
            clause.ResolveCommonTableExpression(W(row.m_name), row.m_caseSensitive);
        // With -1 the comparison 0 <= -1 is false, so no result is expected. The index found is
        // the position in the order of adding.
        ASSERT_EQ(0 <= row.m_index, found.has_value());
        if (found)
        {
            EXPECT_EQ(&clause, found->GetWithClause());
            EXPECT_EQ(static_cast<size_t>(row.m_index), found->GetIndex());
        }
    }
    AEWithClause clause;
    clause.AddCommonTableExpression(Named(Table(Source("t", { "a" }), "x")));
    // The second x has another table and another column, yet the name alone decides. The refused
    // definition is not kept, as the child count stays 1.
    ExpectEngineSqlError([&] { clause.AddCommonTableExpression(Named(Table(Source("u", { "b" }), "x"))); }, "42000",
                         "CteNameNotUniqueWithinWithClause", { "x" });
    EXPECT_EQ(1u, clause.GetChildCount());
    EXPECT_EQ(&clause, clause.GetChild(0)->GetParent());
    ExpectInvalidArgumentAt([&] { clause.AddCommonTableExpression(AutoPtr<AENamedRelationalExpr>()); },
                            "AETree/Statement/AEWithClause");
    EXPECT_EQ("AEWithClause", U8(clause.GetLogString()));
    EXPECT_EQ(&clause, clause.GetAsWithClause());
}

TEST_F(AERowSourcesTest, ReferencesAskTheirDefinitionAndKeepTheirOwnMarks)
{
    // The raw pointer is needed after owned has moved into the scope, and the references below are
    // tied to this same clause.
    AutoPtr<AEWithClause> owned(new AEWithClause());
    AEWithClause* clause = owned.Get();
    clause->AddCommonTableExpression(Named(Table(Source("c.s.sales", { "a", "b", "c" }))));
    // The quote in this name is there to test quoting in the log string.
    clause->AddCommonTableExpression(Named(Table(Source("t", { "a" }), "a\"b")));
    AECommonTableExpr sales(*clause->ResolveCommonTableExpression(W("sales"), true));
    AECommonTableExpr quoted(*clause->ResolveCommonTableExpression(W("a\"b"), true));

    // Held by no scope node, or by another node, the clause has no scope.
    ExpectLogicErrorAt([&] { sales.GetCTERef().GetScopeIdentifier(); }, "AETree/Statement/AEWithClause");
    AEDummyTable stranger;
    // The parent is a node, but not a scope node, so the identifier is still refused. The scope
    // built below replaces this parent with itself.
    clause->SetParent(&stranger);
    ExpectLogicErrorAt([&] { quoted.GetLogString(); }, "AETree/Statement/AEWithClause");

    AECommonTableExprScope scope(std::move(owned), LiteralQuery("1"), 3);
    EXPECT_EQ(&scope, clause->GetParent());
    EXPECT_EQ("AECommonTableExprScope 3", U8(scope.GetLogString()));
    // The same call failed before the clause had its scope; the reference asks its clause each
    // time instead of keeping a number.
    EXPECT_EQ(3u, sales.GetCTERef().GetScopeIdentifier());
    // Only the CTE part is written as a quoted identifier, so its inner quote is doubled, while
    // the name in front appears as it is.
    EXPECT_EQ("AECommonTableExpr: a\"b (CTE=\"a\"\"b\" Scope=3)", U8(quoted.GetLogString()));
    EXPECT_EQ("AECommonTableExpr: sales (CTE=\"sales\" Scope=3)", U8(sales.GetLogString()));
    // The scope has the columns of its query, SELECT 1, and not those of the definitions.
    EXPECT_EQ(1, scope.GetColumnCount());

    // Marks: one per definition column, all false at first.
    ASSERT_EQ(3, sales.GetColumnCount());
    EXPECT_FALSE(sales.GetDataNeeded(2));
    sales.SetDataNeeded(2, true);
    EXPECT_TRUE(sales.GetDataNeeded(2));
    // Valid numbers are 0 to 2, and both the setter and the getter check them.
    ExpectInvalidArgumentAt([&] { sales.SetDataNeeded(3, true); }, "AETree/Relational/AECommonTableExpr");
    ExpectInvalidArgumentAt([&] { sales.GetDataNeeded(3); }, "AETree/Relational/AECommonTableExpr");
    // The mark stayed with the reference: the table under the definition has recorded no call. Two
    // references to one definition can thus need different columns.
    EXPECT_TRUE(static_cast<TestDataSourceTable*>(clause->GetChild(0)->GetAsRelationalExpr()->GetAsTable()
                                                      ->GetTable()
                                                      .Get())
                    ->m_dataNeeded.empty());

    // An alias names the reference; catalog and schema stay the definition's.
    sales.SetCorName(W("s"));
    vireo_wstring name;
    sales.GetTableName(name);
    EXPECT_EQ("s", U8(name));
    sales.GetCatalogName(name);
    EXPECT_EQ("c", U8(name));
    // This s is the schema of c.s.sales and only happens to equal the alias.
    sales.GetSchemaName(name);
    EXPECT_EQ("s", U8(name));
    EXPECT_EQ("b", NameOf(*sales.GetColumn(1)));

    // The same definition is the same relation; another is not.
    AutoPtr<AECommonTableExpr> copy(sales.Clone());
    // A copied reference points to the same clause and definition and takes the marks along; it
    // does not copy the clause.
    EXPECT_TRUE(copy->IsEquivalent(&sales));
    EXPECT_FALSE(quoted.IsEquivalent(&sales));
    EXPECT_EQ(clause, copy->GetCTERef().GetWithClause());
    EXPECT_TRUE(copy->GetDataNeeded(2));

    // A copied scope has a copied clause that knows its origin.
    AutoPtr<AECommonTableExprScope> scopeCopy(scope.Clone());
    EXPECT_EQ(3u, scopeCopy->GetScopeIdentifier());
    const AEWithClause* copiedClause = scopeCopy->GetLeftOperand();
    // Copying the scope does copy the clause, so references made earlier still lead to the first
    // one. The origin ties the two together, and it is null for a clause that was not copied.
    EXPECT_EQ(clause, copiedClause->GetOrigin());
    EXPECT_EQ(scopeCopy.Get(), copiedClause->GetParent());
    EXPECT_EQ(copiedClause, copiedClause->GetChild(1)->GetParent());
    EXPECT_EQ(nullptr, clause->GetOrigin());

    // The null clause is caught in the shared base for nodes with two operands, so the error names
    // that header.
    ExpectInvalidArgumentAt([&] { AECommonTableExprScope none(AutoPtr<AEWithClause>(), LiteralQuery("1"), 1); },
                            "Include/SQLEngine/AETree/AEBinaryExprT");
}

// The TOP and SKIP values belong to the node without being its children. It types them, is their
// parent and clones them, but GetChildCount and a tree walk show just the operand.
TEST_F(AERowSourcesTest, TopValuesAreTypedButNeverWalked)
{
    // SELECT TOP ? PERCENT a FROM t, SELECT TOP ? a FROM t, and SKIP ? TOP ?.
    const struct
    {
        const char* m_case;
        bool m_skip;
        bool m_percent;
        // The type that the node must give the TOP parameter: a percentage is a DOUBLE, a number
        // of rows an unsigned BIGINT.
        vireo_int16 m_type;
        bool m_unsigned;
    } rows[] = {
        { "percent", false, true, SQL_DOUBLE, false },
        { "rows", false, false, SQL_BIGINT, true },
        { "skip and rows", true, false, SQL_BIGINT, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        SharedPtr<AEParameter> top = Parameter(2);
        SharedPtr<AEParameter> skip = Parameter(1);
        RelationPtr operand(Table(Source("t", { "a" })).Relinquish());
        // The node shares the parameters with the test, whose own pointers then show the type and
        // parent set by the constructor.
        AutoPtr<AETop> node(row.m_skip ? new AETop(std::move(operand), ValuePtr(skip.Get()), ValuePtr(top.Get()))
                                       : new AETop(std::move(operand), ValuePtr(top.Get()), row.m_percent));
        EXPECT_EQ(node.Get(), top->GetParent());
        EXPECT_EQ(row.m_type, top->GetMetadata()->GetSqlType());
        EXPECT_EQ(row.m_unsigned, top->GetMetadata()->IsUnsigned());
        EXPECT_EQ(row.m_skip ? skip.Get() : nullptr, node->GetSkipValueExpr());
        if (row.m_skip)
        {
            EXPECT_EQ(SQL_BIGINT, skip->GetMetadata()->GetSqlType());
            EXPECT_FALSE(node->IsPercent());
        }

        // Ownership passes to the query here, so the node is fetched again as held.
        AEQuery query(AutoPtr<AEQueryOperation>(node.Relinquish()));
        AETop* held = query.GetOperand()->GetAsRelationalExpr()->GetAsTop();
        EXPECT_EQ(1u, held->GetChildCount());
        ExpectInvalidArgumentAt([&] { held->GetChild(1); }, "Include/SQLEngine/AETree/AEUnaryExprT");
        // In the rows without SKIP that parameter is not in the tree at all, so its check says
        // something just for the last row.
        for (AETreeWalker walker(&query); walker.HasMore();)
        {
            AENode* next = walker.GetNext();
            EXPECT_NE(static_cast<AENode*>(top.Get()), next);
            EXPECT_NE(static_cast<AENode*>(skip.Get()), next);
        }
        AutoPtr<AETop> copy(held->Clone());
        // The copy must have its own TOP value with the copy as parent; sharing the value would
        // leave it with the parent of the original.
        EXPECT_NE(top.Get(), copy->GetTopValueExpr());
        EXPECT_EQ(copy.Get(), copy->GetTopValueExpr()->GetParent());
        EXPECT_EQ(row.m_skip, nullptr != copy->GetSkipValueExpr());
        EXPECT_TRUE(copy->IsEquivalent(held));
        EXPECT_EQ(1, held->GetColumnCount());
        ExpectAssertion([&] { held->GetColumn(1); }, "in_columnNum < this->GetColumnCount()");
    }

    // TOP 1 and TOP 2 over the same operand differ; TOP 1 twice does not.
    AETop one(LiteralQuery("5"), Integer("1"), false);
    AETop oneAgain(LiteralQuery("5"), Integer("1"), false);
    AETop two(LiteralQuery("5"), Integer("2"), false);
    AETop onePercent(LiteralQuery("5"), Integer("1"), true);
    EXPECT_TRUE(one.IsEquivalent(&oneAgain));
    EXPECT_FALSE(one.IsEquivalent(&two));
    // The percent flag is part of the comparison: TOP 1 and TOP 1 PERCENT differ even with equal
    // values.
    EXPECT_FALSE(one.IsEquivalent(&onePercent));
    ExpectInvalidArgumentAt([&] { AETop none(LiteralQuery("5"), ValuePtr(), false); }, "AETree/Relational/AETop");
    // This constructor takes the SKIP value before the TOP value, so here it is the null SKIP that
    // is refused.
    ExpectInvalidArgumentAt([&] { AETop none(LiteralQuery("5"), ValuePtr(), Integer("1")); },
                            "AETree/Relational/AETop");
    // The column count comes from the operand, so the node asserts once that has been taken.
    // Holding the result in taken keeps the operand owned.
    RelationPtr taken = one.TakeOperand();
    ExpectAssertion([&] { one.GetColumnCount(); }, "!m_operand.IsNull()");
}

TEST_F(AERowSourcesTest, SubQueriesCacheByCorrelation)
{
    // SELECT * FROM (SELECT * FROM a, b) d.
    for (const bool correlated : { false, true })
    {
        SCOPED_TRACE(correlated);
        AutoPtr<AETable> a = Table(Source("a", { "x" }));
        AutoPtr<AETable> b = Table(Source("b", { "y" }));
        // Saved before both tables are relinquished to the join.
        AETable* tables[] = { a.Get(), b.Get() };
        AutoPtr<AECrossJoin> cross(new AECrossJoin(RelationPtr(a.Relinquish()), RelationPtr(b.Relinquish())));
        AECrossJoin* join = cross.Get();
        AESubQuery d(RelationPtr(cross.Relinquish()), W("d"), correlated, true);
        // Decides caching for the tree below d. The rows of a correlated subquery can change with
        // the outer row, so its join must not be cached, while the plain tables under the join can
        // be in either case. The subquery itself stays uncached.
        d.EvaluateUseCaching();
        EXPECT_EQ(!correlated, join->CanUseCache());
        EXPECT_TRUE(tables[0]->CanUseCache());
        EXPECT_TRUE(tables[1]->CanUseCache());
        EXPECT_FALSE(d.CanUseCache());
        EXPECT_EQ(correlated, d.IsCorrelated());
    }

    const struct
    {
        AEQSClauseType m_clause;
        bool m_from, m_unpivot, m_pivot;
    } clauses[] = {
        { AE_QS_NONE, false, false, false },    { AE_QS_FROM, true, false, false },
        { AE_QS_UNPIVOT, false, true, false },  { AE_QS_PIVOT, false, false, true },
        { AE_QS_GROUP_BY, false, false, false },
    };
    // The three questions exclude each other, and a clause type such as GROUP BY answers no to
    // each of them.
    for (const auto& clause : clauses)
    {
        SCOPED_TRACE(clause.m_clause);
        AESubQuery s(LiteralQuery("1"), W("s"), false, clause.m_clause);
        EXPECT_EQ(clause.m_from, s.IsInFromClause());
        EXPECT_EQ(clause.m_unpivot, s.IsInUnpivotClause());
        EXPECT_EQ(clause.m_pivot, s.IsInPivotClause());
    }
    // The constructor with a bool is a short form: false gives no clause, and true gives the FROM
    // clause, as the copy at the end shows.
    EXPECT_EQ(AE_QS_NONE, AESubQuery(LiteralQuery("1"), W("s"), false, false).GetClauseType());

    AutoPtr<AETable> owned = Table(Source("c.s.t", { "a", "b" }));
    AETable* table = owned.Get();
    AESubQuery s(RelationPtr(owned.Relinquish()), W("s"), false, true);
    EXPECT_EQ("AESubQuery: s", U8(s.GetLogString()));
    vireo_wstring name;
    // The table lies in catalog c, but a derived table hides that and answers with an empty name.
    s.GetCatalogName(name);
    EXPECT_EQ("", U8(name));
    s.GetTableName(name);
    EXPECT_EQ("s", U8(name));
    EXPECT_EQ(table->GetColumn(1), s.GetColumn(1));
    // A subquery hands the mark to its operand, so the table records one call. A reference to a
    // common table expression would have kept it.
    s.SetDataNeeded(1, true);
    EXPECT_EQ(1u, static_cast<TestDataSourceTable*>(table->GetTable().Get())->m_dataNeeded.size());
    AutoPtr<AESubQuery> copy(s.Clone());
    EXPECT_EQ("AESubQuery: s", U8(copy->GetLogString()));
    EXPECT_TRUE(copy->IsInFromClause());
    EXPECT_EQ(&s, copy->GetOrigin());
}

TEST_F(AERowSourcesTest, ValuesRowsMatchTheirTargetColumns)
{
    // INSERT INTO t3 VALUES (1, 2, 3), (4, 5).
    AutoPtr<AETable> t3 = Table(Source("t3", { "a", "b", "c" }));
    AutoVector<AEValueList> rows;
    rows.push_back(List({ Integer("1"), Integer("2"), Integer("3") }).Relinquish());
    rows.push_back(List({ Integer("4"), Integer("5") }).Relinquish());
    ExpectEngineSqlError(
        [&] {
            // Three target columns meet a second row of two values. The parameters give the wanted
            // count first and then the count found.
            AEInsertionTable values(AutoPtr<Vireo::RUR::IColumns>(t3->CreateResultSetColumns().Relinquish()), rows);
        },
        "21S01", "InvalidNumberInsertValues", { "3", "2" });
    // The rows were taken over although the constructor threw, so they are not freed twice and the
    // vector can be filled again.
    EXPECT_TRUE(rows.empty());

    // INSERT INTO t3 (a, c) VALUES (1, 2), (3, 4).
    rows.push_back(List({ Integer("1"), Integer("2") }).Relinquish());
    rows.push_back(List({ Integer("3"), Integer("4") }).Relinquish());
    AEValueList* second = rows[1];
    // Columns 0 and 2 of t3 are a and c, so the node has two columns and its number 1 is c, not b.
    AEInsertionTable values(AutoPtr<Vireo::RUR::IColumns>(t3->CreateResultSetColumns({ 0, 2 }).Relinquish()), rows);
    EXPECT_TRUE(rows.empty());
    ASSERT_EQ(2, values.GetColumnCount());
    EXPECT_EQ("c", NameOf(*values.GetColumn(1)));
    ExpectInvalidArgumentAt([&] { values.GetColumn(2); }, "AETree/Relational/AEInsertionTable");
    // Children are the rows, not the columns; both counts happen to be 2 here.
    EXPECT_EQ(2u, values.GetChildCount());
    EXPECT_EQ(second, values.GetChild(1));
    EXPECT_EQ(&values, second->GetParent());
    ExpectInvalidArgumentAt([&] { values.GetChild(2); }, "AETree/Relational/AEInsertionTable");
    values.SetDataNeeded(0, true);

    AutoPtr<AEInsertionTable> copy(values.Clone());
    ASSERT_EQ(2, copy->GetColumnCount());
    // The copy shares the target columns with the original but clones the row lists.
    EXPECT_EQ(values.GetColumn(1), copy->GetColumn(1));
    EXPECT_NE(second, copy->GetChild(1));
    EXPECT_EQ(copy.Get(), copy->GetChild(1)->GetParent());
    EXPECT_TRUE(copy->IsEquivalent(&values));

    // A row of VALUES as a relation: (7, 'x').
    ValuePtr x(new AELiteral(PS_LITERAL_CHARSTR, W("'x'"), false, true));
    AETableConstructor row(List({ Integer("7"), x }));
    ASSERT_EQ(2, row.GetColumnCount());
    // The value expression itself serves as the column. The cast makes both sides IColumn
    // pointers, as the base part may lie at another address than the object.
    EXPECT_EQ(static_cast<Vireo::RUR::IColumn*>(x.Get()), row.GetColumn(1));
    ExpectInvalidArgumentAt([&] { row.GetColumn(2); }, "AETree/Relational/AETableConstructor");
    ExpectInvalidArgumentAt([&] { row.GetChild(1); }, "Include/SQLEngine/AETree/AEUnaryExprT");
    row.Validate();
    AutoPtr<AETableConstructor> rowCopy(row.Clone());
    EXPECT_NE(row.GetOperand(), rowCopy->GetOperand());
    EXPECT_EQ("AETableConstructor", U8(rowCopy->GetLogString()));
}

TEST_F(AERowSourcesTest, MarksThroughDerivedTablesStopAtProjections)
{
    // WITH c AS (SELECT 1 AS a, 2 AS b) SELECT z FROM (SELECT a, b, a + b AS z FROM c) d
    {
        AutoPtr<AEWithClause> clause(new AEWithClause());
        // Stands for the body of c, with numbers in place of the names a and b; the references
        // below use positions 0 and 1.
        clause->AddCommonTableExpression(AutoPtr<AENamedRelationalExpr>(
            new AESubQuery(RelationPtr(new AEProject(RelationPtr(new AEDummyTable()), List({ Integer("1"), Integer("2") }))),
                           W("c"), false, AE_QS_NONE)));
        AutoPtr<AECommonTableExpr> c(new AECommonTableExpr(*clause->ResolveCommonTableExpression(W("c"), true)));
        AECommonTableExpr* reference = c.Get();
        ValuePtr a(Ref(*reference, 0).Get());
        ValuePtr b(Ref(*reference, 1).Get());
        // z gets references of its own to columns 0 and 1, apart from a and b in the same list.
        ValuePtr z(new TestValue("z", AE_NT_VX_ADD, { ValuePtr(Ref(*reference, 0).Get()), ValuePtr(Ref(*reference, 1).Get()) }));
        AutoPtr<AESubQuery> d(new AESubQuery(RelationPtr(new AEProject(RelationPtr(c.Relinquish()), List({ a, b, z }))),
                                             W("d"), false, true));
        // Column 2 of d is z, but c has just two columns. If the projection passed the number on,
        // c would refuse 2 as out of range.
        ValuePtr outer(Ref(*d, 2).Get());
        RelationPtr body(new AEProject(RelationPtr(d.Relinquish()), List({ outer })));
        AEQuery query(AutoPtr<AEQueryOperation>(new AECommonTableExprScope(std::move(clause), std::move(body), 1)));
        MarkEveryReferencedColumn(query);
        // Both marks come from the references inside d, as the outer query names neither a nor b.
        EXPECT_TRUE(reference->GetDataNeeded(0));
        EXPECT_TRUE(reference->GetDataNeeded(1));
    }
    // SELECT z FROM (SELECT a, a + 1 AS y, a + 2 AS z FROM u2) d
    {
        AutoPtr<AETable> owned = Table(Source("u2", { "a" }));
        AETable* u2 = owned.Get();
        ValuePtr a(Ref(*u2, 0).Get());
        ValuePtr y(new TestValue("y", AE_NT_VX_ADD, { ValuePtr(Ref(*u2, 0).Get()), Integer("1") }));
        ValuePtr z(new TestValue("z", AE_NT_VX_ADD, { ValuePtr(Ref(*u2, 0).Get()), Integer("2") }));
        AutoPtr<AESubQuery> d(new AESubQuery(RelationPtr(new AEProject(RelationPtr(owned.Relinquish()), List({ a, y, z }))),
                                             W("d"), false, true));
        // Refers to z by its position in d; u2 itself has no column 2.
        ValuePtr outer(Ref(*d, 2).Get());
        AEQuery query(AutoPtr<AEQueryOperation>(new AEProject(RelationPtr(d.Relinquish()), List({ outer }))));
        // The references in a, y and z give three marks of column 0. The one in y counts although
        // the outer query does not use y, and the outer reference to column 2 of d adds no fourth
        // entry, since its mark ends at the projection.
        MarkEveryReferencedColumn(query);
        // Once per reference to a, and for no other column.
        EXPECT_EQ((std::vector<std::pair<vireo_uint16, bool>>(3, { 0, true })),
                  static_cast<TestDataSourceTable*>(u2->GetTable().Get())->m_dataNeeded);
    }
}
