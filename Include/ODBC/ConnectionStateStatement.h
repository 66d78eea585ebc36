/*
 * Holds the answers common to connections that have at least one statement, whether or not a
 * transaction is in progress. C5 and C6 differ in how they execute, end transactions, disconnect
 * and set attributes, so those calls are overridden there and not here. Allocating and freeing
 * handles is overridden in none of the three classes and stays with ConnectionState.
 */
#ifndef VIREO_ODBC_CONNECTIONSTATESTATEMENT_H
#define VIREO_ODBC_CONNECTIONSTATESTATEMENT_H

#include "ODBC/ConnectionState.h"

namespace Vireo
{
namespace ODBC
{
    // What C5 and C6 share: every connect is refused; catalog functions
    // run inside the transaction rules.
    class ConnectionStateStatement : public ConnectionState
    {
    public:
        ~ConnectionStateStatement() override;

        // Refused here for both states, unlike under ConnectionStateConnected: a browse that still
        // needs data has no statements, so it cannot be continued from C5 or C6.
        SQLRETURN SQLBrowseConnectW(Connection& in_connection, SQLWCHAR* in_connStr,
                                    SQLSMALLINT in_length, SQLWCHAR* out_connStr,
                                    SQLSMALLINT in_bufferLength, SQLSMALLINT* out_length) override;

        SQLRETURN SQLConnectW(Connection& in_connection, SQLWCHAR* in_serverName,
                              SQLSMALLINT in_serverNameLength, SQLWCHAR* in_userName,
                              SQLSMALLINT in_userNameLength, SQLWCHAR* in_authentication,
                              SQLSMALLINT in_authenticationLength) override;

        SQLRETURN SQLDriverConnectW(Connection& in_connection, SQLHWND in_windowHandle,
                                    SQLWCHAR* in_connStr, SQLSMALLINT in_length,
                                    SQLWCHAR* out_connStr, SQLSMALLINT in_bufferLength,
                                    SQLSMALLINT* out_length,
                                    SQLUSMALLINT in_driverCompletion) override;

        // C6 runs this version directly, while C5 puts its own in front.
        SQLRETURN ExecuteCatalogFunction(Connection& in_connection, Statement& in_statement,
                                         CatalogFunctionId in_id,
                                         const std::vector<Support::Variant>& in_arguments) override;
    };
}
}

#endif
