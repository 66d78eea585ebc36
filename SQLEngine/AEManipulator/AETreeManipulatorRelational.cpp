#include "SQLEngine/AEManipulator/AETreeManipulator.h"

#include <utility>

#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AECommonTableExpr.h"
#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using Vireo::Support::AutoPtr;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const RELATIONAL_SOURCE = "AEManipulator/AETreeManipulator";

    // Raises what ReplaceRelExprOperand would raise for in_parent, before
    // the caller takes anything out of the tree.
    void RequireRelExprOperandParent(AENode* in_parent)
    {
        VIREO_ASSERT(in_parent);
        if (in_parent->IsRelationalExpr())
        {
            AERelationalExpr* parent = in_parent->GetAsRelationalExpr();
            if (parent->IsUnaryRelationalExpr() || parent->IsBinaryRelationalExpr() ||
                (AE_NT_RX_COMMON_TABLE_EXPR_SCOPE == parent->GetNodeType()))
            {
                return;
            }
            SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
        }
        if (in_parent->IsStatement())
        {
            if (AE_NT_STMT_QUERY != in_parent->GetNodeType())
            {
                SE_THROW_INVALID_OPR("ReplaceRelExprOperand", RELATIONAL_SOURCE);
            }
            return;
        }
        SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
    }

    // The operand in_old of in_node exchanged for in_newOperand; in_old is
    // destroyed. In a binary parent in_old is told by identity.
    void ReplaceRelExprOperand(AENode* in_node, AutoPtr<AERelationalExpr> in_newOperand, AERelationalExpr* in_old)
    {
        VIREO_ASSERT(in_node);
        if (in_newOperand.IsNull())
        {
            SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
        }
        RequireRelExprOperandParent(in_node);
        if (in_node->IsStatement())
        {
            AEQuery* query = in_node->GetAsStatement()->GetAsQuery();
            AutoPtr<AEQueryOperation> old = query->TakeOperand();
            query->SetOperand(AutoPtr<AEQueryOperation>(in_newOperand.Relinquish()));
            return;
        }
        AERelationalExpr* parent = in_node->GetAsRelationalExpr();
        if (parent->IsUnaryRelationalExpr())
        {
            AutoPtr<AERelationalExpr> old = parent->GetAsUnaryRelationalExpr()->ReplaceOperand(std::move(in_newOperand));
        }
        else if (parent->IsBinaryRelationalExpr())
        {
            AEBinaryRelationalExpr* binary = parent->GetAsBinaryRelationalExpr();
            if (binary->GetLeftOperand() == in_old)
            {
                AutoPtr<AERelationalExpr> old = binary->ReplaceLeftOperand(std::move(in_newOperand));
            }
            else
            {
                VIREO_ASSERT(binary->GetRightOperand() == in_old);
                AutoPtr<AERelationalExpr> old = binary->ReplaceRightOperand(std::move(in_newOperand));
            }
        }
        else
        {
            AECommonTableExprScope* scope = static_cast<AECommonTableExprScope*>(parent);
            AutoPtr<AERelationalExpr> old = scope->ReplaceRightOperand(std::move(in_newOperand));
        }
    }

    bool IsSelectRemovableUnder(AENodeType in_parentType)
    {
        switch (in_parentType)
        {
            case AE_NT_RX_AGGREGATE:
            case AE_NT_RX_DISTINCT:
            case AE_NT_RX_PROJECT:
            case AE_NT_RX_SELECT:
            case AE_NT_RX_CROSSJOIN:
            case AE_NT_RX_JOIN:
            case AE_NT_RX_UNION:
            case AE_NT_RX_EXCEPT:
            case AE_NT_RX_INTERSECT:
                return true;
            default:
                return false;
        }
    }
}

    void AETreeManipulator::RemoveSelectNode(AESelect* in_selectRef)
    {
        VIREO_ASSERT(in_selectRef);
        AENode* parent = in_selectRef->GetParent();
        VIREO_ASSERT(parent);
        if (!IsSelectRemovableUnder(parent->GetNodeType()))
        {
            SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
        }
        AutoPtr<AERelationalExpr> child = in_selectRef->TakeOperand();
        ReplaceRelExprOperand(parent, std::move(child), in_selectRef);
    }

    void AETreeManipulator::ConvertCrossJoinToJoin(AESelect& in_select)
    {
        if ((nullptr == in_select.GetSelectCond()) || (nullptr == in_select.GetOperand()) ||
            (nullptr == in_select.GetParent()))
        {
            SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
        }
        AECrossJoin* crossJoin = in_select.GetOperand()->GetAsCrossJoin();
        RequireRelExprOperandParent(in_select.GetParent());
        AutoPtr<AERelationalExpr> left = crossJoin->TakeLeftOperand();
        AutoPtr<AERelationalExpr> right = crossJoin->TakeRightOperand();
        AutoPtr<AEBooleanExpr> condition = in_select.TakeSelectCond();
        AutoPtr<AERelationalExpr> join(
            new AEJoin(AE_INNER_JOIN, std::move(left), std::move(right), std::move(condition)));
        ReplaceRelExprOperand(in_select.GetParent(), std::move(join), &in_select);
    }

    void AETreeManipulator::ConvertJoinToCrossJoin(AutoPtr<AERelationalExpr> in_join)
    {
        if (in_join.IsNull())
        {
            SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
        }
        // The tree owns the join: the handle only names it, and must not
        // delete it when a check below refuses.
        AERelationalExpr* node = in_join.Relinquish();
        AEJoin* join = node->GetAsJoin();
        if ((nullptr == join->GetJoinCond()) || (AE_NT_BX_BOOLEANTRUE != join->GetJoinCond()->GetNodeType()))
        {
            SE_THROW_INVALID_OPR("ConvertJoinToCrossJoin", RELATIONAL_SOURCE);
        }
        AENode* parent = join->GetParent();
        VIREO_ASSERT(parent);
        RequireRelExprOperandParent(parent);
        AutoPtr<AERelationalExpr> left = join->TakeLeftOperand();
        AutoPtr<AERelationalExpr> right = join->TakeRightOperand();
        ReplaceRelExprOperand(parent, AutoPtr<AERelationalExpr>(new AECrossJoin(std::move(left), std::move(right))),
                              join);
    }

    AutoPtr<AERelationalExpr> AETreeManipulator::ReplaceSubQueryNode(AESubQuery* in_subQuery,
                                                                     AutoPtr<AERelationalExpr> in_replacement)
    {
        VIREO_ASSERT(in_subQuery);
        AENode* parent = in_subQuery->GetParent();
        VIREO_ASSERT(parent && parent->IsBooleanExpr());
        if (in_replacement.IsNull())
        {
            SE_THROW_INVALID_ARG(RELATIONAL_SOURCE);
        }
        AutoPtr<AERelationalExpr> subquery;
        switch (parent->GetNodeType())
        {
            case AE_NT_BX_EXISTS:
            {
                AEExistsPredicate* exists = parent->GetAsBooleanExpr()->GetAsExistsPredicate();
                VIREO_ASSERT(AE_NT_RX_SUBQUERY == exists->GetOperand()->GetNodeType());
                subquery = exists->TakeOperand();
                exists->SetOperand(std::move(in_replacement));
                break;
            }
            case AE_NT_BX_IN:
            {
                AEInPredicate* in = parent->GetAsBooleanExpr()->GetAsInPredicate();
                VIREO_ASSERT(AE_NT_RX_SUBQUERY == in->GetRightOperand()->GetNodeType());
                subquery.Reset(in->TakeRightOperand().Relinquish()->GetAsRelationalExpr());
                in->SetRightOperand(AutoPtr<AENode>(in_replacement.Relinquish()));
                break;
            }
            case AE_NT_BX_QUANTIFIEDCOMPARISON:
            {
                AEQuantifiedComparison* quantified = parent->GetAsBooleanExpr()->GetAsQuantifiedComparison();
                VIREO_ASSERT(AE_NT_RX_SUBQUERY == quantified->GetRightOperand()->GetNodeType());
                subquery = quantified->TakeRightOperand();
                quantified->SetRightOperand(std::move(in_replacement));
                break;
            }
            default:
                SE_THROW_INVALID_OPR("ReplaceSubQueryNode", RELATIONAL_SOURCE);
        }
        return subquery;
    }

    AutoPtr<AENamedRelationalExpr> AETreeManipulator::ExpandCommonTableExpressionReference(AECommonTableExpr& in_cteRef)
    {
        AENamedRelationalExpr* definition = in_cteRef.GetCTERef().GetDefinition();
        AutoPtr<AENamedRelationalExpr> copy(static_cast<AENamedRelationalExpr*>(definition->Clone()));
        AECloneValidator validator(false);
        validator.Validate(copy.Get());
        return copy;
    }
}
}
