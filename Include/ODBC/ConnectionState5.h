/*
 * Handles a connection that has statements but no transaction in progress, which makes it the
 * state from which a manual transaction starts. With autocommit off, the first execution or
 * catalog call begins one, and later calls are then answered by C6. Freeing the last statement
 * brings the connection back to C4.
 */
#ifndef VIREO_ODBC_CONNECTIONSTATE5_H
#define VIREO_ODBC_CONNECTIONSTATE5_H

#include "ODBC/ConnectionStateStatement.h"

namespace Vireo
{
namespace ODBC
{
    // C5: connected with statements, no transaction.
    class ConnectionState5 : public ConnectionStateStatement
    {
    public:
        ~ConnectionState5() override;

        SQLRETURN SQLDisconnect(Connection& in_connection) override;

        SQLRETURN SQLEndTran(Connection& in_connection, SQLSMALLINT in_originHandleType,
                             SQLSMALLINT in_completionType) override;

        SQLRETURN SQLExecute(Connection& in_connection, Statement& in_statement) override;

        SQLRETURN SQLExecDirectW(Connection& in_connection, Statement& in_statement,
                                 SQLWCHAR* in_statementText, SQLINTEGER in_textLength) override;

        void SQLSetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                               SQLPOINTER in_value, SQLINTEGER in_stringLength) override;

        // Overrides the version in ConnectionStateStatement, which C6 uses unchanged: here no
        // transaction is in progress yet, and a catalog call is one of the events that begin a
        // manual one.
        SQLRETURN ExecuteCatalogFunction(Connection& in_connection, Statement& in_statement,
                                         CatalogFunctionId in_id,
                                         const std::vector<Support::Variant>& in_arguments) override;
    };
}
}

#endif
