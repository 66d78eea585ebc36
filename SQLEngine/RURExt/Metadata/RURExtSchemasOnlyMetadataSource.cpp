#include "SQLEngine/RURExt/Metadata/RURExtSchemasOnlyMetadataSource.h"

#include <utility>

#include "RUR/RURTypeUtilities.h"
#include "SQLEngine/RURExt/Metadata/RURExtMetadataSourceErrors.h"
#include "SQLEngine/RURExt/RURExtMetadataHelper.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtSchemasOnlyMetadataSource::RURExtSchemasOnlyMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                                     AutoPtr<RURExtMetadataHelper> in_helper) :
        RUR::RURMetadataSource(in_restrictions),
        m_helper(std::move(in_helper))
    {
        if (m_helper.IsNull())
        {
            SE_THROW_INVALID_ARG("RURExt/Metadata/RURExtSchemasOnlyMetadataSource");
        }
        const RUR::RURRestrictionMap::const_iterator catalog = m_restrictions.find(RUR::RUR_CATALOG_COLUMN_TAG);
        if (m_restrictions.end() != catalog)
        {
            m_catalogRestriction = catalog->second;
        }
    }

    RURExtSchemasOnlyMetadataSource::~RURExtSchemasOnlyMetadataSource()
    {
    }

    void RURExtSchemasOnlyMetadataSource::CloseCursor()
    {
    }

    bool RURExtSchemasOnlyMetadataSource::GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                                      vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        switch (static_cast<vireo_int32>(in_tag))
        {
            case 1:
                return RUR::RURTypeUtilities::OutputWVarCharStringData(m_currentIdentifier.m_schema, io_data,
                                                                       in_offset, in_maxSize);
            case 82:
            case 83:
            case 90:
            case 92:
                return OutputRURExtNull(io_data);
            default:
                ThrowRURExtBadMetadataColumn(in_tag);
        }
    }

    bool RURExtSchemasOnlyMetadataSource::Move(RUR::RURDirection in_direction, vireo_int32 /* in_offset */)
    {
        CheckRURExtMetadataDirection(in_direction);
        while (m_helper->GetNextTableName(m_currentIdentifier))
        {
            if (!m_catalogRestriction.IsNull() &&
                !m_catalogRestriction.IsEqual(m_currentIdentifier.m_catalog, false))
            {
                continue;
            }
            if (m_producedSchemas.insert(m_currentIdentifier.m_schema).second)
            {
                return true;
            }
        }
        return false;
    }
}
}
