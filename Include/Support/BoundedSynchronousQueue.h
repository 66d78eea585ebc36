#ifndef VIREO_SUPPORT_BOUNDEDSYNCHRONOUSQUEUE_H
#define VIREO_SUPPORT_BOUNDEDSYNCHRONOUSQUEUE_H

#include "Support/Semaphore.h"
#include "Support/SynchronousQueue.h"

namespace Vireo
{
namespace Support
{
    // A SynchronousQueue of at most a fixed number of items. A producer takes
    // a free slot before it appends; a consumer gives the slot back after it
    // has taken the item, so items queued plus slots being filled never
    // exceed the capacity. Never owns what pointer items point to.
    //
    // Instantiated for void* only (BoundedSynchronousQueue.cpp).
    template <typename T>
    class BoundedSynchronousQueue
    {
    public:
        // Throws SupportException VE_ERR_SEM_MAX_VALUE above
        // Semaphore::MAX_COUNT.
        explicit BoundedSynchronousQueue(vireo_uint32 in_capacity);

        ~BoundedSynchronousQueue();

        // Waits without limit for a free slot, then appends. False only when
        // the wait itself failed (traced); nothing is appended then.
        bool Enqueue(T in_item);

        // As Enqueue, giving up in_milliseconds from now (false, nothing
        // appended).
        bool Enqueue(T in_item, vireo_uint32 in_milliseconds);

        // Waits without limit for an item, takes the oldest and frees its
        // slot. False only when the wait itself failed.
        bool Dequeue(T& out_item);

        // Takes the oldest item, freeing its slot, when there is one.
        bool TryDequeue(T& out_item);

        bool IsEmpty() const;

    private:
        BoundedSynchronousQueue(const BoundedSynchronousQueue&) = delete;
        BoundedSynchronousQueue& operator=(const BoundedSynchronousQueue&) = delete;

        Semaphore m_freeSlots;

        SynchronousQueue<T> m_queue;
    };
}
}

#endif
