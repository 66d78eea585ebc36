#ifndef VIREO_SQLENGINE_RUREXTPRIMARYKEYSMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTPRIMARYKEYSMETADATASOURCE_H

#include "RUR/RURMetadataRestrictionGenerator.h"
#include "RUR/RURMetadataSource.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class IIndexMetadata;
    class RURExtResultSet;
    class RURExtSqlDataEngine;

    // The engine's default source of the primary-key columns of one table:
    // the table named by the restrictions of the primary-key table (tags 29
    // to 31) is opened at construction, and its first primary-key index in
    // list order gives one row per key column, in key order. No name, no
    // table or no key gives no rows. Takes over no filters.
    class RURExtPrimaryKeysMetadataSource : public RUR::RURMetadataSource
    {
    public:
        // A null data engine raises SEInvalidArgumentException; errors of
        // OpenTable pass through.
        RURExtPrimaryKeysMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                        RURExtSqlDataEngine* in_dataEngine);

        ~RURExtPrimaryKeysMetadataSource() override;

        // Forgets the key and releases the table.
        void CloseCursor() override;

        // Only after a Move that gave true; an unanswered tag raises
        // BadColumnException "InvalidColumnNum".
        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data, vireo_int32 in_offset,
                         vireo_int32 in_maxSize) override;

        // Only RUR_DIR_NEXT.
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

    private:
        Support::SharedPtr<RURExtResultSet> m_table;
        Support::vireo_wstring m_currentColumnName;
        vireo_int32 m_currentSegment;
        // Borrowed from the table.
        const IIndexMetadata* m_primaryKey;
    };
}
}

#endif
