/*
 * Handles a completed connection on which no statement is counted. It is left in either direction:
 * allocating a statement leads to C5, disconnecting to C2. Queries such as SQLGetFunctions and
 * SQLNativeSqlW are not overridden, so they run the ConnectionState versions that C5 and C6 use
 * too.
 */
#ifndef VIREO_ODBC_CONNECTIONSTATE4_H
#define VIREO_ODBC_CONNECTIONSTATE4_H

#include "ODBC/ConnectionStateConnected.h"

namespace Vireo
{
namespace ODBC
{
    // C4: connected, no statement.
    class ConnectionState4 : public ConnectionStateConnected
    {
    public:
        ~ConnectionState4() override;

        // Only statements have a counter in ConnectionStateManager. Going from 0 to 1 statements
        // makes the next call see C5, while a descriptor allocated here leaves the connection in
        // C4.
        SQLRETURN SQLAllocHandle(Connection& in_connection, SQLSMALLINT in_handleType,
                                 SQLHANDLE in_inputHandle, SQLHANDLE* out_handle) override;

        SQLRETURN SQLBrowseConnectW(Connection& in_connection, SQLWCHAR* in_connStr,
                                    SQLSMALLINT in_length, SQLWCHAR* out_connStr,
                                    SQLSMALLINT in_bufferLength, SQLSMALLINT* out_length) override;

        SQLRETURN SQLDisconnect(Connection& in_connection) override;

        // A connection in C4 has no statements, so an execution arriving here contradicts the
        // counts and is not the usual path.
        SQLRETURN SQLExecute(Connection& in_connection, Statement& in_statement) override;

        SQLRETURN SQLExecDirectW(Connection& in_connection, Statement& in_statement,
                                 SQLWCHAR* in_statementText, SQLINTEGER in_textLength) override;

        void SQLFreeHandle(Connection& in_connection, SQLSMALLINT in_handleType,
                           SQLHANDLE in_handle) override;

        void SQLSetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                               SQLPOINTER in_value, SQLINTEGER in_stringLength) override;
    };
}
}

#endif
