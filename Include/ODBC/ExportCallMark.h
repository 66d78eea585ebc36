#ifndef VIREO_ODBC_EXPORTCALLMARK_H
#define VIREO_ODBC_EXPORTCALLMARK_H

#include <cstdint>
#include <type_traits>
#include <utility>

#include "ODBC/ExportCallCount.h"
#include "ODBC/HandleCallGate.h"

namespace Vireo
{
namespace ODBC
{
    // Counts one export call on a handle object (its ExportCallCount: the
    // object's own, or for a statement's descriptor the statement's) from
    // the lookup of its handle until the export returns, its error records
    // included: the release of the handle, or of what frees the object with
    // it, is refused while the count is not 0. A call that waits for a lock
    // of the handle or of its connection holds neither the lock nor any
    // other mark the release could see, and the release would free what it
    // waits for. Begun once, in one step with the lookup (HandleCallGate): a
    // release that looked between the two would free the object under the
    // call. Ends when the mark goes, or at End; the end of a call that does
    // work on the handle (CountAsWork) is counted as such.
    class ExportCallMark
    {
    public:
        // m_end is read only once begun.
        ExportCallMark() : m_count(nullptr), m_end(0) {}

        ~ExportCallMark() { End(); }

        // The object in_lookup() finds for the handle, with the call begun
        // on it; null when there is none or its release has decided. An
        // object without a count (a test's double) is only looked up.
        // With IS_WORK, the call is counted as one that works on the handle
        // from its begin (CountAsWork).
        template <bool IS_WORK = false, class LookupT>
        [[gnu::always_inline]] auto LookUpAndBegin(LookupT&& in_lookup) -> decltype(in_lookup())
        {
            return HandleCallGate::Pass([&] { return LookUpAndBeginInGuard<IS_WORK>(in_lookup); });
        }

        // LookUpAndBegin where the caller holds the lookup's guard
        // (HandleCallGate::LookupGuard).
        template <bool IS_WORK = false, class LookupT>
        [[gnu::always_inline]] auto LookUpAndBeginInGuard(LookupT&& in_lookup)
            -> decltype(in_lookup())
        {
            typedef typename std::remove_pointer<decltype(in_lookup())>::type HandleObjectT;
            if constexpr (IsCounted<HandleObjectT>())
            {
                HandleObjectT* const object = in_lookup();
                return ((nullptr != object) && Begin(object->GetExportCallCount(), IS_WORK)) ? object
                                                                                              : nullptr;
            }
            else
            {
                return in_lookup();
            }
        }

        // Begins the call on in_count, which the caller knows to be alive
        // (inside HandleCallGate::Pass, what the lookup found, or what that
        // leads to, its parent say): false, with nothing begun, once its
        // release has decided. Marks first, then looks at the gate (and at the
        // release where one is pending), so that a release that has not seen
        // the mark is seen. Once a mark.
        bool Begin(ExportCallCount& io_count, bool in_isWork = false)
        {
            io_count.BeginExportCall(in_isWork);
            if (!HandleCallGate::IsClearAfterMark() && !HandleCallGate::IsLiveAfterWait(io_count))
            {
                io_count.EndExportCall(in_isWork);
                return false;
            }
            m_count = &io_count;
            m_end = in_isWork ? ExportCallCount::END_OF_WORK_CALL : ExportCallCount::END_OF_CALL;
            return true;
        }

        // The call works on the handle: neither a diagnostic function nor a
        // release, which only look at it. Once begun, once a mark.
        void CountAsWork()
        {
            if ((nullptr != m_count) && (ExportCallCount::END_OF_CALL == m_end))
            {
                m_count->BeginWork();
                m_end = ExportCallCount::END_OF_WORK_CALL;
            }
        }

        // Before the export returns: what a release decides from here on
        // no longer counts this call.
        void End()
        {
            if (nullptr != m_count)
            {
                m_count->EndCall(m_end);
                m_count = nullptr;
            }
        }

    private:
        template <class HandleObjectT, class = void>
        struct Counted : std::false_type
        {
        };

        template <class HandleObjectT>
        struct Counted<HandleObjectT,
                       std::void_t<decltype(std::declval<HandleObjectT&>().GetExportCallCount())>>
            : std::true_type
        {
        };

        template <class HandleObjectT>
        static constexpr bool IsCounted()
        {
            return Counted<HandleObjectT>::value;
        }

        ExportCallMark(const ExportCallMark&) = delete;
        ExportCallMark& operator=(const ExportCallMark&) = delete;

        ExportCallCount* m_count;

        // What its end adds to the count: the end of a call, or of a work
        // call.
        std::uint64_t m_end;
    };
}
}

#endif
