#include "SQLEngine/RURExt/RURExtIndexMetadataList.h"

#include "SQLEngine/RURExt/IIndexMetadata.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace
{
    const char* const INDEX_LIST_FILE = "RURExt/RURExtIndexMetadataList";
}

namespace Vireo
{
namespace SQLEngine
{
    RURExtIndexMetadataList::RURExtIndexMetadataList(bool in_caseSensitive) :
        m_caseSensitive(in_caseSensitive)
    {
    }

    RURExtIndexMetadataList::~RURExtIndexMetadataList()
    {
    }

    const IIndexMetadata* RURExtIndexMetadataList::GetIndexMetadata(vireo_uint32 in_index) const
    {
        if (in_index >= m_indexes.size())
        {
            SE_THROW_INVALID_ARG(INDEX_LIST_FILE);
        }
        return m_indexes[in_index];
    }

    const IIndexMetadata* RURExtIndexMetadataList::GetIndexMetadata(const Support::vireo_wstring& in_name) const
    {
        vireo_uint32 index = 0;
        return FindByName(in_name, index) ? m_indexes[index] : nullptr;
    }

    vireo_uint32 RURExtIndexMetadataList::GetIndexCount() const
    {
        return static_cast<vireo_uint32>(m_indexes.size());
    }

    bool RURExtIndexMetadataList::FindByName(const Support::vireo_wstring& in_name,
                                             vireo_uint32& out_index) const
    {
        for (size_t i = 0; i < m_indexes.size(); ++i)
        {
            const IIndexMetadata* curr = m_indexes[i];
            VIREO_ASSERT(curr);
            if (in_name.IsEqual(curr->GetName(), m_caseSensitive))
            {
                out_index = static_cast<vireo_uint32>(i);
                return true;
            }
        }
        return false;
    }
}
}
