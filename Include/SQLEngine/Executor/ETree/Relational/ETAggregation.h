#ifndef VIREO_SQLENGINE_ETAGGREGATION_H
#define VIREO_SQLENGINE_ETAGGREGATION_H

#include <atomic>

#include "SQLEngine/Executor/ETree/Relational/ETBinaryLeftRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETDuplicatedRowListener.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueList;

    // Aggregates the rows of its input through the aggregate functions of its
    // project list. In scalar mode it reads the whole input and gives exactly
    // one row, also over no input. In grouped mode its input is an
    // ETDistinctMove over the input sorted on the grouping columns, whose row
    // listener is this operator's: each move of the input consumes one group
    // and feeds its rows to the functions. Column metadata comes from the
    // algebraic aggregation list, which outlives the operator.
    class ETAggregation : public ETBinaryLeftRelationalExpr<ETValueList>
    {
    public:
        // Takes the input and the list over; either null raises
        // SEInvalidArgumentException. The cancel flag is the executor
        // context's, which another thread may set.
        ETAggregation(Support::AutoPtr<ETRelationalExpr> in_operand, Support::AutoPtr<ETValueList> in_projectList,
                      AEValueList& in_aeAggrList, const std::atomic<bool>& in_cancel, bool in_isGrouped);

        ~ETAggregation() override;

        // For ETDistinctMove::SetRowListener.
        ETRowListener* GetRowListener()
        {
            return &m_rowListener;
        }

        ETValueList* GetProjectList() const
        {
            return GetRightOperand();
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETAggregation".
        Support::vireo_wstring GetLogString() const override;

        // Only forward-only, else SEInvalidArgumentException before the input
        // is touched. Opens the input with a default context, then the list;
        // when the list fails to open, the input is closed again.
        void Open(const Context& in_context) override;

        // The input, then the list.
        void Close() override;

        bool IsOpen() const override;

        void Reset() override;

        RUR::IColumns* GetColumns() override;

        // Past the last column SEInvalidArgumentException.
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;

        vireo_uint16 GetColumnCount() override;

        bool GetDataNeeded(vireo_uint16 in_column) override;

        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;

        bool MarkCell(vireo_uint16 in_column) override;

        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        // Next only, else SEInvalidArgumentException. The cancel flag raises
        // "OperationCanceled" once per group, and in scalar mode once per
        // input row.
        bool DoMove(const ETMoveRequest& in_request) override;

        // In grouped mode its row is its input's current group; in scalar
        // mode it computes its one row from every input row at once, and
        // posts their kept rows' tags as it reads them.
        bool EnableRowWarnings() override;
        void PostRowWarnings() override;

    protected:
        // Opens the input with a default context, then the list; when the
        // list fails, closes the input and rethrows.
        void OpenInputAndList();

        const std::atomic<bool>& GetCancelFlag() const
        {
            return m_cancel;
        }

    private:
        AEValueList& m_aeAggrList;
        ETDuplicatedRowListener m_rowListener;
        bool m_isGrouped;
        const std::atomic<bool>& m_cancel;
        bool m_isDone;
        // In scalar mode, whether each input row's kept rows' tags are posted.
        bool m_postsInputRows;
    };
}
}

#endif
