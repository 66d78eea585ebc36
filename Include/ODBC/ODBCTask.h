#ifndef VIREO_ODBC_ODBCTASK_H
#define VIREO_ODBC_ODBCTASK_H

#include <new>

#include <sql.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/DiagManager.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/FrameDriver.h"
#include "ODBC/HandleObjectTraits.h"
#include "ODBC/IODBCTask.h"
#include "ODBC/ODBCTaskDescription.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

namespace Vireo
{
namespace ODBC
{
    namespace Impl
    {
        // The place of a task's own records.
        const char* const TASK_FILE_NAME = "./Task/ODBCTask.h";
        const int TASK_RUN_LOG_LINE = 150;
        const int TASK_LOG_ERROR_LINE = 200;
        const int TASK_LOG_ERROR_EXCEPTION_LINE = 224;
        const int TASK_LOG_ERROR_FAILED_LINE = 232;

        // Writes an error of a task to the trace and the driver's log and
        // makes it the only record of the handle. Never throws.
        void LogTaskError(DiagManager* io_diagManager, const char* in_className,
                          const char* in_traceFunction, int in_line,
                          const Support::ErrorException& in_error) noexcept;
    }

    // One ODBC function run on the thread pool for a handle object HandleT.
    // TaskT, the task class, derives from ODBCTask<HandleT, TaskT> and
    // provides TASK_KIND, TaskParameters, m_parameters (its copy of the
    // arguments) and the static DoSynchronously(HandleT&, const
    // TaskParameters&); a task with outputs also hides GetResults.
    //
    // Run stores the result under the task's lock and touches nothing of the
    // task afterwards: the collecting thread may destroy it at once.
    template <class HandleT, class TaskT>
    class ODBCTask : public IODBCTask
    {
    public:
        typedef HandleT HandleType;

        explicit ODBCTask(HandleT& in_handle) :
            m_handle(in_handle),
            m_result(SQL_STILL_EXECUTING),
            m_isFinished(false)
        {
        }

        ~ODBCTask() override
        {
        }

        void Run() override
        {
            SQLRETURN result = SQL_ERROR;
            EventHandlerHelper eventHelper(GetODBCFunctionID());
            try
            {
                HandleObjectTraits<HandleT>::StartFunction(eventHelper, m_handle);
                result = TaskT::DoSynchronously(m_handle, static_cast<TaskT*>(this)->m_parameters);
            }
            catch (Support::ErrorException& e)
            {
                LogErrorException(e);
            }
            catch (std::bad_alloc&)
            {
                LogError(Support::DIAG_MEM_ALLOC_ERR, "MemAllocErr");
            }
            catch (...)
            {
                LogCurrentAsGeneralError();
            }
            Support::CriticalSectionLock lock(m_criticalSection);
            m_result = result;
            m_isFinished = true;
        }

        vireo_int16 GetODBCFunctionID() const override
        {
            return GetTaskDescription(TaskT::TASK_KIND).m_functionId;
        }

        bool IsFinished() const override
        {
            Support::CriticalSectionLock lock(m_criticalSection);
            return m_isFinished;
        }

        // The result of the finished task; a task with output arguments hides
        // this with a form that also copies them into the collecting call's
        // buffers.
        template <class TaskParametersT>
        SQLRETURN GetResults(TaskParametersT& /*io_parameters*/)
        {
            Support::CriticalSectionLock lock(m_criticalSection);
            return m_result;
        }

        void LogError(Support::DiagState in_state, const char* in_messageKey)
        {
            try
            {
                const Support::ErrorException error(in_state, Support::ODBC_ERROR,
                                                    Support::vireo_wstring(in_messageKey), -1, -1);
                Impl::LogTaskError(GetDiagManager(), ClassName(), "LogError",
                                   Impl::TASK_LOG_ERROR_LINE, error);
            }
            catch (...)
            {
                Support::Impl::TraceCurrentException("LogError", Impl::TASK_FILE_NAME,
                                                     Impl::TASK_LOG_ERROR_FAILED_LINE);
            }
        }

        void LogErrorException(Support::ErrorException& in_error)
        {
            Impl::LogTaskError(GetDiagManager(), ClassName(), "LogErrorException",
                               Impl::TASK_LOG_ERROR_EXCEPTION_LINE, in_error);
        }

    protected:
        HandleT& m_handle;

    private:
        ODBCTask(const ODBCTask&) = delete;
        ODBCTask& operator=(const ODBCTask&) = delete;

        static const char* ClassName()
        {
            return GetTaskDescription(TaskT::TASK_KIND).m_className;
        }

        DiagManager* GetDiagManager()
        {
            return HandleObjectTraits<HandleT>::GetDiagManager(m_handle);
        }

        // Inside the catch handler of an exception that is no ErrorException.
        void LogCurrentAsGeneralError()
        {
            try
            {
                Support::ErrorException error(Impl::GetCurrentExceptionAsFrameError());
                LogErrorException(error);
            }
            catch (...)
            {
                Support::Impl::SwallowLogFailure(
                    FrameDriver::GetLog(), Impl::TASK_FILE_NAME, "Vireo::ODBC", ClassName(), "Run",
                    Impl::TASK_RUN_LOG_LINE,
                    "Exception thrown during EXCEPTION_LOG_SWALLOW_EXCEPTIONS.");
            }
        }

        // Guards the next two fields.
        Support::CriticalSection m_criticalSection;

        SQLRETURN m_result;

        bool m_isFinished;
    };
}
}

#endif
