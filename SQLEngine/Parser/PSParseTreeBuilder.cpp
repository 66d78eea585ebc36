/*
 * Parses a whole statement and owns its nodes meanwhile. Add puts each node it is given into a
 * collection, so after a parse that fails midway the collection still destroys them. On success
 * BuildParseTree passes the collection and the top node to a new PSRootParseNode.
 */
#include "SQLEngine/Parser/PSParseTreeBuilder.h"

#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    PSParseTreeBuilder::PSParseTreeBuilder(RUR::IConnection& in_connection,
                                           PSLimitChecker& in_limitChecker,
                                           const Support::vireo_wstring& in_statement) :
        PSAbstractParseTreeBuilder(in_connection, in_limitChecker, in_statement)
    {
    }

    PSParseTreeBuilder::~PSParseTreeBuilder()
    {
        // The collection destroys its nodes.
    }

    PSRootParseNode* PSParseTreeBuilder::BuildParseTree()
    {
        Parse();
        PSParseNode* root = GetRoot();
        if (nullptr == root)
        {
            return nullptr;
        }
        PSRootParseNode* rootNode = new PSRootParseNode(*root, m_parseNodeCollection);
        // The tree now goes with the root node, so the builder drops its own pointer to it.
        SetRoot(nullptr);
        return rootNode;
    }

    void PSParseTreeBuilder::Add(PSParseNode* in_toAdd)
    {
        VIREO_ASSERT(in_toAdd);
        try
        {
            m_parseNodeCollection.push_back(in_toAdd);
        }
        catch (...)
        {
            // Add takes ownership even when the append fails, so a caller must not free the node
            // after an exception.
            delete in_toAdd;
            throw;
        }
    }

    Support::AutoPtr<PSParseNode> PSParseTreeBuilder::Remove(PSParseNode& in_node)
    {
        for (PSParseNode*& entry : m_parseNodeCollection)
        {
            if (&in_node == entry)
            {
                // The slot is emptied, not erased. Left as it was, both the collection and the
                // returned AutoPtr would destroy the node.
                entry = nullptr;
                return Support::AutoPtr<PSParseNode>(&in_node);
            }
        }
        return Support::AutoPtr<PSParseNode>();
    }

    bool PSParseTreeBuilder::IsNested() const
    {
        return false;
    }
}
}
