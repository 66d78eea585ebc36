#ifndef VIREO_ODBC_DOTASK_H
#define VIREO_ODBC_DOTASK_H

#include <new>
#include <type_traits>

#include <sql.h>

#include "ODBC/AsyncConfig.h"
#include "ODBC/CInterfaceFrame.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/ExportCallMark.h"
#include "ODBC/FrameDriver.h"
#include "ODBC/HandleObjectTraits.h"
#include "ODBC/IODBCTask.h"
#include "ODBC/ODBCTaskContainer.h"
#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/ProfileLogger.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/ThreadPool.h"

namespace Vireo
{
namespace ODBC
{
    // Whether a call of TaskT's function runs on the thread pool: only when
    // the asynchronous configuration allows it for the function and the
    // handle's asynchronous-enable attribute is on. The arguments play no
    // part.
    template <class TaskT>
    bool ShouldRunAsynchronously(const typename TaskT::HandleType* in_handle,
                                 const typename TaskT::TaskParameters& /*in_parameters*/)
    {
        const vireo_int32 entry = GetTaskDescription(TaskT::TASK_KIND).m_asyncConfigEntry;
        return (NO_ASYNC_CONFIG_ENTRY != entry) &&
               (AsyncConfig::FOLLOW_HANDLE ==
                AsyncConfig::s_asyncConfig[static_cast<AsyncConfig::Function>(entry)]) &&
               in_handle->IsAsyncEnabled();
    }

    namespace Impl
    {
        // Marks a synchronous call on a container whose lock the caller
        // holds, and releases the lock while the work runs; the end takes the
        // lock again, clears the mark and wakes the waiters, also when the
        // work threw.
        class SynchronousCallMark
        {
        public:
            explicit SynchronousCallMark(ODBCTaskContainer& io_container) :
                m_container(io_container)
            {
                m_container.MarkSynchronousOperation(true);
                m_container.GetCondition().Leave();
            }

            ~SynchronousCallMark()
            {
                m_container.GetCondition().Enter();
                m_container.MarkSynchronousOperation(false);
            }

        private:
            SynchronousCallMark(const SynchronousCallMark&) = delete;
            SynchronousCallMark& operator=(const SynchronousCallMark&) = delete;

            ODBCTaskContainer& m_container;
        };

        template <class TaskT>
        SQLRETURN RunTaskOnCallingThread(typename TaskT::HandleType& io_handle,
                                         typename TaskT::TaskParameters& io_parameters)
        {
            EventHandlerHelper eventHelper(GetTaskDescription(TaskT::TASK_KIND).m_functionId);
            HandleObjectTraits<typename TaskT::HandleType>::StartFunction(eventHelper, io_handle);
            return TaskT::DoSynchronously(io_handle, io_parameters);
        }

        // The class as which a call of TaskT collects a pending task:
        // TaskT itself, or the base that both forms of a function share when
        // TaskT names it as its CollectedTaskType.
        template <class TaskT, class = void>
        struct CollectedTaskOf
        {
            typedef TaskT Type;
        };

        template <class TaskT>
        struct CollectedTaskOf<TaskT, std::void_t<typename TaskT::CollectedTaskType>>
        {
            typedef typename TaskT::CollectedTaskType Type;
        };

        // A call of a function while a task is pending on the handle. Under
        // the container's lock.
        template <class TaskT>
        SQLRETURN CollectTask(ODBCTaskContainer& io_container,
                              typename TaskT::TaskParameters& io_parameters)
        {
            typedef typename CollectedTaskOf<TaskT>::Type CollectedT;
            IODBCTask* const pending = io_container.GetTask();
            // The ANSI and wide forms share a function number but, unless
            // they share a collected base, not their parameters: polling with
            // the other form is then refused like any other function.
            CollectedT* const task = (GetTaskDescription(TaskT::TASK_KIND).m_functionId ==
                                      pending->GetODBCFunctionID())
                                         ? dynamic_cast<CollectedT*>(pending)
                                         : nullptr;
            if (nullptr == task)
            {
                // The sequence error is the driver manager's to report.
                return SQL_ERROR;
            }
            if (!task->IsFinished())
            {
                // The work keeps its own pace: a poll asks nothing of it.
                return SQL_STILL_EXECUTING;
            }
            const SQLRETURN result = task->GetResults(io_parameters);
            io_container.SetTask(nullptr);
            return result;
        }

