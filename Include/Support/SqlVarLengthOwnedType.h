#ifndef VIREO_SUPPORT_SQLVARLENGTHOWNEDTYPE_H
#define VIREO_SUPPORT_SQLVARLENGTHOWNEDTYPE_H

#include "Support/AutoArrayPtr.h"
#include "Support/SqlDataTrivalGetBufferBase.h"

namespace Vireo
{
namespace Support
{
    // A character or binary value in a growable byte array that the holder
    // owns.
    class SqlVarLengthOwnedType : public SqlDataTrivalGetBufferBase
    {
    public:
        // The first capacity is the metadata's octet length, at most 256
        // bytes; the length starts equal to it. The metadata must say
        // ZUZ_BUFFER_OWNED.
        explicit SqlVarLengthOwnedType(const SqlTypeMetadata& in_metadata);

        ~SqlVarLengthOwnedType() override;

        // Grows the array when needed: by halves up to 65535 bytes (keeping
        // the contents), beyond that to the exact size (not keeping them).
        void SetLength(vireo_uint32 in_length) override;

        vireo_uint32 GetCapacity() const
        {
            return m_ownBuffer.GetLength();
        }

    private:
        AutoArrayPtr<unsigned char> m_ownBuffer;
    };
}
}

#endif
