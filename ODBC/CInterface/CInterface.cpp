// The exports that create and release handles, and with them the driver
// object and the process-wide driver state that every export checks.
#include <stdio.h>
#include <stdlib.h>

#include <atomic>
#include <string>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/Connection.h"
#include "ODBC/Descriptor.h"
#include "ODBC/DirectExport.h"
#include "ODBC/DoTask.h"
#include "ODBC/Driver.h"
#include "ODBC/DriverState.h"
#include "ODBC/Environment.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/ExplicitAppDescriptor.h"
#include "ODBC/FPExceptionDisabler.h"
#include "ODBC/HandleCallGate.h"
#include "ODBC/HandleObjectKinds.h"
#include "ODBC/ODBCExport.h"
#include "ODBC/ProfileLogger.h"
#include "ODBC/SQLDisconnectTask.h"
#include "ODBC/Statement.h"
#include "Support/AutoPtr.h"
#include "Support/ConditionalCriticalSectionLock.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/DMCharacteristics.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Platform.h"
#include "Support/Variant.h"
#include "Support/VireoSettingReader.h"
#include "vireotools.h"
#include "vireotrace.h"

using namespace Vireo::ODBC;
using namespace Vireo::Support;

namespace
{
    // Static order matters: the entry lock is built first, so the notice is
    // destroyed before it at exit and environment allocation is refused from
    // then on.
    CriticalSection s_criticalSection;

    std::atomic<bool> s_staticDestructorsHaveRun(false);

    class NoticeStaticDestructorsRunning
    {
    public:
        ~NoticeStaticDestructorsRunning()
        {
            s_staticDestructorsHaveRun.store(true, std::memory_order_relaxed);
        }
    };

    NoticeStaticDestructorsRunning s_noticeStaticDestructorsRunning;

    // Read by every export without a lock; written under the entry lock (and
    // at exit). Atomic so that the unlocked reads are well defined; relaxed,
    // since nothing else is published through them.
    std::atomic<vireo_int32> s_driverState(DRIVER_NOT_INITIALIZED);
    std::atomic<bool> s_fakeCleanupDuringStaticDestruction(false);

    namespace LogImpl = Vireo::Support::Impl;
    using Vireo::ODBC::Impl::FRAME_CLASS_NAME;
    using Vireo::ODBC::Impl::FRAME_FILE_NAME;
    using Vireo::ODBC::Impl::IsTraceOn;

    const int SKIP_FP_LOG_LINE = 1087;
    const int ATEXIT_FAILED_LINE = 1140;
    const int ALLOCATION_FAILED_LINE = 1264;
    const int FREE_ENVIRONMENT_LINE = 875;
    const int FREE_CONNECTION_LINE = 890;
    const int INVALID_CONNECTION_LINE = 896;
    const int FREE_STATEMENT_LINE = 908;
    const int INVALID_STATEMENT_LINE = 914;
    const int FREE_DESCRIPTOR_LINE = 926;
    const int INVALID_DESCRIPTOR_LINE = 932;
    const int FREE_FAILED_LINE = 958;

    // The mark of a release on its own handle, which its question whether a
    // call runs leaves out.
    const vireo_uint32 RELEASE_OWN_CALLS = 1;

    bool ReadBooleanSetting(const char* in_key)
    {
        const std::string value = VireoSettingReader::ReadSetting(in_key);
        return !value.empty() && Variant::StringToBool(value);
    }

    // An INFO record of the release, also traced.
    void LogFreeing(ILogger* in_log, int in_line, const char* in_message)
    {
        try
        {
            if (LogImpl::WillLogOrTr4ce(in_log, LOG_INFO))
            {
                LogImpl::LogAndOrTr4ce(in_log, LogImpl::LT_INFO, true, FRAME_FILE_NAME, "",
                                       FRAME_CLASS_NAME, "SQLFreeHandle", in_line, "%s",
                                       in_message);
            }
        }
        catch (...)
        {
            LogImpl::SwallowLogFailure(in_log, FRAME_FILE_NAME, "", FRAME_CLASS_NAME,
                                       "SQLFreeHandle", in_line,
                                       "Exception thrown during INFO_LOG");
        }
    }

