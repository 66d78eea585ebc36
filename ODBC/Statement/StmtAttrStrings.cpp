#include "ODBC/StmtAttrStrings.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // In the order the names are inserted; 9 keeps its ODBC 2 name.
        const IdNameTable::Entry STMT_ATTR_NAMES[] = {
            { 10011, "SQL_ATTR_APP_PARAM_DESC" },
            { 10010, "SQL_ATTR_APP_ROW_DESC" },
            { 4, "SQL_ATTR_ASYNC_ENABLE" },
            { 7, "SQL_ATTR_CONCURRENCY" },
            { -1, "SQL_ATTR_CURSOR_SCROLLABLE" },
            { -2, "SQL_ATTR_CURSOR_SENSITIVITY" },
            { 6, "SQL_ATTR_CURSOR_TYPE" },
            { 15, "SQL_ATTR_ENABLE_AUTO_IPD" },
            { 10013, "SQL_ATTR_IMP_PARAM_DESC" },
            { 10012, "SQL_ATTR_IMP_ROW_DESC" },
            { 3, "SQL_ATTR_MAX_LENGTH" },
            { 1, "SQL_ATTR_MAX_ROWS" },
            { 10014, "SQL_ATTR_METADATA_ID" },
            { 2, "SQL_ATTR_NOSCAN" },
            { 17, "SQL_ATTR_PARAM_BIND_OFFSET_PTR" },
            { 18, "SQL_ATTR_PARAM_BIND_TYPE" },
            { 19, "SQL_ATTR_PARAM_OPERATION_PTR" },
            { 20, "SQL_ATTR_PARAM_STATUS_PTR" },
            { 21, "SQL_ATTR_PARAMS_PROCESSED_PTR" },
            { 22, "SQL_ATTR_PARAMSET_SIZE" },
            { 27, "SQL_ATTR_ROW_ARRAY_SIZE" },
            { 23, "SQL_ATTR_ROW_BIND_OFFSET_PTR" },
            { 5, "SQL_ATTR_ROW_BIND_TYPE" },
            { 24, "SQL_ATTR_ROW_OPERATION_PTR" },
            { 25, "SQL_ATTR_ROW_STATUS_PTR" },
            { 26, "SQL_ATTR_ROWS_FETCHED_PTR" },
            { 0, "SQL_ATTR_QUERY_TIMEOUT" },
            { 11, "SQL_ATTR_RETRIEVE_DATA" },
            { 14, "SQL_ATTR_ROW_NUMBER" },
            { 12, "SQL_ATTR_USE_BOOKMARKS" },
            { 9, "SQL_ROWSET_SIZE" },
            { 30, "SQL_ATTR_SAMPLE_SIZE" },
            { 31, "SQL_ATTR_DYNAMIC_COLUMNS" },
            { 32, "SQL_ATTR_TYPE_EXCEPTION_BEHAVIOR" },
            { 33, "SQL_ATTR_LENGTH_EXCEPTION_BEHAVIOR" },
        };
    }

    StmtAttrStrings::StmtAttrStrings() : IdNameTable(STMT_ATTR_NAMES)
    {
    }
}
}
