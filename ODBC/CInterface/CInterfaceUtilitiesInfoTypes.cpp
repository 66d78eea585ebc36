// The value type of every information type the driver answers: whether
// SQLGetInfo's answer is text, and the width of the numeric ones.
#include "ODBC/CInterfaceUtilities.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "Support/AttributeType.h"
#include "Support/ErrorException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    // A switch rather than a table: constant cost, nothing to build or lock.
    vireo_int32 CInterfaceUtilities::GetInfoSqlType(SQLUSMALLINT in_infoType)
    {
        // Each listed case returns and the default throws, so control never runs past the switch
        // and a caller has no "unknown" value to test for. Only the info type is looked at, not a
        // connection or the answer itself, so the same in_infoType gives the same result on every
        // call.
        switch (in_infoType)
        {
            // Text also covers the yes-or-no questions, which ODBC answers with the strings "Y"
            // and "N" and not with a number; SQL_PROCEDURES and SQL_COLUMN_ALIAS are here for that
            // reason. SQL_OUTER_JOINS is such a string too, while the related SQL_OJ_CAPABILITIES
            // is a bitmask and sits in the unsigned 32-bit group. SQL_XOPEN_CLI_YEAR is a year,
            // but it is sent as text.
            case SQL_DATA_SOURCE_NAME:
            case SQL_DRIVER_NAME:
            case SQL_DRIVER_VER:
            case SQL_ODBC_VER:
            case SQL_ROW_UPDATES:
            case SQL_SERVER_NAME:
            case SQL_SEARCH_PATTERN_ESCAPE:
            case SQL_DATABASE_NAME:
            case SQL_DBMS_NAME:
            case SQL_DBMS_VER:
            case SQL_ACCESSIBLE_TABLES:
            case SQL_ACCESSIBLE_PROCEDURES:
            case SQL_PROCEDURES:
            case SQL_DATA_SOURCE_READ_ONLY:
            case SQL_EXPRESSIONS_IN_ORDERBY:
            case SQL_IDENTIFIER_QUOTE_CHAR:
            case SQL_MULT_RESULT_SETS:
            case SQL_MULTIPLE_ACTIVE_TXN:
            case SQL_OUTER_JOINS:
            case SQL_OWNER_TERM:
            case SQL_PROCEDURE_TERM:
            case SQL_CATALOG_NAME_SEPARATOR:
            case SQL_CATALOG_TERM:
            case SQL_TABLE_TERM:
            case SQL_USER_NAME:
            case SQL_INTEGRITY:
            case SQL_DRIVER_ODBC_VER:
            case SQL_COLUMN_ALIAS:
            case SQL_KEYWORDS:
            case SQL_ORDER_BY_COLUMNS_IN_SELECT:
            case SQL_SPECIAL_CHARACTERS:
            case SQL_MAX_ROW_SIZE_INCLUDES_LONG:
            case SQL_NEED_LONG_DATA_LEN:
            case SQL_LIKE_ESCAPE_CLAUSE:
            case SQL_DM_VER:
            case SQL_XOPEN_CLI_YEAR:
            case SQL_DESCRIBE_PARAMETER:
            case SQL_CATALOG_NAME:
            case SQL_COLLATION_SEQ:
                return ATTR_WSTRING;

            // These are signed, unlike the larger 32-bit group that follows. Both are four bytes
            // wide, but they are distinct type codes, so code that branches on the result has to
            // handle ATTR_INT32 as well as ATTR_UINT32.
            case SQL_FETCH_DIRECTION:
            case SQL_SCROLL_CONCURRENCY:
            case SQL_LOCK_TYPES:
            case SQL_POS_OPERATIONS:
            case SQL_POSITIONED_STATEMENTS:
            case SQL_STATIC_SENSITIVITY:
            case SQL_ALTER_TABLE:
                return ATTR_INT32;

            // Bitmasks, size limits and 32-bit enumerations share this group. The width matters,
            // because a mask may use its upper bits: 0x00010000 cut to 16 bits would become 0.
            // Related names can differ in width, so check each one: SQL_TXN_ISOLATION_OPTION takes
            // four bytes here, while SQL_TXN_CAPABLE further down takes two.
            case SQL_DEFAULT_TXN_ISOLATION:
            case SQL_SCROLL_OPTIONS:
            case SQL_CONVERT_FUNCTIONS:
            case SQL_NUMERIC_FUNCTIONS:
            case SQL_STRING_FUNCTIONS:
            case SQL_SYSTEM_FUNCTIONS:
            case SQL_TIMEDATE_FUNCTIONS:
            case SQL_CONVERT_BIGINT:
            case SQL_CONVERT_BINARY:
            case SQL_CONVERT_BIT:
            case SQL_CONVERT_CHAR:
            case SQL_CONVERT_DATE:
            case SQL_CONVERT_DECIMAL:
            case SQL_CONVERT_DOUBLE:
            case SQL_CONVERT_FLOAT:
            case SQL_CONVERT_INTEGER:
            case SQL_CONVERT_LONGVARCHAR:
            case SQL_CONVERT_NUMERIC:
            case SQL_CONVERT_REAL:
            case SQL_CONVERT_SMALLINT:
            case SQL_CONVERT_TIME:
            case SQL_CONVERT_TIMESTAMP:
            case SQL_CONVERT_TINYINT:
            case SQL_CONVERT_VARBINARY:
            case SQL_CONVERT_VARCHAR:
            case SQL_CONVERT_LONGVARBINARY:
            case SQL_TXN_ISOLATION_OPTION:
            case SQL_GETDATA_EXTENSIONS:
            case SQL_BOOKMARK_PERSISTENCE:
            case SQL_OWNER_USAGE:
            case SQL_CATALOG_USAGE:
            case SQL_SUBQUERIES:
            case SQL_UNION:
            // Limits on a whole index, row, statement or literal can exceed 65535, so they need 32
            // bits. The limits on name lengths and column counts are in the 16-bit group.
            case SQL_MAX_INDEX_SIZE:
            case SQL_MAX_ROW_SIZE:
            case SQL_MAX_STATEMENT_LEN:
            case SQL_MAX_CHAR_LITERAL_LEN:
            case SQL_TIMEDATE_ADD_INTERVALS:
            case SQL_TIMEDATE_DIFF_INTERVALS:
            case SQL_MAX_BINARY_LITERAL_LEN:
            case SQL_OJ_CAPABILITIES:
            case SQL_ALTER_DOMAIN:
            case SQL_SQL_CONFORMANCE:
            case SQL_DATETIME_LITERALS:
            case SQL_BATCH_ROW_COUNT:
            case SQL_BATCH_SUPPORT:
            case SQL_CONVERT_WCHAR:
            case SQL_CONVERT_INTERVAL_DAY_TIME:
            case SQL_CONVERT_INTERVAL_YEAR_MONTH:
            case SQL_CONVERT_WLONGVARCHAR:
            case SQL_CONVERT_WVARCHAR:
            case SQL_CREATE_ASSERTION:
            case SQL_CREATE_CHARACTER_SET:
            case SQL_CREATE_COLLATION:
            case SQL_CREATE_DOMAIN:
            case SQL_CREATE_SCHEMA:
            case SQL_CREATE_TABLE:
            case SQL_CREATE_TRANSLATION:
            case SQL_CREATE_VIEW:
            case SQL_DROP_ASSERTION:
            case SQL_DROP_CHARACTER_SET:
            case SQL_DROP_COLLATION:
            case SQL_DROP_DOMAIN:
            case SQL_DROP_SCHEMA:
            case SQL_DROP_TABLE:
            case SQL_DROP_TRANSLATION:
            case SQL_DROP_VIEW:
            case SQL_DYNAMIC_CURSOR_ATTRIBUTES1:
            case SQL_DYNAMIC_CURSOR_ATTRIBUTES2:
            case SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1:
            case SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES2:
            case SQL_INDEX_KEYWORDS:
            case SQL_INFO_SCHEMA_VIEWS:
            case SQL_KEYSET_CURSOR_ATTRIBUTES1:
            case SQL_KEYSET_CURSOR_ATTRIBUTES2:
            case SQL_ODBC_INTERFACE_CONFORMANCE:
            case SQL_PARAM_ARRAY_ROW_COUNTS:
            case SQL_PARAM_ARRAY_SELECTS:
            case SQL_SQL92_DATETIME_FUNCTIONS:
            case SQL_SQL92_FOREIGN_KEY_DELETE_RULE:
            case SQL_SQL92_FOREIGN_KEY_UPDATE_RULE:
            case SQL_SQL92_GRANT:
            case SQL_SQL92_NUMERIC_VALUE_FUNCTIONS:
            case SQL_SQL92_PREDICATES:
            case SQL_SQL92_RELATIONAL_JOIN_OPERATORS:
            case SQL_SQL92_REVOKE:
            case SQL_SQL92_ROW_VALUE_CONSTRUCTOR:
            case SQL_SQL92_STRING_FUNCTIONS:
            case SQL_SQL92_VALUE_EXPRESSIONS:
            case SQL_STANDARD_CLI_CONFORMANCE:
            case SQL_STATIC_CURSOR_ATTRIBUTES1:
            case SQL_STATIC_CURSOR_ATTRIBUTES2:
            case SQL_AGGREGATE_FUNCTIONS:
            case SQL_DDL_INDEX:
            case SQL_INSERT_STATEMENT:
            case SQL_CONVERT_GUID:
            // Not answered, but typed, so that both forms refuse it alike
            // (HYC00) rather than the ANSI one with a general error.
            case SQL_DTC_TRANSITION_COST:
            case SQL_CURSOR_SENSITIVITY:
            case SQL_ASYNC_MODE:
            case SQL_MAX_ASYNC_CONCURRENT_STATEMENTS:
            case SQL_ASYNC_DBC_FUNCTIONS:
            case SQL_DRIVER_AWARE_POOLING_SUPPORTED:
            case SQL_ASYNC_NOTIFICATION:
                return ATTR_UINT32;

            // These three conformance levels are 16-bit and signed. They are separate info types
            // from SQL_ODBC_INTERFACE_CONFORMANCE and SQL_SQL_CONFORMANCE, which are 32-bit and
            // listed above, so the similar names must not be merged into one group.
            case SQL_ODBC_API_CONFORMANCE:
            case SQL_ODBC_SAG_CLI_CONFORMANCE:
            case SQL_ODBC_SQL_CONFORMANCE:
                return ATTR_INT16;

            // SQL_ACTIVE_CONNECTIONS and SQL_ACTIVE_STATEMENTS have the same numbers as the newer
            // names SQL_MAX_DRIVER_CONNECTIONS and SQL_MAX_CONCURRENT_ACTIVITIES. A request under
            // the newer name therefore lands here already, and adding that name as another label
            // would be a duplicate case that doesn't compile.
            case SQL_ACTIVE_CONNECTIONS:
            case SQL_ACTIVE_STATEMENTS:
            case SQL_CONCAT_NULL_BEHAVIOR:
            case SQL_CURSOR_COMMIT_BEHAVIOR:
            case SQL_CURSOR_ROLLBACK_BEHAVIOR:
            case SQL_IDENTIFIER_CASE:
            case SQL_MAX_COLUMN_NAME_LEN:
            case SQL_MAX_CURSOR_NAME_LEN:
            case SQL_MAX_SCHEMA_NAME_LEN:
            case SQL_MAX_PROCEDURE_NAME_LEN:
            case SQL_MAX_CATALOG_NAME_LEN:
            case SQL_MAX_TABLE_NAME_LEN:
            case SQL_TXN_CAPABLE:
            case SQL_CORRELATION_NAME:
            case SQL_NON_NULLABLE_COLUMNS:
            case SQL_FILE_USAGE:
            case SQL_NULL_COLLATION:
            case SQL_GROUP_BY:
            case SQL_QUOTED_IDENTIFIER_CASE:
            case SQL_MAX_COLUMNS_IN_GROUP_BY:
            case SQL_MAX_COLUMNS_IN_INDEX:
            case SQL_MAX_COLUMNS_IN_ORDER_BY:
            case SQL_MAX_COLUMNS_IN_SELECT:
            case SQL_MAX_COLUMNS_IN_TABLE:
            case SQL_MAX_TABLES_IN_SELECT:
            case SQL_MAX_USER_NAME_LEN:
            case SQL_CATALOG_LOCATION:
            case SQL_ACTIVE_ENVIRONMENTS:
            case SQL_MAX_IDENTIFIER_LEN:
                return ATTR_UINT16;

            // Handles are as wide as a pointer, four bytes in a 32-bit process and eight in a
            // 64-bit one, so a fixed 32-bit type would cut a 64-bit handle in half.
            case SQL_DRIVER_HDBC:
            case SQL_DRIVER_HENV:
            case SQL_DRIVER_HSTMT:
            case SQL_DRIVER_HLIB:
            case SQL_DRIVER_HDESC:
                return ATTR_UINT_NATIVE;

            default:
                // A newly supported info type has to be given a case above, or a request for its
                // type ends here. There is no fallback width, since a wrong guess could make a
                // caller read or write the wrong number of bytes.
                VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR,
                                           vireo_wstring(L"InvalidGetInfoField"), -1, -1));
        }
    }
}
}
