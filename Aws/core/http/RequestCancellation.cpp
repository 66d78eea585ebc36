/*
 * Lets one thread end the waits of another, for a single request or for many at once. Living
 * objects form a doubly linked list under s_livingLock, which CancelAll walks; each object keeps
 * its own flag, condition variable and list of watchers under m_lock. Where both locks are needed,
 * the list's is taken before the object's.
 */
#include <aws/core/http/RequestCancellation.h>

namespace Aws
{
namespace Http
{
    namespace
    {
        // Trivially destructible, so that the list outlasts every exit
        // function: its members end on other threads.
        std::mutex s_livingLock;
        RequestCancellation* s_living = nullptr;
        std::atomic<bool> s_isAllCancelled{ false };
    }

    RequestCancellation::RequestCancellation() : m_isCancelled(s_isAllCancelled.load())
    {
        const std::lock_guard<std::mutex> guard(s_livingLock);
        m_nextLiving = s_living;
        if (s_living != nullptr)
        {
            s_living->m_previousLiving = this;
        }
        s_living = this;
    }

    // Takes the list lock, so the object cannot vanish while CancelAll is on it.
    RequestCancellation::~RequestCancellation()
    {
        const std::lock_guard<std::mutex> guard(s_livingLock);
        if (m_previousLiving != nullptr)
        {
            m_previousLiving->m_nextLiving = m_nextLiving;
        }
        else
        {
            s_living = m_nextLiving;
        }
        if (m_nextLiving != nullptr)
        {
            m_nextLiving->m_previousLiving = m_previousLiving;
        }
    }

    void RequestCancellation::CancelAll()
    {
        const std::lock_guard<std::mutex> guard(s_livingLock);
        // Set before the walk, so that a Reset running meanwhile either sees it or is followed by
        // this walk's Cancel.
        s_isAllCancelled.store(true);
        for (RequestCancellation* living = s_living; living != nullptr; living = living->m_nextLiving)
        {
            living->Cancel();
        }
    }

    // The wake functions run under m_lock, so they must not call back into this object's locking
    // methods.
    void RequestCancellation::Cancel()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_isCancelled.store(true, std::memory_order_release);
        for (Watcher* watcher = m_watchers; watcher != nullptr; watcher = watcher->m_next)
        {
            watcher->m_wake(watcher->m_data);
        }
        m_cancelled.notify_all();
    }

    void RequestCancellation::Reset()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_isCancelled.store(s_isAllCancelled.load(), std::memory_order_release);
    }

    // Returns true once cancelled and false when the time passes first; the predicate absorbs
    // spurious wakes.
    bool RequestCancellation::WaitUntil(std::chrono::steady_clock::time_point in_until)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_cancelled.wait_until(guard, in_until, [this] { return IsCancelled(); });
    }

    // False means already cancelled, with nothing registered. The watcher is linked in, not
    // copied, so it must stay alive until Unwatch.
    bool RequestCancellation::Watch(Watcher& io_watcher)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (IsCancelled())
        {
            return false;
        }
        io_watcher.m_next = m_watchers;
        m_watchers = &io_watcher;
        return true;
    }

    // Waits for a running Cancel through m_lock, so after it returns the watcher's wake is not
    // called any more. A watcher that is not in the list is left alone.
    void RequestCancellation::Unwatch(Watcher& io_watcher)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (Watcher** link = &m_watchers; *link != nullptr; link = &(*link)->m_next)
        {
            if (*link == &io_watcher)
            {
                *link = io_watcher.m_next;
                return;
            }
        }
    }
}
}
