/*
 * Represents an interval literal in the parse tree: its text, its literal type and two precisions,
 * all stored as given. The type is not checked on construction; the log text alone depends on its
 * range, adding a readable description when the type is one of the interval kinds.
 */
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"

using Vireo::Support::vireo_wstring;

namespace
{
    // The descriptions of the interval kinds, from PS_LITERAL_INTERVAL_YEAR.
    const wchar_t* const s_intervalLiteralDescriptions[] = {
        L"Year Interval",
        L"Year-Month Interval",
        L"Month Interval",
        L"Day Interval",
        L"Day-Hour Interval",
        L"Day-Minute Interval",
        L"Day-Second Interval",
        L"Hour Interval",
        L"Hour-Minute Interval",
        L"Hour-Second Interval",
        L"Minute Interval",
        L"Minute-Second Interval",
        L"Second Interval",
    };
}

namespace Vireo
{
namespace SQLEngine
{
    PSIntervalLiteralParseNode::PSIntervalLiteralParseNode(PSLiteralType in_type,
                                                           const vireo_wstring& in_text,
                                                           vireo_uint8 in_leadingFieldPrecision,
                                                           vireo_uint8 in_fractionalSecondsPrecision) :
        m_type(in_type),
        m_leadingFieldPrecision(in_leadingFieldPrecision),
        m_fractionalSecondsPrecision(in_fractionalSecondsPrecision)
    {
        m_string = in_text;
    }

    PSIntervalLiteralParseNode::~PSIntervalLiteralParseNode()
    {
    }

    PSDataType PSIntervalLiteralParseNode::GetDataType() const
    {
        return PS_DT_INTERVAL_LITERAL;
    }

    void PSIntervalLiteralParseNode::AcceptVisitor(IParseTreeVisitor& in_visitor)
    {
        in_visitor.VisitIntervalLiteralParseNode(this);
    }

    PSLiteralType PSIntervalLiteralParseNode::GetLiteralType() const
    {
        return m_type;
    }

    vireo_wstring PSIntervalLiteralParseNode::GetLogString() const
    {
        // The text and separator are written for any type, so a node with an unexpected type can
        // still be logged.
        vireo_wstring line = vireo_wstring(L"PS_DT_INTERVAL_LITERAL: ") + m_string + vireo_wstring(L"; ");
        // The bounds keep the array index valid. Subtracting the first interval kind turns the
        // type into an offset: PS_LITERAL_INTERVAL_YEAR gives 0 and "Year Interval", and the kind
        // right after it gives 1 and "Year-Month Interval". The descriptions must therefore stay
        // in the order of the enum.
        if ((m_type >= PS_LITERAL_INTERVAL_YEAR) && (m_type <= PS_LITERAL_INTERVAL_SECOND))
        {
            line += vireo_wstring(s_intervalLiteralDescriptions[m_type - PS_LITERAL_INTERVAL_YEAR]);
        }
        return line;
    }

    PSParseNode* PSIntervalLiteralParseNode::Clone() const
    {
        return new PSIntervalLiteralParseNode(*this);
    }
}
}
