/*
 * Produces one metadata row for each distinct pair of catalog and schema, derived from the table
 * names the helper enumerates. Move advances the helper to the next pair not yet seen and leaves
 * it in m_currentIdentifier, from which GetMetadata then reads. Move must therefore have returned
 * true before GetMetadata is called.
 */
#include "SQLEngine/RURExt/Metadata/RURExtCatalogSchemasOnlyMetadataSource.h"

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
    RURExtCatalogSchemasOnlyMetadataSource::RURExtCatalogSchemasOnlyMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                                                   AutoPtr<RURExtMetadataHelper> in_helper) :
        RUR::RURMetadataSource(in_restrictions),
        m_helper(std::move(in_helper))
    {
        // Tests the member, because in_helper has already been moved from at this point.
        if (m_helper.IsNull())
        {
            SE_THROW_INVALID_ARG("RURExt/Metadata/RURExtCatalogSchemasOnlyMetadataSource");
        }
    }

    RURExtCatalogSchemasOnlyMetadataSource::~RURExtCatalogSchemasOnlyMetadataSource()
    {
    }

    void RURExtCatalogSchemasOnlyMetadataSource::CloseCursor()
    {
    }

    bool RURExtCatalogSchemasOnlyMetadataSource::GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                                             vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        // Column 0 is the catalog and column 1 the schema; any other tag ends in the bad-column
        // error.
        switch (static_cast<vireo_int32>(in_tag))
        {
            case 0:
                return RUR::RURTypeUtilities::OutputWVarCharStringData(m_currentIdentifier.m_catalog, io_data,
                                                                       in_offset, in_maxSize);
            case 1:
                return RUR::RURTypeUtilities::OutputWVarCharStringData(m_currentIdentifier.m_schema, io_data,
                                                                       in_offset, in_maxSize);
            default:
                ThrowRURExtBadMetadataColumn(in_tag);
        }
    }

    bool RURExtCatalogSchemasOnlyMetadataSource::Move(RUR::RURDirection in_direction, vireo_int32 /* in_offset */)
    {
        CheckRURExtMetadataDirection(in_direction);
        while (m_helper->GetNextTableName(m_currentIdentifier))
        {
            // The insertion reports true only for a schema new to its catalog. Tables (c1, s1,
            // t1), (c1, s1, t2) and (c2, s1, t3) give two rows, c1.s1 and c2.s1, and t2 is
            // skipped. Remembering all earlier pairs means the helper need not return tables in
            // sorted order.
            if (m_producedSchemas[m_currentIdentifier.m_catalog].insert(m_currentIdentifier.m_schema).second)
            {
                return true;
            }
        }
        return false;
    }
}
}
