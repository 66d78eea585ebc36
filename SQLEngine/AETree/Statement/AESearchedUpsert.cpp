/*
 * Tree node for an UPSERT that carries a search condition, with the same three operands as a
 * searched update: table, SET clauses and condition. The constructor types the DEFAULT values in
 * the list from their columns, and the rest of the class identifies the node to visitors, logs and
 * the executor through the UPSERT execution info.
 */
#include "SQLEngine/AETree/Statement/AESearchedUpsert.h"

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
    AESearchedUpsert::AESearchedUpsert(AutoPtr<AETable> in_table, AutoPtr<AESetClauseList> in_setClauses,
                                       AutoPtr<AEBooleanExpr> in_condition) :
        AETernaryExprT(std::move(in_table), std::move(in_setClauses), std::move(in_condition))
    {
        // Read from the node and not from in_setClauses, which is empty once it has been moved
        // into the base.
        AESetClauseList* list = GetSecondOperand();
        const vireo_uint32 count = list->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            AENode* setClause = list->GetChild(i);
            VIREO_ASSERT(setClause && 2 == setClause->GetChildCount());
            // The cast relies on the list holding AESetClause nodes. A clause whose value is not a
            // DEFAULT is left as it is, so the loop needs no test of its own.
            AETargetTyping::ReferDefaultToColumn(*static_cast<AESetClause*>(setClause));
        }
    }

    AESearchedUpsert::AESearchedUpsert(const AESearchedUpsert& in_other) : AETernaryExprT(in_other)
    {
    }

    AESearchedUpsert::~AESearchedUpsert()
    {
    }

    void AESearchedUpsert::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitSearchedUpsert(this);
    }

    AESearchedUpsert* AESearchedUpsert::Clone() const
    {
        // Ownership leaves the AutoPtr after the validator returns; if it throws, the copy is
        // destroyed here.
        AutoPtr<AESearchedUpsert> copy(new AESearchedUpsert(*this));
        AECloneValidator(true).Validate(copy.Get());
        return copy.Relinquish();
    }

    AENodeType AESearchedUpsert::GetNodeType() const
    {
        return AE_NT_STMT_SEARCHEDUPSERT;
    }

    vireo_wstring AESearchedUpsert::GetLogString() const
    {
        return vireo_wstring(L"AESearchedUpsert");
    }

    AESearchedUpsert* AESearchedUpsert::GetAsSearchedUpsert()
    {
        return this;
    }

    const AESearchedUpsert* AESearchedUpsert::GetAsSearchedUpsert() const
    {
        return this;
    }

    const RUR::ExecutedSQLInfo& AESearchedUpsert::GetExecutedSQLInfo() const
    {
        return RUR::ExecutedSQLInfo::UPSERT;
    }
}
}
