#ifndef VIREO_SQLENGINE_RUREXTPARTIALLYFILTEREDMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTPARTIALLYFILTEREDMETADATASOURCE_H

#include <vector>

#include "RUR/RURMetadataSource.h"
#include "SQLEngine/RURExt/RURExtMetadataIdentifier.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
    class SqlTypeMetadata;
}

namespace RUR
{
    class IConnection;
    class RURMetadataFilter;
}

namespace SQLEngine
{
    class RURExtMetadataHelper;

    // The base of the catalog sources that walk the store's tables or
    // procedures by name: it applies the catalog, schema and name
    // restrictions (case-insensitively) and takes the filters on those
    // three columns over from the RUR layer, so that names that cannot
    // match are skipped before any table or procedure is opened.
    class RURExtPartiallyFilteredMetadataSource : public RUR::RURMetadataSource
    {
    public:
        ~RURExtPartiallyFilteredMetadataSource() override;

        // Takes the filters on the catalog, schema and name tags out of the
        // vector in one stable pass; a later filter on a held tag replaces
        // (and deletes) the older one.
        void PassdownFilters(std::vector<RUR::RURMetadataFilter*>& io_filters) override;

        // The largest number of bytes one code point takes in the
        // application's C encoding for a column of the type: 4 when the
        // data-access layer is not ODBC, 0 when the encoding is unknown.
        // Throws std::runtime_error when the connection has no context.
        static vireo_uint8 GetMaxSqlCCodepointSize(RUR::IConnection& in_connection,
                                                   const Support::SqlTypeMetadata& in_metadata);

    protected:
        // A null helper raises SEInvalidArgumentException; the name tag is
        // RUR_TABLE_NAME_COLUMN_TAG or RUR_PROCEDURE_NAME_COLUMN_TAG.
        RURExtPartiallyFilteredMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                              Support::AutoPtr<RURExtMetadataHelper> in_helper,
                                              RUR::RUROutputMetadataColumnTag in_procedureOrTableColumnTag,
                                              bool in_useOdbc2DateTimeCodes);

        // Advances to the next table or procedure that passes the
        // restrictions and the held filters; false at the end.
        bool GetNextProcedureOrTable();

        // The ODBC 2 or ODBC 3 code of a date, time or timestamp type, as the
        // data engine's version asks; other codes unchanged.
        vireo_int16 NormalizeDatetimeType(vireo_int16 in_sqlType) const;

        RURExtMetadataHelper* GetMetadataHelper() const
        {
            return m_helper.Get();
        }

        // Whether the tag is the catalog, the schema or the name tag.
        bool IsIdentifierTag(RUR::RUROutputMetadataColumnTag in_tag) const
        {
            return (RUR::RUR_CATALOG_COLUMN_TAG == in_tag) || (RUR::RUR_SCHEMA_COLUMN_TAG == in_tag) ||
                   (m_nameTag == in_tag);
        }

        // The current catalog, schema or name for such a tag (NULL when
        // null), as GetMetadata answers.
        bool OutputIdentifierPart(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data,
                                  vireo_int32 in_offset, vireo_int32 in_maxSize) const;

        const RURExtMetadataIdentifier& GetCurrentIdentifier() const
        {
            return m_currentIdentifier;
        }

    private:
        // Whether the name passes the filter (none held: passes).
        static bool PassesFilter(const Support::AutoPtr<RUR::RURMetadataFilter>& in_filter,
                                 const Support::vireo_wstring& in_name);

        // Whether the name passes the restriction (null: passes).
        static bool PassesRestriction(const Support::vireo_wstring& in_restriction,
                                      const Support::vireo_wstring& in_name);

        Support::AutoPtr<RURExtMetadataHelper> m_helper;
        Support::vireo_wstring m_catalogRestriction;
        Support::vireo_wstring m_schemaRestriction;
        Support::vireo_wstring m_nameRestriction;
        Support::AutoPtr<RUR::RURMetadataFilter> m_catalogFilter;
        Support::AutoPtr<RUR::RURMetadataFilter> m_schemaFilter;
        Support::AutoPtr<RUR::RURMetadataFilter> m_nameFilter;
        RURExtMetadataIdentifier m_currentIdentifier;
        RUR::RUROutputMetadataColumnTag m_nameTag;
        bool m_useOdbc2DateTimeCodes;
    };
}
}

#endif
