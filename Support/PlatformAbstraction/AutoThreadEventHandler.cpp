/*
 * Sends THREAD_EVENT_STARTED on construction and THREAD_EVENT_FINISHED on destruction to a handler
 * fetched once from the ThreadPool singleton, so both reach the same handler; a null handler gets
 * neither.
 */
#include "Support/AutoThreadEventHandler.h"

#include "Support/SingletonWrapperT.h"
#include "Support/ThreadPool.h"

namespace Vireo
{
namespace Support
{
    AutoThreadEventHandler::AutoThreadEventHandler() :
        m_handler(SingletonWrapperT<ThreadPool>::GetInstance()->GetThreadEventHandler())
    {
        if (nullptr != m_handler)
        {
            m_handler(THREAD_EVENT_STARTED, nullptr);
        }
    }

    AutoThreadEventHandler::~AutoThreadEventHandler()
    {
        if (nullptr != m_handler)
        {
            m_handler(THREAD_EVENT_FINISHED, nullptr);
        }
    }
}
}
