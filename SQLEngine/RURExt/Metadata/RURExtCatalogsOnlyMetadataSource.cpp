#include "SQLEngine/RURExt/Metadata/RURExtCatalogsOnlyMetadataSource.h"

#include <utility>

#include "SQLEngine/RURExt/RURExtMetadataHelper.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtCatalogsOnlyMetadataSource::RURExtCatalogsOnlyMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                                       AutoPtr<RURExtMetadataHelper> in_helper) :
        RUR::RUREmptyMetadataSource(in_restrictions),
        m_helper(std::move(in_helper))
    {
    }

    RURExtCatalogsOnlyMetadataSource::~RURExtCatalogsOnlyMetadataSource()
    {
    }
}
}
