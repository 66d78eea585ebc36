#include "SQLEngine/Executor/ETree/Relational/ETInnerJoin.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETInnerJoin::ETInnerJoin(AutoPtr<ETRelationalExpr> in_left, AutoPtr<ETRelationalExpr> in_right,
                             AutoPtr<ETBooleanExpr> in_condition) :
        ETJoin(std::move(in_left), std::move(in_right)), m_condition(std::move(in_condition)), m_advanceOuter(true)
    {
        CheckCondition(m_condition.Get());
    }

    ETInnerJoin::~ETInnerJoin()
    {
    }

    void ETInnerJoin::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitInnerJoin(this);
    }

    ETNodeType ETInnerJoin::GetNodeType() const
    {
        return ET_NT_INNER_JOIN;
    }

    vireo_wstring ETInnerJoin::GetLogString() const
    {
        return vireo_wstring(L"ETInnerJoin");
    }

    void ETInnerJoin::Open(const Context& in_context)
    {
        OpenInputs(m_condition.Get(), in_context);
    }

    bool ETInnerJoin::IsOpen() const
    {
        return AreInputsOpen(m_condition.Get());
    }

    void ETInnerJoin::Close()
    {
        if (IsOpen())
        {
            CloseInputs(m_condition.Get());
            m_advanceOuter = true;
        }
    }

    void ETInnerJoin::Reset()
    {
        GetLeftOperand()->Reset();
        m_condition->Reset();
        m_advanceOuter = true;
    }

    void ETInnerJoin::DisableCacheSelectivelyInSubtree()
    {
        DisableCacheInLeftInput();
    }

    bool ETInnerJoin::GetRowCount(vireo_uint64&)
    {
        return false;
    }

    bool ETInnerJoin::IsOffsetSupported()
    {
        return AreInputsOffsetSupported();
    }

    bool ETInnerJoin::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        return RetrieveInputData(in_column, io_request);
    }

    bool ETInnerJoin::MarkCell(vireo_uint16 in_column)
    {
        return MarkInputCell(in_column);
    }

    bool ETInnerJoin::DoMove(const ETMoveRequest& in_request)
    {
        return MoveToNextPair(in_request, m_condition.Get(), m_advanceOuter);
    }
}
}
