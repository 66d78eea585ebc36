#ifndef VIREO_ODBC_STATEMENTEXPORTS_H
#define VIREO_ODBC_STATEMENTEXPORTS_H

#include <new>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/DirectExport.h"
#include "ODBC/DoTask.h"
#include "ODBC/Driver.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/ExportCallMark.h"
#include "ODBC/ExportLines.h"
#include "ODBC/FrameDriver.h"
#include "ODBC/HandleObjectTraits.h"
#include "ODBC/ODBCTaskContainer.h"
#include "ODBC/ProfileLogger.h"
#include "ODBC/SQLGetDataTask.h"
#include "Support/ConditionalCriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "vireotrace.h"

namespace Vireo
{
namespace ODBC
{
    class Connection;
    class Statement;

    // The bodies of the statement exports that do not go through the task
    // dispatcher, inside the export frame. They rely on the statement's own
    // locks (SQLGetData on its default road excepted), so SQLCancel runs
    // while another thread is inside a function of the statement.
    template <class StatementT = Statement, class ConnectionT = Connection>
    class StatementExports
    {
    public:
        static SQLRETURN SQLCancel(SQLHSTMT in_handle)
        {
            return RunDirectExport<StatementT>(in_handle, "SQLCancel", SQL_API_SQLCANCEL,
                                         [](StatementT& io_statement) {
                                             return io_statement.SQLCancel();
                                         });
        }

        // Not refused while a task is pending: the statement's state decides.
        static SQLRETURN SQLCloseCursor(SQLHSTMT in_handle)
        {
            return RunDirectExport<StatementT>(in_handle, "SQLCloseCursor", SQL_API_SQLCLOSECURSOR,
                                         [](StatementT& io_statement) {
                                             return io_statement.SQLCloseCursor();
                                         });
        }

        // A statement is cancelled by the whole SQLCancel export, a
        // connection by its own method; any other kind is SQL_ERROR without
        // a record.
        static SQLRETURN SQLCancelHandle(SQLSMALLINT in_handleType, SQLHANDLE in_handle)
        {
            switch (in_handleType)
            {
                case SQL_HANDLE_STMT:
                {
                    // SQLCancel whole, inside this export's own profile records.
                    ProfileLogger profileLogger("SQLCancelHandle");
                    return RunExport(EXPORT_LINE<GetExportIndex("SQLCancel")>,
                                     [&] { return SQLCancel(in_handle); });
                }
                case SQL_HANDLE_DBC:
                    return RunDirectExport<ConnectionT>(in_handle, "SQLCancelHandle",
                                                  SQL_API_SQLCANCELHANDLE, [](ConnectionT& io_connection) {
                                                      return io_connection.SQLCancelHandle();
                                                  });
                default:
                {
                    ProfileLogger profileLogger("SQLCancelHandle");
                    return SQL_ERROR;
                }
            }
        }

        static SQLRETURN SQLBindCol(SQLHSTMT in_handle, SQLUSMALLINT in_columnNumber,
                                    SQLSMALLINT in_targetType, SQLPOINTER in_targetValue,
                                    SQLLEN in_bufferLength, SQLLEN* in_strLenOrInd)
        {
            return RunDirectExport<StatementT>(
                in_handle, "SQLBindCol", SQL_API_SQLBINDCOL, [&](StatementT& io_statement) {
                    return io_statement.SQLBindCol(in_columnNumber, in_targetType, in_targetValue,
                                                   in_bufferLength, in_strLenOrInd);
                });
        }

