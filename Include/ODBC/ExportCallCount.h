#ifndef VIREO_ODBC_EXPORTCALLCOUNT_H
#define VIREO_ODBC_EXPORTCALLCOUNT_H

#include <atomic>
#include <cstdint>

#include "ODBC/HandleCallGate.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    // What a release sees of the export calls on a handle object: how many
    // run on it (ExportCallMark, begun in one step with the lookup of the
    // handle), how many of them work on it (any call but a diagnostic
    // function or a release, which only look) and how many such have ended,
    // and whether the release has decided that the object goes. An
    // environment, a connection, a statement and an explicit descriptor each
    // have one; a statement's own descriptors count on their statement,
    // which frees them.
    class ExportCallCount
    {
    public:
        // What a refusal saw of the calls before it decided
        // (DiagManager::PostRefusal).
        struct WorkCalls
        {
            // The work calls ended, modulo 2^32: it changes once one that
            // ran then ends.
            vireo_uint32 m_ended;
            // A work call ran, or nothing but the asking call did, so that
            // what held the object back was beside its export calls (a
            // child's call, a task on the pool). False when only calls that
            // look at the object ran: a diagnostic function, another release.
            bool m_isBesideWork;
        };

        ExportCallCount() : m_calls(0), m_isReleased(false) {}

        // The count a call on this object marks.
        ExportCallCount& GetExportCallCount() { return *this; }

        // Begun in one step with the lookup (ExportCallMark::Begin), ended
        // with nothing held. A call that works on the handle says so once
        // begun (BeginWork) and ends with EndWorkCall instead.
        // With in_isWork, the begin of a work call in one step, and the end
        // of one that did not run.
        void BeginExportCall(bool in_isWork = false)
        {
            m_calls.fetch_add(in_isWork ? 1 + ONE_RUNNING_WORK_CALL : 1);
        }
        void BeginWork() { m_calls.fetch_add(ONE_RUNNING_WORK_CALL); }
        void EndExportCall(bool in_isWork = false)
        {
            m_calls.fetch_sub(in_isWork ? 1 + ONE_RUNNING_WORK_CALL : 1);
        }
        void EndWorkCall() { EndCall(END_OF_WORK_CALL); }

        // The end of a call that ran, as one step: END_OF_CALL, or
        // END_OF_WORK_CALL for a work call.
        void EndCall(std::uint64_t in_end) { m_calls.fetch_add(in_end); }

        // Whether calls beyond in_ownCalls (those of the asking release
        // itself) run on the object.
        bool HasExportCalls(vireo_uint32 in_ownCalls = 0) const
        {
            return in_ownCalls < static_cast<vireo_uint32>(m_calls.load() & CALL_MASK);
        }

        // Whether work calls beyond in_ownWorkCalls (those of the asking
        // call itself) run on the object.
        bool HasWorkCalls(vireo_uint32 in_ownWorkCalls) const
        {
            return in_ownWorkCalls < static_cast<vireo_uint32>((m_calls.load() >> RUNNING_SHIFT) & CALL_MASK);
        }

        // Read before asking whether a call runs. in_ownCalls: the marks of
        // the asking call on this object; in_isOwnWork: one of them works on
        // it, so that it is not counted as running and its end is counted as
        // ended.
        WorkCalls GetWorkCalls(vireo_uint32 in_ownCalls, bool in_isOwnWork) const
        {
            return SeenIn(m_calls.load(), in_ownCalls, in_isOwnWork);
        }

        // Whether in_isHeld (which looks at the calls again, and at what
        // else holds the object) refuses the asking call, and then what it
        // saw, from calls read alike before and after it: a call that began
        // between a read and the decision and held the object alone would
        // otherwise be taken for a holder beside the export calls, and the
        // refusal shown to the thread of that call. Where the calls keep
        // changing, the refusal is shown to the refused threads alone.
        template <typename IsHeld>
        bool IsHeldBack(vireo_uint32 in_ownCalls, bool in_isOwnWork, const IsHeld& in_isHeld,
                        WorkCalls& out_seen) const
        {
            for (int read = 0;; ++read)
            {
                const std::uint64_t before = m_calls.load();
                if (!in_isHeld())
                {
                    return false;
                }
                const std::uint64_t after = m_calls.load();
                if ((before == after) || (CONSISTENT_READS <= read))
                {
                    out_seen = SeenIn(after, in_ownCalls, in_isOwnWork);
                    out_seen.m_isBesideWork = out_seen.m_isBesideWork && (before == after);
                    return true;
                }
            }
        }

        // Set by a release with the HandleCallGate closed, once it has
        // decided that the object goes: a call that looks the handle up from
        // then on finds nothing, until the object is deleted. The gate counts
        // the object until then (HandleCallGate::Drain), so that a call asks
        // here only while some object is released; it asks once it has
        // marked and passed the gate, which orders the two.
        void MarkReleased()
        {
            if (!m_isReleased.exchange(true, std::memory_order_relaxed))
            {
                HandleCallGate::AddReleased();
            }
        }
        bool IsReleased() const { return m_isReleased.load(std::memory_order_relaxed); }

    private:
        static constexpr unsigned int RUNNING_SHIFT = 16;
        static constexpr unsigned int ENDED_SHIFT = 32;
        static constexpr std::uint64_t CALL_MASK = 0xFFFF;
        static constexpr std::uint64_t ONE_RUNNING_WORK_CALL = std::uint64_t(1) << RUNNING_SHIFT;
        static constexpr std::uint64_t ONE_ENDED_WORK_CALL = std::uint64_t(1) << ENDED_SHIFT;

    public:
        static constexpr std::uint64_t END_OF_CALL = ~std::uint64_t(0);
        static constexpr std::uint64_t END_OF_WORK_CALL =
            ONE_ENDED_WORK_CALL - ONE_RUNNING_WORK_CALL - 1;

    private:
        static constexpr int CONSISTENT_READS = 64;

        static WorkCalls SeenIn(std::uint64_t in_calls, vireo_uint32 in_ownCalls, bool in_isOwnWork)
        {
            const std::uint64_t calls = in_calls;
            vireo_uint32 ended = static_cast<vireo_uint32>(calls >> ENDED_SHIFT);
            vireo_uint32 running = static_cast<vireo_uint32>((calls >> RUNNING_SHIFT) & CALL_MASK);
            if (in_isOwnWork)
            {
                ++ended;
                running -= (0 == running) ? 0 : 1;
            }
            const WorkCalls seen = { ended, (0 != running) || ((calls & CALL_MASK) <= in_ownCalls) };
            return seen;
        }

        ExportCallCount(const ExportCallCount&) = delete;
        ExportCallCount& operator=(const ExportCallCount&) = delete;

        // The running calls in the low 16 bits, the running work calls in
        // the next 16, the ended work calls in the high half: one word, so
        // that a call's end and what a refusal reads never fall apart.
        std::atomic<std::uint64_t> m_calls;

        std::atomic<bool> m_isReleased;
    };
}
}

#endif
