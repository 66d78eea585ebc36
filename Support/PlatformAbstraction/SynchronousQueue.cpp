/*
 * Hands items from one thread to another in first-in, first-out order. The items sit in m_items
 * under m_lock, while m_itemCount counts those a consumer may claim. Enqueue adds to the list and
 * then raises the count; the three dequeue forms lower the count and then call TakeFront,
 * differing in how long they wait.
 */
#include "Support/SynchronousQueue.h"

#include "Support/CriticalSectionLock.h"

namespace Vireo
{
namespace Support
{
    template <typename T>
    SynchronousQueue<T>::SynchronousQueue() : m_itemCount(0)
    {
    }

    template <typename T>
    SynchronousQueue<T>::~SynchronousQueue()
    {
    }

    template <typename T>
    void SynchronousQueue<T>::Enqueue(T in_item)
    {
        {
            CriticalSectionLock lock(m_lock);
            m_items.push_back(in_item);
        }
        // Raised after the push, so a consumer that gets through Down finds its item in the list,
        // and outside the lock, so it does not wake just to wait for m_lock.
        m_itemCount.Up();
    }

    template <typename T>
    bool SynchronousQueue<T>::Dequeue(T& out_item)
    {
        if (!m_itemCount.Down())
        {
            return false;
        }
        out_item = TakeFront();
        return true;
    }

    template <typename T>
    bool SynchronousQueue<T>::Dequeue(T& out_item, vireo_uint32 in_milliseconds)
    {
        if (!m_itemCount.Down(in_milliseconds))
        {
            return false;
        }
        out_item = TakeFront();
        return true;
    }

    template <typename T>
    bool SynchronousQueue<T>::TryDequeue(T& out_item)
    {
        if (!m_itemCount.TryDown())
        {
            return false;
        }
        out_item = TakeFront();
        return true;
    }

    template <typename T>
    bool SynchronousQueue<T>::IsEmpty() const
    {
        CriticalSectionLock lock(m_lock);
        return m_items.empty();
    }

    template <typename T>
    vireo_uint32 SynchronousQueue<T>::GetSize() const
    {
        CriticalSectionLock lock(m_lock);
        // The item count is a semaphore count, so it fits.
        return static_cast<vireo_uint32>(m_items.size());
    }

    template <typename T>
    T SynchronousQueue<T>::TakeFront()
    {
        // The caller must have lowered m_itemCount first: that claim is what guarantees an element
        // here, and front() on an empty list is undefined.
        CriticalSectionLock lock(m_lock);
        T item = m_items.front();
        m_items.pop_front();
        return item;
    }

    template class SynchronousQueue<void*>;
}
}