    // A handle the release cannot find: traced, logged, SQL_INVALID_HANDLE.
    SQLRETURN ReportInvalidHandle(ILogger* in_log, int in_line, const char* in_message)
    {
        if (IsTraceOn())
        {
            Vireo::vireo_trace(1, "SQLFreeHandle", FRAME_FILE_NAME, in_line, "%s", in_message);
        }
        try
        {
            if (nullptr != in_log)
            {
                in_log->LogError("", FRAME_CLASS_NAME, "SQLFreeHandle", "%s", in_message);
            }
        }
        catch (...)
        {
            LogImpl::SwallowLogFailure(in_log, FRAME_FILE_NAME, "", FRAME_CLASS_NAME,
                                       "SQLFreeHandle", in_line,
                                       "Exception thrown during ERROR_LOG");
        }
        return SQL_INVALID_HANDLE;
    }

    // A statement on which a call runs, on another thread or on the pool, is
    // not released (HY010) and the call goes on. A release that waited for
    // the call would free the statement just as the thread that made the
    // call goes on with it, and would itself wait as long as any query that
    // call waits for. A finished task is removed first, with its
    // notification. The statement owns the lock, so the release itself runs
    // after it is left.
    bool PrepareStatementRelease(Statement& io_statement)
    {
        CriticalSectionLock lock(io_statement.GetCondition());
        ExportCallCount::WorkCalls seen;
        if (io_statement.IsHeldBack(RELEASE_OWN_CALLS, false,
                                    [&io_statement] { return io_statement.IsInUse(RELEASE_OWN_CALLS); }, seen))
        {
            io_statement.GetDiagManager().PostReleaseRefused(io_statement, seen);
            return false;
        }
        io_statement.RemoveFinishedTask();
        return true;
    }

    // A connection is refused alike while a call runs on it (a connect that
    // waits for the service, say) or on one of its statements: a driver
    // manager passes the release of a connection it does not take for
    // connected, and without one the release of a connected connection
    // reaches the driver too.
    bool PrepareConnectionRelease(Connection& io_connection)
    {
        ExportCallCount::WorkCalls seen;
        if (io_connection.IsHeldBack(RELEASE_OWN_CALLS, false,
                                     [&io_connection] { return io_connection.IsInUse(RELEASE_OWN_CALLS); }, seen))
        {
            io_connection.GetDiagManager().PostReleaseRefused(io_connection, seen);
            return false;
        }
        return true;
    }

    // The statements that use an explicit descriptor leave it first, each
    // once the call that runs on it (a fetch into the descriptor's bindings,
    // say) has returned: freed under that call, the descriptor would be
    // pulled from under it. A refusal would not do: a driver manager may
    // forget the descriptor whatever the driver answers, and the statement
    // would go on with bindings the application takes for gone. The wait
    // holds no other lock, since the running call may take any.
    //
    // A call on the descriptor itself refuses the release (HY010), as a
    // call on a statement does; asked before the statements leave, so that
    // a refused release leaves them as they were, and decided when the
    // connection deletes the descriptor.
    bool PrepareDescriptorRelease(Descriptor& io_descriptor)
    {
        if (!io_descriptor.IsExplicit())
        {
            return true;
        }
        const ExportCallCount& calls = io_descriptor.GetExportCallCount();
        ExportCallCount::WorkCalls seen;
        if (calls.IsHeldBack(RELEASE_OWN_CALLS, false, [&calls] { return calls.HasExportCalls(RELEASE_OWN_CALLS); },
                             seen))
        {
            io_descriptor.GetDiagManager().PostReleaseRefused(calls, seen);
            return false;
        }
        static_cast<ExplicitAppDescriptor&>(io_descriptor).LeaveStatements();
        return true;
    }

    // The marks a release holds: on its own handle, from the lookup until it
    // has asked whether another call runs (a second release of the handle
    // then refuses, or finds it gone), and on the parent whose release would
    // free both, until the end.
    struct ReleaseMarks
    {
        ExportCallMark m_own;
        ExportCallMark m_parent;
    };

