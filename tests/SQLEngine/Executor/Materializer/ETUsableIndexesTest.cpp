/*
 * Tests how indexes are chosen for reading a table: which key columns a seek can bind, which
 * indexes become candidates and in what order, which conjuncts an index can screen, and which type
 * conversions count as narrowing. Most tests put UiIndex descriptions on the UiTable t, build a
 * SELECT through the fixture, and pass the resulting table node, conjuncts and indexable
 * predicates to the function under test. DML marks go on the table node that the build yields, so
 * they must follow the build. Plans and candidates are compared as short strings, which keeps the
 * expected rows readable.
 */
#include <sqlext.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/Materializer/ETIndexedSelectTestSupport.h"
#include "SQLEngine/Executor/Materializer/ETUsableIndexes.h"
#include "SQLEngine/Indexes/AEIndexablePredicate.h"
#include "SQLEngine/RURExt/IUseableIndexMetadata.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/RURExt/RURExtIndexMetadataList.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::AutoVector;
using Vireo::Support::SharedPtr;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::vireo_wstring;

namespace
{
    // An index description whose every answer a test sets; its rows carry
    // its key columns unless told otherwise.
    class UiIndex : public IUseableIndexMetadata
    {
    public:
        // The rows carry the key columns at first because m_included starts as in_keyTableColumns,
        // which are table positions, while in_keyColumns gives the key order. Every condition mask
        // starts at 0, so a new index takes no range, IN, prefix or not-null seek until a test
        // sets the bits.
        UiIndex(const std::string& in_name, const std::vector<Vireo::RUR::IColumn*>& in_keyColumns,
                const std::set<vireo_uint16>& in_keyTableColumns) :
            m_included(in_keyTableColumns),
            m_conditions(in_keyColumns.size(), 0u),
            m_name(vireo_wstring::CreateFromUTF8(in_name))
        {
            for (Vireo::RUR::IColumn* column : in_keyColumns)
            {
                // The AutoVector owns each RURExtIndexColumn made here. The direction is ascending
                // for every key column, so no test in this suite varies the sort order.
                m_columns.push_back(new RURExtIndexColumn(column, RUREXT_SORT_ASCENDING));
            }
        }

        const AutoVector<RURExtIndexColumn>& GetIndexColumns() const override
        {
            return m_columns;
        }
        const vireo_wstring& GetName() const override
        {
            return m_name;
        }
        RURExtIndexType GetType() const override
        {
            return static_cast<RURExtIndexType>(0);
        }
        bool IsPrimaryKey() const override
        {
            return false;
        }
        bool IsUnique() const override
        {
            return false;
        }
        bool IsUseable() const override
        {
            return m_useable;
        }
        bool SupportsNullSeek(vireo_uint16 in_column) const override
        {
            return 0 != m_nullSeek.count(in_column);
        }
        bool CanProduceTableBookmarks() const override
        {
            return m_bookmarks;
        }
        const std::set<vireo_uint16>& GetIncludedColumns() const override
        {
            return m_included;
        }
        // Nothing fills this map, so it is empty for every index a test makes.
        const std::map<vireo_uint16, vireo_uint16>& GetColumnMap() const override
        {
            return m_columnMap;
        }
        bool IsColumnConditionSupported(RURExtColumnConditionType in_type, vireo_uint16 in_column) const override
        {
            // The bound check comes first so that an index without key columns, or with fewer
            // masks than columns, answers false and does not read past the vector. With the mask
            // UI_IN | UI_RANGE on column 0, a range or an IN is accepted there and a prefix is
            // not.
            return (in_column < m_conditions.size()) && (0 != (m_conditions[in_column] & in_type));
        }
        bool AreBookmarksOrdered() const override
        {
            return m_ordered;
        }
        bool SupportsPartialKeySeek() const override
        {
            return m_partial;
        }
        vireo_int32 GetUpdateSupport() const override
        {
            return m_update;
        }
        vireo_int32 GetUpsertSupport() const override
        {
            return m_upsert;
        }
        vireo_int32 GetDeleteSupport() const override
        {
            return m_delete;
        }

        // An index is useable from the start, but has no bookmarks, no partial key seek and no DML
        // support. A test therefore switches on just what its case depends on.
        bool m_useable = true;
        bool m_bookmarks = false;
        bool m_ordered = false;
        bool m_partial = false;
        // The three support levels start at 0, which keeps the index off the list for an UPDATE,
        // UPSERT or DELETE target. Tests that mark a target have to raise the matching one.
        vireo_int32 m_update = 0;
        vireo_int32 m_upsert = 0;
        vireo_int32 m_delete = 0;
        // Holds the column positions for which SupportsNullSeek answers true. Empty means that IS
        // NULL cannot be sought on any column.
        std::set<vireo_uint16> m_nullSeek;
        // Positions in the table, not in the key. It is public so that a test can narrow or widen
        // what the index carries independently of its keys.
        std::set<vireo_uint16> m_included;
        // Per key column, a mask of RURExtColumnConditionType.
        std::vector<unsigned int> m_conditions;

    private:
        AutoVector<RURExtIndexColumn> m_columns;
        vireo_wstring m_name;
        std::map<vireo_uint16, vireo_uint16> m_columnMap;
    };

    // A harness table whose index list is the test's own.
    class UiTable : public TestDataSourceTable
    {
    public:
        UiTable(const std::string& in_name, const std::vector<TestColumnSpec>& in_columns) :
            TestDataSourceTable("", "", in_name, in_columns), m_uiIndexes(true)
        {
        }

        const IIndexMetadataList* GetIndexes() const override
        {
            return &m_uiIndexes;
        }

