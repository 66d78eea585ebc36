/*
 * Turns a WHERE clause parse node into the boolean expression for its condition: the node's kind
 * and shape are checked, then its one child goes to AEBooleanExprBuilder under the same query
 * scope.
 */
#include "SQLEngine/AEBuilder/Boolean/AEWhereSearchCondBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const WHERE_BUILDER_FILE = "AEBuilder/Boolean/AEWhereSearchCondBuilder";
}

namespace Vireo
{
namespace SQLEngine
{
    AEWhereSearchCondBuilder::AEWhereSearchCondBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AEWhereSearchCondBuilder::~AEWhereSearchCondBuilder()
    {
    }

    void AEWhereSearchCondBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        if (PS_NT_WHERE_CLAUSE != in_node->GetNonTerminalType())
        {
            SE_THROW_INVALID_PT(WHERE_BUILDER_FILE);
        }
        RequirePresentChildren(*in_node, 1, WHERE_BUILDER_FILE);
        // The scope's current clause is not set here. AEQuerySpecBuilder::ProcessWhere sets it
        // before calling and handles outer references on the result.
        m_nodePtr = AEBooleanExprBuilder(m_queryScope).Build(in_node->GetChild(0));
    }
}
}
