#ifndef VIREO_SQLENGINE_ETINNERJOIN_H
#define VIREO_SQLENGINE_ETINNERJOIN_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETJoin.h"

namespace Vireo
{
namespace SQLEngine
{
    // The nested loop of the cross join that keeps the pairs for which the
    // condition is TRUE (FALSE and UNKNOWN alike are dropped). The condition
    // reads the inputs' current rows through its own column references.
    class ETInnerJoin : public ETJoin
    {
    public:
        // Takes all three over; a null input or condition raises
        // SEInvalidArgumentException.
        ETInnerJoin(Support::AutoPtr<ETRelationalExpr> in_left, Support::AutoPtr<ETRelationalExpr> in_right,
                    Support::AutoPtr<ETBooleanExpr> in_condition);

        ~ETInnerJoin() override;

        ETBooleanExpr* GetJoinCond() const
        {
            return m_condition.Get();
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETInnerJoin".
        Support::vireo_wstring GetLogString() const override;

        // The condition, then the left and the right input with the caller's
        // cursor type and no row limit.
        void Open(const Context& in_context) override;
        bool IsOpen() const override;
        void Close() override;

        // The left input and the condition; the right input is reset when
        // the next left row is reached.
        void Reset() override;

        void DisableCacheSelectivelyInSubtree() override;

        // False: how many pairs match is not known.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;
        bool DoMove(const ETMoveRequest& in_request) override;

    private:
        Support::AutoPtr<ETBooleanExpr> m_condition;
        bool m_advanceOuter;
    };
}
}

#endif
