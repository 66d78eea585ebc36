#ifndef VIREO_QIX_BUFFER_H
#define VIREO_QIX_BUFFER_H

#include <cstdlib>

#include "Support/VireoTypes.h"
#include "vireotrace.h"

namespace Vireo
{
    // An object-style growable byte buffer: unread bytes run from the get
    // mark to the put mark, and room is made at the put mark by packing and
    // by growing to a power of two.
    class Buffer
    {
    public:
        Buffer() : m_buffer(nullptr), m_capacity(0), m_getMark(0), m_putMark(0)
        {
        }

        ~Buffer()
        {
            free(m_buffer);
        }

        // Makes in_byteCount bytes writable at the put mark and returns where
        // they start. Throws std::bad_alloc when the memory cannot be had.
        char* Allow(vireo_uint32 in_byteCount)
        {
            if (m_capacity - m_putMark < in_byteCount)
            {
                AllowHelper(in_byteCount);
            }
            return m_buffer + m_putMark;
        }

        // Counts in_byteCount bytes written at the put mark.
        void Produce(vireo_uint32 in_byteCount)
        {
            VIREO_TASSERT_AS(in_byteCount <= m_capacity - m_putMark,
                             "m_putMark + in_byteCount <= m_capacity");
            m_putMark += in_byteCount;
        }

        // Consumes in_byteCount unread bytes.
        void Consume(vireo_uint32 in_byteCount)
        {
            VIREO_TASSERT_AS(in_byteCount <= m_putMark - m_getMark,
                             "m_getMark + in_byteCount <= m_putMark");
            m_getMark += in_byteCount;
        }

        const char* GetData() const
        {
            return m_buffer + m_getMark;
        }

        vireo_uint32 GetLength() const
        {
            return m_putMark - m_getMark;
        }

        vireo_uint32 GetCapacity() const
        {
            return m_capacity;
        }

        vireo_uint32 GetGetMark() const
        {
            return m_getMark;
        }

        vireo_uint32 GetPutMark() const
        {
            return m_putMark;
        }

        // The out-of-line half of Allow.
        void AllowHelper(vireo_uint32 in_byteCount);

    private:
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;

        char* m_buffer;
        vireo_uint32 m_capacity;
        vireo_uint32 m_getMark;
        vireo_uint32 m_putMark;
    };
}

#endif
