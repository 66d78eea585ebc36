#include "SQLEngine/AEBuilder/Boolean/AELikePredicateBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const LIKE_BUILDER_FILE = "AEBuilder/Boolean/AELikePredicateBuilder";
}

namespace Vireo
{
namespace SQLEngine
{
    AELikePredicateBuilder::AELikePredicateBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AELikePredicateBuilder::~AELikePredicateBuilder()
    {
    }

    void AELikePredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        if (PS_NT_LIKE != in_node->GetNonTerminalType())
        {
            SE_THROW_INVALID_OPR("VisitNonTerminalParseNode", LIKE_BUILDER_FILE);
        }
        if (4 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(LIKE_BUILDER_FILE);
        }
        for (vireo_uint32 i = 0; i < 3; ++i)
        {
            if ((nullptr == in_node->GetChild(i)) || IsNull(in_node->GetChild(i)))
            {
                SE_THROW_INVALID_PT(LIKE_BUILDER_FILE);
            }
        }
        SharedPtr<AEValueExpr> value = AEValueExprBuilder(m_queryScope).Build(in_node->GetChild(0));
        SharedPtr<AEValueExpr> pattern = AEValueExprBuilder(m_queryScope).Build(in_node->GetChild(2));
        const bool negated = IsNegatedPredicate(*in_node, 1);
        SharedPtr<AEValueExpr> escape;
        if (!IsNull(in_node->GetChild(3)))
        {
            escape = AEValueExprBuilder(m_queryScope).Build(in_node->GetChild(3));
        }
        AutoPtr<AEBooleanExpr> predicate(new AELikePredicate(GetScopeContext(*m_queryScope), value, pattern, escape));
        m_nodePtr = negated ? AutoPtr<AEBooleanExpr>(new AENot(std::move(predicate))) : std::move(predicate);
    }
}
}