    // The object of a handle of a connection's child, with both marks begun
    // in one step with the lookup; null when there is none or its release
    // has decided.
    template <class ChildT, class LookupT>
    ChildT* LookUpChildForRelease(LookupT&& in_lookup, ReleaseMarks& io_marks)
    {
        return HandleCallGate::Pass([&]() -> ChildT* {
            ChildT* const child = in_lookup();
            return ((nullptr != child) && io_marks.m_own.Begin(child->GetExportCallCount()) &&
                    io_marks.m_parent.Begin(*child->GetParentConnection()))
                       ? child
                       : nullptr;
        });
    }

    SQLRETURN FreeByType(SQLSMALLINT in_handleType, SQLHANDLE in_handle,
                         EventHandlerHelper& io_events, AutoPtr<Driver>& out_driver,
                         ReleaseMarks& io_marks)
    {
        Driver* const driver = Driver::GetDriverUnchecked();
        ILogger* const log = driver->GetRURLog();
        switch (in_handleType)
        {
            case SQL_HANDLE_ENV:
            {
                LogFreeing(log, FREE_ENVIRONMENT_LINE, "Freeing environment handle.");
                const SQLRETURN result = driver->FreeEnvironment(in_handle, out_driver);
                if (nullptr != out_driver.Get())
                {
                    s_driverState.store(DRIVER_NOT_INITIALIZED, std::memory_order_relaxed);
                }
                return result;
            }
            case SQL_HANDLE_DBC:
            {
                LogFreeing(log, FREE_CONNECTION_LINE, "Freeing connection handle.");
                // The environment's release, which would free the connection
                // under this one, is refused until the end.
                Connection* const connection = HandleCallGate::Pass([&]() -> Connection* {
                    Connection* const found = driver->GetConnection(in_handle);
                    return ((nullptr != found) && io_marks.m_own.Begin(*found) &&
                            io_marks.m_parent.Begin(*found->GetParentEnvironment()))
                               ? found
                               : nullptr;
                });
                if (nullptr == connection)
                {
                    return ReportInvalidHandle(log, INVALID_CONNECTION_LINE,
                                               "Invalid connection handle.");
                }
                HandleObjectTraits<Connection>::StartFunction(io_events, *connection);
                {
                    // A call on the connection or one of its statements has
                    // begun now or finds nothing.
                    HandleCallGate::Closed closed;
                    if (!PrepareConnectionRelease(*connection))
                    {
                        return SQL_ERROR;
                    }
                    connection->MarkReleasedWithStatements();
                    io_marks.m_own.End();
                }
                return connection->GetParentEnvironment()->SQLFreeHandle(SQL_HANDLE_DBC,
                                                                         in_handle);
            }
            case SQL_HANDLE_STMT:
            {
                LogFreeing(log, FREE_STATEMENT_LINE, "Freeing statement handle.");
                Statement* const statement = LookUpChildForRelease<Statement>(
                    [&] { return driver->GetStatement(in_handle); }, io_marks);
                if (nullptr == statement)
                {
                    return ReportInvalidHandle(log, INVALID_STATEMENT_LINE,
                                               "Invalid statement handle.");
                }
                HandleObjectTraits<Statement>::StartFunction(io_events, *statement);
                Connection* const connection = statement->GetParentConnection();
                if (!PrepareStatementRelease(*statement))
                {
                    return SQL_ERROR;
                }
                // The connection decides again, and reads nothing of a
                // statement it no longer holds.
                io_marks.m_own.End();
                return connection->SQLFreeHandle(SQL_HANDLE_STMT, in_handle);
            }
            case SQL_HANDLE_DESC:
                LogFreeing(log, FREE_DESCRIPTOR_LINE, "Freeing descriptor handle.");
            {
                Descriptor* const descriptor = LookUpChildForRelease<Descriptor>(
                    [&] { return driver->GetDescriptor(in_handle); }, io_marks);
                if (nullptr == descriptor)
                {
                    return ReportInvalidHandle(log, INVALID_DESCRIPTOR_LINE,
                                               "Invalid descriptor handle.");
                }
                // The connection tells an explicit descriptor from a
                // statement's implicit one, which it refuses to release.
                HandleObjectTraits<Descriptor>::StartFunction(io_events, *descriptor);
                Connection* const connection = descriptor->GetParentConnection();
                if (!PrepareDescriptorRelease(*descriptor))
                {
                    return SQL_ERROR;
                }
                io_marks.m_own.End();
                return connection->SQLFreeHandle(SQL_HANDLE_DESC, in_handle);
            }
            default:
                return SQL_ERROR;
        }
    }

