/*
 * Holds a temporary table's rows in blocks that a SwapManager hands out and may swap out.
 * AppendRow and Move set the current row and its block, and WriteData and RetrieveData work on
 * that block, throwing while there is none. A long value has its first part in the row; with a
 * bookmark, a value that reaches the row's limit also goes to the cache and is found again by the
 * bookmark in its row.
 */
#include "RUR/TemporaryTable/TemporaryTable.h"

#include "RUR/IBookmarkable.h"
#include "RUR/IColumns.h"
#include "RUR/TemporaryTable/CursorRule.h"
#include "RUR/TemporaryTable/RowBlock.h"
#include "RUR/TemporaryTable/SwapManager.h"
#include "RUR/TemporaryTable/TemporaryTableErrors.h"
#include "RUR/TemporaryTable/TemporaryTableFactory.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    TemporaryTable::TemporaryTable(const IMemoryContext& in_context, Support::AutoPtr<TemporaryTableInfo> in_info,
                                   vireo_uint32 in_longDataWidth, vireo_uint32 in_hintBlockSize,
                                   vireo_uint32 in_minimumBlockCount, ISwapAssistant* in_swapAssistant,
                                   bool in_useCompression) :
        m_info(in_info),
        m_currentBlock(nullptr),
        m_currentRow(0),
        m_rowMarker(-1),
        m_filled(false),
        m_moved(false)
    {
        // The swap manager gets a pointer to the long-data flags inside m_info, so m_info has to
        // outlive it; the destructor releases the two in that order.
        m_swapManager.Reset(new SwapManager(in_context, in_hintBlockSize, m_info->m_columns,
                                            m_info->m_bookmarkColumn.Get(), in_longDataWidth, in_minimumBlockCount,
                                            in_swapAssistant, in_useCompression, &m_info->m_longDataFlags));
    }

    TemporaryTable::~TemporaryTable()
    {
        m_swapManager.Reset(nullptr);
        m_info.Reset(nullptr);
    }

    // Refuses a null swap assistant before anything is built. The caller owns the returned table.
    TemporaryTable* TemporaryTableFactory::MakeNewTemporaryTable(const IMemoryContext& in_context,
                                                                 Support::AutoPtr<TemporaryTableInfo> in_info,
                                                                 vireo_uint32 in_longDataWidth, bool in_useCompression,
                                                                 ISwapAssistant* in_swapAssistant,
                                                                 vireo_uint32 in_hintBlockSize,
                                                                 vireo_uint32 in_minimumBlockCount)
    {
        if (!in_swapAssistant)
        {
            TT_THROW_INVALID_ARGUMENT();
        }
        return new TemporaryTable(in_context, in_info, in_longDataWidth, in_hintBlockSize, in_minimumBlockCount,
                                  in_swapAssistant, in_useCompression);
    }

    // IsBulkFetchSupported answers false, and a call made anyway throws.
    vireo_uint32 TemporaryTable::BulkFetch(vireo_uint32, const std::vector<IBulkProcessor*>&)
    {
        TemporaryTableErrors::ThrowRUR(L"FuncNotSupported");
    }

    void TemporaryTable::CloseCursor()
    {
        // The pointer is dropped before the swap manager resets and frees its pool, so it cannot
        // be left pointing at a released block.
        m_currentBlock = nullptr;
        m_currentRow = 0;
        m_moved = false;
        m_swapManager->Reset();
        m_swapManager->FreePool();
    }

    // The request is not stored; GetDataNeeded answers true for each column.
    void TemporaryTable::SetDataNeeded(vireo_uint16, bool)
    {
    }

    bool TemporaryTable::GetDataNeeded(vireo_uint16)
    {
        return true;
    }

    void TemporaryTable::MarkCell(vireo_uint16)
    {
    }

    ResultType TemporaryTable::GetResultType()
    {
        return RESULT_SET;
    }

    bool TemporaryTable::HasRowCount()
    {
        return true;
    }

    bool TemporaryTable::GetRowCount(vireo_uint64& out_rowCount)
    {
        out_rowCount = m_swapManager->GetRowCount();
        return true;
    }

    IColumns* TemporaryTable::GetSelectColumns()
    {
        return m_info->m_columns;
    }

    bool TemporaryTable::IsBulkFetchSupported(std::set<vireo_uint32>&)
    {
        return false;
    }

    void TemporaryTable::SetCursorType(RURCursorType)
    {
    }

    void TemporaryTable::SetFetchRowsetSize(vireo_uint32)
    {
    }

    vireo_uint64 TemporaryTable::Size() const
    {
        return m_swapManager->GetRowCount();
    }

    bool TemporaryTable::LastAppendFilledBlock()
    {
        return m_filled;
    }

    // m_currentRow keeps its old value, but with m_moved false the next Move counts as the first,
    // and with no current block a read or write before it throws.
    void TemporaryTable::MoveToBeforeFirstRow()
    {
        m_moved = false;
        m_currentBlock = nullptr;
    }

    void TemporaryTable::AppendRow()
    {
        m_currentBlock = m_swapManager->AppendRow();
        // With 50 writable rows, a block now holding 50 gives true and one holding 49 gives false.
        // LastAppendFilledBlock reports the result until the next append.
        m_filled = m_currentBlock->m_numRows >= m_currentBlock->m_writableRows;
        // The count already includes the new row, so the first append gives row 0.
        m_currentRow = m_swapManager->GetRowCount() - 1;
    }

    // A null block stands for a cursor that is not on a row: after construction, CloseCursor,
    // MoveToBeforeFirstRow or a failed Move.
    void TemporaryTable::CheckCurrentRow() const
    {
        if (!m_currentBlock)
        {
            TemporaryTableErrors::ThrowRUR(L"CannotAccessDataWithCursor");
        }
    }

    bool TemporaryTable::WriteData(vireo_uint16 in_column, Support::SqlData* in_sqlData, vireo_uint32 in_offset)
    {
        CheckCurrentRow();
        VIREO_ASSERT(in_sqlData);
        if (in_column >= m_info->m_columns->GetColumnCount())
        {
            TT_THROW_INVALID_ARGUMENT();
        }
        if (m_info->IsLongData(in_column) && !in_sqlData->IsNull())
        {
            const vireo_uint32 length = in_sqlData->GetLength();
            if (m_info->m_bookmarkCache.IsNull())
            {
                // Without a bookmark the row is the only place the value can
                // be: what does not fit whole is refused, never cut.
                const vireo_uint64 needed = static_cast<vireo_uint64>(in_offset) + length;
                if ((0 != in_offset) || (length > s_maxCachedLOBSize))
                {
                    TemporaryTableErrors::ThrowRUR(
                        L"TempTableCellOverflow",
                        { m_swapManager->GetBlockProperties().GetQualifiedColumnName(in_column),
                          Support::NumberConverter::ConvertUInt32ToWString(s_maxCachedLOBSize),
                          Support::vireo_wstring(std::to_string(needed)) });
                }
                m_currentBlock->WriteData(in_column, in_sqlData->GetBuffer(), length);
                return false;
            }
            if (0 == in_offset)
            {
                m_currentBlock->WriteData(in_column, in_sqlData->GetBuffer(),
                                          (length > s_maxCachedLOBSize) ? s_maxCachedLOBSize : length);
                // A value that ends before the row's part is full is whole
                // there, as RetrieveData reads it: it needs neither the cache
                // nor a bookmark, and most values of a wide column are short.
                if (length < s_maxCachedLOBSize)
                {
                    return false;
                }
            }
            // Reached by a first piece that fills the row's part and by each later piece. A value
            // of exactly s_maxCachedLOBSize bytes comes here as well, because from the row alone
            // it looks the same as a cut one.
            WriteDataToCacheFromSource(in_column, in_column, in_sqlData, in_offset);
            return false;
        }
        // Ordinary and null values are written in one go, so a piece at a later offset is refused.
        if (0 != in_offset)
        {
            TT_THROW_INVALID_ARGUMENT();
        }
        m_currentBlock->WriteData(in_column, in_sqlData);
        return false;
    }

    bool TemporaryTable::RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                                      vireo_int32 in_maxSize)
    {
        CheckCurrentRow();
        VIREO_ASSERT(io_data);
        VIREO_ASSERT(in_offset >= 0);
        if (in_column >= m_info->m_columns->GetColumnCount())
        {
            TT_THROW_INVALID_ARGUMENT();
        }
        // Without a bookmark cache a long-data cell holds its whole value and
        // reads like any other.
        if (!m_info->IsLongData(in_column) || m_info->m_bookmarkCache.IsNull())
        {
            return m_currentBlock->RetrieveData(m_currentRow, in_column, io_data, in_offset, in_maxSize);
        }
        if (static_cast<vireo_uint32>(in_offset) < s_maxCachedLOBSize)
        {
            // Take 100 for s_maxCachedLOBSize and reads without a size limit. A 40-byte value read
            // from offset 10 gives 30 bytes, and 10 + 30 is below 100, so the row held it all. A
            // 250-byte value has 100 bytes in the row; the same read gives 90, and 10 + 90 is not
            // below 100, so the range is read again through the bookmark.
            if (m_currentBlock->RetrieveData(m_currentRow, in_column, io_data, in_offset, in_maxSize))
            {
                // More can remain in the cell only if the piece stopped short of the end of the
                // row's part.
                VIREO_ASSERT(in_offset + io_data->GetLength() < s_maxCachedLOBSize);
                return true;
            }
            if (io_data->IsNull())
            {
                return false;
            }
            // A value that ends before the row's part is full is whole there:
            // the row keeps the first part of every value in full.
            if (in_offset + io_data->GetLength() < s_maxCachedLOBSize)
            {
                return false;
            }
        }
        Support::SqlData* bookmark = m_info->m_bookmarkCache.Get();
        // The holder is reused between reads, so a null flag left from an earlier one is cleared.
        bookmark->SetNull(false);
        m_currentBlock->RetrieveData(m_currentRow, m_info->m_bookmarkColumnIndex, bookmark, 0,
                                     m_info->m_bookmarkLength);
        if (!m_info->m_cacheTable.IsNull())
        {
            IBookmarkable* cache = dynamic_cast<IBookmarkable*>(m_info->m_cacheTable.Get());
            VIREO_ASSERT(cache);
            cache->GotoBookmark(static_cast<const unsigned char*>(bookmark->GetBuffer()));
            // The offset goes on unchanged: it counts from the start of the value, not from the
            // end of the row's part.
            return m_info->m_cacheTable->RetrieveData(in_column, io_data, in_offset, in_maxSize);
        }
        return RetrieveDataFromSource(in_column, io_data, in_offset, in_maxSize);
    }

    // RetrieveData comes here when there is a bookmark cache but no cache table. This class has no
    // source to read from, so the call throws.
    bool TemporaryTable::RetrieveDataFromSource(vireo_uint16, Support::SqlData*, vireo_int32, vireo_int32)
    {
        TT_THROW_INVALID_OPERATION("RetrieveDataFromSource");
    }

    bool TemporaryTable::WriteDataToCacheFromSource(vireo_uint16, vireo_uint16, Support::SqlData*, vireo_uint32)
    {
        TT_THROW_INVALID_OPERATION("WriteDataToCacheFromSource");
    }

    bool TemporaryTable::Move(RURDirection in_direction, vireo_int32 in_offset)
    {
        const vireo_uint64 rowCount = m_swapManager->GetRowCount();
        // Decided with m_moved as it was before this call, so that a first move can be told from
        // later ones; the flag is set only afterwards. The outcome's row is stored on failure too,
        // and the next Move passes it in as its start.
        const CursorOutcome outcome = DecideMove(m_moved, in_direction, in_offset, m_currentRow, rowCount);
        m_moved = true;
        m_currentRow = outcome.m_row;
        if (CursorOutcome::SUCCESS == outcome.m_kind)
        {
            m_swapManager->MoveToRow(m_currentBlock, m_currentRow, true);
            return true;
        }
        // The block read last may be swapped out again; a block still being
        // appended to is not the reading block and stays.
        m_swapManager->MarkFinishRetrieving(nullptr);
        // With no current block, a read after a failed move throws in CheckCurrentRow instead of
        // using a block that may have been swapped out.
        m_currentBlock = nullptr;
        return false;
    }
}
}