        // Under the container's lock.
        template <class TaskT>
        SQLRETURN StartTask(typename TaskT::HandleType& io_handle,
                            const typename TaskT::TaskParameters& in_parameters)
        {
            typedef typename TaskT::HandleType HandleT;
            DiagManager* const diagManager = HandleObjectTraits<HandleT>::GetDiagManager(io_handle);
            if (nullptr != diagManager)
            {
                diagManager->Clear();
            }
            Support::ThreadPool* const pool =
                Support::SingletonWrapperT<Support::ThreadPool>::GetInstance();
            ODBCTaskContainer& container = io_handle;
            TaskT* const task = static_cast<TaskT*>(
                container.SetTask(new TaskT(io_handle, in_parameters)));
            try
            {
                pool->PostTask(*task);
            }
            catch (...)
            {
                // A task that never runs would never finish, and would keep
                // the handle from being released.
                container.SetTask(nullptr);
                throw;
            }
            return SQL_STILL_EXECUTING;
        }
    }

    // Runs TaskT's function for an export: at once on the calling thread, or
    // on the thread pool when asynchronous execution is on for it, answering
    // the repeated calls of the same function with SQL_STILL_EXECUTING until
    // the task has finished. Calls on one handle are serialised. Never throws:
    // an exception becomes the handle's one record and SQL_ERROR.
    template <class TaskT>
    SQLRETURN DoTask(const char* in_functionName, void* in_handle,
                     typename TaskT::TaskParameters& io_parameters)
    {
        typedef typename TaskT::HandleType HandleT;
        ProfileLogger profileLogger(in_functionName);
        ExportCallMark mark;
        try
        {
            // On both roads, and before any wait.
            HandleT* const handle = GetMarkedHandleObject<HandleT>(in_handle, in_functionName, mark);
            if (nullptr == handle)
            {
                return SQL_INVALID_HANDLE;
            }
            if (FrameDriver::IsAsyncExecutionDisabled())
            {
                // No serialisation here: the handle objects' own locks do it.
                return Impl::RunTaskOnCallingThread<TaskT>(*handle, io_parameters);
            }

            ODBCTaskContainer& container = *handle;
            Support::CriticalSectionLock lock(container.GetCondition());
            // A third thread may start a task while this one waits for a
            // synchronous call, so the pending task is looked at again after
            // every wait.
            while (nullptr == container.GetTask())
            {
                if (!container.IsOperationExecutingSynchronously())
                {
                    break;
                }
                container.WaitForSynchronousOperation();
            }
            if (nullptr != container.GetTask())
            {
                return Impl::CollectTask<TaskT>(container, io_parameters);
            }
            if (ShouldRunAsynchronously<TaskT>(handle, io_parameters))
            {
                return Impl::StartTask<TaskT>(*handle, io_parameters);
            }
            Impl::SynchronousCallMark mark(container);
            return Impl::RunTaskOnCallingThread<TaskT>(*handle, io_parameters);
        }
        catch (Support::ErrorException& e)
        {
            LogErrorMessage<HandleT>(in_handle, e, in_functionName);
        }
        catch (std::bad_alloc&)
        {
            LogErrorMessage<HandleT>(in_handle, Support::DIAG_MEM_ALLOC_ERR,
                                     Support::vireo_wstring(L"MemAllocErr"), in_functionName);
        }
        catch (...)
        {
            LogODBCApiException<HandleT>(in_handle, in_functionName);
        }
        return SQL_ERROR;
    }
}
}

#endif
