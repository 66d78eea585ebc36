#ifndef VIREO_SQLENGINE_ETNODEITERATOR_H
#define VIREO_SQLENGINE_ETNODEITERATOR_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETNode;

    // The direct children of one node, first to last; a small value, copied
    // freely. The child count is asked afresh on every HasMore.
    class ETNodeIterator
    {
    public:
        // A null node: SEInvalidArgumentException.
        explicit ETNodeIterator(ETNode* in_node);

        bool HasMore() const;

        // The next child; with none left, SEInvalidOperationException
        // ("GetNext").
        ETNode* GetNext();

    private:
        ETNode* m_node;
        vireo_uint32 m_index;
    };
}
}

#endif
