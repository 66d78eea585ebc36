/*
 * Supplies the answers that follow from having no connection at all, leaving the connect calls and
 * the attribute calls to ConnectionState2, which derives from it. It keeps no data of its own.
 */
#ifndef VIREO_ODBC_CONNECTIONSTATEALLOCATED_H
#define VIREO_ODBC_CONNECTIONSTATEALLOCATED_H

#include "ODBC/ConnectionState.h"

namespace Vireo
{
namespace ODBC
{
    // What the not-connected state shares: no child handles, no
    // disconnect, no catalog functions.
    class ConnectionStateAllocated : public ConnectionState
    {
    public:
        ~ConnectionStateAllocated() override;

        SQLRETURN SQLAllocHandle(Connection& in_connection, SQLSMALLINT in_handleType,
                                 SQLHANDLE in_inputHandle, SQLHANDLE* out_handle) override;

        // The counterpart for C3 to C6 is declared in each of those classes, since what has to be
        // ended differs between them.
        SQLRETURN SQLDisconnect(Connection& in_connection) override;

        SQLRETURN ExecuteCatalogFunction(Connection& in_connection, Statement& in_statement,
                                         CatalogFunctionId in_id,
                                         const std::vector<Support::Variant>& in_arguments) override;
    };
}
}

#endif
