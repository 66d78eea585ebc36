#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprWalker.h"

#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEBooleanExprWalker::AEBooleanExprWalker(const SharedPtr<AEQueryScope>& in_queryScope) :
        m_queryScope(in_queryScope)
    {
        VIREO_ASSERT(!in_queryScope.IsNull());
    }

    AEBooleanExprWalker::~AEBooleanExprWalker()
    {
    }

    void AEBooleanExprWalker::Process(AENode* in_node)
    {
        VIREO_ASSERT(in_node);
        in_node->AcceptVisitor(*this);
    }

    void AEBooleanExprWalker::ProcessBinary(AEBinaryBooleanExpr* in_boolExpr)
    {
        VIREO_ASSERT(in_boolExpr);
        Process(in_boolExpr->GetLeftOperand());
        Process(in_boolExpr->GetRightOperand());
    }

    void AEBooleanExprWalker::VisitAnd(AEAnd* in_node)
    {
        ProcessBinary(in_node);
    }

    void AEBooleanExprWalker::VisitOr(AEOr* in_node)
    {
        ProcessBinary(in_node);
    }

    void AEBooleanExprWalker::VisitNot(AENot* in_node)
    {
        VIREO_ASSERT(in_node);
        Process(in_node->GetOperand());
    }

    void AEBooleanExprWalker::VisitComparison(AEComparison* in_node)
    {
        ProcessValueList(in_node->GetLeftOperand());
        ProcessValueList(in_node->GetRightOperand());
    }

    void AEBooleanExprWalker::VisitNullPredicate(AENullPredicate* in_node)
    {
        ProcessValueList(in_node->GetOperand());
    }

    void AEBooleanExprWalker::VisitQuantifiedComparison(AEQuantifiedComparison* in_node)
    {
        ProcessValueList(in_node->GetLeftOperand());
    }

    void AEBooleanExprWalker::VisitInPredicate(AEInPredicate* in_node)
    {
        ProcessValueList(in_node->GetLeftOperand());
        AENode* right = in_node->GetRightOperand();
        if (AE_NT_VALUELIST == right->GetNodeType())
        {
            ProcessValueList(right->GetAsValueList());
        }
    }

    void AEBooleanExprWalker::VisitExistsPredicate(AEExistsPredicate* /* in_node */)
    {
        // Its sub-query was processed in its own scope when it was built.
    }

    void AEBooleanExprWalker::VisitLikePredicate(AELikePredicate* in_node)
    {
        SharedPtr<AEValueExpr> value = in_node->TakeLeftOperand();
        in_node->SetLeftOperand(ProcessValue(value.Get()));
        SharedPtr<AEValueExpr> pattern = in_node->TakeRightOperand();
        in_node->SetRightOperand(ProcessValue(pattern.Get()));
        if (in_node->HasEscapeCharacter())
        {
            SharedPtr<AEValueExpr> escape = in_node->TakeEscapeCharacter();
            in_node->SetEscapeCharacter(ProcessValue(escape.Get()));
        }
    }
}
}
