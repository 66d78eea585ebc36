#ifndef VIREO_SUPPORT_UNSAFESHAREDOBJECTT_H
#define VIREO_SUPPORT_UNSAFESHAREDOBJECTT_H

#include <type_traits>
#include <utility>

#include "Support/VireoTypes.h"

// Tests the condition inline; only a failure leaves the hot path for the
// out-of-line abort, which names the enclosing operation.
#define VIREO_USOT_CHECK(cond)                                                                   \
    do                                                                                           \
    {                                                                                            \
        if (__builtin_expect(!(cond), 0))                                                        \
        {                                                                                        \
            ::Vireo::Support::Impl::AbortOnFailedUnsafeSharedObjectTCheck(                       \
                __func__, __FILE__, __LINE__, "\"Assertion Failed: %s\", \"" #cond "\"", #cond); \
        }                                                                                        \
    } while (0)

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // Out of line and cold, shared by every instance of the template.
    [[noreturn]] void AbortOnFailedUnsafeSharedObjectTCheck(const char* in_function,
                                                            const char* in_file, int in_line,
                                                            const char* in_argumentText,
                                                            const char* in_checkText)
        __attribute__((cold, noinline));
}

    // Mixes a plain intrusive count into an existing polymorphic class T by
    // deriving from it, so T gains a count without a second polymorphic base:
    // one counter after T's members, no virtual function of its own. Same
    // life cycle as UnsafeSharedObject.
    template <typename T>
    class UnsafeSharedObjectT : public T
    {
        static_assert(std::has_virtual_destructor<T>::value,
                      "the final Release deletes through T's virtual destructor");

    public:
        using T::T;

        UnsafeSharedObjectT() : T()
        {
        }

        // A copy starts unshared; assignment keeps the target's count.
        UnsafeSharedObjectT(const UnsafeSharedObjectT& in_other) : T(in_other)
        {
        }

        UnsafeSharedObjectT(UnsafeSharedObjectT&& in_other) : T(std::move(in_other))
        {
        }

        UnsafeSharedObjectT& operator=(const UnsafeSharedObjectT& in_other)
        {
            T::operator=(in_other);
            return *this;
        }

        UnsafeSharedObjectT& operator=(UnsafeSharedObjectT&& in_other)
        {
            T::operator=(std::move(in_other));
            return *this;
        }

        // Aborts when the object still has references; then T's destructor runs.
        ~UnsafeSharedObjectT()
        {
            VIREO_USOT_CHECK(!m_refCount);
        }

        // Checked before the increment, so a failure leaves the count as it was.
        void Retain() const
        {
            VIREO_USOT_CHECK(m_refCount != VIREO_SIZE_MAX);
            ++m_refCount;
        }

        void Release() const
        {
            VIREO_USOT_CHECK(m_refCount);
            if (0 == --m_refCount)
            {
                delete this;
            }
        }

    protected:
        // Derived classes may read it (tests preset it).
        mutable vireo_size_t m_refCount = 0;
    };
}
}

#undef VIREO_USOT_CHECK

#endif
