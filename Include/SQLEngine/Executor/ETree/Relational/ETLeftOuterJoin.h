#ifndef VIREO_SQLENGINE_ETLEFTOUTERJOIN_H
#define VIREO_SQLENGINE_ETLEFTOUTERJOIN_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETJoin.h"

namespace Vireo
{
namespace SQLEngine
{
    // The nested loop of the inner join that keeps every left row: a left
    // row that matched no right row comes out once, after the right input
    // was scanned to its end, with the right columns NULL.
    class ETLeftOuterJoin : public ETJoin
    {
    public:
        // Takes all three over; a null input or condition raises
        // SEInvalidArgumentException.
        ETLeftOuterJoin(Support::AutoPtr<ETRelationalExpr> in_left, Support::AutoPtr<ETRelationalExpr> in_right,
                        Support::AutoPtr<ETBooleanExpr> in_condition);

        ~ETLeftOuterJoin() override;

        ETBooleanExpr* GetJoinCond() const
        {
            return m_condition.Get();
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETLeftOuterJoin".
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

        // False.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;

        // A right column of a left row without a match reads NULL (false);
        // MarkCell on it is false.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;

        bool DoMove(const ETMoveRequest& in_request) override;

        // Positions both inputs as ETJoin does, then evaluates the condition
        // on the rows that stand, whether or not positioning succeeded: the
        // match is not kept in the bookmark.
        bool GotoBookmark(const unsigned char* in_bookmark) override;

    protected:
        // The current left row stands with a matching right row.
        bool IsMatched() const
        {
            return m_matched;
        }

    private:
        void ResetThisOnly();

        Support::AutoPtr<ETBooleanExpr> m_condition;
        bool m_advanceOuter;
        bool m_matched;
    };
}
}

#endif
