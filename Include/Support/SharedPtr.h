#ifndef VIREO_SUPPORT_SHAREDPTR_H
#define VIREO_SUPPORT_SHAREDPTR_H

namespace Vireo
{
namespace Support
{
    // Holds one reference on an intrusively counted object: T reaches
    // Retain() const and Release() const through ThreadSafeSharedObject,
    // UnsafeSharedObject or UnsafeSharedObjectT, which need not be its first
    // base. The holder itself is not synchronised. Compare holders by Get().
    template <typename T>
    class SharedPtr
    {
    public:
        SharedPtr() : m_object(nullptr)
        {
        }

        // A new object handed over goes from 0 to 1 reference.
        SharedPtr(T* in_object) : m_object(in_object)
        {
            if (nullptr != m_object)
            {
                m_object->Retain();
            }
        }

        SharedPtr(const SharedPtr& in_other) : m_object(in_other.m_object)
        {
            if (nullptr != m_object)
            {
                m_object->Retain();
            }
        }

        // Takes the reference over; the count does not change.
        SharedPtr(SharedPtr&& in_other) noexcept : m_object(in_other.m_object)
        {
            in_other.m_object = nullptr;
        }

        ~SharedPtr()
        {
            if (nullptr != m_object)
            {
                m_object->Release();
            }
        }

        // Retains the new object before releasing the old one, so assigning
        // between holders of one object never lets its count touch 0.
        SharedPtr& operator=(const SharedPtr& in_other)
        {
            if (this != &in_other)
            {
                T* newObject = in_other.m_object;
                if (nullptr != newObject)
                {
                    newObject->Retain();
                }
                T* oldObject = m_object;
                m_object = newObject;
                if (nullptr != oldObject)
                {
                    oldObject->Release();
                }
            }
            return *this;
        }

        SharedPtr& operator=(SharedPtr&& in_other) noexcept
        {
            if (this != &in_other)
            {
                T* oldObject = m_object;
                m_object = in_other.m_object;
                in_other.m_object = nullptr;
                if (nullptr != oldObject)
                {
                    oldObject->Release();
                }
            }
            return *this;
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
        T* m_object;
    };
}
}

#endif
