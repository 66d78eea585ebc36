/*
 * Ties a with clause to the query body that can refer to it. The with clause is the left operand
 * and the body the right one. Seen from outside, the node has the body's columns: counting,
 * fetching and marking them as needed go straight to the right operand. The scope identifier is
 * only stored, copied and logged here.
 */
#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/NumberConverter.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    // The operand order matters, because the column methods below take the right operand to be the
    // body.
    AECommonTableExprScope::AECommonTableExprScope(AutoPtr<AEWithClause> in_withClause, AutoPtr<AERelationalExpr> in_body,
                                                   size_t in_scopeIdentifier) :
        AEBinaryExprT(std::move(in_withClause), std::move(in_body)), m_scopeIdentifier(in_scopeIdentifier)
    {
    }

    AECommonTableExprScope::AECommonTableExprScope(const AECommonTableExprScope& in_other) :
        AEBinaryExprT(in_other), m_scopeIdentifier(in_other.m_scopeIdentifier)
    {
    }

    AECommonTableExprScope::~AECommonTableExprScope()
    {
    }

    void AECommonTableExprScope::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitCommonTableExprScope(this);
    }

    AECommonTableExprScope* AECommonTableExprScope::Clone() const
    {
        return new AECommonTableExprScope(*this);
    }

    AENodeType AECommonTableExprScope::GetNodeType() const
    {
        return AE_NT_RX_COMMON_TABLE_EXPR_SCOPE;
    }

    vireo_wstring AECommonTableExprScope::GetLogString() const
    {
        return vireo_wstring(L"AECommonTableExprScope ") + NumberConverter::ConvertUInt64ToWString(m_scopeIdentifier);
    }

    vireo_uint16 AECommonTableExprScope::GetColumnCount() const
    {
        return GetRightOperand()->GetColumnCount();
    }

    RUR::IColumn* AECommonTableExprScope::GetColumn(vireo_uint16 in_index)
    {
        return GetRightOperand()->GetColumn(in_index);
    }

    // Column numbers are the body's own, so they pass through without any shift.
    void AECommonTableExprScope::SetDataNeeded(vireo_uint16 in_column, bool in_needed)
    {
        GetRightOperand()->SetDataNeeded(in_column, in_needed);
    }
}
}
