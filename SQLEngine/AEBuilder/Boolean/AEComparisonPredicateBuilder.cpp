#include "SQLEngine/AEBuilder/Boolean/AEComparisonPredicateBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEComparisonPredicateBuilder::AEComparisonPredicateBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AEComparisonPredicateBuilder::~AEComparisonPredicateBuilder()
    {
    }

    void AEComparisonPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        RequirePresentChildren(*in_node, 2, "AEBuilder/Boolean/AEComparisonPredicateBuilder");
        VIREO_ASSERT(PS_NT_ROW_VALUE_LIST == in_node->GetChild(0)->GetNonTerminalType());
        VIREO_ASSERT(PS_NT_ROW_VALUE_LIST == in_node->GetChild(1)->GetNonTerminalType());
        AutoPtr<AEValueList> left = AERowValueListBuilder(m_queryScope).Build(in_node->GetChild(0));
        AutoPtr<AEValueList> right = AERowValueListBuilder(m_queryScope).Build(in_node->GetChild(1));
        m_nodePtr.Reset(new AEComparison(GetScopeContext(*m_queryScope),
                                         AEUtils::TranslatePTComparisonType(in_node->GetNonTerminalType()),
                                         std::move(left), std::move(right)));
    }
}
}
