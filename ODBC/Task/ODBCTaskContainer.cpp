#include "ODBC/ODBCTaskContainer.h"

#include "ODBC/FrameDriver.h"
#include "ODBC/IODBCTask.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const CONTAINER_FILE_NAME = "./Task/ODBCTaskContainer.h";
        const char* const CONTAINER_CLASS_NAME = "ODBCTaskContainer";
        const int ASYNC_REFUSED_LOG_LINE = 149;
        const int ASYNC_REFUSED_THROW_LINE = 153;
        // The waiting is part of the dispatcher's work and traced as its own.
        const int WAITING_TRACE_LINE = 619;
    }

    ODBCTaskContainer::ODBCTaskContainer() :
        m_task(nullptr),
        m_isAsyncEnabled(false),
        m_operationExecutingSynchronously(false),
        m_isBusy(false)
    {
    }

    ODBCTaskContainer::~ODBCTaskContainer()
    {
        delete m_task;
    }

    void ODBCTaskContainer::OnTaskStarted()
    {
    }

    void ODBCTaskContainer::OnTaskFinished()
    {
    }

    IODBCTask* ODBCTaskContainer::SetTask(IODBCTask* in_task)
    {
        VIREO_ASSERT(!m_operationExecutingSynchronously);
        if ((nullptr == m_task) && (nullptr != in_task))
        {
            try
            {
                OnTaskStarted();
            }
            catch (...)
            {
                delete in_task;
                throw;
            }
        }
        else if ((nullptr == in_task) && (nullptr != m_task))
        {
            OnTaskFinished();
        }
        IODBCTask* const previous = m_task;
        m_task = in_task;
        m_isBusy.store(nullptr != in_task, std::memory_order_relaxed);
        delete previous;
        return in_task;
    }

    void ODBCTaskContainer::SetExecutionModeAtomic(bool in_asynchronous)
    {
        if (in_asynchronous && FrameDriver::IsAsyncExecutionDisabled())
        {
            ILogger* const log = GetLog();
            try
            {
                if (Support::Impl::WillLogOrTr4ce(log, LOG_INFO))
                {
                    Support::Impl::LogAndOrTr4ce(
                        log, Support::Impl::LT_INFO, true, CONTAINER_FILE_NAME, "Vireo::ODBC",
                        CONTAINER_CLASS_NAME, "SetExecutionModeAtomic", ASYNC_REFUSED_LOG_LINE,
                        "Cannot enable async execution as it has been disabled driver-wide via "
                        "the 'DisableOdbcAsyncExecution' VireoSettingReader setting.");
                }
            }
            catch (...)
            {
                Support::Impl::SwallowLogFailure(log, CONTAINER_FILE_NAME, "Vireo::ODBC",
                                                 CONTAINER_CLASS_NAME, "SetExecutionModeAtomic",
                                                 ASYNC_REFUSED_LOG_LINE,
                                                 "Exception thrown during INFO_LOG");
            }
            const ErrorException refusal(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
                                         L"SetAsyncEnabNotSupported", -1, -1);
            if (0 != vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(1, "SetExecutionModeAtomic", CONTAINER_FILE_NAME,
                            ASYNC_REFUSED_THROW_LINE, "Throwing: %s", refusal.what());
            }
            throw refusal;
        }
        CriticalSectionLock lock(m_condition);
        m_isAsyncEnabled = in_asynchronous;
    }

    void ODBCTaskContainer::MarkSynchronousOperation(bool in_isExecuting)
    {
        m_operationExecutingSynchronously = in_isExecuting;
        m_isBusy.store(in_isExecuting, std::memory_order_relaxed);
        if (!in_isExecuting)
        {
            m_condition.NotifyAll();
        }
    }

    void ODBCTaskContainer::WaitForSynchronousOperation() const
    {
        while (m_operationExecutingSynchronously)
        {
            if (0 != vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(2, "DoTask", "CInterface/CInterface.cpp", WAITING_TRACE_LINE,
                            "Waiting for synchronous operation to finish...");
            }
            m_condition.Wait();
        }
    }

    bool ODBCTaskContainer::IsTaskRunning() const
    {
        return (nullptr != m_task) && !m_task->IsFinished();
    }

    bool ODBCTaskContainer::HasCallInProgress(vireo_uint32 in_ownCalls) const
    {
        if (HasExportCalls(in_ownCalls))
        {
            return true;
        }
        CriticalSectionLock lock(m_condition);
        return IsTaskRunning() || m_operationExecutingSynchronously;
    }

    void ODBCTaskContainer::RemoveFinishedTask()
    {
        if (nullptr != m_task)
        {
            VIREO_ASSERT(m_task->IsFinished());
            SetTask(nullptr);
        }
    }
}
}