        // An unregistered handle still leaves the outputs cleared.
        static SQLRETURN SQLExtendedFetch(SQLHSTMT in_handle, SQLUSMALLINT in_fetchOrientation,
                                          SQLLEN in_fetchOffset, SQLULEN* out_rowCount,
                                          SQLUSMALLINT* out_rowStatus)
        {
            return RunDirectExport<StatementT>(
                in_handle, "SQLExtendedFetch", SQL_API_SQLEXTENDEDFETCH,
                [&] {
                    if (nullptr != out_rowCount)
                    {
                        *out_rowCount = 0;
                    }
                    if (nullptr != out_rowStatus)
                    {
                        out_rowStatus[0] = 0;
                    }
                },
                [](StatementT&) {},
                [&](StatementT& io_statement) {
                    return io_statement.SQLExtendedFetch(in_fetchOrientation, in_fetchOffset,
                                                         out_rowCount, out_rowStatus);
                });
        }

        // Through the dispatcher when "SqlGetDataCanBeCancelledOrRunAsynchronously"
        // is on; otherwise under the container's lock for the whole retrieval,
        // refusing at once (SQL_ERROR, no record) while any other call on the
        // statement is pending or running.
        static SQLRETURN SQLGetData(SQLHSTMT in_handle, SQLUSMALLINT in_columnNumber,
                                    SQLSMALLINT in_targetType, SQLPOINTER out_targetValue,
                                    SQLLEN in_bufferLength, SQLLEN* out_strLenOrInd)
        {
            if (Driver::s_allowSqlGetDataToBeCancelledOrRunAsynchronously)
            {
                typename SQLGetDataTask<StatementT>::TaskParameters parameters = {
                    in_columnNumber, in_targetType, out_targetValue, in_bufferLength,
                    out_strLenOrInd
                };
                return DoTask<SQLGetDataTask<StatementT>>("SQLGetData", in_handle, parameters);
            }
            ExportCallMark mark;
            try
            {
                StatementT* const statement = GetMarkedHandleObject<StatementT>(in_handle, "SQLGetData", mark);
                if (nullptr == statement)
                {
                    return SQL_INVALID_HANDLE;
                }
                // A call per cell: with nothing pending on the container (every
                // call a driver manager serialises) the statement's own lock,
                // which every task's work takes too, is the only one taken; the
                // container's lock is taken to look at what is pending.
                ODBCTaskContainer& container = *statement;
                const bool asyncDisabled = FrameDriver::IsAsyncExecutionDisabled();
                const bool lockContainer = !asyncDisabled && container.IsBusyUnlocked();
                Support::ConditionalCriticalSectionLock lock(container.GetCondition(),
                                                             lockContainer);
                if (lockContainer || asyncDisabled)
                {
                    if (nullptr != container.GetTask())
                    {
                        TraceRefusal("Already have an asynchronous task executing on this "
                                     "statement, DM should detect this!");
                        return SQL_ERROR;
                    }
                    if (container.IsOperationExecutingSynchronously())
                    {
                        TraceRefusal("Already have a synchronous task executing on this "
                                     "statement, DM should detect this!");
                        return SQL_ERROR;
                    }
                }
                EventHandlerHelper events(SQL_API_SQLGETDATA);
                HandleObjectTraits<StatementT>::StartFunction(events, *statement);
                return statement->SQLGetData(in_columnNumber, in_targetType, out_targetValue,
                                             in_bufferLength, out_strLenOrInd);
            }
            catch (Support::ErrorException& e)
            {
                LogErrorMessage<StatementT>(in_handle, e, "SQLGetData");
            }
            catch (std::bad_alloc&)
            {
                LogErrorMessage<StatementT>(in_handle, Support::DIAG_MEM_ALLOC_ERR,
                                            Support::vireo_wstring(L"MemAllocErr"), "SQLGetData");
            }
            catch (...)
            {
                LogODBCApiException<StatementT>(in_handle, "SQLGetData");
            }
            return SQL_ERROR;
        }

    private:
        static void TraceRefusal(const char* in_message)
        {
            if (Impl::IsTraceOn())
            {
                Vireo::vireo_trace(1, "SQLGetData", Impl::FRAME_FILE_NAME,
                                   GetExportLine("SQLGetData").m_line, "%s", in_message);
            }
        }
    };
}
}

#endif
