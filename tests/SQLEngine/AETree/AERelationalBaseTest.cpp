/*
 * Exercises the shared behaviour of relational nodes through real tables, a dummy table and a
 * sort: down-casts, name matching, column lookup, renaming, equality, rebinding, cloning and the
 * list of column references. Nodes are built with the fixture's helpers over test data sources,
 * and most tests run a table of rows under SCOPED_TRACE so that a failure names its case. Refusals
 * are checked together with the source path or SQL state they must carry, and often followed by a
 * look at what state the node holds afterwards. Several tests rely on destruction order, releasing
 * a table before the columns that refer to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sql.h>
#include <string>
#include <vector>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/AEQColumnName.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Value/AEColumnInfo.h"
#include "SQLEngine/RURExt/IIndexMetadataList.h"
#include "Support/SqlTypeMetadata.h"
#include "SQLEngine/AETree/AERelationalFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AERelationalFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectEngineSqlError;
using EngineTestHelpers::ExpectInvalidAetAt;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;
using EngineTestHelpers::ExpectLogicErrorAt;
using EngineTestHelpers::ParamsOf;

namespace
{
    // Adds nothing to the fixture; it only gives these tests a suite name of their own.
    class AERelationalBaseTest : public AERelationalFixture
    {
    };

    // Source paths without extension, handed to the Expect...At helpers as the place where the
    // error must be raised. They tell a refusal by the general base apart from one by the named
    // relation or by the table itself.
    const char* const RELATIONAL_EXPR_FILE = "AETree/Relational/AERelationalExpr";
    const char* const NAMED_FILE = "AETree/Relational/AENamedRelationalExpr";
    const char* const TABLE_FILE = "AETree/Relational/AETable";

    // One down-cast pair of the relational family, through both forms.
    struct RelationalCast
    {
        // Doubles as the trace label and as the method name that a refused cast must report, so it
        // has to match the method's spelling exactly.
        const char* m_name;
        // Both forms return const void* so that casts with different result types fit one function
        // pointer type. The lambdas that fill them capture nothing, which is what allows the
        // conversion.
        const void* (*m_mutable)(AERelationalExpr&);
        const void* (*m_const)(const AERelationalExpr&);
    };

// Stringizes the method name, so name and call cannot drift apart. The first lambda takes a
// mutable node and the second a const one, which makes overload resolution pick the matching form
// of the cast.
#define AE_RELATIONAL_CAST(in_name)                                                              \
    {                                                                                            \
        #in_name, [](AERelationalExpr& in_node) -> const void* { return in_node.in_name(); },    \
            [](const AERelationalExpr& in_node) -> const void* { return in_node.in_name(); }     \
    }

    const RelationalCast RELATIONAL_CASTS[] = {
        AE_RELATIONAL_CAST(GetAsBinaryRelationalExpr), AE_RELATIONAL_CAST(GetAsUnaryRelationalExpr),
        AE_RELATIONAL_CAST(GetAsNamedRelationalExpr),  AE_RELATIONAL_CAST(GetAsAggregate),
        AE_RELATIONAL_CAST(GetAsCrossJoin),            AE_RELATIONAL_CAST(GetAsDistinct),
        AE_RELATIONAL_CAST(GetAsDummyTable),           AE_RELATIONAL_CAST(GetAsExcept),
        AE_RELATIONAL_CAST(GetAsIntersect),            AE_RELATIONAL_CAST(GetAsJoin),
        AE_RELATIONAL_CAST(GetAsProcedure),            AE_RELATIONAL_CAST(GetAsProject),
        AE_RELATIONAL_CAST(GetAsSelect),               AE_RELATIONAL_CAST(GetAsSubQuery),
        AE_RELATIONAL_CAST(GetAsTable),                AE_RELATIONAL_CAST(GetAsTableConstructor),
        AE_RELATIONAL_CAST(GetAsTop),                  AE_RELATIONAL_CAST(GetAsUnion),
        AE_RELATIONAL_CAST(GetAsUnpivot),              AE_RELATIONAL_CAST(GetAsPivot),
        AE_RELATIONAL_CAST(GetAsInsertionTable),       AE_RELATIONAL_CAST(GetAsNativeRelationalExpr),
    };

    // A name part: quoted or not.
    struct Part
    {
        // An empty text stands for a part that was not given; W turns the narrow text into the
        // engine's wide string.
        const char* m_text;
        bool m_quoted;
    };

    // Fills each name part along with its own quoted flag, because the lookup chooses the case
    // rule part by part.
    AEQColumnName QName(Part in_catalog, Part in_schema, Part in_table, Part in_column)
    {
        AEQColumnName name;
        name.m_catalog = EngineTestHelpers::W(in_catalog.m_text);
        name.m_isCatalogQuoted = in_catalog.m_quoted;
        name.m_schema = EngineTestHelpers::W(in_schema.m_text);
        name.m_isSchemaQuoted = in_schema.m_quoted;
        name.m_table = EngineTestHelpers::W(in_table.m_text);
        name.m_isTableQuoted = in_table.m_quoted;
        name.m_column = EngineTestHelpers::W(in_column.m_text);
        name.m_isColumnQuoted = in_column.m_quoted;
        return name;
    }

    const Part NO_PART = { "", false };

    // Returns an owned, empty key list rather than a null pointer, for sorts whose keys do not
    // matter to the test.
    AutoPtr<std::vector<SESortSpec>> NoKeys()
    {
        return AutoPtr<std::vector<SESortSpec>>(new std::vector<SESortSpec>());
    }
}

// Runs every cast against every node. A cast listed for the node must return the node's own
// address in both forms; any other must throw under its own name. A table, for example, answers to
// GetAsTable and GetAsNamedRelationalExpr and refuses the other 20.
TEST_F(AERelationalBaseTest, EachDownCastAnswersOnlyForItsKind)
{
    std::set<std::string> names;
    for (const RelationalCast& cast : RELATIONAL_CASTS)
    {
        names.insert(cast.m_name);
    }
    // The set drops duplicates, so a cast entered twice in the array would make the count fall
    // short of 22. Adding a cast to the array means raising this number.
    ASSERT_EQ(22u, names.size());

    AutoPtr<AETable> table = Table(Source("c.s.t", { "a" }));
    AEDummyTable dummy;
    // Relinquish passes the table from its AutoPtr to the RelationPtr that the sort takes, so the
    // table has one owner throughout.
    AESort sort(RelationPtr(Table(Source("u", { "a" })).Relinquish()), NoKeys(), 0);
    const struct
    {
        AERelationalExpr* m_node;
        std::set<std::string> m_answered;
    } nodes[] = {
        { table.Get(), { "GetAsTable", "GetAsNamedRelationalExpr" } },
        { &dummy, { "GetAsDummyTable", "GetAsNamedRelationalExpr" } },
        { &sort, { "GetAsUnaryRelationalExpr" } },
    };
    for (const auto& node : nodes)
    {
        for (const RelationalCast& cast : RELATIONAL_CASTS)
        {
            SCOPED_TRACE(U8(node.m_node->GetLogString()) + " " + cast.m_name);
            if (node.m_answered.count(cast.m_name))
            {
                // Compared as untyped addresses: the cast must give back the same object, not a
                // copy or its child.
                EXPECT_EQ(static_cast<const void*>(node.m_node), cast.m_mutable(*node.m_node));
                EXPECT_EQ(static_cast<const void*>(node.m_node), cast.m_const(*node.m_node));
                continue;
            }
            ExpectInvalidOperationAt([&] { cast.m_mutable(*node.m_node); }, cast.m_name, RELATIONAL_EXPR_FILE);
            ExpectInvalidOperationAt([&] { cast.m_const(*node.m_node); }, cast.m_name, RELATIONAL_EXPR_FILE);
        }
    }
    AEColumnInfo info;
    // A sort is not a named relation, so the lookup ends in the general base, which refuses it
    // instead of reporting a miss.
    ExpectInvalidOperationAt([&] { sort.FindQColumn(QName(NO_PART, NO_PART, NO_PART, { "a", false }), false, false, info); },
                             "FindQColumn", RELATIONAL_EXPR_FILE);
}

// The first flag governs unquoted parts and the second quoted ones. With flags false and true,
// unquoted t matches T, but quoted t does not. Parts left empty are not compared, and an alias
// replaces the full name: once T is aliased x, neither T nor s.T matches, and x matches only
// without a schema.
TEST_F(AERelationalBaseTest, MatchNameComparesEachPartWithTheFlagOfItsKind)
{
    AutoPtr<AETable> table = Table(Source("c.s.T", { "a", "b" }));
    const struct
    {
        const char* m_case;
        Part m_catalog, m_schema, m_table;
        bool m_caseSensitive, m_quotedCaseSensitive;
        const char* m_corName;
        bool m_matches;
    } rows[] = {
        { "t unquoted, identifiers ignore case", NO_PART, NO_PART, { "t", false }, false, true, nullptr, true },
        { "t unquoted, identifiers keep case", NO_PART, NO_PART, { "t", false }, true, false, nullptr, false },
        { "t quoted, quoted identifiers keep case", NO_PART, NO_PART, { "t", true }, false, true, nullptr, false },
        { "T quoted", NO_PART, NO_PART, { "T", true }, false, true, nullptr, true },
        { "s.T", NO_PART, { "S", false }, { "T", false }, false, false, nullptr, true },
        { "c.s.T", { "c", false }, { "s", false }, { "T", false }, true, true, nullptr, true },
        { "d.s.T", { "d", false }, { "s", false }, { "T", false }, false, false, nullptr, false },
        { "c..T: the schema is not given", { "C", false }, NO_PART, { "T", false }, false, false, nullptr, true },
        { "s.T when aliased hides the schema", NO_PART, { "s", false }, { "T", false }, false, false, "x", false },
        { "T when aliased", NO_PART, NO_PART, { "T", false }, false, false, "x", false },
        { "the alias", NO_PART, NO_PART, { "X", false }, false, false, "x", true },
        { "a schema with the alias", NO_PART, { "s", false }, { "x", false }, false, false, "x", false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        // All rows share one table, so the alias is set on each pass; a null entry clears what an
        // earlier row left behind.
        table->SetCorName(nullptr == row.m_corName ? vireo_wstring() : W(row.m_corName));
        EXPECT_EQ(row.m_matches, table->MatchName(QName(row.m_catalog, row.m_schema, row.m_table, NO_PART),
                                                  row.m_caseSensitive, row.m_quotedCaseSensitive));
    }
    // A schema without a table name is an invalid argument, not a mismatch.
    ExpectInvalidArgumentAt([&] { table->MatchName(QName(NO_PART, { "s", false }, NO_PART, NO_PART), false, false); },
                            NAMED_FILE);
}

// Separates three outcomes. A name that may belong to another relation is a plain miss and returns
// false, so zz and x.a are misses. T.zz throws, because its qualifier matches this table and no
// other relation is left to supply the column.
TEST_F(AERelationalBaseTest, FindQColumnFindsMissesOrRefuses)
{
    AutoPtr<AETable> table = Table(Source("c.s.T", { "a", "b" }));
    const struct
    {
        const char* m_case;
        Part m_table, m_column;
        // Applies to unquoted names only; the calls below pass true for quoted ones. That is why
        // unquoted B finds column 1 in the second row while quoted B, with the same false here,
        // misses.
        bool m_caseSensitive;
        int m_found; // the column number, -1 for a miss, -2 for error 127
    } rows[] = {
        { "a", NO_PART, { "a", false }, true, 0 },
        { "B ignoring case", NO_PART, { "B", false }, false, 1 },
        { "B keeping case", NO_PART, { "B", false }, true, -1 },
        { "quoted B with quoted identifiers keeping case", NO_PART, { "B", true }, false, -1 },
        { "T.b", { "T", false }, { "b", false }, false, 1 },
        { "x.a: another relation's", { "x", false }, { "a", false }, false, -1 },
        { "zz", NO_PART, { "zz", false }, false, -1 },
        { "T.zz", { "T", false }, { "zz", false }, false, -2 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        // Fresh for each row, so that the null check after a miss cannot be upset by an earlier
        // hit.
        AEColumnInfo info;
        const AEQColumnName name = QName(NO_PART, NO_PART, row.m_table, row.m_column);
        if (-2 == row.m_found)
        {
            ExpectEngineSqlError([&] { table->FindQColumn(name, row.m_caseSensitive, true, info); }, "42S22",
                           "ColumnNotFound", { "T.zz" });
            continue;
        }
        // Asserted rather than expected, since the checks that follow depend on whether info was
        // filled.
        ASSERT_EQ(0 <= row.m_found, table->FindQColumn(name, row.m_caseSensitive, true, info));
        if (0 <= row.m_found)
        {
            EXPECT_EQ(table.Get(), info.GetNamedRelationalExpr());
            EXPECT_EQ(row.m_found, info.GetColumnNumberInNamedRelationalExpr());
        }
        else
        {
            EXPECT_EQ(nullptr, info.GetNamedRelationalExpr());
        }
    }
    AEColumnInfo info;
    // A table qualifier with no column name gives nothing to look for and is refused as an
    // argument.
    ExpectInvalidArgumentAt([&] { table->FindQColumn(QName(NO_PART, NO_PART, { "T", false }, NO_PART), false, false, info); },
                            NAMED_FILE);

    // Two columns that match the name.
    AutoPtr<AETable> twins = Table(Source("d", { "a", "A" }));
    // Ignoring case, a matches both columns. The error carries A, the spelling of the second
    // column, not the spelling that was asked for.
    ExpectEngineSqlError([&] { twins->FindQColumn(QName(NO_PART, NO_PART, NO_PART, { "a", false }), false, false, info); },
                   "42000", "NonUniqueColRef", { "A" });
}

// Covers renaming by a list of names and by copying the naming of another relation. The list must
// have one name per column; GetColumn then shows the new names while GetBaseColumn still shows the
// original ones.
TEST_F(AERelationalBaseTest, ColumnNamesAreOverriddenWholeOrNotAtAll)
{
    AutoPtr<AETable> table = Table(Source("c.s.T", { "a", "b" }), "x");
    std::vector<vireo_wstring> names;
    table->GetColumnNames(names);
    // Without an override the list comes back empty rather than filled with the base names.
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(table->HasRenamedColumns());

    // The parameters are the alias, the table's column count and the number of names given: x has
    // 2 columns and got 3 names. The checks after it show that the refused call renamed nothing.
    ExpectEngineSqlError([&] { table->OverrideColumnNames({ W("p"), W("q"), W("r") }); }, "42000",
                   "CorrelationSpecInvalidNumColumns", { "x", "2", "3" });
    EXPECT_FALSE(table->HasRenamedColumns());
    EXPECT_EQ("a", NameOf(*table->GetColumn(0)));

    table->OverrideColumnNames({ W("p"), W("q") });
    table->GetColumnNames(names);
    ASSERT_EQ(2u, names.size());
    EXPECT_EQ("q", U8(names[1]));
    AEColumnInfo info;
    // Once renamed, a column is no longer found under its base name; p takes over position 0.
    EXPECT_FALSE(table->FindQColumn(QName(NO_PART, NO_PART, NO_PART, { "a", false }), false, false, info));
    ASSERT_TRUE(table->FindQColumn(QName(NO_PART, NO_PART, NO_PART, { "p", false }), false, false, info));
    EXPECT_EQ(0, info.GetColumnNumberInNamedRelationalExpr());

    // The override keeps every attribute of its base column but the name.
    Vireo::RUR::IColumn* renamed = table->GetColumn(0);
    Vireo::RUR::IColumn* base = table->GetBaseColumn(0);
    EXPECT_EQ(base->GetMetadata(), renamed->GetMetadata());
    EXPECT_EQ(base->IsNullable(), renamed->IsNullable());
    vireo_wstring tableName;
    renamed->GetTableName(tableName);
    // The table name is still that of the base table, although the relation is aliased as x.
    EXPECT_EQ("T", U8(tableName));
    vireo_wstring label;
    renamed->GetLabel(label);
    EXPECT_EQ("p", U8(label));
    EXPECT_FALSE(renamed->IsUnnamed());
    EXPECT_EQ("a", NameOf(*base));
    // Two columns give the valid indexes 0 and 1, so 2 is the first one out of range.
    ExpectInvalidArgumentAt([&] { table->GetColumn(2); }, NAMED_FILE);

    // Another relation takes over the alias and the names, by a column map.
    AutoPtr<AETable> other = Table(Source("u", { "m", "n" }));
    // Entry i of the map says which source name column i receives. With source names p, q and map
    // 1, 0, column 0 becomes q and column 1 becomes p.
    other->OverrideCorrelationSpec(table.Get(), { 1, 0 });
    EXPECT_EQ("x", U8(other->GetCorName()));
    EXPECT_EQ("q", NameOf(*other->GetColumn(0)));
    EXPECT_EQ("p", NameOf(*other->GetColumn(1)));
    EXPECT_EQ("m", NameOf(*other->GetBaseColumn(0)));
    // The map needs an entry for each column of the receiving table; one entry for two columns is
    // refused, as is a null source. The names copied before must survive both calls.
    ExpectInvalidArgumentAt([&] { other->OverrideCorrelationSpec(table.Get(), { 0 }); }, NAMED_FILE);
    ExpectInvalidArgumentAt([&] { other->OverrideCorrelationSpec(nullptr); }, NAMED_FILE);
    EXPECT_EQ("p", NameOf(*other->GetColumn(1)));

    // A source with an alias but no override gives the alias only.
    AutoPtr<AETable> aliased = Table(Source("v", { "m", "n" }), "y");
    // Only the alias changes to y. The names q and p from the earlier copy stay, because this
    // source has none to replace them with.
    other->OverrideCorrelationSpec(aliased.Get());
    EXPECT_EQ("y", U8(other->GetCorName()));
    EXPECT_EQ("p", NameOf(*other->GetColumn(1)));

    // A map entry past the source's names stops the copy where it is.
    ExpectInvalidArgumentAt([&] { other->OverrideCorrelationSpec(table.Get(), { 0, 2 }); }, NAMED_FILE);
    // The alias is taken first, so it is already x again. Entry 0 has then copied one name before
    // entry 2 runs past the source's two names and throws.
    EXPECT_EQ("x", U8(other->GetCorName()));
    other->GetColumnNames(names);
    // The vector held two names from the earlier call, so a size of 1 also shows that
    // GetColumnNames replaces its contents instead of appending.
    EXPECT_EQ(1u, names.size());
}

// An alias hides the whole qualified name: c.s.t aliased as x logs as x and reports an empty
// catalog and schema.
TEST_F(AERelationalBaseTest, TableNamesAndLogStrings)
{
    const struct
    {
        const char* m_source;
        const char* m_alias;
        const char* m_log;
        const char* m_catalog;
        const char* m_schema;
    } rows[] = {
        { "c.s.t", nullptr, "AETable: c.s.t", "c", "s" },
        { "s.t", nullptr, "AETable: s.t", "", "s" },
        { "t", nullptr, "AETable: t", "", "" },
        { "c.s.t", "x", "AETable: x", "", "" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_log);
        AutoPtr<AETable> table = Table(Source(row.m_source, { "a" }), row.m_alias);
        EXPECT_EQ(row.m_log, U8(table->GetLogString()));
        vireo_wstring catalog;
        vireo_wstring schema;
        table->GetCatalogName(catalog);
        table->GetSchemaName(schema);
        EXPECT_EQ(row.m_catalog, U8(catalog));
        EXPECT_EQ(row.m_schema, U8(schema));
        // A part that is absent comes back as an empty string, which callers can tell from a null
        // one.
        EXPECT_FALSE(catalog.IsNull());
    }

    // The dummy table: no columns, null names, nothing to hand out.
    AEDummyTable dummy;
    EXPECT_EQ("AEDummyTable", U8(dummy.GetLogString()));
    EXPECT_EQ(0, dummy.GetColumnCount());
    // Starts with text in it, so the null result proves that GetTableName wrote to it.
    vireo_wstring name(L"x");
    dummy.GetTableName(name);
    EXPECT_TRUE(name.IsNull());
    // The mark is accepted for column 3 even though the dummy has no columns, whereas asking for a
    // column asserts.
    dummy.SetDataNeeded(3, true);
    ExpectAssertion([&] { dummy.GetColumn(0); }, "Should never be called");
    // The index list is an empty object, not null, so a caller can ask for its count without a
    // check.
    ASSERT_NE(nullptr, dummy.GetIndexes());
    EXPECT_EQ(0u, dummy.GetIndexes()->GetIndexCount());
    ExpectInvalidArgumentAt([&] { dummy.GetChild(0); }, "Include/SQLEngine/AETree/AETerminalExprT");
}

// Equality goes by alias and by the table underneath, not by the identity of the data source
// object. Each pair is compared both ways round to show that the result is symmetric.
TEST_F(AERelationalBaseTest, EqualityComparesNamesAndTheDataSourceTable)
{
    DataSourceTablePtr t1 = Source("t1", { "a" });
    AutoPtr<AETable> t1x = Table(t1, "x");
    AutoPtr<AETable> t1xAgain = Table(t1, "x");
    // Builds a second data source object with the same name and columns as t1, to tell comparison
    // by content from comparison by pointer.
    AutoPtr<AETable> t1xOther = Table(Source("t1", { "a" }), "x");
    AutoPtr<AETable> t2x = Table(Source("t2", { "a" }), "x");
    AutoPtr<AETable> t1y = Table(t1, "y");
    AEDummyTable dummy;
    AEDummyTable otherDummy;
    const struct
    {
        const char* m_case;
        const AENode* m_left;
        const AENode* m_right;
        bool m_equal;
    } rows[] = {
        { "t1 AS x twice", t1x.Get(), t1xAgain.Get(), true },
        { "t1 AS x over two objects of t1", t1x.Get(), t1xOther.Get(), true },
        { "t1 AS x and t2 AS x", t1x.Get(), t2x.Get(), false },
        { "t1 AS x and t1 AS y", t1x.Get(), t1y.Get(), false },
        { "two dummies", &dummy, &otherDummy, true },
        { "a dummy and a table", &dummy, t1x.Get(), false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        EXPECT_EQ(row.m_equal, row.m_left->IsEquivalent(row.m_right));
        EXPECT_EQ(row.m_equal, row.m_right->IsEquivalent(row.m_left));
    }
    // A null operand is a broken precondition and asserts; it is not answered with false.
    ExpectAssertion([&] { t1x->IsEqual(nullptr); }, "in_another");
}

// Rebinding swaps the data source below while the node's column objects stay where they are.
// Pointers and references taken earlier therefore stay valid and show the new table: position 2
// reads c before and z after.
TEST_F(AERelationalBaseTest, SetTableRePointsTheHoldersInPlace)
{
    DataSourceTablePtr first = Source("t", { "a", "b", "c" });
    AutoPtr<AETable> table = Table(first);
    ColumnPtr ref = Ref(*table, 2);
    Vireo::RUR::IColumn* holder = table->GetColumn(2);
    EXPECT_EQ("c", NameOf(*ref));

    DataSourceTablePtr second = Source("u", { "x", "y", "z" });
    table->SetTable(SharedPtr<RURExtResultSet>(second.Get()));
    // The same holder object must be returned, since others may have kept its address.
    EXPECT_EQ(holder, table->GetColumn(2));
    EXPECT_EQ("z", NameOf(*ref));
    EXPECT_EQ(second.Get(), table->GetTable().Get());

    // A table of another shape is refused and the node keeps its binding.
    ExpectInvalidArgumentAt([&] { table->SetTable(SharedPtr<RURExtResultSet>(Source("v", { "a", "b", "c", "d" }).Get())); },
                            TABLE_FILE);
    // A null table is refused like one with four columns instead of three. The checks after it
    // confirm that the node is still bound to the second table.
    ExpectInvalidArgumentAt([&] { table->SetTable(SharedPtr<RURExtResultSet>()); }, TABLE_FILE);
    EXPECT_EQ(second.Get(), table->GetTable().Get());
    EXPECT_EQ("z", NameOf(*ref));
    EXPECT_EQ(second->GetIndexes(), table->GetIndexes());

    // Construction needs a table with a column list.
    ExpectInvalidArgumentAt([] { AETable none((SharedPtr<RURExtResultSet>())); }, TABLE_FILE);
    DataSourceTablePtr hidden = Source("h", { "a" });
    // Makes the test data source give no column list. Construction then fails as an invalid tree,
    // a different error from the invalid argument raised for a null table.
    hidden->m_hideColumns = true;
    ExpectInvalidAetAt([&] { AETable noColumns((SharedPtr<RURExtResultSet>(hidden.Get()))); }, TABLE_FILE);
}

TEST_F(AERelationalBaseTest, ACopyKeepsTheMarksOverACopyOfTheDataSourceTable)
{
    // A table that replaces a renamed relation takes over its naming.
    AutoPtr<AETable> replaced = Table(Source("r", { "p", "q" }), "x");
    // Gives the replaced relation names that differ from its base columns, so the checks can tell
    // whether the alias and the override were both taken over.
    replaced->OverrideColumnNames({ W("m"), W("n") });
    DataSourceTablePtr source = Source("c.s.t", { "a", "b" });
    AutoPtr<AETable> table(
        new AETable(SharedPtr<RURExtResultSet>(source.Get()), replaced.Get(), SESortInfo(7, { { 1, false } })));
    // Destroyed before the naming is read, so the new table must hold its own copy of the alias
    // and names.
    replaced.Reset(nullptr);
    EXPECT_EQ("x", U8(table->GetCorName()));
    EXPECT_EQ("n", NameOf(*table->GetColumn(1)));
    EXPECT_EQ("b", NameOf(*table->GetBaseColumn(1)));

    // Updated column indexes are accepted only on a table marked for upsert or update. They are
    // refused here with no mark set, and again below under the delete mark.
    ExpectInvalidArgumentAt([&] { table->SetUpdatedColumnIndexes({ 0 }); }, TABLE_FILE);
    table->SetIsDelete();
    ExpectInvalidArgumentAt([&] { table->SetUpdatedColumnIndexes({ 0 }); }, TABLE_FILE);
    table->SetIsUpsert();
    table->SetUpdatedColumnIndexes({ 1 });
    table->SetIsUpdate();
    table->SetUpdatedColumnIndexes({ 0, 1 });
    table->SetCanUseCache(true);
    table->SetIsOuterJoinExpr(true);
    // Registers one reference on the original, so that the empty list on the copy below means
    // something.
    ColumnPtr ref = Ref(*table, 1);

    AutoPtr<AETable> copy(table->Clone());
    // The copy remembers the node it was cloned from, but is bound to a data source object of its
    // own.
    EXPECT_EQ(table.Get(), copy->GetOrigin());
    EXPECT_NE(source.Get(), copy->GetTable().Get());
    // The two live objects are the source and its clone; the one under the replaced relation went
    // away with it.
    EXPECT_EQ(2, TestDataSourceTable::Live());
    EXPECT_TRUE(copy->IsUpdate());
    // Delete was set first and update last, so the marks replace one another rather than add up.
    EXPECT_FALSE(copy->IsDelete());
    EXPECT_EQ((std::set<vireo_uint16>{ 0, 1 }), copy->GetUpdatedColumnIndexes());
    EXPECT_EQ(7, copy->GetPassdownSortInfo().m_sortValue);
    ASSERT_EQ(1u, copy->GetPassdownSortInfo().m_sortSpecs.size());
    EXPECT_TRUE(copy->CanUseCache());
    EXPECT_TRUE(copy->IsOuterJoinExpr());
    EXPECT_EQ("x", U8(copy->GetCorName()));
    EXPECT_EQ("n", NameOf(*copy->GetColumn(1)));
    // References belong to the node they were made on: the copy starts with none and the original
    // keeps its one.
    EXPECT_TRUE(copy->GetReferencedColumns().empty());
    EXPECT_EQ(nullptr, copy->GetMaterializedExpr());
    EXPECT_EQ(1u, table->GetReferencedColumns().size());

    // A table built without sort information has none.
    EXPECT_EQ(SESortInfo::NO_SORT, Table(Source("u", { "a" }))->GetPassdownSortInfo().m_sortValue);
    EXPECT_EQ(-1, SESortInfo::NO_SORT);

    // Makes the data source refuse to be cloned, and the table's Clone must then throw as well.
    // The delete releases the copy should no exception come.
    source->m_refuseClone = true;
    ExpectInvalidOperationAt([&] { delete table->Clone(); }, "AETable", TABLE_FILE);
}

// The list keeps registration order and allows the same column twice. Removal takes out the first
// match only: a, b, a becomes b, a. Removing a column that was never registered changes nothing.
TEST_F(AERelationalBaseTest, ReferencedColumnsAreToldWhenTheirRelationDies)
{
    AutoPtr<AETable> table = Table(Source("t", { "a", "b" }));
    ColumnPtr a = Ref(*table, 0);
    ColumnPtr b = Ref(*table, 1);
    table->AddReferencedColumn(a.Get());
    EXPECT_EQ((std::vector<AEColumn*>{ a.Get(), b.Get(), a.Get() }), table->GetReferencedColumns());
    table->RemoveReferencedColumn(a.Get());
    EXPECT_EQ((std::vector<AEColumn*>{ b.Get(), a.Get() }), table->GetReferencedColumns());
    // The table behind this column is a temporary that is gone after this statement, so the column
    // is only an address unknown to the list.
    ColumnPtr stranger = Ref(*Table(Source("u", { "a" })), 0);
    table->RemoveReferencedColumn(stranger.Get());
    EXPECT_EQ(2u, table->GetReferencedColumns().size());

    // The references outlive the table; each is told once and then forgets
    // it, so releasing them reads no freed relation.
    table.Reset(nullptr);
    // Released after the table on purpose: a column that still tried to unregister here would
    // reach into a destroyed object.
    a = ColumnPtr();
    b = ColumnPtr();
}

// References going in any order (first to last, last to first, from the
// middle, with new ones between) leave the others in registration order,
// read after every step or only after several; a table dying while some are
// gone tells only those left.
TEST_F(AERelationalBaseTest, ReferencesGoingInAnyOrderLeaveTheRestInRegistrationOrder)
{
    // A digit releases that reference, "+" adds a new one, "?" reads the list.
    const char* const scripts[] = {
        "0 1 2 3 ? 4 ? 5 ?",
        "7 6 5 ? 4 3 2 1 0 ?",
        "2 0 1 ? + 4 + ? 3 5 6 7 8 ?",
        "0 1 2 3 4 5 + + 6 ? 7 ?",
        "3 4 5 6 + 0 1 2 7 ? + 8 9 ?",
        "1 3 5 7 0 2 ?",
        "1 2 3 4 5 6 ? 7 + ?",
    };
    // A digit is a position in refs, which never shrinks during a script. The eight initial
    // references are 0 to 7, the first "+" becomes 8 and the next 9. Each digit may occur once per
    // script and only after its reference exists. Script "2 0 1 ?" must read back 3 4 5 6 7.
    for (const char* script : scripts)
    {
        SCOPED_TRACE(script);
        AutoPtr<AETable> table = Table(Source("t", { "a", "b" }));
        std::vector<ColumnPtr> refs;
        // Plain pointers in the order the table should report; they own nothing, so releasing an
        // entry of refs really lets go of the column.
        std::vector<AEColumn*> model;
        const auto add = [&]() {
            // Alternates between the table's two columns, so several references share a column and
            // must be told apart by object.
            refs.push_back(Ref(*table, static_cast<vireo_uint16>(refs.size() % 2)));
            model.push_back(refs.back().Get());
        };
        for (int i = 0; i < 8; ++i)
        {
            add();
        }
        // Blanks match no branch and serve only to separate the steps.
        for (const char* step = script; '\0' != *step; ++step)
        {
            if ('+' == *step)
            {
                add();
            }
            else if ('?' == *step)
            {
                EXPECT_EQ(model, table->GetReferencedColumns());
            }
            else if (('0' <= *step) && ('9' >= *step))
            {
                ColumnPtr& ref = refs.at(static_cast<size_t>(*step - '0'));
                // Must come before the release, because the lookup needs the pointer still held by
                // ref.
                model.erase(std::find(model.begin(), model.end(), ref.Get()));
                ref = ColumnPtr();
            }
        }
        // The references left outlive the table; releasing them afterwards
        // reads no freed relation.
        table.Reset(nullptr);
        // Whatever the script left alive is released only now, after the table.
        refs.clear();
    }
}

// Calls made on the sort must arrive at the table below it. Each effect is therefore triggered at
// the top and read at the bottom.
TEST_F(AERelationalBaseTest, ExecutionLinksAndCachingReachEveryRelationBelow)
{
    AutoPtr<AETable> owned = Table(Source("t", { "a", "b" }));
    // Keeps a plain pointer for the checks, since the sort takes over ownership below.
    AETable* table = owned.Get();
    ColumnPtr a = Ref(*table, 0);
    AESort sort(RelationPtr(owned.Relinquish()), NoKeys(), 0);

    // Serves only as a recognisable address; the test compares it and never uses it as an
    // execution node.
    ETRelationalExpr* const sentinel = reinterpret_cast<ETRelationalExpr*>(&sort);
    // Sets the link to null on the table first, so the value found afterwards must have come down
    // through the sort.
    table->UpdateReferencedColumns(nullptr);
    sort.UpdateReferencedColumns(sentinel);
    EXPECT_EQ(sentinel, a->GetColumnInfo().GetMaterializedRelationalExpr());

    sort.SetCanUseCache(true);
    EXPECT_TRUE(table->CanUseCache());
    sort.EvaluateUseCaching();
    // Set to true and then to false, so that neither result can be mistaken for the table's
    // initial state.
    sort.SetCanUseCache(false);
    EXPECT_FALSE(table->CanUseCache());

    // The unary base passes marks on unchanged; the table hands them to its
    // data source.
    sort.SetDataNeeded(1, true);
    // The cast relies on the fixture's tables standing on TestDataSourceTable, which records each
    // mark as a pair of column number and flag.
    const auto& marks = static_cast<TestDataSourceTable*>(table->GetTable().Get())->m_dataNeeded;
    ASSERT_EQ(1u, marks.size());
    EXPECT_EQ(1, marks[0].first);
    EXPECT_TRUE(marks[0].second);
    EXPECT_EQ(table->GetIndexes(), table->GetTable()->GetIndexes());
    // The sort does not pass on the indexes of its child; it offers an empty list of its own.
    EXPECT_EQ(0u, sort.GetIndexes()->GetIndexCount());
}
