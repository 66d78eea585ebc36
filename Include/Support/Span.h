#ifndef VIREO_SUPPORT_SPAN_H
#define VIREO_SUPPORT_SPAN_H

#include <cstddef>

namespace Vireo
{
namespace Support
{
    // A non-owning view of in_size contiguous elements.
    template <typename T>
    class Span
    {
    public:
        Span() : m_data(nullptr), m_size(0) {}

        Span(T* in_data, size_t in_size) : m_data(in_data), m_size(in_size) {}

        T* data() const { return m_data; }

        size_t size() const { return m_size; }

        bool empty() const { return 0 == m_size; }

        // No bounds test: the caller tests size() first.
        T& operator[](size_t in_index) const { return m_data[in_index]; }

    private:
        T* m_data;
        size_t m_size;
    };
}
}

#endif
