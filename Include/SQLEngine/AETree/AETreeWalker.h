#ifndef VIREO_SQLENGINE_AETREEWALKER_H
#define VIREO_SQLENGINE_AETREEWALKER_H

#include <deque>

#include "SQLEngine/AETree/AENodeIterator.h"

namespace Vireo
{
namespace SQLEngine
{
    class AENode;

    // A pre-order walk of a sub-tree: a node, then its children's sub-trees
    // in child order; null children are passed over. It owns no node, and the
    // tree must keep its shape while it walks. Without recursion: the stack
    // holds one child iterator per level still to finish.
    class AETreeWalker
    {
    public:
        // A null root: SEInvalidArgumentException.
        explicit AETreeWalker(AENode* in_root);

        bool HasMore() const
        {
            return nullptr != m_nextNode;
        }

        // The node the next GetNext returns; null when the walk is over.
        AENode* PeekNext() const
        {
            return m_nextNode;
        }

        // The next node; after the last, SEInvalidOperationException.
        AENode* GetNext();

        // The depth below the root of the node the next GetNext returns;
        // after the last node, SEInvalidOperationException.
        vireo_uint32 GetNextLevel() const;

        // Leaves out the descendants of the node GetNext returned last;
        // before the first GetNext, SEInvalidOperationException.
        void SkipCurSubTree();

    private:
        void FindNextNode();

        std::deque<AENodeIterator> m_iterators;
        AENode* m_curNode;
        AENode* m_nextNode;
    };
}
}

#endif
