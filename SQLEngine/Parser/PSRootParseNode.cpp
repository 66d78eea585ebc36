/*
 * Owns the nodes of one parse tree in a flat collection, beside a pointer to the root node among
 * them. The nodes are freed together with the collection, whatever their place in the tree.
 * RemoveParseNode deletes a single node at once, while DestroyNTParseNode frees a whole subtree by
 * following child links.
 */
#include "SQLEngine/Parser/PSRootParseNode.h"

#include <algorithm>

#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    PSRootParseNode::PSRootParseNode() : m_rootNode(nullptr)
    {
    }

    PSRootParseNode::PSRootParseNode(PSParseNode& in_rootNode,
                                     Support::AutoVector<PSParseNode>& in_parseNodeCollection) :
        m_rootNode(&in_rootNode)
    {
        // The root must be in the collection too, or it would not be freed with the other nodes.
        VIREO_ASSERT(in_parseNodeCollection.end() != std::find(in_parseNodeCollection.begin(),
                                                               in_parseNodeCollection.end(),
                                                               &in_rootNode));
        // Leaves the caller's collection empty, so the nodes have one owner.
        m_parseNodes.swap(in_parseNodeCollection);
    }

    PSRootParseNode::~PSRootParseNode()
    {
        // The collection destroys its non-null entries.
    }

    void PSRootParseNode::SetParseNodeCollection(std::vector<PSParseNode*>* in_parseNodes)
    {
        VIREO_ASSERT(in_parseNodes);
        VIREO_ASSERT(m_parseNodes.empty());
        // Swaps bare pointers through the base class. The argument must come from new, as its
        // emptied vector is deleted next.
        m_parseNodes.std::vector<PSParseNode*>::swap(*in_parseNodes);
        delete in_parseNodes;
    }

    void PSRootParseNode::AddParseNode(PSParseNode* in_node)
    {
        // push_back may throw while growing. The node is deleted then, so the caller gives it up
        // even on failure.
        try
        {
            m_parseNodes.push_back(in_node);
        }
        catch (...)
        {
            delete in_node;
            throw;
        }
    }

    void PSRootParseNode::AddParseNodes(const std::vector<PSParseNode*>& in_nodes)
    {
        m_parseNodes.TakeOwnership(in_nodes.begin(), in_nodes.end());
    }

    void PSRootParseNode::RemoveParseNode(PSParseNode* in_node)
    {
        // Null entries are removed nodes, not nodes the root holds.
        const auto kept = (nullptr == in_node)
                              ? m_parseNodes.end()
                              : std::remove(m_parseNodes.begin(), m_parseNodes.end(), in_node);
        // std::remove also drops repeated entries of the node, so no dangling pointer stays
        // behind.
        if (m_parseNodes.end() == kept)
        {
            SE_THROW_INVALID_ARG("Parser/PSRootParseNode");
        }
        // Erasing the moved-out tail hands its entries to nobody: the node is
        // destroyed once, here.
        m_parseNodes.erase(kept, m_parseNodes.end());
        delete in_node;
    }

    void DestroyNTParseNode(PSParseNode* in_node)
    {
        if (nullptr == in_node)
        {
            return;
        }
        // Children go first, because they are reached through the parent.
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            DestroyNTParseNode(in_node->GetChild(i));
        }
        delete in_node;
    }
}
}
