/*
 * Runs work on POSIX threads. Start creates a joinable thread that passes through
 * StartThreadFunction into Execute, which calls the subclass's DoExecute, clears m_isRunning and
 * tells the listener. The handle and the two flags are shared under m_lock. Whether a thread runs
 * and whether it still has to be joined are kept apart, so Join is needed even after the work has
 * ended. StartDetachedThread runs a plain function without a Thread object and leaves nothing to
 * join.
 */
#include "Support/Thread.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ExitStop.h"
#include "Support/INotifiable.h"
#include "Support/ProductException.h"
#include "Support/Vireo.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // What a detached thread runs; it belongs to that thread once it has
        // started.
        struct DetachedThreadParameters
        {
            void (*m_function)(void*);
            void* m_argument;
        };

        // The attributes of one thread creation, destroyed with the scope.
        class ManagedPThreadAttr
        {
        public:
            ManagedPThreadAttr()
            {
                if (0 != pthread_attr_init(&m_attr))
                {
                    VIREO_THROW(ProductException(vireo_wstring(L"ThreadAttributeCreationFailed")));
                }
            }

            ~ManagedPThreadAttr()
            {
                pthread_attr_destroy(&m_attr);
            }

            void SetIsDetached()
            {
                if (0 != pthread_attr_setdetachstate(&m_attr, PTHREAD_CREATE_DETACHED))
                {
                    VIREO_THROW(ProductException(vireo_wstring(L"ThreadAttributeCreationFailed")));
                }
            }

            const pthread_attr_t* Get() const
            {
                return &m_attr;
            }

        private:
            // A copied attribute object would be destroyed twice.
            ManagedPThreadAttr(const ManagedPThreadAttr&) = delete;
            ManagedPThreadAttr& operator=(const ManagedPThreadAttr&) = delete;

            pthread_attr_t m_attr;
        };

        // The pthread functions return their error number instead of setting errno, so it is
        // passed in.
        ProductException CreationFailed(int in_error)
        {
            return ProductException(vireo_wstring(L"ThreadCreationFailed"),
                                    std::vector<vireo_wstring>(1, vireo_strerror(in_error)));
        }

        [[noreturn]] void AbortWithCurrentException(const char* in_function)
        {
            const char* message = vireo_getCurrentExceptionMessageNoFail();
            // The process ends when this scope does, which is what lets the function promise not
            // to return.
            Impl::abort_helper scope(in_function, __FILE__, __LINE__,
                                     "Unexpected exception occurred: %s");
            scope.OutputAbortMessage("Unexpected exception occurred: %s", message);
        }

        void* DetachedThreadFunction(void* in_threadParameters)
        {
            VIREO_ABORT_ASSERT(in_threadParameters);
            // Takes over the block that StartDetachedThread gives up, so it is freed once the
            // function has returned.
            std::unique_ptr<DetachedThreadParameters> parameters(
                static_cast<DetachedThreadParameters*>(in_threadParameters));
            try
            {
                parameters->m_function(parameters->m_argument);
            }
            catch (...)
            {
                // Nobody joins a detached thread, so nobody could hear of it.
                AbortWithCurrentException("DetachedThreadFunction");
            }
            return nullptr;
        }
    } // namespace

    Thread::Thread(INotifiable* in_listener) :
        m_threadHandle(),
        m_listener(in_listener),
        m_isJoining(false),
        m_isRunning(false)
    {
    }

    Thread::~Thread()
    {
        // A subclass has to join in its own destructor. By the time this one runs, the derived
        // part is gone, and a worker still inside DoExecute would be using destroyed members.
        Join();
    }

    void Thread::Start()
    {
        // The stop is the newest exit function before the work begins.
        ExitStop::Arm();
        CriticalSectionLock lock(m_lock);
        if (m_isRunning)
        {
            VIREO_THROW(ProductException(vireo_wstring(L"ThreadAlreadyStarted")));
        }
        pthread_t handle;
        const int result = pthread_create(&handle, nullptr, StartThreadFunction, this);
        if (0 != result)
        {
            // After a failed creation the content of handle is undefined. The empty value stored
            // instead tells Join that there is nothing to join.
            m_threadHandle = pthread_t();
            VIREO_THROW(CreationFailed(result));
        }
        // The worker clears the flag under this lock, so it cannot do so
        // before it is set.
        m_threadHandle = handle;
        m_isRunning = true;
    }

    void Thread::Stop()
    {
        CriticalSectionLock lock(m_lock);
        if (m_isRunning)
        {
            // Runs with m_lock held, so the worker cannot clear m_isRunning until the override
            // returns. Stop only asks for the end; waiting for it is Join's part.
            DoStop();
            m_isRunning = false;
        }
    }

    void Thread::Join()
    {
        pthread_t handle;
        {
            CriticalSectionLock lock(m_lock);
            // Joining a thread twice is undefined, so m_isJoining admits one caller. Another
            // caller returns at once, without waiting for the thread to end, and an empty handle
            // means that there is no thread to wait for.
            if (m_isJoining || (pthread_t() == m_threadHandle))
            {
                return;
            }
            m_isJoining = true;
            handle = m_threadHandle;
        }
        // Joined without the lock, because the worker takes m_lock to clear m_isRunning before it
        // ends; holding it here would leave both waiting for each other.
        const int result = pthread_join(handle, nullptr);
        if (0 != result)
        {
            Impl::abort_helper scope(__func__, __FILE__, __LINE__, "pthread_join() failed: (%d) %s");
            scope.OutputAbortMessage("pthread_join() failed: (%d) %s", result, errname(result));
        }
        CriticalSectionLock lock(m_lock);
        // From here on a further Join returns at once, such as the one in the base destructor
        // after a subclass has joined.
        m_threadHandle = pthread_t();
        m_isJoining = false;
    }

    bool Thread::IsRunning() const
    {
        CriticalSectionLock lock(m_lock);
        return m_isRunning;
    }

    pthread_t Thread::GetThreadId()
    {
        // Gives the calling thread's identifier, not that of the thread some object started.
        return pthread_self();
    }

    void Thread::StartDetachedThread(void (*in_function)(void*), void* in_argument)
    {
        ManagedPThreadAttr attributes;
        attributes.SetIsDetached();
        VIREO_ASSERT(in_function);
        std::unique_ptr<DetachedThreadParameters> parameters(
            new DetachedThreadParameters{in_function, in_argument});
        pthread_t handle;
        const int result =
            pthread_create(&handle, attributes.Get(), DetachedThreadFunction, parameters.get());
        if (0 != result)
        {
            VIREO_THROW(CreationFailed(result));
        }
        // Given up only after the creation succeeded; on failure the block is freed here. The new
        // thread may have deleted it by now, which does no harm because release() does not touch
        // the memory.
        parameters.release();
    }

    void Thread::DoStop()
    {
    }

    bool Thread::IsWorkWhileRunning() const
    {
        // By default the whole run counts as work for ExitStop. A pooled thread answers false and
        // marks each task instead.
        return true;
    }

    void Thread::AbortOnUnexpectedException(const char* in_function)
    {
        AbortWithCurrentException(in_function);
    }

    void Thread::Execute()
    {
        // A worker that would start once a process exit is stopping the
        // others does nothing.
        const bool isEntered = ExitStop::Enter(*this, IsWorkWhileRunning());
        try
        {
            if (isEntered)
            {
                DoExecute();
            }
        }
        catch (...)
        {
            // The failure is traced and goes no further, so the flag is still cleared and the
            // listener still hears of the end.
            Impl::TraceCurrentException("Execute", __FILE__, __LINE__);
        }
        {
            CriticalSectionLock lock(m_lock);
            // Cleared before the notification, so a listener that asks IsRunning is told false.
            m_isRunning = false;
        }
        if (nullptr != m_listener)
        {
            try
            {
                m_listener->Notify();
            }
            catch (...)
            {
                // Escaping the thread's start routine would end the process.
                Impl::TraceCurrentException("Execute", __FILE__, __LINE__);
            }
        }
        if (isEntered)
        {
            // Pairs with a successful Enter and comes last, after the listener has been told.
            ExitStop::Leave(*this);
        }
    }

    void* Thread::StartThreadFunction(void* in_thread)
    {
        VIREO_ABORT_ASSERT(in_thread);
        static_cast<Thread*>(in_thread)->Execute();
        return nullptr;
    }
} // namespace Support
} // namespace Vireo
