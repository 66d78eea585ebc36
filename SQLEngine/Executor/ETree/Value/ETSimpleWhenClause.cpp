/*
 * Pairs the value of one WHEN with the expression of its THEN. Both are opened, closed and reset
 * together, but only the result is ever read through this node. The comparison is not made here:
 * ETSimpleCase takes the WHEN operand out, builds a condition from it and calls RetrieveData on
 * the clause whose condition holds.
 */
#include "SQLEngine/Executor/ETree/Value/ETSimpleWhenClause.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETSimpleWhenClause::ETSimpleWhenClause(SharedPtr<ETValueExpr> in_whenOperand, SharedPtr<ETValueExpr> in_result) :
        m_whenOperand(std::move(in_whenOperand)), m_result(std::move(in_result))
    {
    }

    ETSimpleWhenClause::~ETSimpleWhenClause()
    {
    }

    void ETSimpleWhenClause::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitSimpleWhenClause(this);
    }

    ETNodeType ETSimpleWhenClause::GetNodeType() const
    {
        return ET_NT_SIMPLE_WHEN_CLAUSE;
    }

    vireo_uint32 ETSimpleWhenClause::GetChildCount() const
    {
        return 2;
    }

    // Index 0 is the WHEN operand and 1 the result.
    ETNode* ETSimpleWhenClause::GetChild(vireo_uint32 in_index)
    {
        VIREO_ASSERT_MSG(2 > in_index, "%s", "2 > in_index");
        return (0 == in_index) ? m_whenOperand.Get() : m_result.Get();
    }

    vireo_wstring ETSimpleWhenClause::GetLogString() const
    {
        return vireo_wstring(L"ETSimpleWhenClause");
    }

    void ETSimpleWhenClause::Open()
    {
        m_whenOperand->Open();
        m_result->Open();
    }

    void ETSimpleWhenClause::Close()
    {
        m_whenOperand->Close();
        m_result->Close();
    }

    // Both parts have to be open, since the condition built by ETSimpleCase reads the WHEN operand
    // while this node reads the result.
    bool ETSimpleWhenClause::IsOpen() const
    {
        return m_whenOperand->IsOpen() && m_result->IsOpen();
    }

    void ETSimpleWhenClause::Reset()
    {
        m_whenOperand->Reset();
        m_result->Reset();
    }

    bool ETSimpleWhenClause::MarkCell()
    {
        return m_result->MarkCell();
    }

    bool ETSimpleWhenClause::RetrieveData(DataRequest& io_request)
    {
        return m_result->RetrieveData(io_request);
    }
}
}
