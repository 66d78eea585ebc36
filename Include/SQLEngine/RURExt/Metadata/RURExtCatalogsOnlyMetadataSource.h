#ifndef VIREO_SQLENGINE_RUREXTCATALOGSONLYMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTCATALOGSONLYMETADATASOURCE_H

#include <set>

#include "RUR/RURMetadataSource.h"
#include "SQLEngine/RURExt/RURExtMetadataIdentifier.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtMetadataHelper;

    // The distinct catalogs of the store's tables, in the order of each
    // catalog's first table. Names that differ only in case are distinct;
    // the RUR layer applies any catalog filter.
    class RURExtCatalogsOnlyMetadataSource : public RUR::RURMetadataSource
    {
    public:
        // A null helper raises SEInvalidArgumentException.
        RURExtCatalogsOnlyMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                         Support::AutoPtr<RURExtMetadataHelper> in_helper);

        ~RURExtCatalogsOnlyMetadataSource() override;

        void CloseCursor() override;

        // The catalog; NULL for tag 4; any other tag: BadColumnException
        // "InvalidColumnNum".
        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data,
                         vireo_int32 in_offset, vireo_int32 in_maxSize) override;

        // RUR_DIR_NEXT only ("ResultSetTraverseDirNotSupported").
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

    private:
        RURExtCatalogsOnlyMetadataSource(const RURExtCatalogsOnlyMetadataSource&) = delete;
        RURExtCatalogsOnlyMetadataSource& operator=(const RURExtCatalogsOnlyMetadataSource&) = delete;

        Support::AutoPtr<RURExtMetadataHelper> m_helper;
        RURExtMetadataIdentifier m_currentIdentifier;
        // Compared code unit for code unit.
        std::set<Support::vireo_wstring> m_producedCatalogs;
    };
}
}

#endif