        // An index keyed on the named columns of this table.
        UiIndex& AddIndex(const std::string& in_name, const std::vector<std::string>& in_keys)
        {
            std::vector<Vireo::RUR::IColumn*> columns;
            // Two orders are kept: the vector follows in_keys, which decides the seek order, while
            // the set is sorted and serves just as the initial included columns. For the keys b, a
            // of t the vector is b, a and the set is 0, 1.
            std::set<vireo_uint16> positions;
            for (const std::string& key : in_keys)
            {
                const vireo_uint16 position = Position(key);
                columns.push_back(GetSelectColumns()->GetColumn(position));
                positions.insert(position);
            }
            return Add(new UiIndex(in_name, columns, positions));
        }

        // The index's rows carry exactly the named columns.
        void Include(UiIndex& io_index, const std::set<std::string>& in_columns)
        {
            // Clearing first drops the key columns the constructor put in, so an index may be
            // described as not carrying its own key. Adding to the set without replacing it is
            // done by inserting into m_included directly.
            io_index.m_included.clear();
            for (const std::string& column : in_columns)
            {
                io_index.m_included.insert(Position(column));
            }
        }

        UiIndex& Add(UiIndex* in_index)
        {
            // The AutoPtr holds the new index until the list has it. The reference returned
            // outlives this local pointer, so callers rely on the list having taken the object
            // over, and must not use the reference after ClearIndexes.
            AutoPtr<IIndexMetadata> owned(in_index);
            m_uiIndexes.AddIndexMetadata(owned);
            return *in_index;
        }

        void ClearIndexes()
        {
            // Removing position 0 until the count is 0 avoids any index arithmetic while the list
            // shrinks. References handed out by AddIndex and Add end here.
            while (0 < m_uiIndexes.GetIndexCount())
            {
                m_uiIndexes.RemoveIndexMetadata(0);
            }
        }

        vireo_uint16 Position(const std::string& in_column)
        {
            for (vireo_uint16 i = 0; i < GetSelectColumns()->GetColumnCount(); ++i)
            {
                vireo_wstring name;
                GetSelectColumns()->GetColumn(i)->GetName(name);
                // The comparison is exact, so "A" does not find a column named a.
                if (name.GetAsUTF8() == in_column)
                {
                    return i;
                }
            }
            // ADD_FAILURE marks the test as failed but does not stop it. The 0 that follows merely
            // lets the caller go on, so later mismatches in the same test may come from a misspelt
            // column name.
            ADD_FAILURE() << "no column " << in_column;
            return 0;
        }

        // Exactly the named columns are needed.
        void SetNeeded(const std::set<std::string>& in_columns)
        {
            // The old marks go first and then each column is set explicitly to true or false, so
            // nothing from an earlier row or from building the statement remains. A name that t
            // does not have is ignored without a failure, unlike in Position.
            m_dataNeeded.clear();
            for (vireo_uint16 i = 0; i < GetSelectColumns()->GetColumnCount(); ++i)
            {
                vireo_wstring name;
                GetSelectColumns()->GetColumn(i)->GetName(name);
                SetDataNeeded(i, 0 != in_columns.count(name.GetAsUTF8()));
            }
        }

    private:
        RURExtIndexMetadataList m_uiIndexes;
    };

    // These are unsigned int so that table rows can join them with | and store the result directly
    // as an element of m_conditions.
    const unsigned int UI_RANGE = RUREXT_COND_RANGE;
    const unsigned int UI_IN = RUREXT_COND_IN_SET;
    const unsigned int UI_NOT_NULL = RUREXT_COND_NOT_NULL;
    const unsigned int UI_PREFIX = RUREXT_COND_PREFIX;

