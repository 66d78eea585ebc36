/*
 * Implements the leaf node for a keyword or star, which carries a flag value and the nonterminal
 * type it was built with. The text is not kept in the node: ToString looks it up by flag value in
 * one table, and GetLogString builds on ToString. A value without text therefore makes both of
 * them throw.
 */
#include "SQLEngine/Parser/PSFlagParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "SQLEngine/Parser/PSSqlSyntax.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

using Vireo::Support::vireo_wstring;

namespace
{
    using namespace Vireo::SQLEngine;

    // The word USER has no constant of its own in the vocabulary.
    const vireo_wstring s_userText(L"USER");

    // The SQL text of each flag value, null where the flag has none. Held by
    // address: the constants may not be built yet while this loads.
    const vireo_wstring* const s_flagTexts[] = {
        &PS_ALL_STR,
        nullptr, // 1 PS_FLAG_ALL_PRIVILEGES
        &PS_AND_STR,
        &PS_ANY_STR,
        &PS_AS_STR,
        &PS_ASC_STR,
        &PS_BREADTH_FIRST_STR,
        nullptr, // 7 PS_FLAG_CASCADE
        &PS_DEFAULT_STR,
        &PS_DELETE_STR,
        &PS_DEPTH_FIRST_STR,
        &PS_DESC_STR,
        &PS_DISTINCT_STR,
        &PS_EXCLUDE_STR,
        &PS_IS_STR,
        &PS_INCLUDE_STR,
        &PS_NOT_STR,
        &PS_NOTNULL_STR,
        &PS_NULL_STR,
        &PS_OR_STR,
        nullptr, // 20 unassigned
        &PS_PRIMARY_KEY_STR,
        &PS_RETURNVAL_STR,
        nullptr, // 23 PS_FLAG_PUBLIC
        &PS_RECURSIVE_STR,
        nullptr, // 25 PS_FLAG_RESTRICT
        &PS_SELECT_STR,
        nullptr, // 27 unassigned
        &PS_STAR_STR,
        &PS_UNIQUE_STR,
        nullptr, // 30 PS_FLAG_USAGE
        &s_userText,
    };

    // The flag value is the index into the table, so entries must stay in the order of the
    // numbers, and an unused number needs a null entry to keep those behind it in place.
    const vireo_int32 FLAG_VALUE_COUNT = sizeof(s_flagTexts) / sizeof(s_flagTexts[0]);
}

namespace Vireo
{
namespace SQLEngine
{
    PSFlagParseNode::PSFlagParseNode(PSNonTerminalType in_type, PSFlagValue in_value) :
        m_value(in_value), m_type(in_type)
    {
    }

    PSFlagParseNode::~PSFlagParseNode()
    {
    }

    PSDataType PSFlagParseNode::GetDataType() const
    {
        return PS_DT_FLAG;
    }

    void PSFlagParseNode::AcceptVisitor(IParseTreeVisitor& in_visitor)
    {
        in_visitor.VisitFlagParseNode(this);
    }

    PSFlagValue PSFlagParseNode::GetFlagValue() const
    {
        return m_value;
    }

    vireo_wstring PSFlagParseNode::GetLogString() const
    {
        return vireo_wstring(L"PS_DT_FLAG: ") + ToString();
    }

    PSNonTerminalType PSFlagParseNode::GetNonTerminalType() const
    {
        return m_type;
    }

    // The reference is to a shared constant, not to a member, so it stays valid after the node is
    // gone.
    const vireo_wstring& PSFlagParseNode::ToString() const
    {
        // The bounds come first, because the table may be read only for 0 to 31. Value 7 is in
        // range but has no text, so it throws just as 32 does.
        if ((m_value < 0) || (m_value >= FLAG_VALUE_COUNT) || (nullptr == s_flagTexts[m_value]))
        {
            SE_THROW_INVALID_ARG("Parser/PSFlagParseNode");
        }
        return *s_flagTexts[m_value];
    }

    // The copy belongs to the caller; it is not registered with a builder.
    PSParseNode* PSFlagParseNode::Clone() const
    {
        return new PSFlagParseNode(*this);
    }
}
}
