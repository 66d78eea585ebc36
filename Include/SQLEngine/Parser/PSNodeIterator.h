#ifndef VIREO_SQLENGINE_PSNODEITERATOR_H
#define VIREO_SQLENGINE_PSNODEITERATOR_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSParseNode;

    // Walks one node's children from the first; a leaf has none. The node is
    // not owned and is asked for its count at every step.
    class PSNodeIterator
    {
    public:
        // A null node: SEInvalidArgumentException.
        explicit PSNodeIterator(PSParseNode* in_node);

        bool HasMore() const;

        // The next child; with none left, SEInvalidOperationException.
        PSParseNode* GetNext();

    private:
        vireo_uint32 m_nextIndex;
        PSParseNode* m_node;
    };
}
}

#endif
