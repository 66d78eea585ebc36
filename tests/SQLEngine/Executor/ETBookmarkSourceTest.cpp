/*
 * Checks the bookmark streams that merge, cache and sort other streams, using a scripted list of
 * numbers as their input. Numbers are encoded to fixed-width byte strings on the way in and
 * decoded again when a stream is drained, so expectations read as plain integers. The list source
 * counts its opens, closes, moves and resets, which lets a test tell a replay from a fresh read of
 * the input. A stream is opened, drained, optionally reset and drained again, then closed. A last
 * fixture repeats the sort under a small memory budget to force swapping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/Executor/ETBookmarkSourceIntersection.h"
#include "SQLEngine/Executor/ETBookmarkSourceUnion.h"
#include "SQLEngine/Executor/ETCachedBookmarkSource.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/ETSortedBookmarkSource.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "support/TestSqlDataEngine/TestUseableIndex.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::TestSqlEngine::TestBookmarkComparator;

namespace
{
    // Bookmarks are big-endian numbers, so the harness comparator's byte
    // order is the numbers' order.
    std::vector<unsigned char> EncodeBookmark(vireo_uint64 in_value, vireo_uint16 in_size)
    {
        std::vector<unsigned char> bytes(in_size);
        for (vireo_uint16 i = 0; i < in_size; ++i)
        {
            // Fills from the last byte backwards, low byte first. For 0x01000000 at size 4, i = 3
            // shifts by 24 and puts 1 in bytes[0]; at size 8 that 1 lands in bytes[4]. Bits of
            // in_value above in_size bytes are dropped.
            bytes[in_size - 1 - i] = static_cast<unsigned char>(in_value >> (8 * i));
        }
        return bytes;
    }

    // Inverse of EncodeBookmark: each step shifts the value up a byte and adds the next, so 00 00
    // 01 02 becomes 258. It reads exactly in_size bytes, so the size must match the one used for
    // encoding.
    vireo_uint64 DecodeBookmark(const unsigned char* in_bytes, vireo_uint16 in_size)
    {
        vireo_uint64 value = 0;
        for (vireo_uint16 i = 0; i < in_size; ++i)
        {
            value = (value << 8) | in_bytes[i];
        }
        return value;
    }

    // A stream of given numbers that counts what it is asked; Reset
    // reports m_changeOnReset. Its bookmark points into its own storage.
    class BmsListSource : public ETBookmarkSource
    {
    public:
        // The values are stored in the order given, and in_sorted is only a claim that the source
        // repeats to whoever asks. A test passing true must list its values in ascending order
        // itself.
        BmsListSource(const TestBookmarkComparator& in_comparator, std::vector<vireo_uint64> in_values, bool in_sorted) :
            ETBookmarkSource(&in_comparator),
            m_sorted(in_sorted),
            m_position(0),
            m_started(false)
        {
            for (vireo_uint64 v : in_values)
            {
                m_bookmarks.push_back(EncodeBookmark(v, in_comparator.GetBookmarkSize()));
            }
        }

        void AcceptVisitor(Vireo::SQLEngine::ETNodeVisitor*) override
        {
        }
        ETNodeType GetNodeType() const override
        {
            return ET_NT_INDEX_BOOKMARK_SOURCE;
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
            return L"BmsListSource";
        }
        // Clears the bookmark and the started flag, so the next MoveNext begins at the first entry
        // even when the source was drained and closed before.
        void Open() override
        {
            ++m_opens;
            m_started = false;
            m_bookmark = nullptr;
        }
        void Close() override
        {
            ++m_closes;
            m_bookmark = nullptr;
        }
        bool IsSorted() const override
        {
            return m_sorted;
        }
        bool IsInBookmarkComparatorOrder() const override
        {
            return m_sorted;
        }
        bool MustRespectOrder() const override
        {
            return m_mustRespectOrder;
        }
        // Counts each call, including the ones that find the end, so a full pass over n bookmarks
        // adds n + 1 moves. Once past the last entry the position keeps growing and the bookmark
        // stays null, which keeps the end sticky until Open or Reset.
        bool MoveNext() override
        {
            ++m_moves;
            // The first move after Open or Reset lands on entry 0 whatever position an earlier
            // pass left behind.
            m_position = m_started ? m_position + 1 : 0;
            m_started = true;
            m_bookmark = (m_position < m_bookmarks.size()) ? m_bookmarks[m_position].data() : nullptr;
            return nullptr != m_bookmark;
        }
        // Rewinds in either case; the returned flag is the test's scripted answer and stays set
        // until the test changes it.
        bool Reset() override
        {
            ++m_resets;
            m_started = false;
            m_bookmark = nullptr;
            return m_changeOnReset;
        }

        // Tests edit this list between passes to imitate changed input. The current bookmark
        // points into these buffers, so edits belong after a drain, when it is null.
        std::vector<std::vector<unsigned char>> m_bookmarks;
        bool m_sorted;
        size_t m_position;
        bool m_started;
        // False means the input reports itself unchanged, which permits a caching stream to replay
        // its store.
        bool m_changeOnReset = false;
        // True by default, so a stream that answers false over this source is giving its own
        // answer and not its input's.
        bool m_mustRespectOrder = true;
        int m_opens = 0;
        int m_closes = 0;
        int m_moves = 0;
        int m_resets = 0;
    };

    // Exposes the store of a sorted stream.
    class BmsInspectedSorted : public ETSortedBookmarkSource
    {
    public:
        using ETSortedBookmarkSource::ETSortedBookmarkSource;

        // Gives read access to the inherited swap manager, so the spill test can compare block
        // counts.
        const Vireo::RUR::SwapManager& Store() const
        {
            return *m_swapManager;
        }
    };

    class ETBookmarkSourceTest : public EngineTestHelpers::ETSortFixture
    {
    protected:
        // The default budget, 1u << 28, is 268,435,456; the spill fixture passes a much smaller
        // one. The two comparators differ in bookmark size alone, and sources keep a pointer to
        // them, so they live in the fixture and outlast the streams of a test.
        explicit ETBookmarkSourceTest(vireo_uint32 in_budget = 1u << 28) : ETSortFixture(in_budget)
        {
            m_comparator4.m_size = 4;
            m_comparator8.m_size = 8;
        }

        // The returned AutoPtr owns the source. out_source receives a borrowed pointer for reading
        // counters and scripting changes, valid only while the stream that took the AutoPtr is
        // alive.
        AutoPtr<ETBookmarkSource> List(const TestBookmarkComparator& in_comparator, std::vector<vireo_uint64> in_values,
                                       bool in_sorted, BmsListSource** out_source = nullptr)
        {
            BmsListSource* source = new BmsListSource(in_comparator, std::move(in_values), in_sorted);
            if (out_source)
            {
                *out_source = source;
            }
            return AutoPtr<ETBookmarkSource>(source);
        }

        // Every bookmark of one pass, then one more MoveNext that must stay
        // false (the end is sticky).
        static std::vector<vireo_uint64> Drain(ETBookmarkSource& io_source, vireo_uint16 in_size)
        {
            std::vector<vireo_uint64> values;
            while (io_source.MoveNext())
            {
                // Decoded to a number at once, since the bookmark pointer belongs to the stream
                // and the next MoveNext may change it.
                values.push_back(DecodeBookmark(io_source.GetBookmark(), in_size));
            }
            EXPECT_FALSE(io_source.MoveNext()) << "the end is sticky";
            EXPECT_FALSE(io_source.MoveNext()) << "the end is sticky";
            return values;
        }

        TestBookmarkComparator m_comparator4;
        TestBookmarkComparator m_comparator8;
    };
}

// Intersection and union of pairs of streams, sorted or not, empty, with
// repeats, at bookmark sizes 4 and 8; an unsorted input is wrapped in a
// sorted stream, a sorted one is taken as it is.
TEST_F(ETBookmarkSourceTest, MergesGiveTheSetOperationsOfTheirInputs)
{
    struct Case
    {
        std::vector<vireo_uint64> m_first;
        bool m_firstSorted;
        std::vector<vireo_uint64> m_second;
        bool m_secondSorted;
        std::vector<vireo_uint64> m_intersection;
        std::vector<vireo_uint64> m_union;
    };
    // The repeats fix how equal bookmarks pair up. { 3, 3 } with { 3 } intersects to a single 3,
    // because the second 3 finds no partner, and unites to { 3, 3 }, because the matched pair
    // comes out once and the leftover 3 follows. The last case guards byte order: compared with
    // the low byte first, 0x01000000 would sort before 7.
    const std::vector<Case> cases = {
        { { 1, 3, 5 }, true, { 3, 4, 5 }, true, { 3, 5 }, { 1, 3, 4, 5 } },
        { { 5, 1, 3 }, false, { 4, 5, 3 }, false, { 3, 5 }, { 1, 3, 4, 5 } },
        { { 1, 3, 5 }, true, {}, true, {}, { 1, 3, 5 } },
        { {}, true, { 2, 1 }, false, {}, { 1, 2 } },
        { { 3, 3 }, true, {}, true, {}, { 3, 3 } },
        { { 3, 3 }, true, { 3 }, true, { 3 }, { 3, 3 } },
        { { 2, 9 }, true, { 1, 5, 10 }, true, {}, { 1, 2, 5, 9, 10 } },
        { { 0x01000000, 7 }, false, { 7, 0x01000000 }, false, { 7, 0x01000000 }, { 7, 0x01000000 } },
    };
    for (const TestBookmarkComparator* comparator : { &m_comparator4, &m_comparator8 })
    {
        const vireo_uint16 size = comparator->GetBookmarkSize();
        for (size_t i = 0; i < cases.size(); ++i)
        {
            const Case& c = cases[i];
            SCOPED_TRACE(::testing::Message() << "size " << size << ", case " << i);
            ETBookmarkSourceIntersection intersection(List(*comparator, c.m_first, c.m_firstSorted),
                                                      List(*comparator, c.m_second, c.m_secondSorted), Context(),
                                                      false);
            // The list source reports the index node type, so seeing it as the child proves that
            // no sorting stream was put in between; an unsorted input must show the sorted type
            // instead.
            EXPECT_EQ(c.m_firstSorted ? ET_NT_INDEX_BOOKMARK_SOURCE : ET_NT_SORTED_BOOKMARK_SOURCE,
                      intersection.GetChild(0)->GetNodeType());
            EXPECT_EQ(c.m_secondSorted ? ET_NT_INDEX_BOOKMARK_SOURCE : ET_NT_SORTED_BOOKMARK_SOURCE,
                      intersection.GetChild(1)->GetNodeType());
            intersection.Open();
            EXPECT_EQ(c.m_intersection, Drain(intersection, size));
            intersection.Close();

            // Built from new lists, because the intersection took ownership of the earlier pair.
            ETBookmarkSourceUnion unionSource(List(*comparator, c.m_first, c.m_firstSorted),
                                              List(*comparator, c.m_second, c.m_secondSorted), Context(), true);
            unionSource.Open();
            EXPECT_EQ(c.m_union, Drain(unionSource, size));
            // A second pass over unchanged inputs gives the same.
            EXPECT_FALSE(unionSource.Reset());
            EXPECT_EQ(c.m_union, Drain(unionSource, size));
            unionSource.Close();
        }
    }
}

// Covers what a merge reports about itself, how it passes Reset and Close to its inputs, and which
// inputs its constructor rejects.
TEST_F(ETBookmarkSourceTest, SetOperationsAnswerAsTheirKindAndRefuseWhatTheyCannotMerge)
{
    BmsListSource* first = nullptr;
    BmsListSource* second = nullptr;
    ETBookmarkSourceUnion unionSource(List(m_comparator4, { 1 }, true, &first), List(m_comparator4, { 2 }, true, &second),
                                      Context(), false);
    EXPECT_EQ(ET_NT_BOOKMARK_SOURCE_UNION, unionSource.GetNodeType());
    EXPECT_EQ(Vireo::Support::vireo_wstring(L"ETBookmarkSourceUnion"), unionSource.GetLogString());
    EXPECT_TRUE(unionSource.IsSorted());
    EXPECT_TRUE(unionSource.IsInBookmarkComparatorOrder());
    // Both inputs answer true here, so this is the union's own answer.
    EXPECT_FALSE(unionSource.MustRespectOrder());
    EXPECT_EQ(2u, unionSource.GetChildCount());
    EXPECT_EQ(first, unionSource.GetChild(0));
    EXPECT_EQ(second, unionSource.GetChild(1));
    EXPECT_THROW(unionSource.GetChild(2), SEInvalidArgumentException);
    EXPECT_THROW(unionSource.GetBookmark(), SEInvalidOperationException) << "no bookmark before the first move";

    // Reset is the OR of both inputs', and both are always reset.
    unionSource.Open();
    // Only the second input reports a change, so an answer taken from the first input alone would
    // be false.
    second->m_changeOnReset = true;
    EXPECT_TRUE(unionSource.Reset());
    EXPECT_EQ(1, first->m_resets);
    EXPECT_EQ(1, second->m_resets);
    // Now the first input alone settles the OR. A short-circuit evaluation would skip the second
    // input and leave it unrewound, which the count of 2 below rules out.
    first->m_changeOnReset = true;
    second->m_changeOnReset = false;
    EXPECT_TRUE(unionSource.Reset());
    EXPECT_EQ(2, second->m_resets);
    unionSource.Close();
    EXPECT_EQ(1, first->m_closes);
    EXPECT_EQ(1, second->m_closes);

    ETBookmarkSourceIntersection intersection(List(m_comparator8, { 1 }, true), List(m_comparator8, { 1 }, true),
                                              Context(), false);
    EXPECT_EQ(ET_NT_BOOKMARK_SOURCE_INTERSECTION, intersection.GetNodeType());
    EXPECT_EQ(Vireo::Support::vireo_wstring(L"ETBookmarkSourceIntersection"), intersection.GetLogString());
    EXPECT_THROW(intersection.GetChild(2), SEInvalidArgumentException);

    // Bookmarks of 4 and 8 bytes have no common comparison, so both merges refuse mixed sizes,
    // whichever side is the wider.
    EXPECT_THROW(ETBookmarkSourceIntersection(List(m_comparator4, { 1 }, true), List(m_comparator8, { 1 }, true),
                                              Context(), false),
                 SEInvalidArgumentException);
    EXPECT_THROW(ETBookmarkSourceUnion(List(m_comparator8, { 1 }, true), List(m_comparator4, { 1 }, true), Context(),
                                       false),
                 SEInvalidArgumentException);
    // A null input is rejected in either position.
    EXPECT_THROW(ETBookmarkSourceUnion(AutoPtr<ETBookmarkSource>(), List(m_comparator4, { 1 }, true), Context(), false),
                 SEInvalidArgumentException);
    EXPECT_THROW(ETBookmarkSourceUnion(List(m_comparator4, { 1 }, true), AutoPtr<ETBookmarkSource>(), Context(), false),
                 SEInvalidArgumentException);
}

// A cached stream replays an unchanged input from its store without reading
// it, and reads it again from its start when the input reports a change.
TEST_F(ETBookmarkSourceTest, ACachedStreamReadsItsInputAgainOnlyAfterAChange)
{
    BmsListSource* input = nullptr;
    ETCachedBookmarkSource cached(Context(), List(m_comparator8, { 4, 2, 9 }, false, &input), false);
    EXPECT_EQ(ET_NT_CACHED_BOOKMARK_SOURCE, cached.GetNodeType());
    EXPECT_EQ(Vireo::Support::vireo_wstring(L"ETCachedBookmarkSource"), cached.GetLogString());
    EXPECT_EQ(1u, cached.GetChildCount());
    EXPECT_EQ(input, cached.GetChild(0));
    EXPECT_THROW(cached.GetChild(1), SEInvalidArgumentException);
    EXPECT_FALSE(cached.IsSorted()) << "the input's answer";
    // The list source says unsorted and order-respecting, and the cache repeats both, since it
    // replays bookmarks in the order they arrived.
    EXPECT_TRUE(cached.MustRespectOrder()) << "the input's answer";

    cached.Open();
    EXPECT_EQ((std::vector<vireo_uint64>{ 4, 2, 9 }), Drain(cached, 8));
    // Baseline for the later differences: the input's move count once the store is filled and the
    // first pass is over.
    const int movesAfterFill = input->m_moves;

    EXPECT_FALSE(cached.Reset());
    EXPECT_EQ(0, input->m_moves - movesAfterFill) << "an unchanged input is not read";
    EXPECT_EQ((std::vector<vireo_uint64>{ 4, 2, 9 }), Drain(cached, 8));

    input->m_changeOnReset = true;
    // Dropping the 4 leaves { 2, 9 }, so stale bookmarks replayed from the store would show up as
    // a leading 4.
    input->m_bookmarks.erase(input->m_bookmarks.begin());
    EXPECT_TRUE(cached.Reset());
    // Checked before the drain, so the refill must happen inside Reset itself and not lazily on
    // the next MoveNext.
    EXPECT_EQ(3, input->m_moves - movesAfterFill) << "two bookmarks and the end, from the start";
    EXPECT_EQ((std::vector<vireo_uint64>{ 2, 9 }), Drain(cached, 8));

    cached.Close();
    EXPECT_EQ(1, input->m_closes);
    // Closing ends the pass, so there is no current bookmark to give until the stream is opened
    // and moved again.
    EXPECT_THROW(cached.GetBookmark(), SEInvalidOperationException);
    // Opened again, it fills afresh.
    cached.Open();
    EXPECT_EQ((std::vector<vireo_uint64>{ 2, 9 }), Drain(cached, 8));
    cached.Close();

    EXPECT_THROW(ETCachedBookmarkSource(Context(), AutoPtr<ETBookmarkSource>(), false), SEInvalidArgumentException);
}

// Sorting keeps repeats: { 1, 3, 2, 3 } comes back as { 1, 2, 3, 3 }. As with the cached stream,
// an unchanged input is replayed from the store and a changed one is read again.
TEST_F(ETBookmarkSourceTest, ASortedStreamGivesItsInputInComparatorOrder)
{
    BmsListSource* input = nullptr;
    ETSortedBookmarkSource sorted(Context(), List(m_comparator4, { 1, 3, 2, 3 }, false, &input), true);
    EXPECT_EQ(ET_NT_SORTED_BOOKMARK_SOURCE, sorted.GetNodeType());
    EXPECT_EQ(Vireo::Support::vireo_wstring(L"ETSortedBookmarkSource"), sorted.GetLogString());
    EXPECT_TRUE(sorted.IsSorted());
    EXPECT_TRUE(sorted.IsInBookmarkComparatorOrder());
    EXPECT_FALSE(sorted.MustRespectOrder());
    EXPECT_THROW(sorted.GetChild(1), SEInvalidArgumentException);
    sorted.Open();
    EXPECT_EQ((std::vector<vireo_uint64>{ 1, 2, 3, 3 }), Drain(sorted, 4));

    const int moves = input->m_moves;
    EXPECT_FALSE(sorted.Reset());
    // Equal counts mean that Reset rewound the sorted store without touching the input.
    EXPECT_EQ(moves, input->m_moves);
    EXPECT_EQ((std::vector<vireo_uint64>{ 1, 2, 3, 3 }), Drain(sorted, 4));

    // A refill is sorted again.
    input->m_changeOnReset = true;
    // 0 is appended last but sorts first, so a refill that merely added to the old order would
    // fail the next drain.
    input->m_bookmarks.push_back(EncodeBookmark(0, 4));
    EXPECT_TRUE(sorted.Reset());
    EXPECT_EQ((std::vector<vireo_uint64>{ 0, 1, 2, 3, 3 }), Drain(sorted, 4));
    sorted.Close();
}

namespace
{
    // Lowers the budget to 1u << 19, that is 524,288, while 100,000 bookmarks of 8 bytes hold
    // 800,000 bytes of data.
    class ETBookmarkSourceSpillTest : public ETBookmarkSourceTest
    {
    protected:
        ETBookmarkSourceSpillTest() : ETBookmarkSourceTest(1u << 19)
        {
        }
    };
}

// Under a budget far below the stream's size the store spills to the swap
// device, and the merge still gives every bookmark in order.
TEST_F(ETBookmarkSourceSpillTest, AStreamLargerThanTheBudgetSpillsAndComesBackSorted)
{
    const vireo_uint64 count = 100000;
    std::vector<vireo_uint64> values(count);
    for (vireo_uint64 i = 0; i < count; ++i)
    {
        // Integer halving makes each value from 0 to 49,999 occur twice, so the sort must also
        // keep repeats that start far apart.
        values[i] = i / 2;
    }
    // The fixed seed feeds the shuffle the same random sequence on each run, which keeps a failure
    // repeatable.
    std::shuffle(values.begin(), values.end(), std::mt19937(161));
    // List takes its values by copy, so sorting the local vector later builds the expectation
    // without disturbing the input.
    BmsInspectedSorted sorted(Context(), List(m_comparator8, values, false), false);
    sorted.Open();
    // Read after Open and before any MoveNext, so filling and spilling have to be done by Open.
    // Fewer owned blocks than blocks in total means some are not held in memory; without this
    // check the test could pass with no swapping at all.
    EXPECT_LT(sorted.Store().GetOwnedBlockCount(), sorted.Store().GetBlockCount()) << "blocks were swapped out";
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, Drain(sorted, 8));
    sorted.Close();
}
