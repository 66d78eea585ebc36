#include "SQLEngine/Executor/ETree/Relational/ETNestedLoopJoin.h"

#include <utility>

#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETNestedLoopJoin::ETNestedLoopJoin(AutoPtr<ETRelationalExpr> in_left, AutoPtr<ETRelationalExpr> in_right) :
        ETJoin(std::move(in_left), std::move(in_right)), m_advanceOuter(true)
    {
    }

    ETNestedLoopJoin::ETNestedLoopJoin(AutoPtr<ETRelationalExpr> in_left, AutoPtr<ETRelationalExpr> in_right,
                                       AutoPtr<ETBooleanExpr> in_condition) :
        ETJoin(std::move(in_left), std::move(in_right)), m_condition(std::move(in_condition)), m_advanceOuter(true)
    {
        CheckCondition(m_condition.Get());
    }

    ETNestedLoopJoin::~ETNestedLoopJoin()
    {
    }

    void ETNestedLoopJoin::Open(const Context& in_context)
    {
        if (!m_condition.IsNull())
        {
            m_condition->Open();
        }
        Context inputContext;
        inputContext.SetCursorType(in_context.GetCursorType());
        try
        {
            GetLeftOperand()->Open(inputContext);
            try
            {
                GetRightOperand()->Open(inputContext);
            }
            catch (...)
            {
                GetLeftOperand()->Close();
                throw;
            }
        }
        catch (...)
        {
            if (!m_condition.IsNull())
            {
                m_condition->Close();
            }
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    bool ETNestedLoopJoin::IsOpen() const
    {
        return GetLeftOperand()->IsOpen() && GetRightOperand()->IsOpen() &&
               (m_condition.IsNull() || m_condition->IsOpen());
    }

    void ETNestedLoopJoin::Close()
    {
        if (!IsOpen())
        {
            return;
        }
        GetLeftOperand()->Close();
        GetRightOperand()->Close();
        if (!m_condition.IsNull())
        {
            m_condition->Close();
        }
        RewindLoop();
    }

    void ETNestedLoopJoin::Reset()
    {
        GetLeftOperand()->Reset();
        if (!m_condition.IsNull())
        {
            m_condition->Reset();
        }
        RewindLoop();
    }

    void ETNestedLoopJoin::DisableCacheSelectivelyInSubtree()
    {
        GetLeftOperand()->DisableCacheSelectivelyInSubtree();
    }

    bool ETNestedLoopJoin::IsOffsetSupported()
    {
        return GetLeftOperand()->IsOffsetSupported() && GetRightOperand()->IsOffsetSupported();
    }

    bool ETNestedLoopJoin::GetRowCount(vireo_uint64&)
    {
        return false;
    }

    bool ETNestedLoopJoin::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        return RetrieveInputData(in_column, io_request);
    }

    bool ETNestedLoopJoin::MarkCell(vireo_uint16 in_column)
    {
        return MarkInputCell(in_column);
    }

    void ETNestedLoopJoin::RewindLoop()
    {
        m_advanceOuter = true;
    }

    bool ETNestedLoopJoin::DoMove(const ETMoveRequest& in_request)
    {
        ETRelationalExpr& left = *GetLeftOperand();
        ETRelationalExpr& right = *GetRightOperand();
        for (;;)
        {
            if (!m_advanceOuter)
            {
                while (right.Move(in_request))
                {
                    if (m_condition.IsNull() || (ET_TRUE == m_condition->Evaluate()))
                    {
                        return true;
                    }
                }
                m_advanceOuter = true;
            }
            if (!left.Move(in_request))
            {
                return false;
            }
            right.Reset();
            m_advanceOuter = false;
        }
    }

    bool ETNestedLoopJoin::GotoBookmarkAndMatch(const unsigned char* in_bookmark, const char* in_unsupportedText,
                                                bool& out_matched)
    {
        CheckBookmarksUsable(in_unsupportedText);
        bool positioned = GetLeftOperand()->GotoBookmark(in_bookmark);
        if (positioned)
        {
            positioned = GetRightOperand()->GotoBookmark(in_bookmark + GetLeftBookmarkSize());
        }
        out_matched = (ET_TRUE == m_condition->Evaluate());
        return positioned;
    }
}
}