    // Inside a catch handler of the release.
    void LogFreeFailure(SQLSMALLINT in_handleType, SQLHANDLE in_handle)
    {
        LogImpl::SwallowLogFailure(FrameDriver::GetLog(), FRAME_FILE_NAME, "", FRAME_CLASS_NAME,
                                   "SQLFreeHandle", FREE_FAILED_LINE,
                                   "Exception thrown during LogCurrentException");
        switch (in_handleType)
        {
            case SQL_HANDLE_ENV:
                LogODBCApiException<Environment>(in_handle, "SQLFreeHandle");
                break;
            case SQL_HANDLE_DBC:
                LogODBCApiException<Connection>(in_handle, "SQLFreeHandle");
                break;
            default:
                break;
        }
    }

    // The release itself; also undoes an environment allocation. A driver
    // given up by the release is destroyed last, after the end event and
    // the exit record, which still use its log.
    SQLRETURN DoSQLFreeHandle(SQLSMALLINT in_handleType, SQLHANDLE in_handle)
    {
        AutoPtr<Driver> driverGivenUp;
        ProfileLogger profileLogger("SQLFreeHandle");
        EventHandlerHelper events(SQL_API_SQLFREEHANDLE);
        // Over the error records too.
        ReleaseMarks marks;
        try
        {
            return FreeByType(in_handleType, in_handle, events, driverGivenUp, marks);
        }
        catch (...)
        {
            LogFreeFailure(in_handleType, in_handle);
        }
        return SQL_ERROR;
    }

    SQLRETURN SQLFreeHandle_IMPL(SQLSMALLINT in_handleType, SQLHANDLE in_handle)
    {
        if ((DRIVER_READY != s_driverState.load(std::memory_order_relaxed)) &&
            s_fakeCleanupDuringStaticDestruction.load(std::memory_order_relaxed))
        {
            return SQL_SUCCESS;
        }
        return RunExport(EXPORT_LINE<GetExportIndex("SQLFreeHandle")>, [&] {
            ConditionalCriticalSectionLock lock(s_criticalSection,
                                                SQL_HANDLE_ENV == in_handleType);
            return DoSQLFreeHandle(in_handleType, in_handle);
        });
    }

    // The driver this allocation created, given up unless the allocation
    // kept it (also when the allocation throws).
    class CreatedDriverGuard
    {
    public:
        explicit CreatedDriverGuard(bool in_created) : m_isArmed(in_created)
        {
        }

        ~CreatedDriverGuard()
        {
            if (m_isArmed)
            {
                AutoPtr<Driver> discarded(Driver::TakeDriver());
            }
        }

        void Keep()
        {
            m_isArmed = false;
        }

    private:
        bool m_isArmed;
    };

    void LogAllocating(ILogger* in_log, const char* in_message)
    {
        in_log->LogInfo("", FRAME_CLASS_NAME, "SQLAllocHandle", "%s", in_message);
    }

    // Applies "SkipFPExceptionDisable"; the guard of this very call keeps the
    // value it was built with.
    void ApplySkipFPExceptionDisable(ILogger* in_log)
    {
        const bool skip = ReadBooleanSetting("SkipFPExceptionDisable");
        g_enableFPExceptionDisabler.store(!skip, std::memory_order_relaxed);
        if (skip && LogImpl::WillLogOrTr4ce(in_log, LOG_INFO))
        {
            LogImpl::LogAndOrTr4ce(in_log, LogImpl::LT_INFO, true, FRAME_FILE_NAME, "",
                                   FRAME_CLASS_NAME, "SQLAllocHandle", SKIP_FP_LOG_LINE,
                                   "FPExceptionDisabler disabled by config.");
        }
    }

