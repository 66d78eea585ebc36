#ifndef VIREO_SQLENGINE_IALLOCATIONLISTENER_H
#define VIREO_SQLENGINE_IALLOCATIONLISTENER_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // The owner of an allocator, asked for room when the allocator's limit
    // would be passed.
    class IAllocationListener
    {
    public:
        virtual ~IAllocationListener()
        {
        }

        // Asks for a limit of at least in_requested bytes; the owner raises
        // the limit through the allocator, or throws when it cannot.
        virtual void IncreaseAllocationLimit(vireo_uint64 in_requested) = 0;

    protected:
        IAllocationListener()
        {
        }
    };
}
}

#endif
