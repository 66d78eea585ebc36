#ifndef VIREO_SQLENGINE_ETNESTEDLOOPJOIN_H
#define VIREO_SQLENGINE_ETNESTEDLOOPJOIN_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETJoin.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"

namespace Vireo
{
namespace SQLEngine
{
    // What the joins built without a join algorithm share: a nested loop,
    // left input outside, that resets the right input whenever the left one
    // moves, over an owned join condition (none for the cross join), and
    // the lifecycle around it.
    class ETNestedLoopJoin : public ETJoin
    {
    public:
        ~ETNestedLoopJoin() override;

        // The condition, not given up; null for the cross join.
        ETBooleanExpr* GetJoinCond() const
        {
            return m_condition.Get();
        }

        // The condition, then the left and the right input with the caller's
        // cursor type and no row limit, each closed again when a later one
        // fails.
        void Open(const Context& in_context) override;
        bool IsOpen() const override;

        // When open: the inputs and the condition, then the loop as after
        // construction.
        void Close() override;

        // The left input and the condition, then the loop; the right input
        // is reset when the next left row is reached.
        void Reset() override;

        // The left input only: the right one is read again for every left
        // row, so the caches below it stay.
        void DisableCacheSelectivelyInSubtree() override;

        // Both inputs take offsets.
        bool IsOffsetSupported() override;

        // False: how many pairs match is not known.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        // The column of the input that holds it.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;

        // The next pair, in left-major order, that the condition (none:
        // every pair) holds TRUE for.
        bool DoMove(const ETMoveRequest& in_request) override;

        // Its row is the current rows of both inputs; an outer join's row
        // without a match, the preserved input's.
        bool EnableRowWarnings() override;
        void PostRowWarnings() override;

    protected:
        // The cross join's: every pair.
        ETNestedLoopJoin(Support::AutoPtr<ETRelationalExpr> in_left, Support::AutoPtr<ETRelationalExpr> in_right);

        // Takes all three over; a null condition raises
        // SEInvalidArgumentException once the inputs are taken.
        ETNestedLoopJoin(Support::AutoPtr<ETRelationalExpr> in_left, Support::AutoPtr<ETRelationalExpr> in_right,
                         Support::AutoPtr<ETBooleanExpr> in_condition);

        // Back to the loop's start, where the next move first advances the
        // left input; a join with more state of its own rewinds it too.
        virtual void RewindLoop();

        // The bookmark of an outer join: the left part, the right part, then
        // one byte that tells which side the row lacks. A lacking side's
        // input stands on no row of this pair (a scan past its end, a seek
        // that found nothing), so its bookmark would name none: its part is
        // zeros, and positioning leaves that input alone. 0 when ETJoin's
        // bookmark is 0, or when one more byte does not fit 16 bits.
        vireo_uint16 GetOuterBookmarkSize();
        void GetOuterBookmark(unsigned char* out_bookmark, bool in_leftAbsent, bool in_rightAbsent);
        // Positions the inputs the row has, the left one first and the right
        // one only when that succeeded, and tells which sides the row lacks.
        // in_unsupportedText names a join without bookmarks in the assertion.
        bool GotoOuterBookmark(const unsigned char* in_bookmark, const char* in_unsupportedText,
                               bool& out_leftAbsent, bool& out_rightAbsent);

        // An outer row's column of the side that has no row (in_isAbsent)
        // reads NULL (false) and marks nothing; any other is the input's.
        bool RetrieveUnlessAbsent(bool in_isAbsent, vireo_uint16 in_column, Support::DataRequest& io_request)
        {
            if (in_isAbsent)
            {
                io_request.GetSqlData()->SetNull(true);
                return false;
            }
            return RetrieveInputData(in_column, io_request);
        }

        bool MarkUnlessAbsent(bool in_isAbsent, vireo_uint16 in_column)
        {
            return !in_isAbsent && MarkInputCell(in_column);
        }

        Support::AutoPtr<ETBooleanExpr> m_condition;

        // The next move must first advance the left input.
        bool m_advanceOuter;
    };
}
}

#endif
