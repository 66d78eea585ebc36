#ifndef VIREO_SQLENGINE_ETTREEWALKER_H
#define VIREO_SQLENGINE_ETTREEWALKER_H

#include <deque>

#include "SQLEngine/Executor/ETree/ETNodeIterator.h"

namespace Vireo
{
namespace SQLEngine
{
    // A pre-order walk of a tree: a node, then its children's subtrees in
    // index order. Used once; the tree must keep its shape meanwhile. The
    // stack holds one child iterator per ancestor still to finish.
    class ETTreeWalker
    {
    public:
        // A null root: SEInvalidArgumentException.
        explicit ETTreeWalker(ETNode* in_root);

        bool HasMore() const
        {
            return nullptr != m_current;
        }

        // The depth of the node the next GetNext returns (the root is 0);
        // after the walk, SEInvalidOperationException ("GetNextLevel").
        vireo_uint32 GetNextLevel() const;

        // After the walk, SEInvalidOperationException ("GetNext").
        ETNode* GetNext();

    private:
        ETNode* m_current;
        std::deque<ETNodeIterator> m_iterators;
    };
}
}

#endif
