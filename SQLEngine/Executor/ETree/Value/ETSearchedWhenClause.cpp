/*
 * Pairs one condition with one result inside a searched CASE. ETSearchedCase calls
 * EvaluateCondition first and, on true, sends its MarkCell or RetrieveData call here, where it
 * goes straight to the result. Opening, closing and resetting cover both parts, whichever branch
 * is later chosen.
 */
#include "SQLEngine/Executor/ETree/Value/ETSearchedWhenClause.h"

#include <utility>

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETSearchedWhenClause::ETSearchedWhenClause(ETBooleanExpr* in_condition, SharedPtr<ETValueExpr> in_result) :
        m_condition(in_condition), m_result(std::move(in_result))
    {
    }

    ETSearchedWhenClause::~ETSearchedWhenClause()
    {
    }

    bool ETSearchedWhenClause::EvaluateCondition()
    {
        // Only ET_TRUE selects the clause. Any other outcome is a non-match, so in SQL terms a
        // condition that is unknown because of a NULL falls through to the next clause.
        return ET_TRUE == static_cast<ETBooleanValue>(m_condition->Evaluate());
    }

    void ETSearchedWhenClause::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitSearchedWhenClause(this);
    }

    ETNodeType ETSearchedWhenClause::GetNodeType() const
    {
        // ETSearchedCase returns this type too, so code that must tell the two apart needs the
        // visitor callbacks.
        return ET_NT_CASE;
    }

    vireo_uint32 ETSearchedWhenClause::GetChildCount() const
    {
        return 2;
    }

    ETNode* ETSearchedWhenClause::GetChild(vireo_uint32 in_index)
    {
        // Index 0 is the condition and 1 the result.
        VIREO_ASSERT_MSG(2 > in_index, "%s", "2 > in_index");
        if (0 == in_index)
        {
            return m_condition.Get();
        }
        return m_result.Get();
    }

    vireo_wstring ETSearchedWhenClause::GetLogString() const
    {
        return vireo_wstring(L"ETSearchedWhenClause");
    }

    void ETSearchedWhenClause::Open()
    {
        m_condition->Open();
        m_result->Open();
    }

    void ETSearchedWhenClause::Close()
    {
        m_condition->Close();
        m_result->Close();
    }

    bool ETSearchedWhenClause::IsOpen() const
    {
        return m_condition->IsOpen() && m_result->IsOpen();
    }

    void ETSearchedWhenClause::Reset()
    {
        m_condition->Reset();
        m_result->Reset();
    }

    bool ETSearchedWhenClause::MarkCell()
    {
        // The condition is not tested again here, so the caller must already have found it true.
        return m_result->MarkCell();
    }

    bool ETSearchedWhenClause::RetrieveData(DataRequest& io_request)
    {
        return m_result->RetrieveData(io_request);
    }
}
}
