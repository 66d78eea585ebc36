#ifndef VIREO_SQLENGINE_ETEXTREMECHARALLOCATOR_H
#define VIREO_SQLENGINE_ETEXTREMECHARALLOCATOR_H

#include <vector>

#include "SQLEngine/Executor/TemporaryTable/ETAllocator.h"

namespace Vireo
{
namespace SQLEngine
{
    // The allocator of the one state an aggregate without groups keeps: at
    // most one allocation, always handle 1, in one buffer kept from one
    // allocation to the next so that the groups of a reset wrapper reuse it.
    class ETExtremeCharAllocator : public ETAllocator
    {
    public:
        ETExtremeCharAllocator();

        ~ETExtremeCharAllocator();

        // Always SEInvalidOperationException: there is no limit to set.
        void SetAllocationListener(IAllocationListener& in_listener, vireo_uint64 in_limit) override;

        // Handle 1; the bytes the buffer already holds stay, added ones are
        // zero. A second allocation fails the assertion; a size the process
        // cannot address throws std::bad_alloc before anything changes.
        vireo_uint64 Create(vireo_uint64 in_size) override;

        // Never throws: without the allocation, or for another handle, the
        // process aborts. The buffer keeps its bytes for the next Create.
        void Free(vireo_uint64 in_hndle) noexcept override;

        // Keeps the bytes that fit and zeroes added ones.
        void Resize(vireo_uint64 in_hndle, vireo_uint64 in_size) override;

        void* GetAllocation(vireo_uint64 in_source) override;

        vireo_uint64 GetAllocationSize(vireo_uint64 in_source) override;

    private:
        ETExtremeCharAllocator(const ETExtremeCharAllocator&) = delete;
        ETExtremeCharAllocator& operator=(const ETExtremeCharAllocator&) = delete;

        bool m_handleAllocated;
        std::vector<unsigned char> m_buffer;
    };
}
}

#endif
