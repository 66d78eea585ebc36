#ifndef VIREO_ODBC_CATALOGFUNCTIONID_H
#define VIREO_ODBC_CATALOGFUNCTIONID_H

namespace Vireo
{
namespace ODBC
{
    // The catalog functions, in the order of their display names. The
    // underlying type is fixed so that any int, valid or not, is a value the
    // range checks can see.
    enum CatalogFunctionId : int
    {
        CATALOG_FUNCTION_TABLES = 0,
        CATALOG_FUNCTION_TABLES_CATALOGS = 1,
        CATALOG_FUNCTION_TABLES_SCHEMAS = 2,
        CATALOG_FUNCTION_TABLES_TABLE_TYPES = 3,
        CATALOG_FUNCTION_TABLE_PRIVILEGES = 4,
        CATALOG_FUNCTION_COLUMNS = 5,
        CATALOG_FUNCTION_COLUMN_PRIVILEGES = 6,
        CATALOG_FUNCTION_FOREIGN_KEYS = 7,
        CATALOG_FUNCTION_PRIMARY_KEYS = 8,
        CATALOG_FUNCTION_SPECIAL_COLUMNS = 9,
        CATALOG_FUNCTION_STATISTICS = 10,
        CATALOG_FUNCTION_PROCEDURES = 11,
        CATALOG_FUNCTION_PROCEDURE_COLUMNS = 12,
        CATALOG_FUNCTION_GET_TYPE_INFO = 13
    };
}
}

#endif
