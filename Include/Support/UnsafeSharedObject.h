#ifndef VIREO_SUPPORT_UNSAFESHAREDOBJECT_H
#define VIREO_SUPPORT_UNSAFESHAREDOBJECT_H

#include "Support/VireoTypes.h"

// Tests the condition inline; only a failure leaves the hot path for the
// out-of-line abort, which names the enclosing operation.
#define VIREO_USO_CHECK(cond)                                                                    \
    do                                                                                           \
    {                                                                                            \
        if (__builtin_expect(!(cond), 0))                                                        \
        {                                                                                        \
            ::Vireo::Support::UnsafeSharedObject::AbortOnFailedCheck(                            \
                __func__, __FILE__, __LINE__, "\"Assertion Failed: %s\", \"" #cond "\"", #cond); \
        }                                                                                        \
    } while (0)

namespace Vireo
{
namespace Support
{
    // Base of heap objects used by one thread at a time: a plain intrusive
    // count, no synchronisation. The Release that reaches 0 deletes the
    // object. Counting breaches abort.
    class UnsafeSharedObject
    {
    public:
        UnsafeSharedObject() : m_refCount(0)
        {
        }

        // The count belongs to the object, never to its value: a copy starts
        // unshared and an assignment keeps the target's holders.
        UnsafeSharedObject(const UnsafeSharedObject&) : m_refCount(0)
        {
        }

        UnsafeSharedObject& operator=(const UnsafeSharedObject&)
        {
            return *this;
        }

        // Aborts when the object still has references.
        virtual ~UnsafeSharedObject();

        void Retain() const
        {
            VIREO_USO_CHECK(++m_refCount);
        }

        void Release() const
        {
            VIREO_USO_CHECK(m_refCount);
            if (0 == --m_refCount)
            {
                delete this;
            }
        }

    private:
        // Out of line and cold, so that Retain/Release stay a step and a branch.
        [[noreturn]] static void AbortOnFailedCheck(const char* in_function, const char* in_file,
                                                    int in_line, const char* in_argumentText,
                                                    const char* in_checkText)
            __attribute__((cold, noinline));

    protected:
        // Pointer-wide; derived classes may read it (tests preset it).
        mutable vireo_unsigned_native m_refCount;
    };
}
}

#endif
