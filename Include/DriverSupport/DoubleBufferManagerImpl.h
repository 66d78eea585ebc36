#ifndef VIREO_DRIVERSUPPORT_DOUBLEBUFFERMANAGERIMPL_H
#define VIREO_DRIVERSUPPORT_DOUBLEBUFFERMANAGERIMPL_H

#include <exception>

#include "DriverSupport/DoubleBufferManager.h"
#include "Support/BoundedSynchronousQueue.h"
#include "Support/CriticalSection.h"
#include "Support/SynchronousQueue.h"
#include "Support/Thread.h"

namespace Vireo
{
namespace DriverSupport
{
    // The manager behind the DBM functions (DoubleBufferManager.h, which also
    // gives the consumer's contract). Two threads take part: the consumer,
    // which hands buffers in, reads filled ones and stops the manager, and
    // the filling thread. Each queue's lock is held only for the sequence
    // operation; the filling thread waits in 50 ms steps and rereads the
    // running flag between them, which bounds how long a stop takes.
    //
    // Every way the filling thread ends leaves a null in the result queue or
    // has DBMStop leave one, so a reader never waits for ever.
    class DoubleBufferManagerImpl : public Support::Thread
    {
    public:
        DoubleBufferManagerImpl();

        // Stops and joins the filling thread, drops what the result queue
        // still holds and frees the queues, never the buffers.
        ~DoubleBufferManagerImpl() override;

        void SetRequestBufferCallback(DBMRequestBufferCallback in_callback);

        void SetUserData(void* in_userData);

        void AllowBufferToBePopulated(void* in_buffer);

        void Begin();

        void* GetNextBuffer();

        void StopFilling();

    protected:
        void DoExecute() override;

    private:
        // The filling loop; returns when the data ends, on a stop, or throws
        // what the callback threw.
        void Fill();

        // Waits for an empty buffer; false once the manager is stopped.
        bool WaitForRequest(void*& out_buffer);

        // Waits for a free slot and queues the item; false, queuing nothing,
        // once the manager is stopped.
        bool QueueResult(void* in_item);

        // Takes every queued result, giving the slots back.
        void DrainResults();

        // Owned; null until Begin.
        Support::BoundedSynchronousQueue<void*>* m_resultQueue;

        Support::SynchronousQueue<void*> m_requestQueue;

        DBMRequestBufferCallback m_callback;

        void* m_userData;

        // The number of buffers at Begin; 0 until then.
        vireo_uint32 m_capacity;

        // Guards m_failure, written by the filling thread and read by the
        // consumer.
        Support::CriticalSection m_failureLock;

        // What the callback threw, until the reader has been given it.
        std::exception_ptr m_failure;

        // Consumer side only: a null was returned or the failure raised.
        bool m_hasReachedEnd;
    };
}
}

#endif
