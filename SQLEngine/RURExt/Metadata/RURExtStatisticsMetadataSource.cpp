#include "SQLEngine/RURExt/Metadata/RURExtStatisticsMetadataSource.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtStatisticsMetadataSource::RURExtStatisticsMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                                   RURExtSqlDataEngine* in_dataEngine) :
        RUR::RUREmptyMetadataSource(in_restrictions),
        m_dataEngine(in_dataEngine)
    {
    }

    RURExtStatisticsMetadataSource::~RURExtStatisticsMetadataSource()
    {
    }
}
}
