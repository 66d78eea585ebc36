/*
 * Turns a row value list into an AEValueList by building a value expression for each child in
 * order.
 */
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"

#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AERowValueListBuilder::AERowValueListBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AERowValueListBuilder::~AERowValueListBuilder()
    {
    }

    void AERowValueListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_ROW_VALUE_LIST == in_node->GetNonTerminalType());
        AutoPtr<AEValueList> list(new AEValueList());
        // One builder serves all the children, since Build hands back a separate expression each
        // time. A node without children gives an empty list, not an error.
        AEValueExprBuilder valueBuilder(m_queryScope);
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            list->AddNode(valueBuilder.Build(in_node->GetChild(i)));
        }
        m_nodePtr = std::move(list);
    }
}
}