    // The first environment made the driver ready: the settings of this
    // driver's life, then the exit hook; without the hook the environment is
    // released again (which gives the driver up).
    SQLRETURN CompleteFirstEnvironment(ILogger* in_log, SQLHANDLE* io_outputHandle)
    {
        s_fakeCleanupDuringStaticDestruction.store(
            ReadBooleanSetting("RelaxedErrorReportingDuringUnload"), std::memory_order_relaxed);
        if (0 == atexit(&MarkDriverDestroyed))
        {
            s_driverState.store(DRIVER_READY, std::memory_order_relaxed);
            return SQL_SUCCESS;
        }
        if (IsTraceOn())
        {
            Vireo::vireo_trace(1, "SQLAllocHandle", FRAME_FILE_NAME, ATEXIT_FAILED_LINE,
                               "atexit() failed:");
        }
        if (LogImpl::WillLogOrTr4ce(in_log, LOG_ERROR))
        {
            LogImpl::LogAndOrTr4ce(in_log, LogImpl::LT_ERROR, false, FRAME_FILE_NAME,
                                   "<GLOBAL NAMESPACE>", "<NAMESPACE SCOPE>", "SQLAllocHandle",
                                   ATEXIT_FAILED_LINE, "atexit() failed:");
        }
        const SQLRETURN released = DoSQLFreeHandle(SQL_HANDLE_ENV, *io_outputHandle);
        VIREO_ASSERT(SQL_SUCCEEDED(released));
        *io_outputHandle = nullptr;
        return SQL_ERROR;
    }

    SQLRETURN AllocateEnvironment(Driver& io_driver, ILogger* in_log, SQLHANDLE in_inputHandle,
                                  SQLHANDLE* io_outputHandle, CreatedDriverGuard& io_created)
    {
        LogAllocating(in_log, "Allocating environment handle.");
        if (nullptr != in_inputHandle)
        {
            in_log->LogError("", FRAME_CLASS_NAME, "SQLAllocHandle", "%s",
                             "Invalid non-null handle.");
            return SQL_INVALID_HANDLE;
        }
        const SQLRETURN result = io_driver.CreateEnvironment(io_outputHandle);
        if (!SQL_SUCCEEDED(result) ||
            (DRIVER_NOT_INITIALIZED != s_driverState.load(std::memory_order_relaxed)))
        {
            return result;
        }
        // Kept, or already given up by the release of the new environment.
        io_created.Keep();
        const SQLRETURN completed = CompleteFirstEnvironment(in_log, io_outputHandle);
        return SQL_SUCCEEDED(completed) ? result : completed;
    }

    SQLRETURN AllocateOn(Environment& io_environment, SQLSMALLINT in_handleType,
                         SQLHANDLE in_inputHandle, SQLHANDLE* io_outputHandle)
    {
        return io_environment.SQLAllocHandle(in_handleType, in_inputHandle, io_outputHandle);
    }

    SQLRETURN AllocateOn(Connection& io_connection, SQLSMALLINT in_handleType,
                         SQLHANDLE in_inputHandle, SQLHANDLE* io_outputHandle)
    {
        return io_connection.SQLAllocHandle(in_handleType, in_inputHandle, io_outputHandle);
    }

    // A connection, statement or descriptor: the input handle is the parent,
    // marked as any call's handle (io_mark, which lasts until the error
    // records are posted).
    template <class ParentT>
    SQLRETURN AllocateChild(SQLSMALLINT in_handleType, SQLHANDLE in_inputHandle,
                            SQLHANDLE* io_outputHandle, EventHandlerHelper& io_events,
                            ExportCallMark& io_mark)
    {
        ParentT* const parent = GetMarkedHandleObject<ParentT>(in_inputHandle, "SQLAllocHandle", io_mark);
        if (nullptr == parent)
        {
            return SQL_INVALID_HANDLE;
        }
        HandleObjectTraits<ParentT>::StartFunction(io_events, *parent);
        const SQLRETURN result = AllocateOn(*parent, in_handleType, in_inputHandle,
                                            io_outputHandle);
        if ((SQL_ERROR == result) && (nullptr != io_outputHandle))
        {
            *io_outputHandle = nullptr;
        }
        return result;
    }

