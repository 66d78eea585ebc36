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

        // Up to this size a holder grows by halves and keeps its contents;
        // larger requests are allocated once at their exact size.
        const vireo_uint32 MAX_GEOMETRIC_GROWTH = 65535;
    }

    SqlVarLengthOwnedType::SqlVarLengthOwnedType(const SqlTypeMetadata& in_metadata) :
        SqlDataTrivalGetBufferBase(&in_metadata, 0)
    {
        VIREO_ASSERT_MSG(ZUZ_BUFFER_OWNED == in_metadata.GetBufferOwnership(), "%s",
                         "ZUZ_BUFFER_OWNED == in_metadata.GetBufferOwnership()");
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
        const vireo_uint32 capacity = m_ownBuffer.GetLength();
        if (in_length <= capacity)
        {
            m_length = in_length;
            return;
        }

        if ((0 == capacity) || (in_length > MAX_GEOMETRIC_GROWTH))
        {
            m_ownBuffer.Resize(in_length, false);
        }
        else
        {
            double grown = capacity;
            while (static_cast<vireo_uint32>(grown) < in_length)
            {
                grown *= 1.5;
            }
            m_ownBuffer.Resize(static_cast<vireo_uint32>(grown), true);
        }
        m_data = m_ownBuffer.Get();
        m_length = in_length;
    }
}
}
