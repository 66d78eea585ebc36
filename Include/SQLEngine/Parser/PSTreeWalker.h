#ifndef VIREO_SQLENGINE_PSTREEWALKER_H
#define VIREO_SQLENGINE_PSTREEWALKER_H

#include <deque>

#include "SQLEngine/Parser/PSNodeIterator.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSParseNode;

    // A pre-order walk of a parse tree or any sub-tree of one: a node, then
    // its children's sub-trees in child order, placeholder (null) nodes
    // included. It owns no node and changes none; the tree must keep its
    // shape while it walks. The stack holds one child iterator per level
    // between the start node and the next node.
    class PSTreeWalker
    {
    public:
        // A null start node: SEInvalidArgumentException.
        explicit PSTreeWalker(PSParseNode* in_startNode);

        ~PSTreeWalker();

        bool HasMore() const
        {
            return nullptr != m_nextNode;
        }

        // The next node; after the last, SEInvalidOperationException.
        PSParseNode* GetNext();

        // The depth below the start node of the node the next GetNext
        // returns; after the last node, SEInvalidOperationException.
        vireo_uint32 GetNextLevel() const;

        // Leaves out the rest of the sub-tree of the node GetNext returned
        // last and returns the new next node (null when the walk is over).
        // After a node without children nothing changes.
        PSParseNode* SkipSubTree();

    private:
        PSTreeWalker(const PSTreeWalker&) = delete;
        PSTreeWalker& operator=(const PSTreeWalker&) = delete;

        // Pops exhausted iterators until one has a further child, which
        // becomes the next node; null when the stack runs empty.
        void FindNextNode();

        std::deque<PSNodeIterator> m_iteratorStack;
        PSParseNode* m_lastNode;
        PSParseNode* m_nextNode;
    };
}
}

#endif
