#ifndef VIREO_SQLENGINE_RUREXTPARAMETERMETADATA_H
#define VIREO_SQLENGINE_RUREXTPARAMETERMETADATA_H

#include "RUR/RURParameterType.h"
#include "Support/AutoPtr.h"
#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace SQLEngine
{
    // One parameter of a data store's procedure: its direction, its number
    // among the procedure's parameters (from 0), whether it has a default,
    // and its type, owned here.
    class RURExtParameterMetadata
    {
    public:
        RURExtParameterMetadata(RUR::RURParameterType in_type, vireo_uint16 in_number, bool in_hasDefault,
                                Support::AutoPtr<Support::SqlTypeMetadata> in_metadata);

        virtual ~RURExtParameterMetadata();

        RUR::RURParameterType GetParameterType() const
        {
            return m_type;
        }

        vireo_uint16 GetParameterNumber() const
        {
            return m_number;
        }

        bool HasDefaultValue() const
        {
            return m_hasDefault;
        }

        Support::SqlTypeMetadata* GetMetadata() const
        {
            return m_metadata.Get();
        }

    private:
        RURExtParameterMetadata(const RURExtParameterMetadata&) = delete;
        RURExtParameterMetadata& operator=(const RURExtParameterMetadata&) = delete;

        RUR::RURParameterType m_type;
        vireo_uint16 m_number;
        bool m_hasDefault;
        Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
    };
}
}

#endif
