#ifndef VIREO_RUR_TEMPORARYTABLE_LONGDATACACHETABLE_H
#define VIREO_RUR_TEMPORARYTABLE_LONGDATACACHETABLE_H

#include <vector>

#include "RUR/IBookmarkable.h"
#include "RUR/TemporaryTable/LongDataCache.h"
#include "RUR/TemporaryTable/LongDataCacheInfo.h"
#include "RUR/TemporaryTable/TemporaryTable.h"

namespace Vireo
{
namespace RUR
{
    // A long-data cache whose rows hold, per long-data source column, the
    // reference of that row's value; the row number is the bookmark.
    class LongDataCacheTable : public TemporaryTable, public IBookmarkable, public LongDataCache
    {
    public:
        LongDataCacheTable(const IMemoryContext& in_context, IConnection& in_connection,
                           Support::AutoPtr<LongDataCacheInfo> in_cacheInfo,
                           Support::AutoPtr<TemporaryTableInfo> in_tableInfo, vireo_uint32 in_hintBlockSize,
                           ISwapAssistant* in_swapAssistant, bool in_useCompression);

        ~LongDataCacheTable() override;

        using TemporaryTable::RetrieveData;
        using TemporaryTable::WriteData;

        // Reads the cached value of the source column in the current row.
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;

        void GetBookmark(unsigned char* out_bookmark) override;
        vireo_uint16 GetBookmarkSize() override;
        bool GotoBookmark(const unsigned char* in_bookmark) override;

        // The long-data columns of in_columns and their map: those of a
        // long-data type, and those flagged non-zero in in_longDataFlags (by
        // column, may be null or shorter).
        static Support::AutoPtr<LongDataCacheInfo> Prepare(const IColumns* in_columns,
                                                          const std::vector<vireo_uint8>* in_longDataFlags = nullptr);

        vireo_uint16 GetMappedColumn(vireo_uint16 in_column) const;

        // Caches the value of in_readColumn of the current source row and
        // writes its reference into the current row at in_column's place.
        Support::SqlData* WriteAllData(vireo_uint16 in_column, vireo_uint16 in_readColumn, Support::SqlData* in_sqlData);

    private:
        Support::AutoPtr<LongDataCacheInfo> m_cacheInfo;
    };
}
}

#endif
