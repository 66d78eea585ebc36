#ifndef VIREO_SQLENGINE_ETSUBQUERY_H
#define VIREO_SQLENGINE_ETSUBQUERY_H

#include "RUR/RURCursorType.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnaryRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    class MemScopeManager;

    // The relation of a subquery in a FROM, PIVOT or UNPIVOT clause, or of
    // one that reads an outer query's current row (correlated): it decides
    // when its operand is opened, evaluated again and closed. A correlated
    // operand is opened at the first move and closed and opened again by
    // every Reset. As an outer-join operand, an exhausted operand reads
    // NULL.
    class ETSubQuery : public ETUnaryRelationalExpr
    {
    public:
        // The operand, the correlated, outer-join and clause flags, and the
        // memory scope that a correlated subquery needs (not owned). A null
        // operand raises SEInvalidArgumentException; an open operand, or a
        // correlated one without scope, fails the assertion.
        ETSubQuery(Support::AutoPtr<ETRelationalExpr> in_operand, bool in_isCorrelated, bool in_isOuterJoin,
                   bool in_isInClause, MemScopeManager* in_scopeManager);

        ~ETSubQuery() override;

        bool IsCorrelated() const
        {
            return m_isCorrelated;
        }

        bool IsOuterJoinExpr() const
        {
            return m_isOuterJoin;
        }

        // Recorded for the node; nothing in the execution tree asks it.
        bool IsInClause() const
        {
            return m_isInClause;
        }

        // The operand reads the current row of a relation beside it (a join
        // condition pushed down into it seeks on that row): it is opened at
        // the first Reset or move, once that row stands, not by Open, where
        // an operator that computes its rows as it opens (a sort, a
        // DISTINCT) would read a row that is not there yet.
        void OpenAtFirstPass()
        {
            m_opensAtFirstPass = true;
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETSubQuery".
        Support::vireo_wstring GetLogString() const override;

        // Keeps the cursor type. Correlated: deals out the scope's memory and
        // leaves the operand closed until the first move; opened at the first
        // pass, it leaves the operand closed too. Otherwise opens the operand
        // with that cursor type and no row limit.
        void Open(const Context& in_context) override;

        bool IsOpen() const override;

        // Never aborts and never throws for its own state: the operand is
        // closed when it says it is open, and a flag that disagreed with it
        // is written to the process trace.
        void Close() override;

        // Correlated: the operand is closed and opened again, so that the
        // next move evaluates it with the outer row's values. Otherwise the
        // operand is reset, or opened when it is still closed.
        void Reset() override;

        RUR::IColumns* GetColumns() override;
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        vireo_uint16 GetColumnCount() override;
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        // False.
        bool IsOffsetSupported() override;

        // As an outer-join operand without a current row: NULL (false), and
        // SEInvalidArgumentException for an index beyond the columns.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;

        // Opens the operand when it is closed, then moves it.
        bool DoMove(const ETMoveRequest& in_request) override;

        // The operand's row, which then reads as that row: a long value
        // read back by bookmark once the operand went past its last row.
        bool GotoBookmark(const unsigned char* in_bookmark) override;

        // Its row is its input's current row.
        bool EnableRowWarnings() override;
        void PostRowWarnings() override;

    private:
        void OpenOperand();

        RUR::RURCursorType m_cursorType;
        bool m_isCorrelated;
        bool m_isOuterJoin;
        bool m_isInClause;
        bool m_opensAtFirstPass;
        bool m_hasRow;
        bool m_isOpen;
        bool m_operandIsOpen;
        MemScopeManager* m_scopeManager;
    };
}
}

#endif