    SQLRETURN AllocateByType(Driver& io_driver, SQLSMALLINT in_handleType,
                             SQLHANDLE in_inputHandle, SQLHANDLE* io_outputHandle,
                             CreatedDriverGuard& io_created, ExportCallMark& io_mark)
    {
        ILogger* const log = io_driver.GetRURLog();
        ProfileLogger profileLogger("SQLAllocHandle");
        EventHandlerHelper events(SQL_API_SQLALLOCHANDLE);
        switch (in_handleType)
        {
            case SQL_HANDLE_ENV:
                return AllocateEnvironment(io_driver, log, in_inputHandle, io_outputHandle,
                                           io_created);
            case SQL_HANDLE_DBC:
                LogAllocating(log, "Allocating connection handle.");
                return AllocateChild<Environment>(in_handleType, in_inputHandle, io_outputHandle,
                                                  events, io_mark);
            case SQL_HANDLE_STMT:
                LogAllocating(log, "Allocating statement handle.");
                return AllocateChild<Connection>(in_handleType, in_inputHandle, io_outputHandle,
                                                 events, io_mark);
            case SQL_HANDLE_DESC:
                return AllocateChild<Connection>(in_handleType, in_inputHandle, io_outputHandle,
                                                 events, io_mark);
            default:
                return SQL_ERROR;
        }
    }

    // Steps under the entry lock (environments) or without it.
    SQLRETURN DoSQLAllocHandle(SQLSMALLINT in_handleType, SQLHANDLE in_inputHandle,
                               SQLHANDLE* io_outputHandle, ExportCallMark& io_mark)
    {
        const bool creates =
            (DRIVER_NOT_INITIALIZED == s_driverState.load(std::memory_order_relaxed));
        Driver* const driver = creates ? Driver::GetDriver() : Driver::GetDriverUnchecked();
        CreatedDriverGuard created(creates);
        if (nullptr == driver->GetRURLog())
        {
            Platform::LogToStdErr("[ODBC] Failed to initialize IDriver log, check that a non-null "
                                  "log is being returned for your IDriver instance.");
            return SQL_ERROR;
        }
        if (creates)
        {
            ApplySkipFPExceptionDisable(driver->GetRURLog());
        }
        return AllocateByType(*driver, in_handleType, in_inputHandle, io_outputHandle, created,
                              io_mark);
    }

    // Inside the catch handler of an allocation; the driver this call made is
    // gone and the entry lock released by now.
    void ReportAllocationFailure(SQLSMALLINT in_handleType, SQLHANDLE in_inputHandle) noexcept
    {
        if (DRIVER_READY != s_driverState.load(std::memory_order_relaxed))
        {
            return;
        }
        try
        {
            const ErrorException error(ErrorException::GetCurrentExceptionAsErrorException(-1));
            Driver* const driver = Driver::GetDriverUnchecked();
            ILogger* const log = driver->GetRURLog();
            if (IsTraceOn())
            {
                LogImpl::TraceError("", "SQLAllocHandle", FRAME_FILE_NAME, ALLOCATION_FAILED_LINE,
                                    error);
            }
            if (LogImpl::WillLogOrTr4ce(log, LOG_ERROR))
            {
                LogImpl::LogAndOrTr4ce(log, LogImpl::LT_ERROR, false, FRAME_FILE_NAME, "",
                                       FRAME_CLASS_NAME, "SQLAllocHandle", ALLOCATION_FAILED_LINE,
                                       error);
            }
            DiagManager* diagManager = nullptr;
            if (SQL_HANDLE_DBC == in_handleType)
            {
                Environment* const environment = driver->GetEnvironment(in_inputHandle);
                diagManager = (nullptr == environment)
                                  ? nullptr
                                  : HandleObjectTraits<Environment>::GetDiagManager(*environment);
            }
            else if ((SQL_HANDLE_STMT == in_handleType) || (SQL_HANDLE_DESC == in_handleType))
            {
                Connection* const connection = driver->GetConnection(in_inputHandle);
                diagManager = (nullptr == connection)
                                  ? nullptr
                                  : HandleObjectTraits<Connection>::GetDiagManager(*connection);
            }
            else if (SQL_HANDLE_ENV == in_handleType)
            {
                Platform::LogToStdErr("[ODBC] Failed to allocate environment handle: " +
                                      error.GetMessageKeyOrText().GetAsAnsiString(
                                          vireo_wstring::GetAppCharEncoding()));
            }
            if (nullptr != diagManager)
            {
                diagManager->Clear();
                diagManager->PostError(error);
            }
        }
        catch (...)
        {
            LogImpl::TraceCurrentException("SQLAllocHandle", FRAME_FILE_NAME,
                                           ALLOCATION_FAILED_LINE);
        }
    }
}

