/*
 * Runs a left outer join: each left row is returned with its matching right rows, or once with the
 * right side absent if none match. DoMove keeps m_matched for the current left row, and cell
 * reads, bookmarks and row warnings consult that flag to decide whether the right operand has a
 * row to offer. GotoBookmark restores the flag from the bookmark.
 */
#include "SQLEngine/Executor/ETree/Relational/ETLeftOuterJoin.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETLeftOuterJoin::ETLeftOuterJoin(AutoPtr<ETRelationalExpr> in_left, AutoPtr<ETRelationalExpr> in_right,
                                     AutoPtr<ETBooleanExpr> in_condition) :
        ETNestedLoopJoin(std::move(in_left), std::move(in_right), std::move(in_condition)), m_matched(false)
    {
    }

    ETLeftOuterJoin::~ETLeftOuterJoin()
    {
    }

    void ETLeftOuterJoin::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitLeftOuterJoin(this);
    }

    ETNodeType ETLeftOuterJoin::GetNodeType() const
    {
        return ET_NT_LEFT_OUTER_JOIN;
    }

    vireo_wstring ETLeftOuterJoin::GetLogString() const
    {
        return vireo_wstring(L"ETLeftOuterJoin");
    }

    // Close and Reset in the base class call this, so a match from an earlier pass does not carry
    // over.
    void ETLeftOuterJoin::RewindLoop()
    {
        ETNestedLoopJoin::RewindLoop();
        m_matched = false;
    }

    bool ETLeftOuterJoin::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        // With two left columns and no match, columns 0 and 1 are read as usual, while columns 2
        // and up count as absent.
        return RetrieveUnlessAbsent((in_column >= GetLeftColumnCount()) && !m_matched, in_column, io_request);
    }

    bool ETLeftOuterJoin::MarkCell(vireo_uint16 in_column)
    {
        return MarkUnlessAbsent((in_column >= GetLeftColumnCount()) && !m_matched, in_column);
    }

    bool ETLeftOuterJoin::DoMove(const ETMoveRequest& in_request)
    {
        ETRelationalExpr& left = *GetLeftOperand();
        ETRelationalExpr& right = *GetRightOperand();
        for (;;)
        {
            if (!m_advanceOuter)
            {
                while (right.Move(in_request))
                {
                    if (ET_TRUE == m_condition->Evaluate())
                    {
                        m_matched = true;
                        return true;
                    }
                }
                // Set before the NULL-extended row is returned, so that the next call fetches a
                // new left row instead of returning this one again.
                m_advanceOuter = true;
                if (!m_matched)
                {
                    // The left row once, NULL-extended.
                    return true;
                }
            }
            if (!left.Move(in_request))
            {
                return false;
            }
            // Each left row scans the right input from its start, with no match recorded yet.
            right.Reset();
            m_advanceOuter = false;
            m_matched = false;
        }
    }

    vireo_uint16 ETLeftOuterJoin::GetBookmarkSize()
    {
        return GetOuterBookmarkSize();
    }

    void ETLeftOuterJoin::GetBookmark(unsigned char* out_bookmark)
    {
        // The left side is present in every row of this join.
        GetOuterBookmark(out_bookmark, false, !m_matched);
    }

    bool ETLeftOuterJoin::GotoBookmark(const unsigned char* in_bookmark)
    {
        bool leftAbsent = false;
        bool rightAbsent = false;
        const bool positioned =
            GotoOuterBookmark(in_bookmark, "BOOKMARK_NOT_SUPPORTED != GetBookmarkSize()", leftAbsent, rightAbsent);
        // Without this, the cells of the restored row would be read according to the row visited
        // before it.
        m_matched = !rightAbsent;
        return positioned;
    }

    void ETLeftOuterJoin::PostRowWarnings()
    {
        GetLeftOperand()->PostRowWarnings();
        // An unmatched row has no right row whose warnings could be posted.
        if (m_matched)
        {
            GetRightOperand()->PostRowWarnings();
        }
    }
}
}
