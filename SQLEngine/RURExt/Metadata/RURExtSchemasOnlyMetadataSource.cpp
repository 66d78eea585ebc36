#include "SQLEngine/RURExt/Metadata/RURExtSchemasOnlyMetadataSource.h"

#include <utility>

#include "SQLEngine/RURExt/RURExtMetadataHelper.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtSchemasOnlyMetadataSource::RURExtSchemasOnlyMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                                     AutoPtr<RURExtMetadataHelper> in_helper) :
        RUR::RUREmptyMetadataSource(in_restrictions),
        m_helper(std::move(in_helper))
    {
    }

    RURExtSchemasOnlyMetadataSource::~RURExtSchemasOnlyMetadataSource()
    {
    }
}
}
