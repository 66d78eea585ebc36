#include "SQLEngine/Executor/ETree/Relational/ETCrossJoin.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETCrossJoin::ETCrossJoin(AutoPtr<ETRelationalExpr> in_left, AutoPtr<ETRelationalExpr> in_right) :
        ETJoin(std::move(in_left), std::move(in_right)), m_advanceOuter(true)
    {
    }

    ETCrossJoin::~ETCrossJoin()
    {
    }

    void ETCrossJoin::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitCrossJoin(this);
    }

    ETNodeType ETCrossJoin::GetNodeType() const
    {
        return ET_NT_CROSS_JOIN;
    }

    vireo_wstring ETCrossJoin::GetLogString() const
    {
        return vireo_wstring(L"ETCrossJoin");
    }

    void ETCrossJoin::Open(const Context& in_context)
    {
        OpenInputs(nullptr, in_context);
    }

    bool ETCrossJoin::IsOpen() const
    {
        return AreInputsOpen(nullptr);
    }

    void ETCrossJoin::Close()
    {
        if (IsOpen())
        {
            CloseInputs(nullptr);
            m_advanceOuter = true;
        }
    }

    void ETCrossJoin::Reset()
    {
        GetLeftOperand()->Reset();
        m_advanceOuter = true;
    }

    void ETCrossJoin::DisableCacheSelectivelyInSubtree()
    {
        DisableCacheInLeftInput();
    }

    bool ETCrossJoin::GetRowCount(vireo_uint64& out_rowCount)
    {
        vireo_uint64 left = 0;
        vireo_uint64 right = 0;
        if (!GetLeftOperand()->GetRowCount(left) || !GetRightOperand()->GetRowCount(right))
        {
            return false;
        }
        vireo_uint64 product = 0;
        if (__builtin_mul_overflow(left, right, &product))
        {
            return false;
        }
        out_rowCount = product;
        return true;
    }

    bool ETCrossJoin::IsOffsetSupported()
    {
        return AreInputsOffsetSupported();
    }

    bool ETCrossJoin::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        return RetrieveInputData(in_column, io_request);
    }

    bool ETCrossJoin::MarkCell(vireo_uint16 in_column)
    {
        return MarkInputCell(in_column);
    }

    bool ETCrossJoin::DoMove(const ETMoveRequest& in_request)
    {
        return MoveToNextPair(in_request, nullptr, m_advanceOuter);
    }
}
}
