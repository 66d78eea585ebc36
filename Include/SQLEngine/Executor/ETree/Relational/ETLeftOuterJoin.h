#ifndef VIREO_SQLENGINE_ETLEFTOUTERJOIN_H
#define VIREO_SQLENGINE_ETLEFTOUTERJOIN_H

#include "SQLEngine/Executor/ETree/Relational/ETNestedLoopJoin.h"

namespace Vireo
{
namespace SQLEngine
{
    // The nested loop of the inner join that keeps every left row: a left
    // row that matched no right row comes out once, after the right input
    // was scanned to its end, with the right columns NULL.
    class ETLeftOuterJoin : public ETNestedLoopJoin
    {
    public:
        // Takes all three over; a null input or condition raises
        // SEInvalidArgumentException.
        ETLeftOuterJoin(Support::AutoPtr<ETRelationalExpr> in_left, Support::AutoPtr<ETRelationalExpr> in_right,
                        Support::AutoPtr<ETBooleanExpr> in_condition);

        ~ETLeftOuterJoin() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETLeftOuterJoin".
        Support::vireo_wstring GetLogString() const override;

        // A right column of a left row without a match reads NULL (false);
        // MarkCell on it is false.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;

        bool DoMove(const ETMoveRequest& in_request) override;

        void PostRowWarnings() override;

        // ETJoin's bookmark and one byte more, which tells a NULL-extended
        // row (see ETNestedLoopJoin::GetOuterBookmark).
        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;
        // Positions the left input and, for a row that had a match, the
        // right one; the match is the bookmark's, not evaluated again.
        bool GotoBookmark(const unsigned char* in_bookmark) override;

    protected:
        // The current left row stands with a matching right row.
        bool IsMatched() const
        {
            return m_matched;
        }

        void RewindLoop() override;

    private:
        bool m_matched;
    };
}
}

#endif
