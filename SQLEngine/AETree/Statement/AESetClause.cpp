/*
 * One assignment of a SET list, with the column as left operand and the assigned value as right
 * operand. A numeric literal is fitted to the column's type on construction, while a DEFAULT waits
 * for the owning statement's constructor.
 */
#include "SQLEngine/AETree/Statement/AESetClause.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AETargetTyping.h"
#include "SQLEngine/AETree/Value/AELiteral.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AESetClause::AESetClause(const SharedPtr<AEColumn>& in_column, const SharedPtr<AEValueExpr>& in_value) :
        UnsafeSharedObjectT(in_column, in_value)
    {
        // A DEFAULT is resolved by the statement that owns the list.
        if (AE_NT_VX_LITERAL == GetRightOperand()->GetNodeType())
        {
            // The literal node is changed in place. An integer literal assigned to a DECIMAL
            // column becomes DECIMAL, whereas a character literal keeps its type because
            // RetypeNumericLiteral ignores non-numeric types.
            AETargetTyping::RetypeNumericLiteral(*GetRightOperand()->GetAsLiteral(), *GetLeftOperand()->GetMetadata());
        }
    }

    AESetClause::AESetClause(const AESetClause& in_other) : UnsafeSharedObjectT(in_other)
    {
    }

    AESetClause::~AESetClause()
    {
    }

    void AESetClause::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitSetClause(this);
    }

    AESetClause* AESetClause::Clone() const
    {
        return new AESetClause(*this);
    }

    AENodeType AESetClause::GetNodeType() const
    {
        return AE_NT_SETCLAUSE;
    }

    vireo_wstring AESetClause::GetLogString() const
    {
        return vireo_wstring(L"AESetClause");
    }

    AESetClause* AESetClause::GetAsSetClause()
    {
        return this;
    }

    const AESetClause* AESetClause::GetAsSetClause() const
    {
        return this;
    }
}
}
