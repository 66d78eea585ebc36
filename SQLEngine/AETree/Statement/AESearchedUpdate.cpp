#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    // The DEFAULT describes the column it assigns: a reference to the
    // column's metadata, kept by copies.
    void ReferUpdateDefaultToColumn(Vireo::SQLEngine::AESetClause& in_clause)
    {
        Vireo::SQLEngine::AEValueExpr* value = in_clause.GetRightOperand();
        if (Vireo::SQLEngine::AE_NT_VX_DEFAULT == value->GetNodeType())
        {
            value->GetAsDefault()->SetMetadata(*in_clause.GetLeftOperand()->GetMetadata());
        }
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AESearchedUpdate::AESearchedUpdate(Support::AutoPtr<AETable> in_table, Support::AutoPtr<AESetClauseList> in_setClauses,
                         Support::AutoPtr<AEBooleanExpr> in_condition) :
        AETernaryExprT(std::move(in_table), std::move(in_setClauses), std::move(in_condition))
    {
        UpdateDefaultMetadata();
    }

    AESearchedUpdate::AESearchedUpdate(const AESearchedUpdate& in_other) : AETernaryExprT(in_other)
    {
    }

    AESearchedUpdate::~AESearchedUpdate()
    {
    }

    void AESearchedUpdate::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitSearchedUpdate(this);
    }

    AESearchedUpdate* AESearchedUpdate::Clone() const
    {
        AutoPtr<AESearchedUpdate> copy(new AESearchedUpdate(*this));
        AECloneValidator(true).Validate(copy.Get());
        return copy.Relinquish();
    }

    AENodeType AESearchedUpdate::GetNodeType() const
    {
        return AE_NT_STMT_SEARCHEDUPDATE;
    }

    vireo_wstring AESearchedUpdate::GetLogString() const
    {
        return vireo_wstring(L"AESearchedUpdate");
    }

    AESearchedUpdate* AESearchedUpdate::GetAsSearchedUpdate()
    {
        return this;
    }

    const AESearchedUpdate* AESearchedUpdate::GetAsSearchedUpdate() const
    {
        return this;
    }

    const RUR::ExecutedSQLInfo& AESearchedUpdate::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::UPDATE_WHERE;
    }

    void AESearchedUpdate::UpdateDefaultMetadata()
    {
        AESetClauseList* list = GetSecondOperand();
        const vireo_uint32 count = list->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            AENode* setClause = list->GetChild(i);
            VIREO_ASSERT(setClause);
            VIREO_ASSERT(2 == setClause->GetChildCount());
            ReferUpdateDefaultToColumn(*static_cast<AESetClause*>(setClause));
        }
    }
}
}
