#include "ODBC/ConnectionState5.h"

#include <sqlext.h>

#include "ODBC/Connection.h"
#include "Support/ILogger.h"

#define C5_ENTRANCE(connection, fn)                                                              \
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS((connection).GetLog(), "Vireo::ODBC", "ConnectionState5", fn)

namespace Vireo
{
namespace ODBC
{
    ConnectionState5::~ConnectionState5()
    {
    }

    SQLRETURN ConnectionState5::SQLDisconnect(Connection& in_connection)
    {
        C5_ENTRANCE(in_connection, "SQLDisconnect");
        in_connection.DeleteAllStatements(true);
        return Disconnect(in_connection);
    }

    SQLRETURN ConnectionState5::SQLEndTran(Connection& in_connection,
                                           SQLSMALLINT /* in_originHandleType */,
                                           SQLSMALLINT in_completionType)
    {
        C5_ENTRANCE(in_connection, "SQLEndTran");
        EndTransaction(in_connection, in_completionType);
        return SQL_SUCCESS;
    }

    SQLRETURN ConnectionState5::SQLExecute(Connection& in_connection, Statement& in_statement)
    {
        C5_ENTRANCE(in_connection, "SQLExecute");
        return ConnectionState::SQLExecute(in_connection, in_statement);
    }

    SQLRETURN ConnectionState5::SQLExecDirectW(Connection& in_connection, Statement& in_statement,
                                               SQLWCHAR* in_statementText, SQLINTEGER in_textLength)
    {
        C5_ENTRANCE(in_connection, "SQLExecDirectW");
        return ConnectionState::SQLExecDirectW(in_connection, in_statement, in_statementText,
                                               in_textLength);
    }

    void ConnectionState5::SQLSetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                                             SQLPOINTER in_value, SQLINTEGER in_stringLength)
    {
        if (SQL_ATTR_PACKET_SIZE == in_attribute)
        {
            ThrowAttributeCannotBeSetNow();
        }
        ConnectionState::SQLSetConnectAttr(in_connection, in_attribute, in_value, in_stringLength);
    }

    SQLRETURN ConnectionState5::ExecuteCatalogFunction(
        Connection& in_connection, Statement& in_statement, CatalogFunctionId in_id,
        const std::vector<Support::Variant>& in_arguments)
    {
        C5_ENTRANCE(in_connection, "ExecuteCatalogFunction");
        return ConnectionStateStatement::ExecuteCatalogFunction(in_connection, in_statement, in_id,
                                                                in_arguments);
    }
}
}
