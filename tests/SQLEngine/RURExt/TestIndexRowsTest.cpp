/*
 * Checks the test engine's in-memory index: which rows each kind of seek finds and in what order,
 * how keys are read back, and what the journal records. A test describes an index with
 * AddUseableIndex, opens it with OpenIndex, positions it by Seek with a condition or null, and
 * steps with MoveToNextRow, reading table bookmarks as row numbers. The tests set a description's
 * switches before they open or clone. A table and its clones share one journal and one list of
 * opened indexes, so what is read there covers them together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sqlext.h>

#include "RUR/IColumn.h"
#include "SQLEngine/RURExt/RURExtColumnInSetCondition.h"
#include "SQLEngine/RURExt/RURExtColumnPrefixCondition.h"
#include "SQLEngine/RURExt/RURExtColumnRangeCondition.h"
#include "SQLEngine/RURExt/RURExtSeekCondition.h"
#include "SQLEngine/RURExt/RURExtSimpleColumnCondition.h"
#include "Support/SqlData.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "Support/ConversionResult.h"
#include "Support/DataRequest.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestUseableIndex.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;

namespace
{
    // w(a INTEGER, b VARCHAR(10)) with an index on (a, b).
    class TestIndexRowsTest : public EngineTestHelpers::ETSortFixture
    {
    public:
        // Rows are numbered from 0 in the order listed. By (a, b) the index therefore runs 2, 1,
        // 3, 0, 4: the NULL key, then 1 with pa, 1 with qc, 2 and 3. The expected row lists for
        // this table use these numbers.
        TestIndexRowsTest() :
            m_table(new TestRowTable("w", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_VARCHAR) },
                                     { { IntCell(2), TextCell("pb") },
                                       { IntCell(1), TextCell("pa") },
                                       { NullCell(), TextCell("x") },
                                       { IntCell(1), TextCell("qc") },
                                       { IntCell(3), TextCell("pd") } },
                                     false)),
            m_metadata(m_table->AddUseableIndex("w_ab", { "a", "b" }))
        {
            m_metadata.m_partialKeySeek = true;
            // One mask of condition kinds per key column; a position's mask decides what
            // IsColumnConditionSupported answers for it.
            m_metadata.m_conditionKinds = { 15u, 15u };
        }

        const Vireo::Support::SqlTypeMetadata& TypeOfA()
        {
            // Range and in-set conditions on a take their type from the table's own column, so the
            // segments given to them must hold a 4-byte INTEGER.
            return *m_table->GetSelectColumns()->GetColumn(0)->GetMetadata();
        }

        // The rows (table bookmarks as row numbers) the index stands on in turn.
        static std::vector<vireo_uint32> Rows(TestIndex& io_index)
        {
            std::vector<vireo_uint32> rows;
            // This consumes the index. Afterwards it stands past its last row, and a caller needs
            // Reset or another Seek before reading again.
            while (io_index.MoveToNextRow())
            {
                vireo_uint32 row = 0;
                // memcpy avoids assuming that the bookmark's bytes are aligned for a 32-bit read.
                std::memcpy(&row, io_index.GetTableBookmark(), sizeof(row));
                rows.push_back(row);
            }
            return rows;
        }

        // Must stay declared before m_metadata, whose initialiser calls into it: members are
        // initialised in declaration order.
        RowTablePtr m_table;
        // Refers to the description held by the table, so a test that changes a switch here
        // changes what the table's next index or clone is built from.
        TestUseableIndexMetadata& m_metadata;
    };

    struct TestIndexSeekCase
    {
        const char* m_name;
        // Builds a fresh condition just before the seek. An empty pointer stands for a seek over
        // the whole index.
        std::function<AutoPtr<RURExtSeekCondition>(TestIndexRowsTest&)> m_make;
        std::vector<vireo_uint32> m_rows;
        // The seek as the table's journal describes it.
        const char* m_journal;
    };
}

// Each seek kind against the rows it must find, in key order (NULL first).
TEST_F(TestIndexRowsTest, SeeksFindTheMatchingRowsInKeyOrder)
{
    // A segment is built from an address and a length in bytes, so these integers have to outlive
    // every condition that uses them.
    static const vireo_int32 one = 1;
    static const vireo_int32 two = 2;
    static const vireo_int32 three = 3;
    const RURExtKeySegment segOne(&one, 4), segTwo(&two, 4), segThree(&three, 4);
    auto onA = [](TestIndexRowsTest& in_test, AutoPtr<RURExtColumnCondition> in_last) {
        // The 0 says that no key column is fixed by an equality, so the condition applies to the
        // first key column, a. Where a case below passes 1, segment 0 fixes a and the condition,
        // if there is one, moves on to b.
        return AutoPtr<RURExtSeekCondition>(new RURExtSeekCondition(in_test.m_metadata, 0, in_last));
    };
    auto range = [&](RURExtRangeEndpointType in_min, const RURExtKeySegment* in_minSeg, RURExtRangeEndpointType in_max,
                     const RURExtKeySegment* in_maxSeg) {
        // Captures by value because this lambda runs after range has returned and its parameters
        // are gone. The copied segment pointers stay valid, as they point at locals of the test
        // body.
        return [=](TestIndexRowsTest& io_test) {
            AutoPtr<RURExtColumnRangeCondition> condition(new RURExtColumnRangeCondition(io_test.TypeOfA(), in_min, in_max));
            // A null segment goes with RUREXT_RANGE_INFINITE, an end that has no value to set.
            if (nullptr != in_minSeg)
            {
                condition->SetMinimumSegment(*in_minSeg, true);
            }
            if (nullptr != in_maxSeg)
            {
                condition->SetMaximumSegment(*in_maxSeg, true);
            }
            // Relinquish gives up the object so that it can be wrapped again under the base type
            // the seek condition takes.
            return onA(io_test, AutoPtr<RURExtColumnCondition>(condition.Relinquish()));
        };
    };
    // Worked cases: a > 1 and a <= 3 leaves out the two rows with 1 and finds 2 and 3, which are
    // rows 0 and 4. The in-set names 3 before 1, yet its rows come in key order while the journal
    // keeps the given order. The NULL row appears in the whole-index seek alone, so a < 3 does not
    // find it.
    const std::vector<TestIndexSeekCase> cases = {
        { "whole index", [](TestIndexRowsTest&) { return AutoPtr<RURExtSeekCondition>(); }, { 2, 1, 3, 0, 4 }, "w_ab: all" },
        { "a = 1",
          [&](TestIndexRowsTest& io_test) {
              // One segment and no further condition on a two-column key: b stays open, so both
              // rows with a = 1 match.
              AutoPtr<RURExtSeekCondition> c(new RURExtSeekCondition(io_test.m_metadata, 1, AutoPtr<RURExtColumnCondition>()));
              c->SetSegment(0, segOne, true);
              return c;
          },
          { 1, 3 }, "w_ab: =1" },
        { "a = 1 and b prefix q",
          [&](TestIndexRowsTest& io_test) {
              AutoPtr<RURExtSeekCondition> c(new RURExtSeekCondition(
                  io_test.m_metadata, 1, AutoPtr<RURExtColumnCondition>(new RURExtColumnPrefixCondition(L"q"))));
              c->SetSegment(0, segOne, true);
              return c;
          },
          { 3 }, "w_ab: =1 prefix(q)" },
        { "a in (3, 1)",
          [&](TestIndexRowsTest& io_test) {
              AutoPtr<RURExtColumnInSetCondition> in(new RURExtColumnInSetCondition(io_test.TypeOfA()));
              in->SetKeyData({ segThree, segOne }, true);
              return onA(io_test, AutoPtr<RURExtColumnCondition>(in.Relinquish()));
          },
          { 1, 3, 4 }, "w_ab: in(3,1)" },
        { "a > 1 and a <= 3", range(RUREXT_RANGE_EXCLUSIVE, &segOne, RUREXT_RANGE_INCLUSIVE, &segThree), { 0, 4 }, "w_ab: range(>1,<=3)" },
        { "a >= 2", range(RUREXT_RANGE_INCLUSIVE, &segTwo, RUREXT_RANGE_INFINITE, nullptr), { 0, 4 }, "w_ab: range(>=2)" },
        { "a < 3", range(RUREXT_RANGE_INFINITE, nullptr, RUREXT_RANGE_EXCLUSIVE, &segThree), { 1, 3, 0 }, "w_ab: range(<3)" },
        { "a not null",
          [&](TestIndexRowsTest& io_test) {
              return onA(io_test, AutoPtr<RURExtColumnCondition>(new RURExtSimpleColumnCondition(RUREXT_COND_NOT_NULL)));
          },
          { 1, 3, 0, 4 }, "w_ab: notnull" },
    };
    for (const TestIndexSeekCase& seek : cases)
    {
        SCOPED_TRACE(seek.m_name);
        // Each case opens an index of its own, so the counters checked at the end start from zero.
        AutoPtr<RURExtIndex> opened = m_table->OpenIndex(&m_metadata, false, false);
        TestIndex& index = static_cast<TestIndex&>(*opened);
        // The list points at the very object handed to the caller, which lets a test reach an
        // index that the engine opened.
        EXPECT_EQ(&index, m_table->m_openedIndexes->back());
        AutoPtr<RURExtSeekCondition> condition = seek.m_make(*this);
        // The journal belongs to the table and outlives each index, so without this the entries of
        // earlier cases would still be in it.
        m_table->m_indexJournal->Clear();
        index.Seek(condition.Get());
        // What the condition said is kept, not a pointer to it: the engine
        // refreshes one condition in place between seeks.
        condition.Reset(nullptr);
        EXPECT_EQ(std::vector<std::string>{ seek.m_journal }, m_table->m_indexJournal->Seeks());
        EXPECT_EQ(seek.m_rows, Rows(index));
        EXPECT_THROW(index.GetTableBookmark(), SEInvalidOperationException) << "past the end";
        // A top-N sort asks its source once more after the end.
        EXPECT_FALSE(index.MoveToNextRow()) << "and stays there";
        // A rewind replays the same rows.
        index.Reset();
        // Works without the condition, which is already destroyed, so a rewind must rely on what
        // the index kept.
        EXPECT_EQ(seek.m_rows, Rows(index));
        EXPECT_EQ(1, index.m_seeks);
        EXPECT_EQ(1, index.m_rewinds);
        // Moves that fail at the end are not counted. The whole index serves its 5 rows twice,
        // which makes 10, and a rewind adds to m_rewinds but not to m_seeks.
        EXPECT_EQ(static_cast<int>(2 * seek.m_rows.size()), index.m_rowsServed);
    }
}

// The index delivers its key columns of the row it stands on; a clone of
// the table opens the same index with its switches.
TEST_F(TestIndexRowsTest, KeyColumnsAreReadOffTheIndexAndClonesKeepTheIndex)
{
    m_metadata.m_canProduceTableBookmarks = true;
    // Column a accepts no condition kind and b accepts a prefix alone. The clone is checked for
    // the second mask further down.
    m_metadata.m_conditionKinds = { 0u, RUREXT_COND_PREFIX };
    AutoPtr<RURExtIndex> opened = m_table->OpenIndex(&m_metadata, false, false);
    opened->Seek(nullptr);
    // The first step stands on the NULL key and the second on row 1, which holds a = 1 and b = pa.
    ASSERT_TRUE(opened->MoveToNextRow());
    ASSERT_TRUE(opened->MoveToNextRow());
    Vireo::Support::DataRequest aRequest(SQL_INTEGER, false);
    Vireo::Support::SqlData* a = aRequest.GetSqlData();
    // With -1 as the last argument the whole value is asked for, and false says that nothing
    // remains to be fetched.
    EXPECT_FALSE(opened->RetrieveData(0, a, 0, -1));
    EXPECT_FALSE(a->IsNull());
    EXPECT_EQ(1, *static_cast<const vireo_int32*>(a->GetBuffer()));
    Vireo::Support::DataRequest bRequest(SQL_VARCHAR, false);
    Vireo::Support::SqlData* b = bRequest.GetSqlData();
    EXPECT_TRUE(opened->RetrieveData(1, b, 0, 1)) << "one byte of 'pa', more remain";
    EXPECT_EQ("p", std::string(static_cast<const char*>(b->GetBuffer()), b->GetLength()));

    Vireo::Support::SharedPtr<RURExtResultSet> clone = m_table->Clone();
    const IUseableIndexMetadata* cloned = dynamic_cast<const IUseableIndexMetadata*>(clone->GetIndexes()->GetIndexMetadata(0));
    // A failed cast gives null, and the lines below dereference the pointer, so the test has to
    // stop here.
    ASSERT_NE(nullptr, cloned);
    EXPECT_TRUE(cloned->CanProduceTableBookmarks());
    EXPECT_TRUE(cloned->IsColumnConditionSupported(RUREXT_COND_PREFIX, 1));
    AutoPtr<RURExtIndex> again = clone->OpenIndex(cloned, false, false);
    EXPECT_EQ(2u, m_table->m_openedIndexes->size()) << "a clone records in the same list";
    // An index the table did not add is refused as the simple store does.
    TestDataSourceTable other("", "", "o", { TypedColumn("a", SQL_INTEGER) });
    EXPECT_ANY_THROW(m_table->OpenIndex(&other.AddUseableIndex("o_a", { "a" }), false, false));
}

// The journal keeps every OpenIndex with its flags, the endpoint kinds of
// each range, and every fetch by bookmark, over the table and its clones;
// a data-source table journals its opens and seeks too.
TEST_F(TestIndexRowsTest, TheJournalKeepsOpensRangeEndsAndFetchesByBookmark)
{
    // Row 2 still exists by number but counts as deleted, so the fetch by its bookmark below must
    // fail.
    m_table->m_deleted[2] = true;
    Vireo::Support::SharedPtr<RURExtResultSet> clone = m_table->Clone();
    AutoPtr<RURExtIndex> first = m_table->OpenIndex(&m_metadata, true, false);
    const IUseableIndexMetadata* cloned = clone->GetIndexes()->GetIndexMetadata(0)->GetAsUseableIndexMetadata();
    AutoPtr<RURExtIndex> second = clone->OpenIndex(cloned, false, true);
    // The clone's open lands in the table's journal, after the table's own. The digits are the two
    // flags of OpenIndex in argument order.
    EXPECT_EQ((std::vector<std::string>{ "w_ab 1 0", "w_ab 0 1" }), m_table->m_indexJournal->Opens());

    static const vireo_int32 three = 3;
    AutoPtr<RURExtColumnRangeCondition> below(
        new RURExtColumnRangeCondition(TypeOfA(), RUREXT_RANGE_INFINITE, RUREXT_RANGE_EXCLUSIVE));
    below->SetMaximumSegment(RURExtKeySegment(&three, 4), true);
    // Built from the clone's description, the one that second was opened with.
    RURExtSeekCondition condition(*cloned, 0, AutoPtr<RURExtColumnCondition>(below.Relinquish()));
    second->Seek(&condition);
    ASSERT_EQ(1u, m_table->m_indexJournal->m_seeks.size());
    const TestSeekRecord& seek = m_table->m_indexJournal->m_seeks[0];
    EXPECT_EQ(RUREXT_COND_RANGE, seek.m_kind);
    EXPECT_EQ(RUREXT_RANGE_INFINITE, seek.m_minimumType);
    EXPECT_EQ(RUREXT_RANGE_EXCLUSIVE, seek.m_maximumType);
    // Just the bounded end leaves a value. The infinite minimum is recorded by its kind alone.
    EXPECT_EQ(std::vector<std::string>{ "3" }, seek.m_values);

    EXPECT_TRUE(clone->GotoBookmark(TestRowTable::BookmarkOf(4).data()));
    EXPECT_FALSE(m_table->GotoBookmark(TestRowTable::BookmarkOf(2).data())) << "deleted";
    EXPECT_FALSE(m_table->GotoBookmark(TestRowTable::BookmarkOf(9).data())) << "no such row";
    // Fetches are logged whether or not they succeed, and from the clone as well: 4 is found, 2 is
    // deleted and 9 lies beyond rows 0 to 4.
    EXPECT_EQ((std::vector<vireo_uint64>{ 4, 2, 9 }), m_table->m_indexJournal->m_bookmarkFetches);

    TestDataSourceTable other("", "", "o", { TypedColumn("k", SQL_INTEGER) });
    TestUseableIndexMetadata& onK = other.AddUseableIndex("o_k", { "k" });
    AutoPtr<RURExtIndex> empty = other.OpenIndex(&onK, true, true);
    static const vireo_int32 seven = 7;
    // The journal shows the equality as =7, so the segment has to be set before the seek that
    // records it.
    RURExtSeekCondition onSeven(onK, 1, AutoPtr<RURExtColumnCondition>());
    onSeven.SetSegment(0, RURExtKeySegment(&seven, 4), true);
    // Neither seek is followed by a step: what matters is that both are logged, in order, on a
    // table of the other kind.
    empty->Seek(&onSeven);
    empty->Seek(nullptr);
    EXPECT_EQ(std::vector<std::string>{ "o_k 1 1" }, other.m_indexJournal->Opens());
    EXPECT_EQ((std::vector<std::string>{ "o_k: =7", "o_k: all" }), other.m_indexJournal->Seeks());
    EXPECT_EQ(2u, m_table->m_indexJournal->m_opens.size()) << "each table its own journal";
}

// Every answer the engine reads of a description follows its switch, on
// the table and on a clone, and the opened index's comparator and flags
// follow the description's.
TEST_F(TestIndexRowsTest, EverySwitchIsAnsweredAndSurvivesAClone)
{
    // Turned off because the fixture's constructor turned it on. Together with the switches below
    // this gives the description values that a clone can be checked for.
    m_metadata.m_partialKeySeek = false;
    m_metadata.m_canProduceTableBookmarks = true;
    m_metadata.m_bookmarksOrdered = true;
    m_metadata.m_requireBookmarkCaching = true;
    m_metadata.m_prefersSortedBookmarks = true;
    // The three support values differ from each other, so an answer read from the wrong field
    // would show.
    m_metadata.m_updateSupport = 2;
    m_metadata.m_upsertSupport = 3;
    m_metadata.m_deleteSupport = 6;
    // Lists key positions, not table columns in general: position 1 accepts a NULL in a seek and
    // position 0 does not.
    m_metadata.m_nullSeekColumns = { 1 };
    m_metadata.m_conditionKinds = { RUREXT_COND_IN_SET, RUREXT_COND_RANGE | RUREXT_COND_PREFIX };

    // Taken after the switches are set, so the clone has to carry these values over.
    Vireo::Support::SharedPtr<RURExtResultSet> clone = m_table->Clone();
    const IUseableIndexMetadata* cloned = clone->GetIndexes()->GetIndexMetadata(0)->GetAsUseableIndexMetadata();
    // If both were the same object, the loop below would check one description twice and prove
    // nothing about cloning.
    ASSERT_NE(&m_metadata, cloned);
    // The cast gives both pairs the same type, which the braced list needs for its element type to
    // be deduced.
    for (std::pair<const char*, const IUseableIndexMetadata*> described :
         { std::make_pair("table", static_cast<const IUseableIndexMetadata*>(&m_metadata)),
           std::make_pair("clone", cloned) })
    {
        SCOPED_TRACE(described.first);
        const IUseableIndexMetadata& index = *described.second;
        EXPECT_FALSE(index.SupportsPartialKeySeek());
        EXPECT_TRUE(index.CanProduceTableBookmarks());
        EXPECT_TRUE(index.AreBookmarksOrdered());
        EXPECT_TRUE(index.RequireBookmarkCaching());
        EXPECT_EQ(2, index.GetUpdateSupport());
        EXPECT_EQ(3, index.GetUpsertSupport());
        EXPECT_EQ(6, index.GetDeleteSupport());
        EXPECT_FALSE(index.SupportsNullSeek(0));
        EXPECT_TRUE(index.SupportsNullSeek(1));
        // Per kind and key position, and nothing past the key.
        const std::vector<std::pair<RURExtColumnConditionType, std::vector<bool>>> kinds = {
            { RUREXT_COND_NOT_NULL, { false, false, false } },
            { RUREXT_COND_RANGE, { false, true, false } },
            { RUREXT_COND_IN_SET, { true, false, false } },
            { RUREXT_COND_PREFIX, { false, true, false } },
        };
        // Position 2 lies past the two-column key and is refused for every kind. Position 0 allows
        // the in-set alone, and position 1 allows range and prefix, matching the two masks set
        // above.
        for (const auto& kind : kinds)
        {
            for (vireo_uint16 position = 0; position < 3; ++position)
            {
                EXPECT_EQ(kind.second[position], index.IsColumnConditionSupported(kind.first, position))
                    << "kind " << kind.first << " at " << position;
            }
        }
        // Each description is opened through the table that holds it, because a table refuses an
        // index it did not add.
        AutoPtr<RURExtIndex> opened = (described.second == cloned)
                                          ? clone->OpenIndex(cloned, false, false)
                                          : m_table->OpenIndex(&m_metadata, false, false);
        EXPECT_TRUE(opened->GetBookmarkComparator()->PrefersSortedBookmarks());
        EXPECT_TRUE(opened->CanProduceTableBookmarks());
        EXPECT_TRUE(opened->AreBookmarksOrdered());
    }
    // The defaults of a new description.
    TestUseableIndexMetadata& plain = m_table->AddUseableIndex("w_b", { "b" });
    AutoPtr<RURExtIndex> opened = m_table->OpenIndex(&plain, false, false);
    EXPECT_FALSE(opened->GetBookmarkComparator()->PrefersSortedBookmarks());
    // The bitwise OR is 0 only if all three support values are 0, so one comparison covers them.
    EXPECT_EQ(0, plain.GetUpdateSupport() | plain.GetUpsertSupport() | plain.GetDeleteSupport());
    EXPECT_FALSE(plain.RequireBookmarkCaching() || plain.CanProduceTableBookmarks() || plain.AreBookmarksOrdered());
}

// An included column rides in the index's rows after the key and is read
// off the index with the key; a clone carries it.
TEST_F(TestIndexRowsTest, AnIncludedColumnIsCarriedAfterTheKey)
{
    TestUseableIndexMetadata& onB = m_table->AddUseableIndex("w_b", { "b" });
    onB.m_conditionKinds = { RUREXT_COND_PREFIX };
    onB.m_partialKeySeek = true;
    // Table column 0 is a, which is not in the key and takes the next index position, 1. Table
    // column 1 is b, the key itself: including it adds it to the included set but leaves it at
    // position 0, so the map reads 1 to 0 and 0 to 1.
    onB.IncludeColumn(0);
    onB.IncludeColumn(1);
    EXPECT_EQ((std::set<vireo_uint16>{ 0, 1 }), onB.GetIncludedColumns());
    EXPECT_EQ((std::map<vireo_uint16, vireo_uint16>{ { 1, 0 }, { 0, 1 } }), onB.GetColumnMap()) << "b is key 0";
    // Included columns do not lengthen the key, so b remains the one index column.
    EXPECT_EQ(1u, onB.GetIndexColumns().size());

    Vireo::Support::SharedPtr<RURExtResultSet> clone = m_table->Clone();
    // Number 1 is w_b, because the fixture added w_ab first, as number 0.
    const IUseableIndexMetadata* cloned = clone->GetIndexes()->GetIndexMetadata(1)->GetAsUseableIndexMetadata();
    EXPECT_EQ(onB.GetColumnMap(), cloned->GetColumnMap());
    EXPECT_EQ(onB.GetIncludedColumns(), cloned->GetIncludedColumns());

    for (const IUseableIndexMetadata* index : { static_cast<const IUseableIndexMetadata*>(&onB), cloned })
    {
        AutoPtr<RURExtIndex> opened = (index == cloned) ? clone->OpenIndex(cloned, false, false)
                                                        : m_table->OpenIndex(&onB, false, false);
        // The prefix p matches pa, pb and pd, while qc and x are passed over. As b is the first
        // key column here, no equality segment comes before it.
        RURExtSeekCondition prefix(*index, 0,
                                   AutoPtr<RURExtColumnCondition>(new RURExtColumnPrefixCondition(L"p")));
        opened->Seek(&prefix);
        std::vector<std::string> read;
        while (opened->MoveToNextRow())
        {
            Vireo::Support::DataRequest bRequest(SQL_VARCHAR, false);
            Vireo::Support::DataRequest aRequest(SQL_INTEGER, false);
            // The first argument counts index positions, not table columns: 0 reads b and 1 reads
            // a, the reverse of their order in the table.
            opened->RetrieveData(0, bRequest.GetSqlData(), 0, -1);
            opened->RetrieveData(1, aRequest.GetSqlData(), 0, -1);
            read.push_back(std::string(static_cast<const char*>(bRequest.GetSqlData()->GetBuffer()),
                                       bRequest.GetSqlData()->GetLength()) +
                           "|" + std::to_string(*static_cast<const vireo_int32*>(aRequest.GetSqlData()->GetBuffer())));
        }
        EXPECT_EQ((std::vector<std::string>{ "pa|1", "pb|2", "pd|3" }), read);
    }
}

// DOUBLE keys go by value, NaN after every number and -0 equal to 0, so an
// IN list holding NaN still finds its other values.
TEST_F(TestIndexRowsTest, ApproximateKeysGoByValueWithNaNLast)
{
    // As text, 10 would come before 9.5. By value the keys run NULL, -1, 0, 9.5, 10, NaN, which
    // are rows 4, 3, 5, 1, 0, 2.
    RowTablePtr x(new TestRowTable("x", { TypedColumn("v", SQL_DOUBLE) },
                                   { { TextCell("10") },
                                     { TextCell("9.5") },
                                     { TextCell("NaN") },
                                     { TextCell("-1") },
                                     { NullCell() },
                                     { TextCell("0") } },
                                   false));
    TestUseableIndexMetadata& onV = x->AddUseableIndex("x_v", { "v" });
    onV.m_partialKeySeek = true;
    onV.m_conditionKinds = { RUREXT_COND_IN_SET };
    const Vireo::Support::SqlTypeMetadata& typeOfV = *x->GetSelectColumns()->GetColumn(0)->GetMetadata();
    // The segments below take the addresses of these values with a length of 8 bytes, so they must
    // stay alive through the seeks.
    static const double nan = std::nan("");
    static const double ten = 10.0;
    static const double nineAndAHalf = 9.5;
    static const double minusZero = -0.0;

    AutoPtr<RURExtIndex> opened = x->OpenIndex(&onV, false, false);
    TestIndex& index = static_cast<TestIndex&>(*opened);
    index.Seek(nullptr);
    EXPECT_EQ((std::vector<vireo_uint32>{ 4, 3, 5, 1, 0, 2 }), Rows(index));

    AutoPtr<RURExtColumnInSetCondition> in(new RURExtColumnInSetCondition(typeOfV));
    // The ordinary comparison operators answer false between NaN and any number, so a search
    // resting on a plain less-than could lose the values listed with it. Here NaN comes first in
    // the list, and the rows must still arrive as 9.5, 10, NaN.
    in->SetKeyData({ RURExtKeySegment(&nan, 8), RURExtKeySegment(&ten, 8), RURExtKeySegment(&nineAndAHalf, 8) }, true);
    RURExtSeekCondition inList(onV, 0, AutoPtr<RURExtColumnCondition>(in.Relinquish()));
    // One opened index serves several seeks; each call replaces the previous condition and starts
    // over.
    index.Seek(&inList);
    EXPECT_EQ((std::vector<vireo_uint32>{ 1, 0, 2 }), Rows(index));

    RURExtSeekCondition zero(onV, 1, AutoPtr<RURExtColumnCondition>());
    // -0 differs from the stored 0 in its sign bit, so comparing raw bytes would miss row 5.
    zero.SetSegment(0, RURExtKeySegment(&minusZero, 8), true);
    index.Seek(&zero);
    ASSERT_TRUE(index.MoveToNextRow());
    Vireo::Support::DataRequest request(SQL_DOUBLE, false);
    index.RetrieveData(0, request.GetSqlData(), 0, -1);
    EXPECT_EQ(0.0, *static_cast<const double*>(request.GetSqlData()->GetBuffer()));
    EXPECT_FALSE(index.MoveToNextRow());
    // The journal keeps the values as given: the list in its own order and the zero with its sign.
    EXPECT_EQ((std::vector<std::string>{ "x_v: all", "x_v: in(nan,10,9.5)", "x_v: =-0" }), x->m_indexJournal->Seeks());
}

namespace
{
    // A value's text through the library's conversion to VARCHAR, "NULL"
    // for NULL: what the index and the table delivered, side by side.
    std::string DeliveredText(Vireo::Support::SqlData& in_value)
    {
        using namespace Vireo::Support;
        // Answered before any conversion is set up, so the code below deals with values that are
        // present.
        if (in_value.IsNull())
        {
            return "NULL";
        }
        static SqlConverterFactory converters;
        AutoPtr<SqlTypeMetadata> textType(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            SQL_VARCHAR, false, ZUZ_BUFFER_OWNED));
        // Wide enough for the key texts used in these tests, so a difference between two results
        // is not hidden by cutting both short.
        textType->SetLength(200);
        DataRequest text(*textType, false);
        TypedDataTestFakes::RecordingWarningListener listener;
        AutoPtr<ISqlToSqlConverter> converter(
            converters.CreateNewSqlToSqlConverter(in_value, *text.GetSqlData(), &listener));
        // The source is known not to be NULL at this point, so the target is marked the same way
        // before the conversion fills it.
        text.GetSqlData()->SetNull(false);
        AutoPtr<ConversionResult> outcome(converter->Convert(in_value, *text.GetSqlData()));
        // The conversion is expected to return no result object. If it does return one the test
        // fails, but the text is still handed back for the comparison.
        EXPECT_TRUE(outcome.IsNull());
        return std::string(static_cast<const char*>(text.GetSqlData()->GetBuffer()), text.GetSqlData()->GetLength());
    }

    // One key column type: the column, its cells in row order, the rows in
    // key order, and three seeks (an equality, the range low <= k < high
    // and an in-set) with the rows each finds.
    struct KeyTypeCase
    {
        // Shown in the trace of a failure, which is the way to tell which key type went wrong.
        const char* m_name;
        TestColumnSpec m_column;
        // Most cases share one layout: the smallest value at row 1, NULL at row 2, the next one up
        // at row 3, a repeated value at rows 0 and 4, and the largest at row 5. Their key order is
        // therefore 2, 1, 3, 0, 4, 5.
        std::vector<TestCell> m_cells;
        // Rows with equal keys are listed by row number, such as 0 before 4 for the two cells
        // holding 10.
        std::vector<vireo_uint32> m_order;
        TestCell m_equal;
        std::vector<vireo_uint32> m_equalRows;
        TestCell m_low;
        // The high end is exclusive and the low end inclusive. In the INTEGER case, from 9 up to
        // 200 finds 9 and both 10s, rows 3, 0 and 4, but not row 5 with 200.
        TestCell m_high;
        std::vector<vireo_uint32> m_rangeRows;
        // The values may stand in another order than the keys do: 200 and -3 find row 1 and then
        // row 5, since the rows come in key order.
        std::vector<TestCell> m_inSet;
        std::vector<vireo_uint32> m_inSetRows;
    };

    TestColumnSpec KeyColumn(vireo_int16 in_sqlType, vireo_int16 in_precision = -1, vireo_int16 in_scale = -1,
                             TestCollationKind in_collation = COLLATION_BINARY)
    {
        // The name must stay k, because the test defines its index on a column of that name.
        TestColumnSpec column = TypedColumn("k", in_sqlType);
        column.m_precision = in_precision;
        column.m_scale = in_scale;
        column.m_collation = in_collation;
        return column;
    }

    TestColumnSpec UnsignedKeyColumn(vireo_int16 in_sqlType)
    {
        TestColumnSpec column = KeyColumn(in_sqlType);
        // Without the flag 4000000000 would not fit: read as a signed 32-bit number it is
        // -294967296 and would sort before 3.
        column.m_isUnsigned = true;
        return column;
    }

    // Text cells, "-" for NULL.
    std::vector<TestCell> Cells(const std::vector<std::string>& in_texts)
    {
        std::vector<TestCell> cells;
        for (const std::string& text : in_texts)
        {
            // A lone hyphen means NULL, so this helper cannot make a cell that holds that text.
            cells.push_back(("-" == text) ? NullCell() : TextCell(text));
        }
        return cells;
    }

    TestCell T(const char* in_text)
    {
        // A C string ends at its first zero byte, so a binary value such as 01 00 has to be built
        // from a std::string with an explicit length instead.
        return TextCell(in_text);
    }
}

// Keys of every type the store holds go in their type's order, not their
// text's: each seek kind finds its rows from segments of the column's own
// type, and each key is read back off the index as the table reads it.
TEST_F(TestIndexRowsTest, EveryKeyTypeSeeksOrdersAndReadsBackAsItsTable)
{
    using Vireo::Support::DataRequest;
    // The texts' own order differs from the values' in each numeric case.
    const std::vector<KeyTypeCase> cases = {
        { "INTEGER", KeyColumn(SQL_INTEGER),
          { IntCell(10), IntCell(-3), NullCell(), IntCell(9), IntCell(10), IntCell(200) },
          { 2, 1, 3, 0, 4, 5 }, IntCell(10), { 0, 4 }, IntCell(9), IntCell(200), { 3, 0, 4 },
          { IntCell(200), IntCell(-3) }, { 1, 5 } },
        { "INTEGER unsigned", UnsignedKeyColumn(SQL_INTEGER), Cells({ "10", "3", "-", "9", "10", "4000000000" }),
          { 2, 1, 3, 0, 4, 5 }, T("10"), { 0, 4 }, T("9"), T("4000000000"), { 3, 0, 4 }, { T("4000000000") }, { 5 } },
        { "SMALLINT", KeyColumn(SQL_SMALLINT), Cells({ "10", "-3", "-", "9", "10", "200" }), { 2, 1, 3, 0, 4, 5 },
          T("10"), { 0, 4 }, T("9"), T("200"), { 3, 0, 4 }, { T("200"), T("-3") }, { 1, 5 } },
        { "TINYINT", KeyColumn(SQL_TINYINT), Cells({ "10", "-3", "-", "9", "10", "100" }), { 2, 1, 3, 0, 4, 5 },
          T("10"), { 0, 4 }, T("9"), T("100"), { 3, 0, 4 }, { T("100"), T("-3") }, { 1, 5 } },
        { "BIT", KeyColumn(SQL_BIT), Cells({ "1", "0", "-", "1", "0", "1" }), { 2, 1, 4, 0, 3, 5 }, T("1"),
          { 0, 3, 5 }, T("0"), T("1"), { 1, 4 }, { T("0") }, { 1, 4 } },
        { "BIGINT", KeyColumn(SQL_BIGINT), Cells({ "10", "-3", "-", "9", "10", "5000000000" }), { 2, 1, 3, 0, 4, 5 },
          T("10"), { 0, 4 }, T("9"), T("5000000000"), { 3, 0, 4 }, { T("5000000000"), T("-3") }, { 1, 5 } },
        { "DECIMAL(10,2)", KeyColumn(SQL_DECIMAL, 10, 2), Cells({ "10.25", "-3.5", "-", "9.75", "10.25", "200" }),
          { 2, 1, 3, 0, 4, 5 }, T("10.25"), { 0, 4 }, T("9.75"), T("200"), { 3, 0, 4 }, { T("200"), T("-3.5") },
          { 1, 5 } },
        { "NUMERIC(8,3)", KeyColumn(SQL_NUMERIC, 8, 3), Cells({ "10.125", "-3.5", "-", "9.75", "10.125", "200" }),
          { 2, 1, 3, 0, 4, 5 }, T("10.125"), { 0, 4 }, T("9.75"), T("200"), { 3, 0, 4 }, { T("200"), T("-3.5") },
          { 1, 5 } },
        { "REAL", KeyColumn(SQL_REAL), Cells({ "10.5", "-3", "-", "9.25", "10.5", "NaN" }), { 2, 1, 3, 0, 4, 5 },
          T("10.5"), { 0, 4 }, T("9.25"), T("NaN"), { 3, 0, 4 }, { T("NaN"), T("-3") }, { 1, 5 } },
        { "FLOAT", KeyColumn(SQL_FLOAT), Cells({ "10.5", "-3", "-", "9.25", "10.5", "200" }), { 2, 1, 3, 0, 4, 5 },
          T("10.5"), { 0, 4 }, T("9.25"), T("200"), { 3, 0, 4 }, { T("200"), T("-3") }, { 1, 5 } },
        { "DOUBLE", KeyColumn(SQL_DOUBLE), Cells({ "10.5", "-3", "-", "9.25", "10.5", "200" }), { 2, 1, 3, 0, 4, 5 },
          T("10.5"), { 0, 4 }, T("9.25"), T("200"), { 3, 0, 4 }, { T("200"), T("-3") }, { 1, 5 } },
        { "DATE", KeyColumn(SQL_TYPE_DATE),
          Cells({ "2021-11-05", "2020-12-31", "-", "2021-01-05", "2021-11-05", "2022-01-01" }), { 2, 1, 3, 0, 4, 5 },
          T("2021-11-05"), { 0, 4 }, T("2021-01-05"), T("2022-01-01"), { 3, 0, 4 },
          { T("2022-01-01"), T("2020-12-31") }, { 1, 5 } },
        { "TIME", KeyColumn(SQL_TYPE_TIME),
          Cells({ "10:00:00", "00:00:01", "-", "09:30:00", "10:00:00", "23:00:00" }), { 2, 1, 3, 0, 4, 5 },
          T("10:00:00"), { 0, 4 }, T("09:30:00"), T("23:00:00"), { 3, 0, 4 }, { T("23:00:00"), T("00:00:01") },
          { 1, 5 } },
        { "TIMESTAMP", KeyColumn(SQL_TYPE_TIMESTAMP),
          Cells({ "2021-01-05 10:00:00", "2020-01-05 10:00:00", "-", "2021-01-05 09:00:00", "2021-01-05 10:00:00",
                  "2021-02-01 00:00:00" }),
          { 2, 1, 3, 0, 4, 5 }, T("2021-01-05 10:00:00"), { 0, 4 }, T("2021-01-05 09:00:00"),
          T("2021-02-01 00:00:00"), { 3, 0, 4 }, { T("2021-02-01 00:00:00"), T("2020-01-05 10:00:00") }, { 1, 5 } },
        { "INTERVAL DAY TO HOUR", KeyColumn(SQL_INTERVAL_DAY_TO_HOUR),
          Cells({ "2 01", "0 05", "-", "1 23", "2 01", "10 00" }), { 2, 1, 3, 0, 4, 5 }, T("2 01"), { 0, 4 },
          T("1 23"), T("10 00"), { 3, 0, 4 }, { T("10 00"), T("0 05") }, { 1, 5 } },
        // The byte-wise collation ignores trailing blanks.
        { "VARCHAR byte-wise", KeyColumn(SQL_VARCHAR), Cells({ "b", "B ", "-", "a", "b ", "ab" }),
          { 2, 1, 3, 5, 0, 4 }, T("b"), { 0, 4 }, T("a"), T("b"), { 3, 5 }, { T("B") }, { 1 } },
        { "CHAR(4) byte-wise", KeyColumn(SQL_CHAR), Cells({ "b   ", "B   ", "-", "a   ", "b   ", "ab  " }),
          { 2, 1, 3, 5, 0, 4 }, T("b"), { 0, 4 }, T("a"), T("b"), { 3, 5 }, { T("B   ") }, { 1 } },
        // The column's language collation takes a capital for its small
        // letter, both after "a" and "ab".
        { "VARCHAR collated", KeyColumn(SQL_VARCHAR, -1, -1, COLLATION_A), Cells({ "b", "B", "-", "a", "b", "ab" }),
          { 2, 3, 5, 0, 1, 4 }, T("b"), { 0, 1, 4 }, T("a"), T("b"), { 3, 5 }, { T("B") }, { 0, 1, 4 } },
        { "WVARCHAR collated", KeyColumn(SQL_WVARCHAR, -1, -1, COLLATION_A), Cells({ "b", "B", "-", "a", "b", "ab" }),
          { 2, 3, 5, 0, 1, 4 }, T("b"), { 0, 1, 4 }, T("a"), T("b"), { 3, 5 }, { T("B") }, { 0, 1, 4 } },
        // A shorter value first where it starts the other.
        { "VARBINARY", KeyColumn(SQL_VARBINARY),
          { TextCell("\x02"), TextCell(std::string("\x01\xff", 2)), NullCell(), TextCell("\x01"), TextCell("\x02"),
            TextCell(std::string("\x01\x00", 2)) },
          { 2, 3, 5, 1, 0, 4 }, T("\x02"), { 0, 4 }, TextCell(std::string("\x01\x00", 2)), T("\x02"), { 5, 1 },
          { T("\x01") }, { 3 } },
    };
    // The character cases rest on the collation. Byte-wise, B (0x42) sorts before a (0x61) and
    // trailing blanks are ignored, so b finds rows 0 and 4. Under COLLATION_A B equals b, and the
    // same seek finds rows 0, 1 and 4. For VARBINARY a trailing zero byte does count, so the list
    // value 01 finds row 3 but not row 5, which holds 01 00.
    for (const KeyTypeCase& keyType : cases)
    {
        SCOPED_TRACE(keyType.m_name);
        std::vector<std::vector<TestCell>> rows;
        for (const TestCell& cell : keyType.m_cells)
        {
            rows.push_back({ cell });
        }
        // Each case gets a table of its own, so row numbers start at 0 and no index or journal
        // carries over.
        RowTablePtr table(new TestRowTable("kt", { keyType.m_column }, rows, false));
        TestUseableIndexMetadata& onK = table->AddUseableIndex("kt_k", { "k" });
        onK.m_partialKeySeek = true;
        onK.m_conditionKinds = { RUREXT_COND_RANGE | RUREXT_COND_IN_SET };
        const Vireo::Support::SqlTypeMetadata& type = *table->GetSelectColumns()->GetColumn(0)->GetMetadata();
        // Segments hold what the column's SqlData holds; kept while the
        // conditions refer to them.
        std::vector<std::vector<unsigned char>> kept;
        auto segment = [&](const TestCell& in_cell) {
            // Encodes the cell the way column 0 holds it, so one lambda serves every type whatever
            // the width of its values.
            kept.push_back(table->ValueBytesOf(0, in_cell));
            // Points into the entry just added to kept, without copying the bytes.
            return RURExtKeySegment(kept.back().data(), static_cast<vireo_uint32>(kept.back().size()));
        };
        // A case needs at most five segments: one equality, two range ends and up to two list
        // values. With room for 8 the outer vector does not reallocate while segments point into
        // its entries.
        kept.reserve(8);

        AutoPtr<RURExtIndex> opened = table->OpenIndex(&onK, false, false);
        TestIndex& index = static_cast<TestIndex&>(*opened);
        // This walk over the whole index checks the key order and, at each step, that the index
        // and the table deliver the same value.
        index.Seek(nullptr);
        std::vector<vireo_uint32> order;
        while (index.MoveToNextRow())
        {
            vireo_uint32 row = 0;
            std::memcpy(&row, index.GetTableBookmark(), sizeof(row));
            order.push_back(row);
            DataRequest fromIndex(type, false);
            DataRequest fromTable(type, false);
            EXPECT_FALSE(index.RetrieveData(0, fromIndex.GetSqlData(), 0, -1));
            // The table has its own position, so it must be moved to the row the index stands on
            // before the two values can be compared.
            ASSERT_TRUE(table->GotoBookmark(TestRowTable::BookmarkOf(row).data()));
            table->RetrieveData(0, fromTable.GetSqlData(), 0, -1);
            EXPECT_EQ(DeliveredText(*fromTable.GetSqlData()), DeliveredText(*fromIndex.GetSqlData()))
                << "row " << row;
        }
        EXPECT_EQ(keyType.m_order, order);

        // The key has a single column, so one equality segment covers it and no further condition
        // is given.
        RURExtSeekCondition equal(onK, 1, AutoPtr<RURExtColumnCondition>());
        equal.SetSegment(0, segment(keyType.m_equal), true);
        // The loop above left the index past its end. A new Seek is enough to use it again, and no
        // Reset is needed.
        index.Seek(&equal);
        EXPECT_EQ(keyType.m_equalRows, Rows(index)) << "equality";

        // The REAL case has NaN as its upper end. NaN sorts after every number, so the range from
        // 9.25 finds 9.25 and both 10.5s, rows 3, 0 and 4, and the exclusive end leaves out the
        // NaN in row 5.
        AutoPtr<RURExtColumnRangeCondition> range(
            new RURExtColumnRangeCondition(type, RUREXT_RANGE_INCLUSIVE, RUREXT_RANGE_EXCLUSIVE));
        range->SetMinimumSegment(segment(keyType.m_low), true);
        range->SetMaximumSegment(segment(keyType.m_high), true);
        RURExtSeekCondition ranged(onK, 0, AutoPtr<RURExtColumnCondition>(range.Relinquish()));
        index.Seek(&ranged);
        EXPECT_EQ(keyType.m_rangeRows, Rows(index)) << "range";

        AutoPtr<RURExtColumnInSetCondition> inSet(new RURExtColumnInSetCondition(type));
        std::vector<RURExtKeySegment> values;
        for (const TestCell& value : keyType.m_inSet)
        {
            // The vector holds the segments alone. Their bytes stay in kept, which lasts until the
            // end of this round and so outlives the seek.
            values.push_back(segment(value));
        }
        inSet->SetKeyData(values, true);
        RURExtSeekCondition listed(onK, 0, AutoPtr<RURExtColumnCondition>(inSet.Relinquish()));
        index.Seek(&listed);
        EXPECT_EQ(keyType.m_inSetRows, Rows(index)) << "in-set";
    }
}
