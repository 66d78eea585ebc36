#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETTEMPORARYTABLE_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETTEMPORARYTABLE_H

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "RUR/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/Executor/TemporaryTable/ETLongValueSource.h"
#include "SQLEngine/Executor/TemporaryTable/ETMemoryRoom.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETRelationalExpr;

    // The executor's temporary table over a source relation (may be null:
    // the caller appends). Long data that the layout does not cache is read
    // again from the source through the bookmark kept in the row, so the
    // source must stay open while the table is read. The table is also the
    // long-value source of comparators over its blocks' rows.
    class ETTemporaryTable : public RUR::TemporaryTable, public ETLongValueSource
    {
    public:
        // The swap assistant is taken over.
        ETTemporaryTable(const RUR::IMemoryContext& in_context, Support::AutoPtr<RUR::TemporaryTableInfo> in_info,
                         ETRelationalExpr* in_source, vireo_uint32 in_blockSizeHint, vireo_uint32 in_minBlockCount,
                         RUR::ISwapAssistant* in_swapAssistant, bool in_compress);

        ~ETTemporaryTable() override;

        // Also empties the long-data cache table and forgets the whole
        // values read for comparisons.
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

        // Through the bookmark of the row, from the cache table or the
        // source, as a read of the row would; a row read last for the same
        // slot and column is not read again. The table must keep bookmarks
        // (assertion).
        const void* GetWholeValue(vireo_uint32& out_length, const RUR::RowBlock& in_block, vireo_uint64 in_row,
                                  vireo_uint16 in_column, vireo_uint32 in_slot) override;

    protected:
        ETRelationalExpr* m_source;

    private:
        // A whole long value read for one side of comparisons, and the
        // bookmark of its row.
        struct WholeValue
        {
            Support::AutoPtr<Support::DataRequest> m_request;
            std::vector<unsigned char> m_bookmark;
            bool m_isHeld = false;
        };

        // The source column a cache column is read from.
        vireo_uint16 SourceColumnOf(vireo_uint16 in_column) const;

        // Reads the whole value of in_column of the row whose bookmark is
        // in_bookmark into io_data.
        void ReadWholeLongData(const unsigned char* in_bookmark, vireo_uint16 in_column, Support::SqlData& io_data);

        // The whole value of the column kept for the bookmark, or null; it
        // leaves the key of the two in m_readKey.
        const std::string* RecalledWholeValue(const unsigned char* in_bookmark, vireo_uint16 in_column);

        // The whole value as a read of it gave it before, or read now and
        // kept while the room lasts: a sort compares each row many times,
        // and reading it again from the source computes it again.
        void ReadOrRecallWholeValue(const std::vector<unsigned char>& in_bookmark, vireo_uint16 in_column,
                                    Support::SqlData& io_data);

        std::map<vireo_uint16, vireo_uint16> m_columnIndexMap;
        std::vector<Support::DataRequest> m_mappedRequests;
        std::vector<unsigned char> m_bookmark;
        // Per slot, by column; made at a column's first whole read.
        std::vector<WholeValue> m_wholeValues[2];
        // The whole values read, by column and bookmark, each different one
        // held once in m_readBytesHeld; no more different values are added
        // once their room is full, no more of any once the memory manager
        // refuses, and all are forgotten when the table is refilled.
        std::unordered_map<std::string, const std::string*> m_readValues;
        std::unordered_set<std::string> m_readBytesHeld;
        ETMemoryRoom m_readRoom;
        // What the different values held take of READ_VALUES_ROOM.
        std::size_t m_readValueBytes;
        std::string m_readKey;
    };
}
}

#endif
