#ifndef VIREO_VOZORO_TQBASERESULTSET_H
#define VIREO_VOZORO_TQBASERESULTSET_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <aws/vozoro/model/ColumnInfo.h>
#include <aws/vozoro/model/Datum.h>
#include <aws/vozoro/model/Row.h>

#include "RUR/RURResultSetColumns.h"
#include "RUR/RURSimpleResultSet.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZType.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace Vozoro
{
    class TQClient;
    class TQStatement;
    struct TQExecutionContext;
    struct VozoroSettings;

    // What the paged, multi-buffered and streamed results of a Vozoro query
    // share: the columns made from the service's column descriptions, the
    // current row as text cells, and the conversion of one cell on request.
    //
    // Cells do not own their text: they point into the current page, the
    // current stream row or m_joinedCell, are not NUL-terminated, and stay
    // valid only until the next move. A null pointer is SQL NULL.
    class TQBaseResultSet : public RUR::RURSimpleResultSet
    {
    public:
        typedef std::pair<const char*, vireo_uint32> Cell;

        // in_statement, in_client, in_settings and in_log outlive the result.
        TQBaseResultSet(TQStatement* in_statement, TQClient& in_client, const VozoroSettings& in_settings,
                        Support::ILogger* in_log, bool in_hasRowCount, bool in_skipFirstRow);

        ~TQBaseResultSet() override;

        using RURSimpleResultSet::GetRowCount;

        RUR::IColumns* GetSelectColumns() override;

        bool HasRowCount() override;

        // Always 4294967295 (no count); returns the constructor's flag.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        // Converts the whole cell on every call, from in_offset for text and
        // binary; a text comes whole from there. True while binary bytes
        // remain.
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) final;

        // The same with the length from in_offset to the end of the value
        // where binary bytes remain: the whole cell is at hand. Final, as is
        // the one above, so that a cell reaches its reader without a second
        // virtual call.
        vireo_int64 RetrieveData(vireo_uint16 in_column, Support::SqlData& io_data, vireo_uint64 in_offset,
                                 vireo_int32 in_maxSize) final;

        // The cell as the service sent it, for the exact numeric, integer,
        // floating, boolean, date and timestamp columns, whose text RetrieveData
        // parses with the types' own readers, and for the character columns,
        // whose text is the value RetrieveData hands out.
        bool GetCellText(vireo_uint16 in_column, const char*& out_text, vireo_uint32& out_length) override;
        using RUR::IResult::GetCellText;

        // The current row's cells: every move points this same view at them.
        const RowCellTexts* GetRowCellTexts() override { return &m_row; }

        // The column the service's description of one makes, as a result's
        // own columns are made.
        static Support::AutoPtr<RUR::IColumn> MakeColumn(const Aws::Vozoro::Model::ColumnInfo& in_info,
                                                         const VozoroSettings& in_settings);

    protected:
        // Called once, by the subclass constructor, before the cells are
        // sized; raises "TQTooManyColumns" for more columns than an ODBC
        // application can address (32767).
        void InitializeColumns(const std::vector<Aws::Vozoro::Model::ColumnInfo>& in_columns);

        // The column descriptions of the result's first answer, before
        // InitializeColumns: raises "TQUnknownFetchError" naming in_context's
        // execution when they are no list (in_isList false), or an empty one
        // for a statement of in_context that returns rows.
        void CheckColumnList(bool in_isList, std::size_t in_count, const TQExecutionContext& in_context);

        // Load the cells of one row; false, cells untouched, when there are
        // no columns, all NULL for a tab-split row without datums. A row
        // of another count of datums than the columns (but a one-column
        // row's, which is joined) raises "TQUnexpectedNumResultColumns",
        // the cells all NULL.
        bool ParseCurrRow(const Aws::Vozoro::Model::Row* in_row);
        // A page row's datums as cells (a null text: no value), as
        // ParseCurrRow loads them.
        bool LoadPageCells(const Cell* in_datums, vireo_uint32 in_count);
        // A streamed row's datums as cells, a null text for a datum without
        // a value, as ParseCurrRow loads them; the texts must live until
        // the next move.
        bool LoadStreamCells(const std::vector<Cell>& in_row);

        // A block's first row had in_numColumnsReturned datums, not the column count.
        void PostUnexpectedNumColsWarning(const vireo_uint32& in_numColumnsReturned);

        // The block check on a first row of in_numDatums datums: one datum
        // that holds a tab, for more columns, switches to tab-split rows
        // with a warning ("ParseBadResultRowsAsTabDelimited"); any other
        // short row raises "TQUnexpectedNumResultColumns".
        void CheckRowShape(const Cell* in_datums, vireo_uint32 in_numDatums);

        // Every cell NULL; what a row without datums yields.
        void SetAllCellsNull();

        // in_count cells, all NULL, shown as the current row.
        void ResetCells(std::size_t in_count);

        // The row's cells are in_cells, which live until the next move: shown
        // where they are, not copied.
        void ShowCells(const Cell* in_cells)
        {
            m_row.m_cells = in_cells;
            m_row.m_count = m_cells.size();
        }

        // Called whenever a new block of rows becomes current.
        virtual void CheckResultSetBlock() = 0;

        Support::ILogger* m_log;
        const VozoroSettings& m_settings;
        TQClient& m_client;
        std::vector<Support::ZUZType> m_columnTypes;
        // Room of the column count for cells the result makes itself (NULLs,
        // a joined or tab-split row); m_row shows the current row's, here or
        // where the page or stream keeps them.
        std::vector<Cell> m_cells;
        RowCellTexts m_row;
        TQStatement* m_statement;
        // The paged kinds' own first-move flag: the base class sets its
        // namesake before MoveToNextRow runs.
        bool m_hasStartedFetch;
        bool m_hasRowCount;
        // The result's first row holds the column labels.
        bool m_skipFirstRow;
        std::string m_joinedCell;
        bool m_parseAsTabDelimited;
        RUR::RURResultSetColumns m_columns;
        // Whether a row's move and a cell's retrieval write their entrance
        // lines: asked once per result, not once per row or cell.
        bool m_isTracing;

    private:
        // The first datum's text split at tabs into the cells; a null text
        // (no value) makes every cell NULL.
        void ParseCellAsTabDelimited(const Cell& in_datum);

        // A row of a tab-split block: its one datum split, NULLs for none;
        // more datums raise.
        bool LoadTabDelimitedCells(const Cell* in_datums, vireo_uint32 in_count);

        bool RetrieveBinary(const Cell& in_cell, Support::SqlData* io_data, vireo_int32 in_offset,
                            vireo_int32 in_maxSize);

        // The hexadecimal text of the current binary cell without its spaces,
        // and its bytes; reused from call to call.
        std::string m_hexText;
        std::vector<vireo_uint8> m_binary;
        vireo_uint32 m_binaryLength;

        // A model row's datums as cells, for ParseCurrRow.
        std::vector<Cell> m_modelCells;
    };
}
}

#endif
