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

    private:
        vireo_int16 m_cType;
        vireo_int16 m_precision;
        vireo_int16 m_scale;
    };
}
}

#endif
