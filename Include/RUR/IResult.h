#ifndef VIREO_RUR_IRESULT_H
#define VIREO_RUR_IRESULT_H

#include <cstddef>
#include <set>
#include <utility>
#include <vector>

#include "RUR/ExecutedSQLInfo.h"
#include "RUR/RURCursorType.h"
#include "RUR/RURDirection.h"
#include "RUR/ResultType.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace RUR
{
    class IBulkProcessor;
    class IColumns;

    // One result of an execution: a row set or a row count. Column numbers
    // are 0-based. A result overrides at least one RetrieveData and one
    // GetRowCount.
    class IResult
    {
    public:
        // Asked of RetrieveData for the whole value.
        static const vireo_int32 RETRIEVE_ALL_DATA = -1;

        // The 64-bit RetrieveData's answer when more of the value remains and
        // its total length is not known.
        static const vireo_int64 MORE_DATA_NO_TOTAL = -4;

        virtual ~IResult();

        // Fetches up to in_rowsetSize rows into the processors; the number of
        // rows delivered.
        virtual vireo_uint32 BulkFetch(vireo_uint32 in_rowsetSize,
                                       const std::vector<IBulkProcessor*>& in_bulkProcessors) = 0;

        virtual void CloseCursor() = 0;

        // Whether the column's data will be read from the rows to come.
        virtual void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) = 0;

        virtual bool GetDataNeeded(vireo_uint16 in_column) = 0;

        // Writes the cell of the current row into io_data from the byte
        // offset, at most in_maxSize bytes (RETRIEVE_ALL_DATA for all); true
        // when more of the value remains. The default is an assertion failure.
        virtual bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data,
                                  vireo_int32 in_offset, vireo_int32 in_maxSize);

        // The same through the 32-bit form: MORE_DATA_NO_TOTAL when more
        // remains, 0 for NULL, else the length io_data holds. An offset beyond
        // the signed 32-bit range is a number-cast error.
        virtual vireo_int64 RetrieveData(vireo_uint16 in_column, Support::SqlData& io_data,
                                         vireo_uint64 in_offset, vireo_int32 in_maxSize);

        // The current row's cell of in_column as the data source's own text
        // of the value, in the syntax of the column's SQL type, where the
        // result holds the column's cells that way: out_text is null for
        // NULL. A text is one the Support reader of the type (NumberConverter,
        // ZUZDate, ZUZTimestamp, ZUZExactNumericType, strict) reads into the
        // value RetrieveData gives (of a boolean, true, false, 1 or 0); of a
        // character column, the bytes RetrieveData gives. False where it does
        // not, for every row of the column alike; the default. The text is
        // not terminated and lives until the next move.
        virtual bool GetCellText(vireo_uint16 in_column, const char*& out_text, vireo_uint32& out_length);

        // A cell's text and length, as GetCellText gives them.
        typedef std::pair<const char*, vireo_uint32> CellText;

        // A row's cells, m_count of them from m_cells.
        struct RowCellTexts
        {
            const CellText* m_cells;
            std::size_t m_count;
        };

        // The current row's cells as GetCellText gives them, by 0-based
        // column, valid for the columns it answers true for: the result's
        // own view, which shows the current row after every move. Null where
        // the result keeps none; the default.
        virtual const RowCellTexts* GetRowCellTexts();

        // GetCellText read from io_texts once a first call has set it, so
        // that a cell costs no virtual call: io_texts starts null and is kept
        // by the caller for in_column alone.
        bool GetCellText(const RowCellTexts*& io_texts, vireo_uint16 in_column, const char*& out_text,
                         vireo_uint32& out_length)
        {
            if ((nullptr != io_texts) && (in_column < io_texts->m_count))
            {
                const CellText& cell = io_texts->m_cells[in_column];
                out_text = cell.first;
                out_length = cell.second;
                return true;
            }
            if (!GetCellText(in_column, out_text, out_length))
            {
                return false;
            }
            io_texts = GetRowCellTexts();
            return true;
        }

        virtual void MarkCell(vireo_uint16 in_column) = 0;

        virtual ResultType GetResultType() = 0;

        virtual bool HasRowCount() = 0;

        // The count, -1 when none is available. The default refuses with an
        // invalid-operation error.
        virtual vireo_int32 GetRowCount();

        // True and the count when one is known; through the two above.
        virtual bool GetRowCount(vireo_uint64& out_rowCount);

        // The columns of a row set, owned by the result; null for a count.
        virtual IColumns* GetSelectColumns() = 0;

        // Whether the bound columns in io_columns can be bulk-fetched.
        virtual bool IsBulkFetchSupported(std::set<vireo_uint32>& io_columns) = 0;

        virtual void SetCursorType(RURCursorType in_cursorType) = 0;

        virtual void SetFetchRowsetSize(vireo_uint32 in_rowsetSize) = 0;

        // True when a row is current afterwards.
        virtual bool Move(RURDirection in_direction, vireo_int32 in_offset) = 0;

        // The default is the unknown statement.
        virtual const ExecutedSQLInfo& GetExecutedSQLInfo() const;
    };
}
}

#endif
