#ifndef VIREO_VOZORO_TQCOLUMNSMETADATASOURCE_H
#define VIREO_VOZORO_TQCOLUMNSMETADATASOURCE_H

#include <vector>

#include "RUR/RURMetadataRestrictionGenerator.h"
#include "RUR/RURMetadataSource.h"
#include "Support/AutoVector.h"
#include "Support/vireo_wstring.h"
#include "Vozoro/TQColumnMetadata.h"

namespace Vireo
{
namespace RUR
{
    class IStatement;
}

namespace Vozoro
{
    class TQClient;

    // SQLColumns: the columns of every matching table, gathered when the
    // filters are handed down; columns are looked up only for tables that
    // passed their filter.
    // Without PassdownFilters (metadata filtering off) it has no rows.
    class TQColumnsMetadataSource : public RUR::RURMetadataSource
    {
    public:
        // No service call here; in_statement and in_client outlive the source.
        // in_table is the table name's restriction, a name without search
        // characters (empty for none): it is looked up instead of listed.
        TQColumnsMetadataSource(RUR::IStatement* in_statement, RUR::RURRestrictionMap& in_restrictions,
                                TQClient& in_client, const Support::vireo_wstring& in_table);

        ~TQColumnsMetadataSource() override;

        // Rows and position stay.
        void CloseCursor() override;

        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data, vireo_int32 in_offset,
                         vireo_int32 in_maxSize) override;

        // Gathers every row; service errors leave it.
        void PassdownFilters(std::vector<RUR::RURMetadataFilter*>& io_filters) override;

        // Forward only.
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

    private:
        void InitMetadata(const RUR::RURMetadataFilter& in_catalogFilter, const RUR::RURMetadataFilter& in_schemaFilter,
                          const RUR::RURMetadataFilter& in_tableFilter, const RUR::RURMetadataFilter& in_columnFilter,
                          TQClient& in_client);

        RUR::IStatement* m_statement;
        TQClient& m_client;
        Support::vireo_wstring m_tableRestriction;
        TQColumnMetadata* m_currentRow;
        Support::AutoVector<TQColumnMetadata> m_rows;
        std::size_t m_nextRow;
    };
}
}

#endif
