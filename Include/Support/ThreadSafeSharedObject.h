#ifndef VIREO_SUPPORT_THREADSAFESHAREDOBJECT_H
#define VIREO_SUPPORT_THREADSAFESHAREDOBJECT_H

#include <atomic>

#include "Support/VireoTypes.h"

// Tests the condition inline; only a failure leaves the hot path for the
// out-of-line abort, which names the enclosing operation.
#define VIREO_TSSO_CHECK(cond)                                                                   \
    do                                                                                           \
    {                                                                                            \
        if (__builtin_expect(!(cond), 0))                                                        \
        {                                                                                        \
            ::Vireo::Support::ThreadSafeSharedObject::AbortOnFailedCheck(                        \
                __func__, __FILE__, __LINE__, "\"Assertion Failed: %s\", \"" #cond "\"", #cond); \
        }                                                                                        \
    } while (0)

namespace Vireo
{
namespace Support
{
    // Base of heap objects that threads share: an atomic intrusive count. A
    // new object has no references; each Retain adds one and the Release that
    // brings the count back to 0 hands the object to OnFinalRelease (which
    // deletes it unless a class overrides it). Counting breaches abort.
    class ThreadSafeSharedObject
    {
    public:
        ThreadSafeSharedObject() : m_refCount(0)
        {
        }

        // The count belongs to the object, never to its value: a copy starts
        // unshared and an assignment keeps the target's holders.
        ThreadSafeSharedObject(const ThreadSafeSharedObject&) : m_refCount(0)
        {
        }

        ThreadSafeSharedObject& operator=(const ThreadSafeSharedObject&)
        {
            return *this;
        }

        // Aborts when the object still has references.
        virtual ~ThreadSafeSharedObject();

        void Retain() const
        {
            VIREO_TSSO_CHECK(m_refCount.fetch_add(1u, std::memory_order_relaxed) + 1 != 0);
        }

        // No check of its own: the caller never gives back more than it took.
        // The acquire-release decrement orders every holder's accesses before
        // the final release.
        void Release() const
        {
            if (1 == m_refCount.fetch_sub(1u, std::memory_order_acq_rel))
            {
                OnFinalRelease();
            }
        }

        bool HasReferences() const
        {
            return 0 != m_refCount.load(std::memory_order_relaxed);
        }

        // Lets a constructor start its object with references already
        // counted, while no other thread can know the object yet.
        void OverrideInitialReferenceCount(unsigned int in_count);

        // Runs on the thread whose Release reached 0; the default deletes the
        // object. A class that ends its objects another way overrides it.
        virtual void OnFinalRelease() const;

    private:
        // Out of line and cold, so that Retain stays an increment and a branch.
        [[noreturn]] static void AbortOnFailedCheck(const char* in_function, const char* in_file,
                                                    int in_line, const char* in_argumentText,
                                                    const char* in_checkText)
            __attribute__((cold, noinline));

    protected:
        // Pointer-wide; derived classes may read it (tests preset it).
        mutable std::atomic<vireo_unsigned_native> m_refCount;
    };
}
}

#endif
