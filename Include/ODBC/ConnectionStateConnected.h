/*
 * Holds the answers that do not depend on whether a connect is half done or complete, so that C3
 * and C4 cannot drift apart on them. SQLBrowseConnectW is left out on purpose of this shared set,
 * because C3 continues a browse and C4 does not; each declares its own.
 */
#ifndef VIREO_ODBC_CONNECTIONSTATECONNECTED_H
#define VIREO_ODBC_CONNECTIONSTATECONNECTED_H

#include "ODBC/ConnectionState.h"

namespace Vireo
{
namespace ODBC
{
    // What C3 and C4 share: a second connect is refused, and so are catalog
    // functions.
    class ConnectionStateConnected : public ConnectionState
    {
    public:
        ~ConnectionStateConnected() override;

        SQLRETURN SQLConnectW(Connection& in_connection, SQLWCHAR* in_serverName,
                              SQLSMALLINT in_serverNameLength, SQLWCHAR* in_userName,
                              SQLSMALLINT in_userNameLength, SQLWCHAR* in_authentication,
                              SQLSMALLINT in_authenticationLength) override;

        SQLRETURN SQLDriverConnectW(Connection& in_connection, SQLHWND in_windowHandle,
                                    SQLWCHAR* in_connStr, SQLSMALLINT in_length,
                                    SQLWCHAR* out_connStr, SQLSMALLINT in_bufferLength,
                                    SQLSMALLINT* out_length,
                                    SQLUSMALLINT in_driverCompletion) override;

        // Catalog functions need a statement to return their result on, and neither C3 nor C4 has
        // one; C5 and C6 take theirs from ConnectionStateStatement.
        SQLRETURN ExecuteCatalogFunction(Connection& in_connection, Statement& in_statement,
                                         CatalogFunctionId in_id,
                                         const std::vector<Support::Variant>& in_arguments) override;
    };
}
}

#endif
