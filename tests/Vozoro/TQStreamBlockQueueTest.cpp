/*
 * Checks how the queue sizes its blocks, when a producer has to wait, what Stop releases and what
 * a recycled block looks like. The side expected to wait runs in its own thread through
 * std::async, while the test thread takes blocks or stops the queue. A wait of 100 ms that times
 * out shows that the call is blocked; once it has been released, HANG_LIMIT bounds the wait for
 * its result. A block that Take returns belongs to the taker, so the tests hold it in a
 * unique_ptr.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Vozoro/TQStreamBlockQueue.h"
#include "Vozoro/TQStreamRowBlock.h"

using Vireo::Vozoro::TQStreamBlockQueue;
using Vireo::Vozoro::TQStreamRowBlock;

namespace
{
    // Far beyond any wait these tests make; only a hang reaches it.
    constexpr std::chrono::seconds HANG_LIMIT(20);

    // Fills a block with one-cell rows whose text is the row's index, so 3 gives "0", "1" and "2"
    // and a test can tell which row it reads back.
    TQStreamRowBlock* BlockOf(TQStreamBlockQueue& io_queue, int in_rows)
    {
        TQStreamRowBlock* block = io_queue.Acquire();
        for (int i = 0; i < in_rows; ++i)
        {
            const std::string text = std::to_string(i);
            // The cell points into text, which is gone after this pass, so the rows read back
            // later rely on AppendRow copying the bytes.
            const TQStreamRowBlock::Cell cell(text.data(), static_cast<vireo_uint32>(text.size()));
            block->AppendRow(&cell, 1);
        }
        return block;
    }

    TEST(TQStreamBlockQueueTest, BlocksAreSizedFromTheCapacity)
    {
        // Even capacity 0 gives blocks of one row, and a large capacity stops at MAX_BLOCK_ROWS.
        const struct
        {
            vireo_uint32 m_capacity;
            vireo_uint32 m_blockRows;
        } cases[] = { { 0, 1 }, { 2, 1 }, { 8, 2 }, { 20000, TQStreamBlockQueue::MAX_BLOCK_ROWS } };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_capacity);
            EXPECT_EQ(c.m_blockRows, TQStreamBlockQueue(c.m_capacity).GetBlockRows());
        }
    }

    // The rows queued never pass the capacity: a block that would waits until
    // the reader takes one; blocks come out whole and in order.
    TEST(TQStreamBlockQueueTest, AProducerWaitsForRoomInRows)
    {
        TQStreamBlockQueue queue(5);
        ASSERT_TRUE(queue.Put(BlockOf(queue, 2)));
        // 2 + 3 rows fill the capacity of 5 exactly, so neither Put waits, while one more row has
        // to.
        ASSERT_TRUE(queue.Put(BlockOf(queue, 3)));
        std::atomic<bool> isQueued(false);
        std::future<bool> producer = std::async(std::launch::async, [&] {
            const bool queued = queue.Put(BlockOf(queue, 1));
            isQueued = true;
            return queued;
        });
        EXPECT_EQ(std::future_status::timeout, producer.wait_for(std::chrono::milliseconds(100)));
        EXPECT_FALSE(isQueued);

        // Taking the block of 2 leaves 3 rows, and 3 + 1 fits in 5, so the producer goes on.
        std::unique_ptr<TQStreamRowBlock> first(queue.Take());
        ASSERT_EQ(std::future_status::ready, producer.wait_for(HANG_LIMIT));
        EXPECT_TRUE(producer.get());
        std::unique_ptr<TQStreamRowBlock> second(queue.Take());
        std::unique_ptr<TQStreamRowBlock> third(queue.Take());
        EXPECT_EQ(2U, first->GetRowCount());
        EXPECT_EQ(3U, second->GetRowCount());
        EXPECT_EQ(1U, third->GetRowCount());
        std::vector<TQStreamRowBlock::Cell> cells;
        ASSERT_TRUE(second->GetRow(2, cells));
        ASSERT_EQ(1U, cells.size());
        EXPECT_EQ("2", std::string(cells[0].first, cells[0].second));
    }

    // The producer asks for room for a whole answer before requesting it: at
    // once when it fits, or when nothing is queued (an answer larger than
    // the queue), else once the reader has taken enough; false after Stop.
    TEST(TQStreamBlockQueueTest, RoomForAnAnswerIsWaitedForInRows)
    {
        TQStreamBlockQueue queue(5);
        EXPECT_TRUE(queue.WaitForRoom(100));
        ASSERT_TRUE(queue.Put(BlockOf(queue, 1)));
        ASSERT_TRUE(queue.Put(BlockOf(queue, 2)));
        // 3 rows are queued and 2 more make exactly 5, which still fits; the 4 asked for next
        // would make 7.
        EXPECT_TRUE(queue.WaitForRoom(2));
        std::future<bool> producer = std::async(std::launch::async, [&] { return queue.WaitForRoom(4); });
        EXPECT_EQ(std::future_status::timeout, producer.wait_for(std::chrono::milliseconds(100)));
        std::unique_ptr<TQStreamRowBlock> first(queue.Take());
        EXPECT_EQ(std::future_status::timeout, producer.wait_for(std::chrono::milliseconds(100)))
            << "4 rows do not fit beside 2 in 5";
        // This empties the queue, which ends the wait.
        std::unique_ptr<TQStreamRowBlock> second(queue.Take());
        ASSERT_EQ(std::future_status::ready, producer.wait_for(HANG_LIMIT));
        EXPECT_TRUE(producer.get());

        // The queue is full again, so even one row has to wait and, with no reader taking blocks,
        // only Stop can end it.
        ASSERT_TRUE(queue.Put(BlockOf(queue, 5)));
        std::future<bool> stopped = std::async(std::launch::async, [&] { return queue.WaitForRoom(1); });
        EXPECT_EQ(std::future_status::timeout, stopped.wait_for(std::chrono::milliseconds(100)));
        queue.Stop();
        ASSERT_EQ(std::future_status::ready, stopped.wait_for(HANG_LIMIT));
        EXPECT_FALSE(stopped.get());
        EXPECT_FALSE(queue.WaitForRoom(1));
    }

    // Stop frees a producer waiting for room and a reader waiting for rows,
    // and refuses what comes later.
    TEST(TQStreamBlockQueueTest, StopReleasesBothSides)
    {
        TQStreamBlockQueue full(1);
        ASSERT_TRUE(full.Put(BlockOf(full, 1)));
        std::future<bool> producer = std::async(std::launch::async, [&] { return full.Put(BlockOf(full, 1)); });
        TQStreamBlockQueue empty(4);
        // Nothing is ever put into this queue, so Take can return only because of Stop, and then
        // with null.
        std::future<TQStreamRowBlock*> reader = std::async(std::launch::async, [&] { return empty.Take(); });
        EXPECT_EQ(std::future_status::timeout, producer.wait_for(std::chrono::milliseconds(100)));
        full.Stop();
        empty.Stop();
        ASSERT_EQ(std::future_status::ready, producer.wait_for(HANG_LIMIT));
        ASSERT_EQ(std::future_status::ready, reader.wait_for(HANG_LIMIT));
        EXPECT_FALSE(producer.get());
        EXPECT_EQ(nullptr, reader.get());
        EXPECT_FALSE(full.Put(BlockOf(full, 1)));
        // The row put before Stop is not handed out any more: Take gives null although the block
        // was never taken.
        EXPECT_EQ(nullptr, full.Take());
    }

    TEST(TQStreamBlockQueueTest, ARecycledBlockComesBackEmpty)
    {
        TQStreamBlockQueue queue(8);
        TQStreamRowBlock* block = BlockOf(queue, 2);
        // Sets the metadata mark besides the two rows, so that the checks below show both are
        // cleared.
        block->SetMetadata({});
        queue.Recycle(block);
        TQStreamRowBlock* again = queue.Acquire();
        // The same pointer shows that the queue reuses the block instead of allocating another.
        EXPECT_EQ(block, again);
        EXPECT_EQ(0U, again->GetRowCount());
        EXPECT_FALSE(again->IsMetadata());
        EXPECT_TRUE(again->IsEndMarker());
        // An acquired block that is neither put nor recycled stays with the caller, who has to
        // delete it.
        delete again;
    }
}
