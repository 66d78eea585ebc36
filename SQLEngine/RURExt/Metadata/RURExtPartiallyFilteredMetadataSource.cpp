#include "SQLEngine/RURExt/Metadata/RURExtPartiallyFilteredMetadataSource.h"

#include <utility>

#include "RUR/IConnection.h"
#include "RUR/RURMetadataFilter.h"
#include "RUR/RURTypeUtilities.h"
#include "SQLEngine/RURExt/RURExtMetadataHelper.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const PARTIALLY_FILTERED_SOURCE_FILE = "RURExt/Metadata/RURExtPartiallyFilteredMetadataSource";

        vireo_wstring RestrictionOf(const RUR::RURRestrictionMap& in_restrictions,
                                    RUR::RUROutputMetadataColumnTag in_tag)
        {
            const RUR::RURRestrictionMap::const_iterator found = in_restrictions.find(in_tag);
            return (in_restrictions.end() == found) ? vireo_wstring() : found->second;
        }
    }

    RURExtPartiallyFilteredMetadataSource::RURExtPartiallyFilteredMetadataSource(
        const RUR::RURRestrictionMap& in_restrictions,
        AutoPtr<RURExtMetadataHelper> in_helper,
        RUR::RUROutputMetadataColumnTag in_procedureOrTableColumnTag,
        bool in_useOdbc2DateTimeCodes) :
        RUR::RURMetadataSource(in_restrictions),
        m_helper(std::move(in_helper)),
        m_nameTag(in_procedureOrTableColumnTag),
        m_useOdbc2DateTimeCodes(in_useOdbc2DateTimeCodes)
    {
        if (m_helper.IsNull())
        {
            SE_THROW_INVALID_ARG(PARTIALLY_FILTERED_SOURCE_FILE);
        }
        VIREO_ASSERT((RUR::RUR_PROCEDURE_NAME_COLUMN_TAG == in_procedureOrTableColumnTag) ||
                     (RUR::RUR_TABLE_NAME_COLUMN_TAG == in_procedureOrTableColumnTag));
        m_catalogRestriction = RestrictionOf(m_restrictions, RUR::RUR_CATALOG_COLUMN_TAG);
        m_schemaRestriction = RestrictionOf(m_restrictions, RUR::RUR_SCHEMA_COLUMN_TAG);
        m_nameRestriction = RestrictionOf(m_restrictions, m_nameTag);
    }

    RURExtPartiallyFilteredMetadataSource::~RURExtPartiallyFilteredMetadataSource()
    {
    }

    void RURExtPartiallyFilteredMetadataSource::PassdownFilters(std::vector<RUR::RURMetadataFilter*>& io_filters)
    {
        std::vector<RUR::RURMetadataFilter*>::iterator kept = io_filters.begin();
        for (std::vector<RUR::RURMetadataFilter*>::iterator it = io_filters.begin(); it != io_filters.end(); ++it)
        {
            RUR::RURMetadataFilter* filter = *it;
            AutoPtr<RUR::RURMetadataFilter>* slot = nullptr;
            if (nullptr != filter)
            {
                const RUR::RUROutputMetadataColumnTag tag = filter->GetTag();
                slot = (RUR::RUR_CATALOG_COLUMN_TAG == tag)  ? &m_catalogFilter
                       : (RUR::RUR_SCHEMA_COLUMN_TAG == tag) ? &m_schemaFilter
                       : (m_nameTag == tag)                  ? &m_nameFilter
                                                             : nullptr;
            }
            if (nullptr != slot)
            {
                // An older, different filter is deleted; the same one again
                // is kept as it is.
                slot->Reset(filter);
            }
            else
            {
                *kept = filter;
                ++kept;
            }
        }
        io_filters.erase(kept, io_filters.end());
    }

    bool RURExtPartiallyFilteredMetadataSource::PassesRestriction(const vireo_wstring& in_restriction,
                                                                  const vireo_wstring& in_name)
    {
        return in_restriction.IsNull() || in_restriction.IsEqual(in_name, false);
    }

    bool RURExtPartiallyFilteredMetadataSource::PassesFilter(const AutoPtr<RUR::RURMetadataFilter>& in_filter,
                                                             const vireo_wstring& in_name)
    {
        return in_filter.IsNull() || in_filter->Filter(in_name);
    }

    bool RURExtPartiallyFilteredMetadataSource::GetNextProcedureOrTable()
    {
        for (;;)
        {
            const bool found = (RUR::RUR_PROCEDURE_NAME_COLUMN_TAG == m_nameTag)
                                   ? m_helper->GetNextProcedureName(m_currentIdentifier)
                                   : m_helper->GetNextTableName(m_currentIdentifier);
            if (!found)
            {
                return false;
            }
            // Restrictions first, then filters: a fixed order, since filters
            // may count or fail.
            if (PassesRestriction(m_catalogRestriction, m_currentIdentifier.m_catalog) &&
                PassesRestriction(m_schemaRestriction, m_currentIdentifier.m_schema) &&
                PassesRestriction(m_nameRestriction, m_currentIdentifier.m_name) &&
                PassesFilter(m_catalogFilter, m_currentIdentifier.m_catalog) &&
                PassesFilter(m_schemaFilter, m_currentIdentifier.m_schema) &&
                PassesFilter(m_nameFilter, m_currentIdentifier.m_name))
            {
                return true;
            }
        }
    }

    bool RURExtPartiallyFilteredMetadataSource::OutputIdentifierPart(RUR::RUROutputMetadataColumnTag in_tag,
                                                                     SqlData* io_data, vireo_int32 in_offset,
                                                                     vireo_int32 in_maxSize) const
    {
        VIREO_ASSERT(IsIdentifierTag(in_tag));
        const vireo_wstring& part = (RUR::RUR_CATALOG_COLUMN_TAG == in_tag) ? m_currentIdentifier.m_catalog
                                    : (RUR::RUR_SCHEMA_COLUMN_TAG == in_tag) ? m_currentIdentifier.m_schema
                                                                              : m_currentIdentifier.m_name;
        return RUR::RURTypeUtilities::OutputWVarCharStringData(part, io_data, in_offset, in_maxSize);
    }

    vireo_int16 RURExtPartiallyFilteredMetadataSource::NormalizeDatetimeType(vireo_int16 in_sqlType) const
    {
        switch (in_sqlType)
        {
            case 9:
            case 91:
                return m_useOdbc2DateTimeCodes ? 9 : 91;
            case 10:
            case 92:
                return m_useOdbc2DateTimeCodes ? 10 : 92;
            case 11:
            case 93:
                return m_useOdbc2DateTimeCodes ? 11 : 93;
            default:
                return in_sqlType;
        }
    }

    vireo_uint8 RURExtPartiallyFilteredMetadataSource::GetMaxSqlCCodepointSize(RUR::IConnection& in_connection,
                                                                                const SqlTypeMetadata& in_metadata)
    {
        RUR::IConnection::DataAccessApiContext& context = RUR::GetDataAccessApiContext(in_connection);
        if (RUR::IConnection::OdbcContext::ODBC_API_TAG != context.m_apiTag)
        {
            return 4;
        }
        const RUR::IConnection::OdbcContext& odbcContext = static_cast<RUR::IConnection::OdbcContext&>(context);
        const EncodingType encoding = in_metadata.IsWideCharacterType() ? odbcContext.GetSqlCWCharEncoding()
                                                                        : odbcContext.GetSqlCCharEncoding();
        if (ENC_INVALID == encoding)
        {
            return 0;
        }
        return EncodingInfo::GetMaxBytesInCodePoint(encoding);
    }
}
}
