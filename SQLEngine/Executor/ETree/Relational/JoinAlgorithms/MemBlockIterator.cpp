/*
 * Sets up an iterator over a range of block positions and refuses a range whose end lies before
 * its beginning.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlockIterator.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const MEM_BLOCK_ITERATOR_FILE = "Executor/ETree/Relational/JoinAlgorithms/MemBlockIterator";
    }

    MemBlockIterator::MemBlockIterator(Position in_begin, Position in_end) : m_current(in_begin), m_end(in_end)
    {
        // Equal positions are accepted and make an empty range.
        if (in_end < in_begin)
        {
            SE_THROW_INVALID_ARG(MEM_BLOCK_ITERATOR_FILE);
        }
    }

    MemBlockIterator::~MemBlockIterator()
    {
    }
}
}
