#include "SQLEngine/Parser/PSFlagParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

using Vireo::Support::vireo_wstring;

namespace
{
    // The SQL text of each flag value, null where the flag has none.
    const wchar_t* const s_flagTexts[] = {
        L"ALL",
        nullptr, // 1 PS_FLAG_ALL_PRIVILEGES
        L"AND",
        L"ANY",
        L"AS",
        L"ASC",
        L"BREADTH FIRST",
        nullptr, // 7 PS_FLAG_CASCADE
        L"DEFAULT",
        L"DELETE",
        L"DEPTH FIRST",
        L"DESC",
        L"DISTINCT",
        L"EXCLUDE",
        L"IS",
        L"INCLUDE",
        L"NOT",
        L"NOT NULL",
        L"NULL",
        L"OR",
        nullptr, // 20 unassigned
        L"PRIMARY KEY",
        L"? = ",
        nullptr, // 23 PS_FLAG_PUBLIC
        L"RECURSIVE",
        nullptr, // 25 PS_FLAG_RESTRICT
        L"SELECT",
        nullptr, // 27 unassigned
        L"*",
        L"UNIQUE",
        nullptr, // 30 PS_FLAG_USAGE
        L"USER",
    };

    const vireo_int32 FLAG_VALUE_COUNT = sizeof(s_flagTexts) / sizeof(s_flagTexts[0]);

    // The texts as strings, made once when the library is loaded.
    class FlagTexts
    {
    public:
        FlagTexts()
        {
            for (vireo_int32 i = 0; i < FLAG_VALUE_COUNT; ++i)
            {
                if (nullptr != s_flagTexts[i])
                {
                    m_texts[i] = vireo_wstring(s_flagTexts[i]);
                }
            }
        }

        // Null where the flag has no text.
        vireo_wstring m_texts[FLAG_VALUE_COUNT];
    };

    const FlagTexts s_flagTextStrings;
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

    const vireo_wstring& PSFlagParseNode::ToString() const
    {
        if ((m_value < 0) || (m_value >= FLAG_VALUE_COUNT) ||
            s_flagTextStrings.m_texts[m_value].IsNull())
        {
            SE_THROW_INVALID_ARG("Parser/PSFlagParseNode");
        }
        return s_flagTextStrings.m_texts[m_value];
    }

    PSParseNode* PSFlagParseNode::Clone() const
    {
        return new PSFlagParseNode(*this);
    }
}
}
