#include "SQLEngine/AEBuilder/Boolean/AEBetweenPredicateBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const BETWEEN_BUILDER_FILE = "AEBuilder/Boolean/AEBetweenPredicateBuilder";

    // The value against the lower bound, then its copy against the upper
    // bound; the first is freed when the second cannot be made.
    void BuildBoundComparisons(const Vireo::SQLEngine::AEQueryScope& in_queryScope,
                               Vireo::SQLEngine::SEComparisonType in_lowerOp,
                               Vireo::SQLEngine::SEComparisonType in_upperOp,
                               AutoPtr<Vireo::SQLEngine::AEValueList>& io_value,
                               AutoPtr<Vireo::SQLEngine::AEValueList>& io_valueCopy,
                               AutoPtr<Vireo::SQLEngine::AEValueList>& io_lower,
                               AutoPtr<Vireo::SQLEngine::AEValueList>& io_upper,
                               AutoPtr<Vireo::SQLEngine::AEBooleanExpr>& out_first,
                               AutoPtr<Vireo::SQLEngine::AEBooleanExpr>& out_second)
    {
        using namespace Vireo::SQLEngine;
        RURExtDataEngineContext* context = GetScopeContext(in_queryScope);
        out_first.Reset(new AEComparison(context, in_lowerOp, std::move(io_value), std::move(io_lower)));
        out_second.Reset(new AEComparison(context, in_upperOp, std::move(io_valueCopy), std::move(io_upper)));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEBetweenPredicateBuilder::AEBetweenPredicateBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AEBetweenPredicateBuilder::~AEBetweenPredicateBuilder()
    {
    }

    void AEBetweenPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        if (PS_NT_BETWEEN != in_node->GetNonTerminalType())
        {
            SE_THROW_INVALID_OPR("VisitNonTerminalParseNode", BETWEEN_BUILDER_FILE);
        }
        RequirePresentChildren(*in_node, 3, BETWEEN_BUILDER_FILE);
        AutoPtr<AEValueList> value = AERowValueListBuilder(m_queryScope).Build(in_node->GetChild(0));
        AutoPtr<AEValueList> valueCopy = AERowValueListBuilder(m_queryScope).Build(in_node->GetChild(0));
        PSParseNode* bounds = in_node->GetChild(2);
        VIREO_ASSERT(PS_NT_AND == in_node->GetChild(2)->GetNonTerminalType());
        RequirePresentChildren(*bounds, 2, BETWEEN_BUILDER_FILE);
        AutoPtr<AEValueList> lower = AERowValueListBuilder(m_queryScope).Build(bounds->GetChild(0));
        AutoPtr<AEValueList> upper = AERowValueListBuilder(m_queryScope).Build(bounds->GetChild(1));
        if (IsNegatedPredicate(*in_node, 1))
        {
            DoDeMorgansTranslation(std::move(value), std::move(valueCopy), std::move(lower), std::move(upper));
        }
        else
        {
            DoRegularTranslation(std::move(value), std::move(valueCopy), std::move(lower), std::move(upper));
        }
    }

    void AEBetweenPredicateBuilder::DoRegularTranslation(AutoPtr<AEValueList> in_value, AutoPtr<AEValueList> in_valueCopy,
                                                         AutoPtr<AEValueList> in_lower, AutoPtr<AEValueList> in_upper)
    {
        AutoPtr<AEBooleanExpr> first;
        AutoPtr<AEBooleanExpr> second;
        BuildBoundComparisons(*m_queryScope, SE_COMP_GE, SE_COMP_LE, in_value, in_valueCopy, in_lower, in_upper, first,
                              second);
        m_nodePtr.Reset(new AEAnd(std::move(first), std::move(second)));
    }

    void AEBetweenPredicateBuilder::DoDeMorgansTranslation(AutoPtr<AEValueList> in_value,
                                                           AutoPtr<AEValueList> in_valueCopy,
                                                           AutoPtr<AEValueList> in_lower, AutoPtr<AEValueList> in_upper)
    {
        AutoPtr<AEBooleanExpr> first;
        AutoPtr<AEBooleanExpr> second;
        BuildBoundComparisons(*m_queryScope, SE_COMP_LT, SE_COMP_GT, in_value, in_valueCopy, in_lower, in_upper, first,
                              second);
        m_nodePtr.Reset(new AEOr(std::move(first), std::move(second)));
    }
}
}
