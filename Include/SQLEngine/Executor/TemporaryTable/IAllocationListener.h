#ifndef VIREO_SQLENGINE_IALLOCATIONLISTENER_H
#define VIREO_SQLENGINE_IALLOCATIONLISTENER_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // The owner of an allocator, told when a pending allocation would pass
    // the allocator's limit.
    class IAllocationListener
    {
    public:
        virtual ~IAllocationListener()
        {
        }

        // in_missing: the bytes by which the pending allocation passes the
        // limit. The answer becomes the allocator's new limit; the allocation
        // is made whatever it is, so an owner that cannot give more memory
        // decides itself what happens (a flush, say).
        virtual vireo_uint64 IncreaseAllocationLimit(vireo_uint64 in_missing) = 0;

    protected:
        IAllocationListener()
        {
        }
    };
}
}

#endif