namespace Vireo
{
namespace ODBC
{
    vireo_int32 GetDriverState()
    {
        return s_driverState.load(std::memory_order_relaxed);
    }

    void MarkDriverDestroyed()
    {
        s_driverState.store(DRIVER_DESTROYED, std::memory_order_relaxed);
    }

    bool CheckDriverState(const ExportLine& in_export)
    {
        const vireo_int32 state = s_driverState.load(std::memory_order_relaxed);
        if (DRIVER_READY == state)
        {
            return true;
        }
        vireo_fprintf(stderr,
                      (DRIVER_DESTROYED == state) ? "%s:%s:%d: Driver already destroyed!\n"
                                                  : "%s:%s:%d: Driver not yet initialized!\n",
                      FRAME_FILE_NAME, in_export.m_reportedName, in_export.m_line);
        fflush(stderr);
        return false;
    }
}
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT HandleType, SQLHANDLE InputHandle,
                                                   SQLHANDLE* OutputHandle)
{
    const vireo_int32 state = s_driverState.load(std::memory_order_relaxed);
    const bool admitsEnvironment = (SQL_HANDLE_ENV == HandleType) &&
                                   !s_staticDestructorsHaveRun.load(std::memory_order_relaxed) &&
                                   (DRIVER_DESTROYED != state);
    if ((DRIVER_READY != state) && !admitsEnvironment)
    {
        // The refusal line; the output handle is left untouched.
        CheckDriverState(GetExportLine("SQLAllocHandle"));
        return SQL_ERROR;
    }
    FPExceptionDisabler guard;
    if (nullptr != OutputHandle)
    {
        *OutputHandle = nullptr;
    }
    // The parent's, over the failure's record too.
    ExportCallMark mark;
    try
    {
        ConditionalCriticalSectionLock lock(s_criticalSection, SQL_HANDLE_ENV == HandleType);
        return DoSQLAllocHandle(HandleType, InputHandle, OutputHandle, mark);
    }
    catch (...)
    {
        ReportAllocationFailure(HandleType, InputHandle);
    }
    return SQL_ERROR;
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT HandleType, SQLHANDLE Handle)
{
    return SQLFreeHandle_IMPL(HandleType, Handle);
}

// Like the release of a handle, a disconnect during unload is let pass
// silently when the setting asks for it.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLDisconnect(SQLHDBC ConnectionHandle)
{
    if ((DRIVER_READY != s_driverState.load(std::memory_order_relaxed)) &&
        s_fakeCleanupDuringStaticDestruction.load(std::memory_order_relaxed))
    {
        return SQL_SUCCESS;
    }
    return RunExport(EXPORT_LINE<GetExportIndex("SQLDisconnect")>, [&] {
        SQLDisconnectTask<>::TaskParameters parameters = {};
        return DoTask<SQLDisconnectTask<>>("SQLDisconnect", ConnectionHandle, parameters);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT StatementHandle, SQLUSMALLINT Option)
{
    if (SQL_DROP == Option)
    {
        return SQLFreeHandle_IMPL(SQL_HANDLE_STMT, StatementHandle);
    }
    // SQL_CLOSE, SQL_UNBIND, SQL_RESET_PARAMS and unknown options are the
    // statement's to answer.
    return RunExport(EXPORT_LINE<GetExportIndex("SQLFreeStmt")>, [&] {
        return RunDirectExport<Statement>(StatementHandle, "SQLFreeStmt", SQL_API_SQLFREESTMT,
                                          [&](Statement& io_statement) { return io_statement.SQLFreeStmt(Option); });
    });
}

// A driver manager that calls this after loading the library announces
// itself; detection then takes it for unixODBC when nothing else decides.
// Runs in any driver state and outside the call frame.
VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLDriverLoad()
{
    Vireo::Support::DMCharacteristics::s_SQLDriverLoadCalled = true;
    return SQL_SUCCESS;
}
