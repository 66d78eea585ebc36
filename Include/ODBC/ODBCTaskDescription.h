/*
 * Describes the dispatcher's task classes in one constant table, so that generic code such as
 * ODBCTask needs only a task's kind to find its log name and ODBC function id. A task class names
 * its kind at compile time, and GetTaskDescription uses that kind directly as the row number. The
 * enumerators and the rows must therefore stand in the same order. The table is constant and built
 * by the compiler, so it can be read from any thread without a lock and before any dynamic
 * initialisation has run.
 */
#ifndef VIREO_ODBC_ODBCTASKDESCRIPTION_H
#define VIREO_ODBC_ODBCTASKDESCRIPTION_H

#include <sqlext.h>

#include "ODBC/AsyncConfig.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    // The task classes of the dispatcher; a task class names its kind in
    // TASK_KIND.
    enum ODBCTaskKind
    {
        // The first kind is 0 and the others follow without gaps, since the values serve as row
        // numbers. A new kind goes before TASK_KIND_COUNT, with its row at the same place in the
        // table.
        TASK_SQL_BROWSE_CONNECT,
        TASK_SQL_COL_ATTRIBUTE,
        TASK_SQL_COLUMN_PRIVILEGES,
        TASK_SQL_COLUMNS,
        TASK_SQL_CONNECT,
        TASK_SQL_DESCRIBE_COL,
        TASK_SQL_DESCRIBE_PARAM,
        TASK_SQL_DISCONNECT,
        TASK_SQL_DRIVER_CONNECT,
        // Described as a task on a connection, so its row stands among statement rows but carries
        // TASK_ON_CONNECTION.
        TASK_SQL_END_TRAN,
        TASK_SQL_EXEC_DIRECT,
        TASK_SQL_EXECUTE,
        // Stands before TASK_SQL_FETCH, and so does its row: kind 12 is SQLFetchScrollTask and
        // kind 13 is SQLFetchTask.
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
        // The one kind whose row holds NO_ASYNC_CONFIG_ENTRY.
        TASK_SQL_SET_CONNECT_ATTR,
        TASK_SQL_SET_POS,
        TASK_SQL_SPECIAL_COLUMNS,
        TASK_SQL_STATISTICS,
        TASK_SQL_TABLE_PRIVILEGES,
        TASK_SQL_TABLES,
        // Not a task but the number of kinds, 32 here; it must stay last and has no row.
        TASK_KIND_COUNT
    };

    // The entry of a task that never consults the asynchronous configuration.
    const vireo_int32 NO_ASYNC_CONFIG_ENTRY = -1;

    // The handle type that a task's function works on.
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
        // The SQL_API_ number of the function; ODBCTask::Run hands it to its EventHandlerHelper.
        vireo_int16 m_functionId;
        // Its entry in the asynchronous configuration (an AsyncConfig::Function),
        // or NO_ASYNC_CONFIG_ENTRY.
        vireo_int32 m_asyncConfigEntry;
        ODBCTaskHandleKind m_handleKind;
    };

    // Row n belongs to the kind of value n: TASK_SQL_CONNECT is 4, so the fifth row is
    // SQLConnectTask. A row in the wrong place would give two tasks each other's log name,
    // function id and configuration entry.
    constexpr ODBCTaskDescription ODBC_TASK_DESCRIPTIONS[] = {
        { "SQLBrowseConnectTask", SQL_API_SQLBROWSECONNECT,
          AsyncConfig::ASYNC_SQL_BROWSE_CONNECT, TASK_ON_CONNECTION },
        { "SQLColAttributeTask", SQL_API_SQLCOLATTRIBUTE,
          AsyncConfig::ASYNC_SQL_COL_ATTRIBUTE, TASK_ON_STATEMENT },
        { "SQLColumnPrivilegesTask", SQL_API_SQLCOLUMNPRIVILEGES,
          AsyncConfig::ASYNC_SQL_COLUMN_PRIVILEGES, TASK_ON_STATEMENT },
        { "SQLColumnsTask", SQL_API_SQLCOLUMNS,
          AsyncConfig::ASYNC_SQL_COLUMNS, TASK_ON_STATEMENT },
        { "SQLConnectTask", SQL_API_SQLCONNECT,
          AsyncConfig::ASYNC_SQL_CONNECT, TASK_ON_CONNECTION },
        { "SQLDescribeColTask", SQL_API_SQLDESCRIBECOL,
          AsyncConfig::ASYNC_SQL_DESCRIBE_COL, TASK_ON_STATEMENT },
        { "SQLDescribeParamTask", SQL_API_SQLDESCRIBEPARAM,
          AsyncConfig::ASYNC_SQL_DESCRIBE_PARAM, TASK_ON_STATEMENT },
        { "SQLDisconnectTask", SQL_API_SQLDISCONNECT,
          AsyncConfig::ASYNC_SQL_DISCONNECT, TASK_ON_CONNECTION },
        { "SQLDriverConnectTask", SQL_API_SQLDRIVERCONNECT,
          AsyncConfig::ASYNC_SQL_DRIVER_CONNECT, TASK_ON_CONNECTION },
        { "SQLEndTranTask", SQL_API_SQLENDTRAN,
          AsyncConfig::ASYNC_SQL_END_TRAN, TASK_ON_CONNECTION },
        { "SQLExecDirectTask", SQL_API_SQLEXECDIRECT,
          AsyncConfig::ASYNC_SQL_EXEC_DIRECT, TASK_ON_STATEMENT },
        { "SQLExecuteTask", SQL_API_SQLEXECUTE,
          AsyncConfig::ASYNC_SQL_EXECUTE, TASK_ON_STATEMENT },
        { "SQLFetchScrollTask", SQL_API_SQLFETCHSCROLL,
          AsyncConfig::ASYNC_SQL_FETCH_SCROLL, TASK_ON_STATEMENT },
        { "SQLFetchTask", SQL_API_SQLFETCH,
          AsyncConfig::ASYNC_SQL_FETCH, TASK_ON_STATEMENT },
        { "SQLForeignKeysTask", SQL_API_SQLFOREIGNKEYS,
          AsyncConfig::ASYNC_SQL_FOREIGN_KEYS, TASK_ON_STATEMENT },
        { "SQLGetDataTask", SQL_API_SQLGETDATA,
          AsyncConfig::ASYNC_SQL_GET_DATA, TASK_ON_STATEMENT },
        { "SQLGetTypeInfoTask", SQL_API_SQLGETTYPEINFO,
          AsyncConfig::ASYNC_SQL_GET_TYPE_INFO, TASK_ON_STATEMENT },
        { "SQLMoreResultsTask", SQL_API_SQLMORERESULTS,
          AsyncConfig::ASYNC_SQL_MORE_RESULTS, TASK_ON_STATEMENT },
        { "SQLNumParamsTask", SQL_API_SQLNUMPARAMS,
          AsyncConfig::ASYNC_SQL_NUM_PARAMS, TASK_ON_STATEMENT },
        { "SQLNumResultColsTask", SQL_API_SQLNUMRESULTCOLS,
          AsyncConfig::ASYNC_SQL_NUM_RESULT_COLS, TASK_ON_STATEMENT },
        { "SQLParamDataTask", SQL_API_SQLPARAMDATA,
          AsyncConfig::ASYNC_SQL_PARAM_DATA, TASK_ON_STATEMENT },
        { "SQLPrepareTask", SQL_API_SQLPREPARE,
          AsyncConfig::ASYNC_SQL_PREPARE, TASK_ON_STATEMENT },
        { "SQLPrimaryKeysTask", SQL_API_SQLPRIMARYKEYS,
          AsyncConfig::ASYNC_SQL_PRIMARY_KEYS, TASK_ON_STATEMENT },
        { "SQLProcedureColumnsTask", SQL_API_SQLPROCEDURECOLUMNS,
          AsyncConfig::ASYNC_SQL_PROCEDURE_COLUMNS, TASK_ON_STATEMENT },
        { "SQLProceduresTask", SQL_API_SQLPROCEDURES,
          AsyncConfig::ASYNC_SQL_PROCEDURES, TASK_ON_STATEMENT },
        { "SQLPutDataTask", SQL_API_SQLPUTDATA,
          AsyncConfig::ASYNC_SQL_PUT_DATA, TASK_ON_STATEMENT },
        { "SQLSetConnectAttrTask", SQL_API_SQLSETCONNECTATTR, NO_ASYNC_CONFIG_ENTRY,
          TASK_ON_CONNECTION },
        { "SQLSetPosTask", SQL_API_SQLSETPOS,
          AsyncConfig::ASYNC_SQL_SET_POS, TASK_ON_STATEMENT },
        { "SQLSpecialColumnsTask", SQL_API_SQLSPECIALCOLUMNS,
          AsyncConfig::ASYNC_SQL_SPECIAL_COLUMNS, TASK_ON_STATEMENT },
        { "SQLStatisticsTask", SQL_API_SQLSTATISTICS,
          AsyncConfig::ASYNC_SQL_STATISTICS, TASK_ON_STATEMENT },
        { "SQLTablePrivilegesTask", SQL_API_SQLTABLEPRIVILEGES,
          AsyncConfig::ASYNC_SQL_TABLE_PRIVILEGES, TASK_ON_STATEMENT },
        { "SQLTablesTask", SQL_API_SQLTABLES,
          AsyncConfig::ASYNC_SQL_TABLES, TASK_ON_STATEMENT },
    };

    // Stops the build when a kind is added without a row or a row without a kind, for example 33
    // kinds against 32 rows. It compares the numbers only; the order has to be kept by hand.
    static_assert(TASK_KIND_COUNT == sizeof(ODBC_TASK_DESCRIPTIONS) / sizeof(ODBC_TASK_DESCRIPTIONS[0]),
                  "one description per task kind");

    // Being constexpr, it can also be used in constant expressions on a task's TASK_KIND. The
    // reference points into the table and stays valid for the whole run.
    constexpr const ODBCTaskDescription& GetTaskDescription(ODBCTaskKind in_kind)
    {
        // The index is not checked at run time: in_kind must be a real kind, below
        // TASK_KIND_COUNT.
        return ODBC_TASK_DESCRIPTIONS[in_kind];
    }
}
}

#endif
