#ifndef VIREO_SUPPORT_SEMAPHORE_H
#define VIREO_SUPPORT_SEMAPHORE_H

#include <semaphore.h>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // A process-private counting semaphore; its count lies between 0 and
    // MAX_COUNT. Every operation may be called from any thread.
    class Semaphore
    {
    public:
        // The largest count the platform semaphore holds.
        static constexpr vireo_uint32 MAX_COUNT = 2147483647;

        // Count 0. Throws SupportException VE_ERR_SEM_INIT with the system's
        // error text when the semaphore cannot be made.
        Semaphore();

        // Throws SupportException VE_ERR_SEM_MAX_VALUE above MAX_COUNT, and
        // VE_ERR_SEM_INIT as the default constructor.
        explicit Semaphore(vireo_uint32 in_initialCount);

        ~Semaphore();

        // Waits until the count is above 0 and takes one. True only after a
        // decrement: a failed wait is traced and gives false, so that a
        // caller never takes an item or a slot it did not get.
        bool Down() const;

        // As Down() but gives up in_milliseconds from now (false). A signal
        // does not end the wait early.
        bool Down(vireo_uint32 in_milliseconds) const;

        // Takes one when the count is above 0, without waiting.
        bool TryDown() const;

        // Adds one and wakes one waiter. Throws SupportException
        // VE_ERR_SEM_MAX_VALUE when the count is at MAX_COUNT.
        void Up() const;

    private:
        Semaphore(const Semaphore&) = delete;
        Semaphore& operator=(const Semaphore&) = delete;

        void Init(vireo_uint32 in_initialCount);

        mutable sem_t m_semaphore;
    };
}
}

#endif
