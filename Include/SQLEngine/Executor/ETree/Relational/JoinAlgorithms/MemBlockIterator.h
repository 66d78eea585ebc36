#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_MEMBLOCKITERATOR_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_MEMBLOCKITERATOR_H

#include <vector>

namespace Vireo
{
namespace SQLEngine
{
    class MemBlock;

    // Walks the blocks of a caller's vector from begin up to, not including,
    // end. An end before the begin raises "InvalidArgument".
    class MemBlockIterator
    {
    public:
        typedef std::vector<MemBlock*>::const_iterator Position;

        MemBlockIterator(Position in_begin, Position in_end);

        virtual ~MemBlockIterator();

        bool HasNext() const
        {
            return m_current != m_end;
        }

        // The block at the current position, then one further; the caller
        // asks HasNext first.
        MemBlock* Next()
        {
            return *m_current++;
        }

    private:
        Position m_current;
        Position m_end;
    };
}
}

#endif
