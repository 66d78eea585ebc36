#ifndef VIREO_SUPPORT_AUTOARRAYPTR_H
#define VIREO_SUPPORT_AUTOARRAYPTR_H

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "Support/vireo_checked_delete.h"

namespace Vireo
{
namespace Support
{
    // The one owner of an array obtained with array-new, with its length.
    // Copying transfers, as for AutoPtr: the source is left with length 0
    // and no array. Plain elements of a new array are left unset; reading
    // past GetLength() elements is the caller's error and is not tested.
    template <typename T>
    class AutoArrayPtr
    {
    public:
        AutoArrayPtr() : m_length(0), m_array(nullptr)
        {
        }

        explicit AutoArrayPtr(unsigned int in_length) : m_length(in_length), m_array(new T[in_length])
        {
        }

        AutoArrayPtr(const AutoArrayPtr& in_other)
            : m_length(in_other.m_length), m_array(in_other.m_array)
        {
            in_other.m_length = 0;
            in_other.m_array = nullptr;
        }

        // noexcept so that standard containers relocate their elements by move.
        AutoArrayPtr(AutoArrayPtr&& in_other) noexcept
            : m_length(in_other.m_length), m_array(in_other.m_array)
        {
            in_other.m_length = 0;
            in_other.m_array = nullptr;
        }

        ~AutoArrayPtr()
        {
            vireo_checked_array_delete(m_array);
        }

        // Takes the other holder's array as Reset would.
        AutoArrayPtr& operator=(const AutoArrayPtr& in_other)
        {
            if (this != &in_other)
            {
                T* taken = in_other.m_array;
                unsigned int takenLength = in_other.m_length;
                in_other.m_length = 0;
                in_other.m_array = nullptr;
                Reset(taken, takenLength);
            }
            return *this;
        }

        AutoArrayPtr& operator=(AutoArrayPtr&& in_other) noexcept
        {
            return *this = static_cast<const AutoArrayPtr&>(in_other);
        }

        // The array already held is kept with its old length; otherwise the
        // old array is freed first, then the new one stored.
        void Reset(T* in_array, unsigned int in_length)
        {
            if (in_array != m_array)
            {
                vireo_checked_array_delete(m_array);
                m_array = in_array;
                m_length = in_length;
            }
        }

        // Allocates first, so a failed allocation (std::bad_alloc, or
        // std::bad_array_new_length for a size that cannot be represented)
        // changes nothing. With in_preserve the first min(old, new) elements
        // are copied byte for byte; otherwise the contents are unset.
        void Resize(unsigned int in_length, bool in_preserve)
        {
            // A byte copy of elements that own something would free it twice.
            static_assert(std::is_trivially_copyable<T>::value,
                          "Resize copies elements byte for byte");

            if ((nullptr != m_array) && (in_length == m_length))
            {
                return;
            }
            // Checked here rather than left to the compiler: not every
            // compiler raises bad_array_new_length for an overflowing size.
            if (in_length > (static_cast<std::size_t>(-1) / sizeof(T)))
            {
                throw std::bad_array_new_length();
            }
            T* newArray = new T[in_length];
            if (in_preserve && (nullptr != m_array))
            {
                const unsigned int kept = std::min(m_length, in_length);
                if (0 != kept)
                {
                    std::memcpy(static_cast<void*>(newArray), m_array, kept * sizeof(T));
                }
            }
            T* old = m_array;
            m_length = in_length;
            m_array = newArray;
            vireo_checked_array_delete(old);
        }

        T* Get() const
        {
            return m_array;
        }

        unsigned int GetLength() const
        {
            return m_length;
        }

        bool IsNull() const
        {
            return nullptr == m_array;
        }

    private:
        // Mutable: a copy through a const reference empties the source.
        mutable unsigned int m_length;
        mutable T* m_array;
    };
}
}

#endif
