#include <aws/core/http/RequestCancellation.h>

namespace Aws
{
namespace Http
{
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
        m_isCancelled.store(false, std::memory_order_release);
    }

    bool RequestCancellation::WaitUntil(std::chrono::steady_clock::time_point in_until)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_cancelled.wait_until(guard, in_until, [this] { return IsCancelled(); });
    }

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
