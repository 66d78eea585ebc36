#ifndef VIREO_ODBC_EXPORTCALLMARK_H
#define VIREO_ODBC_EXPORTCALLMARK_H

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
        ExportCallMark() : m_count(nullptr), m_isWork(false) {}

        ~ExportCallMark() { End(); }

        // The object in_lookup() finds for in_handle, with the call begun
        // on it; null when there is none or its release has decided. An
        // object without a count (a test's double) is only looked up.
        template <class LookupT>
        auto LookUpAndBegin(const void* in_handle, LookupT&& in_lookup) -> decltype(in_lookup())
        {
            typedef typename std::remove_pointer<decltype(in_lookup())>::type HandleObjectT;
            if constexpr (IsCounted<HandleObjectT>())
            {
                return HandleCallGate::Pass(in_handle, [&]() -> HandleObjectT* {
                    HandleObjectT* const object = in_lookup();
                    return ((nullptr != object) && Begin(object->GetExportCallCount())) ? object
                                                                                         : nullptr;
                });
            }
            else
            {
                return in_lookup();
            }
        }

        // Begins the call on in_count, which the caller knows to be alive:
        // false, with nothing begun, once its release has decided. With a
        // stripe of the gate held (inside HandleCallGate::Pass), so that no
        // release decides meanwhile: also for what the object found leads
        // to, its parent say. Once a mark.
        bool Begin(ExportCallCount& io_count)
        {
            if (io_count.IsReleased())
            {
                return false;
            }
            m_count = &io_count;
            m_count->BeginExportCall();
            return true;
        }

        // The call works on the handle: neither a diagnostic function nor a
        // release, which only look at it. Once begun, once a mark.
        void CountAsWork()
        {
            if ((nullptr != m_count) && !m_isWork)
            {
                m_count->BeginWork();
                m_isWork = true;
            }
        }

        // Before the export returns: what a release decides from here on
        // no longer counts this call.
        void End()
        {
            if (nullptr != m_count)
            {
                if (m_isWork)
                {
                    m_count->EndWorkCall();
                }
                else
                {
                    m_count->EndExportCall();
                }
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

        bool m_isWork;
    };
}
}

#endif
