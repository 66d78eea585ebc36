/*
 * Answers ODBC calls on a connection handle that is not connected yet. ConnectionStateManager
 * works out the state anew for every call, and this class declares no fields, so whatever belongs
 * to one connection has to come in through the Connection argument. A call that connects finishes
 * in this object, and the next call is answered by another state's object. What is not overridden
 * here falls to ConnectionStateAllocated, then to ConnectionState.
 */
#ifndef VIREO_ODBC_CONNECTIONSTATE2_H
#define VIREO_ODBC_CONNECTIONSTATE2_H

#include "ODBC/ConnectionStateAllocated.h"

namespace Vireo
{
namespace ODBC
{
    // C2: allocated, not connected. One instance per process, made by the
    // driver's start-up and reached through its SingletonWrapperT holder.
    class ConnectionState2 : public ConnectionStateAllocated
    {
    public:
        ~ConnectionState2() override;

        // The first round of a browse starts here; while more data is needed the connection counts
        // as C3, whose own override takes the following rounds.
        SQLRETURN SQLBrowseConnectW(Connection& in_connection, SQLWCHAR* in_connStr,
                                    SQLSMALLINT in_length, SQLWCHAR* out_connStr,
                                    SQLSMALLINT in_bufferLength, SQLSMALLINT* out_length) override;

        // Of the five states only C2 can accept this call: C3 and C4 inherit a refusal from
        // ConnectionStateConnected, C5 and C6 from ConnectionStateStatement.
        SQLRETURN SQLConnectW(Connection& in_connection, SQLWCHAR* in_serverName,
                              SQLSMALLINT in_serverNameLength, SQLWCHAR* in_userName,
                              SQLSMALLINT in_userNameLength, SQLWCHAR* in_authentication,
                              SQLSMALLINT in_authenticationLength) override;

        SQLRETURN SQLDriverConnectW(Connection& in_connection, SQLHWND in_windowHandle,
                                    SQLWCHAR* in_connStr, SQLSMALLINT in_length,
                                    SQLWCHAR* out_connStr, SQLSMALLINT in_bufferLength,
                                    SQLSMALLINT* out_length,
                                    SQLUSMALLINT in_driverCompletion) override;

        SQLRETURN SQLExecute(Connection& in_connection, Statement& in_statement) override;

        SQLRETURN SQLExecDirectW(Connection& in_connection, Statement& in_statement,
                                 SQLWCHAR* in_statementText, SQLINTEGER in_textLength) override;

        void SQLFreeHandle(Connection& in_connection, SQLSMALLINT in_handleType,
                           SQLHANDLE in_handle) override;

        // The size of out_supported depends on in_functionId: one element for a single function,
        // but 100 for SQL_API_ALL_FUNCTIONS and 250 for SQL_API_ODBC3_ALL_FUNCTIONS.
        SQLRETURN SQLGetFunctions(Connection& in_connection, SQLUSMALLINT in_functionId,
                                  SQLUSMALLINT* out_supported) override;

        void SQLNativeSqlW(Connection& in_connection, SQLWCHAR* in_text, SQLINTEGER in_textLength,
                           SQLWCHAR* out_text, SQLINTEGER in_bufferLength,
                           SQLINTEGER* out_textLength) override;

        void SQLGetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                               SQLPOINTER out_value, SQLINTEGER in_bufferLength,
                               SQLINTEGER* out_stringLength) override;

        void SQLSetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                               SQLPOINTER in_value, SQLINTEGER in_stringLength) override;
    };
}
}

#endif
