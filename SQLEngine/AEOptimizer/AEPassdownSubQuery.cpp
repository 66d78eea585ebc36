#include "SQLEngine/AEOptimizer/AEPassdownSubQuery.h"

#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "SQLEngine/AEOptimizer/AERelationalExprHandler.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "Support/AutoPtr.h"

using Vireo::Support::AutoPtr;

namespace Vireo
{
namespace SQLEngine
{
    AEPassdownSubQuery::AEPassdownSubQuery(RURExtOperationHandlerFactory* in_factory) : m_factory(in_factory)
    {
    }

    void AEPassdownSubQuery::Passdown(AESubQuery& io_subQuery)
    {
        AERelationalExprHandler handler(io_subQuery.IsCorrelated() ? nullptr : m_factory);
        AutoPtr<AENode> replacement = handler.Passdown(io_subQuery.GetOperand());
        if (replacement.IsNull())
        {
            return;
        }
        AutoPtr<AERelationalExpr> result(replacement.Relinquish()->GetAsRelationalExpr());
        if (AE_NT_RX_TABLE == result->GetNodeType())
        {
            AENode* parent = io_subQuery.GetParent();
            VIREO_ASSERT(parent && parent->IsBooleanExpr());
            if (AE_NT_BX_EXISTS != parent->GetNodeType())
            {
                VIREO_ASSERT(1 == result->GetColumnCount());
                result->SetDataNeeded(0, true);
            }
        }
        AutoPtr<AERelationalExpr> replaced = AETreeManipulator::ReplaceSubQueryNode(&io_subQuery, std::move(result));
        VIREO_ASSERT(!replaced.IsNull());
    }

    void AEPassdownSubQuery::Passdown(AEValueSubQuery& io_subQuery)
    {
        AERelationalExprHandler handler(io_subQuery.IsCorrelated() ? nullptr : m_factory);
        AutoPtr<AENode> replacement = handler.Passdown(io_subQuery.GetOperand());
        if (replacement.IsNull())
        {
            return;
        }
        AutoPtr<AERelationalExpr> old = io_subQuery.TakeOperand();
        io_subQuery.SetOperand(AutoPtr<AERelationalExpr>(replacement.Relinquish()->GetAsRelationalExpr()));
    }
}
}
