/*
 * Handles a connection halfway through SQLBrowseConnect, when the data source has been approached
 * but the connection is not complete. The class sits beside C4 under ConnectionStateConnected,
 * which supplies the refusals of the other two connect calls and of catalog functions. Unlike C4
 * it also replaces the function, native SQL and attribute queries, as C2 does, because these
 * cannot count on a finished connection.
 */
#ifndef VIREO_ODBC_CONNECTIONSTATE3_H
#define VIREO_ODBC_CONNECTIONSTATE3_H

#include "ODBC/ConnectionStateConnected.h"

namespace Vireo
{
namespace ODBC
{
    // C3: a browse-connect needs more data.
    class ConnectionState3 : public ConnectionStateConnected
    {
    public:
        ~ConnectionState3() override;

        SQLRETURN SQLAllocHandle(Connection& in_connection, SQLSMALLINT in_handleType,
                                 SQLHANDLE in_inputHandle, SQLHANDLE* out_handle) override;

        // Each further round of the browse comes back here until the connection is complete or
        // given up, so this override continues a connect where C4's meets one already made.
        SQLRETURN SQLBrowseConnectW(Connection& in_connection, SQLWCHAR* in_connStr,
                                    SQLSMALLINT in_length, SQLWCHAR* out_connStr,
                                    SQLSMALLINT in_bufferLength, SQLSMALLINT* out_length) override;

        // In ODBC this is also how an application abandons a browse, so it can arrive before any
        // connect has succeeded.
        SQLRETURN SQLDisconnect(Connection& in_connection) override;

        SQLRETURN SQLExecute(Connection& in_connection, Statement& in_statement) override;

        SQLRETURN SQLExecDirectW(Connection& in_connection, Statement& in_statement,
                                 SQLWCHAR* in_statementText, SQLINTEGER in_textLength) override;

        void SQLFreeHandle(Connection& in_connection, SQLSMALLINT in_handleType,
                           SQLHANDLE in_handle) override;

        SQLRETURN SQLGetFunctions(Connection& in_connection, SQLUSMALLINT in_functionId,
                                  SQLUSMALLINT* out_supported) override;

        void SQLNativeSqlW(Connection& in_connection, SQLWCHAR* in_text, SQLINTEGER in_textLength,
                           SQLWCHAR* out_text, SQLINTEGER in_bufferLength,
                           SQLINTEGER* out_textLength) override;

        // C4, C5 and C6 leave this call to ConnectionState; only C2 and C3 answer it themselves.
        void SQLGetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                               SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                               SQLINTEGER* out_stringLength) override;

        void SQLSetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                               SQLPOINTER in_value, SQLINTEGER in_stringLength) override;
    };
}
}

#endif
