#ifndef VIREO_SUPPORT_SYNCHRONOUSQUEUE_H
#define VIREO_SUPPORT_SYNCHRONOUSQUEUE_H

#include <deque>

#include "Support/CriticalSection.h"
#include "Support/Semaphore.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // An unbounded first-in first-out queue handing items from one thread to
    // another. The lock is held only while the sequence changes, never while
    // a caller waits for an item. Items are values: a queue of pointers never
    // owns what they point to, and destroying it frees only its own storage.
    //
    // Instantiated for void* only (SynchronousQueue.cpp).
    template <typename T>
    class SynchronousQueue
    {
    public:
        SynchronousQueue();

        ~SynchronousQueue();

        // Appends the item and wakes one waiting reader.
        void Enqueue(T in_item);

        // Waits without limit for an item and takes the oldest. False only
        // when the wait itself failed (traced); out_item is then unchanged.
        bool Dequeue(T& out_item);

        // As Dequeue, giving up in_milliseconds from now (false).
        bool Dequeue(T& out_item, vireo_uint32 in_milliseconds);

        // Takes the oldest item when there is one, without waiting.
        bool TryDequeue(T& out_item);

        bool IsEmpty() const;

        vireo_uint32 GetSize() const;

    private:
        SynchronousQueue(const SynchronousQueue&) = delete;
        SynchronousQueue& operator=(const SynchronousQueue&) = delete;

        // Called once the item count was taken: the item is there.
        T TakeFront();

        CriticalSection m_lock;

        // One count per queued item.
        Semaphore m_itemCount;

        std::deque<T> m_items;
    };
}
}

#endif
