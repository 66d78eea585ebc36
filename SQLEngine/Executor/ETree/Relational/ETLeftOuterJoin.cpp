#include "SQLEngine/Executor/ETree/Relational/ETLeftOuterJoin.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETLeftOuterJoin::ETLeftOuterJoin(AutoPtr<ETRelationalExpr> in_left, AutoPtr<ETRelationalExpr> in_right,
                                     AutoPtr<ETBooleanExpr> in_condition) :
        ETJoin(std::move(in_left), std::move(in_right)),
        m_condition(std::move(in_condition)),
        m_advanceOuter(true),
        m_matched(false)
    {
        CheckCondition(m_condition.Get());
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

    void ETLeftOuterJoin::ResetThisOnly()
    {
        m_advanceOuter = true;
        m_matched = false;
    }

    void ETLeftOuterJoin::Open(const Context& in_context)
    {
        OpenInputs(m_condition.Get(), in_context);
    }

    bool ETLeftOuterJoin::IsOpen() const
    {
        return AreInputsOpen(m_condition.Get());
    }

    void ETLeftOuterJoin::Close()
    {
        if (IsOpen())
        {
            CloseInputs(m_condition.Get());
            ResetThisOnly();
        }
    }

    void ETLeftOuterJoin::Reset()
    {
        GetLeftOperand()->Reset();
        m_condition->Reset();
        ResetThisOnly();
    }

    void ETLeftOuterJoin::DisableCacheSelectivelyInSubtree()
    {
        DisableCacheInLeftInput();
    }

    bool ETLeftOuterJoin::GetRowCount(vireo_uint64&)
    {
        return false;
    }

    bool ETLeftOuterJoin::IsOffsetSupported()
    {
        return AreInputsOffsetSupported();
    }

    bool ETLeftOuterJoin::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        if ((in_column >= GetLeftColumnCount()) && !m_matched)
        {
            io_request.GetSqlData()->SetNull(true);
            return false;
        }
        return RetrieveInputData(in_column, io_request);
    }

    bool ETLeftOuterJoin::MarkCell(vireo_uint16 in_column)
    {
        if ((in_column >= GetLeftColumnCount()) && !m_matched)
        {
            return false;
        }
        return MarkInputCell(in_column);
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
            right.Reset();
            m_advanceOuter = false;
            m_matched = false;
        }
    }

    bool ETLeftOuterJoin::GotoBookmark(const unsigned char* in_bookmark)
    {
        CheckBookmarksUsable("BOOKMARK_NOT_SUPPORTED != GetBookmarkSize()");
        bool positioned = GetLeftOperand()->GotoBookmark(in_bookmark);
        if (positioned)
        {
            positioned = GetRightOperand()->GotoBookmark(in_bookmark + GetLeftBookmarkSize());
        }
        m_matched = (ET_TRUE == m_condition->Evaluate());
        return positioned;
    }
}
}
