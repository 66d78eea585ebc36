#include "Support/BoundedSynchronousQueue.h"

namespace Vireo
{
namespace Support
{
    template <typename T>
    BoundedSynchronousQueue<T>::BoundedSynchronousQueue(vireo_uint32 in_capacity) :
        m_freeSlots(in_capacity)
    {
    }

    template <typename T>
    BoundedSynchronousQueue<T>::~BoundedSynchronousQueue()
    {
    }

    template <typename T>
    bool BoundedSynchronousQueue<T>::Enqueue(T in_item)
    {
        if (!m_freeSlots.Down())
        {
            return false;
        }
        m_queue.Enqueue(in_item);
        return true;
    }

    template <typename T>
    bool BoundedSynchronousQueue<T>::Enqueue(T in_item, vireo_uint32 in_milliseconds)
    {
        if (!m_freeSlots.Down(in_milliseconds))
        {
            return false;
        }
        m_queue.Enqueue(in_item);
        return true;
    }

    template <typename T>
    bool BoundedSynchronousQueue<T>::Dequeue(T& out_item)
    {
        if (!m_queue.Dequeue(out_item))
        {
            return false;
        }
        m_freeSlots.Up();
        return true;
    }

    template <typename T>
    bool BoundedSynchronousQueue<T>::TryDequeue(T& out_item)
    {
        if (!m_queue.TryDequeue(out_item))
        {
            return false;
        }
        m_freeSlots.Up();
        return true;
    }

    template <typename T>
    bool BoundedSynchronousQueue<T>::IsEmpty() const
    {
        return m_queue.IsEmpty();
    }

    template class BoundedSynchronousQueue<void*>;
}
}
