/*
 * Stores a temporary table's rows in a row list inside a memory-mapped file, with one writer and
 * one reader on that same list. InitializeColumns builds both and has to come before a cell is
 * written or read. AppendRow starts a row, WriteData fills it and RowDone adds it; reading goes
 * through Move, or MoveToBlock and SetRowInBlock, and then RetrieveData. A long value has its
 * first part in the row and, if there is a bookmark, is reached in full through the bookmark in
 * the row's last cell.
 */
#include "RUR/TemporaryTable/TableInRowlist.h"

#include <cstring>

#include "RUR/IBookmarkable.h"
#include "RUR/IColumns.h"
#include "RUR/IDriver.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/TemporaryTable/CursorRule.h"
#include "RUR/TemporaryTable/RowList.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "RUR/TemporaryTable/RowlistReader.h"
#include "RUR/TemporaryTable/RowlistWriter.h"
#include "RUR/TemporaryTable/TemporaryTableErrors.h"
#include "SQLEngine/Executor/TemporaryTable/RowForm.h"
#include "Support/AttributeData.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "filemap.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const vireo_uint64 MAPPING_WINDOW = 8388608;

        // DeliverCell honours offset and maximum size for these types alone; a cell of another
        // type, such as an integer, is delivered whole.
        bool ReadInParts(const Support::SqlTypeMetadata& in_metadata)
        {
            return in_metadata.IsCharacterType() || in_metadata.IsWideCharacterType() || in_metadata.IsBinaryType();
        }

        // The folder of the row-list file. Its rows would reach the disk in
        // the clear, so encrypted swap storage refuses the table before any
        // file exists.
        Support::vireo_wstring RowlistFolder()
        {
            IDriver* driver = RURDriverSingleton::GetRURDriver();
            const Support::AttributeData* encrypt =
                driver ? driver->GetProperty(RUR_DRIVER_ENCRYPT_SWAP_FILE) : nullptr;
            Support::vireo_wstring folder;
            // Either the driver property or the singleton's flag is enough to refuse; without a
            // driver only the flag decides. The folder then stays unset and ends in the same error
            // as a missing one.
            if (!(encrypt && (1 == encrypt->GetUInt32Value())) && !RURDriverSingleton::GetEncryptSwapFile())
            {
                folder = RURDriverSingleton::GetChilbertFilePath();
            }
            if (folder.IsNull() || folder.IsEmpty())
            {
                TemporaryTableErrors::ThrowRUR(L"FileMapCreationError", { Support::vireo_wstring::Empty() });
            }
            return folder;
        }

        // One stored cell into io_data: from the offset, at most the maximum
        // size (-1: all) for a cell read in parts; true when more remains.
        bool DeliverCell(const val_s& in_cell, bool in_partial, Support::SqlData* io_data, vireo_int32 in_offset,
                         vireo_int32 in_maxSize)
        {
            // This test comes before the cast to unsigned, which would turn a length of -1 into
            // 4294967295.
            if (!in_cell.data || (in_cell.leng < 0))
            {
                io_data->SetNull(true);
                return false;
            }
            const vireo_uint32 length = static_cast<vireo_uint32>(in_cell.leng);
            // An offset equal to the length is allowed and gives a cell read in parts an empty
            // last piece.
            if ((in_offset < 0) || (static_cast<vireo_uint32>(in_offset) > length))
            {
                TT_THROW_INVALID_ARGUMENT();
            }
            vireo_uint32 start = 0;
            vireo_uint32 count = length;
            bool more = false;
            if (in_partial)
            {
                start = static_cast<vireo_uint32>(in_offset);
                count = length - start;
                // With a 10-byte cell, offset 4 and maximum size 3, count drops from 6 to 3 and
                // more is true. With maximum size 6 the rest fits exactly and more stays false.
                // Widening to 64 bits keeps the signed and unsigned values comparable.
                if ((-1 != in_maxSize) && (static_cast<vireo_int64>(in_maxSize) < static_cast<vireo_int64>(count)))
                {
                    count = VIREO_NUMBER_CAST(vireo_uint32, in_maxSize);
                    more = true;
                }
            }
            io_data->SetLength(count);
            if (count)
            {
                memcpy(io_data->GetBuffer(), static_cast<const unsigned char*>(in_cell.data) + start, count);
            }
            return more;
        }
    }

    // The initializer list calls RowlistFolder() for m_memMappedFile, so a refused folder throws
    // before the body maps anything. Reader and writer do not exist until InitializeColumns.
    TableInRowlist::TableInRowlist(Support::AutoPtr<TemporaryTableInfo> in_info, vireo_uint32 in_blockSize,
                                   bool in_direct) :
        m_info(in_info),
        m_currentRow(0),
        m_rowMarker(-1),
        m_filled(false),
        m_cacheMoved(false),
        m_bookmarkBufferSize(0),
        m_memMappedFile(RowlistFolder(), nullptr),
        m_moved(false),
        m_blockSize(in_blockSize),
        m_direct(in_direct)
    {
        filemap_s* map = filemap_create_with_file(m_memMappedFile.GetFD(), MAPPING_WINDOW);
        if (!map)
        {
            TemporaryTableErrors::ThrowRUR(L"FileMapCreationError", { m_memMappedFile.GetName() });
        }
        m_fileMap.Reset(new FileMap(map));
        m_rowList.Reset(new RowList(m_fileMap.Get(), m_blockSize));
    }

    TableInRowlist::~TableInRowlist()
    {
        // Users go before what they use: writer and reader were built on the row list and the
        // form, the row list on the file map. m_memMappedFile is a member destroyed after this
        // body, so the file object outlasts the mapping.
        m_writer.Reset(nullptr);
        m_reader.Reset(nullptr);
        m_rowList.Reset(nullptr);
        m_rowForm.Reset(nullptr);
        m_fileMap.Reset(nullptr);
    }

    // Maps cell positions in the stored row to table columns. For a table of 5 columns, in_columns
    // {3, 1} and a bookmark give k = 3 and m_positionColumns {3, 1, 5}: the bookmark takes the
    // last cell and is numbered one past the last real column.
    void TableInRowlist::InitializeColumns(const std::vector<vireo_uint16>& in_columns)
    {
        // An empty list becomes column 0, so the row form has at least one cell; on a table with
        // no columns the range check below then throws.
        const std::vector<vireo_uint16> listed = in_columns.empty() ? std::vector<vireo_uint16>(1, 0) : in_columns;
        const vireo_uint16 count = VIREO_NUMBER_CAST(vireo_uint16, listed.size());
        const bool bookmark = !m_info->m_bookmarkCache.IsNull();
        const unsigned k = count + (bookmark ? 1u : 0u);
        std::vector<unsigned char> aligns(k);
        std::vector<vireo_uint8> partial(k);
        std::vector<vireo_uint16> columns(k);
        const vireo_uint16 columnCount = m_info->m_columns->GetColumnCount();
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            if (listed[i] >= columnCount)
            {
                TT_THROW_INVALID_ARGUMENT();
            }
            const Support::SqlTypeMetadata& metadata = *m_info->m_columns->GetColumn(listed[i])->GetMetadata();
            aligns[i] = static_cast<unsigned char>(metadata.GetAlignment());
            partial[i] = ReadInParts(metadata) ? 1 : 0;
            columns[i] = listed[i];
        }
        if (bookmark)
        {
            const Support::SqlTypeMetadata& metadata = *m_info->m_bookmarkCache->GetMetadata();
            aligns[count] = static_cast<unsigned char>(metadata.GetAlignment());
            partial[count] = ReadInParts(metadata) ? 1 : 0;
            columns[count] = columnCount;
        }
        // All three objects are complete before a member changes, so an exception on the way
        // leaves the former set in place. The assignments then replace the old writer and reader
        // before the form they were built on.
        Support::AutoPtr<RowForm> form(new RowForm(k, aligns.data()));
        Support::AutoPtr<RowlistReader> reader(new RowlistReader(*m_rowList, *form));
        Support::AutoPtr<RowlistWriter> writer(new RowlistWriter(*m_rowList, *form, m_blockSize, m_direct));
        m_writer = writer;
        m_reader = reader;
        m_rowForm = form;
        m_partialReadFlags.swap(partial);
        m_positionColumns.swap(columns);
    }

    // Checks a cell position, not a table column. Until InitializeColumns has run,
    // m_positionColumns is empty and each position is refused, so WriteData and RetrieveData throw
    // before they touch the writer or reader.
    void TableInRowlist::CheckPosition(vireo_uint16 in_position) const
    {
        // The position equal to the info's column count is the bookmark's.
        if ((in_position > m_info->m_columns->GetColumnCount()) || (in_position >= m_positionColumns.size()))
        {
            TT_THROW_INVALID_ARGUMENT();
        }
    }

    // Long-data flags are looked up by table column, hence the translation. The index is not
    // checked here; callers run CheckPosition first.
    bool TableInRowlist::IsLongDataPosition(vireo_uint16 in_position) const
    {
        return m_info->IsLongData(m_positionColumns[in_position]);
    }

    bool TableInRowlist::WriteData(vireo_uint16 in_column, Support::SqlData* in_sqlData, vireo_uint32 in_offset)
    {
        CheckPosition(in_column);
        VIREO_ASSERT(in_sqlData);
        if (IsLongDataPosition(in_column) && !in_sqlData->IsNull())
        {
            const vireo_uint32 length = in_sqlData->GetLength();
            if (m_info->m_bookmarkCache.IsNull())
            {
                // Without a bookmark the row is the only place the value can
                // be: what does not fit whole is refused, never cut.
                if ((0 != in_offset) || (length > s_maxCachedLOBSize))
                {
                    // Summed in 64 bits because offset plus length can pass the 32-bit range.
                    const vireo_uint64 needed = static_cast<vireo_uint64>(in_offset) + length;
                    TemporaryTableErrors::ThrowRUR(
                        L"TempTableCellOverflow",
                        { RowProperties::QualifiedColumnName(*m_info->m_columns->GetColumn(m_positionColumns[in_column])),
                          Support::NumberConverter::ConvertUInt32ToWString(s_maxCachedLOBSize),
                          Support::vireo_wstring(std::to_string(needed)) });
                }
                m_writer->WriteDataToBuffer(in_column, *in_sqlData, length);
                return false;
            }
            // Only the piece at offset 0 puts bytes in the row, cut to s_maxCachedLOBSize. The
            // cache call below still gets the uncut piece, as RetrieveData asks the cache for
            // offsets counted from the start of the value.
            if (0 == in_offset)
            {
                m_writer->WriteDataToBuffer(in_column, *in_sqlData,
                                            (length > s_maxCachedLOBSize) ? s_maxCachedLOBSize : length);
            }
            WriteDataToCacheFromSource(in_column, in_column, in_sqlData, in_offset);
            return false;
        }
        if (0 != in_offset)
        {
            TT_THROW_INVALID_ARGUMENT();
        }
        m_writer->WriteDataToBuffer(in_column, *in_sqlData, in_sqlData->GetLength());
        return false;
    }

    bool TableInRowlist::RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                                      vireo_int32 in_maxSize)
    {
        VIREO_ASSERT(io_data);
        CheckPosition(in_column);
        const bool partial = 0 != m_partialReadFlags[in_column];
        if (!IsLongDataPosition(in_column) || m_info->m_bookmarkCache.IsNull())
        {
            return DeliverCell(m_reader->GetCell(in_column), partial, io_data, in_offset, in_maxSize);
        }
        if ((in_offset >= 0) && (static_cast<vireo_uint32>(in_offset) < s_maxCachedLOBSize))
        {
            const bool more = DeliverCell(m_reader->GetCell(in_column), partial, io_data, in_offset, in_maxSize);
            // True means the piece ended inside the row's part and is complete as asked. False
            // does not prove the value's end, because the row may hold a cut first part; the same
            // range is then read again through the bookmark. A non-null read with maximum size -1
            // therefore goes on past the row.
            if (more || io_data->IsNull())
            {
                return more;
            }
        }
        Support::SqlData* bookmark = m_info->m_bookmarkCache.Get();
        // This holder is reused between reads, and DeliverCell marks it null for a null cell
        // without calling SetNull(false) otherwise, so an earlier flag is cleared first.
        bookmark->SetNull(false);
        const vireo_uint16 last = static_cast<vireo_uint16>(m_positionColumns.size() - 1);
        DeliverCell(m_reader->GetCell(last), 0 != m_partialReadFlags[last], bookmark, 0, m_info->m_bookmarkLength);
        if (m_info->m_cacheTable.IsNull())
        {
            return RetrieveDataFromSource(in_column, io_data, in_offset, in_maxSize);
        }
        IBookmarkable* cache = dynamic_cast<IBookmarkable*>(m_info->m_cacheTable.Get());
        VIREO_ASSERT(cache);
        const bool found = cache->GotoBookmark(static_cast<const unsigned char*>(bookmark->GetBuffer()));
        VIREO_ASSERT(found);
        m_cacheMoved = true;
        return m_info->m_cacheTable->RetrieveData(m_positionColumns[in_column], io_data, in_offset, in_maxSize);
    }

    // DecideMove must see m_moved as it was before this call, so the flag is set after it. The
    // outcome's row is kept even when the move fails, while the reader moves only on success.
    // Before InitializeColumns there is no writer and the row count is 0.
    bool TableInRowlist::Move(RURDirection in_direction, vireo_int32 in_offset)
    {
        const vireo_uint64 rowCount = m_writer.IsNull() ? 0 : m_writer->GetRowsAdded();
        const CursorOutcome outcome = DecideMove(m_moved, in_direction, in_offset, m_currentRow, rowCount);
        m_moved = true;
        m_currentRow = outcome.m_row;
        return (CursorOutcome::SUCCESS == outcome.m_kind) && m_reader->MoveToRow(m_currentRow);
    }

    // Starts a row without adding it to the row list; RowDone does that. The cache table appends
    // its row first, so that the bookmark put in m_bookmarkBuffer belongs to the row being built.
    // With an empty buffer no bookmark is taken.
    void TableInRowlist::AppendRow()
    {
        m_filled = false;
        if (!m_info->m_cacheTable.IsNull())
        {
            m_info->m_cacheTable->AppendRow();
            IBookmarkable* cache = dynamic_cast<IBookmarkable*>(m_info->m_cacheTable.Get());
            if (cache && !m_bookmarkBuffer.empty())
            {
                cache->GetBookmark(m_bookmarkBuffer.data());
            }
        }
    }

    bool TableInRowlist::RowDone()
    {
        m_filled = m_writer->AddRow();
        return m_filled;
    }

    void TableInRowlist::FlushDataBlock()
    {
        m_writer->FlushDataBlock();
        m_filled = true;
    }

    // Neither this nor SetRowInBlock changes m_currentRow, so a later Move still starts from the
    // row the cursor had before. It needs InitializeColumns to have run.
    vireo_int32 TableInRowlist::MoveToBlock(vireo_uint64 in_view)
    {
        return m_reader->MoveToBlock(in_view);
    }

    void TableInRowlist::SetRowInBlock(vireo_uint64 in_row)
    {
        VIREO_ASSERT(!m_reader.IsNull());
        m_reader->SetCurrentIndex(in_row);
    }

    vireo_uint64 TableInRowlist::GetBlockCount() const
    {
        return m_reader.IsNull() ? 0 : m_reader->GetBlockCount();
    }

    vireo_uint64 TableInRowlist::GetNonEmptyBlockCount() const
    {
        return m_reader.IsNull() ? 0 : m_reader->GetNonEmptyBlockCount();
    }

    vireo_uint64 TableInRowlist::Size() const
    {
        return m_reader.IsNull() ? 0 : m_reader->GetRowCount();
    }

    bool TableInRowlist::GetRowCount(vireo_uint64& out_rowCount)
    {
        out_rowCount = Size();
        return true;
    }

    // Testing the writer covers the reader too, as InitializeColumns sets both together. Clearing
    // m_moved makes the next Move count as the first.
    void TableInRowlist::CloseCursor()
    {
        m_currentRow = 0;
        m_moved = false;
        if (!m_writer.IsNull())
        {
            m_writer->Clear();
            m_reader->Clear();
        }
    }

    // Throws on each call, in line with IsBulkFetchSupported answering false.
    vireo_uint32 TableInRowlist::BulkFetch(vireo_uint32, const std::vector<IBulkProcessor*>&)
    {
        TemporaryTableErrors::ThrowRUR(L"FuncNotSupported");
    }

    void TableInRowlist::SetDataNeeded(vireo_uint16, bool)
    {
    }

    bool TableInRowlist::GetDataNeeded(vireo_uint16)
    {
        return true;
    }

    void TableInRowlist::MarkCell(vireo_uint16)
    {
    }

    ResultType TableInRowlist::GetResultType()
    {
        return RESULT_SET;
    }

    bool TableInRowlist::HasRowCount()
    {
        return true;
    }

    IColumns* TableInRowlist::GetSelectColumns()
    {
        return m_info->m_columns;
    }

    bool TableInRowlist::IsBulkFetchSupported(std::set<vireo_uint32>&)
    {
        return false;
    }

    void TableInRowlist::SetCursorType(RURCursorType)
    {
    }

    void TableInRowlist::SetFetchRowsetSize(vireo_uint32)
    {
    }
}
}
