#ifndef VIREO_SQLENGINE_ETAGGSTATEALLOCATOR_H
#define VIREO_SQLENGINE_ETAGGSTATEALLOCATOR_H

#include <map>

#include "SQLEngine/Executor/TemporaryTable/ETAllocator.h"

namespace Vireo
{
namespace SQLEngine
{
    // The allocator of the variable-length parts of aggregation states: one
    // malloc'ed block per handle. Handles run 1, 2, 3 ... and are never
    // reused, also not after SetAllocationListener, which frees every block.
    // The limit only tells the listener when it is passed: the allocation is
    // made whatever the listener answers.
    class ETAggStateAllocator : public ETAllocator
    {
    public:
        ETAggStateAllocator();

        // Frees every block; the listener is not told.
        ~ETAggStateAllocator();

        void SetAllocationListener(IAllocationListener& in_listener, vireo_uint64 in_limit) override;

        // Out of memory throws the string "Out of Memory in
        // ETAggStateAllocator", consuming no handle.
        vireo_uint64 Create(vireo_uint64 in_size) override;

        // A handle this allocator does not hold ends the process.
        void Free(vireo_uint64 in_handle) override;

        // Another size drops the contents and keeps the handle.
        void Resize(vireo_uint64 in_handle, vireo_uint64 in_size) override;

        // An unknown handle raises "InvalidAllocationHandle" here and below.
        void* GetAllocation(vireo_uint64 in_handle) override;
        vireo_uint64 GetAllocationSize(vireo_uint64 in_handle) override;

        // The bytes of the live blocks.
        vireo_uint64 GetAllocatedSize() const
        {
            return m_allocatedSize;
        }

        vireo_uint64 GetAllocationLimit() const
        {
            return m_allocationLimit;
        }

    private:
        struct AllocationInfo
        {
            void* m_memory;
            vireo_uint64 m_size;
        };

        ETAggStateAllocator(const ETAggStateAllocator&) = delete;
        ETAggStateAllocator& operator=(const ETAggStateAllocator&) = delete;

        void* AllocateMemory(vireo_uint64 in_size);
        void FreeMemory(void* in_memory, vireo_uint64 in_size);
        AllocationInfo& ValidateHandle(vireo_uint64 in_handle);
        void FreeAll();

        vireo_uint64 m_nextHandle;
        std::map<vireo_uint64, AllocationInfo> m_allocations;
        IAllocationListener* m_listener;
        vireo_uint64 m_allocationLimit;
        vireo_uint64 m_allocatedSize;
    };
}
}

#endif
