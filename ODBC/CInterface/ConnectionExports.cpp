// The exports that connect, end transactions and translate SQL text on a
// connection (SQLDisconnect stands beside the handle release, whose unload
// rule it shares).
#include <new>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/DirectExport.h"
#include "ODBC/Connection.h"
#include "ODBC/DoTask.h"
#include "ODBC/Driver.h"
#include "ODBC/Environment.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/ExportLines.h"
#include "ODBC/HandleObjectKinds.h"
#include "ODBC/ODBCExport.h"
#include "ODBC/ProfileLogger.h"
#include "ODBC/SQLBrowseConnectTask.h"
#include "ODBC/SQLConnectTask.h"
#include "ODBC/SQLDriverConnectTask.h"
#include "ODBC/SQLEndTranTask.h"
#include "ODBC/SQLNativeSqlExport.h"
#include "Support/ErrorException.h"

using namespace Vireo::ODBC;
using namespace Vireo::Support;

namespace
{
    // An environment ends the transactions of all its connections, with no
    // task and no task container.
    SQLRETURN EndTransactionsOf(SQLHENV in_handle, SQLSMALLINT in_completionType)
    {
        EventHandlerHelper events(SQL_API_SQLENDTRAN);
        ExportCallMark mark;
        try
        {
            Environment* const environment =
                GetMarkedHandleObject<Environment>(in_handle, "SQLEndTran", mark);
            if (nullptr == environment)
            {
                return SQL_INVALID_HANDLE;
            }
            HandleObjectTraits<Environment>::StartFunction(events, *environment);
            return environment->SQLEndTran(in_completionType);
        }
        catch (ErrorException& e)
        {
            LogErrorMessage<Environment>(in_handle, e, "SQLEndTran");
        }
        catch (std::bad_alloc&)
        {
            LogErrorMessage<Environment>(in_handle, DIAG_MEM_ALLOC_ERR,
                                         vireo_wstring(L"MemAllocErr"), "SQLEndTran");
        }
        catch (...)
        {
            LogODBCApiException<Environment>(in_handle, "SQLEndTran");
        }
        return SQL_ERROR;
    }
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLConnect(SQLHDBC ConnectionHandle, SQLCHAR* ServerName,
                                               SQLSMALLINT NameLength1, SQLCHAR* UserName,
                                               SQLSMALLINT NameLength2, SQLCHAR* Authentication,
                                               SQLSMALLINT NameLength3)
{
    SQLConnectTask<false>::TaskParameters parameters = { ServerName, NameLength1, UserName,
                                                         NameLength2, Authentication, NameLength3 };
    return RunTaskExport<SQLConnectTask<false>, GetExportIndex("SQLConnect")>(ConnectionHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLConnectW(SQLHDBC ConnectionHandle, SQLWCHAR* ServerName,
                                                SQLSMALLINT NameLength1, SQLWCHAR* UserName,
                                                SQLSMALLINT NameLength2, SQLWCHAR* Authentication,
                                                SQLSMALLINT NameLength3)
{
    SQLConnectTask<true>::TaskParameters parameters = { ServerName, NameLength1, UserName,
                                                        NameLength2, Authentication, NameLength3 };
    return RunTaskExport<SQLConnectTask<true>, GetExportIndex("SQLConnectW")>(ConnectionHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLDriverConnect(SQLHDBC ConnectionHandle, SQLHWND WindowHandle,
                                                     SQLCHAR* InConnectionString,
                                                     SQLSMALLINT StringLength1,
                                                     SQLCHAR* OutConnectionString,
                                                     SQLSMALLINT BufferLength,
                                                     SQLSMALLINT* StringLength2Ptr,
                                                     SQLUSMALLINT DriverCompletion)
{
    SQLDriverConnectTask<false>::TaskParameters parameters = {
        WindowHandle, InConnectionString, StringLength1,   OutConnectionString,
        BufferLength, StringLength2Ptr,   DriverCompletion
    };
    return RunTaskExport<SQLDriverConnectTask<false>, GetExportIndex("SQLDriverConnect")>(
        ConnectionHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLDriverConnectW(SQLHDBC ConnectionHandle,
                                                      SQLHWND WindowHandle,
                                                      SQLWCHAR* InConnectionString,
                                                      SQLSMALLINT StringLength1,
                                                      SQLWCHAR* OutConnectionString,
                                                      SQLSMALLINT BufferLength,
                                                      SQLSMALLINT* StringLength2Ptr,
                                                      SQLUSMALLINT DriverCompletion)
{
    SQLDriverConnectTask<true>::TaskParameters parameters = {
        WindowHandle, InConnectionString, StringLength1,   OutConnectionString,
        BufferLength, StringLength2Ptr,   DriverCompletion
    };
    return RunTaskExport<SQLDriverConnectTask<true>, GetExportIndex("SQLDriverConnectW")>(
        ConnectionHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLBrowseConnect(SQLHDBC ConnectionHandle,
                                                     SQLCHAR* InConnectionString,
                                                     SQLSMALLINT StringLength1,
                                                     SQLCHAR* OutConnectionString,
                                                     SQLSMALLINT BufferLength,
                                                     SQLSMALLINT* StringLength2Ptr)
{
    SQLBrowseConnectTask<false>::TaskParameters parameters = {
        InConnectionString, StringLength1, OutConnectionString, BufferLength, StringLength2Ptr
    };
    return RunTaskExport<SQLBrowseConnectTask<false>, GetExportIndex("SQLBrowseConnect")>(
        ConnectionHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLBrowseConnectW(SQLHDBC ConnectionHandle,
                                                      SQLWCHAR* InConnectionString,
                                                      SQLSMALLINT StringLength1,
                                                      SQLWCHAR* OutConnectionString,
                                                      SQLSMALLINT BufferLength,
                                                      SQLSMALLINT* StringLength2Ptr)
{
    SQLBrowseConnectTask<true>::TaskParameters parameters = {
        InConnectionString, StringLength1, OutConnectionString, BufferLength, StringLength2Ptr
    };
    return RunTaskExport<SQLBrowseConnectTask<true>, GetExportIndex("SQLBrowseConnectW")>(
        ConnectionHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLEndTran(SQLSMALLINT HandleType, SQLHANDLE Handle,
                                               SQLSMALLINT CompletionType)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLEndTran")>, [&]() -> SQLRETURN {
        ProfileLogger profileLogger("SQLEndTran");
        switch (HandleType)
        {
            case SQL_HANDLE_DBC:
            {
                SQLEndTranTask<>::TaskParameters parameters = { CompletionType };
                return DoTask<SQLEndTranTask<>>("SQLEndTran", Handle, parameters);
            }
            case SQL_HANDLE_ENV:
                return EndTransactionsOf(Handle, CompletionType);
            default:
                // Statements and descriptors end no transaction; no handle
                // is looked at.
                Vireo::ODBC::Impl::LogFrameError("SQLEndTran", "Invalid handle.");
                return SQL_INVALID_HANDLE;
        }
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLNativeSql(SQLHDBC ConnectionHandle,
                                                 SQLCHAR* InStatementText, SQLINTEGER TextLength1,
                                                 SQLCHAR* OutStatementText, SQLINTEGER BufferLength,
                                                 SQLINTEGER* TextLength2Ptr)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLNativeSql")>, [&] {
        return SQLNativeSqlExport<>::RunAnsi(ConnectionHandle, InStatementText, TextLength1,
                                             OutStatementText, BufferLength, TextLength2Ptr);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLNativeSqlW(SQLHDBC ConnectionHandle,
                                                  SQLWCHAR* InStatementText,
                                                  SQLINTEGER TextLength1,
                                                  SQLWCHAR* OutStatementText,
                                                  SQLINTEGER BufferLength,
                                                  SQLINTEGER* TextLength2Ptr)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLNativeSqlW")>, [&] {
        return SQLNativeSqlExport<>::RunWide(ConnectionHandle, InStatementText, TextLength1,
                                             OutStatementText, BufferLength, TextLength2Ptr);
    });
}
