#ifndef VIREO_SQLENGINE_RUREXTINDEXMETADATALIST_H
#define VIREO_SQLENGINE_RUREXTINDEXMETADATALIST_H

#include "SQLEngine/RURExt/IIndexMetadataList.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace SQLEngine
{
    // A list of index descriptions that owns its entries. Names are looked
    // up exactly, or ignoring case when the list was built so.
    class RURExtIndexMetadataList : public IIndexMetadataList
    {
    public:
        explicit RURExtIndexMetadataList(bool in_caseSensitive);

        ~RURExtIndexMetadataList() override;

        const IIndexMetadata* GetIndexMetadata(vireo_uint32 in_index) const override;
        const IIndexMetadata* GetIndexMetadata(const Support::vireo_wstring& in_name) const override;
        vireo_uint32 GetIndexCount() const override;

        // The first entry whose name matches; out_index is left alone when
        // none does.
        bool FindByName(const Support::vireo_wstring& in_name, vireo_uint32& out_index) const;

    private:
        RURExtIndexMetadataList(const RURExtIndexMetadataList&) = delete;
        RURExtIndexMetadataList& operator=(const RURExtIndexMetadataList&) = delete;

        Support::AutoVector<IIndexMetadata> m_indexes;
        bool m_caseSensitive;
    };
}
}

#endif
