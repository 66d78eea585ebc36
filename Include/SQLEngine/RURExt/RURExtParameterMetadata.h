#ifndef VIREO_SQLENGINE_RUREXTPARAMETERMETADATA_H
#define VIREO_SQLENGINE_RUREXTPARAMETERMETADATA_H

#include "RUR/RURParameterType.h"
#include "Support/AutoPtr.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // One parameter of a data store's procedure: its direction, its number
    // among the procedure's parameters (from 0), whether it has a default,
    // its type, owned here, its name (the null string when unnamed) and
    // whether its values compare case-sensitively (true unless set).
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

        Support::vireo_wstring GetName()
        {
            return m_name;
        }

        void SetName(const Support::vireo_wstring& in_name)
        {
            m_name = in_name;
        }

        bool IsUnnamed()
        {
            return m_name.IsNull();
        }

        // True clears the name; false changes nothing.
        void SetUnnamed(bool in_isUnnamed);

        bool IsCaseSensitive()
        {
            return m_caseSensitive;
        }

        void SetCaseSensitive(bool in_isCaseSensitive)
        {
            m_caseSensitive = in_isCaseSensitive;
        }

    private:
        RURExtParameterMetadata(const RURExtParameterMetadata&) = delete;
        RURExtParameterMetadata& operator=(const RURExtParameterMetadata&) = delete;

        RUR::RURParameterType m_type;
        vireo_uint16 m_number;
        bool m_hasDefault;
        Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
        Support::vireo_wstring m_name;
        bool m_caseSensitive;
    };
}
}

#endif
