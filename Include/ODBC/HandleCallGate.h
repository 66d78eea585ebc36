#ifndef VIREO_ODBC_HANDLECALLGATE_H
#define VIREO_ODBC_HANDLECALLGATE_H

#include <mutex>

namespace Vireo
{
namespace ODBC
{
    // Makes the lookup of a handle and the mark of the call on it
    // (ExportCallMark) one step that no release falls between. A call holds
    // its handle's stripe over the two; a release closes the gate, taking
    // every stripe, while it decides whether a call runs and marks what it
    // frees, and gives back the handles of what it frees before it deletes
    // them, so that every call it does not see finds the handle gone (with
    // handle validation; a handle that is an address can only be used once
    // freed by mistake).
    //
    // Process-wide. A stripe is the innermost lock of a call: held only over
    // the lookup (which takes a handle map's lock at most) and the mark. A
    // release closes the gate after the connection's lock and before the
    // statement list's and any handle's own, and never holds it over the
    // deletion of what it frees, which may wait for threads and the service.
    class HandleCallGate
    {
    public:
        // Runs in_step, the lookup and the mark, with in_handle's stripe held
        // (already held by a gate this thread closed).
        template <class StepT>
        static auto Pass(const void* in_handle, StepT&& in_step) -> decltype(in_step())
        {
            std::unique_lock<std::mutex> lock(StripeOf(in_handle), std::defer_lock);
            if (!IsClosedByThisThread())
            {
                lock.lock();
            }
            return in_step();
        }

        // While one lives no call is between its lookup and its mark. One
        // made inside another on the same thread takes nothing.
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
        static std::mutex& StripeOf(const void* in_handle);

        static bool IsClosedByThisThread();
    };
}
}

#endif
