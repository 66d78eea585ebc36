#ifndef VIREO_SQLENGINE_PSROOTPARSENODE_H
#define VIREO_SQLENGINE_PSROOTPARSENODE_H

#include <vector>

#include "Support/AutoVector.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSParseNode;

    // A parsed statement: its top node and the flat collection that owns
    // every node of the tree (an entry may be null). Destroying the root
    // destroys all of them in one pass over the collection.
    class PSRootParseNode
    {
    public:
        // No top node, no nodes.
        PSRootParseNode();

        // Takes over the collection (the argument is left empty) and the top
        // node, which must be one of its elements (throwing assertion).
        PSRootParseNode(PSParseNode& in_rootNode,
                        Support::AutoVector<PSParseNode>& in_parseNodeCollection);

        ~PSRootParseNode();

        PSParseNode* GetRootNode() const
        {
            return m_rootNode;
        }

        // Ownership is unchanged.
        void SetRootNode(PSParseNode* in_rootNode)
        {
            m_rootNode = in_rootNode;
        }

        // Takes over the nodes of a heap vector and the vector itself; the
        // root must hold no nodes yet (throwing assertion).
        void SetParseNodeCollection(std::vector<PSParseNode*>* in_parseNodes);

        // The root owns the node from now on; when the collection cannot grow
        // the node is destroyed and std::bad_alloc passes.
        void AddParseNode(PSParseNode* in_node);

        // The root owns the nodes from now on, all of them or, when the
        // collection cannot grow, none: then every one is destroyed and
        // std::bad_alloc passes. The caller forgets the pointers either way.
        void AddParseNodes(const std::vector<PSParseNode*>& in_nodes);

        // Takes the node out of the collection and destroys it; a node the root
        // does not hold raises SEInvalidArgumentException and changes nothing.
        void RemoveParseNode(PSParseNode* in_node);

        // The number of entries, null ones included.
        size_t GetParseNodeCount() const
        {
            return m_parseNodes.size();
        }

    private:
        PSRootParseNode(const PSRootParseNode&) = delete;
        PSRootParseNode& operator=(const PSRootParseNode&) = delete;

        PSParseNode* m_rootNode;
        Support::AutoVector<PSParseNode> m_parseNodes;
    };

    // Destroys a detached tree: every child's sub-tree first, then the node.
    // Only for nodes that no collection holds (made outside a builder, or a
    // clone); null is ignored.
    void DestroyNTParseNode(PSParseNode* in_node);
}
}

#endif
