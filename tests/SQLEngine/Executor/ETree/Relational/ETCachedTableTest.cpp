/*
 * Drives an ETCachedTable over a three-row table that counts the rows it hands out, so a test can
 * tell a row served from the cache from one read again. The tests take a node from Cached(), open
 * it and move it with CtMove() requests, while the fixture keeps its own hold on the table to
 * check m_moves or switch m_hasBookmarks. That switch decides which behaviour is met: without
 * table bookmarks the node caches rows and makes its own bookmarks, with them it acts as an
 * ordinary ETTable. A test that replaces m_table must do so before it calls Cached().
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <sqlext.h>

#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETCachedTable.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;

namespace
{
    // A 3-row table (k 10, 11, 12; v 20, 21, 22) that counts the rows it
    // delivers; without bookmarks unless asked.
    class CtCountingTable : public TestRowTable
    {
    public:
        CtCountingTable() :
            TestRowTable("c", { TypedColumn("k", SQL_INTEGER), TypedColumn("v", SQL_INTEGER) },
                         { { IntCell(10), IntCell(20) }, { IntCell(11), IntCell(21) }, { IntCell(12), IntCell(22) } },
                         false)
        {
            // A table without bookmarks is what makes the node keep a cache of its own.
            m_hasBookmarks = false;
            // Both columns start as needed, so their cells can be read back from cached rows.
            SetDataNeeded(0, true);
            SetDataNeeded(1, true);
        }

        // Rows delivered since construction. Neither Close nor Reset of the node sets it back, so
        // the total runs on across a reopening.
        int m_moves = 0;

    protected:
        bool MoveToNextRow() override
        {
            // Only a move that landed on a row is counted, so trying to step past the third row
            // leaves the total at 3.
            const bool moved = TestRowTable::MoveToNextRow();
            m_moves += moved ? 1 : 0;
            return moved;
        }
    };

    const vireo_int32 CT_FIRST = Vireo::RUR::ITemporaryTable::DIR_FIRST;
    const vireo_int32 CT_LAST = Vireo::RUR::ITemporaryTable::DIR_LAST;
    const vireo_int32 CT_NEXT = Vireo::RUR::RUR_DIR_NEXT;
    const vireo_int32 CT_PRIOR = Vireo::RUR::ITemporaryTable::DIR_PRIOR;
    const vireo_int32 CT_ABSOLUTE = Vireo::RUR::ITemporaryTable::DIR_ABSOLUTE;
    const vireo_int32 CT_RELATIVE = Vireo::RUR::ITemporaryTable::DIR_RELATIVE;

    // The directions are held as plain integers, and the cast lets them all travel in the same
    // request type. The offset matters for absolute and relative moves; the other directions are
    // sent with 0.
    ETMoveRequest CtMove(vireo_int32 in_direction, vireo_int32 in_offset = 0)
    {
        return ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(in_direction), in_offset);
    }

    class ETCachedTableTest : public EngineTestHelpers::ETSortFixture
    {
    protected:
        ETCachedTableTest() : m_table(new CtCountingTable())
        {
        }

        Vireo::Support::AutoPtr<ETCachedTable> Cached(bool in_outerJoin = false)
        {
            // The node gets its own SharedPtr to the table m_table refers to at this moment, so
            // the test can still read the counter and switch the bookmarks. The last argument
            // makes the node the side of an outer join that reads NULL when it stands on no row.
            return Vireo::Support::AutoPtr<ETCachedTable>(
                new ETCachedTable(Context(), SharedPtr<RURExtResultSet>(m_table.Get()), false, in_outerJoin));
        }

        // Column in_column of the row the node stands on; -1 for NULL.
        static vireo_int32 Read(ETCachedTable& io_node, vireo_uint16 in_column = 0)
        {
            // A fresh request for each read keeps an earlier cell's value from showing through.
            // The -1 can stand for NULL because the table's values run from 10 to 22.
            DataRequest request(SQL_INTEGER, false);
            io_node.RetrieveData(in_column, request);
            return request.GetSqlData()->IsNull() ? -1 : *static_cast<const vireo_int32*>(request.GetSqlData()->GetBuffer());
        }

        SharedPtr<CtCountingTable> m_table;
    };

    // One move and its expected outcome. Zero can mark a failed move because the keys are 10 to
    // 12. Absolute offsets count from zero: { CT_ABSOLUTE, 2, 12 } asks for the third row.
    struct CtStep
    {
        vireo_int32 m_direction;
        vireo_int32 m_offset;
        // The k of the row reached; 0 for a failed move.
        vireo_int32 m_k;
    };
}

// Movement scripts against the row reached: every row of the table is read
// from it once however the consumer moves.
TEST_F(ETCachedTableTest, MovementScriptsReachTheirRowsReadingEachRowOnce)
{
    // A relative move starts from before the first row: +1 reaches 10, +2 then reaches 12, -1 goes
    // back to 11, and +2 from there would be position 3, past the end. Once a move has run off
    // either end, the next, prior and relative moves tried here fail too; a first move, or an
    // absolute one within the table, gets back on a row.
    const std::vector<std::vector<CtStep>> scripts = {
        { { CT_NEXT, 0, 10 }, { CT_NEXT, 0, 11 }, { CT_NEXT, 0, 12 }, { CT_FIRST, 0, 10 }, { CT_NEXT, 0, 11 },
          { CT_NEXT, 0, 12 }, { CT_NEXT, 0, 0 }, { CT_NEXT, 0, 0 }, { CT_PRIOR, 0, 0 }, { CT_FIRST, 0, 10 },
          { CT_NEXT, 0, 11 }, { CT_NEXT, 0, 12 }, { CT_NEXT, 0, 0 }, { CT_ABSOLUTE, 0, 10 } },
        { { CT_ABSOLUTE, 0, 10 }, { CT_NEXT, 0, 11 } },
        { { CT_RELATIVE, 1, 10 }, { CT_RELATIVE, 2, 12 }, { CT_RELATIVE, -1, 11 }, { CT_RELATIVE, 2, 0 },
          { CT_RELATIVE, -1, 0 }, { CT_ABSOLUTE, 1, 11 } },
        { { CT_RELATIVE, 0, 0 }, { CT_PRIOR, 0, 0 }, { CT_NEXT, 0, 0 }, { CT_FIRST, 0, 10 }, { CT_NEXT, 0, 11 } },
        { { CT_ABSOLUTE, 2, 12 }, { CT_PRIOR, 0, 11 }, { CT_PRIOR, 0, 10 }, { CT_PRIOR, 0, 0 }, { CT_ABSOLUTE, 3, 0 },
          { CT_ABSOLUTE, 2, 12 }, { CT_ABSOLUTE, -1, 0 }, { CT_FIRST, 0, 10 } },
        { { CT_NEXT, 0, 10 }, { CT_ABSOLUTE, 0, 10 }, { CT_RELATIVE, 0, 10 } },
    };
    for (size_t s = 0; s < scripts.size(); ++s)
    {
        // Each script needs an unread table, since the read position and m_moves belong to the
        // table and would carry over.
        m_table = SharedPtr<CtCountingTable>(new CtCountingTable());
        Vireo::Support::AutoPtr<ETCachedTable> node = Cached();
        node->Open(ETRelationalExpr::Context());
        for (size_t i = 0; i < scripts[s].size(); ++i)
        {
            const CtStep& step = scripts[s][i];
            SCOPED_TRACE(::testing::Message() << "script " << s << ", step " << i);
            const bool moved = node->Move(CtMove(step.m_direction, step.m_offset));
            EXPECT_EQ(0 != step.m_k, moved);
            if (moved)
            {
                EXPECT_EQ(step.m_k, Read(*node));
                // v is k plus 10 in each row, so this shows that both cells come from the same
                // row.
                EXPECT_EQ(step.m_k + 10, Read(*node, 1));
            }
        }
        // An upper bound, as a script need not reach all rows: the second one stops at key 11
        // after two reads, the last one stays on key 10.
        EXPECT_LE(m_table->m_moves, 3) << "script " << s << ": each row is read once";
        // A last move is refused as a bad argument, so it throws where a move to a missing row
        // returns false.
        EXPECT_THROW(node->Move(CtMove(CT_LAST)), SEInvalidArgumentException) << "even with every row cached";
        node->Close();
    }
}

TEST_F(ETCachedTableTest, ATableWithoutBookmarksGetsEightByteBookmarksOfTheRowsReached)
{
    Vireo::Support::AutoPtr<ETCachedTable> node = Cached();
    EXPECT_EQ(ET_NT_CACHED_TABLE, node->GetNodeType());
    EXPECT_EQ(8, node->GetBookmarkSize());
    EXPECT_TRUE(node->IsOffsetSupported());
    EXPECT_EQ("Cached ETTable: ..c", node->GetLogString().GetAsUTF8());
    node->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(node->Move(CtMove(CT_NEXT)));
    ASSERT_TRUE(node->Move(CtMove(CT_NEXT)));
    // Taken on key 11; the node then moves on to 12, so that going back is a real change of row.
    unsigned char second[8];
    node->GetBookmark(second);
    ASSERT_TRUE(node->Move(CtMove(CT_NEXT)));
    EXPECT_TRUE(node->GotoBookmark(second));
    EXPECT_EQ(11, Read(*node));
    // Key 12 was fetched before the jump back, so this step is served from the cache and the total
    // below stays at 3.
    EXPECT_TRUE(node->Move(CtMove(CT_NEXT))) << "the bookmark's row is the current one";
    EXPECT_EQ(12, Read(*node));

    // Five lies beyond the three rows, so no bookmark with this value was handed out. The node
    // throws for it, where a move past the end would return false.
    const vireo_uint64 never = 5;
    unsigned char unreached[8];
    std::memcpy(unreached, &never, sizeof(never));
    EXPECT_THROW(node->GotoBookmark(unreached), SEInvalidArgumentException);
    EXPECT_THROW(node->GotoBookmark(nullptr), SEInvalidArgumentException);
    EXPECT_EQ(3, m_table->m_moves);
    node->Close();
    // Closing also ends the current position, so taking a bookmark and resetting both need an open
    // node.
    EXPECT_THROW(node->GetBookmark(second), SEInvalidOperationException);
    EXPECT_THROW(node->Reset(), SEInvalidOperationException);
}

TEST_F(ETCachedTableTest, ReopeningServesTheCacheOnlyWhenTheNodeMayBeReopened)
{
    Vireo::Support::AutoPtr<ETCachedTable> node = Cached();
    // Set before the first Open; this is what keeps the cached rows through Close. The node in the
    // second half goes without it.
    node->SetCanReopenAfterClose();
    node->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(node->Move(CtMove(CT_NEXT)));
    ASSERT_TRUE(node->Move(CtMove(CT_NEXT)));
    node->Close();
    EXPECT_FALSE(node->IsOpen());
    // Keys 10 and 11 are cached by now and the table still stands on 11. The reopened node starts
    // before the first row, replays those two and fetches 12, for a total of 3 deliveries, not 2 +
    // 3 = 5.
    node->Open(ETRelationalExpr::Context());
    EXPECT_THROW(node->Open(ETRelationalExpr::Context()), SEInvalidOperationException) << "open already";
    std::vector<vireo_int32> seen;
    while (node->Move(CtMove(CT_NEXT)))
    {
        seen.push_back(Read(*node));
    }
    EXPECT_EQ((std::vector<vireo_int32>{ 10, 11, 12 }), seen);
    EXPECT_EQ(3, m_table->m_moves) << "the cached rows were replayed, the rest read where the cache stopped";
    node->Reset();
    EXPECT_TRUE(node->Move(CtMove(CT_ABSOLUTE, 2)));
    EXPECT_EQ(12, Read(*node));
    node->Close();

    m_table = SharedPtr<CtCountingTable>(new CtCountingTable());
    Vireo::Support::AutoPtr<ETCachedTable> once = Cached();
    once->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(once->Move(CtMove(CT_NEXT)));
    once->Close();
    EXPECT_THROW(once->Open(ETRelationalExpr::Context()), SEInvalidOperationException) << "the cache was freed";
}

TEST_F(ETCachedTableTest, TheCacheTurnsOffOnlyWhileNoBookmarkWasTaken)
{
    Vireo::Support::AutoPtr<ETCachedTable> untouched = Cached();
    // The call is a request that the node may turn down: over a table without bookmarks it keeps
    // its cache.
    untouched->DisableCacheSelectivelyInSubtree();
    EXPECT_TRUE(untouched->IsOffsetSupported()) << "the result set still has no bookmarks";
    EXPECT_TRUE(untouched->GetLogString().StartsWith(L"Cached "));

    // The result set now offers bookmarks.
    m_table->m_hasBookmarks = true;
    // Same node and same call, yet now the cache goes: the log text loses its prefix, the bookmark
    // size falls from 8 to 4, and offsets are no longer supported. The node has not been opened
    // yet, so no cached row is lost.
    untouched->DisableCacheSelectivelyInSubtree();
    EXPECT_EQ("ETTable: ..c", untouched->GetLogString().GetAsUTF8());
    EXPECT_EQ(4, untouched->GetBookmarkSize());
    EXPECT_FALSE(untouched->IsOffsetSupported());
    untouched->Open(ETRelationalExpr::Context());
    EXPECT_TRUE(untouched->Move(CtMove(CT_NEXT)));
    EXPECT_EQ(10, Read(*untouched));
    untouched->Close();

    m_table = SharedPtr<CtCountingTable>(new CtCountingTable());
    Vireo::Support::AutoPtr<ETCachedTable> marked = Cached();
    marked->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(marked->Move(CtMove(CT_NEXT)));
    unsigned char bookmark[8];
    // This eight-byte bookmark belongs to the cache. If the cache were dropped now, the consumer
    // would hold a bookmark the table could not resolve, so the node has to stay as it is although
    // the table offers bookmarks of its own.
    marked->GetBookmark(bookmark);
    m_table->m_hasBookmarks = true;
    marked->DisableCacheSelectivelyInSubtree();
    EXPECT_EQ(8, marked->GetBookmarkSize()) << "a bookmark was taken: the cache stays";
    EXPECT_TRUE(marked->GotoBookmark(bookmark));
    marked->Close();
}

TEST_F(ETCachedTableTest, WithoutNeededColumnsRowsAreCountedAndNotReadAgain)
{
    // With no cell to store, the node can answer a revisit from the number of rows it has seen.
    m_table->SetDataNeeded(0, false);
    m_table->SetDataNeeded(1, false);
    Vireo::Support::AutoPtr<ETCachedTable> node = Cached();
    node->Open(ETRelationalExpr::Context());
    int count = 0;
    while (node->Move(CtMove(CT_NEXT)))
    {
        ++count;
    }
    EXPECT_EQ(3, count);
    EXPECT_EQ(3, m_table->m_moves);
    // Three rows are known, so positions 0 and 2 are found and position 3 is not.
    EXPECT_TRUE(node->Move(CtMove(CT_FIRST)));
    EXPECT_TRUE(node->Move(CtMove(CT_ABSOLUTE, 2)));
    EXPECT_FALSE(node->Move(CtMove(CT_ABSOLUTE, 3)));
    EXPECT_EQ(3, m_table->m_moves) << "revisits below the rows known read nothing";
    node->Close();
}

TEST_F(ETCachedTableTest, TheNullSuppliedSideReadsNullOffRow)
{
    Vireo::Support::AutoPtr<ETCachedTable> node = Cached(true);
    node->Open(ETRelationalExpr::Context());
    // Runs the node off the end, where it has no current row to read from.
    while (node->Move(CtMove(CT_NEXT)))
    {
    }
    DataRequest request(SQL_INTEGER, false);
    // The false return is no sign of failure; the answer is the NULL left in the request.
    EXPECT_FALSE(node->RetrieveData(0, request));
    EXPECT_TRUE(request.GetSqlData()->IsNull());
    node->Close();
}

TEST_F(ETCachedTableTest, OverATableWithBookmarksItIsThePlainTable)
{
    // Set before the node is made, so it is a plain table from the start and needs no call to turn
    // the cache off.
    m_table->m_hasBookmarks = true;
    Vireo::Support::AutoPtr<ETCachedTable> node = Cached();
    EXPECT_EQ(4, node->GetBookmarkSize());
    EXPECT_EQ("ETTable: ..c", node->GetLogString().GetAsUTF8());
    node->Open(ETRelationalExpr::Context());
    EXPECT_TRUE(node->Move(CtMove(CT_NEXT)));
    EXPECT_TRUE(node->Move(CtMove(CT_NEXT)));
    EXPECT_EQ(11, Read(*node));
    node->Reset();
    EXPECT_TRUE(node->Move(CtMove(CT_NEXT)));
    EXPECT_EQ(10, Read(*node));
    // Two rows were delivered before the Reset and key 10 once more after it: 2 + 1 = 3. A caching
    // node would have stayed at 2.
    EXPECT_EQ(3, m_table->m_moves) << "every move went to the result set";
    node->Close();
}
