#include "DriverSupport/DoubleBufferManagerImpl.h"

#include <memory>

#include "Support/CriticalSectionLock.h"
#include "Support/ProductException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        // The step of every wait of the filling thread: how late it may
        // notice a stop.
        const vireo_uint32 WAIT_STEP_MS = 50;
    }

    DoubleBufferManagerImpl::DoubleBufferManagerImpl() :
        Thread(nullptr),
        m_resultQueue(nullptr),
        m_callback(nullptr),
        m_userData(nullptr),
        m_capacity(0),
        m_hasReachedEnd(false)
    {
    }

    DoubleBufferManagerImpl::~DoubleBufferManagerImpl()
    {
        // A filling thread waiting for requests would never end by itself,
        // and the base would join it only after this part is gone.
        Stop();
        Join();
        if (nullptr != m_resultQueue)
        {
            DrainResults();
            delete m_resultQueue;
        }
    }

    void DoubleBufferManagerImpl::SetRequestBufferCallback(DBMRequestBufferCallback in_callback)
    {
        m_callback = in_callback;
    }

    void DoubleBufferManagerImpl::SetUserData(void* in_userData)
    {
        m_userData = in_userData;
    }

    void DoubleBufferManagerImpl::AllowBufferToBePopulated(void* in_buffer)
    {
        m_requestQueue.Enqueue(in_buffer);
    }

    void DoubleBufferManagerImpl::Begin()
    {
        // Replacing the result queue of a manager begun before would free it
        // under a filling thread that may still use it.
        if (nullptr != m_resultQueue)
        {
            VIREO_THROW(ProductException(vireo_wstring(L"ThreadAlreadyStarted")));
        }
        const vireo_uint32 capacity = m_requestQueue.GetSize();
        std::unique_ptr<BoundedSynchronousQueue<void*>> resultQueue(
            new BoundedSynchronousQueue<void*>(capacity));
        m_capacity = capacity;
        m_resultQueue = resultQueue.get();
        try
        {
            Start();
        }
        catch (...)
        {
            // No thread: the manager stays unbegun, and DBMStop a no-op.
            m_resultQueue = nullptr;
            m_capacity = 0;
            throw;
        }
        resultQueue.release();
    }

    void* DoubleBufferManagerImpl::GetNextBuffer()
    {
        if ((nullptr == m_resultQueue) || m_hasReachedEnd)
        {
            return nullptr;
        }
        void* buffer = nullptr;
        if (!m_resultQueue->Dequeue(buffer))
        {
            buffer = nullptr;
        }
        if (nullptr != buffer)
        {
            return buffer;
        }
        m_hasReachedEnd = true;
        std::exception_ptr failure;
        {
            CriticalSectionLock lock(m_failureLock);
            failure.swap(m_failure);
        }
        if (failure)
        {
            std::rethrow_exception(failure);
        }
        return nullptr;
    }

    void DoubleBufferManagerImpl::StopFilling()
    {
        if (nullptr == m_resultQueue)
        {
            return;
        }
        Stop();
        // The filling thread may still queue one buffer after a drain and
        // take the last free slot; draining before each attempt frees it
        // again, so the stop marker always finds a slot.
        do
        {
            DrainResults();
        } while (!m_resultQueue->Enqueue(nullptr, WAIT_STEP_MS));
        // Wakes a filling thread waiting for a request; it finds the running
        // flag clear and never hands the null to the callback.
        m_requestQueue.Enqueue(nullptr);
    }

    void DoubleBufferManagerImpl::DoExecute()
    {
        bool hasFailed = false;
        try
        {
            Fill();
        }
        catch (...)
        {
            Impl::TraceCurrentException("DoExecute", __FILE__, __LINE__);
            CriticalSectionLock lock(m_failureLock);
            m_failure = std::current_exception();
            hasFailed = true;
        }
        if (hasFailed)
        {
            // Outside the handler, so that this thread has let go of the
            // exception before the reader can take it. The reader learns of
            // the failure at this end marker; after a stop, at the stop's.
            QueueResult(nullptr);
        }
    }

    void DoubleBufferManagerImpl::Fill()
    {
        while (IsRunning())
        {
            void* buffer = nullptr;
            if (!WaitForRequest(buffer))
            {
                return;
            }
            const bool hasData = (nullptr != m_callback) && m_callback(this, m_userData, buffer);
            if (!IsRunning())
            {
                return;
            }
            if (!hasData)
            {
                QueueResult(nullptr);
                return;
            }
            if (!QueueResult(buffer))
            {
                return;
            }
        }
    }

    bool DoubleBufferManagerImpl::WaitForRequest(void*& out_buffer)
    {
        for (;;)
        {
            const bool hasRequest = m_requestQueue.Dequeue(out_buffer, WAIT_STEP_MS);
            if (!IsRunning())
            {
                return false;
            }
            // Only a stop queues a null request, and it clears the flag first.
            if (hasRequest && (nullptr != out_buffer))
            {
                return true;
            }
        }
    }

    bool DoubleBufferManagerImpl::QueueResult(void* in_item)
    {
        while (IsRunning())
        {
            if (m_resultQueue->Enqueue(in_item, WAIT_STEP_MS))
            {
                return true;
            }
        }
        return false;
    }

    void DoubleBufferManagerImpl::DrainResults()
    {
        void* dropped = nullptr;
        while (m_resultQueue->TryDequeue(dropped))
        {
        }
    }
}
}
