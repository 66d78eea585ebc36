#ifndef VIREO_SQLENGINE_ETFULLOUTERJOIN_H
#define VIREO_SQLENGINE_ETFULLOUTERJOIN_H

#include <vector>

#include "SQLEngine/Executor/ETree/Relational/ETNestedLoopJoin.h"

namespace Vireo
{
namespace SQLEngine
{
    // The left outer join's loop (first phase), then one more scan of the
    // right input that returns the right rows no left row matched, with the
    // left columns NULL (second phase). A right row is known by its position
    // in a scan, so the right input must deliver the same rows on every scan;
    // one byte of marks per right row tells the matched ones.
    class ETFullOuterJoin : public ETNestedLoopJoin
    {
    public:
        // Takes all three over; a null input or condition raises
        // SEInvalidArgumentException.
        ETFullOuterJoin(Support::AutoPtr<ETRelationalExpr> in_left, Support::AutoPtr<ETRelationalExpr> in_right,
                        Support::AutoPtr<ETBooleanExpr> in_condition);

        ~ETFullOuterJoin() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETFullOuterJoin".
        Support::vireo_wstring GetLogString() const override;

        // The condition, then both inputs with the caller's cursor type and
        // no row limit; then the marks are sized from the low 32 bits of the
        // right input's row count, or 1000 when it gives none.
        void Open(const Context& in_context) override;

        // A left column reads NULL in the second phase, a right column while
        // the current left row has no match.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;

        bool DoMove(const ETMoveRequest& in_request) override;

        void PostRowWarnings() override;

        // ETJoin's bookmark and one byte more, which tells a row without a
        // left or without a right side (see
        // ETNestedLoopJoin::GetOuterBookmark).
        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;
        // Positions the inputs the row has; which sides read NULL is the
        // bookmark's, not evaluated again, and a right row without a match
        // puts the join in the second phase.
        bool GotoBookmark(const unsigned char* in_bookmark) override;

    protected:
        // Back to the first phase; every mark is cleared.
        void RewindLoop() override;

    private:
        // A left column in the second phase, a right column while the
        // current left row has no match.
        bool IsAbsent(vireo_uint16 in_column) const
        {
            return (in_column < GetLeftColumnCount()) ? m_leftExhausted : !m_rightValid;
        }

        // Grows the marks with zeros to at least in_count entries.
        void GrowMarks(vireo_int64 in_count);

        // The second phase: the next right row without a mark.
        bool MoveRightNonMatches(const ETMoveRequest& in_request);

        // The 0-based position of the right input's current row in this
        // scan, -1 before its first; 64 bits, so no scan is too long.
        vireo_int64 m_rightRowIndex;
        std::vector<unsigned char> m_marks;
        bool m_rightValid;
        bool m_leftExhausted;
    };
}
}

#endif
