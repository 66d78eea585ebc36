/*
 * Holds a key value of varying length in storage of its own, and keeps NULL apart from the empty
 * value by the data pointer. Storage grows when a longer value arrives and is reused for shorter
 * ones, so m_length, not the size of the storage, is the length of the value.
 */
#include "SQLEngine/RURExt/RURExtVarLengthKeyBuffer.h"

#include <cstring>

namespace Vireo
{
namespace SQLEngine
{
    RURExtVarLengthKeyBuffer::RURExtVarLengthKeyBuffer() : RURExtKeyBuffer(true)
    {
    }

    RURExtVarLengthKeyBuffer::RURExtVarLengthKeyBuffer(const void* in_data, vireo_uint32 in_length) :
        RURExtKeyBuffer(true)
    {
        if (nullptr != in_data)
        {
            SetValue(RURExtKeySegment(in_data, in_length));
        }
        else
        {
            // No storage is allocated for a NULL. The given length is recorded as it is, whereas
            // SetValue sets it to 0 for a NULL.
            m_length = in_length;
        }
    }

    RURExtVarLengthKeyBuffer::~RURExtVarLengthKeyBuffer()
    {
    }

    Support::AutoPtr<RURExtKeyBuffer> RURExtVarLengthKeyBuffer::Clone() const
    {
        const RURExtKeySegment value = GetValue();
        // The constructor copies the bytes, so the clone shares no storage with this buffer.
        return Support::AutoPtr<RURExtKeyBuffer>(new RURExtVarLengthKeyBuffer(value.m_data, value.m_length));
    }

    void RURExtVarLengthKeyBuffer::SetValue(const RURExtKeySegment& in_segment)
    {
        if (nullptr == in_segment.m_data)
        {
            // m_storage is kept, so a later value that fits needs no allocation.
            m_data = nullptr;
            m_length = 0;
            return;
        }
        if (m_storage.IsNull() || (m_storage.GetLength() < in_segment.m_length))
        {
            // Exactly the segment's size; a zero-length array still gives the
            // empty value a non-null address, unlike NULL.
            Support::AutoArrayPtr<unsigned char> larger(in_segment.m_length);
            // Copied before the old array is replaced, since the segment may point into it.
            std::memcpy(larger.Get(), in_segment.m_data, in_segment.m_length);
            m_storage = std::move(larger);
        }
        else
        {
            // memmove, because the segment may overlap this same storage.
            std::memmove(m_storage.Get(), in_segment.m_data, in_segment.m_length);
        }
        m_data = m_storage.Get();
        m_length = in_segment.m_length;
    }
}
}
