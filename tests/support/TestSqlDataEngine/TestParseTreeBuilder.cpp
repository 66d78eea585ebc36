/*
 * Makes single parse nodes and small trees by hand and keeps them alive for as long as the builder
 * lives. Each factory method passes its new node through Keep, which stores it in one flat list,
 * so parent and child links carry no ownership. A tree is built from the leaves up, since Node
 * takes children that already exist. FindFirst is separate from that list and searches whatever
 * tree it is given.
 */
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"

#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSScalarOrAggrFnParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::vireo_wstring;

namespace Vireo
{
namespace TestSqlEngine
{
    TestParseTreeBuilder::TestParseTreeBuilder()
    {
    }

    // Defined here because the header only forward-declares PSParseNode, and destroying the list
    // of unique_ptr needs the complete type.
    TestParseTreeBuilder::~TestParseTreeBuilder()
    {
    }

    // Returns the pointer with its concrete type, which lets Node call AddChild on what it has
    // just stored.
    template <typename TNode>
    TNode* TestParseTreeBuilder::Keep(TNode* in_node)
    {
        m_nodes.emplace_back(in_node);
        return in_node;
    }

    PSNonTerminalParseNode* TestParseTreeBuilder::Node(PSNonTerminalType in_type,
                                                       std::initializer_list<PSParseNode*> in_children)
    {
        // Children are attached in list order. For a node over an identifier and a Null(), the
        // list holds the identifier, the null node and then the parent.
        PSNonTerminalParseNode* node = Keep(new PSNonTerminalParseNode(in_type));
        for (PSParseNode* child : in_children)
        {
            node->AddChild(child);
        }
        return node;
    }

    PSParseNode* TestParseTreeBuilder::Null()
    {
        return Keep(new PSNullParseNode());
    }

    PSParseNode* TestParseTreeBuilder::Flag(PSNonTerminalType in_type, PSFlagValue in_value)
    {
        return Keep(new PSFlagParseNode(in_type, in_value));
    }

    PSParseNode* TestParseTreeBuilder::Identifier(const std::string& in_name, bool in_quoted)
    {
        return Keep(new PSIdentifierParseNode(vireo_wstring::CreateFromUTF8(in_name), in_quoted));
    }

    PSParseNode* TestParseTreeBuilder::Literal(PSLiteralType in_type, const std::string& in_text)
    {
        return Keep(new PSLiteralParseNode(vireo_wstring::CreateFromUTF8(in_text), in_type));
    }

    PSParseNode* TestParseTreeBuilder::IntervalLiteral(PSLiteralType in_type, const std::string& in_text,
                                                       vireo_uint8 in_leading, vireo_uint8 in_fractional)
    {
        return Keep(new PSIntervalLiteralParseNode(in_type, vireo_wstring::CreateFromUTF8(in_text),
                                                   in_leading, in_fractional));
    }

    PSParseNode* TestParseTreeBuilder::Parameter()
    {
        return Keep(new PSParameterParseNode(1, false));
    }

    PSParseNode* TestParseTreeBuilder::FunctionName(const std::string& in_name)
    {
        return Keep(new PSScalarOrAggrFnParseNode(vireo_wstring::CreateFromUTF8(in_name)));
    }

    PSParseNode* TestParseTreeBuilder::FindFirst(PSParseNode* in_root, PSNonTerminalType in_type)
    {
        for (PSTreeWalker walker(in_root); walker.HasMore();)
        {
            PSParseNode* node = walker.GetNext();
            const PSDataType kind = node->GetDataType();
            // The data type is tested first, so GetNonTerminalType is asked only of parent and
            // flag nodes; literals, identifiers and the like are passed over.
            if (((PS_DT_PARENT == kind) || (PS_DT_FLAG == kind)) && (in_type == node->GetNonTerminalType()))
            {
                return node;
            }
        }
        return nullptr;
    }
}
}
