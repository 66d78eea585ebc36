/*
 * Implements the parse tree node for a literal, which keeps the literal's text and type and hands
 * itself to a visitor through AcceptVisitor.
 */
#include "SQLEngine/Parser/PSLiteralParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"

using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
    PSLiteralParseNode::PSLiteralParseNode(const vireo_wstring& in_text, PSLiteralType in_type) :
        m_type(in_type)
    {
        m_string = in_text;
    }

    PSLiteralParseNode::~PSLiteralParseNode()
    {
    }

    PSDataType PSLiteralParseNode::GetDataType() const
    {
        return PS_DT_LITERAL;
    }

    void PSLiteralParseNode::AcceptVisitor(IParseTreeVisitor& in_visitor)
    {
        in_visitor.VisitLiteralParseNode(this);
    }

    PSLiteralType PSLiteralParseNode::GetLiteralType() const
    {
        return m_type;
    }

    // For the text 42 the result is PS_DT_LITERAL: 42.
    vireo_wstring PSLiteralParseNode::GetLogString() const
    {
        return vireo_wstring(L"PS_DT_LITERAL: ") + m_string;
    }

    // The copy constructor takes over text and type; the caller owns the new node.
    PSParseNode* PSLiteralParseNode::Clone() const
    {
        return new PSLiteralParseNode(*this);
    }
}
}
