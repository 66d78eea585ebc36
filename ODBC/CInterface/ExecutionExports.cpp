// The exports that prepare and run SQL text, and those that stop a
// statement.
#include <sql.h>
#include <sqlext.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/Connection.h"
#include "ODBC/DirectExport.h"
#include "ODBC/ExportLines.h"
#include "ODBC/HandleObjectKinds.h"
#include "ODBC/ODBCExport.h"
#include "ODBC/SQLExecDirectTask.h"
#include "ODBC/SQLExecuteTask.h"
#include "ODBC/SQLPrepareTask.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementExports.h"

using namespace Vireo::ODBC;

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLPrepare(SQLHSTMT StatementHandle, SQLCHAR* StatementText,
                                               SQLINTEGER TextLength)
{
    SQLPrepareTask<false>::TaskParameters parameters = { StatementText, TextLength };
    return RunTaskExport<SQLPrepareTask<false>, GetExportIndex("SQLPrepare")>(StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLPrepareW(SQLHSTMT StatementHandle, SQLWCHAR* StatementText,
                                                SQLINTEGER TextLength)
{
    SQLPrepareTask<true>::TaskParameters parameters = { StatementText, TextLength };
    return RunTaskExport<SQLPrepareTask<true>, GetExportIndex("SQLPrepareW")>(StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLExecDirect(SQLHSTMT StatementHandle, SQLCHAR* StatementText,
                                                  SQLINTEGER TextLength)
{
    SQLExecDirectTask<false>::TaskParameters parameters = { StatementText, TextLength };
    return RunTaskExport<SQLExecDirectTask<false>, GetExportIndex("SQLExecDirect")>(
        StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT StatementHandle,
                                                   SQLWCHAR* StatementText, SQLINTEGER TextLength)
{
    SQLExecDirectTask<true>::TaskParameters parameters = { StatementText, TextLength };
    return RunTaskExport<SQLExecDirectTask<true>, GetExportIndex("SQLExecDirectW")>(
        StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLExecute(SQLHSTMT StatementHandle)
{
    SQLExecuteTask<>::TaskParameters parameters = {};
    return RunTaskExport<SQLExecuteTask<>, GetExportIndex("SQLExecute")>(StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLCancel(SQLHSTMT StatementHandle)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLCancel")>,
                     [&] { return StatementExports<>::SQLCancel(StatementHandle); });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLCancelHandle(SQLSMALLINT HandleType, SQLHANDLE Handle)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLCancelHandle")>,
                     [&] { return StatementExports<>::SQLCancelHandle(HandleType, Handle); });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLCloseCursor(SQLHSTMT StatementHandle)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLCloseCursor")>,
                     [&] { return StatementExports<>::SQLCloseCursor(StatementHandle); });
}
