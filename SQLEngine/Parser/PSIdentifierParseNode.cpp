/*
 * Represents an SQL identifier in the parse tree, keeping the name exactly as passed in and,
 * beside it, whether it was quoted. A visitor receives the node itself through its identifier
 * callback.
 */
#include "SQLEngine/Parser/PSIdentifierParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"

using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
    PSIdentifierParseNode::PSIdentifierParseNode(const vireo_wstring& in_name, bool in_isQuoted) :
        m_isQuoted(in_isQuoted)
    {
        m_string = in_name;
    }

    PSIdentifierParseNode::~PSIdentifierParseNode()
    {
    }

    PSDataType PSIdentifierParseNode::GetDataType() const
    {
        return PS_DT_IDENTIFIER;
    }

    void PSIdentifierParseNode::AcceptVisitor(IParseTreeVisitor& in_visitor)
    {
        in_visitor.VisitIdentifierParseNode(this);
    }

    vireo_wstring PSIdentifierParseNode::GetLogString() const
    {
        // The quoted flag is left out, so a quoted and an unquoted identifier of the same name log
        // alike.
        return vireo_wstring(L"PS_DT_IDENTIFIER: ") + m_string;
    }

    PSParseNode* PSIdentifierParseNode::Clone() const
    {
        return new PSIdentifierParseNode(*this);
    }

    bool PSIdentifierParseNode::IsQuoted() const
    {
        return m_isQuoted;
    }
}
}
