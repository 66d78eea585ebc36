#ifndef VIREO_SQLENGINE_ETPROJECT_H
#define VIREO_SQLENGINE_ETPROJECT_H

#include "SQLEngine/Executor/ETree/Relational/ETBinaryLeftRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueList;

    // The projection: one value expression per output column, computed over
    // the rows of its input at the input's own positions (its row count,
    // moves and bookmarks). The output columns are described by the
    // algebraic projection list, which outlives the execution tree.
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

    private:
        AEValueList& m_aeProjectList;
    };
}
}

#endif
