#ifndef VIREO_RUR_MEMORYFILEBLOCK_H
#define VIREO_RUR_MEMORYFILEBLOCK_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // One zero-filled block of a memory file, made and freed by the memory
    // manager, which charges its size plus 16 bytes.
    class MemoryFileBlock
    {
    public:
        // Throws std::bad_alloc; a size of 0 fails the assertion
        // "0 < in_blockSize".
        explicit MemoryFileBlock(vireo_uint32 in_blockSize);

        ~MemoryFileBlock();

        unsigned char* GetData()
        {
            return m_data;
        }

        vireo_uint32 GetSize() const
        {
            return m_size;
        }

    private:
        MemoryFileBlock(const MemoryFileBlock&) = delete;
        MemoryFileBlock& operator=(const MemoryFileBlock&) = delete;

        unsigned char* m_data;
        vireo_uint32 m_size;
    };
}
}

#endif
