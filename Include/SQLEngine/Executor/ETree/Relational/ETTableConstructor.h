#ifndef VIREO_SQLENGINE_ETTABLECONSTRUCTOR_H
#define VIREO_SQLENGINE_ETTABLECONSTRUCTOR_H

#include <vector>

#include "RUR/IColumns.h"
#include "SQLEngine/Executor/ETree/ETUnaryExprT.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Statement/ETStoredLength.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueList;
    class ETMaterializer;

    // The rows of a VALUES list, in statement order: all cells of all rows
    // in one value list, row after row, each cell of its column's type. Every
    // move goes to the next row, whatever its direction. Bookmarks are the
    // 1-based row number, 8 bytes in native order.
    class ETTableConstructor
        : public ETUnaryExprT<ETRelationalExpr, ETValueList, Support::AutoPtr<ETValueList>>
    {
    public:
        // Takes the columns over; an empty list fails the assertion.
        explicit ETTableConstructor(Support::AutoPtr<RUR::IColumns> in_columns);

        ~ETTableConstructor() override;

        // Appends one row before the tree is opened: each cell materialized,
        // and wrapped in a conversion to its column's type unless it is
        // DEFAULT or NULL or of that type already. With in_isStored (the
        // rows of an INSERT, whose columns are the target's) the conversion
        // leaves a cell longer than its column whole (ETMaterializerUtils::
        // AddStoreConversionNode), and RetrieveData refuses it.
        void AddRow(AEValueList& in_row, ETMaterializer& in_materializer, bool in_isStored);

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETTableConstructor".
        Support::vireo_wstring GetLogString() const override;

        // Forward-only cursors only (SEInvalidArgumentException otherwise):
        // opens every cell and stands before the first row.
        void Open(const Context& in_context) override;
        bool IsOpen() const override;
        void Close() override;
        void Reset() override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        RUR::IColumns* GetColumns() override;
        vireo_uint16 GetColumnCount() override;
        bool GetDataNeeded(vireo_uint16 in_column) override;

        // The number of rows.
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        bool IsOffsetSupported() override;

        // The current row's cell; true when more of it remains. A stored
        // row's cell that its column does not take (ETStoredLength) raises
        // SE_ERR_RIGHT_DATA_TRUNCATION with NO_ROW_NUMBER and the 1-based
        // column, so that a cache of the rows never holds it and an INSERT
        // that reads them all first stores none of them; a whole cell whose
        // excess characters are all spaces is cut to the column instead.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;

        // The next row; past the last, false, and the position stays.
        bool DoMove(const ETMoveRequest& in_request) override;

        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;

        // Row 0 or a row beyond the last gives false and keeps the position.
        bool GotoBookmark(const unsigned char* in_bookmark) override;

    private:
        vireo_uint32 CellIndex(vireo_uint16 in_column) const;

        Support::AutoPtr<RUR::IColumns> m_columns;
        vireo_uint64 m_currentRow;
        vireo_uint16 m_numColumns;
        bool m_isOpen;
        // Per column, what it takes of a stored row's cell; empty for rows
        // that are not stored.
        std::vector<ETStoredLength> m_storedLengths;
    };
}
}

#endif
