#include "SQLEngine/RURExt/RURExtIndexMetadata.h"

#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtIndexMetadata::RURExtIndexMetadata(const Support::vireo_wstring& in_name, RURExtIndexType in_type,
                                             Support::AutoVector<RURExtIndexColumn>& in_columns) :
        m_name(in_name), m_type(in_type), m_isPrimaryKey(false), m_isUnique(false)
    {
        VIREO_ASSERT(0 < in_name.GetLength());
        VIREO_ASSERT(0 < in_columns.size());
        m_columns.swap(in_columns);
    }

    RURExtIndexMetadata::~RURExtIndexMetadata()
    {
    }

    const Support::AutoVector<RURExtIndexColumn>& RURExtIndexMetadata::GetIndexColumns() const
    {
        return m_columns;
    }

    const Support::vireo_wstring& RURExtIndexMetadata::GetName() const
    {
        return m_name;
    }

    RURExtIndexType RURExtIndexMetadata::GetType() const
    {
        return m_type;
    }

    bool RURExtIndexMetadata::IsPrimaryKey() const
    {
        return m_isPrimaryKey;
    }

    bool RURExtIndexMetadata::IsUnique() const
    {
        return m_isUnique;
    }

    void RURExtIndexMetadata::SetPrimaryKey(bool in_isPrimaryKey)
    {
        m_isPrimaryKey = in_isPrimaryKey;
    }

    void RURExtIndexMetadata::SetType(RURExtIndexType in_type)
    {
        m_type = in_type;
    }

    void RURExtIndexMetadata::SetUnique(bool in_isUnique)
    {
        m_isUnique = in_isUnique;
    }
}
}
