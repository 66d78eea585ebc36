#ifndef VIREO_SQLENGINE_RUREXTCATALOGSONLYMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTCATALOGSONLYMETADATASOURCE_H

#include "RUR/RUREmptyMetadataSource.h"
#include "RUR/RURMetadataRestrictionGenerator.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtMetadataHelper;

    // The engine's default source of the catalog names alone. It serves no rows
    // until the engine reads the store's catalog through the helper; the
    // restrictions are kept for that.
    class RURExtCatalogsOnlyMetadataSource : public RUR::RUREmptyMetadataSource
    {
    public:
        RURExtCatalogsOnlyMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                         Support::AutoPtr<RURExtMetadataHelper> in_helper);

        ~RURExtCatalogsOnlyMetadataSource() override;

        RURExtMetadataHelper* GetMetadataHelper() const
        {
            return m_helper.Get();
        }

    private:
        RURExtCatalogsOnlyMetadataSource(const RURExtCatalogsOnlyMetadataSource&) = delete;
        RURExtCatalogsOnlyMetadataSource& operator=(const RURExtCatalogsOnlyMetadataSource&) = delete;

        Support::AutoPtr<RURExtMetadataHelper> m_helper;
    };
}
}

#endif
