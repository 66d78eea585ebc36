/*
 * Checks three layers that read one five-row table by way of an index: the index node itself, the
 * bookmark stream built over it, and the indexed table that visits the rows such a stream names.
 * The fixture builds an index node on whichever index metadata is current and can drain a node
 * into a vector of integers. Seek values come from a script that plays the outer side of a nested
 * loop, so a test moves to the next value by resetting the node or the stream. Counters on the
 * test index then tell a new seek from a rewind. A drained node or stream has to be reset before
 * it is read again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <sqlext.h>

#include "RUR/RURCursorType.h"
#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "SQLEngine/Executor/ETBookmarkSourceIntersection.h"
#include "SQLEngine/Executor/ETIndexBookmarkSource.h"
#include "SQLEngine/Executor/ETSeekConditionGenerator.h"
#include "SQLEngine/Executor/ETSeekTestSupport.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETScreeningPredicate.h"
#include "SQLEngine/Executor/ETree/Relational/ETIndex.h"
#include "SQLEngine/Executor/ETree/Relational/ETIndexedTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/RURExt/RURExtSeekCondition.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "Support/DataRequest.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestUseableIndex.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::AutoVector;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;

namespace
{
    // Evaluates to a scripted answer per row, in turn; its evaluations are
    // counted.
    class IxScriptedPredicate : public ETBooleanExpr
    {
    public:
        // Needs at least one answer, because Evaluate takes its counter modulo the size of the
        // list.
        explicit IxScriptedPredicate(std::vector<ETBoolean> in_answers) : m_answers(std::move(in_answers))
        {
        }
        void AcceptVisitor(ETNodeVisitor*) override
        {
        }
        ETNodeType GetNodeType() const override
        {
            // The type says nothing about the answers, which Evaluate takes from the script.
            return ET_NT_BOOLEAN_TRUE;
        }
        vireo_uint32 GetChildCount() const override
        {
            return 0;
        }
        ETNode* GetChild(vireo_uint32) override
        {
            return nullptr;
        }
        Vireo::Support::vireo_wstring GetLogString() const override
        {
            return L"IxScriptedPredicate";
        }
        void Open() override
        {
        }
        void Close() override
        {
        }
        bool IsOpen() const override
        {
            // Open and Close keep no state, so the predicate counts as open from construction on.
            return true;
        }
        // Leaves the counter alone: after a reset the script goes on where it stopped instead of
        // starting over.
        void Reset() override
        {
        }
        ETBoolean Evaluate() override
        {
            // The counter keeps growing and the modulo wraps it. With three answers, the fourth
            // evaluation has index 3 % 3 = 0 and gets the first answer again.
            return m_answers[m_evaluations++ % m_answers.size()];
        }

        std::vector<ETBoolean> m_answers;
        size_t m_evaluations = 0;
    };

    ETMoveRequest IxNext()
    {
        return ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 0);
    }

    // Table t (k INTEGER, c INTEGER): k 1, 2, 1, 3, 1 and c 10 to 14; index
    // on k.
    class ETIndexTest : public EngineTestHelpers::ETSortFixture
    {
    protected:
        // Tests refer to rows by position, 0 to 4. The key 1 sits at positions 0, 2 and 4, so key
        // order differs from table order, and c tells apart the rows that share a key.
        ETIndexTest() :
            m_table(new TestRowTable("t", { TypedColumn("k", SQL_INTEGER), TypedColumn("c", SQL_INTEGER) },
                                     { { IntCell(1), IntCell(10) },
                                       { IntCell(2), IntCell(11) },
                                       { IntCell(1), IntCell(12) },
                                       { IntCell(3), IntCell(13) },
                                       { IntCell(1), IntCell(14) } },
                                     false))
        {
            m_table->SetDataNeeded(0, true);
            m_table->SetDataNeeded(1, true);
            // This index holds k alone, so column 1 cannot be read from a node built on it,
            // although the table has c.
            m_metadata = &m_table->AddUseableIndex("t_k", { "k" });
        }

        // An index node on k; with scripts, a generator seeking k = the
        // scripted value.
        AutoPtr<ETIndex> Index(TestIndex** out_index, std::vector<EngineTestHelpers::ScgPass> in_script = {},
                               bool in_outerJoin = false)
        {
            *out_index = new TestIndex(m_metadata, *m_table);
            (*out_index)->m_canProduceTableBookmarks = true;
            // Stays null when there is no script; the node then has no child and reads the whole
            // index in key order.
            AutoPtr<ETSeekConditionGenerator> generator;
            if (!in_script.empty())
            {
                AutoVector<ETSeekConditionDataSource> sources;
                sources.push_back(new EngineTestHelpers::ScgScriptedSource(
                    *m_table->GetSelectColumns()->GetColumn(0)->GetMetadata(), in_script));
                // A single source, for the leading key column k, also serves the index on (k, c),
                // where the seek covers just part of the key.
                generator.Reset(new ETSeekConditionGenerator(*m_metadata, sources, AutoPtr<RURExtColumnCondition>()));
            }
            // The node takes over the index and the generator. The pointer in out_index is
            // therefore borrowed, and its counters may be read only while the node, or the stream
            // that later owns the node, is alive.
            return AutoPtr<ETIndex>(new ETIndex(SharedPtr<RURExtResultSet>(m_table.Get()),
                                                AutoPtr<RURExtIndex>(*out_index), generator, in_outerJoin));
        }

        // Drains the node from its current position and leaves it after the last row. A second
        // call gives rows again only after a reset, and a test can use the end position to check
        // what is read there.
        static std::vector<vireo_int32> Keys(ETRelationalExpr& io_node, vireo_uint16 in_column = 0)
        {
            std::vector<vireo_int32> keys;
            while (io_node.Move(IxNext()))
            {
                DataRequest request(SQL_INTEGER, false);
                io_node.RetrieveData(in_column, request);
                // The buffer is read as a 32-bit integer with no NULL check, so the column must be
                // an INTEGER with a value in the rows visited.
                keys.push_back(*static_cast<const vireo_int32*>(request.GetSqlData()->GetBuffer()));
            }
            return keys;
        }

        SharedPtr<TestRowTable> m_table;
        // Points at the metadata Index() builds on. A test that wants another index has to change
        // it before calling Index().
        TestUseableIndexMetadata* m_metadata = nullptr;
    };
}

// As the inner side of a nested loop: one pass per outer row, the outer x
// coming through the generator's source.
TEST_F(ETIndexTest, AnUnchangedSeekRewindsAndAChangedOneSeeksAgain)
{
    using EngineTestHelpers::ScgExact;
    // The script has one entry per pass: the first serves Open, the next four serve the
    // SeekAndReset calls in order, and the last, key 2, serves the final Reset. Adding or removing
    // a reset shifts the values for the passes after it.
    TestIndex* index = nullptr;
    AutoPtr<ETIndex> node = Index(&index, { ScgExact(1), ScgExact(1, false), ScgExact(3), EngineTestHelpers::ScgNull(),
                                            EngineTestHelpers::ScgNull(), ScgExact(2) });
    EXPECT_EQ(ET_NT_INDEX, node->GetNodeType());
    EXPECT_EQ(1u, node->GetChildCount());
    // The node has no bookmarks of its own, even though the index under it can produce bookmarks
    // for table rows.
    EXPECT_EQ(0, node->GetBookmarkSize());
    node->Open(ETRelationalExpr::Context());
    EXPECT_EQ(0, index->m_seeks) << "no seek before the first row request";
    EXPECT_EQ((std::vector<vireo_int32>{ 1, 1, 1 }), Keys(*node));
    EXPECT_EQ(1, index->m_seeks);

    // The same x: a rewind.
    EXPECT_FALSE(node->SeekAndReset());
    EXPECT_EQ((std::vector<vireo_int32>{ 1, 1, 1 }), Keys(*node));
    // The same three rows came back with the seek count still at 1, so they were served by the
    // rewind counted next.
    EXPECT_EQ(1, index->m_seeks);
    EXPECT_EQ(1, index->m_rewinds);

    // Another x: a new seek.
    EXPECT_TRUE(node->SeekAndReset());
    EXPECT_EQ((std::vector<vireo_int32>{ 3 }), Keys(*node));
    EXPECT_EQ(2, index->m_seeks);

    // A NULL x: no rows, the index untouched, the change reported once.
    EXPECT_TRUE(node->SeekAndReset());
    EXPECT_TRUE(Keys(*node).empty());
    EXPECT_FALSE(node->SeekAndReset());
    EXPECT_TRUE(Keys(*node).empty());
    // Still the two seeks for 1 and 3: neither NULL pass reached the index, either to seek or to
    // rewind.
    EXPECT_EQ(2, index->m_seeks);
    EXPECT_EQ(1, index->m_rewinds);

    // Reset also takes the next script entry, but unlike SeekAndReset its result is not used to
    // learn whether the seek changed.
    node->Reset();
    EXPECT_EQ((std::vector<vireo_int32>{ 2 }), Keys(*node));
    node->Close();
    EXPECT_EQ(1, index->m_closes);
}

// Covers what the node refuses: unsupported cursor types and directions, appending, its own
// bookmarks, and columns the index lacks.
TEST_F(ETIndexTest, TheNodeReadsOnlyMappedColumnsForwardAndHasNoBookmarks)
{
    TestIndex* index = nullptr;
    AutoPtr<ETIndex> whole = Index(&index);
    EXPECT_EQ(0u, whole->GetChildCount());
    EXPECT_THROW(whole->GetChild(0), SEInvalidArgumentException);
    // The refused Open leaves the node usable, as the ordinary Open after it shows.
    EXPECT_THROW(whole->Open(ETRelationalExpr::Context(static_cast<Vireo::RUR::RURCursorType>(3), 10)), SEInvalidArgumentException);
    whole->Open(ETRelationalExpr::Context());
    EXPECT_EQ((std::vector<vireo_int32>{ 1, 1, 1, 2, 3 }), Keys(*whole)) << "the whole index in key order";
    EXPECT_THROW(whole->Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(0), 0)), SEInvalidArgumentException);
    EXPECT_THROW(whole->AppendRow(), SEInvalidOperationException);
    unsigned char bookmark[4];
    EXPECT_THROW(whole->GetBookmark(bookmark), SEInvalidOperationException);
    EXPECT_THROW(whole->GotoBookmark(bookmark), SEInvalidOperationException);
    // The drain above left the node after its last row, so without this reset the next move would
    // find nothing.
    whole->Reset();
    // Being on a row matters here: the failure below then comes from the column and not from the
    // position.
    ASSERT_TRUE(whole->Move(IxNext()));
    DataRequest request(SQL_INTEGER, false);
    EXPECT_ANY_THROW(whole->RetrieveData(1, request)) << "the index does not hold c";
    whole->Close();

    // On the null-supplying side, k reads NULL after the last row.
    AutoPtr<ETIndex> outer = Index(&index, { EngineTestHelpers::ScgExact(3) }, true);
    outer->Open(ETRelationalExpr::Context());
    EXPECT_EQ((std::vector<vireo_int32>{ 3 }), Keys(*outer));
    DataRequest afterLast(SQL_INTEGER, false);
    // False means there is no further data to fetch for the value; the NULL itself is in the
    // request.
    EXPECT_FALSE(outer->RetrieveData(0, afterLast));
    EXPECT_TRUE(afterLast.GetSqlData()->IsNull());
    outer->Close();
}

// Screening happens inside MoveNext, which passes over index rows until the predicate is TRUE or
// the rows run out.
TEST_F(ETIndexTest, AnIndexStreamSkipsRowsItsPredicateDoesNotHoldTrue)
{
    TestIndex* index = nullptr;
    AutoPtr<ETScreeningPredicate> predicate(new ETScreeningPredicate(
        AutoPtr<ETBooleanExpr>(new IxScriptedPredicate({ ET_TRUE, ET_UNKNOWN, ET_FALSE }))));
    // Taken before the stream is built, because the stream takes over the predicate and the
    // AutoPtr no longer gives access to it.
    ETScreeningPredicate* screening = predicate.Get();
    // The second entry repeats key 1 marked as unchanged, so a true result from Reset below cannot
    // come from the seek.
    ETIndexBookmarkSource source(Index(&index, { EngineTestHelpers::ScgExact(1), EngineTestHelpers::ScgExact(1, false) }),
                                 predicate, false);
    EXPECT_EQ(ET_NT_INDEX_BOOKMARK_SOURCE, source.GetNodeType());
    EXPECT_EQ(2u, source.GetChildCount());
    EXPECT_THROW(source.GetChild(2), SEInvalidArgumentException);
    EXPECT_FALSE(source.IsSorted());
    source.Open();
    // The seek on 1 yields rows 0, 2 and 4, and the script answers TRUE, UNKNOWN, FALSE in that
    // order, so row 0 is the one that passes.
    ASSERT_TRUE(source.MoveNext());
    EXPECT_EQ(TestRowTable::BookmarkOf(0, 4), std::vector<unsigned char>(source.GetBookmark(), source.GetBookmark() + 4));
    EXPECT_FALSE(source.MoveNext()) << "rows 2 and 4 are UNKNOWN and FALSE";
    // The seek stands, but the predicate's inputs changed once.
    EXPECT_TRUE(source.Reset());
    // Reset reported the predicate's change and cleared its flag, which is why the next Reset
    // returns false.
    EXPECT_FALSE(screening->IsCacheInvalid());
    EXPECT_FALSE(source.Reset());
    source.Close();

    TestIndex* noBookmarks = nullptr;
    AutoPtr<ETIndex> node = Index(&noBookmarks);
    // Index() switches this on, so it has to be turned off before the stream's constructor checks
    // it.
    noBookmarks->m_canProduceTableBookmarks = false;
    EXPECT_THROW(ETIndexBookmarkSource(node, AutoPtr<ETScreeningPredicate>(), false), SEInvalidArgumentException);
    EXPECT_THROW(ETIndexBookmarkSource(AutoPtr<ETIndex>(), AutoPtr<ETScreeningPredicate>(), false),
                 SEInvalidArgumentException);
}

// A table read through the intersection of two index streams gives the rows
// a filter on both conditions gives; the stream opens at the first move and
// is withdrawn at Close.
TEST_F(ETIndexTest, AnIndexedTableVisitsTheRowsItsStreamNames)
{
    // The indexed table visits rows of t by bookmark, so the table is set to offer them.
    m_table->m_hasBookmarks = true;
    TestIndex* first = nullptr;
    TestIndex* second = nullptr;
    // k = 1 is rows 0, 2, 4; the whole index is every row: the intersection
    // is rows 0, 2, 4.
    AutoPtr<ETBookmarkSource> kOne(new ETIndexBookmarkSource(
        Index(&first, { EngineTestHelpers::ScgExact(1) }), AutoPtr<ETScreeningPredicate>(), false));
    AutoPtr<ETBookmarkSource> everyRow(
        new ETIndexBookmarkSource(Index(&second), AutoPtr<ETScreeningPredicate>(), false));
    // The intersection takes over both streams; first and second stay usable through it as long as
    // the table below lives.
    AutoPtr<ETBookmarkSource> both(new ETBookmarkSourceIntersection(kOne, everyRow, Context(), false));
    ETIndexedTable table(SharedPtr<RURExtResultSet>(m_table.Get()), both, false);
    EXPECT_EQ(ET_NT_INDEXED_TABLE, table.GetNodeType());
    EXPECT_EQ(Vireo::Support::vireo_wstring(L"ETIndexedTable"), table.GetLogString());
    EXPECT_THROW(table.GetChild(1), SEInvalidArgumentException);
    EXPECT_THROW(table.Open(ETRelationalExpr::Context(static_cast<Vireo::RUR::RURCursorType>(3), 10)), SEInvalidArgumentException);

    table.Open(ETRelationalExpr::Context());
    EXPECT_EQ(0, first->m_opens) << "the stream waits for the first move";
    // Column 1 is readable here because rows come from the table, not the index: positions 0, 2
    // and 4 hold c = 10, 12 and 14.
    EXPECT_EQ((std::vector<vireo_int32>{ 10, 12, 14 }), Keys(table, 1));
    EXPECT_EQ(1, first->m_opens);
    EXPECT_THROW(table.Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(0), 0)), SEInvalidArgumentException);
    table.Close();
    EXPECT_EQ(1, first->m_closes);

    // Withdrawn: a plain pass reads every row.
    m_table->Reset();
    // The indexed table worked on this same m_table object, so a stream left attached would cut
    // the count from 5 to 3.
    int plain = 0;
    while (m_table->Move(Vireo::RUR::RUR_DIR_NEXT, 0))
    {
        ++plain;
    }
    EXPECT_EQ(5, plain);

    // Closed before any move: the stream is closed without being opened.
    TestIndex* unopened = nullptr;
    ETIndexedTable idle(SharedPtr<RURExtResultSet>(m_table.Get()),
                        AutoPtr<ETBookmarkSource>(new ETIndexBookmarkSource(Index(&unopened), AutoPtr<ETScreeningPredicate>(), false)),
                        false);
    idle.Open(ETRelationalExpr::Context());
    idle.Close();
    // Opening the table alone must not open the index, yet Close still has to reach it.
    EXPECT_EQ(0, unopened->m_opens);
    EXPECT_EQ(1, unopened->m_closes);

    EXPECT_THROW(ETIndexedTable(SharedPtr<RURExtResultSet>(m_table.Get()), AutoPtr<ETBookmarkSource>(), false),
                 SEInvalidArgumentException);
}

// SELECT * FROM o, t WHERE t.k = 1 AND t.c = o.c, t read through an index
// on (k, c): the seek takes k = 1, the screening condition t.c = o.c is
// tested again on each index row. The wrapper, registered on o, tells the
// stream of every move of o although the seek stays the same.
TEST_F(ETIndexTest, TheScreeningConditionFollowsTheOtherRelationsRow)
{
    using EngineTestHelpers::ScgExact;
    m_metadata = &m_table->AddUseableIndex("t_kc", { "k", "c" });
    // The key has two columns and the script supplies a value for k alone, so the index must
    // accept a partial key.
    m_metadata->m_partialKeySeek = true;
    SharedPtr<TestRowTable> o(new TestRowTable("o", { TypedColumn("c", SQL_INTEGER) },
                                               { { IntCell(12) }, { IntCell(14) }, { NullCell() } }, false));
    o->SetDataNeeded(0, true);
    ETTable outer(SharedPtr<RURExtResultSet>(o.Get()), false);
    TestIndex* index = nullptr;
    AutoPtr<ETIndex> node = Index(&index, { ScgExact(1), ScgExact(1, false) });
    AutoPtr<Vireo::Support::SqlTypeMetadata> integer(
        Vireo::Support::SingletonWrapperT<Vireo::Support::SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            SQL_INTEGER, false, Vireo::Support::ZUZ_BUFFER_OWNED));
    // The column reference keeps to the node object, not to the AutoPtr. Moving the pointer into
    // the stream later leaves the object where it is, so the condition goes on reading the
    // stream's current index row.
    ETBooleanExpr* condition = new ETComparisonT<ETEQFunctorT<int>>(
        SE_COMP_EQ, *integer, SharedPtr<ETValueExpr>(new ETColumnRef(*node, 1, false)),
        SharedPtr<ETValueExpr>(new ETColumnRef(outer, 0, false)));
    AutoPtr<ETScreeningPredicate> predicate(new ETScreeningPredicate(AutoPtr<ETBooleanExpr>(condition)));
    ETScreeningPredicate* screening = predicate.Get();
    EXPECT_TRUE(screening->IsCacheInvalid()) << "set from the start";
    EXPECT_EQ(condition, screening->GetBooleanExpr());
    ETIndexBookmarkSource source(std::move(node), predicate, false);
    EXPECT_EQ(condition, source.GetChild(1));

    // The rows of t the stream names, by position.
    const auto rows = [&source] {
        // Drains the stream, so a call needs a fresh Open or Reset before it. Each bookmark is
        // turned back into a position by comparing it with those of the five rows of t.
        std::vector<vireo_uint32> found;
        while (source.MoveNext())
        {
            const std::vector<unsigned char> bookmark(source.GetBookmark(), source.GetBookmark() + 4);
            for (vireo_uint32 row = 0; row < 5; ++row)
            {
                if (TestRowTable::BookmarkOf(row, 4) == bookmark)
                {
                    found.push_back(row);
                }
            }
        }
        return found;
    };
    outer.Open(ETRelationalExpr::Context());
    // The condition reads o.c while the stream runs, so o must stand on a row first; this one has
    // c = 12.
    ASSERT_TRUE(outer.Move(IxNext()));
    // Registered only now: the move above reached no listener.
    outer.RegisterCacheInvalidationListener(screening);
    source.Open();
    EXPECT_EQ((std::vector<vireo_uint32>{ 2 }), rows()) << "k = 1 and c = 12";
    // The seek stands and o did not move since: the construction's flag.
    EXPECT_TRUE(source.Reset());
    EXPECT_FALSE(screening->IsCacheInvalid()) << "the stream cleared it";
    EXPECT_FALSE(source.Reset()) << "neither the seek nor o moved";
    EXPECT_EQ((std::vector<vireo_uint32>{ 2 }), rows());

    // Moves o to c = 14. The seek on k = 1 still yields rows 0, 2 and 4, but now row 4 passes in
    // place of row 2.
    ASSERT_TRUE(outer.Move(IxNext()));
    EXPECT_TRUE(screening->IsCacheInvalid());
    EXPECT_TRUE(source.Reset()) << "o moved, the seek did not";
    EXPECT_EQ((std::vector<vireo_uint32>{ 4 }), rows()) << "k = 1 and c = 14";

    // o.c NULL: the condition is UNKNOWN on every row, and no row passes.
    ASSERT_TRUE(outer.Move(IxNext()));
    EXPECT_TRUE(source.Reset());
    // Rows 0, 2 and 4 are still visited, but comparing their c with NULL never gives TRUE.
    EXPECT_EQ(std::vector<vireo_uint32>(), rows());
    source.Close();
    outer.Close();

    // A screening predicate without a condition is refused at construction, and the error must
    // name the predicate's own source as its origin.
    EngineTestHelpers::ExpectInvalidArgumentAt([] { ETScreeningPredicate(AutoPtr<ETBooleanExpr>()); },
                                               "Executor/ETree/Boolean/ETScreeningPredicate");
}
