#ifndef VIREO_SQLENGINE_AENODEITERATOR_H
#define VIREO_SQLENGINE_AENODEITERATOR_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class AENode;

    // The direct children of one node, first to last; a small value, copied
    // freely. The count is taken once, so the node must not gain or lose
    // children meanwhile. Every child handed out must name the node as its
    // parent (a failed assertion otherwise); a null child is handed out as is.
    class AENodeIterator
    {
    public:
        // A null node: SEInvalidArgumentException.
        explicit AENodeIterator(AENode* in_parent);

        bool HasMore() const
        {
            return m_nextIndex < m_childCount;
        }

        // The next child, possibly null; with none left, SEInvalidOperationException.
        AENode* GetNext();

        AENode* GetParent() const
        {
            return m_parent;
        }

    private:
        vireo_uint32 m_childCount;
        vireo_uint32 m_nextIndex;
        AENode* m_parent;
    };
}
}

#endif
