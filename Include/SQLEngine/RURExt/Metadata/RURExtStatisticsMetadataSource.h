#ifndef VIREO_SQLENGINE_RUREXTSTATISTICSMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTSTATISTICSMETADATASOURCE_H

#include "RUR/RURMetadataRestrictionGenerator.h"
#include "RUR/RURMetadataSource.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class IIndexMetadata;
    class RURExtResultSet;
    class RURExtSqlDataEngine;

    // The engine's default source of the statistics of one table, named by
    // the restrictions of tags 0 to 2 and opened at construction: first the
    // table-statistics row when the table knows its row count and it fits
    // below 2147483648, then the columns of each index in list order (of the
    // unique ones only when the Unique argument, tag 69, is 0), skipping
    // indexes without columns. A table the store cannot open gives no rows.
    // Takes over no filters.
    class RURExtStatisticsMetadataSource : public RUR::RURMetadataSource
    {
    public:
        // A null data engine raises SEInvalidArgumentException; a missing
        // table name fails an assertion; a Unique argument that is not a
        // number raises the number-conversion error.
        RURExtStatisticsMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                       RURExtSqlDataEngine* in_dataEngine);

        ~RURExtStatisticsMetadataSource() override;

        // Forgets the current index and releases the table.
        void CloseCursor() override;

        // An unanswered tag raises BadColumnException "InvalidColumnNum".
        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data, vireo_int32 in_offset,
                         vireo_int32 in_maxSize) override;

        // Only RUR_DIR_NEXT.
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

    private:
        void OpenTable(const RUR::RURRestrictionMap& in_restrictions, RURExtSqlDataEngine* in_dataEngine);

        // The values of the table-statistics row.
        bool GetCardinalityData(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data,
                                vireo_int32 in_offset, vireo_int32 in_maxSize);

        // The values of an index column's row.
        bool GetIndexData(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize);

        // Steps to the next listed index that has columns; false when none
        // is left.
        bool TakeNextIndex();

        Support::SharedPtr<RURExtResultSet> m_currentTable;
        vireo_int32 m_currentSegment;
        vireo_uint32 m_nextIndex;
        // Borrowed from the table; null while on the table-statistics row.
        const IIndexMetadata* m_currentIndex;
        bool m_uniqueOnly;
        bool m_statisticsRowDone;
    };
}
}

#endif
