#ifndef VIREO_SQLENGINE_RUREXTCATALOGSCHEMASONLYMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTCATALOGSCHEMASONLYMETADATASOURCE_H

#include "RUR/RUREmptyMetadataSource.h"
#include "RUR/RURMetadataRestrictionGenerator.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtMetadataHelper;

    // The engine's default source of the catalog and schema names alone. It
    // serves no rows until the engine reads the store's catalog through the
    // helper; the restrictions are kept for that.
    class RURExtCatalogSchemasOnlyMetadataSource : public RUR::RUREmptyMetadataSource
    {
    public:
        RURExtCatalogSchemasOnlyMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                               Support::AutoPtr<RURExtMetadataHelper> in_helper);

        ~RURExtCatalogSchemasOnlyMetadataSource() override;

        RURExtMetadataHelper* GetMetadataHelper() const
        {
            return m_helper.Get();
        }

    private:
        RURExtCatalogSchemasOnlyMetadataSource(const RURExtCatalogSchemasOnlyMetadataSource&) = delete;
        RURExtCatalogSchemasOnlyMetadataSource& operator=(const RURExtCatalogSchemasOnlyMetadataSource&) = delete;

        Support::AutoPtr<RURExtMetadataHelper> m_helper;
    };
}
}

#endif
