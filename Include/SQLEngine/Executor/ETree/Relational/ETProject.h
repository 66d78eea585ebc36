#ifndef VIREO_SQLENGINE_ETPROJECT_H
#define VIREO_SQLENGINE_ETPROJECT_H

#include <optional>
#include <vector>

#include "SQLEngine/Executor/ETree/Relational/ETBinaryLeftRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueList;

    // The projection: one value expression per output column, computed over
    // the rows of its input at the input's own positions (its row count,
    // moves and bookmarks). The output columns are described by the
    // algebraic projection list, which outlives the execution tree.
    //
    // A computed value read in pieces is computed once per row: a long one
    // whole at its first piece, any other at its first piece past the first,
    // and its pieces are cut from what was kept, so that reading a value in
    // pieces costs what reading it whole does. A column reference, a literal
    // or a parameter reads its pieces itself.
    class ETProject : public ETBinaryLeftRelationalExpr<ETValueList>
    {
    public:
        // Takes the input and the list over; either null raises
        // SEInvalidArgumentException and deletes the other. The algebraic
        // list is not owned.
        ETProject(Support::AutoPtr<ETRelationalExpr> in_operand, Support::AutoPtr<ETValueList> in_projectList,
                  AEValueList& in_aeProjectList);

        ~ETProject() override;

        ETValueList* GetProjectList() const
        {
            return GetRightOperand();
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETProject".
        Support::vireo_wstring GetLogString() const override;

        // Opens the projection list, then the input with the caller's
        // context; when the input fails to open, the list is closed again.
        void Open(const Context& in_context) override;

        // The input's.
        bool IsOpen() const override;

        // When the input is open: the input, then the list.
        void Close() override;

        // Only while open (assertion "IsOpen()"): the list, then the input.
        void Reset() override;

        bool DoMove(const ETMoveRequest& in_request) override;

        // Its row is its input's current row.
        bool EnableRowWarnings() override;
        void PostRowWarnings() override;

        // The algebraic list.
        RUR::IColumns* GetColumns() override;

        // Item in_column of the algebraic list; past its end
        // SEInvalidArgumentException.
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;

        // The number of items of the execution list.
        vireo_uint16 GetColumnCount() override;

        // True: every item is computed.
        bool GetDataNeeded(vireo_uint16 in_column) override;

        bool GetRowCount(vireo_uint64& out_rowCount) override;
        bool IsOffsetSupported() override;

        // Item in_column's.
        bool MarkCell(vireo_uint16 in_column) override;
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        // The input's; a move to the bookmark the projection already stands
        // on keeps the values held for its row.
        bool GotoBookmark(const unsigned char* in_bookmark) override;

    private:
        // The whole value of one computed item, for the row it was computed
        // on.
        struct HeldValue
        {
            bool m_isComputed = false;
            // The row serial it was computed at; 0 while it holds none.
            vireo_uint64 m_row = 0;
            std::optional<Support::DataRequest> m_request;
        };

        // The item's value computed whole (unless it is for this row and
        // the piece is not the first), then the piece cut from it.
        bool RetrievePiece(HeldValue& io_held, vireo_uint16 in_column, Support::DataRequest& io_request);

        // A new row: every held value is of an earlier one.
        void NextRow()
        {
            ++m_row;
            m_isOnBookmark = false;
        }

        AEValueList& m_aeProjectList;
        std::vector<HeldValue> m_heldValues;
        // Counts the rows the projection has stood on, from 1.
        vireo_uint64 m_row;
        // The bookmark of the last GotoBookmark, while no other move followed.
        std::vector<unsigned char> m_bookmark;
        bool m_isOnBookmark;
    };
}
}

#endif
