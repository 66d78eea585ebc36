#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/Boolean/AEBetweenPredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEComparisonPredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEExistsPredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEInPredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AELikePredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AENullPredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEQuantifiedComparisonPredicateBuilder.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const BOOLEAN_EXPR_BUILDER_FILE = "AEBuilder/Boolean/AEBooleanExprBuilder";

    bool IsAndNode(Vireo::SQLEngine::PSParseNode* in_node)
    {
        return (Vireo::SQLEngine::PS_DT_PARENT == in_node->GetDataType()) &&
               (Vireo::SQLEngine::PS_NT_AND == in_node->GetNonTerminalType());
    }

    // The predicate built by the builder of its kind, as a condition.
    template <typename PredicateBuilderT>
    Vireo::Support::AutoPtr<Vireo::SQLEngine::AEBooleanExpr> BuildPredicateOfKind(
        Vireo::SQLEngine::PSNonTerminalParseNode* in_node,
        const Vireo::Support::SharedPtr<Vireo::SQLEngine::AEQueryScope>& in_queryScope)
    {
        PredicateBuilderT builder(in_queryScope);
        return Vireo::Support::AutoPtr<Vireo::SQLEngine::AEBooleanExpr>(builder.Build(in_node).Relinquish());
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEBooleanExprBuilder::AEBooleanExprBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AEBooleanExprBuilder::~AEBooleanExprBuilder()
    {
    }

    void AEBooleanExprBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        switch (in_node->GetNonTerminalType())
        {
            case PS_NT_AND:
            case PS_NT_OR:
                BuildBinary(in_node);
                break;
            case PS_NT_NOT:
                BuildNot(in_node);
                break;
            case PS_NT_BETWEEN:
                m_nodePtr = BuildPredicateOfKind<AEBetweenPredicateBuilder>(in_node, m_queryScope);
                break;
            case PS_NT_EQUALS_OP:
            case PS_NT_NOT_EQUALS_OP:
            case PS_NT_GREATER_THAN_OP:
            case PS_NT_GREATER_THAN_OR_EQUALS_OP:
            case PS_NT_LESS_THAN_OP:
            case PS_NT_LESS_THAN_OR_EQUALS_OP:
                m_nodePtr = BuildPredicateOfKind<AEComparisonPredicateBuilder>(in_node, m_queryScope);
                break;
            case PS_NT_EXISTS:
                m_nodePtr = BuildPredicateOfKind<AEExistsPredicateBuilder>(in_node, m_queryScope);
                break;
            case PS_NT_IN:
                m_nodePtr = BuildPredicateOfKind<AEInPredicateBuilder>(in_node, m_queryScope);
                break;
            case PS_NT_LIKE:
                m_nodePtr = BuildPredicateOfKind<AELikePredicateBuilder>(in_node, m_queryScope);
                break;
            case PS_NT_NULL:
                m_nodePtr = BuildPredicateOfKind<AENullPredicateBuilder>(in_node, m_queryScope);
                break;
            case PS_NT_QUANTIFIED_COMPARISON_PREDICATE:
                m_nodePtr = BuildPredicateOfKind<AEQuantifiedComparisonPredicateBuilder>(in_node, m_queryScope);
                break;
            default:
                SE_THROW_INVALID_PT(BOOLEAN_EXPR_BUILDER_FILE);
        }
    }

    void AEBooleanExprBuilder::BuildBinary(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        RequirePresentChildren(*in_node, 2, BOOLEAN_EXPR_BUILDER_FILE);
        PSParseNode* left = in_node->GetChild(0);
        PSParseNode* right = in_node->GetChild(1);
        const bool isAnd = (PS_NT_AND == in_node->GetNonTerminalType());
        AEBooleanExprBuilder operandBuilder(m_queryScope);
        AutoPtr<AEBooleanExpr> first;
        AutoPtr<AEBooleanExpr> second;
        // A conjunction on the left goes behind the other operand, and a
        // conjunction of two conjunctions becomes one nested AND chain.
        if (IsAndNode(left))
        {
            AutoPtr<AEBooleanExpr> rightBuilt = operandBuilder.Build(right);
            AutoPtr<AEBooleanExpr> leftBuilt = operandBuilder.Build(left);
            if (isAnd && IsAndNode(right))
            {
                AEBinaryBooleanExpr* rightAnd = rightBuilt->GetAsBinaryBooleanExpr();
                AutoPtr<AEBooleanExpr> rightFirst = rightAnd->TakeLeftOperand();
                first = rightAnd->TakeRightOperand();
                rightBuilt.Reset(nullptr);
                second.Reset(new AEAnd(std::move(rightFirst), std::move(leftBuilt)));
            }
            else
            {
                first = std::move(rightBuilt);
                second = std::move(leftBuilt);
            }
        }
        else
        {
            first = operandBuilder.Build(left);
            second = operandBuilder.Build(right);
        }
        if (isAnd)
        {
            m_nodePtr.Reset(new AEAnd(std::move(first), std::move(second)));
            return;
        }
        VIREO_ASSERT(PS_NT_OR == in_node->GetNonTerminalType());
        m_nodePtr.Reset(new AEOr(std::move(first), std::move(second)));
    }

    void AEBooleanExprBuilder::BuildNot(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_NOT == in_node->GetNonTerminalType());
        RequirePresentChildren(*in_node, 1, BOOLEAN_EXPR_BUILDER_FILE);
        AutoPtr<AEBooleanExpr> operand = AEBooleanExprBuilder(m_queryScope).Build(in_node->GetChild(0));
        m_nodePtr.Reset(new AENot(std::move(operand)));
    }
}
}
