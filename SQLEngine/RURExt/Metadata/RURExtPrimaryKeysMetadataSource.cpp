#include "SQLEngine/RURExt/Metadata/RURExtPrimaryKeysMetadataSource.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtPrimaryKeysMetadataSource::RURExtPrimaryKeysMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                                     RURExtSqlDataEngine* in_dataEngine) :
        RUR::RUREmptyMetadataSource(in_restrictions),
        m_dataEngine(in_dataEngine)
    {
    }

    RURExtPrimaryKeysMetadataSource::~RURExtPrimaryKeysMetadataSource()
    {
    }
}
}
