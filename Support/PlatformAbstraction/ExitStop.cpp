#include "Support/ExitStop.h"

#include <cxxabi.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Support/Thread.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        constexpr unsigned int MAX_STEPS = 4;
        constexpr std::chrono::milliseconds WORK_POLL(1);

        // Guards the steps, the list of running workers and their links.
        std::mutex s_lock;
        ExitStop::Step s_steps[MAX_STEPS] = {};
        Thread* s_threads = nullptr;
        std::atomic<unsigned int> s_work{ 0 };
        std::atomic<bool> s_isExiting{ false };

        // Guards the arming, which may come from any thread.
        std::mutex s_armLock;
        bool s_isForkHandled = false;
        // The handle the exit functions of the stop are registered under: the
        // stop's alone, so that arming it again drops only its own earlier one.
        char s_tag;
        // Set, under s_armLock, while an earlier arming is dropped: its
        // function then runs and must do nothing. An exit that calls it
        // meanwhile runs the arming that replaces it. (Not thread-local: the
        // function also runs after the exiting thread's own clean-up.)
        std::atomic<bool> s_isDisarming{ false };

        // A forked child starts from no work: what ends there after the fork
        // counts nothing.
        void EndWork()
        {
            unsigned int work = s_work.load();
            while ((0 < work) && !s_work.compare_exchange_weak(work, work - 1))
            {
            }
        }

        void RunAtExit(void*)
        {
            if (!s_isDisarming.load())
            {
                ExitStop::Stop();
            }
        }

        void DropArming()
        {
#if defined(__GLIBC__)
            s_isDisarming.store(true);
            abi::__cxa_finalize(&s_tag);
            s_isDisarming.store(false);
#endif
        }

        // The threads whose end arms the stop again: the end of the thread
        // that calls exit comes first at exit. Registered with the C++
        // run-time's thread exit functions rather than through a variable
        // of this library's own thread storage, which the address
        // sanitizer's leak check at exit misreads in a loaded library.
        struct ArmedThread
        {
            pthread_t m_thread;
            ArmedThread* m_next;
        };
        ArmedThread* s_armedThreads = nullptr;

        // A forked child has none of the parent's workers; the locks are
        // held across the fork so that the child's copies are consistent.
        void BeforeFork()
        {
            s_armLock.lock();
            s_lock.lock();
        }

        void AfterForkInParent()
        {
            s_lock.unlock();
            s_armLock.unlock();
        }

        void AfterForkInChild()
        {
            s_threads = nullptr;
            s_work.store(0);
            // The child's only thread keeps its entry, whose end function the
            // child inherited; the others' ends never come.
            ArmedThread** link = &s_armedThreads;
            while (nullptr != *link)
            {
                ArmedThread* const entry = *link;
                if (0 != pthread_equal(entry->m_thread, pthread_self()))
                {
                    link = &entry->m_next;
                }
                else
                {
                    *link = entry->m_next;
                    delete entry;
                }
            }
            AfterForkInParent();
        }

        void RegisterExitFunction()
        {
            const std::lock_guard<std::mutex> lock(s_armLock);
            if (s_isExiting.load())
            {
                return;
            }
            if (!s_isForkHandled)
            {
                s_isForkHandled = (0 == pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild));
            }
#if defined(__GLIBC__)
            // Glibc reuses the slot when nothing was registered after it, so
            // the list grows only by what else is registered meanwhile.
            DropArming();
            abi::__cxa_atexit(&RunAtExit, nullptr, &s_tag);
#else
            static bool s_isArmed = false;
            if (!s_isArmed)
            {
                s_isArmed = (0 == std::atexit([] { RunAtExit(nullptr); }));
            }
