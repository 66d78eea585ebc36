/*
 * Passes row blocks from one producer thread to one consumer thread, limited by rows and not by
 * blocks. Put waits while the queue lacks room, and Take waits while it is empty. Blocks that have
 * been read come back through Recycle and are handed out again by Acquire. Stop ends both waits
 * for good, while Drain only empties the queue. Shared state is guarded by m_lock, and dropped
 * blocks are deleted after it is released.
 */
#include "Vozoro/TQStreamBlockQueue.h"

#include <algorithm>

#include "Vozoro/TQStreamRowBlock.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        // Spare blocks kept beyond those a full queue holds: the one being
        // filled and the one being read.
        constexpr std::size_t EXTRA_SPARES = 2;

        void DeleteAll(std::deque<TQStreamRowBlock*>& io_blocks)
        {
            for (TQStreamRowBlock* block : io_blocks)
            {
                delete block;
            }
            io_blocks.clear();
        }
    }

    TQStreamBlockQueue::TQStreamBlockQueue(vireo_uint32 in_capacity) :
        m_capacity(std::max<vireo_uint32>(in_capacity, 1)),
        m_blockRows(std::max<vireo_uint32>(1, std::min(m_capacity / 4, MAX_BLOCK_ROWS))),
        m_queuedRows(0),
        m_isStopped(false),
        m_isProducerWaiting(false),
        m_isConsumerWaiting(false)
    {
    }

    TQStreamBlockQueue::~TQStreamBlockQueue()
    {
        Drain();
        for (TQStreamRowBlock* block : m_spares)
        {
            delete block;
        }
    }

    // A block without rows counts as one, so m_queuedRows is 0 only when the queue is empty. Put
    // adds and Take subtracts this value, so a block must not change while queued.
    vireo_uint32 TQStreamBlockQueue::RowsOf(const TQStreamRowBlock& in_block)
    {
        return std::max<vireo_uint32>(in_block.GetRowCount(), 1);
    }

    TQStreamRowBlock* TQStreamBlockQueue::Acquire()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (!m_spares.empty())
            {
                TQStreamRowBlock* block = m_spares.back();
                m_spares.pop_back();
                return block;
            }
        }
        return new TQStreamRowBlock();
    }

    // Takes ownership in either case: when the queue is stopped, the block is deleted and false
    // returned.
    bool TQStreamBlockQueue::Put(TQStreamRowBlock* in_block)
    {
        const vireo_uint32 rows = RowsOf(*in_block);
        std::unique_lock<std::mutex> lock(m_lock);
        WaitForRoom(lock, rows);
        if (m_isStopped)
        {
            lock.unlock();
            delete in_block;
            return false;
        }
        m_blocks.push_back(in_block);
        m_queuedRows += rows;
        if (m_isConsumerWaiting)
        {
            m_items.notify_one();
        }
        return true;
    }

    void TQStreamBlockQueue::WaitForRoom(std::unique_lock<std::mutex>& io_lock, vireo_uint64 in_rows)
    {
        // An empty queue accepts a block of any size, as one larger than the capacity would
        // otherwise wait forever. With capacity 100 and 80 rows queued, 30 more wait (110 > 100).
        // The 64-bit in_rows keeps the sum from wrapping.
        while (!m_isStopped && (0 != m_queuedRows) && (m_queuedRows + in_rows > m_capacity))
        {
            m_isProducerWaiting = true;
            m_room.wait(io_lock);
            m_isProducerWaiting = false;
        }
    }

    // Reserves nothing: the room lasts only because no other thread puts blocks in.
    bool TQStreamBlockQueue::WaitForRoom(vireo_uint32 in_rows)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        WaitForRoom(lock, in_rows);
        return !m_isStopped;
    }

    TQStreamRowBlock* TQStreamBlockQueue::Take()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        while (m_blocks.empty() && !m_isStopped)
        {
            m_isConsumerWaiting = true;
            m_items.wait(lock);
            m_isConsumerWaiting = false;
        }
        // Empty here means stopped, and null tells the consumer that no block will come.
        if (m_blocks.empty())
        {
            return nullptr;
        }
        TQStreamRowBlock* block = m_blocks.front();
        m_blocks.pop_front();
        m_queuedRows -= RowsOf(*block);
        if (m_isProducerWaiting)
        {
            m_room.notify_one();
        }
        return block;
    }

    void TQStreamBlockQueue::Recycle(TQStreamRowBlock* in_block)
    {
        if (nullptr == in_block)
        {
            return;
        }
        in_block->Clear();
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // With capacity 2 and 1 row per block, up to 2 / 1 + 2 = 4 spares are kept; beyond
            // that the block is deleted.
            if (m_spares.size() < m_capacity / m_blockRows + EXTRA_SPARES)
            {
                m_spares.push_back(in_block);
                return;
            }
        }
        delete in_block;
    }

    // The caller holds m_lock and passes an empty deque, since the swap puts its contents into the
    // queue.
    void TQStreamBlockQueue::TakeAllQueued(std::deque<TQStreamRowBlock*>& out_blocks)
    {
        out_blocks.swap(m_blocks);
        m_queuedRows = 0;
    }

    void TQStreamBlockQueue::Stop()
    {
        std::deque<TQStreamRowBlock*> blocks;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_isStopped = true;
            TakeAllQueued(blocks);
            m_room.notify_all();
            m_items.notify_all();
        }
        DeleteAll(blocks);
    }

    void TQStreamBlockQueue::Drain()
    {
        std::deque<TQStreamRowBlock*> blocks;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            TakeAllQueued(blocks);
            if (m_isProducerWaiting)
            {
                m_room.notify_one();
            }
        }
        DeleteAll(blocks);
    }
}
}
