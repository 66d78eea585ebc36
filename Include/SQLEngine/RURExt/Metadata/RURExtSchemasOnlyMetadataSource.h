#ifndef VIREO_SQLENGINE_RUREXTSCHEMASONLYMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTSCHEMASONLYMETADATASOURCE_H

#include "RUR/RUREmptyMetadataSource.h"
#include "RUR/RURMetadataRestrictionGenerator.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtMetadataHelper;

    // The engine's default source of the schema names alone. It serves no rows
    // until the engine reads the store's catalog through the helper; the
    // restrictions are kept for that.
    class RURExtSchemasOnlyMetadataSource : public RUR::RUREmptyMetadataSource
    {
    public:
        RURExtSchemasOnlyMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                        Support::AutoPtr<RURExtMetadataHelper> in_helper);

        ~RURExtSchemasOnlyMetadataSource() override;

        RURExtMetadataHelper* GetMetadataHelper() const
        {
            return m_helper.Get();
        }

    private:
        RURExtSchemasOnlyMetadataSource(const RURExtSchemasOnlyMetadataSource&) = delete;
        RURExtSchemasOnlyMetadataSource& operator=(const RURExtSchemasOnlyMetadataSource&) = delete;

        Support::AutoPtr<RURExtMetadataHelper> m_helper;
    };
}
}

#endif
