#include "SQLEngine/RURExt/Metadata/RURExtTablesMetadataSource.h"

#include <utility>

#include "SQLEngine/RURExt/RURExtMetadataHelper.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    const vireo_wstring RURExtTablesMetadataSource::s_defaultTableType(L"TABLE");

    RURExtTablesMetadataSource::RURExtTablesMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                           AutoPtr<RURExtMetadataHelper> in_helper,
                                                           RURExtSqlDataEngine* in_dataEngine) :
        RUR::RUREmptyMetadataSource(in_restrictions),
        m_helper(std::move(in_helper)),
        m_dataEngine(in_dataEngine)
    {
    }

    RURExtTablesMetadataSource::~RURExtTablesMetadataSource()
    {
    }
}
}
