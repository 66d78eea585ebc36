#include "SQLEngine/AEBuilder/Boolean/AEQuantifiedComparisonPredicateBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const QUANTIFIED_BUILDER_FILE = "AEBuilder/Boolean/AEQuantifiedComparisonPredicateBuilder";
}

namespace Vireo
{
namespace SQLEngine
{
    AEQuantifiedComparisonPredicateBuilder::AEQuantifiedComparisonPredicateBuilder(
        const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AEQuantifiedComparisonPredicateBuilder::~AEQuantifiedComparisonPredicateBuilder()
    {
    }

    void AEQuantifiedComparisonPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_QUANTIFIED_COMPARISON_PREDICATE == in_node->GetNonTerminalType());
        RequirePresentChildren(*in_node, 2, QUANTIFIED_BUILDER_FILE);
        PSParseNode* comparison = in_node->GetChild(0);
        PSParseNode* tested = (2 == comparison->GetChildCount()) ? comparison->GetChild(0) : nullptr;
        if ((nullptr == tested) || (PS_DT_PARENT != tested->GetDataType()) ||
            (PS_NT_ROW_VALUE_LIST != tested->GetNonTerminalType()))
        {
            SE_THROW_INVALID_PT(QUANTIFIED_BUILDER_FILE);
        }
        VIREO_ASSERT(PS_NT_QUANTIFIER == in_node->GetChild(1)->GetNonTerminalType());
        AutoPtr<AEValueList> left = AERowValueListBuilder(m_queryScope).Build(tested);
        AutoPtr<AERelationalExpr> subQuery(
            BuildPredicateSubQuery(comparison->GetChild(1), m_queryScope, m_queryScope->GetCurrentClause(), true)
                .Relinquish());
        const SEQuantifierType quantifier = AEUtils::TranslatePTQuantifierFlag(in_node->GetChild(1)->GetFlagValue());
        const SEComparisonType op = AEUtils::TranslatePTComparisonType(comparison->GetNonTerminalType());
        m_nodePtr.Reset(new AEQuantifiedComparison(GetScopeContext(*m_queryScope), op, quantifier, std::move(left),
                                                   std::move(subQuery)));
    }
}
}
