#include "ODBC/ColAttrStrings.h"

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // In the order the names are inserted; 3, 4 and 5 keep their ODBC 2 names.
        const IdNameTable::Entry COL_ATTR_NAMES[] = {
            { 1010, "SQL_DESC_DATA_PTR" },
            { 1009, "SQL_DESC_INDICATOR_PTR" },
            { 1004, "SQL_DESC_OCTET_LENGTH_PTR" },
            { 21, "SQL_DESC_ARRAY_STATUS_PTR" },
            { 24, "SQL_DESC_BIND_OFFSET_PTR" },
            { 34, "SQL_DESC_ROWS_PROCESSED_PTR" },
            { 22, "SQL_DESC_BASE_COLUMN_NAME" },
            { 23, "SQL_DESC_BASE_TABLE_NAME" },
            { 17, "SQL_DESC_CATALOG_NAME" },
            { 18, "SQL_DESC_LABEL" },
            { 27, "SQL_DESC_LITERAL_PREFIX" },
            { 28, "SQL_DESC_LITERAL_SUFFIX" },
            { 29, "SQL_DESC_LOCAL_TYPE_NAME" },
            { 1011, "SQL_DESC_NAME" },
            { 16, "SQL_DESC_SCHEMA_NAME" },
            { 15, "SQL_DESC_TABLE_NAME" },
            { 14, "SQL_DESC_TYPE_NAME" },
            { 1099, "SQL_DESC_ALLOC_TYPE" },
            { 2, "SQL_DESC_CONCISE_TYPE" },
            { 1007, "SQL_DESC_DATETIME_INTERVAL_CODE" },
            { 9, "SQL_DESC_FIXED_PREC_SCALE" },
            { 1008, "SQL_DESC_NULLABLE" },
            { 33, "SQL_DESC_PARAMETER_TYPE" },
            { 1005, "SQL_DESC_PRECISION" },
            { 35, "SQL_DESC_ROWVER" },
            { 1006, "SQL_DESC_SCALE" },
            { 13, "SQL_DESC_SEARCHABLE" },
            { 1002, "SQL_DESC_TYPE" },
            { 1012, "SQL_DESC_UNNAMED" },
            { 8, "SQL_DESC_UNSIGNED" },
            { 10, "SQL_DESC_UPDATABLE" },
            { 1001, "SQL_DESC_COUNT" },
            { 5, "SQL_COLUMN_SCALE" },
            { 11, "SQL_DESC_AUTO_UNIQUE_VALUE" },
            { 12, "SQL_DESC_CASE_SENSITIVE" },
            { 26, "SQL_DESC_DATETIME_INTERVAL_PRECISION" },
            { 32, "SQL_DESC_NUM_PREC_RADIX" },
            { 4, "SQL_COLUMN_PRECISION" },
            { 6, "SQL_DESC_DISPLAY_SIZE" },
            { 1013, "SQL_DESC_OCTET_LENGTH" },
            { 3, "SQL_COLUMN_LENGTH" },
            { 25, "SQL_DESC_BIND_TYPE" },
            { 1003, "SQL_DESC_LENGTH" },
            { 20, "SQL_DESC_ARRAY_SIZE" },
            { 16385, "SQL_DESC_DATA_SOURCE_TYPE" },
        };
    }

    ColAttrStrings::ColAttrStrings() : IdNameTable(COL_ATTR_NAMES)
    {
    }
}
}
