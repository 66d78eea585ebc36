#include "ODBC/ConnectionStateStatement.h"

#include "ODBC/Connection.h"
#include "ODBC/Statement.h"
#include "Support/ILogger.h"

namespace Vireo
{
namespace ODBC
{
    ConnectionStateStatement::~ConnectionStateStatement()
    {
    }

    SQLRETURN ConnectionStateStatement::SQLBrowseConnectW(
        Connection& /* in_connection */, SQLWCHAR* /* in_connStr */, SQLSMALLINT /* in_length */,
        SQLWCHAR* /* out_connStr */, SQLSMALLINT /* in_bufferLength */,
        SQLSMALLINT* /* out_length */)
    {
        ThrowConnectionAlreadyEstablished();
    }

    SQLRETURN ConnectionStateStatement::SQLConnectW(
        Connection& /* in_connection */, SQLWCHAR* /* in_serverName */,
        SQLSMALLINT /* in_serverNameLength */, SQLWCHAR* /* in_userName */,
        SQLSMALLINT /* in_userNameLength */, SQLWCHAR* /* in_authentication */,
        SQLSMALLINT /* in_authenticationLength */)
    {
        ThrowConnectionAlreadyEstablished();
    }

    SQLRETURN ConnectionStateStatement::SQLDriverConnectW(
        Connection& /* in_connection */, SQLHWND /* in_windowHandle */,
        SQLWCHAR* /* in_connStr */, SQLSMALLINT /* in_length */, SQLWCHAR* /* out_connStr */,
        SQLSMALLINT /* in_bufferLength */, SQLSMALLINT* /* out_length */,
        SQLUSMALLINT /* in_driverCompletion */)
    {
        ThrowConnectionAlreadyEstablished();
    }

    SQLRETURN ConnectionStateStatement::ExecuteCatalogFunction(
        Connection& in_connection, Statement& in_statement, CatalogFunctionId in_id,
        const std::vector<Support::Variant>& in_arguments)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_connection.GetLog(), "Vireo::ODBC",
                                        "ConnectionStateStatement", "ExecuteCatalogFunction");
        if (!in_connection.BeginTransaction(&in_statement))
        {
            return SQL_ERROR;
        }
        return in_statement.ExecuteCatalogFunction(in_id, in_arguments);
    }
}
}
