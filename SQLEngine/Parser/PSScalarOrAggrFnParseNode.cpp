/*
 * Implements the leaf node that holds the name of a scalar or aggregate function; visitors reach
 * it through AcceptVisitor, and ToString hands out the bare name for printing.
 */
#include "SQLEngine/Parser/PSScalarOrAggrFnParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"

using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace SQLEngine
{
    PSScalarOrAggrFnParseNode::PSScalarOrAggrFnParseNode(const vireo_wstring& in_name) :
        m_name(in_name)
    {
    }

    PSScalarOrAggrFnParseNode::~PSScalarOrAggrFnParseNode()
    {
    }

    PSDataType PSScalarOrAggrFnParseNode::GetDataType() const
    {
        return PS_DT_SCALARORAGGRFN;
    }

    void PSScalarOrAggrFnParseNode::AcceptVisitor(IParseTreeVisitor& in_visitor)
    {
        in_visitor.VisitScalarOrAggrFnParseNode(this);
    }

    vireo_wstring PSScalarOrAggrFnParseNode::GetLogString() const
    {
        return vireo_wstring(L"PS_DT_SCALARORAGGRFN: ") + m_name;
    }

    // The reference points into the node and is valid only while the node lives.
    const vireo_wstring& PSScalarOrAggrFnParseNode::ToString() const
    {
        return m_name;
    }

    // The caller owns the copy.
    PSParseNode* PSScalarOrAggrFnParseNode::Clone() const
    {
        return new PSScalarOrAggrFnParseNode(*this);
    }
}
}
