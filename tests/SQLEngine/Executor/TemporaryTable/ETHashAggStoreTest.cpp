/*
 * Runs small GROUP BY queries through the hash-aggregation operator and compares its rows with
 * rows written out by hand or gathered in a std::map. The fixture builds the operator over an
 * input relation, hands it the key and aggregate expressions and opens it. A test then drains it
 * into text lines such as ab|2|s0 (key, count, minimum, with - for NULL) and sorts them. The tests
 * with a key also reset the operator and read it again, so the second reading must equal the
 * first. Closing the operator is left to each test.
 */
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETAggregationTestSupport.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETHashAggregation.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeCharHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashAggWrapper.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashMap.h"
#include "support/TestSqlDataEngine/TestGeneratedRelation.h"
#include "support/TestSqlDataEngine/TestMemoryManagerScope.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using namespace EngineTestHelpers;

namespace
{
    // GROUP BY g with COUNT(*) and MIN(s) over t(g, n INTEGER, s VARCHAR),
    // through the hash-aggregation operator and its store.
    class ETHashAggStoreTest : public ::testing::Test
    {
    protected:
        ETHashAggStoreTest() : m_cancel(false)
        {
        }

        static TestColumnSpec GroupColumn(vireo_int16 in_type, TestCollationKind in_collation)
        {
            TestColumnSpec spec = TypedColumn("g", in_type);
            spec.m_collation = in_collation;
            if (SQL_VARBINARY == in_type)
            {
                // Binary keys get room for 16 bytes, enough for the three bytes of the longest one
                // used here; the other types keep the length that TypedColumn gives them.
                spec.m_length = 16;
            }
            return spec;
        }

        // COUNT(*) counts rows whatever they hold, so there is no argument to evaluate and the
        // wrapper gets an empty expression.
        static SharedPtr<ETValueExpr> CountStar()
        {
            return SharedPtr<ETValueExpr>(new ETHashAggrFnWrapper(
                AutoPtr<ETHashAggregateFn>(
                    new ETCountHashAggrFn<SE_FUNCT_COUNT_STAR>(nullptr, SE_FUNCT_COUNT_STAR, SE_SET_QUANTIFIER_ALL)),
                SharedPtr<ETValueExpr>()));
        }

        // The function is built from the column's description, while the ETColumnRef fetches the
        // values row by row. Both name the same column of the same relation and must be changed
        // together.
        static SharedPtr<ETValueExpr> MinText(ETRelationalExpr& in_relation, vireo_uint16 in_column)
        {
            return SharedPtr<ETValueExpr>(new ETHashAggrFnWrapper(
                AutoPtr<ETHashAggregateFn>(new ETExtremeCharHashAggrFn(SE_FUNCT_MIN, *in_relation.GetColumn(in_column))),
                SharedPtr<ETValueExpr>(new ETColumnRef(in_relation, in_column, false))));
        }

        // in_keys grouping columns (0 or 1) over the input.
        AutoPtr<ETHashAggregation> Group(ETRelationalExpr* in_input, const TestColumnSpec& in_group,
                                         vireo_uint32 in_keys = 1)
        {
            // Takes ownership at once. The raw in_input stays usable below, since moving the
            // AutoPtr later does not move the relation itself.
            AutoPtr<ETRelationalExpr> input(in_input);
            AutoPtr<ETValueList> list(new ETValueList());
            std::vector<vireo_int16> types;
            // Without a key neither the list nor the types get a group column, so an output row
            // shrinks to count and minimum.
            if (1 == in_keys)
            {
                list->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(*in_input, 0, false)));
                types.push_back(in_group.m_sqlType);
            }
            // The expressions and the types must run in the same order, keys first: for one
            // VARCHAR key that is VARCHAR, BIGINT, VARCHAR.
            list->AddNode(CountStar());
            list->AddNode(MinText(*in_input, 2));
            types.push_back(SQL_BIGINT);
            types.push_back(SQL_VARCHAR);
            // The operator takes this list by reference, so the fixture keeps it until the test is
            // over. Each list has its own heap block and stays where it is when the vector grows
            // for a second operator.
            m_aeLists.emplace_back(new Vireo::SQLEngine::AEValueList());
            DescribeColumns(*m_aeLists.back(), types);
            AutoPtr<ETHashAggregation> aggregation(new ETHashAggregation(
                std::move(input), std::move(list), *m_aeLists.back(),
                AutoPtr<Vireo::RUR::IColumns>(MakeTestColumns("", "", "t", Specs(in_group)).release()), m_cancel,
                m_engine.GetContext(), in_keys));
            // The operator is handed out already open; the caller reads it and then closes it.
            aggregation->Open(ETRelationalExpr::Context());
            return aggregation;
        }

        // The order of these columns fixes the indexes used elsewhere: 0 is the key and 2 the text
        // that MinText reads.
        static std::vector<TestColumnSpec> Specs(const TestColumnSpec& in_group)
        {
            TestColumnSpec text = TypedColumn("s", SQL_VARCHAR);
            text.m_collation = COLLATION_BINARY;
            return { in_group, TypedColumn("n", SQL_INTEGER), text };
        }

        // Hashing promises no order of groups, so rows are compared only after sorting, and the
        // expected rows need the same sort.
        static std::vector<std::string> SortedRows(ETRelationalExpr& io_relation)
        {
            std::vector<std::string> rows = AggregateRows(io_relation);
            std::sort(rows.begin(), rows.end());
            return rows;
        }

        // Members are built from the top down and destroyed in reverse, so the memory scope is in
        // force before the engine starts and until it is gone.
        TestMemoryManagerScope m_memory;
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        std::atomic<bool> m_cancel;
        std::vector<std::unique_ptr<Vireo::SQLEngine::AEValueList>> m_aeLists;
    };
}

