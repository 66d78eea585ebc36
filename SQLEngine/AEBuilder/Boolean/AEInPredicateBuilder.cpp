#include "SQLEngine/AEBuilder/Boolean/AEInPredicateBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const IN_BUILDER_FILE = "AEBuilder/Boolean/AEInPredicateBuilder";
}

namespace Vireo
{
namespace SQLEngine
{
    AEInPredicateBuilder::AEInPredicateBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AEInPredicateBuilder::~AEInPredicateBuilder()
    {
    }

    void AEInPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        if (PS_NT_IN != in_node->GetNonTerminalType())
        {
            SE_THROW_INVALID_OPR("VisitNonTerminalParseNode", IN_BUILDER_FILE);
        }
        RequirePresentChildren(*in_node, 3, IN_BUILDER_FILE);
        AutoPtr<AEValueList> left = AERowValueListBuilder(m_queryScope).Build(in_node->GetChild(0));
        PSParseNode* candidates = in_node->GetChild(2);
        AutoPtr<AENode> right;
        if ((PS_DT_PARENT == candidates->GetDataType()) && (PS_NT_VALUE_LIST == candidates->GetNonTerminalType()))
        {
            AutoPtr<AEValueList> list(new AEValueList());
            const vireo_uint32 count = candidates->GetChildCount();
            for (vireo_uint32 i = 0; i < count; ++i)
            {
                list->AddNode(AEValueExprBuilder(m_queryScope).Build(candidates->GetChild(i)));
            }
            right.Reset(list.Relinquish());
        }
        else
        {
            right.Reset(BuildPredicateSubQuery(candidates, m_queryScope, AE_QS_NO_CLAUSE, true).Relinquish());
        }
        const bool negated = IsNegatedPredicate(*in_node, 1);
        AutoPtr<AEBooleanExpr> predicate(
            new AEInPredicate(*GetScopeContext(*m_queryScope), std::move(left), std::move(right)));
        m_nodePtr = negated ? AutoPtr<AEBooleanExpr>(new AENot(std::move(predicate))) : std::move(predicate);
    }
}
}
