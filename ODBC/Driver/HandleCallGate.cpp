#include "ODBC/HandleCallGate.h"

#include <mutex>
#include <thread>

#include "ODBC/ExportCallCount.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // Held by the release that has the gate closed: a call that finds
        // the gate closed waits for it.
        std::mutex s_closing;

        // The thread whose release has the gate closed, or none. Only that
        // thread stores its own id here. Not a thread-local: the driver is
        // loaded and unloaded by the driver manager, and a library's dynamic
        // TLS outlives its unloading in the leak checker's bookkeeping.
        std::atomic<std::thread::id> s_closer{ std::thread::id() };

        // The guarded lookups that run, by the epoch in which they began. A
        // deletion moves the epoch on and waits for those of the one before,
        // which may have found its handle: the lookups that begin meanwhile
        // count in the other and cannot keep it waiting. Deletions take
        // turns.
        std::atomic<std::uint32_t> s_lookups[2];
        std::atomic<unsigned int> s_epoch{ 0 };
        std::mutex s_draining;
    }

    unsigned int HandleCallGate::LookupGuard::Enter()
    {
        const unsigned int epoch = s_epoch.load() & 1;
        // A lookup that counts itself in an epoch that has moved on since
        // began after the deletion's wait: its handle was given back before.
        s_lookups[epoch].fetch_add(1);
        return epoch;
    }

    void HandleCallGate::LookupGuard::Leave(unsigned int in_epoch)
    {
        s_lookups[in_epoch].fetch_sub(1);
    }

    void HandleCallGate::SetLookupGuarded(bool in_isGuarded)
    {
        if (in_isGuarded)
        {
            s_state.fetch_or(LOOKUP_GUARDED);
        }
        else
        {
            s_state.fetch_and(~LOOKUP_GUARDED);
        }
    }

    bool HandleCallGate::IsLiveAfterWait(const ExportCallCount& in_count)
    {
        if (0 != (s_state.load() & CLOSED))
        {
            const std::thread::id self = std::this_thread::get_id();
            while ((0 != (s_state.load() & CLOSED)) && (self != s_closer.load()))
            {
                // The closing release holds it until it has opened the gate.
                const std::lock_guard<std::mutex> wait(s_closing);
            }
        }
        return !in_count.IsReleased();
    }

    void HandleCallGate::Drain(const ExportCallCount& in_count)
    {
        // The releases that would keep a call waiting are this thread's.
        VIREO_ASSERT(s_closer.load(std::memory_order_relaxed) != std::this_thread::get_id());
        if (IsLookupGuarded())
        {
            std::lock_guard<std::mutex> turn(s_draining);
            const unsigned int epoch = s_epoch.fetch_add(1) & 1;
            while (0 != s_lookups[epoch].load())
            {
                std::this_thread::yield();
            }
        }
        // Only calls that found the object released still mark it: each
        // takes its mark back as soon as the gate, if closed, opens.
        while (in_count.HasExportCalls())
        {
            std::this_thread::yield();
        }
        if (in_count.IsReleased())
        {
            s_state.fetch_sub(ONE_RELEASED);
        }
    }

    HandleCallGate::Closed::Closed() :
        m_isOutermost(s_closer.load(std::memory_order_relaxed) != std::this_thread::get_id())
    {
        if (m_isOutermost)
        {
            s_closing.lock();
            s_closer.store(std::this_thread::get_id(), std::memory_order_relaxed);
            // Before the release reads any mark: a call that marked after
            // this reads the gate closed.
            s_state.fetch_or(CLOSED);
        }
    }

    HandleCallGate::Closed::~Closed()
    {
        if (m_isOutermost)
        {
            s_state.fetch_and(~CLOSED);
            s_closer.store(std::thread::id(), std::memory_order_relaxed);
            s_closing.unlock();
        }
    }
}
}
