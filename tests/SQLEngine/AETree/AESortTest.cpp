/*
 * Checks the sort nodes of the algebra tree, AESort and AETopNSort, by what they report and
 * without sorting rows. Tests make an operand relation and a key list, pass both to the node,
 * which takes them over, and then ask for columns, children, copies or equivalence. A key is a
 * 0-based column index of the operand with a direction flag. The restriction limits the sort to
 * its first columns, and 0 means no limit. The number of live TestTable objects shows whether a
 * failed constructor released its operand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AECatalogFixture.h"
#include "SQLEngine/AETree/AEColumnHolder.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/SESqlErrorException.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AECatalogFixture;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectInvalidArgument;
using EngineTestHelpers::ExpectInvalidOperation;

namespace
{
    // The sort takes its key list by this owning pointer, so each sort needs a list of its own.
    typedef AutoPtr<std::vector<SESortSpec>> SpecsPtr;

    SpecsPtr Specs(std::vector<SESortSpec> in_specs)
    {
        return SpecsPtr(new std::vector<SESortSpec>(std::move(in_specs)));
    }

    class AESortTest : public AECatalogFixture
    {
    protected:
        // A relation of the first in_count columns of table T.
        static AutoPtr<AERelationalExpr> Relation(size_t in_count)
        {
            // Being static, the helper can be called from lambdas that capture nothing. in_count
            // must not exceed the number of columns in T, or resize would add default-made
            // columns.
            std::vector<TestColumnSpec> columns = CatalogColumns("T");
            columns.resize(in_count);
            return AutoPtr<AERelationalExpr>(new TestTable("five", columns));
        }

        static std::string NameOf(Vireo::RUR::IColumn* in_column)
        {
            vireo_wstring name;
            in_column->GetName(name);
            return name.GetAsUTF8();
        }
    };
}

TEST_F(AESortTest, RestrictedColumnsAndKeys)
{
    // Key 4 lies beyond the 3 visible columns but within the operand's 5. This is legal: keys are
    // checked against the operand, so a sort may use a column it does not show.
    AESort restricted(Relation(5), Specs({ { 4, true } }), 3);
    EXPECT_EQ(3, restricted.GetColumnCount());
    // The sort hands out the operand's own column object, not a copy. Index 3 exists in the
    // operand but is hidden by the restriction.
    EXPECT_EQ(restricted.GetOperand()->GetColumn(2), restricted.GetColumn(2));
    ExpectInvalidArgument([&] { restricted.GetColumn(3); });
    AESort whole(Relation(5), Specs({}), 0);
    EXPECT_EQ(5, whole.GetColumnCount());
    // A restriction equal to the operand's 5 columns is the upper limit; 6 asserts below.
    AESort all(Relation(5), Specs({ { 0, false } }), 5);
    EXPECT_EQ(5, all.GetColumnCount());

    // A failed construction frees what it took.
    ExpectAssertion([] { AESort wide(Relation(5), Specs({}), 6); }, "in_restrictedColCount <= m_operand->GetColumnCount()");
    // With 5 columns the highest key is 4, so 5 is the first bad one. It comes second in the list,
    // after a good key, so checking only the first key would miss it.
    ExpectError<SESqlErrorException>([] { AESort beyond(Relation(5), Specs({ { 1, true }, { 5, true } }), 0); },
                                     { "42000", SQL_ENGINE_ERROR, "OrderByPositionNumberOutOfRange", {} });
    ExpectInvalidArgument([] { AESort none(AutoPtr<AERelationalExpr>(), Specs({}), 0); });
    // The fixture's two tables and the three sorts' operands.
    EXPECT_EQ(5, TestTable::Live());

    // Without operand and restriction the sort's columns are unknown.
    AutoPtr<AERelationalExpr> taken = whole.TakeOperand();
    ExpectError<AEInvalidAetException>([&] { whole.GetColumnCount(); },
                                       { "HY000", SQL_ENGINE_ERROR, "InvalidAET", { "AETree/AESort", "*" } });
    EXPECT_EQ(3, restricted.GetColumnCount());
}

TEST_F(AESortTest, FindColumnLooksAtEveryColumn)
{
    std::vector<TestColumnSpec> columns = CatalogColumns("T");
    columns.resize(3);
    columns[0].m_name = "Ab";
    columns[1].m_name = "ab";
    columns[2].m_name = "id";
    // Two names differ only in case, so a search that ignores case can hit both.
    TestTable table("tab", columns);
    AESort sort(AutoPtr<AERelationalExpr>(table.Clone()), Specs({}), 0);
    const struct
    {
        const char* m_name;
        bool m_caseSensitive;
        bool m_found;
        vireo_uint16 m_index;
    } rows[] = {
        { "ab", true, true, 1 }, { "Ab", true, true, 0 }, { "ID", false, true, 2 }, { "ID", true, false, 99 },
        { "tab.id", false, false, 99 }, { "i", false, false, 99 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        vireo_uint16 index = 99;
        EXPECT_EQ(row.m_found, sort.FindColumn(vireo_wstring::CreateFromUTF8(row.m_name), index, row.m_caseSensitive));
        EXPECT_EQ(row.m_index, index);
    }
    vireo_uint16 index = 0;
    // Without case, "AB" matches columns 0 and 1, so the search may not stop at the first hit. The
    // error carries the name of the second column, "ab", not the text searched for.
    ExpectError<SESqlErrorException>([&] { sort.FindColumn(vireo_wstring(L"AB"), index, false); },
                                     { "42000", SQL_ENGINE_ERROR, "NonUniqueColRef", { "ab" } });
    TestTable empty("empty", {});
    // An empty name is refused before it can simply be not found, even in a table without columns.
    ExpectInvalidArgument([&] { empty.FindColumn(vireo_wstring(L""), index, true); });
    ExpectInvalidArgument([&] { empty.FindColumn(vireo_wstring(), index, true); });
}

TEST_F(AESortTest, ResultSetColumnsFollowTheTree)
{
    AESort sort(Relation(5), Specs({ { 0, true } }), 0);
    AutoPtr<Vireo::RUR::RURResultSetColumns> all = sort.CreateResultSetColumns();
    ASSERT_EQ(5, all->GetColumnCount());
    // The list gives both order and repetition: { 2, 0, 2 } yields small, id and small again.
    AutoPtr<Vireo::RUR::RURResultSetColumns> picked = sort.CreateResultSetColumns({ 2, 0, 2 });
    ASSERT_EQ(3, picked->GetColumnCount());
    EXPECT_EQ("small", NameOf(picked->GetColumn(0)));
    EXPECT_EQ("id", NameOf(picked->GetColumn(1)));
    EXPECT_EQ(sort.GetColumn(2)->GetMetadata(), picked->GetColumn(2)->GetMetadata());
    // An empty list means no columns, unlike the call without an argument, which returns all five.
    EXPECT_EQ(0, sort.CreateResultSetColumns(std::vector<vireo_uint16>())->GetColumnCount());

    // Re-pointed to a copy, the list answers from the copy's columns.
    std::unique_ptr<AESort> copy(sort.Clone());
    copy->UpdateResultSetColumns(all.Get());
    for (vireo_uint16 i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(copy->GetColumn(i)->GetMetadata(), all->GetColumn(i)->GetMetadata());
        // The copy's columns have metadata of their own, so this fails if the list still answers
        // from the original sort.
        EXPECT_NE(sort.GetColumn(i)->GetMetadata(), all->GetColumn(i)->GetMetadata());
    }
    ExpectAssertion([&] { sort.UpdateResultSetColumns(nullptr); }, "in_columns");
    ExpectAssertion([] { AEColumnHolder holder(nullptr); }, "in_column");
}

TEST_F(AESortTest, TopNSortChildrenAndCopies)
{
    SharedPtr<AEValueExpr> top = Literal(PS_LITERAL_USINT, "10");
    SharedPtr<AEValueExpr> skip = Literal(PS_LITERAL_USINT, "5");
    // This form takes the top value and the percent flag and has no skip value, so it has two
    // children: the operand and the top value.
    AETopNSort percent(Relation(3), top, true, Specs({ { 1, false } }), 2);
    // The constructor takes skip before top, but the children are operand, top, skip. Here child 1
    // is the literal 20 and child 2 the literal 5.
    AETopNSort skipping(Relation(3), skip, Literal(PS_LITERAL_USINT, "20"), Specs({ { 0, true } }), 0);
    EXPECT_EQ(2u, percent.GetChildCount());
    EXPECT_EQ(top.Get(), percent.GetChild(1));
    // The sort shares the literal with the caller and sets itself as the literal's parent.
    EXPECT_EQ(&percent, top->GetParent());
    ExpectInvalidArgument([&] { percent.GetChild(2); });
    EXPECT_TRUE(percent.IsPercent());
    EXPECT_EQ(nullptr, percent.GetSkipValueExpr());
    EXPECT_TRUE(percent.GetSkipValueExprSharedPtr().IsNull());
    ASSERT_EQ(3u, skipping.GetChildCount());
    EXPECT_EQ(skip.Get(), skipping.GetChild(2));
    EXPECT_EQ("AELiteral: 20; Unsigned Integer Literal", skipping.GetChild(1)->GetLogString().GetAsUTF8());
    EXPECT_FALSE(skipping.IsPercent());
    ExpectInvalidArgument([&] { skipping.GetChild(3); });
    std::vector<AENode*> dependencies;
    skipping.GetDirectDependencies(dependencies);
    // Only the operand is a dependency; the top and skip values are children but are not listed.
    EXPECT_EQ(std::vector<AENode*>{ skipping.GetOperand() }, dependencies);

    // Cloning is deep: the copy has its own top and skip literals, and their parent must be the
    // copy, not the sort they were copied from.
    std::unique_ptr<AETopNSort> copy(skipping.Clone());
    ASSERT_EQ(3u, copy->GetChildCount());
    EXPECT_NE(skipping.GetChild(1), copy->GetChild(1));
    EXPECT_NE(skipping.GetChild(2), copy->GetChild(2));
    EXPECT_EQ(copy.get(), copy->GetChild(2)->GetParent());
    EXPECT_EQ(copy.get(), copy->GetTopValueExpr()->GetParent());
    EXPECT_TRUE(copy->IsEquivalent(&skipping));

    EXPECT_EQ(AE_NT_RX_SORT, AESort(Relation(1), Specs({}), 0).GetNodeType());
    EXPECT_EQ(AE_NT_RX_TOPNSORT, copy->GetNodeType());
    EXPECT_EQ("AETopNSort", copy->GetLogString().GetAsUTF8());
    // A top-N sort also answers as a plain sort, but a plain sort refuses GetAsTopNSort, as
    // checked below.
    EXPECT_EQ(copy.get(), copy->GetAsSort());
    EXPECT_EQ(copy.get(), copy->GetAsTopNSort());
    EXPECT_EQ(copy.get(), copy->GetAsQueryOperation());
    EXPECT_EQ(copy.get(), copy->GetAsRelationalExpr());
    ExpectInvalidOperation([&] { copy->GetAsValueExpr(); }, "GetAsValueExpr");
    AESort sort(Relation(1), Specs({}), 0);
    EXPECT_EQ("AESort", sort.GetLogString().GetAsUTF8());
    ExpectInvalidOperation([&] { sort.GetAsTopNSort(); }, "GetAsTopNSort");
    ExpectInvalidOperation([&] { m_t->GetAsSort(); }, "GetAsSort");
}

// Sorts are equivalent only with the same keys, directions, restriction
// and, for top-N sorts, percent flag and values.
TEST_F(AESortTest, EquivalenceComparesTheSortOwnData)
{
    auto sort = [](std::vector<SESortSpec> in_specs, vireo_uint16 in_restricted) {
        return std::unique_ptr<AESort>(new AESort(Relation(3), Specs(std::move(in_specs)), in_restricted));
    };
    auto top = [](const char* in_value, bool in_percent, std::vector<SESortSpec> in_specs) {
        return std::unique_ptr<AETopNSort>(new AETopNSort(
            Relation(3), Literal(PS_LITERAL_USINT, in_value), in_percent, Specs(std::move(in_specs)), 0));
    };
    // Each row below differs from this sort in at most one respect, so a failure points at the
    // part that was not compared.
    std::unique_ptr<AESort> base = sort({ { 0, true }, { 1, false } }, 2);
    const struct
    {
        const char* m_case;
        std::unique_ptr<AESort> m_other;
        bool m_equivalent;
    } rows[] = {
        { "the same", sort({ { 0, true }, { 1, false } }, 2), true },
        { "another key", sort({ { 0, true }, { 2, false } }, 2), false },
        { "another direction", sort({ { 0, true }, { 1, true } }, 2), false },
        { "fewer keys", sort({ { 0, true } }, 2), false },
        { "another restriction", sort({ { 0, true }, { 1, false } }, 0), false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_case);
        EXPECT_EQ(row.m_equivalent, base->IsEquivalent(row.m_other.get()));
        // Asked from both sides because equivalence must be symmetric. With fewer keys in one
        // sort, comparing only as many keys as the asking sort has would give a wrong yes from one
        // side.
        EXPECT_EQ(row.m_equivalent, row.m_other->IsEquivalent(base.get()));
    }
    // The sorted prefix takes no part in equivalence: a sort that has it set still equals one that
    // does not.
    base->SetSortedPrefix(1);
    EXPECT_TRUE(base->IsEquivalent(sort({ { 0, true }, { 1, false } }, 2).get()));

    std::unique_ptr<AETopNSort> tenRows = top("10", false, { { 0, false } });
    EXPECT_TRUE(tenRows->IsEquivalent(top("10", false, { { 0, false } }).get()));
    EXPECT_FALSE(tenRows->IsEquivalent(top("10", true, { { 0, false } }).get()));
    EXPECT_FALSE(tenRows->IsEquivalent(top("10", false, { { 0, true } }).get()));
    EXPECT_FALSE(tenRows->IsEquivalent(top("20", false, { { 0, false } }).get()));
    // Same key and no restriction on either side, but a top-N sort is not equivalent to a plain
    // one.
    EXPECT_FALSE(tenRows->IsEquivalent(sort({ { 0, false } }, 0).get()));
}
