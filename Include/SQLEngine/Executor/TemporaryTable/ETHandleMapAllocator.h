#ifndef VIREO_SQLENGINE_ETHANDLEMAPALLOCATOR_H
#define VIREO_SQLENGINE_ETHANDLEMAPALLOCATOR_H

#include <map>
#include <vector>

#include "SQLEngine/Executor/TemporaryTable/ETAllocator.h"

namespace Vireo
{
namespace SQLEngine
{
    // An allocator that keeps every allocation in a map from its handle:
    // simple, not fast. Handles count up from 1 and are not reused.
    class ETHandleMapAllocator : public ETAllocator
    {
    public:
        ETHandleMapAllocator();

        ~ETHandleMapAllocator();

        void SetAllocationListener(IAllocationListener& in_listener, vireo_uint64 in_limit) override;

        // Without a listener there is no limit. A listener that leaves the
        // limit too low makes Create and Resize throw std::bad_alloc.
        vireo_uint64 Create(vireo_uint64 in_size) override;

        void Free(vireo_uint64 in_handle) override;

        // An unknown handle fails the assertion.
        void Resize(vireo_uint64 in_handle, vireo_uint64 in_size) override;
        void* GetAllocation(vireo_uint64 in_handle) override;
        vireo_uint64 GetAllocationSize(vireo_uint64 in_handle) override;

        // Frees every allocation; the listener and limit stay.
        void Clear();

        // The bytes allocated now.
        vireo_uint64 GetAllocatedSize() const
        {
            return m_allocated;
        }

        // The allocations held now.
        size_t GetAllocationCount() const
        {
            return m_allocations.size();
        }

    private:
        ETHandleMapAllocator(const ETHandleMapAllocator&) = delete;
        ETHandleMapAllocator& operator=(const ETHandleMapAllocator&) = delete;

        std::vector<unsigned char>& Find(vireo_uint64 in_handle);

        // Asks the listener for room for in_growth more bytes.
        void Reserve(vireo_uint64 in_growth);

        bool Fits(vireo_uint64 in_growth) const;

        static std::vector<unsigned char>::size_type ToSize(vireo_uint64 in_size);

        std::map<vireo_uint64, std::vector<unsigned char>> m_allocations;
        vireo_uint64 m_nextHandle;
        vireo_uint64 m_allocated;
        IAllocationListener* m_listener;
        vireo_uint64 m_limit;
    };
}
}

#endif
