#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETTABLEINROWLIST_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETTABLEINROWLIST_H

#include <vector>

#include "RUR/TemporaryTable/TableInRowlist.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETRelationalExpr;
    class ETTemporaryTableInfo;

    // A relation cached in row-list blocks, block after block as they are
    // asked for: the needed columns of each row, long data through the
    // table information's long-data cache. Column numbers are the
    // relation's. The relation is borrowed and read once per Open.
    class ETTableInRowlist final : public RUR::TableInRowlist
    {
    public:
        // Throws "FileMapCreationError" when swap files must be encrypted or
        // there is no folder for the row-list file.
        ETTableInRowlist(Support::AutoPtr<ETTemporaryTableInfo> in_info, ETRelationalExpr& in_relation,
                         vireo_uint32 in_blockSize);

        ~ETTableInRowlist() override;

        // Opens the relation; not when open (assertion "!m_isOpen").
        void Open();

        // When open: drops the cached blocks and closes the relation.
        void Close();

        bool IsOpen() const
        {
            return m_isOpen;
        }

        // Only when open (assertion "m_isOpen"). A cached block becomes
        // current; the next uncached one is filled from the relation first.
        // The block's row count, or -1 when the relation has no rows left
        // for it; a block past the next uncached one raises
        // SELogicErrorException.
        vireo_int32 MoveToBlock(vireo_uint64 in_block) override;

        // Makes row in_row of the current block current (below its row
        // count).
        void MoveToRowInBlock(vireo_uint64 in_row)
        {
            SetRowInBlock(in_row);
        }

        // Blocks filled from the relation since Open.
        vireo_uint64 GetCachedBlockCount() const
        {
            return m_cachedBlocks;
        }

        // The rest of a long value kept by the relation's bookmark.
        bool RetrieveDataFromSource(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                                    vireo_int32 in_maxSize) override;

        // The whole long value into the cache table (or the relation's
        // bookmark when there is none), the reference into the row.
        bool WriteDataToCacheFromSource(vireo_uint16 in_column, vireo_uint16 in_sourceColumn,
                                        Support::SqlData* in_sqlData, vireo_uint32 in_offset) override;

    private:
        // Appends relation rows until a block is full or the relation ends;
        // false when no row was left.
        bool CacheNextBlock();

        ETRelationalExpr& m_relation;
        vireo_uint16 m_columnCount;
        std::vector<Support::DataRequest> m_requests;
        std::vector<vireo_uint16> m_neededColumns;
        std::vector<unsigned char> m_bookmark;
        vireo_uint64 m_cachedBlocks;
        bool m_isOpen;
        bool m_isRelationDone;
        bool m_isBookmarkWritten;
    };
}
}

#endif
