#ifndef VIREO_RUR_RURTABLETYPEONLYMETADATASOURCE_H
#define VIREO_RUR_RURTABLETYPEONLYMETADATASOURCE_H

#include <vector>

#include "RUR/RURMetadataSource.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // The rows of a table-types-only catalog call: one table type per row,
    // read under RUR_TABLE_TYPE_COLUMN_TAG. After CloseCursor the walk starts
    // again with the first type.
    class RURTableTypeOnlyMetadataSource : public RURMetadataSource
    {
    public:
        // "TABLE", "SYSTEM TABLE" and "VIEW", in this order.
        explicit RURTableTypeOnlyMetadataSource(const RURRestrictionMap& in_restrictions);

        RURTableTypeOnlyMetadataSource(const RURRestrictionMap& in_restrictions,
                                       const std::vector<Support::vireo_wstring>& in_tableTypes);

        ~RURTableTypeOnlyMetadataSource() override;

        void CloseCursor() override;

        // NULL while no type is current; any other tag is a
        // BadColumnException "InvalidColumnNum" with the tag.
        bool GetMetadata(RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data,
                         vireo_int32 in_offset, vireo_int32 in_maxSize) override;

        // RUR_DIR_NEXT only ("ResultSetTraverseDirNotSupported").
        bool Move(RURDirection in_direction, vireo_int32 in_offset) override;

    private:
        bool m_hasStarted;
        std::vector<Support::vireo_wstring> m_tableTypes;
        // Meaningful once started; the size of the list once past the end.
        std::size_t m_current;
    };
}
}

#endif
