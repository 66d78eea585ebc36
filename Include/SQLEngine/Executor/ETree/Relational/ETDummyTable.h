#ifndef VIREO_SQLENGINE_ETDUMMYTABLE_H
#define VIREO_SQLENGINE_ETDUMMYTABLE_H

#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The relation of a query without FROM: exactly one row, no columns.
    // Moves only forward.
    class ETDummyTable : public ETRelationalExpr
    {
    public:
        ETDummyTable();

        ~ETDummyTable() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;

        // 0; GetChild raises SEInvalidOperationException.
        vireo_uint32 GetChildCount() const override;
        ETNode* GetChild(vireo_uint32 in_index) override;

        // "ETDummyTable".
        Support::vireo_wstring GetLogString() const override;

        // Asserts that it is closed.
        void Open(const Context& in_context) override;
        bool IsOpen() const override;
        void Close() override;

        // The row may be delivered once more.
        void Reset() override;

        // SEInvalidArgumentException: there are no columns.
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        // None (null).
        RUR::IColumns* GetColumns() override;
        vireo_uint16 GetColumnCount() override;
        bool GetDataNeeded(vireo_uint16 in_column) override;

        // 1.
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        bool IsOffsetSupported() override;

        // SEInvalidOperationException once open: there is nothing to read.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;

        // The first next after Open or Reset gives the row, later ones
        // false; another direction raises SEInvalidArgumentException.
        bool DoMove(const ETMoveRequest& in_request) override;

        // 0; GetBookmark and GotoBookmark raise SEInvalidOperationException.
        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;
        bool GotoBookmark(const unsigned char* in_bookmark) override;

    private:
        bool m_rowDelivered;
        bool m_isOpen;
    };
}
}

#endif
