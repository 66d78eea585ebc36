#ifndef VIREO_ODBC_HANDLECALLGATE_H
#define VIREO_ODBC_HANDLECALLGATE_H

#include <atomic>
#include <cstdint>

namespace Vireo
{
namespace ODBC
{
    class ExportCallCount;

    // Makes the lookup of a handle and the mark of the call on it
    // (ExportCallMark) one step that no release falls between, without a
    // lock on the call's road. A call marks its object first and then reads
    // the gate's state (IsClearAfterMark); a release closes the gate first
    // and then reads the marks, both with sequentially consistent
    // operations: either the release sees the call's mark and refuses, or
    // the call sees the gate closed and waits until the release has
    // decided, then finds the object released (ExportCallCount::IsReleased)
    // and takes its mark back. A release marks what it frees with the gate
    // closed, the gate counting each object until it is deleted, and gives
    // back the handles of what it frees before it deletes them; the deletion
    // waits until the calls that found the object released have taken their
    // marks back (Drain), so that every call it does not see finds the
    // handle gone (with handle validation; a handle that is an address can
    // only be used once freed by mistake). A call whose read finds the gate
    // open, nothing released and no guard (below) asks nothing more: one
    // load beside its mark.
    //
    // With handle validation a handle is looked up in a map, and the object
    // found is marked after the map's lock is left: the lookups run inside
    // a guard (Pass) whose end a deletion waits for, so that none marks an
    // object whose handle it found before it was given back.
    //
    // Process-wide. Only releases take a lock here, one for all of them: a
    // release closes the gate after the connection's lock and before the
    // statement list's and any handle's own, and never holds it over the
    // deletion of what it frees, which may wait for threads and the service.
    class HandleCallGate
    {
    public:
        // Runs in_step, the lookup and the marks; always inline, as it is
        // on every call's road.
        template <class StepT>
        [[gnu::always_inline]] static auto Pass(StepT&& in_step) -> decltype(in_step())
        {
            const LookupGuard guard;
            return in_step();
        }

        // Whether lookups run in a guard (LookupGuard): with handle
        // validation, set before the driver's first handle.
        static bool IsLookupGuarded()
        {
            return 0 != (s_state.load(std::memory_order_relaxed) & LOOKUP_GUARDED);
        }

        // What Pass holds over its step, for a road that runs the step
        // itself, out of line where lookups are guarded.
        class LookupGuard
        {
        public:
            LookupGuard()
            {
                if (IsLookupGuarded())
                {
                    m_epoch = Enter();
                }
            }

            ~LookupGuard()
            {
                if (IsLookupGuarded())
                {
                    Leave(m_epoch);
                }
            }

        private:
            LookupGuard(const LookupGuard&) = delete;
            LookupGuard& operator=(const LookupGuard&) = delete;

            // The lookup's count in an epoch.
            static unsigned int Enter();
            static void Leave(unsigned int in_epoch);

            unsigned int m_epoch;
        };

        // After a call has marked an object: whether the gate is open with
        // nothing released and no guard, so that the object is live.
        static bool IsClearAfterMark() { return 0 == s_state.load(); }

        // Otherwise: waits while another thread's release has the gate
        // closed, then tells whether the object of in_count is still live.
        static bool IsLiveAfterWait(const ExportCallCount& in_count);

        // Counts an object a release has marked released (with the gate
        // closed) until Drain.
        static void AddReleased() { s_state.fetch_add(ONE_RELEASED); }

        // Before an object is deleted, its handle (and those of what it
        // holds) given back: until every call that found it has taken its
        // mark back; then, where it was released, the gate no longer counts
        // it. Not with the gate closed.
        static void Drain(const ExportCallCount& in_count);

        // Whether lookups run in a guard: with handle validation. Set by the
        // driver before its first handle.
        static void SetLookupGuarded(bool in_isGuarded);

        // While one lives the release that made it decides: no call is
        // between its mark and its read of the gate. One made inside another
        // on the same thread takes nothing.
        class Closed
        {
        public:
            Closed();
            ~Closed();

        private:
            Closed(const Closed&) = delete;
            Closed& operator=(const Closed&) = delete;

            bool m_isOutermost;
        };

    private:
        // The gate's state in one word: closed by a release, lookups
        // guarded, and how many objects are released and not yet deleted.
        static constexpr std::uintptr_t CLOSED = 1;
        static constexpr std::uintptr_t LOOKUP_GUARDED = 2;
        static constexpr std::uintptr_t ONE_RELEASED = 4;

        static inline std::atomic<std::uintptr_t> s_state{ 0 };
    };
}
}

#endif
