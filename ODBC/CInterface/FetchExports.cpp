// The exports that move result rows into the application: binding, the
// three fetches, column data and positioning.
#include <sql.h>
#include <sqlext.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/DirectExport.h"
#include "ODBC/ExportLines.h"
#include "ODBC/HandleObjectKinds.h"
#include "ODBC/ODBCExport.h"
#include "ODBC/SQLFetchScrollTask.h"
#include "ODBC/SQLFetchTask.h"
#include "ODBC/SQLSetPosTask.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementExports.h"

using namespace Vireo::ODBC;

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLBindCol(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber,
                                               SQLSMALLINT TargetType, SQLPOINTER TargetValuePtr,
                                               SQLLEN BufferLength, SQLLEN* StrLen_or_IndPtr)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLBindCol")>, [&] {
        return StatementExports<>::SQLBindCol(StatementHandle, ColumnNumber, TargetType,
                                              TargetValuePtr, BufferLength, StrLen_or_IndPtr);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLFetch(SQLHSTMT StatementHandle)
{
    SQLFetchTask<>::TaskParameters parameters = {};
    return RunTaskExport<SQLFetchTask<>, GetExportIndex("SQLFetch")>(StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLFetchScroll(SQLHSTMT StatementHandle,
                                                   SQLSMALLINT FetchOrientation,
                                                   SQLLEN FetchOffset)
{
    SQLFetchScrollTask<>::TaskParameters parameters = { FetchOrientation, FetchOffset };
    return RunTaskExport<SQLFetchScrollTask<>, GetExportIndex("SQLFetchScroll")>(StatementHandle, parameters);
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLExtendedFetch(SQLHSTMT StatementHandle,
                                                     SQLUSMALLINT FetchOrientation,
                                                     SQLLEN FetchOffset, SQLULEN* RowCountPtr,
                                                     SQLUSMALLINT* RowStatusArray)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLExtendedFetch")>, [&] {
        return StatementExports<>::SQLExtendedFetch(StatementHandle, FetchOrientation, FetchOffset,
                                                    RowCountPtr, RowStatusArray);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetData(SQLHSTMT StatementHandle, SQLUSMALLINT ColumnNumber,
                                               SQLSMALLINT TargetType, SQLPOINTER TargetValuePtr,
                                               SQLLEN BufferLength, SQLLEN* StrLen_or_IndPtr)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetData")>, [&] {
        return StatementExports<>::SQLGetData(StatementHandle, ColumnNumber, TargetType,
                                              TargetValuePtr, BufferLength, StrLen_or_IndPtr);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLSetPos(SQLHSTMT StatementHandle, SQLSETPOSIROW RowNumber,
                                              SQLUSMALLINT Operation, SQLUSMALLINT LockType)
{
    SQLSetPosTask<>::TaskParameters parameters = { RowNumber, Operation, LockType };
    return RunTaskExport<SQLSetPosTask<>, GetExportIndex("SQLSetPos")>(StatementHandle, parameters);
}
