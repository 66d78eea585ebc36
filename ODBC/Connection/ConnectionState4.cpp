#include "ODBC/ConnectionState4.h"

#include <sqlext.h>

#include "ODBC/Connection.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    ConnectionState4::~ConnectionState4()
    {
    }

    SQLRETURN ConnectionState4::SQLAllocHandle(Connection& in_connection, SQLSMALLINT in_handleType,
                                               SQLHANDLE in_inputHandle, SQLHANDLE* out_handle)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_connection.GetLog(), "Vireo::ODBC", "ConnectionState4",
                                        "SQLAllocHandle");
        const SQLRETURN result =
            ConnectionState::SQLAllocHandle(in_connection, in_handleType, in_inputHandle, out_handle);
        VIREO_ASSERT((SQL_SUCCESS == result) || !(SQL_HANDLE_STMT == in_handleType));
        return result;
    }

    SQLRETURN ConnectionState4::SQLBrowseConnectW(Connection& /* in_connection */,
                                                  SQLWCHAR* /* in_connStr */,
                                                  SQLSMALLINT /* in_length */,
                                                  SQLWCHAR* /* out_connStr */,
                                                  SQLSMALLINT /* in_bufferLength */,
                                                  SQLSMALLINT* /* out_length */)
    {
        ThrowConnectionAlreadyEstablished();
    }

    SQLRETURN ConnectionState4::SQLDisconnect(Connection& in_connection)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_connection.GetLog(), "Vireo::ODBC", "ConnectionState4",
                                        "SQLDisconnect");
        return Disconnect(in_connection);
    }

    SQLRETURN ConnectionState4::SQLExecute(Connection& /* in_connection */,
                                           Statement& /* in_statement */)
    {
        return SQL_INVALID_HANDLE;
    }

    SQLRETURN ConnectionState4::SQLExecDirectW(Connection& /* in_connection */,
                                               Statement& /* in_statement */,
                                               SQLWCHAR* /* in_statementText */,
                                               SQLINTEGER /* in_textLength */)
    {
        return SQL_INVALID_HANDLE;
    }

    void ConnectionState4::SQLFreeHandle(Connection& in_connection, SQLSMALLINT in_handleType,
                                         SQLHANDLE in_handle)
    {
        FreeHandleWithoutStatements(in_connection, in_handleType, in_handle);
    }

    void ConnectionState4::SQLSetConnectAttr(Connection& in_connection, SQLINTEGER in_attribute,
                                             SQLPOINTER in_value, SQLINTEGER in_stringLength)
    {
        if (SQL_ATTR_PACKET_SIZE == in_attribute)
        {
            ThrowAttributeCannotBeSetNow();
        }
        ConnectionState::SQLSetConnectAttr(in_connection, in_attribute, in_value, in_stringLength);
    }
}
}
