#ifndef VIREO_SUPPORT_TRACKEDMALLOCWRAPPER_H
#define VIREO_SUPPORT_TRACKEDMALLOCWRAPPER_H

#include <cstdlib>
#include <memory>
#include <vector>

#include "Support/CriticalSection.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // A heap allocator over malloc/realloc/free that remembers every block it
    // handed out and has not taken back. Generated scanners and parsers route
    // their memory through one instance, so that their owner can free whatever
    // an exception left behind.
    class TrackedMallocWrapper
    {
    public:
        // Gives a block back to the system heap.
        struct StdLibDeleter
        {
            void operator()(void* in_block) const
            {
                free(in_block);
            }
        };

        // Owns one outstanding block.
        typedef std::unique_ptr<void, StdLibDeleter> BlockHandle;

        TrackedMallocWrapper();

        // Frees every block still recorded, tracing "%p leaked" for each.
        ~TrackedMallocWrapper();

        // Like malloc. Null only for a request of 0 bytes that the heap answers
        // with null; a failing heap throws std::bad_alloc.
        void* Malloc(vireo_size_t in_size);

        // Like realloc; null behaves as Malloc. The block must be one of ours
        // (else the process ends). On failure the old block stays recorded and
        // std::bad_alloc is thrown.
        void* Realloc(void* io_block, vireo_size_t in_size);

        // Like free; null is ignored. The block must be one of ours.
        void Free(void* in_block);

        // The number of blocks handed out and not yet taken back.
        vireo_size_t GetAllocatedBlockCount() const;

    private:
        TrackedMallocWrapper(const TrackedMallocWrapper&) = delete;
        TrackedMallocWrapper& operator=(const TrackedMallocWrapper&) = delete;

        // Takes the block's handle out of the list (a linear search from the
        // front); ends the process when it is not there. Call under the lock.
        BlockHandle FindAndRemoveAllocation(const void* in_block);

        CriticalSection m_criticalSection;

        // The outstanding blocks, in the order in which they were recorded.
        std::vector<BlockHandle> m_allocatedBlocks;
    };
}
}

#endif
