/*
 * Owns one zero-filled byte buffer of fixed size, created and deleted by MemoryManager on behalf
 * of memory files.
 */
#include "RUR/MemoryFileBlock.h"

#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    MemoryFileBlock::MemoryFileBlock(vireo_uint32 in_blockSize) : m_data(nullptr), m_size(in_blockSize)
    {
        VIREO_ASSERT(0 < in_blockSize);
        m_data = new unsigned char[in_blockSize]();
    }

    MemoryFileBlock::~MemoryFileBlock()
    {
        delete[] m_data;
    }
}
}
