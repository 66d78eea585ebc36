#ifndef VIREO_SUPPORT_THREAD_H
#define VIREO_SUPPORT_THREAD_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // A thread of the driver.
    class Thread
    {
    public:
        // The calling thread's identifier, as log lines print it.
        static vireo_uint64 GetThreadId();
    };
}
}

#endif
