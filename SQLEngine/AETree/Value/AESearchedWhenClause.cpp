/*
 * Represents one WHEN condition THEN result branch, with the boolean condition as left operand and
 * the result value as right operand. To a caller asking for a type, the branch is its result: type
 * metadata and column metadata both come straight from the right operand, and the condition has no
 * influence on them. Operand storage and copying are left to the AEBinaryExprT base.
 */
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace
{
    const char* const SEARCHED_WHEN_FILE = "AETree/Value/AESearchedWhenClause";
}

namespace Vireo
{
namespace SQLEngine
{
    AESearchedWhenClause::AESearchedWhenClause(AutoPtr<AEBooleanExpr> in_condition, SharedPtr<AEValueExpr> in_result) :
        AEBinaryExprT(std::move(in_condition), std::move(in_result))
    {
    }

    AESearchedWhenClause::AESearchedWhenClause(const AESearchedWhenClause& in_other) : AEBinaryExprT(in_other)
    {
    }

    AESearchedWhenClause::~AESearchedWhenClause()
    {
    }

    void AESearchedWhenClause::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitSearchedWhenClause(this);
    }

    AESearchedWhenClause* AESearchedWhenClause::Clone() const
    {
        return new AESearchedWhenClause(*this);
    }

    AENodeType AESearchedWhenClause::GetNodeType() const
    {
        return AE_NT_VX_SEARCHEDWHENCLAUSE;
    }

    vireo_wstring AESearchedWhenClause::GetLogString() const
    {
        return vireo_wstring(L"AESearchedWhenClause");
    }

    // The condition is not reported here, so a caller that needs it has to reach it through the
    // left operand. A missing result is skipped rather than pushed as null.
    void AESearchedWhenClause::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        if (nullptr != GetRightOperand())
        {
            out_dependencies.push_back(GetRightOperand());
        }
    }

    // Hands out the pointer the result operand returns, not a copy. Without a result there is no
    // type to give, so the call throws.
    SqlTypeMetadata* AESearchedWhenClause::GetMetadata() const
    {
        if (nullptr == GetRightOperand())
        {
            SE_THROW_INVALID_OPR("GetMetadata", SEARCHED_WHEN_FILE);
        }
        return GetRightOperand()->GetMetadata();
    }

    RUR::RURColumnMetadata* AESearchedWhenClause::GetColumnMetadata() const
    {
        if (nullptr == GetRightOperand())
        {
            SE_THROW_INVALID_OPR("GetColumnMetadata", SEARCHED_WHEN_FILE);
        }
        return GetRightOperand()->GetColumnMetadata();
    }

    AESearchedWhenClause* AESearchedWhenClause::GetAsSearchedWhenClause()
    {
        return this;
    }

    const AESearchedWhenClause* AESearchedWhenClause::GetAsSearchedWhenClause() const
    {
        return this;
    }
}
}
