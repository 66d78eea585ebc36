#ifndef VIREO_QIX_THREADVAR_H
#define VIREO_QIX_THREADVAR_H

#include <pthread.h>

#include "vireotrace.h"

namespace Vireo
{
    // One pointer-sized value per thread under a process-wide key. The values
    // belong to the caller; the clean-up function (may be null) receives a
    // thread's non-null value when that thread ends. Deleting the key does not
    // run it for values that threads still hold.
    class ThreadVar
    {
    public:
        // Throws std::runtime_error when no key can be had.
        explicit ThreadVar(void (*in_cleanup)(void*));

        // Ends the process when the key cannot be deleted.
        ~ThreadVar();

        // The calling thread's value; null until it stores one.
        void* Get() const
        {
            return pthread_getspecific(_key);
        }

        // Stores the calling thread's value: 0, or the error number of the
        // failure (traced). The flag is accepted for the callers' sake and not
        // read.
        int Set(void* in_value, int /* in_flag */)
        {
            const int result = pthread_setspecific(_key, in_value);
            if (result)
            {
                VIREO_TRACE(1, "pthread_setspecific() failed: %d", result);
            }
            return result;
        }

    private:
        ThreadVar(const ThreadVar&) = delete;
        ThreadVar& operator=(const ThreadVar&) = delete;

        pthread_key_t _key;
    };
}

#endif
