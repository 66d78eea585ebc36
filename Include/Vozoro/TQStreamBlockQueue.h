#ifndef VIREO_VOZORO_TQSTREAMBLOCKQUEUE_H
#define VIREO_VOZORO_TQSTREAMBLOCKQUEUE_H

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Vozoro
{
    class TQStreamRowBlock;

    // The hand-over between the stream producer and the result set: blocks
    // of rows, bounded by the rows they hold, so that the threads meet once
    // a block and never once a row. Read blocks come back for reuse.
    //
    // One producer (Acquire, Put) and one consumer (Take, Recycle); Stop
    // and Drain may come from any thread. The lock is held only around a
    // change of the queue, never while a block is filled or read, and no
    // other lock is taken under it.
    class TQStreamBlockQueue
    {
    public:
        // in_capacity: the most rows queued at once (raised to 1); a block
        // without rows (metadata, end marker) counts as one.
        explicit TQStreamBlockQueue(vireo_uint32 in_capacity);

        // Deletes the blocks still queued and the spare ones.
        ~TQStreamBlockQueue();

        // How many rows the producer puts in one block: a quarter of the
        // capacity, so that it can fill the next while others wait, and at
        // most MAX_BLOCK_ROWS, so that the first rows come soon.
        vireo_uint32 GetBlockRows() const { return m_blockRows; }

        // An empty block: a spare one when there is one.
        TQStreamRowBlock* Acquire();

        // Queues in_block once its rows fit beside those queued (at once into
        // an empty queue). After Stop: deletes in_block, waits for nothing and
        // returns false.
        bool Put(TQStreamRowBlock* in_block);

        // Waits until in_rows fit beside those queued (at once when none
        // are); false once Stop was called.
        bool WaitForRoom(vireo_uint32 in_rows);

        // The oldest block, waiting while there is none; the caller owns it.
        // Null once Stop emptied the queue: nothing will come.
        TQStreamRowBlock* Take();

        // A read block, emptied and kept for the producer (or deleted when
        // enough are spare).
        void Recycle(TQStreamRowBlock* in_block);

        // Refuses every later Put, deletes what is queued and wakes both
        // sides.
        void Stop();

        // Deletes what is queued.
        void Drain();

        static constexpr vireo_uint32 MAX_BLOCK_ROWS = 1024;

    private:
        TQStreamBlockQueue(const TQStreamBlockQueue&) = delete;
        TQStreamBlockQueue& operator=(const TQStreamBlockQueue&) = delete;

        static vireo_uint32 RowsOf(const TQStreamRowBlock& in_block);

        // Under io_lock: waits as WaitForRoom does.
        void WaitForRoom(std::unique_lock<std::mutex>& io_lock, vireo_uint64 in_rows);

        // Under m_lock: the queued blocks out, to be deleted after it.
        void TakeAllQueued(std::deque<TQStreamRowBlock*>& out_blocks);

        const vireo_uint32 m_capacity;
        const vireo_uint32 m_blockRows;
        std::mutex m_lock;
        std::condition_variable m_room;
        std::condition_variable m_items;
        std::deque<TQStreamRowBlock*> m_blocks;
        std::vector<TQStreamRowBlock*> m_spares;
        vireo_uint64 m_queuedRows;
        bool m_isStopped;
        bool m_isProducerWaiting;
        bool m_isConsumerWaiting;
    };
}
}

#endif
