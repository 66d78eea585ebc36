#ifndef VIREO_SUPPORT_CRITICALSECTION_H
#define VIREO_SUPPORT_CRITICALSECTION_H

#include <cerrno>
#include <pthread.h>

namespace Vireo
{
namespace Support
{
    // The mutex of the driver: one recursive POSIX mutex. The holder may
    // enter again and leaves as often as it entered. A failing lock or unlock
    // is a broken invariant and ends the process.
    class CriticalSection
    {
    public:
        // Throws std::bad_alloc or std::runtime_error when the mutex cannot
        // be created.
        CriticalSection();

        virtual ~CriticalSection();

        void Enter() const
        {
            if (__builtin_expect(0 != pthread_mutex_lock(&m_criticalSection), 0))
            {
                AbortEnter(__FILE__, __LINE__);
            }
        }

        // Enters without waiting: false while another thread holds the
        // section. The holder enters again, as with Enter.
        bool TryEnter() const
        {
            const int result = pthread_mutex_trylock(&m_criticalSection);
            if (__builtin_expect(0 == result, 1))
            {
                return true;
            }
            if (EBUSY != result)
            {
                AbortTryEnter(__FILE__, __LINE__);
            }
            return false;
        }

        // Enters, waiting at most in_milliseconds while another thread holds
        // the section: false when the time ran out. The holder enters again,
        // as with Enter.
        bool TryEnterFor(unsigned int in_milliseconds) const;

        void Leave() const
        {
            if (__builtin_expect(0 != pthread_mutex_unlock(&m_criticalSection), 0))
            {
                AbortLeave(__FILE__, __LINE__);
            }
        }

    protected:
        // A condition variable waits on this mutex directly.
        mutable pthread_mutex_t m_criticalSection;

    private:
        CriticalSection(const CriticalSection&) = delete;
        CriticalSection& operator=(const CriticalSection&) = delete;

        // Out of line so that the inline fast path stays one call and a test.
        [[noreturn]] static void AbortEnter(const char* in_file, int in_line);
        [[noreturn]] static void AbortLeave(const char* in_file, int in_line);
        [[noreturn]] static void AbortTryEnter(const char* in_file, int in_line);
    };
}
}

#endif
