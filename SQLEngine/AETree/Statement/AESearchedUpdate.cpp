/*
 * Tree node for an UPDATE with a search condition, made of the target table, the list of SET
 * clauses and the condition, in that operand order. Construction also gives every DEFAULT in the
 * list the type of the column it is assigned to, which a clause leaves to its owning statement.
 */
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "SQLEngine/AETree/Statement/AETargetTyping.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AESearchedUpdate::AESearchedUpdate(AutoPtr<AETable> in_table, AutoPtr<AESetClauseList> in_setClauses,
                                       AutoPtr<AEBooleanExpr> in_condition) :
        AETernaryExprT(std::move(in_table), std::move(in_setClauses), std::move(in_condition))
    {
        // Has to follow the base constructor, because the list is read back through
        // GetSecondOperand after the arguments have been moved away.
        UpdateDefaultMetadata();
    }

    // The DEFAULT pass is not run for a copy; it belongs to construction from separate operands.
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
            // The two children are the column and its value. ReferDefaultToColumn reads both, and
            // for SET c = DEFAULT it copies the metadata of c onto the default; other values pass
            // through unchanged.
            VIREO_ASSERT(2 == setClause->GetChildCount());
            AETargetTyping::ReferDefaultToColumn(*static_cast<AESetClause*>(setClause));
        }
    }
}
}
