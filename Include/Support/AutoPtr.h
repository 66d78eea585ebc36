#ifndef VIREO_SUPPORT_AUTOPTR_H
#define VIREO_SUPPORT_AUTOPTR_H

#include "Support/AutoPtr_DefaultDeallocator.h"

namespace Vireo
{
namespace Support
{
    // The one owner of one heap object, freed through the policy's Free.
    //
    // Copying transfers: the copy takes the object and the source (even one
    // reached through a const reference) becomes empty, so passing an AutoPtr
    // by value hands the object to the callee. To move an object into a
    // container, store the raw pointer there first and only then Relinquish:
    // if storing throws, this holder still frees the object.
    template <typename T, typename Deallocator = AutoPtr_DefaultDeallocator<T> >
    class AutoPtr
    {
    public:
        AutoPtr() : m_object(nullptr)
        {
        }

        explicit AutoPtr(T* in_object) : m_object(in_object)
        {
        }

        AutoPtr(const AutoPtr& in_other) : m_object(in_other.m_object)
        {
            in_other.m_object = nullptr;
        }

        // noexcept so that standard containers relocate their elements by move.
        AutoPtr(AutoPtr&& in_other) noexcept : m_object(in_other.m_object)
        {
            in_other.m_object = nullptr;
        }

        ~AutoPtr()
        {
            Deallocator::Free(m_object);
        }

        AutoPtr& operator=(const AutoPtr& in_other)
        {
            if (this != &in_other)
            {
                T* taken = in_other.m_object;
                in_other.m_object = nullptr;
                Store(taken);
            }
            return *this;
        }

        AutoPtr& operator=(AutoPtr&& in_other) noexcept
        {
            return *this = static_cast<const AutoPtr&>(in_other);
        }

        // The pointer already held is kept; otherwise the new one is stored
        // before the old object is freed. Null frees and empties.
        void Reset(T* in_object)
        {
            if (in_object != m_object)
            {
                Store(in_object);
            }
        }

        // Gives the object to the caller; nothing is freed.
        T* Relinquish()
        {
            T* object = m_object;
            m_object = nullptr;
            return object;
        }

        T* Get() const
        {
            return m_object;
        }

        bool IsNull() const
        {
            return nullptr == m_object;
        }

        // No null test: callers test IsNull() where a holder may be empty.
        T* operator->() const
        {
            return m_object;
        }

        T& operator*() const
        {
            return *m_object;
        }

    private:
        void Store(T* in_object)
        {
            if (in_object != m_object)
            {
                T* old = m_object;
                m_object = in_object;
                Deallocator::Free(old);
            }
        }

        // Mutable: a copy through a const reference empties the source.
        mutable T* m_object;
    };
}
}

#endif
