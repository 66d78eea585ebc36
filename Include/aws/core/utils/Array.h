#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Aws
{
namespace Utils
{
    // A fixed-length array that owns its items; copies are deep.
    template <typename T>
    class Array
    {
    public:
        Array() = default;

        explicit Array(size_t in_length) : m_items(in_length) {}

        Array(const T* in_items, size_t in_length) : m_items(in_items, in_items + in_length) {}

        Array(std::initializer_list<T> in_items) : m_items(in_items) {}

        size_t GetLength() const { return m_items.size(); }

        T& GetItem(size_t in_index) { return m_items.at(in_index); }
        const T& GetItem(size_t in_index) const { return m_items.at(in_index); }

        T& operator[](size_t in_index) { return m_items[in_index]; }
        const T& operator[](size_t in_index) const { return m_items[in_index]; }

        T* GetUnderlyingData() { return m_items.data(); }
        const T* GetUnderlyingData() const { return m_items.data(); }

        bool operator==(const Array& in_other) const { return m_items == in_other.m_items; }
        bool operator!=(const Array& in_other) const { return m_items != in_other.m_items; }

    private:
        std::vector<T> m_items;
    };

    using ByteBuffer = Array<unsigned char>;
}
}
