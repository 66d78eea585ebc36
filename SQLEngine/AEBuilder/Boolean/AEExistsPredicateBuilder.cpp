#include "SQLEngine/AEBuilder/Boolean/AEExistsPredicateBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEExistsPredicateBuilder::AEExistsPredicateBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AEExistsPredicateBuilder::~AEExistsPredicateBuilder()
    {
    }

    void AEExistsPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        RequirePresentChildren(*in_node, 1, "AEBuilder/Boolean/AEExistsPredicateBuilder");
        AutoPtr<AERelationalExpr> subQuery(
            BuildPredicateSubQuery(in_node->GetChild(0), m_queryScope, AE_QS_NO_CLAUSE, false).Relinquish());
        m_nodePtr.Reset(new AEExistsPredicate(std::move(subQuery)));
    }
}
}