    // t(a INTEGER, b INTEGER, c VARCHAR, d DOUBLE) and u(x INTEGER, dd
    // DOUBLE, r REAL) of the harness, and one SELECT over them built as
    // Prepare builds it: its table t, the conjuncts of its WHERE and their
    // indexable predicates.
    class ETUsableIndexesTest : public ::testing::Test
    {
    protected:
        // Table v is never added to the engine, so no SQL text can name it. It exists to lend a
        // column called A, which differs from t.a in case alone.
        ETUsableIndexesTest() :
            m_t(new UiTable("t", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER),
                                   TypedColumn("c", SQL_VARCHAR), TypedColumn("d", SQL_DOUBLE) })),
            m_u(new UiTable("u", { TypedColumn("x", SQL_INTEGER), TypedColumn("dd", SQL_DOUBLE),
                                   TypedColumn("r", SQL_REAL) })),
            m_v(new UiTable("v", { TypedColumn("A", SQL_INTEGER) }))
        {
            // The fixture keeps its own UiTable pointers beside the ones given to the engine, so a
            // test can change indexes and needed columns of a table the engine already knows.
            m_engine.AddTable(DataSourceTablePtr(m_t.Get()));
            m_engine.AddTable(DataSourceTablePtr(m_u.Get()));
        }

        void Select(const std::string& in_sql)
        {
            // Each build replaces the statement, and m_conjuncts, m_predicates and m_table then
            // show the new one. Pointers taken from an earlier build must not be used afterwards.
            m_select.Build(m_engine, in_sql, m_t.Get());
        }

        void Where(const std::string& in_condition)
        {
            // Both tables are always in the FROM list so that a condition can compare a column of
            // t with one of u, as in "a > u.x". The column names of t and u do not overlap, which
            // is why the conditions may write a, b, c and d without a qualifier.
            Select("SELECT t.a FROM t, u WHERE " + in_condition);
        }

        // "KIND column" of a predicate over t.
        std::string Described(const AEIndexablePredicate* in_predicate) const
        {
            // The lookup below uses at(), so a predicate kind missing from this map throws instead
            // of yielding an empty description.
            static const std::map<IndexablePredicateType, std::string> KINDS = {
                { IPT_EQUALITY, "EQ" }, { IPT_RANGE, "RANGE" }, { IPT_NULL, "NULL" },
                { IPT_NOT_NULL, "NOTNULL" }, { IPT_IN, "IN" },  { IPT_PREFIX, "PREFIX" },
            };
            vireo_wstring column;
            // The second part of the indexed column is its position in m_table, so the predicate
            // must belong to the statement built last.
            m_table->GetColumn(in_predicate->GetIndexedColumn().second)->GetName(column);
            return KINDS.at(in_predicate->GetPredicateType()) + " " + column.GetAsUTF8() +
                   (in_predicate->IsLessSelectiveThanParentBoolExprs() ? " weaker" : "");
        }

        std::vector<std::string> Described(const std::vector<AEIndexablePredicate*>& in_plan) const
        {
            std::vector<std::string> described;
            for (const AEIndexablePredicate* predicate : in_plan)
            {
                // Every entry is dereferenced. A plan that still held a null entry would crash
                // here, and the tests that seed one depend on the callee clearing it.
                described.push_back(Described(predicate));
            }
            return described;
        }

        // The extracted predicates with these descriptions.
        std::set<AEIndexablePredicate*> Predicates(const std::set<std::string>& in_described) const
        {
            std::set<AEIndexablePredicate*> found;
            for (AEIndexablePredicate* predicate : m_predicates)
            {
                // Matching is by description, so two predicates with the same text, such as those
                // of "a = 1 AND a = 2", would both be taken.
                if (0 != in_described.count(Described(predicate)))
                {
                    found.insert(predicate);
                }
            }
            // Equal sizes catch a description that fits no predicate as well as one that fits
            // several. Without this check a misspelt entry would quietly test the case of nothing
            // satisfied.
            EXPECT_EQ(in_described.size(), found.size());
            return found;
        }

        // "name usable-columns bookmarks(B/-) all-needed(A/-) screening-count"
        // per candidate, best first.
        std::vector<std::string> Candidates(bool in_allowCoveringScan)
        {
            // For t with the needed columns a and d, an index on a that carries a and d, has no
            // bookmarks and meets "a = 1 AND b = 2" comes out as "cov 1 -A 1": one column sought,
            // everything needed present, and one conjunct screened because b is not carried.
            std::vector<std::string> described;
            for (const ProspectiveIndexUsageInfo& info :
                 GetUsableIndexes(*m_table, in_allowCoveringScan, m_conjuncts, m_predicates))
            {
                described.push_back(info.GetIndex()->GetName().GetAsUTF8() + " " +
                                    std::to_string(info.GetUsableColumnCount()) + " " +
                                    (info.CanProduceTableBookmarks() ? "B" : "-") +
                                    (info.IncludesAllNeededColumns() ? "A" : "-") + " " +
                                    std::to_string(info.GetScreeningPredicates().size()));
            }
            return described;
        }

        // Members are destroyed in reverse order, so the statement in m_select goes before the
        // tables and the engine it was built on. Keep the engine first and m_select after the
        // tables.
        TestSqlDataEngine m_engine;
        SharedPtr<UiTable> m_t;
        SharedPtr<UiTable> m_u;
        SharedPtr<UiTable> m_v;
        EngineTestHelpers::IndexedSelect m_select;
        // These three are references into m_select, which must be declared before them. They spare
        // the tests the m_select prefix and stay current after every build. m_table refers to the
        // pointer itself, so it follows when Build stores another table.
        std::vector<AEBooleanExpr*>& m_conjuncts = m_select.m_conjuncts;
        AutoVector<AEIndexablePredicate>& m_predicates = m_select.m_predicates;
        AETable*& m_table = m_select.m_table;
    };

    // The expected plans follow the key from its first column. An equality or a null seek lets the
    // plan go on to the next column, while a range or a not-null seek ends it: on (a, b), "a > 1
    // AND b = 2" gives RANGE a alone. A first key column without a predicate makes the index
    // unseekable, even with partial key seeks, so "b = 2" gives an empty plan.
    TEST_F(ETUsableIndexesTest, ThePlanSeeksLeadingKeyColumnsWithTheBestPredicateOfEach)
    {
        const std::vector<std::string> AB = { "a", "b" };
        // Equality needs no bit in the masks: "a = 1 AND b < 2" with both masks 0 still seeks EQ
        // a, and the range on b is left out because its bit is not set. The other kinds need their
        // bit, or the null-seek switch in the case of IS NULL.
        const struct
        {
            std::vector<std::string> m_keys;
            const char* m_where;
            // Per key column, the condition kinds a seek may put on it; and
            // the index's other switches.
            std::vector<unsigned int> m_conditions;
            // Puts position 0, column a, into m_nullSeek. With it "a IS NULL AND b = 2" seeks both
            // columns; without it the same condition cannot be sought.
            bool m_nullSeekOnA;
            // Decides the case where an equality is followed by a key column with no predicate.
            // For "a = 1" on (a, b), false means not seekable and true gives EQ a. A plan that
            // ends in a range is accepted with false as well.
            bool m_partial;
            // Descriptions of predicates to be treated as already satisfied elsewhere. For "a IN
            // (1, 2) AND a = 3" an empty set yields EQ a, while marking EQ a as satisfied yields
            // IN a.
            std::set<std::string> m_satisfied;
            // The expected return value, kept apart from the plan because the two can differ: an
            // index without key columns returns true with an empty plan.
            bool m_seekable;
            // Listed in key order, whatever the order of the WHERE: "b > 2 AND a = 1" expects EQ a
            // and then RANGE b.
            std::vector<std::string> m_plan;
        } ROWS[] = {
            { AB, "a = 1 AND b = 2", { UI_RANGE, UI_RANGE }, false, false, {}, true, { "EQ a", "EQ b" } },
            { AB, "b > 2 AND a = 1", { UI_RANGE, UI_RANGE }, false, false, {}, true, { "EQ a", "RANGE b" } },
            { AB, "a > 1 AND b = 2", { UI_RANGE, UI_RANGE }, false, false, {}, true, { "RANGE a" } },
            { AB, "b = 2", { UI_RANGE, UI_RANGE }, false, true, {}, false, {} },
            { AB, "b = 2", { UI_RANGE, UI_RANGE }, false, false, {}, false, {} },
            { AB, "a = 1", { UI_RANGE, UI_RANGE }, false, false, {}, false, {} },
            { AB, "a = 1", { UI_RANGE, UI_RANGE }, false, true, {}, true, { "EQ a" } },
            { AB, "a = 1 AND b < 2", { 0, 0 }, false, true, {}, true, { "EQ a" } },
            { AB, "a > 1", { 0, 0 }, false, true, {}, false, {} },
            // IS NULL seeks like an equality, where the index finds NULLs.
            { AB, "a IS NULL AND b = 2", { 0, 0 }, true, false, {}, true, { "NULL a", "EQ b" } },
            { AB, "a IS NULL AND b = 2", { UI_NOT_NULL, 0 }, false, false, {}, false, {} },
            { AB, "NOT (a IS NULL) AND b = 2", { UI_NOT_NULL, 0 }, false, false, {}, true, { "NOTNULL a" } },
            // The ranking: equality, null, IN, prefix, range, not null.
            { AB, "a IN (1, 2) AND a = 3", { UI_IN, 0 }, false, true, {}, true, { "EQ a" } },
            { AB, "a IN (1, 2) AND a = 3", { 0, 0 }, false, true, {}, true, { "EQ a" } },
            { AB, "a IN (1, 2) AND a IS NULL", { UI_IN, 0 }, true, true, {}, true, { "NULL a" } },
            { AB, "a > 5 AND a IN (1, 2)", { UI_IN | UI_RANGE, 0 }, false, true, {}, true, { "IN a" } },
            { AB, "a > 5 AND a IN (1, 2)", { UI_RANGE, 0 }, false, true, {}, true, { "RANGE a" } },
            { AB, "NOT (a IS NULL) AND a < 5", { UI_NOT_NULL | UI_RANGE, 0 }, false, true, {}, true, { "RANGE a" } },
            // One not yet satisfied beats a satisfied one, whatever its kind.
            { AB, "a IN (1, 2) AND a = 3", { UI_IN, 0 }, false, true, { "EQ a" }, true, { "IN a" } },
            { AB, "NOT (a IS NULL) AND a = 3", { UI_NOT_NULL, 0 }, false, true, { "EQ a" }, true, { "NOTNULL a" } },
            { AB, "a = 3 AND b = 2", { 0, 0 }, false, true, { "EQ a" }, true, { "EQ a", "EQ b" } },
            // A LIKE prefix beats a range; of two prefixes, the one less
            // selective than its LIKE.
            { { "c" }, "c > 'a' AND c LIKE 'ab%'", { UI_PREFIX | UI_RANGE }, false, false, {}, true, { "PREFIX c" } },
            { { "c" }, "c LIKE 'ab%' AND c LIKE 'a_c%'", { UI_PREFIX }, false, false, {}, true,
              { "PREFIX c weaker" } },
            // A DOUBLE endpoint does not bound an INTEGER key by itself, when
            // no not-null seek could stand in; an absent endpoint bounds
            // nothing.
            { { "a" }, "a > u.dd AND a < u.dd", { UI_RANGE }, false, false, {}, false, {} },
            { { "a" }, "a > u.dd AND a < u.x", { UI_RANGE }, false, false, {}, true, { "RANGE a" } },
            { { "a" }, "a < u.dd AND a > u.x", { UI_RANGE }, false, false, {}, true, { "RANGE a" } },
            { { "a" }, "a > u.dd", { UI_RANGE }, false, false, {}, false, {} },
            { { "a" }, "a > u.x", { UI_RANGE }, false, false, {}, true, { "RANGE a" } },
            { { "a" }, "a > u.dd AND a < u.dd", { UI_RANGE | UI_NOT_NULL }, false, false, {}, true, { "RANGE a" } },
            { { "a" }, "a = u.dd", { 0 }, false, false, {}, true, { "EQ a" } },
            { { "d" }, "d > u.dd", { UI_RANGE }, false, false, {}, true, { "RANGE d" } },
            { { "d" }, "d > u.r", { UI_RANGE }, false, false, {}, false, {} },
            // An index without key columns: nothing to seek, and nothing
            // in the way.
            { {}, "a = 1", {}, false, false, {}, true, {} },
        };
        for (const auto& row : ROWS)
        {
            SCOPED_TRACE(testing::Message() << row.m_where << ", partial " << row.m_partial << ", null seek "
                                            << row.m_nullSeekOnA << ", satisfied " << row.m_satisfied.size());
            UiIndex& index = m_t->AddIndex("i", row.m_keys);
            // Replaces the zero masks from the constructor. A row gives one mask for each key
            // column, and none for the index without keys.
            index.m_conditions = row.m_conditions;
            index.m_partial = row.m_partial;
            if (row.m_nullSeekOnA)
            {
                index.m_nullSeek.insert(0);
            }
            Where(row.m_where);
            // The plan starts with a null entry on purpose. The function must replace the
            // contents, also when it returns false, or Described would dereference the null.
            std::vector<AEIndexablePredicate*> plan(1, nullptr);
            // Predicates looks through the predicates of the last build, so Where has to run
            // before this call.
            EXPECT_EQ(row.m_seekable,
                      GetPredicateUsagePlanForIndex(*m_table, index, m_predicates, Predicates(row.m_satisfied), plan));
            EXPECT_EQ(row.m_plan, Described(plan));
            // The next row adds its own index under the same name i, so this one has to go. The
            // reference index is dead from here on.
            m_t->ClearIndexes();
        }
    }

    // Two equalities on one column rank the same in kind and selectivity. The tie is settled by
    // address so that the choice does not depend on the order in which the predicates are passed.
    TEST_F(ETUsableIndexesTest, OfTwoEqualPredicatesTheLowerAddressWinsInEitherOrder)
    {
        UiIndex& index = m_t->AddIndex("i", { "a" });
        Where("a = 1 AND a = 2");
        // The lines below index positions 0 and 1, so the test stops here if the extraction gives
        // any other number.
        ASSERT_EQ(2u, m_predicates.size());
        // std::less gives a total order over pointers to separate objects, which the built-in <
        // does not promise.
        AEIndexablePredicate* lower = std::min(m_predicates[0], m_predicates[1], std::less<AEIndexablePredicate*>());
        for (int turn = 0; turn < 2; ++turn)
        {
            // The first turn tests the reversed order and the second swaps back to the original,
            // so both are covered and the vector ends as it began.
            std::swap(m_predicates[0], m_predicates[1]);
            std::vector<AEIndexablePredicate*> plan;
            EXPECT_TRUE(GetPredicateUsagePlanForIndex(*m_table, index, m_predicates, {}, plan));
            // A one-column key is fully bound by one equality, so the plan is accepted although
            // partial key seeks are off.
            EXPECT_EQ(std::vector<AEIndexablePredicate*>{ lower }, plan);
        }
    }

    TEST_F(ETUsableIndexesTest, CandidatesComeBestFirst)
    {
        // Each one ranks before the next by one rule, in the rules' order:
        // ordered bookmarks, sought key columns, table bookmarks, every
        // needed column, screening predicates.
        struct Spec
        {
            const char* m_name;
            std::vector<std::string> m_keys;
            // Given to Include, so it replaces the default. An index can then carry more than its
            // key, or too little for the needed columns.
            std::set<std::string> m_included;
            bool m_bookmarks;
            bool m_ordered;
        };
        // The entries are not in rank order, so a result that merely kept the order of insertion
        // would fail. Two of them must not appear at all: "off" is not useable, and "lost" carries
        // a but not the needed d and has no bookmarks to fetch it with.
        const Spec SPECS[] = {
            { "scan", { "c" }, { "a", "c", "d" }, false, false },
            { "scr1", { "a" }, { "a" }, true, false },
            { "off", { "a", "b" }, { "a", "b", "c", "d" }, true, true },
            { "cov", { "a" }, { "a", "d" }, false, false },
            { "all", { "a" }, { "a", "b", "c", "d" }, true, false },
            { "lost", { "a" }, { "a" }, false, false },
            { "two", { "a", "b" }, { "a", "b" }, true, false },
            { "scr2", { "a" }, { "a", "b" }, true, false },
            { "ord", { "a" }, { "a" }, true, true },
        };
        for (const Spec& spec : SPECS)
        {
            UiIndex& index = m_t->AddIndex(spec.m_name, spec.m_keys);
            m_t->Include(index, spec.m_included);
            index.m_bookmarks = spec.m_bookmarks;
            index.m_ordered = spec.m_ordered;
            // Compared as std::string because two char pointers would compare addresses. The index
            // "off" has ordered bookmarks, two sought columns and full coverage, so it would lead
            // the list if m_useable were ignored.
            index.m_useable = (std::string("off") != spec.m_name);
        }
        Where("a = 1 AND b = 2");
        // Called after the build so that these marks are the ones in force when the candidates are
        // computed.
        m_t->SetNeeded({ "a", "d" });
        // "ord" leads with one sought column against two for "two", because ordered bookmarks
        // count first. "scr1" precedes "cov" although it lacks d, because table bookmarks count
        // before coverage. "scr2" carries b as well and so screens two conjuncts, which puts it
        // before "scr1" with one.
        EXPECT_EQ((std::vector<std::string>{ "ord 1 B- 1", "two 2 B- 2", "all 1 BA 2", "scr2 1 B- 2", "scr1 1 B- 1",
                                              "cov 1 -A 1", "scan 0 -A 1" }),
                  Candidates(true));
        // Forbidding covering scans removes "scan" alone, the one candidate that seeks nothing.
        // "cov" stays because it seeks a.
        EXPECT_EQ((std::vector<std::string>{ "ord 1 B- 1", "two 2 B- 2", "all 1 BA 2", "scr2 1 B- 2", "scr1 1 B- 1",
                                              "cov 1 -A 1" }),
                  Candidates(false));
    }

    // Two conditions have to hold together. The index must seek, or cover the needed columns with
    // covering scans allowed; and it must deliver what is needed, from its own columns or through
    // bookmarks. Bookmarks do not make up for a missing seek: "b = 2" with bookmarks and a
    // covering scan allowed, but without the needed b, lists nothing.
    TEST_F(ETUsableIndexesTest, AnIndexIsListedWhenItSeeksOrCoversAndDeliversWhatIsNeeded)
    {
        const struct
        {
            const char* m_where;
            std::set<std::string> m_needed;
            std::set<std::string> m_included;
            bool m_bookmarks;
            // Marks t as an upsert target, which overrides the needed columns of the row. With
            // nothing marked as needed and a, b, c carried, the index is refused because d is
            // absent; adding d gets it listed as covering.
            bool m_upsert;
            bool m_allowCoveringScan;
            std::vector<std::string> m_listed;
        } ROWS[] = {
            { "a = 1", { "a" }, { "a" }, false, false, false, { "i 1 -A 1" } },
            { "a = 1", { "a", "c" }, { "a" }, false, false, false, {} },
            { "a = 1", { "a", "c" }, { "a" }, true, false, false, { "i 1 B- 1" } },
            { "a = 1", {}, { "a", "b", "c" }, false, false, false, { "i 1 -A 1" } },
            // An upsert reads every column.
            { "a = 1", {}, { "a", "b", "c" }, false, true, false, {} },
            { "a = 1", {}, { "a", "b", "c" }, true, true, false, { "i 1 B- 1" } },
            { "a = 1", {}, { "a", "b", "c", "d" }, false, true, false, { "i 1 -A 1" } },
            // No seek: only a covering index, when covering scans are
            // allowed.
            { "b = 2", { "a" }, { "a" }, false, false, true, { "i 0 -A 0" } },
            { "b = 2", { "a" }, { "a" }, false, false, false, {} },
            { "b = 2", { "a", "b" }, { "a" }, true, false, true, {} },
        };
        for (const auto& row : ROWS)
        {
            SCOPED_TRACE(testing::Message() << row.m_where << ", needed " << row.m_needed.size() << ", included "
                                            << row.m_included.size() << ", bookmarks " << row.m_bookmarks
                                            << ", upsert " << row.m_upsert << ", covering " << row.m_allowCoveringScan);
            m_t->ClearIndexes();
            UiIndex& index = m_t->AddIndex("i", { "a" });
            m_t->Include(index, row.m_included);
            index.m_bookmarks = row.m_bookmarks;
            // Set for every row, so that an upsert row is never refused for lack of DML support
            // and the outcome rests on the columns alone.
            index.m_upsert = 2;
            Where(row.m_where);
            m_t->SetNeeded(row.m_needed);
            if (row.m_upsert)
            {
                // The mark is on the node of the current build. Since each row builds again, it
                // does not carry over to the next row.
                m_table->SetIsUpsert();
            }
            EXPECT_EQ(row.m_listed, Candidates(row.m_allowCoveringScan));
        }
    }

    // TableIndexDMLSupport is checked first and then its effect on the list. A table that is no
    // DML target has support 0 and is still listed, so 0 means a refusal just for marked targets.
    TEST_F(ETUsableIndexesTest, ADmlTargetListsOnlyIndexesThatSupportItsStatement)
    {
        enum Target
        {
            NONE,
            UPDATE,
            UPSERT,
            DELETE
        };
        // In each row the levels of the other statements are set so that reading the wrong one
        // shows: an UPDATE target with levels 0, 2, 2 must give 0. The levels are not treated
        // alike: an update level of 1 is returned as 1, while an upsert level of 1 gives 0 and one
        // of 3 gives 2.
        const struct
        {
            Target m_target;
            vireo_int32 m_update;
            vireo_int32 m_upsert;
            vireo_int32 m_delete;
            vireo_int32 m_support;
        } ROWS[] = {
            { NONE, 0, 0, 0, 0 },   { NONE, 2, 2, 2, 0 },   { UPDATE, 0, 2, 2, 0 }, { UPDATE, 1, 0, 0, 1 },
            { UPDATE, 2, 0, 0, 2 }, { UPSERT, 2, 1, 2, 0 }, { UPSERT, 0, 2, 0, 2 }, { UPSERT, 0, 3, 0, 2 },
            { DELETE, 2, 2, 0, 0 }, { DELETE, 0, 0, 2, 2 },
        };
        for (const auto& row : ROWS)
        {
            SCOPED_TRACE(testing::Message() << "target " << row.m_target << ", supports " << row.m_update << "/"
                                            << row.m_upsert << "/" << row.m_delete);
            m_t->ClearIndexes();
            UiIndex& index = m_t->AddIndex("i", { "a" });
            // With bookmarks the index can deliver any column through the table, so an UPDATE or
            // UPSERT cannot be refused for columns it does not carry. Support is then the sole
            // thing that differs between rows.
            index.m_bookmarks = true;
            index.m_update = row.m_update;
            index.m_upsert = row.m_upsert;
            index.m_delete = row.m_delete;
            Where("a = 1");
            // The statement is a plain SELECT in every row. Setting the mark on its table node is
            // enough to stand for the DML target, so no real UPDATE or DELETE has to be built.
            switch (row.m_target)
            {
                case UPDATE:
                    m_table->SetIsUpdate();
                    break;
                case UPSERT:
                    m_table->SetIsUpsert();
                    break;
                case DELETE:
                    m_table->SetIsDelete();
                    break;
                default:
                    break;
            }
            EXPECT_EQ(row.m_support, TableIndexDMLSupport(*m_table, index));
            // The exception for NONE is needed because its support is 0 too.
            const bool listed = (NONE == row.m_target) || (0 != row.m_support);
            EXPECT_EQ(listed ? 1u : 0u, Candidates(false).size());
        }
    }

    // An empty index list and a list holding one unuseable index both have to give an empty result
    // without an exception, even with covering scans allowed.
    TEST_F(ETUsableIndexesTest, NoUsableIndexListsNothing)
    {
        Where("a = 1");
        EXPECT_TRUE(Candidates(true).empty());
        m_t->AddIndex("i", { "a" }).m_useable = false;
        EXPECT_TRUE(Candidates(true).empty());
    }

    TEST_F(ETUsableIndexesTest, KeyColumnsAreFoundByTheirExactName)
    {
        // The position is looked up by name in the table passed second, so each of these columns
        // is found where it stands in its own table: d at 3 and x at 0.
        EXPECT_EQ(3, FindIndexOfColumn(*m_t->GetSelectColumns()->GetColumn(3), *m_t));
        EXPECT_EQ(0, FindIndexOfColumn(*m_u->GetSelectColumns()->GetColumn(0), *m_u));
        // v.A against t.a.
        const Vireo::RUR::IColumn& upperA = *m_v->GetSelectColumns()->GetColumn(0);
        // A name that differs in case is not a match, and no match is an error, not a special
        // return value.
        EngineTestHelpers::ExpectInvalidArgument([&] { FindIndexOfColumn(upperA, *m_t); });
        // An index of t is keyed here on a column that belongs to v, which AddIndex cannot do
        // since it takes its columns from t. Its name A has no exact match in t.
        m_t->Add(new UiIndex("upper", { m_v->GetSelectColumns()->GetColumn(0) }, { 0 })).m_bookmarks = true;
        Where("a = 1");
        // The lookup failure has to leave GetUsableIndexes as an exception. Dropping such an index
        // silently would hide metadata that contradicts its table.
        EngineTestHelpers::ExpectInvalidArgument([&] { Candidates(true); });
    }

    TEST_F(ETUsableIndexesTest, ACandidateSeeksNoMoreColumnsThanItsIndexHas)
    {
        UiIndex& index = m_t->AddIndex("i", { "a", "b" });
        // A count equal to the number of key columns is the upper limit: 2 is accepted for the key
        // (a, b) and 3 is refused. A null index is refused even with the count 0.
        EXPECT_EQ(2, ProspectiveIndexUsageInfo(&index, 2, {}, true).GetUsableColumnCount());
        EngineTestHelpers::ExpectInvalidArgument([&] { ProspectiveIndexUsageInfo(&index, 3, {}, true); });
        EngineTestHelpers::ExpectInvalidArgument([&] { ProspectiveIndexUsageInfo(nullptr, 0, {}, true); });
    }

    // A conjunct can be screened when it reads at least one column of t and every column of t it
    // reads is carried by the index. Columns of other tables do not stand in the way, so "t.a =
    // u.x" qualifies, while "u.x = 1" and "1 = 1" do not because they read nothing of t.
    TEST_F(ETUsableIndexesTest, ScreeningPredicatesReadOnlyIncludedColumnsOfTheTable)
    {
        UiIndex& index = m_t->AddIndex("i", { "a" });
        Select("SELECT t.a FROM t, u WHERE t.a = u.x AND t.b = u.x AND u.x = 1 AND t.a = 1 AND 1 = 1 AND "
               "t.a + 1 = 2");
        // Makes sure that no conjunct was folded away or merged by the build; the counts 3 and 4
        // further down assume all six.
        ASSERT_EQ(6u, m_conjuncts.size());
        // The conjuncts in their own order, by what they read.
        const auto readers = [this](const std::vector<AEBooleanExpr*>& in_conjuncts) {
            std::vector<std::string> described;
            for (AEBooleanExpr* conjunct : in_conjuncts)
            {
                std::string text;
                for (AETreeWalker walker(conjunct); walker.HasMore();)
                {
                    AENode* node = walker.GetNext();
                    if (AE_NT_VX_COLUMN == node->GetNodeType())
                    {
                        const AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
                        vireo_wstring name;
                        column->GetName(name);
                        // The table is told by the node the column belongs to, not by its name.
                        // Any column that is not of m_table is written as one of u, which holds
                        // here because the SELECT has just those two tables.
                        text += std::string(text.empty() ? "" : " ") +
                                ((column->GetNamedRelationalExpr() == m_table) ? "t." : "u.") + name.GetAsUTF8();
                    }
                }
                described.push_back(text);
            }
            return described;
        };
        // The expected list is drawn from m_conjuncts itself, so it keeps whatever order the split
        // produced and the comparison also proves that screening preserves it.
        std::vector<std::string> expected;
        for (const std::string& reader : readers(m_conjuncts))
        {
            if ((reader == "t.a u.x") || (reader == "t.a"))
            {
                expected.push_back(reader);
            }
        }
        // The three are "t.a = u.x", "t.a = 1" and "t.a + 1 = 2". The check guards against a walk
        // in another order, such as "u.x t.a", that would silently shorten the expectation.
        ASSERT_EQ(3u, expected.size());
        // Seeded with a null that the function has to discard; otherwise the walker in readers
        // would be given a null conjunct.
        std::vector<AEBooleanExpr*> screening(1, nullptr);
        GetScreeningPredicates(*m_table, index, m_conjuncts, screening);
        EXPECT_EQ(expected, readers(screening));
        // Position 1 is b, so "t.b = u.x" now qualifies too. The vector still holds the three
        // earlier results, and a count of 4 instead of 7 shows that they were replaced.
        index.m_included.insert(1);
        GetScreeningPredicates(*m_table, index, m_conjuncts, screening);
        EXPECT_EQ(4u, screening.size());
    }

    // A type of the harness's factory: precision, scale and an interval's
    // leading precision when given.
    AutoPtr<SqlTypeMetadata> UiType(vireo_int16 in_type, bool in_unsigned = false, vireo_int16 in_precision = -1,
                                    vireo_int16 in_scale = -1)
    {
        AutoPtr<SqlTypeMetadata> type(
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlTypeMetadataFactory>::GetInstance()
                ->CreateNewSqlTypeMetadata(in_type, in_unsigned, Vireo::Support::ZUZ_BUFFER_OWNED));
        // Interval types take the number as their leading precision through a setter of their own,
        // so the type has to be asked before the precision is stored. A negative value leaves the
        // factory's default in place.
        if (type->IsIntervalType() && (0 <= in_precision))
        {
            type->SetIntervalPrecision(in_precision);
        }
        else if (0 <= in_precision)
        {
            type->SetPrecision(in_precision);
        }
        // Tested against -1 exactly, not for being negative, because the rows use scales such as
        // -2 and -4. The one scale that cannot be asked for is -1 itself.
        if (-1 != in_scale)
        {
            type->SetScale(in_scale);
        }
        return type;
    }

    // The digit limits are not the same in each direction. SMALLINT needs 5 digits and
    // NUMERIC(5,0) still counts as narrowing, whereas INTERVAL DAY(4) fits NUMERIC(4,0). Towards
    // INTEGER, 9 digits fit and 10 do not, since 2147483647 has ten digits but 9999999999 exceeds
    // it.
    TEST_F(ETUsableIndexesTest, NarrowingConversions)
    {
        // For two exact numbers the integer digits are precision minus scale: NUMERIC(10,2) has 8,
        // so NUMERIC(9,2) with 7 narrows and DECIMAL(12,4) with 8 does not. NUMERIC(10,0) to
        // NUMERIC(5,-3) goes from 10 digits to 8 and is still not narrowing, because -3 is
        // negative and below 0; from NUMERIC(10,-4) the scale -3 is not below, so the digits
        // decide and it narrows.
        const struct
        {
            const char* m_name;
            AutoPtr<SqlTypeMetadata> m_from;
            AutoPtr<SqlTypeMetadata> m_to;
            bool m_narrowing;
        } ROWS[] = {
            // Into NUMERIC: "at most" the digits an integer type needs.
            { "SMALLINT to NUMERIC(5,0)", UiType(SQL_SMALLINT), UiType(SQL_NUMERIC, false, 5, 0), true },
            { "SMALLINT to NUMERIC(6,0)", UiType(SQL_SMALLINT), UiType(SQL_NUMERIC, false, 6, 0), false },
            { "BIT to DECIMAL(1,0)", UiType(SQL_BIT), UiType(SQL_DECIMAL, false, 1, 0), true },
            { "BIGINT to DECIMAL(21,0)", UiType(SQL_BIGINT), UiType(SQL_DECIMAL, false, 21, 0), false },
            { "INTEGER to NUMERIC(12,-2)", UiType(SQL_INTEGER), UiType(SQL_NUMERIC, false, 12, -2), true },
            { "DATE to NUMERIC(20,0)", UiType(SQL_TYPE_DATE), UiType(SQL_NUMERIC, false, 20, 0), true },
            { "INTERVAL DAY(4) to NUMERIC(4,0)", UiType(SQL_INTERVAL_DAY, false, 4),
              UiType(SQL_NUMERIC, false, 4, 0), false },
            { "INTERVAL DAY(5) to NUMERIC(4,0)", UiType(SQL_INTERVAL_DAY, false, 5),
              UiType(SQL_NUMERIC, false, 4, 0), true },
            // Into an integer: its digits, and no sign into unsigned.
            { "NUMERIC(10,0) to INTEGER", UiType(SQL_NUMERIC, false, 10, 0), UiType(SQL_INTEGER), true },
            { "NUMERIC(9,0) to INTEGER", UiType(SQL_NUMERIC, false, 9, 0), UiType(SQL_INTEGER), false },
            { "NUMERIC(1,0) to unsigned INTEGER", UiType(SQL_NUMERIC, false, 1, 0), UiType(SQL_INTEGER, true), true },
            { "NUMERIC(3,5) to TINYINT", UiType(SQL_NUMERIC, false, 3, 5), UiType(SQL_TINYINT), true },
            { "NUMERIC(19,0) to BIGINT", UiType(SQL_NUMERIC, false, 19, 0), UiType(SQL_BIGINT), true },
            { "INTERVAL DAY(2) to TINYINT", UiType(SQL_INTERVAL_DAY, false, 2), UiType(SQL_TINYINT), false },
            { "INTERVAL DAY(3) to TINYINT", UiType(SQL_INTERVAL_DAY, false, 3), UiType(SQL_TINYINT), true },
            { "INTERVAL DAY(2) to unsigned TINYINT", UiType(SQL_INTERVAL_DAY, false, 2), UiType(SQL_TINYINT, true),
              true },
            { "INTERVAL DAY(9) to INTEGER", UiType(SQL_INTERVAL_DAY, false, 9), UiType(SQL_INTEGER), false },
            { "BIT to TINYINT", UiType(SQL_BIT), UiType(SQL_TINYINT), false },
            { "TINYINT to BIT", UiType(SQL_TINYINT), UiType(SQL_BIT), true },
            { "TINYINT to unsigned TINYINT", UiType(SQL_TINYINT), UiType(SQL_TINYINT, true), true },
            { "unsigned TINYINT to TINYINT", UiType(SQL_TINYINT, true), UiType(SQL_TINYINT), true },
            { "unsigned SMALLINT to INTEGER", UiType(SQL_SMALLINT, true), UiType(SQL_INTEGER), false },
            { "SMALLINT to unsigned BIGINT", UiType(SQL_SMALLINT), UiType(SQL_BIGINT, true), true },
            { "BIGINT to INTEGER", UiType(SQL_BIGINT), UiType(SQL_INTEGER), true },
            { "VARCHAR to INTEGER", UiType(SQL_VARCHAR), UiType(SQL_INTEGER), true },
            // Approximate numbers narrow into anything but themselves.
            { "REAL to DOUBLE", UiType(SQL_REAL), UiType(SQL_DOUBLE), true },
            { "DOUBLE to DOUBLE", UiType(SQL_DOUBLE), UiType(SQL_DOUBLE), false },
            { "DOUBLE to VARCHAR", UiType(SQL_DOUBLE), UiType(SQL_VARCHAR), true },
            { "INTEGER to DOUBLE", UiType(SQL_INTEGER), UiType(SQL_DOUBLE), false },
            { "NUMERIC(5,0) to REAL", UiType(SQL_NUMERIC, false, 5, 0), UiType(SQL_REAL), true },
            { "DATE to VARCHAR", UiType(SQL_TYPE_DATE), UiType(SQL_VARCHAR), false },
            // Two exact numbers: more integer digits, unless the target's
            // scale is negative and below the source's.
            { "NUMERIC(10,2) to NUMERIC(9,2)", UiType(SQL_NUMERIC, false, 10, 2), UiType(SQL_NUMERIC, false, 9, 2),
              true },
            { "NUMERIC(10,2) to DECIMAL(12,4)", UiType(SQL_NUMERIC, false, 10, 2), UiType(SQL_DECIMAL, false, 12, 4),
              false },
            { "NUMERIC(10,0) to NUMERIC(5,-3)", UiType(SQL_NUMERIC, false, 10, 0), UiType(SQL_NUMERIC, false, 5, -3),
              false },
            { "NUMERIC(10,-4) to NUMERIC(5,-3)", UiType(SQL_NUMERIC, false, 10, -4), UiType(SQL_NUMERIC, false, 5, -3),
              true },
        };
        // Rows are taken by reference because each owns its two type objects. The row's name is
        // added to the failure message, as the types themselves would not identify the case.
        for (const auto& row : ROWS)
        {
            EXPECT_EQ(row.m_narrowing, IsNarrowingConversion(*row.m_from, *row.m_to)) << row.m_name;
        }
    }
}
