#ifndef VIREO_SQLENGINE_ETALLOCATOR_H
#define VIREO_SQLENGINE_ETALLOCATOR_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class IAllocationListener;

    // The allocator of aggregation states. States keep their further memory
    // by handle only: an address stays valid until the next call on the
    // allocator. Handle 0 is never handed out and means no allocation.
    // Deliberately without a virtual destructor: nobody deletes an allocator
    // through this interface.
    class ETAllocator
    {
    public:
        // The listener is told before the bytes allocated would pass
        // in_limit. Implementations may drop every allocation here.
        virtual void SetAllocationListener(IAllocationListener& in_listener, vireo_uint64 in_limit) = 0;

        // A new allocation of in_size bytes.
        virtual vireo_uint64 Create(vireo_uint64 in_size) = 0;

        // Never throws.
        virtual void Free(vireo_uint64 in_handle) = 0;

        // The allocation becomes in_size bytes; it may move and its bytes
        // need not be kept, so the caller writes the whole content again.
        virtual void Resize(vireo_uint64 in_handle, vireo_uint64 in_size) = 0;

        virtual void* GetAllocation(vireo_uint64 in_handle) = 0;

        virtual vireo_uint64 GetAllocationSize(vireo_uint64 in_handle) = 0;

    protected:
        ETAllocator()
        {
        }

        ~ETAllocator()
        {
        }
    };
}
}

#endif
