/*
 * Supplies the parse tree leaf that stands for NULL and, as the name parts of a column reference
 * show, for a part that was left out. The node adds no state of its own, so its answers are
 * constants.
 */
#include "SQLEngine/Parser/PSNullParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"

using Vireo::Support::vireo_wstring;

namespace
{
    const vireo_wstring s_nullNodeText(L"NULL");
}

namespace Vireo
{
namespace SQLEngine
{
    PSNullParseNode::PSNullParseNode()
    {
    }

    PSNullParseNode::~PSNullParseNode()
    {
    }

    PSDataType PSNullParseNode::GetDataType() const
    {
        return PS_DT_NULL;
    }

    void PSNullParseNode::AcceptVisitor(IParseTreeVisitor& in_visitor)
    {
        in_visitor.VisitNullParseNode(this);
    }

    vireo_wstring PSNullParseNode::GetLogString() const
    {
        return vireo_wstring(L"PS_DT_NULL");
    }

    // Refers to the shared constant, so text stored through PSParseNode::SetString does not show
    // here.
    const vireo_wstring& PSNullParseNode::ToString() const
    {
        return s_nullNodeText;
    }

    PSParseNode* PSNullParseNode::Clone() const
    {
        return new PSNullParseNode();
    }
}
}
