/*
 * Gives parse tree nodes their default behaviour, that of a leaf. The child count is 0, and calls
 * that need children or a flag, literal, interval or non-terminal type throw. A node class
 * overrides what it supports, so callers check GetDataType before they ask for a type-specific
 * value. The only state handled here is the text that SetString stores and ToString returns.
 */
#include "SQLEngine/Parser/PSParseNode.h"

#include "SQLEngine/Parser/PSNodeIterator.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
    PSParseNode::PSParseNode() : m_string(vireo_wstring::Empty())
    {
    }

    // Copies the text alone; a class that holds children has to deal with them itself.
    PSParseNode::PSParseNode(const PSParseNode& in_other) : m_string(in_other.m_string)
    {
    }

    PSParseNode::~PSParseNode()
    {
    }

    void PSParseNode::AddChild(PSParseNode* /* in_child */)
    {
        SE_THROW_INVALID_OPR("AddChild", "Parser/PSParseNode");
    }

    PSParseNode* PSParseNode::AddChildren(PSParseNode* /* in_source */)
    {
        SE_THROW_INVALID_OPR("AddChildren", "Parser/PSParseNode");
    }

    vireo_uint32 PSParseNode::GetChildCount() const
    {
        return 0;
    }

    // With a count of 0 no index is in range, hence an argument error where the other child calls
    // report an invalid operation.
    PSParseNode* PSParseNode::GetChild(vireo_uint32 /* in_index */)
    {
        SE_THROW_INVALID_ARG("Parser/PSParseNode");
    }

    void PSParseNode::SetChild(vireo_uint32 /* in_index */, PSParseNode* /* in_child */)
    {
        SE_THROW_INVALID_OPR("SetChild", "Parser/PSParseNode");
    }

    PSParseNode* PSParseNode::TakeChild(vireo_uint32 /* in_index */)
    {
        SE_THROW_INVALID_OPR("TakeChild", "Parser/PSParseNode");
    }

    PSFlagValue PSParseNode::GetFlagValue() const
    {
        SE_THROW_INVALID_OPR("GetFlagValue", "Parser/PSParseNode");
    }

    PSIntervalDataType PSParseNode::GetIntervalDataType() const
    {
        SE_THROW_INVALID_OPR("GetIntervalDataType", "Parser/PSParseNode");
    }

    PSLiteralType PSParseNode::GetLiteralType() const
    {
        SE_THROW_INVALID_OPR("GetLiteralType", "Parser/PSParseNode");
    }

    vireo_wstring PSParseNode::GetLogString() const
    {
        return vireo_wstring::Empty();
    }

    // Throws for a leaf, which is why IsNonTerminalOf and HoldsNonTerminal test for PS_DT_PARENT
    // first.
    PSNonTerminalType PSParseNode::GetNonTerminalType() const
    {
        SE_THROW_INVALID_OPR("GetNonTerminalType", "Parser/PSParseNode");
    }

    // The reference is to the member, so a later SetString changes what the caller sees through
    // it.
    const vireo_wstring& PSParseNode::ToString() const
    {
        return m_string;
    }

    void PSParseNode::SetString(const vireo_wstring& in_string)
    {
        m_string = in_string;
    }

    PSNonTerminalParseNode* PSParseNode::GetAsNonTerminalParseNode()
    {
        SE_THROW_INVALID_OPR("GetAsNonTerminalParseNode", "Parser/PSParseNode");
    }

    bool PSParseNode::IsQuoted() const
    {
        return false;
    }

    PSNodeIterator PSParseNode::GetChildren()
    {
        return PSNodeIterator(this);
    }
}
}
