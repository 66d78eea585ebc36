#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETTEMPORARYTABLE_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETTEMPORARYTABLE_H

#include <map>
#include <vector>

#include "RUR/TemporaryTable/TemporaryTable.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETRelationalExpr;

    // The executor's temporary table over a source relation (may be null:
    // the caller appends). Long data that the layout does not cache is read
    // again from the source through the bookmark kept in the row, so the
    // source must stay open while the table is read.
    class ETTemporaryTable : public RUR::TemporaryTable
    {
    public:
        // The swap assistant is taken over.
        ETTemporaryTable(const RUR::IMemoryContext& in_context, Support::AutoPtr<RUR::TemporaryTableInfo> in_info,
                         ETRelationalExpr* in_source, vireo_uint32 in_blockSizeHint, vireo_uint32 in_minBlockCount,
                         RUR::ISwapAssistant* in_swapAssistant, bool in_compress);

        ~ETTemporaryTable() override;

        // Also empties the long-data cache table.
        void CloseCursor() override;

        // The cache column is read from that column of the source; once per
        // cache column (assertion).
        void SetMappedIndex(vireo_uint16 in_columnIndex, vireo_uint16 in_sourceColumn);

        // Appends source rows (moved with next) and copies the mapped
        // columns until the last append filled a block or the source has no
        // row; then stands where it stood before. True when a row was
        // appended.
        bool CacheBlock();

        bool RetrieveDataFromSource(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                                    vireo_int32 in_maxSize) override;

        bool WriteDataToCacheFromSource(vireo_uint16 in_column, vireo_uint16 in_sourceColumn,
                                        Support::SqlData* in_sqlData, vireo_uint32 in_offset) override;

    protected:
        ETRelationalExpr* m_source;

    private:
        // The source column a cache column is read from.
        vireo_uint16 SourceColumnOf(vireo_uint16 in_column) const;

        std::map<vireo_uint16, vireo_uint16> m_columnIndexMap;
        std::vector<Support::DataRequest> m_mappedRequests;
        std::vector<unsigned char> m_bookmark;
    };
}
}

#endif
