#ifndef VIREO_RUR_IMEMORYCONTEXT_H
#define VIREO_RUR_IMEMORYCONTEXT_H

#include <atomic>

#include "Support/ThreadSafeSharedObject.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // What the memory budget needs to know about the query a request serves.
    class IMemoryContext : public Support::ThreadSafeSharedObject
    {
    public:
        // The query's cancel flag, set by another thread.
        virtual const std::atomic<bool>& IsCanceled() const = 0;

        // The query's identity; the tokens of its requesters are grouped by it.
        virtual const void* GetQuerySpecificID() const = 0;

        // How long a reservation of the query may wait, in milliseconds; 0
        // for no limit.
        virtual vireo_uint32 GetQueryTimeOut() const = 0;
    };
}
}

#endif
