// The thread-specific variable: a POSIX key with a clean-up function.

#include "ThreadVar.h"

#include <stdexcept>

namespace Vireo
{
    ThreadVar::ThreadVar(void (*in_cleanup)(void*))
    {
        const int result = pthread_key_create(&_key, in_cleanup);
        if (result)
        {
            VIREO_TRACE(1, "pthread_key_create() failed: %d", result);
            VIREO_THROW(std::runtime_error("ThreadVar::ThreadVar(): pthread_key_create() failed."));
        }
    }

    ThreadVar::~ThreadVar()
    {
        VIREO_TASSERT(!pthread_key_delete(_key));
    }
}