#endif
        }

        void ArmedThreadEnded(void* in_entry)
        {
            ArmedThread* const ended = static_cast<ArmedThread*>(in_entry);
            {
                const std::lock_guard<std::mutex> lock(s_armLock);
                for (ArmedThread** link = &s_armedThreads; nullptr != *link; link = &(*link)->m_next)
                {
                    if (*link == ended)
                    {
                        *link = ended->m_next;
                        break;
                    }
                }
            }
            delete ended;
            RegisterExitFunction();
        }

        // Once per thread; the entry is freed when the thread ends.
        void ArmAtThreadEnd()
        {
            const pthread_t self = pthread_self();
            const std::lock_guard<std::mutex> lock(s_armLock);
            for (const ArmedThread* armed = s_armedThreads; nullptr != armed; armed = armed->m_next)
            {
                if (0 != pthread_equal(armed->m_thread, self))
                {
                    return;
                }
            }
            ArmedThread* const entry = new ArmedThread{ self, s_armedThreads };
            // Any address of the library names it: it stays loaded while the
            // thread lives.
            if (0 == abi::__cxa_thread_atexit(&ArmedThreadEnded, entry, &s_tag))
            {
                s_armedThreads = entry;
            }
            else
            {
                delete entry;
            }
        }

        // At an unload no exit function of the stop may stay behind.
        class Disarming
        {
        public:
            Disarming() = default;
            Disarming(const Disarming&) = delete;
            Disarming& operator=(const Disarming&) = delete;

            ~Disarming()
            {
                const std::lock_guard<std::mutex> lock(s_armLock);
                DropArming();
            }
        };
        Disarming s_unloadDisarming;
    }

    void ExitStop::AddStep(Step in_step)
    {
        const std::lock_guard<std::mutex> lock(s_lock);
        for (Step& step : s_steps)
        {
            if ((nullptr == step) || (in_step == step))
            {
                step = in_step;
                return;
            }
        }
    }

    void ExitStop::Arm()
    {
        RegisterExitFunction();
        ArmAtThreadEnd();
    }

    bool ExitStop::IsExiting()
    {
        return s_isExiting.load();
    }

    bool ExitStop::Enter(Thread& in_thread, bool in_isWork)
    {
        const std::lock_guard<std::mutex> lock(s_lock);
        if (s_isExiting.load())
        {
            return false;
        }
        Link& link = in_thread.m_exitLink;
        link.m_previous = nullptr;
        link.m_next = s_threads;
        link.m_task = static_cast<long>(syscall(SYS_gettid));
        link.m_isWork = in_isWork;
        if (nullptr != s_threads)
        {
            s_threads->m_exitLink.m_previous = &in_thread;
        }
        s_threads = &in_thread;
        if (in_isWork)
        {
            ++s_work;
        }
        return true;
    }

    void ExitStop::Leave(Thread& in_thread)
    {
        const std::lock_guard<std::mutex> lock(s_lock);
        Link& link = in_thread.m_exitLink;
        if (nullptr != link.m_previous)
        {
            link.m_previous->m_exitLink.m_next = link.m_next;
        }
        else if (s_threads == &in_thread)
        {
            s_threads = link.m_next;
        }
        if (nullptr != link.m_next)
        {
            link.m_next->m_exitLink.m_previous = link.m_previous;
        }
        if (link.m_isWork)
        {
            EndWork();
        }
        link = Link();
    }

    ExitStop::Work::Work()
    {
        ++s_work;
    }

    ExitStop::Work::~Work()
    {
        EndWork();
    }

    void ExitStop::Stop()
    {
        if (s_isExiting.exchange(true))
        {
            return;
        }
        Step steps[MAX_STEPS] = {};
        {
            const std::lock_guard<std::mutex> lock(s_lock);
            std::copy(std::begin(s_steps), std::end(s_steps), steps);
        }
        for (const Step step : steps)
        {
            if (nullptr != step)
            {
                step();
            }
        }
        std::vector<long> tasks;
        {
            // Under the lock a listed thread's object still stands: its
            // worker leaves the list before it ends.
            const std::lock_guard<std::mutex> lock(s_lock);
            for (Thread* thread = s_threads; nullptr != thread; thread = thread->m_exitLink.m_next)
            {
                thread->Stop();
                if (thread->m_exitLink.m_isWork)
                {
                    tasks.push_back(thread->m_exitLink.m_task);
                }
            }
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(EXIT_STOP_LIMIT_MS);
        while ((0 != s_work.load()) && (std::chrono::steady_clock::now() < deadline))
        {
            std::this_thread::sleep_for(WORK_POLL);
        }
        // Until the stopped workers are gone, not just done with their
        // work: a thread still ending meanwhile trips tools that suspend
        // every thread at exit, the leak checker's among them.
        for (const long task : tasks)
        {
            const std::string path = "/proc/self/task/" + std::to_string(task);
            struct stat status;
            while ((0 == stat(path.c_str(), &status)) && (std::chrono::steady_clock::now() < deadline))
            {
                std::this_thread::sleep_for(WORK_POLL);
            }
        }
    }
}
}
