#include "Support/Thread.h"

#include <pthread.h>

namespace Vireo
{
namespace Support
{
    vireo_uint64 Thread::GetThreadId()
    {
        return static_cast<vireo_uint64>(pthread_self());
    }
} // namespace Support
} // namespace Vireo
