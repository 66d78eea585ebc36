#include "SQLEngine/RURExt/Metadata/RURExtCatalogSchemasOnlyMetadataSource.h"

#include <utility>

#include "SQLEngine/RURExt/RURExtMetadataHelper.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtCatalogSchemasOnlyMetadataSource::RURExtCatalogSchemasOnlyMetadataSource(
        const RUR::RURRestrictionMap& in_restrictions,
        AutoPtr<RURExtMetadataHelper> in_helper) :
        RUR::RUREmptyMetadataSource(in_restrictions),
        m_helper(std::move(in_helper))
    {
    }

    RURExtCatalogSchemasOnlyMetadataSource::~RURExtCatalogSchemasOnlyMetadataSource()
    {
    }
}
}
