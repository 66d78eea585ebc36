#ifndef VIREO_SUPPORT_SQLVARLENGTHOWNEDTYPE_H
#define VIREO_SUPPORT_SQLVARLENGTHOWNEDTYPE_H

#include "Support/AutoArrayPtr.h"
#include "Support/SqlDataTrivalGetBufferBase.h"

namespace Vireo
{
namespace Support
{
    class SqlDataFactory;

    // A character or binary value in a growable byte array that the holder
    // owns. The array in use is normally the holder's own; a pass-through
    // wrapper may make it a foreign one, so that a data source writes
    // straight into another holder. The length never exceeds the capacity
    // of the array in use, and GetBuffer always points at that array.
    class SqlVarLengthOwnedType : public SqlDataTrivalGetBufferBase
    {
    public:
        // The first capacity is the metadata's octet length, at most 256
        // bytes; the length starts equal to it. The metadata must say
        // ZUZ_BUFFER_OWNED.
        explicit SqlVarLengthOwnedType(const SqlTypeMetadata& in_metadata);

        // Frees the own array, never a foreign one.
        ~SqlVarLengthOwnedType() override;

        // Grows the array in use when needed, always keeping the bytes held:
        // by halves up to 65535 bytes, beyond that to the exact size. A
        // failed allocation leaves the array and capacity as they were.
        void SetLength(vireo_uint32 in_length) override;

        // The array in use takes over in_buffer's array and capacity (the
        // array it held is freed unless it is the same); the length becomes
        // min(in_length, capacity).
        virtual void SetBuffer(AutoArrayPtr<unsigned char> in_buffer, vireo_uint32 in_length);

        // Hands the array in use to the caller, leaving it empty: length 0,
        // GetBuffer null.
        virtual AutoArrayPtr<unsigned char> TakeBuffer();

        // Makes in_buffer the array in use; the length becomes 0.
        void SetDataBuffer(AutoArrayPtr<unsigned char>& in_buffer);

        // The capacity of the array in use.
        vireo_uint32 GetCapacity() const
        {
            return m_bufferInUse->GetLength();
        }

    protected:
        // Uses a foreign array object (not freed here) until
        // StopOverridingDataBuffer; the length becomes 0.
        void OverrideDataBuffer(AutoArrayPtr<unsigned char>& in_buffer);

        // Back to the own array; the length is cut to its capacity.
        void StopOverridingDataBuffer();

    private:
        // The wrappers of the factory reach the array in use through these.
        friend class SqlDataFactory;

        AutoArrayPtr<unsigned char>& GetOwnedBuffer()
        {
            return *m_bufferInUse;
        }

        void UpdateBufferInUse()
        {
            m_data = m_bufferInUse->Get();
        }

        AutoArrayPtr<unsigned char> m_ownBuffer;
        AutoArrayPtr<unsigned char>* m_bufferInUse;
    };
}
}

#endif
