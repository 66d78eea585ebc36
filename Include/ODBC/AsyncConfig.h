#ifndef VIREO_ODBC_ASYNCCONFIG_H
#define VIREO_ODBC_ASYNCCONFIG_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    // Which ODBC functions may run asynchronously: -1 follows the handle's
    // asynchronous-execution flag, 0 always runs synchronously. The ANSI and
    // wide forms share an entry. Written by static initialisation only.
    class AsyncConfig
    {
    public:
        enum Function : vireo_int32
        {
            // Follow the handle.
            ASYNC_SQL_COLUMN_PRIVILEGES = 0,
            ASYNC_SQL_COLUMNS,
            ASYNC_SQL_EXEC_DIRECT,
            ASYNC_SQL_EXECUTE,
            ASYNC_SQL_FOREIGN_KEYS,
            ASYNC_SQL_GET_TYPE_INFO,
            ASYNC_SQL_PRIMARY_KEYS,
            ASYNC_SQL_PROCEDURE_COLUMNS,
            ASYNC_SQL_PROCEDURES,
            ASYNC_SQL_SPECIAL_COLUMNS,
            ASYNC_SQL_STATISTICS,
            ASYNC_SQL_TABLE_PRIVILEGES,
            ASYNC_SQL_TABLES,
            // Always synchronous. A fetch too, and so cancelable from
            // another thread only: unixODBC 2.3 keeps a statement whose
            // SQLFetch or SQLFetchScroll answered SQL_STILL_EXECUTING in its
            // executing state unless the fetch ends with rows, so the end of
            // the result, a failure or a cancel would leave the statement
            // refusing every later call (HY010).
            ASYNC_SQL_FETCH,
            ASYNC_SQL_FETCH_SCROLL,
            ASYNC_SQL_BROWSE_CONNECT,
            ASYNC_SQL_COL_ATTRIBUTE,
            ASYNC_SQL_CONNECT,
            ASYNC_SQL_DESCRIBE_COL,
            ASYNC_SQL_DESCRIBE_PARAM,
            ASYNC_SQL_DISCONNECT,
            ASYNC_SQL_DRIVER_CONNECT,
            ASYNC_SQL_END_TRAN,
            ASYNC_SQL_GET_DATA,
            ASYNC_SQL_MORE_RESULTS,
            ASYNC_SQL_NUM_PARAMS,
            ASYNC_SQL_NUM_RESULT_COLS,
            ASYNC_SQL_PARAM_DATA,
            ASYNC_SQL_PREPARE,
            ASYNC_SQL_PUT_DATA,
            ASYNC_SQL_SET_POS,
            // Read by no task.
            ASYNC_UNUSED,
            ASYNC_FUNCTION_COUNT
        };

        // The entry value that follows the handle's flag.
        static constexpr vireo_int32 FOLLOW_HANDLE = -1;

        AsyncConfig();

        vireo_int32 operator[](Function in_function) const { return m_entries[in_function]; }

        static const AsyncConfig s_asyncConfig;

    private:
        vireo_int32 m_entries[ASYNC_FUNCTION_COUNT];
    };
}
}

#endif
