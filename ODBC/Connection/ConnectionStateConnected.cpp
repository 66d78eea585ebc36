#include "ODBC/ConnectionStateConnected.h"

namespace Vireo
{
namespace ODBC
{
    ConnectionStateConnected::~ConnectionStateConnected()
    {
    }

    SQLRETURN ConnectionStateConnected::SQLConnectW(
        Connection& /* in_connection */, SQLWCHAR* /* in_serverName */,
        SQLSMALLINT /* in_serverNameLength */, SQLWCHAR* /* in_userName */,
        SQLSMALLINT /* in_userNameLength */, SQLWCHAR* /* in_authentication */,
        SQLSMALLINT /* in_authenticationLength */)
    {
        ThrowConnectionAlreadyEstablished();
    }

    SQLRETURN ConnectionStateConnected::SQLDriverConnectW(
        Connection& /* in_connection */, SQLHWND /* in_windowHandle */,
        SQLWCHAR* /* in_connStr */, SQLSMALLINT /* in_length */, SQLWCHAR* /* out_connStr */,
        SQLSMALLINT /* in_bufferLength */, SQLSMALLINT* /* out_length */,
        SQLUSMALLINT /* in_driverCompletion */)
    {
        ThrowConnectionAlreadyEstablished();
    }

    SQLRETURN ConnectionStateConnected::ExecuteCatalogFunction(
        Connection& /* in_connection */, Statement& /* in_statement */,
        CatalogFunctionId /* in_id */, const std::vector<Support::Variant>& /* in_arguments */)
    {
        ThrowFunctionSequenceError();
    }
}
}
