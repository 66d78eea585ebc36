/*
 * Checks an unbounded and a bounded blocking queue, first on one thread for order, time limits and
 * failed takes, then with a second thread that may have to be woken by the other side. The items
 * are addresses of array elements, so identity alone shows which item came out.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "Support/BoundedSynchronousQueue.h"
#include "Support/SynchronousQueue.h"

using Vireo::Support::BoundedSynchronousQueue;
using Vireo::Support::SynchronousQueue;

namespace
{
    // Far beyond any hand-off; only a lost wake-up reaches it.
    const vireo_uint32 QUEUE_HAND_OFF_LIMIT_MS = 30000;

    int g_queueItems[4];
}

TEST(SynchronousQueue, HandsItemsOverInOrderAndWaitsOnlyForAnItem)
{
    SynchronousQueue<void*> queue;
    // The target starts with an address that is not queued, so a failed take that wrote to it
    // would show.
    void* item = &g_queueItems[3];
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_FALSE(queue.TryDequeue(item));
    EXPECT_FALSE(queue.Dequeue(item, 1));
    EXPECT_EQ(&g_queueItems[3], item) << "a failed take leaves the target";

    queue.Enqueue(&g_queueItems[0]);
    // Null is an ordinary item here: the take returns true and yields null, so only the return
    // value tells success from an empty queue.
    queue.Enqueue(nullptr);
    queue.Enqueue(&g_queueItems[1]);
    EXPECT_EQ(3u, queue.GetSize());
    ASSERT_TRUE(queue.Dequeue(item));
    EXPECT_EQ(&g_queueItems[0], item);
    ASSERT_TRUE(queue.TryDequeue(item));
    EXPECT_EQ(nullptr, item);
    ASSERT_TRUE(queue.Dequeue(item, 1));
    EXPECT_EQ(&g_queueItems[1], item);
    EXPECT_TRUE(queue.IsEmpty());

    // A reader waiting without limit wakes with the item another thread
    // queues.
    void* received = nullptr;
    // Both orders are valid: the item may already be there when the reader arrives, or the reader
    // sleeps and must be woken.
    std::thread reader([&] { EXPECT_TRUE(queue.Dequeue(received)); });
    queue.Enqueue(&g_queueItems[2]);
    reader.join();
    EXPECT_EQ(&g_queueItems[2], received);
}

TEST(BoundedSynchronousQueue, AProducerWaitsForTheSlotAConsumerGivesBack)
{
    BoundedSynchronousQueue<void*> queue(2);
    EXPECT_TRUE(queue.Enqueue(&g_queueItems[0], 1));
    EXPECT_TRUE(queue.Enqueue(&g_queueItems[1]));
    // Both slots are taken, so the third item is given up after 1 ms. The later takes yield items
    // 0, 1, 2 and 3 once each, which shows that the refused one was not queued.
    EXPECT_FALSE(queue.Enqueue(&g_queueItems[2], 1)) << "full";

    void* item = nullptr;
    ASSERT_TRUE(queue.TryDequeue(item));
    EXPECT_EQ(&g_queueItems[0], item);
    EXPECT_TRUE(queue.Enqueue(&g_queueItems[2], 1)) << "the take gave the slot back";

    // A producer blocked on the full queue goes on once the consumer takes.
    std::atomic<bool> queued(false);
    // The queue holds items 1 and 2 at this point, so the producer finds no slot until the take
    // below frees one.
    std::thread producer([&] {
        EXPECT_TRUE(queue.Enqueue(&g_queueItems[3], QUEUE_HAND_OFF_LIMIT_MS));
        queued = true;
    });
    ASSERT_TRUE(queue.Dequeue(item));
    EXPECT_EQ(&g_queueItems[1], item);
    producer.join();
    EXPECT_TRUE(queued);
    ASSERT_TRUE(queue.Dequeue(item));
    EXPECT_EQ(&g_queueItems[2], item);
    ASSERT_TRUE(queue.Dequeue(item));
    EXPECT_EQ(&g_queueItems[3], item);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_FALSE(queue.TryDequeue(item));
}
