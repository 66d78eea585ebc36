#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Aws
{
namespace Http
{
    // Ends the transfers of the requests that carry it, from any thread: one
    // in flight stops at once, and a request made while the cancel stands is
    // not sent. A cancel stands until Reset. Whoever hands it to requests
    // keeps it alive until they are done.
    //
    // CancelAll cancels every one that lives and every one made or reset
    // after it, for good: what a process exit runs first, so that no
    // transfer or wait of another thread goes on into the exit.
    class RequestCancellation
    {
    public:
        // A transport's hook while one of its transfers runs: Cancel calls
        // m_wake(m_data), under the cancellation's lock, so that the
        // transport's wait ends and it gives the transfer up.
        struct Watcher
        {
            void (*m_wake)(void*);
            void* m_data;
            Watcher* m_next;
        };

        RequestCancellation();
        ~RequestCancellation();
        RequestCancellation(const RequestCancellation&) = delete;
        RequestCancellation& operator=(const RequestCancellation&) = delete;

        void Cancel();

        void Reset();

        static void CancelAll();

        bool IsCancelled() const
        {
            return m_isCancelled.load(std::memory_order_acquire);
        }

        // Waits until in_until, or less when a cancel comes; true when cancelled.
        bool WaitUntil(std::chrono::steady_clock::time_point in_until);

        // Registers io_watcher for the transfer about to run; false, with
        // nothing registered, when the cancel already stands.
        bool Watch(Watcher& io_watcher);

        // Once the transfer has ended; Cancel never calls io_watcher after.
        void Unwatch(Watcher& io_watcher);

    private:
        std::mutex m_lock;
        std::condition_variable m_cancelled;
        std::atomic<bool> m_isCancelled{ false };
        // The running transfers; they live on their senders' stacks.
        Watcher* m_watchers = nullptr;
        // The list of the living ones, for CancelAll.
        RequestCancellation* m_previousLiving = nullptr;
        RequestCancellation* m_nextLiving = nullptr;
    };
}
}