// Groups form exactly as the key's comparisons call values equal: trailing
// blanks and tabs do not count under the byte-wise collation (blanks alone
// are ''), and such a group answers the greatest of its values by bytes,
// wherever it stands among the rows; a trailing zero byte counts in binary
// data, and NULL is not ''.
TEST_F(ETHashAggStoreTest, GroupsFormAsTheKeysCompare)
{
    struct Case
    {
        // In m_keys "-" means NULL, and the position of a key is its row number. The lines in
        // m_expected read key|count|minimum.
        const char* m_name;
        TestColumnSpec m_group;
        std::vector<std::string> m_keys;
        std::vector<std::string> m_expected;
    };
    // In the first case rows 0, 1 and 2 hold ab with a tab, a blank and nothing after it. They
    // form one group, shown as "ab " because a blank (0x20) is greater than a tab (0x09) and than
    // the end of the text. Rows 4 and 6 meet as the empty key. The binary case gives explicit
    // lengths (3 and 8), as a plain literal would end at the zero byte.
    const std::vector<Case> cases = {
        { "byte-wise collation", GroupColumn(SQL_VARCHAR, COLLATION_BINARY),
          { "ab\t", "ab ", "ab", "-", "", "b", "  ", "b" },
          { "-|1|s3", "  |2|s4", "ab |3|s0", "b|2|s5" } },
        { "binary", GroupColumn(SQL_VARBINARY, COLLATION_BINARY),
          { "ab", std::string("ab\0", 3), "ab", "-", "" },
          { "-|1|s3", "|1|s4", "ab|2|s0", std::string("ab\0|1|s1", 8) } },
        { "integer", GroupColumn(SQL_INTEGER, COLLATION_BINARY),
          { "7", "-", "-7", "7", "0" },
          { "-|1|s1", "-7|1|s2", "0|1|s4", "7|2|s0" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        std::vector<std::vector<TestCell>> rows;
        for (size_t i = 0; i < c.m_keys.size(); ++i)
        {
            TestCell key = ("-" == c.m_keys[i]) ? NullCell()
                           : (SQL_INTEGER == c.m_group.m_sqlType) ? IntCell(std::stoi(c.m_keys[i]))
                                                                  : TextCell(c.m_keys[i]);
            // The text carries the row number, so the minimum names the first row of the group:
            // keys 7 in rows 0 and 3 give s0. One digit is enough for these inputs; s10 would sort
            // before s2.
            rows.push_back({ key, IntCell(1), TextCell("s" + std::to_string(i)) });
        }
        AutoPtr<ETHashAggregation> aggregation = Group(new ETRowsRelation(Specs(c.m_group), rows), c.m_group);
        std::vector<std::string> expected = c.m_expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, SortedRows(*aggregation));
        // Reset reads the input again.
        aggregation->Reset();
        EXPECT_EQ(expected, SortedRows(*aggregation));
        aggregation->Close();
    }
}

// With zero keys the rows fall into one group without comparing anything, and an empty input gives
// no row at all, not one with a count of 0.
TEST_F(ETHashAggStoreTest, WithoutKeysAllRowsAreOneGroupAndNoRowsNone)
{
    const TestColumnSpec group = GroupColumn(SQL_VARCHAR, COLLATION_BINARY);
    AutoPtr<ETHashAggregation> some = Group(
        new ETRowsRelation(Specs(group), { { TextCell("x"), IntCell(2), TextCell("q") },
                                           { TextCell("y"), IntCell(3), TextCell("p") } }),
        group, 0);
    // There is no key part: 2 counts both rows and p is the smaller of q and p.
    EXPECT_EQ((std::vector<std::string>{ "2|p" }), SortedRows(*some));
    some->Close();
    AutoPtr<ETHashAggregation> none = Group(new ETRowsRelation(Specs(group), {}), group, 0);
    EXPECT_TRUE(SortedRows(*none).empty());
    none->Close();
}

// Under a tight budget the store spills and merges; COUNT(*) (a fixed state),
// MIN over VARCHAR (a variable one) and the keys equal a reference, also
// after a Reset, with a group whose minimum has only NULL inputs. A group's
// rows differ in their trailing blanks, spread over the runs: the greatest
// value comes out, as the minimum of half the groups, whose texts are one
// text with more or fewer trailing blanks.
TEST_F(ETHashAggStoreTest, SpilledGroupsEqualTheReference)
{
    // This scope lies inside the fixture's own and caps the memory at 5 MiB, while the keys alone
    // take about 1 KB each.
    TestMemoryManagerScope tight(5u << 20);
    const TestColumnSpec group = GroupColumn(SQL_VARCHAR, COLLATION_BINARY);
    // 7919 shares no factor with 2000, so each group gets exactly three rows, 2000 rows apart:
    // rows 1, 2001 and 4001 all fall into group 1919.
    const vireo_uint64 rowCount = 6000;
    const vireo_uint64 groups = 2000;
    // The same row is asked for several times, by the reference and by both readings, so these
    // lambdas work from the row number alone.
    auto base = [&](vireo_uint64 in_row) {
        const vireo_uint64 g = (in_row * 7919) % groups;
        return (0 == g) ? std::string() : "group " + std::to_string(g) + GeneratedText(g, 1000 + g % 60);
    };
    // The three rows of a group get different numbers of trailing blanks: rows 1, 2001 and 4001
    // get 1, 0 and 2. The expected key is therefore the one with two.
    auto key = [&](vireo_uint64 in_row) { return base(in_row) + std::string((in_row * 31) % 3, ' '); };
    // The '' group's minimum has only NULL inputs.
    auto isNullText = [&](vireo_uint64 in_row) { return 0 == (in_row * 7919) % groups; };
    auto text = [&](vireo_uint64 in_row) {
        // Even groups repeat one text with 0 to 2 blanks after it, so their minimum rests on the
        // tie rule alone. Odd groups have a different text for each row, which is empty where the
        // row number divides by 37.
        const vireo_uint64 g = (in_row * 7919) % groups;
        return (0 == g % 2) ? GeneratedText(g, 1 + g % 37) + std::string(in_row % 3, ' ')
                            : GeneratedText(in_row, in_row % 37);
    };
    // The byte-wise collation's order, the greater by bytes first among
    // values equal to it.
    auto isBetterMin = [](const std::string& in_text, const std::string& in_held) {
        // For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, which
        // leaves an empty string as intended.
        const std::string text = in_text.substr(0, in_text.find_last_not_of(' ') + 1);
        const std::string held = in_held.substr(0, in_held.find_last_not_of(' ') + 1);
        return (text < held) || ((text == held) && (in_held < in_text));
    };
    struct Reference
    {
        std::string m_greatestKey;
        vireo_int64 m_sum = 0;
        // Kept apart from m_min, because an empty text is a valid minimum and differs from having
        // none.
        bool m_hasMin = false;
        std::string m_min;
    };
    std::map<std::string, Reference> reference;
    for (vireo_uint64 row = 0; row < rowCount; ++row)
    {
        // Looked up by the key without its added blanks, so the three spellings of a group share
        // one entry.
        Reference& entry = reference[base(row)];
        entry.m_greatestKey = std::max(entry.m_greatestKey, key(row));
        ++entry.m_sum;
        if (!isNullText(row) && (!entry.m_hasMin || isBetterMin(text(row), entry.m_min)))
        {
            entry.m_hasMin = true;
            entry.m_min = text(row);
        }
    }
    std::vector<std::string> expected;
    for (const std::pair<const std::string, Reference>& entry : reference)
    {
        // The group of the empty key has rows 0, 2000 and 4000 and comes out as two blanks, then
        // |3|-.
        expected.push_back(entry.second.m_greatestKey + "|" + std::to_string(entry.second.m_sum) + "|" +
                           (entry.second.m_hasMin ? entry.second.m_min : std::string("-")));
    }
    std::sort(expected.begin(), expected.end());
    // The generator refers to the lambdas above by reference. They are declared before the
    // operator that owns this relation and so outlive it.
    TestGeneratedRelation* input =
        new TestGeneratedRelation("t", Specs(group), rowCount, [&](vireo_uint64 in_row, vireo_uint16 in_column) {
            if (0 == in_column)
            {
                return TextCell(key(in_row));
            }
            if (1 == in_column)
            {
                return IntCell(static_cast<vireo_int32>(in_row % 5));
            }
            return isNullText(in_row) ? NullCell() : TextCell(text(in_row));
        });
    AutoPtr<ETHashAggregation> aggregation = Group(input, group);
    EXPECT_EQ(expected, SortedRows(*aggregation));
    // Guards the test itself: with one run or none, equal rows would say nothing about merging.
    EXPECT_LT(1u, aggregation->GetHashAggWrapper().GetHashMap().GetRuns().size()) << "the budget made runs";
    aggregation->Reset();
    EXPECT_EQ(expected, SortedRows(*aggregation));
    aggregation->Close();
}
