#include "SQLEngine/Executor/ETree/Relational/ETFullOuterJoin.h"

#include <algorithm>
#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // The marks reserved when the right input tells no row count.
    const vireo_uint32 DEFAULT_MARK_COUNT = 1000;
}

    ETFullOuterJoin::ETFullOuterJoin(AutoPtr<ETRelationalExpr> in_left, AutoPtr<ETRelationalExpr> in_right,
                                     AutoPtr<ETBooleanExpr> in_condition) :
        ETNestedLoopJoin(std::move(in_left), std::move(in_right), std::move(in_condition)),
        m_rightRowIndex(-1),
        m_rightValid(false),
        m_leftExhausted(false)
    {
    }

    ETFullOuterJoin::~ETFullOuterJoin()
    {
    }

    void ETFullOuterJoin::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitFullOuterJoin(this);
    }

    ETNodeType ETFullOuterJoin::GetNodeType() const
    {
        return ET_NT_FULL_OUTER_JOIN;
    }

    vireo_wstring ETFullOuterJoin::GetLogString() const
    {
        return vireo_wstring(L"ETFullOuterJoin");
    }

    void ETFullOuterJoin::RewindLoop()
    {
        ETNestedLoopJoin::RewindLoop();
        m_rightValid = false;
        m_leftExhausted = false;
        m_rightRowIndex = -1;
        std::fill(m_marks.begin(), m_marks.end(), 0);
    }

    void ETFullOuterJoin::Open(const Context& in_context)
    {
        ETNestedLoopJoin::Open(in_context);
        vireo_uint64 rightCount = 0;
        const vireo_uint32 markCount = GetRightOperand()->GetRowCount(rightCount)
                                           ? static_cast<vireo_uint32>(rightCount & 0xFFFFFFFFu)
                                           : DEFAULT_MARK_COUNT;
        m_marks.reserve(markCount);
        m_marks.resize(markCount);
        RewindLoop();
    }

    bool ETFullOuterJoin::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        return RetrieveUnlessAbsent(IsAbsent(in_column), in_column, io_request);
    }

    bool ETFullOuterJoin::MarkCell(vireo_uint16 in_column)
    {
        return MarkUnlessAbsent(IsAbsent(in_column), in_column);
    }

    void ETFullOuterJoin::GrowMarks(vireo_int64 in_count)
    {
        const size_t count = VIREO_NUMBER_CAST(size_t, in_count);
        if (m_marks.size() < count)
        {
            m_marks.resize(count, 0);
        }
    }

    bool ETFullOuterJoin::DoMove(const ETMoveRequest& in_request)
    {
        if (m_leftExhausted)
        {
            return MoveRightNonMatches(in_request);
        }
        ETRelationalExpr& left = *GetLeftOperand();
        ETRelationalExpr& right = *GetRightOperand();
        for (;;)
        {
            if (m_advanceOuter)
            {
                right.Reset();
                m_rightRowIndex = -1;
                if (!left.Move(in_request))
                {
                    m_leftExhausted = true;
                    m_rightValid = true;
                    return MoveRightNonMatches(in_request);
                }
                m_rightValid = false;
                m_advanceOuter = false;
            }
            for (;;)
            {
                const vireo_int64 next = m_rightRowIndex + 1;
                if (!right.Move(in_request))
                {
                    m_advanceOuter = true;
                    GrowMarks(next);
                    if (!m_rightValid)
                    {
                        // The left row once, NULL-extended.
                        return true;
                    }
                    break;
                }
                m_rightRowIndex = next;
                if (ET_TRUE == m_condition->Evaluate())
                {
                    m_rightValid = true;
                    GrowMarks(next + 1);
                    m_marks[static_cast<size_t>(next)] = 1;
                    return true;
                }
            }
        }
    }

    bool ETFullOuterJoin::MoveRightNonMatches(const ETMoveRequest& in_request)
    {
        ETRelationalExpr& right = *GetRightOperand();
        while (right.Move(in_request))
        {
            ++m_rightRowIndex;
            const vireo_uint64 index = static_cast<vireo_uint64>(m_rightRowIndex);
            if ((index >= m_marks.size()) || (0 == m_marks[static_cast<size_t>(index)]))
            {
                return true;
            }
        }
        return false;
    }

    vireo_uint16 ETFullOuterJoin::GetBookmarkSize()
    {
        return GetOuterBookmarkSize();
    }

    void ETFullOuterJoin::GetBookmark(unsigned char* out_bookmark)
    {
        GetOuterBookmark(out_bookmark, m_leftExhausted, !m_rightValid);
    }

    bool ETFullOuterJoin::GotoBookmark(const unsigned char* in_bookmark)
    {
        bool leftAbsent = false;
        bool rightAbsent = false;
        const bool positioned = GotoOuterBookmark(in_bookmark, "BOOKMARK_NOT_SUPPORTED != this->GetBookmarkSize()",
                                                  leftAbsent, rightAbsent);
        m_leftExhausted = leftAbsent;
        m_rightValid = !rightAbsent;
        return positioned;
    }

    void ETFullOuterJoin::PostRowWarnings()
    {
        if (!m_leftExhausted)
        {
            GetLeftOperand()->PostRowWarnings();
        }
        if (m_rightValid)
        {
            GetRightOperand()->PostRowWarnings();
        }
    }
}
}
