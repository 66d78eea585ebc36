#ifndef VIREO_SQLENGINE_RUREXTCATALOGSCHEMASONLYMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTCATALOGSCHEMASONLYMETADATASOURCE_H

#include <map>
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

    // The distinct (catalog, schema) pairs of the store's tables, in the
    // order of each pair's first table; no restriction or filter applied.
    class RURExtCatalogSchemasOnlyMetadataSource : public RUR::RURMetadataSource
    {
    public:
        // A null helper raises SEInvalidArgumentException.
        RURExtCatalogSchemasOnlyMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                               Support::AutoPtr<RURExtMetadataHelper> in_helper);

        ~RURExtCatalogSchemasOnlyMetadataSource() override;

        void CloseCursor() override;

        // The catalog and the schema; any other tag: BadColumnException
        // "InvalidColumnNum".
        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data,
                         vireo_int32 in_offset, vireo_int32 in_maxSize) override;

        // RUR_DIR_NEXT only ("ResultSetTraverseDirNotSupported").
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

    private:
        RURExtCatalogSchemasOnlyMetadataSource(const RURExtCatalogSchemasOnlyMetadataSource&) = delete;
        RURExtCatalogSchemasOnlyMetadataSource& operator=(const RURExtCatalogSchemasOnlyMetadataSource&) = delete;

        Support::AutoPtr<RURExtMetadataHelper> m_helper;
        RURExtMetadataIdentifier m_currentIdentifier;
        // Per catalog, the schemas produced under it; code unit for code
        // unit.
        std::map<Support::vireo_wstring, std::set<Support::vireo_wstring>> m_producedSchemas;
    };
}
}

#endif
