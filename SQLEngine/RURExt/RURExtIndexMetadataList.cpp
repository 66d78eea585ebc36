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

    RURExtIndexMetadataList::RURExtIndexMetadataList(Support::AutoVector<IIndexMetadata>& in_indexes,
                                                     bool in_caseSensitive) :
        m_caseSensitive(in_caseSensitive)
    {
        m_indexes.swap(in_indexes);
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

    IIndexMetadata* RURExtIndexMetadataList::GetIndexMetadata(vireo_uint32 in_index)
    {
        return const_cast<IIndexMetadata*>(static_cast<const RURExtIndexMetadataList*>(this)->GetIndexMetadata(in_index));
    }

    const IIndexMetadata* RURExtIndexMetadataList::GetIndexMetadata(const Support::vireo_wstring& in_name) const
    {
        vireo_uint32 index = 0;
        return FindByName(in_name, index) ? m_indexes[index] : nullptr;
    }

    IIndexMetadata* RURExtIndexMetadataList::GetIndexMetadata(const Support::vireo_wstring& in_name)
    {
        return const_cast<IIndexMetadata*>(static_cast<const RURExtIndexMetadataList*>(this)->GetIndexMetadata(in_name));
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

    void RURExtIndexMetadataList::AddIndexMetadata(Support::AutoPtr<IIndexMetadata>& in_index)
    {
        vireo_uint32 existing = 0;
        if (in_index.IsNull() || FindByName(in_index->GetName(), existing))
        {
            SE_THROW_INVALID_ARG(INDEX_LIST_FILE);
        }
        m_indexes.reserve(m_indexes.size() + 1);
        m_indexes.push_back(in_index.Relinquish());
    }

    Support::AutoPtr<IIndexMetadata> RURExtIndexMetadataList::RemoveIndexMetadata(vireo_uint32 in_index)
    {
        if (in_index >= m_indexes.size())
        {
            SE_THROW_INVALID_ARG(INDEX_LIST_FILE);
        }
        Support::AutoPtr<IIndexMetadata> removed(m_indexes[in_index]);
        m_indexes.erase(m_indexes.begin() + in_index);
        return removed;
    }
}
}
