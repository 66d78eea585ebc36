/*
 * Holds a variable-length value in a growable buffer. m_bufferInUse points either to the object's
 * own buffer or to one lent by the caller, and the length, growth and take-over calls act on
 * whichever it is. m_data must follow each change of buffer, because it is a bare pointer into it.
 */
#include "Support/SqlVarLengthOwnedType.h"

#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // A new holder starts small; SetLength grows it on demand.
        const vireo_uint64 MAX_INITIAL_CAPACITY = 256;

        // Up to this size a holder grows by halves; larger requests are
        // allocated once at their exact size.
        const vireo_uint32 MAX_GEOMETRIC_GROWTH = 65535;
    }

    SqlVarLengthOwnedType::SqlVarLengthOwnedType(const SqlTypeMetadata& in_metadata) :
        SqlDataTrivalGetBufferBase(&in_metadata, 0),
        m_bufferInUse(&m_ownBuffer)
    {
        VIREO_ASSERT_MSG(ZUZ_BUFFER_OWNED == in_metadata.GetBufferOwnership(), "%s",
                         "ZUZ_BUFFER_OWNED == in_metadata.GetBufferOwnership()");
        // An octet length of 4000 gives 256 bytes to start with, one of 20 gives 20. The clamp is
        // made in 64 bits, before the cast could cut off high bits.
        const vireo_uint64 octetLength = in_metadata.GetOctetLength();
        const vireo_uint32 capacity = static_cast<vireo_uint32>(
            (octetLength > MAX_INITIAL_CAPACITY) ? MAX_INITIAL_CAPACITY : octetLength);
        m_ownBuffer.Resize(capacity, false);
        m_data = m_ownBuffer.Get();
        m_length = capacity;
    }

    SqlVarLengthOwnedType::~SqlVarLengthOwnedType()
    {
    }

    void SqlVarLengthOwnedType::SetLength(vireo_uint32 in_length)
    {
        AutoArrayPtr<unsigned char>& buffer = *m_bufferInUse;
        const vireo_uint32 capacity = buffer.GetLength();
        if (in_length <= capacity)
        {
            m_length = in_length;
            return;
        }

        // Large values are allocated at their exact size, but the bytes
        // already held are kept on every path: converters write a value in
        // parts and grow the buffer between them.
        vireo_uint32 newCapacity = in_length;
        if ((0 != capacity) && (in_length <= MAX_GEOMETRIC_GROWTH))
        {
            // Kept as a double so that small capacities grow too: 1 becomes 1.5, then 2.25, where
            // integers would stay at 1. From 256, a request for 600 passes 384 and 576 and ends at
            // 864. A capacity of 0 would never grow, hence the test above.
            double grown = capacity;
            while (static_cast<vireo_uint32>(grown) < in_length)
            {
                grown *= 1.5;
            }
            newCapacity = static_cast<vireo_uint32>(grown);
        }
        buffer.Resize(newCapacity, true);
        m_data = buffer.Get();
        m_length = in_length;
    }

    void SqlVarLengthOwnedType::SetBuffer(AutoArrayPtr<unsigned char> in_buffer,
                                          vireo_uint32 in_length)
    {
        *m_bufferInUse = in_buffer;
        m_data = m_bufferInUse->Get();
        const vireo_uint32 capacity = m_bufferInUse->GetLength();
        m_length = (in_length < capacity) ? in_length : capacity;
    }

    AutoArrayPtr<unsigned char> SqlVarLengthOwnedType::TakeBuffer()
    {
        m_length = 0;
        AutoArrayPtr<unsigned char> taken(*m_bufferInUse);
        m_data = nullptr;
        return taken;
    }

    void SqlVarLengthOwnedType::SetDataBuffer(AutoArrayPtr<unsigned char>& in_buffer)
    {
        // The lent buffer is referred to, not copied, so it must stay alive until
        // StopOverridingDataBuffer returns to the own one.
        m_bufferInUse = &in_buffer;
        m_data = in_buffer.Get();
        m_length = 0;
    }

    void SqlVarLengthOwnedType::OverrideDataBuffer(AutoArrayPtr<unsigned char>& in_buffer)
    {
        SetDataBuffer(in_buffer);
    }

    void SqlVarLengthOwnedType::StopOverridingDataBuffer()
    {
        m_bufferInUse = &m_ownBuffer;
        m_data = m_ownBuffer.Get();
        // The length may stem from a larger lent buffer, so it is cut to the own buffer's size.
        if (m_length > m_ownBuffer.GetLength())
        {
            m_length = m_ownBuffer.GetLength();
        }
    }
}
}
