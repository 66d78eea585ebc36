#ifndef VIREO_ODBC_ODBCTASKDESCRIPTION_H
#define VIREO_ODBC_ODBCTASKDESCRIPTION_H

#include <sqlext.h>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    // The task classes of the dispatcher, in the order of the asynchronous
    // configuration table; a task class names its kind in TASK_KIND.
    enum ODBCTaskKind
    {
        TASK_SQL_BROWSE_CONNECT,
        TASK_SQL_COL_ATTRIBUTE,
        TASK_SQL_COLUMN_PRIVILEGES,
        TASK_SQL_COLUMNS,
        TASK_SQL_CONNECT,
        TASK_SQL_DESCRIBE_COL,
        TASK_SQL_DESCRIBE_PARAM,
        TASK_SQL_DISCONNECT,
        TASK_SQL_DRIVER_CONNECT,
        TASK_SQL_END_TRAN,
        TASK_SQL_EXEC_DIRECT,
        TASK_SQL_EXECUTE,
        TASK_SQL_FETCH_SCROLL,
        TASK_SQL_FETCH,
        TASK_SQL_FOREIGN_KEYS,
        TASK_SQL_GET_DATA,
        TASK_SQL_GET_TYPE_INFO,
        TASK_SQL_MORE_RESULTS,
        TASK_SQL_NUM_PARAMS,
        TASK_SQL_NUM_RESULT_COLS,
        TASK_SQL_PARAM_DATA,
        TASK_SQL_PREPARE,
        TASK_SQL_PRIMARY_KEYS,
        TASK_SQL_PROCEDURE_COLUMNS,
        TASK_SQL_PROCEDURES,
        TASK_SQL_PUT_DATA,
        TASK_SQL_SET_CONNECT_ATTR,
        TASK_SQL_SET_POS,
        TASK_SQL_SPECIAL_COLUMNS,
        TASK_SQL_STATISTICS,
        TASK_SQL_TABLE_PRIVILEGES,
        TASK_SQL_TABLES,
        TASK_KIND_COUNT
    };

    // The entry of a task that never consults the asynchronous configuration.
    const vireo_int32 NO_ASYNC_CONFIG_ENTRY = -1;

    enum ODBCTaskHandleKind
    {
        TASK_ON_CONNECTION,
        TASK_ON_STATEMENT
    };

    // What the generic dispatcher needs to know of one task class.
    struct ODBCTaskDescription
    {
        // For the task's log records; one name for the ANSI and wide forms.
        const char* m_className;
        vireo_int16 m_functionId;
        vireo_int32 m_asyncConfigEntry;
        ODBCTaskHandleKind m_handleKind;
    };

    constexpr ODBCTaskDescription ODBC_TASK_DESCRIPTIONS[] = {
        { "SQLBrowseConnectTask", SQL_API_SQLBROWSECONNECT, 0, TASK_ON_CONNECTION },
        { "SQLColAttributeTask", SQL_API_SQLCOLATTRIBUTE, 1, TASK_ON_STATEMENT },
        { "SQLColumnPrivilegesTask", SQL_API_SQLCOLUMNPRIVILEGES, 2, TASK_ON_STATEMENT },
        { "SQLColumnsTask", SQL_API_SQLCOLUMNS, 3, TASK_ON_STATEMENT },
        { "SQLConnectTask", SQL_API_SQLCONNECT, 4, TASK_ON_CONNECTION },
        { "SQLDescribeColTask", SQL_API_SQLDESCRIBECOL, 5, TASK_ON_STATEMENT },
        { "SQLDescribeParamTask", SQL_API_SQLDESCRIBEPARAM, 6, TASK_ON_STATEMENT },
        { "SQLDisconnectTask", SQL_API_SQLDISCONNECT, 7, TASK_ON_CONNECTION },
        { "SQLDriverConnectTask", SQL_API_SQLDRIVERCONNECT, 8, TASK_ON_CONNECTION },
        { "SQLEndTranTask", SQL_API_SQLENDTRAN, 9, TASK_ON_CONNECTION },
        { "SQLExecDirectTask", SQL_API_SQLEXECDIRECT, 10, TASK_ON_STATEMENT },
        { "SQLExecuteTask", SQL_API_SQLEXECUTE, 11, TASK_ON_STATEMENT },
        { "SQLFetchScrollTask", SQL_API_SQLFETCHSCROLL, 12, TASK_ON_STATEMENT },
        { "SQLFetchTask", SQL_API_SQLFETCH, 13, TASK_ON_STATEMENT },
        { "SQLForeignKeysTask", SQL_API_SQLFOREIGNKEYS, 14, TASK_ON_STATEMENT },
        { "SQLGetDataTask", SQL_API_SQLGETDATA, 15, TASK_ON_STATEMENT },
        { "SQLGetTypeInfoTask", SQL_API_SQLGETTYPEINFO, 16, TASK_ON_STATEMENT },
        { "SQLMoreResultsTask", SQL_API_SQLMORERESULTS, 17, TASK_ON_STATEMENT },
        { "SQLNumParamsTask", SQL_API_SQLNUMPARAMS, 18, TASK_ON_STATEMENT },
        { "SQLNumResultColsTask", SQL_API_SQLNUMRESULTCOLS, 19, TASK_ON_STATEMENT },
        { "SQLParamDataTask", SQL_API_SQLPARAMDATA, 20, TASK_ON_STATEMENT },
        { "SQLPrepareTask", SQL_API_SQLPREPARE, 21, TASK_ON_STATEMENT },
        { "SQLPrimaryKeysTask", SQL_API_SQLPRIMARYKEYS, 22, TASK_ON_STATEMENT },
        { "SQLProcedureColumnsTask", SQL_API_SQLPROCEDURECOLUMNS, 23, TASK_ON_STATEMENT },
        { "SQLProceduresTask", SQL_API_SQLPROCEDURES, 24, TASK_ON_STATEMENT },
        { "SQLPutDataTask", SQL_API_SQLPUTDATA, 25, TASK_ON_STATEMENT },
        { "SQLSetConnectAttrTask", SQL_API_SQLSETCONNECTATTR, NO_ASYNC_CONFIG_ENTRY, TASK_ON_CONNECTION },
        { "SQLSetPosTask", SQL_API_SQLSETPOS, 27, TASK_ON_STATEMENT },
        { "SQLSpecialColumnsTask", SQL_API_SQLSPECIALCOLUMNS, 28, TASK_ON_STATEMENT },
        { "SQLStatisticsTask", SQL_API_SQLSTATISTICS, 29, TASK_ON_STATEMENT },
        { "SQLTablePrivilegesTask", SQL_API_SQLTABLEPRIVILEGES, 30, TASK_ON_STATEMENT },
        { "SQLTablesTask", SQL_API_SQLTABLES, 31, TASK_ON_STATEMENT },
    };

    static_assert(TASK_KIND_COUNT == sizeof(ODBC_TASK_DESCRIPTIONS) / sizeof(ODBC_TASK_DESCRIPTIONS[0]),
                  "one description per task kind");

    constexpr const ODBCTaskDescription& GetTaskDescription(ODBCTaskKind in_kind)
    {
        return ODBC_TASK_DESCRIPTIONS[in_kind];
    }
}
}

#endif
