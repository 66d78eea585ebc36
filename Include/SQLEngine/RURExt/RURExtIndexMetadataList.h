#ifndef VIREO_SQLENGINE_RUREXTINDEXMETADATALIST_H
#define VIREO_SQLENGINE_RUREXTINDEXMETADATALIST_H

#include "SQLEngine/RURExt/IIndexMetadataList.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace SQLEngine
{
    // A list of index descriptions that owns its entries, in insertion
    // order. Names are looked up exactly, or ignoring case when the list was
    // built so; no two entries match one name.
    class RURExtIndexMetadataList : public IIndexMetadataList
    {
    public:
        explicit RURExtIndexMetadataList(bool in_caseSensitive);

        // Takes the descriptions (in_indexes comes back empty).
        RURExtIndexMetadataList(Support::AutoVector<IIndexMetadata>& in_indexes, bool in_caseSensitive);

        ~RURExtIndexMetadataList() override;

        // in_index not below the count raises SEInvalidArgumentException.
        const IIndexMetadata* GetIndexMetadata(vireo_uint32 in_index) const override;
        IIndexMetadata* GetIndexMetadata(vireo_uint32 in_index);

        // Null when no entry matches.
        const IIndexMetadata* GetIndexMetadata(const Support::vireo_wstring& in_name) const override;
        IIndexMetadata* GetIndexMetadata(const Support::vireo_wstring& in_name);

        vireo_uint32 GetIndexCount() const override;

        // The entry whose name matches; out_index is left alone when none
        // does.
        bool FindByName(const Support::vireo_wstring& in_name, vireo_uint32& out_index) const;

        // Appends and takes the description. A null one, or one whose name
        // an entry matches, raises SEInvalidArgumentException; the list is
        // unchanged and in_index keeps the description.
        void AddIndexMetadata(Support::AutoPtr<IIndexMetadata>& in_index);

        // Hands the entry at in_index to the caller; later entries move up.
        // in_index not below the count raises SEInvalidArgumentException.
        Support::AutoPtr<IIndexMetadata> RemoveIndexMetadata(vireo_uint32 in_index);

    private:
        RURExtIndexMetadataList(const RURExtIndexMetadataList&) = delete;
        RURExtIndexMetadataList& operator=(const RURExtIndexMetadataList&) = delete;

        Support::AutoVector<IIndexMetadata> m_indexes;
        bool m_caseSensitive;
    };
}
}

#endif
