#include "SQLEngine/AETree/Value/AECaseSharedValue.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const CASE_SHARED_VALUE_FILE = "AETree/Value/AECaseSharedValue";

        // The first value of the first row value list of the condition:
        // a rewrite that puts a NOT above the comparison or negates it
        // keeps it there.
        AEValueExpr* FirstComparedValue(AENode* in_condition)
        {
            AENode* node = in_condition;
            while ((nullptr != node) && node->IsBooleanExpr() && (0 != node->GetChildCount()))
            {
                node = node->GetChild(0);
            }
            if ((nullptr == node) || (AE_NT_VALUELIST != node->GetNodeType()) || (0 == node->GetChildCount()))
            {
                return nullptr;
            }
            return node->GetAsValueList()->GetValueExpr(0);
        }
    }

    AECaseSharedValue::AECaseSharedValue(Role in_role) : m_role(in_role)
    {
    }

    AECaseSharedValue::AECaseSharedValue(const AECaseSharedValue& in_other) :
        AEForwardedColumnT(in_other), m_role(in_other.m_role)
    {
    }

    AECaseSharedValue::~AECaseSharedValue()
    {
    }

    void AECaseSharedValue::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitCaseSharedValue(this);
    }

    AECaseSharedValue* AECaseSharedValue::Clone() const
    {
        return new AECaseSharedValue(*this);
    }

    AENodeType AECaseSharedValue::GetNodeType() const
    {
        return AE_NT_VX_CASESHAREDVALUE;
    }

    vireo_wstring AECaseSharedValue::GetLogString() const
    {
        return vireo_wstring((COMPARED_OPERAND == m_role) ? L"AECaseSharedValue: compared operand"
                                                         : L"AECaseSharedValue: clause result");
    }

    bool AECaseSharedValue::IsEqual(const AENode* in_another) const
    {
        return AENode::IsEqual(in_another) &&
               (m_role == static_cast<const AECaseSharedValue*>(in_another)->m_role);
    }

    void AECaseSharedValue::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        out_dependencies.push_back(GetSharedValue());
    }

    AEValueExpr* AECaseSharedValue::GetSharedValue() const
    {
        AEValueExpr* shared = nullptr;
        AENode* parent = GetParent();
        if (COMPARED_OPERAND == m_role)
        {
            AESearchedCase* searched = ((nullptr == parent) || !parent->IsValueExpr())
                                           ? nullptr
                                           : parent->GetAsValueExpr()->GetAsSearchedCase();
            AEValueList* clauses = (nullptr == searched) ? nullptr : searched->GetWhenClauseList();
            if ((nullptr != clauses) && (0 != clauses->GetChildCount()) && searched->HasElseClause() &&
                (this == searched->GetElseClause()))
            {
                shared = FirstComparedValue(clauses->GetChild(0)->GetChild(0));
            }
        }
        else
        {
            while ((nullptr != parent) && (AE_NT_VX_SEARCHEDWHENCLAUSE != parent->GetNodeType()))
            {
                parent = parent->GetParent();
            }
            shared = (nullptr == parent) ? nullptr
                                         : parent->GetAsValueExpr()->GetAsSearchedWhenClause()->GetRightOperand();
        }
        if (nullptr == shared)
        {
            SE_THROW_INVALID_OPR("GetSharedValue", CASE_SHARED_VALUE_FILE);
        }
        return shared;
    }

    void AECaseSharedValue::LogColumn(ILogger* in_log) const
    {
        GetSharedValue()->LogColumn(in_log);
    }
}
}
