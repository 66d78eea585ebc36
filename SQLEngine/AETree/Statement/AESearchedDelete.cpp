/*
 * Tree node for a DELETE with a search condition, holding the target table as its first operand
 * and the condition as its second. A visitor reaches it through VisitSearchedDelete, and code that
 * has a plain statement pointer gets the typed one through GetAsSearchedDelete. Its execution info
 * is the fixed DELETE_WHERE value.
 */
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AESearchedDelete::AESearchedDelete(AutoPtr<AETable> in_table, AutoPtr<AEBooleanExpr> in_condition) :
        AEBinaryExprT(std::move(in_table), std::move(in_condition))
    {
    }

    AESearchedDelete::AESearchedDelete(const AESearchedDelete& in_other) : AEBinaryExprT(in_other)
    {
    }

    AESearchedDelete::~AESearchedDelete()
    {
    }

    void AESearchedDelete::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitSearchedDelete(this);
    }

    AESearchedDelete* AESearchedDelete::Clone() const
    {
        // AutoPtr owns the copy until validation has passed, so a throwing validator does not leak
        // it; the caller owns the returned pointer.
        AutoPtr<AESearchedDelete> copy(new AESearchedDelete(*this));
        AECloneValidator(true).Validate(copy.Get());
        return copy.Relinquish();
    }

    AENodeType AESearchedDelete::GetNodeType() const
    {
        return AE_NT_STMT_SEARCHEDDELETE;
    }

    vireo_wstring AESearchedDelete::GetLogString() const
    {
        return vireo_wstring(L"AESearchedDelete");
    }

    AESearchedDelete* AESearchedDelete::GetAsSearchedDelete()
    {
        return this;
    }

    const AESearchedDelete* AESearchedDelete::GetAsSearchedDelete() const
    {
        return this;
    }

    const RUR::ExecutedSQLInfo& AESearchedDelete::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::DELETE_WHERE;
    }
}
}
