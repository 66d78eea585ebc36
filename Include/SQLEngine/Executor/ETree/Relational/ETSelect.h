#ifndef VIREO_SQLENGINE_ETSELECT_H
#define VIREO_SQLENGINE_ETSELECT_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETBinaryLeftRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The filter: the rows of its input for which the condition is TRUE, at
    // the input's own positions (its columns, data and bookmarks).
    class ETSelect : public ETBinaryLeftRelationalExpr<ETBooleanExpr>
    {
    public:
        // Takes both over; either null raises SEInvalidArgumentException and
        // deletes the other.
        ETSelect(Support::AutoPtr<ETRelationalExpr> in_operand, Support::AutoPtr<ETBooleanExpr> in_condition);

        ~ETSelect() override;

        ETBooleanExpr* GetSelectCond() const
        {
            return GetRightOperand();
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETSelect".
        Support::vireo_wstring GetLogString() const override;

        // Opens the condition, then the input with the caller's cursor type
        // and no row limit; when the input fails to open, the condition is
        // closed again.
        void Open(const Context& in_context) override;

        // The input and the condition are open.
        bool IsOpen() const override;

        // When open: the input, then the condition.
        void Close() override;

        // The input, then the condition.
        void Reset() override;

        // Moves the input with the request until the condition is TRUE on
        // its row or the input has no further row.
        bool DoMove(const ETMoveRequest& in_request) override;

        // Its row is its input's current row.
        bool EnableRowWarnings() override;
        void PostRowWarnings() override;

        RUR::IColumns* GetColumns() override;
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        vireo_uint16 GetColumnCount() override;

        // False: how many rows pass is not known.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;
        bool MarkCell(vireo_uint16 in_column) override;
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
    };
}
}

#endif
