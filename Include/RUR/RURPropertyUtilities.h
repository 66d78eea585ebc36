#ifndef VIREO_RUR_RURPROPERTYUTILITIES_H
#define VIREO_RUR_RURPROPERTYUTILITIES_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;

    // The transaction support levels, the ODBC SQL_TC_* codes.
    enum RURTransactionSupport
    {
        RUR_TC_NONE = 0,
        RUR_TC_DML = 1,
        RUR_TC_ALL = 2,
        RUR_TC_DDL_COMMIT = 3,
        RUR_TC_DDL_IGNORE = 4
    };

    // Tests and setters of groups of connection properties that together say
    // whether the data source supports catalogs, schemas, stored procedures,
    // transactions and writing. A null connection fails an assertion.
    class RURPropertyUtilities
    {
    public:
        static bool HasCatalogSupport(IConnection* in_connection);

        static bool HasSchemaSupport(IConnection* in_connection);

        static bool HasStoredProcedureSupport(IConnection* in_connection);

        static bool HasTransactionSupport(IConnection* in_connection);

        // Read-only by the data source's nature or by the access mode.
        static bool IsReadOnly(IConnection* in_connection);

        static void SetCatalogSupport(IConnection* in_connection, bool in_isSupported);

        static void SetSchemaSupport(IConnection* in_connection, bool in_isSupported);

        static void SetStoredProcedureSupport(IConnection* in_connection, bool in_isSupported);

        // Also resets the access mode to read-write.
        static void SetReadOnly(IConnection* in_connection, bool in_isReadOnly);

        // One of the RURTransactionSupport levels; anything else fails an
        // assertion.
        static void SetTransactionSupport(IConnection* in_connection, vireo_uint32 in_level);
    };
}
}

#endif
