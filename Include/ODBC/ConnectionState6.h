/*
 * Handles a connection with work still open. Two situations lead here, a transaction in progress
 * or an open cursor in autocommit mode, so no method may take a transaction for granted. Catalog
 * functions and connect calls come from ConnectionStateStatement.
 */
#ifndef VIREO_ODBC_CONNECTIONSTATE6_H
#define VIREO_ODBC_CONNECTIONSTATE6_H

#include "ODBC/ConnectionStateStatement.h"

namespace Vireo
{
namespace ODBC
{
    // C6: a transaction is in progress, or a cursor is open in autocommit
    // mode.
    class ConnectionState6 : public ConnectionStateStatement
    {
    public:
        ~ConnectionState6() override;

        SQLRETURN SQLDisconnect(Connection& in_connection) override;

        SQLRETURN SQLEndTran(Connection& in_connection, SQLSMALLINT in_originHandleType,
                             SQLSMALLINT in_completionType) override;

        SQLRETURN SQLExecute(Connection& in_connection, Statement& in_statement) override;

        SQLRETURN SQLExecDirectW(Connection& in_connection, Statement& in_statement,
                                 SQLWCHAR* in_statementText, SQLINTEGER in_textLength) override;

        // ODBC ties some attributes to the transaction: switching autocommit on commits the one in
        // progress, and the isolation level cannot change during it.
        void SQLSetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                               SQLPOINTER in_value, SQLINTEGER in_stringLength) override;
    };
}
}

#endif
