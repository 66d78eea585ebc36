#ifndef VIREO_SUPPORT_SQLCTYPEMETADATA_H
#define VIREO_SUPPORT_SQLCTYPEMETADATA_H

#include "Support/TypeMetadata.h"

namespace Vireo
{
namespace Support
{
    // The type description of an application buffer: the ODBC C type on top
    // of what every type description holds. Its internal type stays
    // ZUZ_C_NOTYPE until a factory applies the C type's defaults.
    class SqlCTypeMetadata : public TypeMetadata
    {
    public:
        explicit SqlCTypeMetadata(vireo_int16 in_cType);

        ~SqlCTypeMetadata() override;

        // Only SQL_C_NUMERIC checks anything: its precision must not be
        // negative.
        void CheckValidity() const override;

        vireo_int16 GetCType() const { return m_cType; }

        vireo_int16 GetPrecision() const { return m_precision; }
        void SetPrecision(vireo_int16 in_precision) { m_precision = in_precision; }

        vireo_int16 GetScale() const { return m_scale; }
        void SetScale(vireo_int16 in_scale) { m_scale = in_scale; }

        // A fixed-size C type's size in bytes; setting it marks the buffer's
        // capacity as fixed rather than the octet length.
        vireo_int32 GetFixedCapacity() const { return m_fixedCapacity; }
        void SetFixedCapacity(vireo_int32 in_capacity)
        {
            m_fixedCapacity = in_capacity;
            m_hasFixedCapacity = true;
        }

        bool HasFixedCapacity() const { return m_hasFixedCapacity; }

        // The application's buffer length in bytes.
        vireo_uint32 GetOctetLength() const { return m_octetLength; }
        void SetOctetLength(vireo_uint32 in_octetLength) { m_octetLength = in_octetLength; }

        // What a converter may write: the fixed capacity when there is one,
        // else the octet length.
        vireo_uint32 GetCapacity() const
        {
            return m_hasFixedCapacity ? static_cast<vireo_uint32>(m_fixedCapacity) : m_octetLength;
        }

    private:
        friend class SqlCTypeMetadataFactory;

        // The defaults of a C type start from an open capacity.
        void ClearFixedCapacity()
        {
            m_fixedCapacity = 0;
            m_hasFixedCapacity = false;
        }

        vireo_int16 m_cType;
        vireo_int32 m_fixedCapacity;
        vireo_uint32 m_octetLength;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
        bool m_hasFixedCapacity;
    };
}
}

#endif
