#include "SQLEngine/AEBuilder/Boolean/AENullPredicateBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AENullPredicateBuilder::AENullPredicateBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AENullPredicateBuilder::~AENullPredicateBuilder()
    {
    }

    void AENullPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        RequirePresentChildren(*in_node, 2, "AEBuilder/Boolean/AENullPredicateBuilder");
        AutoPtr<AEValueList> tested = AERowValueListBuilder(m_queryScope).Build(in_node->GetChild(0));
        const bool negated = IsNegatedPredicate(*in_node, 1);
        AutoPtr<AEBooleanExpr> predicate(new AENullPredicate(std::move(tested)));
        m_nodePtr = negated ? AutoPtr<AEBooleanExpr>(new AENot(std::move(predicate))) : std::move(predicate);
    }
}
}
