/*
 * Models a parameter marker as a parse tree leaf with an index and a default-value flag, both set
 * at construction. Its SQL text is the same for each marker, so ToString cannot tell two of them
 * apart; GetIndex and the log string can.
 */
#include "SQLEngine/Parser/PSParameterParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "Support/NumberConverter.h"

using Vireo::Support::vireo_wstring;

namespace
{
    const vireo_wstring s_parameterMarkerText(L"?");
}

namespace Vireo
{
namespace SQLEngine
{
    PSParameterParseNode::PSParameterParseNode(vireo_uint16 in_index, bool in_isDefaultValue) :
        m_index(in_index), m_isDefaultValue(in_isDefaultValue)
    {
    }

    PSParameterParseNode::~PSParameterParseNode()
    {
    }

    PSDataType PSParameterParseNode::GetDataType() const
    {
        return PS_DT_PARAMETER;
    }

    void PSParameterParseNode::AcceptVisitor(IParseTreeVisitor& in_visitor)
    {
        in_visitor.VisitParameterParseNode(this);
    }

    // A marker with index 3 logs as "PS_DT_PARAMETER: 3".
    vireo_wstring PSParameterParseNode::GetLogString() const
    {
        return vireo_wstring(L"PS_DT_PARAMETER: ") +
               Support::NumberConverter::ConvertUInt16ToWString(m_index);
    }

    const vireo_wstring& PSParameterParseNode::ToString() const
    {
        return s_parameterMarkerText;
    }

    // The copy constructor carries the index and the flag over; the caller owns the clone.
    PSParseNode* PSParameterParseNode::Clone() const
    {
        return new PSParameterParseNode(*this);
    }

    vireo_uint16 PSParameterParseNode::GetIndex() const
    {
        return m_index;
    }

    bool PSParameterParseNode::IsDefaultValue() const
    {
        return m_isDefaultValue;
    }
}
}
